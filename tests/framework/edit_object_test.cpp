// Edit objects: the edit control's messages reach the object before the
// control's own handling. Typed characters (Backspace included) come as
// msg::Char; keys that type nothing do not; focus and the right button come
// as messages too. What the object leaves unanswered the control handles.

#include "gui_support.h"

#include "winsys/application.h"

#include <QLineEdit>

#include <optional>
#include <string>
#include <vector>

namespace {

// The demo dialog as the application's main window, with the application's
// keyboard handling; "name" is the object of the name edit as the test
// wants it, "value" a NotingEdit that passes everything on.
class EditTest : public FrameworkTest {
protected:
    // Builds the main window through makeMainWindow, which StartInstance calls. With nameAnswer
    // set, the name edit is a NotingEdit that journals under "name" and answers as given; without
    // it, the name edit is a plain EditObject that journals nothing. The ASSERTs inside end only
    // this function, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Start(std::optional<CharAnswer> nameAnswer, int nameLength = 32)
    {
        // The factory is kept inside the application, so it takes nameAnswer and nameLength by
        // copy rather than referring to Start's parameters.
        application.makeMainWindow = [=, this] {
            auto main = std::make_unique<DemoMainDialog>(journal, "main", demo::DemoDialog);
            if (nameAnswer)
                main->Add<NotingEdit>(
                    demo::control::NameEdit, nameLength, journal, "name", *nameAnswer);
            else
                main->Add<EditObject>(demo::control::NameEdit, nameLength);
            // The value edit is always a NotingEdit with its default answer; the focus and mouse
            // tests read its notes.
            main->Add<NotingEdit>(demo::control::ValueEdit, 32, journal, "value");
            return main;
        };
        // Sends every message through the application's PreprocessMessage before the control sees
        // it. FrameworkTest's SetUp and TearDown set the preprocessor back to null, so it does not
        // carry into other tests.
        winsys::SetPreprocessor(
            [this](winsys::WindowHandle target, const winsys::Message& message) {
                return application.PreprocessMessage(target, message);
            });
        application.StartInstance();
        main = application.MainWindowHandle();
        // A null main window would make every later lookup of a control fail, so the test stops
        // here.
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(ShowAndActivate(main));
    }

    winsys::WindowHandle Edit(int id) const { return winsys::ControlOf(main, id); }
    // qobject_cast gives null when the control's widget is not a QLineEdit; callers dereference it
    // directly.
    QLineEdit* LineEdit(int id) const { return qobject_cast<QLineEdit*>(ControlWidget(main, id)); }

    winsys::WindowHandle main = nullptr;
};

// --- Typing ------------------------------------------------------------------

struct TypingRow {
    const char* name;
    std::optional<CharAnswer> answer; // none: an edit object without responses
    Stroke stroke;
    // The journal entries the single keystroke should produce, in order; empty when the object
    // hears nothing.
    std::vector<std::string> expectedNotes;
    const char* expectedText;
    // The cursor position after the keystroke, starting from the caret at 2 that the test sets.
    int expectedCursor;
};

class EditTyping : public EditTest, public testing::WithParamInterface<TypingRow> { };

TEST_P(EditTyping, CharacterReachesTheObjectBeforeTheControl)
{
    const TypingRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(row.answer));
    ASSERT_TRUE(FocusControl(main, demo::control::NameEdit));
    // "1234" with an empty selection at 2 puts the caret between '2' and '3', so each row's result
    // can be traced from that point.
    winsys::SetWindowText(Edit(demo::control::NameEdit), "1234");
    ASSERT_TRUE(winsys::SelectText(Edit(demo::control::NameEdit), 2, 2));
    // Clearing here leaves only the notes caused by the keystroke under test.
    journal.Clear();

    Press(row.stroke);

    EXPECT_EQ(journal.Entries(), row.expectedNotes);
    EXPECT_EQ(winsys::WindowText(Edit(demo::control::NameEdit)), row.expectedText);
    EXPECT_EQ(LineEdit(demo::control::NameEdit)->cursorPosition(), row.expectedCursor);
}

// Each note gives the text as it stood before the character was applied, which is "1234" for every
// row.
const std::string Before1234 = " before \"1234\"";

