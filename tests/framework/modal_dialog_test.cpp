// Modal dialogs run by the application: how they end and with what code,
// what they do to their owner meanwhile, and what happens when one cannot be
// made at all.

#include "gui_support.h"

#include "winsys/faults.h"

#include <QApplication>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace demo::control;

// Counts exact, whole-entry matches of entry in entries, so a journal line that only contains the
// text does not count; gives 0 for an empty journal. The tests use it to check that an event was
// noted exactly once or not at all.
std::size_t Count(const std::vector<std::string>& entries, const std::string& entry)
{
    return static_cast<std::size_t>(std::count(entries.begin(), entries.end(), entry));
}

// --- End codes -----------------------------------------------------------

struct EndRow {
    // Used as the test's suffix by the instantiation's name generator, so it must stay a valid
    // identifier (hence the underscores).
    const char* name;
    // Copied onto the dialog before the run; in the rows that set it, a click on a choice or an
    // arrow onto one ends the run with that choice's control number.
    bool endWithChoice;
    // Runs inside the modal run with the dialog's handle; it may end the run or leave it open.
    std::function<void(winsys::WindowHandle)> act;
    int expectedCode;
    // True only for the OK and Enter rows; Cancel, Escape, the close box and the choices end the
    // run without asking MayClose.
    bool expectMayCloseAsked;
};

class ModalEnd : public FrameworkTest, public testing::WithParamInterface<EndRow> { };

using ModalRun = FrameworkTest;

// The dialog has no owner and is handed over to ExecuteModalWhile, so the single "destroyed" entry
// shows that the run itself freed it, whichever way it ended.
TEST_P(ModalEnd, EndsWithItsCodeAndIsDestroyed)
{
    const EndRow& row = GetParam();
    auto dialog = std::make_unique<DemoDialog>(journal, "dialog", nullptr, demo::DemoDialog);
    dialog->endWithChoice = row.endWithChoice;
    bool wasRunning = false;

    // ExecuteModalWhile returns the end code; the lambda gets the open dialog's handle while its
    // run is active.
    const int code =
        ExecuteModalWhile(application, std::move(dialog), [&](winsys::WindowHandle window) {
            // Read before act, since act may already have ended the run.
            wasRunning = winsys::IsModalRunning(window);
            row.act(window);
        });

    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(code, row.expectedCode);
    EXPECT_EQ(Count(journal.Entries(), "dialog: MayClose"), row.expectMayCloseAsked ? 1u : 0u);
    EXPECT_EQ(Count(journal.Entries(), "dialog: destroyed"), 1u);
    // A normal end, even one left open, must not report any error to the application.
    EXPECT_TRUE(application.reported.empty());
}

// In the last row the callback returns without touching the dialog, and the run must still give
// back the LeftOpen code rather than a button's code.
INSTANTIATE_TEST_SUITE_P(DemoDialog, ModalEnd,
    testing::Values(EndRow { "OK_button_asks_MayClose_and_ends_with_1", false,
                        [](winsys::WindowHandle d) { Click(d, Ok); }, 1, true },
        EndRow { "Enter_presses_the_default_OK", false,
            [](winsys::WindowHandle) { Press(Key(Qt::Key_Return)); }, 1, true },
        EndRow { "Cancel_button_ends_with_2", false,
            [](winsys::WindowHandle d) { Click(d, Cancel); }, 2, false },
        EndRow { "Escape_ends_with_2", false,
            [](winsys::WindowHandle) { Press(Key(Qt::Key_Escape)); }, 2, false },
        EndRow { "close_box_ends_with_2", false,
            [](winsys::WindowHandle d) { WidgetOf(d)->close(); }, 2, false },
        EndRow { "choice_clicked_ends_with_its_own_code", true,
            [](winsys::WindowHandle d) { Click(d, Binary); }, Binary, false },
        EndRow { "choice_reached_by_arrow_ends_with_its_code", true,
            [](winsys::WindowHandle d) {
                // A fatal assertion in this lambda returns only from the lambda, so Down is not
                // pressed if Hex could not take the focus; from Hex, Down moves to Decimal, whose
                // number is the expected code.
                ASSERT_TRUE(FocusControl(d, Hex));
                Press(Key(Qt::Key_Down));
            },
            Decimal, false },
        EndRow { "nothing_done_leaves_it_running", false, [](winsys::WindowHandle) {}, LeftOpen,
            false }),
    [](const testing::TestParamInfo<EndRow>& info) { return std::string(info.param.name); });

