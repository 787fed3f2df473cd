// The profile service: how a value is found and read, how a write changes the
// file and nothing else in it, which writes are refused, where files live, the
// fault seam and the lock, and that Python's configparser reads our files as
// we do. Every row names the rule it pins down; expected files are written out
// byte for byte from the service's rules.

#include "scratch_config_home.h"

#include "winsys/faults.h"
#include "winsys/profile.h"

#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// A name with no folder part, so the service resolves it inside the scratch configuration home.
constexpr const char* FileName = "test.ini";

class ProfileTest : public testing::Test {
protected:
    void TearDown() override { winsys::DisarmAllFaults(); }

    // Returns the text GetProfileString placed and checks two rules of the call. The count is the
    // text length, with a zero at buffer[count]. Nothing is written at buffer[size]: the buffer
    // has one extra guard byte of 0x7f, so for size 5 it holds 6 bytes and buffer[5] must stay
    // 0x7f.
    std::string Read(
        const char* section, const char* key, const char* fallback = "(missing)", int size = 256)
    {
        std::vector<char> buffer(static_cast<std::size_t>(size) + 1, '\x7f');
        const int count =
            winsys::GetProfileString(section, key, fallback, buffer.data(), size, FileName);
        EXPECT_EQ(buffer[static_cast<std::size_t>(count)], '\0') << "no zero after the text";
        EXPECT_EQ(buffer[static_cast<std::size_t>(size)], '\x7f') << "wrote past the buffer";
        return std::string(buffer.data(), static_cast<std::size_t>(count));
    }

    std::string Path() const { return home.File(FileName); }

    ScratchConfigHome home;
};

// ---------------------------------------------------------------------------
// Reading

struct ReadRow {
    const char* name;
    std::optional<std::string> file; // nullopt: no file at all
    const char* section;
    const char* key;
    const char* fallback;
    // Passed as the buffer size counting the terminating zero, so the expected text is at most
    // size - 1 characters.
    int size;
    std::string expected;
};

std::ostream& operator<<(std::ostream& out, const ReadRow& row)
{
    return out << row.name;
}

class ProfileReadTest : public ProfileTest, public testing::WithParamInterface<ReadRow> { };

TEST_P(ProfileReadTest, PlacesValueOrFallback)
{
    const ReadRow& row = GetParam();
    if (row.file)
        WriteBytes(Path(), *row.file);
    EXPECT_EQ(Read(row.section, row.key, row.fallback, row.size), row.expected);
}

