// The window system's painting services the bitmap control is written
// against: loading and deleting bitmaps, paint and memory contexts, and the
// stretched copy with its raster operations.

#include "test_picture.h"
#include "winsys/faults.h"
#include "winsys/paint.h"
#include "winsys/qt/controls/class_window.h"
#include "winsys/qt/core/records.h"
#include "winsys/templates.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Resource numbers for the test set: PictureId is listed with the test picture's file,
// MissingFileId is listed with a path that is never written, and UnlistedId is not in the set at
// all.
constexpr int PictureId = 42;
constexpr int MissingFileId = 43;
constexpr int UnlistedId = 44;

// Gives every pixel a colour worked out from its coordinates, so a pixel that is left alone, moved
// or overpainted differs from its neighbours; for example, pixel (1,0) gets red 32, green 17 and
// blue 9.
QImage PatternedCanvas(QSize size)
{
    QImage canvas(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            canvas.setPixel(x, y, qRgb((x * 29 + 3) % 256, (y * 71 + 17) % 256, (x + y) * 9 % 256));
    return canvas;
}

class PaintServices : public testing::Test {
protected:
    // Runs once for each suite built on this fixture. path and missing are static strings because
    // the bitmaps rows keep their c_str pointers, which stay valid only while those strings live
    // unchanged.
    static void SetUpTestSuite()
    {
        picture = std::make_unique<TestPicture>();
        path = picture->Path().toStdString();
        missing = path + ".missing";
        bitmaps[0] = { PictureId, path.c_str() };
        bitmaps[1] = { MissingFileId, missing.c_str() };
    }
    // Destroying the picture also destroys its QTemporaryDir, which removes the directory and the
    // PNG written into it.
    static void TearDownTestSuite() { picture.reset(); }

    void SetUp() override
    {
        // An empty path means the picture file could not be written, so every test stops here
        // instead of failing later for an unclear reason.
        ASSERT_FALSE(path.empty());
        // The previous resource set is kept so TearDown can restore it. During each test, the only
        // bitmaps known are the two rows built in SetUpTestSuite.
        saved = winsys::Resources();
        winsys::ResourceSet set;
        set.bitmaps = bitmaps;
        winsys::UseResources(set);
        // TearDown compares against this count, so any bitmap a test loads must be deleted before
        // the test ends.
        liveBefore = winsys::LiveBitmapCount();
    }
    void TearDown() override
    {
        // Faults are disarmed before the resources are restored, so a fault a test armed but did
        // not use up cannot fail loads in later tests.
        winsys::DisarmAllFaults();
        winsys::UseResources(saved);
        EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore);
    }

    // Paints onto canvas through a paint context, as a window's painting does.
    template <class Painting> static void PaintOnto(QImage& canvas, Painting painting)
    {
        // A fresh record with a current painter is what lets BeginPaint hand out a context;
        // ContextsThatCannotTakePartAreRefused shows that a record without one gets null. The
        // painting callback only uses the context between BeginPaint and EndPaint, and the painter
        // is cleared only after EndPaint.
        winsys::WindowRecord window;
        QPainter painter(&canvas);
        winsys::SetCurrentPainter(&window, &painter);
        winsys::ContextHandle context = winsys::BeginPaint(&window);
        ASSERT_NE(context, nullptr);
        painting(context);
        winsys::EndPaint(&window, context);
        winsys::SetCurrentPainter(&window, nullptr);
    }

    static std::unique_ptr<TestPicture> picture;
    static std::string path;
    static std::string missing;
    static winsys::ImageResource bitmaps[2];
    winsys::ResourceSet saved;
    int liveBefore = 0;
};

std::unique_ptr<TestPicture> PaintServices::picture;
std::string PaintServices::path;
std::string PaintServices::missing;
winsys::ImageResource PaintServices::bitmaps[2];

// --- loading ---

struct LoadRow {
    // resource holds isNumber, number and name in that order; loads says whether LoadBitmap must
    // return a handle.
    const char* name;
    winsys::ResourceName resource;
    bool loads;
};

// Lets gtest print a failing row by its name.
void PrintTo(const LoadRow& row, std::ostream* out)
{
    *out << row.name;
}

// Only a listed number whose file exists loads. No row looked up by name loads, not even "42",
// which is PictureId written as text.
const LoadRow Loads[] = {
    { "ListedNumber", { true, PictureId, {} }, true },
    { "ListedNumberWithoutItsFile", { true, MissingFileId, {} }, false },
    { "UnlistedNumber", { true, UnlistedId, {} }, false },
    { "NumberAsName", { false, 0, "42" }, false },
    { "Name", { false, 0, "picture" }, false },
    { "EmptyName", { false, 0, "" }, false },
};

class PaintServicesLoad : public PaintServices, public testing::WithParamInterface<LoadRow> { };

