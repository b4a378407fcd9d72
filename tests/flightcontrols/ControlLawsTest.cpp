// The control-law building blocks, the pitch, roll and yaw laws and the stabiliser law.
#include <gtest/gtest.h>

#include "flightcontrols/BaseClaw.h"
#include "flightcontrols/PitchLaws.h"
#include "flightcontrols/RollYawLaws.h"
#include "flightcontrols/StabCLaw.h"

namespace {

// Feeds hand-made inputs to law objects and compares their outputs and inner state with worked
// numbers. Input and Roll fill the input structs with defaults, and a test then changes the few
// fields it is about. The BaseClaw steps that depend on speed or attitude read what
// SetWorkingInputs stored, so that call comes before them. Law objects carry references,
// integrators and flags from one call to the next; tests of a sequence therefore reuse one object,
// and independent comparisons build new ones.
LawInput Input(double stick, double cas = 100.0, double pitch = 0.0)
{
    return LawInput{stick, 0.0, 0.1, -100.0, cas, pitch, 0.0, 0.0, 0.0, 0.0, 50.0, -50.0, nullptr};
}

RollInput Roll(double cas, double roll, double rollRate = 0.0, uint8_t protection = 0)
{
    return RollInput{0.0, 0.1, 0.1, cas, roll, rollRate, 0.0, 67.0, protection};
}

TEST(BaseClaw, DeadBand)
{
    struct Case {
        double stick, band, out;
    };
    // The band is taken off the stick, not just blanked: -0.3 gives -0.3 + 0.1 = -0.2. The output
    // thus starts from 0 at the edge, with no jump.
    const Case cases[] = {{0.05, 0.1, 0.0}, {-0.3, 0.1, -0.2}, {0.3, 0.1, 0.2}, {-0.05, 0.1, 0.0}, {0.1, 0.1, 0.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(BaseClaw::DeadBand(c.stick, c.band), c.out, 1e-12) << c.stick;
}

TEST(BaseClaw, AttitudeFade)
{
    struct Case {
        double pitch;
        double demand;
        bool lawLower; // the law's own lower limit (-15) instead of -4
        double fade;
    };
    // The expected fades fit the distance to the limit divided by 5, held between 0 and 1: pitch
    // 28 under the upper limit 30 gives (30 - 28) / 5 = 0.4, and -14 above the lower limit -15
    // gives 0.2. A demand away from the near limit is not faded, so pitch 28 with demand -1 keeps
    // 1.0.
    const Case cases[] = {
        {28, 1, true, 0.4}, {29, 1, true, 0.2},   {31, 1, true, 0.0},    {28, -1, true, 1.0},
        {-3, 1, true, 1.0}, {-14, -1, true, 0.2}, {-14, -1, false, 0.0}, {-3, -1, false, 0.2},
    };
    for (const Case& c : cases) {
        BaseClaw law;
        law.SetWorkingInputs(100, c.pitch, 0, 0, 0, 0);
        EXPECT_NEAR(law.AttitudeFade(c.lawLower, c.demand), c.fade, 1e-12) << c.pitch << " " << c.demand;
    }
}

TEST(BaseClaw, RateFadeAndOutputGains)
{
    BaseClaw law;
    law.SetWorkingInputs(154.33369, 0, 11.5, 0, 0, 0); // 300 kt
    EXPECT_NEAR(law.RateFade(), 0.5, 1e-12);
    EXPECT_NEAR(law.NormalOutputGain(), 0.637, 5e-4);
    law.SetWorkingInputs(250, 0, -20, 0, 0, 0);
    EXPECT_DOUBLE_EQ(law.RateFade(), 0.0);
    EXPECT_DOUBLE_EQ(law.DirectRollOutputGain(), 0.2);
}

TEST(BaseClaw, PitchHoldIntegratorHeldAtFourThenDecays)
{
    BaseClaw law;
    law.SetWorkingInputs(100, 0, 0, 0, 0, 0);
    law.SetPitchReference(20.0);
    for (int i = 0; i < 10; ++i)
        law.PitchHoldIntegrator(0.0, 1.0);
    EXPECT_DOUBLE_EQ(law.GetPitchIntegrator(), 4.0);
    EXPECT_DOUBLE_EQ(law.GetPitchReference(), 20.0);
    law.PitchHoldIntegrator(0.5, 1.0); // stick out of neutral
    // One step takes 0.1 off the 4.0 and does not clear it, so the held part leaves the output
    // gradually.
    EXPECT_NEAR(law.GetPitchIntegrator(), 3.9, 1e-12);
    EXPECT_DOUBLE_EQ(law.GetPitchReference(), 0.0); // synchronised to the attitude
}

TEST(BaseClaw, AlphaProtectionCapsTheDemandOnlyWhenComputed)
{
    struct Case {
        double alphaProt; // m/s, -1 not computed
        double trend;
        double demand;
        double out;
        bool active;
    };
    const Case cases[] = {
        {-1.0, 0.0, 0.5, 0.5, false},  // not computed: unlimited
        {60.0, 0.5, 0.5, -1.0, true},  // 55 - 60 + 8 x 0.5
        {60.0, 10.0, 0.5, 0.5, false}, // the trend counts up to 4
        {50.0, 0.0, 0.5, 0.5, false},
    };
    for (const Case& c : cases) {
        BaseClaw law;
        law.SetWorkingInputs(55, 0, 0, 0, 0, 0);
        law.SetAirspeedTrend(c.trend);
        AlphaSpeedRecord speeds;
        speeds.alphaProtection = c.alphaProt;
        const double a = law.AlphaProtectionDemand(&speeds);
        // AlphaProtectionDemand works out the cap and UpperLimiter applies it; the flag is
        // expected just where the cap lies below the demand.
        EXPECT_DOUBLE_EQ(law.UpperLimiter(c.demand, a), c.out) << c.alphaProt;
        EXPECT_EQ(law.IsLimitActive(), c.active) << c.alphaProt;
    }
}

TEST(BaseClaw, HighSpeedBiasIsAFloor)
{
    BaseClaw law;
    EXPECT_DOUBLE_EQ(law.LowerLimiter(0.5, -1.0), 0.5);
    EXPECT_FALSE(law.GetProtectionActive());
    EXPECT_DOUBLE_EQ(law.LowerLimiter(-2.0, -1.0), -1.0);
    EXPECT_TRUE(law.GetProtectionActive());
}

TEST(BaseClaw, AutopilotSpeedFactor)
{
    struct Case {
        double cas, factor;
    };
    // Below 97.74467 the cases fit 1 plus 1 per 22 m/s missing: 22 under gives 2.0, while 10 m/s
    // would give almost 5 and is held at 3.0.
    const Case cases[] = {{200, 0.5}, {154.33369, 1.0}, {120, 1.0}, {97.74467 - 22, 2.0}, {10, 3.0}};
    for (const Case& c : cases) {
        BaseClaw law;
        law.SetWorkingInputs(c.cas, 0, 0, 0, 0, 0);
        EXPECT_NEAR(law.AutopilotSpeedFactor(), c.factor, 1e-9) << c.cas;
    }
}

TEST(PitchLaws, NormalLawAboveTheAttitudeLimitTakesFullNoseUpStickAsNeutral)
{
    // Two objects, because a law keeps state and a second call on the same one could start from
    // what the first left. At 31 the nose-up fade is 0; at 29 it is 0.2, so some stick still
    // counts.
    A320_PitchNormal pulled, neutral;
    EXPECT_DOUBLE_EQ(pulled.Compute(Input(1.0, 100, 31)), neutral.Compute(Input(0.0, 100, 31)));
    A320_PitchNormal pulled29, neutral29;
    EXPECT_NE(pulled29.Compute(Input(1.0, 100, 29)), neutral29.Compute(Input(0.0, 100, 29)));
}

TEST(PitchLaws, FlareLowersTheHeldPitchNeverBelowTwo)
{
    A320_PitchNormal flare;
    LawInput in = Input(0.0);
    in.dt = 1.0;
    flare.ComputeFlare(8.0, 20.0, in);
    EXPECT_DOUBLE_EQ(flare.GetHeldPitch(), 8.0);
    flare.ComputeFlare(8.0, 6.0, in);
    EXPECT_NEAR(flare.GetHeldPitch(), 7.4, 1e-12);
    EXPECT_NEAR(flare.GetPitchReference(), 7.4, 1e-12); // held below 50 ft
    // At 0.6 a call the remaining 5.4 takes nine calls; twenty go well past that, so the result is
    // the floor and not a value on the way down.
    for (int i = 0; i < 20; ++i)
        flare.ComputeFlare(8.0, 6.0, in);
    EXPECT_DOUBLE_EQ(flare.GetHeldPitch(), 2.0);
}

TEST(PitchLaws, DirectLawAt300Knots)
{
    A320_PitchDirect direct;
    EXPECT_NEAR(direct.Compute(false, Input(1.0, 154.33369)), -0.637, 5e-4);
}

TEST(PitchLaws, AlternateLawWithDualFailureHasNoProtectionTerms)
{
    AlphaSpeedRecord speeds;
    speeds.alphaProtection = 60.0; // above the airspeed: the limiter acts
    LawInput in = Input(0.5, 55.0);
    in.alphaSpeeds = &speeds;
    A320_PitchAlternate protectedLaw, dual;
    const double withProtection = protectedLaw.Compute(in, false);
    const double without = dual.Compute(in, true);
    EXPECT_TRUE(protectedLaw.IsLimitActive());
    EXPECT_FALSE(dual.IsLimitActive());
    EXPECT_FALSE(dual.GetProtectionActive());
    EXPECT_NE(withProtection, without);
    A320_PitchAlternate noSpeeds;
    // A law given a null alpha-speed pointer returns the same value, which shows that the record
    // passed under dual failure had no effect.
    EXPECT_DOUBLE_EQ(noSpeeds.Compute(Input(0.5, 55.0), true), without);
}

TEST(RollLaws, NeutralStickHoldsTheBankUnlessProtected)
{
    A320_AileronNormal law;
    RollInput in = Roll(100, 25);
    law.Compute(0.0, in); // the first neutral use levels the references
    EXPECT_DOUBLE_EQ(law.GetBankReference(), 0.0);
    law.Compute(0.5, in);
    EXPECT_DOUBLE_EQ(law.GetBankReference(), 25.0);
    in.stick = 0.0;
    law.Compute(0.0, in);
    EXPECT_DOUBLE_EQ(law.GetBankReference(), 25.0);
    EXPECT_NEAR(law.Compute(0.0, in), 0.0, 1e-6); // holding at the reference
    // With protection set, neutral stick no longer holds the 25: the reference drops to 0, so the
    // law steers back to wings level.
    in.protection = 1;
    law.Compute(0.0, in);
    EXPECT_DOUBLE_EQ(law.GetBankReference(), 0.0);
}

TEST(RollLaws, BankFadeTargetZeroAtThePredictedLimit)
{
    struct Case {
        double roll, rollRate, lagged;
    };
    // The lag starts settled at 1; one 0.1-s step of the 0.3-s lag covers a third.
    const Case cases[] = {{30, 1, 2.0 / 3.0}, {20, 1, 1.0}, {32.5, 0, 0.5 + 0.5 * 2.0 / 3.0}};
    for (const Case& c : cases) {
        A320_AileronNormal law;
        law.SetWorkingInputs(100, 0, 0, 0, 0, 0);
        // Bank 0 asks for a fade of 1, and 400 steps bring the lag there whatever it started from.
        // The next SetWorkingInputs moves only the target: at bank 32.5 that is 0.5, so one step
        // gives 1 - 0.5 / 3 = 0.833.
        for (int i = 0; i < 400; ++i)
            law.BankFade(1.0);
        law.SetWorkingInputs(100, 0, 0, c.roll, c.rollRate, 0);
        EXPECT_NEAR(law.BankFade(1.0), c.lagged, 1e-9) << c.roll;
    }
}

TEST(RollLaws, DirectAndAutopilot)
{
    A320_RollAlternate law;
    EXPECT_DOUBLE_EQ(law.ComputeDirect(10.0, Roll(250, 0)), -2.0);
    EXPECT_DOUBLE_EQ(law.ComputeDirect(-10.0, Roll(0, 0)), 10.0);
    EXPECT_DOUBLE_EQ(law.ComputeDirect(100.0, Roll(0, 0)), -67.0);
    // The bank stays 0 while 30 is asked for, so the integral runs up to its bound of 5; the
    // output is then -(30 + 5) = -35.
    for (int i = 0; i < 1000; ++i)
        law.ComputeAutopilot(30.0, Roll(0, 0));
    EXPECT_DOUBLE_EQ(law.GetAutopilotIntegral(), 5.0);
    EXPECT_DOUBLE_EQ(law.ComputeAutopilot(30.0, Roll(0, 0)), -35.0);
}

TEST(YawLaw, DamperGainAndLimits)
{
    struct Case {
        double alpha, gain;
    };
    const Case cases[] = {{10, -0.5}, {0, -2.0}, {4, -1.0}, {-4, -2.0}};
    for (const Case& c : cases) {
        YawControl yaw;
        yaw.Compute(0, false, 0, 0.1, c.alpha, 0);
        EXPECT_DOUBLE_EQ(yaw.GetYawDamperGain(), c.gain) << c.alpha;
    }
    YawControl yaw;
    EXPECT_DOUBLE_EQ(yaw.Compute(0, false, 0, 0.1, 0, 1.0), -20.0);
    EXPECT_DOUBLE_EQ(yaw.Compute(0, false, 0, 0.1, 0, -1.0), 20.0);
    // With the flag set, the third argument replaces the damper and has its own limit of 70. In
    // the next check an added damper order of -20 would turn -3 into -23.
    EXPECT_DOUBLE_EQ(yaw.Compute(0, true, 100.0, 0.1, 0, 1.0), 70.0);
    EXPECT_DOUBLE_EQ(yaw.Compute(0, true, -3.0, 0.1, 0, 1.0), -3.0);
}

TEST(StabiliserLaw, IntegratorCases)
{
    struct Case {
        const char* name;
        bool reduced;
        double demand;
        double limitInput;
        int steps; // of 0.1 s
        double output;
        int mode;
    };
    // Six steps are 0.6 s and four are 0.4 s, so neither sits on the edge of the 0.5 s wait. The
    // last row starts trimming within its first six steps and then runs 10.1 s more. A large limit
    // input zeroes the output but leaves the mode at 0, whereas the time stop returns it to 1.
    const Case cases[] = {
        {"steady 2.0 past the band trims nose down", false, 2.0, 0, 6, -0.1, 0},
        {"negative demand trims nose up", false, -2.0, 0, 6, 0.1, 2},
        {"within 0.5 s nothing yet", false, 2.0, 0, 4, 0.0, 1},
        {"1.1 below the 1.2 threshold", false, 1.1, 0, 20, 0.0, 1},
        {"1.1 above the reduced threshold", true, 1.1, 0, 20, -0.1, 0},
        {"large limit input silences", false, 2.0, 16, 6, 0.0, 0},
        {"reduced limit input 10", true, 2.0, 11, 6, 0.0, 0},
        {"more than 10 s stops it", false, 2.0, 0, 6 + 101, 0.0, 1},
    };
    for (const Case& c : cases) {
        StabCLaw law;
        double out = 0.0;
        for (int i = 0; i < c.steps; ++i)
            out = law.Compute(c.reduced, c.demand, 0.1, c.limitInput);
        EXPECT_DOUBLE_EQ(out, c.output) << c.name;
        EXPECT_EQ(law.GetMode(), c.mode) << c.name;
    }
}

TEST(StabiliserLaw, StopsWhenTheDemandFallsBelowTheStopThreshold)
{
    StabCLaw law;
    for (int i = 0; i < 6; ++i)
        law.Compute(false, 2.0, 0.1, 0);
    // 1.05 could not start the trim, which takes 1.2, but it is enough to continue; the gap
    // prevents rapid switching around one threshold.
    EXPECT_DOUBLE_EQ(law.Compute(false, 1.05, 0.1, 0), -0.1); // above 1.0 it keeps trimming
    EXPECT_DOUBLE_EQ(law.Compute(false, 0.9, 0.1, 0), 0.0);
    EXPECT_TRUE(law.IsStopped());
    EXPECT_DOUBLE_EQ(law.GetIntegrator(), 0.0);
}

} // namespace
