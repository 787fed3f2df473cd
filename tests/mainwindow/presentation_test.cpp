// How the main window and its dialogs present themselves beyond what they
// show: to the desktop's window list (a normal window that keeps its size), to the keyboard in the
// menu bar (Left and Right go round all four menus), and to a screen reader (roles, names, the
// fields tied to their labels, the menu items as they are spoken).

#include "main_window_fixture.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

namespace {

using ::PrintTo;

// This is Qt's accessibility interface for the object, which may be null.
QAccessibleInterface* Accessible(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

std::string AccessibleName(QObject* object)
{
    QAccessibleInterface* accessible = Accessible(object);
    // "(none)" stands in for a missing interface, so a comparison fails with a readable text
    // instead of dereferencing null.
    return accessible ? accessible->text(QAccessible::Name).toStdString() : "(none)";
}

std::string OpenMenuTitle()
{
    // This waits up to 1000 ms for a popup. "(no menu)" is returned when none opens or the popup
    // is not a QMenu.
    if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, 1000))
        return "(no menu)";
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    return menu ? menu->title().toStdString() : "(no menu)";
}

void CloseMenus()
{
    // This closes up to three stacked popups and stops as soon as none is open. The bound keeps a
    // popup that will not close from looping forever.
    for (int i = 0; i < 3 && QApplication::activePopupWidget(); ++i)
        QApplication::activePopupWidget()->close();
}

QAction* ItemOf(QWidget* frame, int command)
{
    // This searches every QMenu under the frame and returns the first action whose command id
    // property matches, or null. An action without the property reads as 0.
    for (QMenu* menu : frame->findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->property("nubexCommandId").toInt() == command)
                return action;
    return nullptr;
}

TEST_F(MainWindowTest, MainWindowIsANormalWindowThatKeepsItsSize)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    QWidget* frame = Frame();
    EXPECT_EQ(frame->windowType(), Qt::Window);
    EXPECT_EQ(frame->parentWidget(), nullptr);
    // The window has a minimize button but no maximize button.
    EXPECT_TRUE(frame->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(frame->windowFlags() & Qt::WindowMaximizeButtonHint);
    // Equal minimum and maximum sizes fix the window's size.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
}

// Info, at the right end, is one of the bar's menus like the others.
TEST_F(MainWindowTest, LeftAndRightGoRoundAllFourMenus)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    // Alt+E opens the Edit menu first.
    Press(Qt::Key_E, Qt::AltModifier);
    std::vector<std::string> seen { OpenMenuTitle() };
    // Four presses of Right from Edit pass Format, Options and Info, then wrap back to Edit.
    for (int i = 0; i < 4; ++i) {
        Press(Qt::Key_Right);
        seen.push_back(OpenMenuTitle());
    }
    // Two presses of Left from Edit wrap to Info, then go on to Options.
    for (int i = 0; i < 2; ++i) {
        Press(Qt::Key_Left);
        seen.push_back(OpenMenuTitle());
    }
    // Any open menus are closed before the checks.
    CloseMenus();

    // The titles keep their & mnemonic markers.
    EXPECT_EQ(seen,
        (std::vector<std::string> {
            "&Edit", "&Format", "&Options", "&Info", "&Edit", "&Info", "&Options" }));
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

TEST_F(MainWindowTest, ScreenReaderGetsRolesAndNames)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    // The interface must exist before its role is read.
    ASSERT_NE(Accessible(Frame()), nullptr);
    EXPECT_EQ(Accessible(Frame())->role(), QAccessible::Window);
    EXPECT_EQ(AccessibleName(Frame()), "Larchwood Nubex");
    EXPECT_EQ(AccessibleName(Edit(ids::HexadecimalEdit)), "Hexadecimal");
    EXPECT_EQ(AccessibleName(Edit(ids::DecimalEdit)), "Decimal");
    EXPECT_EQ(AccessibleName(Edit(ids::BinaryEdit)), "Binary");
    // The buttons' spoken names differ from their visible "+" and "-".
    EXPECT_EQ(AccessibleName(ControlWidget(ids::PlusButton)), "Add 1");
    EXPECT_EQ(AccessibleName(ControlWidget(ids::MinusButton)), "Subtract 1");
    // The visible texts stay as they are.
    EXPECT_EQ(ControlWidget(ids::PlusButton)->property("text").toString(), QStringLiteral("+"));

    // Each label belongs to the field it stands above, none to a button.
    const auto fieldOf = [this](const QWidget* buddy) {
        for (int id : { ids::HexadecimalEdit, ids::DecimalEdit, ids::BinaryEdit })
            if (buddy == Edit(id))
                return id;
        return 0;
    };
    std::vector<std::pair<std::string, int>> labels;
    // Labels are collected in the order findChildren returns them, and only those with a buddy
    // count.
    for (QLabel* label : Frame()->findChildren<QLabel*>())
        if (label->buddy())
            labels.emplace_back(label->text().toStdString(), fieldOf(label->buddy()));
    EXPECT_EQ(labels,
        (std::vector<std::pair<std::string, int>> { { "&Binary", ids::BinaryEdit },
            { "&Hexadecimal", ids::HexadecimalEdit }, { "&Decimal", ids::DecimalEdit } }));
}

