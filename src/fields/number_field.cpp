#include "fields/number_field.h"

#include "fields/field_host.h"
#include "framework/application_object.h"
#include "menus/field_popup_menu.h"
#include "number/current_number.h"
#include "resources/error_codes.h"
#include "settings/settings.h"
#include "winsys/message_box.h"
#include "winsys/window.h"

#include <array>
#include <string_view>

namespace {

// The control's text is read with this count, the terminator included: at
// most 64 characters, the longest text of the formats the fields offer (a
// quad word's binary). The field's own limit keeps every other text shorter.
constexpr int FieldReadCount = 65;
// The context menu's Paste takes up to 33 characters of the clipboard's text
// for every number of up to 32 bits, and up to 65 for a quad word: one more
// than the longest text of the widest number each serves.
constexpr std::uint16_t PasteMaximum = 33;
constexpr std::uint16_t QuadWordPasteMaximum = 65;
static_assert(
    FieldReadCount <= NumberTextBufferSize && QuadWordPasteMaximum < NumberTextBufferSize);

std::uint16_t PasteMaximumOf(const Number& number)
{
    return number.BitCount() > 32 ? QuadWordPasteMaximum : PasteMaximum;
}

} // namespace

bool NumberField::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<NumberField>, 5> table { {
        { winsys::msg::SetFocus, &NumberField::FocusGained },
        { winsys::msg::KillFocus, &NumberField::FocusLost },
        { winsys::msg::RightButtonDown, &NumberField::RightButtonDown },
        { winsys::msg::Char, &NumberField::CharacterTyped },
        { winsys::msg::TextChanged, &NumberField::TextChanged },
    } };
    return RespondFrom<NumberField>(*this, table, key, message) ||
        EditObject::Respond(key, message);
}

void NumberField::ReportError(std::int16_t code)
{
    if (code == error_code::NotANumber) {
        winsys::Beep();
        Refresh();
        return;
    }
    if (ApplicationObject* application = TheApplication())
        application->ReportError(code);
}

void NumberField::SetTextLimit(std::uint16_t length)
{
    if (winsys::LimitText(Handle(), length))
        TextLimit = length;
    else
        ReportError(error_code::LimitRefused);
}

void NumberField::TakeFocus()
{
    winsys::SetFocus(Handle());
}

void NumberField::SelectAllText()
{
    if (!winsys::SelectText(Handle(), 0, TextLimit))
        ReportError(error_code::SelectionRefused);
}

void NumberField::ShowContextMenu(winsys::Point point)
{
    TakeFocus();
    SelectAllText();
    if (auto* popup = dynamic_cast<FieldPopupMenu*>(ContextMenu.get()))
        popup->ShowAt(static_cast<std::int16_t>(point.x), static_cast<std::int16_t>(point.y));
}

void NumberField::ParseTextAs(const NumberForm& form)
{
    char text[NumberTextBufferSize] = {};
    winsys::GetWindowText(Handle(), text, FieldReadCount);
    // A refused text leaves the number as it was; the report rewrites the
    // field while SkipNextRefresh is still false.
    if (!((*CurrentNumber).*form.read)(text))
        ReportError(error_code::NotANumber);
    SkipNextRefresh = true;
    UpdateAllFields();
}

void NumberField::RefreshAs(const NumberForm& form)
{
    if (!SkipNextRefresh) {
        // The limit first, so that a new format's limit comes with its text.
        SetTextLimit(static_cast<std::uint16_t>(CurrentNumber->MaxTextLength(form.base)));
        char text[NumberTextBufferSize] = {};
        ((*CurrentNumber).*form.write)(text);
        winsys::SetWindowText(Handle(), text);
    }
    SkipNextRefresh = false;
}

void NumberField::CopyAs(const NumberForm& form)
{
    // The number's own text in this base, not what the field shows.
    char text[NumberTextBufferSize] = {};
    ((*CurrentNumber).*form.write)(text);
    Clipboard->PutText(text);
}

void NumberField::PasteAs(const NumberForm& form)
{
    char text[NumberTextBufferSize] = {};
    // When the clipboard delivered no text it has reported why; the buffer
    // then holds nothing to read, so the number keeps its value without a
    // parse. The fields are rewritten all the same.
    if (Clipboard->GetText(text, PasteMaximumOf(*CurrentNumber)) &&
        !((*CurrentNumber).*form.read)(text))
        ReportError(error_code::PasteNotANumber);
    UpdateAllFields();
}

void NumberField::UpdateAllFields()
{
    if (auto* host = dynamic_cast<FieldHost*>(Parent()))
        host->UpdateFields();
}

void NumberField::FocusGained(const winsys::Message& message)
{
    DefaultProcessing(message);
    SelectAllText();
}

void NumberField::FocusLost(const winsys::Message& message)
{
    DefaultProcessing(message);
    if (!shownForm || !CurrentNumber)
        return;
    // The editing is over: a text that reads as the number but is not its
    // own ("70000" read into a signed word as 4464, "ff", "007") gives way to
    // the number's text; the number's own text is left alone, caret and all.
    char own[NumberTextBufferSize] = {};
    ((*CurrentNumber).*shownForm->write)(own);
    char shown[NumberTextBufferSize] = {};
    winsys::GetWindowText(Handle(), shown, FieldReadCount);
    if (std::string_view(own) != std::string_view(shown))
        Refresh();
}

void NumberField::RightButtonDown(const winsys::Message& message)
{
    // No default processing: the toolkit's own menu never shows.
    ShowContextMenu(winsys::UnpackPoint(message.lParam));
}

void NumberField::CharacterTyped(const winsys::Message& message)
{
    // The control inserts, replaces, deletes or refuses the character first;
    // the text is read again in every case.
    DefaultProcessing(message);
    ParseText();
}

void NumberField::TextChanged(const winsys::Message&)
{
    // Text that came in without a typed character (a middle-button paste, a
    // drop, an input method, cut, undo, redo) is read like a typed one.
    ParseText();
}
