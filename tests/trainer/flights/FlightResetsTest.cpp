// A flight after a landing, as a pilot starts one: the aircraft landed at
// LSZH under AP1 (still engaged, the flare and LOC active, the speed
// managed) and taken to the gate at LFPG with "Airport"; there the
// autoflight is that of a gate (no autopilot, no mode armed or active, the
// FCU's speed selected), and the next flight, prepared on the MCDU, takes off
// with "Take Off" from its departure runway and climbs under AP1 with NAV.
// Or a lesson saved where it rolled out and loaded again: a lesson keeps no
// autoflight state, so it too comes back with the autoflight of a gate; and
// "Airport" pressed at once after its CONTINUE stands the aircraft at the
// LFPG gate at rest, from where the next flight takes off and climbs.
// Or a take-off given up: "Take Off" at the EGLL gate, and 10 s into the roll
// "Airport" LFPG; the aircraft stands at the LFPG gate at rest, and the next
// flight takes off from there and is flown to LSZH.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/FileChooser.h"
#include "platform/MessageBox.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "trainer/FlightFixture.h"

namespace {
using namespace flight;

struct FlightAfterALanding : FlightFixture {
    FlightAfterALanding() : FlightFixture("FlightResetsTest") {}
    // LFPG to LSZH on the company route, as the same flight of the route
    // tests, whose bounds it keeps, flown to the end of the roll-out.
    void LandAtLszh(const std::string& flight, const std::string& after)
    {
        FlightCase first = LfpgToLszhOnTheCompanyRoute();
        first.efobShare = 0.13;
        first.flightTimeShare = 0.035;
        tableRow.flight = flight;
        tableRow.route = "LFPG-LSZH, then LFPG";
        tableRow.procedures =
            first.departureRunway + " " + first.sid + ", " + first.star + " " + first.approach + ", " + after;
        ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(first));
        Run(20.0);
        Trace();
        trace << "rolled out at LSZH: AP1 " << int(sim->Get(AutopilotEngaged1)) << ", active "
              << sim->Get(ActivePitchMode) << "/" << sim->Get(ActiveRollMode) << "\n";
        ASSERT_EQ(sim->Get(OnGroundLeft), 1);
    }
    // Saved on the runway where it rolled out, loaded again through Load and
    // its file chooser: the position held until CONTINUE.
    void SaveAndLoadTheLesson()
    {
        ASSERT_TRUE(RunUntil(60.0, [&] { return dlg->GetDlgItem(1012)->IsWindowEnabled(); })) << "Save enabled";
        ASSERT_TRUE(Press(1012));
        plat::ScriptFileDialogAnswers({dlg->GetScenarioPath()});
        ASSERT_TRUE(Press(1011));
        ASSERT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().back().text;
        ASSERT_TRUE(dlg->IsContinueMode());
    }
    // The next flight, LFPG to EGLL on the company route from 26R.
    static FlightCase NextFlightFromLfpg()
    {
        FlightCase next;
        next.origin = "LFPG";
        next.destination = "EGLL";
        next.originLatitude = 49.01;
        next.companyRoute = true;
        next.flightNumber = "KST02";
        next.cruiseLevel = "FL200";
        next.cruiseFeet = 20000;
        next.departureRunway = "26R";
        next.sid = "MTD1A";
        next.star = "BIG1E";
        next.approach = "ILS27R";
        next.landingRunway = "27R";
        return next;
    }
    // Prepared at the gate on the MCDU, then "Take Off", AP1, managed speed,
    // NAV and CLB, as on the first flight: climbing in CLB and NAV.
    void PrepareTakeOffAndClimb(const FlightCase& next, const char* after)
    {
        ASSERT_NO_FATAL_FAILURE(PrepareFlight(next));
        ExpectTheAutoflightOfAGate("ready for the take-off");
        const RunwayData runway = ReadRunway(next.origin, next.departureRunway);
        ASSERT_NO_FATAL_FAILURE(TakeOffAndEngage());
        EXPECT_LT(NmBetween(flown.start, ProfilePoint{runway.latitude, runway.longitude, -1.0, true}), 0.5)
            << "from the threshold of " << next.departureRunway;
        ASSERT_NO_FATAL_FAILURE(FlapsUpAsTheSpeedBuilds());
        for (int second = 0; second < 120; ++second) {
            ASSERT_NO_FATAL_FAILURE(CheckSpeedAndAutopilot(second));
            Run(1.0);
        }
        Trace();
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "NAV");
        EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "CLB");
        EXPECT_EQ(sim->Get(FmgsPhase), 3);
        EXPECT_GT(AltitudeFeet(), runway.elevation + 5000.0) << "climbing";
        std::printf("%s: %s took off from %s, %.0f ft in CLB and NAV\n", after, next.origin.c_str(),
                    next.departureRunway.c_str(), AltitudeFeet());
    }
    // What a gate expects of the autoflight.
    void ExpectTheAutoflightOfAGate(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_EQ(sim->Get(AutopilotEngaged1), 0);
        EXPECT_EQ(sim->Get(AutopilotEngaged2), 0);
        EXPECT_EQ(sim->Get(ArmedPitchMode), 0);
        EXPECT_EQ(sim->Get(ArmedRollMode), 0);
        EXPECT_EQ(sim->Get(ActivePitchMode), 0);
        EXPECT_EQ(sim->Get(ActiveRollMode), 0);
        const FcuPanelInputRecord& fcu = sim->Record(FcuPanelInputA320);
        EXPECT_EQ(fcu.apprLamp + fcu.locLamp, 0);
        EXPECT_EQ(sim->Get(FcuManagedSpeed), 0);
        EXPECT_EQ(sim->Get(FcuSpeedTargetValid), 1) << "no red SEL SPD";
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[0])), "");
        EXPECT_EQ(Fma(sim->Record(FmaColumn3Captain[1])), "") << "nothing armed";
    }
};

