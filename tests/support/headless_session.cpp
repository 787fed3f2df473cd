#include "headless_session.h"

#include "recording_application.h"
#include "winsys/application.h"

#include <QByteArray>
#include <QFile>
#include <QFont>

#include <gtest/gtest.h>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform warns about every window feature it lacks (raising
// a window, moving the pointer, ...); those warnings say nothing about the
// program. Nothing else is held back.
void FilterMessages(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QStringLiteral("This plugin does not support")))
        return;
    if (previousHandler)
        previousHandler(type, context, text);
}

// Where a runtime directory made by this process is named for the programs
// it starts.
constexpr char SharedRuntimeVariable[] = "NUBEX_TEST_RUNTIME_DIR";

} // namespace

HeadlessSession::HeadlessSession(int& argc, char** argv, const HeadlessOptions& options)
{
    // Qt wants a runtime directory only the user may enter; QTemporaryDir
    // makes it with mode 0700 and removes it on the way out.
    QByteArray runtimePath;
    if (options.shareRuntimeDirectory && qEnvironmentVariableIsSet(SharedRuntimeVariable)) {
        runtimePath = qgetenv(SharedRuntimeVariable);
    } else {
        runtimeDirectory = std::make_unique<QTemporaryDir>();
        if (!runtimeDirectory->isValid())
            return;
        runtimePath = QFile::encodeName(runtimeDirectory->path());
        if (options.shareRuntimeDirectory)
            qputenv(SharedRuntimeVariable, runtimePath);
    }
    if (options.privateConfigHome) {
        configDirectory = std::make_unique<QTemporaryDir>();
        if (!configDirectory->isValid())
            return;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configDirectory->path()));
    }
    qputenv("XDG_RUNTIME_DIR", runtimePath);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(FilterMessages);
    filtering = true;

    application = std::make_unique<QApplication>(argc, argv);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(12);
    QApplication::setFont(font);
    if (options.startWindowSystem && !winsys::StartWindowSystem())
        return;
    if (options.recordErrors)
        recorder = std::make_unique<RecordingApplication>();
    valid = true;
}

HeadlessSession::~HeadlessSession()
{
    recorder.reset();
    application.reset();
    if (filtering)
        qInstallMessageHandler(previousHandler);
}

int RunTestsHeadless(
    int argc, char** argv, const HeadlessOptions& options, const std::function<void()>& prepare)
{
    testing::InitGoogleTest(&argc, argv);
    HeadlessSession session(argc, argv, options);
    if (!session.IsValid())
        return 2;
    if (prepare)
        prepare();
    return RUN_ALL_TESTS();
}
