// The signed and unsigned quad word: 64 bits behind the same eighteen
// operations as the narrower classes. Traits, raw values, bits and arithmetic
// at the edges (0, 1, -1, 2^63 - 1, -2^63, 2^64 - 1, carries across bits 31
// and 32), the three writers, and the three readers with their 64-bit limits.
// Expected values are worked out by hand from the model's rules.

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

// Describes one quad-word class under test. The name doubles as the test-parameter name. make
// builds a default number and makeFrom builds one from eight raw bytes. isSigned both checks the
// IsSigned trait and picks the starting value in CheckReading.
struct QuadClass {
    const char* name;
    std::unique_ptr<Number> (*make)();
    std::unique_ptr<Number> (*makeFrom)(const RawValue&);
    bool isSigned;
};

// Factory templates give each class a plain function pointer to store in QuadClass; MakeDefault
// backs the zero-start tests and MakeFrom backs every test that needs a chosen bit pattern.
template <class T> std::unique_ptr<Number> MakeDefault()
{
    return std::make_unique<T>();
}

template <class T> std::unique_ptr<Number> MakeFrom(const RawValue& raw)
{
    return std::make_unique<T>(raw);
}

// StepRows, WriteRows and ShownRows point at these two objects; QuadClasses feeds both into
// EveryQuadClass and into CheckReading, so each reader row runs against both classes.
const QuadClass SignedQuad { "SignedQuadWord", MakeDefault<SignedQuadWordNumber>,
    MakeFrom<SignedQuadWordNumber>, true };
const QuadClass UnsignedQuad { "UnsignedQuadWord", MakeDefault<UnsignedQuadWordNumber>,
    MakeFrom<UnsignedQuadWordNumber>, false };
const QuadClass* const QuadClasses[] = { &SignedQuad, &UnsignedQuad };

constexpr std::uint64_t AllOnes = 0xFFFFFFFFFFFFFFFFu;
constexpr std::uint64_t TopBit = 0x8000000000000000u; // -2^63 when signed
// With TopBit and AllOnes, these are the two's complement extremes: SignedMax + 1 == TopBit and
// TopBit - 1 == SignedMax, which the stepping rows cross in both directions.
constexpr std::uint64_t SignedMax = 0x7FFFFFFFFFFFFFFFu;
// Every byte set and different, so a lost, merged or shifted byte is seen.
constexpr std::uint64_t Start = 0x9C3A5E71D4B2860Fu;

// Spreads pattern over the raw bytes lowest first: byte i takes bits 8i to 8i+7, so
// 0x0123456789ABCDEF becomes { 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01 }, the same order
// the raw-value test spells out by hand.
RawValue RawOf(std::uint64_t pattern)
{
    RawValue raw {};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>(pattern >> (8 * i));
    return raw;
}

// Inverse of RawOf. raw starts zeroed, so any byte GetValue leaves unwritten counts as zero rather
// than as leftover stack contents.
std::uint64_t PatternOf(const Number& number)
{
    RawValue raw {};
    number.GetValue(raw);
    std::uint64_t pattern = 0;
    for (std::size_t i = 0; i < raw.size(); ++i)
        pattern |= std::uint64_t { raw[i] } << (8 * i);
    return pattern;
}

// Every value-based test builds its numbers this way, so a class's constructor from raw bytes is
// exercised by all of them.
std::unique_ptr<Number> MakeWith(const QuadClass& cls, std::uint64_t pattern)
{
    return cls.makeFrom(RawOf(pattern));
}

std::string Repeat(char c, int n)
{
    return std::string(static_cast<std::size_t>(n), c);
}

// Writes into a guarded buffer and checks that nothing lands beyond
// MaxTextLength + 1 characters.
std::string Write(const Number& number, NumberBase base)
{
    // The 16 extra characters, pre-filled with '#', act as a fence: any write past the allowed
    // text shows up as a changed '#'.
    char buffer[NumberTextBufferSize + 16];
    std::memset(buffer, '#', sizeof buffer);
    number_by_base::Write(number, base, buffer);
    // The allowed region is the longest text plus its terminating zero, for example 64 + 1 = 65
    // characters in binary.
    const int size = number.MaxTextLength(base) + 1;
    // Only the first stray character is reported, so one overrun yields one failure instead of a
    // dozen.
    for (int i = size; i < static_cast<int>(sizeof buffer); ++i) {
        if (buffer[i] != '#') {
            ADD_FAILURE() << BaseName(base) << " writer touched character " << i
                          << " of a buffer of " << size;
            break;
        }
    }
    // Without a zero inside the allowed region, building a std::string from buffer could run on
    // into the fence, so the empty string is returned instead.
    if (std::memchr(buffer, '\0', static_cast<std::size_t>(size)) == nullptr) {
        ADD_FAILURE() << BaseName(base) << " writer left no terminating zero";
        return {};
    }
    return buffer;
}

