#pragma once

// The application object of the GUI tests: it remembers every error code
// reported to it, in order, and returns at once instead of asking the user.
// Modal dialogs run as in the program.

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
