/*
 * Collects every code passed to ReportError, in call order. TakeCodes returns the codes gathered
 * so far and leaves the list empty, so each check sees only the reports made since the previous
 * take.
 */
#include "recording_application.h"

#include <stdexcept>
#include <utility>

RecordingApplication::RecordingApplication()
    : ApplicationObject("Recording")
{
}

void RecordingApplication::ReportError(std::int16_t code)
{
    codes.push_back(code);
}

std::vector<std::int16_t> RecordingApplication::TakeCodes()
{
    return std::exchange(codes, {});
}

RecordingApplication& Recorder()
{
    auto* recorder = dynamic_cast<RecordingApplication*>(TheApplication());
    if (!recorder)
        throw std::logic_error("the tests run without their RecordingApplication");
    return *recorder;
}
