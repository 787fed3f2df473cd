// ClipboardText against Qt's in-process clipboard: what each operation leaves
// on the clipboard, what lands in the caller's buffer, and the exact order of
// the error codes when a step of the exchange fails.

#include "clipboard/clipboard_text.h"

#include "other_program.h"
#include "recording_application.h"
#include "winsys/clipboard.h"
#include "winsys/faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using winsys::Fault;
using Codes = std::vector<std::int16_t>;

// The codes the user sees for each failing step.
constexpr std::int16_t CannotOpen = 5;
// Rows compare the recorded codes exactly and in order, so each value must equal what
// ClipboardText records for that step.
constexpr std::int16_t NoMemory = -2;
constexpr std::int16_t CannotLock = 1;
constexpr std::int16_t NoText = 6;
constexpr std::int16_t CannotClose = 7;

// The former text differs from every text put in the rows, so Unchanged rows can tell whether the
// clipboard was touched.
const std::string FormerText = "former contents";

// Codes are read through the application object. If it is not a RecordingApplication, the
// dynamic_cast yields null and this throws, rather than letting the test dereference null.
RecordingApplication& Recorder()
{
    auto* recorder = dynamic_cast<RecordingApplication*>(TheApplication());
    if (!recorder)
        throw std::logic_error("the tests run without their RecordingApplication");
    return *recorder;
}

// Only used in failure messages; default covers faults these tests never arm.
const char* FaultName(Fault fault)
{
    switch (fault) {
    case Fault::ClipboardOpen:
        return "ClipboardOpen";
    case Fault::ClipboardAllocate:
        return "ClipboardAllocate";
    case Fault::ClipboardLock:
        return "ClipboardLock";
    case Fault::ClipboardClose:
        return "ClipboardClose";
    default:
        return "another fault";
    }
}

// What the clipboard holds before an operation.
enum class Before { Nothing, Text, ImageOnly };

// Sets up the clipboard as another program would have left it before the operation runs.
void Arrange(Before before)
{
    switch (before) {
    case Before::Nothing:
        OtherProgram::Clear();
        break;
    case Before::Text:
        OtherProgram::SetText(FormerText);
        break;
    case Before::ImageOnly:
        OtherProgram::SetImageOnly();
        break;
    }
}

// For ImageOnly, both conditions are checked: data is still present and none of it is text. An
// operation that wiped the image would fail here.
void ExpectStillHolds(Before before)
{
    switch (before) {
    case Before::Nothing:
        EXPECT_FALSE(OtherProgram::SeesAnyData());
        break;
    case Before::Text:
        EXPECT_EQ(OtherProgram::Text(), FormerText);
        break;
    case Before::ImageOnly:
        EXPECT_TRUE(OtherProgram::SeesAnyData());
        EXPECT_EQ(OtherProgram::Text(), std::nullopt);
        break;
    }
}

class ClipboardTextTest : public testing::Test {
protected:
    // Codes recorded by earlier tests are taken and thrown away, so each test compares only its
    // own.
    void SetUp() override
    {
        winsys::DisarmAllFaults();
        OtherProgram::Clear();
        Recorder().TakeCodes();
    }

    void TearDown() override { winsys::DisarmAllFaults(); }

    // Each fault strikes once. A fault whose step the operation must not
    // reach is armed as a probe: it is still pending afterwards.
    static void ArmOnce(const std::vector<Fault>& faults)
    {
        for (Fault fault : faults)
            winsys::ArmFault(fault, 1);
    }

    // FaultStrikes being true means the fault is still armed, i.e. its step was never reached.
    // Every armed fault left out of pending must have been used up.
    static void ExpectPending(const std::vector<Fault>& armed, const std::vector<Fault>& pending)
    {
        for (Fault fault : armed) {
            const bool expected = std::ranges::find(pending, fault) != pending.end();
            EXPECT_EQ(winsys::FaultStrikes(fault), expected)
                << FaultName(fault) << (expected ? " was reached" : " was never reached");
        }
    }

    // However the operation went, it must leave the clipboard closed.
    static void ExpectClosed()
    {
        // Faults are disarmed first, so a leftover ClipboardOpen probe cannot make this open fail;
        // a successful open then proves the operation closed the clipboard.
        winsys::DisarmAllFaults();
        EXPECT_TRUE(winsys::OpenClipboard(nullptr)) << "the clipboard was left open";
        winsys::CloseClipboard();
    }

    // gtest builds a new fixture for each test, so every test gets a fresh ClipboardText.
    ClipboardText clipboard;
};

// ---------------------------------------------------------------------------
// PutText

enum class AfterPut { HoldsPutText, Empty, Unchanged };

