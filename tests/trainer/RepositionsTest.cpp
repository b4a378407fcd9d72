// The repositions dialog driven from the main dialog: the in-air presets, the
// typed position, the cruise waypoints with their units, and the position
// freeze that waits for CONTINUE.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "cockpit/FcuPanel.h"
#include "common/DepartureRunway.h"
#include "display_computers/nd/NdDataRecord.h"
#include "environment/Atmosphere.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "navdb/RunwayManager.h"
#include "platform/DialogDriver.h"
#include "platform/MessageBox.h"
#include "simdata/AutoflightFields.h"
#include "simdata/DisplayFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "trainer/FlightPlanServices.h"
#include "trainer/KestroDlg.h"
#include "trainer/RepoDlg.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A flight plan with one cruise waypoint flown at Mach 0.78.
class CruisePlan : public FlightPlanServices {
public:
    int GetCruiseWaypoints(CruiseWaypoint* out, int max) override
    {
        if (max < 1)
            return 0;
        CruiseWaypoint w;
        w.target.latitude = 50.0;
        w.target.longitude = 1.0;
        w.target.heading = 120.0;
        w.target.altitude = 11000.0;
        CopyText(w.target.name, "KONAN", sizeof w.target.name);
        w.targetSpeed = 0.78;
        w.machTarget = true;
        w.indicatedSpeed = 140.0;
        out[0] = w;
        return 1;
    }
};

// A flight plan with a top of climb and a top of descent; the jumps succeed
// only to the T/D.
class ClimbAndDescentPlan : public CruisePlan {
public:
    bool HasTopOfClimb() override { return true; }
    bool HasTopOfDescent() override { return true; }
    bool GetTodRepositionData(RepositionTarget& target) override
    {
        target.latitude = 49.5;
        target.longitude = 2.0;
        target.heading = 150.0;
        target.altitude = 10668.0; // FL350
        target.speed = 230.0;
        return true;
    }
    bool JumpToTod() override
    {
        ++jumpsToTod;
        return true;
    }
    void SetRepositionFlag(int flag) override { repositionFlag = flag; }
    int jumpsToTod = 0;
    int repositionFlag = 0;
};

struct RepositionsFixture : RunningDialogFixture {
    RepositionsFixture() : RunningDialogFixture("RepositionsTest", true) {}
    FcuSelectedValues Fcu()
    {
        FcuSelectedValues v;
        dlg->GetCockpitManager().GetFcuPanel().GetSelectedValues(v);
        return v;
    }
    void Run(double seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i)
            dlg->DoModelStep(kDt);
    }
    // "Airport": the code typed, "Initialise A/C Position".
    void ToAirport(const char* code)
    {
        plat::ScriptNextModal([code](CDialog& a) {
            EXPECT_TRUE(plat::TypeText(&a, 1024, code));
            EXPECT_TRUE(plat::ClickButton(&a, 1025));
            EXPECT_TRUE(plat::ClickButton(&a, 1003));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1001));
        ASSERT_EQ(plat::PendingModalScripts(), 0u) << "the airport dialog opened";
    }
    // "Reposition" and these buttons of its dialog, in turn.
    void Reposition(const std::vector<int>& ids)
    {
        plat::ScriptNextModal([ids](CDialog& r) {
            for (int id : ids)
                EXPECT_TRUE(plat::ClickButton(&r, id)) << id;
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    }
    // A plan that starts at this runway, with the take-off speeds entered:
    // from the runway's airport to the other sample airport.
    void PlanTakeOffFrom(const DepartureRunway& runway)
    {
        CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
        CRouteManager& route = fmc.GetActiveRoute();
        if (!dlg->GetAircraftModel().HasDepartureRunway()) {
            const std::string origin = std::string(runway.name).substr(0, 4);
            route.AddOriginWayPoint(origin.c_str());
            route.AddDestinationWayPoint(origin == "EGLL" ? "LFPG" : "EGLL");
        }
        SetDepartureRunway(route, runway);
        FmcSharedData& d = fmc.GetActiveData();
        d.V1 = 140;
        d.Vr = 145;
        d.V2 = 150;
        d.V1Entered = d.VrEntered = d.V2Entered = true;
    }
};

TEST_F(RepositionsFixture, InAirAt15000FeetSetsTheFcuTheLeversAndFreezes)
{
    const double heading = sim->Get(Heading);
    RepositionRecord record;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1108));
        EXPECT_TRUE(plat::ClickButton(&d, 1034));
        record = dynamic_cast<CRepoDlg&>(d).GetInFlightRecord();
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_NEAR(record.altitude, 4572.0, 0.01);
    EXPECT_DOUBLE_EQ(record.speed, 160.0);
    EXPECT_DOUBLE_EQ(record.stabiliser, CRepoDlg::StabiliserValue(160.0, sim->Get(GrossWeight)));
    const FcuSelectedValues fcu = Fcu();
    EXPECT_EQ(fcu.altitudeFeet, 15000);
    EXPECT_EQ(fcu.speedKnotsOrMachX1000, 250);
    EXPECT_EQ(fcu.headingDegrees, static_cast<int>(heading));
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 79.5);
    EXPECT_EQ(dlg->GetTakeOffState(), 4);
    EXPECT_TRUE(dlg->IsContinueMode());

    // The reposition runs and ends: the position stays frozen until CONTINUE.
    int steps = 0;
    ASSERT_EQ(sim->Get(RepositionFlag), 1);
    while (sim->Get(RepositionFlag) != 0 && steps < 3000) {
        dlg->DoModelStep(kDt);
        ++steps;
    }
    ASSERT_LT(steps, 3000);
    for (int i = 0; i < 100; ++i)
        dlg->DoModelStep(kDt);
    EXPECT_TRUE(dlg->IsContinueMode());
    EXPECT_EQ(sim->Get(PositionFreeze), 1);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    EXPECT_FALSE(dlg->IsContinueMode());
    dlg->DoModelStep(kDt);
    dlg->DoModelStep(kDt);
    EXPECT_EQ(sim->Get(PositionFreeze), 0);
}

