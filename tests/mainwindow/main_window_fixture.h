#pragma once

// What the main window's tests share: the program's own application object
// (with a recording error routine) started on a settings folder of the test's
// own, the widgets of the main window, keys and clicks as a user gives them,
// the menu bar chosen from as a user does, the dialogs the program opens
// answered from inside their loops, and the texts a number of a given format
// must show, worked out independently of the program.

#include "app/converter_application.h"
#include "menu_marks.h"
#include "resources/ids.h"

#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

class MainWindow;
class QLineEdit;
class QWidget;

using Codes = std::vector<std::int16_t>;

// Table rows show as their names in the test output.
template <class Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}
struct RowName {
    template <class Info> std::string operator()(const Info& info) const { return info.param.name; }
};

// ---------------------------------------------------------------------------
// Formats and the texts a number shows in them.

enum class Format {
    SignedByte,
    UnsignedByte,
    SignedWord,
    UnsignedWord,
    DoubleWord,
    SignedQuadWord,
    UnsignedQuadWord,
};
std::ostream& operator<<(std::ostream& out, Format format);
int BitsOf(Format format);
bool IsSignedFormat(Format format);
// The Length and IsSigned values that store the format in nubex.ini.
std::string SettingsFor(Format format);

// The three texts of the fields, as the user reads them.
struct FieldTexts {
    std::string hexadecimal;
    std::string decimal;
    std::string binary;

    bool operator==(const FieldTexts&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FieldTexts& texts);

// The low bits of the pattern that the format keeps.
std::uint64_t LowBits(Format format, std::uint64_t pattern);
// The value the format reads from the pattern's low bits.
std::int64_t ValueOf(Format format, std::uint64_t pattern);
// Hexadecimal upper case, decimal with a sign, binary; both zero-filled to the width.
FieldTexts TextsOf(Format format, std::uint64_t pattern);
std::string HexadecimalOf(Format format, std::uint64_t pattern);
std::string DecimalOf(Format format, std::uint64_t pattern);
std::string BinaryOf(Format format, std::uint64_t pattern);

// ---------------------------------------------------------------------------
// Menu items as the user sees them.

struct FormatMarks {
    Mark isSigned;
    Mark isUnsigned;
    Mark byte;
    Mark word;
    Mark doubleWord;
    Mark quadWord;

    bool operator==(const FormatMarks&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FormatMarks& marks);
// The Format menu that shows a number of the format.
FormatMarks MarksFor(Format format);

// ---------------------------------------------------------------------------
// The application object of these tests: the program's own, except that the
// codes reported to it after start-up are recorded instead of shown. A failed
// paste (16) still shows its notice when the test asks for that. Codes
// reported while the object is being built reach the program's own error
// box (see ErrorBoxes).

class TestApplication : public ConverterApplication {
public:
    void ReportError(std::int16_t code) override;

    // The codes since the last call, oldest first; forgets them.
    Codes TakeCodes();
    bool showPasteNotice = false;

private:
    Codes codes;
};

// Answers Yes to every "Error code = ..." box the program shows and keeps
// its text.
class ErrorBoxes {
public:
    ErrorBoxes();
    std::vector<std::string> TakeTexts();
    // The next box is answered only once action has run while it is open.
    void BeforeNextAnswer(std::function<void()> action);

private:
    void Look();

    QTimer timer;
    std::vector<std::string> texts;
    std::function<void()> beforeAnswer;
    bool acting = false;
};

// Drives the modal dialogs a command opens: each expected dialog (by its
// template) is acted on from inside its own loop, once it is up and active.
// A dialog that was not expected, or of another template than expected,
// fails the test and is ended at once, so that nothing hangs.
class DialogPilot {
public:
    static constexpr int Abandoned = -99;
    using Action = std::function<void(QWidget* dialog)>;

    DialogPilot();
    // The next dialog to open must be of the template; the action answers it.
    DialogPilot& Expect(int templateId, Action action);
    // Fails for every expected dialog that did not open; forgets them.
    void Settle();
    // The templates of the dialogs that opened since the last call.
    std::vector<int> TakeOpened();

    // Helpers for the actions.
    static QWidget* Control(QWidget* dialog, int id);
    static void Click(QWidget* dialog, int id);
    static void Press(QWidget* dialog, Qt::Key key);
    static void CloseBox(QWidget* dialog);
    // Clicks a choice (radio button) of a representation dialog, then OK.
    static Action Choose(int choice);
    static Action ClickOn(int id);
    static Action PressKey(Qt::Key key);

private:
    void Look();

    struct Step {
        int templateId;
        Action action;
    };
    QTimer timer;
    std::vector<Step> steps;
    std::size_t next = 0;
    std::vector<int> opened;
    bool acting = false;
};

// ---------------------------------------------------------------------------

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The settings file of this test: written before Start, read at any time.
    void WriteSettings(const std::string& text);
    void WriteSettings(Format format);
    std::string SettingsPath() const;
    // The whole file; empty when there is none.
    std::string SettingsText() const;
    // The stored value of the key; nullopt when the file has none.
    std::optional<std::string> Stored(const char* section, const char* key) const;

    // Starts the program's application object: settings loaded, main window
    // made, shown and active, accelerators loaded and in force.
    void Start();
    // Starts on a settings file that asks for the format and no exit question.
    void StartWith(Format format);
    // Runs the application's message loop until the main window is gone;
    // once it runs, action acts on the window. A window still open after
    // action's messages are handled is closed without a question. Returns
    // whether the window was still open then.
    bool RunUntilClosed(const std::function<void()>& action);

    MainWindow& Window() const;
    winsys::WindowHandle Handle() const;
    QWidget* Frame() const;
    QWidget* ControlWidget(int id) const;
    QLineEdit* Edit(int id) const;
    FieldTexts Shown() const;

    // The current number: its format, its bit pattern; set directly, then
    // shown in the fields.
    std::optional<Format> CurrentFormat() const;
    std::uint64_t CurrentPattern() const;
    void SetPattern(std::uint64_t pattern);

    // Keys to the widget with the focus; text typed key by key.
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    void Type(const char* text);
    // Gives the control the focus afresh, as a change of focus does.
    void Focus(int id);
    int FocusedId() const;
    void Click(int id);

    // Chooses the item from its menu of the menu bar: the menu opens, then
    // the item is taken with the keyboard. False when the item is greyed
    // (the menu is then closed).
    bool Choose(int command);
    // Delivers a command the way the menu would, even one the menu greys.
    void Deliver(int command);
    Mark MarkOf(int command) const;
    FormatMarks FormatMarksShown() const;

    static void PutOnClipboard(const QString& text);
    static void PutPictureOnClipboard();
    static void EmptyClipboard();
    static QString ClipboardText();
    static bool ClipboardHasText();

    QTemporaryDir configHome;
    std::unique_ptr<TestApplication> application;
    ErrorBoxes errorBoxes;
    DialogPilot dialogs;
};