// codes lists the expected codes in order; after names what the other program must see once the
// operation ends.
struct PutCase {
    const char* name;
    Before before;
    std::string text;
    std::vector<Fault> armed;
    Codes codes;
    AfterPut after;
    std::vector<Fault> pending; // armed probes whose step is never reached
};

void PrintTo(const PutCase& row, std::ostream* out)
{
    *out << row.name;
}

class PutTextTest : public ClipboardTextTest, public testing::WithParamInterface<PutCase> { };

// The checks run in a set order: codes first, then pending probes, then closure, then contents.
// ExpectClosed disarms any probes, so ExpectPending must come before it.
TEST_P(PutTextTest, ReportsAndLeavesTheClipboard)
{
    const PutCase& row = GetParam();
    Arrange(row.before);
    ArmOnce(row.armed);

    clipboard.PutText(row.text.c_str());

    EXPECT_EQ(Recorder().TakeCodes(), row.codes);
    ExpectPending(row.armed, row.pending);
    ExpectClosed();
    switch (row.after) {
    case AfterPut::HoldsPutText:
        EXPECT_EQ(OtherProgram::Text(), row.text);
        break;
    case AfterPut::Empty:
        EXPECT_FALSE(OtherProgram::SeesAnyData()) << "former contents survived";
        break;
    case AfterPut::Unchanged:
        ExpectStillHolds(row.before);
        break;
    }
}

// When all four faults are armed, only the open fires and the other three stay pending, which
// shows a failed open stops PutText at once.
const std::vector<Fault> AllClipboardFaults = { Fault::ClipboardOpen, Fault::ClipboardAllocate,
    Fault::ClipboardLock, Fault::ClipboardClose };

