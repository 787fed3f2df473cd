#include "winsys/qt/input/key_filter.h"

#include "winsys/dialog.h"
#include "winsys/qt/core/loops.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/input/key_positions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>

#include <optional>

namespace winsys {
namespace {

Preprocessor preprocessor;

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

} // namespace

bool InstallKeyFilter()
{
    static KeyFilter* filter = nullptr;
    if (filter || !qApp)
        return false;
    filter = new KeyFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
    QObject::connect(qApp, &QObject::destroyed, [] { filter = nullptr; });
    return true;
}

void SetApplicationKeyHandler(Preprocessor handler)
{
    preprocessor = std::move(handler);
}

} // namespace winsys
