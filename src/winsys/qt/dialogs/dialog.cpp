/*
 * Builds dialogs from templates and runs them modally. CreateDialogWindow finds the template and
 * any window class, then makes a DialogFrame holding an optional drawn title bar, an optional menu
 * bar and a client widget, all sized from dialog units. It then makes each control's widget and
 * record, groups the radio buttons and widens the dialog where controls need room. RunModalDialog
 * runs a nested event loop until EndDialog or DestroyWindow sets the record's modalEnded and quits
 * the loop that modalLoop points at. DestroyWindow delivers Destroy down the record tree, frees
 * the records and then deletes the frame.
 */
#include "winsys/dialog.h"

#include "winsys/application.h"
#include "winsys/qt/controls/class_window.h"
#include "winsys/qt/controls/edit_control.h"
#include "winsys/qt/core/loops.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/desktop/accessibility.h"
#include "winsys/qt/desktop/images.h"
#include "winsys/qt/dialogs/control_room.h"
#include "winsys/qt/dialogs/dialog_frame.h"
#include "winsys/qt/frames/fixed_size.h"
#include "winsys/qt/frames/title_bar.h"
#include "winsys/qt/frames/window_icons.h"
#include "winsys/qt/input/dialog_keyboard.h"
#include "winsys/qt/menus/menu_bar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEventLoop>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>

namespace winsys {
namespace {

// A modal run that the program's ending cut short counts as cancelled.
constexpr int EndedByQuit = 2;

// Pixel sizes of the font's base units: ToPixels turns a dialog unit into a quarter of x
// horizontally and an eighth of y vertically.
struct BaseUnits {
    int x;
    int y;
};

// The base units of the widget's font; without a widget (no dialog and no
// active window), of the application's font, which dialogs start with.
BaseUnits BaseUnitsOf(const QWidget* widget)
{
    const QFontMetrics metrics(widget ? widget->font() : QApplication::font());
    // The 52 letters measured together give twice the average width, which is then halved with
    // rounding up: an advance of 312 pixels gives 312 / 26 = 12, then (12 + 1) / 2 = 6.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return { (letters / 26 + 1) / 2, metrics.height() };
}

QRect ToPixels(const BaseUnits& units, int x, int y, int width, int height)
{
    // Each value is truncated on its own; with units {6, 16}, x = 10 gives 15 pixels and a height
    // of 14 gives 28.
    return QRect(x * units.x / 4, y * units.y / 8, width * units.x / 4, height * units.y / 8);
}

// Without TabStop these kinds take focus on a click only; other kinds take none (see
// CreateControl).
bool IsButtonKind(ControlKind kind)
{
    return kind == ControlKind::PushButton || kind == ControlKind::DefaultPushButton ||
        kind == ControlKind::CheckBox || kind == ControlKind::RadioButton;
}

// Every widget is a child of the dialog's client, so deleting the frame deletes it as well; the
// record is made separately by the caller.
QWidget* MakeControlWidget(const ControlTemplate& control, QWidget* client)
{
    const QString text = QString::fromUtf8(control.text ? control.text : "");
    switch (control.kind) {
    case ControlKind::Edit: {
        auto* edit = new EditControl(client);
        edit->setFrame(true);
        edit->setAlignment(Qt::AlignLeft);
        return edit;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, client);
        // Only a DefaultPushButton is default; auto-default is off so that focusing another button
        // does not make it the default.
        button->setAutoDefault(false);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, client);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(text, client);
        radio->setAutoExclusive(false); // groups come from the template
        return radio;
    }
    case ControlKind::LeftText:
    case ControlKind::CenteredText:
    case ControlKind::WrappedText: {
        auto* label = new QLabel(text, client);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(
            (control.kind == ControlKind::CenteredText ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignTop);
        label->setWordWrap(control.kind == ControlKind::WrappedText);
        return label;
    }
    case ControlKind::GroupBox: {
        auto* box = new QGroupBox(text, client);
        // Clicks pass through the box to the controls it frames; CreateControl also lowers it
        // beneath them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    case ControlKind::Icon: {
        // The picture is set later in CreateControl, once the label has its size.
        return new QLabel(client);
    }
    case ControlKind::BlackFrame: {
        auto* frame = new QFrame(client);
        frame->setFrameShape(QFrame::Box);
        frame->setLineWidth(1);
        QPalette palette = frame->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        frame->setPalette(palette);
        return frame;
    }
    case ControlKind::Custom:
        return new ClassWindow(client);
    }
    return nullptr;
}

// Maps each template control kind to the record kind used for message handling; unlisted values
// fall back to Static.
RecordKind RecordKindOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
        return RecordKind::Edit;
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        return RecordKind::Button;
    case ControlKind::Custom:
        return RecordKind::Custom;
    case ControlKind::LeftText:
    case ControlKind::CenteredText:
    case ControlKind::WrappedText:
    case ControlKind::GroupBox:
    case ControlKind::Icon:
    case ControlKind::BlackFrame:
        return RecordKind::Static;
    }
    return RecordKind::Static;
}

