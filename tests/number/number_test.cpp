#include "number/number.h"

#include <gtest/gtest.h>

TEST(NumberSmoke, SignedByteWrapsAtTheTop)
{
    SignedByteNumber n;
    ASSERT_TRUE(n.FromDecimal("127"));
    n.Increment(1);
    char text[NumberTextBufferSize];
    n.ToDecimal(text);
    EXPECT_STREQ(text, "-128");
}
