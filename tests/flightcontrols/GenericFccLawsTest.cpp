// The generic computer's pitch, roll and yaw laws, flare term and auto-trim.
#include <gtest/gtest.h>

#include "flightcontrols/GenericFccLaws.h"

namespace {

// Steps the generic pitch, roll and yaw laws with small input structs and checks gains, limits and
// held references. Sensors and Pitch supply steady flight values, so a test names only what it
// varies. The laws integrate over the time step passed in and keep their state, so the order and
// number of calls decide the expected figures; the static gain functions need no object.
GenericFccSensors Sensors(double cas = 100.0, double pitch = 0.0, double roll = 0.0)
{
    return GenericFccSensors{0.0, 0.0, 0.0, cas, pitch, roll, 0.0, 0.3, 0.0};
}

PitchLawInputs Pitch(double demand, double pitch, double dt = 0.1)
{
    return PitchLawInputs{demand, dt, 100.0, -100.0, 100.0, pitch, 0.0, 0.0, 0.0};
}

TEST(GenericPitchLaw, StickFreeHoldIntegratesTheAttitudeError)
{
    PitchCLaw law;
    law.Reset(0.0);
    law.ComputeNormal(Pitch(0.0, 5.0));
    // Reference 0 minus attitude 5, times the 0.1 s step, gives -0.5.
    EXPECT_NEAR(law.GetIntegrator(), -0.5, 1e-12);
    EXPECT_DOUBLE_EQ(law.GetStateBlock()[6], 0.0); // the reference stays
    // Twenty more steps of -0.5 would reach -10.5; the integrator stops at -4 instead.
    for (int i = 0; i < 20; ++i)
        law.ComputeNormal(Pitch(0.0, 5.0));
    EXPECT_DOUBLE_EQ(law.GetIntegrator(), -4.0);
    // Out of neutral the reference follows the attitude and the integrator bleeds off.
    law.ComputeNormal(Pitch(1.0, 5.0));
    EXPECT_DOUBLE_EQ(law.GetHoldReference(), 5.0);
    EXPECT_NEAR(law.GetIntegrator(), -3.9, 1e-12);
}

TEST(GenericPitchLaw, SpeedGainsAndCommandLimit)
{
    struct Case {
        double cas, gain;
    };
    const Case cases[] = {{400, 0.1}, {100, 1.0}, {200, 0.7}};
    for (const Case& c : cases)
        EXPECT_NEAR(PitchCLaw::SpeedGain(c.cas), c.gain, 1e-12) << c.cas;
    EXPECT_DOUBLE_EQ(PitchCLaw::LowSpeedGain(97.74467034323811 - 44), 3.0);
    EXPECT_DOUBLE_EQ(PitchCLaw::LowSpeedGain(150), 1.0);

    PitchCLaw law;
    EXPECT_DOUBLE_EQ(law.ComputeDirect(40.0, 0.1, Sensors(), false), -30.0);
    PitchCLaw fast;
    // The speed gain at 400 is 0.1, so a demand of 5 becomes 0.5, with the sign reversed as in the
    // limit check above.
    EXPECT_NEAR(fast.ComputeDirect(5.0, 0.1, Sensors(400), false), -0.5, 1e-12); // 10 % kept
}

TEST(GenericPitchLaw, FlareTerm)
{
    struct Case {
        double time, term;
    };
    // The term falls by 1 per second to -8, stays there until 20 s, then climbs back at the same
    // rate: 5 s later it is -8 + 5 = -3.
    const Case cases[] = {{4, -4}, {8, -8}, {20, -8}, {25, -3}, {28.05, 0}};
    PitchCLaw law;
    double t = 0.0;
    for (const Case& c : cases) {
        // Time runs on from case to case, so the rows must be in rising order. The 1e-9 margin
        // stops rounding in the summed 0.01 steps from adding an extra call.
        while (t < c.time - 1e-9) {
            law.UpdateFlare(true, 0.01);
            t += 0.01;
        }
        EXPECT_NEAR(law.GetFlareTerm(), c.term, 0.02) << c.time;
    }
    PitchCLaw climbing;
    for (int i = 0; i < 500; ++i)
        climbing.UpdateFlare(true, 0.01);
    climbing.UpdateFlare(false, 0.01);
    EXPECT_DOUBLE_EQ(climbing.GetFlareTerm(), 0.0);
}

TEST(GenericPitchLaw, AutoTrimThresholdsByConfiguration)
{
    struct Case {
        bool clean;
        double command;
        double roll;
        double output; // after 6 s
    };
    // A command of 1.2 trims only in the clean configuration, and 1.5 also with flaps out. Bank 12
    // silences the clean 1.2 row but not the 1.5 row with flaps out.
    const Case cases[] = {
        {true, 1.2, 0, -0.1}, {false, 1.2, 0, 0.0}, {false, 1.5, 0, -0.1},
        {true, -1.2, 0, 0.1}, {true, 1.2, 12, 0.0}, {false, 1.5, 12, -0.1},
    };
    for (const Case& c : cases) {
        PitchCLaw law;
        double out = 0.0;
        for (int i = 0; i < 60; ++i)
            out = law.UpdateTrim(c.clean, c.command, 0.1, c.roll);
        EXPECT_DOUBLE_EQ(out, c.output) << c.clean << " " << c.command << " " << c.roll;
    }
}

TEST(GenericRollLaw, StickFreeBelowOneHundredthAndDirectForm)
{
    RollCLaw law;
    law.ComputeNormal(0.005, 0.1, Sensors());
    EXPECT_DOUBLE_EQ(law.GetUpperBank(), 30.0);
    law.ComputeNormal(0.02, 0.1, Sensors());
    EXPECT_DOUBLE_EQ(law.GetUpperBank(), 67.0);

    RollCLaw direct;
    EXPECT_DOUBLE_EQ(direct.ComputeDirect(100.0, 0.1, Sensors()), -67.0);
    // This gain takes arguments on a scale around 1, unlike the pitch law's, which takes an
    // airspeed in the hundreds.
    EXPECT_DOUBLE_EQ(RollCLaw::SpeedGain(0.3), 1.0);
    EXPECT_NEAR(RollCLaw::SpeedGain(0.8), 0.4, 1e-12);
    EXPECT_NEAR(RollCLaw::SpeedGain(0.95), 0.1, 1e-12);
}

TEST(GenericRollLaw, HoldsTheBankAtNeutral)
{
    RollCLaw law;
    law.ComputeNormal(5.0, 0.1, Sensors(100, 0, 20));
    EXPECT_DOUBLE_EQ(law.GetHoldReference(), 20.0);
    EXPECT_NEAR(law.ComputeNormal(0.0, 0.1, Sensors(100, 0, 20)), 0.0, 1e-12);
}

TEST(GenericYawLaw, RudderLimit)
{
    YawCLaw law;
    EXPECT_DOUBLE_EQ(law.Compute(40.0, 0.1, Sensors()), 25.0);
    // Going from 25 to -3 within one 0.1 s step shows that the output is limited in size but not
    // in rate.
    EXPECT_DOUBLE_EQ(law.Compute(-3.0, 0.1, Sensors()), -3.0);
    EXPECT_DOUBLE_EQ(YawCLaw::SpeedGain(0), 1.0);
}

} // namespace
