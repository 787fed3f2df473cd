// The representation question of Copy... and Paste...: what it opens with,
// how each way of answering ends it, and OK with nothing chosen.

#include "dialog_script.h"
#include "dialogs/representation_dialog.h"
#include "recording_application.h"
#include "resources/ids.h"
#include "winsys/dialog.h"
#include "winsys/window.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The cast is unchecked: it is right only while TheApplication() is a RecordingApplication.
RecordingApplication& Application()
{
    return static_cast<RecordingApplication&>(*TheApplication());
}

// One template under test: name labels the test, templateId picks the dialog, caption is the title
// it must show.
struct TemplateRow {
    const char* name;
    int templateId;
    const char* caption;
};

const TemplateRow Templates[] = {
    { "Copy", ids::CopyDialog, "Copy" },
    { "Paste", ids::PasteDialog, "Paste" },
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const TemplateRow& row, std::ostream* out)
{
    *out << row.name;
}

// Names each instance after its row, so test names end in Copy or Paste.
std::string TemplateName(const testing::TestParamInfo<TemplateRow>& info)
{
    return info.param.name;
}

// Kept in template order, which CheckedChoices preserves in its result.
constexpr int Choices[] = { ids::HexadecimalChoice, ids::DecimalChoice, ids::BinaryChoice };

// The ids of the checked choices, in template order.
std::vector<int> CheckedChoices(QWidget* dialog)
{
    std::vector<int> checked;
    for (const int choice : Choices)
        if (winsys::IsButtonChecked(DialogScript::HandleOf(dialog), choice))
            checked.push_back(choice);
    return checked;
}

class RepresentationOpening : public testing::TestWithParam<TemplateRow> {
protected:
    // Drops codes left by earlier tests so each starts with none recorded.
    void SetUp() override { Application().TakeCodes(); }
    // Any error code a test leaves unread fails it.
    void TearDown() override { EXPECT_TRUE(Application().TakeCodes().empty()); }

    int Run(DialogScript& script)
    {
        return script.Run(std::make_unique<RepresentationDialog>(nullptr, GetParam().templateId));
    }
};

TEST_P(RepresentationOpening, ShowsItsCaptionAndWholeTextsWithOnlyDecimalChecked)
{
    const std::string caption = GetParam().caption;
    DialogScript script;
    // The first step checks the dialog as opened; Escape then must end it with Cancel.
    script
        .Then([caption](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle().toStdString(), caption);
            EXPECT_EQ(CheckedChoices(dialog), std::vector<int> { ids::DecimalChoice });
            EXPECT_EQ(DialogScript::CutOffTexts(dialog), std::vector<std::string> {});
        })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(Run(script), ids::Cancel);
}

TEST_P(RepresentationOpening, StartsFromDecimalAgainWhateverWasChosenBefore)
{
    // Each earlier choice is confirmed in one run, then a fresh dialog must open on Decimal again.
    for (const int earlier : { ids::BinaryChoice, ids::HexadecimalChoice }) {
        SCOPED_TRACE(earlier);
        DialogScript first;
        first.Then([earlier](QWidget* dialog) { DialogScript::Click(dialog, earlier); })
            .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Ok); });
        // OK ends the dialog with the id of the checked choice as its code.
        EXPECT_EQ(Run(first), earlier);

        DialogScript again;
        again
            .Then([](QWidget* dialog) {
                EXPECT_EQ(CheckedChoices(dialog), std::vector<int> { ids::DecimalChoice });
            })
            .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Cancel); });
        EXPECT_EQ(Run(again), ids::Cancel);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Templates, RepresentationOpening, testing::ValuesIn(Templates), TemplateName);

// One thing a user does: click a control, press a key, or use the close box.
struct Action {
    // kind has no default, so every Action names one; value is unused for CloseBox.
    enum Kind { Click, Key, CloseBox } kind;
    int value = 0; // the control to click, or the key

    void On(QWidget* dialog) const
    {
        switch (kind) {
        case Click:
            DialogScript::Click(dialog, value);
            break;
        case Key:
            // value holds the Qt::Key that Press stored as an int.
            DialogScript::PressKey(dialog, static_cast<Qt::Key>(value));
            break;
        case CloseBox:
            // Goes through the dialog's close handling, which the table expects to end it with
            // Cancel.
            dialog->close();
            break;
        }
    }
};

Action ClickOn(int id)
{
    return { Action::Click, id };
}
Action Press(Qt::Key key)
{
    return { Action::Key, key };
}
// value stays 0.
const Action CloseBox { Action::CloseBox };

