// How the bitmap control reads its text: as a resource number in one of its
// written forms, or else as the resource's name.

#include "controls/bitmap_control.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// One way of writing a control's text, with what it must read as.
struct TextRow {
    const char* name;
    const char* text;
    bool isNumber;
    std::uint16_t number; // when isNumber; otherwise the text is the name
};

void PrintTo(const TextRow& row, std::ostream* out)
{
    *out << row.name;
}

// The rows show the accepted forms. Blanks come only before an optional single sign, and a $
// starts hexadecimal digits in either case. A sign or $ with no digits reads as 0. The result
// keeps the low 16 bits, for example "65547" gives 65547 - 65536 = 11 and "-2147483647" gives
// 0x0001. Decimal must fit in 2147483647 either way, so "-2147483648" is a name, and hexadecimal
// is limited to eight digits. In the 0xFF-led form, the next two bytes give the number low byte
// first, and anything after them is ignored.
const TextRow Texts[] = {
    { "Decimal", "11", true, 11 },
    { "LeadingBlanks", "  11", true, 11 },
    { "PlusSign", "+11", true, 11 },
    { "BlanksThenMinusSign", "  -1", true, 0xFFFF },
    { "LeadingZeros", "000000000000011", true, 11 },
    { "Hexadecimal", "$B", true, 11 },
    { "HexadecimalInEitherCase", "$aBc", true, 0xABC },
    { "MinusHexadecimal", "-$1", true, 0xFFFF },
    { "ThreeByteForm", "\xFF\x0B\x00", true, 11 },
    { "ThreeByteFormHighByte", "\xFF\x01\x02", true, 0x0201 },
    { "ThreeByteFormIgnoresWhatFollows", "\xFF\x0B\x01junk", true, 0x010B },
    { "MinusAlone", "-", true, 0 },
    { "PlusAlone", "+", true, 0 },
    { "DollarAlone", "$", true, 0 },
    { "SignAndDollarAlone", "+$", true, 0 },
    { "BlanksAndDollar", "  $", true, 0 },
    { "LowSixteenBitsOfDecimal", "65547", true, 11 },
    { "LargestDecimal", "2147483647", true, 0xFFFF },
    { "LargestNegativeDecimal", "-2147483647", true, 0x0001 },
    { "LargestHexadecimal", "$FFFFFFFF", true, 0xFFFF },
    { "LowSixteenBitsOfHexadecimal", "$1234000B", true, 11 },
    { "Letters", "abc", false, 0 },
    { "LetterThatIsAHexadecimalDigit", "B", false, 0 },
    { "DecimalTooLarge", "99999999999", false, 0 },
    { "DecimalJustTooLarge", "2147483648", false, 0 },
    { "NegativeDecimalJustTooLarge", "-2147483648", false, 0 },
    { "HexadecimalTooLarge", "$100000000", false, 0 },
    { "TrailingBlank", "11 ", false, 0 },
    { "InnerBlank", "1 1", false, 0 },
    { "BlankAfterSign", "- 1", false, 0 },
    { "TabIsNoBlank", "\t11", false, 0 },
    { "TwoSigns", "--1", false, 0 },
    { "NotAHexadecimalDigit", "$G", false, 0 },
    { "DecimalDigitsThenDollar", "1$1", false, 0 },
    { "HashAndDigits", "#11", false, 0 },
    { "Empty", "", false, 0 },
    { "OnlyBlanks", "   ", false, 0 },
};

class ResourceNameText : public testing::TestWithParam<TextRow> { };

TEST_P(ResourceNameText, ReadsAsNumberOrName)
{
    const TextRow& row = GetParam();
    // Uses the text overload.
    const winsys::ResourceName read = ResourceNameFromText(row.text);
    EXPECT_EQ(read.isNumber, row.isNumber);
    if (row.isNumber) {
        EXPECT_EQ(read.number, row.number);
        EXPECT_TRUE(read.name.empty());
    } else {
        // A name keeps the text exactly as given, blanks and all.
        EXPECT_EQ(read.name, row.text);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ResourceNameText, testing::ValuesIn(Texts),
    [](const testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

struct NumberRow {
    const char* name;
    std::uint16_t number;
};

void PrintTo(const NumberRow& row, std::ostream* out)
{
    *out << row.name;
}

class ResourceNameNumber : public testing::TestWithParam<NumberRow> { };

TEST_P(ResourceNameNumber, IsTakenUnchanged)
{
    // Uses the 16-bit number overload, which takes the value as it is.
    const winsys::ResourceName read = ResourceNameFromText(GetParam().number);
    EXPECT_TRUE(read.isNumber);
    EXPECT_EQ(read.number, GetParam().number);
    EXPECT_TRUE(read.name.empty());
}

INSTANTIATE_TEST_SUITE_P(Numbers, ResourceNameNumber,
    testing::Values(
        NumberRow { "Zero", 0 }, NumberRow { "Eleven", 11 }, NumberRow { "Largest", 0xFFFF }),
    [](const testing::TestParamInfo<NumberRow>& info) { return std::string(info.param.name); });

TEST(ResourceNameAbsentText, IsAnEmptyName)
{
    // The cast selects the text overload. Null text gives an empty name, not the number 0.
    const winsys::ResourceName read = ResourceNameFromText(static_cast<const char*>(nullptr));
    EXPECT_FALSE(read.isNumber);
    EXPECT_TRUE(read.name.empty());
}

} // namespace
