/*
 * Provides what the main window tests share. It computes the field texts and Format menu marks a
 * Format and bit pattern should give, without calling the program. A TestApplication records
 * reported error codes, and two timer-driven watchers answer message boxes and modal dialogs from
 * inside their loops. The fixture points XDG_CONFIG_HOME at a temporary folder in SetUp, so
 * settings written with WriteSettings are the ones Start loads. Tests then drive the window with
 * keys, clicks and menu choices. TearDown fails the test if any recorded code, box text or
 * expected dialog was left unconsumed.
 */
#include "main_window_fixture.h"

#include "dialog_script.h"
#include "mainwindow/main_window.h"
#include "number/current_number.h"
#include "winsys/application.h"
#include "winsys/dialog.h"
#include "winsys/faults.h"
#include "winsys/menu.h"
#include "winsys/profile.h"
#include "winsys/qt/core/records.h"
#include "winsys/window.h"
#include "winsys/window_class.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QTest>

#include <utility>

// ---------------------------------------------------------------------------
// Formats

std::ostream& operator<<(std::ostream& out, Format format)
{
    switch (format) {
    case Format::SignedByte:
        return out << "signed byte";
    case Format::UnsignedByte:
        return out << "unsigned byte";
    case Format::SignedWord:
        return out << "signed word";
    case Format::UnsignedWord:
        return out << "unsigned word";
    case Format::DoubleWord:
        return out << "double word";
    case Format::SignedQuadWord:
        return out << "signed quad word";
    case Format::UnsignedQuadWord:
        return out << "unsigned quad word";
    }
    // Reached only for a value outside the enumerators, such as one made by a cast, which prints
    // as its number.
    return out << "format " << static_cast<int>(format);
}

int BitsOf(Format format)
{
    switch (format) {
    case Format::SignedByte:
    case Format::UnsignedByte:
        return 8;
    case Format::SignedWord:
    case Format::UnsignedWord:
        return 16;
    case Format::DoubleWord:
        return 32;
    case Format::SignedQuadWord:
    case Format::UnsignedQuadWord:
        return 64;
    }
    // An out-of-range value has width 0, which SettingsFor then treats as QuadWord because 0
    // matches none of its branches.
    return 0;
}

bool IsSignedFormat(Format format)
{
    // Signed means not one of the three unsigned enumerators, so DoubleWord counts as signed.
    return format != Format::UnsignedByte && format != Format::UnsignedWord &&
        format != Format::UnsignedQuadWord;
}

std::string SettingsFor(Format format)
{
    const int bits = BitsOf(format);
    // For example, SignedWord gives "[Type]\nLength=Word\nIsSigned=Yes\n".
    const char* length = bits == 8 ? "Byte"
        : bits == 16               ? "Word"
        : bits == 32               ? "DoubleWord"
                                   : "QuadWord";
    return std::string("[Type]\nLength=") + length +
        "\nIsSigned=" + (IsSignedFormat(format) ? "Yes" : "No") + "\n";
}

std::ostream& operator<<(std::ostream& out, const FieldTexts& texts)
{
    return out << "hexadecimal \"" << texts.hexadecimal << "\", decimal \"" << texts.decimal
               << "\", binary \"" << texts.binary << '"';
}

std::uint64_t LowBits(Format format, std::uint64_t pattern)
{
    const int bits = BitsOf(format);
    // 64 bits is taken whole because shifting a 64-bit one by 64 is undefined. For 16 bits,
    // pattern 0x12345678 is masked with 0xFFFF to give 0x5678.
    return bits == 64 ? pattern : pattern & ((std::uint64_t { 1 } << bits) - 1);
}

namespace {

bool IsNegative(Format format, std::uint64_t pattern)
{
    // Tests the top bit of the kept width. SignedByte 0x80 gives (0x80 >> 7) = 1, so it is
    // negative; unsigned formats are never negative.
    return IsSignedFormat(format) && (LowBits(format, pattern) >> (BitsOf(format) - 1)) != 0;
}

// The distance from zero of the value the format reads from the pattern.
std::uint64_t MagnitudeOf(Format format, std::uint64_t pattern)
{
    const std::uint64_t low = LowBits(format, pattern);
    // Two's complement negation trimmed back to the width. SignedByte 0xFF: ~0xFF + 1 keeps only
    // 0x01 after LowBits, so the magnitude is 1. SignedQuadWord 0x8000000000000000 negates to
    // itself, giving a magnitude of 2^63, which still fits the unsigned result.
    return IsNegative(format, pattern) ? LowBits(format, ~low + 1) : low;
}

} // namespace

