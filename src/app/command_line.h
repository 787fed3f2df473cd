#pragma once

// What the command line asks of the program: run, print the help or the
// version, or refuse a bad argument. It steps over the toolkit's own options
// (and their values) by name and leaves argv as it is, so the toolkit still
// reads them when the window system starts. It needs no display.

#include <cstdio>
#include <optional>
#include <string>

enum class CommandLineAction { Run, ShowHelp, ShowVersion, Refuse };

struct CommandLine {
    CommandLineAction action = CommandLineAction::Run;
    // One line without its line end, only for Refuse.
    std::string error;
};

CommandLine ParseCommandLine(int argc, const char* const* argv);

std::string UsageText();
std::string VersionText();

// Exit status of a command line refused for a bad argument.
constexpr int BadCommandLineStatus = 2;

// Prints what the command line asked for (the help and the version to out,
// a refusal and the usage to err) and gives the exit status; nothing when
// the program is to run.
std::optional<int> AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err);
