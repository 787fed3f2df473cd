// Runs the clipboard tests in-process on Qt's offscreen platform, whose
// clipboard lives inside the process: no display and no other program needed.

#include "headless_session.h"

int main(int argc, char** argv)
{
    return RunTestsHeadless(argc, argv, { .startWindowSystem = false, .recordErrors = true });
}
