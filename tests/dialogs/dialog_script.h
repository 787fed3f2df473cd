#pragma once

// Runs a dialog the way the program does, through the application's
// ExecuteModal, while a script acts on it as a user would. Each step runs on
// its own turn of the dialog's loop and is handed the dialog's frame; the
// last step is expected to end the dialog. A dialog that ends before its
// last step, or is still open after it, fails the test (and is ended with
// Abandoned, so that nothing hangs).

#include "winsys/types.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class DialogObject;

class DialogScript {
public:
    using Step = std::function<void(QWidget* dialog)>;
    static constexpr int Abandoned = -99;

    DialogScript& Then(Step step);
    // The end code ExecuteModal returns.
    int Run(std::unique_ptr<DialogObject> dialog);

    // Helpers for steps.
    static winsys::WindowHandle HandleOf(QWidget* dialog);
    static QWidget* Control(QWidget* dialog, int id);
    // Sends the key to the focused control of the dialog (or the dialog).
    static void PressKey(QWidget* dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    // Clicks a button where a user would: on a check box's or radio
    // button's indicator, in the middle of a push button.
    static void Click(QWidget* dialog, int id);
    static int FocusedControlId(QWidget* dialog);
    // The texts of check boxes, radio buttons and static texts that their
    // controls are too narrow to show whole.
    static std::vector<std::string> CutOffTexts(QWidget* dialog);

private:
    std::vector<Step> steps;
};
