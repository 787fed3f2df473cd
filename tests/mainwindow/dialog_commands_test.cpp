// Bit mask... (104) opens the bit mask of the number's width and rewrites
// the fields whatever the answer; About... (901) opens the About box and
// changes nothing. A dialog that cannot be made is reported (-2) and counts
// as cancelled, whichever command wanted it.

#include "main_window_fixture.h"

#include "settings/settings.h"
#include "winsys/faults.h"

#include <QAbstractButton>
#include <QLineEdit>

namespace {

using ::PrintTo;

struct BitMaskRow {
    const char* name;
    Format format;
    int templateId;
    // The bit is a box index from 0 upward, below the format's width.
    int toggledBit; // clicked before OK; -1: Cancel
};

class BitMaskCommandTest : public MainWindowTest,
                           public testing::WithParamInterface<BitMaskRow> { };

// Typed lower case, the value survives in the number, but the fields turn upper case only if the
// dialog's end rewrites them, whether it was cancelled or not.
TEST_P(BitMaskCommandTest, OpensTheMaskOfTheWidthAndRewritesTheFields)
{
    const BitMaskRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    // A pattern typed in lower case, which only a rewrite turns upper case.
    const std::uint64_t pattern = LowBits(row.format, 0x7E57'0B17'A5C3'E1FBu);
    std::string typed = HexadecimalOf(row.format, pattern);
    for (char& c : typed)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
    ASSERT_NO_FATAL_FAILURE(Type(typed.c_str()));
    // Checks that typing alone set the number, so any later change comes from the dialog.
    ASSERT_EQ(CurrentPattern(), pattern);

    std::vector<int> boxes;
    std::uint64_t shownBits = 0;
    dialogs.Expect(row.templateId, [&](QWidget* dialog) {
        // One box per bit, each starting as the number's bit.
        for (int bit = 0; bit < 64; ++bit)
            if (QWidget* box = DialogPilot::Control(dialog, ids::FirstBitCheckBox + bit)) {
                boxes.push_back(bit);
                if (static_cast<QAbstractButton*>(box)->isChecked())
                    shownBits |= std::uint64_t { 1 } << bit;
            }
        if (row.toggledBit < 0) {
            DialogPilot::Click(dialog, ids::Cancel);
            return;
        }
        // One box is toggled and then OK is clicked; for UnsignedByte with bit 7, 0x80 is flipped.
        DialogPilot::Click(dialog, ids::FirstBitCheckBox + row.toggledBit);
        DialogPilot::Click(dialog, ids::Ok);
    });
    ASSERT_TRUE(Choose(ids::BitMaskCommand));
    dialogs.Settle();

    // everyBit holds 0 to the width minus 1, so boxes must match it exactly: no gaps and no extra
    // boxes.
    std::vector<int> everyBit(static_cast<std::size_t>(BitsOf(row.format)));
    for (std::size_t bit = 0; bit < everyBit.size(); ++bit)
        everyBit[bit] = static_cast<int>(bit);
    EXPECT_EQ(boxes, everyBit);
    EXPECT_EQ(shownBits, pattern);
    // Cancel keeps the pattern; otherwise one bit is flipped, such as pattern ^ (1 << 12) for
    // UnsignedWordBitTwelve.
    const std::uint64_t expected =
        row.toggledBit < 0 ? pattern : pattern ^ (std::uint64_t { 1 } << row.toggledBit);
    EXPECT_EQ(CurrentPattern(), expected);
    // Fields equal the upper-case texts of the value, which proves the rewrite.
    EXPECT_EQ(Shown(), TextsOf(row.format, expected));
    EXPECT_EQ(CurrentFormat(), row.format);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(ByWidth, BitMaskCommandTest,
    testing::Values(
        BitMaskRow { "SignedByteCancel", Format::SignedByte, ids::ByteBitMaskDialog, -1 },
        BitMaskRow { "UnsignedByteTopBit", Format::UnsignedByte, ids::ByteBitMaskDialog, 7 },
        BitMaskRow { "SignedWordCancel", Format::SignedWord, ids::WordBitMaskDialog, -1 },
        BitMaskRow { "UnsignedWordBitTwelve", Format::UnsignedWord, ids::WordBitMaskDialog, 12 },
        BitMaskRow { "DoubleWordCancel", Format::DoubleWord, ids::DoubleWordBitMaskDialog, -1 },
        BitMaskRow { "DoubleWordTopBit", Format::DoubleWord, ids::DoubleWordBitMaskDialog, 31 },
        BitMaskRow {
            "SignedQuadWordCancel", Format::SignedQuadWord, ids::QuadWordBitMaskDialog, -1 },
        BitMaskRow {
            "SignedQuadWordTopBit", Format::SignedQuadWord, ids::QuadWordBitMaskDialog, 63 },
        BitMaskRow { "UnsignedQuadWordBitThirtyTwo", Format::UnsignedQuadWord,
            ids::QuadWordBitMaskDialog, 32 }),
    RowName {});

TEST_F(MainWindowTest, BitMaskClosedByEscapeStillRewritesTheFields)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedWord));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
    // Typed lower case; Escape ends the mask dialog, yet the fields must show the texts of 0xBEEF.
    ASSERT_NO_FATAL_FAILURE(Type("beef"));
    dialogs.Expect(ids::WordBitMaskDialog, DialogPilot::PressKey(Qt::Key_Escape));
    ASSERT_TRUE(Choose(ids::BitMaskCommand));
    dialogs.Settle();
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0xBEEF));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

