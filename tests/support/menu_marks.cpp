/*
 * Reads a menu item's checked and enabled state into one Mark, and prints each Mark in words so
 * that test failures show it readably.
 */
#include "menu_marks.h"

std::ostream& operator<<(std::ostream& out, Mark mark)
{
    switch (mark) {
    case Mark::Plain:
        return out << "plain";
    case Mark::Checked:
        return out << "checked";
    case Mark::Greyed:
        return out << "greyed";
    case Mark::CheckedGreyed:
        return out << "checked and greyed";
    case Mark::Missing:
        return out << "missing";
    }
    return out;
}

Mark MarkOf(winsys::MenuHandle menu, int id)
{
    const int checked = winsys::IsMenuItemChecked(menu, id);
    const int enabled = winsys::IsMenuItemEnabled(menu, id);
    // A negative answer from either query makes the item Missing, whatever the other query said.
    if (checked < 0 || enabled < 0)
        return Mark::Missing;
    if (checked)
        return enabled ? Mark::Checked : Mark::CheckedGreyed;
    return enabled ? Mark::Plain : Mark::Greyed;
}
