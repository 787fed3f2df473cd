// The About box: a plain dialog on template 909 whose picture comes from the
// bitmap control registered at start.

#include "dialog_script.h"
#include "framework/dialog_object.h"
#include "recording_application.h"
#include "resources/ids.h"
#include "winsys/paint.h"
#include "winsys/qt/core/records.h"
#include "winsys/window.h"

#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QStyle>

#include <gtest/gtest.h>

#include <string>

namespace {

// The cast is unchecked; it relies on the test program having installed a RecordingApplication.
RecordingApplication& Application()
{
    return static_cast<RecordingApplication&>(*TheApplication());
}

// Returns the first control of the bitmap class, or null if the dialog has none.
winsys::WindowHandle BitmapControlOf(QWidget* dialog)
{
    for (winsys::WindowHandle control : DialogScript::HandleOf(dialog)->controls)
        if (control->className == ids::BitmapClass)
            return control;
    return nullptr;
}

// step ends the dialog, and endCode is what Run must return for that ending.
struct EndingRow {
    const char* name;
    DialogScript::Step step;
    int endCode;
};

void PrintTo(const EndingRow& row, std::ostream* out)
{
    *out << row.name;
}

// Enter ends the dialog as OK does; Escape and the close box both end it with Cancel.
const EndingRow Endings[] = {
    { "OkButton", [](QWidget* d) { DialogScript::Click(d, ids::Ok); }, ids::Ok },
    { "Enter", [](QWidget* d) { DialogScript::PressKey(d, Qt::Key_Return); }, ids::Ok },
    { "Escape", [](QWidget* d) { DialogScript::PressKey(d, Qt::Key_Escape); }, ids::Cancel },
    { "CloseBox", [](QWidget* d) { d->close(); }, ids::Cancel },
};

class AboutDialog : public testing::TestWithParam<EndingRow> {
protected:
    // Empties any codes recorded before this test, so the check after Run sees only this test's
    // codes.
    void SetUp() override { Application().TakeCodes(); }
};

TEST_P(AboutDialog, HoldsItsPictureWhileOpenAndFreesItWhenEnded)
{
    const int before = winsys::LiveBitmapCount();
    DialogScript script;
    script
        .Then([before](QWidget* dialog) {
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("About Larchwood Nubex"));
            winsys::WindowHandle control = BitmapControlOf(dialog);
            ASSERT_NE(control, nullptr);
            // The test reads the control's bitmap handle from window word 0 to check that the
            // picture is loaded at its full 118x100 size.
            const auto bitmap =
                reinterpret_cast<winsys::BitmapHandle>(winsys::GetWindowWord(control, 0));
            ASSERT_NE(bitmap, nullptr);
            EXPECT_EQ(winsys::BitmapSize(bitmap).width, 118);
            EXPECT_EQ(winsys::BitmapSize(bitmap).height, 100);
            // While the dialog is open, exactly one bitmap more is live; once it ends, however it
            // ends, the count returns to before.
            EXPECT_EQ(winsys::LiveBitmapCount(), before + 1);
        })
        .Then(GetParam().step);
    EXPECT_EQ(
        script.Run(std::make_unique<DialogObject>(nullptr, ids::AboutDialog)), GetParam().endCode);
    EXPECT_EQ(winsys::LiveBitmapCount(), before);
    EXPECT_TRUE(Application().TakeCodes().empty());
}

INSTANTIATE_TEST_SUITE_P(Endings, AboutDialog, testing::ValuesIn(Endings),
    [](const testing::TestParamInfo<EndingRow>& info) { return std::string(info.param.name); });

// Where the picture is shrunk to the control, a pixel may come from either
// neighbour of its exact source; it must agree with one of them.
bool AgreesWithPicture(const QImage& picture, QSize control, int x, int y, bool black)
{
    // The dx and dy values 0 and 1 sample the start and the middle of the source span that the
    // control pixel covers, clamped to the last source pixel. For example, with a picture 118 wide
    // in a control 59 wide, x = 10 samples source columns 20 and 21.
    for (const int dx : { 0, 1 })
        for (const int dy : { 0, 1 }) {
            const int px = std::min(
                (2 * x + dx) * picture.width() / (2 * control.width()), picture.width() - 1);
            const int py = std::min(
                (2 * y + dy) * picture.height() / (2 * control.height()), picture.height() - 1);
            if ((qGray(picture.pixel(px, py)) < 128) == black)
                return true;
        }
    return false;
}

