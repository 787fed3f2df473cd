#pragma once

// Internal: menu bars of dialog windows.

#include "winsys/menu.h"
#include "winsys/templates.h"

class QMenuBar;

namespace winsys {

MenuRecord* BuildMenuBar(WindowRecord* owner, const MenuTemplate& menu);
QMenuBar* MenuBarWidget(MenuRecord* menu);
void FreeMenuBar(MenuRecord* menu);

} // namespace winsys
