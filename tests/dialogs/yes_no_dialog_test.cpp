// The yes/no questions "Confirm exit ?" and "Save this setting ?": every
// way of answering them and the end code it gives.

#include "dialog_script.h"
#include "dialogs/yes_no_dialog.h"
#include "recording_application.h"
#include "resources/ids.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The static_cast assumes the running application object really is a RecordingApplication; the
// tests rely on it to collect the codes raised while a dialog runs.
RecordingApplication& Application()
{
    return static_cast<RecordingApplication&>(*TheApplication());
}

// One question under test: its name for the test output, the template id handed to YesNoDialog,
// and the window title the dialog must show.
struct QuestionRow {
    const char* name;
    int templateId;
    const char* caption;
};

// googletest finds this overload by argument-dependent lookup, so a failing case prints as the
// row's name instead of its raw bytes.
void PrintTo(const QuestionRow& row, std::ostream* out)
{
    *out << row.name;
}

// Both rows are used directly by YesNoOpening and are crossed with every answer by AnswerCases.
const QuestionRow Questions[] = {
    { "ConfirmExit", ids::ConfirmExitDialog, "Larchwood Nubex" },
    { "SaveSetting", ids::SaveSettingDialog, "No longer save settings on exit" },
};

using Steps = std::vector<DialogScript::Step>;

void Key(QWidget* dialog, Qt::Key key)
{
    DialogScript::PressKey(dialog, key);
}

// An answer is a script of steps run in order against the open dialog, and the code Run must then
// return.
struct AnswerRow {
    const char* name;
    Steps steps; // each on its own turn of the dialog's loop
    int endCode;
};

// Yes has the focus at opening, so one Tab moves it to No and a second Tab wraps back to Yes.
// Escape and the close box give Cancel wherever the focus stands.
const AnswerRow Answers[] = {
    { "EnterAnswersYes", { [](QWidget* d) { Key(d, Qt::Key_Return); } }, ids::Yes },
    { "KeypadEnterAnswersYes", { [](QWidget* d) { Key(d, Qt::Key_Enter); } }, ids::Yes },
    { "ClickOnYes", { [](QWidget* d) { DialogScript::Click(d, ids::Yes); } }, ids::Yes },
    { "ClickOnNo", { [](QWidget* d) { DialogScript::Click(d, ids::No); } }, ids::No },
    { "TabToNoThenEnter",
        { [](QWidget* d) { Key(d, Qt::Key_Tab); }, [](QWidget* d) { Key(d, Qt::Key_Return); } },
        ids::No },
    { "TabToNoThenSpace",
        { [](QWidget* d) { Key(d, Qt::Key_Tab); }, [](QWidget* d) { Key(d, Qt::Key_Space); } },
        ids::No },
    { "TabRoundToYesThenEnter",
        { [](QWidget* d) { Key(d, Qt::Key_Tab); }, [](QWidget* d) { Key(d, Qt::Key_Tab); },
            [](QWidget* d) { Key(d, Qt::Key_Return); } },
        ids::Yes },
    { "EscapeCancels", { [](QWidget* d) { Key(d, Qt::Key_Escape); } }, ids::Cancel },
    { "EscapeWithNoFocusedCancels",
        { [](QWidget* d) { Key(d, Qt::Key_Tab); }, [](QWidget* d) { Key(d, Qt::Key_Escape); } },
        ids::Cancel },
    { "CloseBoxCancels", { [](QWidget* d) { d->close(); } }, ids::Cancel },
};

struct AnswerCase {
    QuestionRow question;
    AnswerRow answer;
};

void PrintTo(const AnswerCase& row, std::ostream* out)
{
    *out << row.question.name << " " << row.answer.name;
}

// Builds the cross product with questions outermost: 2 questions times 10 answers gives 20 cases,
// all ConfirmExit ones first.
std::vector<AnswerCase> AnswerCases()
{
    std::vector<AnswerCase> cases;
    for (const QuestionRow& question : Questions)
        for (const AnswerRow& answer : Answers)
            cases.push_back({ question, answer });
    return cases;
}

class YesNoAnswer : public testing::TestWithParam<AnswerCase> {
protected:
    // Draining the codes here means the emptiness check at the end of the test sees only codes
    // raised while this dialog ran.
    void SetUp() override { Application().TakeCodes(); }
};

TEST_P(YesNoAnswer, EndsWithItsCode)
{
    // Steps are queued with Then before Run; Run takes ownership of the dialog, which has no
    // parent.
    DialogScript script;
    for (const DialogScript::Step& step : GetParam().answer.steps)
        script.Then(step);
    const int code =
        script.Run(std::make_unique<YesNoDialog>(nullptr, GetParam().question.templateId));
    EXPECT_EQ(code, GetParam().answer.endCode);
    // No answer, not even Cancel, may make the application record a code.
    EXPECT_TRUE(Application().TakeCodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Questions, YesNoAnswer, testing::ValuesIn(AnswerCases()),
    [](const testing::TestParamInfo<AnswerCase>& info) {
        // Gives names such as ConfirmExit_EnterAnswersYes; the row names hold only letters, so the
        // joined name stays a valid test name.
        return std::string(info.param.question.name) + "_" + info.param.answer.name;
    });

class YesNoOpening : public testing::TestWithParam<QuestionRow> { };

// The first step only inspects the opening state; the second clicks No so the dialog ends, and Run
// returning No shows both steps ran.
TEST_P(YesNoOpening, ShowsItsCaptionAndWholeTextsWithYesFocusedAndDefault)
{
    const std::string caption = GetParam().caption;
    DialogScript script;
    script
        .Then([caption](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), caption);
            EXPECT_EQ(DialogScript::FocusedControlId(dialog), ids::Yes);
            // An empty list means no control's text is cut off by its width.
            EXPECT_EQ(DialogScript::CutOffTexts(dialog), std::vector<std::string> {});
            auto* yes = qobject_cast<QPushButton*>(DialogScript::Control(dialog, ids::Yes));
            auto* no = qobject_cast<QPushButton*>(DialogScript::Control(dialog, ids::No));
            // An ASSERT here only leaves this lambda, skipping the default-button checks; the
            // script still goes on to click No.
            ASSERT_NE(yes, nullptr);
            ASSERT_NE(no, nullptr);
            EXPECT_TRUE(yes->isDefault());
            EXPECT_FALSE(no->isDefault());
        })
        .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::No); });
    EXPECT_EQ(script.Run(std::make_unique<YesNoDialog>(nullptr, GetParam().templateId)), ids::No);
}

INSTANTIATE_TEST_SUITE_P(Questions, YesNoOpening, testing::ValuesIn(Questions),
    [](const testing::TestParamInfo<QuestionRow>& info) { return std::string(info.param.name); });

} // namespace
