// The instructor's controls of the main dialog: the lever panels, the brakes,
// the take-off automation and its simulated pilot, and the phases of flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "DialogFixture.h"
#include "common/DepartureRunway.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Controls.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/System.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/PhaseOfFlight.h"
#include "trainer/AirportInit.h"
#include "trainer/KestroDlg.h"

namespace {

// One step of the model at sixty to the second. Loops that run the model write their length as
// seconds times 60, so 10 * 60 steps are ten simulated seconds.
constexpr double kDt = 1.0 / 60.0;

// Tests built on this fixture work the dialog from two sides: they press controls by number
// through the platform driver, or write simulator fields and call one step of the dialog, then
// read fields and check boxes back. Answers to message boxes and scripts for modal dialogs have to
// be queued before the click that brings them up, because the click returns only once the modal
// dialog is over.
struct ControlsFixture : RunningDialogFixture {
    ControlsFixture() : RunningDialogFixture("TrainerControlsTest", true) {}
    bool Checked(int id) const { return dlg->IsDlgButtonChecked(id) != 0; }
    // The lever position is the index of the one byte that is set, or -1 when none is. With two
    // set, say 1 and 3, the expectation inside fails the test and the higher index, 3, comes back.
    // A plain call therefore also checks that moving the lever cleared the old position.
    int FlapLeverSet() const
    {
        int set = -1;
        for (uint32_t i = 0; i < 5; ++i)
            if (sim->Get(FlapLever[i]) != 0) {
                EXPECT_EQ(set, -1) << "two flap lever bytes";
                set = static_cast<int>(i);
            }
        return set;
    }
    // A flight plan from EGLL: its first point is the departure.
    void SetDeparture()
    {
        CRouteManager& route = dlg->GetAircraftModel().GetDualFmc()->GetActiveRoute();
        // A second call leaves the plan alone, so a test may call this in each round of a loop
        // without adding the origin and destination again.
        if (route.GetNumberOfWayPoints() > 0)
            return;
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        SetDepartureRunway(route, kEgll09l);
        // A fatal assertion needs a function that returns nothing, and on failure it leaves only
        // this helper: the calling test is marked failed but goes on.
        ASSERT_TRUE(dlg->GetAircraftModel().HasDepartureRunway());
    }
};

TEST_F(ControlsFixture, StartsParkedWithTheBrakesOnAndTheLeversAtRest)
{
    EXPECT_EQ(sim->Get(ParkingBrake), 1);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    // The take-off states as the tests below drive them: 1 waits, 2 is a take-off asked for and
    // not yet begun, 3 is the roll and climb under the simulated pilot, and 4 follows when an
    // autopilot has taken over.
    EXPECT_EQ(dlg->GetTakeOffState(), 1);
    EXPECT_EQ(FlapLeverSet(), 0);
    // The flap boxes lie in the order of the lever bytes, so number minus 1059 is the position:
    // 1059 for 0 here, and 1061, 1062 and 1063 for 2, 3 and 4 in the tests below.
    EXPECT_TRUE(Checked(1059));
    EXPECT_TRUE(Checked(1069)); // idle
    EXPECT_TRUE(Checked(1071)); // gear down
    EXPECT_TRUE(Checked(1064)); // speed brake in
    EXPECT_EQ(sim->Get(SpeedBrakeLever), 1);
}

TEST_F(ControlsFixture, ThrustPanelFollowsTheLeverValue)
{
    struct Case {
        double value;
        int box;
    };
    // The values sit close to the limits between boxes: 79.9 still shows 1068 while 80.0 shows
    // 1067, and -10.0 shows 1069 while -10.5 shows 1066. Box 1066 thus stands for both ends of the
    // travel, 97.0 as well as anything beyond -10 tested here.
    for (Case c : {Case{80.0, 1067}, Case{97.0, 1066}, Case{-10.0, 1069}, Case{-10.5, 1066}, Case{79.9, 1068},
                   Case{1.9, 1069}, Case{91.5, 1067}}) {
        // The first lever alone is moved, and the boxes have to follow it.
        sim->Set(ThrustLeverAngles[0], c.value);
        dlg->FollowLevers();
        // Checking all four boxes against the expected one also proves that the box of the
        // previous case was cleared.
        for (int id : {1066, 1067, 1068, 1069})
            EXPECT_EQ(Checked(id), id == c.box) << c.value << " box " << id;
    }
}

TEST_F(ControlsFixture, LeverButtonsMoveTheLevers)
{
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1061));
    EXPECT_EQ(FlapLeverSet(), 2);
    // Pressed straight after position 2, so byte 2 has to be cleared as byte 4 is set;
    // FlapLeverSet fails if both stay.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1063));
    EXPECT_EQ(FlapLeverSet(), 4);
    dlg->FollowLevers();
    EXPECT_TRUE(Checked(1063));
    EXPECT_FALSE(Checked(1061));

    // One button moves both thrust levers. The value it sets falls in the range of its own box, as
    // 79.5 does for 1068, so a later pass of FollowLevers does not show a different box from the
    // one pressed.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1066));
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 97.5);
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[1]), 97.5);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1068));
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[1]), 79.5);

    // The gear button has to write three fields that agree: the lever up, the gear up, and the
    // gear no longer down.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1070));
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
    EXPECT_EQ(sim->Get(GearUp), 1);
    EXPECT_EQ(sim->Get(GearDown), 0);

    // Without the external flight-controls program the dialog owns the speed brake.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1065));
    // The lever field is read after a pass of FollowLevers, not straight after the click. It holds
    // 3 when extended and 1 when in.
    dlg->FollowLevers();
    EXPECT_EQ(sim->Get(SpeedBrakeLever), 3);
    EXPECT_TRUE(dlg->IsSpeedBrakeExtended());
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1064));
    dlg->FollowLevers();
    EXPECT_EQ(sim->Get(SpeedBrakeLever), 1);
}

TEST_F(ControlsFixture, TwoFlapBytesShowTheHigherPosition)
{
    // Byte 0, set since the start, is not cleared either, so the panel has to pick the highest
    // position it finds, 3, which is box 1062. FlapLeverSet is not used here, as it would fail on
    // more than one byte.
    sim->Set(FlapLever[1], uint8_t{1});
    sim->Set(FlapLever[3], uint8_t{1});
    dlg->FollowLevers();
    EXPECT_EQ(dlg->GetShownFlapPosition(), 3);
    EXPECT_TRUE(Checked(1062));
}

