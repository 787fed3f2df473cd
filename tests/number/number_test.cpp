// The number model, class by class: traits, raw values, bits, arithmetic, the
// three writers and the three readers. Every table row names the behaviour it
// pins down; expected values are worked out by hand from the model's rules.

#include "number/number.h"
#include "number_by_base.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using number_by_base::BaseName;
using number_by_base::Read;

// ---------------------------------------------------------------------------
// The five classes, described independently of the code under test.

struct NumberClass {
    const char* name;
    // Builds the class with its default value, which the tests expect to be zero.
    std::unique_ptr<Number> (*make)();
    // Builds the class from a raw value, taking the low bytes of its width.
    std::unique_ptr<Number> (*makeFrom)(const RawValue&);
    int bits;
    // 0, 1 and 2 for 8, 16 and 32 bits in the rows below.
    int sizeIndex;
    bool isSigned;
    int binaryLength;
    // Decimal lengths leave room for a minus sign only in signed classes: "-128" is 4, "255" is 3,
    // "-32768" is 6, "65535" is 5, "-2147483648" is 11.
    int decimalLength;
    int hexLength;

    // Shifting a 32-bit unsigned by 32 is undefined, so 32 bits get their own all-ones constant; 8
    // bits give (1 << 8) - 1 = 0xFF.
    std::uint32_t Mask() const { return bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1u; }
    int Bytes() const { return bits / 8; }
};

// Adapts each concrete class to the plain function pointers of NumberClass.
template <class T> std::unique_ptr<Number> MakeDefault()
{
    return std::make_unique<T>();
}

template <class T> std::unique_ptr<Number> MakeFrom(const RawValue& raw)
{
    return std::make_unique<T>(raw);
}

const NumberClass SignedByte { "SignedByte", MakeDefault<SignedByteNumber>,
    MakeFrom<SignedByteNumber>, 8, 0, true, 8, 4, 2 };
const NumberClass UnsignedByte { "UnsignedByte", MakeDefault<UnsignedByteNumber>,
    MakeFrom<UnsignedByteNumber>, 8, 0, false, 8, 3, 2 };
const NumberClass SignedWord { "SignedWord", MakeDefault<SignedWordNumber>,
    MakeFrom<SignedWordNumber>, 16, 1, true, 16, 6, 4 };
const NumberClass UnsignedWord { "UnsignedWord", MakeDefault<UnsignedWordNumber>,
    MakeFrom<UnsignedWordNumber>, 16, 1, false, 16, 5, 4 };
// The only 32-bit row is signed; no unsigned double word class is tested.
const NumberClass DoubleWord { "DoubleWord", MakeDefault<DoubleWordNumber>,
    MakeFrom<DoubleWordNumber>, 32, 2, true, 32, 11, 8 };

const NumberClass* const AllClasses[] = { &SignedByte, &UnsignedByte, &SignedWord, &UnsignedWord,
    &DoubleWord };

// Gives each parameterised test the class's name as its suffix, for example SignedByte.
std::string ClassName(const testing::TestParamInfo<const NumberClass*>& info)
{
    return info.param->name;
}

RawValue RawOf(std::uint32_t pattern)
{
    // Low byte first: 0x12345678 becomes { 0x78, 0x56, 0x34, 0x12 }.
    return { static_cast<std::uint8_t>(pattern), static_cast<std::uint8_t>(pattern >> 8),
        static_cast<std::uint8_t>(pattern >> 16), static_cast<std::uint8_t>(pattern >> 24) };
}

// The class's bit pattern, read through GetValue into a zeroed raw value.
std::uint32_t PatternOf(const Number& number)
{
    // Zeroed first, so the bytes a narrow class leaves alone read as zero and the pattern is just
    // the class's value.
    RawValue raw {};
    number.GetValue(raw);
    return std::uint32_t { raw[0] } | std::uint32_t { raw[1] } << 8 |
        std::uint32_t { raw[2] } << 16 | std::uint32_t { raw[3] } << 24;
}

std::unique_ptr<Number> MakeWith(const NumberClass& cls, std::uint32_t pattern)
{
    return cls.makeFrom(RawOf(pattern));
}

// Writes into a guarded buffer and checks that nothing lands beyond
// MaxTextLength + 1 characters.
std::string Write(const Number& number, NumberBase base)
{
    // 64 characters hold the longest text, 32 binary digits and a zero, with room left over for
    // the sentinel check.
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    number_by_base::Write(number, base, buffer);
    // One more than the longest text for the terminating zero; a double word in binary gives 33,
    // so characters 33 to 63 must still be '#'.
    const int size = number.MaxTextLength(base) + 1;
    for (int i = size; i < static_cast<int>(sizeof buffer); ++i) {
        if (buffer[i] != '#') {
            ADD_FAILURE() << BaseName(base) << " writer touched character " << i
                          << " of a buffer of " << size;
            break;
        }
    }
    // Returns an empty string rather than building a string from a buffer with no zero in reach;
    // the caller's comparison then fails as well.
    if (std::memchr(buffer, '\0', size) == nullptr) {
        ADD_FAILURE() << BaseName(base) << " writer left no terminating zero";
        return {};
    }
    return buffer;
}

