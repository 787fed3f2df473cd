// The dialog keyboard interface, in both places it runs: a modal dialog's
// own loop, and the application's loop (through its preprocessor) for the
// main window. Tab and Shift+Tab walk the tab stops in template order,
// arrows walk a group (checking radio buttons), Enter presses the focused
// push button or else the default one or else sends control 1, Escape sends
// control 2, and mnemonics focus (labels) or press (buttons).

#include "gui_support.h"

#include "winsys/templates.h"

#include <QLineEdit>

#include <string>
#include <tuple>
#include <vector>

namespace {

enum class Host { ModalDialog, MainWindow };

std::string HostName(Host host)
{
    // Used as the first part of each parameterised test name.
    return host == Host::ModalDialog ? "modal_dialog" : "main_window";
}

// Opens the dialog of templateId in the host, with a NotingEdit for each of
// its edits; it refuses to close. act runs once it is up and active.
void WithDialogOpen(Host host, int templateId, DemoApplication& application, Journal& journal,
    const std::function<void(winsys::WindowHandle)>& act)
{
    // Edit objects are added before the window is made, because Add binds them when it is created.
    // Clearing allowClose makes the dialog's MayClose answer false. The lambda takes and returns
    // the owning pointer, so it serves both DemoDialog and DemoMainDialog.
    auto equip = [&](auto dialog) {
        dialog->allowClose = false;
        for (const winsys::ControlTemplate& control :
            winsys::FindDialogTemplate(templateId)->controls)
            if (control.kind == winsys::ControlKind::Edit)
                dialog->template Add<NotingEdit>(
                    control.id, 32, journal, "edit " + std::to_string(control.id));
        return dialog;
    };
    if (host == Host::ModalDialog) {
        // act runs inside the modal dialog's own loop.
        ExecuteModalWhile(application,
            equip(std::make_unique<DemoDialog>(journal, "dialog", nullptr, templateId)), act);
        return;
    }
    // The callback captures by reference and is called when RunMainWindowWhile starts the
    // application, while this function's locals still exist; a run that ends with a code other
    // than 0 fails the test.
    application.makeMainWindow = [&] {
        return equip(std::make_unique<DemoMainDialog>(journal, "dialog", templateId));
    };
    EXPECT_EQ(RunMainWindowWhile(application, journal, act), 0);
}

// The demo dialog's tab stops in template order, less the one disabled.
std::vector<int> TabStops(int disabled)
{
    // For DemoDialog this gives 10, 11, 20, 30, 40, 1, 2; EchoEdit, Decimal, Binary and Clear have
    // no tab stop. Disabling Signed drops 30.
    std::vector<int> stops;
    for (const winsys::ControlTemplate& control : demo::DemoControls)
        if ((control.styles & winsys::style::TabStop) && control.id != disabled)
            stops.push_back(control.id);
    return stops;
}

// --- Tab order -------------------------------------------------------------

struct TabRow {
    const char* name;
    bool backwards;
    int disabled; // a tab stop disabled first, or 0
};

class TabOrder : public FrameworkTest,
                 public testing::WithParamInterface<std::tuple<Host, TabRow>> { };

TEST_P(TabOrder, VisitsEveryUsableTabStopInTemplateOrderAndWraps)
{
    const auto& [host, row] = GetParam();
    const std::vector<int> stops = TabStops(row.disabled);
    // Starting at the first, a full round ends where it started.
    std::vector<int> expected;
    // Forward, step n takes stops[n % size], giving 11, 20, 30, 40, 1, 2, 10. Backward, it takes
    // stops[(size - n) % size], giving 2, 1, 40, 30, 20, 11, 10. Both end on the first stop.
    for (std::size_t step = 1; step <= stops.size(); ++step)
        expected.push_back(row.backwards ? stops[(stops.size() - step) % stops.size()]
                                         : stops[step % stops.size()]);

    std::vector<int> visited;
    WithDialogOpen(host, demo::DemoDialog, application, journal, [&](winsys::WindowHandle dialog) {
        // The stop is disabled before focus is placed, so the round has to skip it; 0 disables
        // nothing.
        if (row.disabled)
            winsys::EnableWindow(winsys::ControlOf(dialog, row.disabled), false);
        // Focus starts on the first remaining stop, which the expected round ends on.
        ASSERT_TRUE(FocusControl(dialog, stops.front()));
        for (std::size_t step = 0; step < stops.size(); ++step) {
            Press(row.backwards ? Key(Qt::Key_Backtab, Qt::ShiftModifier) : Key(Qt::Key_Tab));
            // One focused id per press, so a press that moves nothing shows up as a repeat.
            visited.push_back(FocusedControlId());
        }
    });

    EXPECT_EQ(visited, expected);
}

// Every row runs in both hosts; names read like "main_window_Shift_Tab".
INSTANTIATE_TEST_SUITE_P(DemoDialog, TabOrder,
    testing::Combine(testing::Values(Host::ModalDialog, Host::MainWindow),
        testing::Values(TabRow { "Tab", false, 0 }, TabRow { "Shift_Tab", true, 0 },
            TabRow { "Tab_past_a_disabled_stop", false, demo::control::Signed },
            TabRow { "Shift_Tab_past_a_disabled_stop", true, demo::control::Apply })),
    [](const testing::TestParamInfo<std::tuple<Host, TabRow>>& info) {
        return HostName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

// --- Enter, Escape, mnemonics and arrows -------------------------------------

struct KeyRow {
    const char* name;
    int templateId;
    int focusedFirst;
    Stroke stroke;
    int expectedFocus;
    // The journal entries containing "notify" after the key, as "dialog: notify <id>".
    std::vector<std::string> expectedNotifications;
    // The ids checked afterwards, in the order given to CheckedAmong.
    std::vector<int> expectedChecked; // among Hex, Decimal, Binary and Signed
    const char* expectedNameText = ""; // what the name edit holds afterwards
};

class DialogKeys : public FrameworkTest,
                   public testing::WithParamInterface<std::tuple<Host, KeyRow>> { };

TEST_P(DialogKeys, KeyDoesWhatTheDialogInterfaceSays)
{
    const auto& [host, row] = GetParam();
    // Set only once act has run, so a dialog that never opened cannot pass unnoticed. An ASSERT
    // inside act only leaves the lambda.
    bool acted = false;
    WithDialogOpen(host, row.templateId, application, journal, [&](winsys::WindowHandle dialog) {
        ASSERT_TRUE(FocusControl(dialog, row.focusedFirst));
        // Cleared after focusing, so only what the key itself causes is compared.
        journal.Clear();

        Press(row.stroke);

        acted = true;
        EXPECT_EQ(FocusedControlId(), row.expectedFocus);
        // Only notification entries count; the edits' own entries never contain "notify".
        EXPECT_EQ(journal.Containing("notify"), row.expectedNotifications);
        using namespace demo::control;
        EXPECT_EQ(CheckedAmong(dialog, { Hex, Decimal, Binary, Signed }), row.expectedChecked);
        // Catches a key that was typed into the name edit instead of acting as a dialog key.
        EXPECT_EQ(winsys::WindowText(winsys::ControlOf(dialog, NameEdit)), row.expectedNameText);
    });
    EXPECT_TRUE(acted);
}

using namespace demo::control;
// The demo dialog's PrepareWindow checks Hex, so this is the state after any key that leaves the
// radio group alone. PlainDialog has no Hex, so its rows expect {}.
const std::vector<int> HexOnly { Hex };

// Focus stays where it was after Enter or Escape sends 1 or 2, because the dialog refuses to
// close. From Signed, the plain letter 'v' acts as the "&Value" mnemonic and lands on ValueEdit.
// Up from Hex wraps to Binary. An arrow on Signed stays, because Signed is alone in its group.
INSTANTIATE_TEST_SUITE_P(Keys, DialogKeys,
    testing::Combine(testing::Values(Host::ModalDialog, Host::MainWindow),
        testing::Values(
            KeyRow { "Enter_in_an_edit_presses_the_default_button", demo::DemoDialog, NameEdit,
                Key(Qt::Key_Return), NameEdit, { "dialog: notify 1" }, HexOnly },
            KeyRow { "keypad_Enter_too", demo::DemoDialog, ValueEdit,
                Key(Qt::Key_Enter, Qt::KeypadModifier), ValueEdit, { "dialog: notify 1" },
                HexOnly },
            KeyRow { "Enter_on_a_check_box_presses_the_default_button", demo::DemoDialog, Signed,
                Key(Qt::Key_Return), Signed, { "dialog: notify 1" }, HexOnly },
            KeyRow { "Enter_on_a_push_button_presses_it", demo::DemoDialog, Apply,
                Key(Qt::Key_Return), Apply, { "dialog: notify 40" }, HexOnly },
            KeyRow { "Enter_on_a_push_button_without_tab_stop_presses_it", demo::DemoDialog, Clear,
                Key(Qt::Key_Return), Clear, { "dialog: notify 41" }, HexOnly },
            KeyRow { "Enter_on_Cancel_presses_Cancel", demo::DemoDialog, Cancel,
                Key(Qt::Key_Return), Cancel, { "dialog: notify 2" }, HexOnly },
            KeyRow { "Enter_without_default_button_sends_control_1", demo::PlainDialog, NameEdit,
                Key(Qt::Key_Return), NameEdit, { "dialog: notify 1" }, {} },
            KeyRow { "Enter_on_a_push_button_of_a_dialog_without_default", demo::PlainDialog, Apply,
                Key(Qt::Key_Return), Apply, { "dialog: notify 40" }, {} },
            KeyRow { "Escape_sends_control_2", demo::DemoDialog, NameEdit, Key(Qt::Key_Escape),
                NameEdit, { "dialog: notify 2" }, HexOnly },
            KeyRow { "Escape_from_a_push_button_sends_control_2", demo::DemoDialog, Apply,
                Key(Qt::Key_Escape), Apply, { "dialog: notify 2" }, HexOnly },
            KeyRow { "Escape_without_a_Cancel_button_sends_control_2", demo::PlainDialog, NameEdit,
                Key(Qt::Key_Escape), NameEdit, { "dialog: notify 2" }, {} },
            KeyRow { "label_mnemonic_focuses_the_next_tab_stop", demo::DemoDialog, Signed,
                Key(Qt::Key_N, Qt::AltModifier), NameEdit, {}, HexOnly },
            KeyRow { "label_mnemonic_from_an_edit", demo::DemoDialog, NameEdit,
                Key(Qt::Key_V, Qt::AltModifier), ValueEdit, {}, HexOnly },
            KeyRow { "check_box_mnemonic_focuses_and_checks_it", demo::DemoDialog, NameEdit,
                Key(Qt::Key_S, Qt::AltModifier), Signed, { "dialog: notify 30" }, { Hex, Signed } },
            KeyRow { "push_button_mnemonic_presses_it", demo::DemoDialog, NameEdit,
                Key(Qt::Key_A, Qt::AltModifier), Apply, { "dialog: notify 40" }, HexOnly },
            KeyRow { "mnemonic_of_a_button_without_tab_stop_presses_it", demo::DemoDialog, NameEdit,
                Key(Qt::Key_R, Qt::AltModifier), Clear, { "dialog: notify 41" }, HexOnly },
            KeyRow { "radio_mnemonic_checks_it", demo::DemoDialog, NameEdit,
                Key(Qt::Key_D, Qt::AltModifier), Decimal, { "dialog: notify 21" }, { Decimal } },
            KeyRow { "mnemonic_nobody_has_does_nothing", demo::DemoDialog, NameEdit,
                Key(Qt::Key_Z, Qt::AltModifier), NameEdit, {}, HexOnly },
            KeyRow { "plain_letter_outside_an_edit_is_a_mnemonic", demo::DemoDialog, Signed,
                Char('v'), ValueEdit, {}, HexOnly },
            KeyRow { "plain_letter_in_an_edit_is_typed", demo::DemoDialog, NameEdit, Char('v'),
                NameEdit, {}, HexOnly, "v" },
            KeyRow { "Down_checks_the_next_radio_button", demo::DemoDialog, Hex, Key(Qt::Key_Down),
                Decimal, { "dialog: notify 21" }, { Decimal } },
            KeyRow { "Right_checks_the_next_radio_button", demo::DemoDialog, Decimal,
                Key(Qt::Key_Right), Binary, { "dialog: notify 22" }, { Binary } },
            KeyRow { "Left_checks_the_previous_radio_button", demo::DemoDialog, Binary,
                Key(Qt::Key_Left), Decimal, { "dialog: notify 21" }, { Decimal } },
            KeyRow { "Up_from_the_first_wraps_to_the_last", demo::DemoDialog, Hex, Key(Qt::Key_Up),
                Binary, { "dialog: notify 22" }, { Binary } },
            KeyRow { "Down_from_the_last_wraps_to_the_first", demo::DemoDialog, Binary,
                Key(Qt::Key_Down), Hex, { "dialog: notify 20" }, HexOnly },
            KeyRow { "arrow_on_a_lone_check_box_stays", demo::DemoDialog, Signed, Key(Qt::Key_Down),
                Signed, {}, HexOnly },
            KeyRow { "arrow_in_an_edit_moves_no_focus", demo::DemoDialog, NameEdit,
                Key(Qt::Key_Down), NameEdit, {}, HexOnly })),
    [](const testing::TestParamInfo<std::tuple<Host, KeyRow>>& info) {
        // Same naming scheme as the tab-order tests, such as
        // "modal_dialog_Escape_sends_control_2".
        return HostName(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

} // namespace
