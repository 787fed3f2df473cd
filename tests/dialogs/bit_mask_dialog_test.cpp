// The bit mask dialog: where its boxes stand and in which order the Tab key
// visits them, which boxes it opens with, and what OK and the ways of
// cancelling leave in the current number.

#include "dialog_script.h"
#include "dialogs/bit_mask_dialog.h"
#include "number/current_number.h"
#include "recording_application.h"
#include "recording_number.h"
#include "resources/ids.h"
#include "winsys/dialog.h"
#include "winsys/qt/core/records.h"
#include "winsys/window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using NumberFactory = std::function<std::unique_ptr<Number>()>;

// The rows are static and reused, so each row keeps a factory and every test gets a fresh number.
template <class Class> NumberFactory Make()
{
    return [] { return std::make_unique<Class>(); };
}

RecordingApplication& Application()
{
    return static_cast<RecordingApplication&>(*TheApplication());
}

// Shifting a 64-bit 1 by 64 is undefined, hence the special case for 64; for example, 8 bits gives
// 0xFF.
std::uint64_t MaskOf(int bits)
{
    return bits == 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << bits) - 1u;
}

// Byte 0 is taken as the least significant, so the loop reads from the last byte down. The result
// is masked to the number's width, so bytes beyond it do not count.
std::uint64_t PatternOf(const Number& number)
{
    RawValue raw {};
    number.GetValue(raw);
    std::uint64_t all = 0;
    for (std::size_t byte = raw.size(); byte-- > 0;)
        all = all << 8 | raw[byte];
    return all & MaskOf(number.BitCount());
}

// The inverse of PatternOf: byte k receives bits 8k to 8k+7 of the pattern.
void SetPattern(Number& number, std::uint64_t pattern)
{
    RawValue raw {};
    for (std::size_t byte = 0; byte < raw.size(); ++byte)
        raw[byte] = static_cast<std::uint8_t>(pattern >> (8 * byte));
    number.SetValue(raw);
}

bool BitIn(std::uint64_t pattern, int bit)
{
    return (pattern >> bit) & 1u;
}

// Converts x, y, width and height into the left, top, right and bottom a winsys::Rect holds.
winsys::Rect UnitsRect(int x, int y, int width, int height)
{
    return { x, y, x + width, y + height };
}

