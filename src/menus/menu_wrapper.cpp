/*
 * Base behaviour shared by the menu wrappers: item changes go straight to the menu, and a
 * MissingItem answer is reported through the virtual ReportError, which reaches the application by
 * default. ReportToApplication checks that an application exists, so constructors can use it.
 */
#include "menus/menu_wrapper.h"

#include "framework/application_object.h"
#include "resources/error_codes.h"
#include "settings/settings.h"

namespace {
// What EnableMenuItem and CheckMenuItem answer for an item that is not there.
constexpr int MissingItem = -1;
} // namespace

// The key is unnamed and unused; it only limits who can construct a wrapper.
MenuWrapper::MenuWrapper(Key, WindowObject& owner, winsys::MenuHandle menu)
    : owner(owner)
    , menu(menu)
{
}

MenuWrapper::~MenuWrapper() = default;

void MenuWrapper::ReportError(std::int16_t code)
{
    ReportToApplication(code);
}

void MenuWrapper::ReportToApplication(std::int16_t code)
{
    if (ApplicationObject* application = TheApplication())
        application->ReportError(code);
}

void MenuWrapper::BuildItems()
{
}

void MenuWrapper::UpdatePasteItem()
{
}

void MenuWrapper::EnableItem(int id, bool enabled)
{
    if (winsys::EnableMenuItem(menu, id, enabled) == MissingItem)
        ReportError(error_code::NoSuchMenuItem);
}

void MenuWrapper::CheckItem(int id, bool checked)
{
    if (winsys::CheckMenuItem(menu, id, checked) == MissingItem)
        ReportError(error_code::NoSuchMenuItem);
}

void MenuWrapper::EnableWhileClipboardHasText(int pasteId)
{
    // Without a clipboard object there is nothing to paste.
    EnableItem(pasteId, Clipboard && !Clipboard->IsEmpty());
}
