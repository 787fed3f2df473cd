#include "winsys/process_end.h"

#include "winsys/qt/records.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace winsys {
namespace {

std::function<void()> displayLost;
QtMessageHandler previousHandler = nullptr;
// Set once the toolkit has said the connection broke: from then on the
// program is ending, and only its own one line is said.
bool connectionBroken = false;

void PassMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (connectionBroken)
        return;
    if (message.startsWith(QLatin1String("The X11 connection broke"))) {
        connectionBroken = true;
        return;
    }
    if (previousHandler)
        previousHandler(type, context, message);
}

// The program's own end returns from main after its loops have ended, so an
// exit() while a loop runs comes from the toolkit, which calls it when the
// connection to the display breaks. The toolkit's objects must not be
// destroyed then, under their running loop: end here, before they are.
void EndWhenExitCutsLoopShort()
{
    if (!InnermostLoop())
        return;
    connectionBroken = true;
    if (displayLost)
        displayLost();
    // The command's own name, as its other messages give it (the application
    // name is the desktop id).
    std::fputs("nubex: the connection to the display was lost\n", stderr);
    std::_Exit(1);
}

} // namespace

void SetDisplayLostHandler(std::function<void()> handler)
{
    displayLost = std::move(handler);
}

void EndCleanlyWhenDisplayLost()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousHandler = qInstallMessageHandler(PassMessage);
    std::atexit(EndWhenExitCutsLoopShort);
}

} // namespace winsys
