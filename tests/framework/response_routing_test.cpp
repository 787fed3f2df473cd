// Response tables and the way messages find them: a class's own table before
// its base's, control notifications to the parent's object, menu and
// accelerator commands from the focused window's object up the parents.

#include "gui_support.h"

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

namespace {

// Turns the row's C string into the std::string the test-name generators must return.
std::string RowName(const char* name)
{
    return name;
}

// --- Which table answers ---------------------------------------------------

struct TableRow {
    const char* name;
    // Called with the shown dialog's handle after the journal is cleared.
    std::function<void(winsys::WindowHandle)> act;
    // Every journal entry the action should make, in order; any extra entry fails the row.
    std::vector<std::string> expected;
};

class ResponseTables : public FrameworkTest, public testing::WithParamInterface<TableRow> { };

// The dialog is made with Create and shown rather than run modally, so its responses are noted
// without a run ending. Each row gives one input and checks exactly which table noted it.
TEST_P(ResponseTables, MostDerivedTableAnswersFirstThenItsBases)
{
    // Shown on its own (neither modal nor the main window); it refuses to
    // close so that OK and the close box leave it there.
    DerivedDialog dialog(journal, "dialog", nullptr, demo::DemoDialog);
    dialog.allowClose = false;
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(ShowAndActivate(dialog.Handle()));
    // Cleared after showing, so entries from creation and activation do not count.
    journal.Clear();

    GetParam().act(dialog.Handle());

    EXPECT_EQ(journal.Entries(), GetParam().expected);
    EXPECT_TRUE(winsys::IsWindowVisible(dialog.Handle()));
}

// Apply is bound in both tables and only the derived one notes; Clear only in the base. OK notes
// in the base and then reaches DialogObject's MayClose, in that order. The last row sends the
// command Twin as a menu or accelerator command and expects "command 40" with no notify entry.
INSTANTIATE_TEST_SUITE_P(DerivedDialog, ResponseTables,
    testing::Values(TableRow { "bound_in_the_class_and_its_base_the_class_answers",
                        [](winsys::WindowHandle d) { Click(d, demo::control::Apply); },
                        { "dialog: derived notify 40" } },
        TableRow { "bound_only_in_the_base_the_base_answers",
            [](winsys::WindowHandle d) { Click(d, demo::control::Clear); },
            { "dialog: notify 41" } },
        TableRow { "check_box_notification_reaches_the_parent",
            [](winsys::WindowHandle d) { Click(d, demo::control::Signed); },
            { "dialog: notify 30" } },
        TableRow { "radio_button_notification_reaches_the_parent",
            [](winsys::WindowHandle d) { Click(d, demo::control::Binary); },
            { "dialog: notify 22" } },
        TableRow { "base_answers_and_passes_on_to_DialogObject",
            [](winsys::WindowHandle d) { Click(d, demo::control::Ok); },
            { "dialog: notify 1", "dialog: MayClose" } },
        TableRow { "bound_only_in_DialogObject_the_close_box",
            [](winsys::WindowHandle d) { WidgetOf(d)->close(); }, { "dialog: MayClose" } },
        TableRow { "command_with_a_control_number_is_no_notification",
            [](winsys::WindowHandle d) {
                // CommandSource::MenuOrAccelerator marks the message as a command, even though its
                // number matches a control's notification.
                winsys::SendMessage(d,
                    { winsys::msg::Command, demo::command::Twin, 0,
                        winsys::CommandSource::MenuOrAccelerator });
            },
            { "dialog: command 40" } }),
    [](const testing::TestParamInfo<TableRow>& info) { return RowName(info.param.name); });

// --- Where commands go -----------------------------------------------------

// The main window; a modeless dialog it owns, whose parent object it is; and
// another dialog of no owner.
enum class Window { Main, Dialog, Other };

struct RouteRow {
    const char* name;
    Window target; // the window the command is given to
    Window focusIn; // where the focus is
    // A control number inside the focusIn window; the focus is put there before the command is
    // sent.
    int focusControl;
    // Sent as a menu or accelerator command, never as a control notification.
    int command;
    std::vector<std::string> expected;
};

// Three windows are built per test: a main window with its own noting edit, a modeless dialog
// owned by it with a noting edit and an EditObject that notes nothing, and an ownerless dialog
// with a noting edit.
class CommandRouting : public FrameworkTest, public testing::WithParamInterface<RouteRow> {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        application.makeMainWindow = [this] {
            auto main = std::make_unique<DemoMainWindow>(journal, "main");
            main->Add<NotingEdit>(demo::control::NameEdit, 16, journal, "main edit");
            return main;
        };
        application.StartInstance();
        dialog = std::make_unique<DemoDialog>(
            journal, "dialog", application.MainWindow(), demo::DemoDialog);
        dialog->Add<NotingEdit>(demo::control::NameEdit, 16, journal, "dialog edit");
        // EditObject has no table of its own, so focus on ValueEdit tests an object that passes
        // everything on.
        dialog->Add<EditObject>(demo::control::ValueEdit, 16); // no responses of its own
        other = std::make_unique<DemoDialog>(journal, "other", nullptr, demo::PlainDialog);
        other->Add<NotingEdit>(demo::control::NameEdit, 16, journal, "other edit");
        // Created as modeless windows, so commands can be sent with no modal run to end.
        ASSERT_TRUE(dialog->Create());
        ASSERT_TRUE(other->Create());
        // Each window is shown and activated in turn; any failure stops SetUp.
        for (winsys::WindowHandle window :
            { application.MainWindowHandle(), dialog->Handle(), other->Handle() })
            ASSERT_TRUE(ShowAndActivate(window));
    }

