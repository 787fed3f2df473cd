#include "winsys/application.h"

#include "winsys/dialog.h"
#include "winsys/qt/lifecycle/display_failure.h"
#include "winsys/qt/input/key_positions.h"
#include "winsys/qt/core/records.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QSessionManager>
#include <QTimer>

#include <memory>
#include <optional>
#include <string_view>

namespace winsys {
namespace {

Preprocessor preprocessor;
std::function<bool()> sessionEndQuery;

unsigned KeyCode(const QKeyEvent* event)
{
    const int key = event->key();
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<unsigned>(key);
    // A letter of a non-Latin layout is the Latin key at its place, so the
    // accelerators and mnemonics work whatever layout group is active.
    if (const int latin = LatinKeyAtPosition(event))
        return static_cast<unsigned>(latin);
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return key::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return key::Return;
    case Qt::Key_Escape:
        return key::Escape;
    case Qt::Key_Backspace:
        return key::Backspace;
    case Qt::Key_Space:
        return key::Space;
    case Qt::Key_Left:
        return key::Left;
    case Qt::Key_Right:
        return key::Right;
    case Qt::Key_Up:
        return key::Up;
    case Qt::Key_Down:
        return key::Down;
    case Qt::Key_Insert:
        return key::Insert;
    case Qt::Key_Delete:
        return key::Delete;
    default:
        return key::Other;
    }
}

Message KeyMessage(const QKeyEvent* event)
{
    unsigned modifiers = 0;
    if (event->modifiers() & Qt::ShiftModifier || event->key() == Qt::Key_Backtab)
        modifiers |= mod::Shift;
    if (event->modifiers() & Qt::ControlModifier)
        modifiers |= mod::Control;
    if (event->modifiers() & Qt::AltModifier)
        modifiers |= mod::Alt;
    return { msg::KeyDown, KeyCode(event), static_cast<std::intptr_t>(modifiers) };
}

// Key messages pass the loop's own handling before the focused control
// sees them: the application's preprocessor in its own loop, the dialog
// keyboard interface in a modal dialog's loop, nothing in other loops. They
// are taken at the shortcut stage, so they also win over the toolkit's own
// shortcuts (an edit's Ctrl+C, a button's mnemonic).
class KeyFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        // An unanswered key travels up the parent chain and passes here once
        // per widget: decide once per event.
        if (event == lastEvent && type == lastType && key->timestamp() == lastTimestamp)
            return lastResult;
        lastEvent = event;
        lastType = type;
        lastTimestamp = key->timestamp();
        if (type == QEvent::KeyPress) {
            // Already decided at the shortcut stage: swallow it, or let it through.
            if (pending && pending->key == key->key() && pending->modifiers == key->modifiers()) {
                lastResult = pending->consumed;
                pending.reset();
                return lastResult;
            }
            pending.reset();
            lastResult = Handle(widget, key);
            return lastResult;
        }
        lastResult = Handle(widget, key);
        pending = Pending { key->key(), key->modifiers(), lastResult };
        if (lastResult)
            key->accept();
        return lastResult;
    }

private:
    struct Pending {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool consumed;
    };

    static bool Handle(QWidget* widget, const QKeyEvent* event)
    {
        // An open menu, or a menu bar being used from the keyboard, has the
        // keys to itself, as a menu run in a loop of its own has: Enter
        // chooses its item, Escape leaves it, neither reaches the dialog.
        if (QApplication::activePopupWidget() || qobject_cast<QMenuBar*>(widget))
            return false;
        WindowRecord* target = NearestRecord(widget);
        if (!target)
            return false;
        const Message message = KeyMessage(event);
        const LoopEntry* loop = InnermostLoop();
        if (loop && loop->kind == LoopKind::Modal)
            return IsAncestorOf(loop->dialog, target) && HandleDialogKey(loop->dialog, message);
        if (loop && loop->kind == LoopKind::Other)
            return false;
        return preprocessor && preprocessor(target, message);
    }

    std::optional<Pending> pending;
    const QEvent* lastEvent = nullptr;
    QEvent::Type lastType = QEvent::None;
    quint64 lastTimestamp = 0;
    bool lastResult = false;
};

std::unique_ptr<QApplication> application;
std::optional<int> quitStatus; // set by Quit until the application's loop returns
int fakeArgc = 1;
char fakeName[] = "nubex";
char* fakeArgv[] = { fakeName, nullptr };

// Whether the command line tells Qt where to show the windows (-platform or
// -display, with one dash or two), so that no variable needs to.
bool NamesDisplay(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform" || argument == "-display")
            return true;
    }
    return false;
}

} // namespace

void InstallKeyFilter()
{
    static KeyFilter* filter = nullptr;
    if (!filter && qApp) {
        filter = new KeyFilter;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
        QObject::connect(
            qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
                if (sessionEndQuery && manager.allowsInteraction()) {
                    const bool mayEnd = sessionEndQuery();
                    manager.release();
                    if (!mayEnd)
                        manager.cancel();
                }
            });
        QObject::connect(qApp, &QObject::destroyed, [] { filter = nullptr; });
    }
}

bool StartWindowSystem()
{
    return StartWindowSystem(fakeArgc, fakeArgv, [](const std::string&) {});
}

bool StartWindowSystem(int& argc, char** argv, DisplayFailureReport report)
{
    if (!qApp) {
        // Without a display the toolkit would abort; say so and stop instead.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !NamesDisplay(argc, argv)) {
            report({});
            return false;
        }
        const DisplayFailureWatch watch(argc, argv, report);
        application = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    InstallKeyFilter();
    return true;
}

void StopWindowSystem()
{
    application.reset();
}

void SetPreprocessor(Preprocessor handler)
{
    InstallKeyFilter();
    preprocessor = std::move(handler);
}

int RunApplicationLoop(const Preprocessor& preprocess)
{
    SetPreprocessor(preprocess);
    PushLoop({ LoopKind::Application });
    // A quit asked for before the loop runs (a signal during start-up) would
    // be forgotten by exec, which starts afresh.
    const int status = quitStatus ? *quitStatus : QApplication::exec();
    PopLoop();
    preprocessor = nullptr;
    quitStatus.reset();
    return status;
}

void Quit(int status)
{
    quitStatus = status;
    QCoreApplication::exit(status);
}

bool Quitting()
{
    return quitStatus.has_value();
}

void PostTask(std::function<void()> task)
{
    QTimer::singleShot(0, qApp, std::move(task));
}

void SetSessionEndQuery(std::function<bool()> mayEnd)
{
    sessionEndQuery = std::move(mayEnd);
}

} // namespace winsys
