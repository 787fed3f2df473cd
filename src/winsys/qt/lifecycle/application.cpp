#include "winsys/application.h"

#include "winsys/qt/core/loops.h"
#include "winsys/qt/core/records.h"
#include "winsys/qt/input/key_filter.h"
#include "winsys/qt/lifecycle/display_failure.h"

#include <QApplication>
#include <QSessionManager>
#include <QTimer>

#include <memory>
#include <optional>
#include <string_view>

namespace winsys {
namespace {

std::function<bool()> sessionEndQuery;

std::unique_ptr<QApplication> application;
std::optional<int> quitStatus; // set by Quit until the application's loop returns
int fakeArgc = 1;
char fakeName[] = "nubex";
char* fakeArgv[] = { fakeName, nullptr };

// Whether the command line tells Qt where to show the windows (-platform or
// -display, with one dash or two), so that no variable needs to.
bool NamesDisplay(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument.starts_with("--"))
            argument.remove_prefix(1);
        if (argument == "-platform" || argument == "-display")
            return true;
    }
    return false;
}

} // namespace

// The key filter, and the session's end asked of the program, once per
// application object.
void WatchApplication()
{
    if (!InstallKeyFilter())
        return;
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager& manager) {
        if (sessionEndQuery && manager.allowsInteraction()) {
            const bool mayEnd = sessionEndQuery();
            manager.release();
            if (!mayEnd)
                manager.cancel();
        }
    });
}

bool StartWindowSystem()
{
    return StartWindowSystem(fakeArgc, fakeArgv, [](const std::string&) {});
}

bool StartWindowSystem(int& argc, char** argv, DisplayFailureReport report)
{
    if (!qApp) {
        // Without a display the toolkit would abort; say so and stop instead.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") &&
            qEnvironmentVariableIsEmpty("DISPLAY") &&
            qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && !NamesDisplay(argc, argv)) {
            report({});
            return false;
        }
        const DisplayFailureWatch watch(argc, argv, report);
        application = std::make_unique<QApplication>(argc, argv);
    }
    QApplication::setQuitOnLastWindowClosed(false);
    WatchApplication();
    return true;
}

void StopWindowSystem()
{
    application.reset();
}

void SetPreprocessor(Preprocessor handler)
{
    WatchApplication();
    SetApplicationKeyHandler(std::move(handler));
}

int RunApplicationLoop(const Preprocessor& preprocess)
{
    SetPreprocessor(preprocess);
    PushLoop({ LoopKind::Application });
    // A quit asked for before the loop runs (a signal during start-up) would
    // be forgotten by exec, which starts afresh.
    const int status = quitStatus ? *quitStatus : QApplication::exec();
    PopLoop();
    SetApplicationKeyHandler(nullptr);
    quitStatus.reset();
    return status;
}

void Quit(int status)
{
    quitStatus = status;
    QCoreApplication::exit(status);
}

bool Quitting()
{
    return quitStatus.has_value();
}

void PostTask(std::function<void()> task)
{
    QTimer::singleShot(0, qApp, std::move(task));
}

void SetSessionEndQuery(std::function<bool()> mayEnd)
{
    sessionEndQuery = std::move(mayEnd);
}

} // namespace winsys
