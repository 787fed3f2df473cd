/*
 * Routes the main window's messages through one fixed response table to member handlers, each of
 * which changes the current number or an option flag and then refreshes the three fields or the
 * menu marks. The settings are loaded before the fields are made, because each field's text limit
 * is read from the current number. The menu wrapper is made only after the window exists and its
 * children are bound. Copy and Paste first run a modal dialog whose end code chooses a text form,
 * then call that form's writer or reader on the current number through a member pointer.
 */
#include "mainwindow/main_window.h"

#include "dialogs/bit_mask_dialog.h"
#include "dialogs/representation_dialog.h"
#include "dialogs/yes_no_dialog.h"
#include "fields/binary_field.h"
#include "fields/form_field.h"
#include "framework/application_object.h"
#include "menus/main_menu.h"
#include "menus/menu_wrapper.h"
#include "number/current_number.h"
#include "number/number_form.h"
#include "resources/error_codes.h"
#include "resources/ids.h"
#include "settings/settings.h"
#include "winsys/window_class.h"

#include <array>

namespace {

// The text form each end code of the representation dialog chooses.
struct Representation {
    int endCode;
    const NumberForm* form;
};
// FormFor returns the first entry whose end code matches, so each end code should appear only
// once.
constexpr std::array<Representation, 3> Representations { {
    { ids::HexadecimalChoice, &HexadecimalForm },
    { ids::DecimalChoice, &DecimalForm },
    { ids::BinaryChoice, &BinaryForm },
} };

// Null for any end code outside the table; ChooseRepresentation reports that case.
const NumberForm* FormFor(int endCode)
{
    for (const Representation& representation : Representations)
        if (representation.endCode == endCode)
            return representation.form;
    return nullptr;
}

// Ownership of the dialog passes to the application; the result is the dialog's end code.
int RunDialog(std::unique_ptr<DialogObject> dialog)
{
    return TheApplication()->ExecuteModal(std::move(dialog));
}

} // namespace

MainWindow::MainWindow()
    : DialogWindow(ids::MainDialog)
{
    // When the stored format names no number, the settings install a signed
    // word, so the fields and every command below still have a number.
    if (!LoadSettings())
        ReportError(error_code::SettingsNotLoaded);
    // Each limit is the current number's longest text in that base, for example 16 hexadecimal
    // digits for a quad word, read once here.
    hexadecimalField = &AddChild<FormField>(ids::HexadecimalEdit,
        CurrentNumber->MaxTextLength(NumberBase::Hexadecimal), HexadecimalForm);
    decimalField = &AddChild<FormField>(
        ids::DecimalEdit, CurrentNumber->MaxTextLength(NumberBase::Decimal), DecimalForm);
    binaryField =
        &AddChild<BinaryField>(ids::BinaryEdit, CurrentNumber->MaxTextLength(NumberBase::Binary));
}

MainWindow::~MainWindow()
{
    ShutdownSettings();
    // Dropped after the settings are shut down; the menu bar itself stays with the window, since
    // MainMenu never destroys it.
    menu.reset();
}

const char* MainWindow::WindowClassName() const
{
    return ids::MainWindowClass;
}

void MainWindow::DescribeWindowClass(winsys::WindowClass& attributes)
{
    // The base's attributes come first, so only the icon is overridden.
    DialogWindow::DescribeWindowClass(attributes);
    if (winsys::CanLoadIcon(ids::ProgramIcon)) {
        attributes.iconId = ids::ProgramIcon;
    } else {
        ReportError(error_code::NoProgramIcon);
        // Without a loadable program icon, the class is described as having no icon rather than an
        // id that cannot be loaded.
        attributes.hasIcon = false;
    }
}

void MainWindow::PrepareWindow()
{
    DialogWindow::PrepareWindow();
    // A failed base preparation, such as a missing control giving -4, leaves no menu; InitMenu
    // tests for that.
    if (status == 0)
        menu = MakeMenu<MainMenu>(*this);
}

bool MainWindow::MayClose()
{
    // The child objects answer first; the confirmation dialog runs only when they agree and the
    // option is on, and any end code but Yes keeps the window open.
    if (!DialogWindow::MayClose())
        return false;
    if (!ConfirmBeforeExit)
        return true;
    return RunDialog(std::make_unique<YesNoDialog>(this, ids::ConfirmExitDialog)) == ids::Yes;
}

void MainWindow::ReportError(std::int16_t code)
{
    TheApplication()->ReportError(code);
}

void MainWindow::UpdateFields()
{
    hexadecimalField->Refresh();
    decimalField->Refresh();
    binaryField->Refresh();
}

