// The context menu from the keyboard: Shift+F10 and the Menu key in a field
// do what a right click at the field does (the field takes the focus and
// selects its whole text, the menu opens at the field, just below it), so
// Copy in the field's base is reachable without a mouse.

#include "field_test.h"

#include "number/current_number.h"
#include "popup_probe.h"
#include "recorder.h"

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>

#include <string>

namespace {

struct KeyRow {
    const char* name;
    Which field;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

void PrintTo(const KeyRow& row, std::ostream* out)
{
    *out << row.name;
}

class KeyboardMenuTest : public FieldTest, public testing::WithParamInterface<KeyRow> { };

TEST_P(KeyboardMenuTest, OpensTheFieldsMenuAsARightClickAtTheFieldDoes)
{
    const KeyRow& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x1234)));
    QGuiApplication::clipboard()->setText(QStringLiteral("sentinel"));
    QLineEdit& edit = Edit(row.field);
    // The key comes to a field that has the focus but no selection.
    edit.setFocus(Qt::OtherFocusReason);
    edit.deselect();
    const std::string wholeText = Text(row.field);

    bool focused = false;
    QString selected;
    PopupProbe probe;
    probe.WhileOpen([&] {
        focused = QApplication::focusWidget() == &edit;
        selected = edit.selectedText();
    });
    probe.Choose("&Copy");
    probe.Arm();
    QTest::keyClick(&edit, row.key, row.modifiers);
    probe.Settle();

    ASSERT_TRUE(probe.Opened());
    EXPECT_EQ(probe.Position(), edit.mapToGlobal(QPoint(0, edit.height())));
    EXPECT_TRUE(focused);
    EXPECT_EQ(selected.toStdString(), wholeText);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), NumberText(row.field));
    EXPECT_EQ(Text(row.field), wholeText);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(EachField, KeyboardMenuTest,
    testing::Values(
        KeyRow { "ShiftF10InHexadecimal", Which::Hexadecimal, Qt::Key_F10, Qt::ShiftModifier },
        KeyRow { "ShiftF10InDecimal", Which::Decimal, Qt::Key_F10, Qt::ShiftModifier },
        KeyRow { "ShiftF10InBinary", Which::Binary, Qt::Key_F10, Qt::ShiftModifier },
        KeyRow { "MenuKeyInHexadecimal", Which::Hexadecimal, Qt::Key_Menu, Qt::NoModifier },
        KeyRow { "MenuKeyInDecimal", Which::Decimal, Qt::Key_Menu, Qt::NoModifier },
        KeyRow { "MenuKeyInBinary", Which::Binary, Qt::Key_Menu, Qt::NoModifier }),
    [](const auto& info) { return std::string(info.param.name); });

// F10 alone, or with another modifier, is no request for the menu.
TEST_F(FieldTest, F10WithoutShiftOpensNoMenu)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(0x1234)));
    QLineEdit& edit = Edit(Which::Decimal);
    edit.setFocus(Qt::OtherFocusReason);
    for (const Qt::KeyboardModifiers modifiers :
        { Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ControlModifier),
            Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier) }) {
        PopupProbe probe;
        probe.Arm();
        QTest::keyClick(&edit, Qt::Key_F10, modifiers);
        probe.Settle();
        EXPECT_FALSE(probe.Opened()) << modifiers;
    }
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

} // namespace
