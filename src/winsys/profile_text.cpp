#include "winsys/profile_text.h"

#include <algorithm>

namespace winsys {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return LowerAscii(x) == LowerAscii(y);
    });
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

// One pair of matching quotes around the whole value is not part of it.
std::string_view Unquote(std::string_view value)
{
    if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

// Whether reading the text as a value would change it.
bool NeedsQuotes(std::string_view text)
{
    return !text.empty() &&
        (IsBlank(text.front()) || IsBlank(text.back()) || Unquote(text).size() != text.size());
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

enum class Kind { Blank, Comment, Header, Entry, Other };

struct Parsed {
    Kind kind = Kind::Other;
    std::string_view name; // Header: the section's name; Entry: the key
    std::string_view value; // Entry: the value as read
    std::size_t valueStart = 0; // Entry: where the value's text starts in the line
};

Parsed Parse(std::string_view line)
{
    Parsed parsed;
    const std::string_view trimmed = Trim(line);
    if (trimmed.empty()) {
        parsed.kind = Kind::Blank;
    } else if (trimmed.front() == ';' || trimmed.front() == '#') {
        parsed.kind = Kind::Comment;
    } else if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
        parsed.kind = Kind::Header;
        parsed.name = Trim(trimmed.substr(1, trimmed.size() - 2));
    } else if (const std::size_t equals = line.find('='); equals != std::string_view::npos) {
        parsed.kind = Kind::Entry;
        parsed.name = Trim(line.substr(0, equals));
        std::size_t start = equals + 1;
        while (start < line.size() && IsBlank(line[start]))
            ++start;
        parsed.valueStart = start;
        parsed.value = Unquote(Trim(line.substr(start)));
    }
    return parsed;
}

std::string_view WithoutByteOrderMark(std::string_view bytes)
{
    return bytes.substr(0, ByteOrderMark.size()) == ByteOrderMark
        ? bytes.substr(ByteOrderMark.size())
        : bytes;
}

// Calls visit(text, end) for each line of the bytes (byte order mark taken
// off) until it returns false: the text without its line end, and the line
// end ("\n" or "\r\n"; for the last line also "" or "\r", a CR LF cut short
// by the end of the file; always a literal).
template <class Visit> void ForEachLine(std::string_view bytes, Visit visit)
{
    while (!bytes.empty()) {
        const std::size_t newline = bytes.find('\n');
        const bool lastLine = newline == std::string_view::npos;
        std::string_view text = lastLine ? bytes : bytes.substr(0, newline);
        // A CR at the very end of the file is a CR LF cut short: it ends the
        // line rather than belonging to it, so that completing the line end
        // later cannot change what the line says.
        const bool carriageReturn = !text.empty() && text.back() == '\r';
        if (carriageReturn)
            text.remove_suffix(1);
        const std::string_view end =
            lastLine ? (carriageReturn ? "\r" : "") : (carriageReturn ? "\r\n" : "\n");
        if (!visit(text, end) || lastLine)
            return;
        bytes.remove_prefix(newline + 1);
    }
}

} // namespace

ProfileText::ProfileText(std::string_view bytes)
    : source(bytes)
{
    const std::string_view text = WithoutByteOrderMark(source);
    byteOrderMark = text.size() != source.size();
    // Room for the lines of the file and the three a change may add (a blank
    // line, a header and a key): a change never moves them all.
    lines.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 4);
    bool lineEndChosen = false;
    ForEachLine(text, [&](std::string_view line, std::string_view end) {
        if (!lineEndChosen && !end.empty()) {
            lineEnd = end == "\r" ? "\r\n" : end;
            lineEndChosen = true;
        }
        lines.push_back({ line, end });
        return true;
    });
}

std::string_view ProfileText::Keep(std::string text)
{
    return made.emplace_back(std::move(text));
}

