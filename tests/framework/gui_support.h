#pragma once

// What the framework tests share: finding the widgets behind window handles,
// giving the focus, pressing keys and clicking the way a user would, and
// running dialogs modally or as the main window while a test acts on them.

#include "demo_objects.h"

#include <QPoint>
#include <Qt>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class QMessageBox;
class QWidget;

// The widget behind a window handle.
QWidget* WidgetOf(winsys::WindowHandle window);
QWidget* ControlWidget(winsys::WindowHandle dialog, int id);

// Waits until the widget's window is the active window.
bool WaitUntilActive(QWidget* widget);
// Shows the window, activates it and waits until it is the active window.
bool ShowAndActivate(winsys::WindowHandle window);
// Activates the dialog and gives the control the focus; true when it has it.
bool FocusControl(winsys::WindowHandle dialog, int id);
// The id of the control with the focus, 0 when the focus is on none.
int FocusedControlId();
// The message box on the screen, or null.
QMessageBox* OpenMessageBox();

// A keystroke: a key with modifiers, or a character typed as such.
struct Stroke {
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    char character = 0;
};
inline Stroke Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return { key, modifiers, 0 };
}
inline Stroke Char(char character, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    return { Qt::Key_unknown, modifiers, character };
}
// Presses and releases the keystroke on the open pop-up menu, else on the
// focus widget (through the toolkit's shortcut stage, as a real key).
void Press(const Stroke& stroke);

// A mouse click on the control through the platform window, as a user's.
void Click(
    winsys::WindowHandle dialog, int id, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
// The ids among `ids` whose buttons are checked.
std::vector<int> CheckedAmong(winsys::WindowHandle dialog, std::initializer_list<int> ids);

// The end code a modal run gets when the test left the dialog open.
inline constexpr int LeftOpen = 99;

// Runs the dialog through the application's ExecuteModal; once it is up and
// active, whileOpen acts on it. A dialog still running afterwards is ended
// with LeftOpen. Returns what ExecuteModal returned.
int ExecuteModalWhile(ApplicationObject& application, std::unique_ptr<DialogObject> dialog,
    const std::function<void(winsys::WindowHandle)>& whileOpen);

// Starts the application's instance and runs its message loop; once the main
// window is up and active, whileOpen acts on it. A main window still there
// once whileOpen's messages are handled is closed (noting "test: closing
// main window"). Returns what RunMessageLoop returned.
int RunMainWindowWhile(DemoApplication& application, Journal& journal,
    const std::function<void(winsys::WindowHandle)>& whileOpen);

// Every test gets a fresh application object, the demo resources and no
// armed faults.
class FrameworkTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    Journal journal;
    DemoApplication application { journal };
};
