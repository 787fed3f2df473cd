#pragma once

// The program's one top-level window: the three number fields, the "+" and
// "-" buttons, and every command of the menu bar and the accelerators. Its
// construction loads the settings and its destruction saves and releases
// them. It knows nothing of how numbers are written or read.

#include "fields/field_host.h"
#include "framework/dialog_window.h"

#include <cstdint>
#include <memory>

class MainMenu;
struct NumberForm;
class FormField;
class BinaryField;

class MainWindow : public DialogWindow, public FieldHost {
public:
    MainWindow();
    ~MainWindow() override;

    const char* WindowClassName() const override;
    void DescribeWindowClass(winsys::WindowClass& attributes) override;
    void PrepareWindow() override;
    bool MayClose() override;
    virtual void ReportError(std::int16_t code);
    // Makes all three fields show the number again.
    void UpdateFields() override;

    MainMenu* Menu() const { return menu.get(); }

protected:
    bool Respond(unsigned key, const winsys::Message& message) override;

private:
    // Asks for a text form on the template; null after Cancel, or after an
    // end code that names none (reported as 14).
    const NumberForm* ChooseRepresentation(int templateId);
    void InitMenu(const winsys::Message&);
    void Plus(const winsys::Message&);
    void Minus(const winsys::Message&);
    void Copy(const winsys::Message&);
    void Paste(const winsys::Message&);
    void Clear(const winsys::Message&);
    void BitMask(const winsys::Message&);
    void Exit(const winsys::Message&);
    void Signed(const winsys::Message&);
    void Unsigned(const winsys::Message&);
    void Byte(const winsys::Message&);
    void Word(const winsys::Message&);
    void DoubleWord(const winsys::Message&);
    void QuadWord(const winsys::Message&);
    void ConfirmExit(const winsys::Message&);
    void SaveSettingsNow(const winsys::Message&);
    void SaveSettingsOnExitToggle(const winsys::Message&);
    void About(const winsys::Message&);
    void FocusHexadecimal(const winsys::Message&);
    void FocusDecimal(const winsys::Message&);
    void FocusBinary(const winsys::Message&);
    void CloseRequested(const winsys::Message&);

    std::unique_ptr<MainMenu> menu;
    FormField* hexadecimalField = nullptr;
    FormField* decimalField = nullptr;
    BinaryField* binaryField = nullptr;
};
