#pragma once

// What the system clipboard offers as plain text, and reading it.
//
// Asking another program for its formats can take Qt's whole transfer
// timeout when that program does not answer, so the answer is kept until the
// clipboard's contents change (Qt tells). Only plain text counts: text/plain
// (on X11 the targets UTF8_STRING, STRING and TEXT) and its charset variants;
// a list of links or a picture is no text, even where Qt would read one as
// text. Window-system internal; the rest of the program uses clipboard.h.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class QClipboard;

namespace winsys {

// The plain-text format to read, or an empty string when there is none.
QString PlainTextFormat(QClipboard& clipboard);

// At most maximumCharacters characters of the clipboard's plain text, in
// UTF-8. Nothing when the clipboard offers no plain text or its owner does
// not deliver it; a delivered empty text is an empty string. Another
// program's text is read only up to a bound (64 KiB) and within a deadline
// (transfer_limits.h): on X11 over a connection of our own, on Wayland by Qt
// from a pipe that a bounded relay feeds (wayland_offer_pipe.cpp). The
// process's own text comes from Qt.
std::optional<std::string> ReadPlainText(QClipboard& clipboard, std::size_t maximumCharacters);

// Forgets the remembered answer (the clipboard was changed by this process).
void ForgetClipboardOffer();

} // namespace winsys
