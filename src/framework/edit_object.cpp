/*
 * Ties an object to an edit control of its parent's window. BindToParent finds the control by id,
 * attaches it and hooks its messages into FrameworkProcedure before PrepareWindow runs; the
 * destructor unhooks and detaches it without destroying it.
 */
#include "framework/edit_object.h"

#include "winsys/window.h"

EditObject::EditObject(WindowObject* parent, int controlId, int textLength)
    : WindowObject(parent)
    , textLength(textLength)
    , controlId(controlId)
{
}

EditObject::~EditObject()
{
    // The control belongs to the parent's window: leave it to the parent.
    if (Handle())
        winsys::SetHook(Handle(), nullptr);
    Detach();
}

bool EditObject::BindToParent()
{
    winsys::WindowHandle control = winsys::ControlOf(Parent()->Handle(), controlId);
    // A missing control returns false, which the parent's PrepareWindow turns into its
    // missing-control status.
    if (!control)
        return false;
    Attach(control);
    winsys::SetHook(control, FrameworkProcedure);
    PrepareWindow();
    return true;
}

void EditObject::PrepareWindow()
{
    // One less than textLength: a length of 65 limits the text to 64 characters.
    winsys::LimitText(Handle(), textLength - 1);
}