bool MainWindow::Respond(unsigned key, const winsys::Message& message)
{
    // The array size must equal the entry count: 24 now, and a larger size would leave
    // value-initialized entries. Ok, Cancel and the Close message all end in RequestClose.
    static constexpr std::array<Response<MainWindow>, 24> table { {
        { winsys::msg::InitMenu, &MainWindow::InitMenu },
        { NotificationKey(ids::PlusButton), &MainWindow::Plus },
        { NotificationKey(ids::MinusButton), &MainWindow::Minus },
        { CommandKey(ids::CopyCommand), &MainWindow::Copy },
        { CommandKey(ids::PasteCommand), &MainWindow::Paste },
        { CommandKey(ids::ClearCommand), &MainWindow::Clear },
        { CommandKey(ids::BitMaskCommand), &MainWindow::BitMask },
        { CommandKey(ids::ExitCommand), &MainWindow::Exit },
        { CommandKey(ids::SignedCommand), &MainWindow::Signed },
        { CommandKey(ids::UnsignedCommand), &MainWindow::Unsigned },
        { CommandKey(ids::ByteCommand), &MainWindow::Byte },
        { CommandKey(ids::WordCommand), &MainWindow::Word },
        { CommandKey(ids::DoubleWordCommand), &MainWindow::DoubleWord },
        { CommandKey(ids::QuadWordCommand), &MainWindow::QuadWord },
        { CommandKey(ids::ConfirmExitCommand), &MainWindow::ConfirmExit },
        { CommandKey(ids::SaveSettingsNowCommand), &MainWindow::SaveSettingsNow },
        { CommandKey(ids::SaveSettingsOnExitCommand), &MainWindow::SaveSettingsOnExitToggle },
        { CommandKey(ids::AboutCommand), &MainWindow::About },
        { CommandKey(ids::FocusHexadecimalCommand), &MainWindow::FocusHexadecimal },
        { CommandKey(ids::FocusDecimalCommand), &MainWindow::FocusDecimal },
        { CommandKey(ids::FocusBinaryCommand), &MainWindow::FocusBinary },
        { NotificationKey(ids::Ok), &MainWindow::CloseRequested },
        { NotificationKey(ids::Cancel), &MainWindow::CloseRequested },
        { winsys::msg::Close, &MainWindow::CloseRequested },
    } };
    // Keys missing from this table fall through to DialogWindow's responses.
    return RespondFrom<MainWindow>(*this, table, key, message) ||
        DialogWindow::Respond(key, message);
}

void MainWindow::InitMenu(const winsys::Message&)
{
    // Runs each time the menu bar is about to open, so Paste... follows the clipboard.
    if (menu)
        menu->UpdatePasteItem();
}

void MainWindow::Plus(const winsys::Message&)
{
    // Wraps at the width: an unsigned byte at 255 becomes 0.
    CurrentNumber->Increment(1);
    UpdateFields();
}

void MainWindow::Minus(const winsys::Message&)
{
    CurrentNumber->Decrement(1);
    UpdateFields();
}

const NumberForm* MainWindow::ChooseRepresentation(int templateId)
{
    const int code = RunDialog(std::make_unique<RepresentationDialog>(this, templateId));
    // Cancel is tested first, so cancelling reports nothing.
    if (code == ids::Cancel)
        return nullptr;
    const NumberForm* form = FormFor(code);
    if (!form)
        ReportError(error_code::NoSuchRepresentation);
    return form;
}

void MainWindow::Copy(const winsys::Message&)
{
    const NumberForm* form = ChooseRepresentation(ids::CopyDialog);
    if (!form)
        return;
    char text[NumberTextBufferSize];
    ((*CurrentNumber).*(form->write))(text);
    Clipboard->PutText(text);
}

void MainWindow::Paste(const winsys::Message&)
{
    const NumberForm* form = ChooseRepresentation(ids::PasteDialog);
    if (!form)
        return;
    // The most characters the reader takes for this base, for example 64 for a binary quad word.
    const auto most = static_cast<std::uint16_t>(CurrentNumber->MaxTextLength(form->base));
    char text[NumberTextBufferSize];
    // When the clipboard gave no text (and said why), the number keeps its value.
    if (Clipboard->GetText(text, most) && !((*CurrentNumber).*(form->read))(text))
        ReportError(error_code::PasteNotANumber);
    UpdateFields();
}

void MainWindow::Clear(const winsys::Message&)
{
    CurrentNumber->Clear();
    UpdateFields();
}

void MainWindow::BitMask(const winsys::Message&)
{
    // The template depends on the number's size index; its end code is ignored, and the fields are
    // refreshed afterwards.
    RunDialog(
        std::make_unique<BitMaskDialog>(this, ids::BitMaskDialogFor(CurrentNumber->SizeIndex())));
    UpdateFields();
}

void MainWindow::Exit(const winsys::Message&)
{
    // Exit, Ok, Cancel and the close box all pass through the same MayClose checks.
    RequestClose();
}

void MainWindow::CloseRequested(const winsys::Message&)
{
    RequestClose();
}

void MainWindow::ConfirmExit(const winsys::Message&)
{
    ConfirmBeforeExit = !ConfirmBeforeExit;
    // The mark is set from the flag's new value, so the two stay in step.
    menu->CheckItem(ids::ConfirmExitCommand, ConfirmBeforeExit);
}

void MainWindow::SaveSettingsNow(const winsys::Message&)
{
    if (!SaveSettings())
        ReportError(error_code::SettingsNotSaved);
}

void MainWindow::SaveSettingsOnExitToggle(const winsys::Message&)
{
    SaveSettingsOnExit = !SaveSettingsOnExit;
    menu->CheckItem(ids::SaveSettingsOnExitCommand, SaveSettingsOnExit);
    if (SaveSettingsOnExit)
        return;
    // Only switching the option off asks whether that one setting should be stored now.
    if (RunDialog(std::make_unique<YesNoDialog>(this, ids::SaveSettingDialog)) == ids::Yes &&
        !SaveExitSetting())
        ReportError(error_code::SettingsNotSaved);
}

void MainWindow::About(const winsys::Message&)
{
    // A plain DialogObject whose end code is ignored.
    RunDialog(std::make_unique<DialogObject>(this, ids::AboutDialog));
}

void MainWindow::FocusHexadecimal(const winsys::Message&)
{
    hexadecimalField->TakeFocus();
}
void MainWindow::FocusDecimal(const winsys::Message&)
{
    decimalField->TakeFocus();
}
void MainWindow::FocusBinary(const winsys::Message&)
{
    binaryField->TakeFocus();
}