// Radio buttons between two group starts check one another out.
void GroupRadioButtons(WindowRecord* dialog)
{
    QButtonGroup* group = nullptr;
    for (WindowRecord* control : dialog->controls) {
        // A Group style starts a new group at the next radio button; controls of other kinds
        // between radio buttons do not end the group.
        if (control->styles & style::Group)
            group = nullptr;
        if (control->controlKind != ControlKind::RadioButton)
            continue;
        if (!group)
            group = new QButtonGroup(dialog->widget);
        // The widget of a RadioButton control is always the QRadioButton that MakeControlWidget
        // made.
        group->addButton(static_cast<QAbstractButton*>(control->widget.data()));
    }
}

// The templates were laid out for a narrower font than the desktop's may be:
// a one-line text or a button label that would be clipped gets the width it
// needs, up to the dialog's edge (centred texts grow on both sides).
// A wrapped text that needs more lines than its box holds first takes the
// width up to the dialog's right margin, then the height it still needs.
void GiveWrappedTextRoom(QWidget* widget, int clientWidth, int clientHeight, int margin)
{
    QRect area = widget->geometry();
    // Nothing changes when the text already fits its box at the template's width.
    if (widget->heightForWidth(area.width()) <= area.height())
        return;
    // The width only grows; with a client 300 wide, a margin of 6 and left edge 20, it becomes at
    // least 274.
    area.setWidth(std::max(area.width(), clientWidth - margin - area.left()));
    // The height is capped at the client's bottom edge, so a very long text can still be cut off
    // there.
    area.setHeight(std::min(
        std::max(area.height(), widget->heightForWidth(area.width())), clientHeight - area.top()));
    widget->setGeometry(area);
}

void GiveTextRoom(QWidget* widget, ControlKind kind, int clientWidth)
{
    switch (kind) {
    case ControlKind::LeftText:
    case ControlKind::CenteredText:
    case ControlKind::CheckBox:
    case ControlKind::RadioButton:
        break;
    default:
        return;
    }
    QRect area = widget->geometry();
    const int needed = widget->sizeHint().width();
    if (needed <= area.width())
        return;
    if (kind == ControlKind::CenteredText) {
        // Each side grows by half the shortfall, rounded up, but no further than the smaller room
        // on either side: width 100, needed 131, 10 free on the left and 50 on the right give 16,
        // capped to 10, so the text becomes 120 wide.
        const int grow = std::min(
            (needed - area.width() + 1) / 2, std::min(area.left(), clientWidth - area.right() - 1));
        area.adjust(-grow, 0, grow, 0);
    } else {
        // Other texts grow to the right only, stopping at the client's edge.
        area.setWidth(std::min(needed, clientWidth - area.left()));
    }
    widget->setGeometry(area);
}

void DestroyRecord(WindowRecord* record)
{
    // The record gets Destroy before its controls do; afterwards its widget no longer leads to the
    // record, though the record stays allocated until FreeRecord.
    Deliver(record, { msg::Destroy, 0, 0 });
    for (WindowRecord* control : record->controls)
        DestroyRecord(control);
    if (record->widget)
        AttachRecord(record->widget, nullptr);
}

