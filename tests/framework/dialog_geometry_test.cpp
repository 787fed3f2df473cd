// Dialog units: a template's positions and sizes become pixels through the
// base units of the dialog's font (x * base width / 4, y * base height / 8).

#include "gui_support.h"

#include "winsys/dialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

#include <cctype>
#include <string>

namespace {

// The pinned font (DejaVu Sans, 12 pixels) has these base units; the first
// test below holds the machine to it.
constexpr int BaseWidth = 7;
// With these units a dialog-unit x of 8 becomes 8 * 7 / 4 = 14 pixels and a y of 6 becomes 6 * 14
// / 8 = 10, because integer division truncates.
constexpr int BaseHeight = 14;

// Position and size are each scaled on their own, so the size is truncated separately. For
// example, the name edit (52, 6, 80, 14) gives (91, 10, 140, 24).
QRect Expected(int x, int y, int width, int height)
{
    return QRect(
        x * BaseWidth / 4, y * BaseHeight / 8, width * BaseWidth / 4, height * BaseHeight / 8);
}

using DialogUnits = FrameworkTest;

TEST_F(DialogUnits, PinnedFontHasBaseUnitsOfSevenByFourteen)
{
    const QFontMetrics metrics(QApplication::font());
    // Adding 26 before dividing by 52 rounds half up: a total advance of 338 gives 364 / 52 = 7.
    const int alphabet = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // The average width of the 52 letters, rounded.
    EXPECT_EQ((alphabet + 26) / 52, BaseWidth);
    // The base height is the font's full line height, with no averaging.
    EXPECT_EQ(metrics.height(), BaseHeight);
}

class ControlGeometry : public FrameworkTest,
                        public testing::WithParamInterface<winsys::ControlTemplate> { };

TEST_P(ControlGeometry, PixelRectIsDialogUnitsScaledByBaseUnits)
{
    const winsys::ControlTemplate& control = GetParam();
    // One unowned demo dialog per control of DemoControls, so every kind in the template is
    // measured.
    DemoDialog dialog(journal, "dialog", nullptr, demo::DemoDialog);
    ASSERT_TRUE(dialog.Create());
    QWidget* widget = ControlWidget(dialog.Handle(), control.id);
    ASSERT_NE(widget, nullptr);
    const QRect expected = Expected(control.x, control.y, control.width, control.height);

    EXPECT_EQ(widget->geometry(), expected);
    // DialogUnitsToPixels maps corners, so its right and bottom are exclusive; subtracting 1 gives
    // the inclusive bottom-right corner that QRect's two-point constructor expects.
    const winsys::Rect mapped = winsys::DialogUnitsToPixels(dialog.Handle(),
        { control.x, control.y, control.x + control.width, control.y + control.height });
    EXPECT_EQ(QRect(QPoint(mapped.left, mapped.top), QPoint(mapped.right - 1, mapped.bottom - 1)),
        expected);
}

std::string ControlName(const testing::TestParamInfo<winsys::ControlTemplate>& info)
{
    // Indexed by the enum's value, so this list has to follow ControlKind's order.
    static constexpr const char* kinds[] = { "Edit", "PushButton", "DefaultPushButton", "CheckBox",
        "RadioButton", "LeftText", "CenteredText", "WrappedText", "GroupBox", "Icon", "BlackFrame",
        "Custom" };
    std::string name = kinds[static_cast<int>(info.param.kind)];
    std::string text;
    // Only letters and digits of the text are kept, so "&Name:" becomes "Name" and a null or empty
    // text adds nothing; the names come out as "LeftText_Name_90" or "Edit_10".
    for (const char* c = info.param.text; c && *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c)))
            text += *c;
    if (!text.empty())
        name += "_" + text;
    return name + "_" + std::to_string(info.param.id);
}

INSTANTIATE_TEST_SUITE_P(
    DemoDialog, ControlGeometry, testing::ValuesIn(demo::DemoControls), ControlName);

TEST_F(DialogUnits, WithoutDialogTheApplicationsFontCounts)
{
    // No window exists here, so none is active either.
    const winsys::Rect mapped = winsys::DialogUnitsToPixels(nullptr, { 4, 8, 44, 22 });
    const QRect expected = Expected(4, 8, 40, 14);
    EXPECT_EQ(QRect(QPoint(mapped.left, mapped.top), QPoint(mapped.right - 1, mapped.bottom - 1)),
        expected);
}

// Where a dialog's window goes: its template's position counts from the
// owner's client area, or from the screen's corner when it has no owner.
struct PlacementRow {
    const char* name;
    bool owned;
};

class DialogPlacement : public FrameworkTest, public testing::WithParamInterface<PlacementRow> { };

TEST_P(DialogPlacement, ClientAreaAndPositionFollowTheTemplate)
{
    // The main window exists in both rows so the screen state is the same; only the owned row
    // makes it the dialog's parent.
    application.makeMainWindow = [this] {
        return std::make_unique<DemoMainWindow>(journal, "main");
    };
    application.StartInstance();
    ASSERT_TRUE(ShowAndActivate(application.MainWindowHandle()));
    DemoDialog dialog(
        journal, "dialog", GetParam().owned ? application.MainWindow() : nullptr, demo::DemoDialog);
    ASSERT_TRUE(dialog.Create());
    ASSERT_TRUE(ShowAndActivate(dialog.Handle()));

    // Dialogs[0] is the DemoDialog template; its 200 by 120 units give a 350 by 210 pixel client
    // area.
    const winsys::DialogTemplate& demoTemplate = demo::Dialogs[0];
    const QRect area =
        Expected(demoTemplate.x, demoTemplate.y, demoTemplate.width, demoTemplate.height);
    const winsys::Rect client = winsys::ClientRect(dialog.Handle());
    EXPECT_EQ(client.right - client.left, area.width());
    EXPECT_EQ(client.bottom - client.top, area.height());

    winsys::Point origin { 0, 0 };
    if (GetParam().owned) {
        // The owner's client origin in screen coordinates, not its frame corner.
        origin = winsys::ClientToScreen(application.MainWindowHandle(), { 0, 0 });
    } else {
        const QPoint corner = QApplication::primaryScreen()->availableGeometry().topLeft();
        origin = { corner.x(), corner.y() };
    }
    // The template's (20, 16) adds (35, 28) pixels to the origin.
    EXPECT_EQ(WidgetOf(dialog.Handle())->pos(), QPoint(origin.x, origin.y) + area.topLeft());
}

// The rows' names become the test names.
INSTANTIATE_TEST_SUITE_P(Owners, DialogPlacement,
    testing::Values(PlacementRow { "without_owner_from_the_screen_corner", false },
        PlacementRow { "owned_from_the_owner_client_area", true }),
    [](const testing::TestParamInfo<PlacementRow>& info) { return std::string(info.param.name); });

} // namespace
