// The commands of a field's context menu and the right click that opens it:
// Copy puts the number's own text in the field's base on the clipboard,
// Paste reads up to 33 characters of the clipboard in that base, Bit mask
// runs the dialog of the number's width; Paste and Bit mask rewrite all
// three fields.

#include "field_test.h"

#include "number/current_number.h"
#include "popup_probe.h"
#include "recorder.h"
#include "resources/ids.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <string>

namespace {

// Table rows show as their names in the test output.
template <class Row>
requires requires(const Row& row)
{
    // The constraint limits this overload to rows that have a name member, so other types keep
    // googletest's own printing.
    row.name;
}
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

std::string ClipboardContents()
{
    return QGuiApplication::clipboard()->text().toStdString();
}

void SetClipboard(const std::optional<std::string>& text)
{
    // An empty optional clears the clipboard so that it reports no text at all.
    if (text)
        QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
    else
        QGuiApplication::clipboard()->clear();
}

// --- Copy ---

struct CopyCase {
    const char* name;
    NumberMaker number;
    Which field;
    // Typing changes the number itself: the unsigned byte starts at 0, yet after "-1" it copies
    // "255".
    const char* typed; // typed into the field first: what it shows is not what it copies
    const char* copied;
};

class CopyTest : public FieldTest, public testing::WithParamInterface<CopyCase> { };

// The field is emptied before typing so it shows exactly the typed text; the copy must then differ
// from it where the number's own form differs.
TEST_P(CopyTest, PutsTheNumbersOwnTextOnTheClipboard)
{
    const CopyCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.number()));
    SetText(row.field, "");
    Type(row.field, row.typed);
    Command(row.field, ids::FieldCopyCommand);
    EXPECT_EQ(ClipboardContents(), row.copied);
    // Copy leaves the field as typed; it does not rewrite it in the number's form.
    EXPECT_EQ(Text(row.field), row.typed);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// "007" copies "7", "ff" copies "FF", and "101" in a word's binary field copies all 16 digits with
// leading zeros.
INSTANTIATE_TEST_SUITE_P(EachField, CopyTest,
    testing::Values(CopyCase { "DecimalWithLeadingZeros",
                        [] { return NumberOf<SignedWordNumber>(0); }, Which::Decimal, "007", "7" },
        CopyCase { "HexadecimalInLowerCase", [] { return NumberOf<UnsignedByteNumber>(0); },
            Which::Hexadecimal, "ff", "FF" },
        CopyCase { "BinaryWithoutLeadingZeros", [] { return NumberOf<SignedWordNumber>(0); },
            Which::Binary, "101", "0000000000000101" },
        CopyCase { "DecimalOfUnsignedByte", [] { return NumberOf<UnsignedByteNumber>(0); },
            Which::Decimal, "-1", "255" }),
    [](const auto& info) { return std::string(info.param.name); });

// --- Paste ---

const std::string ThirtyTwoZeros(32, '0');

struct PasteCase {
    const char* name;
    NumberMaker number;
    Which field;
    // An empty optional is the clipboard holding no text.
    std::optional<std::string> clipboard; // nullopt: the clipboard holds nothing
    // The expected bit pattern of the current number after the paste.
    std::uint64_t pattern;
    // The codes the recorder must collect, empty when the paste succeeds.
    Codes codes;
};

class PasteTest : public FieldTest, public testing::WithParamInterface<PasteCase> { };

TEST_P(PasteTest, ReadsTheClipboardInTheFieldsBaseAndRewritesAllFields)
{
    const PasteCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.number()));
    SetClipboard(row.clipboard);
    // Scribbling the fields first makes ExpectFieldsShowTheNumber prove that every field was
    // rewritten, even when the paste is refused.
    Scribble();
    const int updatesBefore = window->UpdateCount();
    Command(row.field, ids::FieldPasteCommand);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    EXPECT_EQ(Recorder().TakeCodes(), row.codes);
    // Exactly one window update per paste, whether the text was accepted or not.
    EXPECT_EQ(window->UpdateCount() - updatesBefore, 1);
    ExpectFieldsShowTheNumber();
}