// Converts dialog units with the dialog's own scaling, so the expectations follow the font
// actually in use.
QRect PixelsOf(QWidget* dialog, winsys::Rect units)
{
    const winsys::Rect r = winsys::DialogUnitsToPixels(DialogScript::HandleOf(dialog), units);
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// --- layout and tab order ---

struct LayoutRow {
    // Bit b stands in column b / bitsPerColumn and row b % bitsPerColumn, with positions in dialog
    // units. For example, word bit 9 sits at column 2 and row 1, so x = 83 and y = 21. width and
    // height give the client size in units.
    const char* name;
    int templateId;
    NumberFactory number;
    int bits;
    std::vector<int> columnX;
    std::vector<int> rowY;
    int bitsPerColumn;
    winsys::Point ok;
    winsys::Point cancel;
    int width;
    int height;
};

void PrintTo(const LayoutRow& row, std::ostream* out)
{
    *out << row.name;
}

// The two quad-word rows share a template, so signed and unsigned 64-bit numbers are checked
// against the same layout.
const LayoutRow Layouts[] = {
    { "Byte", ids::ByteBitMaskDialog, Make<SignedByteNumber>(), 8, { 33, 81 }, { 5, 20, 35, 50 }, 4,
        { 27, 72 }, { 82, 72 }, 142, 92 },
    { "Word", ids::WordBitMaskDialog, Make<UnsignedWordNumber>(), 16, { 11, 47, 83, 119 },
        { 4, 21, 38, 55 }, 4, { 41, 78 }, { 96, 78 }, 169, 99 },
    { "DoubleWord", ids::DoubleWordBitMaskDialog, Make<DoubleWordNumber>(), 32,
        { 27, 70, 113, 156 }, { 5, 22, 39, 56, 73, 90, 107, 124 }, 8, { 62, 144 }, { 117, 144 },
        212, 165 },
    { "SignedQuadWord", ids::QuadWordBitMaskDialog, Make<SignedQuadWordNumber>(), 64,
        { 27, 70, 113, 156, 199, 242, 285, 328 }, { 5, 22, 39, 56, 73, 90, 107, 124 }, 8,
        { 148, 144 }, { 203, 144 }, 383, 165 },
    { "UnsignedQuadWord", ids::QuadWordBitMaskDialog, Make<UnsignedQuadWordNumber>(), 64,
        { 27, 70, 113, 156, 199, 242, 285, 328 }, { 5, 22, 39, 56, 73, 90, 107, 124 }, 8,
        { 148, 144 }, { 203, 144 }, 383, 165 },
};

class BitMaskLayout : public testing::TestWithParam<LayoutRow> {
protected:
    // The dialog works on CurrentNumber, so it must be set before Run and reset afterwards.
    void SetUp() override { CurrentNumber = GetParam().number(); }
    void TearDown() override { CurrentNumber.reset(); }

    int Run(DialogScript& script)
    {
        return script.Run(std::make_unique<BitMaskDialog>(nullptr, GetParam().templateId));
    }
};

TEST_P(BitMaskLayout, EachBoxStandsAtItsColumnAndRow)
{
    const LayoutRow row = GetParam();
    DialogScript script;
    script
        .Then([&row](QWidget* dialog) {
            const winsys::Rect client = winsys::ClientRect(DialogScript::HandleOf(dialog));
            // The client area must be exactly the template's size in units, converted to pixels.
            EXPECT_EQ(QSize(client.right, client.bottom),
                PixelsOf(dialog, UnitsRect(0, 0, row.width, row.height)).size());
            for (int bit = 0; bit < row.bits; ++bit) {
                SCOPED_TRACE(bit);
                auto* box = qobject_cast<QCheckBox*>(
                    DialogScript::Control(dialog, ids::FirstBitCheckBox + bit));
                ASSERT_NE(box, nullptr);
                EXPECT_EQ(box->text().toStdString(), "Bit " + std::to_string(bit));
                // Works out the unit position that this bit's row and column must have.
                const int x = row.columnX.at(static_cast<std::size_t>(bit / row.bitsPerColumn));
                const int y = row.rowY.at(static_cast<std::size_t>(bit % row.bitsPerColumn));
                const QRect units = PixelsOf(dialog, UnitsRect(x, y, 28, 12));
                // A text too wide for the font widens its box to the right.
                EXPECT_EQ(box->pos(), units.topLeft());
                EXPECT_EQ(box->height(), units.height());
                EXPECT_GE(box->width(), units.width());
            }
            // No control's text may be cut off by its box.
            EXPECT_EQ(DialogScript::CutOffTexts(dialog), std::vector<std::string> {});
            // The dialog must have no box after the last bit.
            EXPECT_EQ(DialogScript::Control(dialog, ids::FirstBitCheckBox + row.bits), nullptr);
        })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(Run(script), ids::Cancel);
}

TEST_P(BitMaskLayout, NoControlOverlapsAnotherOrLeavesTheDialog)
{
    DialogScript script;
    script
        .Then([](QWidget* dialog) {
            const winsys::Rect client = winsys::ClientRect(DialogScript::HandleOf(dialog));
            const QRect inside(0, 0, client.right, client.bottom);
            const auto& controls = DialogScript::HandleOf(dialog)->controls;
            // Starting j after i checks each pair of controls once.
            for (std::size_t i = 0; i < controls.size(); ++i) {
                const QRect one = controls[i]->widget->geometry();
                EXPECT_TRUE(inside.contains(one)) << "control " << controls[i]->id;
                for (std::size_t j = i + 1; j < controls.size(); ++j)
                    EXPECT_FALSE(one.intersects(controls[j]->widget->geometry()))
                        << "controls " << controls[i]->id << " and " << controls[j]->id;
            }
        })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(Run(script), ids::Cancel);
}

TEST_P(BitMaskLayout, OkIsTheDefaultButtonBesideCancel)
{
    const LayoutRow row = GetParam();
    DialogScript script;
    script
        .Then([&row](QWidget* dialog) {
            auto* ok = qobject_cast<QPushButton*>(DialogScript::Control(dialog, ids::Ok));
            auto* cancel = qobject_cast<QPushButton*>(DialogScript::Control(dialog, ids::Cancel));
            ASSERT_NE(ok, nullptr);
            ASSERT_NE(cancel, nullptr);
            EXPECT_EQ(ok->text(), QStringLiteral("OK"));
            EXPECT_EQ(cancel->text(), QStringLiteral("Cancel"));
            EXPECT_TRUE(ok->isDefault());
            EXPECT_FALSE(cancel->isDefault());
            EXPECT_EQ(ok->geometry(), PixelsOf(dialog, UnitsRect(row.ok.x, row.ok.y, 32, 14)));
            EXPECT_EQ(cancel->geometry(),
                PixelsOf(dialog, UnitsRect(row.cancel.x, row.cancel.y, 32, 14)));
        })
        .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Cancel); });
    EXPECT_EQ(Run(script), ids::Cancel);
}

