#pragma once

// The text of one profile file held as its lines, to look up one value or to
// change one value while every other byte stays exactly as it was: comments
// (";" or "#"), blank lines, lines that mean nothing, each line's own line end
// ("\n" or "\r\n") and a UTF-8 byte order mark at the start. It knows nothing
// of files, folders or locks; the profile service (profile.h) does that and
// states the reading rules.
//
// Where a change adds lines: a new key goes right after the last header, key
// or other non-comment line of its section, so blank lines and comments that
// close the section (often about the next one) stay below it; a new section
// goes at the end of the file, after one blank line when the file does not
// already end with one. Added lines end the way the file's first line ends
// ("\n" for a file without line ends), and a last line without a line end gets
// one before anything is added after it. A CR at the very end of the file is
// taken as a CR LF cut short: it is not part of the last line, and that line
// is completed with CR LF.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace winsys {

class ProfileText {
public:
    explicit ProfileText(std::string_view bytes);
    // Its lines point into its own bytes: it stays where it was made.
    ProfileText(const ProfileText&) = delete;
    ProfileText& operator=(const ProfileText&) = delete;

    // The value of key in the first section called `section`; nullopt when
    // that section has no such key or there is no such section.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;
    // The same as ProfileText(bytes).Value(section, key), read straight from
    // the bytes without keeping their lines.
    static std::optional<std::string> Find(
        std::string_view bytes, std::string_view section, std::string_view key);

    // Sets key in section to text; Value gives back exactly `text` afterwards.
    // Text that reading would change (blanks or a pair of quotes at its ends)
    // is stored inside double quotes. Requires CanStore(section, key, text).
    void SetValue(std::string_view section, std::string_view key, std::string_view text);

    // The whole file as it is now.
    std::string Bytes() const;

    // Whether the names and the text can be written so that they read back as
    // they are: names are non-empty and have no blanks at their ends, a key
    // holds no "=" and does not start like a comment or a header, and nothing
    // holds a line break.
    static bool CanStore(std::string_view section, std::string_view key, std::string_view text);

private:
    // A line is a view of the file's bytes, or of a text a change made: a file
    // of a million short lines costs a few bytes a line and no allocation each.
    struct Line {
        std::string_view text; // without its line end
        // "\n" or "\r\n"; for the last line also "" (none) or "\r" (a CR LF
        // cut short by the end of the file); always a literal
        std::string_view end;
    };
    struct SectionRange {
        std::size_t header; // index of the section's header line
        std::size_t end; // index just past its last line
    };

    std::optional<SectionRange> FindSection(std::string_view section) const;
    std::optional<std::size_t> FindKey(const SectionRange& range, std::string_view key) const;
    void EndLastLine();
    // Keeps a text a change made for as long as the lines may show it.
    std::string_view Keep(std::string text);

    const std::string source; // the bytes the lines were read from
    std::deque<std::string> made; // texts of changed and added lines; never moved
    bool byteOrderMark = false;
    std::string_view lineEnd = "\n"; // used for the lines a change adds
    std::vector<Line> lines;
};

} // namespace winsys