// The origin airport is chosen on the ground only: in flight the button is
// off, and the dialog does not open even when asked, so the aircraft flies on
// where it was rather than being dropped at a field's height at cruise speed.
TEST_F(RepositionsFixture, TheAirportButtonWaitsForTheGround)
{
    for (int i = 0; i < 30; ++i)
        dlg->DoModelStep(kDt);
    ASSERT_NE(dlg->GetDlgItem(1001), nullptr);
    EXPECT_TRUE(dlg->GetDlgItem(1001)->IsWindowEnabled());
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1108));
        EXPECT_TRUE(plat::ClickButton(&d, 1034));
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    for (int steps = 0; sim->Get(RepositionFlag) != 0 && steps < 3000; ++steps)
        dlg->DoModelStep(kDt);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000)); // CONTINUE
    for (int i = 0; i < 60; ++i)
        dlg->DoModelStep(kDt);
    ASSERT_GT(sim->Get(Altitude), 4000.0);
    EXPECT_FALSE(dlg->GetDlgItem(1001)->IsWindowEnabled());
    EXPECT_FALSE(plat::ClickButton(dlg.get(), 1001));
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::TypeText(&d, 1024, "EGLL"));
        EXPECT_TRUE(plat::ClickButton(&d, 1025));
        EXPECT_TRUE(plat::ClickButton(&d, 1003));
    });
    const double latitude = sim->Get(Latitude);
    dlg->OnAirport();
    EXPECT_EQ(plat::PendingModalScripts(), 1u) << "the dialog opened in flight";
    dlg->DoModelStep(kDt);
    EXPECT_NEAR(sim->Get(Latitude), latitude, 0.01);
    EXPECT_GT(sim->Get(Altitude), 4000.0);
}

TEST_F(RepositionsFixture, TypedPositionIsHeldToTheGlobeAndFlownTo)
{
    RepositionRecord record;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::TypeText(&d, 1058, "95"));
        EXPECT_TRUE(plat::TypeText(&d, 1059, "-200"));
        EXPECT_TRUE(plat::TypeText(&d, 1062, "400"));
        EXPECT_TRUE(plat::ClickButton(&d, 1044));
        record = dynamic_cast<CRepoDlg&>(d).GetInFlightRecord();
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    const FcuSelectedValues before = Fcu();
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_DOUBLE_EQ(record.latitude, 89.0);
    EXPECT_DOUBLE_EQ(record.longitude, -179.0);
    EXPECT_DOUBLE_EQ(record.heading, 359.0);
    // The reposition went to the typed position, not to a T/D.
    EXPECT_EQ(sim->Get(RepositionNotice), 0);
    EXPECT_TRUE(dlg->IsContinueMode());
    // The FCU is kept.
    EXPECT_EQ(Fcu().altitudeFeet, before.altitudeFeet);
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
}

TEST_F(RepositionsFixture, MachCruiseWaypointIsConvertedToTrueAirspeedAndKnots)
{
    dlg->SetFlightPlanServices(std::make_unique<CruisePlan>());
    RepositionRecord record;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::SelectComboItem(&d, 1045, 0));
        record = dynamic_cast<CRepoDlg&>(d).GetInFlightRecord();
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    CAtmosphere atmosphere;
    const double tas = atmosphere.MachToTas(0.78, 11000.0);
    EXPECT_NEAR(record.speed, tas, 1e-9);
    EXPECT_GT(record.speed, 200.0);
    const FcuSelectedValues fcu = Fcu();
    EXPECT_EQ(fcu.altitudeFeet, static_cast<int>(11000.0 * kFeetPerMetre));
    EXPECT_EQ(fcu.speedKnotsOrMachX1000,
              static_cast<int>(atmosphere.ConvertSpeed(tas, 11000.0) * kKnotsPerMetrePerSecond));
}

TEST_F(RepositionsFixture, TopOfClimbSetsTheFcuInFeetAndSaysWhenTheJumpFails)
{
    dlg->SetFlightPlanServices(std::make_unique<ClimbAndDescentPlan>());
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1027));
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    plat::ScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    ASSERT_EQ(plat::ShownMessageBoxes().size(), 1u);
    EXPECT_EQ(plat::ShownMessageBoxes()[0].caption, "CKestroDlg::DoReposToc");
    // 11000 m is 36089 ft: the FCU takes whole thousands.
    EXPECT_EQ(Fcu().altitudeFeet, 36089);
    EXPECT_EQ(dlg->GetTakeOffState(), 4); // released into the air after the T/C set-up
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
    EXPECT_EQ(sim->Get(RepositionNotice), 1);
    EXPECT_TRUE(dlg->IsContinueMode());
}

TEST_F(RepositionsFixture, TopOfDescentRepositionsAndResequences)
{
    auto plan = std::make_unique<ClimbAndDescentPlan>();
    ClimbAndDescentPlan* p = plan.get();
    dlg->SetFlightPlanServices(std::move(plan));
    RepositionRecord record;
    std::string shownSpeed;
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1028));
        record = dynamic_cast<CRepoDlg&>(d).GetInFlightRecord();
        d.GetDlgItemText(1040, shownSpeed);
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_DOUBLE_EQ(record.altitude, 10668.0);
    EXPECT_EQ(p->jumpsToTod, 1);
    EXPECT_EQ(p->repositionFlag, 1);
    EXPECT_TRUE(plat::ShownMessageBoxes().empty());
    // FL350 in feet, the true airspeed as a calibrated airspeed in knots.
    CAtmosphere atmosphere;
    EXPECT_EQ(Fcu().altitudeFeet, 35000);
    EXPECT_EQ(Fcu().speedKnotsOrMachX1000,
              static_cast<int>(atmosphere.ConvertSpeed(230.0, 10668.0) * kKnotsPerMetrePerSecond));
    // The dialog's target named the speed the FCU took.
    char expected[32];
    std::snprintf(expected, sizeof expected, "% 5.0f Knots",
                  atmosphere.ConvertSpeed(230.0, 10668.0) * kKnotsPerMetrePerSecond);
    EXPECT_EQ(shownSpeed, expected);
}

