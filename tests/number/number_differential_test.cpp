// The model against a plain reference built on std::to_chars and
// std::from_chars: every byte and word pattern written and read back in all
// three bases, and a large fixed sample of random texts read by both.

#include "number/number.h"
#include "number_by_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace {

using number_by_base::BaseName;

// One row per class under test. bits is the width kept from the 32-bit pattern. decimalLimit is
// the number of leading characters the decimal reader considers; anything after them is cut off
// before parsing.
struct NumberClass {
    const char* name;
    std::unique_ptr<Number> (*makeFrom)(const RawValue&);
    int bits;
    bool isSigned;
    std::size_t decimalLimit; // characters FromDecimal reads

    // The 32-bit case needs its own branch because shifting 1u by 32 is undefined. For 8 bits the
    // mask is 0xFF.
    std::uint32_t Mask() const { return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }
};

template <class T> std::unique_ptr<Number> MakeFrom(const RawValue& raw)
{
    return std::make_unique<T>(raw);
}

// DoubleWord is the only 32-bit row, and it is signed. The patterns and reference readers here are
// all 32 bits wide.
const NumberClass Classes[] = {
    { "SignedByte", MakeFrom<SignedByteNumber>, 8, true, 4 },
    { "UnsignedByte", MakeFrom<UnsignedByteNumber>, 8, false, 4 },
    { "SignedWord", MakeFrom<SignedWordNumber>, 16, true, 6 },
    { "UnsignedWord", MakeFrom<UnsignedWordNumber>, 16, false, 6 },
    { "DoubleWord", MakeFrom<DoubleWordNumber>, 32, true, 11 },
};

// Splits the pattern into four bytes, least significant first. PatternOf rebuilds them in the same
// order, so the two functions undo each other.
RawValue RawOf(std::uint32_t pattern)
{
    return { static_cast<std::uint8_t>(pattern), static_cast<std::uint8_t>(pattern >> 8),
        static_cast<std::uint8_t>(pattern >> 16), static_cast<std::uint8_t>(pattern >> 24) };
}

std::uint32_t PatternOf(const Number& number)
{
    RawValue raw {};
    number.GetValue(raw);
    return std::uint32_t { raw[0] } | std::uint32_t { raw[1] } << 8 |
        std::uint32_t { raw[2] } << 16 | std::uint32_t { raw[3] } << 24;
}

// ---------------------------------------------------------------------------
// Reference writers.

