// The commands that change or move the number: the "+" and "-" buttons,
// Clear, Copy... and Paste..., given as a user gives them (clicks, the
// accelerators, the menu bar) on the real main window.

#include "main_window_fixture.h"

#include "winsys/faults.h"

#include <QLineEdit>

namespace {

using ::PrintTo;

// ---------------------------------------------------------------------------
// "+" and "-"

struct StepRow {
    const char* name;
    Format format;
    std::uint32_t start;
    int button;
    // Only the sign is read. A positive step expects one added and anything else expects one
    // subtracted, so a row's step has to agree with its button.
    int step; // +1 or -1
};

class QuickChangeTest : public MainWindowTest, public testing::WithParamInterface<StepRow> { };

// Each row sets a start pattern, checks that the window shows exactly that pattern's texts, then
// clicks one button. The three checks after the click then tell apart the step, a wrap at the edge
// of the format, and a change of format.
TEST_P(QuickChangeTest, StepsByOneAndWrapsAroundTheWidth)
{
    const StepRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    SetPattern(row.start);
    // This guards the row. The texts must match the start before the click, so a later match can
    // only come from the click.
    ASSERT_EQ(Shown(), TextsOf(row.format, row.start));

    Click(row.button);

    // The sum is done in 64 bits and then cut by LowBits to the format's width. 0xFF + 1 on an
    // unsigned byte gives 0x100, cut to 0. Adding -1 to 0 wraps the unsigned 64-bit sum to all
    // ones, cut to 0xFFFF on an unsigned word. 0x80000000 - 1 gives 0x7FFFFFFF on a double word.
    const std::uint32_t expected =
        LowBits(row.format, std::uint64_t { row.start } + (row.step > 0 ? 1 : -1));
    EXPECT_EQ(CurrentPattern(), expected);
    EXPECT_EQ(Shown(), TextsOf(row.format, expected));
    // A step never switches the format, not even when the value wraps from the signed maximum to
    // the minimum.
    EXPECT_EQ(CurrentFormat(), row.format);
    // No code is reported by a step, wrapped or not.
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// The rows cover both edges of each 8-, 16- and 32-bit format: 0x7F + 1 on a signed byte is 0x80,
// 0x8000 - 1 on a signed word is 0x7FFF. Two values inside the range show the plain case: 41
// becomes 42 or 40.
INSTANTIATE_TEST_SUITE_P(Buttons, QuickChangeTest,
    testing::Values(StepRow { "PlusOnUnsignedByte255GivesZero", Format::UnsignedByte, 0xFF,
                        ids::PlusButton, 1 },
        StepRow { "MinusOnSignedWordMinimumGivesMaximum", Format::SignedWord, 0x8000,
            ids::MinusButton, -1 },
        StepRow {
            "PlusOnSignedByte127GivesMinus128", Format::SignedByte, 0x7F, ids::PlusButton, 1 },
        StepRow {
            "MinusOnUnsignedWordZeroGives65535", Format::UnsignedWord, 0, ids::MinusButton, -1 },
        StepRow { "PlusOnDoubleWordMinusOneGivesZero", Format::DoubleWord, 0xFFFFFFFF,
            ids::PlusButton, 1 },
        StepRow {
            "MinusOnDoubleWordMinimum", Format::DoubleWord, 0x80000000, ids::MinusButton, -1 },
        StepRow { "PlusWithinTheRange", Format::SignedWord, 41, ids::PlusButton, 1 },
        StepRow { "MinusWithinTheRange", Format::UnsignedByte, 41, ids::MinusButton, -1 }),
    RowName {});

// ---------------------------------------------------------------------------
// Clear

struct ClearRow {
    const char* name;
    Format format;
    // This must show as something other than zero in its format, as the test asserts before
    // clearing.
    std::uint32_t start;
    bool byAccelerator; // Ctrl+Delete, else the Edit menu
};

class ClearTest : public MainWindowTest, public testing::WithParamInterface<ClearRow> { };

// Clear is given either by Ctrl+Delete or from the Edit menu. The number must then be zero in the
// same format, with every field showing zero's texts.
TEST_P(ClearTest, SetsZeroAndRewritesEveryField)
{
    const ClearRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    SetPattern(row.start);
    // A start that already showed zero would let the row pass without Clear doing anything.
    ASSERT_NE(Shown(), TextsOf(row.format, 0));
    // The accelerator is pressed while an edit field has the focus, as a user would press it. The
    // checks show the key still reaches the Clear command.
    ASSERT_NO_FATAL_FAILURE(Focus(ids::DecimalEdit));

    // Choose returns whether the item could be chosen, so a greyed Clear stops the row here.
    if (row.byAccelerator)
        Press(Qt::Key_Delete, Qt::ControlModifier);
    else
        ASSERT_TRUE(Choose(ids::ClearCommand));

    EXPECT_EQ(CurrentPattern(), 0u);
    EXPECT_EQ(Shown(), TextsOf(row.format, 0));
    EXPECT_EQ(CurrentFormat(), row.format);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Each 8-, 16- and 32-bit format is cleared once, from a nonzero start. The rows alternate between
// the accelerator and the menu.
INSTANTIATE_TEST_SUITE_P(EachFormat, ClearTest,
    testing::Values(ClearRow { "SignedByteByCtrlDelete", Format::SignedByte, 0x80, true },
        ClearRow { "UnsignedByteFromTheMenu", Format::UnsignedByte, 0xFF, false },
        ClearRow { "SignedWordByCtrlDelete", Format::SignedWord, 0x1234, true },
        ClearRow { "UnsignedWordFromTheMenu", Format::UnsignedWord, 0xFFFF, false },
        ClearRow { "DoubleWordByCtrlDelete", Format::DoubleWord, 0xDEADBEEF, true }),
    RowName {});

// A typed text the number shows differently: Clear on a number that is
// already zero still rewrites the field.
TEST_F(MainWindowTest, ClearRewritesAFieldThatShowsZeroAsTyped)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedWord));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
    ASSERT_NO_FATAL_FAILURE(Type("0"));
    ASSERT_EQ(Edit(ids::HexadecimalEdit)->text(), QStringLiteral("0"));
    // The number is already zero. A Clear that skipped rewriting the fields when the number did
    // not change would leave the typed "0" and fail the next check.
    Press(Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// ---------------------------------------------------------------------------
// Copy...

struct Base {
    const char* name;
    int choice;
    // This builds the text a base gives for a format and a 64-bit pattern. The dialog choice next
    // to it must name the same base.
    std::string (*text)(Format, std::uint64_t);
};
// Each base pairs the dialog's choice id with the function that builds the expected text.
const Base Hexadecimal { "Hexadecimal", ids::HexadecimalChoice, HexadecimalOf };
const Base Decimal { "Decimal", ids::DecimalChoice, DecimalOf };
const Base Binary { "Binary", ids::BinaryChoice, BinaryOf };

struct CopyRow {
    const char* name;
    Format format;
    // The pattern is 64 bits wide so that the quad word rows fit.
    std::uint64_t pattern;
    Base base;
    // This field gets the focus before the accelerator is pressed.
    int focusedField;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class CopyTest : public MainWindowTest, public testing::WithParamInterface<CopyRow> { };

// The copy dialog is answered with the row's base. The clipboard must then hold that base's text
// and the number must be unchanged.
TEST_P(CopyTest, PutsTheChosenRepresentationOnTheClipboard)
{
    const CopyRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    SetPattern(row.pattern);
    // A known text goes onto the clipboard first, so a copy that did nothing fails the check
    // rather than finding a leftover.
    PutOnClipboard(QStringLiteral("held before"));
    ASSERT_NO_FATAL_FAILURE(Focus(row.focusedField));
    // The focused field has its text selected, as checked here. If the edit control handled the
    // key itself, the clipboard would get that field's text instead of the chosen base. Most rows
    // focus a field whose base differs from the chosen one, so the two can be told apart.
    ASSERT_TRUE(Edit(row.focusedField)->hasSelectedText());

    // The dialog's handler is queued before the key that opens the dialog. Settle after the press
    // lets the expected dialogs be handled before the checks run.
    dialogs.Expect(ids::CopyDialog, DialogPilot::Choose(row.base.choice));
    Press(row.key, row.modifiers);
    dialogs.Settle();

    EXPECT_EQ(ClipboardText().toStdString(), row.base.text(row.format, row.pattern));
    // Copying leaves the number as it was, cut to the format's width.
    EXPECT_EQ(CurrentPattern(), LowBits(row.format, row.pattern));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// The rows mix formats, bases, focused fields and both accelerators, Ctrl+C and Ctrl+Insert. They
// include the extremes ~0 for an unsigned quad word, 1 << 63 for a signed quad word, and
// 0x80000000 for a double word.
INSTANTIATE_TEST_SUITE_P(EachBase, CopyTest,
    testing::Values(CopyRow { "HexadecimalOfSignedByte", Format::SignedByte, 0xFE, Hexadecimal,
                        ids::DecimalEdit, Qt::Key_C, Qt::ControlModifier },
        CopyRow { "DecimalOfSignedByte", Format::SignedByte, 0xFE, Decimal, ids::HexadecimalEdit,
            Qt::Key_C, Qt::ControlModifier },
        CopyRow { "BinaryOfSignedByte", Format::SignedByte, 0xFE, Binary, ids::BinaryEdit,
            Qt::Key_C, Qt::ControlModifier },
        CopyRow { "DecimalOfUnsignedWord", Format::UnsignedWord, 0xFFFE, Decimal, ids::BinaryEdit,
            Qt::Key_C, Qt::ControlModifier },
        CopyRow { "HexadecimalOfDoubleWordByCtrlInsert", Format::DoubleWord, 0x0012ABCD,
            Hexadecimal, ids::DecimalEdit, Qt::Key_Insert, Qt::ControlModifier },
        CopyRow { "DecimalOfDoubleWordMinimumByCtrlInsert", Format::DoubleWord, 0x80000000, Decimal,
            ids::HexadecimalEdit, Qt::Key_Insert, Qt::ControlModifier },
        CopyRow { "BinaryOfSignedWordByCtrlInsert", Format::SignedWord, 0x8001, Binary,
            ids::DecimalEdit, Qt::Key_Insert, Qt::ControlModifier },
        CopyRow { "DecimalOfUnsignedQuadWordMaximum", Format::UnsignedQuadWord, ~0ull, Decimal,
            ids::HexadecimalEdit, Qt::Key_C, Qt::ControlModifier },
        CopyRow { "DecimalOfSignedQuadWordMinimum", Format::SignedQuadWord, 1ull << 63, Decimal,
            ids::BinaryEdit, Qt::Key_C, Qt::ControlModifier },
        CopyRow { "BinaryOfSignedQuadWord", Format::SignedQuadWord, 0x8000'0001'0000'0001u, Binary,
            ids::DecimalEdit, Qt::Key_Insert, Qt::ControlModifier },
        CopyRow { "HexadecimalOfUnsignedQuadWord", Format::UnsignedQuadWord, 0x0123'4567'89AB'CDEFu,
            Hexadecimal, ids::DecimalEdit, Qt::Key_C, Qt::ControlModifier }),
    RowName {});

// The field's selected text is not copied by the edit control: the
// accelerator opens the dialog instead, and Cancel leaves the clipboard alone.
struct CopyKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int focusedField;
};

class CopyCancelTest : public MainWindowTest, public testing::WithParamInterface<CopyKey> { };

TEST_P(CopyCancelTest, LeavesTheClipboardAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    SetPattern(0x0102);
    PutOnClipboard(QStringLiteral("held before"));
    ASSERT_NO_FATAL_FAILURE(Focus(GetParam().focusedField));
    // There is a selection to copy. Had the field copied it on the key, the clipboard would differ
    // from "held before" at the end.
    ASSERT_TRUE(Edit(GetParam().focusedField)->hasSelectedText());

    // The copy dialog opens and is closed with its Cancel button.
    dialogs.Expect(ids::CopyDialog, DialogPilot::ClickOn(ids::Cancel));
    Press(GetParam().key, GetParam().modifiers);
    dialogs.Settle();

    EXPECT_EQ(ClipboardText(), QStringLiteral("held before"));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Ctrl+C is tried in each of the three fields, and Ctrl+Insert in the decimal one.
INSTANTIATE_TEST_SUITE_P(Accelerators, CopyCancelTest,
    testing::Values(
        CopyKey { "CtrlCInHexadecimal", Qt::Key_C, Qt::ControlModifier, ids::HexadecimalEdit },
        CopyKey { "CtrlCInDecimal", Qt::Key_C, Qt::ControlModifier, ids::DecimalEdit },
        CopyKey { "CtrlCInBinary", Qt::Key_C, Qt::ControlModifier, ids::BinaryEdit },
        CopyKey { "CtrlInsertInDecimal", Qt::Key_Insert, Qt::ControlModifier, ids::DecimalEdit }),
    RowName {});

// Copy... from the Edit menu opens the same dialog without any field being focused. Here 0xA5 on
// an unsigned byte, with Binary chosen, must give BinaryOf's text for it.
TEST_F(MainWindowTest, CopyFromTheEditMenuPutsTheChosenText)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedByte));
    SetPattern(0xA5);
    dialogs.Expect(ids::CopyDialog, DialogPilot::Choose(ids::BinaryChoice));
    ASSERT_TRUE(Choose(ids::CopyCommand));
    dialogs.Settle();
    EXPECT_EQ(ClipboardText().toStdString(), BinaryOf(Format::UnsignedByte, 0xA5));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// ---------------------------------------------------------------------------
// Paste...

struct PasteRow {
    const char* name;
    Format format;
    // This text is put on the clipboard as it stands before the paste.
    const char* clipboard;
    Base base;
    std::uint64_t read; // the number the text cut to the format's length reads as
};

class PasteTest : public MainWindowTest, public testing::WithParamInterface<PasteRow> { };

// The paste dialog is answered with the row's base. The number must become the row's read value,
// and the clipboard must keep its text.
TEST_P(PasteTest, ReadsTheClipboardCutToTheLongestTextOfTheBase)
{
    const PasteRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    // This start differs from every row's expected number, so a paste that left the number alone
    // fails the checks.
    SetPattern(0x55555555);
    PutOnClipboard(QString::fromUtf8(row.clipboard));
    // The hexadecimal field has the focus in every row, whatever base the dialog is answered with.
    ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));