// A key is found only in the first section whose name matches in any case, and only among that
// section's lines. Blanks around the key and value are removed, then one pair of matching quotes
// around the whole value. Lines starting with ';' or '#' and lines without '=' are skipped. A CR
// before LF, or at the end of the file, ends the line. That is why "[A]\r" is a header of an empty
// section and gives the fallback.
const ReadRow ReadRows[] = {
    { "KeyFound", "[Options]\nKey=Value\n", "Options", "Key", "F", 64, "Value" },
    { "SectionMatchedWithoutCase", "[OPTIONS]\nKey=Value\n", "options", "Key", "F", 64, "Value" },
    { "KeyMatchedWithoutCase", "[Options]\nkEY=Value\n", "Options", "Key", "F", 64, "Value" },
    { "BlanksAroundKeyAndValueRemoved", "[A]\n \tKey \t=  two  words\t \n", "A", "Key", "F", 64,
        "two  words" },
    { "BlanksAroundHeaderIgnored", "  [ A ] \t\nKey=V\n", "A", "Key", "F", 64, "V" },
    { "DoubleQuotesRemoved", "[A]\nKey = \"  padded \"  \n", "A", "Key", "F", 64, "  padded " },
    { "SingleQuotesRemoved", "[A]\nKey='x'\n", "A", "Key", "F", 64, "x" },
    { "OnlyOnePairOfQuotesRemoved", "[A]\nKey=\"\"x\"\"\n", "A", "Key", "F", 64, "\"x\"" },
    { "EmptyQuotesGiveEmptyValue", "[A]\nKey=\"\"\n", "A", "Key", "F", 64, "" },
    { "UnmatchedQuotesKept", "[A]\nKey=\"x'\n", "A", "Key", "F", 64, "\"x'" },
    { "LoneQuoteKept", "[A]\nKey=\"\n", "A", "Key", "F", 64, "\"" },
    { "InnerQuotesKept", "[A]\nKey=a \"b\" c\n", "A", "Key", "F", 64, "a \"b\" c" },
    { "ValueIsEverythingAfterFirstEquals", "[A]\nKey=a=b = c\n", "A", "Key", "F", 64, "a=b = c" },
    { "EmptyValueIsNotMissing", "[A]\nKey=\n", "A", "Key", "F", 64, "" },
    { "BytesPassedThrough",
        "[A]\nKey=Gr\xC3\xBC\xC3\x9F"
        "e\n",
        "A", "Key", "F", 64,
        "Gr\xC3\xBC\xC3\x9F"
        "e" },
    { "MissingKeyGivesFallback", "[A]\nOther=1\n", "A", "Key", "F", 64, "F" },
    { "MissingSectionGivesFallback", "[B]\nKey=1\n", "A", "Key", "F", 64, "F" },
    { "MissingFileGivesFallback", std::nullopt, "A", "Key", "F", 64, "F" },
    { "NullFallbackGivesEmpty", "[A]\n", "A", "Key", nullptr, 64, "" },
    { "KeyOfNextSectionNotSeen", "[A]\nX=1\n[B]\nKey=2\n", "A", "Key", "F", 64, "F" },
    { "KeyBeforeAnySectionNotSeen", "Key=1\n[A]\nX=2\n", "A", "Key", "F", 64, "F" },
    { "ValueCutToSizeLessOne", "[A]\nKey=abcdefgh\n", "A", "Key", "F", 5, "abcd" },
    { "ValueFillingBufferExactly", "[A]\nKey=abcd\n", "A", "Key", "F", 5, "abcd" },
    { "FallbackCutToSizeLessOne", "[A]\n", "A", "Key", "Default", 3, "De" },
    { "SizeOneGivesEmpty", "[A]\nKey=abc\n", "A", "Key", "F", 1, "" },
    { "CrLfLineEndsNotInValue", "[A]\r\nKey=V\r\nNext=W\r\n", "A", "Key", "F", 64, "V" },
    { "CrLfAfterBlanks", "[A]\r\nKey=V \t\r\n", "A", "Key", "F", 64, "V" },
    { "CrLfHeader", "[A]\r\n[B]\r\nKey=V\r\n", "B", "Key", "F", 64, "V" },
    { "ByteOrderMarkSkipped", "\xEF\xBB\xBF[A]\nKey=V\n", "A", "Key", "F", 64, "V" },
    { "NoFinalLineEnd", "[A]\nKey=V", "A", "Key", "F", 64, "V" },
    { "CrAtEndOfFileNotInValue", "[A]\nKey=V\r", "A", "Key", "F", 64, "V" },
    { "CrAtEndOfFileEndsHeader", "[B]\nKey=1\n[A]\r", "A", "Key", "F", 64, "F" },
    { "DuplicateKeyFirstWins", "[A]\nKey=1\nKEY=2\n", "A", "Key", "F", 64, "1" },
    { "DuplicateSectionFirstWins", "[A]\nKey=1\n[a]\nKey=2\n", "A", "Key", "F", 64, "1" },
    { "DuplicateSectionOnlyFirstSearched", "[A]\nX=1\n[A]\nKey=2\n", "A", "Key", "F", 64, "F" },
    { "JunkLinesSkipped", "[A]\njunk line\n[not a header\n]\nKey=V\n", "A", "Key", "F", 64, "V" },
    { "CommentedKeysSkipped", "[A]\n;Key=1\n  # Key=2\nKey=3\n", "A", "Key", "F", 64, "3" },
    { "BlankLinesInsideSection", "[A]\n\n \t\nKey=V\n", "A", "Key", "F", 64, "V" },
    { "EmptyFileGivesFallback", "", "A", "Key", "F", 64, "F" },
};