std::string PaddedDigits(std::uint32_t pattern, int base, std::size_t width)
{
    // Forty characters hold the 32 binary digits of the widest pattern, so to_chars always has
    // room.
    char buffer[40];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, pattern, base);
    std::string digits(buffer, end);
    std::transform(digits.begin(), digits.end(), digits.begin(),
        [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    // Pads with zeros on the left to the class width. min keeps the pad count from wrapping when
    // the digits are already longer. For example, pattern 5 in binary for a byte gives "101",
    // padded to "00000101".
    return std::string(width - std::min(width, digits.size()), '0') + digits;
}

std::string ReferenceBinary(const NumberClass& cls, std::uint32_t pattern)
{
    return PaddedDigits(pattern, 2, static_cast<std::size_t>(cls.bits));
}

std::string ReferenceHexadecimal(const NumberClass& cls, std::uint32_t pattern)
{
    return PaddedDigits(pattern, 16, static_cast<std::size_t>(cls.bits / 4));
}

std::string ReferenceDecimal(const NumberClass& cls, std::uint32_t pattern)
{
    std::int64_t value = pattern;
    // For a signed class with its top bit set, the bits are read as two's complement. For example,
    // SignedByte pattern 0xFF becomes 255 - 256 = -1.
    if (cls.isSigned && (pattern >> (cls.bits - 1)) != 0)
        value -= std::int64_t { 1 } << cls.bits;
    char buffer[24];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

// ---------------------------------------------------------------------------
// Reference readers, written straight from the reading rules. They return the
// 32-bit pattern read, before the class keeps its low bits.

bool IsBinaryDigit(char c)
{
    return c == '0' || c == '1';
}

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsHexDigit(char c)
{
    return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Binary and hexadecimal: every character a digit; only the last 32 bits count.
std::optional<std::uint32_t> ReferenceDigits(std::string_view text, int base)
{
    const auto isDigit = base == 2 ? IsBinaryDigit : IsHexDigit;
    if (!std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    // Keeps only the last 32 binary digits or 8 hexadecimal digits, which are the low 32 bits. For
    // example, the nine hex digits 123456789 read as 0x23456789. An empty text reads as 0.
    const std::size_t keep = base == 2 ? 32 : 8;
    if (text.size() > keep)
        text.remove_prefix(text.size() - keep);
    if (text.empty())
        return 0u;
    std::uint32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::uint32_t> ReferenceDecimal(std::string_view text, std::size_t limit)
{
    text = text.substr(0, limit);
    // These checks run after the cut to limit. A lone "-" reads as 0, but " -" is refused, because
    // after the blank and the sign no digit is left. An all-blank text is refused too.
    if (text.empty() || text == "-")
        return 0u;
    const std::size_t firstNonBlank = text.find_first_not_of(' ');
    if (firstNonBlank == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(firstNonBlank);
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    std::uint64_t bound = 2147483647u;
    // "$" switches to hexadecimal and raises the bound to 0xFFFFFFFF. For DoubleWord, " -$FF"
    // reads as 0 - 255 = 0xFFFFFF01.
    if (!text.empty() && text.front() == '$') {
        base = 16;
        bound = 0xFFFFFFFFu;
        text.remove_prefix(1);
    }
    const auto isDigit = base == 10 ? IsDecimalDigit : IsHexDigit;
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return std::nullopt;
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (ec != std::errc() || end != text.data() + text.size() || magnitude > bound)
        return std::nullopt;
    const auto value = static_cast<std::uint32_t>(magnitude);
    // Negation wraps modulo 2^32, so "-1" gives 0xFFFFFFFF. ReferenceRead then cuts the result to
    // the class width.
    return negative ? 0u - value : value;
}

std::optional<std::uint32_t> ReferenceRead(
    const NumberClass& cls, NumberBase base, std::string_view text)
{
    std::optional<std::uint32_t> read;
    switch (base) {
    case NumberBase::Binary:
        read = ReferenceDigits(text, 2);
        break;
    case NumberBase::Hexadecimal:
        read = ReferenceDigits(text, 16);
        break;
    case NumberBase::Decimal:
        read = ReferenceDecimal(text, cls.decimalLimit);
        break;
    }
    // Masking comes after reading. For example, "300" read as an UnsignedByte is accepted as 300 &
    // 0xFF = 44.
    if (read)
        *read &= cls.Mask();
    return read;
}

// ---------------------------------------------------------------------------
// Model access by base.

constexpr NumberBase Bases[] = { NumberBase::Binary, NumberBase::Decimal, NumberBase::Hexadecimal };

std::string ModelWrite(const Number& number, NumberBase base)
{
    char buffer[NumberTextBufferSize];
    number_by_base::Write(number, base, buffer);
    return buffer;
}

std::string ReferenceWrite(const NumberClass& cls, NumberBase base, std::uint32_t pattern)
{
    switch (base) {
    case NumberBase::Binary:
        return ReferenceBinary(cls, pattern);
    case NumberBase::Decimal:
        return ReferenceDecimal(cls, pattern);
    case NumberBase::Hexadecimal:
        return ReferenceHexadecimal(cls, pattern);
    }
    return {};
}

// Reports only the first few differences of a run; one is enough to act on.
class Mismatches {
public:
    // Reports the text of only the first ten failures. Count goes on counting past ten, so the
    // final EXPECT_EQ still shows the total. The describe callback builds a message only for the
    // failures that are reported.
    template <class Describe> void Add(Describe describe)
    {
        if (++count_ <= 10)
            ADD_FAILURE() << describe();
    }
    int Count() const { return count_; }

private:
    int count_ = 0;
};

// Writes pattern in every base, compares with the reference text, and reads
// each text back into a number that starts elsewhere. The two numbers are of
// class cls and are reused from pattern to pattern.
void CheckRoundTrip(const NumberClass& cls, Number& number, Number& reader, std::uint32_t pattern,
    Mismatches& mismatches)
{
    number.SetValue(RawOf(pattern));
    for (const NumberBase base : Bases) {
        const std::string written = ModelWrite(number, base);
        const std::string expected = ReferenceWrite(cls, base, pattern);
        if (written != expected) {
            mismatches.Add([&] {
                return testing::Message()
                    << cls.name << " pattern " << pattern << " in " << BaseName(base)
                    << ": wrote \"" << written << "\", expected \"" << expected << '"';
            });
        }
        // The decimal reader bounds the magnitude by 2147483647, so the one
        // text it cannot take back is the most negative double word.
        const bool refusedBack =
            base == NumberBase::Decimal && cls.bits == 32 && pattern == 0x80000000u;
        // The reader starts at the complement of the pattern, so a read that leaves the value
        // untouched cannot pass as a correct one.
        reader.SetValue(RawOf(~pattern));
        const bool accepted = number_by_base::Read(reader, base, written.c_str());
        // When the read is expected to be refused, the reader must keep its starting value: the
        // complement, cut to the class width.
        const std::uint32_t readBack = refusedBack ? ~pattern & cls.Mask() : pattern;
        if (accepted == refusedBack || PatternOf(reader) != readBack) {
            mismatches.Add([&] {
                return testing::Message()
                    << cls.name << " pattern " << pattern << " in " << BaseName(base) << ": \""
                    << written << "\" read back as " << (accepted ? "" : "refused ")
                    << PatternOf(reader);
            });
        }
    }
}

TEST(NumberRoundTrip, EveryByteAndWordPatternWritesAndReadsBack)
{
    Mismatches mismatches;
    for (const NumberClass& cls : Classes) {
        // Only the 8- and 16-bit classes are enumerated in full, 256 and 65536 patterns each. The
        // double word gets edges and a sample in the next test.
        if (cls.bits > 16)
            continue;
        const auto number = cls.makeFrom(RawOf(0));
        const auto reader = cls.makeFrom(RawOf(0));
        // This loop ends only because Mask stays below 0xFFFFFFFF. For a 32-bit class the counter
        // could never exceed the mask, which is why those classes are skipped above.
        for (std::uint32_t pattern = 0; pattern <= cls.Mask(); ++pattern)
            CheckRoundTrip(cls, *number, *reader, pattern, mismatches);
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

TEST(NumberRoundTrip, DoubleWordEdgesAndSampleWriteAndReadBack)
{
    // Index 4 is the DoubleWord row, so this line depends on the order of Classes.
    const NumberClass& cls = Classes[4];
    const auto number = cls.makeFrom(RawOf(0));
    const auto reader = cls.makeFrom(RawOf(0));
    Mismatches mismatches;
    // The edges include the digit-count steps 9/10, 99/100 and 999999999/1000000000, the signed
    // limits around 0x7FFFFFFF and 0x80000000, and all ones.
    for (const std::uint32_t pattern : { 0u, 1u, 9u, 10u, 99u, 100u, 0x7FFFFFFFu, 0x80000000u,
             0x80000001u, 0xFFFFFFFFu, 0xFFFFFFFEu, 999999999u, 1000000000u, 0xC4653600u })
        CheckRoundTrip(cls, *number, *reader, pattern, mismatches);
    // A fixed seed makes every run check the same 50000 patterns, so any failure can be
    // reproduced.
    std::mt19937 random(20240611);
    for (int i = 0; i < 50000; ++i)
        CheckRoundTrip(cls, *number, *reader, static_cast<std::uint32_t>(random()), mismatches);
    EXPECT_EQ(mismatches.Count(), 0);
}

// ---------------------------------------------------------------------------
// Random texts. Half are drawn freely from an alphabet of the characters that
// matter; half are shaped like an input (blanks, sign, "$", digits, and now and
// then one stray character) so that many are accepted and the bounds are met.

class TextSource {
public:
    explicit TextSource(std::uint32_t seed)
        : random_(seed)
    {
    }

    // Free and shaped texts are equally likely.
    std::string Next() { return Pick(2) == 0 ? Free() : Shaped(); }

private:
    // Returns a value from 0 to n - 1 inclusive; n must be at least 1.
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    char From(std::string_view alphabet)
    {
        return alphabet[static_cast<std::size_t>(Pick(static_cast<int>(alphabet.size())))];
    }

    std::string Free()
    {
        // Digits appear twice so numbers are common; 0 and 1 again for binary.
        static constexpr std::string_view Alphabet = "0123456789012345678901abcdefABCDEF +-$.x";
        // Lengths run from 0 to LongestReadableText inclusive.
        std::string text(static_cast<std::size_t>(Pick(LongestReadableText + 1)), ' ');
        for (char& c : text)
            c = From(Alphabet);
        return text;
    }

    std::string Shaped()
    {
        // One text in four gets up to eleven leading blanks.
        std::string text(static_cast<std::size_t>(Pick(4) == 0 ? Pick(12) : 0), ' ');
        switch (Pick(4)) {
        case 0:
            text += '-';
            break;
        case 1:
            text += '+';
            break;
        default:
            break;
        }
        // kind 0 is "$" followed by hex digits, 1 is binary, 2 is hex without "$", and 3 keeps the
        // decimal digits.
        const int kind = Pick(4);
        std::string_view digits = "0123456789";
        if (kind == 0) {
            text += '$';
            digits = "0123456789abcdefABCDEF";
        } else if (kind == 1) {
            digits = "01";
        } else if (kind == 2) {
            digits = "0123456789abcdefABCDEF";
        }
        // Usually up to eleven digits. One text in four may run to 33 digits, past the 32 binary
        // digits that are kept, so the keep-the-tail rule is reached.
        const int length = Pick(4) == 0 ? Pick(34) : Pick(12);
        for (int i = 0; i < length; ++i)
            text += From(digits);
        // One text in eight gets a single stray character at any position, from before the blanks
        // to after the last digit.
        if (Pick(8) == 0) {
            const std::size_t at =
                static_cast<std::size_t>(Pick(static_cast<int>(text.size()) + 1));
            text.insert(at, 1, From(" +-$.xg\t"));
        }
        // Shaped texts are cut to the same longest length as free ones.
        if (text.size() > static_cast<std::size_t>(LongestReadableText))
            text.resize(static_cast<std::size_t>(LongestReadableText));
        return text;
    }

    std::mt19937 random_;
};

TEST(NumberReaders, AgreeWithTheReferenceOnRandomTexts)
{
    constexpr int Samples = 200000;
    constexpr std::uint32_t Start = 0x9C3A5E71u;
    // One number per class is reused across all samples. Each read starts from a value set just
    // before it.
    std::unique_ptr<Number> numbers[std::size(Classes)];
    for (std::size_t i = 0; i < std::size(Classes); ++i)
        numbers[i] = Classes[i].makeFrom(RawOf(0));

    TextSource source(0x4E554258u);
    Mismatches mismatches;
    int accepted[std::size(Classes)][std::size(Bases)] = {};
    int refused[std::size(Classes)][std::size(Bases)] = {};
    for (int sample = 0; sample < Samples; ++sample) {
        const std::string text = source.Next();
        for (std::size_t c = 0; c < std::size(Classes); ++c) {
            const NumberClass& cls = Classes[c];
            Number& number = *numbers[c];
            for (std::size_t b = 0; b < std::size(Bases); ++b) {
                const NumberBase base = Bases[b];
                // The starting value changes with the sample, so a refused read must be seen to
                // leave it unchanged. For example, sample 0 starts a byte at 0x71.
                const std::uint32_t start =
                    (Start ^ static_cast<std::uint32_t>(sample)) & cls.Mask();
                number.SetValue(RawOf(start));
                const bool modelAccepted = number_by_base::Read(number, base, text.c_str());
                const std::uint32_t modelValue = PatternOf(number);
                const std::optional<std::uint32_t> expected = ReferenceRead(cls, base, text);
                // Outcomes are counted by the reference, not the model, for the coverage check at
                // the end.
                ++(expected ? accepted : refused)[c][b];
                // When the reference refuses the text, the model must keep the starting value.
                const std::uint32_t expectedValue = expected ? *expected : start;
                if (modelAccepted != expected.has_value() || modelValue != expectedValue) {
                    mismatches.Add([&] {
                        return testing::Message()
                            << cls.name << " " << BaseName(base) << " \"" << text << "\": model "
                            << (modelAccepted ? "accepted " : "refused ") << modelValue
                            << ", reference " << (expected ? "accepted " : "refused ")
                            << expectedValue;
                    });
                }
            }
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);

    // The sample must reach both outcomes of every reader in earnest.
    for (std::size_t c = 0; c < std::size(Classes); ++c) {
        for (std::size_t b = 0; b < std::size(Bases); ++b) {
            SCOPED_TRACE(testing::Message() << Classes[c].name << " " << BaseName(Bases[b]));
            // Each class and base must see more than 10000 accepted and 10000 refused texts out of
            // 200000. A change to TextSource that starves either outcome then fails the test.
            EXPECT_GT(accepted[c][b], Samples / 20);
            EXPECT_GT(refused[c][b], Samples / 20);
        }
    }
}

} // namespace
