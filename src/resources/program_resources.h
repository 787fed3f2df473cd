#pragma once

// All of the program's resources as one set for the window system.

#include "winsys/templates.h"

const winsys::ResourceSet& ProgramResources();
