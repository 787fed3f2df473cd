#pragma once

// The bitmap control: a window class of the program's own, "NubexBitmap",
// that shows one bitmap resource stretched over its whole client area. A
// dialog template places it like any control; the control's text names the
// bitmap by number ("11", "$B") or by name. Plain window-system code: no
// framework object takes part.

#include "winsys/paint.h"
#include "winsys/types.h"

#include <cstdint>

// The window procedure of the class. Window word 0 holds the control's
// bitmap from creation to destruction.
winsys::MessageResult BitmapWindowProcedure(
    winsys::WindowHandle window, const winsys::Message& message);

// Registers the class once, at program start; false when that fails (a
// class of the name exists already, for one).
bool RegisterBitmapControl();

// Turns a control's text into what the bitmap loader takes. A number is
// taken as it is. A text starting with byte 0xFF holds the number in its
// next two bytes, low byte first (a zero low byte ends the text, so the
// high byte then reads as 0). A text that reads as a whole number (blanks,
// a sign, decimal digits or "$" and hexadecimal digits) gives its low 16
// bits; any other text is the resource's name.
winsys::ResourceName ResourceNameFromText(std::uint16_t number);
winsys::ResourceName ResourceNameFromText(const char* text);
