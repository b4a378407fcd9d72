// The FCU interface: speed and Mach targets from the window and the FMGC, the SPD/MACH changeover request,
// the altitude-target classification, the descent from the cruise level on the pilot's push, the managed dots
// and the dark FCU without power.
#include <cmath>

#include "AutoflightFixture.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FmgcFields.h"

namespace {

struct FcuRig : AutoflightRig {
    FcuRig() { fcu.SetAircraftType(kA320); }
    void Step(int steps = 1)
    {
        for (int i = 0; i < steps; ++i)
            fcu.Step(kDt);
    }
    ZelkP0001_02_AfcsFgpInterface fcu{sim.get()};
};

class FcuInterface : public ::testing::Test, public FcuRig {};

TEST(FcuSpeedWindow, SelectedValueGivesSpeedMachOrNoTarget)
{
    struct Case {
        uint16_t window;
        double mach;
        bool machFlag;
        double speedKt; // < 0: the CAS of the Mach at the conversion altitude
        int shown;      // display word 56
    };
    const Case cases[] = {
        {780, 0.78, true, -1.0, 780},  {400, 0.0, false, 400.0, 400}, {401, 0.401, true, -1.0, 401},
        {250, 0.0, false, 250.0, 250}, {10, 0.0, false, 10.0, 10},    {9, 0.0, false, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        FcuRig rig;
        rig.sim->Set(AutothrustAltitude, 9000.0);
        rig.Selection().speedKnotsOrMachX1000 = c.window;
        rig.Step();
        EXPECT_DOUBLE_EQ(rig.sim->Get(FcuMachTarget), c.mach);
        EXPECT_EQ(rig.fcu.IsMachTarget(), c.machFlag);
        const double expected =
            c.speedKt >= 0.0 ? c.speedKt : CAtmosphere(0).MachToCas(c.mach, 9000.0) * kKnotsPerMetrePerSecond;
        EXPECT_NEAR(rig.sim->Get(FcuSpeedTargetKnots), expected, 1e-9);
        EXPECT_EQ(rig.Display().targetSpeedKnotsOrMachX1000, c.shown);
        EXPECT_EQ(rig.sim->Get(FcuSpeedTargetValid), 1);
        EXPECT_EQ(rig.Display().managedDots[0], 0);
    }
}

TEST(FcuSpeedWindow, ManagedSpeedFollowsTheFmgcMachOnlyAbove039)
{
    struct Case {
        uint16_t fmgcMach; // x 1000
        uint16_t fmgcSpeed;
        bool machFlag;
    };
    const Case cases[] = {{390, 120, false}, {391, 120, true}, {780, 120, true}, {0, 130, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fmgcMach);
        FcuRig rig;
        rig.sim->Set(FcuTargetMachX1000, c.fmgcMach);
        rig.sim->Set(FcuTargetSpeedMetresPerSecond, c.fmgcSpeed);
        rig.Selection().speedEvent = 1; // pushed
        rig.Step();
        EXPECT_TRUE(rig.fcu.IsManagedSpeed());
        EXPECT_EQ(rig.Display().managedDots[0], 1);
        EXPECT_EQ(rig.Display().speedDashed, 1);
        EXPECT_EQ(rig.fcu.IsMachTarget(), c.machFlag);
        if (c.machFlag)
            EXPECT_DOUBLE_EQ(rig.sim->Get(FcuMachTarget), c.fmgcMach / 1000.0);
        else
            EXPECT_DOUBLE_EQ(rig.sim->Get(FcuSpeedTargetKnots), c.fmgcSpeed * kKnotsPerMetrePerSecond);
    }
}

TEST_F(FcuInterface, PullingTheSpeedKnobReturnsToTheSelectedWindow)
{
    Selection().speedKnotsOrMachX1000 = 250;
    Selection().speedEvent = 1;
    Step();
    ASSERT_TRUE(fcu.IsManagedSpeed());
    Selection().speedEvent = 2;
    Step();
    EXPECT_FALSE(fcu.IsManagedSpeed());
    EXPECT_EQ(Display().managedDots[0], 0);
    EXPECT_DOUBLE_EQ(sim->Get(FcuSpeedTargetKnots), 250.0);
}

TEST_F(FcuInterface, ManagedSpeedTargetOutsideItsRangeIsInvalid)
{
    Selection().speedEvent = 1;
    sim->Set(FcuTargetSpeedMetresPerSecond, uint16_t{0});
    Step();
    EXPECT_EQ(sim->Get(FcuSpeedTargetValid), 0); // 0 m/s is below 1 m/s
    sim->Set(FcuTargetMachX1000, uint16_t{830}); // above the A320's MMO of 0.82
    Step();
    EXPECT_EQ(sim->Get(FcuSpeedTargetValid), 0);
    sim->Set(FcuTargetMachX1000, uint16_t{780});
    Step();
    EXPECT_EQ(sim->Get(FcuSpeedTargetValid), 1);
}

// Climbing in selected Mach through 26,500 ft: the request to change the window to MACH lasts 1 s from the edge.
TEST_F(FcuInterface, ChangeoverRequestLastsOneSecondFromItsEdge)
{
    SetOnGround(false);
    Selection().speedKnotsOrMachX1000 = 300;
    Selection().altitudeHundredsOfFeet = 350; // FL350
    sim->Set(PressureAltitude, 8300.0);
    int stepsOn = 0;
    for (int i = 0; i < 120; ++i) {
        Step();
        if (Display().toMachRequest) {
            ++stepsOn;
            EXPECT_EQ(sim->Get(SpdMachMode), 1);
        }
    }
    EXPECT_EQ(Display().toSpeedRequest, 0);
    EXPECT_GE(stepsOn, 59);
    EXPECT_LE(stepsOn, 60);
    // Below 27,000 ft nothing is asked for.
    FcuRig below;
    below.SetOnGround(false);
    below.Selection().speedKnotsOrMachX1000 = 300;
    below.Selection().altitudeHundredsOfFeet = 350;
    below.sim->Set(PressureAltitude, 8100.0);
    below.Step(5);
    EXPECT_EQ(below.Display().toMachRequest, 0);
}

TEST(FcuAltitude, ClassificationCasesGiveTheirKindAndTarget)
{
    constexpr double kA = 1000.0, kB = 2000.0, kC = 3000.0;
    struct Case {
        int altitudeCase;
        int kind;
        double target;
    };
    const Case cases[] = {
        {0, 1, kB}, {1, 2, kC}, {2, 0, kA},  {3, 3, kA},  {4, 1, kB},  {5, 1, kB},  {6, 1, kB},  {7, 2, kC},
        {8, 3, kA}, {9, 0, kA}, {10, 1, kB}, {11, 2, kB}, {12, 0, kA}, {13, 1, kB}, {14, 3, kA}, {15, 0, kA},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.altitudeCase);
        const auto choice = ZelkP0001_02_AfcsFgpInterface::ChooseAltitude(c.altitudeCase, kA, kB, kC);
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_DOUBLE_EQ(choice.target, c.target);
    }
}

TEST(FcuAltitude, AltitudesFallIntoTheirCases)
{
    constexpr double h = 3000.0; // aircraft altitude
    struct Case {
        const char* name;
        double a, b, c;
        int altitudeCase;
    };
    const Case cases[] = {
        {"constraint level with the aircraft", 4000.0, 3030.0, 9000.0, 0},
        {"constraint is the cruise level nearby", 4000.0, 3030.0, 3035.0, 1},
        {"all three together nearby", 3036.0, 3030.0, 3035.0, 3},
        {"FCU at the nearby constraint", 3035.0, 3030.0, 9000.0, 4},
        {"constraint above, FCU above it", 6000.0, 5000.0, 9000.0, 5},
        {"constraint above, FCU at it", 5005.0, 5000.0, 9000.0, 6},
        {"constraint above at cruise, FCU elsewhere", 9000.0, 5000.0, 5005.0, 7},
        {"constraint above at cruise, FCU at cruise", 5008.0, 5000.0, 5005.0, 8},
        {"constraint above, FCU below it", 4000.0, 5000.0, 9000.0, 9},
        {"constraint below, FCU below it", 500.0, 1000.0, 9000.0, 10},
        {"constraint below at cruise, FCU elsewhere", 500.0, 1000.0, 1005.0, 11},
        {"constraint below, FCU above it", 2000.0, 1000.0, 9000.0, 12},
        {"constraint below, FCU at it", 1005.0, 1000.0, 9000.0, 13},
        {"constraint below at cruise, FCU at cruise", 1008.0, 1000.0, 1005.0, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZelkP0001_02_AfcsFgpInterface::ClassifyAltitudes(c.a, c.b, c.c, h), c.altitudeCase);
    }
}

TEST_F(FcuInterface, ManagedAltitudeTakesTheConstraintWhileVnavIsActive)
{
    Selection().altitudeHundredsOfFeet = 100; // 10,000 ft
    Step();
    EXPECT_EQ(sim->Get(FcuAltitudeKind), 0);
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), 3048.0, 1e-9);
    sim->Set(AutothrustAltitude, 1000.0);
    sim->Set(FcuTargetAltitudeHundredsOfFeet, uint16_t{50}); // 5000 ft constraint above the aircraft
    sim->Set(FmsCruiseAltitude, uint16_t{350});
    sim->Set(FmsTargetAltitudeValid, uint8_t{1});
    sim->Set(ActivePitchMode, int32_t{12});
    Selection().altitudeEvent = 1; // pushed
    Step();
    Selection().altitudeEvent = 0;
    EXPECT_EQ(sim->Get(FcuManagedAltitude), 1);
    EXPECT_EQ(sim->Get(FcuAltitudeKind), 1); // case 5: the constraint
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), 1524.0, 1e-9);
    EXPECT_EQ(Display().managedDots[2], 1);
    // Leaving VNAV drops the managed altitude.
    sim->Set(ActivePitchMode, int32_t{1});
    Step();
    EXPECT_EQ(sim->Get(FcuManagedAltitude), 0);
    EXPECT_EQ(sim->Get(FcuAltitudeKind), 0);
    EXPECT_EQ(Display().managedDots[2], 0);
}

