#pragma once

// How the desktop knows the program: one application id names its desktop
// entry, its windows (the Wayland app id, the X11 window class) and its icon
// in the desktop's icon theme.

namespace winsys {

// Before the first window is made. The name is the one people read (a
// screen reader says it for the application); the icon resource is the
// windows' icon, given once the first window is on the screen (the desktop
// itself shows its theme's icon of the application id where it has one).
void SetDesktopIdentity(const char* applicationId, const char* name, int iconId);

} // namespace winsys
