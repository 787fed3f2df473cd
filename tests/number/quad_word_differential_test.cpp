// The quad words against a plain reference built on std::to_chars and
// std::from_chars over int64_t and uint64_t: many 64-bit patterns written and
// read back in all three bases, and a large fixed sample of random texts read
// by both. The samples are pseudo-random with fixed seeds, so every run
// checks the same values.

#include "number/number.h"
#include "number_by_base.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

using number_by_base::BaseName;

constexpr NumberBase Bases[] = { NumberBase::Binary, NumberBase::Decimal, NumberBase::Hexadecimal };
// FromDecimal of a quad word reads this many characters.
constexpr std::size_t DecimalLimit = 20;

struct QuadClass {
    const char* name;
    std::unique_ptr<Number> (*makeFrom)(const RawValue&);
    bool isSigned;
};

template <class T> std::unique_ptr<Number> MakeFrom(const RawValue& raw)
{
    return std::make_unique<T>(raw);
}

const QuadClass Classes[] = {
    { "SignedQuadWord", MakeFrom<SignedQuadWordNumber>, true },
    { "UnsignedQuadWord", MakeFrom<UnsignedQuadWordNumber>, false },
};

RawValue RawOf(std::uint64_t pattern)
{
    RawValue raw {};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
    return raw;
}

std::uint64_t PatternOf(const Number& number)
{
    RawValue raw {};
    number.GetValue(raw);
    std::uint64_t pattern = 0;
    for (std::size_t i = 0; i < raw.size(); ++i)
        pattern |= std::uint64_t { raw[i] } << (8 * i);
    return pattern;
}

// ---------------------------------------------------------------------------
// Reference writers.

std::string ReferenceWrite(const QuadClass& cls, NumberBase base, std::uint64_t pattern)
{
    char buffer[70];
    if (base == NumberBase::Decimal) {
        const auto [end, ec] = cls.isSigned
            ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<std::int64_t>(pattern))
            : std::to_chars(buffer, buffer + sizeof buffer, pattern);
        return std::string(buffer, end);
    }
    const bool binary = base == NumberBase::Binary;
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, pattern, binary ? 2 : 16);
    std::string digits(buffer, end);
    std::transform(digits.begin(), digits.end(), digits.begin(),
        [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
    const std::size_t width = binary ? 64 : 16;
    return std::string(width - digits.size(), '0') + digits;
}

// ---------------------------------------------------------------------------
// Reference readers, written straight from the reading rules.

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

// Digits of base into a uint64_t; nothing when one is not a digit of base or
// the number needs more than 64 bits.
std::optional<std::uint64_t> FromChars(std::string_view digits, int base)
{
    std::uint64_t value = 0;
    const auto [end, ec] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (ec != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return value;
}

// Binary and hexadecimal: every character a digit; only the last 64 bits count.
std::optional<std::uint64_t> ReferenceDigits(std::string_view text, int base)
{
    if (!std::all_of(text.begin(), text.end(), base == 2 ? IsBinaryDigit : IsHexDigit))
        return std::nullopt;
    const std::size_t keep = base == 2 ? 64 : 16;
    if (text.size() > keep)
        text.remove_prefix(text.size() - keep);
    return text.empty() ? std::optional<std::uint64_t> { 0 } : FromChars(text, base);
}

std::optional<std::uint64_t> ReferenceDecimal(std::string_view text)
{
    text = text.substr(0, DecimalLimit);
    if (text.empty() || text == "-")
        return 0;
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
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), base == 10 ? IsDecimalDigit : IsHexDigit))
        return std::nullopt;
    const std::optional<std::uint64_t> magnitude = FromChars(text, base);
    if (!magnitude)
        return std::nullopt;
    return negative ? 0 - *magnitude : *magnitude;
}

std::optional<std::uint64_t> ReferenceRead(NumberBase base, std::string_view text)
{
    switch (base) {
    case NumberBase::Binary:
        return ReferenceDigits(text, 2);
    case NumberBase::Hexadecimal:
        return ReferenceDigits(text, 16);
    case NumberBase::Decimal:
        return ReferenceDecimal(text);
    }
    return std::nullopt;
}

