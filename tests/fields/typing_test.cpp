// Typing into a field: after every character the field reads its whole text
// into the number and the other two fields are rewritten, while the field
// itself keeps what was typed. A text that is no number beeps once and puts
// the number's text back; it never reaches the application.

#include "field_test.h"

#include "number/current_number.h"
#include "recorder.h"
#include "winsys/message_box.h"

#include <QLineEdit>

#include <string>

namespace {

// Table rows show as their names in the test output.
template <class Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

struct TypingCase {
    const char* name;
    NumberMaker number;
    Which field;
    const char* before; // the field's text just before typing; the number is not read from it
    std::string keys; // '\b' is Backspace
    std::string after;
    std::uint64_t pattern; // the number afterwards
    int beeps;
};

class TypingTest : public FieldTest, public testing::WithParamInterface<TypingCase> { };

TEST_P(TypingTest, ReadsTheTextAfterEveryCharacter)
{
    const TypingCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.number()));
    SetText(row.field, row.before);
    Scribble(row.field);
    const int beepsBefore = winsys::BeepsSoFar();

    Type(row.field, row.keys);

    EXPECT_EQ(Text(row.field), row.after);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    EXPECT_EQ(winsys::BeepsSoFar() - beepsBefore, row.beeps);
    ExpectFieldsShowTheNumber(row.field);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
    for (Which which : AllFields)
        EXPECT_FALSE(Field(which).SkipNextRefresh) << which;
}

INSTANTIATE_TEST_SUITE_P(Characters, TypingTest,
    testing::Values(TypingCase { "HexadecimalLowerCaseStaysAsTyped",
                        [] { return NumberOf<UnsignedByteNumber>(0); }, Which::Hexadecimal, "",
                        "ff", "ff", 0xFF, 0 },
        TypingCase { "HexadecimalDigitAppended", [] { return NumberOf<SignedWordNumber>(0x12); },
            Which::Hexadecimal, "12", "3", "123", 0x123, 0 },
        TypingCase { "HexadecimalLetterGBeepsAndRestores",
            [] { return NumberOf<SignedWordNumber>(0xAB); }, Which::Hexadecimal, "AB", "G", "00AB",
            0xAB, 1 },
        TypingCase { "BinaryDigitsTyped", [] { return NumberOf<UnsignedByteNumber>(0); },
            Which::Binary, "", "101", "101", 5, 0 },
        TypingCase { "BinaryTwoBeepsAndRestores", [] { return NumberOf<UnsignedByteNumber>(5); },
            Which::Binary, "101", "2", "00000101", 5, 1 },
        TypingCase { "DecimalLeadingZerosStay", [] { return NumberOf<SignedWordNumber>(0); },
            Which::Decimal, "", "007", "007", 7, 0 },
        TypingCase { "DecimalMinusAloneStays", [] { return NumberOf<SignedByteNumber>(5); },
            Which::Decimal, "", "-", "-", 0, 0 },
        TypingCase { "DecimalNegativeByte", [] { return NumberOf<SignedByteNumber>(0); },
            Which::Decimal, "", "-128", "-128", 0x80, 0 },
        TypingCase { "DecimalPointBeepsAndRestores", [] { return NumberOf<SignedWordNumber>(12); },
            Which::Decimal, "12", ".", "12", 12, 1 },
        TypingCase { "EachRefusedCharacterBeepsOnce", [] { return NumberOf<SignedWordNumber>(12); },
            Which::Decimal, "12", "xy", "12", 12, 2 },
        TypingCase { "BackspaceToEmptyMakesZero", [] { return NumberOf<UnsignedByteNumber>(0x0A); },
            Which::Hexadecimal, "0A", "\b\b", "", 0, 0 },
        TypingCase { "BackspaceLeavesMinusInDecimal",
            [] { return NumberOf<SignedWordNumber>(0xFFFB); }, Which::Decimal, "-5", "\b", "-", 0,
            0 },
        TypingCase { "BackspaceInBinary", [] { return NumberOf<UnsignedByteNumber>(0xFF); },
            Which::Binary, "11111111", "\b", "1111111", 0x7F, 0 },
        // The control refuses the character at the limit; the text is read all the same.
        TypingCase { "CharacterAtLimitRefusedButTextReRead",
            [] { return NumberOf<SignedByteNumber>(0x10); }, Which::Hexadecimal, "7F", "1", "7F",
            0x7F, 0 },
        TypingCase { "DecimalAtLimitOfUnsignedByte", [] { return NumberOf<UnsignedByteNumber>(0); },
            Which::Decimal, "", "2559", "255", 0xFF, 0 },
        TypingCase { "DoubleWordTakesEightHexadecimalDigits",
            [] { return NumberOf<DoubleWordNumber>(0); }, Which::Hexadecimal, "", "12345678",
            "12345678", 0x12345678, 0 },
        // A quad word's fields take its whole text and refuse one more.
        TypingCase { "QuadWordTakesSixtyFourBinaryDigits",
            [] { return NumberOf<UnsignedQuadWordNumber>(0); }, Which::Binary, "",
            "1" + std::string(62, '0') + "1" + "1", "1" + std::string(62, '0') + "1",
            0x8000'0000'0000'0001u, 0 },
        TypingCase { "QuadWordTakesSixteenHexadecimalDigits",
            [] { return NumberOf<SignedQuadWordNumber>(0); }, Which::Hexadecimal, "",
            "fedcba98765432100", "fedcba9876543210", 0xFEDC'BA98'7654'3210u, 0 },
        TypingCase { "QuadWordDecimalMinimum", [] { return NumberOf<SignedQuadWordNumber>(0); },
            Which::Decimal, "", "-92233720368547758089", "-9223372036854775808",
            0x8000'0000'0000'0000u, 0 },
        TypingCase { "UnsignedQuadWordDecimalMaximum",
            [] { return NumberOf<UnsignedQuadWordNumber>(0); }, Which::Decimal, "",
            "18446744073709551615", "18446744073709551615", ~0ull, 0 },
        TypingCase { "QuadWordLetterBeepsAndRestores",
            [] { return NumberOf<UnsignedQuadWordNumber>(0xAB); }, Which::Binary, "10101011", "2",
            std::string(56, '0') + "10101011", 0xAB, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// A field that receives the focus selects its whole text, so typing
// replaces it.
class FocusTest : public FieldTest, public testing::WithParamInterface<Which> { };

TEST_P(FocusTest, TakeFocusSelectsTheWholeText)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x0101)));
    const Which field = GetParam();
    const Which other = field == Which::Decimal ? Which::Binary : Which::Decimal;
    Field(other).TakeFocus();
    ASSERT_TRUE(Edit(other).hasFocus());

    Field(field).TakeFocus();

    EXPECT_TRUE(Edit(field).hasFocus());
    EXPECT_FALSE(Edit(field).text().isEmpty());
    EXPECT_EQ(Edit(field).selectedText(), Edit(field).text());
    Type(field, "1");
    EXPECT_EQ(Text(field), "1");
    EXPECT_EQ(CurrentPattern(), 1u);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(EachField, FocusTest, testing::ValuesIn(AllFields), [](const auto& info) {
    switch (info.param) {
    case Which::Hexadecimal:
        return "Hexadecimal";
    case Which::Decimal:
        return "Decimal";
    case Which::Binary:
        break;
    }
    return "Binary";
});

} // namespace
