#pragma once

// The program's options and the objects that live from start-up to shut-down:
// loaded from and saved to nubex.ini in the user's configuration folder.
//
// Between LoadSettings and ShutdownSettings, Clipboard, Profile and
// CurrentNumber (number/current_number.h) designate their objects.

#include "clipboard/clipboard_text.h"
#include "settings/profile_file.h"

#include <memory>

// Ask before the program ends.
extern bool ConfirmBeforeExit;
// Save the options when the program ends.
extern bool SaveSettingsOnExit;

extern std::unique_ptr<ClipboardText> Clipboard;
extern std::unique_ptr<ProfileFile> Profile;

// Creates the clipboard, the profile file and the current number (value zero,
// of the stored width and signedness) and reads the options. Writes the
// program's version into the file when it has none. Returns false when the
// stored width and signedness name no number class (a signed word is made
// instead) or when none of the stored values could be read.
bool LoadSettings();
// Writes every option and the current number's width and signedness, all in
// one replacement of the file; true when at least one of them was written
// (none is when the file cannot be replaced).
bool SaveSettings();
// Writes SaveSettingsOnExit alone; true when it was written.
bool SaveExitSetting();
// Saves the options when SaveSettingsOnExit asks for it, then destroys the
// current number, the clipboard and the profile file, in that order.
void ShutdownSettings();
