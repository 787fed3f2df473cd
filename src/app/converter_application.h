#pragma once

// The program's application object: makes the main window, loads the
// keyboard accelerators and gives them precedence over the fields and the
// dialog keyboard interface, and decides what the user sees of an error.

#include "framework/application_object.h"

class ConverterApplication : public ApplicationObject {
public:
    // Named "NubexForWindows"; the construction makes and shows the main window.
    ConverterApplication();

    void StartInstance() override;
    std::unique_ptr<WindowObject> CreateMainWindow() override;
    bool PreprocessMessage(winsys::WindowHandle target, const winsys::Message& message) override;
    // A failed paste (16) shows a notice; every other code asks whether to go on.
    void ReportError(std::int16_t code) override;
};
