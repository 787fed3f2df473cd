// Loading, saving and shutting down the program's settings, against real
// nubex.ini files in a scratch configuration folder. Rows give a file as the
// user or an older program could have left it and what the program must make
// of it; saved files are checked key by key and, where comments are involved,
// byte for byte.

#include "recording_application.h"
#include "scratch_config_home.h"

#include "number/current_number.h"
#include "settings/settings.h"
#include "winsys/faults.h"
#include "winsys/profile.h"

#include <QLockFile>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tests expect the settings code to keep a file of this name in the configuration folder,
// where Path() and Stored find it.
constexpr const char* SettingsFile = "nubex.ini";
// This is the default handed to GetProfileString, so a key that is not in the file reads back as
// this text; it must differ from every value a test expects to be stored.
constexpr const char* Missing = "(missing)";

// What a key of nubex.ini holds now; Missing when it is not there.
std::string Stored(const char* section, const char* key)
{
    // Every value the tests compare is a few characters long, well within this buffer; Stored
    // returns whatever GetProfileString leaves in it.
    char buffer[256];
    winsys::GetProfileString(section, key, Missing, buffer, sizeof buffer, SettingsFile);
    return buffer;
}

// Pairs a class name, used only in failure messages, with a test of a Number's dynamic type. A row
// can then say which class CurrentNumber must have without building one.
struct ClassCheck {
    const char* name;
    bool (*is)(const Number*);
};

// dynamic_cast also accepts classes derived from T, so the check passes for T and for any subclass
// of it.
template <class T> bool IsA(const Number* number)
{
    return dynamic_cast<const T*>(number) != nullptr;
}

// One check for each Number class the rows below expect to find after a load or a save.
const ClassCheck SignedByte { "SignedByteNumber", IsA<SignedByteNumber> };
const ClassCheck UnsignedByte { "UnsignedByteNumber", IsA<UnsignedByteNumber> };
const ClassCheck SignedWord { "SignedWordNumber", IsA<SignedWordNumber> };
const ClassCheck UnsignedWord { "UnsignedWordNumber", IsA<UnsignedWordNumber> };
const ClassCheck DoubleWord { "DoubleWordNumber", IsA<DoubleWordNumber> };
const ClassCheck SignedQuadWord { "SignedQuadWordNumber", IsA<SignedQuadWordNumber> };
const ClassCheck UnsignedQuadWord { "UnsignedQuadWordNumber", IsA<UnsignedQuadWordNumber> };

// Gives each class a plain function pointer that builds a fresh number of it, so a table row can
// name the class to save.
template <class T> std::unique_ptr<Number> Make()
{
    return std::make_unique<T>();
}

// The base fixture. Each test gets its own scratch folder through home, which is built before
// SetUp and destroyed after TearDown, so every file a test makes disappears with it.
class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The option globals outlive each test; resetting them keeps one test's values from
        // leaking into the next, and TakeCodes drops error codes reported before this test began.
        ConfirmBeforeExit = false;
        SaveSettingsOnExit = false;
        Application()->TakeCodes();
    }

    void TearDown() override
    {
        // Disarms any fault the test armed, even when the test stopped early, then frees the three
        // global objects so the next test's LoadSettings starts from none. An error code reported
        // at any point during the test fails it.
        winsys::DisarmAllFaults();
        CurrentNumber.reset();
        Clipboard.reset();
        Profile.reset();
        EXPECT_TRUE(Application()->TakeCodes().empty()) << "settings reported an error";
    }

    static RecordingApplication* Application()
    {
        // The test main installs a RecordingApplication as the application object, so this
        // downcast holds throughout these tests.
        return static_cast<RecordingApplication*>(TheApplication());
    }

    std::string Path() const { return home.File(SettingsFile); }

    void ExpectNumber(const ClassCheck& expected)
    {
        // A missing number stops the check here, because ASSERT returns from this void helper.
        // Otherwise both the class and a value of zero are checked, which shows the number was
        // freshly made and not kept from before.
        ASSERT_NE(CurrentNumber, nullptr);
        EXPECT_TRUE(expected.is(CurrentNumber.get())) << "expected a " << expected.name;
        char text[NumberTextBufferSize];
        // ToDecimal writes into a caller's buffer of NumberTextBufferSize characters.
        CurrentNumber->ToDecimal(text);
        EXPECT_STREQ(text, "0");
    }

    ScratchConfigHome home;
};

