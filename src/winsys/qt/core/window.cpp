#include "winsys/faults.h"
#include "winsys/qt/dialogs/control_room.h"
#include "winsys/qt/core/records.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstring>
#include <map>

namespace winsys {

namespace {
constexpr const char* RecordProperty = "nubexWindowRecord";
std::map<WindowRecord*, QPainter*> painters;
std::vector<LoopEntry> loops;

Message KeyCharacter(unsigned character)
{
    return { msg::Char, character, 0 };
}
} // namespace

WindowRecord* RecordOf(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    return static_cast<WindowRecord*>(widget->property(RecordProperty).value<void*>());
}

void AttachRecord(QWidget* widget, WindowRecord* record)
{
    widget->setProperty(RecordProperty, QVariant::fromValue(static_cast<void*>(record)));
}

WindowRecord* NearestRecord(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget())
        if (WindowRecord* record = RecordOf(widget))
            return record;
    return nullptr;
}

WindowRecord* TopLevelRecord(WindowRecord* record)
{
    while (record && record->kind != RecordKind::Dialog && record->parent)
        record = record->parent;
    return record;
}

void PushLoop(LoopEntry entry)
{
    loops.push_back(entry);
}
void PopLoop()
{
    loops.pop_back();
}
const LoopEntry* InnermostLoop()
{
    return loops.empty() ? nullptr : &loops.back();
}

QPainter* CurrentPainter(WindowRecord* record)
{
    auto found = painters.find(record);
    return found == painters.end() ? nullptr : found->second;
}

void SetCurrentPainter(WindowRecord* record, QPainter* painter)
{
    if (painter)
        painters[record] = painter;
    else
        painters.erase(record);
}

MessageResult Deliver(WindowRecord* record, const Message& message)
{
    if (!record)
        return 0;
    if (record->hook)
        return record->hook(record, message);
    if (record->procedure)
        return record->procedure(record, message);
    return DefaultProcessing(record, message);
}

MessageResult SendMessage(WindowHandle window, const Message& message)
{
    return Deliver(window, message);
}

MessageResult DefaultProcessing(WindowHandle window, const Message& message)
{
    if (!window || !window->widget)
        return 0;
    if (window->kind == RecordKind::Edit) {
        auto* edit = static_cast<EditControl*>(window->widget.data());
        switch (message.id) {
        case msg::Char:
            edit->DefaultKey(static_cast<unsigned>(message.wParam));
            return 0;
        case msg::SetFocus:
            edit->DefaultFocusIn();
            return 0;
        case msg::RightButtonDown:
            edit->DefaultRightButton();
            return 0;
        default:
            return 0;
        }
    }
    if (window->kind == RecordKind::Custom && message.id == msg::NonClientCreate)
        return 1;
    return 0;
}

void SetHook(WindowHandle window, WindowProcedure procedure)
{
    window->hook = procedure;
}
void SetOwnerData(WindowHandle window, void* data)
{
    window->ownerData = data;
}
void* OwnerData(WindowHandle window)
{
    return window ? window->ownerData : nullptr;
}
WindowHandle ParentOf(WindowHandle window)
{
    return window ? window->parent : nullptr;
}
int ControlIdOf(WindowHandle window)
{
    return window ? window->id : 0;
}

WindowHandle ControlOf(WindowHandle dialog, int id)
{
    if (!dialog)
        return nullptr;
    for (WindowRecord* control : dialog->controls)
        if (control->id == id)
            return control;
    return nullptr;
}

bool IsAncestorOf(WindowHandle ancestor, WindowHandle window)
{
    for (; window; window = window->parent)
        if (window == ancestor)
            return true;
    return false;
}

WindowHandle DialogOf(WindowHandle window)
{
    return TopLevelRecord(window);
}

void ShowWindow(WindowHandle window)
{
    if (window && window->widget)
        window->widget->show();
}

void EnableWindow(WindowHandle window, bool enabled)
{
    if (window && window->widget)
        window->widget->setEnabled(enabled);
}

bool IsWindowEnabled(WindowHandle window)
{
    return window && window->widget && window->widget->isEnabled() && window->blockedByModal == 0;
}