// The focus is read as soon as the callback runs, before any input, and must be on the first
// control in DemoControls whose styles carry the TabStop bit.
TEST_F(ModalRun, FirstTabStopHasTheFocusAsItOpens)
{
    int focused = 0;
    ExecuteModalWhile(application,
        std::make_unique<DemoDialog>(journal, "dialog", nullptr, demo::DemoDialog),
        [&](winsys::WindowHandle) { focused = FocusedControlId(); });
    const auto first = std::find_if(demo::DemoControls.begin(), demo::DemoControls.end(),
        [](const winsys::ControlTemplate& c) { return (c.styles & winsys::style::TabStop) != 0; });
    EXPECT_EQ(focused, first->id);
}

// --- MayClose ------------------------------------------------------------

struct RefusalRow {
    const char* name;
    // Copied negated into allowClose, so true makes the dialog itself refuse the first OK.
    bool dialogRefuses;
    bool editRefuses;
};

class ModalMayClose : public FrameworkTest, public testing::WithParamInterface<RefusalRow> { };

// The first OK meets a refusal and must leave the dialog running and visible; both flags are then
// set to allow it, and a second OK ends it with 1. Both objects are asked twice in every row, so a
// refusal by one does not skip asking the other.
TEST_P(ModalMayClose, RefusalKeepsItOpenUntilAllAgree)
{
    const RefusalRow& row = GetParam();
    auto dialog = std::make_unique<DemoDialog>(journal, "dialog", nullptr, demo::DemoDialog);
    // The raw pointer stays valid inside the callback because the run owns the dialog until it
    // returns.
    DemoDialog* demo = dialog.get();
    // Add returns a reference to an edit object held by the dialog, so changing edit.allowClose
    // later changes what the dialog asks.
    NotingEdit& edit = dialog->Add<NotingEdit>(NameEdit, 16, journal, "name");
    demo->allowClose = !row.dialogRefuses;
    edit.allowClose = !row.editRefuses;
    bool openAfterRefusal = false;

    const int code =
        ExecuteModalWhile(application, std::move(dialog), [&](winsys::WindowHandle window) {
            Click(window, Ok);
            openAfterRefusal = winsys::IsModalRunning(window) && winsys::IsWindowVisible(window);
            // Flipped between the two clicks, inside the same run, so the second OK finds both
            // willing.
            demo->allowClose = true;
            edit.allowClose = true;
            Click(window, Ok);
        });

    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(Count(journal.Entries(), "dialog: MayClose"), 2u);
    EXPECT_EQ(Count(journal.Entries(), "name: MayClose"), 2u);
}

INSTANTIATE_TEST_SUITE_P(DemoDialog, ModalMayClose,
    testing::Values(RefusalRow { "dialog_refuses", true, false },
        RefusalRow { "its_edit_object_refuses", false, true },
        RefusalRow { "both_refuse", true, true }),
    [](const testing::TestParamInfo<RefusalRow>& info) { return std::string(info.param.name); });

// --- The owner -----------------------------------------------------------

class ModalOwner : public FrameworkTest {
protected:
    // StartInstance calls makeMainWindow, so the factory must be set first; a fatal failure in
    // ShowAndActivate ends the test before it starts.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        application.makeMainWindow = [this] {
            return std::make_unique<DemoMainWindow>(journal, "main");
        };
        application.StartInstance();
        // Kept so the tests can read the owner's enabled state and send it clicks during the run.
        main = application.MainWindowHandle();
        ASSERT_TRUE(ShowAndActivate(main));
    }

    winsys::WindowHandle main = nullptr;
};

