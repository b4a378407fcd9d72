// APPR and LOC with the navigation radios in the loop: armed wherever the
// pilot presses them on a tuned, working ILS receiver (lights and FMA), and
// captured only where the signals are received, in front of the runway.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "AutoflightFixture.h"
#include "common/TempFolder.h"
#include "foundation/InputFile.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "systems/NavRadioSystem.h"

namespace {

constexpr double kMetresPerDegree = 111319.49;
constexpr double kElevation = 50.0; // m, of the TEST runways
// TEST 09 and 27 are the two ends of a 3000 m runway on the equator, 09's
// threshold at 0 N 0 E, its ILS on 110.30 MHz.
const char* kRunways = "Runway database\n"
                       "NONE,01,INON,1000,0.00,10.00,5.0,5.0,0.0,3.0\n"
                       "TEST,09,ITST,3000,110.30,90.00,0.0,0.0,50.0,3.0\n"
                       "TEST,27,ITSU,3000,110.50,270.00,0.0,0.0269495,50.0,3.0\n";
constexpr int kTest09 = 1;
const char* kAirports = "Airport test file\n"
                        "; $Version$ = 1\n"
                        "TEST|0.0|0.01|164|-2.0|TEST FIELD\n";

enum class Button { kAppr, kLoc };

// The FCU and the container with AP 1 engaged in HDG and V/S, and the
// navigation radios stepped every fourth step as in the aircraft, tuned by
// the FM to TEST 09's ILS.
struct ApproachRig : AfcsRig {
    TempFolder tmp{"approacharming"};
    std::unique_ptr<CNavRadioSystem> radios;
    int steps = 0;

