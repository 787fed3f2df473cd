#include "winsys/qt/clipboard/clipboard_offer.h"

#include "winsys/qt/clipboard/transfer_limits.h"
#include "winsys/qt/clipboard/x11_selection.h"

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace winsys {
namespace {

const QString PlainText = QStringLiteral("text/plain");
const QString Utf8PlainText = QStringLiteral("text/plain;charset=utf-8");
// X11's own names of plain text, in the order Qt prefers them.
const QString Utf8String = QStringLiteral("UTF8_STRING");
const QString Latin1String = QStringLiteral("STRING");
const QString AnyText = QStringLiteral("TEXT");

// Who is asked. Text this process put on the clipboard Qt holds itself; on
// X11 another program's is read over a bounded connection of our own, since
// Qt's own reading has no bounds. On Wayland Qt reads it, from a pipe whose
// bounds are ours (wayland_offer_pipe.cpp).
enum class Reader { Qt, X11 };

Reader ReaderFor(const QClipboard& clipboard)
{
    if (!clipboard.ownsClipboard() && QGuiApplication::platformName() == QLatin1String("xcb"))
        return Reader::X11;
    return Reader::Qt;
}

// The remembered answer, valid while `watched` is the clipboard it came from
// and no change was signalled since.
QPointer<QClipboard> watched;
std::optional<QString> rememberedFormat;

void Watch(QClipboard& clipboard)
{
    if (watched == &clipboard)
        return;
    watched = &clipboard;
    rememberedFormat.reset();
    QObject::connect(&clipboard, &QClipboard::changed, &clipboard, [](QClipboard::Mode mode) {
        if (mode == QClipboard::Clipboard)
            rememberedFormat.reset();
    });
}

QByteArray CharsetOf(const QString& format)
{
    const qsizetype at = format.indexOf(QLatin1String("charset="), 0, Qt::CaseInsensitive);
    return at < 0 ? QByteArray() : format.mid(at + 8).section(u';', 0, 0).trimmed().toLatin1();
}

// The charset of bytes read in a format; `type` is what the owner said it
// sent (TEXT lets it choose).
QByteArray CharsetOf(const QString& format, const QByteArray& type)
{
    if (format == Latin1String || (format == AnyText && type != Utf8String.toLatin1()))
        return QByteArrayLiteral("ISO-8859-1");
    return CharsetOf(format); // empty: UTF-8
}

bool IsPlainText(const QString& format)
{
    if (format.compare(PlainText, Qt::CaseInsensitive) == 0)
        return true;
    if (!format.startsWith(PlainText + u';', Qt::CaseInsensitive))
        return false;
    // A charset variant counts when its text can be decoded.
    return QStringDecoder(CharsetOf(format).constData()).isValid();
}

// UTF-8 first: its bytes come as they are, without a conversion of the
// whole text; then X11's names, then any decodable charset.
QString ChooseFormat(const QStringList& formats)
{
    for (const QString& wanted : { Utf8PlainText, Utf8String, Latin1String, AnyText, PlainText })
        for (const QString& format : formats)
            if (format.compare(wanted, Qt::CaseInsensitive) == 0)
                return format;
    for (const QString& format : formats)
        if (IsPlainText(format))
            return format;
    return {};
}

QStringList OfferedFormats(QClipboard& clipboard)
{
    if (ReaderFor(clipboard) == Reader::X11) {
        QStringList formats;
        for (const QByteArray& target : X11SelectionTargets())
            formats.append(QString::fromLatin1(target));
        return formats;
    }
    const QMimeData* data = clipboard.mimeData(QClipboard::Clipboard);
    return data ? data->formats() : QStringList();
}

std::string FirstCharacters(QStringView text, std::size_t count)
{
    qsizetype end = 0;
    for (std::size_t n = 0; n < count && end < text.size(); ++n)
        end += text[end].isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end).toUtf8().toStdString();
}

// Decodes only as many bytes as the first `count` characters need.
std::string FirstCharacters(const QByteArray& bytes, const QByteArray& charset, std::size_t count)
{
    QStringDecoder decoder(charset.isEmpty() ? "UTF-8" : charset.constData());
    QString decoded;
    constexpr qsizetype Chunk = 256;
    for (qsizetype at = 0; at < bytes.size() && static_cast<std::size_t>(decoded.size()) <= count;
         at += Chunk)
        decoded +=
            decoder.decode(QByteArrayView(bytes).sliced(at, std::min(Chunk, bytes.size() - at)));
    return FirstCharacters(decoded, count);
}

} // namespace

QString PlainTextFormat(QClipboard& clipboard)
{
    Watch(clipboard);
    if (!rememberedFormat)
        rememberedFormat = ChooseFormat(OfferedFormats(clipboard));
    return *rememberedFormat;
}

std::optional<std::string> ReadPlainText(QClipboard& clipboard, std::size_t maximumCharacters)
{
    const QString format = PlainTextFormat(clipboard);
    if (format.isEmpty())
        return std::nullopt;
    if (ReaderFor(clipboard) == Reader::X11) {
        const std::optional<SelectionData> text =
            X11ReadSelection(format.toLatin1(), TransferBound);
        if (!text)
            return std::nullopt;
        return FirstCharacters(text->bytes, CharsetOf(format, text->type), maximumCharacters);
    }
    const QMimeData* data = clipboard.mimeData(QClipboard::Clipboard);
    if (!data)
        return std::nullopt;
    // Qt hands over a null text when the owner never delivered one (its
    // transfer timed out or was refused); this process's own empty text is
    // not null. On Wayland Qt's reading of a pipe that ends at once leaves its
    // text null too, so there another program's empty text is no text.
    if (format.compare(PlainText, Qt::CaseInsensitive) == 0) {
        const QString text = data->text();
        if (text.isNull())
            return std::nullopt;
        return FirstCharacters(text, maximumCharacters);
    }
    const QByteArray bytes = data->data(format);
    if (bytes.isNull())
        return std::nullopt;
    return FirstCharacters(bytes, CharsetOf(format), maximumCharacters);
}

void ForgetClipboardOffer()
{
    rememberedFormat.reset();
}

} // namespace winsys
