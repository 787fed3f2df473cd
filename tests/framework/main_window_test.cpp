// The main window: a modeless dialog window the application makes at start.
// Its OK and Cancel ask to close (the application's MayClose, which asks the
// window); closing it ends the message loop. When it cannot be made, the
// reason is reported and the loop never runs.

#include "gui_support.h"

#include "winsys/application.h"
#include "winsys/faults.h"

#include <QTimer>
#include <QWidget>

#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace demo::control;

// --- Start failures ---------------------------------------------------------

enum class MainKind { None, PlainWindowObject, MissingTemplate, MissingEditControl, Complete };

// One way the main window can fail to start, with the error codes expected from it.
struct StartRow {
    const char* name;
    MainKind kind;
    // When set, the MemoryReserve fault is armed once before the start.
    bool reserveUsedUp;
    // The codes passed to ReportError, in order.
    std::vector<int> expectedReports;
};

class StartFailure : public FrameworkTest, public testing::WithParamInterface<StartRow> { };

// Every failure ends with status -5 and no main window. A null object or a plain WindowObject
// reports only -5; a missing template reports -1 first; a missing edit control reports -4; a
// used-up reserve reports -2.
TEST_P(StartFailure, ReportsTheWindowsCodeThenMinusFiveAndRunsNoLoop)
{
    const StartRow& row = GetParam();
    // Captures by reference; row is owned by the test parameter, so it outlives the factory's
    // call. The return after the switch covers any value outside the enum.
    application.makeMainWindow = [&]() -> std::unique_ptr<WindowObject> {
        switch (row.kind) {
        case MainKind::None:
            return nullptr;
        case MainKind::PlainWindowObject:
            return std::make_unique<WindowObject>(nullptr);
        case MainKind::MissingTemplate:
            return std::make_unique<DemoMainDialog>(journal, "main", demo::MissingDialog);
        case MainKind::MissingEditControl: {
            auto main = std::make_unique<DemoMainWindow>(journal, "main");
            main->Add<NotingEdit>(Missing, 16, journal, "missing");
            return main;
        }
        case MainKind::Complete:
            return std::make_unique<DemoMainWindow>(journal, "main");
        }
        return nullptr;
    };
    if (row.reserveUsedUp)
        winsys::ArmFault(winsys::Fault::MemoryReserve, 1);

    application.StartInstance();

    EXPECT_EQ(application.Status(), -5);
    EXPECT_EQ(application.MainWindow(), nullptr);
    // Should the loop run after all, this ends it with a status of its own.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { winsys::Quit(77); });
    guard.start(0);
    EXPECT_NE(application.RunMessageLoop(), 77);
    EXPECT_EQ(application.reported, row.expectedReports);
}

INSTANTIATE_TEST_SUITE_P(StartInstance, StartFailure,
    testing::Values(StartRow { "no_main_window_object", MainKind::None, false, { -5 } },
        StartRow { "main_window_is_no_dialog", MainKind::PlainWindowObject, false, { -5 } },
        StartRow { "main_template_missing", MainKind::MissingTemplate, false, { -1, -5 } },
        StartRow { "edit_control_missing", MainKind::MissingEditControl, false, { -4, -5 } },
        StartRow { "memory_reserve_used_up", MainKind::Complete, true, { -2, -5 } }),
    [](const testing::TestParamInfo<StartRow>& info) { return std::string(info.param.name); });

// --- Closing the main window -------------------------------------------------

struct CloseRow {
    const char* name;
    std::function<void(winsys::WindowHandle)> act;
    std::vector<std::string> notes; // what the window hears before it is asked
};

// Combines allowed and refused with each way of closing, giving ten cases.
class MainWindowClose : public FrameworkTest,
                        public testing::WithParamInterface<std::tuple<bool, CloseRow>> { };

TEST_P(MainWindowClose, AsksMayCloseAndClosesOnlyWhenAllowed)
{
    const auto& [allowed, row] = GetParam();
    application.makeMainWindow = [&, allowed = allowed] {
        auto main = std::make_unique<DemoMainWindow>(journal, "main");
        // MayClose answers with this flag; a refused window survives until RunMainWindowWhile
        // closes it.
        main->allowClose = allowed;
        return main;
    };

    const int status = RunMainWindowWhile(application, journal, [&](winsys::WindowHandle main) {
        // Cleared inside whileOpen so the startup notes are not compared.
        journal.Clear();
        row.act(main);
    });

    // For OK refused: "main: notify 1", "main: MayClose", "test: closing main window", "main:
    // destroyed". When closing is allowed, the window is already gone when the posted task runs,
    // so the test's closing note is absent. The status is 0 either way.
    std::vector<std::string> expected = row.notes;
    expected.push_back("main: MayClose");
    if (!allowed)
        expected.push_back("test: closing main window");
    expected.push_back("main: destroyed");
    EXPECT_EQ(journal.Entries(), expected);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(application.MainWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(DialogWindow, MainWindowClose,
    testing::Combine(testing::Bool(),
        testing::Values(CloseRow { "OK_button", [](winsys::WindowHandle m) { Click(m, Ok); },
                            { "main: notify 1" } },
            CloseRow { "Cancel_button", [](winsys::WindowHandle m) { Click(m, Cancel); },
                { "main: notify 2" } },
            CloseRow { "Enter_in_an_edit",
                [](winsys::WindowHandle m) {
                    // Return in the edit reaches the dialog as OK, notify 1.
                    ASSERT_TRUE(FocusControl(m, NameEdit));
                    Press(Key(Qt::Key_Return));
                },
                { "main: notify 1" } },
            CloseRow { "Escape",
                [](winsys::WindowHandle m) {
                    ASSERT_TRUE(FocusControl(m, NameEdit));
                    // Escape reaches the dialog as Cancel, notify 2.
                    Press(Key(Qt::Key_Escape));
                },
                { "main: notify 2" } },
            CloseRow { "close_box", [](winsys::WindowHandle m) { WidgetOf(m)->close(); }, {} })),
    [](const testing::TestParamInfo<std::tuple<bool, CloseRow>>& info) {
        // Appends the allowed flag, giving names such as "OK_button_allowed".
        return std::string(std::get<1>(info.param).name) +
            (std::get<0>(info.param) ? "_allowed" : "_refused");
    });

} // namespace
