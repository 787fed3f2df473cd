#pragma once

// The field of control 502: the current number in decimal. Its context menu
// offers Copy (11) and Paste (22) in that base. Everything else is
// NumberField's.

#include "fields/number_field.h"

class DecimalField : public NumberField {
public:
    using NumberField::NumberField;

    void ParseText() override;
    void Refresh() override;

protected:
    void PrepareWindow() override;
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    void Copy(const winsys::Message&);
    void Paste(const winsys::Message&);
};