// The number holds pattern and shows it: GetValue, and every text the same as
// a number built from that pattern.
void ExpectHolds(const Number& number, const QuadClass& cls, std::uint64_t pattern)
{
    // Checks the raw bytes directly, then checks all three texts against a fresh number built from
    // pattern. A value reached by Clear, SetBit, Increment or Read must therefore look exactly
    // like one constructed from its bytes.
    EXPECT_EQ(PatternOf(number), pattern);
    const auto reference = MakeWith(cls, pattern);
    for (const NumberBase base :
        { NumberBase::Binary, NumberBase::Decimal, NumberBase::Hexadecimal })
        EXPECT_EQ(Write(number, base), Write(*reference, base)) << BaseName(base);
}

// ---------------------------------------------------------------------------
// Traits, construction, raw values, bits, arithmetic: per class.

class EveryQuadClass : public testing::TestWithParam<const QuadClass*> { };

// The name generator turns each parameter into its class name, so failures read as
// EveryQuadClass.Test/SignedQuadWord or /UnsignedQuadWord.
INSTANTIATE_TEST_SUITE_P(QuadWord, EveryQuadClass, testing::ValuesIn(QuadClasses),
    [](const testing::TestParamInfo<const QuadClass*>& info) { return info.param->name; });

TEST_P(EveryQuadClass, ReportsItsTraits)
{
    const QuadClass& cls = *GetParam();
    const auto number = cls.make();
    EXPECT_EQ(number->BitCount(), 64);
    // Expected size index for both 64-bit classes, whatever their signedness.
    EXPECT_EQ(number->SizeIndex(), 3);
    EXPECT_EQ(number->IsSigned(), cls.isSigned);
    EXPECT_EQ(number->MaxTextLength(NumberBase::Binary), 64);
    // Twenty characters cover the longest decimal text of either class: "-9223372036854775808" and
    // "18446744073709551615" are both 20 long. Hexadecimal needs 64 / 4 = 16 digits.
    EXPECT_EQ(number->MaxTextLength(NumberBase::Decimal), 20);
    EXPECT_EQ(number->MaxTextLength(NumberBase::Hexadecimal), 16);
}

TEST_P(EveryQuadClass, StartsAtZeroAndWritesAllEightBytes)
{
    const auto number = GetParam()->make();
    RawValue raw;
    // Every byte is pre-set to 0xAA, so GetValue passes only if it writes zero into all eight.
    raw.fill(0xAA);
    number->GetValue(raw);
    EXPECT_EQ(raw, RawValue {});
    EXPECT_EQ(Write(*number, NumberBase::Decimal), "0");
}

TEST_P(EveryQuadClass, TakesAndGivesAllEightBytes)
{
    const QuadClass& cls = *GetParam();
    // The bytes are listed lowest first, so the hexadecimal text reads them in reverse as
    // "0123456789ABCDEF".
    const RawValue in { 0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01 };
    const auto constructed = cls.makeFrom(in);
    // Starting from all ones means a SetValue that merged with the old value instead of replacing
    // it would leave bits set.
    const auto set = MakeWith(cls, AllOnes);
    set->SetValue(in); // replaces, never merges with the old value
    for (const Number* number : { constructed.get(), set.get() }) {
        RawValue out;
        out.fill(0xAA);
        number->GetValue(out);
        EXPECT_EQ(out, in);
        EXPECT_EQ(Write(*number, NumberBase::Hexadecimal), "0123456789ABCDEF");
    }
}

TEST_P(EveryQuadClass, ClearsToZero)
{
    const QuadClass& cls = *GetParam();
    // All 64 bits start set, so Clear must reset every one of them.
    const auto number = MakeWith(cls, AllOnes);
    number->Clear();
    ExpectHolds(*number, cls, 0);
}