std::int64_t ValueOf(Format format, std::uint64_t pattern)
{
    // An unsigned quad word above 2^63 - 1 comes out as its signed twin.
    const std::uint64_t magnitude = MagnitudeOf(format, pattern);
    // Negates the magnitude in 64 bits and then casts. Magnitude 1 becomes all ones, which is -1,
    // and magnitude 2^63 becomes the most negative int64.
    return IsNegative(format, pattern) ? static_cast<std::int64_t>(~magnitude + 1)
                                       : static_cast<std::int64_t>(magnitude);
}

std::string HexadecimalOf(Format format, std::uint64_t pattern)
{
    const std::uint64_t low = LowBits(format, pattern);
    std::string text;
    // Emits one digit per nibble from the top, so there are width/4 digits with leading zeros.
    // SignedByte 5 gives "05", and SignedWord 0xFFFF gives "FFFF".
    for (int shift = BitsOf(format) - 4; shift >= 0; shift -= 4)
        text += "0123456789ABCDEF"[(low >> shift) & 0xF];
    return text;
}

std::string DecimalOf(Format format, std::uint64_t pattern)
{
    // The sign is put in front of the unsigned magnitude rather than formatting a signed value, so
    // a magnitude of 2^63 prints without overflow. SignedByte 0xFF gives "-1", and UnsignedByte
    // 0xFF gives "255".
    return (IsNegative(format, pattern) ? "-" : "") + std::to_string(MagnitudeOf(format, pattern));
}

std::string BinaryOf(Format format, std::uint64_t pattern)
{
    const std::uint64_t low = LowBits(format, pattern);
    std::string text;
    // Emits one character per bit, most significant first, so the length always equals the width.
    for (int bit = BitsOf(format) - 1; bit >= 0; --bit)
        text += ((low >> bit) & 1) ? '1' : '0';
    return text;
}

FieldTexts TextsOf(Format format, std::uint64_t pattern)
{
    return { HexadecimalOf(format, pattern), DecimalOf(format, pattern),
        BinaryOf(format, pattern) };
}

// ---------------------------------------------------------------------------
// Menu marks

std::ostream& operator<<(std::ostream& out, const FormatMarks& marks)
{
    return out << "Signed " << marks.isSigned << ", Unsigned " << marks.isUnsigned << ", Byte "
               << marks.byte << ", Word " << marks.word << ", Double word " << marks.doubleWord
               << ", Quad word " << marks.quadWord;
}

FormatMarks MarksFor(Format format)
{
    // The format's signedness and width are checked; a double word cannot
    // change its signedness, and an unsigned number cannot become a double word.
    const bool isSigned = IsSignedFormat(format);
    const int bits = BitsOf(format);
    const bool doubleWord = bits == 32;
    // Maps checked and enabled onto the four Mark values.
    const auto mark = [](bool checked, bool enabled) {
        return checked ? (enabled ? Mark::Checked : Mark::CheckedGreyed)
                       : (enabled ? Mark::Plain : Mark::Greyed);
    };
    // UnsignedWord gives Signed Plain, Unsigned Checked, Byte Plain, Word Checked, Double word
    // Greyed and Quad word Plain. DoubleWord gives Signed CheckedGreyed, Unsigned Greyed and
    // Double word Checked.
    return { mark(isSigned, !doubleWord), mark(!isSigned, !doubleWord), mark(bits == 8, true),
        mark(bits == 16, true), mark(doubleWord, isSigned), mark(bits == 64, true) };
}

// ---------------------------------------------------------------------------
// TestApplication

void TestApplication::ReportError(std::int16_t code)
{
    // Every code is recorded, including one that is also passed on below.
    codes.push_back(code);
    // Only code 16 with showPasteNotice set reaches the base class, so only that notice is
    // actually shown, for ErrorBoxes to answer.
    if (code == 16 && showPasteNotice)
        ConverterApplication::ReportError(code);
}

