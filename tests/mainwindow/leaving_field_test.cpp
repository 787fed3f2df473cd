// A field once the user has left it: while the user types, the field keeps
// the text as typed, even one that is not the number's own ("70000" read
// into a signed word as 4464, "ff", "007", a lone "-"); once the keyboard
// focus has gone to another control or window the field shows the number's
// own text. A menu opening over the field (its context menu, the menu bar)
// is not leaving it. Fault pinned: "70000" stayed in the decimal field after
// the focus had moved on, while the number and Copy... said 4464.

#include "main_window_fixture.h"

#include "winsys/window.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <string>

namespace {

using ::PrintTo;

enum class Way { Tab, Accelerator, Click, OtherWindow, ContextMenu, MenuBar };

struct LeaveRow {
    const char* name;
    Format format;
    int field;
    const char* typed;
    Way way;
    std::uint32_t pattern; // the number the typed text reads as
};

// Whether the way takes the keyboard focus out of the field.
bool Leaves(Way way)
{
    return way != Way::ContextMenu && way != Way::MenuBar;
}

std::string TextOfBase(int field, const FieldTexts& texts)
{
    if (field == ids::HexadecimalEdit)
        return texts.hexadecimal;
    if (field == ids::DecimalEdit)
        return texts.decimal;
    return texts.binary;
}

// A field other than this one.
int OtherField(int field)
{
    return field == ids::BinaryEdit ? ids::HexadecimalEdit : ids::BinaryEdit;
}

class LeavingFieldTest : public MainWindowTest, public testing::WithParamInterface<LeaveRow> {
protected:
    // The text of the field while an open menu covers it; the menu is then
    // closed with Escape.
    std::string TextUnderMenuFrom(int field, Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        std::string text = "(no menu)";
        // The context menu runs a loop of its own: it is looked at from inside.
        QTimer::singleShot(0, [&] {
            if (!QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
                return;
            text = Edit(field)->text().toStdString();
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        });
        Press(key, modifiers);
        EXPECT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        // The offscreen platform makes a menu's window the active one and
        // leaves it so once the menu has closed, and may leave the menu bar
        // with the focus; a desktop gives both back to the field.
        if (QApplication::activeWindow() != Frame())
            Frame()->activateWindow();
        EXPECT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == Frame(); }));
        if (qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            Press(Qt::Key_Escape);
        if (FocusedId() != field)
            winsys::SetFocus(winsys::ControlOf(Handle(), field));
        return text;
    }
};

TEST_P(LeavingFieldTest, FieldShowsTheNumberOnceLeft)
{
    const LeaveRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(row.format));
    ASSERT_NO_FATAL_FAILURE(Focus(row.field));
    ASSERT_NO_FATAL_FAILURE(Type(row.typed));
    ASSERT_EQ(Edit(row.field)->text().toStdString(), row.typed) << "kept as typed";
    ASSERT_EQ(CurrentPattern(), row.pattern);
    const std::string own = TextOfBase(row.field, TextsOf(row.format, row.pattern));
    ASSERT_NE(own, row.typed);

    QWidget other;
    switch (row.way) {
    case Way::Tab:
        Press(Qt::Key_Tab);
        break;
    case Way::Accelerator:
        Press(row.field == ids::DecimalEdit ? Qt::Key_H : Qt::Key_D, Qt::AltModifier);
        break;
    case Way::Click:
        Click(OtherField(row.field));
        break;
    case Way::OtherWindow:
        other.resize(50, 50);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
        break;
    case Way::ContextMenu:
        EXPECT_EQ(TextUnderMenuFrom(row.field, Qt::Key_F10, Qt::ShiftModifier), row.typed);
        break;
    case Way::MenuBar:
        EXPECT_EQ(TextUnderMenuFrom(row.field, Qt::Key_E, Qt::AltModifier), row.typed);
        break;
    }

    EXPECT_EQ(FocusedId() == row.field, !Leaves(row.way));
    EXPECT_EQ(Edit(row.field)->text().toStdString(), Leaves(row.way) ? own : row.typed);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    // The other two fields show the number's own texts all along.
    FieldTexts expected = TextsOf(row.format, row.pattern);
    FieldTexts shown = Shown();
    (row.field == ids::HexadecimalEdit      ? shown.hexadecimal
            : row.field == ids::DecimalEdit ? shown.decimal
                                            : shown.binary) = TextOfBase(row.field, expected);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(application->TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingFieldTest,
    testing::Values(LeaveRow { "BeyondTheWidthThenTab", Format::SignedWord, ids::DecimalEdit,
                        "70000", Way::Tab, 0x1170 },
        LeaveRow { "BeyondTheWidthThenAltH", Format::SignedWord, ids::DecimalEdit, "70000",
            Way::Accelerator, 0x1170 },
        LeaveRow { "BeyondTheWidthThenClickOnAnotherField", Format::SignedWord, ids::DecimalEdit,
            "70000", Way::Click, 0x1170 },
        LeaveRow { "BeyondTheWidthThenAnotherWindow", Format::SignedWord, ids::DecimalEdit, "70000",
            Way::OtherWindow, 0x1170 },
        LeaveRow { "BeyondTheWidthUnderItsContextMenu", Format::SignedWord, ids::DecimalEdit,
            "70000", Way::ContextMenu, 0x1170 },
        LeaveRow { "BeyondTheWidthUnderTheMenuBar", Format::SignedWord, ids::DecimalEdit, "70000",
            Way::MenuBar, 0x1170 },
        LeaveRow { "LowerCaseHexadecimalThenAltD", Format::UnsignedByte, ids::HexadecimalEdit, "ff",
            Way::Accelerator, 0xFF },
        LeaveRow {
            "LeadingZerosThenTab", Format::UnsignedWord, ids::DecimalEdit, "007", Way::Tab, 7 },
        LeaveRow { "SignAloneThenClick", Format::SignedByte, ids::DecimalEdit, "-", Way::Click, 0 },
        LeaveRow { "ShortBinaryThenAnotherWindow", Format::SignedByte, ids::BinaryEdit, "101",
            Way::OtherWindow, 5 }),
    RowName {});

} // namespace
