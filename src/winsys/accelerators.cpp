/*
 * Turns keystrokes into menu commands. LoadAcceleratorTable hands out one record per template.
 * TranslateAccelerator walks that record's entries for a key-down message and brings the menu
 * bar's item states up to date before sending the command.
 */
#include "winsys/accelerators.h"

#include "winsys/menu.h"
#include "winsys/window.h"

#include <memory>
#include <vector>

namespace winsys {

struct AcceleratorTableRecord {
    const AcceleratorTemplate* table;
};

AcceleratorTableRecord* LoadAcceleratorTable(int id)
{
    const AcceleratorTemplate* table = FindAcceleratorTemplate(id);
    if (!table)
        return nullptr;
    // Records live until the process ends; loading the same id again returns the same record.
    static std::vector<std::unique_ptr<AcceleratorTableRecord>> loaded;
    for (const auto& record : loaded)
        if (record->table == table)
            return record.get();
    loaded.push_back(std::make_unique<AcceleratorTableRecord>(AcceleratorTableRecord { table }));
    return loaded.back().get();
}

bool TranslateAccelerator(
    WindowHandle window, const AcceleratorTableRecord* table, const Message& key)
{
    if (!window || !table || key.id != msg::KeyDown)
        return false;
    for (const AcceleratorEntry& entry : table->table->entries) {
        // Key and modifiers must both match exactly; the first matching entry wins.
        if (entry.key != key.wParam || entry.modifiers != static_cast<unsigned>(key.lParam))
            continue;
        MenuHandle menu = GetMenu(window);
        // A negative answer means the command has no item on the menu bar; otherwise InitMenu lets
        // the window update its greying before the item is asked about again.
        if (menu && IsMenuItemEnabled(menu, entry.command) >= 0) {
            SendMessage(window, { msg::InitMenu, 0, 0 });
            if (IsMenuItemEnabled(menu, entry.command) == 0)
                return true; // a greyed item's keystroke does nothing
        }
        SendMessage(window,
            { msg::Command, static_cast<std::uintptr_t>(entry.command), 0,
                CommandSource::MenuOrAccelerator });
        return true;
    }
    return false;
}

} // namespace winsys