std::optional<ProfileText::SectionRange> ProfileText::FindSection(std::string_view section) const
{
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Parsed header = Parse(lines[i].text);
        if (header.kind != Kind::Header || !SameName(header.name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && Parse(lines[end].text).kind != Kind::Header)
            ++end;
        return SectionRange { i, end };
    }
    return std::nullopt;
}

std::optional<std::size_t> ProfileText::FindKey(
    const SectionRange& range, std::string_view key) const
{
    for (std::size_t i = range.header + 1; i < range.end; ++i) {
        const Parsed entry = Parse(lines[i].text);
        if (entry.kind == Kind::Entry && SameName(entry.name, key))
            return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileText::Value(std::string_view section, std::string_view key) const
{
    const std::optional<SectionRange> range = FindSection(section);
    if (!range)
        return std::nullopt;
    const std::optional<std::size_t> line = FindKey(*range, key);
    if (!line)
        return std::nullopt;
    return std::string(Parse(lines[*line].text).value);
}

std::optional<std::string> ProfileText::Find(
    std::string_view bytes, std::string_view section, std::string_view key)
{
    // Only the first section of that name counts, up to the next header.
    enum class Place { Before, Inside } place = Place::Before;
    std::optional<std::string> found;
    ForEachLine(WithoutByteOrderMark(bytes), [&](std::string_view text, std::string_view) {
        const Parsed line = Parse(text);
        if (line.kind == Kind::Header) {
            if (place == Place::Inside)
                return false;
            if (SameName(line.name, section))
                place = Place::Inside;
        } else if (place == Place::Inside && line.kind == Kind::Entry && SameName(line.name, key)) {
            found = std::string(line.value);
            return false;
        }
        return true;
    });
    return found;
}

void ProfileText::EndLastLine()
{
    if (lines.empty())
        return;
    std::string_view& end = lines.back().end;
    if (end.empty())
        end = lineEnd;
    else if (end == "\r")
        end = "\r\n";
}

void ProfileText::SetValue(std::string_view section, std::string_view key, std::string_view text)
{
    const std::string stored =
        NeedsQuotes(text) ? '"' + std::string(text) + '"' : std::string(text);

    const std::optional<SectionRange> range = FindSection(section);
    if (!range) {
        EndLastLine();
        if (!lines.empty() && Parse(lines.back().text).kind != Kind::Blank)
            lines.push_back({ "", lineEnd });
        lines.push_back({ Keep('[' + std::string(section) + ']'), lineEnd });
        lines.push_back({ Keep(std::string(key) + '=' + stored), lineEnd });
        return;
    }

    if (const std::optional<std::size_t> index = FindKey(*range, key)) {
        // Keep the key as spelt and the blanks around "="; replace the rest.
        Line& line = lines[*index];
        line.text = Keep(std::string(line.text.substr(0, Parse(line.text).valueStart)) + stored);
        return;
    }

    std::size_t after = range->header;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        const Kind kind = Parse(lines[i].text).kind;
        if (kind != Kind::Blank && kind != Kind::Comment)
            after = i;
    }
    if (after + 1 == lines.size())
        EndLastLine();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(after + 1),
        Line { Keep(std::string(key) + '=' + stored), lineEnd });
}

std::string ProfileText::Bytes() const
{
    std::size_t size = byteOrderMark ? ByteOrderMark.size() : 0;
    for (const Line& line : lines)
        size += line.text.size() + line.end.size();
    std::string bytes;
    bytes.reserve(size);
    if (byteOrderMark)
        bytes += ByteOrderMark;
    for (const Line& line : lines) {
        bytes += line.text;
        bytes += line.end;
    }
    return bytes;
}

bool ProfileText::CanStore(std::string_view section, std::string_view key, std::string_view text)
{
    const auto isName = [](std::string_view name) {
        return !name.empty() && Trim(name).size() == name.size() && !HasLineBreak(name);
    };
    return isName(section) && isName(key) && key.find('=') == std::string_view::npos &&
        key.front() != ';' && key.front() != '#' && key.front() != '[' && !HasLineBreak(text);
}

} // namespace winsys
