#pragma once

// The resources the menu and field tests run on: the program's own, plus a
// copy of the main window's template without a menu bar. A second set also
// has context-menu texts longer than the menus' buffers.

#include "winsys/templates.h"

inline constexpr int MenulessMainDialog = 9101;

const winsys::ResourceSet& TestResources();
const winsys::ResourceSet& LongMenuTextResources();

// Installs a set for one scope, then the test set again.
class UsingResources {
public:
    explicit UsingResources(const winsys::ResourceSet& resources);
    ~UsingResources();
    UsingResources(const UsingResources&) = delete;
    UsingResources& operator=(const UsingResources&) = delete;
};