Codes TestApplication::TakeCodes()
{
    // Hands back the recorded codes and leaves the list empty, so each code is taken once.
    return std::exchange(codes, {});
}

// ---------------------------------------------------------------------------
// ErrorBoxes

ErrorBoxes::ErrorBoxes()
{
    // The timer fires only while events are processed, and nested modal loops also process them,
    // so boxes are answered from inside their own loops.
    timer.setInterval(2);
    QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
    timer.start();
}

std::vector<std::string> ErrorBoxes::TakeTexts()
{
    return std::exchange(texts, {});
}

void ErrorBoxes::BeforeNextAnswer(std::function<void()> action)
{
    beforeAnswer = std::move(action);
}

void ErrorBoxes::Look()
{
    // Not again while an action runs (it may process events).
    if (acting)
        return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        if (!box || !box->isVisible())
            continue;
        // The action is cleared before it runs, so it applies to one box only. With none pending,
        // the box is answered straight away.
        if (const std::function<void()> action = std::exchange(beforeAnswer, {})) {
            // The flag makes a nested Look, triggered by the action processing events, return
            // early instead of answering this box twice.
            acting = true;
            action();
            acting = false;
        }
        // The text is kept before answering; Yes is clicked when the box has it, otherwise the box
        // is ended with Ok.
        texts.push_back(box->text().toStdString());
        if (QAbstractButton* yes = box->button(QMessageBox::Yes))
            yes->click();
        else
            box->done(QMessageBox::Ok);
    }
}

// ---------------------------------------------------------------------------
// DialogPilot

DialogPilot::DialogPilot()
{
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [this] { Look(); });
    timer.start();
}

DialogPilot& DialogPilot::Expect(int templateId, Action action)
{
    steps.push_back({ templateId, std::move(action) });
    return *this;
}

void DialogPilot::Settle()
{
    // Steps from next onward were never matched by an opened dialog.
    for (std::size_t i = next; i < steps.size(); ++i)
        ADD_FAILURE() << "dialog " << steps[i].templateId << " was expected but did not open";
    // Clearing the steps and resetting next lets the same pilot serve again after TearDown's
    // check.
    steps.clear();
    next = 0;
}

std::vector<int> DialogPilot::TakeOpened()
{
    return std::exchange(opened, {});
}

void DialogPilot::Look()
{
    // Not again while an answer is being given (it may process events).
    if (acting)
        return;
    QWidget* frame = QApplication::activeModalWidget();
    // Null when no modal widget is up or it has no winsys record.
    winsys::WindowHandle record = winsys::RecordOf(frame);
    // A dialog that has ended may still be shown until its loop returns.
    if (!record || !winsys::IsModalRunning(record))
        return;
    // A dialog without a template reports 0.
    const int templateId = record->dialogTemplate ? record->dialogTemplate->id : 0;
    // An unexpected dialog is ended before the active-window check, so it cannot hang waiting to
    // be activated.
    if (next >= steps.size()) {
        opened.push_back(templateId);
        ADD_FAILURE() << "dialog " << templateId << " (\"" << frame->windowTitle().toStdString()
                      << "\") opened unexpectedly";
        winsys::EndDialog(record, Abandoned);
        return;
    }
    // Acted on once it is the active window, as a user would.
    if (QApplication::activeWindow() != frame)
        return;
    opened.push_back(templateId);
    // The step is copied, so its action stays valid even if steps grows while it runs. Advancing
    // next first means a mismatched dialog also uses up its step.
    const Step step = steps[next++];
    if (templateId != step.templateId) {
        ADD_FAILURE() << "dialog " << templateId << " opened where " << step.templateId
                      << " was expected";
        winsys::EndDialog(record, Abandoned);
        return;
    }
    acting = true;
    step.action(frame);
    acting = false;
    // If the action did not end the dialog, it is ended with Abandoned so its loop returns and the
    // test goes on.
    if (winsys::IsModalRunning(record)) {
        ADD_FAILURE() << "dialog " << templateId << " is still open after its answer";
        winsys::EndDialog(record, Abandoned);
    }
}

QWidget* DialogPilot::Control(QWidget* dialog, int id)
{
    return DialogScript::Control(dialog, id);
}

void DialogPilot::Click(QWidget* dialog, int id)
{
    DialogScript::Click(dialog, id);
}