// With the main window as owner, the owner is disabled and its Apply click is lost while the
// dialog runs; after the run the owner is enabled again, no modal widget is left, and the same
// click notes "main: notify 40".
TEST_F(ModalOwner, OwnerIsBlockedWhileItRunsAndUsableAfter)
{
    bool ownerEnabled = true;
    bool dialogEnabled = false;
    QWidget* modalWidget = nullptr;
    Qt::WindowModality modality = Qt::NonModal;
    std::size_t ownerNotesWhileRunning = 0;

    const int code = ExecuteModalWhile(application,
        std::make_unique<DemoDialog>(journal, "dialog", application.MainWindow(), demo::DemoDialog),
        [&](winsys::WindowHandle dialog) {
            ownerEnabled = winsys::IsWindowEnabled(main);
            dialogEnabled = winsys::IsWindowEnabled(dialog);
            // Holds the dialog's widget only if Qt reports it as the active modal widget,
            // otherwise null, so the later check needs no handle.
            modalWidget =
                QApplication::activeModalWidget() == WidgetOf(dialog) ? WidgetOf(dialog) : nullptr;
            // Expected WindowModal because the dialog has an owner; the ownerless case below
            // expects ApplicationModal.
            modality = WidgetOf(dialog)->windowModality();
            Click(main, Apply);
            // Counted right after the click, still inside the run, where it must be 0.
            ownerNotesWhileRunning = journal.Containing("main: notify").size();
            Click(dialog, Ok);
        });

    EXPECT_EQ(code, 1);
    EXPECT_FALSE(ownerEnabled);
    EXPECT_TRUE(dialogEnabled);
    EXPECT_NE(modalWidget, nullptr);
    EXPECT_EQ(modality, Qt::WindowModal);
    EXPECT_EQ(ownerNotesWhileRunning, 0u);

    EXPECT_TRUE(winsys::IsWindowEnabled(main));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Click(main, Apply);
    EXPECT_EQ(journal.Containing("main: notify"), std::vector<std::string> { "main: notify 40" });
}

// The inner dialog's owner is the outer one, so during the inner run both the main window and the
// outer dialog are disabled; once the inner run returns 2 (Cancel), the outer is usable again and
// ends with 1.
TEST_F(ModalOwner, NestedRunsBlockTheirOwnersInTurn)
{
    bool mainEnabledInInner = true;
    bool outerEnabledInInner = true;
    bool outerEnabledAfterInner = false;
    int innerCode = 0;

    const int outerCode = ExecuteModalWhile(application,
        std::make_unique<DemoDialog>(journal, "outer", application.MainWindow(), demo::DemoDialog),
        [&](winsys::WindowHandle outer) {
            // Gets the framework object behind the outer handle, so it can be passed as the inner
            // dialog's owner.
            auto* outerObject = static_cast<DialogObject*>(WindowObject::ObjectOf(outer));
            innerCode = ExecuteModalWhile(application,
                std::make_unique<DemoDialog>(journal, "inner", outerObject, demo::PlainDialog),
                [&](winsys::WindowHandle inner) {
                    mainEnabledInInner = winsys::IsWindowEnabled(main);
                    outerEnabledInInner = winsys::IsWindowEnabled(outer);
                    Click(inner, Cancel);
                });
            // Read after the inner run has returned but before the outer one is ended.
            outerEnabledAfterInner = winsys::IsWindowEnabled(outer);
            Click(outer, Ok);
        });

    EXPECT_EQ(innerCode, 2);
    EXPECT_EQ(outerCode, 1);
    EXPECT_FALSE(mainEnabledInInner);
    EXPECT_FALSE(outerEnabledInInner);
    EXPECT_TRUE(outerEnabledAfterInner);
    EXPECT_TRUE(winsys::IsWindowEnabled(main));
}

