#pragma once

// Internal: top-level windows of a fixed size. On X11 the window manager is
// told the size is fixed and keeps it so. A Wayland compositor may still
// maximise such a window or make it full screen (a key binding, a menu of
// its own), and a Wayland window must then take the size it is given or the
// compositor ends the connection; Qt 6.4 would hold the window to its fixed
// size all the same. So on Wayland a fixed window only has a least size;
// whenever the compositor maximises it or makes it full screen, it asks for
// its normal state back, and after any other change of size it takes its
// own size again.

#include <QSize>

class QWidget;

namespace winsys {

void FixWindowSize(QWidget* window, QSize size);

} // namespace winsys
