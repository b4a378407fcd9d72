// The rudder: rates by hydraulic system, blow-back, trim, travel limiter, yaw damper.
#include <gtest/gtest.h>

#include <memory>

#include "flightcontrols/FlightControlSystemOut.h"
#include "flightcontrols/RudderSys.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// Drives the rudder one step at a time and reads back position, trim, travel limit and damper
// order. Pressures, bus power and airspeed come from the SimBlock, FAC orders from the shared
// output block, and the step length, rudder order and slat state from the Update call. RudderSys
// is handed raw pointers to both blocks, so it is declared last and destroyed first. Its state
// lasts between updates; Init returns it to the starting values, which the loops over cases rely
// on.
struct RudderFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FlightControlSystemOut> shared = std::make_unique<FlightControlSystemOut>();
    RudderSys rudder;

    void SetUp() override
    {
        sim->Clear();
        SetSurfaceLimitsForType(shared->limits, 10);
        rudder.Init(sim.get(), shared.get());
        SetHydraulics(true, true, true);
        sim->Record(ElectricalBuses12[kElecBusFac1Side]).powered = 1;
        sim->Record(ElectricalBuses12[kElecBusFac2Side]).powered = 1;
    }
    void SetHydraulics(bool g, bool b, bool y)
    {
        (*sim)[HydraulicPressures[0]] = g ? 3000.0 : 0.0;
        (*sim)[HydraulicPressures[1]] = b ? 3000.0 : 0.0;
        (*sim)[HydraulicPressures[2]] = y ? 3000.0 : 0.0;
    }
    // A valid FAC 1 with a wide travel limit, run long enough for the limiter to open.
    void OpenTravelLimit()
    {
        shared->fac[0].valid = 1;
        shared->fac[0].rudderTravelLimit = 25.0;
        // The limiter opens by 1 degree per second, so it takes 25 steps of one second to reach
        // 25. Tests that order a deflection call this first, or the limit would hide the movement.
        for (int i = 0; i < 25; ++i)
            rudder.Update(1.0, 0.0, false);
    }
};

TEST_F(RudderFixture, RateFallsTwoPercentPerLostSystem)
{
    struct Case {
        bool g, b, y;
        double rate; // deg/s
    };
    // Each lost system multiplies the rate by 0.98, whichever one it is: 48 x 0.98 = 47.04, and
    // 47.04 x 0.98 = 46.0992.
    const Case cases[] = {
        {true, true, true, 48.0},      {false, true, true, 47.04},    {true, false, true, 47.04},
        {true, true, false, 47.04},    {false, false, true, 46.0992}, {true, false, false, 46.0992},
        {false, true, false, 46.0992},
    };
    OpenTravelLimit();
    ASSERT_DOUBLE_EQ(rudder.GetTravelLimit(), 25.0);
    for (const Case& c : cases) {
        SetHydraulics(true, true, true);
        rudder.Update(1.0, 0.0, false); // back to neutral
        ASSERT_DOUBLE_EQ(rudder.GetPosition(), 0.0);
        SetHydraulics(c.g, c.b, c.y);
        // At 48 deg/s a step of 0.1 s covers 4.8 degrees, short of the ordered 20 and of the
        // travel limit, so the position reached measures the rate itself.
        rudder.Update(0.1, 20.0, false);
        EXPECT_NEAR(rudder.GetPosition(), c.rate * 0.1, 1e-12) << c.g << c.b << c.y;
        EXPECT_TRUE(rudder.IsControlled());
    }
}

TEST_F(RudderFixture, BlowBackWithoutHydraulics)
{
    struct Case {
        double tas;   // m/s
        double ratio; // position after one step over before
    };
    // A fresh rudder stands at -7. From 2 m/s up, one 0.1 s step removes a share of airspeed x
    // 0.1: 5 m/s leaves half, or -3.5. At 50 m/s the share would be 5, but the rudder stops at
    // neutral and does not swing across.
    const Case cases[] = {{0.0, 1.0}, {1.99, 1.0}, {2.0, 0.8}, {5.0, 0.5}, {10.0, 0.0}, {50.0, 0.0}};
    SetHydraulics(false, false, false);
    for (const Case& c : cases) {
        RudderSys r;
        r.Init(sim.get(), shared.get());
        sim->Record(AirData).TrueAirspeed = c.tas;
        r.Update(0.1, 0.0, false);
        EXPECT_NEAR(r.GetPosition(), -7.0 * c.ratio, 1e-12) << c.tas;
        EXPECT_FALSE(r.IsControlled());
    }
}