struct ItemRow {
    const char* name;
    int command;
    std::string spoken;
    bool checkable;
    // This whole list of key bindings is compared with the one Qt reports for the item's first
    // action.
    QStringList keys;
};

TEST_F(MainWindowTest, MenuItemsAreSpokenWithoutTheirShortcutHint)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    // The start format is a signed word, so Signed is checked, and Unsigned and Byte are not.
    const ItemRow rows[] = {
        { "Copy", ids::CopyCommand, "Copy...", false, { "Alt+C", "", "Ctrl+C" } },
        { "Clear", ids::ClearCommand, "Clear", false, { "Alt+E", "", "Ctrl+Del" } },
        { "BitMask", ids::BitMaskCommand, "Bit mask...", false, { "Alt+B" } },
        { "SignedChecked", ids::SignedCommand, "Signed", true, { "Alt+S" } },
        { "UnsignedUnchecked", ids::UnsignedCommand, "Unsigned", true, { "Alt+U" } },
        { "ByteUnchecked", ids::ByteCommand, "Byte", true, { "Alt+B" } },
        { "SaveNowNoCheckItem", ids::SaveSettingsNowCommand, "Save settings now", false,
            { "Alt+S" } },
        { "About", ids::AboutCommand, "About Larchwood Nubex...", false, { "Alt+A" } },
    };
    for (const ItemRow& row : rows) {
        // The trace names the row in any failure inside the loop.
        SCOPED_TRACE(row.name);
        QAction* item = ItemOf(Frame(), row.command);
        ASSERT_NE(item, nullptr);
        QAccessibleInterface* accessible = Accessible(item);
        ASSERT_NE(accessible, nullptr);
        // A check item is spoken as a check box, checked or not.
        EXPECT_EQ(
            accessible->role(), row.checkable ? QAccessible::CheckBox : QAccessible::MenuItem);
        EXPECT_EQ(accessible->text(QAccessible::Name).toStdString(), row.spoken);
        EXPECT_EQ(bool(accessible->state().checkable), row.checkable);
        EXPECT_EQ(bool(accessible->state().checked), item->isChecked());
        QAccessibleActionInterface* actions = accessible->actionInterface();
        ASSERT_NE(actions, nullptr);
        // value(0) gives an empty name when the item has no action.
        EXPECT_EQ(actions->keyBindingsForAction(actions->actionNames().value(0)), row.keys);
    }

    // All four menus are the bar's own, Info among them.
    auto* bar = Frame()->findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    QAccessibleInterface* accessibleBar = Accessible(bar);
    ASSERT_NE(accessibleBar, nullptr);
    std::vector<std::string> menus;
    // Only the bar's menu item children are counted. Their names carry no & marker.
    for (int i = 0; i < accessibleBar->childCount(); ++i)
        if (accessibleBar->child(i)->role() == QAccessible::MenuItem)
            menus.push_back(accessibleBar->child(i)->text(QAccessible::Name).toStdString());
    EXPECT_EQ(menus, (std::vector<std::string> { "Edit", "Format", "Options", "Info" }));
}

// A screen reader presses an item of a closed menu: the main window first
// hears the menu-init message that comes before every command, so the item
// runs only when its state, refreshed, allows it. Fault pinned: Paste...
// ran while the clipboard held no text, and a greyed item ran.
struct PressRow {
    const char* name;
    Format format;
    int command;
    bool clipboardHasText;
    bool enabledBefore; // the item's state before the press, maybe stale
    // This says whether the press takes effect: the paste dialog opens, or the format changes.
    bool runs;
};

class ScreenReaderPressTest : public MainWindowTest,
                              public testing::WithParamInterface<PressRow> { };