// ---------------------------------------------------------------------------
// LoadSettings

TEST_F(SettingsTest, LoadWithoutFileTakesDefaultsAndWritesVersion)
{
    // With no file present, loading still succeeds. It takes the defaults (confirm on, save on
    // exit off, a signed word) and creates a file holding only the Version key.
    EXPECT_TRUE(LoadSettings());
    EXPECT_TRUE(ConfirmBeforeExit);
    EXPECT_FALSE(SaveSettingsOnExit);
    ExpectNumber(SignedWord);
    EXPECT_NE(Clipboard, nullptr);
    EXPECT_NE(Profile, nullptr);
    EXPECT_EQ(ReadBytes(Path()), "[General]\nVersion=2.0.0\n");
}

// One file per row. A row gives the text written before loading, the result LoadSettings must
// return and the class expected afterwards (a signed word wherever the type cannot be read). It
// also gives both options and the Version left in the file.
struct LoadRow {
    const char* name;
    std::string file;
    bool result;
    ClassCheck number;
    bool confirm; // ConfirmBeforeExit afterwards; it starts out false
    bool saveOnExit; // SaveSettingsOnExit afterwards; it starts out true
    std::string version; // Version in the file afterwards
};

std::ostream& operator<<(std::ostream& out, const LoadRow& row)
{
    // Prints only the row's name, so gtest's output shows that name and not the row's raw bytes.
    return out << row.name;
}

class LoadSettingsTest : public SettingsTest, public testing::WithParamInterface<LoadRow> { };

TEST_P(LoadSettingsTest, ReadsFile)
{
    const LoadRow& row = GetParam();
    WriteBytes(Path(), row.file);
    // The options start at the opposite of their defaults. A row can then tell a value read from
    // the file from a default the loader set or a value it left alone.
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = true;
    EXPECT_EQ(LoadSettings(), row.result);
    ExpectNumber(row.number);
    EXPECT_EQ(ConfirmBeforeExit, row.confirm);
    EXPECT_EQ(SaveSettingsOnExit, row.saveOnExit);
    EXPECT_EQ(Stored("General", "Version"), row.version);
}

// The Version key as LoadSettings itself writes it. It is put before the rows whose loading must
// not rewrite Version.
const std::string Current = "[General]\nVersion=2.0.0\n";

