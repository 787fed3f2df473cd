/*
 * Implements the bitmap control's window class as a plain window procedure. It dispatches three
 * messages through a table and passes every other message to default processing. Creation turns
 * the control's text into a resource name through ResourceNameFromText and WholeNumber, loads the
 * bitmap and keeps its handle in window word 0. Painting stretches that bitmap over the client
 * area, and destruction deletes it. RegisterBitmapControl must run before any dialog holding the
 * control is made.
 */
#include "controls/bitmap_control.h"

#include "resources/ids.h"
#include "winsys/window.h"
#include "winsys/window_class.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>

namespace {

using winsys::Message;
using winsys::MessageResult;
using winsys::WindowHandle;

constexpr int BitmapWord = 0;

winsys::BitmapHandle BitmapOf(WindowHandle window)
{
    return reinterpret_cast<winsys::BitmapHandle>(winsys::GetWindowWord(window, BitmapWord));
}

// Loads the bitmap the creation data's text names. Answers its handle, or 0
// so that the window is not made.
MessageResult Create(WindowHandle window, const Message& message)
{
    const auto* text = reinterpret_cast<const char*>(message.lParam);
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(ResourceNameFromText(text));
    // The handle is stored whether or not the load succeeded; the value read back below decides
    // whether the window is made.
    winsys::SetWindowWord(window, BitmapWord, reinterpret_cast<std::uintptr_t>(bitmap));
    winsys::DefaultProcessing(window, message);
    return static_cast<MessageResult>(winsys::GetWindowWord(window, BitmapWord));
}

// The whole bitmap, stretched onto the client area, its white as well as
// its black: the picture brings its own ground, so it reads on a dark
// window background too, where black ANDed onto it would vanish.
MessageResult Paint(WindowHandle window, const Message&)
{
    winsys::ContextHandle paint = winsys::BeginPaint(window);
    winsys::ContextHandle memory = winsys::CreateCompatibleContext(paint);
    // The previous bitmap is kept so that it can be selected back before the memory context is
    // deleted.
    winsys::BitmapHandle previous = winsys::SelectBitmap(memory, BitmapOf(window));
    const winsys::Rect client = winsys::ClientRect(window);
    const winsys::BitmapDimensions size = winsys::BitmapSize(BitmapOf(window));
    // The source is the bitmap's full size and the destination is the client rectangle from 0,0.
    // So a 32x16 bitmap in a 64x64 control is drawn twice as wide and four times as tall.
    winsys::StretchCopy(paint, 0, 0, client.right, client.bottom, memory, 0, 0, size.width,
        size.height, winsys::RasterOp::Copy);
    winsys::SelectBitmap(memory, previous);
    winsys::DeleteContext(memory);
    winsys::EndPaint(window, paint);
    return 0;
}

MessageResult Destroy(WindowHandle window, const Message& message)
{
    winsys::DeleteBitmap(BitmapOf(window));
    winsys::DefaultProcessing(window, message);
    return 0;
}

struct BitmapResponse {
    unsigned message;
    MessageResult (*handler)(WindowHandle, const Message&);
};

constexpr std::array<BitmapResponse, 3> Responses { {
    { winsys::msg::NonClientCreate, &Create },
    { winsys::msg::Paint, &Paint },
    { winsys::msg::Destroy, &Destroy },
} };

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Both letter cases are accepted. Any other character gives no digit, which makes WholeNumber
// refuse the text.
std::optional<unsigned> HexadecimalDigit(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned>(c - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned>(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned>(c - 'A' + 10);
    return std::nullopt;
}

// Reads the text as a whole number: leading blanks, an optional sign, then
// decimal digits or "$" and hexadecimal digits, and nothing after. A sign or
// "$" alone reads as 0. Decimal magnitudes above 2147483647 and hexadecimal
// values above FFFFFFFF are refused.
std::optional<std::uint32_t> WholeNumber(const std::string& text)
{
    std::size_t at = 0;
    // Only spaces are skipped; a tab, or a blank after the digits, makes the text unreadable as a
    // number.
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = false;
    bool marked = false; // a sign or "$": digits may be absent
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        marked = true;
        ++at;
    }
    // Held in 64 bits so that one more digit, at most 0xFFFFFFFF * 16 + 15, still fits before the
    // range check.
    std::uint64_t magnitude = 0;
    int digits = 0;
    if (at < text.size() && text[at] == '$') {
        marked = true;
        for (++at; at < text.size(); ++at, ++digits) {
            const std::optional<unsigned> digit = HexadecimalDigit(text[at]);
            if (!digit)
                return std::nullopt;
            magnitude = magnitude * 16 + *digit;
            if (magnitude > 0xFFFFFFFFu)
                return std::nullopt;
        }
    } else {
        for (; at < text.size(); ++at, ++digits) {
            if (!IsDecimalDigit(text[at]))
                return std::nullopt;
            magnitude = magnitude * 10 + static_cast<unsigned>(text[at] - '0');
            // The limit applies to the magnitude, so "-2147483647" reads but "-2147483648" is
            // refused.
            if (magnitude > 2147483647u)
                return std::nullopt;
        }
    }
    // Text that is empty or all blanks has neither digits nor a mark, so it is refused.
    if (digits == 0 && !marked)
        return std::nullopt;
    const auto value = static_cast<std::uint32_t>(magnitude);
    // A negative value wraps in 32 bits: "-12" gives 0xFFFFFFF4, and "-$1" gives 0xFFFFFFFF.
    return negative ? 0u - value : value;
}

} // namespace

MessageResult BitmapWindowProcedure(WindowHandle window, const Message& message)
{
    // A linear search: the first entry with the message's id handles it, and its result is
    // returned as it is.
    for (const BitmapResponse& response : Responses)
        if (response.message == message.id)
            return response.handler(window, message);
    return winsys::DefaultProcessing(window, message);
}

bool RegisterBitmapControl()
{
    winsys::WindowClass attributes;
    // The redraw styles repaint the whole control when it is resized, which the stretched picture
    // needs. No background brush is set, because Paint covers the client area.
    attributes.styles = winsys::class_style::HorizontalRedraw |
        winsys::class_style::VerticalRedraw | winsys::class_style::Global;
    attributes.windowWords = 1;
    attributes.hasIcon = false;
    attributes.iconId = 0;
    attributes.arrowCursor = true;
    attributes.backgroundBrush = false;
    attributes.procedure = &BitmapWindowProcedure;
    return winsys::RegisterWindowClass(ids::BitmapClass, attributes);
}

winsys::ResourceName ResourceNameFromText(std::uint16_t number)
{
    return { true, number, {} };
}

winsys::ResourceName ResourceNameFromText(const char* text)
{
    const std::string copy = text ? text : "";
    // For 0xFF followed by 0x0B alone, the missing high byte reads as 0, which gives number 11.
    if (!copy.empty() && static_cast<unsigned char>(copy[0]) == 0xFF) {
        const auto byte = [&copy](std::size_t at) {
            return at < copy.size() ? static_cast<unsigned char>(copy[at]) : 0u;
        };
        return ResourceNameFromText(static_cast<std::uint16_t>(byte(1) | byte(2) << 8));
    }
    if (const std::optional<std::uint32_t> number = WholeNumber(copy))
        return ResourceNameFromText(static_cast<std::uint16_t>(*number & 0xFFFFu));
    // Any other text becomes the resource's name; a null text is taken as empty.
    return { false, 0, copy };
}
