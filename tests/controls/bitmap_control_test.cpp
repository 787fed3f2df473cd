// The bitmap control: its class, the texts that name its bitmap, what it
// paints over what lies beneath it, and the bitmap's life from the
// control's creation to its destruction.

#include "controls/bitmap_control.h"
#include "dialog_script.h"
#include "framework/dialog_object.h"
#include "recording_application.h"
#include "resources/ids.h"
#include "test_picture.h"
#include "winsys/faults.h"
#include "winsys/paint.h"
#include "winsys/qt/controls/class_window.h"
#include "winsys/qt/core/records.h"
#include "winsys/templates.h"
#include "winsys/window.h"
#include "winsys/window_class.h"

#include <QApplication>
#include <QPainter>

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

// The only bitmap the resources hold; every TextRow with loads true names it in some form.
constexpr int PictureId = 42;
// Identifier of the bitmap control in every dialog template; ControlIn looks it up by this.
constexpr int ControlId = 300;
// Template ids run upward from here, one per row of Texts in Texts' order, which TemplateOf relies
// on.
constexpr int FirstTemplate = 9100;

// Unchecked cast: the tests assume TheApplication() is a RecordingApplication. Its TakeCodes is
// called to collect the codes reported since the last call.
RecordingApplication& Application()
{
    return static_cast<RecordingApplication&>(*TheApplication());
}

struct TextRow {
    const char* name;
    const char* text;
    bool loads; // names bitmap 42, the one there is
};

// gtest prints a row as its name alone in failure messages.
void PrintTo(const TextRow& row, std::ostream* out)
{
    *out << row.name;
}

// Every loading row must reach 42: $2A is hexadecimal 42, 65578 is 65536 + 42 and -65494 is 42 -
// 65536, so only the low sixteen bits of the number count. Rows that do not load name 77, which
// has no bitmap, or a text that is not a whole number.
const TextRow Texts[] = {
    { "Decimal", "42", true },
    { "LeadingBlanks", "   42", true },
    { "PlusSign", "+42", true },
    { "Hexadecimal", "$2A", true },
    { "HexadecimalLowerCase", "$2a", true },
    { "ThreeByteForm", "\xFF\x2A\x00", true },
    { "LowSixteenBitsOfALargerNumber", "65578", true },
    { "NegativeNumberWrapsRound", "-65494", true },
    { "NumberWithoutABitmap", "77", false },
    { "NameWithoutABitmap", "about", false },
    { "DigitsWithSomethingAfter", "42x", false },
    { "Empty", "", false },
};

// Dialog FirstTemplate + i holds a bitmap control with the text of row i
// and an OK button; bitmap 42 is the test picture.
class TestResources {
public:
    // Builds one dialog per row of Texts. The image resource gets path.c_str(), so path is a
    // member and stays alive as long as the resources do.
    explicit TestResources(const TestPicture& picture)
        : path(picture.Path().toStdString())
    {
        bitmaps.push_back({ PictureId, path.c_str() });
        for (const TextRow& row : Texts) {
            // The custom kind with ids::BitmapClass makes this a bitmap control, and the row's
            // text is its text; OK is the default push button.
            controls.push_back({ {
                { winsys::ControlKind::Custom, ControlId, row.text, 10, 10, 20, 12, 0,
                    ids::BitmapClass },
                { winsys::ControlKind::DefaultPushButton, ids::Ok, "OK", 60, 40, 30, 14,
                    winsys::style::TabStop },
            } });
            // dialogs.size() before the push is this row's index, so the id is FirstTemplate +
            // index as TemplateOf expects. The template refers to controls.back(), which the deque
            // leaves in place as later rows are added.
            dialogs.push_back({ FirstTemplate + static_cast<int>(dialogs.size()), "Bitmap", 10, 10,
                100, 60, controls.back() });
        }
        set.dialogs = dialogs;
        set.bitmaps = bitmaps;
    }

    const winsys::ResourceSet& Set() const { return set; }

private:
    std::string path;
    std::vector<winsys::ImageResource> bitmaps;
    std::deque<std::array<winsys::ControlTemplate, 2>> controls; // stays put as it grows
    std::vector<winsys::DialogTemplate> dialogs;
    winsys::ResourceSet set;
};

// Linear search by row name. An unknown name yields 0, which no dialog in these resources has.
int TemplateOf(const char* rowName)
{
    for (std::size_t i = 0; i < std::size(Texts); ++i)
        if (std::string(Texts[i].name) == rowName)
            return FirstTemplate + static_cast<int>(i);
    return 0;
}