// Take Off lines the aircraft up on the plan's departure runway, wherever the
// gate is; before one is chosen on DEPARTURES the plan starts at the
// airport's reference point, between the runways and on none of their
// courses: it says so and leaves the aircraft standing at the gate.
struct TakeOffCase {
    const char* airport;
    const char* destination;
    // Gives the expected threshold and course, and its name becomes part of the test's name.
    DepartureRunway runway;
};
// The parameter interface adds GetParam to a fixture that is already a test class, so the helpers
// of ControlsFixture stay at hand.
struct TakeOffAtAirport : ControlsFixture, ::testing::WithParamInterface<TakeOffCase> {};

TEST_P(TakeOffAtAirport, LinesUpOnTheDepartureRunwayOrSaysWhyNot)
{
    const TakeOffCase& c = GetParam();
    // Runs inside the click on 1001 below: the code is typed, looked up with 1025, and the
    // aircraft placed with 1003.
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::TypeText(&d, 1024, c.airport));
        EXPECT_TRUE(plat::ClickButton(&d, 1025));
        EXPECT_TRUE(plat::ClickButton(&d, 1003));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
    // Ten seconds for the placement to take effect and the aircraft to settle, so that the
    // position noted further down is one at rest.
    for (int i = 0; i < 10 * 60; ++i)
        dlg->DoModelStep(kDt);
    CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
    CRouteManager& route = fmc.GetActiveRoute();
    // Origin and destination are entered but no departure runway, which is the condition the first
    // half of the test is about.
    route.AddOriginWayPoint(c.airport);
    route.AddDestinationWayPoint(c.destination);
    FmcSharedData& d = fmc.GetActiveData();
    // The take-off speeds go in through the flight management data, and the second of steps that
    // follows carries them to the simulator field. The assertion on V2 after it makes sure that a
    // missing V2, which has a message of its own, cannot be the reason for the refusal.
    d.V1 = 140;
    d.Vr = 145;
    d.V2 = 150;
    d.V1Entered = d.VrEntered = d.V2Entered = true;
    for (int i = 0; i < 60; ++i)
        dlg->DoModelStep(kDt);
    ASSERT_GT(sim->Get(FmV2), 10.0);
    const double latitude = sim->Get(Latitude), longitude = sim->Get(Longitude), heading = sim->Get(Heading);
    // A rough distance in plain degrees, with longitude not shortened for latitude. It only has to
    // show that the gate is clearly away from the threshold: 0.003 degrees of latitude is about
    // 330 m, far more than the tolerance of the line-up check below, which would otherwise pass
    // without any move.
    const double fromRunway = std::hypot(latitude - c.runway.latitude, longitude - c.runway.longitude);
    ASSERT_GT(fromRunway, 0.003) << "the gate is off the runway";

    plat::ScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    for (int i = 0; i < 5 * 60; ++i)
        dlg->DoModelStep(kDt);
    // One box after 300 steps: the refusal puts the automation back to waiting, so the message is
    // not raised again on the following steps.
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // that the text begins with these words. The same form is used in the tests below.
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text.rfind("MCDU Departure runway not known", 0), 0u);
    EXPECT_EQ(dlg->GetTakeOffState(), 1);
    // A millionth of a degree is about a tenth of a metre, so even a small shift of the aircraft
    // would show.
    EXPECT_NEAR(sim->Get(Latitude), latitude, 1e-6);
    EXPECT_NEAR(sim->Get(Longitude), longitude, 1e-6);
    EXPECT_NEAR(sim->Get(Heading), heading, 0.01);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    EXPECT_EQ(FlapLeverSet(), 0) << "the flaps left as they were";

    // The runway chosen: lined up on its threshold and its course.
    SetDepartureRunway(route, c.runway);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    // Half a second is enough for the line-up and well short of the three seconds the simulated
    // pilot waits before it sets thrust, so the aircraft is still at the threshold when its
    // position is compared.
    for (int i = 0; i < 30; ++i)
        dlg->DoModelStep(kDt);
    // The record was not cleared since the refusal, so a count still at 1 means that nothing new
    // was shown.
    EXPECT_EQ(plat::ShownMessageBoxes().size(), 1u) << "no second message";
    EXPECT_EQ(dlg->GetTakeOffState(), 3);
    EXPECT_NEAR(sim->Get(Latitude), c.runway.latitude, 2e-4);
    EXPECT_NEAR(sim->Get(Longitude), c.runway.longitude, 3e-4);
    // The remainder brings the difference into -180 to 180 degrees: a heading of 359.5 on a course
    // of 0.5 gives -1.0 and passes, where a plain difference of 359 would not.
    EXPECT_NEAR(std::remainder(sim->Get(Heading) - c.runway.courseDegrees, 360.0), 0.0, 2.0);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Airports, TakeOffAtAirport,
                         ::testing::Values(TakeOffCase{"EGLL", "LFPG", kEgll09l}, TakeOffCase{"EGLL", "LFPG", kEgll27r},
                                           TakeOffCase{"LFPG", "EGLL", kLfpg26r}),
                         [](const ::testing::TestParamInfo<TakeOffCase>& info) {
                             // Names of test instances must differ, and two of the cases share the
                             // airport EGLL, so the runway's name is used.
                             return std::string(info.param.runway.name);
                         });

TEST_F(ControlsFixture, TakeOffWithoutDepartureRunwaySaysSoAndWaits)
{
    plat::ScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    // The click only asks for the take-off by moving to state 2. The check for a runway and the
    // message come with the next step of the automation, which falls back to state 1.
    EXPECT_EQ(dlg->GetTakeOffState(), 2);
    dlg->StepTakeOffAutomation(kDt);
    EXPECT_EQ(dlg->GetTakeOffState(), 1);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::AircraftAtTakeoff");
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text.rfind("MCDU Departure runway not known", 0), 0u);
}