TEST_F(RudderFixture, ZeroStepHoldsThePosition)
{
    OpenTravelLimit();
    rudder.Update(0.1, 10.0, false);
    const double before = rudder.GetPosition();
    ASSERT_NE(before, 0.0);
    // The order of 10 has not been reached yet, since one step covers 4.8, so a step that took any
    // time would move the rudder further.
    rudder.Update(0.0, 10.0, false);
    EXPECT_DOUBLE_EQ(rudder.GetPosition(), before);
}

TEST_F(RudderFixture, TrimRunsOnlyWithPowerAndStatusClear)
{
    struct Case {
        const char* name;
        uint8_t status;
        bool bus6;
        double command;
        double trim; // after 2 s
    };
    const Case cases[] = {
        {"runs at the command", 0, true, 0.5, 1.0},
        {"command limited to 1 deg/s", 0, true, 3.0, 2.0},
        {"status set holds at 0", 1, true, 0.5, 0.0},
        {"no power, no movement", 0, false, 0.5, 0.0},
    };
    for (const Case& c : cases) {
        // Init sets the trim back to 0. Without it the second row would start from the 1.0 of the
        // first and end at 3.0.
        rudder.Init(sim.get(), shared.get());
        shared->fac[0] = {};
        shared->fac[0].valid = 1;
        shared->fac[0].status = c.status;
        shared->fac[0].rudderTrimCommand = c.command;
        sim->Record(ElectricalBuses12[kElecBusFac1Side]).powered = c.bus6 ? 1 : 0;
        rudder.Update(1.0, 0.0, false);
        rudder.Update(1.0, 0.0, false);
        EXPECT_DOUBLE_EQ(rudder.GetTrim(), c.trim) << c.name;
    }
}

TEST_F(RudderFixture, TravelLimiterSources)
{
    struct Case {
        const char* name;
        bool fac1, fac2, slats;
        double limit; // after 3 s from 0
    };
    // FAC 1 wins when both are valid: its target of 10 is approached at 1 degree per second,
    // giving 3 after 3 s. FAC 2's target of 2 is reached after 2 s and held. Without a valid FAC,
    // the limit opens only with the slats out.
    const Case cases[] = {
        {"FAC 1 target", true, true, false, 3.0},
        {"FAC 2 target", false, true, false, 2.0},
        {"slats out: FAC output pair", false, false, true, 3.0},
        {"no source, slats in: stays", false, false, false, 0.0},
    };
    for (const Case& c : cases) {
        rudder.Init(sim.get(), shared.get());
        shared->fac[0] = {};
        shared->fac[1] = {};
        shared->fac[0].valid = c.fac1;
        shared->fac[0].rudderTravelLimit = 10.0;
        shared->fac[1].valid = c.fac2;
        shared->fac[1].rudderTravelLimit = 2.0;
        for (int i = 0; i < 3; ++i)
            rudder.Update(1.0, 0.0, c.slats);
        EXPECT_DOUBLE_EQ(rudder.GetTravelLimit(), c.limit) << c.name;
    }
}

TEST_F(RudderFixture, YawDamperNeedsGreenOrYellow)
{
    shared->fac[0].valid = 1;
    shared->fac[0].primaryPower = 1;
    shared->fac[0].yawDamperCommand = 1.5;
    rudder.Update(0.1, 0.0, false);
    EXPECT_DOUBLE_EQ(rudder.GetYawDamperOrder(), 1.5);
    // FAC 1 still orders 1.5, so the zero comes from the hydraulics: blue alone does not drive the
    // damper.
    SetHydraulics(false, true, false);
    rudder.Update(0.1, 0.0, false);
    EXPECT_DOUBLE_EQ(rudder.GetYawDamperOrder(), 0.0);
    SetHydraulics(false, false, true);
    // FAC 1 stays valid and loses only its primary power, which is enough to hand the damper to
    // FAC 2.
    shared->fac[0].primaryPower = 0;
    shared->fac[1].valid = 1;
    shared->fac[1].primaryPower = 1;
    shared->fac[1].yawDamperCommand = -0.5;
    rudder.Update(0.1, 0.0, false);
    EXPECT_DOUBLE_EQ(rudder.GetYawDamperOrder(), -0.5);
}

} // namespace