// Length must match Byte, Word, DoubleWord or QuadWord exactly, case included, and DoubleWord
// exists only as signed. IsSigned and the options take Yes or No in any case. When no class
// matches, LoadSettings returns false and leaves a signed word. A missing key takes its default,
// while an option present but unreadable keeps its earlier value. Version becomes 2.0.0 when it is
// missing or starts with None in that case (Nonesuch too). Any other value, even an empty one or
// lowercase none, is kept.
const LoadRow LoadRows[] = {
    // Width and signedness
    { "SignedByte", Current + "[Type]\nLength=Byte\nIsSigned=Yes\n", true, SignedByte, true, false,
        "2.0.0" },
    { "UnsignedByte", Current + "[Type]\nLength=Byte\nIsSigned=no\n", true, UnsignedByte, true,
        false, "2.0.0" },
    { "SignedWord", Current + "[Type]\nLength=Word\nIsSigned=YES\n", true, SignedWord, true, false,
        "2.0.0" },
    { "UnsignedWord", Current + "[Type]\nLength=Word\nIsSigned=No\n", true, UnsignedWord, true,
        false, "2.0.0" },
    { "SignedDoubleWord", Current + "[Type]\nLength=DoubleWord\nIsSigned=Yes\n", true, DoubleWord,
        true, false, "2.0.0" },
    { "SignedQuadWord", Current + "[Type]\nLength=QuadWord\nIsSigned=Yes\n", true, SignedQuadWord,
        true, false, "2.0.0" },
    { "UnsignedQuadWord", Current + "[Type]\nLength=QuadWord\nIsSigned=No\n", true,
        UnsignedQuadWord, true, false, "2.0.0" },
    { "QuadWordOfWrongCaseHasNoClass", Current + "[Type]\nLength=Quadword\nIsSigned=No\n", false,
        SignedWord, true, false, "2.0.0" },
    { "UnsignedDoubleWordHasNoClass", Current + "[Type]\nLength=DoubleWord\nIsSigned=No\n", false,
        SignedWord, true, false, "2.0.0" },
    { "LengthOfWrongCaseHasNoClass", Current + "[Type]\nLength=byte\nIsSigned=No\n", false,
        SignedWord, true, false, "2.0.0" },
    { "UnknownLengthHasNoClass", Current + "[Type]\nLength=Nibble\n", false, SignedWord, true,
        false, "2.0.0" },
    { "EmptyLengthHasNoClass", Current + "[Type]\nLength=\n", false, SignedWord, true, false,
        "2.0.0" },
    { "LengthCutToElevenHasNoClass", Current + "[Type]\nLength=DoubleWordXY\n", false, SignedWord,
        true, false, "2.0.0" },
    { "LengthMissingMeansWord", Current + "[Type]\nIsSigned=No\n", true, UnsignedWord, true, false,
        "2.0.0" },
    { "IsSignedMissingMeansSigned", Current + "[Type]\nLength=Byte\n", true, SignedByte, true,
        false, "2.0.0" },
    { "IsSignedNeitherYesNorNoMeansSigned", Current + "[Type]\nLength=Byte\nIsSigned=Maybe\n", true,
        SignedByte, true, false, "2.0.0" },
    // Options
    { "OptionsRead", Current + "[Options]\nConfirmBeforeExit=No\nSaveSettingsOnExit=Yes\n", true,
        SignedWord, false, true, "2.0.0" },
    { "OptionsReadWithoutCase",
        Current + "[options]\nconfirmbeforeexit=yes\nSAVESETTINGSONEXIT=no\n", true, SignedWord,
        true, false, "2.0.0" },
    { "UnreadableOptionsLeftAsTheyWere",
        Current + "[Options]\nConfirmBeforeExit=1\nSaveSettingsOnExit=\n", true, SignedWord, false,
        true, "2.0.0" },
    { "OneGoodReadIsEnough",
        "[Options]\nConfirmBeforeExit=x\nSaveSettingsOnExit=x\n[Type]\nLength=Word\nIsSigned=x\n"
        "[General]\nVersion=\n",
        true, SignedWord, false, true, "" },
    // Version
    { "VersionMissingWritten", "[Type]\nLength=Word\n", true, SignedWord, true, false, "2.0.0" },
    { "VersionNoneWritten", "[General]\nVersion=None\n", true, SignedWord, true, false, "2.0.0" },
    { "VersionStartingNoneWritten", "[General]\nVersion=Nonesuch\n", true, SignedWord, true, false,
        "2.0.0" },
    { "VersionNoneOtherCaseKept", "[General]\nVersion=none\n", true, SignedWord, true, false,
        "none" },
    { "OlderVersionKept", "[General]\nVersion=1.0\n", true, SignedWord, true, false, "1.0" },
    { "LongVersionKept", "[General]\nVersion=10.20.30\n", true, SignedWord, true, false,
        "10.20.30" },
    { "VersionWrittenThoughNoClass", "[Type]\nLength=Bit\n", false, SignedWord, true, false,
        "2.0.0" },
};

// Each row's name becomes its test's name, so the names must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, LoadSettingsTest, testing::ValuesIn(LoadRows),
    [](const testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, LoadWhereNothingCanBeWrittenStillLoads)
{
    WriteBytes(home.File("plain"), "not a folder");
    // Pointing XDG_CONFIG_HOME below a plain file makes the configuration folder impossible to
    // create, so the Version write cannot happen. The fixture's home restores the variable
    // afterwards.
    setenv("XDG_CONFIG_HOME", home.File("plain/config").c_str(), 1);
    EXPECT_TRUE(LoadSettings());
    ExpectNumber(SignedWord);
    EXPECT_TRUE(ConfirmBeforeExit);
}

