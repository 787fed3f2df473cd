// The program's resources as the window system finds them: every template,
// menu item, accelerator, string and image by its id, with the texts, places
// and sizes the rest of the program relies on.

#include "resources/ids.h"
#include "resources/program_resources.h"
#include "winsys/qt/desktop/images.h"
#include "winsys/templates.h"
#include "winsys/types.h"

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using winsys::ControlKind;
using winsys::ControlTemplate;
using winsys::DialogTemplate;
namespace style = winsys::style;
namespace key = winsys::key;
namespace mod = winsys::mod;

// Installs the program's resource set before every lookup, so each test finds its template
// whatever ran before it; an unknown id gives null, which every caller stops on with ASSERT_NE
// before dereferencing.
const DialogTemplate* FindDialog(int id)
{
    winsys::UseResources(ProgramResources());
    return winsys::FindDialogTemplate(id);
}

// Icons and font metrics need a GUI application; the offscreen platform needs
// no display. Made on first use and kept until the process ends.
void EnsureGuiApplication()
{
    // Only one Qt application may exist in a process, so a second call, or a run where another
    // test already made one, returns here and reuses it.
    if (QGuiApplication::instance())
        return;
    // Static so that the folder stays on disk for as long as the static application below, which
    // may still use it after this function returns.
    static QTemporaryDir runtimeDir; // Qt wants a private runtime folder
    // Both variables are set before the application is constructed, because Qt reads them when it
    // starts up and chooses the platform plugin.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps a reference to argc and the argv pointers, so they are static and
    // outlive it, and argv ends with a null pointer as the convention requires.
    static int argc = 1;
    static char name[] = "resources_test";
    static char* argv[] = { name, nullptr };
    static QGuiApplication application(argc, argv);
}

bool SameText(const char* a, const char* b)
{
    // Null equals only null: SameText(nullptr, "") is false, while SameText("", "") is true, so a
    // template that drops a text is caught even where an empty one would pass.
    return (a == nullptr || b == nullptr) ? a == b : std::strcmp(a, b) == 0;
}

std::string Shown(const char* text)
{
    // Quoting keeps an empty text ("") apart from a missing one (null) in failure messages.
    return text ? '"' + std::string(text) + '"' : "null";
}

// ---------------------------------------------------------------------------
// Dialog headers, and what holds for the controls of every dialog

struct DialogRow {
    // Test name given to gtest; it must be unique and made of letters, digits or underscores.
    const char* name;
    int id;
    const char* caption;
    int x, y, width, height;
    // Exact number of entries in the template's control list, including static ones that share a
    // single id.
    std::size_t controls;
    // Null for templates that name no window class; SameText makes null match only null.
    const char* className;
    // Compared as it stands; only the main window carries a menu in the table below.
    int menuId;
    bool minimizeBox;
    int defaultButton; // id of the one default push button, 0 for none
};

// Gives gtest a readable name for the parameter in failure output instead of a byte dump.
std::ostream& operator<<(std::ostream& out, const DialogRow& row)
{
    return out << row.name;
}

// Also serves as the complete list of dialogs: DialogSetTest requires the program's set to hold
// exactly these ids, so a new template needs a row here.
const DialogRow DialogRows[] = {
    { "Main", ids::MainDialog, "Larchwood Nubex", 44, 29, 155, 101, 9, "NubexMainWindow", 11, true,
        0 },
    { "Copy", ids::CopyDialog, "Copy", 18, 18, 142, 92, 7, nullptr, 0, false, ids::Ok },
    { "Paste", ids::PasteDialog, "Paste", 18, 18, 142, 92, 7, nullptr, 0, false, ids::Ok },
    { "ByteBitMask", ids::ByteBitMaskDialog, "Bit mask", 18, 18, 142, 92, 10, nullptr, 0, false,
        ids::Ok },
    { "WordBitMask", ids::WordBitMaskDialog, "Bit mask", 18, 18, 169, 99, 18, nullptr, 0, false,
        ids::Ok },
    { "DoubleWordBitMask", ids::DoubleWordBitMaskDialog, "Bit mask", 18, 18, 212, 165, 34, nullptr,
        0, false, ids::Ok },
    { "QuadWordBitMask", ids::QuadWordBitMaskDialog, "Bit mask", 18, 18, 383, 165, 66, nullptr, 0,
        false, ids::Ok },
    { "SaveSetting", ids::SaveSettingDialog, "No longer save settings on exit", 37, 46, 134, 55, 4,
        nullptr, 0, false, ids::Yes },
    { "About", ids::AboutDialog, "About Larchwood Nubex", 18, 18, 192, 135, 11, nullptr, 0, false,
        ids::Ok },
    { "PasteNotice", ids::PasteNoticeDialog, "Can't paste !", 58, 50, 148, 63, 3, nullptr, 0, false,
        ids::Ok },
    { "ConfirmExit", ids::ConfirmExitDialog, "Larchwood Nubex", 18, 18, 120, 59, 4, nullptr, 0,
        false, ids::Yes },
};

class DialogTest : public testing::TestWithParam<DialogRow> { };

TEST_P(DialogTest, HeaderAsLaidDown)
{
    const DialogRow& row = GetParam();
    const DialogTemplate* dialog = FindDialog(row.id);
    ASSERT_NE(dialog, nullptr);
    EXPECT_STREQ(dialog->caption, row.caption);
    EXPECT_EQ(dialog->x, row.x);
    EXPECT_EQ(dialog->y, row.y);
    EXPECT_EQ(dialog->width, row.width);
    EXPECT_EQ(dialog->height, row.height);
    EXPECT_EQ(dialog->controls.size(), row.controls);
    EXPECT_TRUE(SameText(dialog->className, row.className)) << Shown(dialog->className);
    EXPECT_EQ(dialog->menuId, row.menuId);
    EXPECT_EQ(dialog->minimizeBox, row.minimizeBox);
}

