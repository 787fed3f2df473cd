#include "winsys/qt/desktop/accessibility.h"

#include "winsys/qt/core/records.h"
#include "winsys/qt/desktop/desktop_identity.h"
#include "winsys/qt/dialogs/labels.h"
#include "winsys/qt/input/mnemonics.h"
#include "winsys/qt/menus/menu_bar.h"

#include <QAccessibleApplication>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>

#include <cstring>

namespace winsys {
namespace {

constexpr const char* CheckItemProperty = "nubexCheckItem";

// "&Copy...\tCtrl+C": the text before the tab, without the mnemonic mark.
QString ItemName(const QString& text)
{
    return WithoutMnemonicMarks(text.section(u'\t', 0, 0));
}

QString ShortcutHint(const QString& text)
{
    return text.section(u'\t', 1);
}

bool HasMnemonic(const QString& text)
{
    return !MnemonicOf(text).isNull();
}

bool IsTextKind(ControlKind kind)
{
    return kind == ControlKind::LeftText || kind == ControlKind::CenteredText ||
        kind == ControlKind::WrappedText;
}

// An item of one of our menus: its name is its text without the shortcut
// hint, which is its key binding instead; a check item is checkable whether
// or not it shows its mark (an unchecked one is drawn as a plain item).
class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuItemAccessible(QMenu* menu, QAction* action)
        : menu(menu)
        , action(action)
    {
    }

    bool isValid() const override { return menu && action; }
    QObject* object() const override { return action; }
    QWindow* window() const override { return menu ? menu->window()->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(menu);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override { }
    // A check item is spoken as a check box: Qt's AT-SPI bridge of this
    // version maps that role with its checked state, but has no check menu
    // item role and passes on no checkable state, so a reader would say
    // nothing of an unchecked option.
    QAccessible::Role role() const override
    {
        return isValid() && IsCheckItem() ? QAccessible::CheckBox : QAccessible::MenuItem;
    }

    QString text(QAccessible::Text kind) const override
    {
        // The menu or its item may go while a reader still holds this.
        if (!isValid())
            return {};
        switch (kind) {
        case QAccessible::Name:
            return ItemName(action->text());
        case QAccessible::Accelerator: {
            const QString hint = ShortcutHint(action->text());
            return hint.isEmpty() ? QKeySequence::mnemonic(action->text()).toString() : hint;
        }
        default:
            return {};
        }
    }

    QRect rect() const override
    {
        if (!isValid() || !menu->isVisible())
            return {};
        return menu->actionGeometry(action).translated(menu->mapToGlobal(QPoint(0, 0)));
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.invisible = !menu->isVisible() || !action->isVisible();
        state.focused = menu->activeAction() == action;
        state.disabled = !action->isEnabled();
        state.checkable = IsCheckItem();
        state.checked = action->isChecked();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    // A check item is toggled, as a check box is.
    QStringList actionNames() const override
    {
        if (!isValid())
            return {};
        return { IsCheckItem() ? toggleAction() : pressAction() };
    }

    void doAction(const QString& name) override
    {
        if (isValid() && actionNames().contains(name))
            ChooseMenuItem(menu, action);
    }

    // Mnemonic, path and shortcut, as screen readers read a menu item's
    // key binding; an item without a shortcut has its mnemonic only.
    QStringList keyBindingsForAction(const QString&) const override
    {
        if (!isValid())
            return {};
        const QString mnemonic = QKeySequence::mnemonic(action->text()).toString();
        const QString hint = ShortcutHint(action->text());
        if (hint.isEmpty())
            return mnemonic.isEmpty() ? QStringList {} : QStringList { mnemonic };
        return { mnemonic, QString(), hint };
    }

private:
    bool IsCheckItem() const
    {
        return action->isCheckable() || action->property(CheckItemProperty).toBool();
    }

    QPointer<QMenu> menu;
    QPointer<QAction> action;
};

// A window's icon control that shows a warning (exclamation mark or stop
// sign) makes the window an alert.
bool ShowsWarning(const WindowRecord* dialog)
{
    if (!dialog || !dialog->dialogTemplate)
        return false;
    for (const ControlTemplate& control : dialog->dialogTemplate->controls)
        if (control.kind == ControlKind::Icon && control.text &&
            (std::strcmp(control.text, standard_icon::Exclamation) == 0 ||
                std::strcmp(control.text, standard_icon::Stop) == 0))
            return true;
    return false;
}

// The window system's plain widgets: a window with no owner is the
// application's frame, one with an owner a dialog (or an alert); a control
// of a registered class is a picture; the rest are fillers, as Qt has them.
class PlainWidgetAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::Role role() const override
    {
        const QWidget* own = widget();
        const WindowRecord* record = RecordOf(own);
        if (!own->isWindow())
            return record && record->kind == RecordKind::Custom ? QAccessible::Graphic
                                                                : QAccessible::Client;
        if (!own->parentWidget())
            return QAccessible::Window;
        return ShowsWarning(record) ? QAccessible::AlertMessage : QAccessible::Dialog;
    }
};

// The message box: an alert when it warns, and its text is its description.
class MessageBoxAccessible : public QAccessibleWidget {
public:
    explicit MessageBoxAccessible(QMessageBox* box)
        : QAccessibleWidget(box, QAccessible::Dialog)
    {
    }

