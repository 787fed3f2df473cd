/*
 * Works like the fixed-base fields, except that the base is given at construction and held for the
 * field's life, so one class serves any NumberForm.
 */
#include "fields/form_field.h"

#include "menus/field_popup_menu.h"
#include "resources/ids.h"

#include <array>

// The form is held by reference, so the NumberForm passed here must outlive the field.
FormField::FormField(WindowObject* parent, int controlId, int textLength, const NumberForm& form)
    : NumberField(parent, controlId, textLength)
    , form(form)
{
}

bool FormField::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<FormField>, 2> table { {
        { CommandKey(ids::FieldCopyCommand), &FormField::Copy },
        { CommandKey(ids::FieldPasteCommand), &FormField::Paste },
    } };
    // A key missing from this table goes on to NumberField's focus, right-click and typing
    // responses.
    return RespondFrom<FormField>(*this, table, key, message) || NumberField::Respond(key, message);
}

void FormField::PrepareWindow()
{
    SetUpField<FieldPopupMenu>(form);
}
void FormField::ParseText()
{
    ParseTextAs(form);
}
void FormField::Refresh()
{
    RefreshAs(form);
}
void FormField::Copy(const winsys::Message&)
{
    CopyAs(form);
}
void FormField::Paste(const winsys::Message&)
{
    PasteAs(form);
}
