#pragma once

// Painting services for windows of the program's own classes: bitmaps from
// the resources, the paint context of a window being painted, memory
// contexts that hold a bitmap, and the stretched copy between them.
// Handles are opaque; a null handle means "none" or "failed".

#include "winsys/types.h"

#include <cstdint>
#include <string>

namespace winsys {

struct BitmapRecord;
using BitmapHandle = BitmapRecord*;
struct ContextRecord;
using ContextHandle = ContextRecord*;

// A resource named by its number (an integer reference) or by its name.
struct ResourceName {
    bool isNumber = false;
    std::uint16_t number = 0;
    std::string name;
};

// Loads a bitmap resource as a monochrome picture: black drawing on white.
// Null when it is missing or cannot be loaded (fault: Fault::BitmapLoad).
BitmapHandle LoadBitmap(const ResourceName& name);
BitmapHandle LoadBitmap(int id);
// Frees the bitmap; it must not be selected into a context. Null is ignored.
void DeleteBitmap(BitmapHandle bitmap);
struct BitmapDimensions {
    int width = 0;
    int height = 0;
};
BitmapDimensions BitmapSize(BitmapHandle bitmap);

// The paint context of a window of a registered class, valid while it
// answers msg::Paint; null outside that. EndPaint closes it.
ContextHandle BeginPaint(WindowHandle window);
void EndPaint(WindowHandle window, ContextHandle context);

// A memory context compatible with context, holding a 1 x 1 stock bitmap
// until another one is selected. DeleteContext frees it; the bitmap
// selected last is not freed with it.
ContextHandle CreateCompatibleContext(ContextHandle context);
void DeleteContext(ContextHandle context);
// Selects the bitmap into a memory context; returns the one it held, or null
// when the context is not a memory context or the bitmap is null.
BitmapHandle SelectBitmap(ContextHandle context, BitmapHandle bitmap);

// How a copied pixel combines with the pixel it lands on.
enum class RasterOp : std::uint8_t {
    Copy, // the source pixel replaces it
    And, // each colour bit becomes source AND destination
};

// Copies the rectangle (sx, sy, sw, sh) of the source memory context's
// bitmap onto the rectangle (x, y, w, h) of the destination paint context,
// stretched or shrunk to fit. False when either context cannot take part.
bool StretchCopy(ContextHandle destination, int x, int y, int w, int h, ContextHandle source,
    int sx, int sy, int sw, int sh, RasterOp op);

// How many loaded bitmaps have not been deleted yet, so tests can see leaks.
int LiveBitmapCount();

} // namespace winsys
