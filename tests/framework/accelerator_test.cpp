// Accelerators: in the application's own loop a keystroke of the table
// becomes a command for the main window. A command that is an item of its
// menu bar is preceded by msg::InitMenu, so the window can set the items'
// states first, and a greyed item's keystroke delivers nothing. Nested loops
// (a modal dialog's) translate no accelerators. The menu bar itself is used
// from the keyboard too: while one of its menus is open, the keys are the
// menu's.

#include "gui_support.h"

#include "winsys/application.h"
#include "winsys/menu.h"

#include <QApplication>
#include <QLineEdit>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace demo::command;

// Opens a main window with its accelerator table and message preprocessor live, the name edit
// focused, holding "1234" with the caret after "12".
class AcceleratorTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The application owns the window; mainObject keeps a raw pointer so tests can set what it
        // does on InitMenu.
        application.makeMainWindow = [this] {
            auto window = std::make_unique<DemoMainWindow>(journal, "main");
            mainObject = window.get();
            window->Add<NotingEdit>(demo::control::NameEdit, 16, journal, "name");
            return window;
        };
        application.UseAccelerators(demo::MainAccelerators);
        // Hands messages to the application's PreprocessMessage, the step that turns a keystroke
        // of the table into a command.
        winsys::SetPreprocessor(
            [this](winsys::WindowHandle target, const winsys::Message& message) {
                return application.PreprocessMessage(target, message);
            });
        application.StartInstance();
        main = application.MainWindowHandle();
        ASSERT_TRUE(FocusControl(main, demo::control::NameEdit));
        name = winsys::ControlOf(main, demo::control::NameEdit);
        winsys::SetWindowText(name, "1234");
        // An empty selection at offset 2: a typed 'c' lands between "12" and "34", giving "12c34"
        // in the last accelerator row.
        ASSERT_TRUE(winsys::SelectText(name, 2, 2));
        // Drops the notes of startup and focusing, so each row's expected notes start with its
        // keystroke.
        journal.Clear();
    }

    DemoMainWindow* mainObject = nullptr;
    winsys::WindowHandle main = nullptr;
    winsys::WindowHandle name = nullptr;
};

struct AcceleratorRow {
    const char* name;
    // Menu item ids greyed before the keystroke; statesOnInitMenu gives, by id, the states the
    // window sets when it hears InitMenu; expectedText is the edit's text afterwards, unchanged
    // unless the keystroke is typed.
    std::vector<int> greyedBefore;
    std::map<int, bool> statesOnInitMenu;
    Stroke stroke;
    std::vector<std::string> expectedNotes;
    const char* expectedText = "1234";
};

class Accelerators : public AcceleratorTest, public testing::WithParamInterface<AcceleratorRow> { };

TEST_P(Accelerators, KeystrokeBecomesTheCommandUnlessItsItemIsGreyed)
{
    const AcceleratorRow& row = GetParam();
    for (int id : row.greyedBefore)
        ASSERT_EQ(winsys::EnableMenuItem(winsys::GetMenu(main), id, false), 1);
    // Takes effect only when InitMenu arrives after the keystroke, so Paste greyed before but set
    // true here still yields command 502.
    mainObject->itemStatesOnInitMenu = row.statesOnInitMenu;

    Press(row.stroke);

    EXPECT_EQ(journal.Entries(), row.expectedNotes);
    // A keystroke the table took never reaches the edit.
    EXPECT_EQ(winsys::WindowText(name), row.expectedText);
    // The caret stays an empty selection: with Ctrl+A the row expects command 503, and this shows
    // the edit's own select-all did not also run.
    EXPECT_FALSE(qobject_cast<QLineEdit*>(WidgetOf(name))->hasSelectedText());
}

const Qt::KeyboardModifiers Ctrl = Qt::ControlModifier;

