/*
 * Runs a modal dialog while queued steps act on it: Then appends steps, and Run hands the dialog
 * to ExecuteModal while zero-delay timers fire each step on a later turn of the dialog's loop.
 * Steps find controls by id through the window-system records and drive them with QTest clicks and
 * key presses.
 */
#include "dialog_script.h"

#include "framework/application_object.h"
#include "framework/dialog_object.h"
#include "winsys/dialog.h"
#include "winsys/qt/core/records.h"
#include "winsys/window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

DialogScript& DialogScript::Then(Step step)
{
    steps.push_back(std::move(step));
    return *this;
}

int DialogScript::Run(std::unique_ptr<DialogObject> dialog)
{
    // Owns the pending turns: none of them outlives this run.
    QObject turns;
    // Index of the next step; Run reads it afterwards to tell whether the dialog ended early.
    std::size_t next = 0;
    std::function<void()> runNext;
    // Capturing by reference holds because every timer calling this is parented to turns, and
    // those timers are cancelled when turns is destroyed at the end of Run.
    runNext = [&] {
        QWidget* frame = QApplication::activeModalWidget();
        if (!frame) {
            ADD_FAILURE() << "no dialog is open for step " << next;
            return;
        }
        // Only the first step waits for the frame to become active.
        if (next == 0 && !QTest::qWaitForWindowActive(frame))
            ADD_FAILURE() << "the dialog did not become the active window";
        // next is advanced before the step runs, so a step that ends the dialog counts as done.
        steps[next++](frame);
        if (next < steps.size()) {
            // Queued rather than called, so the events this step caused are handled first.
            QTimer::singleShot(0, &turns, runNext);
            return;
        }
        // One more turn checks the dialog closed; if not, it is ended with Abandoned so
        // ExecuteModal returns.
        QTimer::singleShot(0, &turns, [] {
            if (QWidget* still = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "the dialog is still open after its last step";
                winsys::EndDialog(winsys::RecordOf(still), Abandoned);
            }
        });
    };
    if (!steps.empty())
        QTimer::singleShot(0, &turns, runNext);
    const int code = TheApplication()->ExecuteModal(std::move(dialog));
    // Example: with three steps, a dialog ending during the second leaves next at 2, reported as
    // step 2 of 3.
    if (next < steps.size())
        ADD_FAILURE() << "the dialog ended before step " << next << " of " << steps.size();
    return code;
}

winsys::WindowHandle DialogScript::HandleOf(QWidget* dialog)
{
    return winsys::RecordOf(dialog);
}

QWidget* DialogScript::Control(QWidget* dialog, int id)
{
    winsys::WindowHandle control = winsys::ControlOf(HandleOf(dialog), id);
    return control ? control->widget.data() : nullptr;
}

void DialogScript::PressKey(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // The application's focus widget is used only if it lies in this dialog.
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != dialog)
        target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key, modifiers);
}

void DialogScript::Click(QWidget* dialog, int id)
{
    QWidget* control = Control(dialog, id);
    if (!control) {
        ADD_FAILURE() << "the dialog has no control " << id;
        return;
    }
    const bool pushButton = qobject_cast<QPushButton*>(control) != nullptr;
    // Push buttons are clicked in the middle, other controls 6 pixels from the left at half
    // height.
    const QPoint at = pushButton ? control->rect().center() : QPoint(6, control->height() / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

int DialogScript::FocusedControlId(QWidget* dialog)
{
    QWidget* focus = QApplication::focusWidget();
    // Focus outside the dialog gives 0, as does focus whose nearest record is the dialog itself.
    if (!focus || focus->window() != dialog)
        return 0;
    winsys::WindowHandle record = winsys::NearestRecord(focus);
    return record && record->kind != winsys::RecordKind::Dialog ? record->id : 0;
}

std::vector<std::string> DialogScript::CutOffTexts(QWidget* dialog)
{
    std::vector<std::string> cut;
    for (winsys::WindowHandle control : HandleOf(dialog)->controls) {
        switch (control->controlKind) {
        case winsys::ControlKind::CheckBox:
        case winsys::ControlKind::RadioButton:
        case winsys::ControlKind::LeftText:
        case winsys::ControlKind::CenteredText:
            // Only width against the size hint is compared; other control kinds are never
            // reported.
            if (control->widget->width() < control->widget->sizeHint().width())
                cut.push_back(winsys::WindowText(control));
            break;
        default:
            break;
        }
    }
    return cut;
}