// From "12|34": 'a' gives "12a34" with the cursor at 3; Backspace removes '2', giving "134" with
// the cursor at 1; Delete removes '3', giving "124" with the cursor still at 2; Ctrl+A selects
// all, moves the cursor to 4 and produces no note. Keep leaves the text and caret as they were,
// and PassOnUpperCase journals 'a' while the control inserts 'A'. The name lambda turns each row's
// name into the test name, so names must be letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(NameEdit, EditTyping,
    testing::Values(TypingRow { "letter", CharAnswer::PassOn, Char('a'),
                        { "name: char a" + Before1234 }, "12a34", 3 },
        TypingRow { "shifted_letter", CharAnswer::PassOn, Char('A', Qt::ShiftModifier),
            { "name: char A" + Before1234 }, "12A34", 3 },
        TypingRow {
            "digit", CharAnswer::PassOn, Char('7'), { "name: char 7" + Before1234 }, "12734", 3 },
        TypingRow {
            "space", CharAnswer::PassOn, Char(' '), { "name: char ' '" + Before1234 }, "12 34", 3 },
        TypingRow { "Backspace_is_a_character", CharAnswer::PassOn, Key(Qt::Key_Backspace),
            { "name: char BS" + Before1234 }, "134", 1 },
        TypingRow {
            "Delete_is_no_character", CharAnswer::PassOn, Key(Qt::Key_Delete), {}, "124", 2 },
        TypingRow { "Left_is_no_character", CharAnswer::PassOn, Key(Qt::Key_Left), {}, "1234", 1 },
        TypingRow {
            "Right_is_no_character", CharAnswer::PassOn, Key(Qt::Key_Right), {}, "1234", 3 },
        TypingRow { "Home_is_no_character", CharAnswer::PassOn, Key(Qt::Key_Home), {}, "1234", 0 },
        TypingRow { "shortcut_is_no_character", CharAnswer::PassOn,
            Key(Qt::Key_A, Qt::ControlModifier), {}, "1234", 4 },
        TypingRow {
            "unanswered_letter_is_still_inserted", std::nullopt, Char('a'), {}, "12a34", 3 },
        TypingRow { "unanswered_Backspace_still_deletes", std::nullopt, Key(Qt::Key_Backspace), {},
            "134", 1 },
        TypingRow { "kept_letter_is_not_inserted", CharAnswer::Keep, Char('a'),
            { "name: char a" + Before1234 }, "1234", 2 },
        TypingRow { "kept_Backspace_deletes_nothing", CharAnswer::Keep, Key(Qt::Key_Backspace),
            { "name: char BS" + Before1234 }, "1234", 2 },
        TypingRow { "character_passed_on_changed_is_inserted_as_changed",
            CharAnswer::PassOnUpperCase, Char('a'), { "name: char a" + Before1234 }, "12A34", 3 }),
    [](const testing::TestParamInfo<TypingRow>& info) { return std::string(info.param.name); });

// Types "f0", Backspace, "1". Each note's text is the text before that keystroke: "" then "f" then
// "f0" then "f" again, ending with "f1". This shows each character reaches the object before the
// previous one's effect is lost.
TEST_F(EditTest, EveryCharacterOfARunComesBeforeItsInsertion)
{
    ASSERT_NO_FATAL_FAILURE(Start(CharAnswer::PassOn));
    ASSERT_TRUE(FocusControl(main, demo::control::NameEdit));
    journal.Clear();

    // '\b' stands for Backspace and is pressed as a key, the same way the Backspace rows press it.
    for (char c : std::string("f0\b1"))
        Press(c == '\b' ? Key(Qt::Key_Backspace) : Char(c));

    const std::vector<std::string> expected { "name: char f before \"\"",
        "name: char 0 before \"f\"", "name: char BS before \"f0\"", "name: char 1 before \"f\"" };
    EXPECT_EQ(journal.Entries(), expected);
    EXPECT_EQ(winsys::WindowText(Edit(demo::control::NameEdit)), "f1");
}

// Text set through the window system changes the control without producing any msg::Char for the
// object.
TEST_F(EditTest, SettingTheTextSendsNoCharacters)
{
    ASSERT_NO_FATAL_FAILURE(Start(CharAnswer::PassOn));
    journal.Clear();

    winsys::SetWindowText(Edit(demo::control::NameEdit), "FF00");

    EXPECT_EQ(journal.Entries(), std::vector<std::string> {});
    EXPECT_EQ(winsys::WindowText(Edit(demo::control::NameEdit)), "FF00");
}

// With length 5, six characters give six notes, but the control keeps only the first four, "1234".
TEST_F(EditTest, TextIsLimitedToOneLessThanTheObjectsLength)
{
    const int length = 5;
    ASSERT_NO_FATAL_FAILURE(Start(CharAnswer::PassOn, length));
    ASSERT_TRUE(FocusControl(main, demo::control::NameEdit));
    journal.Clear();

    const std::string typed = "123456";
    for (char c : typed)
        Press(Char(c));

    // The object hears every character; the control takes as many as fit.
    EXPECT_EQ(journal.Containing("name: char").size(), typed.size());
    EXPECT_EQ(winsys::WindowText(Edit(demo::control::NameEdit)), typed.substr(0, length - 1));
}

