// Climb predictions: the managed climb speeds, the RTA limits, the climb distance estimate, the speed-limit leg and the
// top of climb.
#include <algorithm>
#include <cmath>
#include <vector>

#include "PlanFixture.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

struct ClimbPredictionsTest : PlanFixture {
    // A plan of n points about 25 km apart, each flown at 150 m/s.
    void BuildPlan(int n)
    {
        AddPoints(n);
        Shared().FmsInputs.PhaseOfFlight = 1;
        Shared().FmsInputs.PresentLatitude = 50.0;
        Shared().FmsInputs.PresentLongitude = 1.0;
        route->UpdateAllWayPoints();
        RouteToHousekeeping();
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            route->GetWayPoint(i)->SetTgtVtas(150.0);
    }
    // The cruise altitude as the manager latches it in its cycle.
    void SetCruiseAltitude(double altitude)
    {
        Shared().CruiseAltitude = altitude;
        UpdateToSlot(1);
    }
};

TEST_F(ClimbPredictionsTest, CostIndexTakesUpToFifteenMetresPerSecondOffTheEconomyClimbSpeed)
{
    manager->SetGrossWeight(64.0);
    const double table =
        manager->Context().GetWideBodyTables().EconomyClimbSpeed(manager->GetGrossWeight()) * kMetresPerSecondPerKnot;
    struct Case {
        int CostIndex;
        double Below;
    };
    for (const Case c : {Case{0, 15.0}, Case{500, 7.5}, Case{1000, 0.0}, Case{2000, 0.0}}) {
        Shared().CostIndex = c.CostIndex;
        manager->Climb().ComputeClimbSpeeds();
        EXPECT_NEAR(manager->Climb().GetEconomyClimbCas(), table - c.Below, 1e-9) << c.CostIndex;
    }
}

TEST_F(ClimbPredictionsTest, RtaMovesTheClimbCasBetween225KnotsAndVmoLessTenKnots)
{
    manager->SetGrossWeight(64.0);
    Shared().CostIndex = 30;
    manager->Climb().ComputeClimbSpeeds();
    const double economy = manager->GetManagedClimbCas();

    int steps = 0;
    while (!manager->Climb().AdjustClimbSpeedForRta(60.0, 1.0) && ++steps < 500) {}
    ASSERT_LT(steps, 500) << "an increase stops";
    const double top = manager->Context().GetVmo() - 10.0 * kMetresPerSecondPerKnot;
    EXPECT_GE(manager->GetManagedClimbCas(), top);
    EXPECT_LT(manager->GetManagedClimbCas(), top + 1.0);

    steps = 0;
    while (!manager->Climb().AdjustClimbSpeedForRta(-60.0, 1.0) && ++steps < 500) {}
    ASSERT_LT(steps, 500) << "a decrease stops";
    EXPECT_NEAR(manager->GetManagedClimbCas(), 225.0 * kMetresPerSecondPerKnot, 1e-9);

    EXPECT_FALSE(manager->Climb().AdjustClimbSpeedForRta(0.005, 1.0));
    EXPECT_EQ(manager->Climb().GetClimbRtaOffset(), 0.0);
    manager->Climb().ComputeClimbSpeeds();
    EXPECT_NEAR(manager->GetManagedClimbCas(), economy, 1e-9) << "a direction of nought restores the economy speed";
}

TEST_F(ClimbPredictionsTest, CruiseLevelBelowTheAircraftGivesTheLongestClimbDistance)
{
    BuildPlan(6);
    EnterAll();
    Shared().FmsInputs.Altitude = 5000.0f;
    SetCruiseAltitude(3000.0);
    manager->Climb().ComputeClimbProfile(false);
    EXPECT_EQ(manager->Climb().GetClimbDistanceEstimate(), 150000.0);
}

// The climb is flown at the managed schedule whatever speeds the plan's points
// kept from an earlier pass, and however the route is split into legs: the
// predicted climb, and so its T/C, depend on neither.
TEST_F(ClimbPredictionsTest, TopOfClimbDependsNeitherOnStoredSpeedsNorOnTheLegs)
{
    BuildPlan(20);
    EnterAll();
    SetCruiseAltitude(9000.0);
    for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
        route->GetWayPoint(i)->SetPhase(POF_CLIMB_LEVEL);
    // Where the T/C lies from the origin.
    const auto topOfClimb = [&] {
        manager->Climb().ComputeClimbProfile(false);
        const int slot = manager->Climb().GetTopOfClimbSlot();
        EXPECT_GT(slot, 1);
        return route->GetWayPoint(slot - 1)->GetCumulativeDistance() + manager->Climb().GetTopOfClimbDistance();
    };
    const double first = topOfClimb();
    std::vector<double> altitudes;
    for (int k = 1; k < manager->Climb().GetTopOfClimbSlot(); ++k)
        altitudes.push_back(manager->Climb().GetPredictedClimbAltitude(k));

    for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
        route->GetWayPoint(i)->SetTgtVtas(60.0);
    EXPECT_DOUBLE_EQ(topOfClimb(), first) << "stored speeds";
    for (int k = 1; k < manager->Climb().GetTopOfClimbSlot(); ++k)
        EXPECT_DOUBLE_EQ(manager->Climb().GetPredictedClimbAltitude(k), altitudes[static_cast<size_t>(k - 1)]) << k;

    // Every other point out: longer legs, the same climb.
    for (int k = route->GetNumberOfWayPoints() - 3; k >= 1; k -= 2)
        route->DeleteThisWayPoint(route->GetWayPoint(k)->GetUniqueId());
    route->UpdateAllWayPoints();
    RouteToHousekeeping();
    EXPECT_NEAR(topOfClimb(), first, 500.0) << "legs twice as long";
}

