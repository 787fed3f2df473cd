/*
 * Implements the test objects that note in a Journal what reaches them. Each Respond here looks
 * the message key up in its own static table through RespondFrom; when that gives no answer, the
 * message goes on to the base class's Respond. NotingEdit notes characters, focus, right-button
 * presses and commands, then lets default processing see the character as its CharAnswer says. The
 * dialogs prefix their entries with their name through Note. DemoApplication builds its main
 * window from a callback, records every error code it is given and loads accelerator tables by id.
 */
#include "demo_objects.h"

#include "winsys/accelerators.h"
#include "winsys/menu.h"

#include <cctype>

// Matches are kept in journal order; an empty fragment matches every entry, since find of an empty
// view returns 0.
std::vector<std::string> Journal::Containing(std::string_view fragment) const
{
    std::vector<std::string> found;
    for (const std::string& entry : entries)
        if (entry.find(fragment) != std::string::npos)
            found.push_back(entry);
    return found;
}

// Backspace and space get readable names, other codes below 0x80 become that one character, and
// anything higher becomes "U+" with the decimal value, so 233 gives "U+233".
std::string CharName(std::uintptr_t character)
{
    if (character == '\b')
        return "BS";
    if (character == ' ')
        return "' '";
    if (character < 0x80)
        return std::string(1, static_cast<char>(character));
    return "U+" + std::to_string(character);
}

// --- NotingEdit ---

NotingEdit::NotingEdit(WindowObject* parent, int controlId, int textLength, Journal& journal,
    std::string name, CharAnswer charAnswer)
    : EditObject(parent, controlId, textLength)
    , journal(journal)
    , name(std::move(name))
    , charAnswer(charAnswer)
{
}

// The question is noted before it is answered, so the journal shows that closing was asked about
// even when it is allowed; the answer is allowClose alone.
bool NotingEdit::MayClose()
{
    journal.Note(name + ": MayClose");
    return allowClose;
}

bool NotingEdit::Respond(unsigned key, const winsys::Message& message)
{
    // Characters, focus, right-button presses and the Edit and Shared commands are handled here;
    // when RespondFrom answers a key, the short-circuit || keeps EditObject::Respond from seeing
    // it.
    static constexpr std::array<Response<NotingEdit>, 5> table { {
        { winsys::msg::Char, &NotingEdit::OnChar },
        { winsys::msg::SetFocus, &NotingEdit::OnFocus },
        { winsys::msg::RightButtonDown, &NotingEdit::OnRightButton },
        { CommandKey(demo::command::Edit), &NotingEdit::OnCommand },
        { CommandKey(demo::command::Shared), &NotingEdit::OnCommand },
    } };
    return RespondFrom<NotingEdit>(*this, table, key, message) || EditObject::Respond(key, message);
}

// Keep consumes the character: nothing reaches default processing, so the edit's text does not
// change.
void NotingEdit::OnChar(const winsys::Message& message)
{
    // The text as it is before the default processing has seen the character.
    journal.Note(name + ": char " + CharName(message.wParam) + " before \"" +
        winsys::WindowText(Handle()) + "\"");
    switch (charAnswer) {
    case CharAnswer::PassOn:
        DefaultProcessing(message);
        break;
    case CharAnswer::Keep:
        break;
    case CharAnswer::PassOnUpperCase: {
        winsys::Message upper = message;
        // Only ASCII values are upper-cased, so 'a' (97) goes on as 'A' (65) and codes at or above
        // 0x80 go on unchanged; the copy leaves the caller's message as it was.
        if (message.wParam < 0x80)
            upper.wParam =
                static_cast<std::uintptr_t>(std::toupper(static_cast<int>(message.wParam)));
        DefaultProcessing(upper);
        break;
    }
    }
}

// Focus is noted and then passed on, so the edit's own focus handling still runs.
void NotingEdit::OnFocus(const winsys::Message& message)
{
    journal.Note(name + ": focus");
    DefaultProcessing(message);
}

