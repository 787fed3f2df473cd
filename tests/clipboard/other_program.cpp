#include "other_program.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>

namespace {
QImage SmallImage()
{
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(QColor(0x20, 0x40, 0x80));
    return image;
}
} // namespace

void OtherProgram::SetText(const std::string& utf8)
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(utf8));
}

void OtherProgram::SetImageOnly()
{
    auto* data = new QMimeData; // the clipboard takes it over
    data->setImageData(SmallImage());
    QGuiApplication::clipboard()->setMimeData(data);
}

void OtherProgram::SetImageAndText(const std::string& utf8)
{
    auto* data = new QMimeData;
    data->setImageData(SmallImage());
    data->setText(QString::fromStdString(utf8));
    QGuiApplication::clipboard()->setMimeData(data);
}

void OtherProgram::Clear()
{
    QGuiApplication::clipboard()->clear();
}

std::optional<std::string> OtherProgram::Text()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text().toStdString();
}

bool OtherProgram::SeesAnyData()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && !data->formats().isEmpty();
}
