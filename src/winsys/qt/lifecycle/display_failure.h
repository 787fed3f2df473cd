#pragma once

// Internal: while the toolkit connects to the display. Qt tries each window
// system it may use (Wayland, X11) and, when none answers, says so in a few
// lines and aborts the process. Watched here, a display that was named but
// is not there becomes the program's own one line and status 1 instead. Any
// other failure (a platform name Qt does not know) keeps Qt's own words and
// end; when the toolkit starts after all, its messages are passed on as it
// gave them.

#include "winsys/application.h"

namespace winsys {

class DisplayFailureWatch {
public:
    // argv as the toolkit reads it (its -display option names the X display).
    DisplayFailureWatch(int argc, char** argv, DisplayFailureReport report);
    ~DisplayFailureWatch();
    DisplayFailureWatch(const DisplayFailureWatch&) = delete;
    DisplayFailureWatch& operator=(const DisplayFailureWatch&) = delete;
};

} // namespace winsys
