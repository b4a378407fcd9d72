// Integer texts of the page lines are the texts printf writes for the same
// conversion, for every padding, at the edges of the width and of int.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstring>

#include "mcdu/McduNumberText.h"

namespace {

TEST(NumberText, IntegersAreWhatPrintfWrites)
{
    struct Conversion {
        const char* format;
        int width;
        McduIntPad pad;
    };
    const Conversion conversions[] = {
        {"%d", 0, McduIntPad::kSpaces},      {"%3d", 3, McduIntPad::kSpaces},     {"%2d", 2, McduIntPad::kSpaces},
        {"% 3d", 3, McduIntPad::kSpaceSign}, {"% 4d", 4, McduIntPad::kSpaceSign}, {"%03d", 3, McduIntPad::kZeros},
        {"%-5d", 5, McduIntPad::kLeft},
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

} // namespace