bool IsWindowVisible(WindowHandle window)
{
    return window && window->widget && window->widget->isVisible();
}

void SetWindowText(WindowHandle window, const char* text)
{
    if (!window || !window->widget)
        return;
    const QString value = QString::fromUtf8(text);
    if (auto* control = dynamic_cast<EditControl*>(window->widget.data()))
        control->ReplaceText(value);
    else if (auto* edit = qobject_cast<QLineEdit*>(window->widget))
        edit->setText(value);
    else if (auto* button = qobject_cast<QAbstractButton*>(window->widget))
        button->setText(value);
    else if (window->kind == RecordKind::Dialog)
        window->widget->setWindowTitle(value);
    else
        window->widget->setProperty("text", value);
}

std::string WindowText(WindowHandle window)
{
    if (!window || !window->widget)
        return {};
    QString value;
    if (auto* edit = qobject_cast<QLineEdit*>(window->widget))
        value = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(window->widget))
        value = button->text();
    else if (window->kind == RecordKind::Dialog)
        value = window->widget->windowTitle();
    else
        value = window->widget->property("text").toString();
    return value.toUtf8().toStdString();
}

int GetWindowText(WindowHandle window, char* buffer, int size)
{
    if (size <= 0)
        return 0;
    const std::string text = WindowText(window);
    const int count = std::min(static_cast<int>(text.size()), size - 1);
    std::memcpy(buffer, text.data(), static_cast<std::size_t>(count));
    buffer[count] = '\0';
    return count;
}

void SetFocus(WindowHandle window)
{
    if (window && window->widget)
        window->widget->setFocus(Qt::OtherFocusReason);
}

WindowHandle FocusWindow()
{
    return NearestRecord(QApplication::focusWidget());
}

WindowHandle ActiveWindow()
{
    return NearestRecord(QApplication::activeWindow());
}

void ActivateWindow(WindowHandle window)
{
    if (window && window->widget) {
        window->widget->raise();
        window->widget->activateWindow();
    }
}

bool LimitText(WindowHandle edit, int length)
{
    if (FaultStrikes(Fault::EditLimitText))
        return false;
    if (auto* line = edit ? qobject_cast<QLineEdit*>(edit->widget) : nullptr) {
        const int limit = std::max(length, 0);
        const bool changed = line->maxLength() != limit;
        if (auto* control = dynamic_cast<EditControl*>(line))
            control->ReplaceLimit(limit);
        else
            line->setMaxLength(limit);
        if (changed) // every refresh sets the limit again; the room follows a new one
            GiveControlsRoom(TopLevelRecord(edit));
        return true;
    }
    return false;
}

bool SelectText(WindowHandle edit, int start, int end)
{
    if (FaultStrikes(Fault::EditSelect))
        return false;
    if (auto* line = edit ? qobject_cast<QLineEdit*>(edit->widget) : nullptr) {
        const int length = static_cast<int>(line->text().size());
        start = std::clamp(start, 0, length);
        end = end < 0 ? length : std::clamp(end, start, length);
        line->setSelection(start, end - start);
        return true;
    }
    return false;
}

void CheckButton(WindowHandle dialog, int id, bool checked)
{
    WindowHandle control = ControlOf(dialog, id);
    auto* button = control ? qobject_cast<QAbstractButton*>(control->widget) : nullptr;
    if (!button)
        return;
    // An exclusive group keeps its checked button checked; a button of ours
    // takes whatever state it is given, as radio buttons of a group do.
    QButtonGroup* group = checked ? nullptr : button->group();
    const bool exclusive = group && group->exclusive();
    if (exclusive)
        group->setExclusive(false);
    button->setChecked(checked);
    if (exclusive)
        group->setExclusive(true);
}

bool IsButtonChecked(WindowHandle dialog, int id)
{
    WindowHandle control = ControlOf(dialog, id);
    auto* button = control ? qobject_cast<QAbstractButton*>(control->widget) : nullptr;
    return button && button->isCheckable() && button->isChecked();
}

void ClickButton(WindowHandle button)
{
    if (auto* b = button ? qobject_cast<QAbstractButton*>(button->widget) : nullptr)
        b->click();
}

