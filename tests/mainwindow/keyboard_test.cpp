// The keyboard on the main window: the accelerators come first, before the
// focused field and before the dialog keyboard interface (whose mnemonics
// "&Hexadecimal", "&Decimal" and "&Binary" hand the focus to the field each
// label stands above, the control it names to a screen reader too); keys
// given to an open menu of the menu bar stay the menu's. Under the error
// box, whose loop translates no key, Alt and a label's letter do nothing.

#include "main_window_fixture.h"

#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using ::PrintTo;

struct FocusRow {
    const char* name;
    int from;
    Qt::Key key;
    int field;
};

class FocusAcceleratorTest : public MainWindowTest,
                             public testing::WithParamInterface<FocusRow> { };

TEST_P(FocusAcceleratorTest, FocusesTheFieldAndSelectsItsWholeText)
{
    const FocusRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    SetPattern(0xC0DE);
    ASSERT_NO_FATAL_FAILURE(Focus(row.from));

    Press(row.key, Qt::AltModifier);

    EXPECT_EQ(FocusedId(), row.field);
    QLineEdit* edit = Edit(row.field);
    EXPECT_TRUE(edit->hasSelectedText());
    EXPECT_EQ(edit->selectedText(), edit->text());
    EXPECT_FALSE(edit->text().isEmpty());
    // Nothing typed, nothing changed.
    EXPECT_EQ(CurrentPattern(), 0xC0DEu);
    EXPECT_EQ(Shown(), TextsOf(Format::SignedWord, 0xC0DE));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(AltLetters, FocusAcceleratorTest,
    testing::Values(FocusRow { "AltHFromBinary", ids::BinaryEdit, Qt::Key_H, ids::HexadecimalEdit },
        FocusRow { "AltDFromBinary", ids::BinaryEdit, Qt::Key_D, ids::DecimalEdit },
        FocusRow { "AltBFromDecimal", ids::DecimalEdit, Qt::Key_B, ids::BinaryEdit },
        FocusRow { "AltHFromDecimal", ids::DecimalEdit, Qt::Key_H, ids::HexadecimalEdit },
        FocusRow { "AltDFromHexadecimal", ids::HexadecimalEdit, Qt::Key_D, ids::DecimalEdit },
        FocusRow { "AltBFromHexadecimal", ids::HexadecimalEdit, Qt::Key_B, ids::BinaryEdit },
        FocusRow { "AltHFromPlusButton", ids::PlusButton, Qt::Key_H, ids::HexadecimalEdit },
        FocusRow { "AltDFromPlusButton", ids::PlusButton, Qt::Key_D, ids::DecimalEdit },
        FocusRow { "AltBFromPlusButton", ids::PlusButton, Qt::Key_B, ids::BinaryEdit }),
    RowName {});

// Where no accelerator takes them, the labels' letters are the dialog
// keyboard interface's mnemonics: on "+", which types nothing, a plain
// letter moves the focus to the field the label stands above, the control
// the label names to a screen reader (its buddy) too.
TEST_F(MainWindowTest, PlainLetterOnThePlusButtonGoesToTheFieldItsLabelNames)
{
    const std::pair<Qt::Key, int> rows[] = {
        { Qt::Key_H, ids::HexadecimalEdit },
        { Qt::Key_D, ids::DecimalEdit },
        { Qt::Key_B, ids::BinaryEdit },
    };
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    SetPattern(0xC0DE);
    for (const auto& [key, field] : rows) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        ASSERT_NO_FATAL_FAILURE(Focus(ids::PlusButton));

        Press(key);

        EXPECT_EQ(FocusedId(), field);
        QLabel* named = nullptr;
        for (QLabel* label : Frame()->findChildren<QLabel*>())
            if (QKeySequence::mnemonic(label->text()) == QKeySequence(Qt::ALT | key))
                named = label;
        ASSERT_NE(named, nullptr);
        EXPECT_EQ(named->buddy(), Edit(field));
    }
    EXPECT_EQ(CurrentPattern(), 0xC0DEu);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// The error box's loop translates no key: Alt and a label's letter in the
// main window neither run the accelerator nor move the focus by a shortcut
// of the toolkit's own. Fault pinned: the labels' buddy shortcuts took the
// focus to the field and selected it.
TEST_P(FocusAcceleratorTest, UnderTheErrorBoxTheKeyDoesNothing)
{
    const FocusRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    SetPattern(0xC0DE);
    ASSERT_NO_FATAL_FAILURE(Focus(row.from));
    int focusedUnderTheBox = -1;
    bool activated = false;
    errorBoxes.BeforeNextAnswer([&] {
        Frame()->activateWindow();
        activated = QTest::qWaitFor([this] { return QApplication::activeWindow() == Frame(); });
        Press(row.key, Qt::AltModifier);
        QCoreApplication::processEvents();
        focusedUnderTheBox = FocusedId();
    });

    application->ConverterApplication::ReportError(13);

    EXPECT_TRUE(activated);
    EXPECT_EQ(focusedUnderTheBox, row.from);
    EXPECT_EQ(errorBoxes.TakeTexts(), std::vector<std::string> { "Error code = 13. Continue?" });
    EXPECT_EQ(CurrentPattern(), 0xC0DEu);
    EXPECT_EQ(Shown(), TextsOf(Format::SignedWord, 0xC0DE));
}

// The accelerators after typing: the focus moves on, and the field typed
// into keeps the number it read.
TEST_F(MainWindowTest, TypedTextThenAltDShowsItInDecimalSelected)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedByte));
    Press(Qt::Key_H, Qt::AltModifier);
    ASSERT_NO_FATAL_FAILURE(Type("7b"));
    Press(Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(FocusedId(), ids::DecimalEdit);
    EXPECT_EQ(Edit(ids::DecimalEdit)->selectedText().toStdString(),
        DecimalOf(Format::UnsignedByte, 0x7B));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Without Alt the same letters are typed into the focused field.
TEST_F(MainWindowTest, PlainLettersAreTypedIntoTheField)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::UnsignedWord));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::HexadecimalEdit));
    ASSERT_NO_FATAL_FAILURE(Type("bd"));
    EXPECT_EQ(FocusedId(), ids::HexadecimalEdit);
    EXPECT_EQ(CurrentPattern(), 0xBDu);
    EXPECT_EQ(Edit(ids::DecimalEdit)->text().toStdString(), DecimalOf(Format::UnsignedWord, 0xBD));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// While a command's dialog is open the main window takes no command: its
