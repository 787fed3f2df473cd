// The Format menu: every command on every class of number. The bit pattern
// carries over (narrowing keeps the low bits, widening fills with zeros), a
// change of signedness reads the same bits anew, and the menu and the fields
// follow the new class. Commands the menu greys are delivered anyway, as
// something other than the menu could send them.

#include "main_window_fixture.h"

#include <QLineEdit>

#include <vector>

namespace {

using ::PrintTo;

// What a command does to the number it finds.
enum class Outcome {
    Nothing, // no change, no refresh: a typed text stays as typed
    Redone, // same number; the marks are set again and the fields rewritten
    Replaced, // a number of another class with the same bits
    Refused, // error 1, and nothing changes
};

struct FormatRow {
    const char* name;
    Format from;
    int command;
    Outcome outcome;
    Format to; // Replaced only
};

// Has letters in every width, a sign bit set in the low byte, the low word
// and the whole, and high bits that every narrowing drops.
constexpr std::uint64_t StartPattern = 0xC0DE'5EED'FFFF'80FEu;

std::string LowerCase(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The most characters the number's text in each field can have.
struct Limits {
    int hexadecimal;
    int decimal;
    int binary;

    bool operator==(const Limits&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Limits& limits)
{
    return out << limits.hexadecimal << "/" << limits.decimal << "/" << limits.binary;
}

Limits LimitsOf(Format format)
{
    const std::uint64_t signBit = std::uint64_t { 1 } << (BitsOf(format) - 1);
    // The longest decimal text is the smallest value's (signed) or the greatest's.
    const std::uint64_t longest = IsSignedFormat(format) ? signBit : 2 * signBit - 1;
    return { BitsOf(format) / 4, static_cast<int>(DecimalOf(format, longest).size()),
        BitsOf(format) };
}

class FormatCommandTest : public MainWindowTest, public testing::WithParamInterface<FormatRow> {
protected:
    Limits LimitsShown() const
    {
        return { Edit(ids::HexadecimalEdit)->maxLength(), Edit(ids::DecimalEdit)->maxLength(),
            Edit(ids::BinaryEdit)->maxLength() };
    }
};

TEST_P(FormatCommandTest, ChangesClassValueFieldsAndMarks)
{
    const FormatRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.from));
    // The number's pattern typed into the hexadecimal field in lower case,
    // which the field keeps as typed until it is rewritten.
    const std::string typed = LowerCase(HexadecimalOf(row.from, StartPattern));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
    ASSERT_NO_FATAL_FAILURE(Type(typed.c_str()));
    const std::uint64_t before = LowBits(row.from, StartPattern);
    ASSERT_EQ(CurrentPattern(), before);
    ASSERT_EQ(Edit(ids::HexadecimalEdit)->text().toStdString(), typed);
    ASSERT_EQ(FormatMarksShown(), MarksFor(row.from));

    // The menu offers exactly what it does not grey.
    const Mark item = MarkOf(row.command);
    const bool offered = item != Mark::Greyed && item != Mark::CheckedGreyed;
    EXPECT_EQ(Choose(row.command), offered);
    if (!offered)
        Deliver(row.command);

    switch (row.outcome) {
    case Outcome::Nothing:
    case Outcome::Refused:
        EXPECT_EQ(
            application->TakeCodes(), row.outcome == Outcome::Refused ? Codes { 1 } : Codes {});
        EXPECT_EQ(CurrentFormat(), row.from);
        EXPECT_EQ(CurrentPattern(), before);
        EXPECT_EQ(Edit(ids::HexadecimalEdit)->text().toStdString(), typed);
        EXPECT_EQ(FormatMarksShown(), MarksFor(row.from));
        break;
    case Outcome::Redone:
        EXPECT_EQ(application->TakeCodes(), Codes {});
        EXPECT_EQ(CurrentFormat(), row.from);
        EXPECT_EQ(CurrentPattern(), before);
        EXPECT_EQ(Shown(), TextsOf(row.from, before));
        EXPECT_EQ(FormatMarksShown(), MarksFor(row.from));
        EXPECT_EQ(LimitsShown(), LimitsOf(row.from));
        break;
    case Outcome::Replaced: {
        EXPECT_EQ(application->TakeCodes(), Codes {});
        EXPECT_EQ(CurrentFormat(), row.to);
        // Narrowing keeps the low bits; widening finds zeros above the old ones.
        const std::uint64_t after = LowBits(row.to, before);
        EXPECT_EQ(CurrentPattern(), after);
        EXPECT_EQ(Shown(), TextsOf(row.to, after));
        EXPECT_EQ(FormatMarksShown(), MarksFor(row.to));
        EXPECT_EQ(LimitsShown(), LimitsOf(row.to));
        break;
    }
    }
}

constexpr Format SB = Format::SignedByte;
constexpr Format UB = Format::UnsignedByte;
constexpr Format SW = Format::SignedWord;
constexpr Format UW = Format::UnsignedWord;
constexpr Format DW = Format::DoubleWord;
constexpr Format SQ = Format::SignedQuadWord;
constexpr Format UQ = Format::UnsignedQuadWord;

FormatRow Row(const char* name, Format from, int command, Outcome outcome, Format to)
{
    return { name, from, command, outcome, to };
}
FormatRow Row(const char* name, Format from, int command, Outcome outcome)
{
    return { name, from, command, outcome, from };
}

INSTANTIATE_TEST_SUITE_P(SignedByte, FormatCommandTest,
    testing::Values(Row("SignedDoesNothing", SB, ids::SignedCommand, Outcome::Nothing),
        Row("UnsignedReadsTheSameBits", SB, ids::UnsignedCommand, Outcome::Replaced, UB),
        Row("ByteRedoesMarksAndFields", SB, ids::ByteCommand, Outcome::Redone),
        Row("WordZeroExtends", SB, ids::WordCommand, Outcome::Replaced, SW),
        Row("DoubleWordZeroExtends", SB, ids::DoubleWordCommand, Outcome::Replaced, DW),
        Row("QuadWordZeroExtends", SB, ids::QuadWordCommand, Outcome::Replaced, SQ)),
    RowName {});

INSTANTIATE_TEST_SUITE_P(UnsignedByte, FormatCommandTest,
    testing::Values(Row("SignedReadsTheSameBits", UB, ids::SignedCommand, Outcome::Replaced, SB),
        Row("UnsignedDoesNothing", UB, ids::UnsignedCommand, Outcome::Nothing),
        Row("ByteRedoesMarksAndFields", UB, ids::ByteCommand, Outcome::Redone),
        Row("WordZeroExtends", UB, ids::WordCommand, Outcome::Replaced, UW),
        Row("DoubleWordIsRefused", UB, ids::DoubleWordCommand, Outcome::Refused),
        Row("QuadWordZeroExtends", UB, ids::QuadWordCommand, Outcome::Replaced, UQ)),
    RowName {});

INSTANTIATE_TEST_SUITE_P(SignedWord, FormatCommandTest,
    testing::Values(Row("SignedDoesNothing", SW, ids::SignedCommand, Outcome::Nothing),
        Row("UnsignedReadsTheSameBits", SW, ids::UnsignedCommand, Outcome::Replaced, UW),
        Row("ByteKeepsTheLowBits", SW, ids::ByteCommand, Outcome::Replaced, SB),
        Row("WordRedoesMarksAndFields", SW, ids::WordCommand, Outcome::Redone),
        Row("DoubleWordZeroExtends", SW, ids::DoubleWordCommand, Outcome::Replaced, DW),
        Row("QuadWordZeroExtends", SW, ids::QuadWordCommand, Outcome::Replaced, SQ)),
    RowName {});

INSTANTIATE_TEST_SUITE_P(UnsignedWord, FormatCommandTest,
    testing::Values(Row("SignedReadsTheSameBits", UW, ids::SignedCommand, Outcome::Replaced, SW),
        Row("UnsignedDoesNothing", UW, ids::UnsignedCommand, Outcome::Nothing),
        Row("ByteKeepsTheLowBits", UW, ids::ByteCommand, Outcome::Replaced, UB),
        Row("WordRedoesMarksAndFields", UW, ids::WordCommand, Outcome::Redone),
        Row("DoubleWordIsRefused", UW, ids::DoubleWordCommand, Outcome::Refused),
        Row("QuadWordZeroExtends", UW, ids::QuadWordCommand, Outcome::Replaced, UQ)),
    RowName {});

INSTANTIATE_TEST_SUITE_P(DoubleWord, FormatCommandTest,
    testing::Values(Row("SignedDoesNothing", DW, ids::SignedCommand, Outcome::Nothing),
        Row("UnsignedIsRefused", DW, ids::UnsignedCommand, Outcome::Refused),
        Row("ByteKeepsTheLowBitsSigned", DW, ids::ByteCommand, Outcome::Replaced, SB),
        Row("WordKeepsTheLowBitsSigned", DW, ids::WordCommand, Outcome::Replaced, SW),
        Row("DoubleWordRedoesMarksAndFields", DW, ids::DoubleWordCommand, Outcome::Redone),
        Row("QuadWordZeroExtendsSigned", DW, ids::QuadWordCommand, Outcome::Replaced, SQ)),
    RowName {});

INSTANTIATE_TEST_SUITE_P(SignedQuadWord, FormatCommandTest,
    testing::Values(Row("SignedDoesNothing", SQ, ids::SignedCommand, Outcome::Nothing),
        Row("UnsignedReadsTheSameBits", SQ, ids::UnsignedCommand, Outcome::Replaced, UQ),
        Row("ByteKeepsTheLowBits", SQ, ids::ByteCommand, Outcome::Replaced, SB),
        Row("WordKeepsTheLowBits", SQ, ids::WordCommand, Outcome::Replaced, SW),
        Row("DoubleWordKeepsTheLowBits", SQ, ids::DoubleWordCommand, Outcome::Replaced, DW),
        Row("QuadWordRedoesMarksAndFields", SQ, ids::QuadWordCommand, Outcome::Redone)),
    RowName {});

INSTANTIATE_TEST_SUITE_P(UnsignedQuadWord, FormatCommandTest,
    testing::Values(Row("SignedReadsTheSameBits", UQ, ids::SignedCommand, Outcome::Replaced, SQ),
        Row("UnsignedDoesNothing", UQ, ids::UnsignedCommand, Outcome::Nothing),
        Row("ByteKeepsTheLowBits", UQ, ids::ByteCommand, Outcome::Replaced, UB),
        Row("WordKeepsTheLowBits", UQ, ids::WordCommand, Outcome::Replaced, UW),
        Row("DoubleWordIsRefused", UQ, ids::DoubleWordCommand, Outcome::Refused),
        Row("QuadWordRedoesMarksAndFields", UQ, ids::QuadWordCommand, Outcome::Redone)),
    RowName {});

// Several commands in a row: the pattern is carried from class to class and
// nothing is kept of a width once it has been dropped.
struct ChainRow {
    const char* name;
    Format from;
    std::uint64_t start;
    std::vector<int> commands;
    Format to;
    std::uint64_t pattern;
};

class FormatChainTest : public MainWindowTest, public testing::WithParamInterface<ChainRow> { };

TEST_P(FormatChainTest, CarriesThePatternAlong)
{
    const ChainRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.from));
    SetPattern(row.start);
    for (const int command : row.commands)
        ASSERT_TRUE(Choose(command)) << "item " << command << " is greyed";
    EXPECT_EQ(CurrentFormat(), row.to);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    EXPECT_EQ(Shown(), TextsOf(row.to, row.pattern));
    EXPECT_EQ(FormatMarksShown(), MarksFor(row.to));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(Sequences, FormatChainTest,
    testing::Values(
        // -1 as a byte, then as a word (00FF, 255), then a byte again (-1).
        ChainRow { "MinusOneByteToWordAndBack", SB, 0xFF, { ids::WordCommand, ids::ByteCommand },
            SB, 0xFF },
        ChainRow { "MinusTwoDoubleWordToWordToByte", DW, 0xFFFFFFFE,
            { ids::WordCommand, ids::ByteCommand }, SB, 0xFE },
        ChainRow { "WordBackToDoubleWordLosesTheHighBits", DW, 0xFFFFFFFE,
            { ids::WordCommand, ids::DoubleWordCommand }, DW, 0xFFFE },
        ChainRow { "UnsignedByteSignedAndBack", UB, 200,
            { ids::SignedCommand, ids::UnsignedCommand }, UB, 200 },
        ChainRow { "UnsignedWordToByte", UW, 0xFFFF, { ids::ByteCommand }, UB, 0xFF },
        ChainRow { "UnsignedAfterAWordOfADoubleWord", DW, 0x12348001,
            { ids::WordCommand, ids::UnsignedCommand }, UW, 0x8001 },
        // All 64 bits survive a change of signedness, and the top 32 a trip
        // through the double word do not.
        ChainRow { "QuadWordMinimumUnsignedAndBack", SQ, 0x8000'0000'0000'0000u,
            { ids::UnsignedCommand, ids::SignedCommand }, SQ, 0x8000'0000'0000'0000u },
        ChainRow { "UnsignedQuadWordMaximumSigned", UQ, ~std::uint64_t { 0 },
            { ids::SignedCommand }, SQ, ~std::uint64_t { 0 } },
        ChainRow { "QuadWordThroughDoubleWordLosesTheHighHalf", SQ, 0x0123'4567'89AB'CDEFu,
            { ids::DoubleWordCommand, ids::QuadWordCommand }, SQ, 0x89AB'CDEFu },
        ChainRow { "UnsignedByteToQuadWordStaysUnsigned", UB, 0xFF,
            { ids::QuadWordCommand, ids::ByteCommand }, UB, 0xFF }),
    RowName {});

} // namespace
