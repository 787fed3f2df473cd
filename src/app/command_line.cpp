/*
 * Decides from argv alone whether the program runs, prints the help or the version, or refuses,
 * and turns that decision into output and an exit status. ParseCommandLine walks the arguments
 * once, stepping over each option listed in ToolkitOptions together with its value, and stops at
 * the first help, version or bad argument. AnswerCommandLine then prints for the three actions
 * other than Run. argv is never changed, so the toolkit later reads the same options.
 */
#include "app/command_line.h"

#include <algorithm>
#include <iterator>
#include <string_view>

#ifndef NUBEX_VERSION
#error "NUBEX_VERSION is set by the build from the project's version"
#endif

namespace {

struct ToolkitOption {
    std::string_view name; // without its leading dash
    bool takesValue;
    bool takesJoinedValue; // also as -name=value
};

// Qt's own options on Linux (the application, the GUI and widget parts,
// the X11 platform plugin); Qt also reads each of them with two dashes.
// Only for stepping over them: Qt itself reads them from the same argv.
constexpr ToolkitOption ToolkitOptions[] = {
    { "platform", true, false },
    { "platformpluginpath", true, false },
    { "platformtheme", true, false },
    { "plugin", true, false },
    { "qwindowgeometry", true, false },
    { "qwindowtitle", true, false },
    { "qwindowicon", true, false },
    { "geometry", true, false },
    { "title", true, false },
    { "icon", true, false },
    { "session", true, false },
    { "style", true, true },
    { "stylesheet", true, true },
    { "qmljsdebugger", true, true },
    { "display", true, false },
    { "name", true, false },
    { "visual", true, false },
    { "reverse", false, false },
    { "widgetcount", false, false },
    { "testability", false, false },
    { "nograb", false, false },
    { "dograb", false, false },
};

// A linear, exact and case-sensitive match against the table. It gives null when the name is not
// listed, and the caller then refuses the argument.
const ToolkitOption* FindToolkitOption(std::string_view name)
{
    const auto* found = std::find_if(std::begin(ToolkitOptions), std::end(ToolkitOptions),
        [name](const ToolkitOption& option) { return option.name == name; });
    return found == std::end(ToolkitOptions) ? nullptr : found;
}

CommandLine Refused(std::string error)
{
    return { CommandLineAction::Refuse, std::move(error) };
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    // Starts at 1 to step over the program name. The first help, version or bad argument decides:
    // "-h -bogus" shows the help, while "-bogus -h" is refused.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help")
            return { CommandLineAction::ShowHelp, {} };
        if (argument == "-v" || argument == "--version")
            return { CommandLineAction::ShowVersion, {} };
        // A lone "-" is refused here, and so is any word not starting with a dash, because the
        // program accepts nothing but options.
        if (argument.size() < 2 || argument[0] != '-')
            return Refused("unexpected argument '" + std::string(argument) + "'");
        // -name and --name alike, as Qt reads them.
        std::string_view name = argument.substr(argument[1] == '-' ? 2 : 1);
        // For "-style=Fusion" the name becomes "style"; the value stays inside the argument for Qt
        // to read.
        const std::size_t equals = name.find('=');
        const bool joined = equals != std::string_view::npos;
        if (joined)
            name = name.substr(0, equals);
        const ToolkitOption* option = FindToolkitOption(name);
        // A joined value is accepted only where the table allows it, so "-platform=xcb" is refused
        // as unknown.
        if (!option || (joined && !option->takesJoinedValue))
            return Refused("unknown option '" + std::string(argument) + "'");
        // The pre-increment steps over the separate value. So "-display :1" consumes ":1", and
        // "-display -h" shows no help because "-h" is taken as the value. A value-taking option
        // that ends the list is refused.
        if (option->takesValue && !joined && ++i == argc)
            return Refused("option '" + std::string(argument) + "' needs a value");
    }
    // Every argument was stepped over, so this is the default CommandLine: Run, with no error.
    return {};
}

std::string UsageText()
{
    return "Usage: nubex [OPTION]... [QT OPTION]...\n"
           "Shows one integer in hexadecimal, decimal and binary at once: a byte,\n"
           "word, double word or quad word (8, 16, 32 or 64 bits), signed or unsigned.\n"
           "\n"
           "  -h, --help        print this help and exit\n"
           "  -v, --version     print the version and exit\n"
           "\n"
           "Qt's own options are passed on to Qt, among them:\n"
           "  -platform NAME    the window system: xcb (X11) or wayland\n"
           "  -display DISPLAY  the X11 display to show the window on\n"
           "  -name NAME        the X11 instance name (first part of WM_CLASS)\n"
           "  -style STYLE      the widget style, such as Fusion\n"
           "\n"
           "The settings are kept in nubex.ini in $XDG_CONFIG_HOME, else ~/.config.\n"
           "See nubex(1) for the keyboard shortcuts and exit statuses.\n";
}

std::string VersionText()
{
    return "nubex (Larchwood Nubex) " NUBEX_VERSION "\n";
}

std::optional<int> AnswerCommandLine(const CommandLine& line, std::FILE* out, std::FILE* err)
{
    switch (line.action) {
    case CommandLineAction::Run:
        return std::nullopt;
    case CommandLineAction::ShowHelp:
        std::fputs(UsageText().c_str(), out);
        // If the help cannot be flushed, for example to a closed pipe, the status is 1 instead of
        // 0.
        return std::fflush(out) == 0 ? 0 : 1;
    case CommandLineAction::ShowVersion:
        std::fputs(VersionText().c_str(), out);
        return std::fflush(out) == 0 ? 0 : 1;
    case CommandLineAction::Refuse:
        std::fprintf(err, "nubex: %s\n", line.error.c_str());
        std::fputs(UsageText().c_str(), err);
        return BadCommandLineStatus;
    }
    // Reached only for a value outside the four enumerators, which is treated as a refusal without
    // printing anything.
    return BadCommandLineStatus;
}