// Instances are named after their rows, so a failing case names the reading rule it broke.
INSTANTIATE_TEST_SUITE_P(Rules, ProfileReadTest, testing::ValuesIn(ReadRows),
    [](const testing::TestParamInfo<ReadRow>& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, NoBufferOrNoRoomPlacesNothing)
{
    WriteBytes(Path(), "[A]\nKey=V\n");
    char buffer[4] = { 'x', 'x', 'x', 'x' };
    EXPECT_EQ(winsys::GetProfileString("A", "Key", "F", buffer, 0, FileName), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(winsys::GetProfileString("A", "Key", "F", nullptr, 4, FileName), 0);
}

// ---------------------------------------------------------------------------
// Writing

struct WriteRow {
    const char* name;
    std::optional<std::string> before; // nullopt: no file yet
    const char* section;
    const char* key;
    const char* text;
    // The exact bytes the file must hold after the write, blanks and line ends included.
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const WriteRow& row)
{
    return out << row.name;
}

class ProfileWriteTest : public ProfileTest, public testing::WithParamInterface<WriteRow> { };

TEST_P(ProfileWriteTest, ChangesOnlyWhatItMust)
{
    const WriteRow& row = GetParam();
    if (row.before)
        WriteBytes(Path(), *row.before);
    ASSERT_TRUE(winsys::WriteProfileString(row.section, row.key, row.text, FileName));
    EXPECT_EQ(ReadBytes(Path()), row.after);
    // This check is why a text with blanks at either end, or wrapped in quotes, is written inside
    // double quotes. For example, " padded\t" is stored as "\" padded\t\"", and reading removes
    // only that pair.
    EXPECT_EQ(Read(row.section, row.key), row.text) << "does not read back as written";
    // The service holds Path() + ".lock" during a write, and the lock must be gone once the write
    // returns.
    EXPECT_FALSE(std::filesystem::exists(Path() + ".lock")) << "lock not released";
}

// A new key goes right after the last entry or other non-blank, non-comment line of its section,
// above any blank lines and comments before the next header. With no such line it goes under the
// header. A new section goes at the end after one blank line, unless the file already ends with
// one. A replacement changes only the text after the blanks following '='. Each added line uses
// the line ending of the line above it.
const WriteRow WriteRows[] = {
    { "CreatesFile", std::nullopt, "A", "Key", "V", "[A]\nKey=V\n" },
    { "FillsEmptyFile", "", "A", "Key", "V", "[A]\nKey=V\n" },
    { "NewSectionAtEndAfterBlankLine", "[A]\nX=1\n", "B", "Key", "V", "[A]\nX=1\n\n[B]\nKey=V\n" },
    { "NewSectionNoSecondBlankLine", "[A]\nX=1\n\n", "B", "Key", "V", "[A]\nX=1\n\n[B]\nKey=V\n" },
    { "NewSectionAfterCommentOnlyFile", "; notes\n", "B", "Key", "V", "; notes\n\n[B]\nKey=V\n" },
    { "NewKeyAtEndOfLastSection", "[A]\nX=1\n", "A", "Key", "V", "[A]\nX=1\nKey=V\n" },
    { "NewKeyAboveBlankLinesOfSection", "[A]\nX=1\n\n\n[B]\nY=2\n", "A", "Key", "V",
        "[A]\nX=1\nKey=V\n\n\n[B]\nY=2\n" },
    { "NewKeyAboveCommentsClosingSection", "[A]\nX=1\n; about B\n[B]\n", "A", "Key", "V",
        "[A]\nX=1\nKey=V\n; about B\n[B]\n" },
    { "NewKeyBelowCommentsInsideSection", "[A]\n; about X\nX=1\n", "A", "Key", "V",
        "[A]\n; about X\nX=1\nKey=V\n" },
    { "NewKeyInEmptySection", "[A]\n[B]\n", "A", "Key", "V", "[A]\nKey=V\n[B]\n" },
    { "NewKeyBelowJunkLine", "[A]\nX=1\nstray words\n\n", "A", "Key", "V",
        "[A]\nX=1\nstray words\nKey=V\n\n" },
    { "ReplacesValueInPlace", "; head\n[A]\nX=1\nKey=old\nY=2\n", "A", "Key", "V",
        "; head\n[A]\nX=1\nKey=V\nY=2\n" },
    { "ReplacingKeepsSpellingAndBlanks", "[options]\n  kEY \t=  old value  \n", "Options", "Key",
        "V", "[options]\n  kEY \t=  V\n" },
    { "ReplacesQuotedValue", "[A]\nKey=\"old\"\n", "A", "Key", "V", "[A]\nKey=V\n" },
    { "ReplacesEmptyValue", "[A]\nKey=\nX=1\n", "A", "Key", "V", "[A]\nKey=V\nX=1\n" },
    { "SameValueSameBytes", "[A]\nKey = V\n", "A", "Key", "V", "[A]\nKey = V\n" },
    { "CrLfKeptOnNewKey", "[A]\r\nX=1\r\n", "A", "Key", "V", "[A]\r\nX=1\r\nKey=V\r\n" },
    { "CrLfKeptOnReplace", "[A]\r\nKey=1\r\nX=2\r\n", "A", "Key", "V", "[A]\r\nKey=V\r\nX=2\r\n" },
    { "CrLfKeptOnNewSection", "[A]\r\nX=1\r\n", "B", "Key", "V",
        "[A]\r\nX=1\r\n\r\n[B]\r\nKey=V\r\n" },
    { "MixedLineEndsKeptLineByLine", "[A]\nX=1\r\nY=2\n", "A", "Key", "V",
        "[A]\nX=1\r\nY=2\nKey=V\n" },
    { "ByteOrderMarkKept", "\xEF\xBB\xBF[A]\nX=1\n", "A", "Key", "V",
        "\xEF\xBB\xBF[A]\nX=1\nKey=V\n" },
    { "UnendedLastLineEndedBeforeNewKey", "[A]\nX=1", "A", "Key", "V", "[A]\nX=1\nKey=V\n" },
    { "UnendedLastLineEndedBeforeNewSection", "[A]\nX=1", "B", "Key", "V",
        "[A]\nX=1\n\n[B]\nKey=V\n" },
    { "UnendedCrLfFileEndedWithCrLf", "[A]\r\nX=1", "A", "Key", "V", "[A]\r\nX=1\r\nKey=V\r\n" },
    { "UnendedLastLineReplacedUnended", "[A]\nKey=1", "A", "Key", "V", "[A]\nKey=V" },
    // A CR at the end of the file is a CR LF cut short: completing it must not
    // turn the line into a header that hides what the write added.
    { "HeaderCutBeforeLfGetsItsKey", "[Options]\r", "Options", "Key", "V",
        "[Options]\r\nKey=V\r\n" },
    { "EntryCutBeforeLfCompletedBeforeNewSection", "[A]\nX=1\r", "B", "Key", "V",
        "[A]\nX=1\r\n\n[B]\nKey=V\n" },
    { "EntryCutBeforeLfReplacedKeepsCr", "[A]\r\nKey=1\r", "A", "Key", "V", "[A]\r\nKey=V\r" },
    { "DuplicateKeyFirstReplaced", "[A]\nKey=1\nKey=2\n", "A", "Key", "V", "[A]\nKey=V\nKey=2\n" },
    { "DuplicateSectionFirstUsed", "[A]\nX=1\n[A]\nKey=2\n", "A", "Key", "V",
        "[A]\nX=1\nKey=V\n[A]\nKey=2\n" },
    { "EverythingElseKept", "junk before\n[A]\n  ; indented\n\n# hash\nno pair here\n\t\n", "A",
        "Key", "V", "junk before\n[A]\n  ; indented\n\n# hash\nno pair here\nKey=V\n\t\n" },
    { "CommentedKeyNotReplaced", "[A]\n;Key=1\n", "A", "Key", "V", "[A]\nKey=V\n;Key=1\n" },
    { "EmptyText", "[A]\nKey=1\n", "A", "Key", "", "[A]\nKey=\n" },
    { "TextWithEndBlanksQuoted", std::nullopt, "A", "Key", " padded\t",
        "[A]\nKey=\" padded\t\"\n" },
    { "QuotedTextQuotedAgain", std::nullopt, "A", "Key", "'x'", "[A]\nKey=\"'x'\"\n" },
    { "TextWithInnerQuotesAsIs", std::nullopt, "A", "Key", "a \"b\"", "[A]\nKey=a \"b\"\n" },
    { "TextWithEqualsAsIs", std::nullopt, "A", "Key", "a=b", "[A]\nKey=a=b\n" },
};

INSTANTIATE_TEST_SUITE_P(Rules, ProfileWriteTest, testing::ValuesIn(WriteRows),
    [](const testing::TestParamInfo<WriteRow>& info) { return std::string(info.param.name); });

// The fourth write names section and key in another case. It replaces First in place and keeps the
// file's spelling, while Second was added under First, above the blank line before [Type].
TEST_F(ProfileTest, WritesAddUpInOneFile)
{
    ASSERT_TRUE(winsys::WriteProfileString("Options", "First", "1", FileName));
    ASSERT_TRUE(winsys::WriteProfileString("Type", "Length", "Word", FileName));
    ASSERT_TRUE(winsys::WriteProfileString("Options", "Second", "2", FileName));
    ASSERT_TRUE(winsys::WriteProfileString("options", "FIRST", "one", FileName));
    EXPECT_EQ(ReadBytes(Path()), "[Options]\nFirst=one\nSecond=2\n\n[Type]\nLength=Word\n");
}

struct RefusedRow {
    const char* name;
    const char* section;
    const char* key;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const RefusedRow& row)
{
    return out << row.name;
}

class ProfileRefusedTest : public ProfileTest, public testing::WithParamInterface<RefusedRow> { };

// Every refused write returns false and leaves the file byte for byte as it was.
TEST_P(ProfileRefusedTest, LeavesFileAlone)
{
    const RefusedRow& row = GetParam();
    const std::string before = "[A]\nX=1\n";
    WriteBytes(Path(), before);
    EXPECT_FALSE(winsys::WriteProfileString(row.section, row.key, row.text, FileName));
    EXPECT_EQ(ReadBytes(Path()), before);
}

// A name or text is refused when it is missing or empty, or when it could not be found again on
// reading. That covers a section with a blank at its end, a key starting with a blank, ';', '#' or
// '[', a key holding '=', and a line break anywhere.
const RefusedRow RefusedRows[] = {
    { "NullSection", nullptr, "Key", "V" },
    { "NullKey", "A", nullptr, "V" },
    { "NullText", "A", "Key", nullptr },
    { "EmptySection", "", "Key", "V" },
    { "EmptyKey", "A", "", "V" },
    { "SectionWithEndBlank", "A ", "Key", "V" },
    { "SectionWithLineBreak", "A\nB", "Key", "V" },
    { "KeyWithEquals", "A", "K=ey", "V" },
    { "KeyWithStartBlank", "A", "\tKey", "V" },
    { "KeyLikeComment", "A", ";Key", "V" },
    { "KeyLikeHashComment", "A", "#Key", "V" },
    { "KeyLikeHeader", "A", "[Key]", "V" },
    { "KeyWithLineBreak", "A", "Ke\ny", "V" },
    { "TextWithNewline", "A", "X", "1\n[B]" },
    { "TextWithCarriageReturn", "A", "X", "1\r2" },
};

INSTANTIATE_TEST_SUITE_P(Rules, ProfileRefusedTest, testing::ValuesIn(RefusedRows),
    [](const testing::TestParamInfo<RefusedRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Where the file lives

TEST_F(ProfileTest, BareNameLivesInConfigHomeMadeWhenMissing)
{
    const std::string config = home.File("not/yet");
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    EXPECT_EQ(winsys::ProfilePath("x.ini"), config + "/x.ini");
    // Checked straight after ProfilePath and before any write, so resolving the path is what
    // creates the missing folder.
    EXPECT_TRUE(std::filesystem::is_directory(config));
    ASSERT_TRUE(winsys::WriteProfileString("A", "Key", "V", "x.ini"));
    EXPECT_EQ(ReadBytes(config + "/x.ini"), "[A]\nKey=V\n");
}

struct HomeRow {
    const char* name;
    const char* configHome; // null: unset
};

std::ostream& operator<<(std::ostream& out, const HomeRow& row)
{
    return out << row.name;
}

// HOME is shared by the whole process, so SetUp saves it and TearDown restores or unsets it before
// the base TearDown runs.
class ProfileHomeTest : public ProfileTest, public testing::WithParamInterface<HomeRow> {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("HOME"))
            oldHome = old;
    }
    void TearDown() override
    {
        if (oldHome)
            setenv("HOME", oldHome->c_str(), 1);
        else
            unsetenv("HOME");
        ProfileTest::TearDown();
    }
    std::optional<std::string> oldHome;
};

TEST_P(ProfileHomeTest, OtherwiseDotConfigInHome)
{
    const std::string userHome = home.File("user");
    std::filesystem::create_directory(userHome);
    setenv("HOME", userHome.c_str(), 1);
    if (GetParam().configHome)
        setenv("XDG_CONFIG_HOME", GetParam().configHome, 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // An unset, empty or relative XDG_CONFIG_HOME is passed over for .config inside HOME, and that
    // folder is created too.
    EXPECT_EQ(winsys::ProfilePath("x.ini"), userHome + "/.config/x.ini");
    EXPECT_TRUE(std::filesystem::is_directory(userHome + "/.config"));
}

const HomeRow HomeRows[] = {
    { "ConfigHomeUnset", nullptr },
    { "ConfigHomeEmpty", "" },
    { "ConfigHomeRelative", "relative/config" },
};

INSTANTIATE_TEST_SUITE_P(Places, ProfileHomeTest, testing::ValuesIn(HomeRows),
    [](const testing::TestParamInfo<HomeRow>& info) { return std::string(info.param.name); });

TEST_F(ProfileTest, NameWithFolderUsedAsItStands)
{
    const std::string elsewhere = home.File("elsewhere.ini");
    EXPECT_EQ(winsys::ProfilePath(elsewhere.c_str()), elsewhere);
    ASSERT_TRUE(winsys::WriteProfileString("A", "Key", "V", elsewhere.c_str()));
    EXPECT_EQ(ReadBytes(elsewhere), "[A]\nKey=V\n");
    char buffer[8];
    // The count 1 is the length of "V".
    EXPECT_EQ(winsys::GetProfileString("A", "Key", "F", buffer, 8, elsewhere.c_str()), 1);
    EXPECT_STREQ(buffer, "V");
}

TEST_F(ProfileTest, NoFileNameReadsFallbackAndWritesNothing)
{
    // An empty or null name resolves to an empty path. Reading gives the fallback and writing
    // fails, and the scratch folder stays empty.
    EXPECT_EQ(winsys::ProfilePath(""), "");
    EXPECT_EQ(winsys::ProfilePath(nullptr), "");
    char buffer[8];
    EXPECT_EQ(winsys::GetProfileString("A", "Key", "F", buffer, 8, ""), 1);
    EXPECT_STREQ(buffer, "F");
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "V", ""));
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "V", nullptr));
    EXPECT_TRUE(std::filesystem::is_empty(home.Folder()));
}