// --- Focus -----------------------------------------------------------------

struct FocusRow {
    const char* name;
    int focusedFirst;
    // Receives the main window handle so it can reach controls by id; some rows ignore it.
    std::function<void(winsys::WindowHandle main)> act;
    std::vector<std::string> expectedNotes;
    bool expectAllSelected; // the control's own focus handling selects all on Tab and mnemonics
};

class EditFocus : public EditTest, public testing::WithParamInterface<FocusRow> { };

// The value edit holds "1234" with nothing selected, so a selection afterwards can only come from
// the way the focus arrived. The journal is cleared after the first focus, so a row that starts on
// ValueEdit does not count that focus.
TEST_P(EditFocus, FocusReachesTheObjectThenTheControl)
{
    const FocusRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(CharAnswer::PassOn));
    winsys::SetWindowText(Edit(demo::control::ValueEdit), "1234");
    ASSERT_TRUE(winsys::SelectText(Edit(demo::control::ValueEdit), 0, 0));
    ASSERT_TRUE(FocusControl(main, row.focusedFirst));
    journal.Clear();

    row.act(main);

    EXPECT_EQ(journal.Entries(), row.expectedNotes);
    // The selected text equals "1234" only when the control has selected all of its text.
    EXPECT_EQ(LineEdit(demo::control::ValueEdit)->selectedText() == "1234", row.expectAllSelected);
}

using demo::control::Hex, demo::control::NameEdit, demo::control::ValueEdit;

// In the tab order NameEdit comes before ValueEdit and Hex after it. Tab, Shift+Tab and the
// label's Alt+V select all; SetFocus and a click give the focus without selecting. Tabbing away
// from ValueEdit produces no note, because losing the focus is not reported.
INSTANTIATE_TEST_SUITE_P(ValueEdit, EditFocus,
    testing::Values(
        FocusRow { "Tab_from_the_tab_stop_before", NameEdit,
            [](winsys::WindowHandle) { Press(Key(Qt::Key_Tab)); }, { "value: focus" }, true },
        FocusRow { "Shift_Tab_from_the_tab_stop_after", Hex,
            [](winsys::WindowHandle) { Press(Key(Qt::Key_Backtab, Qt::ShiftModifier)); },
            { "value: focus" }, true },
        FocusRow { "mnemonic_of_its_label", NameEdit,
            [](winsys::WindowHandle) { Press(Key(Qt::Key_V, Qt::AltModifier)); },
            { "value: focus" }, true },
        FocusRow { "window_system_SetFocus", NameEdit,
            [](winsys::WindowHandle m) { winsys::SetFocus(winsys::ControlOf(m, ValueEdit)); },
            { "value: focus" }, false },
        FocusRow { "mouse_click", NameEdit, [](winsys::WindowHandle m) { Click(m, ValueEdit); },
            { "value: focus" }, false },
        FocusRow { "Tab_away_from_it_is_no_focus_message", ValueEdit,
            [](winsys::WindowHandle) { Press(Key(Qt::Key_Tab)); }, {}, false }),
    [](const testing::TestParamInfo<FocusRow>& info) { return std::string(info.param.name); });

// --- Right button ------------------------------------------------------------

struct ButtonRow {
    const char* name;
    Qt::MouseButton button;
    // A point in the control's own coordinates; the note reports it as "x,y".
    QPoint at;
    std::vector<std::string> expectedNotes;
};

class EditMouse : public EditTest, public testing::WithParamInterface<ButtonRow> { };

TEST_P(EditMouse, RightButtonReachesTheObjectWithItsClientPoint)
{
    const ButtonRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Start(CharAnswer::PassOn));
    // The control already has the focus, so the click produces no focus note and only the button
    // can appear in the journal.
    ASSERT_TRUE(FocusControl(main, ValueEdit));
    journal.Clear();

    Click(main, ValueEdit, row.button, row.at);

    EXPECT_EQ(journal.Entries(), row.expectedNotes);
}

INSTANTIATE_TEST_SUITE_P(ValueEdit, EditMouse,
    testing::Values(ButtonRow { "right_button_near_the_corner", Qt::RightButton, QPoint(6, 5),
                        { "value: right button 6,5" } },
        ButtonRow { "right_button_further_in", Qt::RightButton, QPoint(31, 9),
            { "value: right button 31,9" } },
        ButtonRow { "left_button_is_no_right_button", Qt::LeftButton, QPoint(6, 5), {} }),
    [](const testing::TestParamInfo<ButtonRow>& info) { return std::string(info.param.name); });

} // namespace
