/*
 * Places a CGeogPos with SetPosition, moves it with UpdatePosition over a 1 s step and compares
 * the coordinates, direction flags, texts and record it gives back. The update takes height, north
 * speed, east speed, time and output mode, in that order. Speeds are worked back from the wanted
 * angle, so an expected coordinate follows by adding degrees.
 */
#include "flightmodel/GeogPos.h"
#include "foundation/Units.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// East speed that moves the position by `degrees` of longitude in 1 s at the equator.
double EastSpeedFor(double degrees)
{
    // The angle in radians times the equatorial radius in metres is the arc to fly, so 0.02
    // degrees needs about 2226 m/s. It fits height 0 on the equator.
    return degrees / kDegreesPerRadian * 6378137.0;
}

TEST(CGeogPos, FlyingEastAndWestAcrossTheAntimeridian)
{
    CGeogPos pos(0);
    pos.SetPosition(179.99, 0.0);
    // 179.99 + 0.02 = 180.01, which has to come back as 180.01 - 360 = -179.99, with the east flag
    // following the new sign.
    ASSERT_NE(pos.UpdatePosition({0.0, 0.0, EastSpeedFor(0.02), 1.0, 1}), nullptr);
    EXPECT_NEAR(pos.GetLongitude(), -179.99, 1e-9);
    EXPECT_FALSE(pos.IsEast());

    pos.SetPosition(-179.99, 0.0);
    pos.UpdatePosition({0.0, 0.0, -EastSpeedFor(0.02), 1.0, 1});
    EXPECT_NEAR(pos.GetLongitude(), 179.99, 1e-9);
    EXPECT_TRUE(pos.IsEast());
    pos.UpdatePosition({0.0, 0.0, -EastSpeedFor(0.02), 1.0, 1});
    EXPECT_NEAR(pos.GetLongitude(), 179.97, 1e-9);
    EXPECT_NEAR(pos.GetRecord().longitude, 179.97, 1e-9);
}

TEST(CGeogPos, FlyingNorthOverThePole)
{
    struct Case {
        double longitude, movedTo;
    };
    for (Case c : {Case{100.0, -80.0}, Case{-100.0, 80.0}}) {
        CGeogPos pos(0);
        pos.SetPosition(c.longitude, 89.99);
        // From 89.99 this reaches 90.01, which is latitude 180 - 90.01 = 89.99 on the opposite
        // meridian: 100 becomes 100 - 180 = -80.
        const double north = 0.02 * pos.MetresPerDegreeLatitude();
        pos.UpdatePosition({0.0, north, 0.0, 1.0, 1});
        EXPECT_NEAR(pos.GetLatitude(), 89.99, 1e-6) << c.longitude;
        EXPECT_NEAR(pos.GetLongitude(), c.movedTo, 1e-9) << c.longitude;
        EXPECT_DOUBLE_EQ(pos.GetLatitudeDirection(), -1.0);
        // Further northward speed now takes the latitude down.
        pos.UpdatePosition({0.0, north, 0.0, 1.0, 1});
        EXPECT_LT(pos.GetLatitude(), 89.985) << c.longitude;
    }
}

TEST(CGeogPos, SetPositionLimitsAndFlags)
{
    CGeogPos pos(0);
    // Values beyond the range are clamped, not wrapped: 200 gives 180 and not -160.
    pos.SetPosition(200.0, 95.0);
    EXPECT_DOUBLE_EQ(pos.GetLongitude(), 180.0);
    EXPECT_DOUBLE_EQ(pos.GetLatitude(), 90.0);
    EXPECT_TRUE(pos.IsEast());
    EXPECT_TRUE(pos.IsNorth());
    pos.SetPosition(0.0, 0.0);
    EXPECT_FALSE(pos.IsEast());
    EXPECT_FALSE(pos.IsNorth());
}

TEST(CGeogPos, DegreesMinutesSecondsText)
{
    struct Case {
        double value;
        char positive, negative;
        const char* text;
    };
    // With -0.5 the whole degrees are 0, so the letter alone carries the sign.
    for (Case c : {Case{-0.5, 'E', 'W', "W   0:30:0.000"}, Case{45.5, 'N', 'S', "N  45:30:0.000"},
                   Case{-179.25, 'E', 'W', "W  179:15:0.000"}}) {
        char text[24];
        int d = 0, m = 0;
        double s = 0.0;
        CGeogPos::FormatDms(text, sizeof text, c.value, c.positive, c.negative, &d, &m, &s);
        EXPECT_EQ(std::string(text), c.text) << c.value;
    }
    // Any output mode but 1 builds the record's texts.
    CGeogPos pos(0);
    pos.SetPosition(-0.5, 45.5);
    pos.UpdatePosition({0.0, 0.0, 0.0, 1.0, 0});
    EXPECT_EQ(std::string(pos.GetRecord().longitudeText), "W   0:30:0.000");
    EXPECT_EQ(pos.GetRecord().latitudeMinutes, 30);
}

TEST(CGeogPos, MetresPerDegreeAt45Degrees)
{
    CGeogPos pos(0);
    pos.SetPosition(0.0, 45.0);
    EXPECT_NEAR(pos.MetresPerDegreeLatitude(), 111131.8, 0.1);
    EXPECT_NEAR(pos.MetresPerDegreeLongitude(), 78582.0, 0.1);
}

// A height between the two radii leaves no position to advance.
TEST(CGeogPos, NoRadiiNoUpdate)
{
    CGeogPos pos(0);
    pos.SetPosition(10.0, 20.0);
    // The refused update returns null and leaves the longitude at 10.
    EXPECT_EQ(pos.UpdatePosition({-6350000.0, 100.0, 100.0, 1.0, 1}), nullptr);
    EXPECT_DOUBLE_EQ(pos.GetLongitude(), 10.0);
    EXPECT_FALSE(pos.SetAxes(-1.0, 1.0));
}

} // namespace
