#pragma once

// The number's readers and writers chosen by base, for the fuzzer and the
// number tests, which go through all three bases alike.

#include "number/number.h"

namespace number_by_base {

inline const char* BaseName(NumberBase base)
{
    switch (base) {
    case NumberBase::Binary:
        return "binary";
    case NumberBase::Decimal:
        return "decimal";
    case NumberBase::Hexadecimal:
        return "hexadecimal";
    }
    return "?";
}

inline bool Read(Number& number, NumberBase base, const char* text)
{
    switch (base) {
    case NumberBase::Binary:
        return number.FromBinary(text);
    case NumberBase::Decimal:
        return number.FromDecimal(text);
    case NumberBase::Hexadecimal:
        return number.FromHexadecimal(text);
    }
    return false;
}

// text holds at least MaxTextLength(base) + 1 characters.
inline void Write(const Number& number, NumberBase base, char* text)
{
    switch (base) {
    case NumberBase::Binary:
        number.ToBinary(text);
        break;
    case NumberBase::Decimal:
        number.ToDecimal(text);
        break;
    case NumberBase::Hexadecimal:
        number.ToHexadecimal(text);
        break;
    }
}

} // namespace number_by_base
