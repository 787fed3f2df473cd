#include "framework/application_object.h"

#include "framework/dialog_object.h"
#include "framework/window_object.h"
#include "resources/error_codes.h"
#include "winsys/accelerators.h"
#include "winsys/application.h"
#include "winsys/dialog.h"
#include "winsys/faults.h"
#include "winsys/message_box.h"
#include "winsys/process_end.h"
#include "winsys/window.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

namespace {
ApplicationObject* theApplication = nullptr;
}

ApplicationObject* TheApplication()
{
    return theApplication;
}

ApplicationObject::ApplicationObject(const char* name)
    : name(name)
{
    assert(!theApplication && "one application object per process");
    theApplication = this;
    winsys::SetSessionEndQuery([this] { return MayClose(); });
    // A termination signal closes the main window unattended: nobody is
    // there to answer a question. A lost display destroys it where the
    // program stands, as nothing can run on without one. Either way the main
    // window's destruction does what closing it does.
    winsys::SetTerminationRequest([this] { CloseMainWindow(); });
    winsys::SetDisplayLostHandler([this] { mainWindow.reset(); });
}

ApplicationObject::~ApplicationObject()
{
    winsys::SetSessionEndQuery(nullptr);
    winsys::SetTerminationRequest(nullptr);
    winsys::SetDisplayLostHandler(nullptr);
    mainWindow.reset();
    theApplication = nullptr;
}

void ApplicationObject::StartInstance()
{
    if (winsys::FaultStrikes(winsys::Fault::MemoryReserve)) {
        ReportError(error_code::OutOfMemory);
        status = error_code::NoMainWindow;
        return;
    }
    mainWindow = CreateMainWindow();
    if (WindowObject* window = mainWindow.get()) {
        // Closing the main window closes the application.
        window->SetCloseRequest([this, window] {
            if (mainWindow.get() != window)
                return false;
            if (MayClose())
                CloseMainWindow();
            return true;
        });
    }
    auto* dialog = dynamic_cast<DialogObject*>(mainWindow.get());
    if (!dialog) {
        mainWindow.reset();
        status = error_code::NoMainWindow;
        return;
    }
    if (!dialog->Create()) {
        ReportError(static_cast<std::int16_t>(dialog->Status()));
        mainWindow.reset();
        status = error_code::NoMainWindow;
        return;
    }
    winsys::ShowWindow(dialog->Handle());
    winsys::ActivateWindow(dialog->Handle());
}

std::unique_ptr<WindowObject> ApplicationObject::CreateMainWindow()
{
    return nullptr;
}

int ApplicationObject::RunMessageLoop()
{
    if (status != 0) {
        ReportError(static_cast<std::int16_t>(status));
        return 0;
    }
    const int loopStatus = winsys::RunApplicationLoop(
        [this](winsys::WindowHandle target, const winsys::Message& message) {
            return PreprocessMessage(target, message);
        });
    // Only now, with no loop left running inside this one, is nothing on the
    // stack using the main window any more.
    DestroyMainWindow();
    return loopStatus;
}

bool ApplicationObject::PreprocessMessage(
    winsys::WindowHandle target, const winsys::Message& message)
{
    return HandleMainWindowKeys(target, message) || TranslateAccelerators(message);
}

bool ApplicationObject::HandleMainWindowKeys(
    winsys::WindowHandle target, const winsys::Message& message)
{
    WindowObject* main = MainWindow();
    return main && main->Handle() && winsys::DialogOf(target) == main->Handle() &&
        winsys::HandleDialogKey(main->Handle(), message);
}

bool ApplicationObject::TranslateAccelerators(const winsys::Message& message)
{
    WindowObject* main = MainWindow();
    return main && accelerators &&
        winsys::TranslateAccelerator(main->Handle(), accelerators, message);
}

int ApplicationObject::ExecuteModal(std::unique_ptr<DialogObject> dialog)
{
    if (!dialog)
        return 2;
    if (winsys::FaultStrikes(winsys::Fault::MemoryReserve)) {
        ReportError(error_code::OutOfMemory);
        return 2;
    }
    if (dialog->Status() != 0 || !dialog->Create()) {
        ReportError(error_code::DialogNotCreated);
        return 2;
    }
    return dialog->RunModal();
    // The dialog and its window go here, as the object leaves scope.
}

void ApplicationObject::ReportError(std::int16_t code)
{
    char text[32];
    std::snprintf(text, sizeof text, "Error code = %d. Continue?", code);
    const winsys::MessageBoxAnswer answer = winsys::ShowMessageBox(nullptr, text,
        "Application Error", winsys::MessageBoxButtons::YesNo, winsys::MessageBoxIcon::Stop);
    if (answer == winsys::MessageBoxAnswer::No)
        std::_Exit(code); // at once: no destructor runs, nothing is saved
}

bool ApplicationObject::MayClose()
{
    return mainWindow ? mainWindow->MayClose() : true;
}

winsys::WindowHandle ApplicationObject::MainWindowHandle() const
{
    return mainWindow ? mainWindow->Handle() : nullptr;
}

void ApplicationObject::CloseMainWindow()
{
    winsys::Quit(0);
}

void ApplicationObject::DestroyMainWindow()
{
    mainWindow.reset();
}