TEST_P(BitMaskLayout, FirstBitTopLeftLastBitBottomOfTheRightMostColumn)
{
    const int bits = GetParam().bits;
    DialogScript script;
    script
        .Then([bits](QWidget* dialog) {
            const QRect first = DialogScript::Control(dialog, ids::FirstBitCheckBox)->geometry();
            const QRect last =
                DialogScript::Control(dialog, ids::FirstBitCheckBox + bits - 1)->geometry();
            // Every middle box must lie between the top-left corners of the first and last boxes
            // without touching either of them.
            for (int bit = 1; bit < bits - 1; ++bit) {
                SCOPED_TRACE(bit);
                const QRect box =
                    DialogScript::Control(dialog, ids::FirstBitCheckBox + bit)->geometry();
                EXPECT_GE(box.left(), first.left());
                EXPECT_GE(box.top(), first.top());
                EXPECT_LE(box.left(), last.left());
                EXPECT_LE(box.top(), last.top());
                EXPECT_FALSE(box.intersects(first) || box.intersects(last));
            }
            EXPECT_LT(first.left(), last.left());
            EXPECT_LT(first.top(), last.top());
        })
        .Then([](QWidget* dialog) { dialog->close(); });
    EXPECT_EQ(Run(script), ids::Cancel);
}

// Bits 0 to 7, OK, Cancel, then bits 8 upward, and round again.
std::vector<int> TabOrder(int bits)
{
    std::vector<int> order;
    for (int bit = 0; bit < 8; ++bit)
        order.push_back(ids::FirstBitCheckBox + bit);
    order.push_back(ids::Ok);
    order.push_back(ids::Cancel);
    for (int bit = 8; bit < bits; ++bit)
        order.push_back(ids::FirstBitCheckBox + bit);
    return order;
}

TEST_P(BitMaskLayout, TabVisitsBitsZeroToSevenThenOkAndCancelThenTheHigherBits)
{
    const int bits = GetParam().bits;
    std::vector<int> visited;
    DialogScript script;
    script
        .Then([bits, &visited](QWidget* dialog) {
            // Every stop (bits + 2 of them) and two more round again.
            for (int stop = 0; stop < bits + 4; ++stop) {
                visited.push_back(DialogScript::FocusedControlId(dialog));
                DialogScript::PressKey(dialog, Qt::Key_Tab);
            }
        })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(Run(script), ids::Cancel);
    std::vector<int> expected = TabOrder(bits);
    expected.push_back(expected.front());
    expected.push_back(expected.at(1));
    EXPECT_EQ(visited, expected);
}

TEST_P(BitMaskLayout, ShiftTabVisitsTheSameStopsBackwards)
{
    const int bits = GetParam().bits;
    std::vector<int> visited;
    DialogScript script;
    script
        .Then([bits, &visited](QWidget* dialog) {
            // From the first stop back round to it.
            for (int stop = 0; stop < bits + 3; ++stop) {
                visited.push_back(DialogScript::FocusedControlId(dialog));
                DialogScript::PressKey(dialog, Qt::Key_Tab, Qt::ShiftModifier);
            }
        })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Escape); });
    EXPECT_EQ(Run(script), ids::Cancel);
    const std::vector<int> order = TabOrder(bits);
    std::vector<int> expected { order.front() };
    // The reversed order ends with order.front(), so the expected list both starts and ends at the
    // first stop.
    expected.insert(expected.end(), order.rbegin(), order.rend());
    EXPECT_EQ(visited, expected);
}

