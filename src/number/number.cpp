#include "number/number.h"

#include <bit>
#include <cassert>
#include <cstring>
#include <limits>
#include <type_traits>

namespace number_detail {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// Digit value of every byte: 0..15 for hexadecimal digits (either case),
// NotADigit otherwise. A table keeps the readers' inner loop branch-free.
constexpr std::uint8_t NotADigit = 0xFF;
constexpr std::array<std::uint8_t, 256> MakeDigitValues()
{
    std::array<std::uint8_t, 256> values {};
    for (auto& v : values)
        v = NotADigit;
    for (int c = '0'; c <= '9'; ++c)
        values[c] = static_cast<std::uint8_t>(c - '0');
    for (int c = 'A'; c <= 'F'; ++c)
        values[c] = values[c + ('a' - 'A')] = static_cast<std::uint8_t>(c - 'A' + 10);
    return values;
}
constexpr auto DigitValues = MakeDigitValues();

// The four binary digits of every nibble, so a byte is written in two copies.
constexpr std::array<std::array<char, 4>, 16> MakeNibbleBits()
{
    std::array<std::array<char, 4>, 16> bits {};
    for (int n = 0; n < 16; ++n)
        for (int i = 0; i < 4; ++i)
            bits[n][i] = (n >> (3 - i)) & 1 ? '1' : '0';
    return bits;
}
constexpr auto NibbleBits = MakeNibbleBits();

// Two decimal digits of 0..99, so the decimal writer halves its divisions.
constexpr std::array<char, 200> MakeDigitPairs()
{
    std::array<char, 200> pairs {};
    for (int n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}
constexpr auto DigitPairs = MakeDigitPairs();

// The decimal text of 0..255 with its terminating zero, four characters each,
// so a byte is written with one copy.
constexpr std::array<std::array<char, 4>, 256> MakeByteTexts()
{
    std::array<std::array<char, 4>, 256> texts {};
    for (int n = 0; n < 256; ++n) {
        int i = 0;
        if (n >= 100)
            texts[n][i++] = static_cast<char>('0' + n / 100);
        if (n >= 10)
            texts[n][i++] = static_cast<char>('0' + n / 10 % 10);
        texts[n][i] = static_cast<char>('0' + n % 10);
    }
    return texts;
}
constexpr auto ByteTexts = MakeByteTexts();

// 0, then the powers of ten from 10 to 10^19: the bounds of the lengths of a
// 64-bit magnitude.
constexpr std::array<std::uint64_t, 20> MakeLengthBounds()
{
    std::array<std::uint64_t, 20> bounds {};
    std::uint64_t power = 10;
    for (std::size_t i = 1; i < bounds.size(); ++i, power *= 10)
        bounds[i] = power;
    return bounds;
}
constexpr auto LengthBounds = MakeLengthBounds();

// Number of decimal digits of a magnitude that has at most MaxDigits of them.
template <int MaxDigits, class Magnitude> int DecimalLength(Magnitude magnitude)
{
    if constexpr (MaxDigits > 10) {
        // A 64-bit magnitude: the bit length times log10(2) (1233 / 4096)
        // gives the length or one more, and one comparison settles it; no
        // walk through twenty bounds.
        const int guess = std::bit_width(magnitude) * 1233 >> 12;
        return guess + 1 - (magnitude < LengthBounds[static_cast<std::size_t>(guess)]);
    } else {
        std::uint64_t bound = 10;
        for (int length = 1; length < MaxDigits; ++length, bound *= 10) {
            if (magnitude < bound)
                return length;
        }
        return MaxDigits;
    }
}

// Writes the digits of magnitude (at most MaxDigits) and the terminating zero,
// straight into out from the last digit back.
template <int MaxDigits, class Magnitude> void WriteDecimalDigits(char* out, Magnitude magnitude)
{
    if constexpr (MaxDigits <= 3) {
        std::memcpy(out, ByteTexts[magnitude].data(), 4);
    } else {
        char* p = out + DecimalLength<MaxDigits>(magnitude);
        *p = '\0';
        while (magnitude >= 100) {
            const auto pair = static_cast<std::uint32_t>(magnitude % 100);
            magnitude /= 100;
            p -= 2;
            std::memcpy(p, &DigitPairs[2 * pair], 2);
        }
        if (magnitude >= 10) {
            p -= 2;
            std::memcpy(p, &DigitPairs[2 * magnitude], 2);
        } else {
            *--p = static_cast<char>('0' + magnitude);
        }
    }
}

// Reads binary (DigitBits 1) or hexadecimal (DigitBits 4) digits. Every
// character must be a digit, also those beyond the width; digits beyond the
// bits of Pattern shift out, and the caller keeps its own low bits.
template <int DigitBits, class Pattern> bool ReadDigits(const char* text, Pattern& pattern)
{
    constexpr std::uint8_t Limit = 1u << DigitBits;
    Pattern value = 0;
    for (; *text != '\0'; ++text) {
        const std::uint8_t digit = DigitValues[static_cast<unsigned char>(*text)];
        if (digit >= Limit)
            return false;
        if constexpr (DigitBits == 4)
            value = (value << 4) | digit;
        else
            value = (value << 1) | digit;
    }
    pattern = value;
    return true;
}

// Reads a decimal text of at most Limit characters as a pattern of Pattern's
// width: blanks, one optional sign, then decimal digits or "$" and hexadecimal
// digits. A "-" alone reads as 0, a "-" before digits negates modulo 2 to the
// power of the width. One pass, stopping at the terminating zero or at Limit
// characters. The bounds of what the digits may form:
//  - 32 bits: a magnitude up to 2147483647, or "$" digits up to FFFFFFFF;
//  - 64 bits: a magnitude up to 18446744073709551615, or "$" digits up to
//    64 bits.
template <std::size_t Limit, class Pattern> bool ReadDecimal(const char* text, Pattern& pattern)
{
    constexpr bool Wide = sizeof(Pattern) == 8;
    static_assert(Limit >= 2 && Limit <= (Wide ? 20 : 11));
    // Up to six characters every magnitude fits 32 bits and stays within the
    // bounds; the double word's eleven need 64 bits and the checks at the end.
    // The quad word's twenty can leave 64 bits, so each digit is checked
    // before it is taken.
    using Magnitude = std::conditional_t<(Limit > 6), std::uint64_t, std::uint32_t>;
    if (text[0] == '\0' || (text[0] == '-' && text[1] == '\0')) {
        pattern = 0;
        return true;
    }
    std::size_t i = 0;
    while (i < Limit && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < Limit && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    Magnitude magnitude = 0;
    if (i < Limit && text[i] == '$') {
        ++i;
        if (i == Limit || text[i] == '\0')
            return false;
        for (; i < Limit && text[i] != '\0'; ++i) {
            const std::uint8_t digit = DigitValues[static_cast<unsigned char>(text[i])];
            if (digit == NotADigit)
                return false;
            if constexpr (Wide) {
                if (magnitude >> 60 != 0)
                    return false; // a seventeenth significant digit
            }
            magnitude = (magnitude << 4) | digit;
        }
        if constexpr (Limit > 6 && !Wide) {
            if (magnitude > 0xFFFFFFFFu)
                return false;
        }
    } else {
        if (i == Limit || text[i] == '\0')
            return false;
        for (; i < Limit && text[i] != '\0'; ++i) {
            const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned { '0' };
            if (digit > 9)
                return false;
            if constexpr (Wide) {
                constexpr Magnitude Max = std::numeric_limits<Magnitude>::max();
                if (magnitude > Max / 10 || (magnitude == Max / 10 && digit > Max % 10))
                    return false;
            }
            magnitude = magnitude * 10 + digit;
        }
        if constexpr (Limit > 6 && !Wide) {
            if (magnitude > 2147483647u)
                return false;
        }
    }
    const auto value = static_cast<Pattern>(magnitude);
    pattern = negative ? Pattern { 0 } - value : value;
    return true;
}

} // namespace

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::SetValue(const RawValue& raw)
{
    Pattern value = 0;
    for (int i = 0; i < Bits / 8; ++i)
        value |= Pattern { raw[i] } << (8 * i);
    pattern = value;
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::GetValue(RawValue& raw) const
{
    for (int i = 0; i < Bits / 8; ++i)
        raw[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
}

template <int Bits, bool Signed>
void PatternNumber<Bits, Signed>::SetBit(std::uint8_t index, bool on)
{
    assert(index < Bits);
    const Pattern bit = Pattern { 1 } << index;
    pattern = on ? pattern | bit : pattern & ~bit;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::GetBit(std::uint8_t index) const
{
    assert(index < Bits);
    return (pattern >> index) & 1u;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::FromBinary(const char* text)
{
    Pattern value;
    if (!ReadDigits<1>(text, value))
        return false;
    pattern = value & Mask;
    return true;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::FromHexadecimal(const char* text)
{
    Pattern value;
    if (!ReadDigits<4>(text, value))
        return false;
    pattern = value & Mask;
    return true;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::FromDecimal(const char* text)
{
    // The same reading limit for both signednesses of a width: the length of
    // the width's longest decimal text.
    constexpr std::size_t ReadingLimit = Bits == 8 ? 4 : Bits == 16 ? 6 : Bits == 32 ? 11 : 20;
    Pattern value;
    if (!ReadDecimal<ReadingLimit>(text, value))
        return false;
    pattern = value & Mask;
    return true;
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::ToBinary(char* text) const
{
    for (int nibble = Bits / 4 - 1; nibble >= 0; --nibble) {
        std::memcpy(text, NibbleBits[(pattern >> (4 * nibble)) & 0xF].data(), 4);
        text += 4;
    }
    *text = '\0';
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::ToHexadecimal(char* text) const
{
    for (int nibble = Bits / 4 - 1; nibble >= 0; --nibble)
        *text++ = HexDigits[(pattern >> (4 * nibble)) & 0xF];
    *text = '\0';
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::ToDecimal(char* text) const
{
    constexpr Pattern SignBit = Pattern { 1 } << (Bits - 1);
    constexpr int MaxDigits = Bits == 8 ? 3 : Bits == 16 ? 5 : Bits == 32 ? 10 : 20;
    if (Signed && (pattern & SignBit)) {
        *text++ = '-';
        // Magnitude of the two's complement value, on the class's own width.
        WriteDecimalDigits<MaxDigits>(text, Pattern(Pattern { 0 } - pattern) & Mask);
        return;
    }
    WriteDecimalDigits<MaxDigits>(text, pattern);
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::Increment(std::uint16_t n)
{
    pattern = (pattern + n) & Mask;
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::Decrement(std::uint16_t n)
{
    pattern = (pattern - n) & Mask;
}

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::Clear()
{
    pattern = 0;
}

template <int Bits, bool Signed>
std::int16_t PatternNumber<Bits, Signed>::MaxTextLength(NumberBase base) const
{
    switch (base) {
    case NumberBase::Binary:
        return Bits;
    case NumberBase::Hexadecimal:
        return Bits / 4;
    case NumberBase::Decimal:
        // "-128", "255", "-32768", "65535", "-2147483648", and for both quad
        // words 20: "-9223372036854775808", "18446744073709551615"
        if constexpr (Bits == 8)
            return Signed ? 4 : 3;
        else if constexpr (Bits == 16)
            return Signed ? 6 : 5;
        else if constexpr (Bits == 32)
            return 11;
        else
            return 20;
    }
    assert(false && "not a NumberBase");
    return 0;
}

template class PatternNumber<8, true>;
template class PatternNumber<8, false>;
template class PatternNumber<16, true>;
template class PatternNumber<16, false>;
template class PatternNumber<32, true>;
template class PatternNumber<64, true>;
template class PatternNumber<64, false>;

} // namespace number_detail