TEST_F(SettingsTest, LoadReplacesEarlierObjects)
{
    ASSERT_TRUE(LoadSettings());
    CurrentNumber = std::make_unique<UnsignedByteNumber>();
    // A nonzero value makes ExpectNumber's check for zero show that the second load built a new
    // number rather than keeping this one.
    CurrentNumber->Increment(5);
    WriteBytes(Path(), "[Type]\nLength=DoubleWord\n");
    EXPECT_TRUE(LoadSettings());
    ExpectNumber(DoubleWord);
}

// ---------------------------------------------------------------------------
// SaveSettings

struct SaveRow {
    // make builds the number to save, number checks what loads back, and storedLength and
    // storedSigned are the exact texts expected in the file.
    const char* name;
    std::unique_ptr<Number> (*make)();
    ClassCheck number;
    bool confirm;
    bool saveOnExit;
    const char* storedLength;
    const char* storedSigned;
};

std::ostream& operator<<(std::ostream& out, const SaveRow& row)
{
    return out << row.name;
}

class SaveSettingsTest : public SettingsTest, public testing::WithParamInterface<SaveRow> { };

TEST_P(SaveSettingsTest, WritesEveryOptionAndLoadsBackTheSame)
{
    const SaveRow& row = GetParam();
    ASSERT_TRUE(LoadSettings());
    CurrentNumber = row.make();
    ConfirmBeforeExit = row.confirm;
    SaveSettingsOnExit = row.saveOnExit;
    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), row.confirm ? "Yes" : "No");
    EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), row.saveOnExit ? "Yes" : "No");
    EXPECT_EQ(Stored("Type", "Length"), row.storedLength);
    EXPECT_EQ(Stored("Type", "IsSigned"), row.storedSigned);
    EXPECT_EQ(Stored("General", "Version"), "2.0.0");

    // The options are flipped and the number dropped before reloading, so the values that come
    // back must have come from the file and not from memory.
    ConfirmBeforeExit = !row.confirm;
    SaveSettingsOnExit = !row.saveOnExit;
    CurrentNumber.reset();
    EXPECT_TRUE(LoadSettings());
    ExpectNumber(row.number);
    EXPECT_EQ(ConfirmBeforeExit, row.confirm);
    EXPECT_EQ(SaveSettingsOnExit, row.saveOnExit);
}

// Across the rows, the two flags take all four combinations. DoubleWord appears only as signed,
// the one form a load accepts.
const SaveRow SaveRows[] = {
    { "SignedByte", Make<SignedByteNumber>, SignedByte, true, false, "Byte", "Yes" },
    { "UnsignedByte", Make<UnsignedByteNumber>, UnsignedByte, false, true, "Byte", "No" },
    { "SignedWord", Make<SignedWordNumber>, SignedWord, false, false, "Word", "Yes" },
    { "UnsignedWord", Make<UnsignedWordNumber>, UnsignedWord, true, true, "Word", "No" },
    { "DoubleWord", Make<DoubleWordNumber>, DoubleWord, true, false, "DoubleWord", "Yes" },
    { "SignedQuadWord", Make<SignedQuadWordNumber>, SignedQuadWord, false, true, "QuadWord",
        "Yes" },
    { "UnsignedQuadWord", Make<UnsignedQuadWordNumber>, UnsignedQuadWord, true, false, "QuadWord",
        "No" },
};

