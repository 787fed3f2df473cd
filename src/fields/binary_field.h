#pragma once

// The field of control 503: the current number in binary. Its context menu
// offers Copy (11) and Paste (22) in binary and the bit mask dialog (33).
// Everything else is NumberField's.

#include "fields/number_field.h"

class BinaryField : public NumberField {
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
    void BitMask(const winsys::Message&);
};