    dialogs.Expect(ids::PasteDialog, DialogPilot::Choose(row.base.choice));
    Press(Qt::Key_V, Qt::ControlModifier);
    dialogs.Settle();

    // The read value is cut to the format's width. "-40000" is six characters, the whole length of
    // a signed word's decimal text, so all of it is read. Its 32-bit pattern is 0xFFFF63C0, and
    // the low 16 bits leave 0x63C0.
    EXPECT_EQ(CurrentPattern(), LowBits(row.format, row.read));
    // This compares the values the format reads from the two patterns, not only their bits.
    EXPECT_EQ(ValueOf(row.format, CurrentPattern()), ValueOf(row.format, row.read));
    EXPECT_EQ(Shown(), TextsOf(row.format, row.read));
    EXPECT_EQ(application->TakeCodes(), Codes {});
    // Pasting takes nothing off the clipboard.
    EXPECT_EQ(ClipboardText().toStdString(), row.clipboard);
}

// Each text is cut to the base's longest text for the format before it is read. "-123456789012" on
// a double word keeps "-1234567890". On quad words, "-92233720368547758089" keeps
// "-9223372036854775808", which is 1 << 63, and "184467440737095516159" keeps
// "18446744073709551615", which is ~0. "cafe" is shorter than the cut, so all of it is read, lower
// case included.
INSTANTIATE_TEST_SUITE_P(CutToTheFormat, PasteTest,
    testing::Values(
        // A signed byte's decimal text has at most 4 characters: "1234".
        PasteRow {
            "DecimalOnSignedByteReadsFourCharacters", Format::SignedByte, "12345", Decimal, 1234 },
        // An unsigned byte's has 3: "123", where the number alone would read "1234".
        PasteRow { "DecimalOnUnsignedByteReadsThreeCharacters", Format::UnsignedByte, "12345",
            Decimal, 123 },
        // Two hexadecimal digits "12", where the number alone would keep the last two.
        PasteRow { "HexadecimalOnByteReadsTheFirstTwoDigits", Format::UnsignedByte, "12345",
            Hexadecimal, 0x12 },
        PasteRow { "HexadecimalOnWordReadsTheFirstFourDigits", Format::UnsignedWord, "12345",
            Hexadecimal, 0x1234 },
        PasteRow { "BinaryOnByteReadsTheFirstEightDigits", Format::SignedByte, "101010101", Binary,
            0b10101010 },
        // 33 digits: the first 32 are read, where the number alone would keep the last 32.
        PasteRow { "BinaryOnDoubleWordReadsThirtyTwoDigits", Format::DoubleWord,
            "100000000000000000000000000000001", Binary, 0x80000000 },
        PasteRow { "CharactersBeyondTheCutAreNeverLookedAt", Format::UnsignedByte, "12x",
            Hexadecimal, 0x12 },
        PasteRow { "DecimalOnDoubleWordReadsElevenCharacters", Format::DoubleWord, "-123456789012",
            Decimal, static_cast<std::uint32_t>(-1234567890) },
        PasteRow { "NegativeDecimalOnSignedWord", Format::SignedWord, "-40000", Decimal,
            static_cast<std::uint32_t>(-40000) },
        PasteRow {
            "LowerCaseHexadecimalOnDoubleWord", Format::DoubleWord, "cafe", Hexadecimal, 0xCAFE },
        PasteRow { "EmptyTextGivesZero", Format::SignedWord, "", Decimal, 0 },
        // A quad word's lengths: 64 binary digits, 16 hexadecimal, 20 decimal.
        PasteRow { "BinaryOnQuadWordReadsSixtyFourDigits", Format::UnsignedQuadWord,
            "10000000000000000000000000000000000000000000000000000000000000011", Binary,
            0x8000'0000'0000'0001u },
        PasteRow { "HexadecimalOnQuadWordReadsSixteenDigits", Format::SignedQuadWord,
            "FEDCBA98765432107", Hexadecimal, 0xFEDC'BA98'7654'3210u },
        PasteRow { "DecimalOnSignedQuadWordReadsTwentyCharacters", Format::SignedQuadWord,
            "-92233720368547758089", Decimal, 1ull << 63 },
        PasteRow { "DecimalOnUnsignedQuadWordReadsTwentyCharacters", Format::UnsignedQuadWord,
            "184467440737095516159", Decimal, ~0ull }),
    RowName {});

// Shift+Insert and the Edit menu paste as Ctrl+V does.
TEST_F(MainWindowTest, ShiftInsertAndTheEditMenuPasteLikeCtrlV)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedWord));
    // The binary field has the focus, and "321" is read in decimal, giving 321 on an unsigned
    // word.
    PutOnClipboard(QStringLiteral("321"));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::BinaryEdit));
    dialogs.Expect(ids::PasteDialog, DialogPilot::Choose(ids::DecimalChoice));
    Press(Qt::Key_Insert, Qt::ShiftModifier);
    dialogs.Settle();
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 321));

    // The second paste comes from the Edit menu with a new text. "7f" read in hexadecimal gives
    // 0x7F, and the focus is not moved.
    PutOnClipboard(QStringLiteral("7f"));
    dialogs.Expect(ids::PasteDialog, DialogPilot::Choose(ids::HexadecimalChoice));
    ASSERT_TRUE(Choose(ids::PasteCommand));
    dialogs.Settle();
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0x7F));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// A typed "ff" that the hexadecimal field shows as typed, the number being 255.
class PasteRefusedTest : public MainWindowTest {
protected:
    // The hexadecimal field is left showing the typed "ff" while the number is 0xFF. A later check
    // can then tell fields that were rewritten to the format's text for 255 from fields left as
    // typed. An ASSERT inside this void helper only returns from the helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void StartWithTypedText()
    {
        ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedWord));
        ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
        ASSERT_NO_FATAL_FAILURE(Type("ff"));
        ASSERT_EQ(CurrentPattern(), 0xFFu);
        ASSERT_EQ(Edit(ids::HexadecimalEdit)->text(), QStringLiteral("ff"));
    }
};