// The control keeps its bitmap handle in window word 0, the one word its class registers; 0 there
// means no bitmap.
winsys::BitmapHandle BitmapOf(winsys::WindowHandle control)
{
    return reinterpret_cast<winsys::BitmapHandle>(winsys::GetWindowWord(control, 0));
}

// The picture and resources are built once per suite. Each test swaps in these resources, restores
// the previous ones afterwards, and must leave the live-bitmap count as it found it.
class BitmapControlTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        picture = std::make_unique<TestPicture>();
        resources = std::make_unique<TestResources>(*picture);
    }
    static void TearDownTestSuite()
    {
        resources.reset();
        picture.reset();
    }

    void SetUp() override
    {
        ASSERT_FALSE(picture->Path().isEmpty());
        // The resources in use before this test, put back in TearDown.
        saved = winsys::Resources();
        winsys::UseResources(resources->Set());
        // Drops codes left over from earlier tests, so each test sees only its own.
        Application().TakeCodes();
        // Baseline for the leak check in TearDown and for the before + 1 expected while a control
        // is alive.
        liveBefore = winsys::LiveBitmapCount();
    }
    void TearDown() override
    {
        // Disarmed first, so a fault a test armed but never triggered does not carry over into
        // later tests.
        winsys::DisarmAllFaults();
        winsys::UseResources(saved);
        // Every control made by the test must be destroyed by now, and its bitmap deleted with it.
        EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore);
    }

    // Runs the script's steps against a new DialogObject without a parent, built from templateId;
    // the tests compare the result with ids::Ok or ids::Cancel.
    static int Run(DialogScript& script, int templateId)
    {
        return script.Run(std::make_unique<DialogObject>(nullptr, templateId));
    }
    // Finds the control through the dialog's window handle; the tests then read its window word or
    // its widget.
    static winsys::WindowHandle ControlIn(QWidget* dialog)
    {
        return winsys::ControlOf(DialogScript::HandleOf(dialog), ControlId);
    }

    static std::unique_ptr<TestPicture> picture;
    static std::unique_ptr<TestResources> resources;
    winsys::ResourceSet saved;
    int liveBefore = 0;
};

std::unique_ptr<TestPicture> BitmapControlTest::picture;
std::unique_ptr<TestResources> BitmapControlTest::resources;

// --- the class ---

TEST_F(BitmapControlTest, ClassIsRegisteredOnceWithItsAttributes)
{
    const winsys::WindowClass* registered = winsys::FindWindowClass(ids::BitmapClass);
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(registered->styles,
        winsys::class_style::HorizontalRedraw | winsys::class_style::VerticalRedraw |
            winsys::class_style::Global);
    // One word: room for the bitmap handle that BitmapOf reads.
    EXPECT_EQ(registered->windowWords, 1);
    EXPECT_FALSE(registered->hasIcon);
    EXPECT_TRUE(registered->arrowCursor);
    EXPECT_FALSE(registered->backgroundBrush);
    EXPECT_EQ(registered->procedure, &BitmapWindowProcedure);
    // The class already exists, so registering it again fails.
    EXPECT_FALSE(RegisterBitmapControl());
}

// --- the text names the bitmap ---

class BitmapControlText : public BitmapControlTest, public testing::WithParamInterface<TextRow> { };

TEST_P(BitmapControlText, LoadsTheBitmapItNamesOrIsNotMade)
{
    const TextRow& row = GetParam();
    // Copied into locals so the [=] lambda carries plain values, not the fixture.
    const int before = liveBefore;
    const int width = picture->Width();
    const int height = picture->Height();
    DialogScript script;
    // Rows that do not load get no steps, since their dialog never appears.
    if (row.loads)
        script
            .Then([=](QWidget* dialog) {
                winsys::WindowHandle control = ControlIn(dialog);
                ASSERT_NE(control, nullptr);
                winsys::BitmapHandle bitmap = BitmapOf(control);
                ASSERT_NE(bitmap, nullptr);
                EXPECT_EQ(winsys::BitmapSize(bitmap).width, width);
                EXPECT_EQ(winsys::BitmapSize(bitmap).height, height);
                // Exactly one bitmap more than at the start: the control's.
                EXPECT_EQ(winsys::LiveBitmapCount(), before + 1);
            })
            .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Return); });
    const int code = Run(script, TemplateOf(row.name));
    if (row.loads) {
        EXPECT_EQ(code, ids::Ok);
        EXPECT_TRUE(Application().TakeCodes().empty());
    } else {
        // The dialog cannot be made: the application reports it and answers Cancel.
        EXPECT_EQ(code, ids::Cancel);
        // One code, -1, and nothing else.
        EXPECT_EQ(Application().TakeCodes(), std::vector<std::int16_t> { -1 });
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, BitmapControlText, testing::ValuesIn(Texts),
    [](const testing::TestParamInfo<TextRow>& info) { return std::string(info.param.name); });

