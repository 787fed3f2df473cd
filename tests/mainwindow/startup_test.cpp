// Start-up: the main window on the stored format and options, what a stored
// format that names no number leads to (error 1, then a signed word to work
// on), and the main window's class registered without its icon when the
// icon cannot be loaded (error 12). Codes reported while the application
// object is being made reach the program's own error box, answered Yes.

#include "main_window_fixture.h"

#include "settings/settings.h"
#include "winsys/faults.h"
#include "winsys/window_class.h"

#include <QLineEdit>
#include <QWidget>

namespace {

using ::PrintTo;

// Builds the list of texts expected from the error boxes when exactly one box is shown for a code;
// for example, Box(12) gives the single entry "Error code = 12. Continue?".
std::vector<std::string> Box(int code)
{
    return { "Error code = " + std::to_string(code) + ". Continue?" };
}

// ---------------------------------------------------------------------------
// The stored format

struct StoredRow {
    // Used by RowName as the name of the test instance.
    const char* name;
    // Text written as the settings file before start-up; the keys it leaves out show the defaults
    // the program falls back on.
    std::string settings;
    Format format;
    // Expected state of the confirm-before-exit option, checked both as the menu mark and as the
    // global flag.
    bool confirm;
    bool saveOnExit;
};

class StoredFormatTest : public MainWindowTest, public testing::WithParamInterface<StoredRow> { };

// After a start on a readable stored format, no error box appears, the fields show zero in that
// format, and the field lengths follow the width. For example, if BitsOf gives 16, the hexadecimal
// field takes 16 / 4 = 4 characters and the binary field takes 16.
TEST_P(StoredFormatTest, OpensOnItWithItsMarksAndZero)
{
    const StoredRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(WriteSettings(row.settings));
    ASSERT_NO_FATAL_FAILURE(Start());

    EXPECT_EQ(errorBoxes.TakeTexts(), std::vector<std::string> {});
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Larchwood Nubex"));
    EXPECT_EQ(CurrentFormat(), row.format);
    EXPECT_EQ(Shown(), TextsOf(row.format, 0));
    EXPECT_EQ(FormatMarksShown(), MarksFor(row.format));
    EXPECT_EQ(MarkOf(ids::ConfirmExitCommand), row.confirm ? Mark::Checked : Mark::Plain);
    EXPECT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), row.saveOnExit ? Mark::Checked : Mark::Plain);
    EXPECT_EQ(ConfirmBeforeExit, row.confirm);
    EXPECT_EQ(SaveSettingsOnExit, row.saveOnExit);
    EXPECT_EQ(Edit(ids::HexadecimalEdit)->maxLength(), BitsOf(row.format) / 4);
    EXPECT_EQ(Edit(ids::BinaryEdit)->maxLength(), BitsOf(row.format));
    // No code may reach the application object's own recorder either, besides the error box
    // checked above.
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// The rows show the fallbacks. "UnsignedWord" has no Length yet opens on a word, and
// "UnsignedByte" writes "no" in lower case and still opens unsigned. A missing ConfirmBeforeExit
// reads as true and a missing SaveSettingsOnExit as false. "DoubleWord" names no IsSigned; the
// same width with IsSigned=No is among the rows that report error 1 below.
INSTANTIATE_TEST_SUITE_P(Files, StoredFormatTest,
    testing::Values(StoredRow { "NoFileAtAll", "", Format::SignedWord, true, false },
        StoredRow { "SignedByte",
            "[Options]\nConfirmBeforeExit=No\n[Type]\nLength=Byte\nIsSigned=Yes\n",
            Format::SignedByte, false, false },
        StoredRow { "UnsignedByte", "[Type]\nLength=Byte\nIsSigned=no\n", Format::UnsignedByte,
            true, false },
        StoredRow { "UnsignedWord", "[Options]\nSaveSettingsOnExit=Yes\n[Type]\nIsSigned=No\n",
            Format::UnsignedWord, true, true },
        StoredRow { "DoubleWord",
            "[Options]\nConfirmBeforeExit=No\nSaveSettingsOnExit=Yes\n[Type]\nLength=DoubleWord\n",
            Format::DoubleWord, false, true }),
    RowName {});

// Start-up without a file stores only General/Version; the Type and Options keys stay absent, so
// defaults are not written back at start.
TEST_F(MainWindowTest, WithoutASettingsFileStartsAndWritesTheVersion)
{
    ASSERT_EQ(SettingsText(), "");
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(Stored("General", "Version"), "2.0.0");
    EXPECT_EQ(Stored("Type", "Length"), std::nullopt);
    EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), std::nullopt);
}

// ---------------------------------------------------------------------------
// A stored format that names no number

struct NoClassRow {
    const char* name;
    // Text appended after the "[Type]" header of the settings file.
    std::string type;
};

class NoNumberClassTest : public MainWindowTest, public testing::WithParamInterface<NoClassRow> { };

