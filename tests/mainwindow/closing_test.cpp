// Closing the main window: Exit (Alt+X or the Edit menu), Enter while no
// push button has the focus, Escape and the close box all ask MayClose,
// which with Confirm exit on asks "Confirm exit ?" (template 2002). Yes
// closes; No, Escape and the question's close box keep the window as it
// was. Runs the application's real message loop, which ends when the
// window has gone.

#include "main_window_fixture.h"

#include <QWidget>

namespace {

using ::PrintTo;

// Declared early because Trigger's callable takes a ClosingTest& before the class is defined.
class ClosingTest;

struct Trigger {
    const char* name;
    // Receives the running fixture, so it can call the helpers that ClosingTest makes public.
    std::function<void(ClosingTest&)> give;
};

struct Answer {
    const char* name;
    // Applied to the Confirm exit question when it opens.
    DialogPilot::Action answer;
    // Whether this answer should end with the main window gone.
    bool closes;
};

struct CloseRow {
    Trigger trigger;
    Answer answer;
};

// Lets gtest print a row as its trigger and answer names joined.
void PrintTo(const CloseRow& row, std::ostream* out)
{
    *out << row.trigger.name << row.answer.name;
}

// The fixture's protected helpers, for the triggers.
class ClosingTest : public MainWindowTest, public testing::WithParamInterface<CloseRow> {
public:
    using MainWindowTest::Choose;
    using MainWindowTest::Focus;
    using MainWindowTest::Frame;
    using MainWindowTest::Press;

protected:
    // SaveSettingsOnExit=No means no exit path writes settings, and the pattern 4321 lets a kept
    // window be checked against its fields.
    void StartWithConfirmExit(bool confirm)
    {
        ASSERT_NO_FATAL_FAILURE(
            WriteSettings(std::string("[Options]\nConfirmBeforeExit=") + (confirm ? "Yes" : "No") +
                "\nSaveSettingsOnExit=No\n" + SettingsFor(Format::SignedWord)));
        ASSERT_NO_FATAL_FAILURE(Start());
        SetPattern(4321);
    }
};

const Trigger AltX { "AltX", [](ClosingTest& test) { test.Press(Qt::Key_X, Qt::AltModifier); } };
const Trigger ExitItem { "ExitItem",
    [](ClosingTest& test) { EXPECT_TRUE(test.Choose(ids::ExitCommand)); } };
const Trigger EnterInAField { "EnterInAField", [](ClosingTest& test) {
                                 test.Focus(ids::DecimalEdit);
                                 test.Press(Qt::Key_Return);
                             } };
const Trigger EscapeInAField { "EscapeInAField", [](ClosingTest& test) {
                                  test.Focus(ids::HexadecimalEdit);
                                  test.Press(Qt::Key_Escape);
                              } };
const Trigger CloseBox { "CloseBox", [](ClosingTest& test) { test.Frame()->close(); } };

const Answer Yes { "Yes", DialogPilot::ClickOn(ids::Yes), true };
const Answer EnterForYes { "EnterForYes", DialogPilot::PressKey(Qt::Key_Return), true };
const Answer No { "No", DialogPilot::ClickOn(ids::No), false };
const Answer EscapeOnTheQuestion { "EscapeOnTheQuestion", DialogPilot::PressKey(Qt::Key_Escape),
    false };
const Answer CloseBoxOfTheQuestion { "CloseBoxOfTheQuestion", DialogPilot::CloseBox, false };

TEST_P(ClosingTest, WithConfirmExitAsksAndFollowsTheAnswer)
{
    const CloseRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWithConfirmExit(true));
    const std::string settings = SettingsText();

    std::string question;
    dialogs.Expect(ids::ConfirmExitDialog, [&](QWidget* dialog) {
        // The title is recorded only if the dialog has a Yes control, so a wrong dialog leaves it
        // empty.
        question =
            DialogPilot::Control(dialog, ids::Yes) ? dialog->windowTitle().toStdString() : "";
        row.answer.answer(dialog);
    });
    bool keptOpen = false;
    bool stillShown = false;
    FieldTexts shown;
    // RunUntilClosed gives true when the window was still there after the callback, which must
    // match the answer's closes negated.
    keptOpen = RunUntilClosed([&] {
        row.trigger.give(*this);
        dialogs.Settle();
        // After Yes the main window is gone and Frame cannot be read.
        if (application->MainWindow()) {
            stillShown = Frame()->isVisible();
            shown = Shown();
        }
    });

    EXPECT_EQ(question, "Larchwood Nubex");
    EXPECT_EQ(keptOpen, !row.answer.closes);
    if (!row.answer.closes) {
        EXPECT_TRUE(stillShown);
        EXPECT_EQ(shown, TextsOf(Format::SignedWord, 4321));
    }
    // Saving on exit is off: nothing is written, however the window went.
    EXPECT_EQ(SettingsText(), settings);
    // No exit path should report any error code.
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Every trigger with every answer: 5 × 5 = 25 rows.
INSTANTIATE_TEST_SUITE_P(EveryWayAndAnswer, ClosingTest, testing::ValuesIn([] {
    std::vector<CloseRow> rows;
    for (const Trigger& trigger : { AltX, ExitItem, EnterInAField, EscapeInAField, CloseBox })
        for (const Answer& answer :
            { Yes, EnterForYes, No, EscapeOnTheQuestion, CloseBoxOfTheQuestion })
            rows.push_back({ trigger, answer });
    return rows;
}()),
    [](const auto& info) { return std::string(info.param.trigger.name) + info.param.answer.name; });

// Reuses CloseRow as its parameter, but only the trigger is used: no question opens, so the answer
// is never applied.
class ClosingWithoutQuestionTest : public ClosingTest { };

TEST_P(ClosingWithoutQuestionTest, ClosesAtOnceWithConfirmExitOff)
{
    ASSERT_NO_FATAL_FAILURE(StartWithConfirmExit(false));
    EXPECT_FALSE(RunUntilClosed([&] { GetParam().trigger.give(*this); }));
    // With Confirm exit off, no dialog opens at all.
    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(EveryWay, ClosingWithoutQuestionTest,
    testing::Values(CloseRow { AltX, Yes }, CloseRow { ExitItem, Yes },
        CloseRow { EnterInAField, Yes }, CloseRow { EscapeInAField, Yes },
        CloseRow { CloseBox, Yes }),
    [](const auto& info) { return std::string(info.param.trigger.name); });

// Enter on the focused "+" button presses the button; it does not close.
TEST_F(MainWindowTest, EnterOnThePlusButtonPressesIt)
{
    // Confirm exit is on, so a close here would open the question; none opens, and the value goes
    // from 9 to 10.
    ASSERT_NO_FATAL_FAILURE(
        WriteSettings("[Options]\nConfirmBeforeExit=Yes\n" + SettingsFor(Format::UnsignedByte)));
    ASSERT_NO_FATAL_FAILURE(Start());
    SetPattern(9);
    ASSERT_NO_FATAL_FAILURE(Focus(ids::PlusButton));
    Press(Qt::Key_Return);
    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_EQ(Shown(), TextsOf(Format::UnsignedByte, 10));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

} // namespace
