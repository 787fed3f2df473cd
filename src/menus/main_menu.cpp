#include "menus/main_menu.h"

#include "framework/window_object.h"
#include "number/current_number.h"
#include "number/number_formats.h"
#include "resources/error_codes.h"
#include "resources/ids.h"
#include "settings/settings.h"

#include <cstddef>

namespace {

// Signed and Unsigned can be chosen at a width that has both classes.
bool SignednessChoosable(int bits)
{
    return FindOfferedFormat(bits, true) != nullptr && FindOfferedFormat(bits, false) != nullptr;
}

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
    EnableWidthsOf(isSigned);
    const std::uint8_t size = CurrentNumber->SizeIndex();
    if (size < ids::WidthIdsBySize.size()) {
        CheckItem(ids::WidthIdsBySize[size].command, true);
        if (!SignednessChoosable(BitsOfSize(size))) {
            EnableItem(ids::SignedCommand, false);
            EnableItem(ids::UnsignedCommand, false);
        }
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
    EnableWidthsOf(isSigned);
}

void MainMenu::MarkWidth(std::uint8_t sizeIndex)
{
    // A width the menu does not offer marks nothing.
    if (sizeIndex >= ids::WidthIdsBySize.size())
        return;
    for (std::size_t width = 0; width < ids::WidthIdsBySize.size(); ++width)
        CheckItem(ids::WidthIdsBySize[width].command, width == sizeIndex);
    const bool signednessEnabled = SignednessChoosable(BitsOfSize(sizeIndex));
    EnableItem(ids::SignedCommand, signednessEnabled);
    EnableItem(ids::UnsignedCommand, signednessEnabled);
}

void MainMenu::EnableWidthsOf(bool isSigned)
{
    // A width with classes of one signedness only (the double word) is greyed
    // for the other.
    for (std::size_t width = 0; width < ids::WidthIdsBySize.size(); ++width) {
        const int bits = BitsOfSize(static_cast<int>(width));
        if (!SignednessChoosable(bits))
            EnableItem(
                ids::WidthIdsBySize[width].command, FindOfferedFormat(bits, isSigned) != nullptr);
    }
}
