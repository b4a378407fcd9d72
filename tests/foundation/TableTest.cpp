#include "foundation/Table.h"

#include <gtest/gtest.h>

namespace {

TEST(Table, OneDimensionInsideAtAndBeyondTheEnds)
{
    static const double xs[] = {0, 10, 20};
    static const double ys[] = {1, 3, 7};
    const TableVector x{xs, 3};
    const TableVector d{ys, 3};
    Table t(&x, &d);
    const struct {
        double x, y;
    } cases[] = {{5, 2}, {15, 5}, {-4, 1}, {25, 7}, {10, 3}, {0, 1}, {20, 7}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(t.Lookup1D(c.x), c.y) << c.x;
}

TEST(Table, SingleBreakpointAndEqualNeighbours)
{
    static const double xs[] = {4};
    static const double ys[] = {9};
    Table one(TableVector{xs, 1}, TableVector{ys, 1});
    EXPECT_DOUBLE_EQ(one.Lookup1D(-100), 9);
    EXPECT_DOUBLE_EQ(one.Lookup1D(100), 9);

    static const double dup[] = {0, 5, 5, 10};
    static const double vals[] = {0, 1, 2, 3};
    Table t(TableVector{dup, 4}, TableVector{vals, 4});
    EXPECT_DOUBLE_EQ(t.Lookup1D(5), 1);
    EXPECT_DOUBLE_EQ(t.Lookup1D(7.5), 2.5);
}

TEST(Table, TwoDimensionsXFastest)
{
    static const double xs[] = {0, 1};
    static const double ys[] = {0, 1};
    static const double data[] = {0, 1, 2, 3};
    const TableVector x{xs, 2}, y{ys, 2}, d{data, 4};
    Table t(&x, &y, &d);
    EXPECT_DOUBLE_EQ(t.Lookup2D(0.5, 0.5), 1.5);
    EXPECT_DOUBLE_EQ(t.Lookup2D(2, -1), 1);
    EXPECT_DOUBLE_EQ(t.Lookup2D(-1, 2), 2);
    EXPECT_DOUBLE_EQ(t.Lookup2D(1, 0), 1); // x varies fastest
    EXPECT_DOUBLE_EQ(t.Lookup2D(0, 1), 2);

    static const double x3[] = {0, 10, 20};
    static const double y2[] = {100, 200};
    static const double d6[] = {1, 2, 3, 10, 20, 30};
    Table wide(TableVector{x3, 3}, TableVector{y2, 2}, TableVector{d6, 6});
    EXPECT_DOUBLE_EQ(wide.Lookup2D(15, 150), (2.5 + 25) / 2);
    EXPECT_DOUBLE_EQ(wide.Lookup2D(99, 999), 30);
}

TEST(Table, EngineKeepsPositionForLaterInterpolation)
{
    static const double xs[] = {0, 10};
    static const double ys[] = {0, 100};
    Lfi lfi;
    EXPECT_DOUBLE_EQ(lfi.Interpolate1D(TableVector{xs, 2}, TableVector{ys, 2}, 2.5), 25);
    EXPECT_EQ(lfi.GetRangeState(), Lfi::kInside);
    EXPECT_DOUBLE_EQ(lfi.GetFraction(0), 0.25);
    EXPECT_DOUBLE_EQ(lfi.GetFraction(1), 1.0);
    const LfiPosition p = lfi.GetPosition();
    static const double other[] = {10, 20};
    EXPECT_DOUBLE_EQ(lfi.Interpolate1DAt(TableVector{other, 2}, p), 12.5);
    lfi.Interpolate1D(TableVector{xs, 2}, TableVector{ys, 2}, 11);
    EXPECT_EQ(lfi.GetRangeState(), Lfi::kAboveLast);
}

TEST(Table, ShortOrMissingDataStaysInside)
{
    static const double xs[] = {0, 1, 2};
    static const double ys[] = {5};
    Table t(TableVector{xs, 3}, TableVector{ys, 1});
    EXPECT_DOUBLE_EQ(t.Lookup1D(1.5), 5);
    Table empty(TableVector{}, TableVector{});
    EXPECT_DOUBLE_EQ(empty.Lookup1D(1.0), 0);
}

} // namespace
