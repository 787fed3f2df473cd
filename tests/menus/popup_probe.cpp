/*
 * Keeps the probe's settings and findings in one State. The probe and the zero-delay timer that
 * Arm posts share it, so the callback still has them while running inside the pop-up's own event
 * loop. The callback disarms, records the active pop-up's items and position, runs the look, then
 * chooses an item by exact text with Return or closes the menu. Settle runs pending events and
 * disarms, so a callback that finds no menu does nothing later.
 */
#include "popup_probe.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

struct PopupProbe::State {
    std::function<void()> look;
    std::optional<std::string> choice;
    bool armed = false;
    bool opened = false;
    std::vector<PopupItem> items;
    QPoint position;
};

PopupProbe::PopupProbe()
    : state(std::make_shared<State>())
{
}

void PopupProbe::WhileOpen(std::function<void()> look)
{
    state->look = std::move(look);
}

void PopupProbe::Choose(std::string text)
{
    state->choice = std::move(text);
}

void PopupProbe::Arm()
{
    state->armed = true;
    QTimer::singleShot(0, qApp, [state = state] {
        if (!state->armed)
            return;
        state->armed = false;
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        state->opened = true;
        state->position = menu->pos();
        for (QAction* action : menu->actions())
            state->items.push_back(
                { action->isSeparator() ? std::string() : action->text().toStdString(),
                    action->isSeparator(), action->isEnabled() });
        if (state->look)
            state->look();
        QAction* chosen = nullptr;
        // Compares the full action text; when several items match, the last one is chosen.
        if (state->choice)
            for (QAction* action : menu->actions())
                if (!action->isSeparator() && action->text().toStdString() == *state->choice)
                    chosen = action;
        if (!chosen) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
        // A greyed item cannot be chosen: the menu stays open until closed.
        if (menu->isVisible())
            menu->close();
    });
}

void PopupProbe::Settle()
{
    QCoreApplication::processEvents();
    state->armed = false;
}

bool PopupProbe::Opened() const
{
    return state->opened;
}
const std::vector<PopupItem>& PopupProbe::Items() const
{
    return state->items;
}
QPoint PopupProbe::Position() const
{
    return state->position;
}

PopupItem Item(std::string text, bool enabled)
{
    return { std::move(text), false, enabled };
}
PopupItem Separator()
{
    return { {}, true, true };
}
