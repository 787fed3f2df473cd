#pragma once

// The notice shown when a paste finds no number: OK ends it with 1, Escape
// and the close box with 2. It adds nothing to a plain dialog.

#include "framework/dialog_object.h"

class NoticeDialog : public DialogObject {
public:
    using DialogObject::DialogObject;
};
