// Runs the menu and field tests in-process on Qt's offscreen platform: no
// display, a clipboard inside the process, a private runtime and
// configuration folder, and one pinned font so that sizes do not depend on
// the machine.

#include "recording_application.h"
#include "test_resources.h"
#include "winsys/application.h"
#include "winsys/templates.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every window feature it lacks; those
// warnings say nothing about the program.
void QuietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.contains(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Both folders are made with mode 0700 and removed on the way out.
    QTemporaryDir runtimeDir;
    QTemporaryDir configDir;
    if (!runtimeDir.isValid() || !configDir.isValid())
        return 2;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDir.path()));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(QuietHandler);

    QApplication qtApplication(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    winsys::StartWindowSystem();
    winsys::UseResources(TestResources());

    RecordingApplication application;
    return RUN_ALL_TESTS();
}
