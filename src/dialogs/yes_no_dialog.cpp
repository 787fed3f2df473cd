/*
 * Maps the Yes and No buttons to end codes ids::Yes and ids::No, each only when MayClose agrees.
 * Every other key goes on to DialogObject.
 */
#include "dialogs/yes_no_dialog.h"

#include "resources/ids.h"

#include <array>

bool YesNoDialog::Respond(unsigned key, const winsys::Message& message)
{
    static constexpr std::array<Response<YesNoDialog>, 2> table { {
        { NotificationKey(ids::Yes), &YesNoDialog::Yes },
        { NotificationKey(ids::No), &YesNoDialog::No },
    } };
    return RespondFrom<YesNoDialog>(*this, table, key, message) ||
        DialogObject::Respond(key, message);
}

void YesNoDialog::Yes(const winsys::Message&)
{
    if (MayClose())
        EndModal(ids::Yes);
}

void YesNoDialog::No(const winsys::Message&)
{
    if (MayClose())
        EndModal(ids::No);
}
