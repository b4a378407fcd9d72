/*
 * Checks how BaseMap turns longitudes and latitudes into screen pixels, against positions worked
 * out by hand. In the circle projection, SetScreenCircle and SetReference fix where the reference
 * point lies, while range and heading travel with each point given to ProjectPoint. The window
 * projection takes its geometry from the record given to the constructor. A refused projection
 * leaves the caller's point untouched.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "displays/nd/BaseMap.h"
#include "displays/nd/NdPages.h"
#include "foundation/Units.h"

namespace {

constexpr double kLondonLat = 51.47;
constexpr double kLondonLon = -0.45;
// Degrees of latitude and longitude of 20 NM at London (on the 6378137 m sphere).
constexpr double kDegPerMetre = kDegreesPerRadian / 6378137.0;

TEST(NdProjection, ArcPageAtScaleOnePutsTheCircleAtTheBottomCentre)
{
    // On an 800 by 800 page the centre lies 80 units above the bottom edge. The circle tests below
    // start from the same values.
    DisplayArch arc;
    NdInitRecord r;
    r.scale = 1.0;
    r.right = 800;
    r.bottom = 800;
    arc.Initialise(r);
    EXPECT_EQ(arc.GetRoseCentreX(), 400);
    EXPECT_EQ(arc.GetRoseCentreY(), 720);
    EXPECT_EQ(arc.GetRoseRadius(), 600);
}

TEST(NdProjection, PointsLandByDistanceAndBearingTurnedByTheHeading)
{
    // 20 NM is half of the 40 NM range set below, so a point that far away lies 300 of the 600
    // pixels from the centre: 720 - 300 = 420 for straight up. East offsets are divided by the
    // cosine of the latitude, where a degree of longitude is shorter: about 0.33 degrees become
    // 0.53.
    const double d = 20.0 * kMetresPerNauticalMileReciprocal * kDegPerMetre;
    struct Case {
        const char* name;
        double heading;
        double dLat;
        double dLon;
        int x;
        int y;
    } cases[] = {
        {"20 NM north, heading 0", 0.0, d, 0.0, 400, 420},
        {"reference itself", 37.0, 0.0, 0.0, 400, 720},
        {"east, heading 90: straight above", 90.0, 0.0, d / std::cos(kLondonLat / kDegreesPerRadian), 400, 420},
        {"east, heading 0: to the right", 0.0, 0.0, d / std::cos(kLondonLat / kDegreesPerRadian), 700, 720},
        {"north, heading 180: below", 180.0, d, 0.0, 400, 1020},
    };
    BaseMap map;
    map.SetScreenCircle(600, 400, 720);
    map.SetReference(kLondonLon, kLondonLat);
    for (const Case& c : cases) {
        MapPoint p;
        p.range = 40.0 * kMetresPerNauticalMileReciprocal;
        p.heading = c.heading;
        p.latitude = kLondonLat + c.dLat;
        p.longitude = kLondonLon + c.dLon;
        ASSERT_TRUE(map.ProjectPoint(&p)) << c.name;
        EXPECT_NEAR(p.x, c.x, 2) << c.name;
        EXPECT_NEAR(p.y, c.y, 2) << c.name;
    }
}

// A map keeps the points it projected for the reference and circle of the
// frame: asked again, or after the reference, the circle, the heading or the
// range changed, it answers as a map that never projected anything.
TEST(NdProjection, PointsProjectedAgainAnswerAsANewMap)
{
    BaseMap map;
    // Takes the point by value, so the caller's copy stays unprojected. It reads the circle from
    // map when called, so the round's circle must be set before.
    const auto fresh = [&map](MapPoint p, double refLon, double refLat) {
        BaseMap other;
        other.SetScreenCircle(map.GetRadius(), map.GetCentreX(), map.GetCentreY());
        other.SetReference(refLon, refLat);
        other.ProjectPoint(&p);
        return p;
    };
    const double refs[3][2] = {
        {kLondonLon, kLondonLat}, {kLondonLon + 0.01, kLondonLat}, {kLondonLon, kLondonLat - 0.3}};
    for (int round = 0; round < 3; ++round) {
        map.SetScreenCircle(600 - 100 * round, 400, 720 - round);
        map.SetReference(refs[round][0], refs[round][1]);
        // Positions repeat after 17 * 11 = 187 points, so from i = 187 on the map meets places it
        // has already projected this round. 187 is no multiple of 3 or 4, so they come back with
        // another range and heading.
        for (int i = 0; i < 300; ++i) {
            MapPoint p;
            p.range = (i % 3 + 1) * 20.0 * kMetresPerNauticalMileReciprocal;
            p.heading = (i % 4) * 90.0;
            p.latitude = kLondonLat + (i % 17) * 0.05;
            p.longitude = kLondonLon + (i % 11) * 0.07;
            const MapPoint expected = fresh(p, refs[round][0], refs[round][1]);
            ASSERT_TRUE(map.ProjectPoint(&p));
            EXPECT_EQ(p.x, expected.x) << round << " " << i;
            EXPECT_EQ(p.y, expected.y) << round << " " << i;
        }
    }
}

TEST(NdProjection, NoRangeOrNoCircleRefusesAndLeavesThePoint)
{
    struct Case {
        double range;
        int radius;
    } cases[] = {{0.0, 600}, {-5.0, 600}, {74064.0, 0}, {74064.0, -3}};
    for (const Case& c : cases) {
        BaseMap map;
        map.SetScreenCircle(c.radius, 400, 720);
        map.SetReference(kLondonLon, kLondonLat);
        MapPoint p;
        p.range = c.range;
        p.latitude = kLondonLat + 0.1;
        p.longitude = kLondonLon;
        p.x = -7;
        p.y = -9;
        EXPECT_FALSE(map.ProjectPoint(&p)) << c.range << " " << c.radius;
        EXPECT_EQ(p.x, -7);
        EXPECT_EQ(p.y, -9);
    }
}

TEST(NdProjection, WindowPinsWestAndNorthAndRefusesWithoutExtent)
{
    MapWindowRecord w;
    w.west = -1.0;
    w.north = 52.0;
    w.east = 1.0;
    w.south = 51.0;
    w.width = 200;
    w.height = 100;
    BaseMap map(w);
    MapWindowPoint p;
    // The window has 100 pixels per degree both ways. This point would fall at (-100, -100) and is
    // pinned to 0. The next one is not pinned to the east edge: (2 + 1) * 100 = 300 in a window
    // 200 wide.
    p.longitude = -2.0;
    p.latitude = 53.0;
    ASSERT_TRUE(map.ProjectWindow(&p));
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);
    p.longitude = 2.0;
    p.latitude = 51.5;
    ASSERT_TRUE(map.ProjectWindow(&p));
    EXPECT_EQ(p.x, 300);
    EXPECT_EQ(p.y, 50);
    MapWindowPoint centre{0.0, 51.5, 0, 0};
    ASSERT_TRUE(map.ProjectPolar(&centre, 0.0));
    EXPECT_NEAR(centre.x, 100, 1);
    EXPECT_NEAR(centre.y, 50, 1);

    // The first window has no longitude width, the second no latitude height. Either one alone
    // makes all three calls refuse.
    for (MapWindowRecord flat : {MapWindowRecord{0.5, 52.0, 0.5, 51.0, 200, 100, {0, 0}},
                                 MapWindowRecord{-1.0, 51.0, 1.0, 51.0, 200, 100, {0, 0}}}) {
        BaseMap degenerate(flat);
        MapWindowPoint q;
        q.x = 5;
        q.y = 6;
        EXPECT_FALSE(degenerate.ProjectWindow(&q));
        EXPECT_FALSE(degenerate.ProjectPolar(&q, 10.0));
        EXPECT_FALSE(degenerate.GetCentrePoint(&q));
        EXPECT_EQ(q.x, 5);
        EXPECT_EQ(q.y, 6);
    }
}

TEST(NdProjection, NegativeLongitudeWidthIsReportedAndTheWindowStillDerived)
{
    // East minus west is -2 degrees. Unlike a width of zero, this leaves an error text but a
    // usable window.
    BaseMap map(MapWindowRecord{1.0, 52.0, -1.0, 51.0, 200, 100, {0, 0}});
    EXPECT_NE(std::string(map.GetErrorText()).find("Longitude width is negative"), std::string::npos);
    EXPECT_TRUE(map.IsWindowUsable());
}

} // namespace