void FreeRecord(WindowRecord* record)
{
    // Controls are freed before their parent; widgets are not deleted here, DestroyWindow deletes
    // the frame afterwards.
    for (WindowRecord* control : record->controls)
        FreeRecord(control);
    if (record->menu)
        FreeMenuBar(record->menu);
    delete record;
}

// Returns false when a custom control's class is unknown or its NonClientCreate handler answers 0;
// in the second case the record is already in the dialog's controls, so the caller's DestroyWindow
// frees it.
bool CreateControl(WindowRecord* dialog, const ControlTemplate& control, const BaseUnits& units)
{
    const WindowClass* windowClass = nullptr;
    if (control.kind == ControlKind::Custom) {
        // The class is looked up before anything is made, so an unknown class leaves no widget or
        // record behind.
        windowClass = control.className ? FindWindowClass(control.className) : nullptr;
        if (!windowClass)
            return false;
    }
    QWidget* widget = MakeControlWidget(control, dialog->client);
    auto* record = new WindowRecord;
    record->kind = RecordKindOf(control.kind);
    record->widget = widget;
    record->client = widget;
    record->parent = dialog;
    record->id = control.id;
    record->controlKind = control.kind;
    record->styles = control.styles;
    // Controls are kept in template order, which radio grouping and the search for the first tab
    // stop both rely on.
    dialog->controls.push_back(record);
    AttachRecord(widget, record);
    // The template's geometry is set first because both room functions work from the widget's
    // current geometry.
    widget->setGeometry(ToPixels(units, control.x, control.y, control.width, control.height));
    if (control.kind == ControlKind::WrappedText)
        GiveWrappedTextRoom(
            widget, dialog->client->width(), dialog->client->height(), 4 * units.x / 4);
    else
        GiveTextRoom(widget, control.kind, dialog->client->width());
    // Tab stops and edits take focus by Tab and click, other buttons by click only, the rest not
    // at all.
    widget->setFocusPolicy(control.styles & style::TabStop || control.kind == ControlKind::Edit
            ? Qt::StrongFocus
            : IsButtonKind(control.kind) ? Qt::ClickFocus
                                         : Qt::NoFocus);
    if (control.kind == ControlKind::Icon && IsStandardIcon(control.text)) {
        const QIcon icon = IconFromText(control.text);
        // A standard icon is drawn at the style's message box icon size, and its label grows to
        // that size but never shrinks.
        const int side = widget->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
        static_cast<QLabel*>(widget)->setPixmap(icon.pixmap(side, side));
        widget->resize(std::max(widget->width(), side), std::max(widget->height(), side));
    } else if (control.kind == ControlKind::Icon) {
        // An icon of the program's own keeps to its room in the template, so
        // it stays inside whatever frames it there.
        auto* label = static_cast<QLabel*>(widget);
        // The icon is drawn as a square with the shorter side of its label.
        const int side = std::min(label->width(), label->height());
        label->setPixmap(IconFromText(control.text).pixmap(side, side));
        label->setAlignment(Qt::AlignCenter);
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setCheckable(
            control.kind == ControlKind::CheckBox || control.kind == ControlKind::RadioButton);
        // The client is the connection's context, so the connection ends when the client is
        // deleted; the click reaches the dialog as a Command from a control, carrying the
        // control's id.
        QObject::connect(button, &QAbstractButton::clicked, dialog->client, [record] {
            Message notification { msg::Command, static_cast<std::uintptr_t>(record->id), 0,
                CommandSource::Control };
            Deliver(record->parent, notification);
        });
    }
    if (control.kind == ControlKind::GroupBox)
        widget->lower();
    if (windowClass) {
        record->className = control.className;
        record->procedure = windowClass->procedure;
        // One zeroed word for each window word the class declares.
        record->words.assign(static_cast<std::size_t>(windowClass->windowWords), 0);
        // With a background brush the window is erased before it paints;
        // without one it paints over what lies beneath it, which Qt draws
        // first for a widget that neither fills nor claims to be opaque.
        widget->setAutoFillBackground(windowClass->backgroundBrush);
        if (windowClass->arrowCursor)
            widget->setCursor(Qt::ArrowCursor);
        const Message create { msg::NonClientCreate, 0,
            reinterpret_cast<std::intptr_t>(control.text) };
        if (Deliver(record, create) == 0)
            return false;
    }
    return true;
}

} // namespace