// ---------------------------------------------------------------------------
// Places that cannot be written

TEST_F(ProfileTest, FolderUnderRegularFileFailsWrite)
{
    WriteBytes(home.File("plain"), "not a folder");
    // The configuration folder would have to be made under a regular file, which cannot be done,
    // so the write fails and the file is untouched.
    setenv("XDG_CONFIG_HOME", home.File("plain/config").c_str(), 1);
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "V", FileName));
    EXPECT_EQ(Read("A", "Key", "F"), "F");
    EXPECT_EQ(ReadBytes(home.File("plain")), "not a folder");
}

TEST_F(ProfileTest, FolderInPlaceOfFileFailsWrite)
{
    // A folder standing where the file should be makes the write fail and is left in place.
    std::filesystem::create_directory(Path());
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "V", FileName));
    EXPECT_TRUE(std::filesystem::is_directory(Path()));
}

// Run in a child that has given up root, if it had it: root may write anywhere.
// The child reports by its exit status which of its expectations failed.
TEST_F(ProfileTest, ReadOnlyFolderOrFileFailsWrite)
{
    namespace fs = std::filesystem;
    const std::string lockedFolder = home.File("locked");
    const std::string openFolder = home.File("open");
    const std::string inLocked = lockedFolder + "/f.ini";
    const std::string readOnly = openFolder + "/read-only.ini";
    const std::string fresh = openFolder + "/fresh.ini";
    const std::string before = "[A]\nKey=old\n";
    fs::create_directory(lockedFolder);
    fs::create_directory(openFolder);
    WriteBytes(inLocked, before);
    WriteBytes(readOnly, before);
    // The scratch home is opened to everyone so the child can reach it after changing user. The
    // locked folder's file is writable itself (0666), so a refusal there comes from the read-only
    // folder alone.
    fs::permissions(home.Folder(), fs::perms(0755));
    fs::permissions(lockedFolder, fs::perms(0555));
    fs::permissions(inLocked, fs::perms(0666));
    fs::permissions(openFolder, fs::perms(0777));
    fs::permissions(readOnly, fs::perms(0444));

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The group is changed before the user, because once the user id is no longer root, setgid
        // would be refused. Exit status 100 means root could not be given up.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(100);
        // Each failed expectation sets its own bit (1, 2 or 4), so the parent can tell them apart
        // in one exit status.
        int failures = 0;
        if (winsys::WriteProfileString("A", "Key", "new", inLocked.c_str()))
            failures |= 1;
        if (winsys::WriteProfileString("A", "Key", "new", readOnly.c_str()))
            failures |= 2;
        if (!winsys::WriteProfileString("A", "Key", "new", fresh.c_str()))
            failures |= 4; // the child can write where it may: the others are real refusals
        // _exit ends the child without running test teardown or exit handlers, so only the parent
        // reports and cleans up.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 100) << "cannot give up root";
    EXPECT_EQ(WEXITSTATUS(status) & 1, 0) << "wrote in a read-only folder";
    EXPECT_EQ(WEXITSTATUS(status) & 2, 0) << "wrote over a read-only file";
    EXPECT_EQ(WEXITSTATUS(status) & 4, 0) << "could not write where it may";
    EXPECT_EQ(ReadBytes(inLocked), before);
    EXPECT_EQ(ReadBytes(readOnly), before);
    EXPECT_EQ(ReadBytes(fresh), "[A]\nKey=new\n");
}

