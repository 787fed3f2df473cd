/*
 * Makes a dialog's window from its template and runs it either modally or modeless. Create
 * attaches the window and prepares its children. RunModal sets the modal flag that Ok and Cancel
 * read, so the same buttons end a modal run with 1 or 2 but send a modeless dialog through
 * RequestClose.
 */
#include "framework/dialog_object.h"

#include "resources/error_codes.h"
#include "winsys/dialog.h"

#include <array>

DialogObject::DialogObject(WindowObject* parent, int templateId)
    : WindowObject(parent)
    , templateId(templateId)
{
}

bool DialogObject::Create()
{
    if (status != 0)
        return false;
    winsys::WindowHandle window = winsys::CreateDialogWindow(
        templateId, Parent() ? Parent()->Handle() : nullptr, FrameworkProcedure);
    if (!window) {
        status = error_code::DialogNotCreated;
        return false;
    }
    Attach(window);
    PrepareWindow();
    // PrepareWindow leaves a non-zero status when a child control is missing; the half-made window
    // is then destroyed, so no handle stays attached.
    if (status != 0) {
        DestroyWindow();
        return false;
    }
    return true;
}

int DialogObject::RunModal()
{
    modal = true;
    const int code = winsys::RunModalDialog(Handle());
    // Cleared once the run returns, so a later OK or Cancel goes through RequestClose.
    modal = false;
    return code;
}

void DialogObject::EndModal(int code)
{
    winsys::EndDialog(Handle(), code);
}

bool DialogObject::Respond(unsigned key, const winsys::Message& message)
{
    // Keys 1 and 2 are the notifications of the controls with ids 1 and 2.
    static constexpr std::array<Response<DialogObject>, 3> table { {
        { NotificationKey(1), &DialogObject::Ok },
        { NotificationKey(2), &DialogObject::Cancel },
        { winsys::msg::Close, &DialogObject::Cancel },
    } };
    return RespondFrom<DialogObject>(*this, table, key, message) ||
        WindowObject::Respond(key, message);
}

void DialogObject::Ok(const winsys::Message&)
{
    if (!modal) {
        RequestClose();
        return;
    }
    if (MayClose())
        EndModal(1);
}

void DialogObject::Cancel(const winsys::Message&)
{
    if (!modal) {
        RequestClose();
        return;
    }
    EndModal(2);
}
