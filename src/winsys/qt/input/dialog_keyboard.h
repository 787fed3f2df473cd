#pragma once

// Internal: the dialog keyboard interface's rules that dialog building
// shares (the public entry is HandleDialogKey in winsys/dialog.h).

namespace winsys {

struct WindowRecord;

// The control that takes the focus when the keyboard enters control's group:
// the checked radio button of a radio group, else control itself.
WindowRecord* FocusForEntry(WindowRecord* dialog, WindowRecord* control);

} // namespace winsys