TEST_F(ControlsFixture, TakeOffWithoutV2SaysSo)
{
    // The runway has to be there first, since without one the step stops with the runway message
    // instead of the one about V2.
    SetDeparture();
    sim->Set(FmV2, 0.0);
    plat::ScriptMessageBoxAnswers({IDOK});
    dlg->SetTakeOffState(2);
    dlg->StepTakeOffAutomation(kDt);
    EXPECT_EQ(dlg->GetTakeOffState(), 1);
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text.rfind("V2 speed not known", 0), 0u);
}

TEST_F(ControlsFixture, TakeOffStartsOnTheRunwayWithFlapsByWeight)
{
    struct Case {
        double gross;
        int flap;
    };
    // The limit belongs to the lighter side: 55000 still takes flap 1, and one more takes flap 2.
    // The light case at the end follows a heavy one, so the lever has to come back from 2 to 1 as
    // well.
    for (Case c : {Case{55000.0, 1}, Case{55001.0, 2}, Case{70000.0, 2}, Case{45000.0, 1}}) {
        SetDeparture();
        sim->Set(FmV2, 75.0);
        sim->Set(GrossWeight, c.gross);
        dlg->SetTakeOffState(2);
        dlg->StepTakeOffAutomation(kDt);
        EXPECT_EQ(dlg->GetTakeOffState(), 3) << c.gross;
        EXPECT_EQ(FlapLeverSet(), c.flap) << c.gross;
        EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 0.0);
        EXPECT_EQ(sim->Get(ParkingBrake), 0);
        // The pilot took mode 2 and starts the take-off (mode 3).
        EXPECT_EQ(dlg->GetTakeOffPilot().GetMode(), 3);
        // The flag is cleared by hand because no model step runs here to do it. Without that, the
        // 1 seen in the next round could be left over from this one.
        EXPECT_EQ(sim->Get(GroundReposition), 1);
        sim->Set(GroundReposition, uint8_t{0});
    }
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
}

TEST_F(ControlsFixture, TakeOffRollRaisesGearAndFlapsByHeightAndSpeed)
{
    struct Case {
        double height, knots;
        bool gearUp;
        int flap;
    };
    // The rows build on each other. At 25.0 and 190.0 nothing moves; at 25.1 and 190.1 the gear
    // comes up and the flaps go from 2 to 1; 210.0 keeps flap 1 and 210.1 brings 0. The last row
    // slows to 150 knots and the flaps stay at 0, while the gear still comes up, so height and not
    // speed decides on the gear.
    for (Case c : {Case{25.0, 190.0, false, 2}, Case{25.1, 190.1, true, 1}, Case{30.0, 210.0, true, 1},
                   Case{40.0, 210.1, true, 0}, Case{50.0, 150.0, true, 0}}) {
        dlg->SetTakeOffState(3);
        // The gear is put down again for each row, but the flaps only for the first, so their
        // retraction carries on from row to row.
        dlg->SetGearLever(false);
        if (c.knots == 190.0)
            dlg->SetFlapLever(2);
        sim->Set(HeightAboveTerrain, c.height);
        // The field holds metres per second, while the limits are in knots.
        sim->Set(TrueAirspeed, c.knots * kMetresPerSecondPerKnot);
        dlg->StepTakeOffAutomation(kDt);
        EXPECT_EQ(sim->Get(GearLeverUp) != 0, c.gearUp) << c.height;
        EXPECT_EQ(FlapLeverSet(), c.flap) << c.knots;
    }
}

TEST_F(ControlsFixture, AnEngagedAutopilotReleasesThePilot)
{
    for (int state : {1, 2, 3, 5}) {
        dlg->SetTakeOffState(state);
        // A mode other than 0, so that the fall to 0 checked below can only come from the release.
        dlg->GetTakeOffPilot().SetMode(5);
        sim->Set(AutopilotEngaged2, uint8_t{1});
        plat::ScriptMessageBoxAnswers({IDOK}); // state 2 without a runway
        dlg->StepTakeOffAutomation(kDt);
        EXPECT_EQ(dlg->GetTakeOffState(), 4) << state;
        EXPECT_EQ(dlg->GetTakeOffPilot().GetMode(), 0) << state;
        // Disengaged again, so that the next round starts from a released autopilot and a new
        // state.
        sim->Set(AutopilotEngaged2, uint8_t{0});
    }
}

TEST_F(ControlsFixture, BrakesComeOnAfter501StepsRollingAfterRelease)
{
    // State 4 is where an engaged autopilot leaves the automation. The brakes are released and a
    // main wheel is on the ground, as after a landing.
    dlg->SetTakeOffState(4);
    dlg->SetWheelBrakes(false);
    sim->Set(OnGroundLeft, uint8_t{1});
    // The delay is counted in calls: after 500 the brakes are still off, and the next one puts
    // them on and leaves the pilot armed for another take-off. At this step length that is a
    // little over eight seconds.
    for (int i = 0; i < 500; ++i)
        dlg->StepTakeOffAutomation(kDt);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 0.0);
    dlg->StepTakeOffAutomation(kDt);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    EXPECT_TRUE(dlg->GetTakeOffPilot().IsArmed());
}

TEST_F(ControlsFixture, WaitingStateRestoresTheGroundWhenLifted)
{
    dlg->SetTakeOffState(1);
    dlg->SetWheelBrakes(false);
    dlg->SetGearLever(true);
    // Brakes, gear lever and ground contact are all put wrong beforehand, and a single step in the
    // waiting state has to correct them. It also leaves the sea level pressure at 101325 Pa, the
    // standard atmosphere.
    sim->Set(OnGroundLeft, uint8_t{0});
    dlg->StepTakeOffAutomation(kDt);
    EXPECT_EQ(sim->Get(OnGroundLeft), 1);
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    EXPECT_EQ(sim->Get(GearLeverUp), 0);
    EXPECT_DOUBLE_EQ(sim->Get(SeaLevelPressure), 101325.0);
}

TEST_F(ControlsFixture, BrakesButtonTogglesAtHalf)
{
    ASSERT_TRUE(dlg->GetDlgItem(1013));
    // Exactly half counts as released, so the first press goes to full braking and the second back
    // to none.
    sim->Set(WheelBrakeDemand, 0.5);
    dlg->OnBrakes();
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    dlg->OnBrakes();
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 0.0);
}