TEST_F(RepositionsFixture, MissingPlanDataDisablesItsChoicesAndSaysWhy)
{
    std::string takeOff, climb;
    bool cruiseEnabled = true, confirmEnabled = true;
    plat::ScriptNextModal([&](CDialog& d) {
        d.GetDlgItemText(1030, takeOff);
        d.GetDlgItemText(1031, climb);
        cruiseEnabled = plat::ClickButton(&d, 1027);
        confirmEnabled = plat::ClickButton(&d, 1038);
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_EQ(takeOff.rfind("No MCDU T/O position data", 0), 0u);
    EXPECT_EQ(climb.rfind("No T/C waypoint found", 0), 0u);
    EXPECT_FALSE(cruiseEnabled);
    EXPECT_FALSE(confirmEnabled);
    EXPECT_FALSE(dlg->IsContinueMode());
}

// Approach Reset places the aircraft for the destination's approach: the
// ILS of the departure runway, tuned by the flight management at the gate,
// is not it. With no arrival runway in the plan the choice is greyed and
// says why; with one it names the runway and the ILS it places the aircraft on.
TEST_F(RepositionsFixture, ApproachResetUsesTheDestinationsIlsNeverTheDepartures)
{
    struct Case {
        const char* name;
        const DepartureRunway* arrival; // none: the plan ends at the airport
        bool byHand;                    // EGLL 09L's ILS tuned by the pilot on RAD NAV
        bool offered;
        const char* text; // how the explanation begins
        double course;    // of the runway placed for
    };
    const Case cases[] = {
        {"no arrival, the departure's ILS tuned", nullptr, false, false, "No MCDU Arrival runway data available", 0.0},
        {"the arrival runway, the departure's ILS tuned", &kLfpg09l, false, true,
         "Position on intercept with the ILS\nLFPG09L ILS ", kLfpg09l.courseDegrees},
        {"no arrival, an ILS tuned by the pilot", nullptr, true, true,
         "Position on intercept with the ILS\nEGLL09L ILS ", kEgll09l.courseDegrees},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
        CRouteManager& route = fmc.GetActiveRoute();
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        SetDepartureRunway(route, kEgll09l);
        if (c.arrival != nullptr) {
            waypoint arrival{};
            CopyText(arrival.Name, c.arrival->name, sizeof arrival.Name);
            arrival.Type = RUNWAY_WAYPOINT;
            arrival.Latitude = c.arrival->latitude;
            arrival.Longitude = c.arrival->longitude;
            route.UpdateEndWayPoint(arrival);
        }
        // EGLL 09L's ILS tuned, as the flight management tunes the departure's.
        FmcIlsEntry& ils = fmc.GetActiveData().Ils;
        ils.Index = CRunwayManager().FindRunway(kEgll09l.name);
        ASSERT_GE(ils.Index, 0);
        ils.Set = true;
        ils.Manual = c.byHand;
        ils.Course = 90;
        Run(5.0);
        ASSERT_EQ(sim->Get(FmsIlsWords[0]), ils.Index);
        double record[4] = {};
        std::string named;
        EXPECT_EQ(dlg->GetAircraftModel().GetIlsIntercept(record, &named), c.offered) << named;
        std::string text;
        bool offered = !c.offered;
        plat::ScriptNextModal([&](CDialog& d) {
            d.GetDlgItemText(1033, text);
            offered = d.GetDlgItem(1029)->IsWindowEnabled();
            EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
        EXPECT_EQ(offered, c.offered);
        EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
        if (c.offered) {
            // Placed for that runway: on its course + 20 degrees.
            EXPECT_NEAR(record[3], std::fmod(c.course + 20.0, 360.0), 0.5);
        }
    }
}

// A T/C that is the TO waypoint is still ahead: the flight plan has one, and
// the reposition to just after it is offered. A T/D as the TO waypoint is not
// (the waypoint before it lies behind the aircraft); one beyond it is.
TEST_F(RepositionsFixture, TopOfClimbAsTheToWaypointIsOffered)
{
    CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
    CRouteManager& route = fmc.GetActiveRoute();
    route.AddOriginWayPoint("EGLL");
    route.AddDestinationWayPoint("LFPG");
    auto insert = [&](const char* name, int type, int slot) {
        PseudoWaypointPlacement p;
        p.Slot = slot;
        p.Latitude = 51.0;
        p.Longitude = 1.0;
        p.Altitude = 8839.2;
        route.InsertPesudoWaypint(name, type, p);
    };
    insert("T/C", TOC_WAYPOINT, 1);
    ASSERT_EQ(route.GetTopOfClimbSlot(), 1);
    DualFmcServices services(&fmc);
    EXPECT_TRUE(services.HasTopOfClimb());
    insert("T/D", TOD_WAYPOINT, 1);
    ASSERT_EQ(route.GetTopOfDescentSlot(), 1);
    EXPECT_FALSE(services.HasTopOfDescent());
    insert("T/D", TOD_WAYPOINT, 3);
    EXPECT_GT(route.GetTopOfDescentSlot(), 1);
    EXPECT_TRUE(services.HasTopOfDescent());

    // The dialog shows one "Confirm", and Enter (its default button is never
    // enabled) confirms nothing.
    std::string climb;
    bool climbOffered = false, openAfterEnter = false, defaultShown = true;
    plat::ScriptNextModal([&](CDialog& d) {
        d.GetDlgItemText(1031, climb);
        climbOffered = d.GetDlgItem(1027)->IsWindowEnabled();
        defaultShown = d.GetDlgItem(IDOK)->IsWindowVisible();
        EXPECT_TRUE(plat::PressEnterIn(&d, 1058));
        openAfterEnter = d.IsModalRunning();
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_EQ(climb, "Position reset to just after the T/C waypoint");
    EXPECT_TRUE(climbOffered);
    EXPECT_FALSE(defaultShown);
    EXPECT_TRUE(openAfterEnter);
}

TEST_F(RepositionsFixture, PhaseBoxesActAtOnce)
{
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1050));
        EXPECT_TRUE(d.IsDlgButtonChecked(1050));
        EXPECT_TRUE(plat::ClickButton(&d, IDCANCEL));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    EXPECT_EQ(sim->Get(GeneralPhase), 6);
    EXPECT_EQ(sim->Get(FmgsPhase), 4);
    EXPECT_EQ(sim->Get(EcamFlightPhase), 6);
}

// Every reset starts the autoflight afresh, as that point of a flight
// expects. Flown under AP1 with the managed speed, or at the gate with the
// SPD knob pushed: after each choice of the dialog and after the Airport
// button the autopilot is off and the FCU's speed selected, on the ground no
// mode active, and from the ground "Take Off" lines up on the departure
// runway. A phase box moves nothing: in the air the autopilot flies on.
TEST_F(RepositionsFixture, EveryResetStartsTheAutoflightAfresh)
{
    dlg->SetFlightPlanServices(std::make_unique<ClimbAndDescentPlan>());
    CDualFmc& fmc = *dlg->GetAircraftModel().GetDualFmc();
    CRouteManager& route = fmc.GetActiveRoute();
    route.AddOriginWayPoint("EGLL");
    route.AddDestinationWayPoint("LFPG");
    SetDepartureRunway(route, kEgll09l);
    // The arrival runway, whose ILS the Approach Reset intercepts.
    waypoint arrival{};
    CopyText(arrival.Name, kLfpg09l.name, sizeof arrival.Name);
    arrival.Type = RUNWAY_WAYPOINT;
    arrival.Latitude = kLfpg09l.latitude;
    arrival.Longitude = kLfpg09l.longitude;
    route.UpdateEndWayPoint(arrival);
    FmcSharedData& d = fmc.GetActiveData();
    d.V1 = 140;
    d.Vr = 145;
    d.V2 = 150;
    d.V1Entered = d.VrEntered = d.V2Entered = true;
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i)
            dlg->DoModelStep(kDt);
    };
    const auto settle = [&] {
        for (int steps = 0; sim->Get(RepositionFlag) != 0 && steps < 3000; ++steps)
            dlg->DoModelStep(kDt);
        run(30);
    };
    const kestro::PanelPlacement& fcu = dlg->GetCockpitManager().GetPlacement(2);
    const POINT o = dlg->GetPictureOrigin();
    const auto clickFcu = [&](int x, int y) {
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, fcu.left + x + o.x, fcu.top + y + o.y);
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, fcu.left + x + o.x, fcu.top + y + o.y);
        run(8);
    };
    const auto choose = [&](std::vector<int> ids) {
        return [this, ids] {
            plat::ScriptNextModal([ids](CDialog& r) {
                for (int id : ids)
                    EXPECT_TRUE(plat::ClickButton(&r, id)) << id;
            });
            EXPECT_TRUE(plat::ClickButton(dlg.get(), 1005));
        };
    };
    struct Case {
        const char* name;
        bool fromTheAir;
        std::function<void()> reset;
        bool toTheGround;
        bool autopilotStays = false;
    };
    const Case cases[] = {
        {"In Air 5000 ft", true, choose({1107, 1034, 1038}), false},
        {"On Ground", true, choose({1035, 1038}), true},
        {"Position", true, choose({1044, 1038}), false},
        {"Cruise Reposition", true, choose({1027, 1038}), false},
        {"T/D Reposition", true, choose({1028, 1038}), false},
        {"Approach Reset", true, choose({1029, 1038}), false},
        {"a cruise waypoint", true,
         [this] {
             plat::ScriptNextModal([](CDialog& r) {
                 EXPECT_TRUE(plat::SelectComboItem(&r, 1045, 0));
                 EXPECT_TRUE(plat::ClickButton(&r, 1038));
             });
             EXPECT_TRUE(plat::ClickButton(dlg.get(), 1005));
         },
         false},
        {"a phase box in the air", true, choose({1050, IDCANCEL}), false, true},
        {"Take Off Reset", false, choose({1026, 1038}), true},
        {"a phase box on the ground", false, choose({1046, IDCANCEL}), true},
        {"Airport", false,
         [this] {
             plat::ScriptNextModal([](CDialog& a) {
                 EXPECT_TRUE(plat::TypeText(&a, 1024, "EGLL"));
                 EXPECT_TRUE(plat::ClickButton(&a, 1025));
                 EXPECT_TRUE(plat::ClickButton(&a, 1003));
             });
             EXPECT_TRUE(plat::ClickButton(dlg.get(), 1001));
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        plat::ClearMessageBoxRecord();
        plat::ScriptMessageBoxAnswers({IDOK}); // the T/C's jump the plan refuses
        // From the gate, or placed at 15000 ft and flown on under AP1.
        choose({c.fromTheAir ? 1108 : 1035, c.fromTheAir ? 1034 : 1035, 1038})();
        settle();
        if (dlg->IsContinueMode()) {
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000)); // CONTINUE
        }
        run(60);
        if (c.fromTheAir) {
            clickFcu(240, 110); // AP1
            ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
        }
        plat::SendWheel(dlg.get(), fcu.left + 55 + 20 + o.x, fcu.top + 100 + 20 + o.y, 120); // SPD pushed
        run(60);
        ASSERT_EQ(sim->Get(FcuManagedSpeed), 1);

        c.reset();
        settle();
        EXPECT_EQ(sim->Get(AutopilotEngaged1), c.autopilotStays ? 1 : 0);
        EXPECT_EQ(sim->Get(FcuManagedSpeed), c.autopilotStays ? 1 : 0);
        EXPECT_EQ(sim->Get(ArmedPitchMode), 0);
        EXPECT_EQ(sim->Get(ArmedRollMode), 0);
        if (c.toTheGround) {
            ASSERT_EQ(sim->Get(OnGroundLeft), 1);
            EXPECT_EQ(sim->Get(ActivePitchMode), 0);
            EXPECT_EQ(sim->Get(ActiveRollMode), 0);
            if (dlg->IsContinueMode()) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
            }
            plat::ClearMessageBoxRecord();
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006)); // Take Off
            run(30);
            EXPECT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().front().text;
            EXPECT_EQ(dlg->GetTakeOffState(), 3) << "lined up";
            EXPECT_NEAR(sim->Get(Latitude), kEgll09l.latitude, 2e-4);
        } else if (dlg->IsContinueMode()) {
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        }
        // Off again for the next case.
        if (sim->Get(AutopilotEngaged1) != 0)
            clickFcu(240, 110);
        plat::ScriptMessageBoxAnswers({});
    }
}