TEST_P(DialogTest, EveryControlLiesInsideTheDialog)
{
    const DialogTemplate* dialog = FindDialog(GetParam().id);
    ASSERT_NE(dialog, nullptr);
    // Each control is checked on its own, and SCOPED_TRACE names the culprit by id and text.
    for (const ControlTemplate& c : dialog->controls) {
        SCOPED_TRACE(testing::Message() << "control " << c.id << " " << Shown(c.text));
        EXPECT_GT(c.width, 0);
        EXPECT_GT(c.height, 0);
        EXPECT_GE(c.x, 0);
        EXPECT_GE(c.y, 0);
        // Right and bottom edges may touch the dialog's edge: About's frame at x 0 with width 192
        // ends at 192, its dialog's width, and passes.
        EXPECT_LE(c.x + c.width, dialog->width);
        EXPECT_LE(c.y + c.height, dialog->height);
    }
}

TEST_P(DialogTest, NumberedControlsHaveDistinctIds)
{
    const DialogTemplate* dialog = FindDialog(GetParam().id);
    ASSERT_NE(dialog, nullptr);
    std::set<int> seen;
    for (const ControlTemplate& c : dialog->controls)
        if (c.id != ids::StaticControl) {
            // insert reports false in .second when the id is already in the set, which is the
            // duplicate.
            EXPECT_TRUE(seen.insert(c.id).second) << "id " << c.id << " twice";
        }
}

// Enter presses the default push button; two of them, or the wrong one, would
// change what Enter answers.
TEST_P(DialogTest, DefaultButtonIsTheExpectedOne)
{
    const DialogTemplate* dialog = FindDialog(GetParam().id);
    ASSERT_NE(dialog, nullptr);
    // Every default push button is collected, so two of them show up as a two-element vector
    // rather than passing on the first match.
    std::vector<int> defaults;
    for (const ControlTemplate& c : dialog->controls)
        if (c.kind == ControlKind::DefaultPushButton)
            defaults.push_back(c.id);
    const int expected = GetParam().defaultButton;
    // A row value of 0 expects no default button at all, as for the main window; SaveSetting, for
    // instance, must yield exactly { ids::Yes }.
    EXPECT_EQ(defaults, expected ? std::vector<int> { expected } : std::vector<int> {});
}

// The name generator turns each row into the test name, e.g.
// Templates/DialogTest.HeaderAsLaidDown/About.
INSTANTIATE_TEST_SUITE_P(Templates, DialogTest, testing::ValuesIn(DialogRows),
    [](const testing::TestParamInfo<DialogRow>& info) { return std::string(info.param.name); });

TEST(DialogSetTest, HoldsEachTemplateOnce)
{
    // Multisets count repeats, so a template listed twice, one missing, or one without a row all
    // make the two sets differ.
    std::multiset<int> found;
    for (const DialogTemplate& dialog : ProgramResources().dialogs)
        found.insert(dialog.id);
    std::multiset<int> expected;
    for (const DialogRow& row : DialogRows)
        expected.insert(row.id);
    EXPECT_EQ(found, expected);
}

// ---------------------------------------------------------------------------
// Controls of the hand-laid templates, in template (= tab) order

// Marks the credits of the About box: wording of our own, any non-empty text.
constexpr char OurWords[] = "<our own words>";

// Rows list controls in the order the template holds them, which the section heading gives as the
// tab order.
struct ControlRow {
    ControlKind kind;
    int id;
    const char* text;
    int x, y, width, height;
    // Defaults let most rows omit styles (none) and className (null).
    unsigned styles = 0;
    const char* className = nullptr;
};

void ExpectControls(std::span<const ControlTemplate> actual, std::span<const ControlRow> expected)
{
    // ASSERT stops the test on a count mismatch before the loop could index past the end of the
    // shorter list.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ControlTemplate& c = actual[i];
        const ControlRow& e = expected[i];
        SCOPED_TRACE(testing::Message() << "control #" << i << " " << Shown(e.text));
        EXPECT_EQ(c.kind, e.kind);
        EXPECT_EQ(c.id, e.id);
        // Compared by address, not by content: only entries that point at the OurWords array mark
        // credits, so a literal with the same characters would be compared as ordinary text.
        if (e.text == OurWords) {
            // The credits may say anything, but must be present and not empty.
            EXPECT_TRUE(c.text && *c.text) << "credits missing";
        } else {
            EXPECT_TRUE(SameText(c.text, e.text)) << Shown(c.text);
        }
        EXPECT_EQ(c.x, e.x);
        EXPECT_EQ(c.y, e.y);
        EXPECT_EQ(c.width, e.width);
        EXPECT_EQ(c.height, e.height);
        EXPECT_EQ(c.styles, e.styles);
        EXPECT_TRUE(SameText(c.className, e.className)) << Shown(c.className);
    }
}

// Short aliases keep the layout tables on one line per control.
constexpr unsigned Tab = style::TabStop;
constexpr unsigned Group = style::Group;
constexpr int Static = ids::StaticControl;