struct RefusedRow {
    const char* name;
    const char* clipboard;
    Base base;
};

class PasteNoNumberTest : public PasteRefusedTest,
                          public testing::WithParamInterface<RefusedRow> { };

// A text that reads as no number in the chosen base is refused. One code 16 is reported, the
// number stays 0xFF, and the fields are rewritten.
TEST_P(PasteNoNumberTest, ReportsSixteenKeepsTheNumberAndRewritesTheFields)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    PutOnClipboard(QString::fromUtf8(GetParam().clipboard));

    dialogs.Expect(ids::PasteDialog, DialogPilot::Choose(GetParam().base.choice));
    Press(Qt::Key_V, Qt::ControlModifier);
    dialogs.Settle();

    EXPECT_EQ(application->TakeCodes(), Codes { 16 });
    EXPECT_EQ(CurrentPattern(), 0xFFu);
    // The typed "ff" is gone: every field shows the format's own text for 255.
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0xFF));
}

// Each bad character falls in the part of the text that is read. On an unsigned word, "twelve" is
// cut to five decimal characters and still starts with a letter. "12 " is short enough that its
// blank is read. "$FF" keeps its prefix within four hexadecimal digits.
INSTANTIATE_TEST_SUITE_P(EachBase, PasteNoNumberTest,
    testing::Values(RefusedRow { "WordsInDecimal", "twelve", Decimal },
        RefusedRow { "NonDigitInHexadecimal", "12G", Hexadecimal },
        RefusedRow { "TwoInBinary", "102", Binary },
        RefusedRow { "PrefixInHexadecimal", "$FF", Hexadecimal },
        RefusedRow { "TrailingBlankInDecimal", "12 ", Decimal }),
    RowName {});

