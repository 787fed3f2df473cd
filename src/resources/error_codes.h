#pragma once

// Every code the program reports through ReportError, named once, here. The
// error box shows the bare number, so where one number has several meanings
// each meaning has its own name with the same value. Header only and free of
// every other part of the program, so the framework may use it too.

#include <cstdint>

namespace error_code {

using Code = std::int16_t;

// Code 1: a request the program cannot carry out.
inline constexpr Code SettingsNotLoaded = 1; // no key of the settings file could be read
inline constexpr Code FormatNotOffered = 1; // an unsigned double word was asked for
inline constexpr Code NoRepresentationChosen = 1; // OK in the representation dialog with no choice
inline constexpr Code ClipboardCannotLock = 1; // the clipboard's text could not be held

// The fields
inline constexpr Code LimitRefused = 2; // the edit control took no text limit
inline constexpr Code NotANumber = 3; // typed text the number does not read
inline constexpr Code SelectionRefused = 4; // the edit control took no selection

// The clipboard
inline constexpr Code ClipboardCannotOpen = 5;
inline constexpr Code ClipboardHasNoText = 6;
inline constexpr Code ClipboardCannotClose = 7;

// The menus
inline constexpr Code NoSuchMenuItem = 8;
inline constexpr Code NoMenuBar = 9;
inline constexpr Code MenuFault = 10; // a context menu could not be made or shown
inline constexpr Code MenuNotDestroyed = 11;

// The main window
inline constexpr Code NoProgramIcon = 12;
inline constexpr Code SettingsNotSaved = 13;
inline constexpr Code NoSuchRepresentation = 14; // the representation dialog ended with no form
// A pasted text the number does not read, from the Paste command or a field's
// context menu alike: the application answers it with a notice, not the error box.
inline constexpr Code PasteNotANumber = 16;

// The framework
inline constexpr Code DialogNotCreated = -1; // also a dialog's status when its window is not made
inline constexpr Code OutOfMemory = -2; // also the clipboard's when it has no room
inline constexpr Code MissingControl = -4; // a window's status when a control is not found
inline constexpr Code NoMainWindow = -5; // the application's status when it has no main window

} // namespace error_code