// Controls appear in template order, so the three edit fields come first and take focus in the
// order 503, 502, 501.
const ControlRow MainControls[] = {
    { ControlKind::Edit, 503, nullptr, 10, 80, 135, 13, Tab },
    { ControlKind::Edit, 502, nullptr, 82, 52, 63, 13, Tab },
    { ControlKind::Edit, 501, nullptr, 10, 52, 63, 13, Tab },
    { ControlKind::LeftText, Static, "&Binary", 10, 70, 24, 8, Group },
    { ControlKind::LeftText, Static, "&Hexadecimal", 10, 42, 45, 8, Group },
    { ControlKind::LeftText, Static, "&Decimal", 81, 42, 51, 8, Group },
    { ControlKind::PushButton, 505, "+", 101, 16, 15, 15, Tab },
    { ControlKind::PushButton, 506, "-", 116, 16, 15, 15, 0 },
    { ControlKind::GroupBox, Static, "Quick change", 88, 3, 57, 33, 0 },
};

// Copy and Paste share this layout; LayoutRows points both of them at this one array.
const ControlRow RepresentationControls[] = {
    { ControlKind::RadioButton, 50, "Hexadecimal", 43, 22, 55, 12, Group | Tab },
    { ControlKind::RadioButton, 60, "Decimal", 43, 35, 55, 12, Tab },
    { ControlKind::RadioButton, 70, "Binary", 43, 48, 55, 12, Tab },
    { ControlKind::DefaultPushButton, 1, "OK", 34, 70, 33, 14, Tab },
    { ControlKind::PushButton, 2, "Cancel", 75, 70, 33, 14, Tab },
    { ControlKind::LeftText, Static, "Which representation ?", 32, 7, 78, 8, Group },
    { ControlKind::Icon, Static, "#32514", 10, 33, 16, 16, 0 },
};

const ControlRow ConfirmExitControls[] = {
    { ControlKind::Icon, Static, "#32514", 11, 14, 16, 16, 0 },
    { ControlKind::LeftText, Static, "Confirm exit ?", 39, 17, 46, 8, 0 },
    { ControlKind::DefaultPushButton, 6, "Yes", 22, 40, 32, 14, Tab },
    { ControlKind::PushButton, 7, "No", 66, 40, 32, 14, Tab },
};

const ControlRow SaveSettingControls[] = {
    { ControlKind::CenteredText, Static, "Save this setting ?", 29, 14, 75, 9, 0 },
    { ControlKind::DefaultPushButton, 6, "Yes", 30, 33, 30, 14, Tab },
    { ControlKind::PushButton, 7, "No", 73, 33, 30, 14, Tab },
    { ControlKind::Icon, Static, "#32514", 8, 11, 16, 16, 0 },
};

// Four entries use OurWords; CreditsFitTheirControls relies on that count and on these positions
// matching the template's.
const ControlRow AboutControls[] = {
    { ControlKind::Icon, Static, "#11", 165, 12, 16, 16, 0 },
    { ControlKind::DefaultPushButton, 1, "OK", 28, 77, 40, 18, Tab },
    { ControlKind::BlackFrame, Static, nullptr, 105, 7, 81, 25, 0 },
    { ControlKind::LeftText, Static, "Larchwood Nubex", 109, 11, 51, 9, 0 },
    { ControlKind::LeftText, Static, "Version 2.0.0", 109, 20, 50, 8, 0 },
    { ControlKind::BlackFrame, Static, nullptr, 0, 110, 192, 1, 0 },
    { ControlKind::CenteredText, Static, OurWords, 0, 115, 192, 8, 0 },
    { ControlKind::CenteredText, Static, OurWords, 0, 123, 192, 8, 0 },
    { ControlKind::LeftText, Static, OurWords, 104, 52, 78, 15, 0 },
    { ControlKind::Custom, Static, "11", 18, 16, 60, 46, 0, "NubexBitmap" },
    { ControlKind::LeftText, Static, OurWords, 104, 71, 84, 33, 0 },
};

const ControlRow PasteNoticeControls[] = {
    { ControlKind::WrappedText, Static, "The clipboard contains no number in the base you choose.",
        45, 8, 75, 27, 0 },
    { ControlKind::Icon, Static, "#32515", 14, 13, 16, 16, 0 },
    { ControlKind::DefaultPushButton, 1, "OK", 58, 43, 32, 14, Tab },
};

// The span refers to a static array above, so rows hold no copies and stay valid for the whole
// run.
struct LayoutRow {
    const char* name;
    int dialog;
    std::span<const ControlRow> controls;
};

std::ostream& operator<<(std::ostream& out, const LayoutRow& row)
{
    return out << row.name;
}

// The bit-mask dialogs have no row here; BitMaskTest checks their controls by formula instead.
const LayoutRow LayoutRows[] = {
    { "Main", ids::MainDialog, MainControls },
    { "Copy", ids::CopyDialog, RepresentationControls },
    { "Paste", ids::PasteDialog, RepresentationControls },
    { "ConfirmExit", ids::ConfirmExitDialog, ConfirmExitControls },
    { "SaveSetting", ids::SaveSettingDialog, SaveSettingControls },
    { "About", ids::AboutDialog, AboutControls },
    { "PasteNotice", ids::PasteNoticeDialog, PasteNoticeControls },
};

class ControlLayoutTest : public testing::TestWithParam<LayoutRow> { };

TEST_P(ControlLayoutTest, ControlsInTemplateOrder)
{
    const DialogTemplate* dialog = FindDialog(GetParam().dialog);
    ASSERT_NE(dialog, nullptr);
    ExpectControls(dialog->controls, GetParam().controls);
}

INSTANTIATE_TEST_SUITE_P(Templates, ControlLayoutTest, testing::ValuesIn(LayoutRows),
    [](const testing::TestParamInfo<LayoutRow>& info) { return std::string(info.param.name); });

