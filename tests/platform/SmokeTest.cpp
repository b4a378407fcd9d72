/*
 * Checks two conventions of the Windows-style types: colours hold red in their lowest byte, and a
 * rectangle's right and bottom edges lie outside it.
 */
#include "platform/WinTypes.h"
#include <gtest/gtest.h>

TEST(WinTypes, ColourKeepsBgrOrder)
{
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x00563412u);
    EXPECT_EQ(GetRValue(0x2D8DFB), 0xFB);
    EXPECT_EQ(GetBValue(0x2D8DFB), 0x2D);
}

TEST(WinTypes, RectExcludesRightAndBottomEdges)
{
    CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(30, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(10, 40)));
    EXPECT_EQ(r.Width(), 20);
}
