/*
 * Mirrors CurrentNumber's bits in check boxes numbered FirstBitCheckBox + bit. PrepareWindow sets
 * each box after the base class has made the controls. Ok writes every box back into the number
 * before ending the dialog with ids::Ok.
 */
#include "dialogs/bit_mask_dialog.h"

#include "number/current_number.h"
#include "resources/ids.h"
#include "winsys/window.h"

#include <array>
#include <cstdint>

void BitMaskDialog::PrepareWindow()
{
    DialogObject::PrepareWindow();
    for (std::uint8_t bit = 0; bit < CurrentNumber->BitCount(); ++bit)
        winsys::CheckButton(Handle(), ids::FirstBitCheckBox + bit, CurrentNumber->GetBit(bit));
}

bool BitMaskDialog::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<BitMaskDialog>, 1> table { {
        { NotificationKey(ids::Ok), &BitMaskDialog::Ok },
    } };
    return RespondFrom<BitMaskDialog>(*this, table, key, message) ||
        DialogObject::Respond(key, message);
}

// Every bit is written, changed or not; OK does not ask MayClose.
void BitMaskDialog::Ok(const winsys::Message&)
{
    // Reads each box by the same numbering that PrepareWindow used to set it, bit by bit.
    for (std::uint8_t bit = 0; bit < CurrentNumber->BitCount(); ++bit)
        CurrentNumber->SetBit(bit, winsys::IsButtonChecked(Handle(), ids::FirstBitCheckBox + bit));
    EndModal(ids::Ok);
}
