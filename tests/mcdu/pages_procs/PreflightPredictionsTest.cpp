// On the ground before take-off: EGLL-LFPG with a SID and an approach gets climb and cruise predictions once the plan
// is joined up, and a step climb placed on STEP ALTS at a cruise waypoint.
#include <string>

#include "foundation/Units.h"
#include "mcdu/pages_fplan/ShowFlightPlan.h"
#include "simdata/WaypointRecord.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {
constexpr double kFl290 = 29000.0 * kMetresPerFoot;
constexpr double kFl330 = 33000.0 * kMetresPerFoot;
} // namespace

struct PreflightPredictionsTest : ProcPagesFixture {
    // INIT A and INIT B made at the EGLL gate: the DVR1 route at FL290, cost
    // index 30, 52.6 t without fuel and 3.0 t of block fuel; then ILS27R with
    // DVR1F and ILS09L with KOPO1W from the DEPARTURES and ARRIVAL pages.
    void SetUp() override
    {
        ProcPagesFixture::SetUp();
        BuildPlan("EGLL", "LFPG", {"DVR", "SANDY", "SOVAT", "RATUK", "VESAN", "DIPER", "NURMO"});
        FmcSharedData& s = *shared;
        s.FmsInputs.PhaseOfFlight = 1;
        s.FmsInputs.OnGround = 1;
        s.FmsInputs.PresentLatitude = 51.4775;
        s.FmsInputs.PresentLongitude = -0.4614;
        s.CruiseLevelText.Entered = true;
        CopyText(s.CruiseLevelText.Text, "FL290", sizeof s.CruiseLevelText.Text);
        s.CruiseAltitude = kFl290;
        s.CostIndex = 30;
        s.CostIndexEntered = true;
        s.ZfwEntered = true;
        s.BlockEntered = true;
        performance->SetZfw(52.6);
        performance->SetBlockFuel(3.0);

        Show(McduPageId::kDepartures);
        Press(McduKey::kL5); // ILS27R
        Press(McduKey::kL2); // DVR1F
        Press(McduKey::kR6);
        Show(McduPageId::kArrival);
        Press(McduKey::kL5); // ILS09L
        Press(McduKey::kL3); // KOPO1W
        Press(McduKey::kArrowRight);
        Idle();
        Press(McduKey::kR6);
    }

    int Discontinuities()
    {
        int found = 0;
        for (int k = 0; k < route->GetNumberOfWayPoints(); ++k)
            found += route->GetWayPoint(k)->GetType() == DISC_WAYPOINT ? 1 : 0;
        return found;
    }
    // CLR on discontinuities, first to last, leaving `keep` of them.
    void ClearDiscontinuities(int keep)
    {
        while (Discontinuities() > keep) {
            int slot = 1;
            while (route->GetWayPoint(slot)->GetType() != DISC_WAYPOINT)
                ++slot;
            route->DeleteWayPoint(slot);
        }
        route->UpdateAllWayPoints();
    }
    // The computer's updates of the plan and its predictions while the pilot waits.
    void Predict()
    {
        PerformanceUpdateRecord record{};
        record.PhaseOfFlight = 1;
        for (int i = 0; i < 400; ++i) {
            for (int j = 0; j < 300 && !route->IsHousekeepingFrame(); ++j)
                route->PerFrameUpdate();
            performance->PerformanceUpdate(record);
            route->PerFrameUpdate();
        }
    }
    CWayPoint* Point(const char* name) { return route->GetWayPoint(route->FindWaypointByName(name)); }
    // The SPD field of the waypoint's F-PLN line, drawn alone so no ditto mark stands in for it.
    std::string FplnSpeed(const char* name)
    {
        CShowFlightPlan lines;
        EXPECT_TRUE(lines.Initialise(0, shared.get(), route.get(), sim.get(), false));
        const int slots[6] = {route->FindWaypointByName(name), -1, -1, -1, -1, -1};
        Screen(0) = McduScreenRecord{};
        lines.ShowLines(slots, false);
        return Data(0).substr(14, 4);
    }
};

