#pragma once

// How a menu item shows to the user: checked, greyed, both, or not there.

#include "winsys/menu.h"

#include <ostream>

enum class Mark { Plain, Checked, Greyed, CheckedGreyed, Missing };
std::ostream& operator<<(std::ostream& out, Mark mark);
Mark MarkOf(winsys::MenuHandle menu, int id);