TEST_F(FlightAfterALanding, LandedAtLszhThenAtTheLfpgGateTakesOffAndClimbsUnderAp1WithNav)
{
    ASSERT_NO_FATAL_FAILURE(LandAtLszh("LszhLandingThenLfpgAirportTakeOff", "Airport LFPG"));

    // "Airport": LFPG, at the gate; the next flight prepared there.
    const FlightCase next = NextFlightFromLfpg();
    cruiseFeet = next.cruiseFeet;
    ASSERT_NO_FATAL_FAILURE(ToAirport(next.origin, next.originLatitude));
    ExpectTheAutoflightOfAGate("at the LFPG gate");
    const double gateHeading = sim->Get(Heading);
    Run(20.0);
    EXPECT_NEAR(sim->Get(Heading), gateHeading, 0.5) << "the aircraft does not turn where it stands";
    ASSERT_NO_FATAL_FAILURE(PrepareTakeOffAndClimb(next, "after the landing at LSZH and Airport LFPG"));
}

TEST_F(FlightAfterALanding, LandedAtLszhALessonSavedWhereItRolledOutLoadsWithTheAutoflightOfAGate)
{
    ASSERT_NO_FATAL_FAILURE(LandAtLszh("LszhLandingThenLessonLoaded", "lesson saved and loaded at LSZH"));
    tableRow.route = "LFPG-LSZH";
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1) << "AP1 left engaged by the landing";
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadTheLesson());
    Run(2.0);
    ExpectTheAutoflightOfAGate("the lesson loaded");
    ASSERT_TRUE(Press(1000)); // CONTINUE
    Run(20.0);
    Trace();
    ExpectTheAutoflightOfAGate("after CONTINUE");
}

