// What a field shows and accepts: after set-up and after a change of format
// it shows the number's text and accepts as many characters as the format's
// longest text in its base. Also the edit control refusing a limit or a
// selection.

#include "field_test.h"

#include "number/current_number.h"
#include "recorder.h"
#include "winsys/faults.h"
#include "winsys/message_box.h"

#include <QLineEdit>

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

// The longest text a format allows in each base.
struct Limits {
    int hexadecimal;
    int decimal;
    int binary;

    int Of(Which which) const
    {
        // Any field that is neither hexadecimal nor decimal takes the binary limit.
        return which == Which::Hexadecimal ? hexadecimal
            : which == Which::Decimal      ? decimal
                                           : binary;
    }
};

struct ClassLimits {
    const char* name;
    NumberMaker number;
    Limits limits;
};

class SetUpTest : public FieldTest, public testing::WithParamInterface<ClassLimits> { };

// The edit's own limit and the field's TextLimit must agree. After opening, no refresh is set to
// be skipped and each field has a context menu.
TEST_P(SetUpTest, FieldsShowTheNumberAndAcceptItsLongestText)
{
    ASSERT_NO_FATAL_FAILURE(Open(GetParam().number()));
    ExpectFieldsShowTheNumber();
    for (Which which : AllFields) {
        const int limit = GetParam().limits.Of(which);
        EXPECT_EQ(Edit(which).maxLength(), limit) << which;
        EXPECT_EQ(Field(which).TextLimit, limit) << which;
        EXPECT_FALSE(Field(which).SkipNextRefresh) << which;
        ASSERT_NE(Field(which).ContextMenu, nullptr) << which;
    }
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// Decimal limits cover the sign: 4 for "-128", 3 for "255", 11 for "-2147483648", and 20 for both
// "-9223372036854775808" and "18446744073709551615". Binary limits equal the width.
INSTANTIATE_TEST_SUITE_P(EachClass, SetUpTest,
    testing::Values(
        ClassLimits { "SignedByte", [] { return NumberOf<SignedByteNumber>(0x80); }, { 2, 4, 8 } },
        ClassLimits {
            "UnsignedByte", [] { return NumberOf<UnsignedByteNumber>(0xFF); }, { 2, 3, 8 } },
        ClassLimits {
            "SignedWord", [] { return NumberOf<SignedWordNumber>(0x8000); }, { 4, 6, 16 } },
        ClassLimits {
            "UnsignedWord", [] { return NumberOf<UnsignedWordNumber>(0xFFFF); }, { 4, 5, 16 } },
        ClassLimits {
            "DoubleWord", [] { return NumberOf<DoubleWordNumber>(0x80000000); }, { 8, 11, 32 } },
        ClassLimits { "SignedQuadWord",
            [] { return NumberOf<SignedQuadWordNumber>(0x8000'0000'0000'0000u); }, { 16, 20, 64 } },
        ClassLimits { "UnsignedQuadWord", [] { return NumberOf<UnsignedQuadWordNumber>(~0ull); },
            { 16, 20, 64 } }),
    [](const auto& info) { return std::string(info.param.name); });

// A change of format replaces the number; the next refresh sets the new
// limit together with the new text.
struct FormatChange {
    const char* name;
    NumberMaker from;
    NumberMaker to;
    Limits limits;
};

class FormatChangeTest : public FieldTest, public testing::WithParamInterface<FormatChange> { };

TEST_P(FormatChangeTest, RefreshSetsTheNewLimitWithTheNewText)
{
    ASSERT_NO_FATAL_FAILURE(Open(GetParam().from()));
    // Replacing the number alone changes nothing shown; UpdateFields is what refreshes all three
    // fields.
    CurrentNumber = GetParam().to();
    window->UpdateFields();
    ExpectFieldsShowTheNumber();
    for (Which which : AllFields) {
        EXPECT_EQ(Edit(which).maxLength(), GetParam().limits.Of(which)) << which;
        EXPECT_EQ(Field(which).TextLimit, GetParam().limits.Of(which)) << which;
    }
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// Limits shrink as well as grow: QuadWordToByte goes from 16, 20, 64 to 2, 3, 8.
INSTANTIATE_TEST_SUITE_P(FormatCommands, FormatChangeTest,
    testing::Values(FormatChange { "WordToByte", [] { return NumberOf<SignedWordNumber>(0x1205); },
                        [] { return NumberOf<SignedByteNumber>(0x05); }, { 2, 4, 8 } },
        FormatChange { "ByteToDoubleWord", [] { return NumberOf<UnsignedByteNumber>(0xFF); },
            [] { return NumberOf<DoubleWordNumber>(0xFF); }, { 8, 11, 32 } },
        FormatChange { "SignedToUnsignedByte", [] { return NumberOf<SignedByteNumber>(0x80); },
            [] { return NumberOf<UnsignedByteNumber>(0x80); }, { 2, 3, 8 } },
        FormatChange { "DoubleWordToUnsignedWord",
            [] { return NumberOf<DoubleWordNumber>(0xFFFF1234); },
            [] { return NumberOf<UnsignedWordNumber>(0x1234); }, { 4, 5, 16 } },
        FormatChange { "DoubleWordToQuadWord",
            [] { return NumberOf<DoubleWordNumber>(0xFFFF1234); },
            [] { return NumberOf<SignedQuadWordNumber>(0xFFFF1234); }, { 16, 20, 64 } },
        FormatChange { "QuadWordToByte",
            [] { return NumberOf<UnsignedQuadWordNumber>(0xFEDC'BA98'7654'3210u); },
            [] { return NumberOf<UnsignedByteNumber>(0x10); }, { 2, 3, 8 } }),
    [](const auto& info) { return std::string(info.param.name); });

// --- the edit control refusing a limit or a selection ---

struct LimitCase {
    const char* name;
    bool refused;
    std::uint16_t length;
    int limitAfter; // of the hexadecimal field of a signed word, which starts at 4
    Codes codes;
};

class SetTextLimitTest : public FieldTest, public testing::WithParamInterface<LimitCase> { };

TEST_P(SetTextLimitTest, TextLimitFollowsWhatTheControlAccepted)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x12)));
    // The armed fault makes the control refuse the limit that follows.
    if (GetParam().refused)
        winsys::ArmFault(winsys::Fault::EditLimitText, 1);
    Field(Which::Hexadecimal).SetTextLimit(GetParam().length);
    EXPECT_EQ(Field(Which::Hexadecimal).TextLimit, GetParam().limitAfter);
    EXPECT_EQ(Edit(Which::Hexadecimal).maxLength(), GetParam().limitAfter);
    EXPECT_EQ(Recorder().TakeCodes(), GetParam().codes);
}

// An accepted limit is taken as asked, even 9, longer than the format's 4. A refused one keeps 4
// and records code 2.
INSTANTIATE_TEST_SUITE_P(AcceptedOrRefused, SetTextLimitTest,
    testing::Values(LimitCase { "Accepted", false, 3, 3, {} },
        LimitCase { "AcceptedLonger", false, 9, 9, {} },
        LimitCase { "Refused", true, 3, 4, { 2 } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldTest, RefreshWritesTheTextWhenTheLimitIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x12)));
    CurrentNumber = NumberOf<SignedByteNumber>(0x34);
    winsys::ArmFault(winsys::Fault::EditLimitText, 1);
    // With the limit refused, TextLimit keeps the word's 16 and code 2 is recorded, yet the byte's
    // text 0x34 is still written as "00110100".
    Field(Which::Binary).Refresh();
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ 2 }));
    EXPECT_EQ(Text(Which::Binary), "00110100");
    EXPECT_EQ(Field(Which::Binary).TextLimit, 16);
}

