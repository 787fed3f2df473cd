#pragma once

// Internal: menu bars of dialog windows.

#include "winsys/menu.h"
#include "winsys/templates.h"

class QAction;
class QMenu;
class QMenuBar;

namespace winsys {

// The property of an item's QAction that holds its command id.
inline constexpr const char* CommandIdProperty = "nubexCommandId";

MenuRecord* BuildMenuBar(WindowRecord* owner, const MenuTemplate& menu);
QMenuBar* MenuBarWidget(MenuRecord* menu);
void FreeMenuBar(MenuRecord* menu);

// An item chosen from outside its menu (a screen reader presses it): as
// before every command of a menu bar, the owner first hears the menu-init
// message when the menu is not open; a greyed item then does nothing.
void ChooseMenuItem(QMenu* menu, QAction* item);

} // namespace winsys
