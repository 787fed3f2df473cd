/*
 * Shows a message box over the owner's top-level window and waits for its answer in a nested event
 * loop, which PushLoop and PopLoop mark as running for its whole length. Beep counts each bell
 * asked for before sounding it.
 */
#include "winsys/message_box.h"

#include "winsys/qt/records.h"
#include "winsys/qt/sound.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QPushButton>

namespace winsys {
namespace {
int beeps = 0;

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
    // Reached only for a value outside the four listed, which then gets no icon.
    return QMessageBox::NoIcon;
}
} // namespace

MessageBoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
    MessageBoxButtons buttons, MessageBoxIcon icon)
{
    WindowRecord* ownerRecord = TopLevelRecord(owner);
    QMessageBox box(ToQt(icon), QString::fromUtf8(caption), QString::fromUtf8(text),
        QMessageBox::NoButton, ownerRecord ? ownerRecord->widget.data() : nullptr);
    const bool yesNo = buttons == MessageBoxButtons::YesNo;
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    // Without an owner nothing is blocked: the main window stays usable.
    box.setWindowModality(ownerRecord ? Qt::WindowModal : Qt::NonModal);
    QAbstractButton* clicked = nullptr;
    PushLoop({ LoopKind::Other });
    // A question must be answered: closing the box without a button asks again.
    while (!clicked) {
        QEventLoop loop;
        QObject::connect(&box, &QMessageBox::finished, &loop, &QEventLoop::quit);
        box.show();
        box.raise();
        box.activateWindow();
        loop.exec(QEventLoop::DialogExec);
        // The loop ends on finished. clickedButton is null when the box was closed without a
        // button, and an Ok box then stops waiting.
        clicked = box.clickedButton();
        if (!yesNo && !clicked)
            break;
    }
    PopLoop();
    // A null button, left by an Ok box closed without it, maps to NoButton and falls to the
    // default, so the answer is Ok.
    switch (box.standardButton(clicked)) {
    case QMessageBox::Yes:
        return MessageBoxAnswer::Yes;
    case QMessageBox::No:
        return MessageBoxAnswer::No;
    default:
        return MessageBoxAnswer::Ok;
    }
}

void Beep()
{
    // Counted before SoundBell, so BeepsSoFar includes bells that made no sound.
    ++beeps;
    SoundBell();
}

int BeepsSoFar()
{
    return beeps;
}

} // namespace winsys