Point ClientToScreen(WindowHandle window, Point point)
{
    if (!window || !window->widget)
        return point;
    QWidget* client = window->client ? window->client : window->widget.data();
    const QPoint global = client->mapToGlobal(QPoint(point.x, point.y));
    return { global.x(), global.y() };
}

Rect ClientRect(WindowHandle window)
{
    if (!window || !window->widget)
        return {};
    QWidget* client = window->client ? window->client : window->widget.data();
    return { 0, 0, client->width(), client->height() };
}

void SetWindowWord(WindowHandle window, int index, std::uintptr_t value)
{
    if (window && index >= 0 && index < static_cast<int>(window->words.size()))
        window->words[static_cast<std::size_t>(index)] = value;
}

std::uintptr_t GetWindowWord(WindowHandle window, int index)
{
    if (window && index >= 0 && index < static_cast<int>(window->words.size()))
        return window->words[static_cast<std::size_t>(index)];
    return 0;
}

// --- widgets ---

EditControl::EditControl(QWidget* parent)
    : QLineEdit(parent)
{
    // The window's own right-button response replaces the toolkit's menu.
    setContextMenuPolicy(Qt::PreventContextMenu);
    // QLineEdit reports every change the user makes (never setText's).
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (quietEdits == 0)
            changedByUser = true;
    });
    // A change outside the control's own events that the program did not
    // make: a screen reader or an on-screen keyboard editing the text
    // through the accessibility interface, which replaces it whole.
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (programChanges > 0 || eventDepth > 0 || quietEdits > 0)
            return;
        if (WindowRecord* record = RecordOf(this))
            Deliver(record, { msg::TextChanged, 0, 0 });
    });
}

void EditControl::ReplaceText(const QString& text)
{
    ++programChanges;
    setText(text);
    --programChanges;
}

void EditControl::ReplaceLimit(int length)
{
    ++programChanges;
    setMaxLength(length);
    --programChanges;
}

namespace {
// Text the user hands the control without typing it, handled already: a
// paste with the middle button, a drop the control took, an input method's
// commit. A full control takes none of it and its text stays as it was.
bool OffersText(const QLineEdit* edit, const QEvent* event)
{
    if (edit->isReadOnly())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonRelease:
        return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton &&
            QGuiApplication::clipboard()->supportsSelection();
    case QEvent::Drop:
        return event->isAccepted();
    case QEvent::InputMethod:
        return !static_cast<const QInputMethodEvent*>(event)->commitString().isEmpty();
    default:
        return false;
    }
}
} // namespace

// A change made while an event was handled is reported once the outermost
// event is done (a drag inside the field runs a loop of its own), when the
// control's text is whole again. Text offered at the limit is reported too,
// as a typed character the control refuses is still read.
bool EditControl::event(QEvent* event)
{
    ++eventDepth;
    const bool handled = QLineEdit::event(event);
    --eventDepth;
    if (OffersText(this, event))
        offeredByUser = true;
    if (eventDepth == 0 && (changedByUser || offeredByUser)) {
        changedByUser = false;
        offeredByUser = false;
        if (WindowRecord* record = RecordOf(this))
            Deliver(record, { msg::TextChanged, 0, 0 });
    }
    return handled;
}

