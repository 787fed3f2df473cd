// Runs the menu and field tests in-process on Qt's offscreen platform: no
// display, a clipboard inside the process, a private runtime and
// configuration folder, and one pinned font so that sizes do not depend on
// the machine.

#include "headless_session.h"
#include "test_resources.h"
#include "winsys/templates.h"

int main(int argc, char** argv)
{
    return RunTestsHeadless(argc, argv, { .privateConfigHome = true, .recordErrors = true },
        [] { winsys::UseResources(TestResources()); });
}
