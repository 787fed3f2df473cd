#include "winsys/qt/controls/edit_control.h"

#include "winsys/qt/core/records.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>
#include <cmath>

namespace winsys {

namespace {
// QLineEdit's own text margin on either side (QLineEditPrivate::horizontalMargin).
constexpr int LineEditMargin = 2;
// QLineEdit's default limit, i.e. none was set.
constexpr int NoLimit = 32767;

Message KeyCharacter(unsigned character)
{
    return { msg::Char, character, 0 };
}
} // namespace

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

void EditControl::SetDigits(const QString& characters)
{
    digits = characters;
}

int EditControl::WidthForLongestText() const
{
    if (digits.isEmpty() || maxLength() >= NoLimit)
        return 0;
    // As QLineEdit measures: the text's width, one pixel for the caret, its
    // own margins and the text margins, then the style's frame around them.
    const QFontMetricsF metrics(font());
    qreal widest = 0;
    for (QChar digit : digits)
        widest = std::max(widest, metrics.horizontalAdvance(digit));
    const QMargins margins = textMargins();
    const int text = static_cast<int>(std::ceil(widest * maxLength())) + 1 + 2 * LineEditMargin +
        margins.left() + margins.right();
    QStyleOptionFrame option;
    initStyleOption(&option);
    return style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, height()), this)
        .width();
}

} // namespace winsys