    ApproachRig()
    {
        ResetDatabases();
        CRunwayManager runways;
        EXPECT_TRUE(runways.ReadDataBase(tmp.Write("runways.dat", kRunways).c_str()));
        AirportManager airports;
        EXPECT_TRUE(airports.ReadDataBase(tmp.Write("airports.dat", kAirports).c_str()));
        for (uint32_t k = 0; k < 10; ++k)
            sim->Record(NearAirports[k]) = NearAirportEntry{-1, 0, 1000000.0, 0.0};
        sim->Record(NearAirports[0]) = NearAirportEntry{airports.FindAirport("TEST"), 0, 5000.0, 0.0};
        for (uint32_t side = 0; side < 2; ++side) {
            FmsRadioTuning& r = sim->Record(FmsRadioTuningRecords[side]);
            r.IlsIndex = kTest09;
            r.VorNavaid = -1;
            r.AdfNavaid = -1;
        }
        radios = std::make_unique<CNavRadioSystem>(sim.get());
        radios->SetAircraftType(kA320);

        EfisButtons(0).buttonPressed[5] = 1; // FD 1
        SetOnGround(false);
        SetRadioAltitude(600.0);
        for (int unit = 1; unit <= 3; ++unit) {
            SetAirData(unit, 40, 3000.0);
            SetAirData(unit, 41, 3000.0);
        }
        // Heading and track 30 degrees left of the localiser course: an
        // intercept.
        SetInertial(20, 60.0);
        SetInertial(29, 60.0);
        Selection().altitudeHundredsOfFeet = 100;
        Step(6 * 60); // the autopilot engages 5 s after lift-off
        PressAp(0);
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
    }
    ~ApproachRig()
    {
        radios.reset();
        ResetDatabases();
    }
    static void ResetDatabases()
    {
        InputFileClass::ResetForTests();
        CRunwayManager::ResetForTests();
        AirportManager::ResetForTests();
    }
    void Step(int count = 1)
    {
        for (int i = 0; i < count; ++i) {
            if (steps++ % 4 == 0)
                radios->Step(4 * kDt);
            fcu.Step(kDt);
            afcs.Step(kDt);
        }
    }
    void Press(Button button)
    {
        uint8_t& b = button == Button::kAppr ? Selection().apprPressed : Selection().locPressed;
        b = 1;
        Step();
        b = 0;
        Step(4); // seen by the mode logic, published, then lit
    }
    // NM before TEST 09's threshold on its extended centre line (negative:
    // beyond it) and NM north of that line, on the glide path's height there,
    // so that an armed mode sees the beams' centres whether received or not.
    void PlaceAt(double nmOut, double nmNorth)
    {
        const double east = -nmOut * kMetresPerNauticalMile, north = nmNorth * kMetresPerNauticalMile;
        sim->Set(Longitude, east / kMetresPerDegree);
        sim->Set(Latitude, north / kMetresPerDegree);
        const double tangent = std::tan(3.0 * kRadiansPerDegree);
        const double fromOrigin = std::hypot(15.24 / tangent - east, north);
        sim->Set(Altitude, kElevation + 15.24 + tangent * fromOrigin);
        Step(2 * 60);
    }
    const ApData& D() { return afcs.Channel(0).Data(); }
    std::string Text(SimRecord<FmaCell> cell) { return sim->Record(cell).text; }
};

// Where the pilot is cleared for the approach: on the localiser 13 and 20 NM
// out, and 13 NM out abeam north of it (inside the localiser's wide sector at
// 7 NM, outside it at 12 NM), the glide slope out of reach everywhere. The
// rig does not fly: on the localiser's centre line a received localiser is
// captured where the aircraft stands, abeam it stays armed.
struct Place {
    const char* name;
    double nmOut, nmNorth;
    uint8_t localiserReceived;
    bool OnTheLocaliser() const { return nmNorth == 0.0; }
};
const Place kOutOfReach[] = {
    {"13 NM on the localiser", 13.0, 0.0, 1},
    {"20 NM on the localiser", 20.0, 0.0, 1},
    {"13 NM out, 7 NM north", 13.0, 7.0, 1},
    {"13 NM out, 12 NM north", 13.0, 12.0, 0},
};

TEST(ApproachArming, ApprArmsLocAndGlideSlopeOutOfTheirReachAndCapturesOnlyWhereReceived)
{
    for (const Place& p : kOutOfReach) {
        SCOPED_TRACE(p.name);
        ApproachRig rig;
        rig.PlaceAt(p.nmOut, p.nmNorth);
        ASSERT_EQ(rig.sim->Get(IlsTuned), 1);
        ASSERT_EQ(rig.sim->Get(IlsValid[0]), p.localiserReceived);
        ASSERT_EQ(rig.sim->Get(IlsValid[1]), 0);
        ASSERT_LT(std::fabs(rig.sim->Get(IlsValues[2])), 0.05f) << "on the glide path's height";

        rig.Press(Button::kAppr);
        EXPECT_EQ(rig.D().armedRollMode, RM_LOC);
        EXPECT_EQ(rig.D().armedPitchMode, PM_GS);
        EXPECT_EQ(rig.Display().apprLamp, 1);
        EXPECT_EQ(rig.Display().locLamp, 0);
        EXPECT_EQ(rig.Text(FmaColumn3Captain[1]), "LOC");
        EXPECT_EQ(rig.sim->Record(FmaColumn3Captain[1]).attribute, 0x0101) << "blue";
        EXPECT_EQ(rig.Text(FmaColumn2ArmedCaptain), "G/S");
        EXPECT_EQ(rig.sim->Record(FmaColumn2ArmedCaptain).attribute, 0x0101) << "blue";

        // On its centre line the received localiser captures; the glide
        // slope, on its centre but out of reach, does not.
        rig.Step(20 * 60);
        EXPECT_EQ(rig.D().activePitchMode, PM_VS);
        EXPECT_EQ(rig.D().armedPitchMode, PM_GS);
        if (p.OnTheLocaliser()) {
            EXPECT_TRUE(rig.D().activeRollMode == RM_LOC_CAPTURE || rig.D().activeRollMode == RM_LOC);
        } else {
            EXPECT_EQ(rig.D().activeRollMode, RM_HDG);
            EXPECT_EQ(rig.D().armedRollMode, RM_LOC);
        }

        // 8 NM out on the centre line both are received: LOC, then G/S.
        rig.PlaceAt(8.0, 0.0);
        ASSERT_EQ(rig.sim->Get(IlsValid[1]), 1);
        rig.Step(10 * 60);
        EXPECT_TRUE(rig.D().activeRollMode == RM_LOC_CAPTURE || rig.D().activeRollMode == RM_LOC);
        EXPECT_TRUE(rig.D().activePitchMode == PM_GS_CAPTURE || rig.D().activePitchMode == PM_GS);
        EXPECT_EQ(rig.Display().apprLamp, 1);
    }
}

TEST(ApproachArming, LocArmsOutOfTheLocalisersReachAndCapturesOnlyWhereReceived)
{
    for (const Place& p : kOutOfReach) {
        SCOPED_TRACE(p.name);
        ApproachRig rig;
        rig.PlaceAt(p.nmOut, p.nmNorth);
        ASSERT_EQ(rig.sim->Get(IlsValid[0]), p.localiserReceived);
        rig.Press(Button::kLoc);
        EXPECT_EQ(rig.D().armedRollMode, RM_LOC);
        EXPECT_EQ(rig.D().armedPitchMode, 0);
        EXPECT_EQ(rig.Display().locLamp, 1);
        EXPECT_EQ(rig.Display().apprLamp, 0);
        EXPECT_EQ(rig.Text(FmaColumn3Captain[1]), "LOC");
        EXPECT_EQ(rig.sim->Record(FmaColumn3Captain[1]).attribute, 0x0101) << "blue";
        EXPECT_EQ(rig.Text(FmaColumn2ArmedCaptain), "");

        rig.Step(20 * 60);
        if (p.OnTheLocaliser()) {
            EXPECT_TRUE(rig.D().activeRollMode == RM_LOC_CAPTURE || rig.D().activeRollMode == RM_LOC);
        } else {
            EXPECT_EQ(rig.D().activeRollMode, RM_HDG);
            EXPECT_EQ(rig.D().armedRollMode, RM_LOC);
            rig.PlaceAt(8.0, 0.0);
            rig.Step(10 * 60);
            EXPECT_TRUE(rig.D().activeRollMode == RM_LOC_CAPTURE || rig.D().activeRollMode == RM_LOC);
        }
        EXPECT_EQ(rig.D().activePitchMode, PM_VS) << "LOC alone arms no glide slope";
    }
}

// Behind the runway on its centre line the receiver still reads both
// deviations near zero (the back course), but neither signal is received
// there: armed modes stay armed.
TEST(ApproachArming, BehindTheRunwayNothingIsCaptured)
{
    ApproachRig rig;
    rig.PlaceAt(13.0, 0.0);
    rig.Press(Button::kAppr);
    rig.PlaceAt(-4.0, 0.0); // 4 NM past the threshold, 2.4 NM past the far end
    ASSERT_EQ(rig.sim->Get(IlsValid[0]), 0);
    ASSERT_LT(std::fabs(rig.sim->Get(IlsValues[1])), 0.5f);
    rig.Step(20 * 60);
    EXPECT_EQ(rig.D().activeRollMode, RM_HDG);
    EXPECT_EQ(rig.D().activePitchMode, PM_VS);
    EXPECT_EQ(rig.D().armedRollMode, RM_LOC);
    EXPECT_EQ(rig.D().armedPitchMode, PM_GS);
}

// A receiver that is not tuned to an ILS of the data, or not powered, arms
// nothing; one receiver of the two is enough.
TEST(ApproachArming, NothingArmsWithoutATunedWorkingReceiver)
{
    struct Case {
        const char* name;
        void (*apply)(ApproachRig&);
        bool arms;
    };
    const Case cases[] = {
        {"no ILS tuned",
         [](ApproachRig& r) {
             for (uint32_t side = 0; side < 2; ++side)
                 r.sim->Record(FmsRadioTuningRecords[side]).IlsIndex = -1;
         },
         false},
        {"a frequency no ILS of the data carries",
         [](ApproachRig& r) {
             for (uint32_t side = 0; side < 2; ++side) {
                 FmsRadioTuning& t = r.sim->Record(FmsRadioTuningRecords[side]);
                 t.FrequencyEntered = 1;
                 t.Frequency = 109.90;
             }
         },
         false},
        {"both receivers unpowered",
         [](ApproachRig& r) {
             r.sim->Record(ElectricalBuses12[1]).powered = 0;
             r.sim->Record(ElectricalBuses12[4]).powered = 0;
         },
         false},
        {"ILS 2 unpowered, ILS 1 tuned", [](ApproachRig& r) { r.sim->Record(ElectricalBuses12[1]).powered = 0; }, true},
    };
    for (const Button button : {Button::kAppr, Button::kLoc}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (button == Button::kAppr ? ", APPR" : ", LOC"));
            ApproachRig rig;
            rig.PlaceAt(8.0, 0.0); // where both signals would be received
            c.apply(rig);
            rig.Step(2 * 60);
            rig.Press(button);
            EXPECT_EQ(rig.sim->Get(IlsTuned), c.arms ? 1 : 0);
            EXPECT_EQ(rig.D().armedRollMode, c.arms ? RM_LOC : 0);
            EXPECT_EQ(rig.D().armedPitchMode, c.arms && button == Button::kAppr ? PM_GS : 0);
            EXPECT_EQ(rig.Display().apprLamp + rig.Display().locLamp, c.arms ? 1 : 0);
        }
    }
}