// After an in-flight reposition the engines answer the autothrust: with AP1
// engaged as a pilot would, the speed is held on the target with thrust well
// above idle, not left to decay.
TEST_F(RepositionsFixture, AutothrustHoldsTheSpeedAfterAnInFlightReposition)
{
    plat::ScriptNextModal([&](CDialog& d) {
        EXPECT_TRUE(plat::ClickButton(&d, 1108));
        EXPECT_TRUE(plat::ClickButton(&d, 1034));
        EXPECT_TRUE(plat::ClickButton(&d, 1038));
    });
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
    auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i)
            dlg->DoModelStep(kDt);
    };
    int steps = 0;
    while (sim->Get(RepositionFlag) != 0 && steps < 3000) {
        dlg->DoModelStep(kDt);
        ++steps;
    }
    ASSERT_LT(steps, 3000);
    run(100);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    // AP1 pressed on the FCU; the reposition leaves the autothrust engaged.
    const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
    const POINT o = dlg->GetPictureOrigin();
    plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, at.left + 240 + o.x, at.top + 110 + o.y);
    plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, at.left + 240 + o.x, at.top + 110 + o.y);
    run(8);
    ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
    ASSERT_EQ(sim->Get(AthrActive), 1);
    EXPECT_DOUBLE_EQ(sim->Get(ThrustLeverAngles[0]), 79.5);
    double lowest = 1000.0;
    for (int second = 0; second < 90; ++second) {
        run(60);
        lowest = std::min(lowest, sim->Get(IndicatedAirspeed) * kKnotsPerMetrePerSecond);
    }
    EXPECT_GT(lowest, 235.0);
    EXPECT_NEAR(sim->Get(IndicatedAirspeed) * kKnotsPerMetrePerSecond, 250.0, 5.0);
    EXPECT_GT(sim->Record(EngineRecords[0]).n1, 45.0);
    EXPECT_GT(sim->Record(EngineRecords[1]).n1, 45.0);
    EXPECT_EQ(sim->Get(AutopilotEngaged1), 1);
}