TEST_P(EveryQuadClass, SetsAndReadsEachOfItsSixtyFourBits)
{
    const QuadClass& cls = *GetParam();
    // The three starts cover a bit that is clear (0), a mixed background (Start) and a bit that is
    // already set (AllOnes), so SetBit is seen both changing a bit and leaving it as it was.
    for (const std::uint64_t base : { std::uint64_t { 0 }, Start, AllOnes }) {
        for (int index = 0; index < 64; ++index) {
            SCOPED_TRACE(testing::Message() << "start " << std::hex << base << " bit " << index);
            const std::uint64_t bit = std::uint64_t { 1 } << index;
            const auto number = MakeWith(cls, base);
            const auto i = static_cast<std::uint8_t>(index);

            number->SetBit(i, true);
            ExpectHolds(*number, cls, base | bit);
            // Beyond the one bit touched, every other bit is read back too, so a SetBit that also
            // disturbs a neighbour is caught.
            for (int other = 0; other < 64; ++other)
                EXPECT_EQ(number->GetBit(static_cast<std::uint8_t>(other)),
                    (((base | bit) >> other) & 1u) != 0)
                    << "bit " << other;

            number->SetBit(i, false);
            ExpectHolds(*number, cls, base & ~bit);
            EXPECT_FALSE(number->GetBit(i));
        }
    }
}

TEST_P(EveryQuadClass, CountsModuloTwoToTheSixtyFour)
{
    const QuadClass& cls = *GetParam();
    // The starts sit on the signed and unsigned boundaries and on both sides of bits 31 and 32,
    // where a carry or borrow must cross from one 32-bit half into the other.
    const std::uint64_t starts[] = { 0, 1, AllOnes, SignedMax, TopBit, 0x7FFFFFFF, 0x80000000,
        0xFFFFFFFF, 0x100000000, 0xFFFFFFFFFFFF0000u, 0xFFFFFFFF00000000u, Start };
    // Steps span the full uint16_t range that Increment and Decrement take, from 0 up to 65535.
    const std::uint16_t steps[] = { 0, 1, 2, 255, 256, 32768, 65535 };
    for (const std::uint64_t start : starts) {
        for (const std::uint16_t n : steps) {
            SCOPED_TRACE(testing::Message() << "start " << start << " n " << n);
            const auto up = MakeWith(cls, start);
            up->Increment(n);
            ExpectHolds(*up, cls, start + n); // unsigned arithmetic wraps modulo 2^64
            const auto down = MakeWith(cls, start);
            down->Decrement(n);
            // The expected value wraps the same way: start 0 with n 1 gives 0 - 1 = AllOnes.
            ExpectHolds(*down, cls, start - n);
        }
    }
}

// ---------------------------------------------------------------------------
// Arithmetic edges, spelled out.

struct StepRow {
    const char* name;
    const QuadClass* cls;
    std::uint64_t start;
    int step; // positive: Increment(step), negative: Decrement(-step)
    std::uint64_t expected;
};