TEST_P(ScreenReaderPressTest, RefreshesTheMenuFirst)
{
    const PressRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    if (row.clipboardHasText)
        PutOnClipboard(QStringLiteral("12"));
    else
        EmptyClipboard();
    QAction* item = ItemOf(Frame(), row.command);
    ASSERT_NE(item, nullptr);
    // The item's enabled state is forced to the row's value, which may not match what the window
    // would set.
    item->setEnabled(row.enabledBefore);
    // The item's menu is closed, so the press reaches the item without the menu being opened.
    ASSERT_FALSE(qobject_cast<QMenu*>(item->parent())->isVisible());
    QAccessibleActionInterface* actions = Accessible(item)->actionInterface();
    ASSERT_NE(actions, nullptr);
    const std::optional<Format> before = CurrentFormat();
    // Only a paste that runs opens the dialog, and Escape closes it.
    if (row.runs && row.command == ids::PasteCommand)
        dialogs.Expect(ids::PasteDialog, DialogPilot::PressKey(Qt::Key_Escape));

    actions->doAction(actions->actionNames().value(0));
    dialogs.Settle();

    const bool pasteRan = row.command == ids::PasteCommand && row.runs;
    EXPECT_EQ(dialogs.TakeOpened(),
        pasteRan ? std::vector<int> { ids::PasteDialog } : std::vector<int> {});
    // The format changes only when Double word runs.
    EXPECT_EQ(CurrentFormat() != before, row.command == ids::DoubleWordCommand && row.runs);
    // After the press, Paste... is enabled exactly when the clipboard holds text. Every other item
    // keeps the state the test forced on it.
    EXPECT_EQ(item->isEnabled(),
        row.command == ids::PasteCommand ? row.clipboardHasText : row.enabledBefore);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

// Paste... is tried both ways against a stale state. Double word is tried greyed on an unsigned
// word and enabled on a signed word.
INSTANTIATE_TEST_SUITE_P(Items, ScreenReaderPressTest,
    testing::Values(PressRow { "PasteWithoutTextStaleEnabled", Format::SignedWord,
                        ids::PasteCommand, false, true, false },
        PressRow {
            "PasteWithTextStaleGreyed", Format::SignedWord, ids::PasteCommand, true, false, true },
        PressRow { "GreyedDoubleWordOnUnsigned", Format::UnsignedWord, ids::DoubleWordCommand,
            false, false, false },
        PressRow {
            "DoubleWordOnSigned", Format::SignedWord, ids::DoubleWordCommand, false, true, true }),
    RowName {});

struct DialogRow {
    const char* name;
    int templateId;
    // This command is delivered to open the row's dialog.
    int command;
    QAccessible::Role role;
    std::string spoken;
    std::string description;
};

class DialogPresentationTest : public MainWindowTest,
                               public testing::WithParamInterface<DialogRow> { };

TEST_P(DialogPresentationTest, SpeaksTheCaptionAndTheMessage)
{
    const DialogRow& row = GetParam();
    // Confirm exit is on in the file, so the Exit command opens the confirm dialog.
    ASSERT_NO_FATAL_FAILURE(
        WriteSettings("[Options]\nConfirmBeforeExit=Yes\n" + SettingsFor(Format::SignedWord)));
    ASSERT_NO_FATAL_FAILURE(Start());
    QAccessible::Role role = QAccessible::NoRole;
    std::string spoken;
    std::string description;
    std::vector<QAccessible::Role> choices;
    // The handler reads the dialog's role, name, description and any base choices, then closes the
    // dialog with Escape.
    dialogs.Expect(row.templateId, [&](QWidget* dialog) {
        QAccessibleInterface* accessible = Accessible(dialog);
        role = accessible->role();
        spoken = accessible->text(QAccessible::Name).toStdString();
        description = accessible->text(QAccessible::Description).toStdString();
        for (int id : { ids::HexadecimalChoice, ids::DecimalChoice, ids::BinaryChoice })
            if (QWidget* choice = DialogPilot::Control(dialog, id))
                choices.push_back(Accessible(choice)->role());
        DialogPilot::Press(dialog, Qt::Key_Escape);
    });
    Deliver(row.command);
    dialogs.Settle();

    EXPECT_EQ(role, row.role);
    EXPECT_EQ(spoken, row.spoken);
    EXPECT_EQ(description, row.description);
    // Only the copy dialog's three base choices are checked for the radio button role.
    if (row.templateId == ids::CopyDialog) {
        EXPECT_EQ(choices, std::vector<QAccessible::Role>(3, QAccessible::RadioButton));
    }
}

// The bit mask and about dialogs carry no description.
INSTANTIATE_TEST_SUITE_P(EachDialog, DialogPresentationTest,
    testing::Values(DialogRow { "Copy", ids::CopyDialog, ids::CopyCommand, QAccessible::Dialog,
                        "Copy", "Which representation ?" },
        DialogRow { "ConfirmExit", ids::ConfirmExitDialog, ids::ExitCommand, QAccessible::Dialog,
            "Larchwood Nubex", "Confirm exit ?" },
        DialogRow { "BitMask", ids::WordBitMaskDialog, ids::BitMaskCommand, QAccessible::Dialog,
            "Bit mask", "" },
        DialogRow { "About", ids::AboutDialog, ids::AboutCommand, QAccessible::Dialog,
            "About Larchwood Nubex", "" }),
    RowName {});

TEST_F(MainWindowTest, PasteNoticeIsAnAlert)
{
    ASSERT_NO_FATAL_FAILURE(StartWith(Format::SignedWord));
    application->showPasteNotice = true;
    // "zzz" reads as no decimal number, so the paste brings up the notice.
    PutOnClipboard(QStringLiteral("zzz"));
    QAccessible::Role role = QAccessible::NoRole;
    std::string description;
    dialogs.Expect(ids::PasteDialog, DialogPilot::Choose(ids::DecimalChoice))
        .Expect(ids::PasteNoticeDialog, [&](QWidget* dialog) {
            role = Accessible(dialog)->role();
            description = Accessible(dialog)->text(QAccessible::Description).toStdString();
            DialogPilot::Click(dialog, ids::Ok);
        });
    Press(Qt::Key_V, Qt::ControlModifier);
    dialogs.Settle();

    EXPECT_EQ(role, QAccessible::AlertMessage);
    EXPECT_EQ(description, "The clipboard contains no number in the base you choose.");
    // The codes are taken without a check, since this test is only about how the notice presents
    // itself.
    application->TakeCodes();
}

} // namespace