struct AnswerRow {
    const char* name;
    std::vector<Action> actions; // each on its own turn of the dialog's loop
    int endCode;
};

// Each row runs against both templates; endCode is what ExecuteModal must return.
const AnswerRow Answers[] = {
    { "EnterRightAwayTakesDecimal", { Press(Qt::Key_Return) }, ids::DecimalChoice },
    { "OkRightAwayTakesDecimal", { ClickOn(ids::Ok) }, ids::DecimalChoice },
    { "BinaryClickedThenOk", { ClickOn(ids::BinaryChoice), ClickOn(ids::Ok) }, ids::BinaryChoice },
    { "HexadecimalClickedThenOk", { ClickOn(ids::HexadecimalChoice), ClickOn(ids::Ok) },
        ids::HexadecimalChoice },
    { "BinaryClickedThenEnter", { ClickOn(ids::BinaryChoice), Press(Qt::Key_Return) },
        ids::BinaryChoice },
    { "BinaryThenDecimalAgain",
        { ClickOn(ids::BinaryChoice), ClickOn(ids::DecimalChoice), ClickOn(ids::Ok) },
        ids::DecimalChoice },
    // The focus opens on the checked Decimal; an arrow moves it among the
    // three choices only and checks what it reaches.
    { "DownReachesBinary", { Press(Qt::Key_Down), Press(Qt::Key_Return) }, ids::BinaryChoice },
    { "DownTwiceWrapsToHexadecimal",
        { Press(Qt::Key_Down), Press(Qt::Key_Down), Press(Qt::Key_Return) },
        ids::HexadecimalChoice },
    { "UpReachesHexadecimal", { Press(Qt::Key_Up), Press(Qt::Key_Return) },
        ids::HexadecimalChoice },
    { "UpTwiceWrapsToBinary", { Press(Qt::Key_Up), Press(Qt::Key_Up), Press(Qt::Key_Return) },
        ids::BinaryChoice },
    { "RightReachesBinary", { Press(Qt::Key_Right), Press(Qt::Key_Return) }, ids::BinaryChoice },
    { "ShiftTabThenSpaceChecksHexadecimal",
        { Press(Qt::Key_Backtab), Press(Qt::Key_Space), Press(Qt::Key_Return) },
        ids::HexadecimalChoice },
    { "TabThenSpaceChecksBinary",
        { Press(Qt::Key_Tab), Press(Qt::Key_Space), Press(Qt::Key_Return) }, ids::BinaryChoice },
    { "EnterOnFocusedCancelCancels",
        { Press(Qt::Key_Tab), Press(Qt::Key_Tab), Press(Qt::Key_Tab), Press(Qt::Key_Return) },
        ids::Cancel },
    { "EscapeCancels", { Press(Qt::Key_Escape) }, ids::Cancel },
    { "EscapeAfterChoosingBinaryCancels", { ClickOn(ids::BinaryChoice), Press(Qt::Key_Escape) },
        ids::Cancel },
    { "CancelButtonCancels", { ClickOn(ids::Cancel) }, ids::Cancel },
    { "CancelAfterChoosingHexadecimalCancels",
        { ClickOn(ids::HexadecimalChoice), ClickOn(ids::Cancel) }, ids::Cancel },
    { "CloseBoxCancels", { CloseBox }, ids::Cancel },
    { "CloseBoxAfterChoosingBinaryCancels", { ClickOn(ids::BinaryChoice), CloseBox }, ids::Cancel },
};

// One template paired with one answer row.
struct AnswerCase {
    TemplateRow dialog;
    AnswerRow answer;
};

void PrintTo(const AnswerCase& row, std::ostream* out)
{
    *out << row.dialog.name << " " << row.answer.name;
}

// Templates outer, answers inner: 2 templates by 20 answers gives 40 cases.
std::vector<AnswerCase> AnswerCases()
{
    std::vector<AnswerCase> cases;
    for (const TemplateRow& dialog : Templates)
        for (const AnswerRow& answer : Answers)
            cases.push_back({ dialog, answer });
    return cases;
}

class RepresentationAnswer : public testing::TestWithParam<AnswerCase> {
protected:
    // Only leftover codes are cleared; the test itself checks that no code was reported.
    void SetUp() override { Application().TakeCodes(); }
};

