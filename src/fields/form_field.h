#pragma once

// A field that shows the current number in one text form and whose context
// menu offers Copy (11) and Paste (22) in that form: the hexadecimal field
// (control 501) and the decimal field (control 502) are this class with their
// own form. Everything else is NumberField's.

#include "fields/number_field.h"
#include "number/number_form.h"

class FormField : public NumberField {
public:
    FormField(WindowObject* parent, int controlId, int textLength, const NumberForm& form);

    void ParseText() override;
    void Refresh() override;

protected:
    void PrepareWindow() override;
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void Copy(const winsys::Message&);
    void Paste(const winsys::Message&);

    const NumberForm& form;
};
