// The Options menu: Confirm exit toggles its flag and mark and writes
// nothing; Save settings now writes the options and the format; turning
// Save settings on exit off asks whether to store that at once, turning it
// on asks nothing.

#include "main_window_fixture.h"

#include "settings/settings.h"
#include "winsys/faults.h"

#include <QWidget>

namespace {

using ::PrintTo;

// This is the text the settings file uses for a flag.
std::string YesNo(bool value)
{
    return value ? "Yes" : "No";
}

// This builds a whole settings file. OptionsFile(true, false, f) gives
// "[Options]\nConfirmBeforeExit=Yes\nSaveSettingsOnExit=No\n" followed by SettingsFor(f).
std::string OptionsFile(bool confirm, bool saveOnExit, Format format)
{
    return "[Options]\nConfirmBeforeExit=" + YesNo(confirm) +
        "\nSaveSettingsOnExit=" + YesNo(saveOnExit) + "\n" + SettingsFor(format);
}

// ---------------------------------------------------------------------------
// Confirm exit

class ConfirmExitTest : public MainWindowTest, public testing::WithParamInterface<bool> { };

// Confirm exit is toggled twice from the state the file gives. Each choice flips the flag and its
// mark and leaves the file's bytes unchanged.
TEST_P(ConfirmExitTest, TogglesFlagAndMarkAndWritesNothing)
{
    const bool initially = GetParam();
    // The file is written before Start so that the program loads it. Saving on exit is off, so the
    // end adds nothing either.
    ASSERT_NO_FATAL_FAILURE(WriteSettings(OptionsFile(initially, false, Format::SignedWord)));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(ConfirmBeforeExit, initially);
    ASSERT_EQ(MarkOf(ids::ConfirmExitCommand), initially ? Mark::Checked : Mark::Plain);
    // This snapshot of the file is what every toggle must leave unchanged.
    const std::string settings = SettingsText();

    // The second toggle brings the option back to its start, so both directions are checked.
    for (const bool expected : { !initially, initially }) {
        ASSERT_TRUE(Choose(ids::ConfirmExitCommand));
        EXPECT_EQ(ConfirmBeforeExit, expected);
        EXPECT_EQ(MarkOf(ids::ConfirmExitCommand), expected ? Mark::Checked : Mark::Plain);
        EXPECT_EQ(SettingsText(), settings);
    }
    // Toggling Confirm exit leaves Save settings on exit unchecked.
    EXPECT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Plain);
    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(FromEitherState, ConfirmExitTest, testing::Values(false, true),
    [](const auto& info) { return info.param ? "On" : "Off"; });

// ---------------------------------------------------------------------------
// Save settings now

struct SaveRow {
    const char* name;
    Format stored; // the format in the file at start
    std::vector<int> commands; // given before saving
    Format format; // what the program has then
    // This is the confirm flag expected after the commands. The start file has no
    // ConfirmBeforeExit key, and rows that do not toggle it expect it on, which the ASSERT checks
    // before saving.
    bool confirm;
};

class SaveNowTest : public MainWindowTest, public testing::WithParamInterface<SaveRow> { };

TEST_P(SaveNowTest, WritesOptionsAndFormat)
{
    const SaveRow& row = GetParam();
    // Saving on exit is on, so that its value is written as "Yes".
    ASSERT_NO_FATAL_FAILURE(
        WriteSettings("[Options]\nSaveSettingsOnExit=Yes\n" + SettingsFor(row.stored)));
    ASSERT_NO_FATAL_FAILURE(Start());
    // The commands are chosen in order, and a greyed item stops the row with its id in the
    // message.
    for (const int command : row.commands)
        ASSERT_TRUE(Choose(command)) << "item " << command << " is greyed";
    ASSERT_EQ(CurrentFormat(), row.format);
    ASSERT_EQ(ConfirmBeforeExit, row.confirm);
    // Version is read before the save, so the later check shows the save left it as it was, absent
    // or not.
    const std::optional<std::string> version = Stored("General", "Version");

    ASSERT_TRUE(Choose(ids::SaveSettingsNowCommand));

    const int bits = BitsOf(row.format);
    // The expected Length text follows from the width: 8 bits is "Byte", 16 is "Word", and
    // anything else "DoubleWord". The rows only use 8-, 16- and 32-bit formats.
    EXPECT_EQ(Stored("Type", "Length"), bits == 8 ? "Byte" : bits == 16 ? "Word" : "DoubleWord");
    EXPECT_EQ(Stored("Type", "IsSigned"), YesNo(IsSignedFormat(row.format)));
    EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), YesNo(row.confirm));
    // "Yes" is expected because the start file has saving on exit on.
    EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), "Yes");
    EXPECT_EQ(Stored("General", "Version"), version);
    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Leaving a double word for Byte lands on a signed byte. Byte followed by Unsigned from a signed
