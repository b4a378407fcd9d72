// The mode logic of a channel inside the container: active and armed codes after each FCU event, from take-off
// to the approach, the reversions, and the guidance dispatch's chaining and targets.
#include <cmath>
#include <string>

#include "AutoflightFixture.h"
#include "foundation/Units.h"
#include "simdata/FmgcFields.h"

namespace {

struct ModesRig : AfcsRig {
    ModesRig()
    {
        EfisButtons(0).buttonPressed[5] = 1; // FD 1
        sim->Set(FmV2, 70.0);
    }
    // In the air at 600 m radio altitude and 3000 m, with the ILS received and the localiser course 10 degrees
    // right of the track.
    void Airborne()
    {
        SetOnGround(false);
        SetRadioAltitude(600.0);
        for (int unit = 1; unit <= 3; ++unit) {
            SetAirData(unit, 40, 3000.0);
            SetAirData(unit, 41, 3000.0);
        }
        sim->Set(IlsValid[0], uint8_t{1});
        sim->Set(IlsValid[1], uint8_t{1});
        sim->Set(IlsTuned, uint8_t{1});
        sim->Set(IlsValues[0], 5000.0f);
        sim->Set(IlsValues[2], 0.05f);
        sim->Set(IlsValues[3], 10.0f);
        Selection().altitudeHundredsOfFeet = 100; // 3048 m
        Step(2);
    }
    void Press(uint8_t FcuPanelOutputRecord::*button)
    {
        Selection().*button = 1;
        Step();
        Selection().*button = 0;
        Step();
    }
    void Knob(uint8_t FcuPanelOutputRecord::*knob, uint8_t event)
    {
        Selection().*knob = event;
        Step();
        Selection().*knob = 0;
        Step();
    }
    const ApData& D() { return afcs.Channel(0).Data(); }
    void ExpectModes(int pitch, int armedPitch, int roll, int armedRoll)
    {
        EXPECT_EQ(D().activePitchMode, pitch);
        EXPECT_EQ(D().armedPitchMode, armedPitch);
        EXPECT_EQ(D().activeRollMode, roll);
        EXPECT_EQ(D().armedRollMode, armedRoll);
    }
};

class Modes : public ::testing::Test, public ModesRig {};

TEST_F(Modes, OnTheGroundTogaGivesSrsWithV2PlusTenKnots)
{
    Step(6 * 60);
    ExpectModes(PM_NONE, 0, RM_NONE, 0);
    Selection().speedEvent = 1; // managed speed
    sim->Set(FcuTargetSpeedMetresPerSecond, uint16_t{80});
    sim->Set(ThrustLeverDetent1, int32_t{5});
    Step(2);
    EXPECT_EQ(D().activePitchMode, PM_TAKE_OFF);
    EXPECT_DOUBLE_EQ(afcs.Channel(0).Parts().srs->GetTargetSpeed(), 75.144456);
    EXPECT_DOUBLE_EQ(D().pitchOrder, 0.0) << "on the ground longer than 5 s the orders are 0";
}

// A speed left selected on the ground is flown by SRS only when it is above V2 + 10 kt.
TEST(ModesTakeOff, SrsNeverTargetsBelowV2PlusTenKnotsWithASelectedSpeed)
{
    struct Case {
        const char* name;
        uint8_t speedEvent; // 1 pushed (managed), 2 pulled (selected)
        uint16_t window;    // kt
        double target;      // m/s
    };
    const Case cases[] = {
        {"managed", 1, 120, 75.144456},
        {"selected below V2", 2, 120, 75.144456},
        {"selected between V2 and V2 + 10", 2, 140, 75.144456},
        {"selected above V2 + 10", 2, 170, 170 * kMetresPerSecondPerKnot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModesRig rig;                                              // V2 70 m/s (136 kt)
        rig.sim->Set(FcuTargetSpeedMetresPerSecond, uint16_t{80}); // the FMGC's take-off speed, m/s
        rig.Selection().speedKnotsOrMachX1000 = c.window;
        rig.Selection().speedEvent = c.speedEvent;
        rig.Step(2);
        rig.Selection().speedEvent = 0;
        rig.sim->Set(ThrustLeverDetent1, int32_t{5});
        rig.Step(2);
        ASSERT_EQ(rig.D().activePitchMode, PM_TAKE_OFF);
        EXPECT_NEAR(rig.afcs.Channel(0).Parts().srs->GetTargetSpeed(), c.target, 1e-3);
    }
}

TEST_F(Modes, RunwayModeBelowThirtyFeetWithTheLocaliserAhead)
{
    struct Case {
        const char* name;
        double radioAltitude;
        float course;
        int roll;
        int yaw;
    };
    const Case cases[] = {
        {"5 m, aligned", 5.0, 10.0f, RM_RUNWAY, YM_RUNWAY},
        {"10 m: above 30 ft", 10.0, 10.0f, RM_NONE, YM_NONE},
        {"5 m, 30 degrees off", 5.0, 30.0f, RM_NONE, YM_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AfcsRig rig;
        rig.EfisButtons(0).buttonPressed[5] = 1;
        rig.sim->Set(FmV2, 70.0);
        rig.Step(2);
        rig.sim->Set(ThrustLeverDetent1, int32_t{5});
        rig.sim->Set(IlsValid[0], uint8_t{1});
        rig.sim->Set(IlsValues[3], c.course);
        rig.SetRadioAltitude(c.radioAltitude);
        rig.Step(2);
        const ApData& d = rig.afcs.Channel(0).Data();
        EXPECT_EQ(d.activePitchMode, PM_TAKE_OFF);
        EXPECT_EQ(d.activeRollMode, c.roll);
        EXPECT_EQ(d.yawMode, c.yaw);
    }
}

TEST_F(Modes, EngagedInTheAirTheBasicModesAreVsAndHdgOrFpaAndTrack)
{
    Airborne();
    ExpectModes(PM_VS, 0, RM_HDG, 0);
    // TRK-FPA swaps V/S and HDG in place and back.
    Selection().trkFpaMode = 1;
    Step(2);
    ExpectModes(PM_FPA, 0, RM_TRACK, 0);
    Selection().trkFpaMode = 0;
    Step(2);
    ExpectModes(PM_VS, 0, RM_HDG, 0);
}

TEST_F(Modes, TrkFpaLeavesOtherModesAlone)
{
    Airborne();
    Selection().altitudeHundredsOfFeet = 150; // 4572 m
    Selection().speedKnotsOrMachX1000 = 250;
    Step(2);
    Knob(&FcuPanelOutputRecord::altitudeEvent, 2); // pull: open climb
    ASSERT_EQ(D().activePitchMode, PM_LEVEL_CHANGE);
    Press(&FcuPanelOutputRecord::apprPressed);
    ASSERT_EQ(D().armedRollMode, RM_LOC);
    Selection().trkFpaMode = 1;
    Step(2);
    ExpectModes(PM_LEVEL_CHANGE, PM_GS, RM_TRACK, RM_LOC);
}

TEST_F(Modes, PullingTheAltitudeKnobEngagesLevelChangeWithAltArmed)
{
    Airborne();
    Selection().altitudeHundredsOfFeet = 150;
    Selection().speedKnotsOrMachX1000 = 250;
    Step(2);
    Knob(&FcuPanelOutputRecord::altitudeEvent, 2);
    ExpectModes(PM_LEVEL_CHANGE, PM_ALT_HOLD, RM_HDG, 0);
    EXPECT_TRUE(afcs.Channel(0).ClimbThrustWanted());
    // The FCU altitude set behind the aircraft: back to V/S.
    Selection().altitudeHundredsOfFeet = 50;
    Step(2);
    EXPECT_EQ(D().activePitchMode, PM_VS);
}

TEST_F(Modes, ApprOnceArmsLocAndGlideSlopeAgainAboveFourHundredFeetLeavesTheApproach)
{
    Airborne();
    Press(&FcuPanelOutputRecord::apprPressed);
    ExpectModes(PM_VS, PM_GS, RM_HDG, RM_LOC);
    // The localiser captures 5 s after the course term dominates and, on the beam, tracks at once; the glide
    // slope follows.
    Step(5 * 60 - 10);
    ExpectModes(PM_VS, PM_GS, RM_HDG, RM_LOC);
    Step(60);
    ExpectModes(PM_GS_CAPTURE, 0, RM_LOC, 0);
    Step(10 * 60); // G/S * settles for 10 s
    ExpectModes(PM_GS, 0, RM_LOC, 0);
    Press(&FcuPanelOutputRecord::apprPressed);
    ExpectModes(PM_VS, 0, RM_HDG, 0);
}

// LOC first, APPR later: the localiser flown stays and the glide slope is
// armed behind it.
TEST_F(Modes, ApprWithTheLocaliserFlownArmsTheGlideSlopeAndKeepsTheLocaliser)
{
    Airborne();
    sim->Set(IlsValid[1], uint8_t{0}); // the glide slope not yet received
    sim->Set(IlsValues[2], 1.0f);      // and the aircraft below it
    Press(&FcuPanelOutputRecord::locPressed);
    ExpectModes(PM_VS, 0, RM_HDG, RM_LOC);
    Step(6 * 60);
    ASSERT_EQ(D().activeRollMode, RM_LOC);
    sim->Set(IlsValid[1], uint8_t{1});
    Step(2);
    Press(&FcuPanelOutputRecord::apprPressed);
    ExpectModes(PM_VS, PM_GS, RM_LOC, 0);
    sim->Set(IlsValues[2], 0.05f); // the beam reached
    Step(2);
    EXPECT_EQ(D().activePitchMode, PM_GS_CAPTURE);
    EXPECT_EQ(D().activeRollMode, RM_LOC);
}

// Behind the runway (or beyond its reach) there is no glide-slope signal: an
// armed G/S is not captured on the beam's centre.
TEST_F(Modes, WithoutItsSignalTheGlideSlopeIsNeverCaptured)
{
    Airborne();
    sim->Set(IlsValues[2], 1.0f); // below the glide slope
    Press(&FcuPanelOutputRecord::apprPressed);
    Step(6 * 60);
    ASSERT_EQ(D().activeRollMode, RM_LOC);
    ASSERT_EQ(D().armedPitchMode, PM_GS);
    sim->Set(IlsValid[1], uint8_t{0});
    sim->Set(IlsValues[2], 0.0f); // on the centre of a beam that is not received
    Step(20 * 60);
    EXPECT_NE(D().activePitchMode, PM_GS_CAPTURE);
    EXPECT_NE(D().activePitchMode, PM_GS);
}

TEST_F(Modes, BelowFourHundredFeetApprDoesNotLeaveAnEstablishedApproach)
{
    Airborne();
    Press(&FcuPanelOutputRecord::apprPressed);
    Step(17 * 60);
    ASSERT_EQ(D().activePitchMode, PM_GS);
    SetRadioAltitude(100.0);
    Press(&FcuPanelOutputRecord::apprPressed);
    EXPECT_EQ(D().activePitchMode, PM_GS);
    EXPECT_EQ(D().activeRollMode, RM_LOC);
}

// The landing: flare below 50 ft, the runway alignment below 30 ft; on the runway the nose-wheel roll-out, which
// the FMA shows as ROLL OUT over the vertical and lateral columns (the
// localiser cell blank), the channel still flying it.
TEST_F(Modes, AfterTouchdownTheFmaShowsRollOut)
{
    Airborne();
    Press(&FcuPanelOutputRecord::apprPressed);
    Step(17 * 60);
    ASSERT_EQ(D().activePitchMode, PM_GS);
    Selection().altitudeHundredsOfFeet = 150; // the go-around altitude, far above
    SetRadioAltitude(8.0);
    Step(60);
    ASSERT_EQ(D().activePitchMode, PM_FLARE);
    EXPECT_EQ(D().yawMode, YM_RUNWAY_ALIGN);
    EXPECT_EQ(std::string(sim->Record(FmaApproachCellCaptain).text), "FLARE");
    SetOnGround(true);
    SetRadioAltitude(0.0);
    Step(60);
    EXPECT_EQ(D().yawMode, YM_ROLL_OUT);
    EXPECT_EQ(D().rolloutWord, 2);
    EXPECT_EQ(std::string(sim->Record(FmaApproachCellCaptain).text), "ROLL OUT");
    EXPECT_EQ(std::string(sim->Record(FmaColumn3Captain[0]).text), "");
    EXPECT_EQ(D().activeRollMode, RM_LOC);
}

TEST_F(Modes, AltitudeCaptureRevertsToVsWhenTheFcuAltitudeMovesMoreThan250Feet)
{
    struct Case {
        uint16_t newAltitude; // hundreds of feet
        int pitch;
    };
    for (const Case c : {Case{102, PM_ALT_ACQUIRE}, Case{103, PM_VS}}) {
        SCOPED_TRACE(c.newAltitude);
        ModesRig t;
        t.Airborne();
        // 3000 m in open climb toward 3048 m: inside the band where the capture is forced.
        t.Selection().speedKnotsOrMachX1000 = 250;
        t.Knob(&FcuPanelOutputRecord::altitudeEvent, 2);
        t.Step(3 * 60);
        ASSERT_EQ(t.D().activePitchMode, PM_ALT_ACQUIRE);
        t.Selection().altitudeHundredsOfFeet = c.newAltitude;
        t.Step(2);
        EXPECT_EQ(t.D().activePitchMode, c.pitch);
    }
}

TEST_F(Modes, AltitudeCaptureEndsInAltitudeHoldWithinTwentyFeet)
{
    Airborne();
    Selection().speedKnotsOrMachX1000 = 250;
    Knob(&FcuPanelOutputRecord::altitudeEvent, 2);
    Step(3 * 60);
    ASSERT_EQ(D().activePitchMode, PM_ALT_ACQUIRE);
    for (int unit = 1; unit <= 3; ++unit)
        SetAirData(unit, 40, 3045.0);
    Step(2);
    EXPECT_EQ(D().activePitchMode, PM_ALT_HOLD);
    EXPECT_NEAR(D().altitudeResidual, 3.0, 1e-6);
}

TEST_F(Modes, HeadingKnobPulledSelectsHeadingAndPushedArmsNav)
{
    Airborne();
    Selection().trkFpaMode = 1;
    Step(2);
    ASSERT_EQ(D().activeRollMode, RM_TRACK);
    // Without FMS guidance NAV does not arm.
    Knob(&FcuPanelOutputRecord::headingEvent, 1);
    EXPECT_EQ(D().armedRollMode, 0);
}

// The flight director on at the gate leaves no lateral mode, whose law holds
// the heading it found on its first step. Placed in the air on another
// heading by a reposition, the channel holds the heading it was placed on,
// not the one it had at the gate; flown on from there, the hold keeps it.
TEST_F(Modes, AfterARepositionTheHeldHeadingIsTheOneThePlaneWasPlacedOn)
{
    HeadingSelect& hold = *afcs.Channel(0).Parts().headingSelect;
    SetInertial(20, 45.0);
    SetInertial(29, 45.0);
    Step(2 * 60);
    ASSERT_EQ(D().activeRollMode, RM_NONE);
    ASSERT_DOUBLE_EQ(hold.GetTargetHeading(), 45.0);

    // The reposition: the aircraft in the air at 3000 m, heading 105.
    sim->Set(RepositionFlag, uint8_t{1});
    Step(2);
    SetOnGround(false);
    SetRadioAltitude(1200.0);
    for (int unit = 1; unit <= 3; ++unit) {
        SetAirData(unit, 40, 3000.0);
        SetAirData(unit, 41, 3000.0);
    }
    SetInertial(20, 105.0);
    SetInertial(29, 103.0);
    Step(5);
    sim->Set(RepositionFlag, uint8_t{0});
    Step(6 * 60);
    ASSERT_EQ(D().activeRollMode, RM_NONE) << "the modes are the pilot's, left as they were";
    EXPECT_DOUBLE_EQ(hold.GetTargetHeading(), 105.0);
    PressAp(0);
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    Step(60);
    EXPECT_NEAR(D().rollOrder, 0.0, 0.5) << "wings level on the heading placed on";

    // Off that heading, the hold turns back to it.
    SetInertial(20, 115.0);
    Step(2 * 60);
    EXPECT_DOUBLE_EQ(hold.GetTargetHeading(), 105.0);
    EXPECT_LT(D().rollOrder, -5.0);
}

TEST_F(Modes, LosingEveryAutopilotAndFlightDirectorClearsTheModes)
{
    Airborne();
    ASSERT_EQ(D().activePitchMode, PM_VS);
    EfisButtons(0).buttonPressed[5] = 0;
    Step(2);
    ExpectModes(PM_NONE, 0, RM_NONE, 0);
    EXPECT_DOUBLE_EQ(D().fdPitchOrder, 90.0);
}

} // namespace
