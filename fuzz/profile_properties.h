#pragma once

// The properties a profile file's text keeps through a write, shared by the
// fuzzer and by the corpus replay in the test suite.
//
// Input: three lines (section, key, value), then the file's bytes. For any
// file text:
//  - reading and writing never crash;
//  - the value written is the value read, before and after the bytes are
//    read back from what the write produced, and reading straight from the
//    bytes (ProfileText::Find) gives what reading the lines gives;
//  - every byte of the old file outside the one line the write changed is
//    kept, in order;
//  - every other section and key reads as it did before;
//  - writing the same value again changes nothing.

#include "winsys/profile_text.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace profile_properties {

struct Input {
    std::string_view section;
    std::string_view key;
    std::string_view value;
    std::string_view file;
};

inline Input Split(std::string_view data)
{
    Input input;
    std::string_view* parts[] = { &input.section, &input.key, &input.value };
    for (std::string_view* part : parts) {
        const std::size_t newline = data.find('\n');
        *part = data.substr(0, newline);
        data = newline == std::string_view::npos ? std::string_view() : data.substr(newline + 1);
    }
    input.file = data;
    return input;
}

inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

inline std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

inline bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Every (section, key) a line of the file could name, found roughly: a
// superset is fine, as each is only looked up.
inline std::vector<std::pair<std::string, std::string>> Names(std::string_view file)
{
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    while (!file.empty()) {
        const std::size_t newline = file.find('\n');
        const std::string_view line = Trim(file.substr(0, newline));
        file = newline == std::string_view::npos ? std::string_view() : file.substr(newline + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            section = std::string(Trim(line.substr(1, line.size() - 2)));
        else if (const std::size_t equals = line.find('='); equals != std::string_view::npos)
            names.emplace_back(section, Trim(line.substr(0, equals)));
    }
    return names;
}

inline std::string Show(const std::optional<std::string>& value)
{
    return value ? '"' + *value + '"' : std::string("(missing)");
}

// Returns an empty string when every property holds, else what failed.
inline std::string Check(const std::uint8_t* data, std::size_t size)
{
    const Input input = Split(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string_view before = input.file;
    winsys::ProfileText profile(before);
    if (profile.Bytes() != before)
        return "reading and writing back unchanged changed the bytes";
    const std::optional<std::string> old = profile.Value(input.section, input.key);
    if (winsys::ProfileText::Find(before, input.section, input.key) != old)
        return "reading straight from the bytes differs from reading the lines";
    if (!winsys::ProfileText::CanStore(input.section, input.key, input.value))
        return {};

    const auto names = Names(before);
    std::vector<std::optional<std::string>> others;
    for (const auto& [section, key] : names)
        others.push_back(profile.Value(section, key));

    profile.SetValue(input.section, input.key, input.value);
    const std::string after = profile.Bytes();
    if (const auto value = profile.Value(input.section, input.key); value != input.value)
        return "the text reads " + Show(value) + " right after the write";
    const winsys::ProfileText reread(after);
    if (const auto value = reread.Value(input.section, input.key); value != input.value)
        return "the written file reads " + Show(value) + " for the value written";
    if (const auto value = winsys::ProfileText::Find(after, input.section, input.key);
        value != input.value)
        return "the written file read straight reads " + Show(value) + " for the value written";

    // The old bytes that differ from the new ones lie within one line.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
        before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const std::string_view changed = before.substr(prefix, before.size() - prefix - suffix);
    if (changed.find('\n') != std::string_view::npos)
        return "bytes of more than one line changed";

    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [section, key] = names[i];
        if (SameName(section, input.section) && SameName(key, input.key))
            continue;
        if (reread.Value(section, key) != others[i])
            return "[" + section + "] " + key + " changed from " + Show(others[i]) + " to " +
                Show(reread.Value(section, key));
    }

    winsys::ProfileText again(after);
    again.SetValue(input.section, input.key, input.value);
    if (again.Bytes() != after)
        return "writing the same value again changed the file";
    return {};
}

} // namespace profile_properties