// The About box names its icon and bitmap by number, in text.
TEST(AboutDialogTest, IconAndBitmapTextsNameTheProgramsImages)
{
    // These checks apply whichever the icon and custom controls are; with AboutControls' texts
    // "#11" and "11", both tests pass only if the ids agree with those texts.
    const DialogTemplate* dialog = FindDialog(ids::AboutDialog);
    ASSERT_NE(dialog, nullptr);
    for (const ControlTemplate& c : dialog->controls) {
        if (c.kind == ControlKind::Icon) {
            // Icon controls name their image as "#" followed by the number, while the custom
            // bitmap control below takes the bare number.
            EXPECT_EQ(std::string(c.text), "#" + std::to_string(ids::ProgramIcon));
        }
        if (c.kind == ControlKind::Custom) {
            EXPECT_EQ(std::string(c.text), std::to_string(ids::AboutBitmap));
            EXPECT_STREQ(c.className, ids::BitmapClass);
        }
    }
}

// ---------------------------------------------------------------------------
// Bit mask dialogs

struct BitMaskRow {
    const char* name;
    int dialog;
    // Total number of check boxes, one per bit, numbered from ids::FirstBitCheckBox.
    int bits;
    // Boxes per column; bit / bitsPerColumn picks the column and bit % bitsPerColumn the row
    // within it.
    int bitsPerColumn;
    // Left edge of each column, indexed by column.
    std::vector<int> columnX;
    // Top edge of each row, indexed by row within a column.
    std::vector<int> rowY;
    int okX, cancelX, buttonY;
};

std::ostream& operator<<(std::ostream& out, const BitMaskRow& row)
{
    return out << row.name;
}

// Example: Word bit 5 lies in column 5 / 4 = 1, at x 47, and row 5 % 4 = 1, at y 21, which
// BitPlaceRows states separately.
const BitMaskRow BitMaskRows[] = {
    { "Byte", ids::ByteBitMaskDialog, 8, 4, { 33, 81 }, { 5, 20, 35, 50 }, 27, 82, 72 },
    { "Word", ids::WordBitMaskDialog, 16, 4, { 11, 47, 83, 119 }, { 4, 21, 38, 55 }, 41, 96, 78 },
    { "DoubleWord", ids::DoubleWordBitMaskDialog, 32, 8, { 27, 70, 113, 156 },
        { 5, 22, 39, 56, 73, 90, 107, 124 }, 62, 117, 144 },
    { "QuadWord", ids::QuadWordBitMaskDialog, 64, 8, { 27, 70, 113, 156, 199, 242, 285, 328 },
        { 5, 22, 39, 56, 73, 90, 107, 124 }, 148, 203, 144 },
};

class BitMaskTest : public testing::TestWithParam<BitMaskRow> { };

// Returns the first control with the id, or null when none has it; for the shared static id it
// would find only the first static control.
const ControlTemplate* FindControl(const DialogTemplate& dialog, int id)
{
    for (const ControlTemplate& c : dialog.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

TEST_P(BitMaskTest, CheckBoxesFillTheColumnsFromTheTop)
{
    const BitMaskRow& row = GetParam();
    // Guards the table itself: the grid must hold exactly the bits, e.g. 8 columns times 8 rows
    // for QuadWord's 64.
    ASSERT_EQ(row.columnX.size() * row.rowY.size(), static_cast<std::size_t>(row.bits));
    const DialogTemplate* dialog = FindDialog(row.dialog);
    ASSERT_NE(dialog, nullptr);
    for (int bit = 0; bit < row.bits; ++bit) {
        SCOPED_TRACE(testing::Message() << "bit " << bit);
        // Check boxes must carry consecutive ids, bit 0 at ids::FirstBitCheckBox.
        const ControlTemplate* box = FindControl(*dialog, ids::FirstBitCheckBox + bit);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->kind, ControlKind::CheckBox);
        EXPECT_STREQ(box->text, ("Bit " + std::to_string(bit)).c_str());
        // The cast makes the index a size_t for the vector; bit and bitsPerColumn are never
        // negative here.
        EXPECT_EQ(box->x, row.columnX[static_cast<std::size_t>(bit / row.bitsPerColumn)]);
        EXPECT_EQ(box->y, row.rowY[static_cast<std::size_t>(bit % row.bitsPerColumn)]);
        EXPECT_EQ(box->width, 28);
        EXPECT_EQ(box->height, 12);
        EXPECT_EQ(box->styles, Tab);
    }
}

TEST_P(BitMaskTest, OkAndCancelButtons)
{
    const BitMaskRow& row = GetParam();
    const DialogTemplate* dialog = FindDialog(row.dialog);
    ASSERT_NE(dialog, nullptr);
    const ControlTemplate* ok = FindControl(*dialog, ids::Ok);
    const ControlTemplate* cancel = FindControl(*dialog, ids::Cancel);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->kind, ControlKind::DefaultPushButton);
    EXPECT_STREQ(ok->text, "OK");
    EXPECT_EQ(cancel->kind, ControlKind::PushButton);
    EXPECT_STREQ(cancel->text, "Cancel");
    // The shared size, row and style checks run over both buttons; only their x positions differ.
    for (const ControlTemplate* button : { ok, cancel }) {
        EXPECT_EQ(button->y, row.buttonY);
        EXPECT_EQ(button->width, 32);
        EXPECT_EQ(button->height, 14);
        EXPECT_EQ(button->styles, Tab);
    }
    EXPECT_EQ(ok->x, row.okX);
    EXPECT_EQ(cancel->x, row.cancelX);
}

