#pragma once

// One profile file of the program's own, read and written by section and key
// through the window system's profile service, with yes/no values stored as
// "Yes" and "No". It keeps the file's name, nothing of its contents: every
// call goes to the file afresh. A name without a directory is placed in the
// user's configuration folder by the service.
//
// Writes can be held and then made together (HoldWrites, CommitWrites), so
// that a file shared by several running copies of the program always holds
// one copy's whole set of values, never a mix.

#include "winsys/profile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class ProfileFile {
public:
    explicit ProfileFile(const char* fileName);
    virtual ~ProfileFile() = default;

    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // Stores "Yes" or "No"; true when the file was written (while writes are
    // held: when the value can be stored).
    virtual bool WriteBool(const char* section, const char* key, bool value);
    // Stores the text; true when the file was written (while writes are held:
    // when the text can be stored).
    virtual bool WriteString(const char* section, const char* key, const char* text);
    // Reads a yes/no value. A missing key gives `fallback`, "Yes" and "No" in
    // any case give true and false; each of these returns true. Anything else
    // returns false and leaves value as it was. Only the first 7 characters of
    // the stored word are looked at.
    virtual bool ReadBool(const char* section, const char* key, bool& value, bool fallback);
    // Copies the stored text, or `fallback` when the key is missing, into
    // buffer: at most size - 1 characters and a terminating zero. Returns the
    // number of characters placed (0 for a key stored with an empty value).
    virtual std::int16_t ReadString(const char* section, const char* key, char* buffer,
        std::int16_t size, const char* fallback);

    // From now until CommitWrites, writes are gathered rather than made.
    void HoldWrites();
    // Makes the gathered writes, in their order, in one replacement of the
    // file, and writes no longer wait. True when the file now holds them all
    // (also when there were none); false when it holds none of them.
    bool CommitWrites();

private:
    bool Write(const char* section, const char* key, const char* text);

    std::string fileName; // our own copy, as the caller's text may not outlive us
    std::optional<std::vector<winsys::ProfileChange>> held; // while writes are held
};
