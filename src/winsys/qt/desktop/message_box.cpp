#include "winsys/message_box.h"

#include "winsys/application.h"
#include "winsys/qt/core/loops.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/frames/fixed_size.h"
#include "winsys/qt/frames/title_bar.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace winsys {
namespace {
// Qt maps Escape and the close box to a question's No button. A question
// must be answered with one of its buttons instead: here both do nothing.
class MessageBoxWindow : public QMessageBox {
public:
    using QMessageBox::QMessageBox;
    bool needsAnswer = false;
    TitleBar* titleBar = nullptr;

    // Where the program draws the title bar itself: the bar above the box's
    // content, and the box wide enough for the whole title.
    void AddTitleBar()
    {
        titleBar = TitleBar::AddTo(this);
        if (!titleBar)
            return;
        QMargins margins = layout()->contentsMargins();
        margins.setTop(margins.top() + titleBar->height());
        layout()->setContentsMargins(margins);
    }

protected:
    bool event(QEvent* event) override
    {
        const bool handled = QMessageBox::event(event);
        // The box sizes itself when shown and when its layout changes.
        const QEvent::Type type = event->type();
        if (isVisible() && (type == QEvent::Show || type == QEvent::LayoutRequest)) {
            const int width =
                titleBar ? std::max(this->width(), titleBar->NeededWindowWidth()) : this->width();
            FixWindowSize(this, QSize(width, height()));
        }
        return handled;
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        if (needsAnswer && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override
    {
        if (needsAnswer) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

QMessageBox::Icon ToQt(MessageBoxIcon icon)
{
    switch (icon) {
    case MessageBoxIcon::None:
        return QMessageBox::NoIcon;
    case MessageBoxIcon::Stop:
        return QMessageBox::Critical;
    case MessageBoxIcon::Question:
        return QMessageBox::Question;
    case MessageBoxIcon::Exclamation:
        return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}
} // namespace

MessageBoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
    MessageBoxButtons buttons, MessageBoxIcon icon)
{
    // The program is ending: nobody is there to answer.
    if (Quitting())
        return MessageBoxAnswer::Cancel;
    WindowRecord* ownerRecord = TopLevelRecord(owner);
    MessageBoxWindow box(ToQt(icon), QString::fromUtf8(caption), QString::fromUtf8(text),
        QMessageBox::NoButton, ownerRecord ? ownerRecord->widget.data() : nullptr);
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    box.needsAnswer = yesNo;
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    // Without an owner nothing is blocked: the main window stays usable.
    box.setWindowModality(ownerRecord ? Qt::WindowModal : Qt::NonModal);
    // After the modality, which sets the box's window flags anew.
    box.AddTitleBar();
    QAbstractButton* clicked = nullptr;
    PushLoop({ LoopKind::Other });
    // A question must be answered: should the box close without a button
    // all the same, it asks again, unless the program is ending.
    while (!clicked && !Quitting()) {
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        box.raise();
        box.activateWindow();
        loop.exec(QEventLoop::DialogExec);
        clicked = box.clickedButton();
        if (!yesNo && !clicked)
            break;
    }
    PopLoop();
    if (!clicked)
        return yesNo ? MessageBoxAnswer::Cancel : MessageBoxAnswer::Ok;
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
        return MessageBoxAnswer::Yes;
    case QMessageBox::No:
        return MessageBoxAnswer::No;
    default:
        return MessageBoxAnswer::Ok;
    }
}

} // namespace winsys