struct AboutRow {
    const char* name;
    DialogPilot::Action answer;
};

class AboutCommandTest : public MainWindowTest, public testing::WithParamInterface<AboutRow> { };

// The About box is closed four ways, and none of them may change the fields, the number, the
// settings or the main window.
TEST_P(AboutCommandTest, OpensTheAboutBoxAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedByte));
    SetPattern(0x9C);
    ASSERT_NO_FATAL_FAILURE(Focus(ids::DecimalEdit));
    const FieldTexts before = Shown();
    const std::string settings = SettingsText();

    std::string caption;
    dialogs.Expect(ids::AboutDialog, [&](QWidget* dialog) {
        caption = dialog->windowTitle().toStdString();
        // The main window takes no input meanwhile: a click on "+" is lost.
        Click(ids::PlusButton);
        GetParam().answer(dialog);
    });
    ASSERT_TRUE(Choose(ids::AboutCommand));
    dialogs.Settle();

    EXPECT_EQ(caption, "About Larchwood Nubex");
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(CurrentPattern(), 0x9Cu);
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_NE(application->MainWindow(), nullptr);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(Closing, AboutCommandTest,
    testing::Values(AboutRow { "Ok", DialogPilot::ClickOn(ids::Ok) },
        AboutRow { "Enter", DialogPilot::PressKey(Qt::Key_Return) },
        AboutRow { "Escape", DialogPilot::PressKey(Qt::Key_Escape) },
        AboutRow { "CloseBox", DialogPilot::CloseBox }),
    RowName {});

// ---------------------------------------------------------------------------
// No memory left for the dialog: ExecuteModal reports -2 and gives 2.

class DialogCannotBeMadeTest : public MainWindowTest {
protected:
    // The hexadecimal field shows "ff" as typed; the number is 255.
    void StartWithTypedText(const std::string& options = "[Options]\nConfirmBeforeExit=No\n")
    {
        // Confirm exit is off by default, so the window can close without a question.
        ASSERT_NO_FATAL_FAILURE(WriteSettings(options + SettingsFor(Format::UnsignedWord)));
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
        ASSERT_NO_FATAL_FAILURE(Type("ff"));
        ASSERT_EQ(Edit(ids::HexadecimalEdit)->text(), QStringLiteral("ff"));
    }
    // Arms a memory reserve fault for one use, so the next dialog cannot be made.
    static void NoMemoryForTheNextDialog() { winsys::ArmFault(winsys::Fault::MemoryReserve, 1); }
};

// Ctrl+C reports -2, and the clipboard and the field keep their old text.
TEST_F(DialogCannotBeMadeTest, CopyLeavesTheClipboardAlone)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    PutOnClipboard(QStringLiteral("held before"));
    NoMemoryForTheNextDialog();
    Press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(application->TakeCodes(), Codes { -2 });
    EXPECT_EQ(ClipboardText(), QStringLiteral("held before"));
    EXPECT_EQ(Edit(ids::HexadecimalEdit)->text(), QStringLiteral("ff"));
}

// Ctrl+V reports -2, and the clipboard's "1" is neither read into the number nor written into the
// field.
TEST_F(DialogCannotBeMadeTest, PasteReadsNothingAndRewritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    PutOnClipboard(QStringLiteral("1"));
    NoMemoryForTheNextDialog();
    Press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(application->TakeCodes(), Codes { -2 });
    EXPECT_EQ(CurrentPattern(), 0xFFu);
    EXPECT_EQ(Edit(ids::HexadecimalEdit)->text(), QStringLiteral("ff"));
}

// The mask dialog fails with -2, yet the typed "ff" is rewritten as the texts of 0xFF.
TEST_F(DialogCannotBeMadeTest, BitMaskStillRewritesTheFields)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText());
    NoMemoryForTheNextDialog();
    ASSERT_TRUE(Choose(ids::BitMaskCommand));
    EXPECT_EQ(application->TakeCodes(), Codes { -2 });
    EXPECT_EQ(CurrentPattern(), 0xFFu);
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedWord, 0xFF));
}

// Choosing the command reports -2, yet the flag is turned off, its menu mark becomes plain, and
// nothing is written to the settings.
TEST_F(DialogCannotBeMadeTest, TurningSaveOnExitOffStoresNothing)
{
    ASSERT_NO_FATAL_FAILURE(
        StartWithTypedText("[Options]\nConfirmBeforeExit=No\nSaveSettingsOnExit=Yes\n"));
    const std::string settings = SettingsText();
    NoMemoryForTheNextDialog();
    ASSERT_TRUE(Choose(ids::SaveSettingsOnExitCommand));
    EXPECT_EQ(application->TakeCodes(), Codes { -2 });
    EXPECT_FALSE(SaveSettingsOnExit);
    EXPECT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Plain);
    EXPECT_EQ(SettingsText(), settings);
}

// With Confirm exit on, Alt+X needs the question; it cannot be made, and a dialog that cannot be
// made counts as cancelled, so the window stays.
TEST_F(DialogCannotBeMadeTest, ClosingWithConfirmExitIsRefused)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTypedText("[Options]\nConfirmBeforeExit=Yes\n"));
    bool stayed = false;
    EXPECT_TRUE(RunUntilClosed([&] {
        NoMemoryForTheNextDialog();
        Press(Qt::Key_X, Qt::AltModifier);
        stayed = application->MainWindow() && Frame()->isVisible();
    }));
    EXPECT_TRUE(stayed);
    EXPECT_EQ(application->TakeCodes(), Codes { -2 });
}

} // namespace