// Level at FL290 in VNAV with the FCU altitude lowered to 10,000 ft: passing the T/D (the TO constraint drops
// to the destination) does not start the descent; the altitude knob push does.
TEST_F(FcuInterface, AtTheCruiseLevelTheDescentWaitsForTheAltitudeKnobPush)
{
    const double cruise = 290 * 100 * kMetresPerFoot;
    sim->Set(AutothrustAltitude, cruise);
    sim->Set(FmsCruiseAltitude, uint16_t{290});
    sim->Set(FcuTargetAltitudeHundredsOfFeet, uint16_t{290}); // the T/D ahead
    sim->Set(FmsTargetAltitudeValid, uint8_t{1});
    sim->Set(ActivePitchMode, int32_t{12});
    Selection().altitudeHundredsOfFeet = 290;
    Selection().altitudeEvent = 1; // pushed in the climb, the FCU at the cruise level
    Step();
    Selection().altitudeEvent = 0;
    ASSERT_EQ(sim->Get(FcuManagedAltitude), 1);
    Selection().altitudeHundredsOfFeet = 100;
    Step();
    EXPECT_EQ(sim->Get(FcuAltitudeKind), 2);
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), cruise, 1e-6);

    // Past the T/D, with or without a managed constraint from the FMGC: still the cruise level.
    sim->Set(FcuTargetAltitudeHundredsOfFeet, uint16_t{4});
    for (uint8_t available : {uint8_t{1}, uint8_t{0}}) {
        SCOPED_TRACE(available);
        sim->Set(FmsTargetAltitudeValid, available);
        Step(60);
        EXPECT_EQ(sim->Get(FcuAltitudeKind), 2);
        EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), cruise, 1e-6);
    }

    // The push clears the descent to the FCU altitude, and it stays cleared on the way down.
    Selection().altitudeEvent = 1;
    Step();
    Selection().altitudeEvent = 0;
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), 3048.0, 1e-6);
    sim->Set(AutothrustAltitude, cruise - 30.0);
    Step();
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), 3048.0, 1e-6);

    // The FCU altitude back at the cruise level withdraws the clearance: lowered again, it waits for a push.
    Selection().altitudeHundredsOfFeet = 290;
    Step();
    Selection().altitudeHundredsOfFeet = 100;
    Step();
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), cruise, 1e-6);
}

