/*
 * Plays another program on the same desktop by setting and reading the process's own system
 * clipboard through QGuiApplication::clipboard(), never through the program's clipboard code.
 * SetImageOnly, SetImageAndText, SetFormatOnly and SetCountedText each build a fresh QMimeData and
 * hand it to the clipboard, replacing what it held. Text and SeesAnyData look at whatever data the
 * clipboard reports at the time of the call. formatQueries is shared: SetCountedText resets it,
 * CountedMimeData::formats raises it and FormatQueries reports it, so the count only has meaning
 * after SetCountedText.
 */
#include "other_program.h"

#include <QClipboard>
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QString>
#include <QStringList>

namespace {
int formatQueries = 0;

// Text that counts how often its formats are asked for: on X11 each such
// question can cost the owner's answer, or a timeout.
class CountedMimeData : public QMimeData {
public:
    QStringList formats() const override
    {
        ++formatQueries;
        return QMimeData::formats();
    }
};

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

void OtherProgram::SetFormatOnly(const char* format, const std::string& bytes)
{
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(format), QByteArray::fromStdString(bytes));
    QGuiApplication::clipboard()->setMimeData(data);
}

void OtherProgram::SetCountedText(const std::string& utf8)
{
    auto* data = new CountedMimeData;
    data->setText(QString::fromStdString(utf8));
    // Reset before the data is handed over, so any formats() call made while the clipboard takes
    // it is counted too.
    formatQueries = 0;
    QGuiApplication::clipboard()->setMimeData(data);
}

int OtherProgram::FormatQueries()
{
    return formatQueries;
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
    // An owner whose data lists no formats counts as no data, the same as no data object at all.
    return data && !data->formats().isEmpty();
}
