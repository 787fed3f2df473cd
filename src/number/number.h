#pragma once

// The number the program shows: one integer of a fixed width and signedness,
// behind one interface of eighteen operations. A value changes only through
// these operations; a change of format builds a new object from the raw value
// of the old one (GetValue, then the constructor from a raw value).
//
// The model knows nothing of windows, files or the clipboard. Its readers
// refuse a text by returning false and leave the value exactly as it was.

#include <array>
#include <cstdint>
#include <memory>
#include <type_traits>

// The three text bases, in the order of the MaxTextLength columns.
enum class NumberBase : std::uint8_t { Binary = 0, Decimal = 1, Hexadecimal = 2 };

// Eight bytes, least significant first. A class reads and writes only its own
// first 1, 2, 4 or 8 bytes and leaves the rest alone.
using RawValue = std::array<std::uint8_t, 8>;

// The longest text any class writes (64 binary digits), and the buffer size
// the program uses for number texts throughout.
inline constexpr int LongestNumberText = 64;
inline constexpr int NumberTextBufferSize = 66;
// Readers are never handed more than this many characters.
inline constexpr int LongestReadableText = 65;

class Number {
public:
    virtual ~Number() = default;
    virtual void SetValue(const RawValue& raw) = 0;
    virtual void SetBit(std::uint8_t index, bool on) = 0;
    // The readers take a zero-terminated text of at most LongestReadableText
    // characters.
    virtual bool FromBinary(const char* text) = 0;
    virtual bool FromDecimal(const char* text) = 0;
    virtual bool FromHexadecimal(const char* text) = 0;
    virtual void GetValue(RawValue& raw) const = 0;
    virtual bool GetBit(std::uint8_t index) const = 0;
    // The writers fill a buffer of at least MaxTextLength(base) + 1 characters.
    virtual void ToBinary(char* text) const = 0;
    virtual void ToDecimal(char* text) const = 0;
    virtual void ToHexadecimal(char* text) const = 0;
    virtual void Increment(std::uint16_t n) = 0;
    virtual void Decrement(std::uint16_t n) = 0;
    virtual void Clear() = 0;
    virtual std::uint8_t BitCount() const = 0;
    virtual std::uint8_t SizeIndex() const = 0;
    virtual bool IsSigned() const = 0;
    virtual std::int16_t MaxTextLength(NumberBase base) const = 0;

protected:
    Number() = default;
    Number(const Number&) = default;
    Number& operator=(const Number&) = default;
};

namespace number_detail {

// The shared body of the seven classes: a bit pattern of Bits bits, read as
// two's complement when Signed. Signedness affects only ToDecimal, IsSigned
// and MaxTextLength.
template <int Bits, bool Signed> class PatternNumber : public Number {
public:
    PatternNumber() = default;
    explicit PatternNumber(const RawValue& raw) { PatternNumber::SetValue(raw); }

    void SetValue(const RawValue& raw) override;
    void SetBit(std::uint8_t index, bool on) override;
    bool FromBinary(const char* text) override;
    bool FromDecimal(const char* text) override;
    bool FromHexadecimal(const char* text) override;
    void GetValue(RawValue& raw) const override;
    bool GetBit(std::uint8_t index) const override;
    void ToBinary(char* text) const override;
    void ToDecimal(char* text) const override;
    void ToHexadecimal(char* text) const override;
    void Increment(std::uint16_t n) override;
    void Decrement(std::uint16_t n) override;
    void Clear() override;
    std::uint8_t BitCount() const override { return Bits; }
    std::uint8_t SizeIndex() const override
    {
        return Bits == 8 ? 0 : Bits == 16 ? 1 : Bits == 32 ? 2 : 3;
    }
    bool IsSigned() const override { return Signed; }
    std::int16_t MaxTextLength(NumberBase base) const override;

private:
    // The value's storage: 32 bits up to the double word, 64 for the quad word.
    using Pattern = std::conditional_t<(Bits > 32), std::uint64_t, std::uint32_t>;
    static constexpr int StorageBits = 8 * sizeof(Pattern);
    static constexpr Pattern Mask =
        Bits == StorageBits ? ~Pattern { 0 } : (Pattern { 1 } << Bits) - 1u;
    Pattern pattern = 0; // always within Mask
};

extern template class PatternNumber<8, true>;
extern template class PatternNumber<8, false>;
extern template class PatternNumber<16, true>;
extern template class PatternNumber<16, false>;
extern template class PatternNumber<32, true>;
extern template class PatternNumber<64, true>;
extern template class PatternNumber<64, false>;

} // namespace number_detail

class SignedByteNumber final : public number_detail::PatternNumber<8, true> {
    using PatternNumber::PatternNumber;
};
class UnsignedByteNumber final : public number_detail::PatternNumber<8, false> {
    using PatternNumber::PatternNumber;
};
class SignedWordNumber final : public number_detail::PatternNumber<16, true> {
    using PatternNumber::PatternNumber;
};
class UnsignedWordNumber final : public number_detail::PatternNumber<16, false> {
    using PatternNumber::PatternNumber;
};
class DoubleWordNumber final : public number_detail::PatternNumber<32, true> {
    using PatternNumber::PatternNumber;
};
class SignedQuadWordNumber final : public number_detail::PatternNumber<64, true> {
    using PatternNumber::PatternNumber;
};
class UnsignedQuadWordNumber final : public number_detail::PatternNumber<64, false> {
    using PatternNumber::PatternNumber;
};