// The quick way: the lesson loaded, CONTINUE, and at once "Airport" LFPG,
// LSZH's field 314 m above LFPG's. Placed at LFPG's height while the load
// still held LSZH's ground, the aircraft was flung to some 3,800 ft and over
// 800 kt; it stands at the LFPG gate at rest, and the next flight takes off
// from there and climbs under AP1.
TEST_F(FlightAfterALanding, LandedAtLszhALessonLoadedThenAirportAtOnceStandsAtTheLfpgGateAndTakesOff)
{
    ASSERT_NO_FATAL_FAILURE(LandAtLszh("LszhLessonLoadedThenAirportAtOnce", "lesson loaded, CONTINUE, Airport LFPG"));
    ASSERT_NO_FATAL_FAILURE(SaveAndLoadTheLesson());
    Run(2.0);
    ASSERT_TRUE(Press(1000)); // CONTINUE
    const FlightCase next = NextFlightFromLfpg();
    cruiseFeet = next.cruiseFeet;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::TypeText(&d, 1024, next.origin));
        EXPECT_TRUE(plat::ClickButton(&d, 1025));
        EXPECT_TRUE(plat::ClickButton(&d, 1003));
    });
    ASSERT_TRUE(Press(1001)); // Airport, at once
    double fastest = 0.0, highest = 0.0;
    for (int quarter = 0; quarter < 4 * 20; ++quarter) {
        Run(0.25);
        fastest = std::max(fastest, sim->Get(TrueAirspeed) * kKnotsPerMetrePerSecond);
        highest = std::max(highest, sim->Get(Altitude) - sim->Get(TerrainElevation));
        ASSERT_EQ(sim->Get(OnGroundLeft) + sim->Get(OnGroundRight) + sim->Get(OnGroundNose), 3)
            << quarter / 4.0 << " s after Airport: " << AltitudeFeet() << " ft, "
            << sim->Get(TrueAirspeed) * kKnotsPerMetrePerSecond << " kt";
    }
    Trace();
    trace << "at the LFPG gate: fastest " << fastest << " kt, highest " << highest << " m above the ground\n";
    EXPECT_NEAR(sim->Get(Latitude), next.originLatitude, 0.05);
    EXPECT_LT(fastest, 5.0);
    EXPECT_LT(sim->Get(TrueAirspeed) * kKnotsPerMetrePerSecond, 0.5) << "at rest";
    EXPECT_NEAR(highest, A320AircraftModel::GetHeightOnGear(), 0.5) << "on its gear";
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(sim->Get(FmgsPhase), 1) << "preflight";
    ExpectTheAutoflightOfAGate("at the LFPG gate");
    std::printf("lesson loaded at LSZH, CONTINUE, Airport LFPG at once: at the gate, at most %.1f kt and %.2f m "
                "above the ground\n",
                fastest, highest);
    ASSERT_NO_FATAL_FAILURE(PrepareTakeOffAndClimb(next, "after the lesson, CONTINUE and Airport LFPG at once"));
}

