// The window system's clipboard steps on their own: opening and closing,
// memory blocks, and what reaches Qt's clipboard when text is handed over or
// fetched.

#include "winsys/clipboard.h"

#include "other_program.h"
#include "winsys/faults.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>

namespace {

using winsys::Fault;

// Each test starts with no fault armed and with the other program's clipboard cleared. TearDown
// closes the clipboard because a second open is refused (see OpensOnceUntilClosed). A test that
// stopped with the clipboard open would otherwise break the next test's open.
class ClipboardServiceTest : public testing::Test {
protected:
    void SetUp() override
    {
        winsys::DisarmAllFaults();
        OtherProgram::Clear();
    }
    void TearDown() override
    {
        winsys::DisarmAllFaults();
        // Leave the clipboard closed for the next test, whatever happened.
        winsys::CloseClipboard();
    }

    // A block holding exactly these bytes (no terminating zero added).
    static winsys::MemoryBlock* BlockWith(const std::string& bytes)
    {
        // If the lock fails, the block is still returned, holding the zeros a new block starts
        // with.
        winsys::MemoryBlock* block = winsys::AllocateMemory(bytes.size());
        char* data = winsys::LockMemory(block);
        if (data)
            std::memcpy(data, bytes.data(), bytes.size());
        winsys::UnlockMemory(block);
        return block;
    }

