#pragma once

// The application object of the settings tests: it remembers the error codes
// reported to it instead of asking the user. The clipboard object reports
// through it; the settings routines themselves report nothing.

#include "framework/application_object.h"

#include <cstdint>
#include <vector>

class RecordingApplication : public ApplicationObject {
public:
    RecordingApplication();

    void ReportError(std::int16_t code) override;

    // The codes reported since the last call, oldest first; forgets them.
    std::vector<std::int16_t> TakeCodes();

private:
    std::vector<std::int16_t> codes;
};
