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

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* SettingsFile = "nubex.ini";
constexpr const char* Missing = "(missing)";

// What a key of nubex.ini holds now; Missing when it is not there.
std::string Stored(const char* section, const char* key)
{
    char buffer[256];
    winsys::GetProfileString(section, key, Missing, buffer, sizeof buffer, SettingsFile);
    return buffer;
}

struct ClassCheck {
    const char* name;
    bool (*is)(const Number*);
};

template <class T> bool IsA(const Number* number)
{
    return dynamic_cast<const T*>(number) != nullptr;
}

const ClassCheck SignedByte { "SignedByteNumber", IsA<SignedByteNumber> };
const ClassCheck UnsignedByte { "UnsignedByteNumber", IsA<UnsignedByteNumber> };
const ClassCheck SignedWord { "SignedWordNumber", IsA<SignedWordNumber> };
const ClassCheck UnsignedWord { "UnsignedWordNumber", IsA<UnsignedWordNumber> };
const ClassCheck DoubleWord { "DoubleWordNumber", IsA<DoubleWordNumber> };

template <class T> std::unique_ptr<Number> Make()
{
    return std::make_unique<T>();
}

class SettingsTest : public testing::Test {
protected:
    void SetUp() override
    {
        ConfirmBeforeExit = false;
        SaveSettingsOnExit = false;
        Application()->TakeCodes();
    }

    void TearDown() override
    {
        winsys::DisarmAllFaults();
        CurrentNumber.reset();
        Clipboard.reset();
        Profile.reset();
        EXPECT_TRUE(Application()->TakeCodes().empty()) << "settings reported an error";
    }

    static RecordingApplication* Application()
    {
        return static_cast<RecordingApplication*>(TheApplication());
    }

    std::string Path() const { return home.File(SettingsFile); }

    void ExpectNumber(const ClassCheck& expected)
    {
        ASSERT_NE(CurrentNumber, nullptr);
        EXPECT_TRUE(expected.is(CurrentNumber.get())) << "expected a " << expected.name;
        char text[NumberTextBufferSize];
        CurrentNumber->ToDecimal(text);
        EXPECT_STREQ(text, "0");
    }

    ScratchConfigHome home;
};

// ---------------------------------------------------------------------------
// LoadSettings

TEST_F(SettingsTest, LoadWithoutFileTakesDefaultsAndWritesVersion)
{
    EXPECT_TRUE(LoadSettings());
    EXPECT_TRUE(ConfirmBeforeExit);
    EXPECT_FALSE(SaveSettingsOnExit);
    ExpectNumber(SignedWord);
    EXPECT_NE(Clipboard, nullptr);
    EXPECT_NE(Profile, nullptr);
    EXPECT_EQ(ReadBytes(Path()), "[General]\nVersion=2.0.0\n");
}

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
    return out << row.name;
}

class LoadSettingsTest : public SettingsTest, public testing::WithParamInterface<LoadRow> { };

TEST_P(LoadSettingsTest, ReadsFile)
{
    const LoadRow& row = GetParam();
    WriteBytes(Path(), row.file);
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = true;
    EXPECT_EQ(LoadSettings(), row.result);
    ExpectNumber(row.number);
    EXPECT_EQ(ConfirmBeforeExit, row.confirm);
    EXPECT_EQ(SaveSettingsOnExit, row.saveOnExit);
    EXPECT_EQ(Stored("General", "Version"), row.version);
}

const std::string Current = "[General]\nVersion=2.0.0\n";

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