// The air data and the ND's wind are right from the first steps after an
// in-air reposition: the speeds jump to the new ones (no sweep from the
// ground's), and the track the wind is drawn from is the aircraft's, not a
// bearing across the jump, so no wind of hundreds of knots in calm air.
TEST_F(RepositionsFixture, AirDataAndWindsAreSaneFromTheFirstSteps)
{
    struct Case {
        int preset;
        double metres;
    };
    for (const Case& c : {Case{1107, 1524.0}, Case{1109, 7620.0}}) {
        SCOPED_TRACE(c.preset);
        plat::ScriptNextModal([&](CDialog& d) {
            EXPECT_TRUE(plat::ClickButton(&d, c.preset));
            EXPECT_TRUE(plat::ClickButton(&d, 1034));
            EXPECT_TRUE(plat::ClickButton(&d, 1038));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
        const double weatherKnots = sim->Get(WindSpeed) * kKnotsPerMetrePerSecond;
        const auto check = [&](int step, bool flying) {
            const NdDataRecord& nd = NdData(sim->Record(NdDataRecords[0]));
            const double ias = sim->Get(IndicatedAirspeed) * kKnotsPerMetrePerSecond;
            ASSERT_NEAR(sim->Record(PfdOutputCaptain).cas * kKnotsPerMetrePerSecond, ias, 5.0) << "step " << step;
            ASSERT_LT(std::fabs(nd.windSpeed - weatherKnots), 20.0) << "step " << step;
            if (flying && nd.trackInvalid == 0 && nd.headingInvalid == 0) {
                ASSERT_LT(std::fabs(NormaliseAngle180(nd.track - nd.heading)), 10.0) << "step " << step;
            }
        };
        // The reposition places the aircraft within the first steps; the
        // displays show it a few steps (a tenth of a second) later.
        for (int i = 0; i < 30 && std::fabs(sim->Get(Altitude) - c.metres) > 100.0; ++i)
            dlg->DoModelStep(kDt);
        for (int i = 0; i < 5; ++i)
            dlg->DoModelStep(kDt);
        int steps = 0;
        while (sim->Get(RepositionFlag) != 0 && steps < 3000) {
            ASSERT_NO_FATAL_FAILURE(check(steps, false));
            dlg->DoModelStep(kDt);
            ++steps;
        }
        ASSERT_LT(steps, 3000);
        // Held at the new position until CONTINUE, as long as the pilot likes.
        ASSERT_EQ(sim->Get(PositionFreeze), 1);
        for (int i = 0; i < 60 * 20; ++i) {
            dlg->DoModelStep(kDt);
            ASSERT_NO_FATAL_FAILURE(check(i, true));
        }
        // CONTINUE: flown again from where it was held.
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        for (int i = 0; i < 60 * 60; ++i) {
            dlg->DoModelStep(kDt);
            ASSERT_NO_FATAL_FAILURE(check(i, true));
        }
    }
}

// Placed in the air, the aircraft is held as placed until CONTINUE, however
// long the pilot takes: altitude, speed and attitude, not only its latitude
// and longitude. After CONTINUE it flies on from there, and with AP1 engaged
// holds what the FCU was set to.
TEST_F(RepositionsFixture, HeldAsPlacedUntilContinueThenFliesOnFromThere)
{
    struct Case {
        int preset;
        int feet;
        int knots;
        int holdSeconds;
    };
    const auto run = [&](int steps) {
        for (int i = 0; i < steps; ++i)
            dlg->DoModelStep(kDt);
    };
    const auto feet = [&] { return sim->Get(Altitude) * kFeetPerMetre; };
    const auto knots = [&] { return sim->Get(IndicatedAirspeed) * kKnotsPerMetrePerSecond; };
    for (const Case& c : {Case{1108, 15000, 250, 30}, Case{1107, 5000, 220, 60}, Case{1109, 25000, 280, 45}}) {
        SCOPED_TRACE(c.feet);
        plat::ScriptNextModal([&](CDialog& d) {
            // The In Air text names the speed flown: that of 5000 ft, ticked
            // as the dialog opens, then that of the height chosen.
            std::string said;
            d.GetDlgItemText(1036, said);
            EXPECT_NE(said.find("5000 ft approx 220 Knots"), std::string::npos) << said;
            EXPECT_TRUE(plat::ClickButton(&d, c.preset));
            d.GetDlgItemText(1036, said);
            EXPECT_NE(said.find(std::to_string(c.feet) + " ft approx " + std::to_string(c.knots) + " Knots"),
                      std::string::npos)
                << said;
            EXPECT_TRUE(plat::ClickButton(&d, 1034));
            EXPECT_TRUE(plat::ClickButton(&d, 1038));
        });
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1005));
        int steps = 0;
        while (sim->Get(RepositionFlag) != 0 && steps < 3000) {
            dlg->DoModelStep(kDt);
            ++steps;
        }
        ASSERT_LT(steps, 3000);
        ASSERT_TRUE(dlg->IsContinueMode());
        run(2); // the air data of the state the reposition ended in
        const double placedFeet = feet(), placedKnots = knots();
        const double pitch = sim->Get(AttitudeDegrees[0]), roll = sim->Get(AttitudeDegrees[1]);
        const double heading = sim->Get(AttitudeDegrees[2]);
        EXPECT_NEAR(placedFeet, c.feet, 50.0);
        EXPECT_NEAR(placedKnots, c.knots, 10.0);
        for (int second = 0; second < c.holdSeconds; ++second) {
            run(60);
            SCOPED_TRACE(second);
            ASSERT_EQ(sim->Get(PositionFreeze), 1);
            ASSERT_NEAR(feet(), placedFeet, 1.0);
            ASSERT_NEAR(knots(), placedKnots, 0.5);
            ASSERT_NEAR(sim->Get(AttitudeDegrees[0]), pitch, 0.05);
            ASSERT_NEAR(sim->Get(AttitudeDegrees[1]), roll, 0.05);
            ASSERT_NEAR(sim->Get(AttitudeDegrees[2]), heading, 0.05);
        }
        // CONTINUE: the flight goes on from the state it was placed in.
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        for (int second = 0; second < 5; ++second) {
            run(60);
            SCOPED_TRACE(second);
            EXPECT_EQ(sim->Get(PositionFreeze), 0);
            EXPECT_NEAR(feet(), placedFeet, 100.0);
            EXPECT_NEAR(knots(), placedKnots, 10.0);
        }
        // AP1 on the FCU: level at the FCU's altitude and speed, far from alpha floor.
        const kestro::PanelPlacement& at = dlg->GetCockpitManager().GetPlacement(2);
        const POINT o = dlg->GetPictureOrigin();
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, at.left + 240 + o.x, at.top + 110 + o.y);
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, at.left + 240 + o.x, at.top + 110 + o.y);
        run(8);
        ASSERT_EQ(sim->Get(AutopilotEngaged1), 1);
        for (int second = 0; second < 60; ++second) {
            run(60);
            SCOPED_TRACE(second);
            ASSERT_EQ(sim->Get(AlphaFloor), 0);
            ASSERT_NEAR(feet(), c.feet, 150.0);
            ASSERT_NEAR(knots(), c.knots, 15.0);
        }
        EXPECT_NEAR(knots(), c.knots, 5.0);
        // Off again for the next case.
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, at.left + 240 + o.x, at.top + 110 + o.y);
        plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, at.left + 240 + o.x, at.top + 110 + o.y);
        run(8);
    }
}

