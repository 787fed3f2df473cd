#pragma once

// The menu and field tests run with the shared RecordingApplication as the
// process's application object; Recorder() finds it.

#include "recording_application.h"

// The test process's application object.
RecordingApplication& Recorder();
