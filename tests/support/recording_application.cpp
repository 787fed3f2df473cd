/*
 * Appends each reported error code to a list that TakeCodes returns and empties in one step.
 */
#include "recording_application.h"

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