// A new place chosen at once after a lesson saved at a gate is loaded again:
// CONTINUE just pressed, or the load still holding the aircraft at the
// lesson's field. The aircraft stands at the new place at rest on its gear
// with the autoflight of a gate, and takes off from there. The lesson's
// field (EGLL) lies 94 m below LFPG: placed at LFPG's height over the ground
// the load holds, the aircraft would fall from the sky, or the other way
// round be flung into it.
struct QuickPlaceCase {
    const char* name;
    bool continueFirst;  // CONTINUE before the new place, else after it
    const char* airport; // "Airport" with this code, else the reposition's buttons
    std::vector<int> reposition;
    DepartureRunway runway; // where the aircraft stands, then takes off from
};
void PrintTo(const QuickPlaceCase& c, std::ostream* out)
{
    *out << c.name;
}
struct QuickPlaceAfterALesson : RepositionsFixture, ::testing::WithParamInterface<QuickPlaceCase> {};

TEST_P(QuickPlaceAfterALesson, StandsThereAtRestAndTakesOff)
{
    const QuickPlaceCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ToAirport("EGLL"));
    Run(20.0);
    dlg->OnSave();
    std::string lesson = dlg->GetScenarioPath();
    std::replace(lesson.begin(), lesson.end(), '\\', '/');
    // The SPD knob pushed, as a pilot leaves it after a flight.
    const kestro::PanelPlacement& fcu = dlg->GetCockpitManager().GetPlacement(2);
    const POINT o = dlg->GetPictureOrigin();
    plat::SendWheel(dlg.get(), fcu.left + 55 + 20 + o.x, fcu.top + 100 + 20 + o.y, 120);
    Run(1.0);
    ASSERT_EQ(sim->Get(FcuManagedSpeed), 1);

    ASSERT_TRUE(dlg->LoadScenarioFile(lesson.c_str()));
    ASSERT_TRUE(dlg->IsContinueMode());
    Run(c.continueFirst ? 2.0 : 0.5);
    if (c.continueFirst) {
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
    }
    if (c.airport) {
        ASSERT_NO_FATAL_FAILURE(ToAirport(c.airport));
    } else {
        ASSERT_NO_FATAL_FAILURE(Reposition(c.reposition));
    }
    // Standing where it was put from the first steps on: never off its gear,
    // never moving, however soon CONTINUE comes.
    double fastest = 0.0;
    for (int step = 0; step < 20 * 60; ++step) {
        if (step == 60 && dlg->IsContinueMode()) {
            ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000));
        }
        dlg->DoModelStep(kDt);
        fastest = std::max(fastest, sim->Get(TrueAirspeed));
        ASSERT_EQ(sim->Get(OnGroundLeft) + sim->Get(OnGroundRight) + sim->Get(OnGroundNose), 3)
            << "step " << step << ", " << sim->Get(Altitude) - sim->Get(TerrainElevation) << " m above the ground";
    }
    EXPECT_LT(fastest * kKnotsPerMetrePerSecond, 5.0);
    EXPECT_LT(sim->Get(TrueAirspeed) * kKnotsPerMetrePerSecond, 0.5) << "at rest";
    EXPECT_NEAR(sim->Get(Latitude), c.runway.latitude, 0.05);
    EXPECT_NEAR(sim->Get(Longitude), c.runway.longitude, 0.05);
    EXPECT_NEAR(sim->Get(Altitude) - sim->Get(TerrainElevation), A320AircraftModel::GetHeightOnGear(), 0.25);
    EXPECT_FALSE(dlg->IsContinueMode());
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_EQ(sim->Get(FmgsPhase), 1) << "preflight";
    // The autoflight of a gate.
    EXPECT_EQ(sim->Get(AutopilotEngaged1) + sim->Get(AutopilotEngaged2), 0);
    EXPECT_EQ(sim->Get(FcuManagedSpeed), 0);
    EXPECT_EQ(sim->Get(ArmedPitchMode) + sim->Get(ArmedRollMode), 0);
    EXPECT_EQ(sim->Get(ActivePitchMode) + sim->Get(ActiveRollMode), 0);

    // The next flight from there: lined up on its runway, off the ground and climbing.
    PlanTakeOffFrom(c.runway);
    Run(1.0);
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    Run(0.5);
    EXPECT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().front().text;
    EXPECT_EQ(dlg->GetTakeOffState(), 3) << "lined up";
    EXPECT_NEAR(sim->Get(Latitude), c.runway.latitude, 2e-4);
    EXPECT_NEAR(sim->Get(Longitude), c.runway.longitude, 3e-4);
    EXPECT_NEAR(std::remainder(sim->Get(Heading) - c.runway.courseDegrees, 360.0), 0.0, 2.0);
    Run(90.0);
    EXPECT_EQ(sim->Get(OnGroundLeft), 0);
    EXPECT_GT(sim->Get(Altitude) - sim->Get(TerrainElevation), 150.0) << "climbing away";
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, QuickPlaceAfterALesson,
    ::testing::Values(QuickPlaceCase{"ContinueThenAirport", true, "LFPG", {}, kLfpg26r},
                      QuickPlaceCase{"AirportWhileTheLoadHolds", false, "LFPG", {}, kLfpg26r},
                      QuickPlaceCase{"ContinueThenOnGround", true, nullptr, {1035, 1038}, kEgll09l}),
    [](const ::testing::TestParamInfo<QuickPlaceCase>& info) { return std::string(info.param.name); });

// A ground placement stops whatever ran before it: "Take Off" pressed a
// moment before (the simulated pilot about to set take-off thrust), a
// take-off 10 s into its roll, or an in-flight reposition still trimming.
// The aircraft stands at rest where it is put, on its gear and under a knot
// for 30 s, with the levers of a parked aircraft, idle thrust, the parking
// brake set, the speeds shown zero and the take-off pilot off the controls;
// the cockpit is a fresh gate's: the autothrust off (light dark, nothing on
// the FMA) from the first frame, the PFD's speed and the ND's TAS at the
// gate's from the frame after it (the air data measures the placed aircraft
// in the step after the flight model puts it there). Then "Take Off" lines
// it up again, arms the autothrust and it takes off and climbs. Left to roll
// on, the take-off went on from the new gate, or the aircraft rolled on at 7
// to 17 kt with its brakes let off; left to trim on, it stood at the gate
// showing its flying speed, resetting until CONTINUE; the autothrust a
// take-off had armed stayed armed, and the speeds shown came down from the
// old ones over 2 to 3.5 s (a lesson's gear threw the aircraft up at 4.5 kt).
enum class Before { kTakeOffPressed, kTenSecondsIntoTheRoll, kTrimmingInFlight };
enum class Placement { kAirport, kOnGround, kPhaseBox, kTakeOffReset, kLesson };
struct GroundPlacementCase {
    const char* name;
    Before before;
    Placement placement;
};
void PrintTo(const GroundPlacementCase& c, std::ostream* out)
{
    *out << c.name;
}
struct GroundPlacementStops : RepositionsFixture, ::testing::WithParamInterface<GroundPlacementCase> {
    double GroundKnots() const
    {
        return std::hypot(sim->Get(NorthSpeed), sim->Get(EastSpeed)) * kKnotsPerMetrePerSecond;
    }
};