// A pull for an open descent leaves the managed altitude, and the FCU altitude is the target at once.
TEST_F(FcuInterface, PullingTheAltitudeKnobAtTheCruiseLevelTargetsTheFcuAltitude)
{
    const double cruise = 290 * 100 * kMetresPerFoot;
    sim->Set(AutothrustAltitude, cruise);
    sim->Set(FmsCruiseAltitude, uint16_t{290});
    sim->Set(FcuTargetAltitudeHundredsOfFeet, uint16_t{4});
    sim->Set(FmsTargetAltitudeValid, uint8_t{1});
    sim->Set(ActivePitchMode, int32_t{12});
    Selection().altitudeHundredsOfFeet = 290;
    Selection().altitudeEvent = 1;
    Step();
    Selection().altitudeHundredsOfFeet = 100;
    Selection().altitudeEvent = 0;
    Step();
    ASSERT_NEAR(sim->Get(FcuAltitudeTargetMetres), cruise, 1e-6);
    Selection().altitudeEvent = 2;
    Step();
    EXPECT_EQ(sim->Get(FcuManagedAltitude), 0);
    EXPECT_EQ(sim->Get(FcuAltitudeKind), 0);
    EXPECT_NEAR(sim->Get(FcuAltitudeTargetMetres), 3048.0, 1e-6);
}

