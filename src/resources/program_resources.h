#pragma once

// All of the program's resources as one set for the window system.

#include "winsys/templates.h"

const winsys::ResourceSet& ProgramResources();

// The program's one name on the desktop: its desktop entry, its windows'
// application id and class, and its icon in the icon theme.
inline constexpr const char* DesktopId = "org.larchwood.Nubex";
// The program's name as people read it.
inline constexpr const char* ProgramName = "Larchwood Nubex";
