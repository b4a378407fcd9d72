// The flight controls' speeds the predictions build on: the stall speeds of both computers and green dot.
#include <gtest/gtest.h>

#include "flightcontrols_shared/AlphaSpeeds.h"
#include "flightcontrols_shared/GenericFccAlphaSpeeds.h"
#include "flightcontrols_shared/GreenDot.h"
#include "foundation/Units.h"

namespace {

double Knots(double metresPerSecond)
{
    return metresPerSecond * kKnotsPerMetrePerSecond;
}

TEST(FlightControlSpeedsTest, StallSpeedsOfBothComputers)
{
    CElacSecAlphaSpeeds elac;
    GenericFccAlphaSpeeds fcc;
    EXPECT_EQ(fcc.GetStallSpeed(26.0, 60000.0), 0.0) << "no table before the speed state is initialised";
    fcc.InitAlphaSpeeds();
    struct Case {
        const char* what;
        double actual;
        double expectedKnots;
    } cases[] = {
        {"A320 CONF 3 at 60 t", elac.GetStallSpeed(20.0, 60000.0), 110.0},
        {"A320 FULL at 95 t holds the 90 t row", elac.GetStallSpeed(40.0, 95000.0), 130.0},
        {"wide body 26 at 60 t holds 100 t", fcc.GetStallSpeed(26.0, 60000.0), 105.0},
        {"wide body 32 at 300 t holds 250 t", fcc.GetStallSpeed(32.0, 300000.0), 101.0},
        {"wide body 22 at 137.5 t", fcc.GetStallSpeed(22.0, 137500.0), 111.0},
        {"wide body 17 at 250 t", fcc.GetStallSpeed(17.0, 250000.0), 122.0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Knots(c.actual), c.expectedKnots, 1e-9) << c.what;
    EXPECT_NEAR(elac.GetStallSpeed(20.0, 60000.0), 56.589, 1e-3);
}

TEST(FlightControlSpeedsTest, GreenDotAltitudeTermAndFloor)
{
    GreenDot greenDot;
    // Weight 0: the speed is the floor, the lower bound plus 2 m/s.
    const double cas = greenDot.Compute({0.0, 0.0, 15.0, 100.0, 13});
    EXPECT_NEAR(cas, 102.0, 1e-6);
    // With no weight term the true airspeed above 14,500 m is the floor or the
    // altitude term of 10.909 m/s, whichever is larger; at 15,000 m a low bound
    // leaves the altitude term.
    greenDot.Compute({0.0, 15000.0, -56.5, 0.0, 6});
    EXPECT_GT(greenDot.GetTas(), 10.909);
    const double atHigh = greenDot.GetTas();
    greenDot.Compute({0.0, 16000.0, -56.5, 0.0, 6});
    EXPECT_GE(greenDot.GetTas(), atHigh);
    // A heavier aircraft flies a faster green dot, and the Mach follows.
    const double light = greenDot.Compute({50000.0, 3000.0, 0.0, 50.0, 13});
    const double heavy = greenDot.Compute({70000.0, 3000.0, 0.0, 50.0, 13});
    EXPECT_GT(heavy, light);
    EXPECT_GT(greenDot.GetMach(), 0.0);
}

} // namespace
