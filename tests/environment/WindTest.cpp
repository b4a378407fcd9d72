/*
 * Checks that a new Wind reads zero and that GetBodyWind turns the stored vector with the matrix
 * set beforehand.
 */
#include "environment/Wind.h"

#include <gtest/gtest.h>

namespace {

TEST(Wind, StoredVectorAndBodyAxes)
{
    Wind w;
    double v[3] = {1.0, 1.0, 1.0};
    w.GetWind(v);
    EXPECT_EQ(v[0], 0.0);
    EXPECT_EQ(v[2], 0.0);
    const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const double yaw90[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
    w.SetWind(3.0, -4.0, 0.5);
    w.SetDirectionCosines(identity);
    w.GetBodyWind(v);
    EXPECT_DOUBLE_EQ(v[0], 3.0);
    EXPECT_DOUBLE_EQ(v[1], -4.0);
    EXPECT_DOUBLE_EQ(v[2], 0.5);
    w.SetDirectionCosines(yaw90); // heading east: a northward wind blows to the left
    w.GetBodyWind(v);
    // Row by row: 1 x -4 = -4, then -1 x 3 = -3.
    EXPECT_DOUBLE_EQ(v[0], -4.0);
    EXPECT_DOUBLE_EQ(v[1], -3.0);
}

} // namespace