// --- the bitmap's life ---

TEST_F(BitmapControlTest, DestroyingTheDialogDeletesTheBitmapAndOpeningAgainLoadsItAnew)
{
    const int before = liveBefore;
    // Three runs: each must load a new bitmap and delete it when the dialog goes, so the count
    // returns to before after every run instead of growing.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        DialogScript script;
        script
            .Then([before](QWidget* dialog) {
                EXPECT_NE(BitmapOf(ControlIn(dialog)), nullptr);
                EXPECT_EQ(winsys::LiveBitmapCount(), before + 1);
            })
            .Then([](QWidget* dialog) { dialog->close(); });
        EXPECT_EQ(Run(script, TemplateOf("Decimal")), ids::Cancel);
        // Run has returned and the dialog is gone, and its bitmap with it.
        EXPECT_EQ(winsys::LiveBitmapCount(), before);
    }
}

TEST_F(BitmapControlTest, ABitmapThatCannotBeLoadedStopsOnlyThatCreation)
{
    // Armed with 1, the fault makes this first dialog's load fail; the second run shows that the
    // next load still works.
    winsys::ArmFault(winsys::Fault::BitmapLoad, 1);
    DialogScript failing;
    EXPECT_EQ(Run(failing, TemplateOf("Decimal")), ids::Cancel);
    EXPECT_EQ(Application().TakeCodes(), std::vector<std::int16_t> { -1 });
    // The failed creation leaves no bitmap behind.
    EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore);

    DialogScript working;
    working.Then([](QWidget* dialog) { EXPECT_NE(BitmapOf(ControlIn(dialog)), nullptr); })
        .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Ok); });
    EXPECT_EQ(Run(working, TemplateOf("Decimal")), ids::Ok);
    EXPECT_TRUE(Application().TakeCodes().empty());
}

// --- what it paints ---

// The colour a pixel of the control shows: the stretched picture's own,
// black or white, whatever lies beneath.
QRgb Expected(const TestPicture& picture, QSize control, int x, int y)
{
    // Maps a control pixel back to the picture by integer scaling. At twice the size, control
    // pixel 5 maps to 5 * w / (2 * w) = 2. At half of an even width, pixel 3 maps to 6. A pixel
    // that is not IsBlack is expected white.
    const int px = x * picture.Width() / control.width();
    const int py = y * picture.Height() / control.height();
    return picture.IsBlack(px, py) ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
}

struct ScaleRow {
    const char* name;
    int numerator;
    int denominator;
};

// A control's size is the picture's width and height times numerator / denominator, rounded down.
const ScaleRow Scales[] = {
    { "NaturalSize", 1, 1 },
    { "TwiceTheSize", 2, 1 },
    { "ThreeTimesTheSize", 3, 1 },
    { "HalfTheSize", 1, 2 },
};

struct BackgroundRow {
    const char* name;
    QRgb colour;
};

const BackgroundRow Backgrounds[] = {
    { "Grey", qRgb(0xC0, 0xC0, 0xC0) },
    { "Red", qRgb(0xE0, 0x20, 0x30) },
    // A dark desktop's window colour: the picture stays legible on it.
    { "Dark", qRgb(0x35, 0x35, 0x35) },
};

struct PaintCase {
    ScaleRow scale;
    BackgroundRow background;
};

void PrintTo(const ScaleRow& row, std::ostream* out)
{
    *out << row.name;
}
void PrintTo(const PaintCase& row, std::ostream* out)
{
    *out << row.scale.name << " over " << row.background.name;
}

// Pairs every scale with every background: 4 × 3 = 12 cases.
std::vector<PaintCase> PaintCases()
{
    std::vector<PaintCase> cases;
    for (const ScaleRow& scale : Scales)
        for (const BackgroundRow& background : Backgrounds)
            cases.push_back({ scale, background });
    return cases;
}

