/*
 * Answers the decimal field's Copy and Paste commands from its own table, searched before
 * NumberField's, and passes set-up, parsing, refreshing, copying and pasting to NumberField's
 * shared bodies with DecimalForm as the base.
 */
#include "fields/decimal_field.h"

#include "menus/field_popup_menu.h"
#include "resources/ids.h"

#include <array>

bool DecimalField::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<DecimalField>, 2> table { {
        { CommandKey(ids::FieldCopyCommand), &DecimalField::Copy },
        { CommandKey(ids::FieldPasteCommand), &DecimalField::Paste },
    } };
    // A key missing from this table falls through to NumberField's focus, right-click and typing
    // responses, and from there to EditObject's.
    return RespondFrom<DecimalField>(*this, table, key, message) ||
        NumberField::Respond(key, message);
}

void DecimalField::PrepareWindow()
{
    SetUpField<FieldPopupMenu>(DecimalForm);
}
void DecimalField::ParseText()
{
    ParseTextAs(DecimalForm);
}
void DecimalField::Refresh()
{
    RefreshAs(DecimalForm);
}
void DecimalField::Copy(const winsys::Message&)
{
    CopyAs(DecimalForm);
}
void DecimalField::Paste(const winsys::Message&)
{
    PasteAs(DecimalForm);
}
