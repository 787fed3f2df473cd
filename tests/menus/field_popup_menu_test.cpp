// The fields' context menus: their items, texts cut to their buffers, the
// faults while building and destroying them (every step still runs), the
// position they open at and where the chosen command goes. Also the Paste
// item of every menu, which follows the clipboard.

#include "menu_test_fixture.h"

#include "menus/binary_field_popup_menu.h"
#include "menus/field_popup_menu.h"
#include "number/current_number.h"
#include "popup_probe.h"
#include "recorder.h"
#include "test_resources.h"
#include "winsys/faults.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>

#include <functional>
#include <optional>
#include <string>

namespace {

// Table rows show as their names in the test output.
template <class Row>
requires requires(const Row& row)
{
    // Any row type with a name member qualifies.
    row.name;
}
// Found by googletest when it prints a parameter, so failures name the row.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.name;
}

using winsys::Fault;

enum class Kind { Field, BinaryField };

// Picks the menu class by kind. Both are made through MakeMenu, which the test further down shows
// builds the items once.
std::unique_ptr<FieldPopupMenu> MakePopup(Kind kind, WindowObject& owner)
{
    if (kind == Kind::BinaryField)
        return MakeMenu<BinaryFieldPopupMenu>(owner);
    return MakeMenu<FieldPopupMenu>(owner);
}

// googletest's name generator needs a std::string; each row name must be unique and made of
// letters, digits or underscores.
std::string RowName(const char* name)
{
    return name;
}

class FieldPopupMenuTest : public MenuTest {
protected:
    // Each test starts on a signed word holding 0x1234. Codes recorded while opening are
    // discarded, so each test sees only its own.
    void SetUp() override
    {
        MenuTest::SetUp();
        auto number = std::make_unique<SignedWordNumber>();
        number->FromHexadecimal("1234");
        ASSERT_NO_FATAL_FAILURE(Open(std::move(number)));
        Recorder().TakeCodes();
    }

    // Shows the menu at the point of the hexadecimal field and closes it.
    PopupProbe ShowAndClose(FieldPopupMenu& menu, std::int16_t x = 3, std::int16_t y = 4)
    {
        PopupProbe probe;
        probe.Arm();
        menu.ShowAt(x, y);
        probe.Settle();
        return probe;
    }

    // The hexadecimal field owns every popup made here and answers its commands.
    WindowObject& Owner() const { return window->Hexadecimal(); }
};

// --- the items ---

struct ItemsCase {
    const char* name;
    Kind kind;
    // Resource set the menu texts are loaded from while the menu is built.
    const winsys::ResourceSet& (*resources)();
    ClipboardHolds clipboard;
    std::vector<PopupItem> items;
};

class FieldPopupMenuItemsTest : public FieldPopupMenuTest,
                                public testing::WithParamInterface<ItemsCase> { };

