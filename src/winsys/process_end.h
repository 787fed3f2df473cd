#pragma once

// How the program ends when nobody closes it: on a termination signal
// (SIGTERM, SIGHUP, SIGINT) and when the connection to the display is lost.

#include <functional>
#include <string_view>

namespace winsys {

// What a termination signal asks for. It runs in whichever event loop runs
// when the signal arrives (or the next one to run), never inside the signal
// handler itself.
void SetTerminationRequest(std::function<void()> request);
// From now on SIGTERM, SIGHUP and SIGINT make the termination request
// instead of killing the process; a signal ignored when the program started
// (as SIGHUP under nohup) stays ignored. Needs the window system started.
// False when the signals cannot be caught.
bool CatchTerminationSignals();

// What runs when the connection to the display breaks while the program
// runs, before the process ends with status 1 and one line on stderr.
void SetDisplayLostHandler(std::function<void()> handler);
// The toolkit ends the process with exit() when the connection to the
// display breaks, with the event loop still running. From now on that ends
// the program through the display-lost handler instead, before the toolkit's
// own objects are destroyed under their running loop. The line on stderr
// names the command as commandName, as the program's other messages do.
void EndCleanlyWhenDisplayLost(std::string_view commandName);

} // namespace winsys

namespace winsys {
// Gives the termination signals back their default actions (for tests).
void ReleaseTerminationSignals();
} // namespace winsys
