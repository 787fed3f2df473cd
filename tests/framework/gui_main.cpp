// Runs the framework tests on Qt's offscreen platform: real widgets, no
// display. The font is pinned so that dialog units come out the same on every
// machine.

#include "headless_session.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Death tests start this program afresh, which Qt's threads require; the
    // programs they start use the runtime directory made here.
    return RunTestsHeadless(argc, argv, { .shareRuntimeDirectory = true },
        [] { GTEST_FLAG_SET(death_test_style, "threadsafe"); });
}
