#include "settings/settings.h"

#include "number/current_number.h"
#include "number/number.h"
#include "number/number_formats.h"

#include <cstdint>
#include <cstring>

bool ConfirmBeforeExit = false;
bool SaveSettingsOnExit = false;
std::unique_ptr<ClipboardText> Clipboard;
std::unique_ptr<ProfileFile> Profile;

namespace {

// ---------------------------------------------------------------------------
// The file nubex.ini: every key the program reads or writes, with what a
// missing key reads as. LoadSettings and SaveSettings use nothing else.

constexpr const char* SettingsFileName = "nubex.ini";

struct YesNoKey {
    const char* section;
    const char* key;
    bool whenMissing;
};

struct TextKey {
    const char* section;
    const char* key;
    const char* whenMissing;
    std::int16_t bufferSize; // reading keeps at most bufferSize - 1 characters
};

constexpr YesNoKey ConfirmBeforeExitKey { "Options", "ConfirmBeforeExit", true };
constexpr YesNoKey SaveSettingsOnExitKey { "Options", "SaveSettingsOnExit", false };
constexpr TextKey LengthKey { "Type", "Length", "Word", 12 };
constexpr YesNoKey IsSignedKey { "Type", "IsSigned", true };
constexpr TextKey VersionKey { "General", "Version", "None", 5 };

// What the program writes as Version into a file that has none.
constexpr const char* ProgramVersion = "2.0.0";

// The offered format a stored Length and IsSigned name; null when none.
const NumberFormat* StoredFormat(const char* width, bool isSigned)
{
    for (const NumberFormat& format : NumberFormats)
        if (format.offered && format.isSigned == isSigned &&
            std::strcmp(format.storedWidth, width) == 0)
            return &format;
    return nullptr;
}

bool Read(const YesNoKey& key, bool& value)
{
    return Profile->ReadBool(key.section, key.key, value, key.whenMissing);
}

// True when a non-empty text was placed in buffer (room for key.bufferSize).
bool Read(const TextKey& key, char* buffer)
{
    return Profile->ReadString(key.section, key.key, buffer, key.bufferSize, key.whenMissing) != 0;
}

bool Write(const YesNoKey& key, bool value)
{
    return Profile->WriteBool(key.section, key.key, value);
}

bool Write(const TextKey& key, const char* text)
{
    return Profile->WriteString(key.section, key.key, text);
}

} // namespace

bool LoadSettings()
{
    Clipboard = std::make_unique<ClipboardText>();
    Profile = std::make_unique<ProfileFile>(SettingsFileName);

    // Every value is read, whatever became of the ones before; any one read
    // makes the loading a success.
    char width[LengthKey.bufferSize];
    char version[VersionKey.bufferSize];
    // A stored IsSigned that is neither yes nor no leaves this as it is, so
    // such a file reads as signed, the same as one without the key.
    bool isSigned = IsSignedKey.whenMissing;
    bool result = Read(ConfirmBeforeExitKey, ConfirmBeforeExit);
    result = Read(SaveSettingsOnExitKey, SaveSettingsOnExit) || result;
    result = Read(LengthKey, width) || result;
    result = Read(IsSignedKey, isSigned) || result;
    result = Read(VersionKey, version) || result;

    if (const NumberFormat* chosen = StoredFormat(width, isSigned)) {
        CurrentNumber = chosen->make(RawValue {});
    } else {
        // The caller reports the failure; the rest of the program still needs
        // a number, so it gets the one a file without a format would give.
        result = false;
        CurrentNumber = std::make_unique<SignedWordNumber>();
    }

    if (std::strcmp(version, VersionKey.whenMissing) == 0)
        Write(VersionKey, ProgramVersion); // a file that cannot be written still loads

    return result;
}

bool SaveSettings()
{
    if (!Profile)
        return false;
    // One replacement of the file for all the keys, so that it never holds
    // some keys of this save and some of another program's at once.
    Profile->HoldWrites();
    bool result = Write(ConfirmBeforeExitKey, ConfirmBeforeExit);
    result = SaveExitSetting() || result;
    if (CurrentNumber) {
        const NumberFormat* format = FormatOf(*CurrentNumber);
        if (format && format->offered)
            result = Write(LengthKey, format->storedWidth) || result;
        result = Write(IsSignedKey, CurrentNumber->IsSigned()) || result;
    }
    return Profile->CommitWrites() && result;
}

bool SaveExitSetting()
{
    if (!Profile)
        return false;
    return Write(SaveSettingsOnExitKey, SaveSettingsOnExit);
}

void ShutdownSettings()
{
    if (SaveSettingsOnExit)
        SaveSettings();
    CurrentNumber.reset();
    Clipboard.reset();
    Profile.reset();
}