Rect DialogUnitsToPixels(WindowHandle dialog, Rect units)
{
    // Measured in the dialog client's font, or in the active window's font when no dialog is
    // given; the result is converted back to left, top, right and bottom edges.
    const BaseUnits base =
        BaseUnitsOf(dialog && dialog->client ? dialog->client : QApplication::activeWindow());
    const QRect r =
        ToPixels(base, units.left, units.top, units.right - units.left, units.bottom - units.top);
    return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
}

WindowHandle CreateDialogWindow(int templateId, WindowHandle parent, WindowProcedure procedure)
{
    InstallAccessibility();
    const DialogTemplate* dialogTemplate = FindDialogTemplate(templateId);
    if (!dialogTemplate)
        return nullptr;
    const WindowClass* windowClass = nullptr;
    if (dialogTemplate->className) {
        windowClass = FindWindowClass(dialogTemplate->className);
        // A template that names an unknown class makes no dialog at all.
        if (!windowClass)
            return nullptr;
    }

    // The owner is the parent's top-level record, while the record keeps the given parent.
    WindowRecord* owner = TopLevelRecord(parent);
    auto* frame = new DialogFrame(owner ? owner->widget.data() : nullptr);
    // A window with no owner is the application's own: a normal top-level
    // window the desktop lists. One with an owner is a dialog kept above it.
    // Neither offers maximising; only the template adds a minimise box.
    Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialogTemplate->minimizeBox)
        flags |= Qt::WindowMinimizeButtonHint;
    frame->setWindowFlags(flags);
    frame->setWindowTitle(QString::fromUtf8(dialogTemplate->caption));

    auto* record = new WindowRecord;
    record->kind = RecordKind::Dialog;
    record->widget = frame;
    record->parent = parent;
    record->id = templateId;
    record->procedure = procedure;
    record->dialogTemplate = dialogTemplate;
    AttachRecord(frame, record);

    // Where the program draws the title bar itself, the content goes below it.
    const TitleBar* titleBar = TitleBar::AddTo(frame);
    const int top = titleBar ? titleBar->height() : 0;
    int menuHeight = 0;
    // A menu id with no matching menu template leaves the dialog without a menu bar.
    if (dialogTemplate->menuId != 0) {
        if (const MenuTemplate* menu = FindMenuTemplate(dialogTemplate->menuId)) {
            record->menu = BuildMenuBar(record, *menu);
            record->menuBar = MenuBarWidget(record->menu);
            menuHeight = record->menuBar->sizeHint().height();
        }
    }
    record->client = new QWidget(frame);
    // Units are taken from the client's font before any control exists; the same units are passed
    // to every control.
    const BaseUnits units = BaseUnitsOf(record->client);
    const QRect area = ToPixels(
        units, dialogTemplate->x, dialogTemplate->y, dialogTemplate->width, dialogTemplate->height);
    if (record->menuBar)
        record->menuBar->setGeometry(0, top, area.width(), menuHeight);
    // The client sits below the title bar and the menu bar, and the frame's fixed height is the
    // sum of the three.
    record->client->setGeometry(0, top + menuHeight, area.width(), area.height());
    FixWindowSize(frame, QSize(area.width(), top + menuHeight + area.height()));

    if (windowClass) {
        record->className = dialogTemplate->className;
        record->words.assign(static_cast<std::size_t>(windowClass->windowWords), 0);
        // The frame gets an icon only when the class has one with a nonzero id.
        if (windowClass->hasIcon && windowClass->iconId != 0)
            GiveWindowIcon(frame, windowClass->iconId);
    }

    // Placed relative to the owner's client area, or to the screen.
    QPoint origin;
    if (owner && owner->client)
        origin = owner->client->mapToGlobal(QPoint(0, 0));
    else if (QScreen* screen = QApplication::primaryScreen())
        origin = screen->availableGeometry().topLeft();
    // The template's x and y are an offset from that origin.
    frame->move(origin + area.topLeft());

    for (const ControlTemplate& control : dialogTemplate->controls) {
        // One failed control destroys the whole dialog, including the controls already made.
        if (!CreateControl(record, control, units)) {
            DestroyWindow(record);
            return nullptr;
        }
    }
    // Grouping and widening run after every control exists: widening scales all controls by one
    // factor computed over all of them.
    GroupRadioButtons(record);
    GiveControlsRoom(record);
    DescribeDialog(record);
    return record;
}