// What the user sees of it: the notice, whatever closes it, and no question.
struct NoticeAnswer {
    const char* name;
    // This action is run on the notice to close it.
    DialogPilot::Action answer;
};

class PasteNoticeTest : public PasteRefusedTest,
                        public testing::WithParamInterface<NoticeAnswer> { };

TEST_P(PasteNoticeTest, ShowsCantPasteAndGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    // This is set before the paste so that the refused paste brings up the notice, which the
    // second queued handler expects.
    application->showPasteNotice = true;
    PutOnClipboard(QStringLiteral("no number"));

    std::string caption;
    // The handlers run in the order they are queued: the paste dialog is answered first, then the
    // notice's caption is read while it is open.
    dialogs.Expect(ids::PasteDialog, DialogPilot::Choose(ids::DecimalChoice))
        .Expect(ids::PasteNoticeDialog, [&caption](QWidget* dialog) {
            caption = dialog->windowTitle().toStdString();
            // GetParam is a static member of the parameter interface, so the lambda can call it
            // without capturing this.
            GetParam().answer(dialog);
        });
    Press(Qt::Key_V, Qt::ControlModifier);
    dialogs.Settle();

    EXPECT_EQ(caption, "Can't paste !");
    EXPECT_EQ(application->TakeCodes(), Codes { 16 });
    // Apart from the notice, no error box is shown.
    EXPECT_EQ(errorBoxes.TakeTexts(), std::vector<std::string> {});
    EXPECT_EQ(CurrentPattern(), 0xFFu);
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0xFF));
    // The main window is still there however the notice was closed, including by Escape or the
    // close box.
    EXPECT_NE(application->MainWindow(), nullptr);
}

