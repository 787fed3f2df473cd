/*
 * The binary counterpart of NumberField: each override calls the shared NumberField helper with
 * BinaryForm. Its response table adds copy, paste and the bit mask command, and falls back to
 * NumberField::Respond.
 */
#include "fields/binary_field.h"

#include "dialogs/bit_mask_dialog.h"
#include "framework/application_object.h"
#include "menus/binary_field_popup_menu.h"
#include "number/current_number.h"
#include "resources/ids.h"

#include <array>
#include <memory>

bool BinaryField::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<BinaryField>, 3> table { {
        { CommandKey(ids::FieldCopyCommand), &BinaryField::Copy },
        { CommandKey(ids::FieldPasteCommand), &BinaryField::Paste },
        { CommandKey(ids::FieldBitMaskCommand), &BinaryField::BitMask },
    } };
    return RespondFrom<BinaryField>(*this, table, key, message) ||
        NumberField::Respond(key, message);
}

void BinaryField::PrepareWindow()
{
    // Passes the binary popup menu type along with the form, so the field's context menu offers
    // the bit mask command.
    SetUpField<BinaryFieldPopupMenu>(BinaryForm);
}
void BinaryField::ParseText()
{
    ParseTextAs(BinaryForm);
}
void BinaryField::Refresh()
{
    RefreshAs(BinaryForm);
}
void BinaryField::Copy(const winsys::Message&)
{
    CopyAs(BinaryForm);
}
void BinaryField::Paste(const winsys::Message&)
{
    PasteAs(BinaryForm);
}

void BinaryField::BitMask(const winsys::Message&)
{
    // The dialog is this field's; whatever it ends with, all fields are rewritten.
    const int templateId = ids::BitMaskDialogFor(CurrentNumber->SizeIndex());
    TheApplication()->ExecuteModal(std::make_unique<BitMaskDialog>(this, templateId));
    UpdateAllFields();
}
