#pragma once

// Internal: window icons are given once the program's first window is on
// the screen. Reading an icon decodes its images (the SVG through Qt's
// image plugins, which are searched for and loaded then) and looks the
// application id up in the desktop's icon theme; the first window needs
// none of that to appear, and gets its icon right after.

class QWidget;

namespace winsys {

// The window's icon from icon resource iconId (or the desktop theme's icon
// of the program): now once a window has been on the screen, else then.
void GiveWindowIcon(QWidget* window, int iconId);
// The same for the icon every window without its own shows.
void GiveApplicationIcon(int iconId);

} // namespace winsys