// A starting value with every byte set and different, so a reader that keeps,
// merges or forgets a byte is seen.
constexpr std::uint32_t Start = 0x9C3A5E71u;

// The number holds pattern and shows it: GetValue, and every text the same as
// a number built from that pattern (so no bits beyond the width linger).
void ExpectHolds(const Number& number, const NumberClass& cls, std::uint32_t pattern)
{
    EXPECT_EQ(PatternOf(number), pattern);
    // The reference is built from the pattern alone, so matching every text means the number holds
    // no bits beyond its width.
    const auto reference = MakeWith(cls, pattern);
    for (const NumberBase base :
        { NumberBase::Binary, NumberBase::Decimal, NumberBase::Hexadecimal })
        EXPECT_EQ(Write(number, base), Write(*reference, base)) << BaseName(base);
}

// ---------------------------------------------------------------------------
// Traits, construction, raw values, bits, arithmetic: per class.

class EveryClass : public testing::TestWithParam<const NumberClass*> { };

// Runs each EveryClass test once for every class, in AllClasses order.
INSTANTIATE_TEST_SUITE_P(Number, EveryClass, testing::ValuesIn(AllClasses), ClassName);

TEST_P(EveryClass, ReportsItsTraits)
{
    const NumberClass& cls = *GetParam();
    const auto number = cls.make();
    EXPECT_EQ(number->BitCount(), cls.bits);
    EXPECT_EQ(number->SizeIndex(), cls.sizeIndex);
    EXPECT_EQ(number->IsSigned(), cls.isSigned);
    // Binary text is always the full width, so its length equals the bit count.
    EXPECT_EQ(number->MaxTextLength(NumberBase::Binary), cls.binaryLength);
    EXPECT_EQ(number->MaxTextLength(NumberBase::Decimal), cls.decimalLength);
    EXPECT_EQ(number->MaxTextLength(NumberBase::Hexadecimal), cls.hexLength);
}

TEST_P(EveryClass, StartsAtZeroAndWritesOnlyItsOwnBytes)
{
    const NumberClass& cls = *GetParam();
    const auto number = cls.make();
    // 0xAA marks the bytes beyond the class's width, which GetValue must leave untouched.
    RawValue raw { 0xAA, 0xAA, 0xAA, 0xAA };
    number->GetValue(raw);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(raw[i], i < cls.Bytes() ? 0x00 : 0xAA) << "byte " << i;
}

TEST_P(EveryClass, TakesAndGivesOnlyItsOwnBytes)
{
    const NumberClass& cls = *GetParam();
    const RawValue in { 0x78, 0x56, 0x34, 0x12 };
    const auto constructed = cls.makeFrom(in);
    // Starting from all ones means a merged result would keep ones that in does not have.
    const auto set = MakeWith(cls, 0xFFFFFFFFu);
    set->SetValue(in); // replaces, never merges with the old value
    // For a byte the expected output is { 0x78, 0xAA, 0xAA, 0xAA }; for a double word all four
    // bytes of in.
    for (const Number* number : { constructed.get(), set.get() }) {
        RawValue out { 0xAA, 0xAA, 0xAA, 0xAA };
        number->GetValue(out);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], i < cls.Bytes() ? in[i] : 0xAA) << "byte " << i;
    }
}

TEST_P(EveryClass, ClearsToZero)
{
    const NumberClass& cls = *GetParam();
    // Starts from all ones, so any bit that Clear misses shows.
    const auto number = MakeWith(cls, 0xFFFFFFFFu);
    number->Clear();
    ExpectHolds(*number, cls, 0u);
}

TEST_P(EveryClass, SetsAndReadsEachBitByItsIndex)
{
    const NumberClass& cls = *GetParam();
    // Three starts cover setting an already-set bit and clearing an already-clear bit; for a byte
    // the mixed start is 0x9C3A5E71 & 0xFF = 0x71.
    for (const std::uint32_t base : { 0u, Start & cls.Mask(), cls.Mask() }) {
        for (int index = 0; index < cls.bits; ++index) {
            SCOPED_TRACE(testing::Message() << "start " << std::hex << base << " bit " << index);
            const std::uint32_t bit = std::uint32_t { 1 } << index;
            const auto number = MakeWith(cls, base);
            const auto i = static_cast<std::uint8_t>(index);

            number->SetBit(i, true);
            ExpectHolds(*number, cls, base | bit);
            // Setting one bit must leave every other bit as it was.
            for (int other = 0; other < cls.bits; ++other)
                EXPECT_EQ(number->GetBit(static_cast<std::uint8_t>(other)),
                    (((base | bit) >> other) & 1u) != 0)
                    << "bit " << other;

            number->SetBit(i, false);
            ExpectHolds(*number, cls, base & ~bit);
            EXPECT_FALSE(number->GetBit(i));
        }
    }
}