    // The text of a block the clipboard lent, read through a lock.
    static std::string ReadBlock(winsys::MemoryBlock* block)
    {
        const char* data = winsys::LockMemory(block);
        // A failed lock shows up as a marker text instead of null, so a failing comparison prints
        // something readable. Otherwise the data is read up to its first zero byte.
        std::string text = data ? data : "<cannot lock>";
        winsys::UnlockMemory(block);
        return text;
    }
};

TEST_F(ClipboardServiceTest, OpensOnceUntilClosed)
{
    // Close without an open fails; open succeeds once; a second open and a second close both fail;
    // then the cycle can start again.
    EXPECT_FALSE(winsys::CloseClipboard()) << "closed a clipboard that was not open";
    EXPECT_TRUE(winsys::OpenClipboard(nullptr));
    EXPECT_FALSE(winsys::OpenClipboard(nullptr)) << "opened twice";
    EXPECT_TRUE(winsys::CloseClipboard());
    EXPECT_FALSE(winsys::CloseClipboard()) << "closed twice";
    EXPECT_TRUE(winsys::OpenClipboard(nullptr));
    EXPECT_TRUE(winsys::CloseClipboard());
}

TEST_F(ClipboardServiceTest, FailedOpenLeavesItClosed)
{
    // ArmFault(fault, 1) makes the next call of that step fail once, and the call after it behaves
    // normally (compare the two allocations below).
    winsys::ArmFault(Fault::ClipboardOpen, 1);
    EXPECT_FALSE(winsys::OpenClipboard(nullptr));
    EXPECT_FALSE(winsys::CloseClipboard()) << "a failed open left the clipboard open";
    EXPECT_TRUE(winsys::OpenClipboard(nullptr));
    EXPECT_TRUE(winsys::CloseClipboard());
}

TEST_F(ClipboardServiceTest, FailedCloseStillCloses)
{
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    winsys::ArmFault(Fault::ClipboardClose, 1);
    // The failed close reports false yet still closes, as the following successful open shows.
    EXPECT_FALSE(winsys::CloseClipboard());
    EXPECT_TRUE(winsys::OpenClipboard(nullptr)) << "the clipboard stayed open";
    EXPECT_TRUE(winsys::CloseClipboard());
}

TEST_F(ClipboardServiceTest, AllocateAndLockFailOnlyWhenTheFaultStrikes)
{
    winsys::ArmFault(Fault::ClipboardAllocate, 1);
    EXPECT_EQ(winsys::AllocateMemory(8), nullptr);
    winsys::MemoryBlock* block = winsys::AllocateMemory(8);
    ASSERT_NE(block, nullptr);

    winsys::ArmFault(Fault::ClipboardLock, 1);
    EXPECT_EQ(winsys::LockMemory(block), nullptr);
    EXPECT_NE(winsys::LockMemory(block), nullptr);
    winsys::UnlockMemory(block);
    // A null block locks to null even with no fault armed.
    EXPECT_EQ(winsys::LockMemory(nullptr), nullptr);
    winsys::FreeMemory(block);
}

class BlockSizeTest : public ClipboardServiceTest,
                      public testing::WithParamInterface<std::size_t> { };

TEST_P(BlockSizeTest, NewBlockIsZeroedAndKeepsItsBytes)
{
    const std::size_t size = GetParam();
    winsys::MemoryBlock* block = winsys::AllocateMemory(size);
    ASSERT_NE(block, nullptr);
    char* first = winsys::LockMemory(block);
    ASSERT_NE(first, nullptr) << "a successful lock of a block yields its bytes";
    // Every byte of a new block starts as zero. With size 0 the loops do nothing, so only the lock
    // itself is checked.
    for (std::size_t i = 0; i < size; ++i)
        ASSERT_EQ(first[i], '\0') << "byte " << i;
    for (std::size_t i = 0; i < size; ++i)
        first[i] = static_cast<char>('a' + i % 26);
    winsys::UnlockMemory(block);

    char* again = winsys::LockMemory(block);
    // Relocking the same block yields the same address.
    ASSERT_EQ(again, first) << "the block moved although nothing could move it";
    for (std::size_t i = 0; i < size; ++i)
        ASSERT_EQ(again[i], static_cast<char>('a' + i % 26)) << "byte " << i;
    winsys::UnlockMemory(block);
    winsys::FreeMemory(block);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BlockSizeTest, testing::Values(0u, 1u, 34u, 4096u),
    [](const auto& info) { return "Bytes" + std::to_string(info.param); });

struct PublishCase {
    const char* name;
    // May contain zero bytes, so rows build it with an explicit length.
    std::string bytes; // the block's whole contents
    std::string text; // what the clipboard must then hold
};

// gtest uses this to show a row by its name instead of by its field values.
void PrintTo(const PublishCase& row, std::ostream* out)
{
    *out << row.name;
}

class PublishTest : public ClipboardServiceTest,
                    public testing::WithParamInterface<PublishCase> { };

// The other program first holds "former", so the check also shows that the old text is replaced.
// The block goes straight to SetClipboardText, and the test keeps no pointer to it.
TEST_P(PublishTest, ClipboardHoldsTheBytesUpToTheFirstZero)
{
    const PublishCase& row = GetParam();
    OtherProgram::SetText("former");
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    winsys::SetClipboardText(BlockWith(row.bytes));
    EXPECT_TRUE(winsys::CloseClipboard());
    EXPECT_EQ(OtherProgram::Text(), row.text);
}

// StopsAtFirstZero traces as follows: the bytes 1, 2, zero, 3, 4, zero publish only "12". The four
// bytes of "1111" carry no zero and are taken whole, up to the block's size.
INSTANTIATE_TEST_SUITE_P(Rows, PublishTest,
    testing::Values(PublishCase { "Terminated", std::string("0x7F\0", 5), "0x7F" },
        PublishCase { "StopsAtFirstZero", std::string("12") + '\0' + "34" + '\0', "12" },
        PublishCase { "UnterminatedBlockEndsAtItsSize", "1111", "1111" },
        PublishCase { "OnlyTheZero", std::string(1, '\0'), "" },
        PublishCase { "Utf8", "\u22125", "\u22125" }),
    [](const auto& info) { return std::string(info.param.name); });

// With the clipboard never opened, emptying and setting change nothing, and a get returns null.
TEST_F(ClipboardServiceTest, ClosedClipboardIsNeitherEmptiedNorWrittenNorRead)
{
    OtherProgram::SetText("former");

    winsys::EmptyClipboard();
    winsys::SetClipboardText(BlockWith(std::string("new\0", 4)));
    EXPECT_EQ(winsys::GetClipboardText(), nullptr);

    EXPECT_EQ(OtherProgram::Text(), "former");
}

TEST_F(ClipboardServiceTest, EmptyingRemovesEveryFormat)
{
    // Two formats are present; after emptying, the other program must see no data at all.
    OtherProgram::SetImageAndText("0x10");
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    winsys::EmptyClipboard();
    EXPECT_TRUE(winsys::CloseClipboard());
    EXPECT_FALSE(OtherProgram::SeesAnyData());
}

// Each get lends a separate block holding the text of that moment. Both stay readable until close,
// even after the text changed and after FreeMemory was called on the first.
TEST_F(ClipboardServiceTest, LentBlocksStayValidUntilClose)
{
    OtherProgram::SetText("0xCAFE");
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    winsys::MemoryBlock* first = winsys::GetClipboardText();
    ASSERT_NE(first, nullptr);
    OtherProgram::SetText("-1");
    winsys::MemoryBlock* second = winsys::GetClipboardText();
    ASSERT_NE(second, nullptr);
    // Freeing a block the clipboard owns must not release it.
    winsys::FreeMemory(first);

    EXPECT_EQ(ReadBlock(first), "0xCAFE");
    EXPECT_EQ(ReadBlock(second), "-1");
    EXPECT_TRUE(winsys::CloseClipboard());
}

// arrange puts the other program's contents in place; text is nullopt when GetClipboardText must
// return null.
struct HasTextCase {
    const char* name;
    void (*arrange)();
    bool hasText;
    std::optional<std::string> text; // what an open clipboard lends, if any
};

void PrintTo(const HasTextCase& row, std::ostream* out)
{
    *out << row.name;
}

class HasTextTest : public ClipboardServiceTest,
                    public testing::WithParamInterface<HasTextCase> { };

// The question is first asked with the clipboard closed, then the same contents are fetched with
// it open, so each row checks that both answers agree.
TEST_P(HasTextTest, HasTextAgreesWithWhatGetLends)
{
    const HasTextCase& row = GetParam();
    row.arrange();

    EXPECT_EQ(winsys::ClipboardHasText(), row.hasText);

    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    winsys::MemoryBlock* block = winsys::GetClipboardText();
    if (row.text) {
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(ReadBlock(block), *row.text);
    } else {
        EXPECT_EQ(block, nullptr);
    }
    EXPECT_TRUE(winsys::CloseClipboard());
}

// Some rows turn on format names and charsets. Only text/plain and its charset variants count as
// text; links and HTML alone do not. The Latin-1 byte is lent as U+00B5 in UTF-8, and the UTF-16LE
// bytes are lent as "42". An unknown charset counts as no text.
INSTANTIATE_TEST_SUITE_P(Rows, HasTextTest,
    testing::Values(HasTextCase { "Nothing", [] { OtherProgram::Clear(); }, false, std::nullopt },
        HasTextCase { "Text", [] { OtherProgram::SetText("0x10"); }, true, "0x10" },
        HasTextCase { "EmptyText", [] { OtherProgram::SetText(""); }, true, "" },
        HasTextCase { "ImageOnly", [] { OtherProgram::SetImageOnly(); }, false, std::nullopt },
        HasTextCase { "ImageAndText", [] { OtherProgram::SetImageAndText("16"); }, true, "16" },
        // Links alone (a file copied in a file manager) are no plain text,
        // though Qt would read them as text.
        HasTextCase { "LinksOnly",
            [] { OtherProgram::SetFormatOnly("text/uri-list", "file:///tmp/42\r\n"); }, false,
            std::nullopt },
        HasTextCase { "HtmlOnly", [] { OtherProgram::SetFormatOnly("text/html", "<b>42</b>"); },
            false, std::nullopt },
        // Charset variants of text/plain are plain text, in their charset.
        HasTextCase { "Utf8VariantOnly",
            [] { OtherProgram::SetFormatOnly("text/plain;charset=utf-8", "\u22125"); }, true,
            "\u22125" },
        HasTextCase { "Latin1VariantOnly",
            [] { OtherProgram::SetFormatOnly("text/plain;charset=ISO-8859-1", "\xB5 7"); }, true,
            "\u00B5 7" },
        HasTextCase { "Utf16VariantOnly",
            [] {
                // The length 4 is given explicitly because the literal holds zero bytes: '4',
                // zero, '2', zero. Built from a plain char pointer, the string would stop at the
                // first of them.
                OtherProgram::SetFormatOnly(
                    "text/plain;charset=utf-16le", std::string("4\0002\000", 4));
            },
            true, "42" },
        HasTextCase { "UnknownCharsetOnly",
            [] { OtherProgram::SetFormatOnly("text/plain;charset=x-no-such", "42"); }, false,
            std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// The count given to GetClipboardText is in characters, not bytes. With a multi-byte U+2212 first,
// a count of 4 lends that character plus "123", and 0 lends an empty text.
TEST_F(ClipboardServiceTest, GetLendsOnlyTheCharactersAskedFor)
{
    OtherProgram::SetText("\u2212"
                          "123456789");
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    EXPECT_EQ(ReadBlock(winsys::GetClipboardText(4)),
        "\u2212"
        "123");
    EXPECT_EQ(ReadBlock(winsys::GetClipboardText(0)), "");
    EXPECT_TRUE(winsys::CloseClipboard());
}

// Asking the owner for its formats can wait out Qt's transfer timeout, so the
// answer is remembered until the clipboard's contents change.
TEST_F(ClipboardServiceTest, FormatsAreAskedOncePerChangeOfContents)
{
    // Three HasText calls and one open, get and close cycle cost a single format query in all.
    OtherProgram::SetCountedText("0x10");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(winsys::ClipboardHasText());
    ASSERT_TRUE(winsys::OpenClipboard(nullptr));
    EXPECT_EQ(ReadBlock(winsys::GetClipboardText()), "0x10");
    EXPECT_TRUE(winsys::CloseClipboard());
    EXPECT_EQ(OtherProgram::FormatQueries(), 1);

    // The count covers only the newest counted contents, so 1 after the two calls means exactly
    // one new query.
    OtherProgram::SetCountedText("7");
    EXPECT_TRUE(winsys::ClipboardHasText());
    EXPECT_TRUE(winsys::ClipboardHasText());
    EXPECT_EQ(OtherProgram::FormatQueries(), 1) << "the new contents were asked for once";

    // The remembered answer must be dropped when another program changes the contents.
    OtherProgram::SetImageOnly();
    EXPECT_FALSE(winsys::ClipboardHasText()) << "a change made by another program was missed";
}

} // namespace
