/*
 * Returns the application object as a RecordingApplication; throws logic_error for any other type.
 */
#include "recorder.h"

#include <stdexcept>

RecordingApplication& Recorder()
{
    auto* recorder = dynamic_cast<RecordingApplication*>(TheApplication());
    if (!recorder)
        throw std::logic_error("the tests run without their RecordingApplication");
    return *recorder;
}
