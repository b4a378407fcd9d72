// A channel's inputs: air-data validity and source switching, EXPEDITE and its fall-back, knob edges in LAND,
// and the altitude alert.
#include "AutoflightFixture.h"
#include "foundation/Units.h"
#include "simdata/FmgcFields.h"

namespace {

class Inputs : public AfcsFixture {};

// The input half of a channel alone, so that the modes stay as a case sets them.
void InitialiseInputs(ApInterface& inputs, ApData& d, AutoflightRig& rig)
{
    inputs.Initialise(&d, rig.sim.get(), 0);
    inputs.SetAircraftType(AutoflightRig::kA320);
    inputs.Initialise();
}

TEST(InputsAirData, CalibratedAirspeedIsValidOnlyBetweenZeroAndFiveHundred)
{
    struct Case {
        double cas;
        bool valid;
    };
    const Case cases[] = {{0.0, false}, {-3.0, false}, {0.5, true}, {499.9, true}, {500.0, false}, {650.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cas);
        AfcsRig rig;
        rig.SetAirData(1, 44, c.cas);
        rig.Step();
        const ApData& d = rig.afcs.Channel(0).Data();
        EXPECT_EQ(d.cas.valid, c.valid ? 1 : 0);
        EXPECT_DOUBLE_EQ(d.cas.value, c.valid ? c.cas : 0.0);
        EXPECT_EQ(d.speedTrend.valid, d.cas.valid);
    }
}

TEST(InputsAirData, SelectorChoosesTheAirDataComputerOfEachSide)
{
    struct Case {
        int selector;
        double captain, firstOfficer; // altitudes read: computer n publishes n x 1000 m
    };
    const Case cases[] = {{0, 1000.0, 2000.0}, {1, 1000.0, 3000.0}, {7, 3000.0, 2000.0}, {3, 1000.0, 2000.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selector);
        AfcsRig rig;
        for (int unit = 1; unit <= 3; ++unit)
            rig.SetAirData(unit, 40, unit * 1000.0);
        rig.sim->Record(SelectorsA320).airData = c.selector;
        rig.Step();
        EXPECT_DOUBLE_EQ(rig.afcs.Channel(0).Data().baroAltitude.value, c.captain);
        EXPECT_DOUBLE_EQ(rig.afcs.Channel(1).Data().baroAltitude.value, c.firstOfficer);
    }
}

TEST_F(Inputs, AnInvalidAirDataValueIsStoredAsZero)
{
    SetAirData(1, 40, 1234.0, 0);
    Step();
    EXPECT_EQ(afcs.Channel(0).Data().baroAltitude.valid, 0);
    EXPECT_DOUBLE_EQ(afcs.Channel(0).Data().baroAltitude.value, 0.0);
    EXPECT_DOUBLE_EQ(afcs.Channel(1).Data().baroAltitude.value, 100.0);
}

// EXPED toggles on; outside a managed VNAV climb or descent it falls back at the twelfth step, counting the
// switching step as the first; without NAV it falls back at once.
TEST(InputsExpedite, FallsBackAtTheTwelfthStepOrAtOnceWithoutNav)
{
    struct Case {
        const char* name;
        int roll;
        int pitch;
        int vnavSubMode;
        bool managedSpeed;
        int stepsOn; // steps with expedite on, the switching step included; 100: still on
    };
    const Case cases[] = {
        {"NAV, not VNAV", RM_NAV, PM_VS, 0, true, 11},
        {"NAV, VNAV level change, managed", RM_NAV, PM_VNAV, 4, true, 100},
        {"NAV, VNAV level change, selected", RM_NAV, PM_VNAV, 4, false, 11},
        {"NAV, VNAV altitude hold", RM_NAV, PM_VNAV, 2, true, 11},
        {"heading", RM_HDG, PM_VNAV, 4, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The input half alone, so that the modes stay as the case sets them.
        AutoflightRig rig;
        ApData d;
        ApInterface inputs;
        InitialiseInputs(inputs, d, rig);
        d.stepTime = AutoflightRig::kDt;
        d.iterationRate = 60;
        d.activeRollMode = c.roll;
        d.activePitchMode = c.pitch;
        d.vnavSubMode = c.vnavSubMode;
        rig.sim->Set(FcuManagedSpeed, uint8_t{c.managedSpeed});
        inputs.GetInputs();
        rig.Selection().expedPressed = 1;
        int stepsOn = 0;
        for (int i = 0; i < 100; ++i) {
            inputs.GetInputs();
            rig.Selection().expedPressed = 0;
            if (d.expedite)
                ++stepsOn;
        }
        EXPECT_EQ(stepsOn, c.stepsOn);
    }
}

// Below the descent path the FMS raises its descent discrete: the VNAV order
// then descends at the V/S sub-mode to rejoin the path instead of flying on
// down at idle.
TEST(InputsFlightManagement, TheFmsDescentDiscreteIsTheVnavDescentByte)
{
    for (const uint8_t discrete : {uint8_t{0}, uint8_t{1}}) {
        SCOPED_TRACE(static_cast<int>(discrete));
        AutoflightRig rig;
        ApData d;
        ApInterface inputs;
        InitialiseInputs(inputs, d, rig);
        rig.sim->Set(FmsDiscretes[1], discrete);
        inputs.GetInputs();
        EXPECT_EQ(d.descent, discrete);
    }
}

TEST_F(Inputs, KnobEdgesOfTheVerticalAndLateralKnobsAreDroppedInLand)
{
    ApData& d = afcs.Channel(0).Data();
    for (bool land : {false, true}) {
        SCOPED_TRACE(land);
        d.land = land ? 1 : 0;
        Selection().altitudeEvent = 2;
        Selection().headingEvent = 2;
        Selection().vsEvent = 1;
        Selection().speedEvent = 2;
        Step();
        EXPECT_EQ(d.altitudeKnobPulled, land ? 0 : 1);
        EXPECT_EQ(d.headingKnobPulled, land ? 0 : 1);
        EXPECT_EQ(d.vsKnobPushed, land ? 0 : 1);
        EXPECT_EQ(d.speedKnobPulled, 1);
        // An edge is once: the held state gives none at the next step.
        Step();
        EXPECT_EQ(d.altitudeKnobPulled, 0);
        EXPECT_EQ(d.speedKnobPulled, 0);
        Selection().altitudeEvent = Selection().headingEvent = Selection().vsEvent = Selection().speedEvent = 0;
        Step();
    }
}

// The altitude alert, flown as a sequence of barometric altitudes against a target of 3000 m.
TEST(AltitudeAlert, ApproachWindowCaptureAndItsLoss)
{
    constexpr double kTarget = 3000.0;
    struct Leg {
        const char* name;
        double feetFromTarget; // aircraft altitude minus the target
        bool alert;
    };
    const Leg flight[] = {
        {"1500 ft below", -1500.0, false},
        {"600 ft below", -600.0, true},
        {"200 ft below", -200.0, false},
        {"captured 100 ft below", -100.0, false},
        {"300 ft below after capture", -300.0, true},
        {"300 ft above after capture", 300.0, true},
        {"1100 ft below keeps the capture", -1100.0, false},
        {"300 ft above still captured", 300.0, true},
        {"1100 ft above drops the capture", 1100.0, false},
        {"300 ft above, capture gone: the window alone", 300.0, true},
        {"100 ft above, no capture: inside 250 ft", 100.0, false},
    };
    AfcsRig rig;
    ApMain& channel = rig.afcs.Channel(0);
    ApData& d = channel.Data();
    d.altitudeTargetMetres = kTarget;
    d.baroAltitude = ApSensor{0.0, 1};
    channel.UpdateAltitudeAlert();
    for (const Leg& leg : flight) {
        SCOPED_TRACE(leg.name);
        d.baroAltitude.value = kTarget + leg.feetFromTarget * kMetresPerFoot;
        channel.UpdateAltitudeAlert();
        EXPECT_EQ(d.altitudeAlert, leg.alert ? 1 : 0);
    }
}

TEST(AltitudeAlert, OffInGlideSlopeModesAndWithoutAltitude)
{
    AfcsRig rig;
    ApMain& channel = rig.afcs.Channel(0);
    ApData& d = channel.Data();
    d.altitudeTargetMetres = 3000.0;
    d.baroAltitude = ApSensor{3000.0 - 600 * kMetresPerFoot, 1};
    channel.UpdateAltitudeAlert();
    ASSERT_EQ(d.altitudeAlert, 1);
    for (int mode : {PM_GS_CAPTURE, PM_GS, PM_FINAL}) {
        d.activePitchMode = mode;
        channel.UpdateAltitudeAlert();
        EXPECT_EQ(d.altitudeAlert, 0) << mode;
    }
    d.activePitchMode = PM_VS;
    d.baroAltitude.valid = 0;
    channel.UpdateAltitudeAlert();
    EXPECT_EQ(d.altitudeAlert, 0);
}

} // namespace