void DestroyWindow(WindowHandle window)
{
    if (!window)
        return;
    // A modal run still going on this dialog is told to end before the records are freed.
    if (window->modalLoop) {
        window->modalEnded = true;
        window->modalLoop->quit();
    }
    DestroyRecord(window);
    // Dialogs are never put into their parent's controls, so only controls are removed from their
    // parent's list.
    if (window->parent && window->kind != RecordKind::Dialog) {
        auto& siblings = window->parent->controls;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    }
    QWidget* widget = window->widget;
    FreeRecord(window);
    // The widget is read before FreeRecord deletes the record; deleting it also deletes its child
    // widgets.
    delete widget;
}

int RunModalDialog(WindowHandle dialog)
{
    if (!dialog || !dialog->widget)
        return -1;
    WindowRecord* owner = TopLevelRecord(dialog->parent);
    // A dialog ended before its run, for example during creation, returns its code without being
    // shown.
    if (dialog->modalEnded)
        return dialog->endCode;
    if (Quitting())
        return EndedByQuit;
    QWidget* frame = dialog->widget;
    // With an owner only the owner's window is blocked; without one, the whole application is.
    frame->setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    // blockedByModal counts the modal runs the owner is waiting on; it is decremented after the
    // loop.
    if (owner)
        ++owner->blockedByModal;
    frame->show();
    frame->raise();
    frame->activateWindow();
    // The first tab stop takes the focus, as a dialog opens.
    for (WindowRecord* control : dialog->controls)
        if ((control->styles & style::TabStop) && control->widget->isEnabled()) {
            // The first enabled tab stop in template order decides, through FocusForEntry, which
            // control receives the focus.
            FocusForEntry(dialog, control)->widget->setFocus(Qt::TabFocusReason);
            break;
        }
    QEventLoop loop;
    dialog->modalLoop = &loop;
    PushLoop({ LoopKind::Modal, dialog });
    // Showing and focusing deliver events straight away, so a handler may already have ended the
    // dialog; a quit before exec would not stop a loop started afterwards.
    if (!dialog->modalEnded)
        loop.exec(QEventLoop::DialogExec);
    PopLoop();
    dialog->modalLoop = nullptr;
    if (owner) {
        --owner->blockedByModal;
    }
    if (frame)
        frame->hide();
    if (owner && owner->widget)
        owner->widget->activateWindow();
    // A loop that ended without modalEnded being set, for example when the program quits, counts
    // as cancelled.
    return dialog->modalEnded ? dialog->endCode : EndedByQuit;
}

void EndDialog(WindowHandle dialog, int code)
{
    if (!dialog)
        return;
    // The code is kept even with no run going, so a later RunModalDialog returns it at once.
    dialog->endCode = code;
    dialog->modalEnded = true;
    if (dialog->modalLoop)
        dialog->modalLoop->quit();
}

bool IsModalRunning(WindowHandle dialog)
{
    // True only while this dialog's loop is running and nothing has ended it yet.
    return dialog && dialog->modalLoop && !dialog->modalEnded;
}

} // namespace winsys