// Ctrl+K's command 600 is no menu item, so it arrives without InitMenu; Ctrl+E's command 610 is
// heard by the focused edit's object rather than the main window.
INSTANTIATE_TEST_SUITE_P(MainWindow, Accelerators,
    testing::Values(AcceleratorRow { "menu_item_gets_InitMenu_then_its_command", {}, {},
                        Key(Qt::Key_C, Ctrl), { "main: InitMenu", "main: command 501" } },
        AcceleratorRow { "item_greyed_by_InitMenu_gets_nothing", {}, { { Paste, false } },
            Key(Qt::Key_V, Ctrl), { "main: InitMenu" } },
        AcceleratorRow { "item_greyed_before_and_left_so_gets_nothing", { Paste }, {},
            Key(Qt::Key_V, Ctrl), { "main: InitMenu" } },
        AcceleratorRow { "item_greyed_before_but_enabled_by_InitMenu_gets_its_command", { Paste },
            { { Paste, true } }, Key(Qt::Key_V, Ctrl), { "main: InitMenu", "main: command 502" } },
        AcceleratorRow { "other_item_greyed_does_not_matter", {}, { { Copy, false } },
            Key(Qt::Key_V, Ctrl), { "main: InitMenu", "main: command 502" } },
        AcceleratorRow { "accelerator_wins_over_the_edits_own_shortcut", {}, {},
            Key(Qt::Key_A, Ctrl), { "main: InitMenu", "main: command 503" } },
        AcceleratorRow { "command_that_is_no_menu_item_comes_without_InitMenu", {}, {},
            Key(Qt::Key_K, Ctrl), { "main: command 600" } },
        AcceleratorRow { "command_goes_to_the_focused_edits_object_first", {}, {},
            Key(Qt::Key_E, Ctrl), { "name: command 610" } },
        AcceleratorRow { "other_modifiers_are_another_keystroke", {}, {},
            Key(Qt::Key_C, Ctrl | Qt::ShiftModifier), {} },
        AcceleratorRow { "letter_without_Ctrl_is_typed", {}, {}, Char('c'),
            { "name: char c before \"1234\"" }, "12c34" }),
    [](const testing::TestParamInfo<AcceleratorRow>& info) {
        return std::string(info.param.name);
    });

struct MenuKeysRow {
    const char* name;
    std::vector<Stroke> strokes;
    std::vector<std::string> expectedNotes;
};

class MenuBarKeys : public AcceleratorTest, public testing::WithParamInterface<MenuKeysRow> { };

TEST_P(MenuBarKeys, OpenMenuTakesTheKeys)
{
    // Strokes are pressed in order; the first opens the Edit menu with Alt+E, and the rest go to
    // that menu.
    for (const Stroke& stroke : GetParam().strokes)
        Press(stroke);

    // What the main window heard (the edit gets its focus back as the menu closes).
    EXPECT_EQ(journal.Containing("main: "), GetParam().expectedNotes);
    // Each row must end with the menu closed, by a choice or by Escape.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the menu is still open";
    // The menu's keys, such as 'p' or Return, never reach the edit.
    EXPECT_EQ(winsys::WindowText(name), "1234");
}

const Stroke OpenEditMenu = Key(Qt::Key_E, Qt::AltModifier);

// Up from the opened menu's first item wraps to the last, command 503. In the Escape row the first
// Escape closes the menu and the second finds none open, so only InitMenu is heard.
INSTANTIATE_TEST_SUITE_P(MainWindow, MenuBarKeys,
    testing::Values(
        MenuKeysRow { "Enter_chooses_the_first_item", { OpenEditMenu, Key(Qt::Key_Return) },
            { "main: InitMenu", "main: command 501" } },
        MenuKeysRow { "Down_and_Enter_choose_the_next_item",
            { OpenEditMenu, Key(Qt::Key_Down), Key(Qt::Key_Return) },
            { "main: InitMenu", "main: command 502" } },
        MenuKeysRow { "Up_and_Enter_wrap_to_the_last_item",
            { OpenEditMenu, Key(Qt::Key_Up), Key(Qt::Key_Return) },
            { "main: InitMenu", "main: command 503" } },
        MenuKeysRow { "item_mnemonic_chooses_it", { OpenEditMenu, Char('p') },
            { "main: InitMenu", "main: command 502" } },
        MenuKeysRow { "Escape_closes_only_the_menu",
            { OpenEditMenu, Key(Qt::Key_Escape), Key(Qt::Key_Escape) }, { "main: InitMenu" } }),
    [](const testing::TestParamInfo<MenuKeysRow>& info) { return std::string(info.param.name); });

TEST_F(AcceleratorTest, ModalDialogsLoopTranslatesNone)
{
    auto dialog =
        std::make_unique<DemoDialog>(journal, "dialog", application.MainWindow(), demo::DemoDialog);
    dialog->Add<NotingEdit>(demo::control::NameEdit, 16, journal, "dialog edit");
    std::vector<std::string> heard;

    // The callback runs inside the dialog's nested loop. The journal is cleared after the focus
    // moves, and heard is copied there, before the dialog goes.
    ExecuteModalWhile(application, std::move(dialog), [&](winsys::WindowHandle d) {
        ASSERT_TRUE(FocusControl(d, demo::control::NameEdit));
        journal.Clear();
        for (Qt::Key key : { Qt::Key_C, Qt::Key_K, Qt::Key_E })
            Press(Key(key, Ctrl));
        heard = journal.Entries();
    });

    // No note at all: none of the three Ctrl strokes became a command in this loop.
    EXPECT_EQ(heard, std::vector<std::string> {});
}

} // namespace
