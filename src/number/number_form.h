#pragma once

// One text form of the number: its base, the two operations of Number that
// read and write text in it, and the characters its texts are made of. The
// fields and Copy/Paste pick a form and use it alike.

#include "number/number.h"

struct NumberForm {
    NumberBase base;
    bool (Number::*read)(const char* text);
    void (Number::*write)(char* text) const;
    const char* digits; // every character a text of this form may hold
};

inline constexpr NumberForm HexadecimalForm { NumberBase::Hexadecimal, &Number::FromHexadecimal,
    &Number::ToHexadecimal, "0123456789ABCDEFabcdef" };
inline constexpr NumberForm DecimalForm { NumberBase::Decimal, &Number::FromDecimal,
    &Number::ToDecimal, "0123456789-" };
inline constexpr NumberForm BinaryForm { NumberBase::Binary, &Number::FromBinary, &Number::ToBinary,
    "01" };

// The form of a base.
constexpr const NumberForm& FormOf(NumberBase base)
{
    switch (base) {
    case NumberBase::Binary:
        return BinaryForm;
    case NumberBase::Decimal:
        return DecimalForm;
    case NumberBase::Hexadecimal:
        break;
    }
    return HexadecimalForm;
}
