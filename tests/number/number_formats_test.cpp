// The format table every list of formats reads: each row makes the class it
// names, finding a format by width and signedness finds that row, and only
// every format of the settings file, the quad words included, is offered.

#include "number/number_formats.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// The raw bytes count up from 0x81, so each byte differs and has its top bit set, and a class that
// drops, swaps or sign-fills a byte fails the memcmp. Only the first bits / 8 bytes are compared,
// because a narrower class only has to give back its own bytes.
TEST(NumberFormatsTest, EachRowMakesItsClassFromTheRawValue)
{
    RawValue raw {};
    for (std::size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<std::uint8_t>(0x81 + i);
    for (const NumberFormat& format : NumberFormats) {
        SCOPED_TRACE(std::string(format.storedWidth) + (format.isSigned ? " signed" : " unsigned"));
        const auto number = format.make(raw);
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->BitCount(), format.bits);
        EXPECT_EQ(number->IsSigned(), format.isSigned);
        EXPECT_EQ(BitsOfSize(number->SizeIndex()), format.bits);
        // FormatOf must hand back the very row of the table, so this compares addresses, not
        // contents.
        EXPECT_EQ(FormatOf(*number), &format);
        RawValue back {};
        number->GetValue(back);
        EXPECT_EQ(std::memcmp(back.data(), raw.data(), format.bits / 8), 0);
    }
}

TEST(NumberFormatsTest, FindingByWidthAndSignedness)
{
    for (const NumberFormat& format : NumberFormats)
        EXPECT_EQ(FindFormat(format.bits, format.isSigned), &format);
    EXPECT_EQ(FindFormat(32, false), nullptr); // no unsigned double word
    EXPECT_EQ(FindFormat(24, true), nullptr);
    // FindOfferedFormat gives the same row as FindFormat when that row is offered, and nullptr for
    // a width and signedness the user is not offered.
    EXPECT_EQ(FindOfferedFormat(64, true), FindFormat(64, true));
    EXPECT_EQ(FindOfferedFormat(64, false), FindFormat(64, false));
    EXPECT_EQ(FindOfferedFormat(32, false), nullptr);
    EXPECT_EQ(FindOfferedFormat(16, false), FindFormat(16, false));
}

TEST(NumberFormatsTest, TheUserIsOfferedTheSevenStoredFormats)
{
    struct Offered {
        const char* storedWidth;
        int bits;
        bool isSigned;
    };
    // The expected rows are in table order, so offered rows must also come in this order.
    const Offered expected[] = { { "Byte", 8, true }, { "Byte", 8, false }, { "Word", 16, true },
        { "Word", 16, false }, { "DoubleWord", 32, true }, { "QuadWord", 64, true },
        { "QuadWord", 64, false } };
    std::size_t next = 0;
    for (const NumberFormat& format : NumberFormats) {
        if (!format.offered)
            continue;
        // Stops before expected is read past its end if the table offers more rows than listed.
        ASSERT_LT(next, std::size(expected));
        EXPECT_STREQ(format.storedWidth, expected[next].storedWidth);
        EXPECT_EQ(format.bits, expected[next].bits);
        EXPECT_EQ(format.isSigned, expected[next].isSigned);
        ++next;
    }
    // Catches expected rows that the table never reached.
    EXPECT_EQ(next, std::size(expected));
}

} // namespace