TEST_F(ControlsFixture, SpeedUpOnlyInCruise)
{
    // Phase 4 is the cruise, and 3 further down is the climb before it. The button switches
    // between five times speed and normal speed, and its check mark has to agree with the field
    // after each press.
    sim->Set(FmgsPhase, int32_t{4});
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1110));
    EXPECT_DOUBLE_EQ(sim->Get(TimeAcceleration), 5.0);
    EXPECT_TRUE(Checked(1110));
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1110));
    EXPECT_DOUBLE_EQ(sim->Get(TimeAcceleration), 1.0);
    EXPECT_FALSE(Checked(1110));
    sim->Set(FmgsPhase, int32_t{3});
    plat::ScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1110));
    EXPECT_DOUBLE_EQ(sim->Get(TimeAcceleration), 1.0);
    // Besides the message, the refused press has to leave the box unchecked; otherwise the panel
    // would claim a speed-up that is not running.
    EXPECT_FALSE(Checked(1110));
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].text, "Speed Up functions only in the Cruise Phase");
}

TEST_F(ControlsFixture, LbsCheckedMeansPounds)
{
    ASSERT_EQ(sim->Get(OptUnitsKg), 1);
    // The box and the field run opposite ways: checked means pounds, and the field is 1 for
    // kilograms.
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1081));
    EXPECT_EQ(sim->Get(OptUnitsKg), 0);
    EXPECT_TRUE(Checked(1081));
}

// Reads a control's text as a copy. The modal scripts call it while their dialog is still open and
// keep the result for checks after the click has returned.
std::string Text(CWnd& dialog, int id)
{
    std::string text;
    dialog.GetDlgItemText(id, text);
    return text;
}

TEST_F(ControlsFixture, FuelDialogShowsFuelRangeAndWeights)
{
    std::string fob, litres, km, nm, zfw, warning, warningBelow, cg;
    plat::ScriptNextModal([&](CDialog& d) {
        // Read before any slider is moved, so this is the centre of gravity the dialog opened
        // with.
        cg = Text(d, 1024);
        EXPECT_TRUE(plat::DragSlider(&d, 1017, 100));
        EXPECT_TRUE(plat::DragSlider(&d, 1016, 100));
        fob = Text(d, 1018);
        litres = Text(d, 1019);
        km = Text(d, 1020);
        nm = Text(d, 1021);
        zfw = Text(d, 1025);
        warning = Text(d, 1028);
        // 89357 kg gross is not above the ramp weight.
        EXPECT_TRUE(plat::DragSlider(&d, 1016, 0));
        warningBelow = Text(d, 1028);
        EXPECT_TRUE(plat::DragSlider(&d, 1016, 100));
        EXPECT_TRUE(plat::ClickButton(&d, 1031));
        EXPECT_TRUE(plat::ClickButton(&d, IDOK));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
    // A full fuel slider is 19087 kg, shown as 19.1. With 23.0 thousand litres beside it, that
    // makes about 0.83 kg to the litre.
    EXPECT_EQ(fob, " 19.1 Tons");
    EXPECT_EQ(litres, "23.0 kilo Litres");
    EXPECT_EQ(km, "6095 km");
    EXPECT_EQ(nm, "3292 nm");
    EXPECT_EQ(zfw, " 73.5 Tons");
    EXPECT_EQ(warning, "Above Max Ramp Weight");
    // No warning is a single space, not an empty text.
    EXPECT_EQ(warningBelow, " ");
    // The aircraft's centre of gravity as its weight and balance computer has it.
    EXPECT_EQ(cg, "35.0 %MAC");
    EXPECT_EQ(Text(*dlg, 1031), "FUEL FRZ");
    // The fuel reaches the simulator through entry 7 of the set-value table, in kilograms and
    // unrounded, with its flag raised.
    const SimSetValueEntry& fuel = sim->Record(SetValueEntries[7]);
    EXPECT_EQ(fuel.flag, 1);
    EXPECT_DOUBLE_EQ(fuel.value, 19087.0);
}

TEST_F(ControlsFixture, FuelDialogCancelLeavesTheFreeze)
{
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1031));
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    const std::string before = Text(*dlg, 1031);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
    EXPECT_EQ(Text(*dlg, 1031), before);
    // If the freeze were already on before the dialog opened, the comparison above would not show
    // that Cancel kept it out.
    EXPECT_NE(before, "FUEL FRZ");
}

TEST_F(ControlsFixture, FuelDialogInPoundsKeepsTheWordTons)
{
    // Set before the dialog opens, so that its texts are in pounds from the start.
    sim->Set(OptUnitsKg, uint8_t{0});
    std::string fob;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::DragSlider(&d, 1017, 52)); // 9925 kg
        fob = Text(d, 1018);
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
    // 52 percent of 19087 kg is 9925 kg, or about 21881 lb. The text shows this in thousands of
    // pounds, 21.9, with the unit word unchanged.
    EXPECT_EQ(fob, " 21.9 Tons");
}

