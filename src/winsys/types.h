#pragma once

// The vocabulary of the window system the program is written against:
// window handles, messages with numbers, keys, points and rectangles.
// Nothing here depends on the toolkit underneath.

#include <cstdint>

namespace winsys {

struct WindowRecord; // one window or control; opaque outside the window system
using WindowHandle = WindowRecord*; // null means "no window"
using MessageResult = std::intptr_t;

// Message numbers. Objects of the framework bind their responses to these.
namespace msg {
inline constexpr unsigned Destroy = 0x0002;
inline constexpr unsigned SetFocus = 0x0007;
// To an edit control's procedure, after the keyboard focus has left it for
// another control or window. A menu opening over it (its context menu, the
// menu bar) does not take the focus away.
inline constexpr unsigned KillFocus = 0x0008;
inline constexpr unsigned Paint = 0x000F;
inline constexpr unsigned Close = 0x0010;
inline constexpr unsigned QueryEndSession = 0x0011;
inline constexpr unsigned NonClientCreate = 0x0081;
inline constexpr unsigned KeyDown = 0x0100;
inline constexpr unsigned Char = 0x0102;
inline constexpr unsigned InitDialog = 0x0110;
inline constexpr unsigned Command = 0x0111;
inline constexpr unsigned InitMenu = 0x0116;
inline constexpr unsigned RightButtonDown = 0x0204;
// To an edit control's procedure, after the user changed its text by a road
// that types no character: a paste with the middle button, a drop, an input
// method's commit, the control's own cut, undo and redo, an edit through the
// accessibility interface (a screen reader, an on-screen keyboard). The change
// is made already. The Delete key alone sends nothing, like the other keys
// that type no character.
inline constexpr unsigned TextChanged = 0x0400;
} // namespace msg

// For msg::Command, where the command came from (the message's `source`).
enum class CommandSource : std::uint8_t { MenuOrAccelerator, Control };

// Modifier flags of a key message (msg::KeyDown's `lParam`).
namespace mod {
inline constexpr unsigned Shift = 1;
inline constexpr unsigned Control = 2;
inline constexpr unsigned Alt = 4;
} // namespace mod

// Key codes of msg::KeyDown's `wParam`: letters and digits are their
// upper-case ASCII codes; the other keys have these codes.
namespace key {
inline constexpr unsigned Backspace = 0x08;
inline constexpr unsigned Tab = 0x09;
inline constexpr unsigned Return = 0x0D;
inline constexpr unsigned Escape = 0x1B;
inline constexpr unsigned Space = 0x20;
inline constexpr unsigned Left = 0x25;
inline constexpr unsigned Up = 0x26;
inline constexpr unsigned Right = 0x27;
inline constexpr unsigned Down = 0x28;
inline constexpr unsigned Insert = 0x2D;
inline constexpr unsigned Delete = 0x2E;
inline constexpr unsigned Other = 0xFF; // any key without a code of its own
} // namespace key

struct Message {
    unsigned id = 0;
    std::uintptr_t wParam = 0; // msg::Command: the command or control id; msg::Char: the character
    std::intptr_t lParam = 0; // msg::RightButtonDown: x in the low, y in the high 16 bits
    CommandSource source = CommandSource::MenuOrAccelerator; // msg::Command only
};

struct Point {
    int x = 0;
    int y = 0;
};

struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Packs a client point the way msg::RightButtonDown carries it.
constexpr std::intptr_t PackPoint(int x, int y)
{
    return static_cast<std::intptr_t>(static_cast<std::uint16_t>(x) |
        static_cast<std::uint32_t>(static_cast<std::uint16_t>(y)) << 16);
}
constexpr Point UnpackPoint(std::intptr_t packed)
{
    return { static_cast<std::int16_t>(packed & 0xFFFF),
        static_cast<std::int16_t>((packed >> 16) & 0xFFFF) };
}

} // namespace winsys