// The pilot presses "Take Off" at the EGLL gate with the flight to LFPG
// prepared, and 10 s into the roll changes their mind: "Airport", LFPG,
// "Initialise A/C Position". The take-off stops there: the aircraft stands
// at the LFPG gate at rest, the take-off pilot off the controls, the thrust
// at idle and the levers and brakes of a parked aircraft, with the autoflight
// of a gate; the next flight, prepared there, takes off from 26R and is
// flown to its touchdown at LSZH. Before, the take-off went on from the LFPG
// gate at the speed the roll had reached, or the aircraft rolled on from the
// gate at 7 to 17 kt on the thrust still spooling down.
TEST_F(FlightAfterALanding, TakeOffStoppedByAirportTenSecondsIntoTheRollThenFliesFromLfpgToLszh)
{
    const FlightCase first = EgllToLfpgOnTheCompanyRoute(kReadmeRunway.c_str(), "", "KOPO1W", "09L", "FL290", 29000);
    // LFPG to LSZH as the landing flights of this file fly it, with their bounds.
    FlightCase next = LfpgToLszhOnTheCompanyRoute();
    next.efobShare = 0.13;
    next.flightTimeShare = 0.035;
    tableRow.flight = "EgllRollStoppedByAirportThenLfpgLszh";
    tableRow.route = "EGLL-LFPG given up, then LFPG-LSZH";
    tableRow.procedures = first.departureRunway + " rolling 10 s, Airport LFPG, " + next.departureRunway + " " +
                          next.sid + ", " + next.star + " " + next.approach;
    ASSERT_NO_FATAL_FAILURE(PrepareFlight(first));
    const auto groundKnots = [&] {
        return std::hypot(sim->Get(NorthSpeed), sim->Get(EastSpeed)) / kMetresPerSecondPerKnot;
    };
    ASSERT_TRUE(Press(1006)); // Take Off
    Run(10.0);
    Trace();
    const double rolling = groundKnots();
    trace << "10 s into the roll: " << rolling << " kt, levers " << sim->Get(ThrustLeverAngles[0]) << "\n";
    ASSERT_EQ(sim->Get(OnGroundLeft), 1);
    ASSERT_GT(rolling, 15.0) << "rolling";

    // "Airport": LFPG, at the gate, at once.
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::TypeText(&d, 1024, next.origin));
        EXPECT_TRUE(plat::ClickButton(&d, 1025));
        EXPECT_TRUE(plat::ClickButton(&d, 1003));
    });
    ASSERT_TRUE(Press(1001));
    // The first step moves it to the gate, the second brings it to rest
    // there: the frame of the two is the first the pilot sees.
    Run(kDt);
    double fastest = 0.0;
    for (int step = 0; step < 30 * 60; ++step) {
        Run(kDt);
        fastest = std::max(fastest, groundKnots());
        ASSERT_EQ(sim->Get(OnGroundLeft) + sim->Get(OnGroundRight) + sim->Get(OnGroundNose), 3)
            << step / 60.0 << " s after Airport: " << AltitudeFeet() << " ft";
        ASSERT_LT(groundKnots(), 1.0) << step / 60.0 << " s after Airport";
    }
    Trace();
    trace << "at the LFPG gate: fastest " << fastest << " kt in the 30 s after Airport\n";
    EXPECT_NEAR(sim->Get(Latitude), next.originLatitude, 0.05);
    EXPECT_EQ(sim->Get(ThrustLeverAngles[0]), 0.0);
    EXPECT_EQ(sim->Get(ThrustLeverAngles[1]), 0.0);
    EXPECT_EQ(sim->Get(GearLeverUp), 0);
    EXPECT_EQ(sim->Get(FlapLever[0]), 1) << "flaps up";
    EXPECT_EQ(sim->Get(ParkingBrake), 1);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_LT(sim->Record(EngineRecords[i]).n1, 22.5) << "engine " << i + 1 << " at idle";
    EXPECT_EQ(dlg->GetTakeOffState(), 1) << "holding on the ground";
    EXPECT_EQ(dlg->GetTakeOffPilot().GetMode(), 0);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(sim->Get(FmgsPhase), 1) << "preflight";
    EXPECT_LT(CasKnots(), 1.0);
    ExpectTheAutoflightOfAGate("at the LFPG gate, the roll at EGLL stopped");
    std::printf("Take Off at EGLL, 10 s into the roll (%.1f kt) Airport LFPG: at the gate, at most %.2f kt in the "
                "30 s after\n",
                rolling, fastest);
    // Prepared at the gate, "Take Off", and flown to the touchdown.
    ASSERT_NO_FATAL_FAILURE(FlyWholeFlight(next));
    std::printf("after the roll at EGLL stopped by Airport LFPG: LFPG %s to LSZH %s, landed\n",
                next.departureRunway.c_str(), next.landingRunway.c_str());
}

} // namespace