TEST_P(RepresentationAnswer, EndsWithTheChosenCode)
{
    DialogScript script;
    for (const Action& action : GetParam().answer.actions)
        script.Then([action](QWidget* dialog) { action.On(dialog); });
    const int code =
        script.Run(std::make_unique<RepresentationDialog>(nullptr, GetParam().dialog.templateId));
    EXPECT_EQ(code, GetParam().answer.endCode);
    EXPECT_TRUE(Application().TakeCodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Answers, RepresentationAnswer, testing::ValuesIn(AnswerCases()),
    [](const testing::TestParamInfo<AnswerCase>& info) {
        // Joins both names, for example Copy_EscapeCancels.
        return std::string(info.param.dialog.name) + "_" + info.param.answer.name;
    });

// Nothing checked: only possible from the program's side, since a user
// cannot uncheck an automatic radio button.
class RepresentationNothingChosen : public testing::TestWithParam<TemplateRow> {
protected:
    void SetUp() override { Application().TakeCodes(); }
};

TEST_P(RepresentationNothingChosen, OkReportsErrorOneAndKeepsTheDialogOpen)
{
    // Set by the first step so later steps can check they get the same frame and not a new dialog.
    QWidget* opened = nullptr;
    DialogScript script;
    script
        .Then([&opened](QWidget* dialog) {
            opened = dialog;
            // Unchecks Decimal from the program's side, leaving no choice checked.
            winsys::CheckButton(DialogScript::HandleOf(dialog), ids::DecimalChoice, false);
            // A failed ASSERT returns only from this step; the script still runs the later ones.
            ASSERT_TRUE(CheckedChoices(dialog).empty());
            DialogScript::Click(dialog, ids::Ok);
        })
        .Then([&opened](QWidget* dialog) {
            EXPECT_EQ(dialog, opened);
            // OK with nothing checked must leave the modal run going and report error code 1
            // exactly once.
            EXPECT_TRUE(winsys::IsModalRunning(DialogScript::HandleOf(dialog)));
            EXPECT_EQ(Application().TakeCodes(), std::vector<std::int16_t> { 1 });
            // Enter must behave as OK did: report 1 again and check nothing.
            DialogScript::PressKey(dialog, Qt::Key_Return);
        })
        .Then([](QWidget* dialog) {
            EXPECT_EQ(Application().TakeCodes(), std::vector<std::int16_t> { 1 });
            EXPECT_TRUE(CheckedChoices(dialog).empty());
            // A choice made afterwards still counts.
            DialogScript::Click(dialog, ids::BinaryChoice);
        })
        .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Ok); });
    EXPECT_EQ(script.Run(std::make_unique<RepresentationDialog>(nullptr, GetParam().templateId)),
        ids::BinaryChoice);
    EXPECT_TRUE(Application().TakeCodes().empty());
}

TEST_P(RepresentationNothingChosen, CancelStillEndsWithoutReporting)
{
    DialogScript script;
    script
        .Then([](QWidget* dialog) {
            // With nothing checked, Cancel must still end the dialog with Cancel and report no
            // code.
            winsys::CheckButton(DialogScript::HandleOf(dialog), ids::DecimalChoice, false);
        })
        .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Cancel); });
    EXPECT_EQ(script.Run(std::make_unique<RepresentationDialog>(nullptr, GetParam().templateId)),
        ids::Cancel);
    EXPECT_TRUE(Application().TakeCodes().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, RepresentationNothingChosen, testing::ValuesIn(Templates), TemplateName);

struct ErrorRow {
    const char* name;
    std::int16_t code;
};

void PrintTo(const ErrorRow& row, std::ostream* out)
{
    *out << row.name;
}

// Checks ReportError on its own, without running the dialog's loop.
class RepresentationErrors : public testing::TestWithParam<ErrorRow> { };

TEST_P(RepresentationErrors, ReachTheApplicationUnchanged)
{
    Application().TakeCodes();
    // Built on the stack and never shown; only ReportError is exercised.
    RepresentationDialog dialog(nullptr, ids::CopyDialog);
    // Every code, including a negative one and both int16 extremes, must arrive exactly as passed.
    dialog.ReportError(GetParam().code);
    EXPECT_EQ(Application().TakeCodes(), std::vector<std::int16_t> { GetParam().code });
}

INSTANTIATE_TEST_SUITE_P(Codes, RepresentationErrors,
    testing::Values(ErrorRow { "NoChoice", 1 }, ErrorRow { "FailedCreation", -1 },
        ErrorRow { "Largest", INT16_MAX }, ErrorRow { "Smallest", INT16_MIN }),
    [](const testing::TestParamInfo<ErrorRow>& info) { return std::string(info.param.name); });

} // namespace