INSTANTIATE_TEST_SUITE_P(Classes, SaveSettingsTest, testing::ValuesIn(SaveRows),
    [](const testing::TestParamInfo<SaveRow>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, SaveKeepsHandWrittenFile)
{
    WriteBytes(Path(),
        "# written by hand\n"
        "[Options]\n"
        "; ask before leaving\n"
        "ConfirmBeforeExit = Yes\n"
        "Theme=dark\n"
        "\n"
        "[Type]\n"
        "Length=Word\n"
        "IsSigned=Yes\n"
        "; end of type\n"
        "\n"
        "[General]\n"
        "Version=1.0\n");
    ASSERT_TRUE(LoadSettings());
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = true;
    CurrentNumber = std::make_unique<UnsignedByteNumber>();
    EXPECT_TRUE(SaveSettings());
    // The save changes only the values of its own keys. Comments, blank lines, the unknown Theme
    // key, the spaces around = and the older Version all stay as they were. SaveSettingsOnExit,
    // absent before, is added at the end of its section.
    EXPECT_EQ(ReadBytes(Path()),
        "# written by hand\n"
        "[Options]\n"
        "; ask before leaving\n"
        "ConfirmBeforeExit = No\n"
        "Theme=dark\n"
        "SaveSettingsOnExit=Yes\n"
        "\n"
        "[Type]\n"
        "Length=Byte\n"
        "IsSigned=No\n"
        "; end of type\n"
        "\n"
        "[General]\n"
        "Version=1.0\n");
}

TEST_F(SettingsTest, SaveWhereNothingCanBeWrittenFails)
{
    WriteBytes(home.File("plain"), "not a folder");
    setenv("XDG_CONFIG_HOME", home.File("plain/config").c_str(), 1);
    // Loading succeeds even here, but both saves must fail. TearDown's check shows they report
    // nothing to the application object.
    ASSERT_TRUE(LoadSettings());
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(SaveExitSetting());
}

TEST_F(SettingsTest, SaveBeforeLoadFails)
{
    // Before any load, both saves fail and the scratch folder stays empty.
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(SaveExitSetting());
    EXPECT_TRUE(std::filesystem::is_empty(home.Folder()));
}

// A save is one replacement of the file: when that fails (the file cannot be
// written, the disk is full, the disk cannot keep what was written), none of
// its keys is written and every byte of the file stays as it was, the user's
// own lines included; both saves report the failure (error 13 for the caller).
struct FailureRow {
    const char* name;
    // The kind of failure armed in the winsys fault layer for both saves.
    winsys::Fault fault;
};

std::ostream& operator<<(std::ostream& out, const FailureRow& row)
{
    return out << row.name;
}

class SaveFailureTest : public SettingsTest, public testing::WithParamInterface<FailureRow> { };

TEST_P(SaveFailureTest, WritesNoneOfItsKeysAndKeepsEveryByte)
{
    // Besides the settings, this file holds a comment line and an unknown key, so the
    // byte-for-byte check also covers the user's own lines.
    const std::string before = "; mine\n[Options]\nConfirmBeforeExit=Yes\nTheme=dark\n\n"
                               "[Type]\nLength=Byte\nIsSigned=Yes\n[General]\nVersion=1.0\n";
    WriteBytes(Path(), before);
    ASSERT_TRUE(LoadSettings());
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = true;
    CurrentNumber = std::make_unique<UnsignedWordNumber>();

    // Both saves below must fail while this fault is armed.
    winsys::ArmFault(GetParam().fault);
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(SaveExitSetting());
    winsys::DisarmAllFaults();
    EXPECT_EQ(ReadBytes(Path()), before);
    // The folder must hold only the settings file afterwards; any extra entry would be something a
    // failed save left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(home.Folder()),
                  std::filesystem::directory_iterator()),
        1)
        << "a temporary file was left behind";

    // With the fault disarmed, the same save now succeeds, which shows the earlier failures came
    // from the fault and not from the setup above.
    EXPECT_TRUE(SaveSettings());
    EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), "No");
    EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), "Yes");
    EXPECT_EQ(Stored("Type", "Length"), "Word");
    EXPECT_EQ(Stored("Type", "IsSigned"), "No");
}

const FailureRow FailureRows[] = {
    { "FileCannotBeWritten", winsys::Fault::ProfileWrite },
    { "DiskFull", winsys::Fault::DiskFull },
    { "DiskCannotKeepIt", winsys::Fault::DiskSync },
};

