#pragma once

// The number's readers and writers chosen by base (their text forms), for the
// fuzzer and the number tests, which go through all three bases alike.

#include "number/number.h"
#include "number/number_form.h"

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
    return (number.*FormOf(base).read)(text);
}

// text holds at least MaxTextLength(base) + 1 characters.
inline void Write(const Number& number, NumberBase base, char* text)
{
    (number.*FormOf(base).write)(text);
}

} // namespace number_by_base
