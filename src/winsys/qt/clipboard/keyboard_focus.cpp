#include "winsys/qt/clipboard/keyboard_focus.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace winsys {
namespace {

// Compositors animate a closing window before they hand the keyboard back
// (Weston's fade takes half a second, more under load), so this is generous;
// it is spent only when the focus has gone to another program meanwhile.
constexpr int FocusWaitMilliseconds = 3000;

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool HasKeyboardFocus()
{
    const QWindow* window = QGuiApplication::focusWindow();
    return window && window->isVisible();
}

} // namespace

void AwaitKeyboardFocusForClipboard()
{
    if (!qGuiApp || !OnWayland() || HasKeyboardFocus())
        return;
    QEventLoop loop;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, &loop, [&loop] {
        if (HasKeyboardFocus())
            loop.quit();
    });
    QTimer::singleShot(FocusWaitMilliseconds, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The selection offer comes with the focus: let it be read in too.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace winsys
