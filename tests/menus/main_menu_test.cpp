// MainMenu on the main window's menu bar: the Format marks it builds for
// each number class, the way MarkSignedness and MarkWidth carry them from
// one class to the next, the Options marks, and the errors of a menu bar
// that lacks an item or is missing altogether.

#include "menu_test_fixture.h"

#include "number/current_number.h"
#include "recorder.h"
#include "settings/settings.h"
#include "test_resources.h"

#include <functional>
#include <string>

namespace {

// Table rows show as their names in the test output.
template <class Row>
requires requires(const Row& row)
{
    row.name;
}
// gtest looks up PrintTo by argument-dependent lookup for the row structs in this namespace. The
// requires clause limits it to types with a name member, so a failing row prints as its name and
// not as raw bytes.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

// The Format menu as the user sees it.
struct FormatMarks {
    // isSigned and isUnsigned are the Signed and Unsigned items. The four width items follow in
    // widening order, which is also the order of the brace lists in the rows below.
    Mark isSigned;
    Mark isUnsigned;
    Mark byte;
    Mark word;
    Mark doubleWord;
    Mark quadWord;

    // Defaulted equality compares all six marks, so EXPECT_EQ fails on a difference in any one
    // item. The operator<< below then prints every item by its menu name.
    bool operator==(const FormatMarks&) const = default;
};

std::ostream& operator<<(std::ostream& out, const FormatMarks& marks)
{
    return out << "Signed " << marks.isSigned << ", Unsigned " << marks.isUnsigned << ", Byte "
               << marks.byte << ", Word " << marks.word << ", Double word " << marks.doubleWord
               << ", Quad word " << marks.quadWord;
}

// Reads the six Format items straight from the menu handle, in the field order of FormatMarks. So
// each brace list reads Signed, Unsigned, Byte, Word, Double word, Quad word.
FormatMarks FormatMarksOf(winsys::MenuHandle menu)
{
    return { MarkOf(menu, ids::SignedCommand), MarkOf(menu, ids::UnsignedCommand),
        MarkOf(menu, ids::ByteCommand), MarkOf(menu, ids::WordCommand),
        MarkOf(menu, ids::DoubleWordCommand), MarkOf(menu, ids::QuadWordCommand) };
}

// The one- and two-letter names keep each row's marks short enough to read as a grid.
constexpr Mark P = Mark::Plain;
constexpr Mark C = Mark::Checked;
constexpr Mark G = Mark::Greyed;
constexpr Mark CG = Mark::CheckedGreyed;

// Each number class and the Format menu that shows it.
struct NumberClass {
    const char* name;
    std::unique_ptr<Number> (*make)();
    FormatMarks marks;
};

// For example, SignedByte checks Signed and Byte and leaves every other item plain. Every unsigned
// class greys Double word. DoubleWord shows Signed checked and greyed, and Unsigned greyed.
const NumberClass SignedByte { "SignedByte", MakeNumber<SignedByteNumber>, { C, P, C, P, P, P } };
const NumberClass UnsignedByte { "UnsignedByte", MakeNumber<UnsignedByteNumber>,
    { P, C, C, P, G, P } };
const NumberClass SignedWord { "SignedWord", MakeNumber<SignedWordNumber>, { C, P, P, C, P, P } };
const NumberClass UnsignedWord { "UnsignedWord", MakeNumber<UnsignedWordNumber>,
    { P, C, P, C, G, P } };
const NumberClass DoubleWord { "DoubleWord", MakeNumber<DoubleWordNumber>, { CG, G, P, P, C, P } };
const NumberClass SignedQuadWord { "SignedQuadWord", MakeNumber<SignedQuadWordNumber>,
    { C, P, P, P, P, C } };
const NumberClass UnsignedQuadWord { "UnsignedQuadWord", MakeNumber<UnsignedQuadWordNumber>,
    { P, C, P, P, G, C } };

// Gives each row's name to gtest as the suffix of the test name. The names must be unique within
// one instantiation.
std::string RowName(const char* name)
{
    return name;
}

// --- the marks each class starts with ---

class MainMenuMarksTest : public MenuTest, public testing::WithParamInterface<NumberClass> { };

// Opening the window builds the menu items from the current number's class. The marks right after
// Open must match the row, and the build must report no codes.
TEST_P(MainMenuMarksTest, BuildItemsMarksTheNumbersClass)
{
    // ASSERT_NO_FATAL_FAILURE ends the test when the ASSERT_TRUE inside Open failed, so no menu is
    // read from a window that did not open.
    ASSERT_NO_FATAL_FAILURE(Open(GetParam().make()));
    EXPECT_EQ(FormatMarksOf(window->Menu()->Menu()), GetParam().marks);
    // TakeCodes also empties the recorder. SetUp emptied it too, so only the codes reported during
    // this test are compared.
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(EachClass, MainMenuMarksTest,
    testing::Values(SignedByte, UnsignedByte, SignedWord, UnsignedWord, DoubleWord, SignedQuadWord,
        UnsignedQuadWord),
    [](const auto& info) { return RowName(info.param.name); });

// --- a format command carries the menu to the new class's marks ---

struct FormatChange {
    const char* name;
    NumberClass from;
    std::function<void(MainMenu&)> mark;
    NumberClass to;
};

class MainMenuFormatChangeTest : public MenuTest,
                                 public testing::WithParamInterface<FormatChange> { };

// Each row starts from one class, makes one MarkSignedness or MarkWidth call directly on the
// MainMenu, and expects the marks of the resulting class. The ASSERT on the starting marks keeps a
// wrong start from being blamed on the change.
TEST_P(MainMenuFormatChangeTest, MarksFollowTheNewClass)
{
    const FormatChange& change = GetParam();
    ASSERT_NO_FATAL_FAILURE(Open(change.from.make()));
    ASSERT_EQ(FormatMarksOf(window->Menu()->Menu()), change.from.marks);
    change.mark(*window->Menu());
    EXPECT_EQ(FormatMarksOf(window->Menu()->Menu()), change.to.marks);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// Wrapping the call in a lambda lets one std::function field in the table hold either a signedness
// or a width change.
auto Signedness(bool isSigned)
{
    return [isSigned](MainMenu& menu) { menu.MarkSignedness(isSigned); };
}
// sizeIndex counts widths from 0. The rows use 0 for Byte, 1 for Word, 2 for Double word and 3 for
// Quad word.
auto Width(std::uint8_t sizeIndex)
{
    return [sizeIndex](MainMenu& menu) { menu.MarkWidth(sizeIndex); };
}

// Traces: Width(2) on SignedByte or SignedWord gives DoubleWord. Every row that starts from
// DoubleWord ends on a signed class. Width(0) on UnsignedQuadWord keeps the sign and gives
// UnsignedByte.
INSTANTIATE_TEST_SUITE_P(FormatCommands, MainMenuFormatChangeTest,
    testing::Values(
        FormatChange { "UnsignedOnSignedByte", SignedByte, Signedness(false), UnsignedByte },
        FormatChange { "SignedOnUnsignedByte", UnsignedByte, Signedness(true), SignedByte },
        FormatChange { "UnsignedOnSignedWord", SignedWord, Signedness(false), UnsignedWord },
        FormatChange { "SignedOnUnsignedWord", UnsignedWord, Signedness(true), SignedWord },
        FormatChange { "WordOnSignedByte", SignedByte, Width(1), SignedWord },
        FormatChange { "WordOnUnsignedByte", UnsignedByte, Width(1), UnsignedWord },
        FormatChange { "ByteOnSignedWord", SignedWord, Width(0), SignedByte },
        FormatChange { "ByteOnUnsignedWord", UnsignedWord, Width(0), UnsignedByte },
        FormatChange { "DoubleWordOnSignedByte", SignedByte, Width(2), DoubleWord },
        FormatChange { "DoubleWordOnSignedWord", SignedWord, Width(2), DoubleWord },
        FormatChange { "WordOnDoubleWord", DoubleWord, Width(1), SignedWord },
        FormatChange { "ByteOnDoubleWord", DoubleWord, Width(0), SignedByte },
        FormatChange { "QuadWordOnDoubleWord", DoubleWord, Width(3), SignedQuadWord },
        FormatChange { "QuadWordOnUnsignedWord", UnsignedWord, Width(3), UnsignedQuadWord },
        FormatChange {
            "UnsignedOnSignedQuadWord", SignedQuadWord, Signedness(false), UnsignedQuadWord },
        FormatChange {
            "SignedOnUnsignedQuadWord", UnsignedQuadWord, Signedness(true), SignedQuadWord },
        FormatChange { "DoubleWordOnSignedQuadWord", SignedQuadWord, Width(2), DoubleWord },
        FormatChange { "ByteOnUnsignedQuadWord", UnsignedQuadWord, Width(0), UnsignedByte }),
    [](const auto& info) { return RowName(info.param.name); });

// --- the Options marks follow the two flags ---

struct OptionFlags {
    const char* name;
    bool confirmBeforeExit;
    bool saveSettingsOnExit;
    Mark confirmExit;
    Mark saveOnExit;
};

class MainMenuOptionsTest : public MenuTest, public testing::WithParamInterface<OptionFlags> { };

// SetUp clears both flags before every row. They are set here, before Open, so that the items
// built when the window opens reflect them. Save settings now must stay plain whatever the flags
// are.
TEST_P(MainMenuOptionsTest, BuildItemsMarksTheFlags)
{
    ConfirmBeforeExit = GetParam().confirmBeforeExit;
    SaveSettingsOnExit = GetParam().saveSettingsOnExit;
    ASSERT_NO_FATAL_FAILURE(Open(MakeNumber<SignedWordNumber>()));
    const winsys::MenuHandle menu = window->Menu()->Menu();
    EXPECT_EQ(MarkOf(menu, ids::ConfirmExitCommand), GetParam().confirmExit);
    EXPECT_EQ(MarkOf(menu, ids::SaveSettingsOnExitCommand), GetParam().saveOnExit);
    EXPECT_EQ(MarkOf(menu, ids::SaveSettingsNowCommand), Mark::Plain);
}

INSTANTIATE_TEST_SUITE_P(BothFlags, MainMenuOptionsTest,
    testing::Values(OptionFlags { "NeitherOn", false, false, P, P },
        OptionFlags { "ConfirmOn", true, false, C, P },
        OptionFlags { "SaveOnExitOn", false, true, P, C },
        OptionFlags { "BothOn", true, true, C, C }),
    [](const auto& info) { return RowName(info.param.name); });

// --- items that are not there ---

struct MissingItem {
    const char* name;
    std::function<void(MenuWrapper&)> act;
    Codes codes;
};

class MainMenuMissingItemTest : public MenuTest,
                                public testing::WithParamInterface<MissingItem> { };

// Each row calls the main menu through MenuWrapper and expects one code 8 for each item the menu
// bar lacks. The marks compared afterwards show that a failed call changes nothing. The last row
// uses an existing item and expects no codes.
TEST_P(MainMenuMissingItemTest, IsReportedAndChangesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeNumber<UnsignedWordNumber>()));
    const winsys::MenuHandle menu = window->Menu()->Menu();
    // Read before the row acts, because ItemThatExists unchecks Confirm exit. SetUp left
    // ConfirmBeforeExit false, so that item was already unchecked and must still compare equal.
    const Mark confirm = MarkOf(menu, ids::ConfirmExitCommand);
    GetParam().act(*window->Menu());
    EXPECT_EQ(Recorder().TakeCodes(), GetParam().codes);
    EXPECT_EQ(FormatMarksOf(menu), UnsignedWord.marks);
    EXPECT_EQ(MarkOf(menu, ids::ConfirmExitCommand), confirm);
}

INSTANTIATE_TEST_SUITE_P(ById, MainMenuMissingItemTest,
    testing::Values(
        MissingItem { "EnableUnknownId", [](MenuWrapper& m) { m.EnableItem(999, false); }, { 8 } },
        MissingItem { "CheckUnknownId", [](MenuWrapper& m) { m.CheckItem(999, true); }, { 8 } },
        MissingItem { "CheckContextMenuCopy",
            [](MenuWrapper& m) { m.CheckItem(ids::FieldCopyCommand, true); }, { 8 } },
        MissingItem { "EachMissingOneReported",
            [](MenuWrapper& m) {
                // Two missing ids in one row give two codes, one for each call, in call order.
                m.CheckItem(998, true);
                m.EnableItem(999, true);
            },
            { 8, 8 } },
        MissingItem { "ItemThatExists",
            [](MenuWrapper& m) { m.CheckItem(ids::ConfirmExitCommand, false); }, {} }),
    [](const auto& info) { return RowName(info.param.name); });

// --- a window without a menu bar ---

struct MenulessCase {
    const char* name;
    NumberClass number;
    Codes atBuild; // 9, then 8 for each item BuildItems touches
};

class MainMenuWithoutMenuBarTest : public MenuTest,
                                   public testing::WithParamInterface<MenulessCase> { };

// MenulessMainDialog is the main template with menuId 0. The MainMenu wrapper still exists, but
// its handle is null. Afterwards MarkSignedness reports three 8s, MarkWidth six and
// UpdatePasteItem one.
TEST_P(MainMenuWithoutMenuBarTest, ReportsNineThenEightForEveryItem)
{
    ASSERT_NO_FATAL_FAILURE(Open(GetParam().number.make(), MenulessMainDialog));
    ASSERT_NE(window->Menu(), nullptr);
    EXPECT_EQ(window->Menu()->Menu(), nullptr);
    EXPECT_EQ(Recorder().TakeCodes(), GetParam().atBuild);

    window->Menu()->MarkSignedness(true);
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ 8, 8, 8 }));
    window->Menu()->MarkWidth(1);
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ 8, 8, 8, 8, 8, 8 }));
    window->Menu()->UpdatePasteItem();
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ 8 }));
}

// After the 9, building reports five 8s for most classes and seven for DoubleWord.
INSTANTIATE_TEST_SUITE_P(ByWidth, MainMenuWithoutMenuBarTest,
    testing::Values(MenulessCase { "Byte", SignedByte, { 9, 8, 8, 8, 8, 8 } },
        MenulessCase { "UnsignedWord", UnsignedWord, { 9, 8, 8, 8, 8, 8 } },
        MenulessCase { "DoubleWord", DoubleWord, { 9, 8, 8, 8, 8, 8, 8, 8 } },
        MenulessCase { "UnsignedQuadWord", UnsignedQuadWord, { 9, 8, 8, 8, 8, 8 } }),
    [](const auto& info) { return RowName(info.param.name); });

} // namespace
