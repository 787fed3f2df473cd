#include "winsys/qt/dialogs/dialog_frame.h"

#include "winsys/qt/core/records.h"

#include <QCloseEvent>

namespace winsys {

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