// word gives an unsigned byte.
INSTANTIATE_TEST_SUITE_P(Formats, SaveNowTest,
    testing::Values(SaveRow { "AsLoaded", Format::UnsignedWord, {}, Format::UnsignedWord, true },
        SaveRow { "UnsignedByteChosen", Format::SignedWord,
            { ids::ByteCommand, ids::UnsignedCommand }, Format::UnsignedByte, true },
        SaveRow { "DoubleWordChosen", Format::SignedByte, { ids::DoubleWordCommand },
            Format::DoubleWord, true },
        SaveRow { "SignedByteFromDoubleWord", Format::DoubleWord, { ids::ByteCommand },
            Format::SignedByte, true },
        SaveRow { "ConfirmExitTurnedOff", Format::SignedWord, { ids::ConfirmExitCommand },
            Format::SignedWord, false },
        SaveRow { "SignedWordAndConfirmOff", Format::UnsignedWord,
            { ids::SignedCommand, ids::ConfirmExitCommand }, Format::SignedWord, false }),
    RowName {});

TEST_F(MainWindowTest, SaveSettingsNowOnAFileThatCannotBeWrittenReportsThirteen)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedByte));
    // Word takes the signed byte to a signed word, so there is an unsaved change for the save to
    // try.
    ASSERT_TRUE(Choose(ids::WordCommand));
    const std::string settings = SettingsText();
    // The failure is armed just for this save and disarmed right after it, so later steps are not
    // hit.
    winsys::ArmFault(winsys::Fault::ProfileWrite);
    ASSERT_TRUE(Choose(ids::SaveSettingsNowCommand));
    winsys::DisarmAllFaults();
    EXPECT_EQ(application->TakeCodes(), Codes { 13 });
    // The failed save leaves every byte of the file as it was.
    EXPECT_EQ(SettingsText(), settings);
    // The program goes on as it was.
    EXPECT_EQ(CurrentFormat(), Format::SignedWord);
    EXPECT_FALSE(ConfirmBeforeExit);
}

// A full disk fails the save whole: error 13, and the file keeps every byte
// (no key of the save is written); once there is room, the next save writes
// them all.
TEST_F(MainWindowTest, SaveSettingsNowOnAFullDiskReportsThirteenAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings(OptionsFile(false, false, Format::SignedWord)));
    ASSERT_NO_FATAL_FAILURE(Start());
    // Unsigned on a signed word is a change the file does not have yet.
    ASSERT_TRUE(Choose(ids::UnsignedCommand));
    const std::string settings = SettingsText();
    winsys::ArmFault(winsys::Fault::DiskFull);
    ASSERT_TRUE(Choose(ids::SaveSettingsNowCommand));
    winsys::DisarmAllFaults();
    EXPECT_EQ(application->TakeCodes(), Codes { 13 });
    EXPECT_EQ(SettingsText(), settings);

    // The same save, with room again, reports nothing. IsSigned "No" shows the unsigned choice was
    // written.
    ASSERT_TRUE(Choose(ids::SaveSettingsNowCommand));
    EXPECT_EQ(application->TakeCodes(), Codes {});
    EXPECT_EQ(Stored("Type", "IsSigned"), "No");
}

// ---------------------------------------------------------------------------
// Save settings on exit

struct TurnOffRow {
    const char* name;
    DialogPilot::Action answer;
    // This says whether the answer writes SaveSettingsOnExit=No to the file at once.
    bool stores;
};

class SaveOnExitOffTest : public MainWindowTest, public testing::WithParamInterface<TurnOffRow> { };

