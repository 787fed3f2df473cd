#include "winsys/process_end.h"

#include "winsys/qt/core/loops.h"
#include "winsys/qt/core/records.h"

#include <QCoreApplication>
#include <QString>
#include <QThread>
#include <QtGlobal>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace winsys {
namespace {

std::function<void()> displayLost;
// The one line said when the display is lost, made before it can be.
std::string farewell;
QtMessageHandler previousHandler = nullptr;
// Set once the toolkit has said the connection broke: from then on the
// program is ending, and only its own one line is said.
std::atomic<bool> connectionBroken = false;
// Set by whichever thread starts the end, which runs once.
std::atomic<bool> ending = false;

// What the display platforms say just before they end the process when
// their connection breaks: X11 then calls exit(1), Wayland _exit(1).
bool SaysConnectionBroke(const QString& message)
{
    return message.startsWith(QLatin1String("The X11 connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection broke")) ||
        message.startsWith(QLatin1String("The Wayland connection experienced a fatal error"));
}

// The main window goes as a close would have it go (saving as the option
// says), the program says so in one line and ends, before the toolkit's own
// end can tear its objects down under their running loop. On the program's
// own thread only; nothing when the end has begun already.
void EndForLostDisplay()
{
    connectionBroken = true;
    if (ending.exchange(true))
        return;
    if (displayLost)
        displayLost();
    std::fputs(farewell.c_str(), stderr);
    std::_Exit(1);
}

void PassMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QCoreApplication* application = QCoreApplication::instance();
    if (application && SaysConnectionBroke(message)) {
        connectionBroken = true;
        // Said on the program's own thread, the end is done here and now.
        if (QThread::currentThread() == application->thread()) {
            EndForLostDisplay();
            return;
        }
        // Said on the toolkit's reading thread (Wayland), which ends the
        // process as soon as this returns: the program's own thread is asked
        // to end it, and this one waits a while for that. Should that thread
        // be stuck waiting for this one, the toolkit's end follows after all.
        QMetaObject::invokeMethod(
            application, [] { EndForLostDisplay(); }, Qt::QueuedConnection);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        return;
    }
    if (connectionBroken)
        return;
    if (previousHandler)
        previousHandler(type, context, message);
}

// The program's own end returns from main after its loops have ended, so an
// exit() while a loop runs comes from the toolkit, which calls it when the
// connection to the display breaks.
void EndWhenExitCutsLoopShort()
{
    if (InnermostLoop())
        EndForLostDisplay();
}

} // namespace

void SetDisplayLostHandler(std::function<void()> handler)
{
    displayLost = std::move(handler);
}

void EndCleanlyWhenDisplayLost(std::string_view commandName)
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    farewell = std::string(commandName) + ": the connection to the display was lost\n";
    previousHandler = qInstallMessageHandler(PassMessage);
    std::atexit(EndWhenExitCutsLoopShort);
}

} // namespace winsys