TEST_P(FieldPopupMenuItemsTest, ShowsItsItems)
{
    std::unique_ptr<FieldPopupMenu> menu;
    {
        // The resources are in use only inside this block, while the menu is built; showing it
        // later uses the texts already loaded.
        UsingResources resources(GetParam().resources());
        menu = MakePopup(GetParam().kind, Owner());
    }
    PutOnClipboard(GetParam().clipboard);
    const PopupProbe probe = ShowAndClose(*menu);
    ASSERT_TRUE(probe.Opened());
    EXPECT_EQ(probe.Items(), GetParam().items);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// Paste is greyed when the clipboard is empty or holds only a picture. The binary menu adds a
// separator and the bit-mask item. With the long texts, Copy and Paste are cut to six characters,
// as in "&Copy ", and the twelve characters of "Bit &mask..." fit whole.
INSTANTIATE_TEST_SUITE_P(ByFieldAndClipboard, FieldPopupMenuItemsTest,
    testing::Values(ItemsCase { "FieldWithText", Kind::Field, TestResources, ClipboardHolds::Text,
                        { Item("&Copy"), Item("&Paste") } },
        ItemsCase { "FieldWithEmptyClipboard", Kind::Field, TestResources, ClipboardHolds::Nothing,
            { Item("&Copy"), Item("&Paste", false) } },
        ItemsCase { "FieldWithPictureOnly", Kind::Field, TestResources, ClipboardHolds::ImageOnly,
            { Item("&Copy"), Item("&Paste", false) } },
        ItemsCase { "BinaryFieldWithText", Kind::BinaryField, TestResources, ClipboardHolds::Text,
            { Item("&Copy"), Item("&Paste"), Separator(), Item("Bit &mask...") } },
        ItemsCase { "BinaryFieldWithEmptyClipboard", Kind::BinaryField, TestResources,
            ClipboardHolds::Nothing,
            { Item("&Copy"), Item("&Paste", false), Separator(), Item("Bit &mask...") } },
        ItemsCase { "FieldTextsCutToSixCharacters", Kind::Field, LongMenuTextResources,
            ClipboardHolds::Text, { Item("&Copy "), Item("&Paste") } },
        ItemsCase { "BitMaskTextCutToTwelveCharacters", Kind::BinaryField, LongMenuTextResources,
            ClipboardHolds::Text,
            { Item("&Copy "), Item("&Paste"), Separator(), Item("Bit &mask...") } }),
    [](const auto& info) { return RowName(info.param.name); });

// --- faults while building: reported with 10, and every step still runs ---

struct BuildFault {
    const char* name;
    Kind kind;
    // A count of -1 makes every call fail.
    std::vector<std::pair<Fault, int>> faults; // fault, times
    // Codes expected while building, one for each step that failed.
    Codes atBuild;
    std::vector<PopupItem> items; // empty: the menu has no items
    Codes atDestroy;
};

class FieldPopupMenuBuildFaultTest : public FieldPopupMenuTest,
                                     public testing::WithParamInterface<BuildFault> { };

TEST_P(FieldPopupMenuBuildFaultTest, ReportsEachFailedStepAndGoesOn)
{
    const BuildFault& row = GetParam();
    PutOnClipboard(ClipboardHolds::Text);
    // Faults are armed only around construction, so showing and destroying run without them.
    for (const auto& [fault, times] : row.faults)
        winsys::ArmFault(fault, times);
    std::unique_ptr<FieldPopupMenu> menu = MakePopup(row.kind, Owner());
    winsys::DisarmAllFaults();
    EXPECT_EQ(Recorder().TakeCodes(), row.atBuild);

    // When no items are expected the menu is not opened; each command id is checked to be absent
    // from its handle.
    if (row.items.empty()) {
        for (int id : { ids::FieldCopyCommand, ids::FieldPasteCommand, ids::FieldBitMaskCommand })
            EXPECT_EQ(MarkOf(menu->Menu(), id), Mark::Missing) << "item " << id;
    } else {
        const PopupProbe probe = ShowAndClose(*menu);
        EXPECT_TRUE(probe.Opened());
        EXPECT_EQ(probe.Items(), row.items);
    }
    // Codes from showing are dropped, so that only what destruction reports is compared.
    Recorder().TakeCodes();
    menu.reset();
    EXPECT_EQ(Recorder().TakeCodes(), row.atDestroy);
}

// A missing menu fails each append with 10: create plus Copy and Paste gives three, and the binary
// menu adds a separator and bit mask for five. Its later destruction reports 11. A text that fails
// to load leaves an empty item that is still appended; the separator loads no text, so a binary
// menu gives three codes. A failed append drops only that item. When the text and the item both
// fail, the two codes add up.
INSTANTIATE_TEST_SUITE_P(ByFault, FieldPopupMenuBuildFaultTest,
    testing::Values(
        // Without a menu nothing can be appended, and nothing destroyed.
        BuildFault { "FieldMenuCannotBeCreated", Kind::Field, { { Fault::MenuCreate, 1 } },
            { 10, 10, 10 }, {}, { 11 } },
        BuildFault { "BinaryFieldMenuCannotBeCreated", Kind::BinaryField,
            { { Fault::MenuCreate, 1 } }, { 10, 10, 10, 10, 10 }, {}, { 11 } },
        BuildFault { "FirstTextCannotBeLoaded", Kind::Field, { { Fault::StringLoad, 1 } }, { 10 },
            { Item(""), Item("&Paste") }, {} },
        BuildFault { "NoTextCanBeLoaded", Kind::BinaryField, { { Fault::StringLoad, -1 } },
            { 10, 10, 10 }, { Item(""), Item(""), Separator(), Item("") }, {} },
        BuildFault { "FirstItemCannotBeAppended", Kind::Field, { { Fault::MenuAppend, 1 } }, { 10 },
            { Item("&Paste") }, {} },
        BuildFault { "FirstItemOfBinaryMenuCannotBeAppended", Kind::BinaryField,
            { { Fault::MenuAppend, 1 } }, { 10 },
            { Item("&Paste"), Separator(), Item("Bit &mask...") }, {} },
        BuildFault { "NothingCanBeAppended", Kind::BinaryField, { { Fault::MenuAppend, -1 } },
            { 10, 10, 10, 10 }, {}, {} },
        BuildFault { "TextAndItemBothFail", Kind::Field,
            { { Fault::StringLoad, 1 }, { Fault::MenuAppend, 1 } }, { 10, 10 }, { Item("&Paste") },
            {} }),
    [](const auto& info) { return RowName(info.param.name); });

// --- a menu that cannot be destroyed ---

class FieldPopupMenuDestroyTest : public FieldPopupMenuTest,
                                  public testing::WithParamInterface<Kind> { };

TEST_P(FieldPopupMenuDestroyTest, ReportsElevenAndGoesAnyway)
{
    std::unique_ptr<FieldPopupMenu> menu = MakePopup(GetParam(), Owner());
    // The handle is taken before reset, so the menu can still be looked at once its wrapper is
    // gone.
    const winsys::MenuHandle handle = menu->Menu();
    ASSERT_NE(handle, nullptr);
    winsys::ArmFault(Fault::MenuDestroy, 1);
    menu.reset();
    EXPECT_EQ(Recorder().TakeCodes(), Codes({ 11 }));
    // The menu is still there; the test releases it.
    EXPECT_EQ(MarkOf(handle, ids::FieldCopyCommand), Mark::Plain);
    // True here shows the handle was still a live menu after the failed destruction.
    EXPECT_TRUE(winsys::DestroyMenu(handle));
}

INSTANTIATE_TEST_SUITE_P(BothKinds, FieldPopupMenuDestroyTest,
    testing::Values(Kind::Field, Kind::BinaryField),
    [](const auto& info) { return info.param == Kind::Field ? "Field" : "BinaryField"; });

// --- where the menu opens, and where its command goes ---

TEST_F(FieldPopupMenuTest, OpensAtThePointOfTheOwnersClientArea)
{
    std::unique_ptr<FieldPopupMenu> menu = MakePopup(Kind::Field, Owner());
    const QLineEdit* edit = EditWidgetOf(Owner());
    ASSERT_NE(edit, nullptr);
    // A second point besides (3, 4) shows the offset is mapped through the edit control's
    // position, not just its origin.
    for (const QPoint point : { QPoint(3, 4), QPoint(20, 7) }) {
        const PopupProbe probe = ShowAndClose(
            *menu, static_cast<std::int16_t>(point.x()), static_cast<std::int16_t>(point.y()));
        ASSERT_TRUE(probe.Opened());
        EXPECT_EQ(probe.Position(), edit->mapToGlobal(point));
    }
}

TEST_F(FieldPopupMenuTest, ChosenCommandReachesTheOwner)
{
    // Copy answered by the hexadecimal field puts the number in hexadecimal
    // on the clipboard; in any other field it would be another text.
    std::unique_ptr<FieldPopupMenu> menu = MakePopup(Kind::Field, Owner());
    PopupProbe probe;
    // The item to pick is set before arming, so it is chosen as soon as the menu opens.
    probe.Choose("&Copy");
    probe.Arm();
    menu->ShowAt(3, 4);
    probe.Settle();
    ASSERT_TRUE(probe.Opened());
    // "1234" is the value set in SetUp, as the hexadecimal field writes it.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "1234");
}

TEST_F(FieldPopupMenuTest, MakeMenuBuildsTheItemsOnceInTheMostDerivedClass)
{
    // Counts the calls of the virtual BuildItems. One build, with the bit-mask item present, shows
    // that MakeMenu called the override once and the base build still ran.
    struct CountingMenu : BinaryFieldPopupMenu {
        using BinaryFieldPopupMenu::BinaryFieldPopupMenu;
        void BuildItems() override
        {
            ++builds;
            BinaryFieldPopupMenu::BuildItems();
        }
        int builds = 0;
    };
    std::unique_ptr<CountingMenu> menu = MakeMenu<CountingMenu>(Owner());
    EXPECT_EQ(menu->builds, 1);
    EXPECT_EQ(MarkOf(menu->Menu(), ids::FieldBitMaskCommand), Mark::Plain);
}

// --- the Paste item of every menu follows the clipboard ---

enum class WhichMenu { Main, Field, BinaryField };

struct PasteCase {
    const char* name;
    WhichMenu menu;
    ClipboardHolds clipboard;
    // Expected mark of the Paste item after the update.
    Mark paste;
};

class PasteItemTest : public MenuTest, public testing::WithParamInterface<PasteCase> { };

TEST_P(PasteItemTest, UpdatePasteItemFollowsTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(Open(MakeNumber<SignedWordNumber>()));
    const PasteCase& row = GetParam();
    MenuWrapper* menu = window->Menu();
    // The main menu uses PasteCommand; both field menus share FieldPasteCommand.
    int pasteId = ids::PasteCommand;
    if (row.menu == WhichMenu::Field) {
        menu = window->Hexadecimal().ContextMenu.get();
        pasteId = ids::FieldPasteCommand;
    } else if (row.menu == WhichMenu::BinaryField) {
        menu = window->Binary().ContextMenu.get();
        pasteId = ids::FieldPasteCommand;
    }
    ASSERT_NE(menu, nullptr);
    // Start from the opposite state, so that a wrapper that leaves the
    // item alone fails.
    menu->EnableItem(pasteId, row.paste != Mark::Plain);
    PutOnClipboard(row.clipboard);
    // Text on the clipboard leaves Paste plain; an empty clipboard or a picture alone greys it.
    menu->UpdatePasteItem();
    EXPECT_EQ(MarkOf(menu->Menu(), pasteId), row.paste);
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

INSTANTIATE_TEST_SUITE_P(ByMenuAndClipboard, PasteItemTest,
    testing::Values(PasteCase { "MainMenuEmptyClipboard", WhichMenu::Main, ClipboardHolds::Nothing,
                        Mark::Greyed },
        PasteCase { "MainMenuText", WhichMenu::Main, ClipboardHolds::Text, Mark::Plain },
        PasteCase {
            "MainMenuPictureOnly", WhichMenu::Main, ClipboardHolds::ImageOnly, Mark::Greyed },
        PasteCase {
            "FieldMenuEmptyClipboard", WhichMenu::Field, ClipboardHolds::Nothing, Mark::Greyed },
        PasteCase { "FieldMenuText", WhichMenu::Field, ClipboardHolds::Text, Mark::Plain },
        PasteCase { "BinaryFieldMenuPictureOnly", WhichMenu::BinaryField, ClipboardHolds::ImageOnly,
            Mark::Greyed },
        PasteCase {
            "BinaryFieldMenuText", WhichMenu::BinaryField, ClipboardHolds::Text, Mark::Plain }),
    [](const auto& info) { return RowName(info.param.name); });

} // namespace