// A click on a slider's handle lets it go where it stood: the fuel and the
// zero-fuel weight stay as they were, not the whole percent below them.
TEST_F(ControlsFixture, SliderLetGoWhereItStoodChangesNothing)
{
    const double fuelBefore = sim->Get(FuelOnBoard);
    const double zfwBefore = dlg->GetAircraftModel().GetZeroFuelWeight();
    std::string fobShown, fobAfter, zfwShown, zfwAfter;
    plat::ScriptNextModal([&](CDialog& d) {
        CSliderCtrl* fuel = dynamic_cast<CSliderCtrl*>(d.GetDlgItem(1017));
        CSliderCtrl* weight = dynamic_cast<CSliderCtrl*>(d.GetDlgItem(1016));
        ASSERT_TRUE(fuel && weight);
        fobShown = Text(d, 1018);
        zfwShown = Text(d, 1030);
        // The handle is dropped at the whole percent it already shows. Recomputing from that
        // percent would lose weight: 10000 kg of fuel is 52.4 percent, the handle stands at 52,
        // and 52 percent is 9925 kg.
        EXPECT_TRUE(plat::DragSlider(&d, 1017, fuel->GetPos()));
        EXPECT_TRUE(plat::DragSlider(&d, 1016, weight->GetPos()));
        fobAfter = Text(d, 1018);
        zfwAfter = Text(d, 1030);
        EXPECT_TRUE(plat::ClickButton(&d, IDOK));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
    EXPECT_EQ(fobAfter, fobShown);
    EXPECT_EQ(zfwAfter, zfwShown);
    // After OK the fuel entry has to hold the value from before, not one rebuilt from the slider.
    // The shown texts alone, with one decimal, could hide a small loss.
    EXPECT_DOUBLE_EQ(sim->Record(SetValueEntries[7]).value, fuelBefore);
    EXPECT_NEAR(dlg->GetAircraftModel().GetZeroFuelWeight(), zfwBefore, 1.0);
}

// A slider moved with the arrow keys ends its move as the keyboard lets go
// (a scroll end, no mouse release): the fuel follows it all the same.
TEST_F(ControlsFixture, FuelSliderMovedWithTheKeyboardSetsTheFuel)
{
    std::string fob, zfw;
    plat::ScriptNextModal([&](CDialog& d) {
        CSliderCtrl* fuel = dynamic_cast<CSliderCtrl*>(d.GetDlgItem(1017));
        CSliderCtrl* weight = dynamic_cast<CSliderCtrl*>(d.GetDlgItem(1016));
        ASSERT_TRUE(fuel && weight);
        // Setting the position moves the handle but sends no message, so the scroll end that the
        // keyboard would cause is handed to the dialog directly. 26 percent of 19087 kg is 4963
        // kg, shown as 5.0.
        fuel->SetPos(26);
        d.OnHScroll(TB_ENDTRACK, 0, fuel);
        weight->SetPos(0);
        d.OnHScroll(TB_ENDTRACK, 0, weight);
        fob = Text(d, 1018);
        zfw = Text(d, 1030);
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1002));
    EXPECT_EQ(fob, "  5.0 Tons");
    EXPECT_EQ(zfw, " 42.6 Tons");
}

// Help opens the page the ini file names only as a document of the runtime
// folder (the program's), through the desktop's opener with the path as one
// argument; anything else, a program above all, is refused with a message and
// the short demonstration help instead.
TEST_F(ControlsFixture, HelpOpensOnlyAPageOfTheRuntimeFolder)
{
    const std::string folder = plat::ProgramFolder();
    // The process number keeps the page apart from that of another run of the tests in the same
    // folder.
    const std::string page = folder + "HelpTest_" + std::to_string(getpid()) + ".html";
    std::ofstream(page) << "<!DOCTYPE html><title>help</title>";
    const std::string outside = m_folder + "/Help.html";
    std::ofstream(outside) << "<!DOCTYPE html><title>help</title>";
    std::vector<std::vector<std::string>> spawned;
    // Stands in for starting a program: the arguments are kept for the checks, and 0 reports
    // success.
    plat::SetSpawnRecorder([&](const std::vector<std::string>& argv) {
        spawned.push_back(argv);
        return 0;
    });
    struct Case {
        std::string file;
        bool opens;
    };
    // The fifth row leaves the folder and enters it again. For a folder /a/b/ the search skips the
    // closing slash and finds the name b/, which makes /a/b/../b/ followed by the page's own name.
    // It has to open, because the path is judged by where it ends and not by how it is written.
    const Case cases[] = {
        {page, true},
        {page.substr(0, page.size() - 5), false}, // no such file
        {plat::ProgramPath(), false},             // a program beside the trainer
        {outside, false},                         // a page elsewhere
        {folder + "../" + folder.substr(folder.rfind('/', folder.size() - 2) + 1) + page.substr(folder.size()),
         true},                                         // a way round that ends inside
        {folder + "../../" + outside.substr(1), false}, // a way round that ends outside
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        spawned.clear();
        // The counts below are absolute, so both records start empty for each row.
        plat::ClearMessageBoxRecord();
        sim->SetText(HelpFile, c.file.c_str());
        bool demo = false;
        // Only a refusal raises the message and then the demonstration, so only then are an answer
        // and a script queued.
        if (!c.opens) {
            plat::ScriptMessageBoxAnswers({IDOK});
            plat::ScriptNextModal([&](CDialog& d) {
                demo = true;
                d.EndDialog(IDOK);
            });
        }
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1009));
        if (c.opens) {
            ASSERT_EQ(spawned.size(), 1u);
            // The opener gets exactly one argument after its name, the resolved path, even for the
            // row that takes the long way round.
            EXPECT_EQ(spawned[0], (std::vector<std::string>{"xdg-open", std::filesystem::canonical(page).string()}));
            EXPECT_TRUE(plat::ShownMessageBoxes().empty());
        } else {
            EXPECT_TRUE(spawned.empty());
            ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
            EXPECT_NE(plat::ShownMessageBoxes()[0].text.find("cannot be opened"), std::string::npos);
            EXPECT_TRUE(demo);
        }
    }
    plat::ClearModalScripts();
    // The recorder refers to a local list of this test, so it has to be taken out before the test
    // ends.
    plat::SetSpawnRecorder({});
    std::remove(page.c_str());
}

// A help page that no browser shows (the desktop's opener finds none) is
// named, so that the user can open it by hand; the demonstration help follows.
TEST_F(ControlsFixture, HelpNoBrowserShowsNamesItsPage)
{
    const std::string page = plat::ProgramFolder() + "HelpTest_" + std::to_string(getpid()) + ".html";
    std::ofstream(page) << "<!DOCTYPE html><title>help</title>";
    for (int error : {plat::kErrorNoOpener, plat::kErrorOpenerFailed, ENOENT}) {
        SCOPED_TRACE(error);
        // Each round reports a different failure from the opener; all three have to lead to the
        // same advice.
        plat::SetSpawnRecorder([error](const std::vector<std::string>&) { return error; });
        plat::ClearMessageBoxRecord();
        sim->SetText(HelpFile, page.c_str());
        plat::ScriptMessageBoxAnswers({IDOK});
        bool demo = false;
        plat::ScriptNextModal([&](CDialog& d) {
            demo = true;
            d.EndDialog(IDOK);
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1009));
        ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
        const std::string& text = plat::ShownMessageBoxes()[0].text;
        EXPECT_NE(text.find("Open it in a web browser by hand:\n" + page), std::string::npos) << text;
        // The page itself was accepted, so the wording that turns down a wrong file must not
        // appear.
        EXPECT_EQ(text.find("It must be a page"), std::string::npos) << text;
        EXPECT_TRUE(demo);
    }
    plat::ClearModalScripts();
    plat::SetSpawnRecorder({});
    std::remove(page.c_str());
}