class BitmapControlPaint : public BitmapControlTest,
                           public testing::WithParamInterface<PaintCase> { };

// In a dialog: the picture stretched to the control exactly, on its own
// white ground whatever the dialog's background, and nothing drawn beyond
// the control. Fault pinned: ANDed onto a dark background the picture
// vanished.
TEST_P(BitmapControlPaint, ShowsThePictureOnItsOwnGroundOverTheDialogsBackground)
{
    // Copied; the lambda captures it by reference, and it runs inside Run while this body is still
    // on the stack.
    const PaintCase paint = GetParam();
    const TestPicture& shown = *picture;
    DialogScript script;
    script
        .Then([&](QWidget* dialog) {
            QWidget* control = ControlIn(dialog)->widget;
            control->resize(shown.Width() * paint.scale.numerator / paint.scale.denominator,
                shown.Height() * paint.scale.numerator / paint.scale.denominator);
            // The dialog's Window colour is what lies around and beneath the control.
            QPalette palette = dialog->palette();
            palette.setColor(QPalette::Window, QColor::fromRgb(paint.background.colour));
            dialog->setPalette(palette);

            // Two pixels of dialog around the control are grabbed as well, so anything drawn
            // beyond the control shows up as a pixel that is not the background colour.
            constexpr int Margin = 2;
            // The control's rectangle in dialog coordinates.
            const QRect area(control->mapTo(dialog, QPoint(0, 0)), control->size());
            const QImage shot = dialog->grab(area.adjusted(-Margin, -Margin, Margin, Margin))
                                    .toImage()
                                    .convertToFormat(QImage::Format_RGB32);
            // The grab must not be cut off at the dialog's edge, or the loop would compare the
            // wrong places.
            ASSERT_EQ(shot.size(), area.size() + QSize(2 * Margin, 2 * Margin));
            int wrong = 0;
            for (int y = 0; y < shot.height(); ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QPoint inControl(x - Margin, y - Margin);
                    const QRgb expected = control->rect().contains(inControl)
                        ? Expected(shown, control->size(), inControl.x(), inControl.y())
                        : paint.background.colour;
                    // wrong counts every mismatch, but only the first five are reported.
                    if (shot.pixel(x, y) != (expected | 0xFF000000u) && wrong++ < 5)
                        ADD_FAILURE() << "pixel " << inControl.x() << "," << inControl.y()
                                      << " of the control is " << std::hex << shot.pixel(x, y)
                                      << ", not " << expected;
                }
            EXPECT_EQ(wrong, 0);
        })
        .Then([](QWidget* dialog) { DialogScript::PressKey(dialog, Qt::Key_Escape); });
    // Escape cancels the dialog, so Run answers ids::Cancel.
    EXPECT_EQ(Run(script, TemplateOf("Decimal")), ids::Cancel);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapControlPaint, testing::ValuesIn(PaintCases()),
    [](const testing::TestParamInfo<PaintCase>& info) {
        // For example TwiceTheSize_OverRed.
        return std::string(info.param.scale.name) + "_Over" + info.param.background.name;
    });

// --- the window procedure on its own ---

// A window of the class without a dialog around it: its client area is a
// bare widget, its paint context a painter on a canvas of our own.
class BitmapWindow {
public:
    // Fills a WindowRecord by hand instead of through a dialog: the surface is both widget and
    // client area, the procedure is the class's, and its one window word starts at 0.
    BitmapWindow(QSize size)
    {
        surface.resize(size);
        record.kind = winsys::RecordKind::Custom;
        record.widget = &surface;
        record.client = &surface;
        record.procedure = &BitmapWindowProcedure;
        record.words.assign(1, 0);
    }
    // The record's address serves as the window handle.
    winsys::WindowHandle Handle() { return &record; }
    winsys::MessageResult Create(const char* text)
    {
        // The text pointer travels in the message's third field as an integer; nullptr becomes 0.
        return winsys::SendMessage(
            Handle(), { winsys::msg::NonClientCreate, 0, reinterpret_cast<std::intptr_t>(text) });
    }
    void Destroy() { winsys::SendMessage(Handle(), { winsys::msg::Destroy, 0, 0 }); }
    // Paints onto canvas as the window system does for a paint event.
    void PaintOnto(QImage& canvas)
    {
        QPainter painter(&canvas);
        // The painter is registered only while the message is handled, and the window has none
        // afterwards; APaintMessageOutsideAPaintEventDrawsNothingAndKeepsTheBitmap tests that
        // state.
        winsys::SetCurrentPainter(Handle(), &painter);
        winsys::SendMessage(Handle(), { winsys::msg::Paint, 0, 0 });
        winsys::SetCurrentPainter(Handle(), nullptr);
    }

private:
    QWidget surface;
    winsys::WindowRecord record;
};

