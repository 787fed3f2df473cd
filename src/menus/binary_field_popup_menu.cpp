#include "menus/binary_field_popup_menu.h"

#include "resources/ids.h"

namespace {
// Room for "Bit &mask...": twelve characters and the terminator.
constexpr int LongTextSize = 12 + 1;
} // namespace

void BinaryFieldPopupMenu::BuildItems()
{
    FieldPopupMenu::BuildItems();
    if (!winsys::AppendMenuSeparator(menu))
        ReportMenuFault();
    char text[LongTextSize];
    AppendLoadedItem(ids::FieldBitMaskCommand, text, LongTextSize);
}