TEST_P(PaintServicesLoad, GivesABitmapOnlyForAListedNumberWithItsFile)
{
    // When the load fails, DeleteBitmap receives a null handle; TearDown's count check confirms
    // that this changes nothing.
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(GetParam().resource);
    EXPECT_EQ(bitmap != nullptr, GetParam().loads);
    EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore + (GetParam().loads ? 1 : 0));
    winsys::DeleteBitmap(bitmap);
}

// Each instance is named after its row, for example
// Resources/PaintServicesLoad.GivesABitmapOnlyForAListedNumberWithItsFile/ListedNumber.
INSTANTIATE_TEST_SUITE_P(Resources, PaintServicesLoad, testing::ValuesIn(Loads),
    [](const testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

TEST_F(PaintServices, LoadingByIdGivesThePictureAtItsOwnSize)
{
    // This is the plain-number overload; the test below shows it consumes armed faults just as the
    // ResourceName overload does.
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(PictureId);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(winsys::BitmapSize(bitmap).width, picture->Width());
    EXPECT_EQ(winsys::BitmapSize(bitmap).height, picture->Height());
    EXPECT_EQ(winsys::LoadBitmap(UnlistedId), nullptr);
    winsys::DeleteBitmap(bitmap);
    // A null handle reports a size of zero rather than failing.
    EXPECT_EQ(winsys::BitmapSize(nullptr).width, 0);
}

TEST_F(PaintServices, AnArmedFaultFailsTheNextLoadsOnly)
{
    // Arms exactly two failures. The first two loads fail even though they use different
    // overloads, and the third load succeeds, so each load uses up one count.
    winsys::ArmFault(winsys::Fault::BitmapLoad, 2);
    EXPECT_EQ(winsys::LoadBitmap(PictureId), nullptr);
    EXPECT_EQ(winsys::LoadBitmap(winsys::ResourceName { true, PictureId, {} }), nullptr);
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(PictureId);
    EXPECT_NE(bitmap, nullptr);
    winsys::DeleteBitmap(bitmap);
}

// --- contexts and selection ---

TEST_F(PaintServices, AMemoryContextHandsBackWhatItHeld)
{
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(PictureId);
    ASSERT_NE(bitmap, nullptr);
    QImage canvas(4, 4, QImage::Format_RGB32);
    PaintOnto(canvas, [&](winsys::ContextHandle paint) {
        winsys::ContextHandle memory = winsys::CreateCompatibleContext(paint);
        ASSERT_NE(memory, nullptr);
        // SelectBitmap returns what the context held before; a new memory context holds a 1x1
        // stock bitmap.
        winsys::BitmapHandle stock = winsys::SelectBitmap(memory, bitmap);
        ASSERT_NE(stock, nullptr);
        EXPECT_NE(stock, bitmap);
        EXPECT_EQ(winsys::BitmapSize(stock).width, 1);
        EXPECT_EQ(winsys::BitmapSize(stock).height, 1);
        // Selected, the bitmap is not freed; nor is the stock bitmap ever.
        winsys::DeleteBitmap(bitmap);
        winsys::DeleteBitmap(stock);
        // The count still shows just the one loaded bitmap, so neither delete freed anything.
        EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore + 1);
        // Selecting the stock bitmap back returns the loaded bitmap, which proves it survived the
        // delete while it was selected.
        EXPECT_EQ(winsys::SelectBitmap(memory, stock), bitmap);
        winsys::DeleteContext(memory);
    });
    // Once deselected, the same delete does free the bitmap, and the count returns to where it
    // started.
    winsys::DeleteBitmap(bitmap);
    EXPECT_EQ(winsys::LiveBitmapCount(), liveBefore);
}

TEST_F(PaintServices, ContextsThatCannotTakePartAreRefused)
{
    // No painter is set on this record, so it cannot begin painting.
    winsys::WindowRecord unpainted;
    EXPECT_EQ(winsys::BeginPaint(&unpainted), nullptr);
    EXPECT_EQ(winsys::BeginPaint(nullptr), nullptr);
    EXPECT_EQ(winsys::CreateCompatibleContext(nullptr), nullptr);

    winsys::BitmapHandle bitmap = winsys::LoadBitmap(PictureId);
    ASSERT_NE(bitmap, nullptr);
    QImage canvas = PatternedCanvas(QSize(8, 8));
    // The copy is kept so that the check after painting shows every refused copy left the canvas
    // untouched.
    const QImage before = canvas;
    PaintOnto(canvas, [&](winsys::ContextHandle paint) {
        winsys::ContextHandle memory = winsys::CreateCompatibleContext(paint);
        // other is a second memory context that has only its stock bitmap selected.
        winsys::ContextHandle other = winsys::CreateCompatibleContext(paint);
        winsys::BitmapHandle stock = winsys::SelectBitmap(memory, bitmap);
        // A paint context holds no bitmap; a memory context is no destination.
        EXPECT_EQ(winsys::SelectBitmap(paint, bitmap), nullptr);
        EXPECT_FALSE(
            winsys::StretchCopy(paint, 0, 0, 8, 8, paint, 0, 0, 8, 8, winsys::RasterOp::And));
        EXPECT_FALSE(
            winsys::StretchCopy(other, 0, 0, 8, 8, memory, 0, 0, 8, 8, winsys::RasterOp::And));
        EXPECT_FALSE(
            winsys::StretchCopy(nullptr, 0, 0, 8, 8, memory, 0, 0, 8, 8, winsys::RasterOp::And));
        EXPECT_FALSE(
            winsys::StretchCopy(paint, 0, 0, 8, 8, nullptr, 0, 0, 8, 8, winsys::RasterOp::And));
        // The stock bitmap is selected back before the contexts are deleted, the order each test
        // here follows, so the loaded bitmap is no longer selected when DeleteBitmap frees it.
        winsys::SelectBitmap(memory, stock);
        winsys::DeleteContext(other);
        winsys::DeleteContext(memory);
    });
    EXPECT_EQ(canvas, before);
    winsys::DeleteBitmap(bitmap);
}

// --- the stretched copy ---

struct OperationRow {
    const char* name;
    winsys::RasterOp op;
    // With And, a white source pixel leaves the destination as it was. With either operation, a
    // black source pixel paints black.
    bool whiteLeavesDestination; // else white paints white
};

void PrintTo(const OperationRow& row, std::ostream* out)
{
    *out << row.name;
}

const OperationRow Operations[] = {
    { "And", winsys::RasterOp::And, true },
    { "Copy", winsys::RasterOp::Copy, false },
};

class PaintServicesCopy : public PaintServices,
                          public testing::WithParamInterface<OperationRow> { };

TEST_P(PaintServicesCopy, CombinesEachPixelByItsRasterOperation)
{
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(PictureId);
    ASSERT_NE(bitmap, nullptr);
    // The picture at twice its size, one pixel in from the corner.
    const QSize size(picture->Width() * 2 + 2, picture->Height() * 2 + 2);
    const QImage beneath = PatternedCanvas(size);
    QImage canvas = beneath;
    PaintOnto(canvas, [&](winsys::ContextHandle paint) {
        winsys::ContextHandle memory = winsys::CreateCompatibleContext(paint);
        winsys::BitmapHandle stock = winsys::SelectBitmap(memory, bitmap);
        // The whole picture is stretched to twice its width and height, so each picture pixel
        // covers a 2x2 block of the canvas.
        EXPECT_TRUE(winsys::StretchCopy(paint, 1, 1, size.width() - 2, size.height() - 2, memory, 0,
            0, picture->Width(), picture->Height(), GetParam().op));
        winsys::SelectBitmap(memory, stock);
        winsys::DeleteContext(memory);
    });
    int wrong = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            // The one-pixel border lies outside the copy and must still match the canvas that was
            // underneath.
            const bool inside = x >= 1 && y >= 1 && x < size.width() - 1 && y < size.height() - 1;
            QRgb expected = beneath.pixel(x, y);
            // Maps a canvas pixel back to its picture pixel, for example x = 1 or 2 gives 0 and x
            // = 3 gives 1.
            if (inside && picture->IsBlack((x - 1) / 2, (y - 1) / 2))
                expected = qRgb(0, 0, 0);
            else if (inside && !GetParam().whiteLeavesDestination)
                expected = qRgb(255, 255, 255);
            // The && only increments wrong on a mismatch. Every mismatch is counted, but only the
            // first five are reported.
            if (canvas.pixel(x, y) != expected && wrong++ < 5)
                ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex
                              << canvas.pixel(x, y) << ", not " << expected;
        }
    EXPECT_EQ(wrong, 0);
    winsys::DeleteBitmap(bitmap);
}