// The notice is closed by its Ok button, Enter, Escape and the close box in turn.
INSTANTIATE_TEST_SUITE_P(Closing, PasteNoticeTest,
    testing::Values(NoticeAnswer { "Ok", DialogPilot::ClickOn(ids::Ok) },
        NoticeAnswer { "Enter", DialogPilot::PressKey(Qt::Key_Return) },
        NoticeAnswer { "Escape", DialogPilot::PressKey(Qt::Key_Escape) },
        NoticeAnswer { "CloseBox", DialogPilot::CloseBox }),
    RowName {});

// When the clipboard gives no text (it reports why), nothing is parsed:
// the number stays, and the fields are rewritten all the same.
struct ClipboardFault {
    const char* name;
    winsys::Fault fault;
    // These are the codes expected for the clipboard failure: 5 when it cannot be opened, 1 when
    // it cannot be locked.
    Codes codes;
};

class PasteWithoutTextTest : public PasteRefusedTest,
                             public testing::WithParamInterface<ClipboardFault> { };

TEST_P(PasteWithoutTextTest, KeepsTheNumberAndRewritesTheFields)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    // "1234" is a valid hexadecimal number, so only the clipboard failure keeps it from being
    // pasted.
    PutOnClipboard(QStringLiteral("1234"));

    dialogs.Expect(ids::PasteDialog, [this](QWidget* dialog) {
        // The failure is armed inside the handler, once the paste dialog is open. Clipboard use by
        // the key press or the dialog's opening is therefore not hit, only what follows the
        // choice.
        winsys::ArmFault(GetParam().fault, 1);
        DialogPilot::Choose(ids::HexadecimalChoice)(dialog);
    });
    Press(Qt::Key_V, Qt::ControlModifier);
    dialogs.Settle();

    // The row's codes are reported, and no code 16, since no text was read.
    EXPECT_EQ(application->TakeCodes(), GetParam().codes);
    EXPECT_EQ(CurrentPattern(), 0xFFu);
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0xFF));
}

