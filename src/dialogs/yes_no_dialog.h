#pragma once

// A question answered with Yes (end code 6) or No (end code 7). Enter
// presses Yes, the default push button; Escape and the close box end it
// with 2, as any dialog.

#include "framework/dialog_object.h"

class YesNoDialog : public DialogObject {
public:
    using DialogObject::DialogObject;

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void Yes(const winsys::Message&);
    void No(const winsys::Message&);
};