TEST_P(NoNumberClassTest, ReportsOneThenWorksOnASignedWord)
{
    ASSERT_NO_FATAL_FAILURE(
        WriteSettings("[Options]\nConfirmBeforeExit=No\n[Type]\n" + GetParam().type));
    ASSERT_NO_FATAL_FAILURE(Start());

    EXPECT_EQ(errorBoxes.TakeTexts(), Box(1));
    ASSERT_EQ(CurrentFormat(), Format::SignedWord);
    EXPECT_EQ(Shown(), TextsOf(Format::SignedWord, 0));
    EXPECT_EQ(FormatMarksShown(), MarksFor(Format::SignedWord));
    // The decimal field is sized by the decimal text of 0x8000 in a signed word, so it fits
    // exactly that many characters.
    EXPECT_EQ(Edit(ids::DecimalEdit)->maxLength(),
        static_cast<int>(DecimalOf(Format::SignedWord, 0x8000).size()));

    // The window works: the buttons, the keyboard and the format commands.
    Click(ids::MinusButton);
    // Minus from zero wraps to all sixteen bits set.
    EXPECT_EQ(Shown(), TextsOf(Format::SignedWord, 0xFFFF));
    // Alt+H sends the typed text to the hexadecimal field, where lower-case "12c" is taken as
    // 0x12C. The decimal field then shows the same value.
    Press(Qt::Key_H, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(Type("12c"));
    EXPECT_EQ(Edit(ids::DecimalEdit)->text().toStdString(), DecimalOf(Format::SignedWord, 0x12C));
    // Narrowing to a byte keeps only the low byte, so 0x12C becomes 0x2C, and keeps the
    // signedness.
    ASSERT_TRUE(Choose(ids::ByteCommand));
    EXPECT_EQ(CurrentFormat(), Format::SignedByte);
    EXPECT_EQ(Shown(), TextsOf(Format::SignedByte, 0x2C));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Unreadable widths: an unsigned double word, an unknown name, "byte" in lower case, and an empty
// value.
INSTANTIATE_TEST_SUITE_P(StoredTypes, NoNumberClassTest,
    testing::Values(NoClassRow { "UnsignedDoubleWord", "Length=DoubleWord\nIsSigned=No\n" },
        NoClassRow { "UnknownWidth", "Length=Nibble\n" },
        NoClassRow { "WidthInOtherCase", "Length=byte\nIsSigned=Yes\n" },
        NoClassRow { "EmptyWidth", "Length=\n" }),
    RowName {});

// Saving then stores the signed word the program works on.
TEST_F(MainWindowTest, AfterErrorOneSaveSettingsNowStoresTheSignedWord)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings("[Type]\nLength=DoubleWord\nIsSigned=No\n"));
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(errorBoxes.TakeTexts(), Box(1));
    ASSERT_TRUE(Choose(ids::SaveSettingsNowCommand));
    // After error 1, saving writes the signed word in place of the stored unsigned double word.
    EXPECT_EQ(Stored("Type", "Length"), "Word");
    EXPECT_EQ(Stored("Type", "IsSigned"), "Yes");
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// ---------------------------------------------------------------------------
// The window class and its icon

TEST_F(MainWindowTest, ClassIsRegisteredWithTheProgramIcon)
{
    // The class must not exist before start, so the checks below see the class this start-up
    // registered.
    ASSERT_FALSE(winsys::IsWindowClassRegistered(ids::MainWindowClass));
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    const winsys::WindowClass* registered = winsys::FindWindowClass(ids::MainWindowClass);
    ASSERT_NE(registered, nullptr);
    EXPECT_TRUE(registered->hasIcon);
    EXPECT_EQ(registered->iconId, ids::ProgramIcon);
    EXPECT_FALSE(Frame()->windowIcon().isNull());
    EXPECT_EQ(errorBoxes.TakeTexts(), std::vector<std::string> {});
}

TEST_F(MainWindowTest, IconThatCannotBeLoadedReportsTwelveAndTheWindowWorks)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings(Format::UnsignedByte));
    // One failure of the next icon load.
    winsys::ArmFault(winsys::Fault::IconLoad, 1);
    ASSERT_NO_FATAL_FAILURE(Start());

    EXPECT_EQ(errorBoxes.TakeTexts(), Box(12));
    const winsys::WindowClass* registered = winsys::FindWindowClass(ids::MainWindowClass);
    ASSERT_NE(registered, nullptr);
    // The class is still registered, only without an icon, and the window works: Plus from 0 gives
    // 1.
    EXPECT_FALSE(registered->hasIcon);
    EXPECT_EQ(CurrentFormat(), Format::UnsignedByte);
    Click(ids::PlusButton);
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedByte, 1));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// The class is registered once: a second window finds it and asks nothing
// of the icon again.
TEST_F(MainWindowTest, ClassRegisteredBeforeIsUsedAsItIs)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    // The first application object goes, but its class stays registered. The fault armed next is
    // therefore never consumed, and the class keeps its icon.
    application.reset();
    ASSERT_TRUE(winsys::IsWindowClassRegistered(ids::MainWindowClass));
    winsys::ArmFault(winsys::Fault::IconLoad, 1);
    ASSERT_NO_FATAL_FAILURE(Start());
    EXPECT_EQ(errorBoxes.TakeTexts(), std::vector<std::string> {});
    EXPECT_TRUE(winsys::FindWindowClass(ids::MainWindowClass)->hasIcon);
}

} // namespace