TEST_P(EveryClass, CountsModuloItsWidth)
{
    const NumberClass& cls = *GetParam();
    // 64-bit because 1 << 32 does not fit 32 bits.
    const std::uint64_t modulus = std::uint64_t { 1 } << cls.bits;
    const std::uint32_t starts[] = { 0u, 1u, 0x7Fu, 0x80u, 0xFFu, 0x7FFFu, 0x8000u, 0xFFFFu,
        0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, Start };
    // Steps go up to 65535, the largest value Increment and Decrement take, and straddle byte and
    // word wraps.
    const std::uint16_t steps[] = { 0, 1, 2, 127, 128, 255, 256, 257, 32767, 32768, 65535 };
    for (const std::uint32_t rawStart : starts) {
        // Starts are cut to the class's width, so 0x7FFF becomes 0xFF for a byte.
        const std::uint32_t start = rawStart & cls.Mask();
        for (const std::uint16_t n : steps) {
            SCOPED_TRACE(testing::Message() << "start " << start << " n " << n);
            const auto up = MakeWith(cls, start);
            up->Increment(n);
            // The sum is taken in 64 bits so it cannot wrap before the modulus: a double word at
            // 0xFFFFFFFF plus 2 gives 0x100000001, then 1.
            ExpectHolds(
                *up, cls, static_cast<std::uint32_t>((start + std::uint64_t { n }) % modulus));
            const auto down = MakeWith(cls, start);
            down->Decrement(n);
            // The step is reduced first so it never exceeds the modulus: a byte at 0 down 257
            // gives (0 + 256 - 1) % 256 = 255.
            ExpectHolds(
                *down, cls, static_cast<std::uint32_t>((start + modulus - n % modulus) % modulus));
        }
    }
}

// ---------------------------------------------------------------------------
// Arithmetic edges, spelled out.

struct StepRow {
    const char* name;
    const NumberClass* cls;
    std::uint32_t start;
    int step; // positive: Increment(step), negative: Decrement(-step)
    std::uint32_t expected;
};

// Lets gtest print the row's name in failure messages instead of its bytes.
void PrintTo(const StepRow& row, std::ostream* os)
{
    *os << row.name;
}

class Stepping : public testing::TestWithParam<StepRow> { };

TEST_P(Stepping, LandsOnTheExpectedPattern)
{
    const StepRow& row = GetParam();
    const auto number = MakeWith(*row.cls, row.start);
    // The sign of step picks the method; -256 becomes Decrement(256).
    if (row.step >= 0)
        number->Increment(static_cast<std::uint16_t>(row.step));
    else
        number->Decrement(static_cast<std::uint16_t>(-row.step));
    ExpectHolds(*number, *row.cls, row.expected);
}

// Steps reduce modulo the width: 0x42 + 255 = 0x141 keeps 0x41, and 65535 % 256 = 255, so 0x42 -
// 255 + 256 = 0x43; a double word adds 0xFFFF + 0xFFFF = 0x1FFFE with no wrap.
const StepRow StepRows[] = {
    { "ByteStepsUp", &UnsignedByte, 0x41, 1, 0x42 },
    { "ByteWrapsAtTheTop", &UnsignedByte, 0xFF, 1, 0x00 },
    { "SignedByteTopStepsToMostNegative", &SignedByte, 0x7F, 1, 0x80 },
    { "ByteWrapsAtTheBottom", &SignedByte, 0x00, -1, 0xFF },
    { "ByteIncrementBy256ChangesNothing", &UnsignedByte, 0x42, 256, 0x42 },
    { "ByteIncrementBy255StepsDownOne", &UnsignedByte, 0x42, 255, 0x41 },
    { "ByteDecrementBy256ChangesNothing", &SignedByte, 0x42, -256, 0x42 },
    { "ByteDecrementBy65535StepsUpOne", &SignedByte, 0x42, -65535, 0x43 },
    { "WordCarriesIntoTheHighByte", &UnsignedWord, 0x00FF, 1, 0x0100 },
    { "WordBorrowsFromTheHighByte", &SignedWord, 0x0100, -1, 0x00FF },
    { "WordIncrementBy65535StepsDownOne", &SignedWord, 0x1234, 65535, 0x1233 },
    { "WordWrapsAtTheTop", &UnsignedWord, 0xFFFF, 1, 0x0000 },
    { "SignedWordTopStepsToMostNegative", &SignedWord, 0x7FFF, 1, 0x8000 },
    { "WordWrapsAtTheBottom", &UnsignedWord, 0x0000, -2, 0xFFFE },
    { "DoubleWordAdds65535", &DoubleWord, 0x0000FFFF, 65535, 0x0001FFFE },
    { "DoubleWordCarriesPastSixteenBits", &DoubleWord, 0x0000FFFF, 1, 0x00010000 },
    { "DoubleWordWrapsAtTheTop", &DoubleWord, 0xFFFFFFFF, 1, 0x00000000 },
    { "DoubleWordWrapsAtTheBottom", &DoubleWord, 0x00000000, -1, 0xFFFFFFFF },
    { "DoubleWordTopStepsToMostNegative", &DoubleWord, 0x7FFFFFFF, 1, 0x80000000 },
    { "StepOfZeroChangesNothing", &DoubleWord, 0x12345678, 0, 0x12345678 },
};