INSTANTIATE_TEST_SUITE_P(ClipboardFails, PasteWithoutTextTest,
    testing::Values(ClipboardFault { "CannotOpen", winsys::Fault::ClipboardOpen, { 5 } },
        ClipboardFault { "CannotLock", winsys::Fault::ClipboardLock, { 1 } }),
    RowName {});

// The accelerators open the dialog; the field does not paste by itself.
// Cancelled, the command changes nothing; the field the dialog took the
// focus from shows the number's own text, as any field once left does.
struct PasteKey {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class PasteCancelTest : public PasteRefusedTest, public testing::WithParamInterface<PasteKey> { };

TEST_P(PasteCancelTest, ChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    // A valid text is on the clipboard, so only the Cancel keeps the number at 0xFF.
    PutOnClipboard(QStringLiteral("1234"));
    dialogs.Expect(ids::PasteDialog, DialogPilot::ClickOn(ids::Cancel));
    Press(GetParam().key, GetParam().modifiers);
    dialogs.Settle();
    EXPECT_EQ(CurrentPattern(), 0xFFu);
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0xFF));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Both paste accelerators are cancelled in turn.
INSTANTIATE_TEST_SUITE_P(Accelerators, PasteCancelTest,
    testing::Values(PasteKey { "CtrlV", Qt::Key_V, Qt::ControlModifier },
        PasteKey { "ShiftInsert", Qt::Key_Insert, Qt::ShiftModifier }),
    RowName {});

