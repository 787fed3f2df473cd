#pragma once

// Asks in which representation the number goes to or comes from the
// clipboard: hexadecimal, decimal or binary. It opens with Decimal chosen;
// OK ends it with the chosen radio button's id (50, 60 or 70), Cancel,
// Escape and the close box with 2.

#include "framework/dialog_object.h"

#include <cstdint>

class RepresentationDialog : public DialogObject {
public:
    using DialogObject::DialogObject;

    void PrepareWindow() override;
    // Passes the code to the application's error routine.
    virtual void ReportError(std::int16_t code);

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void Ok(const winsys::Message&);
};
