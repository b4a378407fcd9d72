#include "foundation/Table.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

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

// One engine reading a value that moves up, down, jumps, sits on
// breakpoints and is no number, on breakpoints that ascend (with a repeat),
// do not ascend, or change between calls: each result, range and position is
// what a fresh engine finds.
TEST(Table, EngineReusedAgreesWithAFreshSearch)
{
    // Long lists and a short one.
    static const double ascending[] = {0, 5, 5, 10, 20, 40, 41, 42, 50, 60};
    static const double unordered[] = {0, 10, 5, 20, 15, 30, 41, 42, 50, 60};
    static const double shortList[] = {0, 5, 5, 10, 20, 40, 41, 42, 50, 60};
    static const double data[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    static const double ys[] = {-1, 1};
    static const double grid[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {-3, 0, 1, 4.9, 5, 5.1, 12, 39, 40, 41, 7, 5, 0, nan, 25, 2, 100, -100, 10, 9.99, 55, 41.5};
    const TableVector d{data, 10};
    for (const TableVector x : {TableVector{ascending, 10}, TableVector{unordered, 10}, TableVector{shortList, 6}}) {
        const double* breakpoints = x.values;
        Lfi reused;
        for (double v : values) {
            Lfi fresh;
            EXPECT_EQ(reused.Interpolate1D(x, d, v), fresh.Interpolate1D(x, d, v)) << v;
            EXPECT_EQ(reused.GetRangeState(), fresh.GetRangeState()) << v;
            EXPECT_EQ(reused.GetPosition().xIndex, fresh.GetPosition().xIndex) << v;
            EXPECT_EQ(reused.GetFraction(0), fresh.GetFraction(0)) << v;
            // The same engine on a second axis and on other breakpoints in turn.
            const TableVector other{breakpoints == ascending ? unordered : ascending, 10};
            const TableVector y{ys, 2}, g{grid, 20};
            EXPECT_EQ(reused.Interpolate2D(other, g, y, v, v / 10.0), fresh.Interpolate2D(other, g, y, v, v / 10.0))
                << v;
            EXPECT_EQ(reused.GetPosition().yIndex, fresh.GetPosition().yIndex) << v;
        }
    }
    // Known answers on the ascending breakpoints, in an order that walks both ways.
    const struct {
        double x, y;
    } cases[] = {{30, 5.5}, {5, 2}, {7.5, 3.5}, {-1, 1}, {45, 8.375}, {2.5, 1.5}, {70, 10}, {59, 9.9}};
    Table t(TableVector{ascending, 10}, d);
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(t.Lookup1D(c.x), c.y) << c.x;
}

// A table reads its data in place and searches ascending breakpoints from
// where it last stopped: on values that walk both ways, jump, repeat, sit
// on (repeated) breakpoints, lie outside or are no number, on breakpoints
// that ascend, do not ascend or hold no number, and on data too short for
// its breakpoints, every look-up gives the engine's answer to the bit.
TEST(Table, LookUpsGiveTheEnginesAnswers)
{
    static const double ascending[] = {0, 5, 5, 10, 20, 40, 41, 42, 50, 60};
    static const double unordered[] = {0, 10, 5, 20, 15, 30, 41, 42, 50, 60};
    static const double withNan[] = {0, 5, std::numeric_limits<double>::quiet_NaN(), 10};
    static const double ys[] = {-1, 0, 1, 1, 3};
    static const double grid[50] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                                    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34,
                                    35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double values[] = {-3, 0, 1, 4.9, 5, 5.1, 12, 39, 40, 41, 7, 5, 0, nan, 25, 2, 100, -100, 10, 9.99, 55, 41.5};
    const TableVector breakpoints[] = {TableVector{ascending, 10}, TableVector{unordered, 10}, TableVector{withNan, 4}};
    for (const TableVector& x : breakpoints)
        for (const TableVector& data : {TableVector{grid, 50}, TableVector{grid, 7}}) {
            Table one(x, data);
            Table two(x, TableVector{ys, 5}, data);
            for (double v : values) {
                const double w = 3.0 - v / 10.0;
                EXPECT_EQ(std::bit_cast<uint64_t>(one.Lookup1D(v)),
                          std::bit_cast<uint64_t>(Lfi().Interpolate1D(x, data, v)))
                    << v;
                EXPECT_EQ(std::bit_cast<uint64_t>(two.Lookup2D(v, w)),
                          std::bit_cast<uint64_t>(Lfi().Interpolate2D(x, data, TableVector{ys, 5}, v, w)))
                    << v;
            }
        }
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