// Turning saving on exit off always clears the option and its mark. The file changes only when the
// answer stores the choice.
TEST_P(SaveOnExitOffTest, AsksWhetherToStoreTheChoice)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings(OptionsFile(false, true, Format::UnsignedByte)));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_TRUE(SaveSettingsOnExit);
    ASSERT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Checked);
    // A change the file does not have, which saving on exit would store.
    ASSERT_TRUE(Choose(ids::WordCommand));
    const std::string settings = SettingsText();

    std::string question;
    dialogs.Expect(ids::SaveSettingDialog, [&question](QWidget* dialog) {
        question = dialog->windowTitle().toStdString();
        GetParam().answer(dialog);
    });
    ASSERT_TRUE(Choose(ids::SaveSettingsOnExitCommand));
    dialogs.Settle();

    EXPECT_EQ(question, "No longer save settings on exit");
    EXPECT_FALSE(SaveSettingsOnExit);
    EXPECT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Plain);
    if (GetParam().stores) {
        // That one value changes; every other byte of the file stays.
        std::string expected = settings;
        const std::string on = "SaveSettingsOnExit=Yes";
        // Only that one text is replaced in the snapshot. The unsaved Word change stays out of the
        // file.
        expected.replace(expected.find(on), on.size(), "SaveSettingsOnExit=No");
        EXPECT_EQ(SettingsText(), expected);
    } else {
        EXPECT_EQ(SettingsText(), settings);
    }
    EXPECT_EQ(application->TakeCodes(), Codes {});

    // Saving on exit is off now: the end writes nothing more.
    const std::string atEnd = SettingsText();
    // Destroying the application object ends the program. With saving on exit off, the Word change
    // is still not stored.
    application.reset();
    EXPECT_EQ(SettingsText(), atEnd);
}

// Yes, and Enter acting for it, store the choice. No, Escape and the close box do not.
INSTANTIATE_TEST_SUITE_P(Answers, SaveOnExitOffTest,
    testing::Values(TurnOffRow { "Yes", DialogPilot::ClickOn(ids::Yes), true },
        TurnOffRow { "EnterForYes", DialogPilot::PressKey(Qt::Key_Return), true },
        TurnOffRow { "No", DialogPilot::ClickOn(ids::No), false },
        TurnOffRow { "Escape", DialogPilot::PressKey(Qt::Key_Escape), false },
        TurnOffRow { "CloseBox", DialogPilot::CloseBox, false }),
    RowName {});

TEST_F(MainWindowTest, SaveSettingsOnExitOffWithAFileThatCannotBeWrittenReportsThirteen)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings(OptionsFile(false, true, Format::SignedWord)));
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string settings = SettingsText();
    // The failure is armed inside the handler, so it hits the write that answering Yes starts and
    // nothing before it.
    dialogs.Expect(ids::SaveSettingDialog, [](QWidget* dialog) {
        winsys::ArmFault(winsys::Fault::ProfileWrite);
        DialogPilot::Click(dialog, ids::Yes);
    });
    ASSERT_TRUE(Choose(ids::SaveSettingsOnExitCommand));
    dialogs.Settle();
    winsys::DisarmAllFaults();
    EXPECT_EQ(application->TakeCodes(), Codes { 13 });
    EXPECT_EQ(SettingsText(), settings);
    // The write failed, yet the option is off in the program and its mark is plain.
    EXPECT_FALSE(SaveSettingsOnExit);
    EXPECT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Plain);
}

TEST_F(MainWindowTest, SaveSettingsOnExitOnAsksAndWritesNothingUntilTheEnd)
{
    ASSERT_NO_FATAL_FAILURE(WriteSettings(OptionsFile(true, false, Format::SignedWord)));
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Plain);
    // Byte takes the signed word to a signed byte, a change that only saving at the end can store.
    ASSERT_TRUE(Choose(ids::ByteCommand));
    const std::string settings = SettingsText();

    ASSERT_TRUE(Choose(ids::SaveSettingsOnExitCommand));

    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_TRUE(SaveSettingsOnExit);
    EXPECT_EQ(MarkOf(ids::SaveSettingsOnExitCommand), Mark::Checked);
    EXPECT_EQ(SettingsText(), settings);
    EXPECT_EQ(application->TakeCodes(), Codes {});

    // At the end, everything is saved.
    application.reset();
    EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), "Yes");
    EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), "Yes");
    EXPECT_EQ(Stored("Type", "Length"), "Byte");
    EXPECT_EQ(Stored("Type", "IsSigned"), "Yes");
}

} // namespace
