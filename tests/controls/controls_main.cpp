// Runs the bitmap control's tests headless, with the class registered as the
// program registers it at start.

#include "controls/bitmap_control.h"
#include "headless_session.h"

int main(int argc, char** argv)
{
    return RunTestsHeadless(argc, argv, { .recordErrors = true }, [] { RegisterBitmapControl(); });
}
