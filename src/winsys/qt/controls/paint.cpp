/*
 * Bitmaps and drawing contexts built on Qt. Each loaded picture becomes a one-bit black-and-white
 * image. A memory context holds one selected bitmap, and a paint context wraps the painter of the
 * window being painted. StretchCopy scales the bitmap selected into a memory context onto a paint
 * context, using Copy or And composition. Each bitmap counts the contexts it is selected into, and
 * liveBitmaps counts the bitmaps made and not yet freed. BeginPaint saves the painter's state and
 * EndPaint restores it, so the two calls must pair.
 */
#include "winsys/paint.h"

#include "winsys/qt/controls/class_window.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/desktop/images.h"

#include <QImage>
#include <QPainter>

namespace winsys {

struct BitmapRecord {
    QImage image; // Format_Mono: index 0 black, index 1 white
    // Number of memory contexts that have this bitmap selected; while it is above zero,
    // DeleteBitmap leaves the bitmap alone.
    int selections = 0;
    // Marks the shared one-pixel bitmap, which DeleteBitmap never frees.
    bool stock = false;
};

enum class ContextKind { Paint, Memory };

struct ContextRecord {
    ContextKind kind = ContextKind::Memory;
    QPainter* painter = nullptr; // ContextKind::Paint
    BitmapHandle selected = nullptr; // ContextKind::Memory
};

namespace {
// Bitmaps made by MakeBitmap and not yet deleted; the stock bitmap is never part of this count.
int liveBitmaps = 0;

QImage MonochromeImage(int width, int height)
{
    QImage image(width, height, QImage::Format_Mono);
    image.setColorTable({ qRgb(0, 0, 0), qRgb(255, 255, 255) });
    // Index 1 is white, so a fresh image starts all white.
    image.fill(1);
    return image;
}

// Dark pixels become black, light and transparent ones white.
QImage ToMonochrome(const QImage& picture)
{
    QImage image = MonochromeImage(picture.width(), picture.height());
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // Example: an opaque pixel of gray 100 becomes black, but the same pixel with alpha
            // 100 becomes white, since it counts as transparent.
            const bool black = qAlpha(pixel) >= 128 && qGray(pixel) < 128;
            image.setPixel(x, y, black ? 0 : 1);
        }
    return image;
}

// What a fresh memory context holds: one white pixel, never freed.
BitmapHandle StockBitmap()
{
    // Shared by every memory context; its selection count rises and falls, but its stock flag
    // keeps DeleteBitmap from freeing it.
    static BitmapRecord stock { MonochromeImage(1, 1), 0, true };
    return &stock;
}

BitmapHandle MakeBitmap(const QImage& picture)
{
    // A null picture yields a null handle and leaves the count unchanged.
    if (picture.isNull())
        return nullptr;
    ++liveBitmaps;
    return new BitmapRecord { ToMonochrome(picture), 0, false };
}

QPainter::CompositionMode ModeOf(RasterOp op)
{
    switch (op) {
    case RasterOp::And:
        return QPainter::RasterOp_SourceAndDestination;
    case RasterOp::Copy:
        break;
    }
    // Copy, and any other op, replaces the destination pixels with the source pixels.
    return QPainter::CompositionMode_Source;
}
} // namespace

BitmapHandle LoadBitmap(const ResourceName& name)
{
    if (name.isNumber)
        return LoadBitmap(static_cast<int>(name.number));
    // The resource set holds its bitmaps by number only: no name is found.
    return nullptr;
}

BitmapHandle LoadBitmap(int id)
{
    return MakeBitmap(LoadBitmapResource(id));
}

void DeleteBitmap(BitmapHandle bitmap)
{
    // A bitmap still selected stays alive: select it out first (SelectBitmap returns the previous
    // bitmap), then delete it.
    if (!bitmap || bitmap->stock || bitmap->selections > 0)
        return;
    --liveBitmaps;
    delete bitmap;
}

BitmapDimensions BitmapSize(BitmapHandle bitmap)
{
    if (!bitmap)
        return {};
    return { bitmap->image.width(), bitmap->image.height() };
}

ContextHandle BeginPaint(WindowHandle window)
{
    QPainter* painter = window ? CurrentPainter(window) : nullptr;
    if (!painter)
        return nullptr;
    // EndPaint's restore brings back the state saved here, so state changed through this context
    // does not outlive it.
    painter->save();
    return new ContextRecord { ContextKind::Paint, painter, nullptr };
}

void EndPaint(WindowHandle, ContextHandle context)
{
    if (!context || context->kind != ContextKind::Paint)
        return;
    context->painter->restore();
    delete context;
}

ContextHandle CreateCompatibleContext(ContextHandle context)
{
    if (!context)
        return nullptr;
    // A new memory context starts with the stock bitmap selected, so it can be a copy source
    // before any SelectBitmap; the given context is only checked for null.
    BitmapHandle stock = StockBitmap();
    ++stock->selections;
    return new ContextRecord { ContextKind::Memory, nullptr, stock };
}

void DeleteContext(ContextHandle context)
{
    if (!context || context->kind != ContextKind::Memory)
        return;
    if (context->selected)
        --context->selected->selections;
    delete context;
}

BitmapHandle SelectBitmap(ContextHandle context, BitmapHandle bitmap)
{
    if (!context || context->kind != ContextKind::Memory || !bitmap)
        return nullptr;
    // For a fresh context, previous is the stock bitmap. Selecting the bitmap already selected
    // lowers and then raises its count, leaving it unchanged.
    BitmapHandle previous = context->selected;
    if (previous)
        --previous->selections;
    ++bitmap->selections;
    context->selected = bitmap;
    return previous;
}

bool StretchCopy(ContextHandle destination, int x, int y, int w, int h, ContextHandle source,
    int sx, int sy, int sw, int sh, RasterOp op)
{
    if (!destination || destination->kind != ContextKind::Paint || !source ||
        source->kind != ContextKind::Memory || !source->selected)
        return false;
    if (w < 0 || h < 0 || sw < 0 || sh < 0)
        return false; // mirrored copies are not offered
    // Empty copies succeed with nothing drawn.
    if (w == 0 || h == 0 || sw == 0 || sh == 0)
        return true;
    QPainter* painter = destination->painter;
    painter->save();
    // Smoothing is off so scaled pixels keep hard black and white edges.
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->setCompositionMode(ModeOf(op));
    // Example: an 8x8 source drawn into a 16x16 rectangle draws each source pixel as a 2x2 block.
    painter->drawImage(QRect(x, y, w, h), source->selected->image, QRect(sx, sy, sw, sh));
    painter->restore();
    return true;
}

int LiveBitmapCount()
{
    return liveBitmaps;
}

} // namespace winsys
