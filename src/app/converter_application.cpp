#include "app/converter_application.h"

#include "dialogs/notice_dialog.h"
#include "mainwindow/main_window.h"
#include "resources/error_codes.h"
#include "resources/ids.h"
#include "winsys/accelerators.h"

ConverterApplication::ConverterApplication()
    : ApplicationObject("NubexForWindows")
{
    StartInstance();
}

void ConverterApplication::StartInstance()
{
    ApplicationObject::StartInstance();
    // Without the table the program simply has no shortcuts.
    accelerators = winsys::LoadAcceleratorTable(ids::MainAccelerators);
}

std::unique_ptr<WindowObject> ConverterApplication::CreateMainWindow()
{
    return std::make_unique<::MainWindow>();
}

bool ConverterApplication::PreprocessMessage(
    winsys::WindowHandle target, const winsys::Message& message)
{
    // The accelerators before the fields and the dialog keyboard interface,
    // so that Ctrl+C is the Copy command even in an edit field.
    return TranslateAccelerators(message) || HandleMainWindowKeys(target, message);
}

void ConverterApplication::ReportError(std::int16_t code)
{
    if (code != error_code::PasteNotANumber) {
        ApplicationObject::ReportError(code);
        return;
    }
    ExecuteModal(std::make_unique<NoticeDialog>(MainWindow(), ids::PasteNoticeDialog));
}