// A second press takes back what the first armed: LOC the localiser; APPR
// the glide slope only, leaving the localiser armed under the LOC light, which
// a LOC press then takes back.
TEST(ApproachArming, PressingAgainDisarms)
{
    ApproachRig rig;
    rig.PlaceAt(20.0, 12.0);
    rig.Press(Button::kLoc);
    ASSERT_EQ(rig.D().armedRollMode, RM_LOC);
    rig.Press(Button::kLoc);
    EXPECT_EQ(rig.D().armedRollMode, 0);
    EXPECT_EQ(rig.Display().locLamp, 0);
    EXPECT_EQ(rig.Text(FmaColumn3Captain[1]), "");

    rig.Press(Button::kAppr);
    ASSERT_EQ(rig.D().armedPitchMode, PM_GS);
    rig.Press(Button::kAppr);
    EXPECT_EQ(rig.D().armedPitchMode, 0);
    EXPECT_EQ(rig.Display().apprLamp, 0);
    EXPECT_EQ(rig.Text(FmaColumn2ArmedCaptain), "");
    EXPECT_EQ(rig.D().armedRollMode, RM_LOC);
    EXPECT_EQ(rig.Display().locLamp, 1);
    rig.Press(Button::kLoc);
    EXPECT_EQ(rig.D().armedRollMode, 0);
    EXPECT_EQ(rig.Display().locLamp + rig.Display().apprLamp, 0);
}