void NotingEdit::OnRightButton(const winsys::Message& message)
{
    // The click position is packed into lParam; it is noted and the click still goes to default
    // processing.
    const winsys::Point at = winsys::UnpackPoint(message.lParam);
    journal.Note(name + ": right button " + std::to_string(at.x) + "," + std::to_string(at.y));
    DefaultProcessing(message);
}

void NotingEdit::OnCommand(const winsys::Message& message)
{
    // Commands are only noted, with their id from wParam, and are never passed to default
    // processing.
    journal.Note(name + ": command " + std::to_string(message.wParam));
}

// --- DerivedDialog ---

bool DerivedDialog::Respond(unsigned key, const winsys::Message& message)
{
    // Only Apply's notification is listed, so when RespondFrom answers it the journal reads
    // "<name>: derived notify 40" in place of the demo dialog's own entry; every other key falls
    // through to DemoDialog::Respond.
    static constexpr std::array<Response<DerivedDialog>, 1> table { {
        { NotificationKey(demo::control::Apply), &DerivedDialog::OnApply },
    } };
    return RespondFrom<DerivedDialog>(*this, table, key, message) ||
        DemoDialog::Respond(key, message);
}

void DerivedDialog::OnApply(const winsys::Message& message)
{
    Note("derived notify " + std::to_string(message.wParam));
}

// --- DemoMainWindow ---

DemoMainWindow::DemoMainWindow(Journal& journal, std::string name)
    : DemoMainDialog(journal, std::move(name), demo::MainDialog)
{
}

bool DemoMainWindow::Respond(unsigned key, const winsys::Message& message)
{
    // The four menu commands plus NotInMenu and Owner, which only this window answers; everything
    // else goes on to DemoMainDialog.
    static constexpr std::array<Response<DemoMainWindow>, 7> table { {
        { winsys::msg::InitMenu, &DemoMainWindow::OnInitMenu },
        { CommandKey(demo::command::Copy), &DemoMainWindow::OnCommand },
        { CommandKey(demo::command::Paste), &DemoMainWindow::OnCommand },
        { CommandKey(demo::command::SelectAll), &DemoMainWindow::OnCommand },
        { CommandKey(demo::command::Signed), &DemoMainWindow::OnCommand },
        { CommandKey(demo::command::NotInMenu), &DemoMainWindow::OnCommand },
        { CommandKey(demo::command::Owner), &DemoMainWindow::OnCommand },
    } };
    return RespondFrom<DemoMainWindow>(*this, table, key, message) ||
        DemoMainDialog::Respond(key, message);
}

void DemoMainWindow::OnInitMenu(const winsys::Message&)
{
    Note("InitMenu");
    // Each stored command id is enabled or disabled on the window's menu every time InitMenu
    // arrives; an empty map leaves the menu as it is.
    for (const auto& [id, enabled] : itemStatesOnInitMenu)
        winsys::EnableMenuItem(winsys::GetMenu(Handle()), id, enabled);
}

// --- DemoApplication ---

DemoApplication::DemoApplication(Journal& journal)
    : ApplicationObject("Nubex framework tests")
    , journal(journal)
{
}

std::unique_ptr<WindowObject> DemoApplication::CreateMainWindow()
{
    // Without a makeMainWindow callback no main window is made and nullptr is returned.
    return makeMainWindow ? makeMainWindow() : nullptr;
}

void DemoApplication::ReportError(std::int16_t code)
{
    // Every code is recorded and noted first; the framework's own report runs only when
    // showErrorBox is set, which it is not by default.
    reported.push_back(code);
    journal.Note("application: error " + std::to_string(code));
    if (showErrorBox)
        ApplicationObject::ReportError(code);
}

void DemoApplication::UseAccelerators(int tableId)
{
    // Replaces any table loaded earlier with the one for tableId.
    accelerators = winsys::LoadAcceleratorTable(tableId);
}
