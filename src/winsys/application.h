#pragma once

// The process's connection to the window system and its message loop.

#include "winsys/types.h"

#include <functional>
#include <string>

namespace winsys {

// Connects to the display. False when there is none.
bool StartWindowSystem();
// Told which displays could not be opened, as the user named them, for
// example ":99 (DISPLAY)" or "nothing (WAYLAND_DISPLAY) or :99 (DISPLAY)";
// empty when none was named at all.
using DisplayFailureReport = void (*)(const std::string& displays);
// The same with the program's command line, from which the toolkit takes its
// own options (-platform, -display, ...). argc and argv must outlive the
// window system. When no display is named, report hears so and the result
// is false; when the displays named are not there, report hears which and
// the process ends at once with status 1.
bool StartWindowSystem(int& argc, char** argv, DisplayFailureReport report);
void StopWindowSystem();

// Runs the application's own loop until Quit. Every key message first passes
// preprocess, which returns true when it consumed the message; nested loops
// (modal dialogs, menus, message boxes) do not call it.
using Preprocessor = std::function<bool(WindowHandle target, const Message& message)>;
int RunApplicationLoop(const Preprocessor& preprocess);
// Ends the application's loop with status once the current message has been
// handled, and every nested loop running inside it with it: a modal dialog
// then ends with 2 (Cancel), a menu with no choice, a message box with
// MessageBoxAnswer::Cancel. From then until the application's loop has
// returned, nested loops end at once and show nothing, so that whatever runs
// on the way out neither asks nor waits. Called before the application's loop
// runs, that loop returns at once.
void Quit(int status);
bool Quitting();
// Runs task once the current message has been handled.
void PostTask(std::function<void()> task);

// Asked when the desktop session ends; false cancels the log-out.
void SetSessionEndQuery(std::function<bool()> mayEnd);

} // namespace winsys

namespace winsys {
// Installs the preprocessor without running a loop (tests drive the events).
void SetPreprocessor(Preprocessor handler);
} // namespace winsys
