#pragma once

// The message box and the beep.

#include "winsys/types.h"

namespace winsys {

enum class MessageBoxButtons { Ok, YesNo };
enum class MessageBoxIcon { None, Stop, Question, Exclamation };
enum class MessageBoxAnswer { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// Runs a message box in a nested loop. With no owner, no window is disabled.
MessageBoxAnswer ShowMessageBox(WindowHandle owner, const char* text, const char* caption,
    MessageBoxButtons buttons, MessageBoxIcon icon);

// The system's default sound.
void Beep();

} // namespace winsys

namespace winsys {
// How many beeps the process has sounded, so tests can hear them.
int BeepsSoFar();
} // namespace winsys
