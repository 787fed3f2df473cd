#include "test_picture.h"

#include <QColor>

namespace {
// One character per block: 'X' black, '.' white.
constexpr const char* Blocks[] = {
    "X..XX",
    ".X..X",
    "XX.X.",
};
constexpr int Columns = 5;
constexpr int Rows = 3;
} // namespace

TestPicture::TestPicture()
    : image(Columns * Block, Rows * Block, QImage::Format_RGB32)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(
                x, y, Blocks[y / Block][x / Block] == 'X' ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    if (!directory.isValid())
        return;
    const QString file = directory.filePath(QStringLiteral("picture.png"));
    // Stored as a 1-bit PNG, as the program's own bitmaps are.
    if (image.convertToFormat(QImage::Format_Mono).save(file, "PNG"))
        path = file;
}

bool TestPicture::IsBlack(int x, int y) const
{
    return qGray(image.pixel(x, y)) < 128;
}
