#pragma once

// Internal: how the desktop knows the program.

#include <QString>

namespace winsys {

// The program's name as people read it; empty until the identity is set.
QString ProgramName();

} // namespace winsys
