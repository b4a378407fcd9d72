#include "flightmodel/EquationsOfMotion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/Units.h"

namespace {

constexpr double kPi = 3.141592653589793;

// Level, at rest, no loads: the weight alone accelerates the body downwards
// until the altitude stops at its lower limit.
TEST(EquationsOfMotion, FreeFallStopsAtTheLowerAltitudeLimit)
{
    EquationsOfMotion e;
    e.SelectAircraft(10, 0);
    e.SetState(0.0, 0.0, 0.0, 0.0, 100.0);
    e.Step(0.1);
    EXPECT_NEAR(e.GetEarthAcceleration()[2], kGravity, 1e-9);
    EXPECT_NEAR(e.GetVerticalSpeed(), 0.98065, 1e-9);
    EXPECT_NEAR(e.GetNormalLoadFactor(), 0.0, 1e-9); // nothing holds it up
    for (int i = 0; i < 1000; ++i)
        e.Step(0.1);
    EXPECT_DOUBLE_EQ(e.GetAltitude(), -2000.0);
}

TEST(EquationsOfMotion, PlacementAndDerivedValuesOfAStepOfZero)
{
    EquationsOfMotion e;
    e.SelectAircraft(10, 0);
    const double pitch = TimesPiOver180(3.0), heading = TimesPiOver180(300.0);
    e.SetState(pitch, 0.0, heading, 120.0, 3000.0);
    e.Step(0.0);
    EXPECT_NEAR(e.GetEulerBlock()[kPitch], pitch, 1e-12);
    EXPECT_NEAR(e.GetEulerBlock()[kHeading], heading, 1e-12);
    EXPECT_NEAR(e.GetTrueAirspeed(), 120.0, 1e-9);
    EXPECT_NEAR(e.GetAngleOfAttack(), pitch, 1e-12); // level flight path
    EXPECT_NEAR(e.GetFlightPathAngle(), 0.0, 1e-12);
    EXPECT_DOUBLE_EQ(e.GetAltitude(), 3000.0);
    // A wind along the track takes from the airspeed, not the ground speed.
    e.SetWind(10.0 * std::cos(heading), 10.0 * std::sin(heading), 0.0);
    e.Step(0.0);
    EXPECT_NEAR(e.GetTrueAirspeed(), 110.0, 1e-9);
    EXPECT_NEAR(e.GetGroundSpeed(), 120.0, 1e-9);
}

TEST(EquationsOfMotion, AngularAccelerationAndRatesSaturate)
{
    EquationsOfMotion e;
    e.SelectAircraft(10, 0);
    e.SetState(0.0, 0.0, 0.0, 100.0, 3000.0);
    EqmLoads loads;
    loads.aeroMoment[0] = 1e9; // a huge rolling moment
    e.SetLoads(loads);
    e.Step(0.1);
    EXPECT_NEAR(e.GetAngularAccelerations()[0], 0.8726646259971648, 1e-12);
    for (int i = 0; i < 100; ++i)
        e.Step(0.1);
    EXPECT_NEAR(e.GetRates()[0], 2.6179938779914944, 1e-12);
}

// A yaw rate turns the heading through a whole turn and back into 0..2 pi.
TEST(EquationsOfMotion, HeadingWrapsWithoutAJump)
{
    EquationsOfMotion e;
    e.SelectAircraft(10, 0);
    e.SetState(0.0, 0.0, TimesPiOver180(350.0), 0.0, 3000.0);
    EqmLoads loads;
    loads.aeroMoment[2] = 3924823.0 * 0.5; // r dot = 0.5 rad/s2 for 0.1 s
    e.SetLoads(loads);
    e.Step(0.1);
    e.SetLoads(EqmLoads{});
    double previous = e.GetEulerBlock()[kHeading];
    for (int i = 0; i < 20; ++i) {
        e.Step(0.1);
        const double h = e.GetEulerBlock()[kHeading];
        EXPECT_GE(h, 0.0);
        EXPECT_LT(h, 2.0 * kPi);
        const double step = std::remainder(h - previous, 2.0 * kPi);
        EXPECT_NEAR(step, 0.005, 1e-3);
        previous = h;
    }
}

} // namespace
