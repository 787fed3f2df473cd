#include "number/number.h"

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

// Number of decimal digits of a magnitude that has at most MaxDigits of them.
template <int MaxDigits> int DecimalLength(std::uint32_t magnitude)
{
    std::uint64_t bound = 10;
    for (int length = 1; length < MaxDigits; ++length, bound *= 10) {
        if (magnitude < bound)
            return length;
    }
    return MaxDigits;
}

// Writes the digits of magnitude (at most MaxDigits) and the terminating zero,
// straight into out from the last digit back.
template <int MaxDigits> void WriteDecimalDigits(char* out, std::uint32_t magnitude)
{
    if constexpr (MaxDigits <= 3) {
        std::memcpy(out, ByteTexts[magnitude].data(), 4);
    } else {
        char* p = out + DecimalLength<MaxDigits>(magnitude);
        *p = '\0';
        while (magnitude >= 100) {
            const std::uint32_t pair = magnitude % 100;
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
// character must be a digit, also those beyond the width; digits beyond 32
// bits shift out, and the caller keeps its own low bits.
template <int DigitBits> bool ReadDigits(const char* text, std::uint32_t& pattern)
{
    constexpr std::uint8_t Limit = 1u << DigitBits;
    std::uint32_t value = 0;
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

// Reads a decimal text of at most Limit characters as a 32-bit pattern: blanks,
// one optional sign, then decimal digits (magnitude up to 2147483647) or "$"
// and hexadecimal digits (up to FFFFFFFF). A "-" alone reads as 0. One pass,
// stopping at the terminating zero or at Limit characters.
template <std::size_t Limit> bool ReadDecimal(const char* text, std::uint32_t& pattern)
{
    static_assert(Limit >= 2 && Limit <= 11);
    // Up to six characters every magnitude fits 32 bits and stays within the
    // bounds; the double word's eleven need 64 bits and the checks.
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
            magnitude = (magnitude << 4) | digit;
        }
        if constexpr (Limit > 6) {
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
            magnitude = magnitude * 10 + digit;
        }
        if constexpr (Limit > 6) {
            if (magnitude > 2147483647u)
                return false;
        }
    }
    const auto value = static_cast<std::uint32_t>(magnitude);
    pattern = negative ? 0u - value : value;
    return true;
}

} // namespace

template <int Bits, bool Signed> void PatternNumber<Bits, Signed>::SetValue(const RawValue& raw)
{
    std::uint32_t value = raw[0];
    if constexpr (Bits >= 16)
        value |= std::uint32_t { raw[1] } << 8;
    if constexpr (Bits == 32)
        value |= std::uint32_t { raw[2] } << 16 | std::uint32_t { raw[3] } << 24;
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
    const std::uint32_t bit = std::uint32_t { 1 } << index;
    pattern = on ? pattern | bit : pattern & ~bit;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::GetBit(std::uint8_t index) const
{
    assert(index < Bits);
    return (pattern >> index) & 1u;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::FromBinary(const char* text)
{
    std::uint32_t value;
    if (!ReadDigits<1>(text, value))
        return false;
    pattern = value & Mask;
    return true;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::FromHexadecimal(const char* text)
{
    std::uint32_t value;
    if (!ReadDigits<4>(text, value))
        return false;
    pattern = value & Mask;
    return true;
}

template <int Bits, bool Signed> bool PatternNumber<Bits, Signed>::FromDecimal(const char* text)
{
    // The same reading limit for both signednesses of a width.
    constexpr std::size_t ReadingLimit = Bits == 8 ? 4 : Bits == 16 ? 6 : 11;
    std::uint32_t value;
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
    constexpr std::uint32_t SignBit = std::uint32_t { 1 } << (Bits - 1);
    constexpr int MaxDigits = Bits == 8 ? 3 : Bits == 16 ? 5 : 10;
    if (Signed && (pattern & SignBit)) {
        *text++ = '-';
        // Magnitude of the two's complement value, on the class's own width.
        WriteDecimalDigits<MaxDigits>(text, (0u - pattern) & Mask);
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
        // "-128", "255", "-32768", "65535", "-2147483648"
        if constexpr (Bits == 8)
            return Signed ? 4 : 3;
        else if constexpr (Bits == 16)
            return Signed ? 6 : 5;
        else
            return 11;
    }
    assert(false && "not a NumberBase");
    return 0;
}

template class PatternNumber<8, true>;
template class PatternNumber<8, false>;
template class PatternNumber<16, true>;
template class PatternNumber<16, false>;
template class PatternNumber<32, true>;

} // namespace number_detail