// The runtime folder's ini file names the help page, which the build copies
// from data/, and the page covers the panels, the keys, the buttons and the
// first flight.
TEST(HelpPage, TheIniFileNamesAPageOfTheDataFolder)
{
    std::ifstream ini(std::string(KESTRO_DATA_DIR) + "/Kestro.ini");
    std::string line, named;
    while (std::getline(ini, line))
        if (line.rfind("HelpFile", 0) == 0)
            named = line.substr(line.find("..\\") + 3);
    ASSERT_FALSE(named.empty());
    for (char& c : named)
        if (c == '\\')
            c = '/';
    std::ifstream page(std::string(KESTRO_DATA_DIR) + "/" + named);
    ASSERT_TRUE(page.good()) << named;
    const std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* part : {"id=\"panels\"", "id=\"mouse\"", "id=\"buttons\"", "id=\"flight\"", "Page Down",
                             "Backspace", "Reposition", "EGLL/LFPG"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // Each kind of control as it is worked: value knobs by their halves and
    // the wheel, position knobs by the position's label, the switches, the
    // levers beside the buttons, the keys of the drawn keypad (its overfly
    // key reads OVF; it has no space key), both layouts, and the About box.
    for (const char* part : {"<b>left half</b>", "<b>right half</b>", "<b>label of the position</b>", "ADF, OFF or VOR",
                             "right of the trainer's buttons", "OVF, the overfly key", "There is no space key",
                             "Captain's layout", "First officer's layout", "About Kestro...", "names the page file"})
        EXPECT_NE(text.find(part), std::string::npos) << part;
    // Phrases that describe the controls in other words than those required above; the page must
    // contain none of them.
    for (const char* stale : {"SP (space)", "OVFY", "under the buttons)", "left or right half of a knob", "+/-"})
        EXPECT_EQ(text.find(stale), std::string::npos) << stale;
}

TEST_F(ControlsFixture, AirportDialogFindsTheCodeAndPlacesTheAircraft)
{
    std::string name, altitude, runway;
    plat::ScriptNextModal([&](CDialog& d) {
        // Typed in small letters on purpose: the lookup has to find EGLL all the same.
        EXPECT_TRUE(plat::TypeText(&d, 1024, "egll"));
        EXPECT_TRUE(plat::ClickButton(&d, 1025));
        name = Text(d, 1004);
        altitude = Text(d, 1012);
        runway = Text(d, 1013);
        EXPECT_TRUE(plat::ClickButton(&d, 1003));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(altitude.rfind("Altitude ", 0), 0u);
    EXPECT_EQ(runway.rfind("RNWY: ", 0), 0u);
    // Latitude (type 3) of EGLL handed to the simulation manager.
    bool found = false;
    // The whole table is searched for a raised entry with a value in the band around the airport's
    // latitude, 51.4775, so the check does not depend on which slot is used.
    for (uint32_t i = 0; i < 16; ++i) {
        const SimSetValueEntry& e = sim->Record(SetValueEntries[i]);
        if (e.flag && e.value > 51.4 && e.value < 51.5)
            found = true;
    }
    EXPECT_TRUE(found);
}

// Enter in the ICAO field looks the code up, as the button beside it does,
// and leaves the dialog open with the airport shown; from the region list it
// closes nothing either. Two airports, so that no one code is rehearsed.
TEST_F(ControlsFixture, AirportDialogEnterTakesTheTypedCode)
{
    for (const auto& [code, latitude] : {std::pair{"EGLL", 51.4775}, std::pair{"lszh", 47.4647}}) {
        SCOPED_TRACE(code);
        std::string name;
        bool openAfterEnter = false, openAfterListEnter = false;
        // The code is copied into the script by name, since before C++20 a lambda cannot capture a
        // structured binding directly.
        plat::ScriptNextModal([&, code = code](CDialog& d) {
            EXPECT_TRUE(plat::TypeText(&d, 1024, code));
            EXPECT_TRUE(plat::PressEnterIn(&d, 1024));
            openAfterEnter = d.IsModalRunning();
            name = Text(d, 1004);
            EXPECT_TRUE(plat::ClickButton(&d, 1007)); // Europe
            EXPECT_TRUE(plat::PressEnterIn(&d, 1002));
            openAfterListEnter = d.IsModalRunning();
            // Typed and entered once more after the visit to the region list, so that the airport
            // placed by 1003 is this code whatever the list had selected.
            EXPECT_TRUE(plat::TypeText(&d, 1024, code));
            EXPECT_TRUE(plat::PressEnterIn(&d, 1024));
            EXPECT_TRUE(plat::ClickButton(&d, 1003));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
        EXPECT_TRUE(openAfterEnter);
        EXPECT_TRUE(openAfterListEnter);
        EXPECT_FALSE(name.empty());
        bool placed = false;
        for (uint32_t i = 0; i < 16; ++i) {
            const SimSetValueEntry& e = sim->Record(SetValueEntries[i]);
            // A hundredth of a degree is about a kilometre. The two airports lie four degrees of
            // latitude apart, so an entry left from the first round cannot pass for the second.
            placed = placed || (e.flag && std::fabs(e.value - latitude) < 0.01);
        }
        EXPECT_TRUE(placed);
    }
}

// Placed at the chosen airport the aircraft rests on its gear at once: the
// load factor stays near one g while the gear takes the weight (the legs at
// the weight data's aft centre of gravity, 35 %, settle within a fifth of a
// g and a little), never the jolt of a gear pushed in by a placement too low.
TEST_F(ControlsFixture, AirportPlacementRestsTheAircraftOnItsGear)
{
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::TypeText(&d, 1024, "LSZH"));
        EXPECT_TRUE(plat::ClickButton(&d, 1025));
        EXPECT_TRUE(plat::ClickButton(&d, 1003));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
    double lowest = 1.0, highest = 1.0;
    // Ten seconds, with the extremes taken after each step: a jolt lasts only a few steps and
    // would not show in the final value.
    for (int i = 0; i < 600; ++i) {
        dlg->DoModelStep(kDt);
        const double nz = sim->Record(MotionSummary).normalLoadFactor;
        lowest = std::min(lowest, nz);
        highest = std::max(highest, nz);
    }
    EXPECT_NEAR(sim->Get(Latitude), 47.46, 0.05);
    EXPECT_GT(lowest, 0.8);
    EXPECT_LT(highest, 1.25);
    EXPECT_EQ(sim->Get(OnGroundLeft), 1);
    // The height above the terrain has to agree with the model's own figure for standing on its
    // gear, so the aircraft neither hangs above the ground nor sits in it.
    EXPECT_NEAR(sim->Get(Altitude) - sim->Get(TerrainElevation), A320AircraftModel::GetHeightOnGear(), 0.25);
}

TEST_F(ControlsFixture, AirportRegionsByFirstLetter)
{
    CAirportInit airport;
    struct Case {
        int region;
        const char* ident;
        bool in;
    };
    // Region 1 takes codes that begin with E and refuses X; the same EGLL is refused by regions 3
    // and 7.
    for (Case c : {Case{1, "EGLL", true}, Case{3, "EGLL", false}, Case{1, "XGLL", false}, Case{7, "EGLL", false}})
        EXPECT_EQ(airport.IsAirportInRegion(c.region, c.ident), c.in) << c.region << c.ident;
    // The ampersand is doubled because control texts treat a single one as the mark of a shortcut
    // letter and show a pair as one.
    EXPECT_STREQ(CAirportInit::RegionName(5), "Middle East && Russia");
}

TEST_F(ControlsFixture, HelpWithoutItsFileExplainsAndShowsTheDemonstration)
{
    plat::ScriptMessageBoxAnswers({IDOK});
    std::string pilot;
    plat::ScriptNextModal([&](CDialog& d) {
        // The demonstration's text is read before OK closes it. The message box comes first and
        // has its answer queued above.
        pilot = Text(d, 1084);
        EXPECT_TRUE(plat::ClickButton(&d, IDOK));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1009));
    EXPECT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(pilot.rfind("By pressing the TakeOff button", 0), 0u);
}

// --- Phases of flight, headless -------------------------------------------

struct PhaseFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    // Works on the block above through the pointer given to its constructor. Being declared after
    // the block, it is destroyed first.
    std::unique_ptr<CPhaseOfFlight> phases;
    void SetUp() override
    {
        // The block is cleared and given its aircraft type before the phase logic is built on it.
        // One test calls this again for each of its rows to start from nothing.
        sim->Clear();
        sim->Set(AircraftType, 10);
        phases = std::make_unique<CPhaseOfFlight>(sim.get());
    }
    void Run(double seconds)
    {
        // Steps of a fifteenth of a second, the first at time zero, so even the shortest run makes
        // one step: 0.01 s is exactly one, and 0.1 s is two.
        for (double t = 0.0; t < seconds; t += 4 * kDt)
            phases->Step(4 * kDt);
    }
    void EnginesOnTheGround()
    {
        sim->Set(OnGroundLeft, uint8_t{1});
        sim->Set(OnGroundRight, uint8_t{1});
        sim->Set(Engine1Running, uint8_t{1});
        sim->Set(Engine2Running, uint8_t{1});
        sim->Set(Engine1N1, 20.0);
        sim->Set(Engine2N1, 20.0);
        // An electrical bus has to be powered for the ECAM phases to advance; without it they go
        // to 11, as a test below shows.
        sim->Record(ElectricalBuses12[0]).powered = 1;
    }
};

TEST_F(PhaseFixture, TaxiThenTakeOffWinsByOrder)
{
    EnginesOnTheGround();
    sim->Set(TrueAirspeed, 40.0 * kMetresPerSecondPerKnot);
    Run(11.0);
    EXPECT_EQ(sim->Get(GeneralPhase), 2);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 2);
    // Only the thrust changes. The aircraft is still on the ground at 40 knots with both engines
    // running, as for taxi, yet take-off has to win.
    sim->Set(ThrustLeverAngles[0], 85.0);
    sim->Set(ThrustLeverAngles[1], 85.0);
    Run(0.1);
    EXPECT_EQ(sim->Get(GeneralPhase), 3);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 3);
}

TEST_F(PhaseFixture, ParkedWithTheParkingBrakeAndNoEngines)
{
    sim->Set(OnGroundLeft, uint8_t{1});
    sim->Set(OnGroundRight, uint8_t{1});
    sim->Set(ParkingBrake, uint8_t{1});
    // Starts from the climb, so the 1 below has to come from the rule for a parked aircraft.
    sim->Set(GeneralPhase, int32_t{5});
    Run(0.1);
    EXPECT_EQ(sim->Get(GeneralPhase), 1);
}

TEST_F(PhaseFixture, RepositionToCruiseSetsThePhasesOnce)
{
    sim->Set(RepositionFlag, uint8_t{1});
    sim->Set(RepositionKind, int32_t{4});
    Run(0.01);
    EXPECT_EQ(sim->Get(GeneralPhase), 6);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 6);
    // Set by the reposition and not counted: a single step has run.
    EXPECT_DOUBLE_EQ(phases->GetAirborneTime(), 100.0);
    // Once per reposition: a phase set while the flag stays is kept.
    sim->Set(GeneralPhase, int32_t{7});
    Run(0.01);
    EXPECT_EQ(sim->Get(GeneralPhase), 7);
}

