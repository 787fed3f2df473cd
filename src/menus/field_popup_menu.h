#pragma once

// The context menu of the hexadecimal and the decimal field: "&Copy" (11) and
// "&Paste" (22), built on a pop-up menu of its own that it destroys with
// itself. It shows the menu at a point of the owner field and lets the
// chosen command reach the field; it does not act on the commands.
// A failure to create the menu, load a text or append an item is reported
// (10) and the remaining steps still run; a failure to destroy it (11).

#include "menus/menu_wrapper.h"

#include <cstdint>

class FieldPopupMenu : public MenuWrapper {
public:
    FieldPopupMenu(Key key, WindowObject& owner);
    ~FieldPopupMenu() override;

    void BuildItems() override;
    // Paste (22) is enabled exactly when the clipboard holds text.
    void UpdatePasteItem() override;
    // Opens the menu with its top-left corner at (x, y) of the owner's client
    // area and returns when it has closed; the chosen command goes to the owner.
    virtual void ShowAt(std::int16_t x, std::int16_t y);

protected:
    // Loads string-table text id into buffer (room for size - 1 characters)
    // and appends it as the item of command id.
    void AppendLoadedItem(int id, char* buffer, int size);
    void ReportMenuFault();

private:
    static winsys::MenuHandle NewPopupMenu();
};