// Names each instance by its row, matching PrintTo.
INSTANTIATE_TEST_SUITE_P(Number, Stepping, testing::ValuesIn(StepRows),
    [](const testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Raw values between the classes: a change of format carries the bytes over.

struct RawRow {
    const char* name;
    const NumberClass* cls;
    // Only the low bytes up to the class's width are meant to count.
    RawValue in;
    const char* hex; // what the class then shows
    // The decimal text in the class's signedness.
    const char* decimal;
};

void PrintTo(const RawRow& row, std::ostream* os)
{
    *os << row.name;
}

class FromRaw : public testing::TestWithParam<RawRow> { };

TEST_P(FromRaw, TakesTheLowBytes)
{
    const RawRow& row = GetParam();
    // Goes through the constructor alone, with no SetValue.
    const auto number = row.cls->makeFrom(row.in);
    EXPECT_EQ(Write(*number, NumberBase::Hexadecimal), row.hex);
    EXPECT_EQ(Write(*number, NumberBase::Decimal), row.decimal);
}

// A signed byte from { 0xFE, 0x7F } takes only 0xFE, which is -2; a double word pads its hex to
// eight digits.
const RawRow RawRows[] = {
    { "ByteTakesOneByte", &UnsignedByte, { 0x34, 0x12, 0x00, 0x00 }, "34", "52" },
    { "WordTakesTwoBytes", &UnsignedWord, { 0x34, 0x12, 0x00, 0x00 }, "1234", "4660" },
    { "DoubleWordTakesFourBytes", &DoubleWord, { 0x34, 0x12, 0x00, 0x00 }, "00001234", "4660" },
    { "SignedByteIgnoresHigherBytes", &SignedByte, { 0xFE, 0x7F, 0x00, 0x00 }, "FE", "-2" },
    { "SignedWordIgnoresHigherBytes", &SignedWord, { 0x00, 0x80, 0x00, 0x00 }, "8000", "-32768" },
    { "DoubleWordKeepsTheTopByte", &DoubleWord, { 0x00, 0x00, 0x00, 0x80 }, "80000000",
        "-2147483648" },
};

INSTANTIATE_TEST_SUITE_P(Number, FromRaw, testing::ValuesIn(RawRows),
    [](const testing::TestParamInfo<RawRow>& info) { return std::string(info.param.name); });

TEST(RawValue, NarrowNumberLeavesTheOtherBytesOfTheBuffer)
{
    SignedWordNumber word;
    // Counting down from zero gives 0xFFFE, stored low byte first as FE FF.
    word.Decrement(2); // -2
    RawValue raw { 0xAA, 0xAA, 0xAA, 0xAA };
    word.GetValue(raw);
    EXPECT_EQ(raw, (RawValue { 0xFE, 0xFF, 0xAA, 0xAA }));

    // The wider class reads all four bytes, FE FF AA AA, so the untouched 0xAA bytes become its
    // high half.
    const DoubleWordNumber wider(raw);
    EXPECT_EQ(Write(wider, NumberBase::Hexadecimal), "AAAAFFFE");
}

// ---------------------------------------------------------------------------
// Writers: one row per class and value, all three bases.

struct WriteRow {
    const char* name;
    const NumberClass* cls;
    std::uint32_t pattern;
    const char* binary;
    const char* decimal;
    const char* hex;
};

void PrintTo(const WriteRow& row, std::ostream* os)
{
    *os << row.name;
}

class Writing : public testing::TestWithParam<WriteRow> { };

TEST_P(Writing, WritesEveryBase)
{
    const WriteRow& row = GetParam();
    const auto number = MakeWith(*row.cls, row.pattern);
    EXPECT_EQ(Write(*number, NumberBase::Binary), row.binary);
    EXPECT_EQ(Write(*number, NumberBase::Decimal), row.decimal);
    EXPECT_EQ(Write(*number, NumberBase::Hexadecimal), row.hex);
}

// Binary and hex are zero-padded to the full width while decimal is not; decimal follows the
// class's signedness, so 0xA5 is 165 - 256 = -91 and 0xC4653600 is 3294967296 - 4294967296 =
// -1000000000.
const WriteRow WriteRows[] = {
    { "SignedByteZero", &SignedByte, 0x00, "00000000", "0", "00" },
    { "SignedByteOne", &SignedByte, 0x01, "00000001", "1", "01" },
    { "SignedByteTen", &SignedByte, 0x0A, "00001010", "10", "0A" },
    { "SignedByteMax", &SignedByte, 0x7F, "01111111", "127", "7F" },
    { "SignedByteMin", &SignedByte, 0x80, "10000000", "-128", "80" },
    { "SignedByteMinusOne", &SignedByte, 0xFF, "11111111", "-1", "FF" },
    { "SignedByteMinusHundred", &SignedByte, 0x9C, "10011100", "-100", "9C" },
    { "SignedByteMixedBits", &SignedByte, 0xA5, "10100101", "-91", "A5" },
    { "UnsignedByteZero", &UnsignedByte, 0x00, "00000000", "0", "00" },
    { "UnsignedByteNine", &UnsignedByte, 0x09, "00001001", "9", "09" },
    { "UnsignedByteHundred", &UnsignedByte, 0x64, "01100100", "100", "64" },
    { "UnsignedByteHighBit", &UnsignedByte, 0x80, "10000000", "128", "80" },
    { "UnsignedByteMax", &UnsignedByte, 0xFF, "11111111", "255", "FF" },
    { "SignedWordZero", &SignedWord, 0x0000, "0000000000000000", "0", "0000" },
    { "SignedWordMixed", &SignedWord, 0x1234, "0001001000110100", "4660", "1234" },
    { "SignedWordMax", &SignedWord, 0x7FFF, "0111111111111111", "32767", "7FFF" },
    { "SignedWordMin", &SignedWord, 0x8000, "1000000000000000", "-32768", "8000" },
    { "SignedWordMinusOne", &SignedWord, 0xFFFF, "1111111111111111", "-1", "FFFF" },
    { "SignedWordMinusTenThousand", &SignedWord, 0xD8F0, "1101100011110000", "-10000", "D8F0" },
    { "SignedWordLowByteOnly", &SignedWord, 0x00FF, "0000000011111111", "255", "00FF" },
    { "UnsignedWordZero", &UnsignedWord, 0x0000, "0000000000000000", "0", "0000" },
    { "UnsignedWordTen", &UnsignedWord, 0x000A, "0000000000001010", "10", "000A" },
    { "UnsignedWordTenThousand", &UnsignedWord, 0x2710, "0010011100010000", "10000", "2710" },
    { "UnsignedWordHighBit", &UnsignedWord, 0x8000, "1000000000000000", "32768", "8000" },
    { "UnsignedWordMax", &UnsignedWord, 0xFFFF, "1111111111111111", "65535", "FFFF" },
    { "DoubleWordZero", &DoubleWord, 0x00000000, "00000000000000000000000000000000", "0",
        "00000000" },
    { "DoubleWordOne", &DoubleWord, 0x00000001, "00000000000000000000000000000001", "1",
        "00000001" },
    { "DoubleWordWordMax", &DoubleWord, 0x0000FFFF, "00000000000000001111111111111111", "65535",
        "0000FFFF" },
    { "DoubleWordMixed", &DoubleWord, 0x12345678, "00010010001101000101011001111000", "305419896",
        "12345678" },
    { "DoubleWordBillion", &DoubleWord, 0x3B9ACA00, "00111011100110101100101000000000",
        "1000000000", "3B9ACA00" },
    { "DoubleWordMax", &DoubleWord, 0x7FFFFFFF, "01111111111111111111111111111111", "2147483647",
        "7FFFFFFF" },
    { "DoubleWordMin", &DoubleWord, 0x80000000, "10000000000000000000000000000000", "-2147483648",
        "80000000" },
    { "DoubleWordMinusBillion", &DoubleWord, 0xC4653600, "11000100011001010011011000000000",
        "-1000000000", "C4653600" },
    { "DoubleWordMinus65536", &DoubleWord, 0xFFFF0000, "11111111111111110000000000000000", "-65536",
        "FFFF0000" },
    { "DoubleWordMinusOne", &DoubleWord, 0xFFFFFFFF, "11111111111111111111111111111111", "-1",
        "FFFFFFFF" },
};

// Names each instance by its row, matching PrintTo.
INSTANTIATE_TEST_SUITE_P(Number, Writing, testing::ValuesIn(WriteRows),
    [](const testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Readers. A row gives what a text reads as, before the class keeps its own low
// bits; every row is read by all five classes, each starting from a value of
// its own so that a refusal is seen to leave it alone.

struct Outcome {
    bool accepted;
    // Meaningful only when accepted is true.
    std::uint32_t number; // the 32-bit pattern read
};

constexpr Outcome Reads(std::int64_t n)
{
    // Negative values wrap to their 32-bit pattern: Reads(-1) gives 0xFFFFFFFF.
    return { true, static_cast<std::uint32_t>(n) };
}
constexpr Outcome Refused { false, 0 };

void CheckReading(const NumberClass& cls, NumberBase base, const std::string& text, Outcome outcome)
{
    SCOPED_TRACE(cls.name);
    // The start differs from every accepted value in the tables below, so a refusal that changed
    // the number is caught.
    const std::uint32_t start = Start & cls.Mask();
    const auto number = MakeWith(cls, start);
    // Makes sure the start really holds before reading, so a later mismatch is blamed on the
    // reader.
    ASSERT_EQ(PatternOf(*number), start);
    const bool accepted = Read(*number, base, text.c_str());
    EXPECT_EQ(accepted, outcome.accepted);
    if (outcome.accepted) {
        // The class keeps only its own low bits: "NinthBit", 0x100, leaves a byte at 0.
        ExpectHolds(*number, cls, outcome.number & cls.Mask());
    } else {
        SCOPED_TRACE("a refused text must leave the value alone");
        ExpectHolds(*number, cls, start);
    }
}

struct DigitsRow {
    const char* name;
    std::string text;
    Outcome outcome;
};

void PrintTo(const DigitsRow& row, std::ostream* os)
{
    *os << row.name << " \"" << row.text << '"';
}

// Names each instance by its row.
std::string RowName(const testing::TestParamInfo<DigitsRow>& info)
{
    return info.param.name;
}

std::string Repeat(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}

class BinaryReading : public testing::TestWithParam<DigitsRow> { };

// All classes read the same text; they differ only in how many low bits they keep.
TEST_P(BinaryReading, ReadsTheLowBitsOrRefusesTheWholeText)
{
    for (const NumberClass* cls : AllClasses)
        CheckReading(*cls, NumberBase::Binary, GetParam().text, GetParam().outcome);
}

// A bad character anywhere refuses the text, even one beyond the bits kept; 33 digits keep the low
// 32, so "ThirtyThirdBitDropped" reads 1.
INSTANTIATE_TEST_SUITE_P(Number, BinaryReading,
    testing::Values(DigitsRow { "EmptyReadsZero", "", Reads(0) },
        DigitsRow { "Zero", "0", Reads(0) }, DigitsRow { "One", "1", Reads(1) },
        DigitsRow { "Two", "10", Reads(2) }, DigitsRow { "LeadingZeros", "0000101", Reads(5) },
        DigitsRow { "ByteHighBit", "10000000", Reads(0x80) },
        DigitsRow { "ByteAllOnes", "11111111", Reads(0xFF) },
        DigitsRow { "NinthBit", "100000000", Reads(0x100) },
        DigitsRow { "WordPattern", "1010010111000011", Reads(0xA5C3) },
        DigitsRow { "SeventeenthBit", "1" + Repeat('0', 16), Reads(0x10000) },
        DigitsRow { "TopBit", "1" + Repeat('0', 31), Reads(0x80000000) },
        DigitsRow { "AllOnes", Repeat('1', 32), Reads(0xFFFFFFFF) },
        DigitsRow { "ThirtyThirdBitDropped", "1" + Repeat('0', 31) + "1", Reads(1) },
        DigitsRow { "TwoDigit", "2", Refused }, DigitsRow { "TwoAfterOne", "12", Refused },
        DigitsRow { "HexDigit", "a", Refused }, DigitsRow { "LeadingBlank", " 1", Refused },
        DigitsRow { "TrailingBlank", "1 ", Refused }, DigitsRow { "Minus", "-1", Refused },
        DigitsRow { "Plus", "+1", Refused }, DigitsRow { "Prefix", "0b1", Refused },
        DigitsRow { "Dollar", "$1", Refused }, DigitsRow { "Point", "1.0", Refused },
        DigitsRow { "NonAscii", "1\xB1", Refused },
        DigitsRow { "BadDigitBeyondTheByte", "2" + Repeat('1', 8), Refused },
        DigitsRow { "BadCharacterAtTheFarEnd", "x" + Repeat('0', 32), Refused }),
    RowName);

class HexadecimalReading : public testing::TestWithParam<DigitsRow> { };

// Digits are read whatever their case, and only the low digits the value can hold are kept.
TEST_P(HexadecimalReading, ReadsTheLowDigitsOrRefusesTheWholeText)
{
    for (const NumberClass* cls : AllClasses)
        CheckReading(*cls, NumberBase::Hexadecimal, GetParam().text, GetParam().outcome);
}

// Text beyond eight digits is dropped from the top: "123456789" keeps 0x23456789, and 33
// characters are still read, as "LongestText" shows.
INSTANTIATE_TEST_SUITE_P(Number, HexadecimalReading,
    testing::Values(DigitsRow { "EmptyReadsZero", "", Reads(0) },
        DigitsRow { "Zero", "0", Reads(0) }, DigitsRow { "Seven", "7", Reads(7) },
        DigitsRow { "LowerCase", "a", Reads(10) }, DigitsRow { "UpperCase", "F", Reads(15) },
        DigitsRow { "ByteMax", "ff", Reads(0xFF) },
        DigitsRow { "MixedCase", "aBcD", Reads(0xABCD) },
        DigitsRow { "ThirdDigit", "100", Reads(0x100) },
        DigitsRow { "Word", "1234", Reads(0x1234) },
        DigitsRow { "FifthDigit", "10000", Reads(0x10000) },
        DigitsRow { "AllDigitLetters", "ABCDEF01", Reads(0xABCDEF01) },
        DigitsRow { "TopBit", "80000000", Reads(0x80000000) },
        DigitsRow { "AllOnes", "FFFFFFFF", Reads(0xFFFFFFFF) },
        DigitsRow { "NinthDigitDropped", "123456789", Reads(0x23456789) },
        DigitsRow { "LongestText", Repeat('0', 25) + "12345678", Reads(0x12345678) },
        DigitsRow { "LongestTextHighDigitDropped", "1" + Repeat('0', 32), Reads(0) },
        DigitsRow { "LetterG", "g", Refused }, DigitsRow { "Prefix", "0x10", Refused },
        DigitsRow { "Dollar", "$10", Refused }, DigitsRow { "Minus", "-1", Refused },
        DigitsRow { "Plus", "+1", Refused }, DigitsRow { "LeadingBlank", " 1", Refused },
        DigitsRow { "TrailingBlank", "1 ", Refused }, DigitsRow { "Point", "1.0", Refused },
        DigitsRow { "NonAscii", "\xC1", Refused },
        DigitsRow { "BadDigitBeyondTheDoubleWord", "Z12345678", Refused },
        DigitsRow { "BadCharacterAtTheFarEnd", "h" + Repeat('F', 32), Refused }),
    RowName);

// Decimal reading depends on the width through the reading limit (4, 6 or 11
// characters), so a row gives the outcome per width.
struct DecimalRow {
    const char* name;
    std::string text;
    // The outcome for both byte classes.
    Outcome byte;
    // The outcome for both word classes.
    Outcome word;
    Outcome doubleWord;
};

void PrintTo(const DecimalRow& row, std::ostream* os)
{
    *os << row.name << " \"" << row.text << '"';
}

class DecimalReading : public testing::TestWithParam<DecimalRow> { };

TEST_P(DecimalReading, ReadsTheLeadingCharactersOfItsWidth)
{
    const DecimalRow& row = GetParam();
    for (const NumberClass* cls : AllClasses) {
        // The outcome depends only on the width, so signed and unsigned classes of one width share
        // it.
        const Outcome outcome = cls->bits == 8 ? row.byte
            : cls->bits == 16                  ? row.word
                                               : row.doubleWord;
        CheckReading(*cls, NumberBase::Decimal, row.text, outcome);
    }
}

// Same outcome for every width.
DecimalRow All(const char* name, std::string text, Outcome outcome)
{
    // Same outcome for every width.
    return { name, std::move(text), outcome, outcome, outcome };
}

// Only the first 4, 6 or 11 characters are read: a byte reads "12345" as 1234 and "-1234" as -123,
// "$80000000" as "$800", and "    5" as four blanks, so it refuses; "1234 x" passes a byte, but a
// word reads the trailing " x" and refuses. A double word refuses magnitudes above 2147483647 and
// hex beyond 32 bits, yet "-$FFFFFFFF" wraps to 1 and "-$80000000" to 0x80000000.
const std::vector<DecimalRow> DecimalRows = {
    All("EmptyReadsZero", "", Reads(0)),
    All("MinusAloneReadsZero", "-", Reads(0)),
    All("Zero", "0", Reads(0)),
    All("MinusZero", "-0", Reads(0)),
    All("One", "1", Reads(1)),
    All("MinusOne", "-1", Reads(-1)),
    All("Plus", "+12", Reads(12)),
    All("LeadingBlank", " 12", Reads(12)),
    All("LeadingZero", "012", Reads(12)),
    All("BlankThenSign", " -5", Reads(-5)),
    All("ThreeBlanksFitTheByte", "   7", Reads(7)),
    { "FourBlanksFillTheByte", "    5", Refused, Reads(5), Reads(5) },
    { "BlanksAndSignFillTheByte", "   -5", Refused, Reads(-5), Reads(-5) },
    { "BlanksAndDollarFillTheByte", "   $5", Refused, Reads(5), Reads(5) },
    { "SixBlanksFillTheWord", "      5", Refused, Refused, Reads(5) },
    { "TenBlanksFitTheDoubleWord", Repeat(' ', 10) + "1", Refused, Refused, Reads(1) },
    All("ElevenBlanksFillTheDoubleWord", Repeat(' ', 11) + "1", Refused),
    All("ByteMax", "127", Reads(127)),
    All("ByteHighBit", "128", Reads(128)),
    All("ByteMin", "-128", Reads(-128)),
    All("BelowByteMin", "-129", Reads(-129)),
    All("UnsignedByteMax", "255", Reads(255)),
    All("AboveUnsignedByteMax", "256", Reads(256)),
    All("ThreeDigitsNegative", "-999", Reads(-999)),
    { "FiveDigits", "12345", Reads(1234), Reads(12345), Reads(12345) },
    { "NegativeFourDigits", "-1234", Reads(-123), Reads(-1234), Reads(-1234) },
    { "WordMin", "-32768", Reads(-327), Reads(-32768), Reads(-32768) },
    { "BelowWordMin", "-32769", Reads(-327), Reads(-32769), Reads(-32769) },
    { "AboveUnsignedWordMax", "65536", Reads(6553), Reads(65536), Reads(65536) },
    { "SixNines", "999999", Reads(9999), Reads(999999), Reads(999999) },
    { "SevenDigits", "1234567", Reads(1234), Reads(123456), Reads(1234567) },
    { "LargestMagnitude", "2147483647", Reads(2147), Reads(214748), Reads(2147483647) },
    { "MagnitudeTooLarge", "2147483648", Reads(2147), Reads(214748), Refused },
    { "MostNegativeAccepted", "-2147483647", Reads(-214), Reads(-21474), Reads(-2147483647) },
    { "MinusMagnitudeTooLarge", "-2147483648", Reads(-214), Reads(-21474), Refused },
    { "ElevenNines", "99999999999", Reads(9999), Reads(999999), Refused },
    { "ElevenCharactersWithLeadingZeros", "00000000012", Reads(0), Reads(0), Reads(12) },
    { "LongestText", "1" + Repeat('0', 32), Reads(1000), Reads(100000), Refused },
    { "JunkBeyondTheByte", "1234 x", Reads(1234), Refused, Refused },
    { "JunkFarBeyond", "1234" + Repeat('x', 29), Reads(1234), Refused, Refused },
    All("Hex", "$1F", Reads(31)),
    All("HexLowerCase", "$1f", Reads(31)),
    All("MinusHex", "-$10", Reads(-16)),
    All("PlusHex", "+$A", Reads(10)),
    All("BlankThenHex", " $A", Reads(10)),
    { "HexTopBit", "$80000000", Reads(0x800), Reads(0x80000), Reads(0x80000000) },
    { "MinusHexTopBit", "-$80000000", Reads(-0x80), Reads(-0x8000), Reads(0x80000000) },
    { "HexAllOnes", "$FFFFFFFF", Reads(0xFFF), Reads(0xFFFFF), Reads(0xFFFFFFFF) },
    { "MinusHexAllOnes", "-$FFFFFFFF", Reads(-0xFF), Reads(-0xFFFF), Reads(1) },
    { "HexLeadingZeroWithinLimit", "$0FFFFFFFF", Reads(0xFF), Reads(0xFFFF), Reads(0xFFFFFFFF) },
    { "HexBeyondThirtyTwoBits", "$100000000", Reads(0x100), Reads(0x10000), Refused },
    All("DollarAlone", "$", Refused),
    All("MinusDollar", "-$", Refused),
    All("PlusDollar", "+$", Refused),
    All("BlankAfterDollar", "$ 1", Refused),
    All("NotAHexDigit", "$G", Refused),
    All("SignAfterDollar", "$-1", Refused),
    All("TwoDollars", "$$1", Refused),
    All("PointAfterHex", "$1.", Refused),
    All("PlusAlone", "+", Refused),
    All("BlankThenMinus", " -", Refused),
    All("MinusThenBlank", "- ", Refused),
    All("BlankAlone", " ", Refused),
    All("BlanksOnly", "    ", Refused),
    All("TwoMinus", "--1", Refused),
    All("PlusMinus", "+-1", Refused),
    All("BlankAfterSign", "+ 5", Refused),
    All("TrailingBlank", "12 ", Refused),
    All("TrailingSign", "5+", Refused),
    All("SignInside", "1-2", Refused),
    All("Point", "1.5", Refused),
    All("Comma", "1,5", Refused),
    All("HexDigitWithoutDollar", "1e3", Refused),
    All("Prefix", "0x10", Refused),
    All("Tab", "\t5", Refused),
    All("Newline", "5\n", Refused),
    All("NonAscii", "\xB9", Refused),
};

// Names each instance by its row.
INSTANTIATE_TEST_SUITE_P(Number, DecimalReading, testing::ValuesIn(DecimalRows),
    [](const testing::TestParamInfo<DecimalRow>& info) { return std::string(info.param.name); });

// What the program then shows: signed and unsigned classes read alike and
// keep the low bits, with no range check.
struct ShownRow {
    const char* name;
    const NumberClass* cls;
    // Read by FromDecimal into a number starting at zero.
    const char* text;
    // The decimal text the class writes afterwards.
    const char* shown;
};

void PrintTo(const ShownRow& row, std::ostream* os)
{
    *os << row.name;
}

class DecimalShown : public testing::TestWithParam<ShownRow> { };

TEST_P(DecimalShown, ShowsTheLowBitsInTheClassSignedness)
{
    const ShownRow& row = GetParam();
    const auto number = row.cls->make();
    // Calls FromDecimal directly, and the text must be accepted.
    ASSERT_TRUE(number->FromDecimal(row.text));
    EXPECT_EQ(Write(*number, NumberBase::Decimal), row.shown);
}

// There is no range check, only the low bits: 200 is -56 in a signed byte, 999 keeps 999 - 768 =
// 231, and "12345" reads "1234", whose low byte 0xD2 is 210 unsigned or -46 signed; -40000 in an
// unsigned word is 65536 - 40000 = 25536.
const ShownRow ShownRows[] = {
    { "SignedByteMin", &SignedByte, "-128", "-128" },
    { "SignedByteAboveMax", &SignedByte, "200", "-56" },
    { "SignedByteMinusHex", &SignedByte, "-$10", "-16" },
    { "SignedByteFiveDigits", &SignedByte, "12345", "-46" },
    { "UnsignedByteMinusOne", &UnsignedByte, "-1", "255" },
    { "UnsignedByteAboveMax", &UnsignedByte, "999", "231" },
    { "UnsignedByteFiveDigits", &UnsignedByte, "12345", "210" },
    { "SignedWordAboveMax", &SignedWord, "40000", "-25536" },
    { "SignedWordMin", &SignedWord, "-32768", "-32768" },
    { "UnsignedWordNegative", &UnsignedWord, "-40000", "25536" },
    { "UnsignedWordHexMax", &UnsignedWord, "$FFFF", "65535" },
    { "DoubleWordMostNegativeAccepted", &DoubleWord, "-2147483647", "-2147483647" },
    { "DoubleWordHexTopBit", &DoubleWord, "$80000000", "-2147483648" },
    { "DoubleWordHexAllOnes", &DoubleWord, "$FFFFFFFF", "-1" },
};

// Names each instance by its row.
INSTANTIATE_TEST_SUITE_P(Number, DecimalShown, testing::ValuesIn(ShownRows),
    [](const testing::TestParamInfo<ShownRow>& info) { return std::string(info.param.name); });

} // namespace