// Black drawing on its own white ground, on the dialog's light background
// and on a dark one alike. Fault pinned: ANDed onto a dark desktop's
// background, the picture vanished.
TEST(AboutPicture, IsDrawnBlackOnItsOwnWhiteGroundOnAnyBackground)
{
    // The same picture, loaded separately to compare the drawing against.
    const QImage picture(QStringLiteral(":/nubex/about.png"));
    ASSERT_FALSE(picture.isNull());
    const QRgb black = qRgb(0, 0, 0);
    const QRgb white = qRgb(255, 255, 255);
    DialogScript script;
    script
        .Then([&](QWidget* dialog) {
            QWidget* control = BitmapControlOf(dialog)->widget;
            // The two backgrounds tried are the dialog's own window colour and a dark grey.
            for (const QColor background :
                { dialog->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35) }) {
                SCOPED_TRACE(background.name().toStdString());
                QPalette palette = dialog->palette();
                palette.setColor(QPalette::Window, background);
                dialog->setPalette(palette);
                // The grab is taken from the dialog over the control's area, so any background the
                // control fails to cover shows in the shot.
                const QImage shot =
                    dialog->grab(QRect(control->mapTo(dialog, QPoint(0, 0)), control->size()))
                        .toImage()
                        .convertToFormat(QImage::Format_RGB32);
                int blacks = 0;
                int wrong = 0;
                for (int y = 0; y < shot.height(); ++y)
                    for (int x = 0; x < shot.width(); ++x) {
                        const QRgb pixel = shot.pixel(x, y);
                        // Only exact black or exact white counts as right; any blended or
                        // background colour is counted as wrong.
                        const bool isBlack = pixel == black;
                        blacks += isBlack;
                        const bool right = (isBlack || pixel == white) &&
                            AgreesWithPicture(picture, control->size(), x, y, isBlack);
                        if (!right && wrong++ < 5)
                            ADD_FAILURE()
                                << "pixel " << x << "," << y << " is " << std::hex << pixel;
                    }
                EXPECT_EQ(wrong, 0);
                // Requiring some black pixels but not all of them makes a blank control fail, and
                // so does a solid black one.
                EXPECT_GT(blacks, 0);
                EXPECT_LT(blacks, shot.width() * shot.height());
            }
        })
        .Then([](QWidget* dialog) { DialogScript::Click(dialog, ids::Ok); });
    EXPECT_EQ(script.Run(std::make_unique<DialogObject>(nullptr, ids::AboutDialog)), ids::Ok);
}

// The program's icon stands inside the frame around the name and version,
// clear of its lines, however large the style draws its message icons, and
// the name, wider in this font than its box, ends before the icon begins.
TEST(AboutDialogLayout, IconStaysInsideTheFrameAroundNameAndVersion)
{
    // picture ends up in dialog coordinates: the pixmap's size is aligned within the label's
    // contents as the label aligns it, then offset by the label's position.
    QRect picture;
    QRect inside;
    int nameEnd = 0;
    DialogScript script;
    script
        .Then([&](QWidget* dialog) {
            const auto& controls = DialogScript::HandleOf(dialog)->controls;
            // The test takes the icon, the frame and the name by their positions 0, 2 and 3 in the
            // dialog's control list.
            auto* icon = qobject_cast<QLabel*>(controls.at(0)->widget);
            auto* frame = qobject_cast<QFrame*>(controls.at(2)->widget);
            ASSERT_NE(icon, nullptr);
            ASSERT_NE(frame, nullptr);
            const QSize size = icon->pixmap().deviceIndependentSize().toSize();
            ASSERT_FALSE(size.isEmpty());
            picture =
                QStyle::alignedRect(Qt::LeftToRight, icon->alignment(), size, icon->contentsRect())
                    .translated(icon->pos());
            // inside is the frame's area less its line width on every side, so an icon touching
            // the line fails.
            const int line = frame->frameWidth();
            inside = frame->geometry().adjusted(line, line, -line, -line);
            auto* name = qobject_cast<QLabel*>(controls.at(3)->widget);
            ASSERT_NE(name, nullptr);
            ASSERT_EQ(name->text(), "Larchwood Nubex");
            // Measures where the drawn text ends rather than where the label ends, so text wider
            // than its box still counts in full.
            nameEnd = name->x() + name->contentsRect().left() +
                name->fontMetrics().horizontalAdvance(name->text());
        })
        .Then([](QWidget* d) { DialogScript::Click(d, ids::Ok); });
    script.Run(std::make_unique<DialogObject>(nullptr, ids::AboutDialog));

    EXPECT_TRUE(inside.contains(picture))
        << "icon at " << picture.x() << "," << picture.y() << " size " << picture.width() << "x"
        << picture.height() << "; frame inside " << inside.x() << "," << inside.y() << " to "
        << inside.right() << "," << inside.bottom();
    EXPECT_LT(nameEnd, picture.left()) << "the name runs under the icon";
    EXPECT_TRUE(Application().TakeCodes().empty());
}

} // namespace
