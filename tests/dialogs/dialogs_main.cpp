// Runs the dialog tests headless, with the program's own resources and the
// bitmap control registered, as the program starts.

#include "controls/bitmap_control.h"
#include "headless_session.h"
#include "recording_application.h"
#include "resources/program_resources.h"
#include "winsys/templates.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    HeadlessSession session(argc, argv);
    if (!session.IsValid())
        return 2;
    winsys::UseResources(ProgramResources());
    RegisterBitmapControl();
    RecordingApplication application;
    return RUN_ALL_TESTS();
}