// Root passes every access check, so the owner's write bit is what marks a
// file read-only, for root as for anyone.
TEST_F(ProfileTest, FileWithoutOwnerWriteBitNotWrittenByAnyone)
{
    const std::string before = "[A]\nKey=old\n";
    WriteBytes(Path(), before);
    std::filesystem::permissions(Path(), std::filesystem::perms(0444));
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(ReadBytes(Path()), before);
    // The refused write must not change the file's mode either, so it is still 0444 afterwards.
    EXPECT_EQ(std::filesystem::status(Path()).permissions(), std::filesystem::perms(0444));
}

// A settings file kept elsewhere and linked in: the write goes to the file
// the links end at, made when missing, and the links stay links.
TEST_F(ProfileTest, WriteThroughLinksReachesTheirTarget)
{
    namespace fs = std::filesystem;
    struct Row {
        const char* name;
        std::optional<std::string> target; // nullopt: the link dangles
        bool twoLinks;
        std::string after;
    };
    const Row rows[] = {
        { "dangling", std::nullopt, false, "[A]\nKey=V\n" },
        { "dangling_through_two_links", std::nullopt, true, "[A]\nKey=V\n" },
        { "to_an_existing_file", "; mine\n[A]\nKey=old\n", false, "; mine\n[A]\nKey=V\n" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string target = home.File(std::string("kept/") + row.name + ".ini");
        fs::create_directories(home.File("kept"));
        if (row.target)
            WriteBytes(target, *row.target);
        // fs::remove deletes the link left by the previous row, not the file it points to.
        fs::remove(Path());
        const std::string middle = home.File("middle.ini");
        fs::remove(middle);
        if (row.twoLinks) {
            fs::create_symlink(target, middle);
            fs::create_symlink(middle, Path());
        } else {
            fs::create_symlink(target, Path());
        }
        ASSERT_TRUE(winsys::WriteProfileString("A", "Key", "V", FileName));
        EXPECT_EQ(ReadBytes(target), row.after);
        EXPECT_EQ(Read("A", "Key"), "V");
        EXPECT_TRUE(fs::is_symlink(Path()));
        // The link must still point where it did, so the write did not replace it with a regular
        // file.
        EXPECT_EQ(fs::read_symlink(Path()), row.twoLinks ? middle : target);
        if (row.twoLinks) {
            EXPECT_TRUE(fs::is_symlink(middle));
        }
    }
}

// Relative links are taken from the real folder they stand in, as the kernel
// takes them: here the configuration folder is itself a link, so "../dot"
// seen from it is not the "dot" beside the link.
TEST_F(ProfileTest, RelativeLinkFollowedAsTheSystemFollowsIt)
{
    namespace fs = std::filesystem;
    fs::create_directories(home.File("real/cfg"));
    fs::create_directories(home.File("real/dot"));
    fs::create_directory_symlink(home.File("real/cfg"), home.File("linked"));
    const std::string settings = home.File("linked/nubex.ini");
    // This relative target is resolved from real/cfg, the folder the link really lies in, so it
    // reaches real/dot and not a dot folder beside the linked folder.
    fs::create_symlink("../dot/nubex.ini", settings);

    ASSERT_TRUE(winsys::WriteProfileString("A", "Key", "V", settings.c_str()));
    EXPECT_EQ(ReadBytes(home.File("real/dot/nubex.ini")), "[A]\nKey=V\n");
    EXPECT_FALSE(fs::exists(home.File("dot/nubex.ini"))) << "followed the link as text";
    std::vector<char> buffer(16);
    winsys::GetProfileString("A", "Key", "", buffer.data(), 16, settings.c_str());
    EXPECT_STREQ(buffer.data(), "V");
    EXPECT_TRUE(fs::is_symlink(settings));
}

TEST_F(ProfileTest, LinkLoopFailsWrite)
{
    // The two links point at each other, so resolving either never reaches a file. The write fails
    // and the link stays.
    std::filesystem::create_symlink(home.File("other.ini"), Path());
    std::filesystem::create_symlink(Path(), home.File("other.ini"));
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "V", FileName));
    EXPECT_TRUE(std::filesystem::is_symlink(Path()));
}