std::string ModelWrite(const Number& number, NumberBase base)
{
    char buffer[NumberTextBufferSize];
    number_by_base::Write(number, base, buffer);
    return buffer;
}

// Reports only the first few differences of a run; one is enough to act on.
class Mismatches {
public:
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
// each text back into a number that starts elsewhere. Every text of a quad
// word reads back, the most negative one included.
void CheckRoundTrip(const QuadClass& cls, Number& number, Number& reader, std::uint64_t pattern,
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
        reader.SetValue(RawOf(~pattern));
        const bool accepted = number_by_base::Read(reader, base, written.c_str());
        if (!accepted || PatternOf(reader) != pattern) {
            mismatches.Add([&] {
                return testing::Message()
                    << cls.name << " pattern " << pattern << " in " << BaseName(base) << ": \""
                    << written << "\" read back as " << (accepted ? "" : "refused ")
                    << PatternOf(reader);
            });
        }
    }
}

TEST(QuadWordRoundTrip, EdgesAndAWideSampleWriteAndReadBack)
{
    // Every power of two and its neighbours, every power of ten and its
    // neighbours, then random patterns of every bit length.
    std::vector<std::uint64_t> patterns;
    for (int bit = 0; bit < 64; ++bit) {
        const std::uint64_t power = std::uint64_t { 1 } << bit;
        patterns.insert(patterns.end(), { power - 1, power, power + 1, ~power });
    }
    for (std::uint64_t power = 1; power <= 10000000000000000000u; power *= 10) {
        patterns.insert(patterns.end(), { power - 1, power, power + 1, 0 - power });
        if (power == 10000000000000000000u)
            break;
    }
    std::mt19937_64 random(0x51554144u);
    for (int i = 0; i < 100000; ++i)
        patterns.push_back(random() >> (random() % 64));

    Mismatches mismatches;
    for (const QuadClass& cls : Classes) {
        const auto number = cls.makeFrom(RawOf(0));
        const auto reader = cls.makeFrom(RawOf(0));
        for (const std::uint64_t pattern : patterns)
            CheckRoundTrip(cls, *number, *reader, pattern, mismatches);
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

// ---------------------------------------------------------------------------
// Random texts. A third are drawn freely from an alphabet of the characters
// that matter; a third are shaped like an input (blanks, sign, "$", digits,
// now and then one stray character); a third are decimal or "$" texts at the
// 64-bit bound, so both sides of it are met.

class TextSource {
public:
    explicit TextSource(std::uint32_t seed)
        : random_(seed)
    {
    }

    std::string Next()
    {
        switch (Pick(3)) {
        case 0:
            return Free();
        case 1:
            return Shaped();
        default:
            return AtTheBound();
        }
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    char From(std::string_view alphabet)
    {
        return alphabet[static_cast<std::size_t>(Pick(static_cast<int>(alphabet.size())))];
    }

    std::string Free()
    {
        // Digits appear twice so numbers are common; 0 and 1 again for binary.
        static constexpr std::string_view Alphabet = "0123456789012345678901abcdefABCDEF +-$.x";
        std::string text(static_cast<std::size_t>(Pick(LongestReadableText + 1)), ' ');
        for (char& c : text)
            c = From(Alphabet);
        return text;
    }

    std::string Sign()
    {
        switch (Pick(4)) {
        case 0:
            return "-";
        case 1:
            return "+";
        default:
            return "";
        }
    }

    std::string Shaped()
    {
        std::string text(static_cast<std::size_t>(Pick(4) == 0 ? Pick(22) : 0), ' ');
        text += Sign();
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
        const int length = Pick(4) == 0 ? Pick(LongestReadableText + 1) : Pick(21);
        for (int i = 0; i < length; ++i)
            text += From(digits);
        if (Pick(8) == 0) {
            const auto at = static_cast<std::size_t>(Pick(static_cast<int>(text.size()) + 1));
            text.insert(at, 1, From(" +-$.xg\t"));
        }
        if (text.size() > static_cast<std::size_t>(LongestReadableText))
            text.resize(static_cast<std::size_t>(LongestReadableText));
        return text;
    }

    // The largest magnitude with its last few digits redrawn: about half lie
    // above it. Or 16 or 17 "$" digits, leading zeros now and then. Or 62 to
    // 65 binary digits.
    std::string AtTheBound()
    {
        if (Pick(3) == 0) {
            std::string digits(static_cast<std::size_t>(62 + Pick(4)), '0');
            for (char& c : digits)
                c = From("01");
            return digits;
        }
        std::string text = Sign();
        if (Pick(2) == 0) {
            std::string digits = "18446744073709551615";
            for (int i = 1 + Pick(3); i > 0; --i)
                digits[digits.size() - static_cast<std::size_t>(i)] = From("0123456789");
            return text + digits;
        }
        text += '$';
        text += std::string(static_cast<std::size_t>(Pick(3)), '0');
        const int length = 16 + Pick(2);
        for (int i = 0; i < length; ++i)
            text += From(i == 0 ? "123456789abcdefABCDEF" : "0123456789abcdefABCDEF");
        return text;
    }

    std::mt19937 random_;
};

TEST(QuadWordReaders, AgreeWithTheReferenceOnRandomTexts)
{
    constexpr int Samples = 200000;
    std::unique_ptr<Number> numbers[std::size(Classes)];
    for (std::size_t c = 0; c < std::size(Classes); ++c)
        numbers[c] = Classes[c].makeFrom(RawOf(0));

    TextSource source(0x51574F52u);
    std::mt19937_64 starts(0x9C3A5E71u);
    Mismatches mismatches;
    int accepted[std::size(Bases)] = {};
    int refused[std::size(Bases)] = {};
    for (int sample = 0; sample < Samples; ++sample) {
        const std::string text = source.Next();
        const std::uint64_t start = starts();
        for (std::size_t b = 0; b < std::size(Bases); ++b) {
            const NumberBase base = Bases[b];
            const std::optional<std::uint64_t> expected = ReferenceRead(base, text);
            ++(expected ? accepted : refused)[b];
            const std::uint64_t expectedValue = expected ? *expected : start;
            for (std::size_t c = 0; c < std::size(Classes); ++c) {
                Number& number = *numbers[c];
                number.SetValue(RawOf(start));
                const bool modelAccepted = number_by_base::Read(number, base, text.c_str());
                const std::uint64_t modelValue = PatternOf(number);
                if (modelAccepted != expected.has_value() || modelValue != expectedValue) {
                    mismatches.Add([&] {
                        return testing::Message()
                            << Classes[c].name << " " << BaseName(base) << " \"" << text
                            << "\": model " << (modelAccepted ? "accepted " : "refused ")
                            << modelValue << ", reference " << (expected ? "accepted " : "refused ")
                            << expectedValue;
                    });
                }
            }
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);

    // The sample must reach both outcomes of every reader in earnest.
    for (std::size_t b = 0; b < std::size(Bases); ++b) {
        SCOPED_TRACE(BaseName(Bases[b]));
        EXPECT_GT(accepted[b], Samples / 20);
        EXPECT_GT(refused[b], Samples / 20);
    }
}

// The bound itself, seen by both sides: every decimal text of an int64_t and
// a uint64_t reads as std::from_chars reads it.
TEST(QuadWordReaders, ReadEveryDecimalTextAsTheStandardLibraryDoes)
{
    std::mt19937_64 random(0x44454349u);
    Mismatches mismatches;
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t pattern = random() >> (random() % 64);
        char text[24];
        const bool asSigned = i % 2 == 0;
        const auto [end, ec] = asSigned
            ? std::to_chars(text, text + sizeof text - 1, static_cast<std::int64_t>(pattern))
            : std::to_chars(text, text + sizeof text - 1, pattern);
        *end = '\0';
        std::uint64_t parsed = 0;
        if (asSigned) {
            std::int64_t value = 0;
            std::from_chars(text, end, value);
            parsed = static_cast<std::uint64_t>(value);
        } else {
            std::from_chars(text, end, parsed);
        }
        for (const QuadClass& cls : Classes) {
            const auto number = cls.makeFrom(RawOf(~parsed));
            if (!number->FromDecimal(text) || PatternOf(*number) != parsed) {
                mismatches.Add([&] {
                    return testing::Message() << cls.name << " \"" << text << "\" read as "
                                              << PatternOf(*number) << ", std " << parsed;
                });
            }
        }
    }
    EXPECT_EQ(mismatches.Count(), 0);
}

} // namespace