TEST_P(GroundPlacementStops, AtRestWhereItIsPutThenTakesOff)
{
    const GroundPlacementCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ToAirport("EGLL"));
    Run(20.0);
    // A lesson saved at the gate, for the case that loads it.
    dlg->OnSave();
    std::string lesson = dlg->GetScenarioPath();
    std::replace(lesson.begin(), lesson.end(), '\\', '/');
    const double gateLatitude = sim->Get(Latitude), gateLongitude = sim->Get(Longitude);
    PlanTakeOffFrom(kEgll09l);
    // The flight directors on, on the EFIS panel: the take-off mode engages on the roll.
    const kestro::PanelPlacement& efis = dlg->GetCockpitManager().GetPlacement(0);
    const POINT o = dlg->GetPictureOrigin();
    plat::SendMouse(dlg.get(), plat::MouseAction::LeftDown, efis.left + 30 + o.x, efis.top + 160 + o.y);
    plat::SendMouse(dlg.get(), plat::MouseAction::LeftUp, efis.left + 30 + o.x, efis.top + 160 + o.y);
    Run(1.0);
    ASSERT_EQ(sim->Get(FdOn[0]), 1);

    switch (c.before) {
    case Before::kTakeOffPressed:
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
        Run(0.5);
        ASSERT_EQ(dlg->GetTakeOffState(), 3) << "lined up";
        ASSERT_EQ(dlg->GetTakeOffPilot().GetMode(), 3) << "about to set take-off thrust";
        break;
    case Before::kTenSecondsIntoTheRoll:
        ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
        Run(10.0);
        ASSERT_GT(GroundKnots(), 15.0) << "rolling";
        ASSERT_GT(sim->Get(ThrustLeverAngles[0]), 90.0);
        ASSERT_NE(sim->Get(ActivePitchMode), 0) << "the take-off mode";
        break;
    case Before::kTrimmingInFlight:
        ASSERT_NO_FATAL_FAILURE(Reposition({1108, 1034, 1038})); // In Air, 15000 ft
        Run(0.5);
        ASSERT_EQ(sim->Get(RepositionFlag), 1) << "still trimming";
        break;
    }

    switch (c.placement) {
    case Placement::kAirport: ASSERT_NO_FATAL_FAILURE(ToAirport("LFPG")); break;
    case Placement::kOnGround: ASSERT_NO_FATAL_FAILURE(Reposition({1035, 1038})); break;
    case Placement::kPhaseBox: ASSERT_NO_FATAL_FAILURE(Reposition({1046, IDCANCEL})); break; // "At Gate"
    case Placement::kTakeOffReset: ASSERT_NO_FATAL_FAILURE(Reposition({1026, 1038})); break;
    case Placement::kLesson: ASSERT_TRUE(dlg->LoadScenarioFile(lesson.c_str())); break;
    }
    // The autothrust as a fresh gate has it: off, its light dark, nothing on the FMA.
    const auto autothrustOff = [this](int step) {
        ASSERT_EQ(sim->Get(AthrOn) + sim->Get(AthrArmed) + sim->Get(AthrActive), 0) << "step " << step;
        ASSERT_EQ(sim->Record(FcuPanelInputA320).apLamps[2], 0) << "A/THR light, step " << step;
        ASSERT_STREQ(sim->Record(FmaAthrCellCaptain).text, "     ") << "step " << step;
    };
    // The first step of the frame places it; the frame shows it at rest.
    dlg->DoModelStep(kDt);
    ASSERT_NO_FATAL_FAILURE(autothrustOff(-1));
    const double placedLatitude = sim->Get(Latitude), placedLongitude = sim->Get(Longitude);
    double fastest = 0.0;
    double shownUntil = sim->Record(PfdOutputCaptain).cas * kKnotsPerMetrePerSecond >= 1.0 ? kDt : 0.0;
    for (int step = 0; step < 30 * 60; ++step) {
        if (step == 60) {
            // Not held resetting by a trim until CONTINUE.
            ASSERT_NE(sim->Get(RunningState), RS_RESETTING);
            if (dlg->IsContinueMode()) {
                ASSERT_TRUE(plat::ClickButton(dlg.get(), 1000)); // CONTINUE
            }
        }
        dlg->DoModelStep(kDt);
        fastest = std::max(fastest, GroundKnots());
        ASSERT_EQ(sim->Get(OnGroundLeft) + sim->Get(OnGroundRight) + sim->Get(OnGroundNose), 3) << "step " << step;
        ASSERT_LT(GroundKnots(), 1.0) << "step " << step;
        ASSERT_NO_FATAL_FAILURE(autothrustOff(step));
        // The speeds shown start at the gate's: the steps 1 and 2 are the
        // second frame's, the air data's first of the placed aircraft.
        const double shownKnots = sim->Record(PfdOutputCaptain).cas * kKnotsPerMetrePerSecond;
        const double ndTasKnots = NdData(sim->Record(NdDataRecords[0])).tas * kKnotsPerMetrePerSecond;
        if (std::max(shownKnots, ndTasKnots) >= 1.0)
            shownUntil = (step + 2) * kDt;
        if (step >= 2) {
            ASSERT_LT(shownKnots, 1.0) << "PFD speed, step " << step;
            ASSERT_LT(ndTasKnots, 1.0) << "ND TAS, step " << step;
        }
    }
    std::printf("%s: at rest, at most %.2f kt in the 30 s after the placement, the PFD and ND speeds under 1 kt "
                "%.0f ms after it\n",
                c.name, fastest, shownUntil * 1000.0);
    // Where it was put.
    const LonLatPosition placed{placedLongitude, placedLatitude, 0.0};
    const LonLatPosition here{sim->Get(Longitude), sim->Get(Latitude), 0.0};
    EXPECT_LT(GreatCircleDistance(&placed, &here), 1.0) << "metres moved";
    if (c.placement == Placement::kAirport) {
        EXPECT_NEAR(sim->Get(Latitude), 49.01, 0.05) << "at LFPG";
    } else if (c.placement == Placement::kTakeOffReset) {
        EXPECT_NEAR(sim->Get(Latitude), kEgll09l.latitude, 2e-4);
        EXPECT_NEAR(sim->Get(Longitude), kEgll09l.longitude, 3e-4);
    } else if (c.placement == Placement::kLesson) {
        EXPECT_NEAR(sim->Get(Latitude), gateLatitude, 1e-4) << "at the lesson's gate";
        EXPECT_NEAR(sim->Get(Longitude), gateLongitude, 1e-4);
    }
    // Parked: levers, thrust, brakes, the automation and the trainer's state.
    EXPECT_EQ(sim->Get(ThrustLeverAngles[0]), 0.0);
    EXPECT_EQ(sim->Get(ThrustLeverAngles[1]), 0.0);
    EXPECT_EQ(dlg->GetShownThrustBand(), 2) << "Idle shown";
    EXPECT_EQ(sim->Get(GearLeverUp), 0);
    EXPECT_EQ(sim->Get(FlapLever[0]), 1) << "flaps up";
    EXPECT_FALSE(dlg->IsSpeedBrakeExtended());
    EXPECT_EQ(sim->Get(ParkingBrake), 1);
    for (uint32_t i = 0; i < 2; ++i)
        EXPECT_LT(sim->Record(EngineRecords[i]).n1, 22.5) << "engine " << i + 1 << " at idle";
    EXPECT_EQ(dlg->GetTakeOffState(), 1) << "holding on the ground";
    EXPECT_EQ(dlg->GetTakeOffPilot().GetMode(), 0);
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(sim->Get(PilotModelCommands[i]), 0.0) << "the pilot's hands off, command " << i;
    EXPECT_EQ(sim->Get(RepositionFlag), 0);
    EXPECT_EQ(sim->Get(RunningState), RS_NORMAL);
    EXPECT_FALSE(dlg->IsContinueMode());
    EXPECT_EQ(sim->Get(FmgsPhase), 1) << "preflight";
    // The autoflight of a gate: no take-off mode left on from the roll.
    EXPECT_EQ(sim->Get(AutopilotEngaged1) + sim->Get(AutopilotEngaged2), 0);
    EXPECT_EQ(sim->Get(ArmedPitchMode) + sim->Get(ArmedRollMode), 0);
    EXPECT_EQ(sim->Get(ActivePitchMode), 0);
    EXPECT_EQ(sim->Get(ActiveRollMode), 0);
    // The speeds shown.
    const NdDataRecord& nd = NdData(sim->Record(NdDataRecords[0]));
    EXPECT_EQ(static_cast<int>(nd.groundSpeed * kKnotsPerMetrePerSecond), 0) << "ND GS";
    EXPECT_EQ(static_cast<int>(nd.tas * kKnotsPerMetrePerSecond), 0) << "ND TAS";
    EXPECT_LT(sim->Record(PfdOutputCaptain).cas * kKnotsPerMetrePerSecond, 1.0) << "PFD speed";

    // "Take Off" from there: lined up on its runway, off the ground and climbing.
    const DepartureRunway& runway = c.placement == Placement::kAirport ? kLfpg26r : kEgll09l;
    PlanTakeOffFrom(runway);
    Run(1.0);
    plat::ClearMessageBoxRecord();
    ASSERT_TRUE(plat::ClickButton(dlg.get(), 1006));
    Run(0.5);
    EXPECT_TRUE(plat::ShownMessageBoxes().empty()) << plat::ShownMessageBoxes().front().text;
    EXPECT_EQ(dlg->GetTakeOffState(), 3) << "lined up";
    EXPECT_NEAR(sim->Get(Latitude), runway.latitude, 2e-4);
    EXPECT_NEAR(sim->Get(Longitude), runway.longitude, 3e-4);
    EXPECT_EQ(sim->Get(ParkingBrake), 0) << "brakes released";
    Run(90.0);
    EXPECT_EQ(sim->Get(OnGroundLeft), 0);
    EXPECT_GT(sim->Get(Altitude) - sim->Get(TerrainElevation), 150.0) << "climbing away";
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
    // Above 1500 ft the autothrust is on already, its light lit, for AP1.
    EXPECT_EQ(sim->Get(AthrOn), 1);
    EXPECT_EQ(sim->Record(FcuPanelInputA320).apLamps[2], 1) << "A/THR light";
}

