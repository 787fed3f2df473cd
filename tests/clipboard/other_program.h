#pragma once

// Stands for another program on the same desktop: it changes and inspects
// the system clipboard through Qt directly, behind the program's back.

#include <optional>
#include <string>

class OtherProgram {
public:
    static void SetText(const std::string& utf8);
    // Leaves an image and nothing else on the clipboard.
    static void SetImageOnly();
    // Leaves both an image and text on the clipboard.
    static void SetImageAndText(const std::string& utf8);
    static void Clear();
    // Leaves data in exactly one format (a MIME type), e.g. only links.
    static void SetFormatOnly(const char* format, const std::string& bytes);
    // Leaves text whose every formats() call is counted (see FormatQueries).
    static void SetCountedText(const std::string& utf8);
    static int FormatQueries();

    // The clipboard's plain text (UTF-8), or nothing when it holds none.
    static std::optional<std::string> Text();
    // Whether the clipboard holds data of any format at all.
    static bool SeesAnyData();
};