// AllocateFailsAndClipboardIsLeftEmpty shows the order of steps: NoMemory is recorded and the lock
// probe stays pending, yet the former text is gone, so the clipboard was emptied before the
// allocation. A failed close still comes after a published text. LockThenCloseFailInThatOrder
// starts from an image to show that emptying removes non-text data too.
INSTANTIATE_TEST_SUITE_P(Rows, PutTextTest,
    testing::Values(PutCase { "ReplacesFormerText", Before::Text, "0x7FFF", {}, {},
                        AfterPut::HoldsPutText, {} },
        PutCase {
            "ReplacesImage", Before::ImageOnly, "-32768", {}, {}, AfterPut::HoldsPutText, {} },
        PutCase {
            "FillsEmptyClipboard", Before::Nothing, "1010", {}, {}, AfterPut::HoldsPutText, {} },
        PutCase { "EmptyTextIsStillText", Before::Text, "", {}, {}, AfterPut::HoldsPutText, {} },
        PutCase { "KeepsUtf8", Before::Text, "Gr\u00F6\u00DFe \u20AC", {}, {},
            AfterPut::HoldsPutText, {} },
        PutCase { "OpenFailsAndNothingElseHappens", Before::Text, "0x7FFF", AllClipboardFaults,
            { CannotOpen }, AfterPut::Unchanged,
            { Fault::ClipboardAllocate, Fault::ClipboardLock, Fault::ClipboardClose } },
        PutCase { "AllocateFailsAndClipboardIsLeftEmpty", Before::Text, "0x7FFF",
            { Fault::ClipboardAllocate, Fault::ClipboardLock }, { NoMemory }, AfterPut::Empty,
            { Fault::ClipboardLock } },
        PutCase { "LockFailsAndClipboardIsLeftEmpty", Before::Text, "0x7FFF",
            { Fault::ClipboardLock }, { CannotLock }, AfterPut::Empty, {} },
        PutCase { "CloseFailsAfterTheTextIsPublished", Before::Text, "0x7FFF",
            { Fault::ClipboardClose }, { CannotClose }, AfterPut::HoldsPutText, {} },
        PutCase { "AllocateThenCloseFailInThatOrder", Before::Text, "0x7FFF",
            { Fault::ClipboardAllocate, Fault::ClipboardClose }, { NoMemory, CannotClose },
            AfterPut::Empty, {} },
        PutCase { "LockThenCloseFailInThatOrder", Before::ImageOnly, "0x7FFF",
            { Fault::ClipboardLock, Fault::ClipboardClose }, { CannotLock, CannotClose },
            AfterPut::Empty, {} }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// GetText

constexpr std::uint16_t DisplayMaximum = 33;
// Fill byte used to detect any write past the terminating zero.
constexpr char Untouched = '#';
// 16-character chunks are added until the length reaches 200, i.e. 13 chunks, or 208 characters.
const std::string LongText = [] {
    std::string text;
    while (text.size() < 200)
        text += "0123456789ABCDEF";
    return text;
}();

// written is GetText's expected return. When text is nullopt, otherwise sets up the clipboard
// instead.
struct GetCase {
    const char* name;
    // Either the text another program left, or what it left instead.
    std::optional<std::string> text;
    Before otherwise;
    std::uint16_t maximum;
    std::vector<Fault> armed;
    Codes codes;
    bool written;
    std::vector<Fault> pending;
};

void PrintTo(const GetCase& row, std::ostream* out)
{
    *out << row.name;
}

class GetTextTest : public ClipboardTextTest, public testing::WithParamInterface<GetCase> { };

TEST_P(GetTextTest, FillsTheBufferAndReports)
{
    const GetCase& row = GetParam();
    if (row.text)
        OtherProgram::SetText(*row.text);
    else
        Arrange(row.otherwise);
    ArmOnce(row.armed);
    // Room for maximum + 1 bytes, and a margin that must never be written.
    std::string buffer(row.maximum + 1u + 16u, Untouched);

    // The buffer holds maximum + 1 bytes plus a 16-byte margin, e.g. 50 bytes for a maximum of 33.
    // GetText returns whether it wrote to it.
    const bool written = clipboard.GetText(buffer.data(), row.maximum);

    EXPECT_EQ(Recorder().TakeCodes(), row.codes);
    EXPECT_EQ(written, row.written);
    ExpectPending(row.armed, row.pending);
    ExpectClosed();
    if (row.written) {
        // The cut is byte-based. With maximum 0 the expected text is empty, so only buffer[0] must
        // become zero.
        const std::string expected = row.text->substr(0, row.maximum);
        EXPECT_EQ(buffer.substr(0, expected.size()), expected);
        EXPECT_EQ(buffer[expected.size()], '\0');
        EXPECT_EQ(buffer.find_first_not_of(Untouched, expected.size() + 1), std::string::npos)
            << "bytes behind the terminating zero were written";
    } else {
        // A failed read must leave the whole buffer untouched, not even a zero written.
        EXPECT_EQ(buffer, std::string(buffer.size(), Untouched)) << "the buffer was written";
    }
    // Reading must never change what the other program sees.
    if (row.text)
        EXPECT_EQ(OtherProgram::Text(), row.text) << "reading changed the clipboard";
    else
        ExpectStillHolds(row.otherwise);
}

// ImageOnlyIsNoText keeps its lock probe pending: with no text, GetText records NoText without
// locking. NoTextThenCloseFailInThatOrder shows that the close is still attempted after NoText.
// CloseFailsAfterTheCopy still returns true, because the copy was done before the close failed.
INSTANTIATE_TEST_SUITE_P(Rows, GetTextTest,
    testing::Values(GetCase { "ReadsTextThatFits", "-12345", {}, DisplayMaximum, {}, {}, true, {} },
        GetCase { "CutsLongTextToMaximum", LongText, {}, DisplayMaximum, {}, {}, true, {} },
        GetCase { "TextOfExactlyMaximum", LongText.substr(0, DisplayMaximum), {}, DisplayMaximum,
            {}, {}, true, {} },
        GetCase { "MaximumZeroWritesOnlyTheZero", "0x7FFF", {}, 0, {}, {}, true, {} },
        GetCase { "EmptyTextReadsAsEmptyString", "", {}, DisplayMaximum, {}, {}, true, {} },
        GetCase { "KeepsUtf8Bytes", "Gr\u00F6\u00DFe", {}, DisplayMaximum, {}, {}, true, {} },
        GetCase { "OpenFailsAndNothingElseHappens", "0x7FFF", {}, DisplayMaximum,
            AllClipboardFaults, { CannotOpen }, false,
            { Fault::ClipboardAllocate, Fault::ClipboardLock, Fault::ClipboardClose } },
        GetCase { "ImageOnlyIsNoText", std::nullopt, Before::ImageOnly, DisplayMaximum,
            { Fault::ClipboardLock }, { NoText }, false, { Fault::ClipboardLock } },
        GetCase { "ClearedClipboardIsNoText", std::nullopt, Before::Nothing, DisplayMaximum,
            { Fault::ClipboardLock }, { NoText }, false, { Fault::ClipboardLock } },
        GetCase { "LockFailsAndNothingIsCopied", "0x7FFF", {}, DisplayMaximum,
            { Fault::ClipboardLock }, { CannotLock }, false, {} },
        GetCase { "CloseFailsAfterTheCopy", "0x7FFF", {}, DisplayMaximum, { Fault::ClipboardClose },
            { CannotClose }, true, {} },
        GetCase { "NoTextThenCloseFailInThatOrder", std::nullopt, Before::ImageOnly, DisplayMaximum,
            { Fault::ClipboardClose }, { NoText, CannotClose }, false, {} },
        GetCase { "LockThenCloseFailInThatOrder", LongText, {}, DisplayMaximum,
            { Fault::ClipboardLock, Fault::ClipboardClose }, { CannotLock, CannotClose }, false,
            {} }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// A text put by the program comes back from the clipboard as it went in.

struct RoundTripCase {
    const char* name;
    std::string text;
    std::uint16_t maximum;
};

void PrintTo(const RoundTripCase& row, std::ostream* out)
{
    *out << row.name;
}

class RoundTripTest : public ClipboardTextTest,
                      public testing::WithParamInterface<RoundTripCase> { };

// A put followed by a get must record no code. Afterwards the clipboard holds text, so IsEmpty is
// false.
TEST_P(RoundTripTest, GetReturnsWhatPutLeft)
{
    const RoundTripCase& row = GetParam();
    OtherProgram::SetText(FormerText);
    // Exactly maximum + 1 bytes here; c_str reads up to the zero that GetText writes.
    std::string buffer(row.maximum + 1u, Untouched);

    clipboard.PutText(row.text.c_str());
    const bool written = clipboard.GetText(buffer.data(), row.maximum);

    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
    ASSERT_TRUE(written);
    // SmallMaximum traces as follows: "0xBEEF" with maximum 3 comes back as "0xB".
    EXPECT_EQ(std::string(buffer.c_str()), row.text.substr(0, row.maximum));
    EXPECT_FALSE(clipboard.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Rows, RoundTripTest,
    testing::Values(RoundTripCase { "Hexadecimal", "0x7FFF", DisplayMaximum },
        RoundTripCase { "NegativeDecimal", "-2147483648", DisplayMaximum },
        RoundTripCase { "Binary", "10000000000000000000000000000000", DisplayMaximum },
        RoundTripCase { "EmptyText", "", DisplayMaximum },
        RoundTripCase { "NonAscii", "\u00B142 \u00D7 2", DisplayMaximum },
        RoundTripCase { "LongerThanMaximum", LongText, DisplayMaximum },
        RoundTripCase { "SmallMaximum", "0xBEEF", 3 }),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// IsEmpty

struct IsEmptyCase {
    const char* name;
    void (*arrange)();
    bool empty;
};

void PrintTo(const IsEmptyCase& row, std::ostream* out)
{
    *out << row.name;
}

class IsEmptyTest : public ClipboardTextTest, public testing::WithParamInterface<IsEmptyCase> { };

TEST_P(IsEmptyTest, TellsWhetherThereIsPlainText)
{
    const IsEmptyCase& row = GetParam();
    row.arrange();
    // IsEmpty must not open the clipboard: an open would use up this strike.
    winsys::ArmFault(Fault::ClipboardOpen, 1);

    // IsEmpty answers whether plain text is present, so an image alone still counts as empty.
    EXPECT_EQ(clipboard.IsEmpty(), row.empty);

    EXPECT_TRUE(winsys::FaultStrikes(Fault::ClipboardOpen)) << "IsEmpty opened the clipboard";
    EXPECT_EQ(Recorder().TakeCodes(), Codes {});
}

// TextThenCleared shows that clearing after a text leaves the clipboard empty again.
INSTANTIATE_TEST_SUITE_P(Rows, IsEmptyTest,
    testing::Values(
        IsEmptyCase { "OtherProgramSetText", [] { OtherProgram::SetText("0x10"); }, false },
        IsEmptyCase { "ImageAndText", [] { OtherProgram::SetImageAndText("0x10"); }, false },
        IsEmptyCase { "ImageOnly", [] { OtherProgram::SetImageOnly(); }, true },
        IsEmptyCase { "Cleared", [] { OtherProgram::Clear(); }, true },
        IsEmptyCase { "TextThenCleared",
            [] {
                OtherProgram::SetText("0x10");
                OtherProgram::Clear();
            },
            true }),
    [](const auto& info) { return std::string(info.param.name); });

// While this process holds the clipboard open, IsEmpty still answers, and it already sees the
// effect of EmptyClipboard before the close.
TEST_F(ClipboardTextTest, IsEmptyAnswersWhileTheClipboardIsOpen)
{
    OtherProgram::SetText("0x10");
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    EXPECT_FALSE(clipboard.IsEmpty());
    winsys::EmptyClipboard();
    EXPECT_TRUE(clipboard.IsEmpty());
    EXPECT_TRUE(winsys::CloseClipboard());
}

} // namespace
