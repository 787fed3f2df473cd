// ProfileFile: yes/no values and texts by section and key, through the
// profile service, in a file named without a folder (so placed in the
// configuration folder).

#include "scratch_config_home.h"

#include "settings/profile_file.h"
#include "winsys/faults.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

// The name has no folder part, so ProfileFile places the file inside the scratch configuration
// home, and the tests read it back from home.File(FileName).
constexpr const char* FileName = "profile-file.ini";

class ProfileFileTest : public testing::Test {
protected:
    // A fault armed by one test would otherwise still be armed in the next one, so every test ends
    // by disarming them all.
    void TearDown() override { winsys::DisarmAllFaults(); }

    // The file holding `stored` under [S] K, or no K at all.
    void Store(const std::optional<std::string>& stored)
    {
        // With a value the file is "[S]\nK=<value>\n". For example, Store("Yes") writes
        // "[S]\nK=Yes\n". Without a value, section S still exists and holds only Other=1, so the
        // rows for a missing key test a missing key and not a missing section.
        WriteBytes(home.File(FileName), stored ? "[S]\nK=" + *stored + "\n" : "[S]\nOther=1\n");
    }

    // home is declared before profile, so it is built first and destroyed last.
    ScratchConfigHome home;
    ProfileFile profile { FileName };
};

// result is what ReadBool returns: false only when the stored word is refused. value is what the
// out-parameter must hold afterwards.
struct BoolRow {
    const char* name;
    std::optional<std::string> stored; // nullopt: key missing
    bool fallback;
    bool result;
    std::optional<bool> value; // nullopt: value left as it was
};

std::ostream& operator<<(std::ostream& out, const BoolRow& row)
{
    return out << row.name;
}

class ReadBoolTest : public ProfileFileTest, public testing::WithParamInterface<BoolRow> { };

// Each row is tried with the value starting out true and starting out false,
// so that "left as it was" cannot pass by chance.
TEST_P(ReadBoolTest, ReadsYesNoOrFallback)
{
    const BoolRow& row = GetParam();
    Store(row.stored);
    for (const bool start : { false, true }) {
        bool value = start;
        EXPECT_EQ(profile.ReadBool("S", "K", value, row.fallback), row.result) << "start " << start;
        // For a refused row, value_or(start) expects the starting value unchanged. For example,
        // "Y" expects false after starting false and true after starting true.
        EXPECT_EQ(value, row.value.value_or(start)) << "start " << start;
    }
}

// Yes and No match in any letter case, after the quotes and blanks around them are removed. Only
// the whole word counts, so "Yess" and "Nope" are refused. A stored word beginning with "Default",
// spelled in that case, gives the fallback and returns true, as "DefaultX" does with fallback
// false. "default", "1" and "true" are refused.
const BoolRow BoolRows[] = {
    { "MissingGivesFallbackTrue", std::nullopt, true, true, true },
    { "MissingGivesFallbackFalse", std::nullopt, false, true, false },
    { "Yes", "Yes", false, true, true },
    { "YesAnyCase", "yEs", false, true, true },
    { "YesUpperCase", "YES", false, true, true },
    { "No", "No", true, true, false },
    { "NoUpperCase", "NO", true, true, false },
    { "NoLowerCase", "no", true, true, false },
    { "QuotedYes", "\"Yes\"", false, true, true },
    { "BlanksAroundNo", "  No\t", true, true, false },
    { "DefaultStoredGivesFallback", "Default", true, true, true },
    { "DefaultPrefixGivesFallback", "DefaultX", false, true, false },
    { "DefaultOtherCaseRefused", "default", true, false, std::nullopt },
    { "SingleLetterRefused", "Y", true, false, std::nullopt },
    { "OneRefused", "1", true, false, std::nullopt },
    { "TrueRefused", "true", true, false, std::nullopt },
    { "EmptyRefused", "", true, false, std::nullopt },
    { "YesWithMoreRefused", "Yess", true, false, std::nullopt },
    { "LongWordStartingYesRefused", "Yesterday", true, false, std::nullopt },
    { "NoWithMoreRefused", "Nope", true, false, std::nullopt },
};

// Each instance is named after its row, so a failure names the rule it broke rather than an index.
INSTANTIATE_TEST_SUITE_P(Words, ReadBoolTest, testing::ValuesIn(BoolRows),
    [](const testing::TestParamInfo<BoolRow>& info) { return std::string(info.param.name); });

struct StringRow {
    const char* name;
    std::optional<std::string> stored; // nullopt: key missing
    // size is the buffer size passed to ReadString and counts the terminating zero, so at most
    // size - 1 characters of text fit.
    std::int16_t size;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const StringRow& row)
{
    return out << row.name;
}

class ReadStringTest : public ProfileFileTest, public testing::WithParamInterface<StringRow> { };

TEST_P(ReadStringTest, ReadsTextOrFallback)
{
    const StringRow& row = GetParam();
    Store(row.stored);
    char buffer[64];
    std::memset(buffer, '#', sizeof buffer);
    const std::int16_t count = profile.ReadString("S", "K", buffer, row.size, "fallback");
    EXPECT_EQ(count, static_cast<std::int16_t>(row.expected.size()));
    // std::string(buffer) stops at the first zero, so this also checks that ReadString ended the
    // text with one.
    EXPECT_EQ(std::string(buffer), row.expected);
    EXPECT_EQ(buffer[row.size], '#') << "wrote past the buffer";
}