// The aircraft cuts each fly-by turn, so it climbs along a shorter way than
// the plan's straight legs: with two 90 degree turns before it (about 2 km
// saved at each) the T/C lies where the climb ends on the way flown, as far
// from the origin along that way as on a straight plan.
TEST_F(ClimbPredictionsTest, TopOfClimbLiesWhereTheClimbEndsOnTheWayFlownRoundTheTurns)
{
    const auto flownToTopOfClimb = [&](bool zigzag) {
        // A plan of its own each time.
        manager = std::make_unique<CPerformanceManager>();
        route = std::make_unique<CRouteManager>();
        shared = std::make_unique<FmcSharedData>();
        SetUp();
        // 25 km legs from 50N 1E, east, or east, south and east again.
        LonLatPosition at{1.0, 50.0, 0.0};
        for (int i = 0; i < 12; ++i) {
            AddPoint(i, at.latitude, at.longitude);
            LonLatPosition next{};
            EXPECT_TRUE(DestinationPoint(&at, zigzag && i == 1 ? 180.0 : 90.0, 25000.0, &next));
            at = next;
        }
        Shared().FmsInputs.PhaseOfFlight = 1;
        Shared().FmsInputs.PresentLatitude = 50.0;
        Shared().FmsInputs.PresentLongitude = 1.0;
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            route->GetWayPoint(i)->SetTgtVtas(150.0);
        // Twice: each turn takes the course of the leg after it from the update before.
        route->UpdateAllWayPoints();
        route->UpdateAllWayPoints();
        RouteToHousekeeping();
        EnterAll();
        SetCruiseAltitude(9000.0);
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            route->GetWayPoint(i)->SetPhase(POF_CLIMB_LEVEL);
        manager->Climb().ComputeClimbProfile(false);
        const int slot = manager->Climb().GetTopOfClimbSlot();
        EXPECT_GE(slot, 3); // past both turns
        double flown = manager->Climb().GetTopOfClimbDistance();
        double saved = 0.0;
        for (int k = 1; k < slot; ++k) {
            flown += route->GetWayPoint(k)->GetLegDistance() - route->FlyByShortening(k);
            saved += route->FlyByShortening(k);
        }
        if (zigzag)
            EXPECT_GT(saved, 2.0 * 1500.0);
        else
            EXPECT_EQ(saved, 0.0);
        return flown;
    };
    const double straight = flownToTopOfClimb(false);
    EXPECT_NEAR(flownToTopOfClimb(true), straight, 300.0);
}

TEST_F(ClimbPredictionsTest, ClimbPassPlacesTheTopOfClimbAndMarksClimbAndCruisePoints)
{
    BuildPlan(20);
    for (int i = 1; i < route->GetNumberOfWayPoints(); ++i)
        route->GetWayPoint(i)->SetPhase(POF_CLIMB);
    EnterAll();
    SetCruiseAltitude(6000.0);
    const long before = manager->GetCalculationCount();
    manager->RequestUpdate();
    Cycle();
    ASSERT_GT(manager->GetCalculationCount(), before);

    ASSERT_TRUE(manager->IsTopOfClimbPlaced());
    const int tc = route->FindWaypointByName("T/C");
    ASSERT_GT(tc, 1);
    EXPECT_EQ(route->GetWayPoint(tc)->GetType(), TOC_WAYPOINT);
    double previous = 0.0;
    for (int k = 1; k < tc; ++k) {
        const CWayPoint* wpt = route->GetWayPoint(k);
        EXPECT_EQ(wpt->GetPhase(), POF_CLIMB) << k;
        EXPECT_GE(wpt->GetAltAtWpt(), previous) << k;
        EXPECT_LE(wpt->GetAltAtWpt(), 6000.0) << k;
        previous = wpt->GetAltAtWpt();
    }
    for (int k = tc + 1; k < route->GetNumberOfWayPoints() - 1; ++k)
        EXPECT_EQ(route->GetWayPoint(k)->GetPhase(), POF_CRUISE) << k;
    EXPECT_GT(manager->Climb().GetTopOfClimbDistance(), 0.0);

    // Redone without edits, every pass leaves exactly one T/C.
    for (int i = 0; i < 6; ++i) {
        manager->RequestUpdate();
        Cycle();
        int found = 0;
        for (int k = 0; k < route->GetNumberOfWayPoints(); ++k)
            found += route->GetWayPoint(k)->GetType() == TOC_WAYPOINT ? 1 : 0;
        EXPECT_EQ(found, 1) << i;
    }
}

