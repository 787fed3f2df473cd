#include "winsys/qt/keyboard_focus.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace winsys {
namespace {

// Long enough for a compositor under load, short enough that a user who
// switched away meanwhile hardly notices.
constexpr int FocusWaitMilliseconds = 500;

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
