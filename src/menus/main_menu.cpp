#include "menus/main_menu.h"

#include "framework/window_object.h"
#include "number/current_number.h"
#include "resources/error_codes.h"
#include "resources/ids.h"
#include "settings/settings.h"

#include <array>

namespace {

// What each width looks like in the Format menu, by SizeIndex.
struct WidthMarks {
    bool byteChecked;
    bool wordChecked;
    bool doubleWordChecked;
    bool signednessEnabled; // Signed and Unsigned
};
constexpr std::array<WidthMarks, 3> WidthTable { {
    { true, false, false, true },
    { false, true, false, true },
    { false, false, true, false },
} };

} // namespace

MainMenu::MainMenu(Key key, WindowObject& owner)
    : MenuWrapper(key, owner, MenuBarOf(owner))
{
}

winsys::MenuHandle MainMenu::MenuBarOf(WindowObject& owner)
{
    // Reported before the wrapper holds anything; it then wraps no menu.
    winsys::MenuHandle bar = winsys::GetMenu(owner.Handle());
    if (!bar)
        ReportToApplication(error_code::NoMenuBar);
    return bar;
}

void MainMenu::BuildItems()
{
    CheckItem(ids::ConfirmExitCommand, ConfirmBeforeExit);
    CheckItem(ids::SaveSettingsOnExitCommand, SaveSettingsOnExit);
    // Only the matching item is touched: the other stays unchecked as in the template.
    const bool isSigned = CurrentNumber->IsSigned();
    CheckItem(isSigned ? ids::SignedCommand : ids::UnsignedCommand, true);
    EnableItem(ids::DoubleWordCommand, isSigned);
    switch (CurrentNumber->BitCount()) {
    case 8:
        CheckItem(ids::ByteCommand, true);
        break;
    case 16:
        CheckItem(ids::WordCommand, true);
        break;
    case 32:
        CheckItem(ids::DoubleWordCommand, true);
        EnableItem(ids::SignedCommand, false);
        EnableItem(ids::UnsignedCommand, false);
        break;
    default:
        break;
    }
}

void MainMenu::UpdatePasteItem()
{
    EnableWhileClipboardHasText(ids::PasteCommand);
}

void MainMenu::MarkSignedness(bool isSigned)
{
    CheckItem(ids::SignedCommand, isSigned);
    CheckItem(ids::UnsignedCommand, !isSigned);
    EnableItem(ids::DoubleWordCommand, isSigned);
}

void MainMenu::MarkWidth(std::uint8_t sizeIndex)
{
    // There are three widths; any other index marks nothing.
    if (sizeIndex >= WidthTable.size())
        return;
    const WidthMarks& marks = WidthTable[sizeIndex];
    CheckItem(ids::ByteCommand, marks.byteChecked);
    CheckItem(ids::WordCommand, marks.wordChecked);
    CheckItem(ids::DoubleWordCommand, marks.doubleWordChecked);
    EnableItem(ids::SignedCommand, marks.signednessEnabled);
    EnableItem(ids::UnsignedCommand, marks.signednessEnabled);
}
