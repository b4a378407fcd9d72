// The magnetic-variation grid: interpolation within a cell, the edges of the grid and the quadrant seams.
#include "environment/MagneticVariation.h"

#include <gtest/gtest.h>

#include "environment/Terrain.h"

namespace {

// Latitude 50 lies on grid row 5, so the row fraction is 0 and just two corners count. Longitude 5
// is midway between the columns at 0 and 10, giving (-1.224 + 1.859) / 2 = 0.3175.
TEST(MagneticVariation, HalfwayBetweenTwoCornersOfACell)
{
    const MagVarLookup r = LookUpMagneticVariation(50.0, 5.0);
    EXPECT_EQ(r.quadrant, 0);
    EXPECT_EQ(r.latIndex, 5);
    EXPECT_EQ(r.lonIndex, 0);
    EXPECT_DOUBLE_EQ(r.latFraction, 0.0);
    EXPECT_DOUBLE_EQ(r.lonFraction, 0.5);
    EXPECT_DOUBLE_EQ(r.corners[0], -1.224);
    EXPECT_DOUBLE_EQ(r.corners[2], 1.859);
    EXPECT_NEAR(r.variation, 0.3175, 1e-12);
    EXPECT_EQ(r.surfaceType, 5);
}

// The last row and column hold: beyond 80 degrees of latitude and 170 of
// longitude, and (instead of reading past the grid) at and beyond 90 and 180.
TEST(MagneticVariation, EdgesHoldTheLastRowAndColumn)
{
    // A next index equal to its own index means the lookup is held at the edge and has no further
    // neighbour.
    struct Case {
        double lat, lon;
        int latIndex, nextLat, lonIndex, nextLon;
    };
    // Indices come from the magnitude of the coordinates in steps of 10 degrees: 45 gives rows 4
    // and 5, while 85 gives row 8 twice.
    for (Case c : {Case{85.0, 5.0, 8, 8, 0, 1}, Case{45.0, 175.0, 4, 5, 17, 17}, Case{45.0, 180.0, 4, 5, 17, 17},
                   Case{45.0, -180.0, 4, 5, 17, 17}, Case{45.0, 185.0, 4, 5, 17, 17}, Case{95.0, 5.0, 8, 8, 0, 1},
                   Case{-90.0, -185.0, 8, 8, 17, 17}}) {
        SCOPED_TRACE(testing::Message() << c.lat << " " << c.lon);
        const MagVarLookup r = LookUpMagneticVariation(c.lat, c.lon);
        EXPECT_EQ(r.latIndex, c.latIndex);
        EXPECT_EQ(r.nextLatIndex, c.nextLat);
        EXPECT_EQ(r.lonIndex, c.lonIndex);
        EXPECT_EQ(r.nextLonIndex, c.nextLon);
        // Fractions within 0 to 1 keep the result between the corner values, even for coordinates
        // past the edge.
        EXPECT_GE(r.latFraction, 0.0);
        EXPECT_LE(r.latFraction, 1.0);
        EXPECT_GE(r.lonFraction, 0.0);
        EXPECT_LE(r.lonFraction, 1.0);
    }
    // Constant in latitude above 80 degrees, in longitude beyond 170.
    EXPECT_DOUBLE_EQ(MagneticVariationAt(85.0, 5.0), MagneticVariationAt(89.0, 5.0));
    // 185 degrees is held at the last column, not wrapped round to -175.
    EXPECT_DOUBLE_EQ(MagneticVariationAt(45.0, 175.0), MagneticVariationAt(45.0, 185.0));
    EXPECT_DOUBLE_EQ(MagneticVariationAt(45.0, 180.0), MagneticVariationAt(45.0, 170.0));
}

// Quadrants run 0 north-east, 1 north-west, 2 south-west and 3 south-east, with zero counted as
// north and east.
TEST(MagneticVariation, QuadrantsMeetAtTheEquatorAndThePrimeMeridian)
{
    EXPECT_EQ(LookUpMagneticVariation(-0.0001, 5.0).quadrant, 3);
    EXPECT_EQ(LookUpMagneticVariation(0.0, 5.0).quadrant, 0);
    EXPECT_EQ(LookUpMagneticVariation(0.0, -5.0).quadrant, 1);
    EXPECT_EQ(LookUpMagneticVariation(-5.0, -5.0).quadrant, 2);
    // The two points lie in different quadrants, so their grids must agree along the shared edge
    // or the variation would jump there.
    for (double lon : {-75.0, -5.0, 5.0, 145.0})
        EXPECT_NEAR(MagneticVariationAt(-0.0001, lon), MagneticVariationAt(0.0, lon), 1e-3) << lon;
    for (double lat : {-45.0, -5.0, 5.0, 45.0, 75.0})
        EXPECT_NEAR(MagneticVariationAt(lat, -0.0001), MagneticVariationAt(lat, 0.0), 1e-3) << lat;
}

// The variation here is about 0.3175 degrees, so both conversions cross north: 359.9 becomes about
// 0.2175, and 0.1 becomes about 359.7825.
TEST(MagneticVariation, TerrainConvertsTrueAndMagneticInOneTurn)
{
    CTerrain terrain;
    const double variation = terrain.GetMagneticVariation(50.0, 5.0);
    EXPECT_NEAR(terrain.MagneticToTrue(359.9, 50.0, 5.0), 359.9 + variation - 360.0, 1e-9);
    EXPECT_NEAR(terrain.TrueToMagnetic(0.1, 50.0, 5.0), 360.0 + 0.1 - variation, 1e-9);
    // The terrain keeps the lookup of its latest query.
    EXPECT_EQ(terrain.GetLookup().surfaceType, 5);
}

} // namespace
