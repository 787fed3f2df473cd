/*
 * Answers the hexadecimal field's Copy and Paste commands from its own table, searched before
 * NumberField's, and passes set-up, parsing, refreshing, copying and pasting to NumberField's
 * shared bodies with HexadecimalForm as the base.
 */
#include "fields/hexadecimal_field.h"

#include "menus/field_popup_menu.h"
#include "resources/ids.h"

#include <array>

bool HexadecimalField::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<HexadecimalField>, 2> table { {
        { CommandKey(ids::FieldCopyCommand), &HexadecimalField::Copy },
        { CommandKey(ids::FieldPasteCommand), &HexadecimalField::Paste },
    } };
    // A key missing from this table falls through to NumberField's responses, then EditObject's.
    return RespondFrom<HexadecimalField>(*this, table, key, message) ||
        NumberField::Respond(key, message);
}

void HexadecimalField::PrepareWindow()
{
    SetUpField<FieldPopupMenu>(HexadecimalForm);
}
void HexadecimalField::ParseText()
{
    ParseTextAs(HexadecimalForm);
}
void HexadecimalField::Refresh()
{
    RefreshAs(HexadecimalForm);
}
void HexadecimalField::Copy(const winsys::Message&)
{
    CopyAs(HexadecimalForm);
}
void HexadecimalField::Paste(const winsys::Message&)
{
    PasteAs(HexadecimalForm);
}