// ---------------------------------------------------------------------------
// The fault seam

TEST_F(ProfileTest, ArmedFaultFailsWritesWithoutTouchingFile)
{
    const std::string before = "[A]\nKey=old\n";
    WriteBytes(Path(), before);
    // Armed with 2, the fault fails the next two writes only, whatever their section. Reads are
    // not affected, and the third write succeeds.
    winsys::ArmFault(winsys::Fault::ProfileWrite, 2);
    EXPECT_FALSE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_FALSE(winsys::WriteProfileString("B", "Key", "new", FileName));
    EXPECT_EQ(ReadBytes(Path()), before);
    EXPECT_EQ(Read("A", "Key"), "old") << "the fault must not hinder reading";
    EXPECT_TRUE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(Read("A", "Key"), "new");
}

// ---------------------------------------------------------------------------
// The lock

// A writer that died holding the lock left it behind; the next write goes on.
TEST_F(ProfileTest, LockOfDeadProcessDoesNotBlock)
{
    WriteBytes(Path(), "[A]\nKey=old\n");
    const std::string lockPath = Path() + ".lock";
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The lock is made with new and the child leaves through _exit, so nothing unlocks it and
        // the lock file outlives its dead process.
        QLockFile* lock = new QLockFile(QString::fromStdString(lockPath));
        _exit(lock->tryLock(0) ? 0 : 1); // no unlock: the lock file stays
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(std::filesystem::exists(lockPath));

    EXPECT_TRUE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(Read("A", "Key"), "new");
    EXPECT_FALSE(std::filesystem::exists(lockPath));
}