void DialogPilot::Press(QWidget* dialog, Qt::Key key)
{
    DialogScript::PressKey(dialog, key);
}

void DialogPilot::CloseBox(QWidget* dialog)
{
    dialog->close();
}

DialogPilot::Action DialogPilot::Choose(int choice)
{
    // Captures the id by value and calls only static helpers, so the action does not depend on the
    // pilot's lifetime.
    return [choice](QWidget* dialog) {
        Click(dialog, choice);
        Click(dialog, ids::Ok);
    };
}

DialogPilot::Action DialogPilot::ClickOn(int id)
{
    return [id](QWidget* dialog) { Click(dialog, id); };
}

DialogPilot::Action DialogPilot::PressKey(Qt::Key key)
{
    return [key](QWidget* dialog) { Press(dialog, key); };
}

// ---------------------------------------------------------------------------
// MainWindowTest

void MainWindowTest::SetUp()
{
    // The temporary folder must exist before it becomes the configuration home that SettingsPath
    // resolves under.
    ASSERT_TRUE(configHome.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
    // Clears faults any earlier test left armed before this test starts.
    winsys::DisarmAllFaults();
    EmptyClipboard();
    // Each test's main window registers its class anew, with its icon.
    winsys::UnregisterWindowClass(ids::MainWindowClass);
}

void MainWindowTest::TearDown()
{
    // Codes are checked only when Start made an application.
    if (application) {
        EXPECT_EQ(application->TakeCodes(), Codes {}) << "codes nobody looked at";
    }
    application.reset();
    winsys::SetPreprocessor(nullptr);
    winsys::UnregisterWindowClass(ids::MainWindowClass);
    winsys::DisarmAllFaults();
    // Gives the watchers' timers a last chance to run before unmet dialogs and unread box texts
    // are reported.
    QCoreApplication::processEvents();
    dialogs.Settle();
    EXPECT_EQ(errorBoxes.TakeTexts(), std::vector<std::string> {})
        << "error boxes nobody looked at";
}

std::string MainWindowTest::SettingsPath() const
{
    return winsys::ProfilePath("nubex.ini");
}

void MainWindowTest::WriteSettings(const std::string& text)
{
    // Converts the path back through the file-name encoding, the reverse of encodeName in SetUp.
    QFile file(QFile::decodeName(QByteArray::fromStdString(SettingsPath())));
    // Truncate replaces any earlier content rather than appending to it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(text.data(), static_cast<qint64>(text.size())),
        static_cast<qint64>(text.size()));
}

void MainWindowTest::WriteSettings(Format format)
{
    // Turns off the exit question and saving on exit, then stores the format. SignedByte adds
    // Length=Byte and IsSigned=Yes.
    WriteSettings("[Options]\nConfirmBeforeExit=No\nSaveSettingsOnExit=No\n" + SettingsFor(format));
}

std::string MainWindowTest::SettingsText() const
{
    QFile file(QFile::decodeName(QByteArray::fromStdString(SettingsPath())));
    // A missing or unreadable file reads as the empty string.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll().toStdString();
}

std::optional<std::string> MainWindowTest::Stored(const char* section, const char* key) const
{
    // A fallback no stored value can equal.
    constexpr const char* Absent = "\x01";
    // Values come back in this 64-byte, zero-filled buffer.
    char buffer[64] = {};
    winsys::GetProfileString(section, key, Absent, buffer, sizeof buffer, SettingsPath().c_str());
    // Getting the fallback back means the key is absent.
    if (std::string(buffer) == Absent)
        return std::nullopt;
    return std::string(buffer);
}

void MainWindowTest::Start()
{
    application = std::make_unique<TestApplication>();
    // Construction alone must produce the main window.
    ASSERT_NE(application->MainWindow(), nullptr) << "no main window after start-up";
    ASSERT_NE(dynamic_cast<MainWindow*>(application->MainWindow()), nullptr);
    TestApplication* app = application.get();
    // Captures the raw application pointer; TearDown sets the preprocessor back to null.
    winsys::SetPreprocessor([app](winsys::WindowHandle target, const winsys::Message& message) {
        return app->PreprocessMessage(target, message);
    });
    // Waits for the frame to become active, so keys and menu clicks reach it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Frame()));
}

