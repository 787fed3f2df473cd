#include "fields/hexadecimal_field.h"

#include "mainwindow/field_popup_menu.h"
#include "resources/ids.h"

#include <array>

namespace {
constexpr NumberForm Form { NumberBase::Hexadecimal, &Number::FromHexadecimal,
    &Number::ToHexadecimal };
} // namespace

bool HexadecimalField::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<HexadecimalField>, 2> table { {
        { CommandKey(ids::FieldCopyCommand), &HexadecimalField::Copy },
        { CommandKey(ids::FieldPasteCommand), &HexadecimalField::Paste },
    } };
    return RespondFrom<HexadecimalField>(*this, table, key, message) ||
        NumberField::Respond(key, message);
}

void HexadecimalField::PrepareWindow()
{
    SetUpField<FieldPopupMenu>();
}
void HexadecimalField::ParseText()
{
    ParseTextAs(Form);
}
void HexadecimalField::Refresh()
{
    RefreshAs(Form);
}
void HexadecimalField::Copy(const winsys::Message&)
{
    CopyAs(Form);
}
void HexadecimalField::Paste(const winsys::Message&)
{
    PasteAs(Form);
}
