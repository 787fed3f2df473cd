#pragma once

// Internal: the window icon of a window class, as the desktop shows it.

#include <QIcon>

namespace winsys {

// Icon resource id, or for the program's own icon the desktop theme's icon
// of the application id first, with the resource as the stand-in.
QIcon WindowIcon(int iconId);

// The program's name as people read it; empty until the identity is set.
QString ProgramName();

} // namespace winsys
