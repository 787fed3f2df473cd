// The dialog keyboard interface: Tab order, arrows within a group, Enter,
// Escape and mnemonics, all taken from the dialog's template.

#include "winsys/qt/input/dialog_keyboard.h"
#include "winsys/dialog.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/dialogs/labels.h"
#include "winsys/qt/input/mnemonics.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

namespace winsys {
namespace {

bool IsUsable(const WindowRecord* control)
{
    return control->widget && control->widget->isEnabled() &&
        control->widget->isVisibleTo(control->widget->window());
}

bool IsPushButton(const WindowRecord* control)
{
    return control->controlKind == ControlKind::PushButton ||
        control->controlKind == ControlKind::DefaultPushButton;
}

int IndexOf(const WindowRecord* dialog, const WindowRecord* control)
{
    for (std::size_t i = 0; i < dialog->controls.size(); ++i)
        if (dialog->controls[i] == control)
            return static_cast<int>(i);
    return -1;
}

// The control inside the dialog that has the focus, or null.
WindowRecord* FocusedControl(WindowRecord* dialog)
{
    WindowRecord* focus = FocusWindow();
    while (focus && focus->parent != dialog)
        focus = focus->parent;
    return focus;
}

bool IsCheckedRadio(const WindowRecord* control)
{
    auto* button = qobject_cast<QAbstractButton*>(control->widget);
    return control->controlKind == ControlKind::RadioButton && button && button->isChecked();
}

std::pair<int, int> GroupAround(const WindowRecord* dialog, int index);

// The keyboard moves the focus: the window shows where it went, as its style
// draws keyboard focus. Qt draws it only once the keyboard has moved the
// focus in the window, which it notices by itself only for the Tab keys it
// handles, and these are the dialog's.
void FocusByKey(WindowRecord* control, Qt::FocusReason reason)
{
    control->widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
    control->widget->setFocus(reason);
}

} // namespace

// Entering a group of radio buttons lands on the checked one, where the
// arrows then start.
WindowRecord* FocusForEntry(WindowRecord* dialog, WindowRecord* control)
{
    if (control->controlKind != ControlKind::RadioButton || IsCheckedRadio(control))
        return control;
    const auto [first, end] = GroupAround(dialog, IndexOf(dialog, control));
    for (int i = first; i < end; ++i) {
        WindowRecord* other = dialog->controls[static_cast<std::size_t>(i)];
        if (IsCheckedRadio(other) && IsUsable(other))
            return other;
    }
    return control;
}

namespace {

bool MoveTab(WindowRecord* dialog, WindowRecord* from, bool backwards)
{
    const int count = static_cast<int>(dialog->controls.size());
    if (count == 0)
        return false;
    int index = from ? IndexOf(dialog, from) : (backwards ? 0 : -1);
    for (int step = 0; step < count; ++step) {
        index = (index + (backwards ? count - 1 : 1)) % count;
        WindowRecord* control = dialog->controls[static_cast<std::size_t>(index)];
        if ((control->styles & style::TabStop) && IsUsable(control)) {
            const bool entersGroup =
                !from || GroupAround(dialog, index) != GroupAround(dialog, IndexOf(dialog, from));
            FocusByKey(entersGroup ? FocusForEntry(dialog, control) : control,
                backwards ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

// The group of a control: from the last group start at or before it up to
// the next group start.
std::pair<int, int> GroupAround(const WindowRecord* dialog, int index)
{
    int first = index;
    while (first > 0 && !(dialog->controls[static_cast<std::size_t>(first)]->styles & style::Group))
        --first;
    int end = index + 1;
    const int count = static_cast<int>(dialog->controls.size());
    while (end < count && !(dialog->controls[static_cast<std::size_t>(end)]->styles & style::Group))
        ++end;
    return { first, end };
}

bool MoveInGroup(WindowRecord* dialog, WindowRecord* from, bool backwards)
{
    const int index = IndexOf(dialog, from);
    const auto [first, end] = GroupAround(dialog, index);
    const int size = end - first;
    // From a radio button the arrows go round its fellow radio buttons only,
    // so they never land on the buttons that share the group.
    const bool radiosOnly = from->controlKind == ControlKind::RadioButton;
    int at = index;
    for (int step = 1; step < size; ++step) {
        at = first + ((at - first) + (backwards ? size - 1 : 1)) % size;
        WindowRecord* control = dialog->controls[static_cast<std::size_t>(at)];
        if (!IsUsable(control) || control->kind == RecordKind::Static)
            continue;
        if (radiosOnly && control->controlKind != ControlKind::RadioButton)
            continue;
        FocusByKey(control, Qt::OtherFocusReason);
        if (control->controlKind == ControlKind::RadioButton)
            ClickButton(control);
        return true;
    }
    return true; // a lone control keeps the focus; the arrow is still used
}

void SendControlCommand(WindowRecord* dialog, int id)
{
    Deliver(dialog, { msg::Command, static_cast<std::uintptr_t>(id), 0, CommandSource::Control });
}

bool PressEnter(WindowRecord* dialog, WindowRecord* focused)
{
    if (focused && IsPushButton(focused) && IsUsable(focused)) {
        ClickButton(focused);
        return true;
    }
    for (WindowRecord* control : dialog->controls)
        if (control->controlKind == ControlKind::DefaultPushButton) {
            if (IsUsable(control))
                ClickButton(control);
            return true;
        }
    SendControlCommand(dialog, 1);
    return true;
}

QString TextOf(const WindowRecord* control)
{
    if (auto* label = qobject_cast<QLabel*>(control->widget))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(control->widget))
        return button->text();
    return {};
}

bool Mnemonic(WindowRecord* dialog, unsigned letter)
{
    const QChar wanted = QChar(static_cast<char16_t>(letter)).toUpper();
    const auto& controls = dialog->controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        WindowRecord* control = controls[i];
        if (!IsUsable(control) || MnemonicOf(TextOf(control)) != wanted)
            continue;
        if (control->kind == RecordKind::Button) {
            FocusByKey(control, Qt::ShortcutFocusReason);
            ClickButton(control);
            return true;
        }
        // A label hands its mnemonic to the control it names; one that
        // cannot take the focus passes it on to the next tab stop.
        if (WindowRecord* named = LabelledControl(dialog, i); named && IsUsable(named)) {
            FocusByKey(named, Qt::ShortcutFocusReason);
            return true;
        }
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if ((controls[j]->styles & style::TabStop) && IsUsable(controls[j])) {
                FocusByKey(controls[j], Qt::ShortcutFocusReason);
                return true;
            }
        return true;
    }
    return false;
}

} // namespace

bool HandleDialogKey(WindowHandle dialog, const Message& key)
{
    if (!dialog || dialog->kind != RecordKind::Dialog || key.id != msg::KeyDown)
        return false;
    const unsigned code = static_cast<unsigned>(key.wParam);
    const unsigned modifiers = static_cast<unsigned>(key.lParam);
    WindowRecord* focused = FocusedControl(dialog);
    const bool inEdit = focused && focused->kind == RecordKind::Edit;
    if (modifiers & mod::Control)
        return false;
    if (modifiers & mod::Alt)
        return code >= 'A' && code <= 'Z' ? Mnemonic(dialog, code) : false;
    switch (code) {
    case key::Tab:
        return MoveTab(dialog, focused, modifiers & mod::Shift);
    case key::Left:
    case key::Up:
    case key::Right:
    case key::Down:
        if (!focused || inEdit || (modifiers & mod::Shift))
            return false;
        return MoveInGroup(dialog, focused, code == key::Left || code == key::Up);
    case key::Return:
        return PressEnter(dialog, focused);
    case key::Escape:
        SendControlCommand(dialog, 2);
        return true;
    default:
        break;
    }
    // Plain letters are mnemonics only where they type nothing.
    if (!inEdit && !(modifiers & mod::Shift) &&
        ((code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9')))
        return Mnemonic(dialog, code);
    return false;
}

} // namespace winsys
