// Text that reaches a field without a typed character: a drop, an input
// method's commit, the control's own cut, undo and redo, a screen reader's
// edit. Each road ends as a
// typed character does: the field reads its whole text, the other fields
// follow, a text that is no number beeps and puts the number's text back, and
// the typing limit holds. The Delete key alone still changes the text without
// a re-read.

#include "field_test.h"

#include "recorder.h"
#include "winsys/message_box.h"

#include <QAccessible>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

namespace {

template <class Row>
requires requires(const Row& row)
{
    row.name;
}
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// A text dropped at the end of the field, as from another program.
void Drop(QLineEdit& edit, const char* text)
{
    QMimeData data;
    data.setText(QString::fromUtf8(text));
    const QPoint end(edit.width() - 2, edit.height() / 2);
    QDragEnterEvent enter(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &enter);
    QDragMoveEvent move(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &move);
    QDropEvent drop(end, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&edit, &drop);
}

void Commit(QLineEdit& edit, const char* text)
{
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8(text));
    QApplication::sendEvent(&edit, &commit);
}

// As a screen reader or an on-screen keyboard inserts text through the
// accessibility interface.
void InsertAccessibly(QLineEdit& edit, const char* text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&edit);
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->editableTextInterface(), nullptr);
    face->editableTextInterface()->insertText(edit.text().size(), QString::fromUtf8(text));
}

void Key(QLineEdit& edit, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(&edit, key, modifiers);
}

struct RoadCase {
    const char* name;
    NumberMaker number;
    Which field;
    const char* before; // the field's text, the caret at its end
    void (*road)(QLineEdit& edit);
    const char* after;
    std::uint32_t pattern; // the number afterwards
    int beeps;
};

class OtherRoadTest : public FieldTest, public testing::WithParamInterface<RoadCase> { };

TEST_P(OtherRoadTest, EndsLikeATypedCharacter)
{
    const RoadCase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(row.number()));
    // The focus first: a field it leaves shows the number again.
    Field(row.field).TakeFocus();
    SetText(row.field, row.before);
    Scribble(row.field);
    Edit(row.field).end(false);
    const int beepsBefore = winsys::BeepsSoFar();

    row.road(Edit(row.field));

    EXPECT_EQ(Text(row.field), row.after);
    EXPECT_EQ(CurrentPattern(), row.pattern);
    EXPECT_EQ(winsys::BeepsSoFar() - beepsBefore, row.beeps);
    ExpectFieldsShowTheNumber(row.field);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
    for (Which which : AllFields)
        EXPECT_FALSE(Field(which).SkipNextRefresh) << which;
}

