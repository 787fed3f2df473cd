#pragma once

// An object for an edit control of its parent's template. Made before the
// parent's window exists; bound to the control when the parent is prepared,
// which limits the control to one character less than the text length given
// here. From then on the control's messages reach the object first.

#include "framework/window_object.h"

class EditObject : public WindowObject {
public:
    EditObject(WindowObject* parent, int controlId, int textLength);
    ~EditObject() override;

    int ControlId() const { return controlId; }

protected:
    // Limits the control's text; a derived class runs its own set-up after it.
    void PrepareWindow() override;
    bool BindToParent() override;

    int textLength;

private:
    int controlId;
};
