/*
 * Tests the command line in two stages. A table of argument lists runs through ParseCommandLine,
 * with a program name put in front, and checks the chosen action and error text. The
 * AnswerCommandLine tests capture both output streams in temporary files, then check what was
 * printed and the returned status. That status is empty when the program should go on to run.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The vector is taken by value so the program name can be inserted at its front, in the argv[0]
// slot, leaving only the listed arguments for the parser to judge.
CommandLine Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "nubex");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// name becomes the test's name suffix. error is empty in every row whose action is not Refuse.
struct Case {
    const char* name;
    std::vector<const char*> arguments;
    CommandLineAction action;
    std::string error;
};

// The rows show several rules. Qt's value-taking options consume the next argument even when it
// starts with a dash. The first of --help and --version decides. A refusal names the first
// offending argument: unknown_after_qt_option stops at --bogus and never reaches --help.
const Case Cases[] = {
    { "nothing", {}, CommandLineAction::Run, "" },
    { "help", { "--help" }, CommandLineAction::ShowHelp, "" },
    { "short_help", { "-h" }, CommandLineAction::ShowHelp, "" },
    { "version", { "--version" }, CommandLineAction::ShowVersion, "" },
    { "short_version", { "-v" }, CommandLineAction::ShowVersion, "" },
    { "help_after_qt_options", { "-platform", "xcb", "--help" }, CommandLineAction::ShowHelp, "" },
    { "first_request_wins", { "--version", "--help" }, CommandLineAction::ShowVersion, "" },
    // Qt's options with their values, in each form Qt reads.
    { "qt_options", { "-platform", "xcb", "-display", ":3", "-name", "n", "-reverse" },
        CommandLineAction::Run, "" },
    { "qt_options_with_two_dashes", { "--platform", "wayland", "--nograb" }, CommandLineAction::Run,
        "" },
    { "joined_style", { "-style=fusion", "--stylesheet=a.qss" }, CommandLineAction::Run, "" },
    // The value is whatever follows, even when it looks like an option.
    { "value_like_an_option", { "-qwindowtitle", "--help" }, CommandLineAction::Run, "" },
    { "unknown_long", { "--frobnicate" }, CommandLineAction::Refuse,
        "unknown option '--frobnicate'" },
    { "unknown_short", { "-x" }, CommandLineAction::Refuse, "unknown option '-x'" },
    { "unknown_after_qt_option", { "-display", ":3", "--bogus", "--help" },
        CommandLineAction::Refuse, "unknown option '--bogus'" },
    { "joined_value_qt_does_not_read", { "-platform=xcb" }, CommandLineAction::Refuse,
        "unknown option '-platform=xcb'" },
    { "help_with_a_value", { "--help=all" }, CommandLineAction::Refuse,
        "unknown option '--help=all'" },
    { "missing_value", { "-platform" }, CommandLineAction::Refuse,
        "option '-platform' needs a value" },
    { "missing_value_two_dashes", { "-name", "n", "--display" }, CommandLineAction::Refuse,
        "option '--display' needs a value" },
    { "plain_argument", { "file.txt" }, CommandLineAction::Refuse,
        "unexpected argument 'file.txt'" },
    { "lone_dash", { "-" }, CommandLineAction::Refuse, "unexpected argument '-'" },
    { "empty_argument", { "" }, CommandLineAction::Refuse, "unexpected argument ''" },
};

class ParseCommandLineTest : public testing::TestWithParam<Case> { };

TEST_P(ParseCommandLineTest, GivesTheActionAndTheError)
{
    const Case& c = GetParam();
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, c.error);
}

// The generated names come from each row's name, so names must be unique and use only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ParseCommandLineTest, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// What AnswerCommandLine printed to its two streams, and the status.
struct Answer {
    // Empty when the program should run; otherwise the exit status, which the tests below expect
    // to be 0 for help or version and 2 for a refusal.
    std::optional<int> status;
    std::string out;
    std::string err;
};

// The stream was just written, so it is rewound before reading; it is closed here, so each file
// can be read only once.
std::string Contents(std::FILE* file)
{
    std::rewind(file);
    std::string text;
    char buffer[256];
    // fread returns 0 at end of file or on error, which ends the loop.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, file))
        text.append(buffer, n);
    std::fclose(file);
    return text;
}

Answer AnswerFor(std::vector<const char*> arguments)
{
    // Temporary files let the test read back exactly the bytes written to each stream.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const auto status = AnswerCommandLine(Parse(std::move(arguments)), out, err);
    return { status, Contents(out), Contents(err) };
}

TEST(AnswerCommandLineTest, HelpGoesToStandardOutputWithStatusZero)
{
    const Answer answer = AnswerFor({ "--help" });
    EXPECT_EQ(answer.status, 0);
    EXPECT_EQ(answer.out, UsageText());
    EXPECT_EQ(answer.err, "");
    // rfind from position 0 only matches at the start, so this checks that the text begins with
    // the usage prefix.
    EXPECT_EQ(answer.out.rfind("Usage: nubex ", 0), 0u);
    EXPECT_NE(answer.out.find("quad word (8, 16, 32 or 64 bits)"), std::string::npos);
}

TEST(AnswerCommandLineTest, VersionIsTheProjectVersion)
{
    const Answer answer = AnswerFor({ "--version" });
    EXPECT_EQ(answer.status, 0);
    // NUBEX_VERSION must be a string literal, since it is joined to the neighbouring literals at
    // compile time.
    EXPECT_EQ(answer.out, "nubex (Larchwood Nubex) " NUBEX_VERSION "\n");
    EXPECT_EQ(answer.err, "");
}

TEST(AnswerCommandLineTest, RefusalIsOneLineAndTheUsageOnStandardErrorWithStatusTwo)
{
    const Answer answer = AnswerFor({ "--frobnicate" });
    EXPECT_EQ(answer.status, 2);
    EXPECT_EQ(answer.out, "");
    // The error line gets the program name and a colon in front of it, and the full usage text
    // follows it on the same stream.
    EXPECT_EQ(answer.err, "nubex: unknown option '--frobnicate'\n" + UsageText());
}

TEST(AnswerCommandLineTest, RunPrintsNothing)
{
    const Answer answer = AnswerFor({ "-platform", "xcb" });
    EXPECT_EQ(answer.status, std::nullopt);
    EXPECT_EQ(answer.out, "");
    EXPECT_EQ(answer.err, "");
}

} // namespace