INSTANTIATE_TEST_SUITE_P(Files, LoadSettingsTest, testing::ValuesIn(LoadRows),
    [](const testing::TestParamInfo<LoadRow>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, LoadWhereNothingCanBeWrittenStillLoads)
{
    WriteBytes(home.File("plain"), "not a folder");
    setenv("XDG_CONFIG_HOME", home.File("plain/config").c_str(), 1);
    EXPECT_TRUE(LoadSettings());
    ExpectNumber(SignedWord);
    EXPECT_TRUE(ConfirmBeforeExit);
}

TEST_F(SettingsTest, LoadReplacesEarlierObjects)
{
    ASSERT_TRUE(LoadSettings());
    CurrentNumber = std::make_unique<UnsignedByteNumber>();
    CurrentNumber->Increment(5);
    WriteBytes(Path(), "[Type]\nLength=DoubleWord\n");
    EXPECT_TRUE(LoadSettings());
    ExpectNumber(DoubleWord);
}

// ---------------------------------------------------------------------------
// SaveSettings

struct SaveRow {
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

    ConfirmBeforeExit = !row.confirm;
    SaveSettingsOnExit = !row.saveOnExit;
    CurrentNumber.reset();
    EXPECT_TRUE(LoadSettings());
    ExpectNumber(row.number);
    EXPECT_EQ(ConfirmBeforeExit, row.confirm);
    EXPECT_EQ(SaveSettingsOnExit, row.saveOnExit);
}

const SaveRow SaveRows[] = {
    { "SignedByte", Make<SignedByteNumber>, SignedByte, true, false, "Byte", "Yes" },
    { "UnsignedByte", Make<UnsignedByteNumber>, UnsignedByte, false, true, "Byte", "No" },
    { "SignedWord", Make<SignedWordNumber>, SignedWord, false, false, "Word", "Yes" },
    { "UnsignedWord", Make<UnsignedWordNumber>, UnsignedWord, true, true, "Word", "No" },
    { "DoubleWord", Make<DoubleWordNumber>, DoubleWord, true, false, "DoubleWord", "Yes" },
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
    ASSERT_TRUE(LoadSettings());
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(SaveExitSetting());
}

TEST_F(SettingsTest, SaveBeforeLoadFails)
{
    EXPECT_FALSE(SaveSettings());
    EXPECT_FALSE(SaveExitSetting());
    EXPECT_TRUE(std::filesystem::is_empty(home.Folder()));
}

// SaveSettings writes its four keys in this order; the first `failures` of
// them fail.
struct FailureRow {
    const char* name;
    int failures;
    bool result;
};

std::ostream& operator<<(std::ostream& out, const FailureRow& row)
{
    return out << row.name;
}

class SaveFailureTest : public SettingsTest, public testing::WithParamInterface<FailureRow> { };

TEST_P(SaveFailureTest, SucceedsWhenAnyWriteDoes)
{
    const FailureRow& row = GetParam();
    ASSERT_TRUE(LoadSettings());
    std::filesystem::remove(Path());
    winsys::ArmFault(winsys::Fault::ProfileWrite, row.failures);
    EXPECT_EQ(SaveSettings(), row.result);

    const std::pair<const char*, const char*> keys[] = {
        { "Options", "ConfirmBeforeExit" },
        { "Options", "SaveSettingsOnExit" },
        { "Type", "Length" },
        { "Type", "IsSigned" },
    };
    for (int i = 0; i < 4; ++i) {
        const bool written = Stored(keys[i].first, keys[i].second) != Missing;
        EXPECT_EQ(written, i >= row.failures) << keys[i].first << '/' << keys[i].second;
    }
}

const FailureRow FailureRows[] = {
    { "NoneFail", 0, true },
    { "FirstFails", 1, true },
    { "TwoFail", 2, true },
    { "AllButLastFail", 3, true },
    { "AllFail", 4, false },
};

INSTANTIATE_TEST_SUITE_P(Writes, SaveFailureTest, testing::ValuesIn(FailureRows),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

// A profile file whose writes of the chosen keys fail; it logs every write
// asked of it, failed or not, and passes the others on to the file.
class SelectiveProfile : public ProfileFile {
public:
    explicit SelectiveProfile(std::vector<std::string> failing)
        : ProfileFile(SettingsFile)
        , failing(std::move(failing))
    {
    }

    bool WriteBool(const char* section, const char* key, bool value) override
    {
        return Fails(section, key) ? false : ProfileFile::WriteBool(section, key, value);
    }
    bool WriteString(const char* section, const char* key, const char* text) override
    {
        return Fails(section, key) ? false : ProfileFile::WriteString(section, key, text);
    }

    std::vector<std::string> asked;

private:
    bool Fails(const char* section, const char* key)
    {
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
    Profile = std::move(profile);
    EXPECT_EQ(SaveSettings(), row.result);
    const std::vector<std::string> everyKey = { "Options/ConfirmBeforeExit",
        "Options/SaveSettingsOnExit", "Type/Length", "Type/IsSigned" };
    EXPECT_EQ(watched->asked, everyKey);
}

const std::string Confirm = "Options/ConfirmBeforeExit";
const std::string ExitSetting = "Options/SaveSettingsOnExit";
const std::string Length = "Type/Length";
const std::string IsSigned = "Type/IsSigned";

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
// SaveExitSetting

TEST_F(SettingsTest, SaveExitSettingWritesThatKeyAlone)
{
    ASSERT_TRUE(LoadSettings());
    std::filesystem::remove(Path());
    for (const bool value : { true, false }) {
        SaveSettingsOnExit = value;
        EXPECT_TRUE(SaveExitSetting());
        EXPECT_EQ(ReadBytes(Path()),
            std::string("[Options]\nSaveSettingsOnExit=") + (value ? "Yes" : "No") + "\n");
    }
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
    return std::string(CurrentNumber ? "number " : "") + (Clipboard ? "clipboard " : "") +
        (Profile ? "profile" : "");
}

class WatchedClipboard : public ClipboardText {
public:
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
    Clipboard = std::make_unique<WatchedClipboard>();
    Profile = std::make_unique<WatchedProfile>();
    ConfirmBeforeExit = false;
    SaveSettingsOnExit = saveOnExit;
    CurrentNumber = std::make_unique<UnsignedByteNumber>();
    destructionLog.clear();

    ShutdownSettings();

    EXPECT_EQ(CurrentNumber, nullptr);
    EXPECT_EQ(Clipboard, nullptr);
    EXPECT_EQ(Profile, nullptr);
    const std::vector<std::string> order = { "clipboard goes; left: profile",
        "profile goes; left: " };
    EXPECT_EQ(destructionLog, order);
    if (saveOnExit) {
        EXPECT_EQ(Stored("Options", "ConfirmBeforeExit"), "No");
        EXPECT_EQ(Stored("Options", "SaveSettingsOnExit"), "Yes");
        EXPECT_EQ(Stored("Type", "Length"), "Byte");
        EXPECT_EQ(Stored("Type", "IsSigned"), "No");
    } else {
        EXPECT_EQ(ReadBytes(Path()), "[General]\nVersion=2.0.0\n");
    }
}

INSTANTIATE_TEST_SUITE_P(
    SaveOnExit, ShutdownTest, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
        return std::string(info.param ? "Asked" : "NotAsked");
    });

} // namespace
