#pragma once

// Plain-text exchange with the system clipboard, on behalf of the main
// window. Every failure is reported with its number through the application's
// error routine and the operation goes on as far as it sensibly can.

#include "framework/base_object.h"

#include <cstdint>

class ClipboardText : public BaseObject {
public:
    virtual void ReportError(std::int16_t code);
    // True exactly when the clipboard holds no plain text.
    virtual bool IsEmpty();
    // Replaces the clipboard's contents by the text.
    virtual void PutText(const char* text);
    // Copies at most `maximum` characters of the clipboard's text and a
    // terminating zero into buffer (room for maximum + 1). Returns whether
    // the buffer was written; when not, it holds what it held before.
    virtual bool GetText(char* buffer, std::uint16_t maximum);
};
