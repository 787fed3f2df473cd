#pragma once

// The number formats, one row each: which class holds the number, its width
// and signedness, and how the settings file names it. Everything that lists
// formats (the settings, the Format commands and menu, the fuzzer) reads this
// table. A format not offered has its class but is not yet shown to the user:
// the settings do not load it and the Format commands never make it.

#include "number/number.h"

#include <array>
#include <cstdint>
#include <memory>

struct NumberFormat {
    std::uint8_t bits;
    bool isSigned;
    const char* storedWidth; // the settings file's Length for this width
    bool offered;
    std::unique_ptr<Number> (*make)(const RawValue& raw);
};

namespace number_formats_detail {
template <class T> std::unique_ptr<Number> Make(const RawValue& raw)
{
    return std::make_unique<T>(raw);
}
} // namespace number_formats_detail

// In this order: the fuzzer's corpus picks a class by its place here.
inline constexpr std::array<NumberFormat, 7> NumberFormats { {
    { 8, true, "Byte", true, number_formats_detail::Make<SignedByteNumber> },
    { 8, false, "Byte", true, number_formats_detail::Make<UnsignedByteNumber> },
    { 16, true, "Word", true, number_formats_detail::Make<SignedWordNumber> },
    { 16, false, "Word", true, number_formats_detail::Make<UnsignedWordNumber> },
    { 32, true, "DoubleWord", true, number_formats_detail::Make<DoubleWordNumber> },
    { 64, true, "QuadWord", true, number_formats_detail::Make<SignedQuadWordNumber> },
    { 64, false, "QuadWord", true, number_formats_detail::Make<UnsignedQuadWordNumber> },
} };

// The format of this width and signedness, whether offered or not; null when
// there is no such class (an unsigned double word).
constexpr const NumberFormat* FindFormat(int bits, bool isSigned)
{
    for (const NumberFormat& format : NumberFormats)
        if (format.bits == bits && format.isSigned == isSigned)
            return &format;
    return nullptr;
}

// The same, but null for a format the user is not offered.
constexpr const NumberFormat* FindOfferedFormat(int bits, bool isSigned)
{
    const NumberFormat* format = FindFormat(bits, isSigned);
    return format && format->offered ? format : nullptr;
}

// Number::SizeIndex counts the widths from the byte: 8, 16, 32 and 64 bits.
constexpr int BitsOfSize(int sizeIndex)
{
    return 8 << sizeIndex;
}

// The format number is in.
inline const NumberFormat* FormatOf(const Number& number)
{
    return FindFormat(number.BitCount(), number.IsSigned());
}