namespace {
// A key that types a character, Backspace included, becomes a message;
// keys that type nothing (Delete, arrows, shortcuts) do not.
bool TypesCharacter(const QKeyEvent* event, unsigned& character)
{
    if (event->key() == Qt::Key_Backspace) {
        character = '\b';
        return true;
    }
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = event->text();
    if (text.size() != 1 || !text.at(0).isPrint())
        return false;
    character = text.at(0).unicode();
    return true;
}

// Shift+F10 and the Menu key ask for the context menu from the keyboard.
bool AsksForContextMenu(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
        (event->key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

// The Delete key alone (on the keypad too) types nothing and is not re-read.
bool IsDeleteAlone(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Delete &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

// Alt (or Meta) with a printable key: a shortcut, no character. QLineEdit
// would type its text all the same, behind the window's procedure.
bool IsShortcutWithText(const QKeyEvent* event)
{
    const QString text = event->text();
    return (event->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) && text.size() == 1 &&
        text.at(0).isPrint();
}
} // namespace

void EditControl::keyPressEvent(QKeyEvent* event)
{
    unsigned character = 0;
    WindowRecord* record = RecordOf(this);
    if (record && IsShortcutWithText(event)) {
        event->ignore();
        return;
    }
    if (record && AsksForContextMenu(event)) {
        // As a right click at the field's bottom-left corner: the menu opens
        // just below the field.
        Deliver(record, { msg::RightButtonDown, 0, PackPoint(0, height()) });
        return;
    }
    if (!record || !TypesCharacter(event, character)) {
        const int quiet = IsDeleteAlone(event) ? 1 : 0;
        quietEdits += quiet;
        QLineEdit::keyPressEvent(event);
        quietEdits -= quiet;
        return;
    }
    keyInFlight = event;
    ++quietEdits;
    Deliver(record, KeyCharacter(character));
    --quietEdits;
    keyInFlight = nullptr;
}

void EditControl::DefaultKey(unsigned character)
{
    // The key being handled when the character passed on is its own: the
    // real event goes to QLineEdit. Another character (a procedure may pass
    // on a different one) is typed as that character.
    unsigned own = 0;
    if (keyInFlight && TypesCharacter(keyInFlight, own) && own == character) {
        QKeyEvent* key = keyInFlight;
        keyInFlight = nullptr;
        QLineEdit::keyPressEvent(key);
        return;
    }
    const bool backspace = character == '\b';
    QKeyEvent synthetic(QEvent::KeyPress, backspace ? Qt::Key_Backspace : 0, Qt::NoModifier,
        backspace ? QString() : QString(QChar(static_cast<char16_t>(character))));
    QLineEdit::keyPressEvent(&synthetic);
}

void EditControl::focusInEvent(QFocusEvent* event)
{
    WindowRecord* record = RecordOf(this);
    if (!record) {
        QLineEdit::focusInEvent(event);
        return;
    }
    focusInFlight = event;
    Deliver(record, { msg::SetFocus, 0, 0 });
    focusInFlight = nullptr;
}

void EditControl::DefaultFocusIn()
{
    if (focusInFlight) {
        QLineEdit::focusInEvent(focusInFlight);
        return;
    }
    QFocusEvent synthetic(QEvent::FocusIn, Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&synthetic);
}

void EditControl::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A menu opening over the control leaves the user in it: the toolkit
    // gives that as the reason, or (on some platforms) makes the menu's
    // window the active one.
    const QWidget* active = QApplication::activeWindow();
    if (event->reason() == Qt::PopupFocusReason || event->reason() == Qt::MenuBarFocusReason ||
        (active && active->windowType() == Qt::Popup))
        return;
    if (WindowRecord* record = RecordOf(this))
        Deliver(record, { msg::KillFocus, 0, 0 });
}

void EditControl::mousePressEvent(QMouseEvent* event)
{
    WindowRecord* record = RecordOf(this);
    if (!record || event->button() != Qt::RightButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    mouseInFlight = event;
    Deliver(record, { msg::RightButtonDown, 0, PackPoint(at.x(), at.y()) });
    mouseInFlight = nullptr;
}

void EditControl::DefaultRightButton()
{
    if (mouseInFlight)
        QLineEdit::mousePressEvent(mouseInFlight);
}

ClassWindow::ClassWindow(QWidget* parent)
    : QWidget(parent)
{
}

void ClassWindow::paintEvent(QPaintEvent*)
{
    WindowRecord* record = RecordOf(this);
    if (!record)
        return;
    QPainter painter(this);
    SetCurrentPainter(record, &painter);
    Deliver(record, { msg::Paint, 0, 0 });
    SetCurrentPainter(record, nullptr);
}

DialogFrame::DialogFrame(QWidget* owner)
    : QWidget(owner, Qt::Dialog)
{
}

void DialogFrame::closeEvent(QCloseEvent* event)
{
    // The window decides for itself whether the close box closes it.
    event->ignore();
    if (WindowRecord* record = RecordOf(this))
        Deliver(record, { msg::Close, 0, 0 });
}

} // namespace winsys
