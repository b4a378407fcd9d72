// Both flight plans' performance managers in the computer's frame: an EGLL-LFPG plan with its weights gets a fuel plan.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "FmcFixture.h"
#include "common/FixesAlong.h"
#include "common/TempFolder.h"
#include "foundation/SettingsFile.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "simdata/FlightModelFields.h"

namespace {

struct PerformanceInFmcTest : FmcFixture {
    // EGLL, the sample fixes near the straight line in order, LFPG.
    void BuildPlan(int enRoute)
    {
        AirportManager airports;
        airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str());
        CRouteManager& route = fmc->GetActiveRoute();
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        const std::vector<int> along =
            FixesAlong(route.GetWayPointManager().GetFixManager(), 51.4775, -0.4614, 49.0097, 2.5478, 0.05, 0.95, 0.2);
        const size_t step = std::max<size_t>(1, along.size() / static_cast<size_t>(enRoute));
        int slot = 1;
        for (size_t k = 0; k < along.size() && slot <= enRoute; k += step)
            if (route.InsertWayPoint(slot, WayPointManager::kFixBase + along[k]) >= 0)
                ++slot;
        const int disc = route.FindWaypointByName("---");
        if (disc > 0)
            route.DeleteWayPoint(disc);
    }
    // On the ground at EGLL in preflight, powered, with a 12-fix plan the computer has updated for a while.
    void StartAtEgllWithPlan()
    {
        Inputs().PhaseOfFlight = 1;
        Inputs().OnGround = 1;
        Inputs().PresentLatitude = 51.4775;
        Inputs().PresentLongitude = -0.4614;
        sim->Set(FmgsPhase, 1);
        PowerUp();
        BuildPlan(12);
        Frames(6 * 40);
    }
    // The entries that complete the predictions' data: FL350, a cost index and the weights.
    void EnterFl350AndWeights()
    {
        FmcSharedData& data = fmc->GetActiveData();
        data.CruiseAltitude = 35000.0 * kMetresPerFoot;
        data.FromTo.Entered = true;
        data.CruiseLevelText.Entered = true;
        data.CostIndexEntered = true;
        data.CostIndex = 30;
        data.ZfwEntered = true;
        fmc->GetActivePerformance().SetZfw(60.0);
        fmc->GetActivePerformance().SetBlockFuel(6.0);
    }
};

TEST_F(PerformanceInFmcTest, BothManagersRunInTheFrameAndStayUnavailableWithoutEntries)
{
    PowerUp();
    Frames(60);
    EXPECT_GT(fmc->GetActivePerformance().GetUpdateCount(), 20);
    EXPECT_GT(fmc->GetSecondaryPerformance().GetUpdateCount(), 20);
    EXPECT_TRUE(fmc->GetActivePerformance().IsA320());
    EXPECT_TRUE(fmc->GetActiveData().PredictionsUnavailable);
    int mask = 0;
    fmc->GetActivePerformance().GetMissingDataMask(mask);
    EXPECT_EQ(mask & (1 | 2 | 4 | 8 | 32), 1 | 2 | 4 | 8 | 32);
}

