#pragma once

// A small monochrome picture of black and white blocks, irregular enough
// that a picture drawn shifted, mirrored or at the wrong scale shows it.
// It is written to a PNG file that a test resource set names as a bitmap.

#include <QImage>
#include <QString>
#include <QTemporaryDir>

class TestPicture {
public:
    static constexpr int Block = 4; // pixels per block side

    TestPicture();

    int Width() const { return image.width(); }
    int Height() const { return image.height(); }
    bool IsBlack(int x, int y) const;
    // The file, or empty when it could not be written.
    QString Path() const { return path; }

private:
    QTemporaryDir directory;
    QImage image;
    QString path;
};
