// Two running copies of the program saving at once, as when both get SIGTERM
// at the end of a session: at every moment the file holds one copy's whole
// set of settings, never some keys of one and some of the other, because a
// save writes its keys in one locked read-change-replace. The copies are two
// processes saving over and over while this one keeps reading the file.

#include "scratch_config_home.h"

#include "number/current_number.h"
#include "settings/settings.h"
#include "winsys/profile_text.h"

#include <gtest/gtest.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// One copy's settings, and the file its save alone makes: the keys and their
// order as a save writes them.
struct SettingsSet {
    bool confirm;
    bool saveOnExit;
    std::unique_ptr<Number> (*make)();
    std::string file;
};

template <class T> std::unique_ptr<Number> Make()
{
    return std::make_unique<T>();
}

const std::array<SettingsSet, 2> Sets { {
    { true, false, Make<DoubleWordNumber>,
        "[Options]\nConfirmBeforeExit=Yes\nSaveSettingsOnExit=No\n\n"
        "[Type]\nLength=DoubleWord\nIsSigned=Yes\n" },
    { false, true, Make<UnsignedByteNumber>,
        "[Options]\nConfirmBeforeExit=No\nSaveSettingsOnExit=Yes\n\n"
        "[Type]\nLength=Byte\nIsSigned=No\n" },
} };

// The four saved values of a file's text, in the order a save writes them.
std::vector<std::optional<std::string>> Values(const std::string& text)
{
    const winsys::ProfileText profile(text);
    return { profile.Value("Options", "ConfirmBeforeExit"),
        profile.Value("Options", "SaveSettingsOnExit"), profile.Value("Type", "Length"),
        profile.Value("Type", "IsSigned") };
}

// Saves the set `rounds` times in a child process; its exit status is 0 when
// every save succeeded.
pid_t StartSaving(const SettingsSet& set, int rounds)
{
    const pid_t child = fork();
    if (child != 0)
        return child;
    ConfirmBeforeExit = set.confirm;
    SaveSettingsOnExit = set.saveOnExit;
    CurrentNumber = set.make();
    Profile = std::make_unique<ProfileFile>("nubex.ini");
    int failures = 0;
    for (int i = 0; i < rounds; ++i)
        failures += SaveSettings() ? 0 : 1;
    _exit(failures == 0 ? 0 : 1);
}

TEST(SettingsRaceTest, TwoCopiesSavingAtOnceNeverLeaveAMix)
{
    ScratchConfigHome home;
    const std::string path = home.File("nubex.ini");
    const std::vector<std::optional<std::string>> whole[] = { Values(Sets[0].file),
        Values(Sets[1].file) };

    constexpr int Rounds = 150;
    std::vector<pid_t> children;
    for (const SettingsSet& set : Sets) {
        children.push_back(StartSaving(set, Rounds));
        ASSERT_NE(children.back(), -1);
    }
    int running = static_cast<int>(children.size());
    int seen = 0;
    std::vector<int> statuses;
    while (running > 0) {
        if (const std::optional<std::string> text = ReadBytes(path)) {
            const auto values = Values(*text);
            ASSERT_TRUE(values == whole[0] || values == whole[1]) << "a mixed file:\n" << *text;
            ++seen;
        }
        for (pid_t& child : children) {
            int status = 0;
            if (child > 0 && waitpid(child, &status, WNOHANG) == child) {
                statuses.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
                child = 0;
                --running;
            }
        }
        std::this_thread::yield();
    }
    EXPECT_EQ(statuses, (std::vector<int> { 0, 0 })) << "a save failed";
    EXPECT_GT(seen, 0);
    const std::optional<std::string> last = ReadBytes(path);
    EXPECT_TRUE(last == Sets[0].file || last == Sets[1].file) << last.value_or("(no file)");
}

} // namespace