void MainWindowTest::StartWith(Format format)
{
    // ASSERT inside a helper only returns from that helper, so this stops the test on such a
    // failure.
    ASSERT_NO_FATAL_FAILURE(WriteSettings(format));
    ASSERT_NO_FATAL_FAILURE(Start());
    // Confirms the settings were actually loaded.
    ASSERT_EQ(CurrentFormat(), format);
}

bool MainWindowTest::RunUntilClosed(const std::function<void()>& action)
{
    bool keptOpen = false;
    // Timers are bound to scope, so any still pending when this returns are dropped with it, and
    // the captured references are never used afterwards.
    QObject scope; // nothing queued here outlives this call
    QTimer::singleShot(0, &scope, [&] {
        EXPECT_TRUE(QTest::qWaitForWindowActive(Frame()));
        action();
        // Queued behind whatever the action posted, so the open check runs only after those
        // messages are handled.
        QTimer::singleShot(0, &scope, [&] {
            if (application->MainWindow()) {
                keptOpen = true;
                application->CloseMainWindow();
            }
        });
    });
    application->RunMessageLoop();
    // Handles events posted while the loop was ending before the window's absence is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(application->MainWindow(), nullptr)
        << "the message loop ended with the window still there";
    return keptOpen;
}

MainWindow& MainWindowTest::Window() const
{
    return dynamic_cast<MainWindow&>(*application->MainWindow());
}

winsys::WindowHandle MainWindowTest::Handle() const
{
    return application->MainWindowHandle();
}

QWidget* MainWindowTest::Frame() const
{
    // Null when the application has no main window handle.
    return Handle() ? Handle()->widget.data() : nullptr;
}

QWidget* MainWindowTest::ControlWidget(int id) const
{
    winsys::WindowHandle control = winsys::ControlOf(Handle(), id);
    return control ? control->widget.data() : nullptr;
}

QLineEdit* MainWindowTest::Edit(int id) const
{
    return qobject_cast<QLineEdit*>(ControlWidget(id));
}

FieldTexts MainWindowTest::Shown() const
{
    // All three edits must exist.
    return { Edit(ids::HexadecimalEdit)->text().toStdString(),
        Edit(ids::DecimalEdit)->text().toStdString(), Edit(ids::BinaryEdit)->text().toStdString() };
}

std::optional<Format> MainWindowTest::CurrentFormat() const
{
    // Null until the program has made a current number.
    if (!CurrentNumber)
        return std::nullopt;
    switch (CurrentNumber->BitCount()) {
    case 8:
        return CurrentNumber->IsSigned() ? Format::SignedByte : Format::UnsignedByte;
    case 16:
        return CurrentNumber->IsSigned() ? Format::SignedWord : Format::UnsignedWord;
    case 32:
        // An unsigned 32-bit number matches no Format and falls through to nullopt.
        if (CurrentNumber->IsSigned())
            return Format::DoubleWord;
        break;
    case 64:
        return CurrentNumber->IsSigned() ? Format::SignedQuadWord : Format::UnsignedQuadWord;
    }
    return std::nullopt;
}

// The number's own bytes; those above its width read as zeros.
std::uint64_t MainWindowTest::CurrentPattern() const
{
    RawValue raw {};
    CurrentNumber->GetValue(raw);
    std::uint64_t pattern = 0;
    // Reads the bytes from the highest index down, so raw[0] is the lowest byte. Raw {0x34, 0x12,
    // 0, …} gives 0x1234. The byte-- > 0 form reaches index 0 without unsigned wrap.
    for (std::size_t byte = raw.size(); byte-- > 0;)
        pattern = pattern << 8 | raw[byte];
    return pattern;
}

void MainWindowTest::SetPattern(std::uint64_t pattern)
{
    RawValue raw {};
    // The inverse, little-endian fill; every byte is set, even those above the number's width.
    for (std::size_t byte = 0; byte < raw.size(); ++byte)
        raw[byte] = static_cast<std::uint8_t>(pattern >> (8 * byte));
    CurrentNumber->SetValue(raw);
    // Refreshes the edits so they show the new value.
    Window().UpdateFields();
}

void MainWindowTest::Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // An open popup menu gets keys first, then the focused widget, then the frame.
    QWidget* target = QApplication::activePopupWidget();
    if (!target)
        target = QApplication::focusWidget();
    if (!target)
        target = Frame();
    QTest::keyClick(target, key, modifiers);
}