// "-5" in a signed byte reads as two's complement 0xFB. Text that is no number in the field's base
// keeps the value and records 16; an empty clipboard records 6.
INSTANTIATE_TEST_SUITE_P(ClipboardTexts, PasteTest,
    testing::Values(
        PasteCase { "HexadecimalShownInItsOwnForm", [] { return NumberOf<UnsignedByteNumber>(0); },
            Which::Hexadecimal, "ff", 0xFF, {} },
        PasteCase { "DecimalText", [] { return NumberOf<SignedByteNumber>(0); }, Which::Decimal,
            "-5", 0xFB, {} },
        PasteCase { "BinaryText", [] { return NumberOf<SignedWordNumber>(0); }, Which::Binary,
            "1111", 0xF, {} },
        // 33 characters are read: the last digit read is the 33rd, and the
        // refused characters after it are never seen.
        PasteCase { "BinaryReadsThirtyThreeCharacters",
            [] { return NumberOf<UnsignedByteNumber>(0); }, Which::Binary,
            ThirtyTwoZeros + "1" + "2222", 1, {} },
        PasteCase { "HexadecimalReadsThirtyThreeCharacters",
            [] { return NumberOf<SignedWordNumber>(0); }, Which::Hexadecimal,
            ThirtyTwoZeros + "A" + "xyz", 0xA, {} },
        PasteCase { "NotANumberKeepsTheValue", [] { return NumberOf<SignedWordNumber>(0x1234); },
            Which::Hexadecimal, "hello", 0x1234, { 16 } },
        PasteCase { "DecimalTextInBinaryFieldIsNoNumber",
            [] { return NumberOf<SignedWordNumber>(0x1234); }, Which::Binary, "12", 0x1234,
            { 16 } },
        // The clipboard reports that it has no text; there is nothing to read.
        PasteCase { "EmptyClipboardKeepsTheValue",
            [] { return NumberOf<SignedWordNumber>(0x1234); }, Which::Decimal, std::nullopt, 0x1234,
            { 6 } },
        // A quad word reads up to 65 characters: its 64 binary digits whole,
        // and the 65th still read.
        PasteCase { "QuadWordBinaryReadsSixtyFourDigits",
            [] { return NumberOf<SignedQuadWordNumber>(0); }, Which::Binary,
            "1" + ThirtyTwoZeros + std::string(30, '0') + "1", 0x8000'0000'0000'0001u, {} },
        PasteCase { "QuadWordBinaryReadsSixtyFiveCharacters",
            [] { return NumberOf<UnsignedQuadWordNumber>(0); }, Which::Binary,
            "01" + std::string(62, '0') + "1" + "2222", 0x8000'0000'0000'0001u, {} },
        PasteCase { "QuadWordHexadecimalText", [] { return NumberOf<UnsignedQuadWordNumber>(0); },
            Which::Hexadecimal, "ffffffffffffffff", ~0ull, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// --- Bit mask ---

struct BitMaskCase {
    const char* name;
    NumberMaker number;
    // Equal to the number's width in bits: 8, 16, 32 or 64.
    int boxes; // the check boxes of the dialog for the number's width
    const char* tick; // a box to click before closing, or none
    const char* closeWith; // the button that ends the dialog
    std::uint64_t pattern;
};

class BitMaskTest : public FieldTest, public testing::WithParamInterface<BitMaskCase> { };

TEST_P(BitMaskTest, RunsTheDialogOfTheWidthThenRewritesAllFields)
{
    const BitMaskCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.number()));
    Scribble();

    int boxes = -1;
    bool closed = false;
    // The zero-delay timer is queued before the command and fires inside the dialog's modal loop.
    // The references it captures therefore stay valid. If no modal dialog is active when it fires,
    // nothing is clicked and `closed` stays false.
    QTimer::singleShot(0, qApp, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        // The boxes are counted before any is ticked; the count does not depend on the tick.
        boxes = static_cast<int>(dialog->findChildren<QCheckBox*>().size());
        for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
            if (row.tick && box->text() == QString::fromUtf8(row.tick))
                box->click();
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QString::fromUtf8(row.closeWith)) {
                closed = true;
                button->click();
            }
    });
    Command(Which::Binary, ids::FieldBitMaskCommand);
    // Gives any events still queued after the command returns their turn before the checks.
    QCoreApplication::processEvents();

    EXPECT_TRUE(closed);
    EXPECT_EQ(boxes, row.boxes);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    ExpectFieldsShowTheNumber();
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// Ticking a box sets that bit: 0x50 becomes 0x51 and 1 becomes 0x80000001. Cancel keeps the
// pattern whatever the width.
INSTANTIATE_TEST_SUITE_P(EachWidth, BitMaskTest,
    testing::Values(BitMaskCase { "ByteCancelled", [] { return NumberOf<SignedByteNumber>(0x50); },
                        8, nullptr, "Cancel", 0x50 },
        BitMaskCase { "WordCancelled", [] { return NumberOf<UnsignedWordNumber>(0x1234); }, 16,
            nullptr, "Cancel", 0x1234 },
        BitMaskCase { "DoubleWordCancelled", [] { return NumberOf<DoubleWordNumber>(0x12345678); },
            32, nullptr, "Cancel", 0x12345678 },
        BitMaskCase { "ByteWithBitZeroTicked", [] { return NumberOf<UnsignedByteNumber>(0x50); }, 8,
            "Bit 0", "OK", 0x51 },
        BitMaskCase { "DoubleWordWithBitThirtyOneTicked",
            [] { return NumberOf<DoubleWordNumber>(1); }, 32, "Bit 31", "OK", 0x80000001 },
        BitMaskCase { "QuadWordCancelled",
            [] { return NumberOf<UnsignedQuadWordNumber>(0xFEDC'BA98'7654'3210u); }, 64, nullptr,
            "Cancel", 0xFEDC'BA98'7654'3210u },
        BitMaskCase { "QuadWordWithBitSixtyThreeTicked",
            [] { return NumberOf<SignedQuadWordNumber>(1); }, 64, "Bit 63", "OK",
            0x8000'0000'0000'0001u }),
    [](const auto& info) { return std::string(info.param.name); });

// --- the right click ---

struct RightClickCase {
    const char* name;
    Which field;
    std::optional<std::string> clipboard;
    QPoint at;
    std::vector<PopupItem> items;
    // A null choice closes the menu without running any item.
    const char* choose; // or none
    // Copying 0x1234 from the decimal field leaves "4660"; otherwise the clipboard keeps what was
    // set.
    std::string clipboardAfter;
    // The expected bit pattern of the current number once the menu has closed.
    std::uint32_t pattern;
};

class RightClickTest : public FieldTest, public testing::WithParamInterface<RightClickCase> { };

TEST_P(RightClickTest, FocusesSelectsAndOpensTheMenuAtTheClick)
{
    const RightClickCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x1234)));
    SetClipboard(row.clipboard);
    // The focus is first put on another field, hexadecimal unless the clicked field is itself
    // hexadecimal. The click must then take the focus itself.
    const Which other = row.field == Which::Decimal ? Which::Hexadecimal : Which::Decimal;
    Field(other).TakeFocus();
    QLineEdit& edit = Edit(row.field);
    ASSERT_FALSE(edit.hasFocus());
    // Clearing the selection first means a full selection seen while the menu is open can only
    // come from the right click.
    edit.deselect();
    const std::string wholeText = Text(row.field);

    bool focused = false;
    QString selected;
    PopupProbe probe;
    // Runs while the menu is open, so it sees focus and selection as they stand during the menu,
    // before any choice.
    probe.WhileOpen([&] {
        focused = QApplication::focusWidget() == &edit;
        selected = edit.selectedText();
    });
    // The choice is set before arming, so the probe is ready before the click opens the menu.
    if (row.choose)
        probe.Choose(row.choose);
    probe.Arm();
    QTest::mouseClick(&edit, Qt::RightButton, Qt::NoModifier, row.at);
    probe.Settle();

    ASSERT_TRUE(probe.Opened());
    EXPECT_EQ(probe.Items(), row.items);
    // The menu opens at the click point, mapped from the field to screen coordinates.
    EXPECT_EQ(probe.Position(), edit.mapToGlobal(row.at));
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected.toStdString(), wholeText);
    EXPECT_EQ(ClipboardContents(), row.clipboardAfter);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// Only the binary field has the separator and Bit mask item. Paste is disabled when the clipboard
// holds nothing. Pasting "1111" into the binary field gives 0xF.
INSTANTIATE_TEST_SUITE_P(EachField, RightClickTest,
    testing::Values(RightClickCase { "DecimalFieldClosed", Which::Decimal, "77", QPoint(7, 5),
                        { Item("&Copy"), Item("&Paste") }, nullptr, "77", 0x1234 },
        RightClickCase { "BinaryFieldWithEmptyClipboard", Which::Binary, std::nullopt,
            QPoint(20, 3),
            { Item("&Copy"), Item("&Paste", false), Separator(), Item("Bit &mask...") }, nullptr,
            "", 0x1234 },
        RightClickCase { "DecimalFieldCopyChosen", Which::Decimal, std::nullopt, QPoint(4, 6),
            { Item("&Copy"), Item("&Paste", false) }, "&Copy", "4660", 0x1234 },
        RightClickCase { "BinaryFieldPasteChosen", Which::Binary, "1111", QPoint(30, 8),
            { Item("&Copy"), Item("&Paste"), Separator(), Item("Bit &mask...") }, "&Paste", "1111",
            0xF }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
