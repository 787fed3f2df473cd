#pragma once

// Menus: the menu bar of a window (built from a menu template), pop-up menus
// built at run time, item states addressed by command id, and the string
// table the pop-ups take their texts from.

#include "winsys/types.h"

namespace winsys {

struct MenuRecord;
using MenuHandle = MenuRecord*;

// The window's menu bar, or null.
MenuHandle GetMenu(WindowHandle window);
// A new empty pop-up menu, or null (fault: Fault::MenuCreate).
MenuHandle CreatePopupMenu();
// Destroys a pop-up menu; false when it cannot be (fault: Fault::MenuDestroy).
bool DestroyMenu(MenuHandle menu);
// Appends a text item or a separator; false on failure (fault: Fault::MenuAppend).
bool AppendMenuItem(MenuHandle menu, int id, const char* text);
bool AppendMenuSeparator(MenuHandle menu);

// Item states by command id, searched through the whole menu. The setters
// return the previous state (1 enabled / checked, 0 not), or -1 when the menu
// has no such item.
int EnableMenuItem(MenuHandle menu, int id, bool enabled);
int CheckMenuItem(MenuHandle menu, int id, bool checked);
int IsMenuItemEnabled(MenuHandle menu, int id);
int IsMenuItemChecked(MenuHandle menu, int id);

// Shows the pop-up with its top-left corner at the screen point, lets the
// user choose, and returns when it has closed; the chosen item's command
// reaches owner as a menu command.
void TrackPopupMenu(MenuHandle menu, Point screenPoint, WindowHandle owner);

// Copies string-table entry id (at most size - 1 characters and a zero);
// returns the count, 0 on failure (fault: Fault::StringLoad).
int LoadString(int id, char* buffer, int size);

} // namespace winsys