// A writer killed between creating the lock file and writing its process id
// into it leaves an empty lock; once it is old, nobody holds it any more.
TEST_F(ProfileTest, OldEmptyLockDoesNotBlock)
{
    WriteBytes(Path(), "[A]\nKey=old\n");
    const std::string lockPath = Path() + ".lock";
    // The lock file is empty and dated 5 seconds back, so it names no holder and is old.
    WriteBytes(lockPath, "");
    std::filesystem::last_write_time(
        lockPath, std::filesystem::file_time_type::clock::now() - std::chrono::seconds(5));

    EXPECT_TRUE(winsys::WriteProfileString("A", "Key", "new", FileName));
    EXPECT_EQ(Read("A", "Key"), "new");
    EXPECT_FALSE(std::filesystem::exists(lockPath));
}

// ---------------------------------------------------------------------------
// Another reader of the same files

// Python's configparser: section names as written, keys in lower case (its
// default), values with the blanks around them removed.
std::map<std::string, std::map<std::string, std::string>> ReadWithConfigParser(
    const std::string& path)
{
    const std::string command =
        "python3 -c '"
        "import configparser, sys\n"
        "p = configparser.ConfigParser(interpolation=None)\n"
        "p.read(sys.argv[1], encoding=\"utf-8-sig\")\n"
        "for s in p.sections():\n"
        "    for k, v in p.items(s):\n"
        "        sys.stdout.write(s + \"\\0\" + k + \"\\0\" + v + \"\\0\")\n"
        "' '" +
        path + "'";
    std::map<std::string, std::map<std::string, std::string>> sections;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return sections;
    std::string output;
    char chunk[4096];
    for (std::size_t got; (got = fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        output.append(chunk, got);
    const int status = pclose(pipe);
    // On failure the message shows the file's bytes, which is the input configparser rejected.
    EXPECT_EQ(status, 0) << "configparser failed on " << *ReadBytes(path);
    std::vector<std::string> fields;
    for (std::size_t start = 0, zero; (zero = output.find('\0', start)) != std::string::npos;
         start = zero + 1)
        fields.push_back(output.substr(start, zero - start));
    // The fields are taken three at a time as section, key and value. A trailing group of fewer
    // than three is dropped.
    for (std::size_t i = 0; i + 2 < fields.size(); i += 3)
        sections[fields[i]][fields[i + 1]] = fields[i + 2];
    return sections;
}

// Lowers ASCII letters only, matching configparser's lower-cased keys for the ASCII keys used
// here.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

TEST_F(ProfileTest, ConfigParserReadsWhatWeWrote)
{
    struct Write {
        const char* section;
        const char* key;
        const char* text;
    };
    const Write writes[] = {
        { "Options", "ConfirmBeforeExit", "Yes" },
        { "Type", "Length", "DoubleWord" },
        { "Options", "SaveSettingsOnExit", "No" },
        { "General", "Version", "2.0.0" },
        { "Type", "IsSigned", "Yes" },
        { "Options", "ConfirmBeforeExit", "No" },
        { "Text", "Spaces", "two  inner  spaces" },
        { "Text", "Equals", "a=b=c" },
        { "Text", "Percent", "100% sure" },
        { "Text", "Empty", "" },
        { "Text", "Hash", "value # not a comment" },
        { "Type", "Length", "Byte" },
    };
    std::map<std::string, std::map<std::string, std::string>> expected;
    for (const Write& write : writes) {
        ASSERT_TRUE(winsys::WriteProfileString(write.section, write.key, write.text, FileName));
        // A later write to the same key overwrites the earlier expectation, so each key expects
        // its last text. For example, Length ends as "Byte".
        expected[write.section][Lower(write.key)] = write.text;
    }
    EXPECT_EQ(ReadWithConfigParser(Path()), expected);
    for (const auto& [section, keys] : expected)
        for (const auto& [key, text] : keys)
            EXPECT_EQ(Read(section.c_str(), key.c_str()), text) << section << '/' << key;
}

TEST_F(ProfileTest, ConfigParserReadsOurChangesToCrLfFile)
{
    // The file starts with a byte order mark, a comment, CR LF line ends and a closing blank line.
    // After the changes, configparser must still read the three values.
    WriteBytes(Path(), "\xEF\xBB\xBF; kept\r\n[Options]\r\nConfirmBeforeExit=Yes\r\n\r\n");
    ASSERT_TRUE(winsys::WriteProfileString("Options", "ConfirmBeforeExit", "No", FileName));
    ASSERT_TRUE(winsys::WriteProfileString("Options", "SaveSettingsOnExit", "Yes", FileName));
    ASSERT_TRUE(winsys::WriteProfileString("Type", "Length", "Word", FileName));
    const std::map<std::string, std::map<std::string, std::string>> expected = {
        { "Options", { { "confirmbeforeexit", "No" }, { "savesettingsonexit", "Yes" } } },
        { "Type", { { "length", "Word" } } },
    };
    EXPECT_EQ(ReadWithConfigParser(Path()), expected);
}

} // namespace
