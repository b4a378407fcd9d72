// The A320 computers' and system's rules: law reconfiguration, mode weights,
// high-speed bias, servo modes, surface assignment and combination, pedal
// term and yaw gain.
#include <gtest/gtest.h>

#include "flightcontrols/A320FltCtlsRules.h"

namespace {

// A healthy ELAC 1 in flight.
ReconfigurationInputs Healthy(int computer = 1)
{
    // The remaining fields keep their struct defaults. The first row of kLawCases shows that these
    // give normal law, so a row has to change only what it fails.
    ReconfigurationInputs in;
    in.computerNumber = computer;
    for (int i = 0; i < 3; ++i) {
        in.inertialPowered[i] = true;
        in.inertialValid[i] = true;
        in.airDataValid[i] = true;
    }
    return in;
}

// One row of the reconfiguration table. The lambda captures nothing, so it converts to the plain
// function pointer held in change. The laws are numbered 0 direct, 1 alternate and 2 normal.
struct LawCase {
    const char* name;
    void (*change)(ReconfigurationInputs&);
    int pitchLaw, rollLaw;
    int reason; // the reason byte expected set, -1 none
};

// Roll has no middle step in these rows: it is 2 when pitch is 2 and drops to 0 as soon as pitch
// falls to 1 or 0.
const LawCase kLawCases[] = {
    {"all healthy: normal", [](ReconfigurationInputs&) {}, 2, 2, -1},
    {"two inertial units lost: pitch alternate, roll direct",
     [](ReconfigurationInputs& in) { in.inertialValid[0] = in.inertialValid[1] = false; }, 1, 0, 0},
    {"three inertial units lost: direct",
     [](ReconfigurationInputs& in) { in.inertialValid[0] = in.inertialValid[1] = in.inertialValid[2] = false; }, 0, 0,
     3},
    {"two air-data units lost: alternate",
     [](ReconfigurationInputs& in) { in.airDataValid[1] = in.airDataValid[2] = false; }, 1, 0, 0},
    {"both ELACs not operative: degraded, alternate",
     [](ReconfigurationInputs& in) { in.elacLost[0] = in.elacLost[1] = true; }, 1, 0, 1},
    {"green and blue lost: dual failure, alternate", [](ReconfigurationInputs& in) { in.green = in.blue = false; }, 1,
     0, 0},
    {"ELAC 1 lost with yellow lost: degraded",
     [](ReconfigurationInputs& in) {
         // The loss arrays count from 0, so entry 0 is ELAC 1, while computerNumber counts from 1.
         in.elacLost[0] = true;
         in.yellow = false;
     },
     1, 0, 1},
    {"ELAC: one inertial unit unpowered keeps normal", [](ReconfigurationInputs& in) { in.inertialPowered[2] = false; },
     2, 2, -1},
    {"ELAC: two inertial units unpowered: degraded",
     [](ReconfigurationInputs& in) { in.inertialPowered[1] = in.inertialPowered[2] = false; }, 1, 0, 1},
    {"ELAC: all SECs lost: degraded",
     [](ReconfigurationInputs& in) { in.secLost[0] = in.secLost[1] = in.secLost[2] = true; }, 1, 0, 1},
    {"SEC 1 with SEC 2 and 3 lost in state 5: degraded",
     [](ReconfigurationInputs& in) {
         // Computer numbers run on from the two ELACs, so 3 is SEC 1. Entries 1 and 2 of secLost
         // are then the other two SECs.
         in.computerNumber = 3;
         in.secLost[1] = in.secLost[2] = true;
         // The state decides whether the two losses count: the next row repeats them with state 2
         // and stays in normal law.
         in.computerState = 5;
     },
     1, 0, 1},
    {"SEC 1 with SEC 2 and 3 lost in another state: normal",
     [](ReconfigurationInputs& in) {
         in.computerNumber = 3;
         in.secLost[1] = in.secLost[2] = true;
         in.computerState = 2;
     },
     2, 2, -1},
    {"both FACs lost: alternate", [](ReconfigurationInputs& in) { in.bothFacsLost = true; }, 1, 0, 2},
    {"spoilers of one side only: degraded", [](ReconfigurationInputs& in) { in.spoilersBothSides = false; }, 1, 0, 1},
    {"slats locked small with flaps out: dual failure",
     [](ReconfigurationInputs& in) {
         // A slat at 10 with a flap at 20 sets reason 0, the same entry as the loss of two
         // air-data units or of green and blue.
         in.slatsLocked = true;
         in.meanSlat = 10.0;
         in.meanFlap = 20.0;
     },
     1, 0, 0},
    {"alternate flare weight full in alternate law: direct",
     [](ReconfigurationInputs& in) {
         // A full weight counts only together with the previous law. With law 1 it leads to direct
         // law, and the next row shows that the same weight after law 2 changes nothing.
         in.alternateFlareWeight = 1.0;
         in.previousPitchLaw = 1;
     },
     0, 0, 4},
    {"alternate flare weight full in normal law: normal",
     [](ReconfigurationInputs& in) {
         in.alternateFlareWeight = 1.0;
         in.previousPitchLaw = 2;
     },
     2, 2, -1},
    {"direct request without radio height: direct",
     [](ReconfigurationInputs& in) {
         // The request takes effect here because the height is marked invalid. The next row makes
         // the same request on otherwise healthy inputs and keeps normal law.
         in.directRequest = true;
         in.radioAltitudeValid = false;
         in.radioAltitude = 100.0;
     },
     0, 0, 4},
    {"direct request with radio height valid: normal", [](ReconfigurationInputs& in) { in.directRequest = true; }, 2, 2,
     -1},
    {"unknown computer number: degraded", [](ReconfigurationInputs& in) { in.computerNumber = 99; }, 1, 0, 1},
};

// Hands one row to the test body as its parameter, so a failing row does not stop the others from
// running.
class LawTable : public ::testing::TestWithParam<LawCase> {};

TEST_P(LawTable, PicksLawsAndReasons)
{
    const LawCase& c = GetParam();
    ReconfigurationInputs in = Healthy();
    // The row edits a fresh healthy copy in place, so nothing carries over from one row to the
    // next.
    c.change(in);
    const ReconfigurationResult r = Reconfigure(in);
    EXPECT_EQ(r.pitchLaw, c.pitchLaw) << c.name;
    EXPECT_EQ(r.rollLaw, c.rollLaw) << c.name;
    // A lower law is not a computer failure: the result stays 2 in direct law too.
    // FaultFailsTheComputer covers the value 4.
    EXPECT_EQ(r.result, 2) << c.name;
    // Exactly one flag per axis is set, the one whose index is the law. This holds here because no
    // row uses a forcing byte, which can make pitchLaw differ from its flags.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.pitchFlags[i], i == c.pitchLaw) << c.name;
        EXPECT_EQ(r.rollFlags[i], i == c.rollLaw) << c.name;
    }
    if (c.reason < 0) {
        for (bool reason : r.reasons)
            EXPECT_FALSE(reason) << c.name;
    } else {
        // Only the named reason is checked, so a row may raise others beside it. Rows with -1 need
        // the whole array clear.
        EXPECT_TRUE(r.reasons[c.reason]) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Reconfiguration, LawTable, ::testing::ValuesIn(kLawCases));

TEST(Reconfiguration, ForcingBytesOverrideThePitchLawOnly)
{
    ReconfigurationInputs in = Healthy();
    // Without a forcing byte this input gives 0 for both laws, so a pitch law of 2 can come only
    // from forceLaw.
    in.inertialValid[0] = in.inertialValid[1] = in.inertialValid[2] = false;
    in.forceLaw[2] = true;
    ReconfigurationResult r = Reconfigure(in);
    EXPECT_EQ(r.pitchLaw, 2);
    EXPECT_EQ(r.rollLaw, 0);
    EXPECT_TRUE(r.pitchFlags[0]); // the flags tell the law the units allow
    in.forceLaw[0] = true;        // the normal-law byte is read last
    EXPECT_EQ(Reconfigure(in).pitchLaw, 2);
    in = Healthy();
    // Forcing also works downwards: on healthy inputs entry 1 takes the pitch law from 2 to 1.
    in.forceLaw[1] = true;
    EXPECT_EQ(Reconfigure(in).pitchLaw, 1);
}

TEST(Reconfiguration, FaultFailsTheComputer)
{
    ReconfigurationInputs in = Healthy();
    in.fault = true;
    EXPECT_EQ(Reconfigure(in).result, 4);
}

// Builds the inputs of an airborne step. flight and below50Ft are kept opposite, so one argument
// chooses between the move to flight and the flare.
ModeWeightInputs Airborne(double airTime, bool below50, double dt)
{
    ModeWeightInputs in;
    in.flight = !below50;
    in.below50Ft = below50;
    in.onGround = false;
    in.airTime = airTime;
    in.dt = dt;
    return in;
}

TEST(ModeWeights, FlightDetectedEarlyMovesGroundToFlightInFiveSeconds)
{
    ModeWeights w;
    const double dt = 0.1;
    // Each step moves 0.1 / 5 = 0.02 from x to z, so 25 steps reach 0.5. The air time ends at 1 +
    // 49 x 0.1 = 5.9 s, well short of the 31 s used for the jump in LongAirTimeSnapsToFlight.
    for (int i = 0; i < 25; ++i)
        StepNormalWeights(w, Airborne(1.0 + i * dt, false, dt));
    EXPECT_NEAR(w.z, 0.5, 1e-9);
    EXPECT_NEAR(w.x, 0.5, 1e-9);
    for (int i = 25; i < 50; ++i)
        StepNormalWeights(w, Airborne(1.0 + i * dt, false, dt));
    EXPECT_NEAR(w.z, 1.0, 1e-9);
    EXPECT_NEAR(w.x, 0.0, 1e-9);
}

TEST(ModeWeights, LongAirTimeSnapsToFlight)
{
    ModeWeights w;
    // flight is false here, so the air time alone has to bring the weights over. A step of 0.01 s
    // is far too short for a ramp to get there.
    StepAlternateWeights(w, Airborne(31.0, true, 0.01));
    EXPECT_EQ(w.x, 0.0);
    EXPECT_EQ(w.z, 1.0);
    EXPECT_FALSE(w.toFlight);
}

TEST(ModeWeights, NormalLawFlaresInOneSecondBelow50Ft)
{
    ModeWeights w;
    w.SetFlight();
    const double dt = 0.1;
    // Each step moves 0.1 from z to y, ten times the pace of a one-second ramp's hundredth, so
    // five steps stop halfway and the two weights still add up to 1.
    for (int i = 0; i < 5; ++i)
        StepNormalWeights(w, Airborne(120.0, true, dt));
    EXPECT_NEAR(w.y, 0.5, 1e-9);
    EXPECT_NEAR(w.z, 0.5, 1e-9);
    for (int i = 0; i < 5; ++i)
        StepNormalWeights(w, Airborne(120.0, true, dt));
    EXPECT_NEAR(w.y, 1.0, 1e-9);
    EXPECT_NEAR(w.z, 0.0, 1e-9);
    // The alternate law waits for the gear instead.
    ModeWeights a;
    a.SetFlight();
    StepAlternateWeights(a, Airborne(120.0, true, dt));
    EXPECT_EQ(a.y, 0.0);
}

TEST(ModeWeights, LongStopSnapsToGround)
{
    ModeWeights w;
    w.x = 0.0;
    w.y = 1.0;
    ModeWeightInputs in;
    // Only the ground time and the step differ from the default inputs. Nine seconds must be
    // enough for x and y to swap completely within one 0.01 s step.
    in.groundTime = 9.0;
    in.dt = 0.01;
    StepNormalWeights(w, in);
    EXPECT_EQ(w.x, 1.0);
    EXPECT_EQ(w.y, 0.0);
}

TEST(HighSpeedBias, IntegratesTheOverspeedAndTrend)
{
    HighSpeedBias bias;
    // 10 m/s above the reference, no trend: 5 per second up to 35.
    bias.Step(110.0, 100.0, 0.0, 1.0, 0.0, 1.0);
    EXPECT_NEAR(bias.GetIntegrator(), 5.0, 1e-12);
    // Unlimited, the integrator would reach 5 + 10 x 5 = 55, so the exact 35 proves the upper
    // limit.
    for (int i = 0; i < 10; ++i)
        bias.Step(110.0, 100.0, 0.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(bias.GetIntegrator(), 35.0);
    // A trend of +2 m/s adds 16: 13 per second.
    HighSpeedBias trend;
    // The sum is 10 + 8 x 2 = 26, and half of it per second enters the integrator as 13. The
    // output adds both and subtracts the fifth argument, 3.
    const double out = trend.Step(110.0, 100.0, 2.0, 1.0, 3.0, 1.0);
    EXPECT_NEAR(trend.GetIntegrator(), 13.0, 1e-12);
    EXPECT_NEAR(out, 26.0 + 13.0 - 3.0, 1e-12);
    // The trend is limited to 3 m/s and the integrator to -12 below.
    HighSpeedBias under;
    // The trend of -10 counts as -3, which gives -50 - 24 = -74 and so -37 in the first second.
    // The lower limit therefore already holds after one step.
    for (int i = 0; i < 10; ++i)
        under.Step(50.0, 100.0, -10.0, 1.0, 0.0, 1.0);
    EXPECT_EQ(under.GetIntegrator(), -12.0);
    // Until the elevator has faded in the integrator stays clear.
    under.Step(110.0, 100.0, 0.0, 0.5, 0.0, 1.0);
    // The old -12 must be gone. Starting from zero, 5 per second at weight 0.5 leaves 2.5, whereas
    // a carried-over value would still be below zero.
    EXPECT_NEAR(under.GetIntegrator(), 2.5, 1e-12);
}

TEST(ServoMode, ByStatusAvailabilityAndEngagement)
{
    // Status 1 and 5 give mode 8 even when both flags are set. With status 4 the flags decide:
    // both set give 5, missing availability gives 6 and missing engagement gives 7.
    struct Case {
        int status;
        bool available, engaged;
        int mode;
    } cases[] = {{1, true, true, 8},  {5, true, true, 8},  {4, true, true, 5},
                 {4, false, true, 6}, {4, true, false, 7}, {2, false, false, 7}};
    for (const Case& c : cases)
        EXPECT_EQ(ServoMode(c.status, c.available, c.engaged), c.mode) << c.status << c.available << c.engaged;
}

struct AssignCase {
    const char* name;
    ComputerHealth health;
    // Controllers in the order left elevator, right elevator, left aileron, right aileron. 1 and 2
    // are the ELACs, 3 and 4 are SEC 1 and SEC 2, and 0 means that no computer drives the surface.
    SurfaceControllers expected;
};

// elac 1, 2; sec 1, 2; green, blue, yellow
const AssignCase kAssignCases[] = {
    {"all healthy", {{true, true}, {true, true}, true, true, true}, {2, 2, 1, 1}},
    {"ELAC 2 failed: ELAC 1 with blue", {{true, false}, {true, true}, true, true, true}, {1, 1, 1, 1}},
    {"ELAC 2 failed, no blue: SEC 2", {{true, false}, {true, true}, true, false, true}, {4, 4, 0, 1}},
    {"only SEC 1 with blue: both elevators", {{false, false}, {true, false}, true, true, true}, {3, 3, 0, 0}},
    {"only SEC 1 without blue: none", {{false, false}, {true, false}, true, false, true}, {0, 0, 0, 0}},
    {"ELAC 1 only without blue: right aileron", {{true, false}, {false, false}, true, false, true}, {0, 0, 0, 1}},
    {"ELAC 2 only, no yellow", {{false, true}, {false, false}, true, true, false}, {2, 0, 2, 2}},
};

// Hands one combination of healthy computers and hydraulic systems to the test body.
class AssignTable : public ::testing::TestWithParam<AssignCase> {};

TEST_P(AssignTable, FirstMatchWins)
{
    const AssignCase& c = GetParam();
    const SurfaceControllers s = AssignSurfaces(c.health);
    // The four surfaces are compared one by one because they can part ways: with ELAC 2 alone and
    // no yellow, the left elevator keeps controller 2 and the right one gets 0.
    EXPECT_EQ(s.leftElevator, c.expected.leftElevator) << c.name;
    EXPECT_EQ(s.rightElevator, c.expected.rightElevator) << c.name;
    EXPECT_EQ(s.leftAileron, c.expected.leftAileron) << c.name;
    EXPECT_EQ(s.rightAileron, c.expected.rightAileron) << c.name;
}

INSTANTIATE_TEST_SUITE_P(SurfaceAssignment, AssignTable, ::testing::ValuesIn(kAssignCases));

TEST(SurfaceCombination, ElevatorLimitsAndMean)
{
    const double big[2] = {40.0, 40.0};
    const double low[2] = {-40.0, -40.0};
    const bool both[2] = {true, true};
    const bool left[2] = {true, false};
    const bool none[2] = {false, false};
    EXPECT_EQ(ElevatorValue(big, both, 30.0, -17.0), 30.0);
    // With one elevator connected the range shrinks at both ends, by different factors: 0.85 x 30
    // = 25.5 and 0.95 x -17 = -16.15.
    EXPECT_DOUBLE_EQ(ElevatorValue(big, left, 30.0, -17.0), 25.5);
    EXPECT_DOUBLE_EQ(ElevatorValue(low, left, 30.0, -17.0), -16.15);
    EXPECT_EQ(ElevatorValue(big, none, 30.0, -17.0), 0.0);
    const double mixed[2] = {4.0, 2.0};
    EXPECT_DOUBLE_EQ(ElevatorValue(mixed, both, 30.0, -17.0), 3.0);
}

TEST(SurfaceCombination, AileronValue)
{
    // The result carries the left aileron's sign, so the right one counts negated: (-5 - 5) / 2 =
    // -5. A single connected aileron counts in full, so right -4 alone gives 4. Unconnected values
    // are ignored.
    struct Case {
        double l;
        bool lc;
        double r;
        bool rc;
        double value;
    } cases[] = {{-5, true, 5, true, -5}, {5, true, -5, true, 5},  {3, true, 0, false, 3}, {-3, true, 0, false, -3},
                 {0, false, -4, true, 4}, {0, false, 4, true, -4}, {7, false, 7, false, 0}};
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(AileronValue(c.l, c.lc, c.r, c.rc), c.value) << c.l << " " << c.r;
}

TEST(RudderInputs, PedalTermAndYawGain)
{
    // The dead band is taken off the input, not just used as a threshold: 3 with a band of 1 gives
    // 2. An input exactly on the edge still gives 0, so the term starts without a jump.
    EXPECT_EQ(PedalTerm(0.5, 1.0), 0.0);
    EXPECT_EQ(PedalTerm(-3.0, 1.0), -2.0);
    EXPECT_EQ(PedalTerm(3.0, 1.0), 2.0);
    EXPECT_EQ(PedalTerm(1.0, 1.0), 0.0);
    YawGainTable gain;
    EXPECT_DOUBLE_EQ(gain.Lookup(100.0), 0.097);
    EXPECT_DOUBLE_EQ(gain.Lookup(400.0), 0.015);
    // A straight line between the two values above would give 0.0888 at 130, so the expected
    // 0.0835 also checks the table's shape between them.
    EXPECT_NEAR(gain.Lookup(130.0), 0.0835, 1e-12);
}

} // namespace

namespace {

// One step of a law's mode logic from a given state. The modes are 0 ground, 1 take-off, 2 flight,
// 3 and 4 flare, 5 flare-to-ground and 6 autopilot.
struct ModeCase {
    const char* name;
    bool alternate;
    PitchModeState state;
    PitchModeInputs in;
    int mode;
};

// Timers left out are zero, so a row shows just the ones that matter. At(2, 5.1, 0, 0, 0, 0.1) is
// flight mode with 5.1 s of flight and 0.1 s of gear down.
PitchModeState At(int mode, double flight = 0, double ground = 0, double stable = 0, double onGround = 0,
                  double gear = 0)
{
    PitchModeState s;
    s.mode = mode;
    s.flightTimer = flight;
    s.groundTimer = ground;
    s.groundStableTimer = stable;
    s.onGroundTimer = onGround;
    s.gearDownTimer = gear;
    return s;
}

// The airborne counterpart of a default PitchModeInputs, which the rows use for an aircraft on the
// ground with the autopilot off.
PitchModeInputs Flying(bool ap = false, bool flare = false, bool above50 = true)
{
    PitchModeInputs in;
    in.onGround = false;
    in.autopilotEngaged = ap;
    in.flare = flare;
    in.above50Ft = above50;
    return in;
}

// Most timers sit just past a threshold: 5.1 for the normal law's 5 s, 3.1 for the alternate law's
// 3 s. Leaving mode 6 depends on them most: 3.0 s of flight is still take-off, 5.1 s is flight.
const ModeCase kModeCases[] = {
    // normal law
    {"ground stays without flight time", false, At(0), PitchModeInputs{}, 0},
    {"ground to take-off with flight time", false, At(0, 0.1), Flying(), 1},
    {"take-off to flight after 5 s", false, At(1, 5.1), Flying(), 2},
    {"take-off to flight ignores the autopilot", false, At(1, 5.1), Flying(true), 2},
    {"flight to flare", false, At(2, 5.1), Flying(false, true, false), 3},
    {"flight to autopilot", false, At(2, 5.1), Flying(true), 6},
    {"flight on ground goes to ground", false, At(2, 5.1), PitchModeInputs{}, 0},
    {"flare back to flight above 50 ft", false, At(3), Flying(), 2},
    {"flare settled to flare-to-ground", false, At(4, 0, 0, 0.1), Flying(false, false, false), 5},
    {"flare-to-ground to ground after 5 s", false, At(5, 0, 0, 5.1), PitchModeInputs{}, 0},
    {"flare-to-ground back to flight", false, At(5, 5.1), Flying(), 2},
    {"autopilot held while engaged", false, At(6, 5.1, 6.0), Flying(true), 6},
    {"autopilot off on ground 5 s: ground", false, At(6, 0, 5.1), PitchModeInputs{}, 0},
    {"autopilot off just landed: flare-to-ground", false, At(6, 0, 1.0), PitchModeInputs{}, 5},
    {"autopilot off early in climb: take-off", false, At(6, 3.0), Flying(), 1},
    {"autopilot off in flight: flight", false, At(6, 5.1), Flying(), 2},
    // alternate law
    {"alt: take-off to flight after 5 s", true, At(1, 5.1), Flying(), 2},
    {"alt: flight to gear-down flare", true, At(2, 5.1, 0, 0, 0, 0.1), Flying(), 3},
    {"alt: gear-down flare after 3 s", true, At(3, 5.1, 0, 0, 0, 3.1), Flying(), 4},
    {"alt: flare to ground on touch-down", true, At(4, 0, 0, 0, 0.1), PitchModeInputs{}, 5},
    {"alt: ground after 3 s", true, At(5, 0, 0, 0, 3.1), PitchModeInputs{}, 0},
    {"alt: autopilot off with the gear down 3 s", true, At(6, 5.1, 0, 0, 0, 3.1), Flying(), 4},
    {"alt: autopilot off on ground 3 s", true, At(6, 0, 3.1), PitchModeInputs{}, 0},
};

class ModeTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModeTable, NextMode)
{
    const ModeCase& c = GetParam();
    // The step functions change the state in place and the row is const, so the test works on a
    // copy.
    PitchModeState s = c.state;
    if (c.alternate)
        StepAlternatePitchModes(s, c.in);
    else
        StepNormalPitchModes(s, c.in);
    EXPECT_EQ(s.mode, c.mode) << c.name;
}

INSTANTIATE_TEST_SUITE_P(PitchModes, ModeTable, ::testing::ValuesIn(kModeCases));

TEST(PitchModes, SetUpsAndDebugFractions)
{
    // The ground timer starts at 0, so the step that enters ground mode must itself set it to 5.1
    // and leave the flight timer clear.
    PitchModeState s = At(5, 0, 0, 5.1);
    StepNormalPitchModes(s, PitchModeInputs{});
    EXPECT_EQ(s.groundTimer, 5.1);
    EXPECT_EQ(s.flightTimer, 0.0);
    EXPECT_EQ(s.normalised[0], 1.0);
    s = At(6, 5.1);
    StepNormalPitchModes(s, Flying());
    EXPECT_EQ(s.flightTimer, 5.1);
    EXPECT_EQ(s.normalised[1], 1.0);
    // The gear has been down for 1.5 of the 3 s the alternate law needs, so the mode does not
    // change and the fraction reads 1.5 / 3 = 0.5.
    s = At(3, 5.1, 0, 0, 0, 1.5);
    StepAlternatePitchModes(s, Flying());
    EXPECT_DOUBLE_EQ(s.normalised[2], 0.5);
}

} // namespace

