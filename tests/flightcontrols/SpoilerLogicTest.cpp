// Spoiler logic: speed factor, roll spoilers, speed brakes, ground spoilers,
// partial extension and the command forms.
#include <gtest/gtest.h>

#include "flightcontrols/SpoilerLogic.h"
#include "foundation/Units.h"

namespace {

TEST(SpoilerLogic, SpeedFactorAndRollShape)
{
    // The factor stays at 1 up to 150 kt, and the values fit a slope of 0.0085 per knot above
    // that: 268 kt gives 1 + 118 * 0.0085 = 2.003. At 400 kt the slope would give 3.125, which is
    // held to 3.
    struct Case {
        double knots;
        double factor;
    } speeds[] = {{100, 1.0}, {150, 1.0}, {268, 2.003}, {400, 3.0}};
    for (const Case& c : speeds)
        EXPECT_NEAR(SpoilerLogic::SpeedFactor(c.knots * kMetresPerSecondPerKnot), c.factor, 1e-9) << c.knots;

    // The factor acts as a dead band that is taken off the input's magnitude, and the rest is held
    // within 28 either way. So 10 with factor 1 gives 9, -10 with factor 2 gives -8, 2 with factor
    // 3 gives 0, and 40 ends at 28 and not 39.
    struct Roll {
        double x, factor, order;
    } rolls[] = {{2, 3, 0}, {40, 1, 28}, {-40, 1, -28}, {10, 1, 9}, {-10, 2, -8}, {1, 1, 0}};
    for (const Roll& r : rolls)
        EXPECT_DOUBLE_EQ(SpoilerLogic::ShapeRoll(r.x, r.factor), r.order) << r.x << " " << r.factor;
}

// Spoilers 1, 2, 5 of the left wing and spoiler 3 of the right, gain 35.
struct SpoilerFixture : ::testing::Test {
    SpoilerLogic logic;
    SpoilerInputs in;
    SpoilerChannel channels[5];