    winsys::WindowHandle HandleOf(Window window) const
    {
        switch (window) {
        case Window::Main:
            return application.MainWindowHandle();
        case Window::Dialog:
            return dialog->Handle();
        case Window::Other:
            return other->Handle();
        }
        // Reached only by a value outside the three enumerators.
        return nullptr;
    }

    std::unique_ptr<DemoDialog> dialog;
    std::unique_ptr<DemoDialog> other;
};

TEST_P(CommandRouting, StartsAtTheFocusedWindowsObjectAndGoesUpTheParents)
{
    const RouteRow& row = GetParam();
    // Focused before the journal is cleared, so focus events do not count.
    ASSERT_TRUE(FocusControl(HandleOf(row.focusIn), row.focusControl));
    journal.Clear();

    // The command goes into the message's unsigned pointer-sized parameter, hence the cast.
    winsys::SendMessage(HandleOf(row.target),
        { winsys::msg::Command, static_cast<std::uintptr_t>(row.command), 0,
            winsys::CommandSource::MenuOrAccelerator });

    EXPECT_EQ(journal.Entries(), row.expected);
}

using demo::command::Dialog, demo::command::Edit, demo::command::Nobody, demo::command::Owner,
    demo::command::Shared, demo::command::Twin;
using demo::control::Apply, demo::control::NameEdit, demo::control::ValueEdit;

// An edit's object answers before its dialog and the dialog before its owner; a focused control
// without a noting object starts the search at the dialog. With focus in the unrelated Other, the
// search starts at Main, the target, and no edit object notes the command.
INSTANTIATE_TEST_SUITE_P(OwnedDialog, CommandRouting,
    testing::Values(RouteRow { "focused_edits_object_answers", Window::Dialog, Window::Dialog,
                        NameEdit, Edit, { "dialog edit: command 610" } },
        RouteRow { "focused_edits_object_answers_before_its_dialog", Window::Dialog, Window::Dialog,
            NameEdit, Shared, { "dialog edit: command 613" } },
        RouteRow { "edits_object_lacks_it_so_its_dialog_answers", Window::Dialog, Window::Dialog,
            NameEdit, Dialog, { "dialog: command 611" } },
        RouteRow { "dialog_lacks_it_too_so_its_parent_object_answers", Window::Dialog,
            Window::Dialog, NameEdit, Owner, { "main: command 612" } },
        RouteRow { "focus_on_a_control_without_object_starts_at_the_dialog", Window::Dialog,
            Window::Dialog, Apply, Shared, { "dialog: command 613" } },
        RouteRow { "focus_on_an_edit_whose_object_has_no_answer", Window::Dialog, Window::Dialog,
            ValueEdit, Shared, { "dialog: command 613" } },
        RouteRow { "command_with_a_control_number_goes_as_a_command", Window::Dialog,
            Window::Dialog, NameEdit, Twin, { "dialog: command 40" } },
        RouteRow { "focus_in_an_unrelated_window_starts_at_the_target", Window::Main, Window::Other,
            NameEdit, Shared, { "main: command 613" } },
        RouteRow { "nobody_answers", Window::Dialog, Window::Dialog, NameEdit, Nobody, {} }),
    [](const testing::TestParamInfo<RouteRow>& info) { return RowName(info.param.name); });

} // namespace