INSTANTIATE_TEST_SUITE_P(Replacements, SaveFailureTest, testing::ValuesIn(FailureRows),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

// A save makes all its writes in one replacement of the file: none of them
// lands before the last is asked for.
TEST_F(SettingsTest, SaveReplacesTheFileOnceForAllItsKeys)
{
    ASSERT_TRUE(LoadSettings());
    // Removing the file makes the outcome plain: after the failed save it must still not exist.
    std::filesystem::remove(Path());
    // One failure of the file's replacement: with one replacement per key,
    // the three keys after the first would still be written.
    winsys::ArmFault(winsys::Fault::ProfileWrite, 1);
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(std::filesystem::exists(Path()));
    EXPECT_TRUE(SaveSettings());
    // The file then holds the defaults loaded above, in the order a save writes them. It has no
    // Version key, because the file the load wrote was removed.
    EXPECT_EQ(ReadBytes(Path()),
        "[Options]\nConfirmBeforeExit=Yes\nSaveSettingsOnExit=No\n\n"
        "[Type]\nLength=Word\nIsSigned=Yes\n");
}

// A profile file whose writes of the chosen keys fail; it logs every write
// asked of it, failed or not, and passes the others on to the file.
class SelectiveProfile : public ProfileFile {
public:
    // Builds on the real profile for nubex.ini; failing lists the keys to refuse, each written as
    // section/key.
    explicit SelectiveProfile(std::vector<std::string> failing)
        : ProfileFile(SettingsFile)
        , failing(std::move(failing))
    {
    }

    bool WriteBool(const char* section, const char* key, bool value) override
    {
        // Fails records the request before deciding, so asked also logs the writes that were
        // refused.
        return Fails(section, key) ? false : ProfileFile::WriteBool(section, key, value);
    }
    bool WriteString(const char* section, const char* key, const char* text) override
    {
        return Fails(section, key) ? false : ProfileFile::WriteString(section, key, text);
    }

    // Every write requested, in order and in section/key form, whether it failed or not.
    std::vector<std::string> asked;

private:
    bool Fails(const char* section, const char* key)
    {
        // Keys are matched as section/key text, the same form the rows and asked use.
        const std::string name = std::string(section) + '/' + key;
        asked.push_back(name);
        return std::find(failing.begin(), failing.end(), name) != failing.end();
    }

    std::vector<std::string> failing;
};

struct SelectiveRow {
    const char* name;
    std::vector<std::string> failing;
    bool result;
};

std::ostream& operator<<(std::ostream& out, const SelectiveRow& row)
{
    return out << row.name;
}

class SaveSelectiveTest : public SettingsTest, public testing::WithParamInterface<SelectiveRow> { };

TEST_P(SaveSelectiveTest, TriesEveryWriteAndSucceedsWhenAnyDoes)
{
    const SelectiveRow& row = GetParam();
    ASSERT_TRUE(LoadSettings());
    auto profile = std::make_unique<SelectiveProfile>(row.failing);
    SelectiveProfile* watched = profile.get();
    // Installing this object after loading routes the save through it. watched stays valid because
    // Profile owns the object until TearDown resets it.
    Profile = std::move(profile);
    EXPECT_EQ(SaveSettings(), row.result);
    const std::vector<std::string> everyKey = { "Options/ConfirmBeforeExit",
        "Options/SaveSettingsOnExit", "Type/Length", "Type/IsSigned" };
    // All four writes are asked for, in save order, even after one fails, so a failed key never
    // stops the keys after it.
    EXPECT_EQ(watched->asked, everyKey);
}

// The four keys in the section/key form SelectiveProfile records and matches.
const std::string Confirm = "Options/ConfirmBeforeExit";
const std::string ExitSetting = "Options/SaveSettingsOnExit";
const std::string Length = "Type/Length";
const std::string IsSigned = "Type/IsSigned";

// A save returns true when at least one key was written; it returns false only when all four
// writes fail.
const SelectiveRow SelectiveRows[] = {
    { "AllWritten", {}, true },
    { "OnlyConfirmWritten", { ExitSetting, Length, IsSigned }, true },
    { "OnlyExitSettingWritten", { Confirm, Length, IsSigned }, true },
    { "OnlyLengthWritten", { Confirm, ExitSetting, IsSigned }, true },
    { "OnlyIsSignedWritten", { Confirm, ExitSetting, Length }, true },
    { "NoneWritten", { Confirm, ExitSetting, Length, IsSigned }, false },
};

INSTANTIATE_TEST_SUITE_P(Writes, SaveSelectiveTest, testing::ValuesIn(SelectiveRows),
    [](const testing::TestParamInfo<SelectiveRow>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// What stands at nubex.ini's place, and a lock planted beside it

// Something that is no settings file (a FIFO, a device, a file far larger than
// any settings file) is not read: the defaults apply and loading succeeds. It
// is never rewritten either: the start-up's Version write and every save
// fail, and it stays exactly as it was.
TEST_F(SettingsTest, NoSettingsFileAtItsPlaceGivesDefaultsAndIsNeverWritten)
{
    namespace fs = std::filesystem;
    // 2 << 20 is 2,097,152 newlines, so the file is just over 2 MiB. Its leading Length=Byte means
    // that reading it would give a byte instead of the signed word the test expects.
    const std::string tooLarge = "[Type]\nLength=Byte\n" + std::string(2 << 20, '\n');
    // Each maker puts one kind of thing that is not a settings file at Path(). A failing ASSERT
    // inside a lambda leaves only the lambda, and ASSERT_NO_FATAL_FAILURE below turns that into a
    // stop for the test.
    const std::vector<std::pair<std::string, std::function<void()>>> things = {
        { "fifo", [&] { ASSERT_EQ(mkfifo(Path().c_str(), 0644), 0); } },
        { "link to /dev/zero", [&] { fs::create_symlink("/dev/zero", Path()); } },
        { "file of 2 MiB", [&] { WriteBytes(Path(), tooLarge); } },
    };
    for (const auto& [name, make] : things) {
        SCOPED_TRACE(name);
        // Clears whatever the previous kind left at Path(); on the link this removes the link, not
        // /dev/zero.
        fs::remove(Path());
        ASSERT_NO_FATAL_FAILURE(make());
        // symlink_status describes the link itself and not /dev/zero, so the type check below can
        // tell whether the link was replaced.
        const fs::file_status before = fs::symlink_status(Path());

        ConfirmBeforeExit = false;
        SaveSettingsOnExit = true;
        EXPECT_TRUE(LoadSettings());
        ExpectNumber(SignedWord);
        EXPECT_TRUE(ConfirmBeforeExit);
        EXPECT_FALSE(SaveSettingsOnExit);
        EXPECT_FALSE(SaveSettings());
        EXPECT_FALSE(SaveExitSetting());

        // The kind of entry must not change: the FIFO stays a FIFO and the link stays a link. A
        // regular file must also keep every byte.
        EXPECT_EQ(fs::symlink_status(Path()).type(), before.type());
        if (fs::is_regular_file(before)) {
            EXPECT_EQ(ReadBytes(Path()), tooLarge);
        }
        // Only that one entry may remain: neither the load nor the saves may leave another file
        // beside it.
        EXPECT_EQ(
            std::distance(fs::directory_iterator(home.Folder()), fs::directory_iterator()), 1);
    }
}

// A lock file that names a live process (as one another user planted could)
// holds up neither start-up nor a save by more than about a second: the
// Version write at start gives up quietly and a save reports its failure,
// both leaving the file as it was.
TEST_F(SettingsTest, PlantedLockDelaysNeitherStartUpNorSaveBySeconds)
{
    const std::string before = "[Type]\nLength=Byte\n"; // no Version: start-up writes one
    WriteBytes(Path(), before);
    // The lock file beside nubex.ini that the test plants so that it stays held.
    const QString lockPath = QString::fromStdString(Path() + ".lock");
    {
        // Our own process id, name and host, as a live writer leaves them.
        QLockFile own(lockPath);
        // tryLock(0) gives up at once rather than waiting. The file it creates records this
        // process as the holder.
        ASSERT_TRUE(own.tryLock(0));
        const std::optional<std::string> planted = ReadBytes(lockPath.toStdString());
        // Unlocking deletes the lock file, so its recorded content is written back by hand. That
        // file then stays with no QLockFile object owning it.
        own.unlock();
        ASSERT_TRUE(planted.has_value());
        WriteBytes(lockPath.toStdString(), *planted);
    }
    // A fresh QLockFile must treat the planted file as a live lock; otherwise the timing checks
    // below would prove nothing.
    ASSERT_FALSE(QLockFile(lockPath).tryLock(0)) << "the planted lock is not honoured";

    using Clock = std::chrono::steady_clock;
    // Far below the waits that were seen (4 s at start, 16 s for a save), far
    // above the second a wait may take on a loaded machine.
    constexpr auto AboutASecond = std::chrono::seconds(3);
    const Clock::time_point start = Clock::now();
    // Loading must still succeed, with only its Version write giving up, and it must do so within
    // the bound.
    EXPECT_TRUE(LoadSettings());
    EXPECT_LT(Clock::now() - start, AboutASecond);
    // Length=Byte was still read while the lock was held.
    ExpectNumber(SignedByte);

    const Clock::time_point save = Clock::now();
    EXPECT_FALSE(SaveSettings());
    EXPECT_LT(Clock::now() - save, AboutASecond);
    // Neither the failed save nor the abandoned Version write changed the file.
    EXPECT_EQ(ReadBytes(Path()), before);
}

// ---------------------------------------------------------------------------
// SaveExitSetting

TEST_F(SettingsTest, SaveExitSettingWritesThatKeyAlone)
{
    ASSERT_TRUE(LoadSettings());
    // Once the file the load wrote is removed, the bytes below are exactly what SaveExitSetting
    // writes: its one key, and nothing of the other keys or of Version.
    std::filesystem::remove(Path());
    for (const bool value : { true, false }) {
        SaveSettingsOnExit = value;
        EXPECT_TRUE(SaveExitSetting());
        EXPECT_EQ(ReadBytes(Path()),
            std::string("[Options]\nSaveSettingsOnExit=") + (value ? "Yes" : "No") + "\n");
    }
    // One armed write failure: the save must report it and leave in the file the No written by the
    // loop's last round.
    winsys::ArmFault(winsys::Fault::ProfileWrite, 1);
    SaveSettingsOnExit = true;
    EXPECT_FALSE(SaveExitSetting());
    EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), "No");
}

// ---------------------------------------------------------------------------
// ShutdownSettings

// What each object saw of the others as it was destroyed.
std::vector<std::string> destructionLog;

std::string Alive()
{
    // Names which of the three globals are still set when it is called. The watched destructors
    // log this, which shows the order in which ShutdownSettings frees the objects.
    return std::string(CurrentNumber ? "number " : "") + (Clipboard ? "clipboard " : "") +
        (Profile ? "profile" : "");
}

class WatchedClipboard : public ClipboardText {
public:
    // Logged from the destructor, so the entry records what was still alive when the clipboard
    // went.
    ~WatchedClipboard() override { destructionLog.push_back("clipboard goes; left: " + Alive()); }
};

class WatchedProfile : public ProfileFile {
public:
    WatchedProfile()
        : ProfileFile(SettingsFile)
    {
    }
    ~WatchedProfile() override { destructionLog.push_back("profile goes; left: " + Alive()); }
};

class ShutdownTest : public SettingsTest, public testing::WithParamInterface<bool> { };

TEST_P(ShutdownTest, SavesOnlyWhenAskedThenFreesInOrder)
{
    const bool saveOnExit = GetParam();
    ASSERT_TRUE(LoadSettings());
    // The watched objects are swapped in after loading so that their destructors run inside
    // ShutdownSettings. The objects LoadSettings made are freed here by these assignments.
    Clipboard = std::make_unique<WatchedClipboard>();
    Profile = std::make_unique<WatchedProfile>();
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = saveOnExit;
    CurrentNumber = std::make_unique<UnsignedByteNumber>();
    // Drops entries logged before this point, by earlier tests or by the assignments above, so the
    // log holds only what ShutdownSettings frees.
    destructionLog.clear();

    ShutdownSettings();

    EXPECT_EQ(CurrentNumber, nullptr);
    EXPECT_EQ(Clipboard, nullptr);
    EXPECT_EQ(Profile, nullptr);
    // The number goes first, since it is absent from both entries; then the clipboard goes, and
    // the profile goes last.
    const std::vector<std::string> order = { "clipboard goes; left: profile",
        "profile goes; left: " };
    EXPECT_EQ(destructionLog, order);
    if (saveOnExit) {
        EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), "No");
        EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), "Yes");
        EXPECT_EQ(Stored("Type", "Length"), "Byte");
        EXPECT_EQ(Stored("Type", "IsSigned"), "No");
    } else {
        // When saving on exit was not asked for, the file keeps only what the load wrote.
        EXPECT_EQ(ReadBytes(Path()), "[General]\nVersion=2.0.0\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaveOnExit, ShutdownTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
        // The parameter true runs as Asked and false as NotAsked.
        return std::string(info.param ? "Asked" : "NotAsked");
    });

} // namespace
