#include "winsys/qt/frames/fixed_size.h"

#include "winsys/application.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace winsys {
namespace {

constexpr const char* FixedSize = "nubexFixedSize";
constexpr Qt::WindowStates StatesOfOtherSizes = Qt::WindowMaximized | Qt::WindowFullScreen;

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Keeps a window at the size it was fixed to, as far as that is its own
// choice: a maximised or full-screen window keeps the compositor's size
// until the compositor has given it back its normal state, and its size.
class SizeKeeper : public QObject {
public:
    explicit SizeKeeper(QWidget* window)
        : QObject(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::WindowStateChange:
            if (!leaving && (window->windowState() & StatesOfOtherSizes))
                leaveWhenPainted = true;
            break;
        case QEvent::Paint:
            // The normal state is asked for once the window has shown itself
            // in the compositor's size: asked before, Weston (10) takes the
            // request for no change and the window stays as it is.
            if (leaveWhenPainted) {
                leaveWhenPainted = false;
                PostTask([window = QPointer<QWidget>(window), this] {
                    if (window)
                        LeaveOtherSizes(window);
                });
            }
            break;
        case QEvent::Resize:
            KeepOwnSize(window);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void LeaveOtherSizes(QWidget* window)
    {
        const Qt::WindowStates states = window->windowState();
        if (!(states & StatesOfOtherSizes))
            return;
        leaving = true;
        window->setWindowState(states & ~StatesOfOtherSizes);
        leaving = false;
        awaitingOwnSize = true;
    }

    void KeepOwnSize(QWidget* window)
    {
        const QSize size = window->property(FixedSize).toSize();
        if (window->size() == size)
            awaitingOwnSize = false;
        else if (!awaitingOwnSize && !(window->windowState() & StatesOfOtherSizes))
            window->resize(size);
    }

    bool leaveWhenPainted = false;
    bool leaving = false; // asking for the normal state: that is no change to answer
    // Asked for the normal state: the compositor's size stays until it answers.
    bool awaitingOwnSize = false;
};

} // namespace

void FixWindowSize(QWidget* window, QSize size)
{
    if (!OnWayland()) {
        window->setFixedSize(size);
        return;
    }
    if (!window->property(FixedSize).isValid())
        new SizeKeeper(window);
    window->setProperty(FixedSize, size);
    window->setMinimumSize(size);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->resize(size);
}

} // namespace winsys