TEST_P(BitMaskTest, TabOrderIsLowByteThenButtonsThenHigherBits)
{
    const BitMaskRow& row = GetParam();
    const DialogTemplate* dialog = FindDialog(row.dialog);
    ASSERT_NE(dialog, nullptr);
    // Expected sequence: bits 0 to 7, then OK and Cancel, then any higher bits; for Byte the
    // second loop adds nothing, so the buttons come last.
    std::vector<int> expected;
    for (int bit = 0; bit < 8; ++bit)
        expected.push_back(ids::FirstBitCheckBox + bit);
    expected.push_back(ids::Ok);
    expected.push_back(ids::Cancel);
    for (int bit = 8; bit < row.bits; ++bit)
        expected.push_back(ids::FirstBitCheckBox + bit);
    std::vector<int> order;
    for (const ControlTemplate& c : dialog->controls)
        order.push_back(c.id);
    // The whole id list is compared, so no extra control may exist: Byte gives 10 ids, Word 18,
    // DoubleWord 34 and QuadWord 66, the counts DialogRows also demands.
    EXPECT_EQ(order, expected);
}

INSTANTIATE_TEST_SUITE_P(Widths, BitMaskTest, testing::ValuesIn(BitMaskRows),
    [](const testing::TestParamInfo<BitMaskRow>& info) { return std::string(info.param.name); });

// The corners of each grid, written out by hand.
struct BitPlaceRow {
    // Test name for gtest, describing the corner checked.
    const char* name;
    int dialog;
    // Bit number; the control id is ids::FirstBitCheckBox plus this.
    int bit;
    int x, y;
};

std::ostream& operator<<(std::ostream& out, const BitPlaceRow& row)
{
    return out << row.name;
}

// Places are written out here rather than computed from BitMaskRows, so a wrong entry in those
// column or row arrays is caught too; e.g. DoubleWord bit 20 is column 20 / 8 = 2 at x 113 and row
// 20 % 8 = 4 at y 73.
const BitPlaceRow BitPlaceRows[] = {
    { "ByteBit0TopLeft", ids::ByteBitMaskDialog, 0, 33, 5 },
    { "ByteBit3BottomOfFirstColumn", ids::ByteBitMaskDialog, 3, 33, 50 },
    { "ByteBit4TopOfSecondColumn", ids::ByteBitMaskDialog, 4, 81, 5 },
    { "ByteBit7BottomRight", ids::ByteBitMaskDialog, 7, 81, 50 },
    { "WordBit0TopLeft", ids::WordBitMaskDialog, 0, 11, 4 },
    { "WordBit5SecondColumnSecondRow", ids::WordBitMaskDialog, 5, 47, 21 },
    { "WordBit12TopOfLastColumn", ids::WordBitMaskDialog, 12, 119, 4 },
    { "WordBit15BottomRight", ids::WordBitMaskDialog, 15, 119, 55 },
    { "DoubleWordBit0TopLeft", ids::DoubleWordBitMaskDialog, 0, 27, 5 },
    { "DoubleWordBit7BottomOfFirstColumn", ids::DoubleWordBitMaskDialog, 7, 27, 124 },
    { "DoubleWordBit8TopOfSecondColumn", ids::DoubleWordBitMaskDialog, 8, 70, 5 },
    { "DoubleWordBit20ThirdColumnFifthRow", ids::DoubleWordBitMaskDialog, 20, 113, 73 },
    { "DoubleWordBit31BottomRight", ids::DoubleWordBitMaskDialog, 31, 156, 124 },
    { "QuadWordBit0TopLeft", ids::QuadWordBitMaskDialog, 0, 27, 5 },
    { "QuadWordBit32TopOfFifthColumn", ids::QuadWordBitMaskDialog, 32, 199, 5 },
    { "QuadWordBit45SixthColumnSixthRow", ids::QuadWordBitMaskDialog, 45, 242, 90 },
    { "QuadWordBit63BottomRight", ids::QuadWordBitMaskDialog, 63, 328, 124 },
};

class BitPlaceTest : public testing::TestWithParam<BitPlaceRow> { };

TEST_P(BitPlaceTest, CheckBoxStandsThere)
{
    const BitPlaceRow& row = GetParam();
    const DialogTemplate* dialog = FindDialog(row.dialog);
    ASSERT_NE(dialog, nullptr);
    const ControlTemplate* box = FindControl(*dialog, ids::FirstBitCheckBox + row.bit);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->x, row.x);
    EXPECT_EQ(box->y, row.y);
}

