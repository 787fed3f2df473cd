#pragma once

// The profile service: named values in sections of a small text file of the
// form "[Section]" / "Key=Value", read one value at a time and written one
// value or several at a time.
//
// Sections and keys are matched without regard to case (ASCII letters). A
// value is the text after the first "=" with the blanks (spaces and tabs)
// around it removed, and then one pair of matching double or single quotes
// around it removed. Where a name occurs twice, the first occurrence counts
// for reading and for writing alike.
//
// A write changes the lines it must and keeps every other byte of the file;
// it reads, changes and replaces the whole file under a lock file beside it
// ("<file>.lock"), and replaces the file by renaming a completed copy over it.
// So a crash or a full disk never leaves half a file, and several running
// copies of the program never lose each other's writes. A reader needs no
// lock: it sees the file either before or after a write, never in between.
//
// What is at the file's place is not trusted (profile_disk.h): only a regular
// file of at most 1 MiB is read or replaced; anything else (a FIFO, a device,
// a larger file, a link another user planted in a shared folder) reads as if
// there were no file, and a write to it fails and leaves it alone. No call
// waits more than about a second, for the lock.

#include <string>
#include <vector>

namespace winsys {

// Where a profile file named without a directory lives: in $XDG_CONFIG_HOME
// (when set to an absolute path), else in ~/.config; that folder is created
// when missing. A name with a directory is used as it stands. An empty or null
// name gives an empty path.
std::string ProfilePath(const char* fileName);

// Copies the value of key in section, or `fallback` (null: "") when the file,
// the section or the key is missing, into buffer: at most size - 1 characters
// (bytes) and a terminating zero. Returns the number of characters placed
// before the zero; 0 and nothing placed when buffer is null or size < 1.
int GetProfileString(const char* section, const char* key, const char* fallback, char* buffer,
    int size, const char* fileName);

// Whether WriteProfileString would store text under key in section as it is:
// false for a null argument; for a name that is empty, has blanks at its ends
// or holds a line break; for a key that holds "=" or starts with ";", "#" or
// "["; and for a text that holds a line break.
bool CanWriteProfileString(const char* section, const char* key, const char* text);

// Writes text under key in section, creating the file, the section and the key
// as needed; GetProfileString then gives back exactly `text` (a text that has
// blanks or a pair of quotes at its ends is stored inside double quotes).
// True on success. False, with the file untouched, when CanWriteProfileString
// refuses the arguments; when the folder or the file cannot be written, or
// the file is not one that may be read (see above); when the disk cannot take
// the whole file; or when another process holds the lock for about a second.
bool WriteProfileString(
    const char* section, const char* key, const char* text, const char* fileName);

// One value for WriteProfileStrings.
struct ProfileChange {
    std::string section;
    std::string key;
    std::string text;
};

// Writes every change, in order, in one read-change-replace under the lock, so
// that the file holds all of them or none: the same bytes as one
// WriteProfileString after another, and true or false as one of them. True
// for no changes, without touching anything.
bool WriteProfileStrings(const std::vector<ProfileChange>& changes, const char* fileName);

} // namespace winsys
