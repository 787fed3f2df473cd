#include "menus/field_popup_menu.h"

#include "framework/window_object.h"
#include "resources/error_codes.h"
#include "resources/ids.h"
#include "winsys/window.h"

namespace {

// Room for "&Copy" and "&Paste": six characters and the terminator. A longer
// text in the string table is cut to six.
constexpr int ShortTextSize = 6 + 1;

} // namespace

FieldPopupMenu::FieldPopupMenu(Key key, WindowObject& owner)
    : MenuWrapper(key, owner, NewPopupMenu())
{
}

winsys::MenuHandle FieldPopupMenu::NewPopupMenu()
{
    // Reported before the wrapper holds anything; it then wraps no menu.
    winsys::MenuHandle popup = winsys::CreatePopupMenu();
    if (!popup)
        ReportToApplication(error_code::MenuFault);
    return popup;
}

FieldPopupMenu::~FieldPopupMenu()
{
    // A menu that was never made cannot be destroyed either: that is
    // reported too, and the wrapper goes all the same.
    if (!winsys::DestroyMenu(menu))
        ReportError(error_code::MenuNotDestroyed);
}

void FieldPopupMenu::BuildItems()
{
    MenuWrapper::BuildItems();
    char text[ShortTextSize];
    AppendLoadedItem(ids::FieldCopyCommand, text, ShortTextSize);
    AppendLoadedItem(ids::FieldPasteCommand, text, ShortTextSize);
}

void FieldPopupMenu::UpdatePasteItem()
{
    EnableWhileClipboardHasText(ids::FieldPasteCommand);
}

void FieldPopupMenu::ShowAt(std::int16_t x, std::int16_t y)
{
    UpdatePasteItem();
    const winsys::Point screen = winsys::ClientToScreen(owner.Handle(), { x, y });
    // Left-aligned at the point, chosen with the left button; a click outside
    // the menu closes it.
    winsys::TrackPopupMenu(menu, screen, owner.Handle());
}

void FieldPopupMenu::AppendLoadedItem(int id, char* buffer, int size)
{
    // A text that cannot be loaded leaves the item without a text rather
    // than with the previous item's.
    buffer[0] = '\0';
    if (winsys::LoadString(id, buffer, size) == 0)
        ReportMenuFault();
    if (!winsys::AppendMenuItem(menu, id, buffer))
        ReportMenuFault();
}

void FieldPopupMenu::ReportMenuFault()
{
    ReportError(error_code::MenuFault);
}