TEST_F(PerformanceInFmcTest, EgllToLfpgWithWeightsGivesTripReserveBlockAndEfobEverywhere)
{
    StartAtEgllWithPlan();

    CRouteManager& route = fmc->GetActiveRoute();
    CPerformanceManager& performance = fmc->GetActivePerformance();
    FmcSharedData& data = fmc->GetActiveData();
    const int n = route.GetNumberOfWayPoints();
    ASSERT_GE(n, 6);
    // What the climb, cruise and descent predictions will give every point.
    for (int i = 0; i < n; ++i) {
        CWayPoint* wpt = route.GetWayPoint(i);
        ASSERT_NE(wpt, nullptr);
        const bool last = i == n - 1;
        wpt->SetPhase(i < 2 ? POF_CLIMB : last ? POF_DESCENT : POF_CRUISE);
        wpt->SetAltAtWpt(i < 2 ? 3000.0 : 9000.0);
        wpt->SetTgtVtas(200.0);
    }
    // The pilot's entries: INIT A and INIT B.
    data.FromTo.Entered = true;
    data.CruiseLevelText.Entered = true;
    data.CostIndexEntered = true;
    data.CostIndex = 30;
    data.ZfwEntered = true;
    performance.SetZfw(60.0);
    performance.SetRouteReserve(5.0, true);
    data.PlanningState = kPlanningStart;
    for (int i = 0; i < 6 * 200 && data.PlanningState != kPlanningDone; ++i)
        Frames(1);
    ASSERT_EQ(data.PlanningState, kPlanningDone);
    // INIT B takes the planned block as the block fuel.
    data.BlockFuel = data.PlannedBlockFuel;
    data.PlanningState = kPlanningIdle;
    data.BlockEntered = true;
    performance.SetBlockFuel(data.PlannedBlockFuel / 1000.0);
    Frames(6 * 40);

    EXPECT_GT(data.TripFuel, 1000.0);
    EXPECT_LT(data.TripFuel, 10000.0);
    EXPECT_GT(data.TripTime, 0);
    EXPECT_NEAR(data.RouteReserve, data.TripFuel * 0.05, 1.0);
    EXPECT_NEAR(data.PlannedBlockFuel, data.TripFuel + data.TaxiFuel + data.RouteReserve + data.AlternateFuel, 1.0);
    EXPECT_NEAR(data.BlockFuel, data.PlannedBlockFuel, 0.02 * data.BlockFuel) << "the plan converged";
    EXPECT_NEAR(performance.GetTakeOffWeight(), 60000.0 + data.BlockFuel - data.TaxiFuel, 1.0);
    const int predicted = performance.GetPredictedWaypointCount();
    ASSERT_GE(predicted, n - 1);
    double previous = data.FuelOnBoard + 1.0;
    for (int i = 0; i < predicted; ++i) {
        const double efob = route.GetWayPoint(i)->GetPredFuel();
        EXPECT_GT(efob, 0.0) << i;
        EXPECT_LE(efob, previous) << i;
        previous = efob;
    }
    // Before take-off the taxi fuel is still to burn.
    EXPECT_NEAR(data.EfobAtDestination, data.FuelOnBoard - data.TaxiFuel - data.TripFuel, 1.0);
    EXPECT_GT(data.EfobAtDestination, data.RouteReserve);
    // Taking off (here from the gate, the taxi fuel still on board) it no
    // longer is: from the first frame of the take-off phase the EFOB are the
    // fuel on board less the trip.
    ASSERT_GT(data.TaxiFuel, 100.0);
    Inputs().PhaseOfFlight = 2;
    sim->Set(FmgsPhase, 2);
    Frames(1);
    EXPECT_NEAR(data.EfobAtDestination, data.FuelOnBoard - data.TripFuel, 1.0);
    EXPECT_NEAR(route.GetDestinationWaypoint()->GetPredFuel(), data.EfobAtDestination, 1e-9);
}

TEST_F(PerformanceInFmcTest, EgllToLfpgAtFl350GetsAClimbProfileAndATopOfClimb)
{
    StartAtEgllWithPlan();

    CRouteManager& route = fmc->GetActiveRoute();
    CPerformanceManager& performance = fmc->GetActivePerformance();
    FmcSharedData& data = fmc->GetActiveData();
    const double cruise = 35000.0 * kMetresPerFoot;
    EnterFl350AndWeights();
    Frames(6 * 40);

    const int tc = route.FindWaypointByName("T/C");
    ASSERT_GT(tc, 1);
    EXPECT_TRUE(performance.IsTopOfClimbPlaced());
    EXPECT_NEAR(route.GetWayPoint(tc)->GetAltAtWpt(), cruise, 1.0);
    double previous = 0.0;
    for (int k = 1; k < tc; ++k) {
        const CWayPoint* wpt = route.GetWayPoint(k);
        EXPECT_GE(wpt->GetAltAtWpt(), previous) << k;
        EXPECT_LT(wpt->GetAltAtWpt(), cruise) << k;
        // Flown at the climb speed of its own altitude from the first calculations on.
        EXPECT_NEAR(wpt->GetTgtVtasRaw(), performance.GetClimbTas(wpt->GetAltAtWpt()), 1e-6) << k;
        previous = wpt->GetAltAtWpt();
    }
    EXPECT_GT(previous, 3000.0) << "the climb is well under way before the T/C";
    EXPECT_NEAR(data.ClimbPredictions[2], performance.GetManagedClimbCas(), 1e-9);
}