INSTANTIATE_TEST_SUITE_P(
    Placements, GroundPlacementStops,
    ::testing::Values(GroundPlacementCase{"TakeOffPressedThenAirport", Before::kTakeOffPressed, Placement::kAirport},
                      GroundPlacementCase{"TakeOffPressedThenOnGround", Before::kTakeOffPressed, Placement::kOnGround},
                      GroundPlacementCase{"TakeOffPressedThenPhaseBox", Before::kTakeOffPressed, Placement::kPhaseBox},
                      GroundPlacementCase{"TakeOffPressedThenTakeOffReset", Before::kTakeOffPressed,
                                          Placement::kTakeOffReset},
                      GroundPlacementCase{"TakeOffPressedThenLesson", Before::kTakeOffPressed, Placement::kLesson},
                      GroundPlacementCase{"RollingThenAirport", Before::kTenSecondsIntoTheRoll, Placement::kAirport},
                      GroundPlacementCase{"RollingThenOnGround", Before::kTenSecondsIntoTheRoll, Placement::kOnGround},
                      GroundPlacementCase{"RollingThenPhaseBox", Before::kTenSecondsIntoTheRoll, Placement::kPhaseBox},
                      GroundPlacementCase{"RollingThenLesson", Before::kTenSecondsIntoTheRoll, Placement::kLesson},
                      GroundPlacementCase{"TrimmingThenOnGround", Before::kTrimmingInFlight, Placement::kOnGround},
                      GroundPlacementCase{"TrimmingThenLesson", Before::kTrimmingInFlight, Placement::kLesson}),
    [](const ::testing::TestParamInfo<GroundPlacementCase>& info) { return std::string(info.param.name); });

TEST(Repositions, StabiliserTable)
{
    struct Case {
        double speed, weight, value;
    };
    for (Case c : {Case{99.9, 60000.0, -5.0}, Case{100.0, 21999.0, -4.8 - 0.15}, Case{199.0, 9999.0, -3.1 - 2.0},
                   Case{200.0, 22000.0, -2.0}})
        EXPECT_DOUBLE_EQ(CRepoDlg::StabiliserValue(c.speed, c.weight), c.value) << c.speed;
}

TEST(Repositions, SafeFileNameParts)
{
    char text[] = "EG/LL ..\\x-1_a";
    MakeSafeFileNamePart(text);
    EXPECT_STREQ(text, "EG_LL____x-1_a");
}

} // namespace