INSTANTIATE_TEST_SUITE_P(Corners, BitPlaceTest, testing::ValuesIn(BitPlaceRows),
    [](const testing::TestParamInfo<BitPlaceRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Menu 11, accelerator table 11, string table

struct ItemRow {
    // A separator's id is never compared.
    const char* text; // null: separator
    int id;
};

struct PopupRow {
    const char* title;
    // Expected value of the popup's atRightEnd flag; only the last popup here sets it.
    bool atRightEnd;
    std::vector<ItemRow> items;
};

// Popups and items in menu order; the text after a tab is the shortcut hint that AcceleratorTest
// checks against the accelerator table.
const PopupRow MainMenuRows[] = {
    { "&Edit", false,
        {
            { "&Copy...\tCtrl+C", 101 },
            { "&Paste...\tCtrl+V", 102 },
            { nullptr, 0 },
            { "Cl&ear\tCtrl+Del", 103 },
            { nullptr, 0 },
            { "&Bit mask...", 104 },
            { nullptr, 0 },
            { "E&xit\tAlt+X", 105 },
        } },
    { "&Format", false,
        {
            { "&Signed", 201 },
            { "&Unsigned", 202 },
            { nullptr, 0 },
            { "&Byte", 203 },
            { "&Word", 204 },
            { "&Double word", 205 },
            { "&Quad word", 206 },
        } },
    { "&Options", false,
        {
            { "&Confirm exit", 301 },
            { nullptr, 0 },
            { "&Save settings now", 302 },
            { "S&ave settings on exit", 303 },
        } },
    { "&Info", true, { { "&About Larchwood Nubex...", 901 } } },
};

// Installs the resource set first, as FindDialog does, then looks up the menu; null when the id is
// missing.
const winsys::MenuTemplate* MainMenu()
{
    winsys::UseResources(ProgramResources());
    return winsys::FindMenuTemplate(ids::MainMenu);
}

TEST(MainMenuTest, PopupsAndItemsAsLaidDown)
{
    // The program is expected to ship exactly one menu.
    EXPECT_EQ(ProgramResources().menus.size(), 1u);
    const winsys::MenuTemplate* menu = MainMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->popups.size(), std::size(MainMenuRows));
    for (std::size_t p = 0; p < std::size(MainMenuRows); ++p) {
        const winsys::PopupTemplate& popup = menu->popups[p];
        const PopupRow& expected = MainMenuRows[p];
        SCOPED_TRACE(expected.title);
        EXPECT_STREQ(popup.title, expected.title);
        EXPECT_EQ(popup.atRightEnd, expected.atRightEnd);
        // ASSERT, because the item loop below indexes both lists up to the expected size.
        ASSERT_EQ(popup.items.size(), expected.items.size());
        for (std::size_t i = 0; i < expected.items.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "item #" << i);
            EXPECT_TRUE(SameText(popup.items[i].text, expected.items[i].text))
                << Shown(popup.items[i].text);
            // For separators only the null text is compared.
            if (expected.items[i].text) {
                EXPECT_EQ(popup.items[i].id, expected.items[i].id);
            }
        }
    }
}

// Two items of one menu with the same underlined letter make that letter
// choose only the first.
TEST(MainMenuTest, MnemonicsDifferWithinEachMenu)
{
    const winsys::MenuTemplate* menu = MainMenu();
    ASSERT_NE(menu, nullptr);
    // Finds the first '&' and takes the following character, uppercased; a trailing '&' yields
    // nothing. Example: "Cl&ear\tCtrl+Del" gives 'E', "E&xit\tAlt+X" gives 'X'.
    auto mnemonic = [](const char* text) {
        const char* amp = std::strchr(text, '&');
        return amp && amp[1] ? std::optional<char>(static_cast<char>(std::toupper(amp[1])))
                             : std::nullopt;
    };
    std::set<char> titles;
    for (const winsys::PopupTemplate& popup : menu->popups) {
        const auto title = mnemonic(popup.title);
        ASSERT_TRUE(title) << popup.title;
        EXPECT_TRUE(titles.insert(*title).second) << popup.title;
        std::set<char> letters;
        for (const winsys::MenuItemTemplate& item : popup.items) {
            // Separators have no text and hence no letter.
            if (!item.text)
                continue;
            const auto letter = mnemonic(item.text);
            // Every item with text must have a letter; ASSERT stops before dereferencing a missing
            // one.
            ASSERT_TRUE(letter) << item.text;
            EXPECT_TRUE(letters.insert(*letter).second) << item.text;
        }
    }
}

struct AcceleratorRow {
    // Key code: an uppercase letter's character code or a key:: constant.
    unsigned key;
    // Combination of mod:: bits that must be held.
    unsigned modifiers;
    int command;
};

// Entries are compared in order; two keys may lead to one command, e.g. Ctrl+C and Ctrl+Insert
// both to 101. The last three commands have no menu item, and the hints test checks only from the
// menu's side.
const AcceleratorRow MainAcceleratorRows[] = {
    { 'C', mod::Control, 101 },
    { key::Insert, mod::Control, 101 },
    { 'V', mod::Control, 102 },
    { key::Insert, mod::Shift, 102 },
    { 'X', mod::Alt, 105 },
    { key::Delete, mod::Control, 103 },
    { 'H', mod::Alt, 1001 },
    { 'D', mod::Alt, 1002 },
    { 'B', mod::Alt, 1003 },
};

// Installs the resource set first, then looks up the table; null when the id is missing.
const winsys::AcceleratorTemplate* MainAccelerators()
{
    winsys::UseResources(ProgramResources());
    return winsys::FindAcceleratorTemplate(ids::MainAccelerators);
}

TEST(AcceleratorTest, EntriesInOrder)
{
    EXPECT_EQ(ProgramResources().accelerators.size(), 1u);
    const winsys::AcceleratorTemplate* table = MainAccelerators();
    ASSERT_NE(table, nullptr);
    // ASSERT on size, since the loop indexes both lists.
    ASSERT_EQ(table->entries.size(), std::size(MainAcceleratorRows));
    for (std::size_t i = 0; i < std::size(MainAcceleratorRows); ++i) {
        SCOPED_TRACE(testing::Message() << "entry #" << i);
        EXPECT_EQ(table->entries[i].key, MainAcceleratorRows[i].key);
        EXPECT_EQ(table->entries[i].modifiers, MainAcceleratorRows[i].modifiers);
        EXPECT_EQ(table->entries[i].command, MainAcceleratorRows[i].command);
    }
}

