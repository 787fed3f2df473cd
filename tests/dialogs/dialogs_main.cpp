// Runs the dialog tests headless, with the program's own resources and the
// bitmap control registered, as the program starts.

#include "controls/bitmap_control.h"
#include "headless_session.h"
#include "resources/program_resources.h"
#include "winsys/templates.h"

int main(int argc, char** argv)
{
    return RunTestsHeadless(argc, argv, { .recordErrors = true }, [] {
        winsys::UseResources(ProgramResources());
        RegisterBitmapControl();
    });
}