void MainWindowTest::Type(const char* text)
{
    for (; *text; ++text) {
        QWidget* target = QApplication::focusWidget();
        ASSERT_NE(target, nullptr) << "nothing has the focus to type into";
        QTest::keyClick(target, *text);
    }
}

void MainWindowTest::Focus(int id)
{
    QWidget* control = ControlWidget(id);
    ASSERT_NE(control, nullptr);
    // A control that has the focus already would not hear of it again.
    if (QApplication::focusWidget() == control)
        winsys::SetFocus(
            winsys::ControlOf(Handle(), id == ids::PlusButton ? ids::BinaryEdit : ids::PlusButton));
    winsys::SetFocus(winsys::ControlOf(Handle(), id));
    ASSERT_EQ(QApplication::focusWidget(), control);
}

int MainWindowTest::FocusedId() const
{
    winsys::WindowHandle focus = winsys::FocusWindow();
    // 0 when nothing has focus, when the frame itself has it, or when the focus lies outside the
    // main window.
    return focus && focus != Handle() && winsys::IsAncestorOf(Handle(), focus)
        ? winsys::ControlIdOf(focus)
        : 0;
}

void MainWindowTest::Click(int id)
{
    QWidget* control = ControlWidget(id);
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
}

namespace {
// Menu actions carry their command id in this property; an action without it reads as 0.
constexpr const char* CommandIdProperty = "nubexCommandId";

// The item of the menu bar for the command, and the menu that holds it.
std::pair<QMenu*, QAction*> FindItem(QWidget* frame, int command)
{
    // Returns the first non-separator action with the id across every QMenu child of the frame.
    for (QMenu* menu : frame->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && action->property(CommandIdProperty).toInt() == command)
                return { menu, action };
    return { nullptr, nullptr };
}
} // namespace

bool MainWindowTest::Choose(int command)
{
    const auto [menu, action] = FindItem(Frame(), command);
    if (!menu) {
        ADD_FAILURE() << "the menu bar has no item " << command;
        return false;
    }
    // Opens the menu at the frame's top-left corner so the action geometry below can be clicked.
    menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
    if (!QTest::qWaitForWindowExposed(menu)) {
        ADD_FAILURE() << "the menu holding item " << command << " did not open";
        menu->hide();
        return false;
    }
    // A greyed item is not clicked: the menu is closed and false is returned.
    if (!action->isEnabled()) {
        menu->hide();
        return false;
    }
    // The command may close the window, menu bar and all.
    const QPointer<QMenu> open = menu;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    if (open && open->isVisible()) {
        ADD_FAILURE() << "the menu stayed open after a click on item " << command;
        menu->hide();
    }
    // True even when the menu stayed open, since that failure is already recorded.
    return true;
}

void MainWindowTest::Deliver(int command)
{
    // Sends a Command message with the id, as a menu or accelerator would, so the menu's enabled
    // state plays no part.
    winsys::SendMessage(Handle(),
        { winsys::msg::Command, static_cast<std::uintptr_t>(command), 0,
            winsys::CommandSource::MenuOrAccelerator });
}

Mark MainWindowTest::MarkOf(int command) const
{
    // Qualified to call the namespace-scope MarkOf on the window's menu instead of this member.
    return ::MarkOf(winsys::GetMenu(Handle()), command);
}

FormatMarks MainWindowTest::FormatMarksShown() const
{
    // Listed in FormatMarks field order, so the result compares directly with MarksFor.
    return { MarkOf(ids::SignedCommand), MarkOf(ids::UnsignedCommand), MarkOf(ids::ByteCommand),
        MarkOf(ids::WordCommand), MarkOf(ids::DoubleWordCommand), MarkOf(ids::QuadWordCommand) };
}

void MainWindowTest::PutOnClipboard(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void MainWindowTest::PutPictureOnClipboard()
{
    // Sets a 4×4 image on the clipboard for tests of pasting something that is not text.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(picture);
}

void MainWindowTest::EmptyClipboard()
{
    QGuiApplication::clipboard()->clear();
}

QString MainWindowTest::ClipboardText()
{
    return QGuiApplication::clipboard()->text();
}

bool MainWindowTest::ClipboardHasText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // No mime data counts as no text.
    return data && data->hasText();
}