TEST_F(PhaseFixture, EcamWithoutPowerGoesToAtGateAndBack)
{
    sim->Set(OnGroundLeft, uint8_t{1});
    sim->Set(OnGroundRight, uint8_t{1});
    Run(0.01);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 11);
    // After one step the ground time already stands at 390 s or more, so it was set ahead and not
    // added up.
    EXPECT_GE(phases->GetGroundTime(), 390.0);
    sim->Record(ElectricalBuses12[0]).powered = 1;
    // With power back the phase holds at 11 for nine seconds and has changed to 1 by ten and a
    // half, so a short return of power is not enough.
    Run(9.0);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 11);
    Run(1.5);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 1);
}

TEST_F(PhaseFixture, CruiseIsNotReachedWhileAScenarioLoads)
{
    // Climbing, powered.
    sim->Record(ElectricalBuses12[0]).powered = 1;
    sim->Set(GeneralPhase, int32_t{5});
    sim->Set(FmgsPhase, int32_t{3});
    sim->Set(FmAtCruiseLevel, uint8_t{1});
    // The flag for the cruise level is already set, but the phase has to stay at 3 until the
    // loading byte is cleared, and then moves to 4 with nothing else changed.
    sim->Set(ScenarioLoadingByte, uint8_t{1});
    Run(0.1);
    EXPECT_EQ(sim->Get(FmgsPhase), 3);
    sim->Set(ScenarioLoadingByte, uint8_t{0});
    Run(0.1);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
}