// "Ctrl+Del" after a tab in a menu item promises that keystroke.
std::optional<winsys::AcceleratorEntry> ParseHint(std::string_view hint)
{
    // Every field starts at zero; command stays 0, and the caller compares only key and modifiers
    // from the result.
    winsys::AcceleratorEntry entry { 0, 0, 0 };
    while (true) {
        // Each text before a '+' is one modifier whose bit is ORed in; what is left after the last
        // '+' names the key. Example: "Ctrl+Del" gives mod::Control with key::Delete.
        const std::size_t plus = hint.find('+');
        if (plus == std::string_view::npos)
            break;
        const std::string_view modifier = hint.substr(0, plus);
        if (modifier == "Ctrl")
            entry.modifiers |= mod::Control;
        else if (modifier == "Shift")
            entry.modifiers |= mod::Shift;
        else if (modifier == "Alt")
            entry.modifiers |= mod::Alt;
        else
            return std::nullopt;
        hint.remove_prefix(plus + 1);
    }
    if (hint == "Del")
        entry.key = key::Delete;
    else if (hint == "Ins")
        entry.key = key::Insert;
    else if (hint.size() == 1 && std::isupper(static_cast<unsigned char>(hint[0])))
        entry.key = static_cast<unsigned>(hint[0]);
    else
        return std::nullopt;
    return entry;
}

TEST(AcceleratorTest, MenuHintsNameAcceleratorsOfTheirItems)
{
    const winsys::MenuTemplate* menu = MainMenu();
    const winsys::AcceleratorTemplate* table = MainAccelerators();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(table, nullptr);
    int hints = 0;
    for (const winsys::PopupTemplate& popup : menu->popups)
        for (const winsys::MenuItemTemplate& item : popup.items) {
            // A tab separates the item's label from its hint; items without one, and separators,
            // are skipped.
            const char* tab = item.text ? std::strchr(item.text, '\t') : nullptr;
            if (!tab)
                continue;
            ++hints;
            SCOPED_TRACE(item.text);
            // The hint is the text after the tab, e.g. "Ctrl+V" for Paste.
            const auto hint = ParseHint(tab + 1);
            ASSERT_TRUE(hint);
            const auto& entries = table->entries;
            // A hint counts as kept only if one entry has the same key and modifiers and also runs
            // this item's command.
            const bool promised = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
                return e.key == hint->key && e.modifiers == hint->modifiers && e.command == item.id;
            });
            EXPECT_TRUE(promised);
        }
    // The four hints are on Copy, Paste, Clear and Exit; the count keeps the test from passing
    // with no hint checked at all.
    EXPECT_EQ(hints, 4);
}

struct StringRow {
    int id;
    const char* text;
    // Compared with strlen, which leaves out the terminating null.
    std::size_t room; // characters the context menu's buffer holds
};

// "Bit &mask..." has 12 characters, exactly its room of 12; "&Copy" has 5 and "&Paste" 6, both
// within 6.
const StringRow StringRows[] = {
    { 11, "&Copy", 6 },
    { 22, "&Paste", 6 },
    { 33, "Bit &mask...", 12 },
};

TEST(StringTableTest, TextsAsLaidDownAndFitTheirBuffers)
{
    const auto strings = ProgramResources().strings;
    // An exact count, so a string with no row here also fails.
    ASSERT_EQ(strings.size(), std::size(StringRows));
    for (const StringRow& row : StringRows) {
        SCOPED_TRACE(testing::Message() << "string " << row.id);
        const auto found = std::find_if(strings.begin(), strings.end(),
            [&](const winsys::StringEntry& s) { return s.id == row.id; });
        ASSERT_NE(found, strings.end());
        EXPECT_STREQ(found->text, row.text);
        EXPECT_LE(std::strlen(found->text), row.room);
    }
}

// ---------------------------------------------------------------------------
// Images: built into the executable, loadable by their ids

TEST(ImageTest, EveryListedFileIsBuiltIn)
{
    const winsys::ResourceSet& set = ProgramResources();
    // Non-empty lists, so the loop below cannot pass by checking nothing.
    EXPECT_FALSE(set.icons.empty());
    EXPECT_FALSE(set.bitmaps.empty());
    for (const auto images : { set.icons, set.bitmaps })
        for (const winsys::ImageResource& image : images)
            EXPECT_TRUE(QFile::exists(QString::fromUtf8(image.path))) << image.path;
}

TEST(ImageTest, AboutBitmapIsBlackAndWhite118By100)
{
    winsys::UseResources(ProgramResources());
    // Installs the resource set, then loads by id; a failed load gives a null image, which the
    // ASSERT stops on.
    const QImage bitmap = winsys::LoadBitmapResource(ids::AboutBitmap);
    ASSERT_FALSE(bitmap.isNull());
    EXPECT_EQ(bitmap.size(), QSize(118, 100));
    int black = 0;
    int white = 0;
    for (int y = 0; y < bitmap.height(); ++y)
        for (int x = 0; x < bitmap.width(); ++x) {
            const QRgb pixel = bitmap.pixel(x, y);
            // Exact colour match: any grey or tinted pixel fails on its own, named by position,
            // out of 118 times 100 = 11800 pixels.
            if (pixel == qRgb(0, 0, 0))
                ++black;
            else if (pixel == qRgb(255, 255, 255))
                ++white;
            else
                ADD_FAILURE() << "pixel " << x << "," << y << " is neither black nor white";
        }
    // At least some black, so a blank picture fails, and more white than black, for black drawing
    // on a white ground.
    EXPECT_GT(black, 0);
    EXPECT_GT(white, black) << "black drawing on white";
}

