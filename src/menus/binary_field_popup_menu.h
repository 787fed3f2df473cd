#pragma once

// The context menu of the binary field: the items of the other fields' menu,
// a separator and "Bit &mask..." (33). Everything else as FieldPopupMenu.

#include "menus/field_popup_menu.h"

class BinaryFieldPopupMenu : public FieldPopupMenu {
public:
    using FieldPopupMenu::FieldPopupMenu;

    void BuildItems() override;
};