// In the cruise with no T/D to pass (a diversion close to the new airport),
// the pilot starts down at the FCU: the descent phase once the flight
// management asks for it and the aircraft is 500 ft below its cruise level;
// not on the FCU altitude alone, nor without the request.
TEST_F(PhaseFixture, DescentStartedAtTheFcuInTheCruiseIsTheDescentPhase)
{
    struct Case {
        const char* what;
        uint8_t request;
        double feetBelow;
        int phase;
    } cases[] = {{"level, the FCU set lower", 1, 0.0, 4},
                 {"400 ft down", 1, 400.0, 4},
                 {"600 ft down", 1, 600.0, 5},
                 {"600 ft down, far from the destination", 0, 600.0, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        sim->Record(ElectricalBuses12[0]).powered = 1;
        sim->Set(GeneralPhase, int32_t{6});
        sim->Set(FmgsPhase, int32_t{4});
        sim->Set(FmsCruiseAltitude, uint16_t{250});
        sim->Set(FmsDescentRequest, c.request);
        // The cruise altitude is kept in hundreds of feet, 250 for 25000 ft, and the aircraft's in
        // metres. The row of 600 ft puts it at 24400 ft, about 7437 m.
        sim->Set(Altitude, (25000.0 - c.feetBelow) * kMetresPerFoot);
        Run(0.1);
        EXPECT_EQ(sim->Get(FmgsPhase), c.phase);
    }
}

TEST_F(PhaseFixture, RequestsApplyAllThreeTogether)
{
    // The three requests are held by the object and written by the next step. The numbers that
    // result, 6, 4 and 6, are the same as after a reposition to cruise.
    phases->RequestFmgsPhase(FmgsPof::Cruise);
    phases->RequestEcamPhase(EcamPof::Airborne);
    phases->RequestGeneralPhase(GeneralPof::Cruise);
    // Nothing acts before the update.
    EXPECT_EQ(sim->Get(FmgsPhase), 0);
    Run(0.01);
    EXPECT_EQ(sim->Get(GeneralPhase), 6);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 6);
}

TEST_F(PhaseFixture, DataPageShowsTheNames)
{
    // The page is written only by a step that finds its number selected, so the field is set
    // before the run.
    sim->Set(DataScreenPage, uint16_t{31});
    Run(0.01);
    EXPECT_EQ(sim->GetText(DebugScreenLines[0]), "   PHASE OF FLIGHT ");
    EXPECT_EQ(sim->GetText(DebugScreenLines[1]).rfind("General ... PARKED", 0), 0u);
    // A number without a name of its own gets a fallback text, padded like a column of the page.
    EXPECT_EQ(std::string(CPhaseOfFlight::FmgsName(9)), " Default      ");
}

TEST(TakeOffPilot, WaitsThreeSecondsOfRunningThenSetsThrust)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(RunningState, int32_t{RS_NORMAL});
    CTakeOffPilot pilot;
    pilot.Initialise();
    pilot.SetMode(2);
    // The first step only takes the pilot from mode 2 to 3. The three seconds begin after it: 180
    // steps leave it in mode 3, and two more bring it to mode 5 with the thrust set.
    pilot.Step(sim.get(), kDt);
    EXPECT_EQ(pilot.GetMode(), 3);
    for (int i = 0; i < 180; ++i)
        pilot.Step(sim.get(), kDt);
    EXPECT_EQ(pilot.GetMode(), 3);
    pilot.Step(sim.get(), kDt);
    pilot.Step(sim.get(), kDt);
    EXPECT_EQ(pilot.GetMode(), 5);
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 99.9);
    // Not running: the pilot gives up after 20 s.
    sim->Set(RunningState, int32_t{RS_FROZEN});
    // Put back to waiting while the simulation is frozen. 1200 steps are the 20 seconds after
    // which it returns to mode 0.
    pilot.SetMode(3);
    for (int i = 0; i < 1200; ++i)
        pilot.Step(sim.get(), kDt);
    EXPECT_EQ(pilot.GetMode(), 0);
}

} // namespace

namespace {

// The whole automated take-off from EGLL: line-up, roll, rotation, gear and
// flaps, climb-out, until an autopilot takes over.
TEST_F(ControlsFixture, AutomatedTakeOffFromEgllClimbsOutUntilTheAutopilot)
{
    SetDeparture();
    sim->Set(FmV2, 75.0);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    double point[3];
    // Point 0 of the plan is the departure; the position after the climb is compared with it.
    ASSERT_TRUE(dlg->GetAircraftModel().GetFlightPlanPoint(point, 0));
    // One simulated minute of the full model, with no help from the test: the automation and its
    // pilot have to do the line-up, roll and climb themselves.
    for (int i = 0; i < 60 * 60; ++i)
        dlg->DoModelStep(kDt);
    // The state remains 3 through the whole climb, since only an autopilot ends it.
    EXPECT_EQ(dlg->GetTakeOffState(), 3);
    EXPECT_EQ(dlg->GetTakeOffPilot().GetMode(), 7);
    EXPECT_GT(sim->Get(HeightAboveTerrain), 300.0);
    EXPECT_GT(sim->Get(TrueAirspeed), 100.0);
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
    EXPECT_EQ(FlapLeverSet(), 0);
    // A wide band, 0.2 degrees of latitude being about 22 km: it shows that the take-off began at
    // the departure airport, not that a track was held.
    EXPECT_NEAR(sim->Get(Latitude), point[0], 0.2);
    EXPECT_NEAR(sim->Get(Longitude), point[1], 0.2);
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());

    // A single step after the autopilot engages has to hand over: the automation goes to 4 and the
    // pilot lets go.
    sim->Set(AutopilotEngaged1, uint8_t{1});
    dlg->DoModelStep(kDt);
    EXPECT_EQ(dlg->GetTakeOffState(), 4);
    EXPECT_EQ(dlg->GetTakeOffPilot().GetMode(), 0);
}

} // namespace
