#include "winsys/qt/desktop/images.h"

#include "winsys/faults.h"
#include "winsys/templates.h"
#include "winsys/window_class.h"

#include <QApplication>
#include <QFile>
#include <QStyle>

#include <cstdlib>

namespace winsys {
namespace {
const ImageResource* FindImage(std::span<const ImageResource> images, int id)
{
    for (const ImageResource& image : images)
        if (image.id == id)
            return &image;
    return nullptr;
}
} // namespace

QIcon LoadIconResource(int id)
{
    if (FaultStrikes(Fault::IconLoad))
        return {};
    // A scalable picture only where a screen has more than one device pixel
    // to the pixel, so that pictures drawn for whole pixels would be scaled
    // up; reading it loads Qt's SVG library, and the icon's pictures then
    // hold about a megabyte more.
    // Tests read icons with no application or a plain core one: ask only a
    // graphical application.
    const auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    const bool scaledScreen = application && application->devicePixelRatio() > 1.0;
    QIcon icon;
    for (const ImageResource& image : Resources().icons) {
        const QString path = QString::fromUtf8(image.path);
        if (image.id == id && (scaledScreen || !path.endsWith(QLatin1String(".svg"))))
            icon.addFile(path);
    }
    return icon;
}

bool CanLoadIcon(int id)
{
    if (FaultStrikes(Fault::IconLoad))
        return false;
    // Whether its images are there; they are decoded only when the icon is
    // shown (window_icons.h), not while the first window is being made.
    bool found = false;
    for (const ImageResource& image : Resources().icons)
        if (image.id == id) {
            if (!QFile::exists(QString::fromUtf8(image.path)))
                return false;
            found = true;
        }
    return found;
}

QImage LoadBitmapResource(int id)
{
    if (FaultStrikes(Fault::BitmapLoad))
        return {};
    const ImageResource* image = FindImage(Resources().bitmaps, id);
    return image ? QImage(QString::fromUtf8(image->path)) : QImage();
}

bool IsStandardIcon(const char* text)
{
    if (!text || text[0] != '#')
        return false;
    const int id = std::atoi(text + 1);
    return id >= 32513 && id <= 32516;
}

QIcon IconFromText(const char* text)
{
    if (!text || text[0] != '#')
        return {};
    const int id = std::atoi(text + 1);
    QStyle* style = QApplication::style();
    switch (id) {
    case 32513:
        return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case 32514:
        return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case 32515:
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case 32516:
        return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
        return LoadIconResource(id);
    }
}

} // namespace winsys
