/*
 * The window-level calls on WindowRecords: owner data, parent and id lookups, visibility, enabled
 * state, text, focus, edit limits and selection, button checks, coordinates and per-window words.
 * Most calls accept a null window, or one whose widget is gone, and then do nothing or return an
 * empty value. The text calls choose how to act by casting the widget, trying edits and buttons
 * before dialog titles and the generic "text" property. A new edit limit has GiveControlsRoom lay
 * out the dialog's controls again.
 */
#include "winsys/window.h"

#include "winsys/faults.h"
#include "winsys/qt/controls/edit_control.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/dialogs/control_room.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>

#include <algorithm>
#include <cstring>

namespace winsys {

void SetOwnerData(WindowHandle window, void* data)
{
    // Unlike OwnerData, this needs a non-null window.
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
    // Only the dialog's own controls are searched, in template order; with duplicate ids, the
    // first one wins.
    for (WindowRecord* control : dialog->controls)
        if (control->id == id)
            return control;
    return nullptr;
}

bool IsAncestorOf(WindowHandle ancestor, WindowHandle window)
{
    // A window counts as its own ancestor.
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
    // A window blocked by a modal run it owns reports disabled, even while its widget is enabled.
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
    // EditControl is tried first, so its own ReplaceText handles the text instead of a plain
    // setText.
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
    // With no room, nothing is written, not even the terminator.
    if (size <= 0)
        return 0;
    const std::string text = WindowText(window);
    // Example: for "Hello" with size 4, "Hel" is copied, the terminator is written at index 3, and
    // 3 is returned.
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
    // The focus widget may be an inner child of a control; NearestRecord walks up to its record,
    // and the result is null when nothing has focus.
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
    // When FaultStrikes reports the EditLimitText fault, the call fails before touching the
    // control.
    if (FaultStrikes(Fault::EditLimitText))
        return false;
    if (auto* line = edit ? qobject_cast<QLineEdit*>(edit->widget) : nullptr) {
        // Negative lengths become 0.
        const int limit = std::max(length, 0);
        // Compared before the new limit is set, since afterwards the two would always match.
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
        // Example: with 10 characters, start 12 and end 3 become 10 and 10, an empty selection at
        // the end; an end of -1 selects from start through the last character.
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
    // A button that cannot be checked always reads as unchecked.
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
    // For dialogs, points are relative to the client area where the controls live, not to the
    // frame.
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
    // Indices outside the words vector are ignored when writing, and reading one gives 0.
    if (window && index >= 0 && index < static_cast<int>(window->words.size()))
        window->words[static_cast<std::size_t>(index)] = value;
}

std::uintptr_t GetWindowWord(WindowHandle window, int index)
{
    if (window && index >= 0 && index < static_cast<int>(window->words.size()))
        return window->words[static_cast<std::size_t>(index)];
    return 0;
}

} // namespace winsys