INSTANTIATE_TEST_SUITE_P(Operations, PaintServicesCopy, testing::ValuesIn(Operations),
    [](const testing::TestParamInfo<OperationRow>& info) { return std::string(info.param.name); });

TEST_F(PaintServices, APartOfTheBitmapCanBeCopied)
{
    winsys::BitmapHandle bitmap = winsys::LoadBitmap(PictureId);
    ASSERT_NE(bitmap, nullptr);
    // The second row of blocks, at its own size, into the top left corner.
    const int block = TestPicture::Block;
    const QSize size(picture->Width(), block);
    QImage canvas(size, QImage::Format_RGB32);
    // The canvas starts white so that any pixel the copy misses reads as white.
    canvas.fill(qRgb(255, 255, 255));
    PaintOnto(canvas, [&](winsys::ContextHandle paint) {
        winsys::ContextHandle memory = winsys::CreateCompatibleContext(paint);
        winsys::BitmapHandle stock = winsys::SelectBitmap(memory, bitmap);
        EXPECT_TRUE(winsys::StretchCopy(paint, 0, 0, size.width(), size.height(), memory, 0, block,
            picture->Width(), block, winsys::RasterOp::Copy));
        winsys::SelectBitmap(memory, stock);
        winsys::DeleteContext(memory);
    });
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            ASSERT_EQ(qGray(canvas.pixel(x, y)) < 128, picture->IsBlack(x, y + block))
                << x << "," << y;
    winsys::DeleteBitmap(bitmap);
}

} // namespace
