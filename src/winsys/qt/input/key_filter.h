#pragma once

// Internal: where a key enters the window system. Each key event becomes a
// key message (a key code of winsys/types.h and its modifiers), which the
// loop running now handles before the focused control sees the key: the
// application's key handler in its own loop, the dialog keyboard interface
// in a modal dialog's loop (input/dialog_keyboard.cpp), nothing in other
// loops.

#include "winsys/application.h"

namespace winsys {

// Installs the filter on the application object unless it has one already;
// true when it was installed now.
bool InstallKeyFilter();
// What the application's own loop does with key messages first (null:
// nothing, the keys go to the focused control).
void SetApplicationKeyHandler(Preprocessor handler);

} // namespace winsys
