// The gear leg's strut force over its stroke and the wheels' rolling,
// braking and cornering forces.
#include <gtest/gtest.h>

#include <cmath>

#include "systems/LandingGearStrut.h"

namespace {

constexpr double kDt = 1.0 / 120.0;
constexpr StrutParameters kMain{6.0, 3.5, 508954.0, 20000.0, 2, 1};
constexpr StrutParameters kNose{6.0, 3.5, 171770.76, 50000.0, 2, 0};

double StaticForce(const StrutParameters& p, double height)
{
    LandingGearStrut strut;
    strut.SetParameters(p);
    return strut.VerticalForce(height, kDt); // a first call: no damping
}

TEST(LandingGearStrut, ForceOverTheStroke)
{
    struct Case {
        StrutParameters params;
        double height, force;
    };
    const Case cases[] = {
        {kMain, 1000.0, 0.0},
        {kMain, 6.0, 0.0},
        {kMain, 5.0, -508954.0},  // no end stop more than a metre from it
        {kMain, 3.5, -3817155.0}, // -k·S - 5k
        {kNose, 3.5, -1288280.7},
        {kMain, 0.12, -3817155.0},             // below the compressed length: held there
        {kMain, 0.02, -3817155.0 - 0.1 * 5e7}, // the stop spring adds to it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        EXPECT_NEAR(StaticForce(c.params, c.height), c.force, 0.05);
    }
}

TEST(LandingGearStrut, ForceIsContinuousAtTheStopSpring)
{
    const double above = StaticForce(kMain, 0.12);
    const double below = StaticForce(kMain, 0.12 - 1e-6);
    EXPECT_NEAR(above, below, 100.0);
    EXPECT_LT(below, above);
}

TEST(LandingGearStrut, DamperResistsCompressionOnlyAfterTheFirstCall)
{
    LandingGearStrut strut;
    strut.SetParameters(kMain);
    EXPECT_DOUBLE_EQ(strut.VerticalForce(5.0, kDt), -508954.0);
    // Compressing at 1 m/s: the damper adds 20000 N upwards.
    EXPECT_NEAR(strut.VerticalForce(5.0 - kDt, kDt), -508954.0 * (1.0 + kDt) - 20000.0, 1e-6);
    // Fully extended: no spring and no damping whatever the rate.
    EXPECT_DOUBLE_EQ(strut.VerticalForce(7.0, kDt), 0.0);
}

TEST(LandingGearStrut, WheelCountRules)
{
    for (const auto& [given, used] : {std::pair{0, 2}, {-1, 2}, {1, 1}, {3, 3}, {5, 4}}) {
        LandingGearStrut strut;
        StrutParameters p = kMain;
        p.wheelCount = given;
        strut.SetParameters(p);
        EXPECT_EQ(strut.GetWheelCount(), used) << given;
    }
}

WheelInput Rolling(double u, double load)
{
    WheelInput in;
    in.forwardSpeed = u;
    in.load = load;
    in.rollingFriction = 0.0075;
    return in;
}

TEST(AircraftWheel, LongitudinalForceOpposesTheMotion)
{
    const WheelParameters main{28000.0, 75.0, 8000000.0, 100.0, false};
    struct Case {
        const char* name;
        WheelInput in;
        double force;
    };
    WheelInput braked = Rolling(10.0, 100000.0);
    braked.brakeDemand = 0.5;
    WheelInput locked = Rolling(10.0, 100000.0);
    locked.locked = true;
    locked.brakeDemand = 1.0;
    WheelInput overDemand = Rolling(-2.0, 0.0);
    overDemand.brakeDemand = 3.0;
    const Case cases[] = {
        {"rolling forward", Rolling(10.0, 100000.0), -2 * 375.0},
        {"rolling backward", Rolling(-10.0, 100000.0), 2 * 375.0},
        {"standing still", Rolling(0.0, 100000.0), 0.0},
        {"braked", braked, -2 * (375.0 + 14000.0)},
        {"locked wheels: brake only", locked, -2 * 28000.0},
        {"demand held to 1", overDemand, 2 * 28000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LandingGearStrut strut;
        strut.SetParameters(kMain);
        strut.SetWheelParameters(main, 0);
        strut.SetWheelParameters(main, 1);
        EXPECT_NEAR(strut.LongitudinalForce(c.in), c.force, 1e-6);
    }
}

// The cornering force of a wheel that does not steer builds up and decays
// through its 0.1 s lag, advanced by the brake time increment per call.
TEST(AircraftWheel, SideForceOpposesSideSlipThroughItsLagAndUnsetWheelsGiveNothing)
{
    const WheelParameters main{28000.0, 75.0, 8000000.0, 100.0, false};
    const double full = 0.5 * 8000000.0 * 0.01;
    AircraftWheel wheel;
    WheelInput in = Rolling(0.0, 50000.0);
    in.sideSpeed = 0.5;
    EXPECT_DOUBLE_EQ(wheel.SideForce(in), 0.0);
    EXPECT_DOUBLE_EQ(wheel.LongitudinalForce(Rolling(10.0, 50000.0)), 0.0);
    wheel.SetParameters(main);
    EXPECT_NEAR(wheel.SideForce(in), -full * 0.001 / 0.1, 1e-6) << "one hundredth of the lag's constant";
    double force = 0.0;
    for (int call = 1; call < 100; ++call)
        force = wheel.SideForce(in);
    EXPECT_NEAR(force, -full * (1.0 - std::pow(0.99, 100)), 1e-6) << "one time constant";
    for (int call = 0; call < 2000; ++call)
        force = wheel.SideForce(in);
    EXPECT_NEAR(force, -full, 1.0);
    // The slip reversed: the force swings over through the lag.
    in.sideSpeed = -0.5;
    for (int call = 0; call < 2000; ++call)
        force = wheel.SideForce(in);
    EXPECT_NEAR(force, full, 1.0);
    // Standing still the force decays.
    in.sideSpeed = 0.0;
    force = wheel.SideForce(in);
    EXPECT_NEAR(force, full * 0.99, 1.0);
}

// A steerable wheel's force is not lagged.
TEST(AircraftWheel, SteerableWheelSideForceActsAtOnce)
{
    WheelParameters nose{28000.0, 75.0, 8000000.0, 80.0, true};
    AircraftWheel wheel;
    wheel.SetParameters(nose);
    WheelInput in = Rolling(0.5, 50000.0); // below 1 m/s of rolling: the cornering law
    in.sideSpeed = 0.5;
    EXPECT_NEAR(wheel.SideForce(in), -0.5 * 8000000.0 * (1.0 - 0.5 / 80.0) * 0.01, 1e-6);
}

// The brake-on time grows by the increment while the brake acts and falls
// ten times as fast when it is released, never below 0.
TEST(AircraftWheel, BrakeOnTimeAccumulates)
{
    WheelParameters main{28000.0, 75.0, 8000000.0, 100.0, false};
    AircraftWheel wheel;
    wheel.SetParameters(main);
    WheelInput braked = Rolling(10.0, 100000.0);
    braked.brakeDemand = 0.5;
    for (int call = 0; call < 500; ++call)
        wheel.LongitudinalForce(braked);
    EXPECT_NEAR(wheel.GetBrakeOnTime(), 0.5, 1e-9);
    EXPECT_NEAR(wheel.ThermalStep(15.0, false, 0.5).brakeOnTime, 0.5, 1e-9);
    const WheelInput released = Rolling(10.0, 100000.0);
    for (int call = 0; call < 30; ++call)
        wheel.LongitudinalForce(released);
    EXPECT_NEAR(wheel.GetBrakeOnTime(), 0.2, 1e-9);
    for (int call = 0; call < 30; ++call)
        wheel.LongitudinalForce(released);
    EXPECT_EQ(wheel.GetBrakeOnTime(), 0.0);
}

} // namespace

namespace {

WheelParameters HeatedWheel()
{
    WheelParameters p;
    p.maxBrakeForce = 28000.0;
    p.steeringLimit = 75.0;
    p.corneringStiffness = 8000000.0;
    p.referenceSpeed = 100.0;
    p.heatGain = 0.015;
    p.brakeHeatGain = 0.002;
    p.pressurePerDegree = 0.0012;
    p.coldTyrePressure = 14.2;
    return p;
}

// Braking while rolling heats the brake and raises the tyre pressure; a
// locked wheel does not roll, so it neither heats nor drags.
TEST(AircraftWheel, BrakingWhileRollingHeatsTheBrakeAndTheTyre)
{
    struct Case {
        const char* name;
        bool locked;
        double demand;
        bool heats;
    };
    const Case cases[] = {
        {"braking at 30 m/s", false, 1.0, true},
        {"rolling without brakes", false, 0.0, true}, // the rolling heat alone, a little
        {"locked", true, 1.0, false},
    };
    double braked = 0.0, rolled = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AircraftWheel wheel;
        wheel.SetParameters(HeatedWheel());
        WheelInput in = Rolling(30.0, 100000.0);
        in.locked = c.locked;
        in.brakeDemand = c.demand;
        WheelThermalOutput out;
        for (int i = 0; i < 12000; ++i) {
            wheel.LongitudinalForce(in);
            out = wheel.ThermalStep(15.0, false, 0.12);
        }
        // The wheel's own offset of 10 x (1 - 0.12) above the air's 15 degrees.
        EXPECT_EQ(out.brakeTemperature > 15.0 + 8.8 + 0.1, c.heats) << out.brakeTemperature;
        EXPECT_LE(out.brakeTemperature, 15.0 + 350.0 + 10.0);
        EXPECT_NEAR(out.tyrePressure, (0.0012 * out.brakeTemperature + 14.2 + 0.88 * 14.2 * 0.05) * 100000.0, 1e-6);
        EXPECT_EQ(out.brakeApplied, c.demand > 0.0);
        if (c.demand > 0.0 && !c.locked)
            braked = out.brakeTemperature;
        else if (!c.locked)
            rolled = out.brakeTemperature;
    }
    EXPECT_GT(braked, rolled + 10.0);
}

TEST(AircraftWheel, WheelWithoutParametersGivesNoForceAndNoHeat)
{
    AircraftWheel wheel;
    WheelInput in = Rolling(30.0, 100000.0);
    in.brakeDemand = 1.0;
    EXPECT_EQ(wheel.LongitudinalForce(in), 0.0);
    EXPECT_EQ(wheel.SideForce(in), 0.0);
    EXPECT_EQ(wheel.ThermalStep(15.0, false, 0.5).tyrePressure, 0.0);
}

} // namespace
