// Runs the settings tests with a QApplication on Qt's offscreen platform (the
// clipboard object needs one; no display is used) and the recording
// application object in place.

#include "headless_session.h"

int main(int argc, char** argv)
{
    return RunTestsHeadless(argc, argv, { .startWindowSystem = false, .recordErrors = true });
}
