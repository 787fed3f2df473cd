#pragma once

// One text form of the number: its base and the two operations of Number
// that read and write text in it. The fields and Copy/Paste pick a form and
// use it alike.

#include "number/number.h"

struct NumberForm {
    NumberBase base;
    bool (Number::*read)(const char* text);
    void (Number::*write)(char* text) const;
};

inline constexpr NumberForm HexadecimalForm { NumberBase::Hexadecimal, &Number::FromHexadecimal,
    &Number::ToHexadecimal };
inline constexpr NumberForm DecimalForm { NumberBase::Decimal, &Number::FromDecimal,
    &Number::ToDecimal };
inline constexpr NumberForm BinaryForm { NumberBase::Binary, &Number::FromBinary,
    &Number::ToBinary };