INSTANTIATE_TEST_SUITE_P(Templates, BitMaskLayout, testing::ValuesIn(Layouts),
    [](const testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

// --- what the dialog does to the number ---

enum class Ending { Ok, Enter, Cancel, Escape, CloseBox };

// Only OK and Enter keep the edits; every other ending cancels them.
bool Keeps(Ending ending)
{
    return ending == Ending::Ok || ending == Ending::Enter;
}

void End(QWidget* dialog, Ending ending)
{
    switch (ending) {
    case Ending::Ok:
        DialogScript::Click(dialog, ids::Ok);
        break;
    case Ending::Enter:
        DialogScript::PressKey(dialog, Qt::Key_Return);
        break;
    case Ending::Cancel:
        DialogScript::Click(dialog, ids::Cancel);
        break;
    case Ending::Escape:
        DialogScript::PressKey(dialog, Qt::Key_Escape);
        break;
    case Ending::CloseBox:
        dialog->close();
        break;
    }
}

// start is masked to the number's width, and each click flips one box.
struct EditRow {
    const char* name;
    NumberFactory number;
    int templateId;
    std::uint64_t start;
    std::vector<int> clicks; // boxes clicked, by bit, in order
    Ending ending;
};

void PrintTo(const EditRow& row, std::ostream* out)
{
    *out << row.name;
}

// For example, SignedByteMinusOneLosesBit7 starts at 0xFF and ends at 0xFF ^ 0x80 = 0x7F.
// SignedByteBoxClickedTwice ends where it started, but OK still writes every bit.
const EditRow Edits[] = {
    { "SignedByteMinusOneLosesBit7", Make<SignedByteNumber>(), ids::ByteBitMaskDialog, 0xFF, { 7 },
        Ending::Ok },
    { "UnsignedWordOneGainsTopBit", Make<UnsignedWordNumber>(), ids::WordBitMaskDialog, 0x0001,
        { 15 }, Ending::Ok },
    { "SignedWordSeveralBitsByEnter", Make<SignedWordNumber>(), ids::WordBitMaskDialog, 0x8001,
        { 0, 9, 14 }, Ending::Enter },
    { "UnsignedByteEveryBitFlipped", Make<UnsignedByteNumber>(), ids::ByteBitMaskDialog, 0x5A,
        { 0, 1, 2, 3, 4, 5, 6, 7 }, Ending::Ok },
    { "DoubleWordAcrossAllColumns", Make<DoubleWordNumber>(), ids::DoubleWordBitMaskDialog,
        0x12345678, { 0, 7, 8, 16, 23, 31 }, Ending::Ok },
    { "DoubleWordBit31Alone", Make<DoubleWordNumber>(), ids::DoubleWordBitMaskDialog, 0, { 31 },
        Ending::Ok },
    { "SignedByteBoxClickedTwice", Make<SignedByteNumber>(), ids::ByteBitMaskDialog, 0x81, { 3, 3 },
        Ending::Ok },
    { "SignedByteOkUnchanged", Make<SignedByteNumber>(), ids::ByteBitMaskDialog, 0x80, {},
        Ending::Ok },
    { "UnsignedWordOkUnchanged", Make<UnsignedWordNumber>(), ids::WordBitMaskDialog, 0xFFFF, {},
        Ending::Ok },
    { "DoubleWordEnterUnchanged", Make<DoubleWordNumber>(), ids::DoubleWordBitMaskDialog,
        0xA5A5A5A5, {}, Ending::Enter },
    { "SignedByteCancelAfterChanges", Make<SignedByteNumber>(), ids::ByteBitMaskDialog, 0xFF,
        { 7, 0 }, Ending::Cancel },
    { "UnsignedWordEscapeAfterChanges", Make<UnsignedWordNumber>(), ids::WordBitMaskDialog, 0x0001,
        { 0, 15 }, Ending::Escape },
    { "DoubleWordCloseBoxAfterChanges", Make<DoubleWordNumber>(), ids::DoubleWordBitMaskDialog,
        0x80000000, { 31, 1 }, Ending::CloseBox },
    { "UnsignedByteEscapeUnchanged", Make<UnsignedByteNumber>(), ids::ByteBitMaskDialog, 0x3C, {},
        Ending::Escape },
    // Bits on both sides of 31/32 and the top one, which the raw value's
    // upper half carries.
    { "SignedQuadWordAcrossAllColumns", Make<SignedQuadWordNumber>(), ids::QuadWordBitMaskDialog,
        0x0123'4567'89AB'CDEFu, { 0, 31, 32, 40, 55, 63 }, Ending::Ok },
    { "UnsignedQuadWordTopBitAlone", Make<UnsignedQuadWordNumber>(), ids::QuadWordBitMaskDialog, 0,
        { 63 }, Ending::Enter },
    { "SignedQuadWordMinusOneOkUnchanged", Make<SignedQuadWordNumber>(), ids::QuadWordBitMaskDialog,
        ~std::uint64_t { 0 }, {}, Ending::Ok },
    { "UnsignedQuadWordEscapeAfterChanges", Make<UnsignedQuadWordNumber>(),
        ids::QuadWordBitMaskDialog, 0x8000'0000'0000'0001u, { 63, 0, 33 }, Ending::Escape },
};

// Which boxes are checked, as a bit pattern.
std::uint64_t CheckedPattern(QWidget* dialog, int bits)
{
    // Reads each box's checked state through the window system, not through the widget.
    std::uint64_t pattern = 0;
    for (int bit = 0; bit < bits; ++bit)
        if (winsys::IsButtonChecked(DialogScript::HandleOf(dialog), ids::FirstBitCheckBox + bit))
            pattern |= std::uint64_t { 1 } << bit;
    return pattern;
}

class BitMaskEdit : public testing::TestWithParam<EditRow> {
protected:
    void SetUp() override { Application().TakeCodes(); }
    void TearDown() override
    {
        CurrentNumber.reset();
        EXPECT_TRUE(Application().TakeCodes().empty());
    }
};

TEST_P(BitMaskEdit, BoxesStartAsTheBitsAndOkAloneWritesThemBack)
{
    const EditRow& row = GetParam();
    // The number is wrapped in a RecordingNumber so the test can see each SetBit call the dialog
    // makes.
    auto recording = std::make_unique<RecordingNumber>(row.number());
    RecordingNumber* number = recording.get();
    SetPattern(*number, row.start);
    CurrentNumber = std::move(recording);
    const int bits = number->BitCount();
    // Masking drops bits the number cannot hold; for a byte, only the low eight bits remain.
    const std::uint64_t start = row.start & MaskOf(bits);
    std::uint64_t edited = start;
    // Each click flips one bit, so a box clicked twice comes back to its starting state.
    for (const int bit : row.clicks)
        edited ^= std::uint64_t { 1 } << bit;

    DialogScript script;
    // The first step checks that the boxes open showing the number's bits.
    script.Then([bits, start](QWidget* dialog) { EXPECT_EQ(CheckedPattern(dialog, bits), start); });
    for (const int bit : row.clicks)
        script.Then(
            [bit](QWidget* dialog) { DialogScript::Click(dialog, ids::FirstBitCheckBox + bit); });
    script
        .Then([bits, edited](QWidget* dialog) { EXPECT_EQ(CheckedPattern(dialog, bits), edited); })
        .Then([&row](QWidget* dialog) { End(dialog, row.ending); });
    const int code = script.Run(std::make_unique<BitMaskDialog>(nullptr, row.templateId));

    // The dialog must edit the number in place. The ASSERT stops the test before number is used if
    // CurrentNumber was replaced.
    ASSERT_EQ(CurrentNumber.get(), number);
    std::vector<std::pair<std::uint8_t, bool>> writes;
    // Only keeping endings expect writes: one (bit, value) pair for every bit from 0 upward.
    if (Keeps(row.ending)) {
        EXPECT_EQ(code, ids::Ok);
        EXPECT_EQ(PatternOf(*number), edited);
        for (int bit = 0; bit < bits; ++bit)
            writes.emplace_back(static_cast<std::uint8_t>(bit), BitIn(edited, bit));
    } else {
        EXPECT_EQ(code, ids::Cancel);
        EXPECT_EQ(PatternOf(*number), start);
    }
    // OK writes every bit once, in increasing order; cancelling writes none.
    EXPECT_EQ(number->SetBitCalls(), writes);
}

INSTANTIATE_TEST_SUITE_P(Numbers, BitMaskEdit, testing::ValuesIn(Edits),
    [](const testing::TestParamInfo<EditRow>& info) { return std::string(info.param.name); });

// The keyboard alone: Space flips the focused box, Tab moves on, Enter is OK.
class BitMaskKeyboard : public testing::TestWithParam<LayoutRow> {
protected:
    void TearDown() override { CurrentNumber.reset(); }
};

TEST_P(BitMaskKeyboard, SpaceFlipsTheFocusedBoxAndEnterKeepsIt)
{
    // The number starts with only bit 1 set. Focus opens on bit 0, so Space sets bit 0, Tab moves
    // to bit 1 and Space clears it, leaving 0b10 ^ 0b11 = 0b01.
    CurrentNumber = GetParam().number();
    SetPattern(*CurrentNumber, 0x00000002);
    DialogScript script;
    script.Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Space); })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Tab); })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Space); })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Return); });
    EXPECT_EQ(script.Run(std::make_unique<BitMaskDialog>(nullptr, GetParam().templateId)), ids::Ok);
    EXPECT_EQ(PatternOf(*CurrentNumber), 0x00000002u ^ 0x3u);
}

INSTANTIATE_TEST_SUITE_P(Templates, BitMaskKeyboard, testing::ValuesIn(Layouts),
    [](const testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

} // namespace