INSTANTIATE_TEST_SUITE_P(Roads, OtherRoadTest,
    testing::Values(
        RoadCase { "DropOfANumber", [] { return NumberOf<SignedWordNumber>(5); }, Which::Decimal,
            "", [](QLineEdit& edit) { Drop(edit, "-42"); }, "-42", 0xFFD6, 0 },
        RoadCase { "DropOfNoNumberBeepsAndRestores",
            [] { return NumberOf<SignedWordNumber>(0xAB); }, Which::Hexadecimal, "AB",
            [](QLineEdit& edit) { Drop(edit, "hello"); }, "00AB", 0xAB, 1 },
        RoadCase { "DropIsCutAtTheLimit", [] { return NumberOf<UnsignedByteNumber>(0); },
            Which::Binary, "", [](QLineEdit& edit) { Drop(edit, "111111110000"); }, "11111111",
            0xFF, 0 },
        RoadCase { "InputMethodCommit", [] { return NumberOf<SignedByteNumber>(0); },
            Which::Decimal, "1", [](QLineEdit& edit) { Commit(edit, "2"); }, "12", 12, 0 },
        RoadCase { "InputMethodCommitOfNoNumber", [] { return NumberOf<SignedByteNumber>(3); },
            Which::Binary, "", [](QLineEdit& edit) { Commit(edit, "\u4E00"); }, "00000011", 3, 1 },
        RoadCase { "InputMethodCommitIsCutAtTheLimit", [] { return NumberOf<SignedByteNumber>(0); },
            Which::Hexadecimal, "", [](QLineEdit& edit) { Commit(edit, "7ABC"); }, "7A", 0x7A, 0 },
        RoadCase { "ScreenReaderInsert", [] { return NumberOf<SignedByteNumber>(0); },
            Which::Decimal, "1", [](QLineEdit& edit) { InsertAccessibly(edit, "2"); }, "12", 12,
            0 },
        RoadCase { "ScreenReaderInsertOfNoNumber", [] { return NumberOf<SignedByteNumber>(3); },
            Which::Hexadecimal, "", [](QLineEdit& edit) { InsertAccessibly(edit, "x"); }, "03", 3,
            1 },
        RoadCase { "CtrlXCutsToEmpty", [] { return NumberOf<SignedWordNumber>(5); }, Which::Decimal,
            "5",
            [](QLineEdit& edit) {
                edit.selectAll();
                Key(edit, Qt::Key_X, Qt::ControlModifier);
            },
            "", 0, 0 },
        RoadCase { "ShiftDeleteCuts", [] { return NumberOf<UnsignedByteNumber>(0x12); },
            Which::Hexadecimal, "12",
            [](QLineEdit& edit) {
                edit.cursorBackward(true);
                Key(edit, Qt::Key_Delete, Qt::ShiftModifier);
            },
            "1", 1, 0 },
        RoadCase { "CtrlZUndoesATypedDigit", [] { return NumberOf<SignedWordNumber>(5); },
            Which::Decimal, "5",
            [](QLineEdit& edit) {
                QTest::keyClick(&edit, '7');
                Key(edit, Qt::Key_Z, Qt::ControlModifier);
            },
            "5", 5, 0 },
        RoadCase { "CtrlShiftZRedoesACut", [] { return NumberOf<SignedWordNumber>(5); },
            Which::Decimal, "5",
            [](QLineEdit& edit) {
                edit.selectAll();
                Key(edit, Qt::Key_X, Qt::ControlModifier);
                Key(edit, Qt::Key_Z, Qt::ControlModifier);
                Key(edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            },
            "", 0, 0 },
        // At the limit the field takes nothing, and is read all the same, as
        // a typed character is: the other fields follow (fault pinned: a
        // drop or an input method into a full field changed nothing at all).
        RoadCase { "TypedDigitIntoAFullField", [] { return NumberOf<UnsignedByteNumber>(0x0F); },
            Which::Binary, "00001111", [](QLineEdit& edit) { QTest::keyClick(&edit, '1'); },
            "00001111", 0x0F, 0 },
        RoadCase { "DropIntoAFullField", [] { return NumberOf<UnsignedByteNumber>(0x0F); },
            Which::Binary, "00001111", [](QLineEdit& edit) { Drop(edit, "1"); }, "00001111", 0x0F,
            0 },
        RoadCase { "InputMethodCommitIntoAFullField",
            [] { return NumberOf<UnsignedByteNumber>(0x0F); }, Which::Binary, "00001111",
            [](QLineEdit& edit) { Commit(edit, "1"); }, "00001111", 0x0F, 0 },
        // A cut that leaves no number: "-" alone reads as 0 and stays.
        RoadCase { "CutLeavingTheSign", [] { return NumberOf<SignedWordNumber>(0xFFF9); },
            Which::Decimal, "-7",
            [](QLineEdit& edit) {
                edit.cursorBackward(true);
                Key(edit, Qt::Key_X, Qt::ControlModifier);
            },
            "-", 0, 0 }),
    [](const auto& info) { return std::string(info.param.name); });

// The Delete key alone changes the text without a re-read, as before: the
// number and the other fields follow at the next typed character.
TEST_F(FieldTest, DeleteAloneChangesTheTextWithoutARead)
{
    ASSERT_NO_FATAL_FAILURE(Open(NumberOf<SignedWordNumber>(57)));
    Field(Which::Decimal).TakeFocus();
    SetText(Which::Decimal, "57");
    Scribble(Which::Decimal);
    Edit(Which::Decimal).home(false);

    Key(Edit(Which::Decimal), Qt::Key_Delete);

    EXPECT_EQ(Text(Which::Decimal), "7");
    EXPECT_EQ(CurrentPattern(), 57u);
    EXPECT_EQ(Text(Which::Hexadecimal), "-");
    EXPECT_EQ(Text(Which::Binary), "-");

    QTest::keyClick(&Edit(Which::Decimal), '1');
    EXPECT_EQ(Text(Which::Decimal), "17");
    EXPECT_EQ(CurrentPattern(), 17u);
    ExpectFieldsShowTheNumber(Which::Decimal);
}

} // namespace