// The climb ends where the destination's approach begins: a climb that
// reaches the cruise level only past its (DECEL) places no T/C on the
// approach or past the runway (an aircraft put on the approach in the climb
// phase climbs no more); one that reaches it on the leg into the (DECEL) or
// before still places its T/C there.
TEST_F(ClimbPredictionsTest, TheClimbEndsWhereTheApproachBegins)
{
    struct Case {
        int decel; // slot of the (DECEL); the approach fix and the runway follow it
        bool topOfClimb;
    } cases[] = {{2, false}, {5, false}, {16, true}};
    for (const Case& c : cases) {
        // A plan of its own each time.
        manager = std::make_unique<CPerformanceManager>();
        route = std::make_unique<CRouteManager>();
        shared = std::make_unique<FmcSharedData>();
        SetUp();
        BuildPlan(20);
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Climb);
        Shared().FmsInputs.Altitude = 1219.2f;
        route->GetWayPoint(c.decel)->SetType(ILS_DECEL_WAYPOINT);
        route->GetWayPoint(c.decel + 1)->SetType(ILS_INCPT_WAYPOINT);
        route->GetWayPoint(c.decel + 2)->SetType(END_RWY_WAYPOINT);
        EnterAll();
        SetCruiseAltitude(6000.0);
        manager->Climb().DoClimbPredictions();
        const int tc = manager->Climb().GetTopOfClimbSlot();
        EXPECT_EQ(tc > 0, c.topOfClimb) << c.decel << ": T/C slot " << tc;
        if (c.topOfClimb) {
            EXPECT_LE(tc, c.decel) << "on the leg into the (DECEL) or before it";
        }
    }
}

TEST_F(ClimbPredictionsTest, PredictionToAnAltitudeNeedsAMetreOfClimb)
{
    manager->SetGrossWeight(64.0);
    Shared().FmsInputs.PhaseOfFlight = 1;
    Shared().OriginElevation = 100.0;
    double distance = 0.0;
    int time = 0;
    EXPECT_FALSE(manager->PredictClimbTo(100.5, 250.0, distance, time));
    EXPECT_FALSE(manager->PredictClimbTo(3000.0, 0.5, distance, time));
    ASSERT_TRUE(manager->PredictClimbTo(3000.0, 250.0, distance, time));
    EXPECT_GT(time, 0);
    EXPECT_GT(distance, 0.0);
}
TEST_F(ClimbPredictionsTest, LevelOffPointLiesWhereTheClimbReachesTheFcuAltitude)
{
    BuildPlan(6);
    Shared().FmsInputs.PhaseOfFlight = 3;
    Shared().FmsInputs.Altitude = 1000.0f;
    for (int k = 1; k < 6; ++k) {
        route->GetWayPoint(k)->SetPhase(POF_CLIMB);
        route->GetWayPoint(k)->SetAltAtWpt(1000.0 * k);
    }
    // 10,000 ft = 3048 m: a quarter of the way from slot 3 (3000 m) to slot 4 (4000 m) less 2 m.
    manager->Climb().FindClimbLevelOffPoint(100);
    PredictionSymbol symbol{};
    Shared().FmsInputs.FcuAltitudeHundredsOfFeet = 100;
    ASSERT_TRUE(manager->GetLevelOffSymbol(symbol));
    const CWayPoint* from = route->GetWayPoint(3);
    const CWayPoint* to = route->GetWayPoint(4);
    const double f = (3048.0 - 3000.0) / 1000.0;
    EXPECT_NEAR(symbol.Position[0], from->GetLatitude() + f * (to->GetLatitude() - from->GetLatitude()), 2e-3);
    EXPECT_NEAR(symbol.Position[1], from->GetLongitude() + f * (to->GetLongitude() - from->GetLongitude()), 2e-3);

    // Within 200 ft of the aircraft there is no level-off point.
    Shared().FmsInputs.Altitude = 3040.0f;
    manager->Climb().FindClimbLevelOffPoint(100);
    EXPECT_FALSE(manager->GetLevelOffSymbol(symbol));
}

TEST_F(ClimbPredictionsTest, ClimbConstraintPassedAboveItsLimitBecomesUnable)
{
    BuildPlan(4);
    CWayPoint* wpt = route->GetWayPoint(2);
    wpt->SetPhase(POF_CLIMB);
    wpt->SetTgtAlt(2000.0);
    ExpectConstraintKinds(2, &CPerformanceManager::CheckClimbConstraint,
                          {
                              {CSTR_AT, 2051.0f, 3, CSTR_UNABLE},
                              {CSTR_BELOW, 2051.0f, 3, CSTR_UNABLE},
                              {CSTR_AT, 2049.0f, 3, CSTR_AT},
                              {CSTR_ABOVE, 2051.0f, 3, CSTR_ABOVE},
                              {CSTR_AT, 2051.0f, 4, CSTR_AT},
                          });
}
} // namespace
