/*
 * Maps window handles to Qt widgets, waits for windows to become active, gives the focus, and
 * sends keys and clicks through QTest as a user would. The two runners start a zero-delay
 * single-shot timer before the blocking ExecuteModal or RunMessageLoop call, so the test's action
 * runs from inside the loop once it is spinning. Each timer is a local that dies with the call.
 * FrameworkTest's SetUp and TearDown reset the fault arming and the message preprocessor, which
 * are shared across the process, so one test's settings never reach the next.
 */
#include "gui_support.h"

#include "winsys/application.h"
#include "winsys/faults.h"
#include "winsys/qt/core/records.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

QMessageBox* OpenMessageBox()
{
    // Hidden message boxes are skipped; only a visible top-level box counts.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            return box;
    return nullptr;
}

QWidget* WidgetOf(winsys::WindowHandle window)
{
    // A null handle gives a null widget without being dereferenced.
    return window ? window->widget.data() : nullptr;
}

QWidget* ControlWidget(winsys::WindowHandle dialog, int id)
{
    return WidgetOf(winsys::ControlOf(dialog, id));
}

// qWaitFor processes events while it polls and returns false when it times out. Comparing with
// widget->window() lets a child control count through its window.
bool WaitUntilActive(QWidget* widget)
{
    // The toolkit counts a dialog as active while its owner is; the test
    // wants the dialog itself to be the active window.
    return widget &&
        QTest::qWaitFor([widget] { return QApplication::activeWindow() == widget->window(); });
}

bool ShowAndActivate(winsys::WindowHandle window)
{
    QWidget* widget = WidgetOf(window);
    if (!widget)
        return false;
    winsys::ShowWindow(window);
    winsys::ActivateWindow(window);
    // Showing and activating are requests; the result is whatever the wait sees.
    return WaitUntilActive(widget);
}

bool FocusControl(winsys::WindowHandle dialog, int id)
{
    winsys::WindowHandle control = winsys::ControlOf(dialog, id);
    // An unknown control id fails before the dialog is shown.
    if (!control || !ShowAndActivate(dialog))
        return false;
    winsys::SetFocus(control);
    // Checks the window system's own view of the focus, so a control that refuses the focus gives
    // false.
    return winsys::FocusWindow() == control;
}

int FocusedControlId()
{
    return winsys::ControlIdOf(winsys::FocusWindow());
}

void Press(const Stroke& stroke)
{
    // An open pop-up menu has the keyboard, as it has on a real display.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target) {
        ADD_FAILURE() << "no widget has the focus to take the key";
        return;
    }
    // A character is sent as typed text with that character; otherwise only the key code is sent.
    // Key() always leaves character at 0, so it takes the key path.
    if (stroke.character)
        QTest::keyClick(target, stroke.character, stroke.modifiers);
    else
        QTest::keyClick(target, stroke.key, stroke.modifiers);
}

void Click(winsys::WindowHandle dialog, int id, Qt::MouseButton button, QPoint at)
{
    QWidget* control = ControlWidget(dialog, id);
    if (!control) {
        ADD_FAILURE() << "no control " << id << " to click";
        return;
    }
    // QTest clicks the widget's centre when the point is null, as it is for the default argument.
    QTest::mouseClick(control, button, Qt::NoModifier, at);
}

std::vector<int> CheckedAmong(winsys::WindowHandle dialog, std::initializer_list<int> ids)
{
    std::vector<int> checked;
    // The result keeps the order of ids, not the order of the dialog's controls.
    for (int id : ids)
        if (winsys::IsButtonChecked(dialog, id))
            checked.push_back(id);
    return checked;
}

int ExecuteModalWhile(ApplicationObject& application, std::unique_ptr<DialogObject> dialog,
    const std::function<void(winsys::WindowHandle)>& whileOpen)
{
    // The raw pointer is taken before ownership moves into ExecuteModal, and the timer's lambda
    // uses it while the modal loop owns the dialog.
    DialogObject* running = dialog.get();
    // The timer lives no longer than this call: when the dialog never runs,
    // the action never happens.
    QTimer opened;
    opened.setSingleShot(true);
    QObject::connect(&opened, &QTimer::timeout, [&] {
        const winsys::WindowHandle window = running->Handle();
        EXPECT_TRUE(WaitUntilActive(WidgetOf(window)));
        whileOpen(window);
        // When whileOpen already ended the dialog, its end code stands; otherwise ExecuteModal
        // returns LeftOpen (99).
        if (winsys::IsModalRunning(window))
            winsys::EndDialog(window, LeftOpen);
    });
    opened.start(0);
    return application.ExecuteModal(std::move(dialog));
}

int RunMainWindowWhile(DemoApplication& application, Journal& journal,
    const std::function<void(winsys::WindowHandle)>& whileOpen)
{
    application.StartInstance();
    QTimer started;
    started.setSingleShot(true);
    QObject::connect(&started, &QTimer::timeout, [&] {
        const winsys::WindowHandle window = application.MainWindowHandle();
        EXPECT_TRUE(WaitUntilActive(WidgetOf(window)));
        whileOpen(window);
        // After whatever the action asked for has been done.
        winsys::PostTask([&] {
            if (application.MainWindow()) {
                journal.Note("test: closing main window");
                application.CloseMainWindow();
            }
        });
    });
    started.start(0);
    // The status is taken before the pending events are flushed below.
    const int status = application.RunMessageLoop();
    // Tasks still queued once the loop has ended run now, while their
    // objects are alive.
    QCoreApplication::processEvents();
    return status;
}

void FrameworkTest::SetUp()
{
    // Each test starts with the demo resources, no armed faults and no preprocessor.
    winsys::UseResources(demo::Resources);
    winsys::DisarmAllFaults();
    winsys::SetPreprocessor(nullptr);
}

void FrameworkTest::TearDown()
{
    winsys::DisarmAllFaults();
    winsys::SetPreprocessor(nullptr);
    // Events still queued run now, while the fixture's journal and application still exist.
    QCoreApplication::processEvents();
}