TEST_F(FcuInterface, LightsFollowTheModesAndTheEngagement)
{
    struct Case {
        int activePitch, armedPitch, activeRoll, armedRoll;
        uint8_t loc, appr;
    };
    const Case cases[] = {
        {0, 7, 0, 0, 0, 1},
        {13, 0, 0, 0, 0, 1},
        {0, 0, 0, 7, 1, 0},
        {0, 0, 8, 0, 1, 0},
        {0, 7, 8, 0, 0, 1},
        {0, 0, 0, 0, 0, 0},
        // The flare and roll-out on the localiser: still APPR's.
        {8, 0, 7, 0, 0, 1},
    };
    for (const Case& c : cases) {
        sim->Set(ActivePitchMode, int32_t{c.activePitch});
        sim->Set(ArmedPitchMode, int32_t{c.armedPitch});
        sim->Set(ActiveRollMode, int32_t{c.activeRoll});
        sim->Set(ArmedRollMode, int32_t{c.armedRoll});
        Step();
        EXPECT_EQ(Display().locLamp, c.loc);
        EXPECT_EQ(Display().apprLamp, c.appr);
    }
    sim->Set(AutopilotEngaged2, uint8_t{1});
    Step();
    EXPECT_EQ(Display().apLamps[0], 0);
    EXPECT_EQ(Display().apLamps[1], 1);
}

TEST_F(FcuInterface, WithoutPowerTheFcuIsDarkAndTheTargetsKeepTheirValues)
{
    Selection().speedKnotsOrMachX1000 = 250;
    sim->Set(AutopilotEngaged1, uint8_t{1});
    Step();
    ASSERT_EQ(Display().apLamps[0], 1);
    sim->Record(ElectricalBuses12[3]).powered = 0;
    sim->Record(ElectricalBuses12[6]).powered = 0;
    Selection().speedKnotsOrMachX1000 = 300;
    Step();
    EXPECT_EQ(Display().blanked, 1);
    EXPECT_EQ(Display().apLamps[0], 0);
    EXPECT_DOUBLE_EQ(sim->Get(FcuSpeedTargetKnots), 250.0);
    // The light test lights nothing while the FCU is dark, everything while it is powered.
    sim->Set(LightsTest, uint8_t{1});
    Step();
    EXPECT_EQ(Display().lampTest, 0);
    sim->Record(ElectricalBuses12[3]).powered = 1;
    Step();
    EXPECT_EQ(Display().blanked, 0);
    EXPECT_EQ(Display().lampTest, 1);
    EXPECT_EQ(Display().apprLamp, 1);
}

TEST_F(FcuInterface, EnteringClimbWithThePreselectionDoneTakesThePresetOnce)
{
    sim->Set(FmsClimbPreselectState, int32_t{0});
    sim->Set(FmsClimbPreselectValue, uint16_t{280});
    Selection().speedEvent = 1;
    Step();
    ASSERT_TRUE(fcu.IsManagedSpeed());
    Selection().speedEvent = 0;
    sim->Set(FmgsPhase, int32_t{3});
    Step();
    EXPECT_FALSE(fcu.IsManagedSpeed());
    EXPECT_EQ(Display().speedSetRequestKnotsOrMachX1000, 280u);
    EXPECT_DOUBLE_EQ(sim->Get(FcuSpeedTargetKnots), 280.0);
    // The request stays for the 50 steps after the edge.
    Step(50);
    EXPECT_EQ(Display().speedSetRequestKnotsOrMachX1000, 280u);
    Step();
    EXPECT_EQ(Display().speedSetRequestKnotsOrMachX1000, 0u);
}

} // namespace