namespace {

TEST(PitchMonitor, HardOverSetAfterTenSecondsAndLatchedAfterTenMore)
{
    PitchMonitor m;
    ModeWeights flight;
    // Sound flight weights keep the weight faults out of this test, so only the elevator position
    // drives the monitor.
    flight.SetFlight();
    // 29.5 already counts although the limit is 30, so the monitor trips inside the travel. The
    // time must exceed 10 s, which is why the eleventh one-second step sets the fault.
    for (int i = 0; i < 10; ++i)
        m.Step(2, flight, 0.0, 29.5, 30.0, -17.0, 1.0);
    EXPECT_FALSE(m.hardOver); // exactly 10 s
    m.Step(2, flight, 0.0, 29.5, 30.0, -17.0, 1.0);
    EXPECT_TRUE(m.hardOver);
    // The elevator jumps to the lower end without clearing the fault, so both ends count as the
    // same condition. The step that set it is the first second. Nine more make exactly 10 s, and
    // the next one latches.
    for (int i = 0; i < 9; ++i) // the fault has lasted 10 s
        m.Step(2, flight, 0.0, -16.5, 30.0, -17.0, 1.0);
    EXPECT_FALSE(m.latched);
    m.Step(2, flight, 0.0, -16.5, 30.0, -17.0, 1.0);
    EXPECT_TRUE(m.latched);
    EXPECT_TRUE(m.latchedFaults[4]);
    // Back inside the travel: the live fault clears, the latch stays.
    m.Step(2, flight, 0.0, 0.0, 30.0, -17.0, 1.0);
    EXPECT_FALSE(m.hardOver);
    EXPECT_EQ(m.hardOverTimer, 0.0);
    EXPECT_TRUE(m.latched);
}

TEST(PitchMonitor, WeightFaultsByLaw)
{
    // The three weights should add up to 1: 0.9 is under and 0.5 + 0.6 = 1.1 is over. The ground
    // row adds up correctly, so only its 101 s on the ground with x at 0.9 can raise the fault.
    struct Case {
        const char* name;
        int law;
        double x, y, z, groundTime;
        bool groundMode, under, over;
    } cases[] = {
        {"sound flight", 2, 0, 0, 1, 0, false, false, false},
        {"sum low", 2, 0, 0, 0.9, 0, false, true, false},
        {"sum high", 1, 0.5, 0, 0.6, 0, false, false, true},
        {"long on ground not at ground weight", 2, 0.9, 0, 0.1, 101, true, false, false},
        {"direct law is not watched", 0, 0, 0, 0.5, 101, false, false, false},
    };
    for (const Case& c : cases) {
        // A new monitor per row keeps timers and latches apart. These faults must show within a
        // single 0.1 s step, unlike the hard-over fault with its 10 s.
        PitchMonitor m;
        ModeWeights w;
        w.x = c.x;
        w.y = c.y;
        w.z = c.z;
        m.Step(c.law, w, c.groundTime, 0.0, 30.0, -17.0, 0.1);
        EXPECT_EQ(m.groundMode, c.groundMode) << c.name;
        EXPECT_EQ(m.under, c.under) << c.name;
        EXPECT_EQ(m.over, c.over) << c.name;
    }
}

} // namespace
