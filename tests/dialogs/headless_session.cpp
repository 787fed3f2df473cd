#include "headless_session.h"

#include "winsys/application.h"

#include <QByteArray>
#include <QFile>
#include <QFont>

namespace {
QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every feature it lacks; nothing else
// is held back.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}
} // namespace

HeadlessSession::HeadlessSession(int& argc, char** argv)
{
    // QTemporaryDir makes the directory with mode 0700, as Qt wants it.
    if (!runtimeDirectory.isValid())
        return;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDirectory.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(FilterMessages);
    application = std::make_unique<QApplication>(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    valid = winsys::StartWindowSystem();
}

HeadlessSession::~HeadlessSession()
{
    application.reset();
    qInstallMessageHandler(previousHandler);
}
