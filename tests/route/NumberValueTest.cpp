/*
 * Checks which texts NumberValue turns into a float and which it answers with an empty optional.
 */
#include "route/NumberValue.h"

#include <gtest/gtest.h>

using namespace crosmel;

TEST(NumberValue, ReadsPointAndCommaAlike) {
    struct Case {
        const char* text;
        float expected;
    };
    for (const Case& c :
         {Case{"0.5", 0.5f}, Case{"0,5", 0.5f}, Case{"5", 5.0f}, Case{"1E15", 1e15f},
          Case{"1e18", 1e18f}, Case{"-2.25", -2.25f}, Case{" 3 ", 3.0f}, Case{".5", 0.5f},
          Case{"5.", 5.0f}, Case{"5,", 5.0f}}) {
        SCOPED_TRACE(c.text);
        const auto value = NumberValue(QString::fromLatin1(c.text));
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, c.expected);
    }
}

TEST(NumberValue, RefusesTextThatIsNotANumber) {
    // 1e99 would fit a double but lies beyond the largest float, about 3.4e38, so it is refused
    // and not turned into infinity.
    for (const char* text : {"", "abc", "1.2.3", "1,2,3", "1.2,3", "1 2", ".", ",", "-.", "inf",
                             "nan", "1e99", "0x10"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(NumberValue(QString::fromLatin1(text)).has_value());
    }
}