    QAccessible::Role role() const override
    {
        const auto icon = Box()->icon();
        return icon == QMessageBox::Warning || icon == QMessageBox::Critical
            ? QAccessible::AlertMessage
            : QAccessible::Dialog;
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Description && Box()->accessibleDescription().isEmpty())
            return Box()->text();
        return QAccessibleWidget::text(kind);
    }

private:
    QMessageBox* Box() const { return static_cast<QMessageBox*>(widget()); }
};

// Context menus are windows of their own that Qt leaves out of the
// application's children; while one is open it is listed there too.
class ApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override
    {
        return QAccessibleApplication::childCount() + static_cast<int>(OpenContextMenus().size());
    }

    QAccessibleInterface* child(int index) const override
    {
        const int own = QAccessibleApplication::childCount();
        if (index < own)
            return QAccessibleApplication::child(index);
        const QList<QWidget*> menus = OpenContextMenus();
        index -= own;
        return index < menus.size() ? QAccessible::queryAccessibleInterface(menus.at(index))
                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int index = QAccessibleApplication::indexOfChild(child);
        if (index >= 0 || !child)
            return index;
        const auto* widget = qobject_cast<const QWidget*>(child->object());
        const qsizetype menu = OpenContextMenus().indexOf(const_cast<QWidget*>(widget));
        return menu < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(menu);
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && !ProgramName().isEmpty())
            return ProgramName();
        return QAccessibleApplication::text(kind);
    }

private:
    static QList<QWidget*> OpenContextMenus()
    {
        QList<QWidget*> menus;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(widget) && widget->isVisible() && !widget->parentWidget())
                menus.append(widget);
        return menus;
    }
};

QAccessibleInterface* MakeInterface(const QString&, QObject* object)
{
    if (object == qApp)
        return new ApplicationAccessible;
    if (auto* action = qobject_cast<QAction*>(object)) {
        auto* menu = qobject_cast<QMenu*>(action->parent());
        if (menu && !action->isSeparator() && action->property(CommandIdProperty).isValid())
            return new MenuItemAccessible(menu, action);
        return nullptr;
    }
    if (auto* box = qobject_cast<QMessageBox*>(object))
        return new MessageBoxAccessible(box);
    // Widgets of no class of their own: dialog frames, client areas and
    // the controls of registered window classes.
    if (object->metaObject() == &QWidget::staticMetaObject)
        return new PlainWidgetAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

// A label's buddy is what a screen reader reads as its label-for and
// labelled-by relations. The shortcut Qt gives the buddy's label would move
// the focus where the program's own keys say nothing (in a message box's
// loop, say): the mnemonic is the dialog keyboard interface's, so the
// label drops it.
class BuddyShortcutOff : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Shortcut; }
};

void TieLabels(WindowRecord* dialog)
{
    const auto& templates = dialog->dialogTemplate->controls;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(dialog->controls[i]->widget);
        if (!label || !IsTextKind(templates[i].kind) || !HasMnemonic(label->text()))
            continue;
        if (WindowRecord* control = LabelledControl(dialog, i)) {
            label->setBuddy(control->widget);
            label->installEventFilter(new BuddyShortcutOff(label));
        }
    }
}

// A dialog's message: its one static text that labels nothing.
void DescribeByMessage(WindowRecord* dialog)
{
    const auto& templates = dialog->dialogTemplate->controls;
    const char* message = nullptr;
    int count = 0;
    for (const ControlTemplate& control : templates)
        if (IsTextKind(control.kind) && control.text &&
            !HasMnemonic(QString::fromUtf8(control.text))) {
            message = control.text;
            ++count;
        }
    if (count == 1)
        dialog->widget->setAccessibleDescription(QString::fromUtf8(message));
}

} // namespace

void InstallAccessibility()
{
    // Qt keeps each factory once; the latest installed is asked first.
    QAccessible::installFactory(MakeInterface);
}

void DescribeDialog(WindowRecord* dialog)
{
    if (!dialog || !dialog->dialogTemplate || !dialog->widget)
        return;
    const auto& templates = dialog->dialogTemplate->controls;
    if (templates.size() != dialog->controls.size())
        return;
    for (std::size_t i = 0; i < templates.size(); ++i) {
        QWidget* widget = dialog->controls[i]->widget;
        if (templates[i].spokenName)
            widget->setAccessibleName(QString::fromUtf8(templates[i].spokenName));
        // Qt speaks a radio button as one only when it excludes its fellows
        // by itself; its button group decides that all the same.
        if (auto* radio = qobject_cast<QRadioButton*>(widget); radio && radio->group())
            radio->setAutoExclusive(true);
    }
    TieLabels(dialog);
    DescribeByMessage(dialog);
}

void MarkAsCheckItem(QAction* item)
{
    item->setProperty(CheckItemProperty, true);
}

void NameAfterOwner(QMenu* menu, WindowRecord* owner)
{
    if (!menu || !owner || !owner->widget)
        return;
    QString name = owner->widget->accessibleName();
    if (name.isEmpty() && owner->widget->parentWidget())
        for (QLabel* label : owner->widget->parentWidget()->findChildren<QLabel*>())
            if (label->buddy() == owner->widget)
                name = ItemName(label->text());
    menu->setAccessibleName(name);
}

} // namespace winsys
