// Runs the framework tests on Qt's offscreen platform: real widgets, no
// display. The font is pinned so that dialog units come out the same on every
// machine.

#include "winsys/application.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

QtMessageHandler toolkitHandler = nullptr;

// The offscreen platform says so whenever a window asks for something it
// cannot do (raise it, move the pointer, ...); that is expected here.
void QuietPlatformNotices(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("This plugin does not support")))
        return;
    if (toolkitHandler)
        toolkitHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    // Death tests start this program afresh, which Qt's threads require.
    GTEST_FLAG_SET(death_test_style, "threadsafe");

    // Qt wants a runtime directory only the user may enter. The programs a
    // death test starts inherit the one made here; QTemporaryDir makes it
    // with mode 0700 and the first program removes it on the way out.
    std::unique_ptr<QTemporaryDir> runtimeDir;
    if (!qEnvironmentVariableIsSet("NUBEX_TEST_RUNTIME_DIR")) {
        runtimeDir = std::make_unique<QTemporaryDir>();
        if (!runtimeDir->isValid())
            return 2;
        qputenv("NUBEX_TEST_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
    }
    qputenv("XDG_RUNTIME_DIR", qgetenv("NUBEX_TEST_RUNTIME_DIR"));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkitHandler = qInstallMessageHandler(QuietPlatformNotices);

    QApplication qtApplication(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    winsys::StartWindowSystem();
    return RUN_ALL_TESTS();
}
