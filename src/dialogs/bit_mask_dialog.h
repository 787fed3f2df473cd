#pragma once

// Shows one check box per bit of the current number (control 100 + bit).
// The boxes start as the number's bits; OK writes every box back into the
// number, Cancel leaves the number alone. The template must hold as many
// boxes as the number has bits.

#include "framework/dialog_object.h"

class BitMaskDialog : public DialogObject {
public:
    using DialogObject::DialogObject;

    void PrepareWindow() override;

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void Ok(const winsys::Message&);
};
