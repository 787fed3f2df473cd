#pragma once

// Window classes: named sets of attributes and a procedure, registered once
// and used by name when windows (or dialog controls) of the class are made.

#include "winsys/window.h"

#include <string>

namespace winsys {

namespace class_style {
inline constexpr unsigned VerticalRedraw = 0x0001;
inline constexpr unsigned HorizontalRedraw = 0x0002;
inline constexpr unsigned Global = 0x4000;
} // namespace class_style

struct WindowClass {
    unsigned styles = 0;
    int windowWords = 0; // per-window slots for SetWindowWord
    int iconId = 0; // icon resource, 0 for the system's icon
    bool hasIcon = true;
    bool arrowCursor = true;
    bool backgroundBrush = true; // false: nothing is erased before painting
    WindowProcedure procedure = nullptr; // null: DefaultProcessing only
};

bool RegisterWindowClass(const char* name, const WindowClass& attributes);
bool IsWindowClassRegistered(const char* name);
void UnregisterWindowClass(const char* name);
const WindowClass* FindWindowClass(const char* name);

// Whether icon resource id can be loaded (fault: Fault::IconLoad).
bool CanLoadIcon(int id);

} // namespace winsys
