// Larchwood Nubex: start-up and shut-down, in this order.

#include "app/command_line.h"
#include "app/converter_application.h"
#include "controls/bitmap_control.h"
#include "resources/ids.h"
#include "resources/program_resources.h"
#include "winsys/application.h"
#include "winsys/desktop.h"
#include "winsys/process_end.h"
#include "winsys/templates.h"

#include <csignal>
#include <cstdio>
#include <string>

namespace {
void SayNoDisplay(const std::string& displays)
{
    if (displays.empty())
        std::fputs("nubex: cannot open the display (is DISPLAY or WAYLAND_DISPLAY set?)\n", stderr);
    else
        std::fprintf(stderr, "nubex: cannot open the display %s\n", displays.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    // A write to a pipe or socket whose reader has gone (stderr, the display's
    // connection) fails with an error code rather than killing the program;
    // a message that cannot be shown is no reason to end.
    std::signal(SIGPIPE, SIG_IGN);
    // --help and --version answer before any display is needed.
    if (const auto status = AnswerCommandLine(ParseCommandLine(argc, argv), stdout, stderr))
        return *status;
    if (!winsys::StartWindowSystem(argc, argv, SayNoDisplay))
        return 1;
    // A termination signal or a lost display ends the program as a close would.
    winsys::CatchTerminationSignals();
    // The command's own name, as its other messages give it (the application
    // name is the desktop id).
    winsys::EndCleanlyWhenDisplayLost("nubex");
    winsys::UseResources(ProgramResources());
    winsys::SetDesktopIdentity(DesktopId, ProgramName, ids::ProgramIcon);
    // Before any dialog that holds a bitmap control is made.
    RegisterBitmapControl();
    {
        // One application object for the whole run, not on the heap.
        static ConverterApplication application;
        application.RunMessageLoop();
    }
    winsys::StopWindowSystem();
    return 0;
}