// While the clipboard holds no text, Paste... is greyed and its keystrokes
// do nothing: no dialog, no report, no change.
struct NoTextRow {
    const char* name;
    bool picture; // a picture only, else nothing at all
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class PasteGreyedTest : public MainWindowTest, public testing::WithParamInterface<NoTextRow> { };

// With no text on the clipboard, the paste keys open no dialog, report nothing and leave the
// number at 77.
TEST_P(PasteGreyedTest, KeystrokeDoesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    SetPattern(77);
    // Paste... is enabled while there is text, and greyed once it has gone.
    PutOnClipboard(QStringLiteral("12"));
    // Clear is chosen through the menu bar before Paste...'s mark is read, while text is on the
    // clipboard. Clear also zeroes the number, which is why 77 is set again afterwards.
    ASSERT_TRUE(Choose(ids::ClearCommand));
    // Plain means Paste... is enabled while the clipboard holds "12".
    ASSERT_EQ(MarkOf(ids::PasteCommand), Mark::Plain);
    SetPattern(77);
    if (GetParam().picture)
        PutPictureOnClipboard();
    else
        EmptyClipboard();
    // This guards the row: neither a picture nor an empty clipboard may count as text.
    ASSERT_FALSE(ClipboardHasText());
    ASSERT_NO_FATAL_FAILURE(Focus(ids::DecimalEdit));

    Press(GetParam().key, GetParam().modifiers);

    // No dialog at all was opened by the key.
    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_EQ(MarkOf(ids::PasteCommand), Mark::Greyed);
    EXPECT_EQ(CurrentPattern(), 77u);
    EXPECT_EQ(Shown(), TextsOf(Format::SignedWord, 77));
    EXPECT_EQ(application->TakeCodes(), Codes {});
    // Nor can it be chosen from the menu.
    EXPECT_FALSE(Choose(ids::PasteCommand));
}

// Both keys are tried on an empty clipboard, and Ctrl+V also on a clipboard holding only a
// picture.
INSTANTIATE_TEST_SUITE_P(Keystrokes, PasteGreyedTest,
    testing::Values(NoTextRow { "CtrlVOnEmptyClipboard", false, Qt::Key_V, Qt::ControlModifier },
        NoTextRow { "ShiftInsertOnEmptyClipboard", false, Qt::Key_Insert, Qt::ShiftModifier },
        NoTextRow { "CtrlVWithOnlyAPicture", true, Qt::Key_V, Qt::ControlModifier }),
    RowName {});

} // namespace