QImage IconFile(const char* name)
{
    // Reads from the ":/nubex/" resource prefix; converting to ARGB32 makes pixel() return
    // unpremultiplied colour with alpha whatever format the PNG was stored in. A missing file
    // gives a null image of size 0 by 0, which fails the callers' checks.
    return QImage(QStringLiteral(":/nubex/") + QString::fromUtf8(name))
        .convertToFormat(QImage::Format_ARGB32);
}

TEST(ImageTest, IconPicturesAre32By32)
{
    // The full-colour and the sixteen-colour picture must share one size so that a window system
    // can choose between them.
    for (const char* name : { "icon-32.png", "icon-16colours-32.png" }) {
        const QImage icon = IconFile(name);
        EXPECT_EQ(icon.size(), QSize(32, 32)) << name;
    }
}

TEST(ImageTest, SixteenColourIconUsesOnlyTheClassicColours)
{
    const QSet<QRgb> classic = { qRgb(0, 0, 0), qRgb(0, 0, 128), qRgb(0, 128, 0), qRgb(0, 128, 128),
        qRgb(128, 0, 0), qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255), qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(255, 0, 0),
        qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255) };
    const QImage icon = IconFile("icon-16colours-32.png");
    ASSERT_FALSE(icon.isNull());
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            // Fully transparent pixels are skipped, since their colour never shows.
            if (qAlpha(pixel) == 0)
                continue;
            // Only fully opaque pixels may carry colour; partial transparency fails here.
            EXPECT_EQ(qAlpha(pixel), 255) << x << "," << y;
            // The alpha bits are forced on, so the colour is judged apart from the opacity check
            // above and each fault is reported on its own.
            EXPECT_TRUE(classic.contains(pixel | 0xFF000000u)) << x << "," << y;
        }
}

TEST(ImageTest, ScalableIconIsA32By32Drawing)
{
    QFile file(QStringLiteral(":/nubex/icon.svg"));
    // ASSERT, since reading a file that failed to open would give nothing to test.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // On failure the first 80 bytes are printed to show what the file holds instead.
    EXPECT_TRUE(text.contains("<svg")) << text.left(80).constData();
    // Matched as literal text, so the view box must be written exactly like this, with spaces and
    // double quotes.
    EXPECT_TRUE(text.contains("viewBox=\"0 0 32 32\""));
}

// Offered both 32 x 32 pictures, the window system must show the full-colour one.
TEST(ImageTest, ProgramIconShowsTheFullColourPicture)
{
    // Pixmaps need a running GUI application.
    EnsureGuiApplication();
    winsys::UseResources(ProgramResources());
    const QIcon icon = winsys::LoadIconResource(ids::ProgramIcon);
    ASSERT_FALSE(icon.isNull());
    // Asks for a 32 by 32 pixmap; QIcon picks among the pictures it holds for that size.
    const QImage shown = icon.pixmap(32, 32).toImage();
    // Compared premultiplied, as a pixmap holds them.
    const auto premultiplied = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    };
    // Pixel-for-pixel equality with icon-32.png proves the full-colour picture was chosen over
    // icon-16colours-32.png.
    EXPECT_EQ(premultiplied(shown), premultiplied(IconFile("icon-32.png")));
}

// ---------------------------------------------------------------------------
// The About box's credits are worded here: each line must fit its control in
// the dialog font, computed as the window system computes dialog units.

TEST(AboutDialogTest, CreditsFitTheirControls)
{
    // Font metrics need a running GUI application.
    EnsureGuiApplication();
    // A named font at a fixed pixel size keeps the result from depending on the machine's default
    // font.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    // The advance of all 52 letters divided by 26 is twice the average character width; adding 1
    // and halving rounds it. Example: 364 / 26 = 14, and (14 + 1) / 2 gives 7 pixels.
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int unitX = (letters / 26 + 1) / 2;
    // Vertical base unit: the font's full line height.
    const int unitY = metrics.height();

    const DialogTemplate* dialog = FindDialog(ids::AboutDialog);
    ASSERT_NE(dialog, nullptr);
    // The size check lets index i name the same control in the table and in the template.
    ASSERT_EQ(dialog->controls.size(), std::size(AboutControls));
    int credits = 0;
    for (std::size_t i = 0; i < std::size(AboutControls); ++i) {
        // Compared by address, as in ExpectControls, so only the four OurWords rows are measured.
        if (AboutControls[i].text != OurWords)
            continue;
        ++credits;
        const ControlTemplate& c = dialog->controls[i];
        SCOPED_TRACE(Shown(c.text));
        // Dialog units are a quarter of the horizontal base unit and an eighth of the vertical
        // one; multiplying first keeps precision, e.g. width 78 with unitX 7 gives 546 / 4 = 136
        // pixels.
        const int width = c.width * unitX / 4;
        const int height = c.height * unitY / 8;
        // A credit may hold several lines separated by '\n'; each one is checked for width and for
        // how far down it reaches.
        const QStringList lines = QString::fromUtf8(c.text).split(u'\n');
        for (int line = 0; line < lines.size(); ++line) {
            SCOPED_TRACE(lines[line].toStdString());
            EXPECT_LE(metrics.horizontalAdvance(lines[line]), width);
            // Each line starts line * lineSpacing from the top, its baseline sits ascent below
            // that, and the tight bounding box's bottom is measured from the baseline, so the sum
            // is the lowest drawn pixel.
            const int inkBottom = line * metrics.lineSpacing() + metrics.ascent() +
                metrics.tightBoundingRect(lines[line]).bottom();
            // Strictly less, since pixel rows run from 0 to height - 1.
            EXPECT_LT(inkBottom, height);
        }
    }
    // Four credit controls in AboutControls; fewer would mean some were skipped.
    EXPECT_EQ(credits, 4);
}

} // namespace
