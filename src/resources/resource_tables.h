#pragma once

// The tables each source file of resources/ defines; program_resources.cpp
// gathers them into one ResourceSet. Internal to this library: everything
// else reaches them through ProgramResources().

#include "winsys/templates.h"

#include <span>

std::span<const winsys::DialogTemplate> DialogTemplates();
std::span<const winsys::MenuTemplate> MenuTemplates();
std::span<const winsys::AcceleratorTemplate> AcceleratorTemplates();
std::span<const winsys::StringEntry> StringTable();