// gtest prints a parameter through this overload; printing only the row name keeps failure
// messages short.
void PrintTo(const StepRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuadStepping : public testing::TestWithParam<StepRow> { };

TEST_P(QuadStepping, LandsOnTheExpectedPattern)
{
    const StepRow& row = GetParam();
    const auto number = MakeWith(*row.cls, row.start);
    // A negative step is negated before the cast, so -65535 becomes Decrement(65535), which still
    // fits in uint16_t.
    if (row.step >= 0)
        number->Increment(static_cast<std::uint16_t>(row.step));
    else
        number->Decrement(static_cast<std::uint16_t>(-row.step));
    ExpectHolds(*number, *row.cls, row.expected);
}

// Hand-worked rows. For example, 0xFFFF0001 + 65535 = 0x100000000 carries out of the low half, and
// 0 - 65535 = 0xFFFFFFFFFFFF0001 borrows through every bit above the low 16.
const StepRow StepRows[] = {
    { "ZeroStepsUpToOne", &SignedQuad, 0, 1, 1 },
    { "OneStepsDownToZero", &UnsignedQuad, 1, -1, 0 },
    { "SignedZeroStepsDownToMinusOne", &SignedQuad, 0, -1, AllOnes },
    { "UnsignedZeroWrapsToTheTop", &UnsignedQuad, 0, -1, AllOnes },
    { "SignedMinusOneStepsUpToZero", &SignedQuad, AllOnes, 1, 0 },
    { "UnsignedTopWrapsToZero", &UnsignedQuad, AllOnes, 1, 0 },
    { "SignedMaxStepsToMostNegative", &SignedQuad, SignedMax, 1, TopBit },
    { "MostNegativeStepsDownToSignedMax", &SignedQuad, TopBit, -1, SignedMax },
    { "UnsignedCarriesIntoBit63", &UnsignedQuad, SignedMax, 1, TopBit },
    { "CarryIntoBit31", &SignedQuad, 0x7FFFFFFF, 1, 0x80000000 },
    { "CarryIntoBit31KeepsTheHighHalf", &UnsignedQuad, 0x123456787FFFFFFFu, 1,
        0x1234567880000000u },
    { "CarryAcrossBit32", &SignedQuad, 0xFFFFFFFF, 1, 0x100000000 },
    { "CarryAcrossBit32IntoTheHighHalf", &UnsignedQuad, 0x12345678FFFFFFFFu, 1,
        0x1234567900000000u },
    { "CarryAcrossBit32By65535", &UnsignedQuad, 0xFFFF0001, 65535, 0x100000000 },
    { "BorrowAcrossBit32", &SignedQuad, 0x100000000, -1, 0xFFFFFFFF },
    { "BorrowAcrossBit32By65535", &UnsignedQuad, 0x100000000, -65535, 0xFFFF0001 },
    { "BorrowFromBit31", &UnsignedQuad, 0x80000000, -1, 0x7FFFFFFF },
    { "Increment65535AddsIt", &SignedQuad, 0x10, 65535, 0x1000F },
    { "Decrement65535BorrowsThroughEveryBit", &UnsignedQuad, 0, -65535, 0xFFFFFFFFFFFF0001u },
    { "StepOfZeroChangesNothing", &SignedQuad, Start, 0, Start },
};

INSTANTIATE_TEST_SUITE_P(QuadWord, QuadStepping, testing::ValuesIn(StepRows),
    [](const testing::TestParamInfo<StepRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Raw values between the quad word and the narrower classes: a change of
// format carries the bytes over.

TEST(QuadWordRawValue, NarrowerClassesTakeTheLowBytesOfAQuadWord)
{
    // The narrower classes below take their value from the low bytes of this raw value, EF CD AB
    // 89 first. The double word therefore shows "89ABCDEF", the word "CDEF" and the byte "EF".
    const SignedQuadWordNumber quad(RawOf(0x0123456789ABCDEFu));
    RawValue raw {};
    quad.GetValue(raw);
    EXPECT_EQ(Write(DoubleWordNumber(raw), NumberBase::Hexadecimal), "89ABCDEF");
    EXPECT_EQ(Write(UnsignedWordNumber(raw), NumberBase::Hexadecimal), "CDEF");
    EXPECT_EQ(Write(UnsignedByteNumber(raw), NumberBase::Hexadecimal), "EF");
}

TEST(QuadWordRawValue, ADoubleWordLeavesTheHighBytesForTheQuadWord)
{
    DoubleWordNumber doubleWord;
    // Starting from zero, two steps down give the double word's -2, pattern 0xFFFFFFFE.
    doubleWord.Decrement(2); // -2
    RawValue zeros {};
    // The double word fills only the low four bytes; the high four stay zero, so the unsigned quad
    // word reads 0xFFFFFFFE = 4294967294.
    doubleWord.GetValue(zeros);
    EXPECT_EQ(Write(UnsignedQuadWordNumber(zeros), NumberBase::Decimal), "4294967294");

    RawValue filled;
    // Pre-filling with 0xAA shows that bytes 4 to 7 are left untouched, and a quad word built from
    // them carries AAAAAAAA in its high half.
    filled.fill(0xAA);
    doubleWord.GetValue(filled);
    EXPECT_EQ(filled, (RawValue { 0xFE, 0xFF, 0xFF, 0xFF, 0xAA, 0xAA, 0xAA, 0xAA }));
    EXPECT_EQ(Write(SignedQuadWordNumber(filled), NumberBase::Hexadecimal), "AAAAAAAAFFFFFFFE");
}

TEST(QuadWordRawValue, SignedAndUnsignedShareTheBitPattern)
{
    // The same eight bytes read as -1 when signed and as 2^64 - 1 when unsigned; the bytes
    // themselves come through unchanged.
    const SignedQuadWordNumber minusOne(RawOf(AllOnes));
    RawValue raw {};
    minusOne.GetValue(raw);
    const UnsignedQuadWordNumber top(raw);
    EXPECT_EQ(Write(minusOne, NumberBase::Decimal), "-1");
    EXPECT_EQ(Write(top, NumberBase::Decimal), "18446744073709551615");
    EXPECT_EQ(PatternOf(top), AllOnes);
}

// ---------------------------------------------------------------------------
// Writers: one row per class and value, all three bases.

struct WriteRow {
    const char* name;
    const QuadClass* cls;
    std::uint64_t pattern;
    // binary is a std::string because most expected texts are built by joining Repeat results;
    // decimal and hex are literals.
    std::string binary;
    const char* decimal;
    const char* hex;
};

void PrintTo(const WriteRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuadWriting : public testing::TestWithParam<WriteRow> { };

TEST_P(QuadWriting, WritesEveryBase)
{
    const WriteRow& row = GetParam();
    const auto number = MakeWith(*row.cls, row.pattern);
    EXPECT_EQ(Write(*number, NumberBase::Binary), row.binary);
    EXPECT_EQ(Write(*number, NumberBase::Decimal), row.decimal);
    EXPECT_EQ(Write(*number, NumberBase::Hexadecimal), row.hex);
}

// Binary forms of the row patterns 0x0123456789ABCDEF, 10^19 = 0x8AC7230489E80000, and 10^19 - 1,
// each padded to 64 digits.
const std::string Mixed64 = "0000000100100011010001010110011110001001101010111100110111101111";
const std::string TenToThe19 = "1000101011000111001000110000010010001001111010000000000000000000";
const std::string TenToThe19Less1 =
    "1000101011000111001000110000010010001001111001111111111111111111";

// Binary and hexadecimal are always padded to the full 64 bits; decimal has no padding and shows a
// sign only for the signed class. For example, 10^19 read as signed gives 10^19 - 2^64 =
// -8446744073709551616.
const std::vector<WriteRow> WriteRows = {
    { "SignedZero", &SignedQuad, 0, Repeat('0', 64), "0", "0000000000000000" },
    { "SignedOne", &SignedQuad, 1, Repeat('0', 63) + "1", "1", "0000000000000001" },
    { "SignedMinusOne", &SignedQuad, AllOnes, Repeat('1', 64), "-1", "FFFFFFFFFFFFFFFF" },
    { "SignedMax", &SignedQuad, SignedMax, "0" + Repeat('1', 63), "9223372036854775807",
        "7FFFFFFFFFFFFFFF" },
    { "SignedMin", &SignedQuad, TopBit, "1" + Repeat('0', 63), "-9223372036854775808",
        "8000000000000000" },
    { "SignedMixed", &SignedQuad, 0x0123456789ABCDEFu, Mixed64, "81985529216486895",
        "0123456789ABCDEF" },
    { "SignedDoubleWordMin", &SignedQuad, 0xFFFFFFFF80000000u, Repeat('1', 33) + Repeat('0', 31),
        "-2147483648", "FFFFFFFF80000000" },
    { "SignedBit32", &SignedQuad, 0x100000000u, Repeat('0', 31) + "1" + Repeat('0', 32),
        "4294967296", "0000000100000000" },
    { "SignedLowHalf", &SignedQuad, 0xFFFFFFFFu, Repeat('0', 32) + Repeat('1', 32), "4294967295",
        "00000000FFFFFFFF" },
    { "SignedTenToTheNineteenPattern", &SignedQuad, 0x8AC7230489E80000u, TenToThe19,
        "-8446744073709551616", "8AC7230489E80000" },
    { "UnsignedZero", &UnsignedQuad, 0, Repeat('0', 64), "0", "0000000000000000" },
    { "UnsignedOne", &UnsignedQuad, 1, Repeat('0', 63) + "1", "1", "0000000000000001" },
    { "UnsignedMax", &UnsignedQuad, AllOnes, Repeat('1', 64), "18446744073709551615",
        "FFFFFFFFFFFFFFFF" },
    { "UnsignedTopBit", &UnsignedQuad, TopBit, "1" + Repeat('0', 63), "9223372036854775808",
        "8000000000000000" },
    { "UnsignedSignedMax", &UnsignedQuad, SignedMax, "0" + Repeat('1', 63), "9223372036854775807",
        "7FFFFFFFFFFFFFFF" },
    { "UnsignedTenToTheNineteen", &UnsignedQuad, 0x8AC7230489E80000u, TenToThe19,
        "10000000000000000000", "8AC7230489E80000" },
    { "UnsignedNineteenNines", &UnsignedQuad, 0x8AC7230489E7FFFFu, TenToThe19Less1,
        "9999999999999999999", "8AC7230489E7FFFF" },
    { "UnsignedHighHalfOnes", &UnsignedQuad, 0xFFFFFFFF80000000u, Repeat('1', 33) + Repeat('0', 31),
        "18446744071562067968", "FFFFFFFF80000000" },
};

INSTANTIATE_TEST_SUITE_P(QuadWord, QuadWriting, testing::ValuesIn(WriteRows),
    [](const testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Readers. The signed and the unsigned quad word read every text alike, so
// every row is read by both, each starting from a value of its own so that a
// refusal is seen to leave it alone.

struct Outcome {
    bool accepted;
    std::uint64_t pattern;
};

// An accepted read that must leave exactly this pattern behind.
constexpr Outcome Reads(std::uint64_t pattern)
{
    return { true, pattern };
}
// A negative number, as its 64-bit two's complement pattern.
constexpr Outcome ReadsNegative(std::uint64_t magnitude)
{
    // Wraps modulo 2^64, for example ReadsNegative(5) gives 0xFFFFFFFFFFFFFFFB.
    return { true, 0 - magnitude };
}
// For a refused read the pattern is never used; CheckReading instead expects the value the number
// started with.
constexpr Outcome Refused { false, 0 };

struct ReadRow {
    const char* name;
    // text is a std::string so that rows can be built by joining Repeat results into texts of up
    // to 65 characters.
    std::string text;
    Outcome outcome;
};

void PrintTo(const ReadRow& row, std::ostream* os)
{
    *os << row.name << " \"" << row.text << '"';
}

// Row names become test names, so each name in one instantiation must be unique and made of
// letters and digits only.
std::string RowName(const testing::TestParamInfo<ReadRow>& info)
{
    return info.param.name;
}

void CheckReading(NumberBase base, const ReadRow& row)
{
    // Every row must fit within LongestReadableText; a longer row would test something the reader
    // is never given.
    ASSERT_LE(row.text.size(), static_cast<std::size_t>(LongestReadableText));
    for (const QuadClass* cls : QuadClasses) {
        SCOPED_TRACE(cls->name);
        // The signed class starts at Start and the unsigned one at its complement, so each class
        // has its own value that a refused read must leave in place.
        const std::uint64_t start = cls->isSigned ? Start : ~Start;
        const auto number = MakeWith(*cls, start);
        // The return value signals acceptance; the value left behind is checked separately below.
        EXPECT_EQ(number_by_base::Read(*number, base, row.text.c_str()), row.outcome.accepted);
        if (row.outcome.accepted) {
            ExpectHolds(*number, *cls, row.outcome.pattern);
        } else {
            SCOPED_TRACE("a refused text must leave the value alone");
            ExpectHolds(*number, *cls, start);
        }
    }
}

class QuadBinaryReading : public testing::TestWithParam<ReadRow> { };

TEST_P(QuadBinaryReading, ReadsTheLastSixtyFourBitsOrRefusesTheWholeText)
{
    // A 65-digit text keeps only its last 64 digits, so "1" + 63 zeros + "1" reads as 1. Yet any
    // non-digit, even one in the dropped 65th place, refuses the whole text.
    CheckReading(NumberBase::Binary, GetParam());
}

INSTANTIATE_TEST_SUITE_P(QuadWord, QuadBinaryReading,
    testing::Values(ReadRow { "EmptyReadsZero", "", Reads(0) }, ReadRow { "One", "1", Reads(1) },
        ReadRow { "LeadingZeros", "0000101", Reads(5) },
        ReadRow { "Bit31", "1" + Repeat('0', 31), Reads(0x80000000) },
        ReadRow { "Bit32", "1" + Repeat('0', 32), Reads(0x100000000) },
        ReadRow { "Bit32AndBit0", "1" + Repeat('0', 31) + "1", Reads(0x100000001) },
        ReadRow { "TopBit", "1" + Repeat('0', 63), Reads(TopBit) },
        ReadRow { "AllOnes", Repeat('1', 64), Reads(AllOnes) },
        ReadRow { "Mixed", Mixed64, Reads(0x0123456789ABCDEFu) },
        ReadRow { "SixtyFifthBitDropped", "1" + Repeat('0', 63) + "1", Reads(1) },
        ReadRow { "LongestTextAllOnes", Repeat('1', 65), Reads(AllOnes) },
        ReadRow { "TwoDigit", "2", Refused }, ReadRow { "Minus", "-1", Refused },
        ReadRow { "LeadingBlank", " 1", Refused }, ReadRow { "TrailingBlank", "1 ", Refused },
        ReadRow { "BadDigitBeyondTheQuadWord", "2" + Repeat('1', 64), Refused },
        ReadRow { "BadCharacterAtTheFarEnd", "x" + Repeat('0', 64), Refused }),
    RowName);

class QuadHexadecimalReading : public testing::TestWithParam<ReadRow> { };

TEST_P(QuadHexadecimalReading, ReadsTheLastSixteenDigitsOrRefusesTheWholeText)
{
    // Only the last 16 digits count, in either letter case. "1" followed by 64 zeros keeps 16
    // zeros and reads 0, while the rows also show that neither "0x" nor "$" is accepted here.
    CheckReading(NumberBase::Hexadecimal, GetParam());
}

INSTANTIATE_TEST_SUITE_P(QuadWord, QuadHexadecimalReading,
    testing::Values(ReadRow { "EmptyReadsZero", "", Reads(0) },
        ReadRow { "LowerCase", "a", Reads(10) },
        ReadRow { "NinthDigitKept", "123456789", Reads(0x123456789) },
        ReadRow { "Bit32", "100000000", Reads(0x100000000) },
        ReadRow { "AllDigits", "0123456789abcdef", Reads(0x0123456789ABCDEFu) },
        ReadRow { "MixedCase", "DeadBeefCafeF00d", Reads(0xDEADBEEFCAFEF00Du) },
        ReadRow { "TopBit", "8000000000000000", Reads(TopBit) },
        ReadRow { "AllOnes", "ffffffffffffffff", Reads(AllOnes) },
        ReadRow { "SeventeenthDigitDropped", "F0123456789ABCDEF", Reads(0x0123456789ABCDEFu) },
        ReadRow { "LongestText", Repeat('0', 49) + "0123456789ABCDEF", Reads(0x0123456789ABCDEFu) },
        ReadRow { "LongestTextHighDigitDropped", "1" + Repeat('0', 64), Reads(0) },
        ReadRow { "LetterG", "g", Refused }, ReadRow { "Prefix", "0x10", Refused },
        ReadRow { "Dollar", "$10", Refused }, ReadRow { "Minus", "-1", Refused },
        ReadRow { "BadCharacterAtTheFarEnd", "h" + Repeat('F', 64), Refused }),
    RowName);

class QuadDecimalReading : public testing::TestWithParam<ReadRow> { };

TEST_P(QuadDecimalReading, ReadsTheFirstTwentyCharactersWithinSixtyFourBits)
{
    // Reading stops after 20 characters: a 21st digit is ignored, and so is junk in the 21st
    // place. Leading blanks use up that budget, so 20 blanks push the digit out and leave nothing
    // to read.
    CheckReading(NumberBase::Decimal, GetParam());
}

// Worked limits: "-9223372036854775809" gives 0 - 9223372036854775809 = 9223372036854775807 =
// SignedMax. "$00010000000000000000" cut to 20 characters keeps "$0001" plus 15 zeros, which is
// 0x1000000000000000. "-$ffffffffffffffff" gives 0 - AllOnes = 1.
const std::vector<ReadRow> DecimalRows = {
    { "EmptyReadsZero", "", Reads(0) },
    { "MinusAloneReadsZero", "-", Reads(0) },
    { "MinusZero", "-0", Reads(0) },
    { "One", "1", Reads(1) },
    { "MinusOne", "-1", Reads(AllOnes) },
    { "Plus", "+12", Reads(12) },
    { "LeadingBlank", " 12", Reads(12) },
    { "BlankThenSign", " -5", ReadsNegative(5) },
    // Beyond the double word's bounds, within the quad word's.
    { "DoubleWordMax", "2147483647", Reads(0x7FFFFFFF) },
    { "DoubleWordMaxPlusOne", "2147483648", Reads(0x80000000) },
    { "DoubleWordMin", "-2147483648", Reads(0xFFFFFFFF80000000u) },
    { "TwoToTheThirtyTwo", "4294967296", Reads(0x100000000) },
    { "SignedMax", "9223372036854775807", Reads(SignedMax) },
    { "SignedMaxPlusOne", "9223372036854775808", Reads(TopBit) },
    { "SignedMin", "-9223372036854775808", Reads(TopBit) },
    { "BelowSignedMinWraps", "-9223372036854775809", Reads(SignedMax) },
    { "LargestMagnitude", "18446744073709551615", Reads(AllOnes) },
    { "MagnitudeTooLarge", "18446744073709551616", Refused },
    { "MagnitudeFarTooLarge", "99999999999999999999", Refused },
    { "TwentyDigitsWithLeadingZeros", "00000000000000000012", Reads(12) },
    { "TwentyOneDigitsReadTwenty", "123456789012345678901", Reads(12345678901234567890u) },
    { "MinusLargestMagnitudeCutToTwenty", "-18446744073709551615",
        ReadsNegative(1844674407370955161u) },
    { "JunkBeyondTheReadingLimit", "12345678901234567890x", Reads(12345678901234567890u) },
    { "JunkWithinTheReadingLimit", "1234567890123456789x", Refused },
    { "NineteenBlanksFitTheLimit", Repeat(' ', 19) + "1", Reads(1) },
    { "TwentyBlanksFillTheLimit", Repeat(' ', 20) + "1", Refused },
    { "BlanksCutTheDigits", "   18446744073709551615", Reads(18446744073709551u) },
    { "Hex", "$1F", Reads(31) },
    { "MinusHex", "-$10", ReadsNegative(16) },
    { "HexBeyondThirtyTwoBits", "$100000000", Reads(0x100000000) },
    { "HexTopBit", "$8000000000000000", Reads(TopBit) },
    { "MinusHexTopBit", "-$8000000000000000", Reads(TopBit) },
    { "HexAllOnes", "$FFFFFFFFFFFFFFFF", Reads(AllOnes) },
    { "MinusHexAllOnes", "-$ffffffffffffffff", Reads(1) },
    { "HexLeadingZerosAreFree", "$000FFFFFFFFFFFFFFFF", Reads(AllOnes) },
    { "HexZerosToTheLimit", "$" + Repeat('0', 19), Reads(0) },
    { "HexCutToTheLimit", "$00010000000000000000", Reads(0x1000000000000000u) },
    { "HexBeyondSixtyFourBits", "$10000000000000000", Refused },
    { "MinusHexBeyondSixtyFourBits", "-$1FFFFFFFFFFFFFFFF", Refused },
    { "DollarAlone", "$", Refused },
    { "MinusDollar", "-$", Refused },
    { "PlusAlone", "+", Refused },
    { "BlankThenMinus", " -", Refused },
    { "TrailingBlank", "12 ", Refused },
    { "SignInside", "1-2", Refused },
    { "TwoSigns", "+-1", Refused },
    { "Point", "1.5", Refused },
    { "NotAHexDigit", "$G", Refused },
    { "HexDigitWithoutDollar", "1e3", Refused },
    { "Prefix", "0x10", Refused },
};

// The decimal rows run through the same CheckReading as the others, so each text is read by both
// classes.
INSTANTIATE_TEST_SUITE_P(QuadWord, QuadDecimalReading, testing::ValuesIn(DecimalRows), RowName);

// What the program then shows: both classes read alike and keep all 64 bits,
// with no range check; each shows them in its own signedness.
struct ShownRow {
    // shown is the decimal text the class writes after reading text, not the text it read.
    const char* name;
    const QuadClass* cls;
    const char* text;
    const char* shown;
};

void PrintTo(const ShownRow& row, std::ostream* os)
{
    *os << row.name;
}

class QuadDecimalShown : public testing::TestWithParam<ShownRow> { };

TEST_P(QuadDecimalShown, ShowsTheBitsInTheClassSignedness)
{
    const ShownRow& row = GetParam();
    // A default number starts at zero, and FromDecimal is called directly rather than through
    // number_by_base::Read.
    const auto number = row.cls->make();
    ASSERT_TRUE(number->FromDecimal(row.text));
    EXPECT_EQ(Write(*number, NumberBase::Decimal), row.shown);
}

// Both classes read the same 64 bits, and only writing depends on signedness. For example,
// "9223372036854775808" is 2^63 = TopBit, which the signed class writes as its minimum, and "-1"
// is AllOnes, which the unsigned class writes as 2^64 - 1.
const ShownRow ShownRows[] = {
    { "SignedReadsTheLargestMagnitudeAsMinusOne", &SignedQuad, "18446744073709551615", "-1" },
    { "SignedMinReadsBack", &SignedQuad, "-9223372036854775808", "-9223372036854775808" },
    { "SignedAboveMaxIsNegative", &SignedQuad, "9223372036854775808", "-9223372036854775808" },
    { "SignedBelowMinIsPositive", &SignedQuad, "-9223372036854775809", "9223372036854775807" },
    { "SignedDoubleWordMin", &SignedQuad, "-2147483648", "-2147483648" },
    { "UnsignedMinusOneIsTheTop", &UnsignedQuad, "-1", "18446744073709551615" },
    { "UnsignedSignedMin", &UnsignedQuad, "-9223372036854775808", "9223372036854775808" },
    { "UnsignedHex", &UnsignedQuad, "$FFFFFFFF80000000", "18446744071562067968" },
};

// Each test is named after its row, for instance
// QuadDecimalShown.ShowsTheBitsInTheClassSignedness/UnsignedHex.
INSTANTIATE_TEST_SUITE_P(QuadWord, QuadDecimalShown, testing::ValuesIn(ShownRows),
    [](const testing::TestParamInfo<ShownRow>& info) { return std::string(info.param.name); });

} // namespace
