#include "winsys/menu.h"

#include "winsys/application.h"
#include "winsys/faults.h"
#include "winsys/qt/core/loops.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/desktop/accessibility.h"
#include "winsys/qt/menus/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProxyStyle>

#include <algorithm>
#include <cstring>

namespace winsys {

struct MenuRecord {
    QMenuBar* bar = nullptr; // a window's menu bar
    QMenu* popup = nullptr; // a pop-up menu
    WindowRecord* owner = nullptr;
};

namespace {
void DeliverCommand(WindowRecord* owner, int id)
{
    Deliver(owner,
        { msg::Command, static_cast<std::uintptr_t>(id), 0, CommandSource::MenuOrAccelerator });
}

QAction* AddItem(QMenu* menu, int id, const char* text)
{
    QAction* action = menu->addAction(QString::fromUtf8(text));
    action->setProperty(CommandIdProperty, id);
    return action;
}

void CollectActions(QWidget* widget, std::vector<QAction*>& into)
{
    if (!widget)
        return;
    for (QAction* action : widget->actions()) {
        if (action->menu())
            CollectActions(action->menu(), into);
        else if (!action->isSeparator())
            into.push_back(action);
    }
}

QAction* FindItem(MenuHandle menu, int id)
{
    if (!menu)
        return nullptr;
    std::vector<QAction*> actions;
    CollectActions(menu->bar, actions);
    CollectActions(menu->popup, actions);
    for (QAction* action : actions)
        if (action->property(CommandIdProperty).toInt() == id)
            return action;
    return nullptr;
}
// The menu bar lays out the menus after its first separator at its right
// end where the style asks for it: this bar's style does, and is otherwise
// the application's.
class RightEndStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
        QStyleHintReturn* returnData) const override
    {
        if (hint == SH_DrawMenuBarSeparator)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

void PlaceRestAtRightEnd(QMenuBar* bar)
{
    auto* style = new RightEndStyle(QApplication::style()->name());
    style->setParent(bar);
    bar->setStyle(style);
    bar->addSeparator();
}
} // namespace

MenuRecord* BuildMenuBar(WindowRecord* owner, const MenuTemplate& menu)
{
    auto* record = new MenuRecord;
    record->owner = owner;
    record->bar = new QMenuBar(owner->widget);
    record->bar->setNativeMenuBar(false);
    bool rightEnd = false;
    for (const PopupTemplate& popup : menu.popups) {
        QMenuBar* bar = record->bar;
        if (popup.atRightEnd && !rightEnd) {
            // One bar for all menus, so the arrow keys go round every one of
            // them and a screen reader finds them all.
            PlaceRestAtRightEnd(bar);
            rightEnd = true;
        }
        QMenu* submenu = bar->addMenu(QString::fromUtf8(popup.title));
        for (const MenuItemTemplate& item : popup.items) {
            if (!item.text)
                submenu->addSeparator();
            else if (QAction* action = AddItem(submenu, item.id, item.text); item.checkItem)
                MarkAsCheckItem(action);
        }
        // The owner hears of every menu of the bar before it opens.
        QObject::connect(submenu, &QMenu::aboutToShow, submenu, [owner] {
            Deliver(owner, { msg::InitMenu, 0, 0 });
        });
        QObject::connect(submenu, &QMenu::triggered, submenu, [owner](QAction* action) {
            // The toolkit has just turned a checked item's mark over; marks
            // change only through CheckMenuItem, so it is put back.
            if (action->isCheckable())
                action->setChecked(!action->isChecked());
            DeliverCommand(owner, action->property(CommandIdProperty).toInt());
        });
    }
    return record;
}

QMenuBar* MenuBarWidget(MenuRecord* menu)
{
    return menu ? menu->bar : nullptr;
}

void FreeMenuBar(MenuRecord* menu)
{
    delete menu;
}

void ChooseMenuItem(QMenu* menu, QAction* item)
{
    if (!menu || !item)
        return;
    const QPointer<QAction> guard(item);
    // An open menu's owner has heard the message as the menu opened.
    auto* bar = qobject_cast<QMenuBar*>(menu->parentWidget());
    if (bar && !menu->isVisible())
        if (WindowRecord* owner = NearestRecord(bar))
            Deliver(owner, { msg::InitMenu, 0, 0 });
    if (guard && guard->isEnabled())
        guard->trigger();
}

MenuHandle GetMenu(WindowHandle window)
{
    return window ? window->menu : nullptr;
}

MenuHandle CreatePopupMenu()
{
    if (FaultStrikes(Fault::MenuCreate))
        return nullptr;
    auto* record = new MenuRecord;
    record->popup = new QMenu;
    return record;
}

bool DestroyMenu(MenuHandle menu)
{
    if (!menu || FaultStrikes(Fault::MenuDestroy))
        return false;
    delete menu->popup;
    delete menu;
    return true;
}

bool AppendMenuItem(MenuHandle menu, int id, const char* text)
{
    if (!menu || !menu->popup || FaultStrikes(Fault::MenuAppend))
        return false;
    AddItem(menu->popup, id, text);
    return true;
}

bool AppendMenuSeparator(MenuHandle menu)
{
    if (!menu || !menu->popup || FaultStrikes(Fault::MenuAppend))
        return false;
    menu->popup->addSeparator();
    return true;
}

int EnableMenuItem(MenuHandle menu, int id, bool enabled)
{
    QAction* action = FindItem(menu, id);
    if (!action)
        return -1;
    const int previous = action->isEnabled() ? 1 : 0;
    action->setEnabled(enabled);
    return previous;
}

int CheckMenuItem(MenuHandle menu, int id, bool checked)
{
    QAction* action = FindItem(menu, id);
    if (!action)
        return -1;
    const int previous = action->isChecked() ? 1 : 0;
    // Only a checked item shows a mark; an unchecked one looks like a plain item.
    action->setCheckable(checked);
    action->setChecked(checked);
    return previous;
}

int IsMenuItemEnabled(MenuHandle menu, int id)
{
    QAction* action = FindItem(menu, id);
    return action ? (action->isEnabled() ? 1 : 0) : -1;
}

int IsMenuItemChecked(MenuHandle menu, int id)
{
    QAction* action = FindItem(menu, id);
    return action ? (action->isChecked() ? 1 : 0) : -1;
}

void TrackPopupMenu(MenuHandle menu, Point screenPoint, WindowHandle owner)
{
    if (!menu || !menu->popup || Quitting())
        return;
    NameAfterOwner(menu->popup, owner);
    PushLoop({ LoopKind::Other });
    QAction* chosen = menu->popup->exec(QPoint(screenPoint.x, screenPoint.y));
    PopLoop();
    if (chosen && owner)
        DeliverCommand(owner, chosen->property(CommandIdProperty).toInt());
}

} // namespace winsys
