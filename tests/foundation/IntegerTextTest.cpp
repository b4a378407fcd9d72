// Integer texts are the texts printf writes for the same conversion, for
// every padding, at the edges of the width and of int; a formatted text is
// left in its buffer as FormatText leaves it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "foundation/IntegerText.h"
#include "foundation/TextFunctions.h"

namespace {

TEST(IntegerText, IntegersAreWhatPrintfWrites)
{
    struct Conversion {
        const char* format;
        int width;
        IntPad pad;
    };
    const Conversion conversions[] = {
        {"%d", 0, IntPad::kSpaces},      {"%3d", 3, IntPad::kSpaces},     {"%2d", 2, IntPad::kSpaces},
        {"% 3d", 3, IntPad::kSpaceSign}, {"% 4d", 4, IntPad::kSpaceSign}, {"%03d", 3, IntPad::kZeros},
        {"%-5d", 5, IntPad::kLeft},      {"%+5d", 5, IntPad::kPlusSign},  {"%+d", 0, IntPad::kPlusSign},
        {"% 6d", 6, IntPad::kSpaceSign},
    };
    const int values[] = {0, 5, -5, 42, -42, 99, 123, -123, 999, 1000, -1000, 65535, INT_MAX, INT_MIN};
    for (const Conversion& c : conversions) {
        for (const int value : values) {
            char expected[32];
            const int length = std::snprintf(expected, sizeof expected, c.format, value);
            char text[32];
            std::memset(text, 'x', sizeof text);
            EXPECT_EQ(PutInt(text, value, c.width, c.pad), length) << c.format << " " << value;
            EXPECT_STREQ(text, expected) << c.format << " " << value;
        }
    }
}

TEST(IntegerText, FormattedTextsAreLeftAsFormatTextLeavesThem)
{
    // Buffers shorter, as long as and longer than the text, and a text with a NUL in it (as %c writes one).
    const char withNul[] = {'\0', 'F', 'L', '2', '9', '0'};
    for (const int size : {1, 3, 7, 8, 12}) {
        char expected[16], text[16];
        std::memset(expected, 'x', sizeof expected);
        std::memset(text, 'x', sizeof text);
        FormatText(expected, size, "%cFL%03d", '\0', 290);
        PutFormatted(text, size, withNul, sizeof withNul);
        EXPECT_EQ(std::memcmp(text, expected, sizeof text), 0) << size;
        FormatText(expected, size, "%s", "---");
        PutFormatted(text, size, "---", 3);
        EXPECT_EQ(std::memcmp(text, expected, sizeof text), 0) << size;
    }
}

} // namespace