    void SetUp() override
    {
        // Spoiler indices count from 0, so 4 is spoiler 5; -1 marks a channel with no spoiler,
        // whose command must stay 0.
        const int spoilers[5] = {0, 1, 4, 2, -1};
        for (int i = 0; i < 5; ++i) {
            channels[i].gain = 35.0;
            channels[i].spoiler = spoilers[i];
            channels[i].leftWing = i < 3;
        }
        in.dt = 0.1;
        // 130 kt is under the 150 kt where the speed factor starts to rise, so the roll tests work
        // with a factor of exactly 1.
        in.trueAirspeed = 130.0 * kMetresPerSecondPerKnot;
    }
    // The logic keeps timers and the extended state between updates, so the number of steps
    // matters as well as the inputs.
    void Step(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            logic.Update(in, channels, 5);
    }
    // Landing roll: on ground, armed, idle, wheels spinning.
    void LandingRoll()
    {
        in.onGround = true;
        in.mainGearsCompressed = true;
        in.speedBrakeLever = 0;
        in.groundSpeed = 100.0 * kMetresPerSecondPerKnot;
        in.calibratedAirspeed = 100.0 * kMetresPerSecondPerKnot;
    }
};

TEST_F(SpoilerFixture, RollOrderByWing)
{
    // With factor 1 the order is 10 - 1 = 9. It reaches the channels in degrees, not multiplied by
    // the gain of 35, and with opposite signs on the two wings.
    in.elacRollOrder = 10.0;
    Step();
    EXPECT_DOUBLE_EQ(logic.GetRollOrder(), 9.0);
    EXPECT_DOUBLE_EQ(channels[1].command, 9.0);  // left spoiler 2
    EXPECT_DOUBLE_EQ(channels[2].command, 9.0);  // left spoiler 5
    EXPECT_DOUBLE_EQ(channels[3].command, -9.0); // right spoiler 3
    EXPECT_EQ(channels[0].command, 0.0);         // spoiler 1 takes no roll
    EXPECT_EQ(channels[4].command, 0.0);         // unassigned
    EXPECT_EQ(channels[4].servoMode, 5);
    // With both ailerons lost the computer's own input, negated.
    in.aileronsAvailable = false;
    in.stickRoll = 10.0;
    Step();
    EXPECT_DOUBLE_EQ(logic.GetRollOrder(), -9.0);
    in.autopilotEngaged = true;
    // The autopilot's order takes the place of the stick, which is still at 10: -20 is negated to
    // 20 and loses 1 in the dead band.
    in.autopilotRoll = -20.0;
    Step();
    EXPECT_DOUBLE_EQ(logic.GetRollOrder(), 19.0);
}

TEST_F(SpoilerFixture, GroundSpoilersExtendAndRetract)
{
    LandingRoll();
    Step();
    EXPECT_TRUE(logic.IsExtended());
    EXPECT_EQ(logic.GetGroundSpoilerTerm(), 1.0);
    EXPECT_DOUBLE_EQ(logic.GetSpeedBrakeTerm(), 0.75);
    // The ground spoiler term of 1 and the speed brake term of 0.75 add up before the gain, giving
    // 61.25. The logic does not cut this to the spoiler's travel.
    EXPECT_DOUBLE_EQ(channels[1].command, 1.75 * 35.0);
    EXPECT_DOUBLE_EQ(channels[2].command, 35.0); // spoiler 5: no speed brake
    EXPECT_DOUBLE_EQ(channels[0].command, 35.0); // spoiler 1: ground spoiler above taxi speed
    EXPECT_TRUE(logic.GetGroundSpoilerArmed());
    // Slowing down keeps them out while requested.
    in.groundSpeed = 10.0 * kMetresPerSecondPerKnot;
    Step();
    EXPECT_TRUE(logic.IsExtended());
    // A thrust lever past 20 retracts at once.
    in.thrustLever[1] = 21.0;
    Step();
    EXPECT_FALSE(logic.IsExtended());
    EXPECT_EQ(logic.GetGroundSpoilerTerm(), 0.0);
}

TEST_F(SpoilerFixture, TouchDownWindowAllowsExtension)
{
    LandingRoll();
    // Without ground speed the wheels give no reason to extend, so the result rests on the radio
    // altitude and its timer. With dt at 0.1 the first step is too early and the second one, at
    // 0.2 s, extends.
    in.groundSpeed = 0.0;
    in.radioAltitudeValid = true;
    in.radioAltitude = 0.5;
    Step(); // timer 0.1: not yet
    EXPECT_FALSE(logic.IsExtended());
    Step();
    EXPECT_TRUE(logic.IsExtended());
}

TEST_F(SpoilerFixture, OneReverserGivesPartialThenFullAboveWheelSpin)
{
    struct Case {
        double groundKnots;
        bool extend, partial;
        double speedBrakeTerm;
    } cases[] = {{50, false, true, 0.375}, {100, true, false, 0.75}};
    for (const Case& c : cases) {
        SpoilerLogic fresh;
        // A fresh object drops the extended and partial states, which would otherwise carry over
        // from the row before.
        logic = fresh;
        in.onGround = true;
        // The lever is retracted here, so the speed brake term comes from the reverser alone:
        // 0.375, half of the full 0.75, while partial.
        in.speedBrakeLever = 1;
        in.reverser[0] = true;
        in.groundSpeed = c.groundKnots * kMetresPerSecondPerKnot;
        Step();
        EXPECT_EQ(logic.IsExtended(), c.extend) << c.groundKnots;
        EXPECT_EQ(logic.IsPartial(), c.partial) << c.groundKnots;
        EXPECT_DOUBLE_EQ(logic.GetSpeedBrakeTerm(), c.speedBrakeTerm) << c.groundKnots;
    }
}

TEST_F(SpoilerFixture, SpeedBrakeLeverAndInhibits)
{
    // The term is the lever's fraction of 0.75: a quarter gives 0.1875 and a half 0.375. Low
    // speed, the inhibit and limit phase 5 each bring it to 0, and an unknown lever value counts
    // as retracted.
    struct Case {
        const char* name;
        int lever;
        bool lowSpeed, inhibit;
        int phase;
        double term;
        bool extended;
    } cases[] = {
        {"retracted", 1, false, false, 0, 0.0, false},
        {"quarter", 2, false, false, 0, 0.1875, true},
        {"half", 3, false, false, 0, 0.375, true},
        {"full", 5, false, false, 0, 0.75, true},
        {"half at low speed", 3, true, false, 0, 0.0, false},
        {"half inhibited", 3, false, true, 0, 0.0, false},
        {"half in TOGA", 3, false, false, 5, 0.0, false},
        {"unknown lever", 9, false, false, 0, 0.0, false},
    };
    for (const Case& c : cases) {
        // One logic object serves all rows, so each row sets all four inputs again and leaves
        // nothing of the previous one behind.
        in.speedBrakeLever = c.lever;
        in.lowSpeed = c.lowSpeed;
        in.speedBrakeInhibit = c.inhibit;
        in.limitModePhase[1] = c.phase;
        Step();
        EXPECT_DOUBLE_EQ(logic.GetSpeedBrakeTerm(), c.term) << c.name;
        EXPECT_EQ(logic.GetSpeedBrakeExtended(), c.extended) << c.name;
        EXPECT_DOUBLE_EQ(channels[1].command, 35.0 * c.term) << c.name;
        EXPECT_EQ(channels[0].command, 0.0) << c.name; // spoiler 1 in flight
    }
}

TEST_F(SpoilerFixture, SpoilerOneIsASpeedBrakeOnlyWhileTaxiing)
{
    in.onGround = true;
    in.speedBrakeLever = 5;
    // In m/s, about 10 kt; the 10.0 further down is about 19 kt and already too fast for spoiler
    // 1. The command of 26.25 holds the speed brake term alone, with no ground spoiler part.
    in.calibratedAirspeed = 5.0;
    Step();
    EXPECT_DOUBLE_EQ(channels[0].command, 35.0 * 0.75);
    in.calibratedAirspeed = 10.0;
    Step();
    EXPECT_EQ(channels[0].command, 0.0);
}

} // namespace
