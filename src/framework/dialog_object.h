#pragma once

// A dialog made from a template. Run modally (by the application's
// ExecuteModal), OK asks MayClose and ends it with 1, Cancel and the close
// box end it with 2; run modeless, both ask RequestClose instead.

#include "framework/window_object.h"

class DialogObject : public WindowObject {
public:
    DialogObject(WindowObject* parent, int templateId);

    int TemplateId() const { return templateId; }
    // Makes the window from the template and prepares it; false (and a
    // non-zero status) when that fails.
    virtual bool Create();
    // Shows the made window and runs it until EndModal; returns the end code.
    int RunModal();
    virtual void EndModal(int code);

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;
    void Ok(const winsys::Message&);
    void Cancel(const winsys::Message&);

private:
    int templateId;
    bool modal = false;
};
