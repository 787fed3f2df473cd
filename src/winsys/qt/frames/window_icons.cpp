/*
 * Defers setting window and application icons until a window is first exposed. Requests before
 * then are queued in namespace state, a later application icon replacing an earlier one, and one
 * application-wide event filter waits for the first exposed QWindow, then posts a task that
 * applies the queue and deletes itself. After that, icons are set at once.
 */
#include "winsys/qt/frames/window_icons.h"

#include "winsys/application.h"
#include "winsys/qt/desktop/images.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <utility>
#include <vector>

namespace winsys {
namespace {

bool windowShown = false;
std::vector<std::pair<QPointer<QWidget>, int>> waitingWindows;
std::optional<int> waitingApplicationIcon;

void GiveWaitingIcons()
{
    if (waitingApplicationIcon)
        QApplication::setWindowIcon(LoadIconResource(*waitingApplicationIcon));
    waitingApplicationIcon.reset();
    // Exchange empties the queue before the loop; windows destroyed while waiting are skipped
    // through their QPointer.
    for (const auto& [window, iconId] : std::exchange(waitingWindows, {}))
        if (window)
            window->setWindowIcon(LoadIconResource(iconId));
}

// Hears the first window come on the screen (exposed: mapped on X11,
// configured on Wayland), then gives the icons once that has been handled.
class FirstExposure : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && !windowShown) {
            const auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                windowShown = true;
                PostTask(GiveWaitingIcons);
                deleteLater();
            }
        }
        return false;
    }
};

void WaitForFirstWindow()
{
    // The QPointer keeps a second filter out while one waits; windowShown stops any after the
    // first exposure.
    static QPointer<FirstExposure> watch;
    if (watch || windowShown || !qApp)
        return;
    watch = new FirstExposure;
    watch->setParent(qApp);
    qApp->installEventFilter(watch);
}

} // namespace

void GiveWindowIcon(QWidget* window, int iconId)
{
    if (windowShown) {
        window->setWindowIcon(LoadIconResource(iconId));
        return;
    }
    waitingWindows.emplace_back(window, iconId);
    WaitForFirstWindow();
}

void GiveApplicationIcon(int iconId)
{
    if (windowShown) {
        QApplication::setWindowIcon(LoadIconResource(iconId));
        return;
    }
    waitingApplicationIcon = iconId;
    WaitForFirstWindow();
}

} // namespace winsys
