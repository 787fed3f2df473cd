#include "number/number.h"

#include <bit>
#include <cassert>
#include <cstring>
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

// Writes exactly eight digits of chunk (below 10^8), leading zeros included,
// in two halves that do not wait for each other.
void WriteEightDigits(char* out, std::uint32_t chunk)
{
    const std::uint32_t high = chunk / 10000;
    const std::uint32_t low = chunk % 10000;
    std::memcpy(out, &DigitPairs[2 * (high / 100)], 2);
    std::memcpy(out + 2, &DigitPairs[2 * (high % 100)], 2);
    std::memcpy(out + 4, &DigitPairs[2 * (low / 100)], 2);
    std::memcpy(out + 6, &DigitPairs[2 * (low % 100)], 2);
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
        if constexpr (MaxDigits > 10) {
            // A 64-bit magnitude: the last eight digits (twice at most) by
            // one 64-bit division each, the rest in 32 bits.
            constexpr std::uint32_t TenToThe8 = 100000000;
            while (magnitude >= TenToThe8) {
                p -= 8;
                WriteEightDigits(p, static_cast<std::uint32_t>(magnitude % TenToThe8));
                magnitude /= TenToThe8;
            }
        }
        auto rest = static_cast<std::uint32_t>(magnitude);
        while (rest >= 100) {
            const std::uint32_t pair = rest % 100;
            rest /= 100;
            p -= 2;
            std::memcpy(p, &DigitPairs[2 * pair], 2);
        }
        if (rest >= 10) {
            p -= 2;
            std::memcpy(p, &DigitPairs[2 * rest], 2);
        } else {
            *--p = static_cast<char>('0' + rest);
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
    if constexpr (DigitBits == 1 && std::endian::native == std::endian::little) {
        // Eight binary digits at a time: every byte must be "0" or "1"; the
        // multiplier moves the low bit of byte k to bit 7 - k of the top
        // byte (each product bit lands on its own place, so nothing carries),
        // which puts the first character highest.
        const char* const end = text + std::strlen(text);
        for (; end - text >= 8; text += 8) {
            std::uint64_t chunk;
            std::memcpy(&chunk, text, 8);
            if ((chunk & 0xFEFEFEFEFEFEFEFEu) != 0x3030303030303030u)
                return false;
            const auto byte = static_cast<std::uint8_t>(
                ((chunk & 0x0101010101010101u) * 0x8040201008040201u) >> 56);
            value = static_cast<Pattern>(value << 8) | byte;
        }
    }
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

// Eight characters, the first in the lowest byte: whether all are decimal
// digits. A byte from "0" to "9" neither reaches 0x80 when 0x46 is added nor
// drops below 0 when 0x30 is taken away; the lowest byte that is no digit
// gets no carry or borrow from below, so it is always seen.
[[maybe_unused]] bool AreEightDigits(std::uint64_t chunk)
{
    return (((chunk + 0x4646464646464646u) | (chunk - 0x3030303030303030u)) &
               0x8080808080808080u) == 0;
}

// The value of eight decimal digits, the first in the lowest byte and most
// significant: pairs, then fours, then all eight, one multiplication a step.
[[maybe_unused]] std::uint64_t EightDigitsValue(std::uint64_t chunk)
{
    constexpr std::uint64_t Low = 0x000000FF000000FFu;
    chunk -= 0x3030303030303030u;
    chunk = chunk * 10 + (chunk >> 8);
    chunk = ((chunk & Low) * (100 + (1000000ull << 32)) +
                ((chunk >> 16) & Low) * (1 + (10000ull << 32))) >>
        32;
    return chunk & 0xFFFFFFFFu;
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
    // The quad word's twenty can leave 64 bits: its "$" digits are checked one
    // by one, its decimal digits once at the end.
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
        const std::size_t first = i;
        if constexpr (Wide && std::endian::native == std::endian::little) {
            // The digits run to the terminating zero or to the limit; up to
            // twenty of them, so eight at a time is worth it.
            const void* zero = std::memchr(text + i, '\0', Limit - i);
            const std::size_t end =
                zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - text) : Limit;
            for (; end - i >= 8; i += 8) {
                std::uint64_t chunk;
                std::memcpy(&chunk, text + i, 8);
                if (!AreEightDigits(chunk))
                    return false;
                magnitude = magnitude * 100000000 + EightDigitsValue(chunk);
            }
            for (; i < end; ++i) {
                const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned { '0' };
                if (digit > 9)
                    return false;
                magnitude = magnitude * 10 + digit;
            }
        } else {
            for (; i < Limit && text[i] != '\0'; ++i) {
                const unsigned digit = static_cast<unsigned char>(text[i]) - unsigned { '0' };
                if (digit > 9)
                    return false;
                magnitude = magnitude * 10 + digit;
            }
        }
        if (i == first)
            return false;
        if constexpr (Wide) {
            // Only twenty digits can exceed 18446744073709551615. Led by 2 to
            // 9 they always do; led by 1 they do exactly when the sum wrapped
            // below 10^19, as it stays under 2 * 10^19 - 2^64 < 10^19.
            constexpr std::uint64_t TenToThe19 = 10000000000000000000u;
            if (i - first == 20 &&
                (text[first] > '1' || (text[first] == '1' && magnitude < TenToThe19)))
                return false;
        } else if constexpr (Limit > 6) {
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
