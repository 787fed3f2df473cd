/*
 * Wraps the window system's profile service for one named file. Writes go straight to the file
 * unless HoldWrites has started a list; then each write is checked and queued until CommitWrites
 * hands the whole list over in one call. Yes/no values are stored as "Yes" and "No" and read back
 * ignoring case, with a sentinel word standing for a missing key.
 */
#include "settings/profile_file.h"

#include "winsys/profile.h"

#include <cstring>

namespace {

// What ReadBool asks for in place of a missing key. The buffer holds seven
// characters, so a stored word starting with these seven letters ("DefaultX")
// reads the same and also gives the fallback.
constexpr const char* MissingWord = "Default";
// Seven characters and the terminating zero: room for MissingWord, "Yes" and "No".
constexpr int BoolBufferSize = 8;

// Ignores the case of ASCII letters only, and is true only when both texts end together: "yes"
// matches "Yes", but "Yess" stops with its last 's' against word's end and fails.
bool EqualsIgnoringCase(const char* text, const char* word)
{
    for (; *text != '\0' && *word != '\0'; ++text, ++word) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(*text) != lower(*word))
            return false;
    }
    return *text == *word;
}

} // namespace

ProfileFile::ProfileFile(const char* fileName)
    : fileName(fileName != nullptr ? fileName : "")
{
}

bool ProfileFile::WriteBool(const char* section, const char* key, bool value)
{
    return Write(section, key, value ? "Yes" : "No");
}

bool ProfileFile::WriteString(const char* section, const char* key, const char* text)
{
    return Write(section, key, text);
}

bool ProfileFile::Write(const char* section, const char* key, const char* text)
{
    if (!held)
        return winsys::WriteProfileString(section, key, text, fileName.c_str());
    // Checked now, so a value that cannot be stored fails at this call rather than later at
    // CommitWrites.
    if (!winsys::CanWriteProfileString(section, key, text))
        return false;
    held->push_back({ section, key, text });
    return true;
}

void ProfileFile::HoldWrites()
{
    held.emplace();
}

bool ProfileFile::CommitWrites()
{
    if (!held)
        return true;
    // The list is taken and the hold ended before writing, so later writes go straight to the file
    // even when this commit fails.
    const std::vector<winsys::ProfileChange> changes = std::move(*held);
    held.reset();
    return winsys::WriteProfileStrings(changes, fileName.c_str());
}

bool ProfileFile::ReadBool(const char* section, const char* key, bool& value, bool fallback)
{
    char word[BoolBufferSize];
    winsys::GetProfileString(section, key, MissingWord, word, BoolBufferSize, fileName.c_str());
    if (std::strcmp(word, MissingWord) == 0) {
        value = fallback;
        return true;
    }
    if (EqualsIgnoringCase(word, "Yes")) {
        value = true;
        return true;
    }
    if (EqualsIgnoringCase(word, "No")) {
        value = false;
        return true;
    }
    return false;
}

std::int16_t ProfileFile::ReadString(
    const char* section, const char* key, char* buffer, std::int16_t size, const char* fallback)
{
    return static_cast<std::int16_t>(
        winsys::GetProfileString(section, key, fallback, buffer, size, fileName.c_str()));
}