// accelerators are the dialog's keys then, and start nothing.
TEST_F(MainWindowTest, AcceleratorsStartNothingWhileADialogIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(
        WriteSettings("[Options]\nConfirmBeforeExit=Yes\n" + SettingsFor(Format::SignedWord)));
    ASSERT_NO_FATAL_FAILURE(Start());
    SetPattern(0x0101);
    PutOnClipboard(QStringLiteral("7"));
    ASSERT_NO_FATAL_FAILURE(Focus(ids::DecimalEdit));
    int focusInDialog = 0;
    dialogs.Expect(ids::CopyDialog, [&focusInDialog](QWidget* dialog) {
        for (const auto& [key, modifiers] : { std::pair { Qt::Key_X, Qt::AltModifier },
                 std::pair { Qt::Key_Delete, Qt::ControlModifier },
                 std::pair { Qt::Key_V, Qt::ControlModifier },
                 std::pair { Qt::Key_C, Qt::ControlModifier },
                 std::pair { Qt::Key_B, Qt::AltModifier } })
            QTest::keyClick(QApplication::focusWidget(), key, modifiers);
        focusInDialog =
            QApplication::focusWidget() && QApplication::focusWidget()->window() == dialog;
        DialogPilot::Click(dialog, ids::Cancel);
    });
    Press(Qt::Key_C, Qt::ControlModifier);
    dialogs.Settle();

    EXPECT_TRUE(focusInDialog);
    EXPECT_EQ(CurrentPattern(), 0x0101u);
    EXPECT_EQ(ClipboardText(), QStringLiteral("7"));
    EXPECT_NE(application->MainWindow(), nullptr);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Keys given to an open menu of the menu bar choose from the menu; they are
// neither accelerators nor the dialog's Enter and Escape.
class OpenMenuKeysTest : public MainWindowTest {
protected:
    // With Confirm exit on, a close request would show its question.
    void StartOn(Format format)
    {
        ASSERT_NO_FATAL_FAILURE(
            WriteSettings("[Options]\nConfirmBeforeExit=Yes\n" + SettingsFor(format)));
        ASSERT_NO_FATAL_FAILURE(Start());
    }

    // Opens the menu that holds the item and makes the item the current one.
    QMenu* OpenAt(int command)
    {
        for (QMenu* menu : Frame()->findChildren<QMenu*>())
            for (QAction* action : menu->actions())
                if (action->property("nubexCommandId").toInt() == command) {
                    menu->popup(Frame()->mapToGlobal(QPoint(0, 0)));
                    EXPECT_TRUE(QTest::qWaitForWindowExposed(menu));
                    menu->setActiveAction(action);
                    return menu;
                }
        ADD_FAILURE() << "no item " << command;
        return nullptr;
    }
};

TEST_F(OpenMenuKeysTest, EnterChoosesTheCurrentItemOnly)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(Format::SignedByte));
    SetPattern(0xFF);
    QMenu* menu = OpenAt(ids::WordCommand);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(QApplication::activePopupWidget(), menu);

    Press(Qt::Key_Return);

    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(CurrentFormat(), Format::SignedWord);
    EXPECT_EQ(Shown(), TextsOf(Format::SignedWord, 0xFF));
    EXPECT_NE(application->MainWindow(), nullptr);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

TEST_F(OpenMenuKeysTest, EscapeClosesTheMenuAndNothingElse)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(Format::SignedByte));
    QMenu* menu = OpenAt(ids::ClearCommand);
    ASSERT_NE(menu, nullptr);

    Press(Qt::Key_Escape);

    EXPECT_FALSE(menu->isVisible());
    EXPECT_NE(application->MainWindow(), nullptr);
    EXPECT_EQ(dialogs.TakeOpened(), std::vector<int> {});
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

TEST_F(OpenMenuKeysTest, CtrlDeleteIsNoAcceleratorWhileAMenuIsOpen)
{
    ASSERT_NO_FATAL_FAILURE(StartOn(Format::SignedWord));
    SetPattern(1234);
    QMenu* menu = OpenAt(ids::AboutCommand);
    ASSERT_NE(menu, nullptr);

    Press(Qt::Key_Delete, Qt::ControlModifier);
    menu->hide();

    EXPECT_EQ(CurrentPattern(), 1234u);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

} // namespace