// The speed-limit points of the predictions as the F-PLN shows them, and CLR of the descent one.
TEST_F(PerformanceInFmcTest, FplnShowsTheSpeedLimitLinesAndClrDeletesTheDescentOne)
{
    StartAtEgllWithPlan();
    CRouteManager& route = fmc->GetActiveRoute();
    FmcSharedData& data = fmc->GetActiveData();
    AirportManager airports;
    AirportRecord airport{};
    ASSERT_TRUE(airports.GetAirportByIdent("EGLL", airport));
    ASSERT_NEAR(airport.transitionAltitude / kMetresPerFoot, 6000.0, 1.0);
    data.OriginAirportIndex = airports.GetCurrentIndex();
    ASSERT_TRUE(airports.GetAirportByIdent("LFPG", airport));
    data.DestinationAirportIndex = airports.GetCurrentIndex();
    EnterFl350AndWeights();
    // The first predictions, then the pseudo-waypoint update that places the speed limits after them.
    Frames(6 * 80);
    ASSERT_GT(route.FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);
    ASSERT_GT(route.FindWayPointOfType(DES_DECCEL_WAYPOINT), 0);

    PressPageKey(0, McduFunctionKey::kFlightPlan);
    // Scrolls the F-PLN until a (LIM) line of the type is on a row below the top; its row, -1 when never.
    auto rowOf = [&](int type) {
        for (int press = 0; press < route.GetNumberOfWayPoints(); ++press) {
            for (int row = 1; row < 5; ++row) {
                const int slot = (route.GetPageSlot(0) + row) % route.GetNumberOfWayPoints();
                const CWayPoint* w = route.GetWayPoint(slot);
                if (w && w->GetType() == type && Line(Screen(0).DataLines[row]).substr(0, 5) == "(LIM)")
                    return row;
            }
            PressLineKey(0, McduKey::kArrowDown);
        }
        return -1;
    };
    for (int type : {CLB_ACCELL_WAYPOINT, DES_DECCEL_WAYPOINT}) {
        SCOPED_TRACE(type);
        const int row = rowOf(type);
        ASSERT_GE(row, 1);
        // The limit speed, 250 kt, and its altitude, 10,000 ft, above both transition altitudes.
        EXPECT_EQ(Line(Screen(0).DataLines[row]).substr(14, 10), "250  FL100");
    }

    // CLR on the descent limit's line takes it out of the plan.
    const int row = rowOf(DES_DECCEL_WAYPOINT);
    CopyText(Input(0).Scratchpad, "CLR", sizeof Input(0).Scratchpad);
    PressLineKey(0, LeftKey(row));
    Input(0).Scratchpad[0] = '\0';
    EXPECT_LT(route.FindWayPointOfType(DES_DECCEL_WAYPOINT), 0);
    EXPECT_GT(route.FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);
}

// A plan loaded from a lesson waits, its distance to the destination shown
// as unknown, until the inputs show the aircraft where the lesson put it (the
// trainer moves the aircraft as it loads, the inputs follow a few frames
// late); then it is made again around the aircraft, its speed limits placed
// with the first predictions, not some fifty cycles after them.
TEST_F(PerformanceInFmcTest, ARestoredPlanWaitsForTheAircraftThenComesBackWithItsSpeedLimits)
{
    StartAtEgllWithPlan();
    CRouteManager& route = fmc->GetActiveRoute();
    FmcSharedData& data = fmc->GetActiveData();
    std::snprintf(data.OriginIcao, sizeof data.OriginIcao, "EGLL");
    std::snprintf(data.DestinationIcao, sizeof data.DestinationIcao, "LFPG");
    EnterFl350AndWeights();
    data.ZfwEntry = 60.0;
    data.FuelOnBoard = 6000.0;
    Frames(6 * 80);
    ASSERT_GT(route.FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);
    ASSERT_GT(route.FindWayPointOfType(DES_DECCEL_WAYPOINT), 0);
    const double distance = data.DistanceToDestination;
    ASSERT_GT(distance, 100000.0);
    TempFolder tmp("restore_settle");
    const std::string path = tmp.File("lesson.zelkf");
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
        fmc->SaveFlightPlans(&file);
    }

    // The aircraft at EGLL, the inputs still where the trainer had it.
    sim->Set(Latitude, Inputs().PresentLatitude);
    sim->Set(Longitude, Inputs().PresentLongitude);
    sim->Set(Altitude, static_cast<double>(Inputs().Altitude));
    Inputs().PresentLatitude = 53.35389;
    Inputs().PresentLongitude = -2.275;
    {
        SettingsFileClass file(path.c_str(), SettingsFileClass::kRead);
        fmc->RestoreFlightPlans(&file);
    }
    const long calculations = fmc->GetActivePerformance().GetCalculationCount();
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        ASSERT_LT(data.DistanceToDestination, 0.0) << "frame " << frame;
    }
    EXPECT_EQ(fmc->GetActivePerformance().GetCalculationCount(), calculations);

    Inputs().PresentLatitude = sim->Get(Latitude);
    Inputs().PresentLongitude = sim->Get(Longitude);
    for (int frame = 0; frame < 6 * 80; ++frame) {
        Frames(1);
        if (fmc->GetActivePerformance().GetCalculationCount() == calculations)
            continue;
        ASSERT_GT(route.FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0) << "frame " << frame;
        ASSERT_GT(route.FindWayPointOfType(DES_DECCEL_WAYPOINT), 0) << "frame " << frame;
    }
    EXPECT_GT(fmc->GetActivePerformance().GetCalculationCount(), calculations) << "made again";
    EXPECT_NEAR(data.DistanceToDestination, distance, 1000.0);
}

} // namespace