// Every pixel a different colour, so that a pixel taken from the wrong
// place, or letting the canvas show through, shows.
QImage PatternedCanvas(QSize size)
{
    // Colour from the coordinates: pixel 1,2 gets red 48, green 113 and blue 101.
    QImage canvas(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            canvas.setPixel(
                x, y, qRgb((x * 37 + 11) % 256, (y * 53 + 7) % 256, (x * y * 5 + 91) % 256));
    return canvas;
}

TEST_F(BitmapControlTest, CreationStoresTheBitmapAndAnswersItsHandle)
{
    BitmapWindow window(QSize(10, 10));
    const winsys::MessageResult answer = window.Create("42");
    // A nonzero answer is the bitmap handle, the same value the procedure stored in word 0.
    EXPECT_NE(answer, 0);
    EXPECT_EQ(static_cast<std::uintptr_t>(answer), winsys::GetWindowWord(window.Handle(), 0));
    EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore + 1);
    window.Destroy();
    EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore);
}

TEST_F(BitmapControlTest, CreationWithoutABitmapAnswersZero)
{
    // nullptr stands for no text at all. Each text must leave word 0 at 0 and no bitmap alive.
    for (const char* text : { "77", "about", "", static_cast<const char*>(nullptr) }) {
        SCOPED_TRACE(text ? text : "(no text)");
        BitmapWindow window(QSize(10, 10));
        EXPECT_EQ(window.Create(text), 0);
        EXPECT_EQ(winsys::GetWindowWord(window.Handle(), 0), 0u);
        window.Destroy();
        EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore);
    }
}

class BitmapWindowPaint : public BitmapControlTest,
                          public testing::WithParamInterface<ScaleRow> { };

TEST_P(BitmapWindowPaint, CopiesThePictureStretchedOverTheWholeClientArea)
{
    const QSize size(picture->Width() * GetParam().numerator / GetParam().denominator,
        picture->Height() * GetParam().numerator / GetParam().denominator);
    BitmapWindow window(size);
    ASSERT_NE(window.Create("42"), 0);
    QImage canvas = PatternedCanvas(size);
    window.PaintOnto(canvas);
    int wrong = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb expected = Expected(*picture, size, x, y);
            // Only the first five mismatches are reported; wrong still counts them all.
            if (canvas.pixel(x, y) != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << canvas.pixel(x, y) << ", not " << expected;
        }
    EXPECT_EQ(wrong, 0);
    window.Destroy();
}

INSTANTIATE_TEST_SUITE_P(Sizes, BitmapWindowPaint, testing::ValuesIn(Scales),
    [](const testing::TestParamInfo<ScaleRow>& info) { return std::string(info.param.name); });

TEST_F(BitmapControlTest, PaintingTwiceLooksTheSameAsOnce)
{
    const QSize size(picture->Width() * 2, picture->Height() * 2);
    BitmapWindow window(size);
    ASSERT_NE(window.Create("42"), 0);
    QImage once = PatternedCanvas(size);
    window.PaintOnto(once);
    // The second paint goes over the first one's result, so painting that depends on the pixels
    // beneath would change it.
    QImage twice = once;
    window.PaintOnto(twice);
    EXPECT_EQ(once, twice);
    window.Destroy();
}

TEST_F(BitmapControlTest, APaintMessageOutsideAPaintEventDrawsNothingAndKeepsTheBitmap)
{
    BitmapWindow window(QSize(8, 8));
    ASSERT_NE(window.Create("42"), 0);
    const std::uintptr_t bitmap = winsys::GetWindowWord(window.Handle(), 0);
    // Without a current painter there is nothing to paint on: the message answers 0 and word 0
    // keeps the bitmap.
    EXPECT_EQ(winsys::SendMessage(window.Handle(), { winsys::msg::Paint, 0, 0 }), 0);
    EXPECT_EQ(winsys::GetWindowWord(window.Handle(), 0), bitmap);
    EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore + 1);
    window.Destroy();
}

} // namespace
