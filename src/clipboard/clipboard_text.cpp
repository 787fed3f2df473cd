#include "clipboard/clipboard_text.h"

#include "framework/application_object.h"
#include "resources/error_codes.h"
#include "winsys/clipboard.h"

#include <cstring>

namespace {
// The clipboard is opened on behalf of the main window, when there is one.
winsys::WindowHandle Owner()
{
    const ApplicationObject* application = TheApplication();
    return application ? application->MainWindowHandle() : nullptr;
}
} // namespace

void ClipboardText::ReportError(std::int16_t code)
{
    if (ApplicationObject* application = TheApplication())
        application->ReportError(code);
}

bool ClipboardText::IsEmpty()
{
    return !winsys::ClipboardHasText();
}

void ClipboardText::PutText(const char* text)
{
    if (!text)
        text = "";
    // Without an open clipboard there is nothing to close either.
    if (!winsys::OpenClipboard(Owner())) {
        ReportError(error_code::ClipboardCannotOpen);
        return;
    }
    winsys::EmptyClipboard();
    const std::size_t size = std::strlen(text) + 1;
    if (winsys::MemoryBlock* block = winsys::AllocateMemory(size); !block) {
        // The clipboard stays empty rather than showing what it held before.
        ReportError(error_code::OutOfMemory);
    } else if (char* bytes = winsys::LockMemory(block); !bytes) {
        ReportError(error_code::ClipboardCannotLock);
        winsys::FreeMemory(block); // still ours: it never reached the clipboard
    } else {
        std::memcpy(bytes, text, size);
        winsys::UnlockMemory(block);
        winsys::SetClipboardText(block);
    }
    if (!winsys::CloseClipboard())
        ReportError(error_code::ClipboardCannotClose);
}

bool ClipboardText::GetText(char* buffer, std::uint16_t maximum)
{
    if (!winsys::OpenClipboard(Owner())) {
        ReportError(error_code::ClipboardCannotOpen);
        return false;
    }
    bool written = false;
    // The block belongs to the clipboard: it is never freed here.
    if (winsys::MemoryBlock* block = winsys::GetClipboardText(maximum); !block) {
        ReportError(error_code::ClipboardHasNoText);
    } else if (const char* bytes = winsys::LockMemory(block); !bytes) {
        ReportError(error_code::ClipboardCannotLock);
    } else {
        const std::size_t length = strnlen(bytes, maximum);
        std::memcpy(buffer, bytes, length);
        buffer[length] = '\0';
        winsys::UnlockMemory(block);
        written = true;
    }
    // A failed close does not undo the copy: the buffer stays written.
    if (!winsys::CloseClipboard())
        ReportError(error_code::ClipboardCannotClose);
    return written;
}
