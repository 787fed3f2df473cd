#pragma once

// The application: it makes the main window, runs the message loop, runs
// modal dialogs and is the one place errors are reported to.
//
// Hooks of a derived class cannot run from this class's constructor, so a
// derived class's constructor calls StartInstance itself.

#include "framework/base_object.h"
#include "winsys/types.h"

#include <cstdint>
#include <memory>
#include <string>

class WindowObject;
class DialogObject;

namespace winsys {
struct AcceleratorTableRecord;
}

class ApplicationObject : public BaseObject {
public:
    explicit ApplicationObject(const char* name);
    ~ApplicationObject() override;

    // Obtains the main window from CreateMainWindow, creates and shows its
    // window; without one the status becomes -5.
    virtual void StartInstance();
    virtual std::unique_ptr<WindowObject> CreateMainWindow();
    // Reports a non-zero status and returns; otherwise runs until the main
    // window is destroyed. Returns the exit status.
    virtual int RunMessageLoop();
    // True when the message has been consumed. The default runs the active
    // dialog's keyboard interface, then the accelerators.
    virtual bool PreprocessMessage(winsys::WindowHandle target, const winsys::Message& message);
    // Runs the dialog modally, destroys it and returns its end code; 2 when
    // it cannot be run (the reason is reported).
    virtual int ExecuteModal(std::unique_ptr<DialogObject> dialog);
    // The error hook. The default asks "Error code = %d. Continue?" and ends
    // the process with the code when the answer is No.
    virtual void ReportError(std::int16_t code);
    virtual bool MayClose();

    const std::string& Name() const { return name; }
    WindowObject* MainWindow() const { return mainWindow.get(); }
    winsys::WindowHandle MainWindowHandle() const;
    int Status() const { return status; }

    // Ends the message loop once the message that asked for it has been
    // handled, together with any modal run inside it (a dialog then ends as
    // cancelled, the error box as if answered Yes, and nothing asks any
    // more); the main window object (and so its window) is destroyed as the
    // loop returns. A termination signal asks for this too, without MayClose.
    void CloseMainWindow();

protected:
    // Consumes the message when it is one of the accelerator table's keys.
    bool TranslateAccelerators(const winsys::Message& message);
    // Consumes the message when the main window's dialog keyboard interface
    // takes it; a dialog the main window owns has its own interface.
    bool HandleMainWindowKeys(winsys::WindowHandle target, const winsys::Message& message);

    winsys::AcceleratorTableRecord* accelerators = nullptr;
    int status = 0;

private:
    void DestroyMainWindow();

    std::string name;
    std::unique_ptr<WindowObject> mainWindow;
};

// The one application object of the process (null before it exists).
ApplicationObject* TheApplication();
