// The elevator and spoiler computers' common part: pitch-mode sequence and
// weights through a flight, law blending and autopilot fade, servo modes.
#include <gtest/gtest.h>

#include "flightcontrols/CElacSec.h"

namespace {

// Exercises the logic of the elevator and spoiler computers on plain input records, with no data
// block. UpdateModes chooses the pitch mode and moves the weights, and ComputePitchCommand blends
// the law outputs, so tests that depend on a mode step the modes first. ElacSecStartUp is driven
// on its own: Step returns what the caller has to do, and SetReconfigured reports the outcome
// back. TestComputer opens up the ground flag that Reset reads.
struct TestComputer : CElacSec {
    void SetOnGround(bool v) { m_onGround = v; }
};

// Only the step time is set; the defaults of the input record already describe an aircraft on
// ground.
ElacSecModeInputs Ground(double dt = 0.1)
{
    ElacSecModeInputs in;
    in.dt = dt;
    return in;
}

ElacSecModeInputs Airborne(double dt = 0.1, bool below50Ft = false)
{
    ElacSecModeInputs in;
    in.onGround = false;
    in.below50Ft = below50Ft;
    in.gearDown = false;
    in.pitch = 5.0;
    in.dt = dt;
    return in;
}

// The small margin keeps the number of steps exact. Ten additions of 0.1 give slightly less than
// 1.0, so a plain comparison would run an eleventh step.
void Hold(CElacSec& c, const ElacSecModeInputs& in, double seconds)
{
    for (double t = 0.0; t < seconds - 1e-9; t += in.dt)
        c.UpdateModes(in);
}

// In the weight records x belongs to ground and z to flight. Both records are checked because
// Reset has to write the two alike.
TEST(ElacSecCommon, ResetPutsBothWeightRecordsOnGroundOrInFlight)
{
    TestComputer c;
    c.SetOnGround(false);
    c.Reset();
    EXPECT_DOUBLE_EQ(c.GetModeWeights(true).z, 1.0);
    EXPECT_DOUBLE_EQ(c.GetModeWeights(false).z, 1.0);
    EXPECT_DOUBLE_EQ(c.GetModeWeights(true).x, 0.0);
    c.SetOnGround(true);
    c.Reset();
    EXPECT_DOUBLE_EQ(c.GetModeWeights(true).x, 1.0);
    EXPECT_DOUBLE_EQ(c.GetModeWeights(false).x, 1.0);
    EXPECT_DOUBLE_EQ(c.GetModeWeights(false).z, 0.0);
}

// A normal-law take-off: ground, ground to flight, then flight after 5 s with
// the flight weight grown at 0.2 per second.
TEST(ElacSecCommon, NormalLawTakeOffSequence)
{
    CElacSec c;
    Hold(c, Ground(), 6.0);
    EXPECT_EQ(c.GetPitchMode(), 0);
    // Sixty steps would add up to 6.0, so the timer is held at 5.1, just past the 5 s threshold.
    EXPECT_DOUBLE_EQ(c.GetModeState().groundTimer, 5.1);
    c.UpdateModes(Airborne());
    EXPECT_EQ(c.GetPitchMode(), 1);
    // A single airborne step is enough to leave ground mode and clear the ground time.
    EXPECT_DOUBLE_EQ(c.GetGroundTime(), 0.0);
    Hold(c, Airborne(), 5.0);
    EXPECT_EQ(c.GetPitchMode(), 2);
    // At 0.2 per second the weight needs 5 s to become whole; the 51 airborne steps so far would
    // give 1.02, and it stops at 1.0.
    EXPECT_NEAR(c.GetModeWeights(true).z, 1.0, 1e-9);
    EXPECT_NEAR(c.GetModeWeights(true).x, 0.0, 1e-9);
    EXPECT_NEAR(c.GetAirTime(), 5.1, 1e-9);
    EXPECT_DOUBLE_EQ(c.GetSecondGroundTimer(), 0.0);
}

// A landing long after take-off: flare below 50 ft, flare to ground on
// touchdown, ground once settled for 5 s.
TEST(ElacSecCommon, NormalLawLandingSequence)
{
    CElacSec c;
    Hold(c, Airborne(), 120.0);
    EXPECT_EQ(c.GetPitchMode(), 2);
    c.UpdateModes(Airborne(0.1, true));
    EXPECT_EQ(c.GetPitchMode(), 3);
    Hold(c, Airborne(0.1, true), 2.0);
    // The y weight belongs to the flare and is whole within these 2 s.
    EXPECT_NEAR(c.GetModeWeights(true).y, 1.0, 1e-9);
    ElacSecModeInputs touchdown = Ground();
    touchdown.pitch = 1.0;
    Hold(c, touchdown, 1.0);
    EXPECT_EQ(c.GetPitchMode(), 4);
    Hold(c, touchdown, 6.0);
    // The way back to ground has two stages: mode 4 after 1 s on the wheels, mode 5 after 7 s and
    // mode 0 after 13 s. Going straight from 4 to 0 would fail here.
    EXPECT_EQ(c.GetPitchMode(), 5);
    Hold(c, touchdown, 6.0);
    EXPECT_EQ(c.GetPitchMode(), 0);
}

struct DirectCase {
    const char* name;
    bool onGround;
    bool autopilot;
    int mode;
};

const DirectCase kDirectCases[] = {
    {"ground", true, false, 0},
    {"air", false, false, 2},
    {"air with autopilot", false, true, 6},
};

// One step must be enough. Direct law skips mode 1, and the flight timer is put at 5.1 at once
// instead of counting up from 0.1.
TEST(ElacSecCommon, DirectLawSetsUpGroundOrFlightEachStep)
{
    for (const DirectCase& k : kDirectCases) {
        CElacSec c;
        c.SetPitchLawCode(0);
        ElacSecModeInputs in = k.onGround ? Ground() : Airborne();
        in.autopilotEngaged = k.autopilot;
        c.UpdateModes(in);
        EXPECT_EQ(c.GetPitchMode(), k.mode) << k.name;
        EXPECT_DOUBLE_EQ(c.GetModeState().flightTimer, k.onGround ? 0.0 : 5.1) << k.name;
    }
}

// Ten airborne seconds would bring normal law to mode 2; with law code 4 the mode does not leave
// 0.
TEST(ElacSecCommon, NoLawHoldsTheGroundSetUp)
{
    CElacSec c;
    c.SetPitchLawCode(4);
    Hold(c, Airborne(), 10.0);
    EXPECT_EQ(c.GetPitchMode(), 0);
}

ElacSecPitchInputs Cruise()
{
    ElacSecPitchInputs in;
    in.stick = 0.3;
    in.dt = 0.05;
    in.cas = 130.0;
    in.pitch = 3.0;
    in.pitchRate = 0.5;
    return in;
}

// Direct law alone: the command is the direct law's output, all in flight.
TEST(ElacSecCommon, DirectLawCommandIsTheDirectOutput)
{
    CElacSec c;
    c.SetPitchLawCode(0);
    // A separate instance of the direct law gives the expected value, so the hand-built input
    // below has to match what the computer passes to its own law.
    A320_PitchDirect reference;
    const ElacSecPitchInputs in = Cruise();
    AlphaSpeedRecord speeds;
    // The law input keeps a pointer to this record, so it must stay alive until Compute has run.
    // It comes from the same computer so that both laws see the same speeds.
    c.AlphaSpeeds().GetAlphaSpeeds(speeds);
    LawInput law{in.stick, in.deadBand, in.dt, 0.0,  in.cas, in.pitch, in.pitchRate,
                 0.0,      0.0,         0.0,   50.0, -50.0,  &speeds};
    const double expected = reference.Compute(false, law);
    EXPECT_DOUBLE_EQ(c.ComputePitchCommand(in), expected);
    const LawWeightRecord& r = c.GetLawWeights();
    EXPECT_DOUBLE_EQ(r.ground + r.flare, 0.0);
    // UpdateModes has not run here: law code 0 is enough to put the whole weight on flight.
    EXPECT_DOUBLE_EQ(r.flight, 1.0);
    EXPECT_DOUBLE_EQ(r.autopilot, 0.0);
    // Guards against the comparison above passing merely because both commands are zero.
    EXPECT_NE(expected, 0.0);
}

// Normal law on ground: the ground weight is whole, so the direct output is
// the command.
TEST(ElacSecCommon, NormalLawOnGroundBlendsToTheDirectOutput)
{
    CElacSec c;
    Hold(c, Ground(), 6.0);
    const double command = c.ComputePitchCommand(Cruise());
    const LawWeightRecord& r = c.GetLawWeights();
    EXPECT_DOUBLE_EQ(r.ground, 1.0);
    EXPECT_DOUBLE_EQ(command, r.directOutput);
    // On ground the reference follows the measured pitch, which is 3.0 in the cruise inputs.
    EXPECT_DOUBLE_EQ(c.GetPitchReference(), 3.0);
}

// The autopilot's share grows by dt in the autopilot mode and shrinks outside.
TEST(ElacSecCommon, AutopilotWeightFadesInAndOut)
{
    CElacSec c;
    // Direct law reaches the autopilot mode in a single step, which keeps the fade as the one
    // thing that changes over time.
    c.SetPitchLawCode(0);
    ElacSecModeInputs ap = Airborne();
    ap.autopilotEngaged = true;
    c.UpdateModes(ap);
    ASSERT_EQ(c.GetPitchMode(), 6);
    ElacSecPitchInputs in = Cruise();
    in.dt = 0.25;
    in.autopilotPitch = 2.0;
    in.autopilotGains[0] = 1.0;
    in.autopilotGains[1] = 1.0;
    c.ComputePitchCommand(in);
    c.ComputePitchCommand(in);
    // Two steps of 0.25 s give 0.5. Four more would reach 1.5, but the share stops at 1.0.
    EXPECT_DOUBLE_EQ(c.GetLawWeights().autopilot, 0.5);
    for (int i = 0; i < 4; ++i)
        c.ComputePitchCommand(in);
    EXPECT_DOUBLE_EQ(c.GetLawWeights().autopilot, 1.0);
    // With the share whole, nothing of the manual law is left in the command.
    EXPECT_DOUBLE_EQ(c.ComputePitchCommand(in), c.GetLawWeights().autopilotOutput);
    c.UpdateModes(Airborne());
    ASSERT_EQ(c.GetPitchMode(), 2);
    c.ComputePitchCommand(in);
    // The mode change itself does not move the share; the next command computation takes off one
    // step, 1.0 - 0.25.
    EXPECT_DOUBLE_EQ(c.GetLawWeights().autopilot, 0.75);
}

// Passivating restarts the modes from the gears and clears the command; an
// injected fault also marks the computer until cleared.
TEST(ElacSecCommon, PassivateRestartsTheModes)
{
    CElacSec c;
    Hold(c, Airborne(), 10.0);
    c.ComputePitchCommand(Cruise());
    // The command has to be non-zero first, otherwise the zero after passivating would prove
    // nothing.
    ASSERT_NE(c.GetPitchCommand(), 0.0);
    c.Passivate(true);
    EXPECT_EQ(c.GetPitchMode(), 0);
    EXPECT_DOUBLE_EQ(c.GetModeState().groundTimer, 5.1);
    EXPECT_DOUBLE_EQ(c.GetPitchCommand(), 0.0);
    EXPECT_FALSE(c.HasInjectedFault());

    Hold(c, Ground(), 1.0);
    // The computer has just spent a second on ground, yet it restarts in flight with the timer at
    // 5.1: the argument decides, not the earlier mode.
    c.SetFault(false);
    EXPECT_EQ(c.GetPitchMode(), 2);
    EXPECT_DOUBLE_EQ(c.GetModeState().flightTimer, 5.1);
    EXPECT_TRUE(c.HasInjectedFault());
    c.ClearFault();
    EXPECT_FALSE(c.HasInjectedFault());
}

struct ServoCase {
    int status;
    bool available, engaged;
    int mode;
};

// Mode 5 needs an operative computer, available pressure and engagement together. Missing pressure
// gives 6, missing engagement 7, and a computer that is not operative gives 8 whatever the other
// two say.
const ServoCase kServoCases[] = {
    {kFccNotPowered, true, true, 8},
    {kFccOperative, true, true, 5},
    {kFccOperative, false, true, 6},
    {kFccOperative, true, false, 7},
    {5, true, true, 8},
};

TEST(ElacSecCommon, ServoModesByStatusPressureAndEngagement)
{
    for (const ServoCase& k : kServoCases) {
        CElacSec c;
        c.SetStatus(k.status);
        c.SetPitchServoMode(1, k.available, k.engaged);
        // Roll servos are numbered differently when set and when read: 7 here comes back as index
        // 1.
        c.SetRollServoMode(7, k.available, k.engaged);
        EXPECT_EQ(c.GetPitchServoMode(1), k.mode) << k.status << k.available << k.engaged;
        EXPECT_EQ(c.GetRollServoMode(1), k.mode) << k.status << k.available << k.engaged;
        // Servo 0 was never set and still reads 8, even in an operative computer.
        EXPECT_EQ(c.GetPitchServoMode(0), 8);
    }
}

// Status after so long with power and the push-button on, stepping at 0.1 s
// and reconfiguring to operative whenever asked; the cases keep a step clear
// of each threshold.
struct StartUpCase {
    bool spoilerComputer;
    double seconds;
    int status;
};

// The cases bracket each change: both kinds leave the unpowered status between 0.4 and 0.6 s, and
// become operative between 2.9 and 3.1 s for the ELAC but between 0.7 and 0.9 s for the SEC.
const StartUpCase kStartUpCases[] = {
    {false, 0.4, kFccNotPowered}, {false, 0.6, kFccResetting}, {false, 2.9, kFccResetting}, {false, 3.1, kFccOperative},
    {true, 0.4, kFccNotPowered},  {true, 0.6, kFccResetting},  {true, 0.7, kFccResetting},  {true, 0.9, kFccOperative},
};

int StatusAfter(ElacSecStartUp& s, double seconds, bool primary = true, bool secondary = true)
{
    // Adding 0.5 before the cut rounds to the nearest step, so 2.9 s gives 29 steps even if the
    // product falls just short of 29. Each kCompute is answered with 2, the successful outcome.
    for (int i = 0; i < static_cast<int>(seconds * 10.0 + 0.5); ++i)
        if (s.Step(primary, secondary, false, true, 0.1) == ElacSecStartUp::kCompute)
            s.SetReconfigured(2);
    return s.GetStatus();
}

TEST(ElacSecStartUp, StatusThroughTheStartUp)
{
    for (const StartUpCase& k : kStartUpCases) {
        ElacSecStartUp s(k.spoilerComputer);
        EXPECT_EQ(StatusAfter(s, k.seconds), k.status) << (k.spoilerComputer ? "SEC " : "ELAC ") << k.seconds;
    }
}

TEST(ElacSecStartUp, FailedReconfigurationAndSwitchOff)
{
    ElacSecStartUp s(false);
    StatusAfter(s, 3.0);
    ASSERT_EQ(s.Step(true, true, false, true, 0.1), ElacSecStartUp::kCompute);
    // An outcome of 4 instead of 2 marks the computer as failed.
    s.SetReconfigured(4);
    EXPECT_EQ(s.GetStatus(), kFccFailed);
    EXPECT_EQ(s.GetState(), 4);
    // The fourth argument is the push-button. Switching it off passivates even a failed computer
    // and clears the timer.
    EXPECT_EQ(s.Step(true, true, false, false, 0.1), ElacSecStartUp::kPassivate);
    EXPECT_EQ(s.GetStatus(), kFccSwitchedOff);
    EXPECT_EQ(s.GetState(), 5);
    EXPECT_DOUBLE_EQ(s.GetTimer(), 0.0);
}

// Secondary power alone keeps the ELAC 1.0 s and the SEC 0.5 s.
struct HoldCase {
    bool spoilerComputer;
    double seconds;
    bool powered;
};

const HoldCase kHoldCases[] = {{false, 0.9, true}, {false, 1.1, false}, {true, 0.4, true}, {true, 0.6, false}};

TEST(ElacSecStartUp, SecondaryPowerBridgesABreak)
{
    for (const HoldCase& k : kHoldCases) {
        ElacSecStartUp s(k.spoilerComputer);
        // Five seconds are enough for the slower ELAC, so both kinds start the power break in
        // operative status.
        StatusAfter(s, 5.0);
        ASSERT_EQ(s.GetStatus(), kFccOperative);
        StatusAfter(s, k.seconds, false, true);
        EXPECT_EQ(s.IsPowered(), k.powered) << k.spoilerComputer << " " << k.seconds;
        if (!k.powered) {
            EXPECT_EQ(s.GetState(), 3);
        }
        // A second computer loses both supplies. It drops out in the single 0.1 s step, so the
        // bridging depends on secondary power.
        ElacSecStartUp lost(k.spoilerComputer);
        StatusAfter(lost, 5.0);
        StatusAfter(lost, 0.1, false, false);
        EXPECT_FALSE(lost.IsPowered());
        EXPECT_EQ(lost.GetStatus(), kFccNotPowered) << "an unpowered computer is not operative";
    }
}

// An injected fault passivates the ELAC; once cleared it is operative at
// once, where the SEC starts again from nothing.
TEST(ElacSecStartUp, InjectedFault)
{
    ElacSecStartUp elac(false), sec(true);
    // Both kinds passivate into state 3 alike; they differ only in the recovery checked after the
    // loop.
    for (ElacSecStartUp* s : {&elac, &sec}) {
        StatusAfter(*s, 5.0);
        EXPECT_EQ(s->Step(true, true, true, true, 0.1), ElacSecStartUp::kPassivate);
        EXPECT_EQ(s->GetState(), 3);
    }
    EXPECT_EQ(elac.GetStatus(), kFccNotPowered);
    EXPECT_EQ(StatusAfter(elac, 0.1), kFccOperative);
    // The SEC has counted only 0.1 s of its new start-up, short of the roughly 0.5 s it needs to
    // leave the unpowered status.
    EXPECT_EQ(StatusAfter(sec, 0.1), kFccNotPowered);
}

} // namespace