// Text and fallback are cut alike. "2.0.0" in 5 bytes keeps "2.0." plus the zero, "fallback" in 5
// bytes keeps "fall", and "None" fills 5 bytes exactly.
const StringRow StringRows[] = {
    { "StoredText", "DoubleWord", 12, "DoubleWord" },
    { "MissingGivesFallback", std::nullopt, 12, "fallback" },
    { "EmptyGivesNothing", "", 12, "" },
    { "CutToSizeLessOne", "2.0.0", 5, "2.0." },
    { "FallbackCutToSizeLessOne", std::nullopt, 5, "fall" },
    { "ExactFit", "None", 5, "None" },
};

INSTANTIATE_TEST_SUITE_P(Texts, ReadStringTest, testing::ValuesIn(StringRows),
    [](const testing::TestParamInfo<StringRow>& info) { return std::string(info.param.name); });

TEST_F(ProfileFileTest, WritesYesNoAndTextInConfigFolder)
{
    EXPECT_TRUE(profile.WriteBool("Options", "On", true));
    EXPECT_TRUE(profile.WriteBool("Options", "Off", false));
    EXPECT_TRUE(profile.WriteString("Type", "Length", "Byte"));
    // WriteBool stores the words Yes and No, and a new section goes after a blank line.
    EXPECT_EQ(ReadBytes(home.File(FileName)), "[Options]\nOn=Yes\nOff=No\n\n[Type]\nLength=Byte\n");

    bool on = false;
    bool off = true;
    EXPECT_TRUE(profile.ReadBool("Options", "On", on, false));
    EXPECT_TRUE(profile.ReadBool("Options", "Off", off, true));
    EXPECT_TRUE(on);
    EXPECT_FALSE(off);
}

TEST_F(ProfileFileTest, FailedWritesReportFailure)
{
    // The count 2 makes exactly the next two writes fail, so both calls fail and the file is never
    // created.
    winsys::ArmFault(winsys::Fault::ProfileWrite, 2);
    EXPECT_FALSE(profile.WriteBool("Options", "On", true));
    EXPECT_FALSE(profile.WriteString("Type", "Length", "Byte"));
    EXPECT_FALSE(ReadBytes(home.File(FileName)).has_value());
}

// Held writes reach the file only at the commit, all in one replacement (one
// failure of it fails them all), in the order they were made; a value that
// cannot be stored is refused at once and the others still go. Afterwards
// writes are made at once again.
TEST_F(ProfileFileTest, HeldWritesAreMadeTogetherAtTheCommit)
{
    const std::string path = home.File(FileName);
    profile.HoldWrites();
    EXPECT_TRUE(profile.WriteBool("Options", "On", true));
    // A text with a line break is refused at the call itself, even while writes are held. The
    // writes around it are still accepted.
    EXPECT_FALSE(profile.WriteString("Type", "Bad", "two\nlines"));
    EXPECT_TRUE(profile.WriteString("Type", "Length", "Byte"));
    EXPECT_TRUE(profile.WriteBool("Options", "Off", false));
    EXPECT_FALSE(ReadBytes(path).has_value()) << "a held write was made before the commit";
    // Armed once, the fault fails the single replacement the commit makes, so none of the three
    // held writes reaches the file.
    winsys::ArmFault(winsys::Fault::ProfileWrite, 1);
    EXPECT_FALSE(profile.CommitWrites());
    EXPECT_FALSE(ReadBytes(path).has_value());

    profile.HoldWrites();
    EXPECT_TRUE(profile.WriteBool("Options", "On", true));
    EXPECT_TRUE(profile.WriteString("Type", "Length", "Byte"));
    EXPECT_TRUE(profile.WriteBool("Options", "Off", false));
    EXPECT_TRUE(profile.CommitWrites());
    EXPECT_EQ(ReadBytes(path), "[Options]\nOn=Yes\nOff=No\n\n[Type]\nLength=Byte\n");

    // With nothing held any more, this write replaces Length in the file at once.
    EXPECT_TRUE(profile.WriteString("Type", "Length", "Word"));
    EXPECT_EQ(ReadBytes(path), "[Options]\nOn=Yes\nOff=No\n\n[Type]\nLength=Word\n");
    EXPECT_TRUE(profile.CommitWrites()) << "nothing held: nothing to do";
}

TEST_F(ProfileFileTest, KeepsItsOwnCopyOfTheName)
{
    // The array is writable so the test can change it after construction. The write must land in
    // own-copy.ini, which shows ProfileFile kept its own copy of the text.
    char name[] = "own-copy.ini";
    ProfileFile own(name);
    std::strcpy(name, "changed.ini");
    ASSERT_TRUE(own.WriteBool("S", "K", true));
    EXPECT_TRUE(ReadBytes(home.File("own-copy.ini")).has_value());
    EXPECT_FALSE(ReadBytes(home.File("changed.ini")).has_value());
}

} // namespace
