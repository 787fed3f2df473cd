/*
 * Paints a registered class's window through its procedure: paintEvent records a QPainter against
 * the window's record, delivers msg::Paint, then clears it, so CurrentPainter returns that painter
 * only during the delivery.
 */
#include "winsys/qt/controls/class_window.h"

#include "winsys/qt/core/records.h"

#include <QPainter>

#include <map>

namespace winsys {

namespace {
std::map<WindowRecord*, QPainter*> painters;
} // namespace

QPainter* CurrentPainter(WindowRecord* record)
{
    auto found = painters.find(record);
    return found == painters.end() ? nullptr : found->second;
}

void SetCurrentPainter(WindowRecord* record, QPainter* painter)
{
    // A null painter erases the entry instead of storing null, so the map holds only windows with
    // a painter set.
    if (painter)
        painters[record] = painter;
    else
        painters.erase(record);
}

ClassWindow::ClassWindow(QWidget* parent)
    : QWidget(parent)
{
}

void ClassWindow::paintEvent(QPaintEvent*)
{
    WindowRecord* record = RecordOf(this);
    // A widget with no record has no procedure to paint it, so nothing is drawn.
    if (!record)
        return;
    QPainter painter(this);
    SetCurrentPainter(record, &painter);
    Deliver(record, { msg::Paint, 0, 0 });
    // The painter is local to this call, so its entry must go before returning, or a later
    // CurrentPainter would return a dangling pointer.
    SetCurrentPainter(record, nullptr);
}

} // namespace winsys