// The plan after the procedures holds two discontinuities: after the SID and
// before the approach (the STAR joins the route at NURMO). Joined up, the climb and cruise
// are predicted on the ground and RATUK takes a step climb.
TEST_F(PreflightPredictionsTest, JoinedPlanIsPredictedAndTakesAStepClimbAtACruiseWaypoint)
{
    ASSERT_EQ(Discontinuities(), 2) << Joined(Plan(*route));
    ClearDiscontinuities(0);
    Predict();
    EXPECT_GT(route->GetTopOfClimbSlot(), 0);
    EXPECT_GT(route->GetTopOfDescentSlot(), route->GetTopOfClimbSlot());
    for (const char* name : {"SANDY", "SOVAT", "RATUK"}) {
        const CWayPoint* w = Point(name);
        EXPECT_EQ(w->GetPhase(), POF_CRUISE) << name;
        EXPECT_NEAR(w->GetAltAtWpt(), kFl290, 1.0) << name;
        EXPECT_NEAR(w->GetTgtVtasRaw(), performance->GetManagedCruiseTas(), 1e-6) << name;
    }

    Show(McduPageId::kStepAlts);
    Help();
    Press(McduKey::kL1, 0, "RATUK/FL330");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Help(), "");
    EXPECT_GT(shared->Steps[0].WaypointId, 0);
    const std::string plan = Joined(Plan(*route));
    EXPECT_NE(plan.find("RATUK S/C"), std::string::npos) << plan;
    Predict();
    EXPECT_NEAR(Point("SOVAT")->GetAltAtWpt(), kFl290, 1.0);
    // Past the step VESAN lies on the descent from FL330, above the old level.
    EXPECT_GT(Point("VESAN")->GetAltAtWpt(), kFl290 + 1.0);
    EXPECT_NEAR(route->GetWayPoint(route->GetTopOfDescentSlot())->GetAltAtWpt(), kFl330, 1.0);
}

// CLR of the descent speed limit on the F-PLN: the predictions that follow, many cycles of them, place the T/D
// again but not the deleted limit.
TEST_F(PreflightPredictionsTest, DescentSpeedLimitClearedOnTheFplnStaysClearedThroughThePredictions)
{
    ClearDiscontinuities(0);
    Predict();
    const int limit = route->FindWayPointOfType(DES_DECCEL_WAYPOINT);
    ASSERT_GT(limit, 0) << Joined(Plan(*route));
    ASSERT_GT(route->FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);
    Show(McduPageId::kFlightPlan);
    for (int i = 0; i < limit - 1; ++i)
        Press(McduKey::kArrowDown);
    ASSERT_EQ(Data(1).substr(0, 5), "(LIM)");
    Press(McduKey::kL2, 0, "CLR");
    ASSERT_LT(route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 0);
    const long updates = performance->GetUpdateCount();
    Predict();
    EXPECT_GE(performance->GetUpdateCount(), updates + 10 * 9) << "ten prediction cycles at least";
    EXPECT_GT(route->GetTopOfDescentSlot(), 0);
    EXPECT_LT(route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 0) << Joined(Plan(*route));
}

// A discontinuity left before the approach places neither T/C nor T/D, so
// nothing is flown in cruise and the step finds no cruise waypoint: refused
// with the help text only, the scratchpad and the plan left alone.
TEST_F(PreflightPredictionsTest, DiscontinuityLeftBeforeTheApproachLeavesNoCruiseForAStep)
{
    ClearDiscontinuities(1);
    const std::string before = Joined(Plan(*route));
    EXPECT_NE(before.find("PON --- CF09L"), std::string::npos) << before;
    Predict();
    EXPECT_LE(route->GetTopOfClimbSlot(), 0);
    EXPECT_LE(route->GetTopOfDescentSlot(), 0);
    EXPECT_NE(Point("RATUK")->GetPhase(), POF_CRUISE);

    Show(McduPageId::kStepAlts);
    Help();
    Press(McduKey::kL1, 0, "RATUK/FL330");
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Help(), "Waypoint >RATUK< not part of the cruise flight plan (yet)");
    EXPECT_FALSE(shared->Steps[0].PositionValid);
    EXPECT_EQ(Joined(Plan(*route)).find("S/C"), std::string::npos);
}

// The F-PLN SPD column before take-off: knots in the climb and the descent,
// the cruise Mach at FL290 on every cruise waypoint as on the T/C and T/D.
TEST_F(PreflightPredictionsTest, FplnShowsKnotsBelowTheMachAltitudeAndTheMachInCruise)
{
    ClearDiscontinuities(0);
    Predict();
    ASSERT_EQ(Point("SOVAT")->GetPhase(), POF_CRUISE);
    const struct {
        const char* name;
        const char* speed;
    } cases[] = {
        {"EPM", "289 "},   // climb at FL110
        {"DET", ".69 "},   // climb at FL260
        {"T/C", ".69 "},   //
        {"DVR", ".77 "},   // cruise at FL290
        {"SOVAT", ".77 "}, //
        {"RATUK", ".77 "}, //
        {"(T/D)", ".77 "}, //
        {"NURMO", "296 "}, // descent at FL150
        {"KOPOR", "250 "}, // at or below FL110: flown below the speed limit's altitude
    };
    for (const auto& c : cases)
        EXPECT_EQ(FplnSpeed(c.name), c.speed) << c.name;
}