// With a null owner the dialog blocks the whole application rather than one window.
TEST_F(ModalRun, DialogWithoutOwnerIsApplicationModal)
{
    Qt::WindowModality modality = Qt::NonModal;
    ExecuteModalWhile(application,
        std::make_unique<DemoDialog>(journal, "dialog", nullptr, demo::DemoDialog),
        [&](winsys::WindowHandle dialog) { modality = WidgetOf(dialog)->windowModality(); });
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

// --- Dialogs that cannot be made -------------------------------------------

struct FailureRow {
    const char* name;
    int templateId;
    // Arms the memory reserve fault just before the run.
    bool reserveUsedUp;
    // Adds an edit object for the control number Missing.
    bool missingEditControl;
    // The exact list expected in application.reported: -1 in both rows where a template or control
    // is missing, -2 when the reserve is used up.
    std::vector<int> expectedReports;
};

class ModalFailure : public FrameworkTest, public testing::WithParamInterface<FailureRow> { };

// Each failure must report its code, give 2 as if cancelled, never call the callback, still
// destroy the dialog object, and leave the number of top-level widgets as it was.
TEST_P(ModalFailure, IsReportedAndGivesCancel)
{
    const FailureRow& row = GetParam();
    auto dialog = std::make_unique<DemoDialog>(journal, "dialog", nullptr, row.templateId);
    if (row.missingEditControl)
        dialog->Add<NotingEdit>(Missing, 16, journal, "missing");
    if (row.reserveUsedUp)
        winsys::ArmFault(winsys::Fault::MemoryReserve, 1);
    // Counted after the fault is armed and before the run, so any window the failed run leaves
    // behind changes the count.
    const auto windowsBefore = QApplication::topLevelWidgets().size();
    bool opened = false;

    const int code = ExecuteModalWhile(
        application, std::move(dialog), [&](winsys::WindowHandle) { opened = true; });

    EXPECT_EQ(code, 2);
    EXPECT_EQ(application.reported, row.expectedReports);
    EXPECT_FALSE(opened);
    EXPECT_EQ(Count(journal.Entries(), "dialog: destroyed"), 1u);
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
}

INSTANTIATE_TEST_SUITE_P(ExecuteModal, ModalFailure,
    testing::Values(FailureRow { "template_missing", demo::MissingDialog, false, false, { -1 } },
        FailureRow { "memory_reserve_used_up", demo::DemoDialog, true, false, { -2 } },
        FailureRow { "edit_control_missing", demo::DemoDialog, false, true, { -1 } }),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

// The fault is armed with 1 once, before two runs. The first run fails and gives 2 with its
// callback unused; the second opens and gives 2 only because its callback clicks Cancel. Just one
// -2 is reported, so the fault is used up by the first run.
TEST_F(ModalRun, ReserveFaultStrikesOnlyTheRunItWasArmedFor)
{
    winsys::ArmFault(winsys::Fault::MemoryReserve, 1);
    const int first = ExecuteModalWhile(application,
        std::make_unique<DemoDialog>(journal, "first", nullptr, demo::DemoDialog),
        [](winsys::WindowHandle) {});
    const int second = ExecuteModalWhile(application,
        std::make_unique<DemoDialog>(journal, "second", nullptr, demo::DemoDialog),
        [](winsys::WindowHandle d) { Click(d, Cancel); });

    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(application.reported, std::vector<int> { -2 });
}

// Creating by hand: the status says why it failed, and nothing is left over.
struct CreateRow {
    const char* name;
    int templateId;
    bool missingEditControl;
    int expectedStatus;
};

class DialogCreate : public FrameworkTest, public testing::WithParamInterface<CreateRow> { };

// Create is called directly rather than through a modal run. On failure it must return false, set
// a status, and leave no handle on the dialog or on any of its edits, nor any new top-level
// widget.
TEST_P(DialogCreate, FailureSetsTheStatusAndLeavesNoWindow)
{
    const CreateRow& row = GetParam();
    // A local object, not handed to the application, so nothing is reported here; only Status
    // tells why Create failed.
    DemoDialog dialog(journal, "dialog", nullptr, row.templateId);
    NotingEdit& present = dialog.Add<NotingEdit>(NameEdit, 16, journal, "name");
    // Null when the row has no missing control, so only then is the extra handle checked.
    NotingEdit* missing =
        row.missingEditControl ? &dialog.Add<NotingEdit>(Missing, 16, journal, "missing") : nullptr;
    const auto windowsBefore = QApplication::topLevelWidgets().size();

    EXPECT_FALSE(dialog.Create());

    // -1 when the template is missing, -4 when a control the edit object needs is missing.
    EXPECT_EQ(dialog.Status(), row.expectedStatus);
    EXPECT_EQ(dialog.Handle(), nullptr);
    EXPECT_EQ(present.Handle(), nullptr);
    if (missing) {
        EXPECT_EQ(missing->Handle(), nullptr);
    }
    EXPECT_EQ(QApplication::topLevelWidgets().size(), windowsBefore);
    EXPECT_FALSE(dialog.Create()) << "a failed dialog stays failed";
}

INSTANTIATE_TEST_SUITE_P(DemoDialog, DialogCreate,
    testing::Values(CreateRow { "template_missing", demo::MissingDialog, false, -1 },
        CreateRow { "edit_control_missing", demo::DemoDialog, true, -4 }),
    [](const testing::TestParamInfo<CreateRow>& info) { return std::string(info.param.name); });

} // namespace
