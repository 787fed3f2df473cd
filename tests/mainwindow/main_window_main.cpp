// Runs the main window's tests headless (Qt's offscreen platform, a private
// runtime folder, one pinned font), with the program's own resources and the
// bitmap control registered, as the program starts. Every test then makes
// its own application object on a configuration folder of its own; until a
// test sets its own, nothing reaches the real configuration folder.

#include "controls/bitmap_control.h"
#include "headless_session.h"
#include "resources/program_resources.h"
#include "winsys/templates.h"

int main(int argc, char** argv)
{
    return RunTestsHeadless(argc, argv, { .privateConfigHome = true }, [] {
        winsys::UseResources(ProgramResources());
        RegisterBitmapControl();
    });
}