// A reset of the trainer with an approach armed or flown under AP 1 and the
// managed speed: the autopilot goes off and the speed is the FCU's again; on
// the ground nothing of the approach stays, nor any mode; in the air the
// basic modes are left under the FD; a phase set away from the approach
// only takes the approach's modes back, the autopilot flying on.
TEST(ApproachArming, AResetLeavesNothingOfTheApproach)
{
    enum class Reset { kOnGround, kInFlight, kPhaseSet };
    struct Case {
        const char* name;
        Reset reset;
        double nmOut; // 13 NM: armed only; 8 NM: both beams captured
    };
    const Case cases[] = {
        {"on the ground, armed", Reset::kOnGround, 13.0}, {"on the ground, captured", Reset::kOnGround, 8.0},
        {"in flight, armed", Reset::kInFlight, 13.0},     {"in flight, captured", Reset::kInFlight, 8.0},
        {"a phase set, captured", Reset::kPhaseSet, 8.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ApproachRig rig;
        rig.Selection().speedEvent = 1; // the SPD knob pushed
        rig.Step();
        rig.Selection().speedEvent = 0;
        rig.PlaceAt(c.nmOut, 0.0);
        rig.Press(Button::kAppr);
        rig.Step(10 * 60);
        ASSERT_EQ(rig.sim->Get(AutopilotEngaged1), 1);
        ASSERT_TRUE(rig.fcu.IsManagedSpeed());
        ASSERT_EQ(rig.Display().apprLamp, 1);
        switch (c.reset) {
        case Reset::kOnGround:
            rig.afcs.StartAfresh(true);
            rig.fcu.SelectSpeedAndAltitude();
            EXPECT_EQ(rig.sim->Get(AutopilotEngaged1), 0) << "off at once";
            // At the gate, with the cruise level the pilot set for the next flight.
            rig.SetOnGround(true);
            rig.Selection().altitudeHundredsOfFeet = 290;
            break;
        case Reset::kInFlight:
            rig.afcs.StartAfresh(false);
            rig.fcu.SelectSpeedAndAltitude();
            EXPECT_EQ(rig.sim->Get(AutopilotEngaged1), 0) << "off at once";
            break;
        case Reset::kPhaseSet: rig.afcs.ClearApproachModes(); break;
        }
        rig.Step(60);
        const ApData& d = rig.D();
        EXPECT_EQ(d.armedRollMode, 0);
        EXPECT_EQ(d.armedPitchMode, 0);
        EXPECT_EQ(rig.Display().apprLamp + rig.Display().locLamp, 0);
        EXPECT_EQ(rig.Text(FmaColumn3Captain[1]), "");
        EXPECT_EQ(rig.Text(FmaColumn2ArmedCaptain), "");
        if (c.reset == Reset::kOnGround) {
            EXPECT_EQ(d.activeRollMode, 0);
            EXPECT_EQ(d.activePitchMode, 0);
        } else {
            EXPECT_EQ(d.activeRollMode, RM_HDG);
            EXPECT_EQ(d.activePitchMode, PM_VS);
        }
        EXPECT_EQ(rig.sim->Get(AutopilotEngaged1), c.reset == Reset::kPhaseSet ? 1 : 0);
        EXPECT_EQ(rig.fcu.IsManagedSpeed(), c.reset == Reset::kPhaseSet);
        if (c.reset != Reset::kPhaseSet) {
            EXPECT_EQ(rig.sim->Get(FcuSpeedTargetValid), 1) << "no SEL SPD flag";
        }
        // Pressed again, APPR arms afresh.
        if (c.reset != Reset::kOnGround) {
            rig.Press(Button::kAppr);
            EXPECT_TRUE(rig.D().armedPitchMode == PM_GS || rig.D().activePitchMode == PM_GS_CAPTURE);
        }
    }
}

} // namespace
