/*
 * A radio-button dialog that opens with Decimal checked. On OK it ends with the id of the checked
 * choice; when no choice is checked, it reports NoRepresentationChosen through the application
 * instead.
 */
#include "dialogs/representation_dialog.h"

#include "framework/application_object.h"
#include "resources/error_codes.h"
#include "resources/ids.h"
#include "winsys/window.h"

#include <array>

void RepresentationDialog::PrepareWindow()
{
    DialogObject::PrepareWindow();
    winsys::CheckButton(Handle(), ids::DecimalChoice, true);
}

void RepresentationDialog::ReportError(std::int16_t code)
{
    // Without an application object the error is dropped and nothing is shown.
    if (ApplicationObject* application = TheApplication())
        application->ReportError(code);
}

bool RepresentationDialog::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<RepresentationDialog>, 1> table { {
        { NotificationKey(ids::Ok), &RepresentationDialog::Ok },
    } };
    return RespondFrom<RepresentationDialog>(*this, table, key, message) ||
        DialogObject::Respond(key, message);
}

// The first checked choice, in the order hexadecimal, decimal, binary, ends
// the dialog; with none checked the dialog stays open.
void RepresentationDialog::Ok(const winsys::Message&)
{
    // If MayClose refuses, the dialog stays open and the buttons are not read.
    if (!MayClose())
        return;
    for (const int choice : { ids::HexadecimalChoice, ids::DecimalChoice, ids::BinaryChoice })
        if (winsys::IsButtonChecked(Handle(), choice)) {
            EndModal(choice);
            return;
        }
    ReportError(error_code::NoRepresentationChosen);
}
