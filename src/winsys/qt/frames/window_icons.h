#pragma once

// Internal: window icons are given once the program's first window is on
// the screen. Reading an icon decodes its images, and on X11 the window
// system converts them for the window manager; the first window needs none
// of that to appear, and gets its icon right after.

class QWidget;

namespace winsys {

// The window's icon from icon resource iconId: now once a window has been
// on the screen, else then.
void GiveWindowIcon(QWidget* window, int iconId);
// The same for the icon every window without its own shows.
void GiveApplicationIcon(int iconId);

} // namespace winsys
