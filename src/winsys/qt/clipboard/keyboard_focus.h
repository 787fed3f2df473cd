#pragma once

// Waiting for the compositor to give one of our windows the keyboard back.

namespace winsys {

// On Wayland the compositor hands the clipboard's contents only to the
// client whose window has the keyboard focus, and offers made before a change
// of focus come back empty. Right after one of our dialogs or menus closes,
// the focus may not be back on a window of ours yet: this waits for it,
// handling no input meanwhile, for a short while at most. Elsewhere (X11,
// offscreen) it returns at once.
void AwaitKeyboardFocusForClipboard();

} // namespace winsys
