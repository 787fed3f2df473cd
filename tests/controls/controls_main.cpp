// Runs the bitmap control's tests headless, with the class registered as the
// program registers it at start.

#include "controls/bitmap_control.h"
#include "headless_session.h"
#include "recording_application.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    HeadlessSession session(argc, argv);
    if (!session.IsValid())
        return 2;
    RegisterBitmapControl();
    RecordingApplication application;
    return RUN_ALL_TESTS();
}