TEST_F(FieldTest, SelectAllTextSelectsUpToTheLimitOrReportsFour)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<DoubleWordNumber>(0xCAFE)));
    QLineEdit& edit = Edit(Which::Decimal);
    edit.deselect();
    Field(Which::Decimal).SelectAllText();
    // 0xCAFE is 51966 in decimal, so the whole text is selected.
    EXPECT_EQ(edit.selectedText().toStdString(), "51966");
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});

    edit.deselect();
    // A refused selection records code 4 and leaves nothing selected.
    winsys::ArmFault(winsys::Fault::EditSelect, 1);
    Field(Which::Decimal).SelectAllText();
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ 4 }));
    EXPECT_FALSE(edit.hasSelectedText());
}

TEST_F(FieldTest, OtherCodesGoToTheApplicationUnchanged)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x12)));
    Scribble();
    // These codes are passed on unchanged and in order; none of them rewrites the scribbled field.
    for (std::int16_t code : { -2, 2, 16 })
        Field(Which::Binary).ReportError(code);
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ -2, 2, 16 }));
    // Only code 3 rewrites the field.
    EXPECT_EQ(Text(Which::Binary), "-");
}

TEST_F(FieldTest, CodeThreeBeepsAndRewritesTheField)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x12)));
    Scribble();
    const int beepsBefore = winsys::BeepsSoFar();
    // Code 3 beeps once and rewrites only the binary field, as 0x12 in 16 digits. The hexadecimal
    // field keeps its scribble, and nothing is recorded.
    Field(Which::Binary).ReportError(3);
    EXPECT_EQ(winsys::BeepsSoFar() - beepsBefore, 1);
    EXPECT_EQ(Text(Which::Binary), "0000000000010010");
    EXPECT_EQ(Text(Which::Hexadecimal), "-");
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

} // namespace
