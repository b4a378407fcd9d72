// Descent predictions: the slowing for the speed limit, the cabin-rate Mach, the top-of-descent checks, the level-off
// point, the descent-phase re-prediction and the constraint passed below its limit.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "PlanFixture.h"
#include "environment/Atmosphere.h"
#include "flightplan/Geo.h"
#include "foundation/Units.h"
#include "performance/SpeedLimitSlowing.h"

namespace {

// m between two points given by latitude and longitude.
double Distance(double latitudeA, double longitudeA, double latitudeB, double longitudeB)
{
    return GreatCircleDistance(GeoPosition(longitudeA, latitudeA), GeoPosition(longitudeB, latitudeB));
}

struct DescentPredictionsTest : PlanFixture {
    FmcHelpBuffer help{};
    // The aircraft on the leg it flies to a T/D that is the TO waypoint, that
    // share of the way along.
    void PlaceAircraftOnTheLegToTheTopOfDescent(double share)
    {
        const CWayPoint* from = route->GetWayPoint(0);
        const CWayPoint* to = route->GetWayPoint(1);
        Shared().FmsInputs.PresentLatitude = from->GetLatitude() + share * (to->GetLatitude() - from->GetLatitude());
        Shared().FmsInputs.PresentLongitude =
            from->GetLongitude() + share * (to->GetLongitude() - from->GetLongitude());
        route->UpdateAllWayPoints();
    }

    // A plan of n points about 27 km apart, each flown at 150 m/s.
    void BuildPlan(int n)
    {
        Shared().HelpBuffer = &help;
        AddPoints(n);
        route->UpdateAllWayPoints();
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            route->GetWayPoint(i)->SetTgtVtas(150.0);
        manager->SetZfw(60.0);
        manager->SetFuelOnBoard(6.0);
        Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
        Shared().CostIndex = 30;
    }
    // A T/C at the position of the given slot's point, inserted before it.
    int PlaceTopOfClimb(int slot)
    {
        const CWayPoint* at = route->GetWayPoint(slot);
        PseudoWaypointPlacement p;
        p.Slot = slot;
        p.Latitude = at->GetLatitude();
        p.Longitude = at->GetLongitude();
        p.Altitude = Shared().CruiseAltitude;
        p.TrueAirspeed = 150.0;
        route->InsertPesudoWaypint("T/C", TOC_WAYPOINT, p);
        return route->GetTopOfClimbSlot();
    }
    std::string Help() const { return help.Text; }
    // Sixteen points in cruise (no T/C needed) up to an end at 100 m, the
    // cruise altitude latched.
    void BuildCruiseToTheEnd()
    {
        BuildPlan(16);
        Shared().FmsInputs.PhaseOfFlight = 4;
        route->GetWayPoint(15)->SetType(END_WAYPOINT);
        route->GetWayPoint(15)->SetTgtAlt(100.0);
        for (int k = 1; k < 15; ++k)
            route->GetWayPoint(k)->SetPhase(POF_CRUISE);
        UpdateToSlot(1);
    }
};

// Walked up through the speed limit's altitude the path slows as the
// guidance does, and only when there is speed to shed: with the limit speed
// the managed one the leg is the one walked without a limit (no height taken
// off for a slowing that does not happen); 60 kt to shed, the slowing at idle
// pays for that speed's energy in height, and the leg comes out lower.
TEST_F(DescentPredictionsTest, LegCrossingTheSpeedLimitAltitudeSlowsOnlyWithSpeedToShed)
{
    BuildPlan(4);
    manager->Descent().ComputeDescentSpeeds();
    const double managed = manager->GetManagedDescentCas();
    Shared().DescentSpeedLimitSpeed = managed;
    Shared().DescentSpeedLimitAltitude = 0.0;
    const double free = manager->Descent().IntegrateDescentLeg(2, 1, 2500.0, 20000.0);
    Shared().DescentSpeedLimitAltitude = 10000.0 * kMetresPerFoot;
    ASSERT_GT(free, 10000.0 * kMetresPerFoot + 500.0) << "the leg crosses the limit";
    EXPECT_NEAR(manager->Descent().IntegrateDescentLeg(2, 1, 2500.0, 20000.0), free, 1e-9);
    Shared().DescentSpeedLimitSpeed = managed - 60.0 * kMetresPerSecondPerKnot;
    const double slowed = manager->Descent().IntegrateDescentLeg(2, 1, 2500.0, 20000.0);
    EXPECT_LT(slowed, free - 100.0) << "the slowing walked on the leg";
}

// A leg that reaches the top on the way up from below the speed limit (a new
// destination's first fix far ahead) slows on the way and still reaches the
// top, so the T/D stays on that leg.
TEST_F(DescentPredictionsTest, LegReachingTheTopPastTheSpeedLimitStillReachesIt)
{
    BuildPlan(4);
    manager->Descent().ComputeDescentSpeeds();
    Shared().DescentSpeedLimitSpeed = manager->GetManagedDescentCas();
    Shared().DescentSpeedLimitAltitude = 0.0;
    // Without a limit the 27 km leg from 2500 m comes out well above the top.
    ASSERT_GT(manager->Descent().IntegrateDescentLeg(2, 1, 2500.0, 20000.0), 3500.0 + 762.0);
    Shared().DescentSpeedLimitAltitude = 10000.0 * kMetresPerFoot;
    EXPECT_EQ(manager->Descent().IntegrateDescentLeg(2, 1, 2500.0, 3500.0), 3500.0) << "the top, past the slowing";
}

TEST_F(DescentPredictionsTest, LegReachingTheTopEndsThereDescending)
{
    BuildPlan(4);
    manager->Descent().ComputeDescentSpeeds();
    const double top = 2000.0; // below the speed-limit altitude
    EXPECT_EQ(manager->Descent().IntegrateDescentLeg(2, 1, 1000.0, top), top);
    EXPECT_GT(route->GetWayPoint(1)->GetPredVerticalSpeed(), -100.0);
    EXPECT_LT(route->GetWayPoint(1)->GetPredVerticalSpeed(), 0.0) << "descending";
}

// A leg's height walked grows with its length: the last step reaches the
// leg's end and no further, so a leg a little longer is that much higher,
// not a whole step higher or not at all, and the next leg starts where this
// one truly ends.
TEST_F(DescentPredictionsTest, ALegsHeightGrowsWithItsLengthNotByWholeSteps)
{
    BuildPlan(4);
    manager->Descent().ComputeDescentSpeeds();
    Shared().DescentSpeedLimitAltitude = 0.0;
    CWayPoint* b = route->GetWayPoint(1);
    const double length = b->GetNextLegDistance();
    const auto walked = [&](double extra) {
        b->SetNextLegDistance(length + extra);
        return manager->Descent().IntegrateDescentLeg(2, 1, 2500.0, 20000.0);
    };
    const double base = walked(0.0);
    const double gradient = (walked(1000.0) - base) / 1000.0;
    ASSERT_GT(gradient, 0.01);
    for (const double extra : {125.0, 250.0, 375.0, 500.0, 625.0})
        EXPECT_NEAR(walked(extra) - base, gradient * extra, 2.0) << extra << " m longer";
}

TEST_F(DescentPredictionsTest, CabinRateCountsBetween100And999AndASelectedMachOverridesAll)
{
    BuildPlan(3);
    struct Case {
        int Rate;
        int Counted;
    };
    for (const Case c : {Case{50, 100}, Case{100, 100}, Case{350, 350}, Case{999, 999}, Case{2000, 999}}) {
        Shared().CrzInt = c.Rate;
        manager->Descent().ComputeDescentSpeeds();
        EXPECT_NEAR(manager->GetManagedDescentMach() - manager->Descent().GetEconomyDescentMach(),
                    c.Counted / 350.0 * 0.025, 1e-12)
            << c.Rate;
    }
    manager->Descent().SetDescentMach(0.74);
    Shared().CostIndex = 900;
    Shared().CrzInt = 500;
    manager->Descent().ComputeDescentSpeeds();
    EXPECT_DOUBLE_EQ(manager->GetManagedDescentMach(), 0.74);
    EXPECT_TRUE(manager->Descent().IsDescentMachSelected());
    manager->Descent().ClearDescentMach();
    manager->Descent().ComputeDescentSpeeds();
    EXPECT_NE(manager->GetManagedDescentMach(), 0.74);
}

TEST_F(DescentPredictionsTest, TopOfDescentIsRefusedWithoutSpeedBeforeTheClimbOrTooCloseToIt)
{
    BuildPlan(8);
    const int tc = PlaceTopOfClimb(2);
    ASSERT_EQ(tc, 2);
    const CWayPoint* top = route->GetWayPoint(tc);
    const double course = top->GetCourse();
    struct Case {
        double Distance; // m after the T/C
        int Slot;
        double Speed;
        int Phase;
        bool Accepted;
        const char* Help;
    };
    const Case cases[] = {
        {40000.0, 5, 150.0, 1, false, "No T/D : Cruse time < 5 minutes"},
        {60000.0, 5, 150.0, 1, true, ""},
        {60000.0, 5, 0.0, 1, false, "No T/D :Tgt Vtas = 0"},
        {60000.0, 5, -1.0, 1, false, "No T/D :Tgt Vtas = 0"},
        {60000.0, 1, 150.0, 1, false, "No T/D : T/D before T/C"},
        {60000.0, 1, 150.0, 4, true, ""},
        {0.0, 5, 150.0, 1, false, "No T/D : no cruise disatance"},
    };
    for (const Case& c : cases) {
        help = FmcHelpBuffer{};
        Shared().FmsInputs.PhaseOfFlight = c.Phase;
        double longitude = top->GetLongitude();
        double latitude = top->GetLatitude();
        ASSERT_TRUE(GeoDestination(top->GetLongitude(), top->GetLatitude(), course, c.Distance, longitude, latitude));
        EXPECT_EQ(manager->Descent().CheckTopOfDescent(longitude, latitude, c.Slot, c.Speed), c.Accepted) << c.Help;
        EXPECT_EQ(Help(), c.Help) << c.Distance << " " << c.Speed;
    }
}

TEST_F(DescentPredictionsTest, DescentPassPlacesTheTopOfDescentAndMarksTheDescent)
{
    BuildCruiseToTheEnd();
    manager->Descent().DoDescentPredictions2();
    ASSERT_TRUE(manager->Descent().IsTopOfDescentPlaced());
    const int td = route->GetTopOfDescentSlot();
    ASSERT_GT(td, 1);
    ASSERT_LT(td, 15);
    EXPECT_NEAR(route->GetWayPoint(td)->GetAltAtWpt(), Shared().CruiseAltitude, 1e-6);
    double previous = Shared().CruiseAltitude;
    for (int k = td + 1; k < route->GetNumberOfWayPoints() - 1; ++k) {
        const CWayPoint* w = route->GetWayPoint(k);
        EXPECT_TRUE(w->GetPhase() == POF_DESCENT || w->GetPhase() == POF_DESCENT_LEVEL) << k;
        EXPECT_LT(w->GetAltAtWpt(), previous) << k;
        previous = w->GetAltAtWpt();
    }
    for (int k = 1; k < td; ++k)
        EXPECT_EQ(route->GetWayPoint(k)->GetPhase(), POF_CRUISE) << k;
    // The walk ends at most 5000 m up even when the last point's target is higher.
    route->GetWayPoint(route->GetNumberOfWayPoints() - 1)->SetTgtAlt(9000.0);
    manager->Descent().DoDescentPredictions2();
    const int last = route->GetNumberOfWayPoints() - 2;
    EXPECT_LT(manager->Descent().GetPredictedDescentAltitude(last), 9000.0);
}

// A hold ahead in the descent is slowed for at idle before it, as the
// guidance slows for it: the shallower slowing leaves the path lower on the
// way to the hold than a descent at the descent speed all the way to it.
TEST_F(DescentPredictionsTest, APathComesDownLessSteeplyWhileSlowingForAHold)
{
    // A plan made afresh for each hold speed, a first pass placing the T/D
    // and the second read: the point before the hold.
    const auto walk = [&](double holdKnots) {
        shared = std::make_unique<FmcSharedData>();
        perf = RoutePerfInterface{};
        route = std::make_unique<CRouteManager>();
        manager = std::make_unique<CPerformanceManager>();
        SetUp();
        BuildCruiseToTheEnd();
        route->GetWayPoint(12)->SetType(DATABASE_HOLD_WYPT);
        const std::string before = route->GetWayPoint(11)->GetName();
        perf.HoldSpeed = holdKnots * kMetresPerSecondPerKnot;
        manager->Descent().DoDescentPredictions2();
        manager->Descent().DoDescentPredictions2();
        EXPECT_TRUE(manager->Descent().IsTopOfDescentPlaced());
        return route->GetWayPoint(route->FindWaypointByName(before.c_str()))->GetAltAtWpt();
    };
    EXPECT_LT(walk(180.0), walk(0.0) - 100.0) << "the slowing before the hold";
}

// Slowing for a hold the guidance drops its target to the hold's speed at
// once, and the speed law sheds the speed at the hold's deceleration, faster
// than it is paced for the speed limit: walked up from the hold, the path
// slows over the way that deceleration takes and no further, and comes down
// at the descent speed's gradient before it.
TEST_F(DescentPredictionsTest, TheSlowingForAHoldIsWalkedAtTheHoldsDeceleration)
{
    BuildCruiseToTheEnd();
    route->GetWayPoint(12)->SetType(DATABASE_HOLD_WYPT);
    const double holdCas = 180.0 * kMetresPerSecondPerKnot;
    perf.HoldSpeed = holdCas;
    manager->Descent().DoDescentPredictions2();
    manager->Descent().DoDescentPredictions2();
    const DescentPath& path = manager->Descent().Path();
    ASSERT_TRUE(path.IsValid());
    // The hold's own point: the last one of its slot, the leg after it
    // walked before it. The walk numbered the slots before the T/D went in.
    const int slot = route->FindWayPointOfType(DATABASE_HOLD_WYPT);
    const int td = route->FindWayPointOfType(TOD_WAYPOINT);
    const int walked = td > 0 && td < slot ? slot - 1 : slot;
    int hold = -1;
    for (int i = 0; i < path.GetPointCount(); ++i)
        if (path.GetSlot(i) == walked)
            hold = i;
    ASSERT_GT(hold, 0);
    ASSERT_LT(hold + 2, path.GetPointCount());
    const auto gradient = [&](int i) {
        return (path.GetWalked(i + 1) - path.GetWalked(i)) / (path.GetToGo(i + 1) - path.GetToGo(i));
    };
    // Up from the hold the slowing, and where it ends the descent at the
    // descent speed, steeper by a step.
    int end = hold + 1;
    while (end + 2 < path.GetPointCount() && !(gradient(end + 1) > 1.15 * gradient(end)))
        ++end;
    ASSERT_LT(end + 2, path.GetPointCount()) << "no end to the slowing";
    const double holdAltitude = path.GetWalked(hold), endAltitude = path.GetWalked(end + 1);
    const double cas = manager->GetManagedDescentCas();
    ASSERT_GT(holdAltitude, Shared().DescentSpeedLimitAltitude) << "the descent speed itself before the hold";
    ASSERT_GT(cas, holdCas + 50.0 * kMetresPerSecondPerKnot);
    const CAtmosphere atmosphere;
    const double way = (cas - holdCas) / speed_limit_slowing::kHoldDeceleration *
                       atmosphere.CasToTas(0.5 * (cas + holdCas), 0.5 * (holdAltitude + endAltitude));
    const double slowed = path.GetToGo(end + 1) - path.GetToGo(hold);
    EXPECT_NEAR(slowed, way, 0.1 * way) << "m walked slowing up from the hold";
}

// An AT constraint is met at its altitude: the predicted path passes the
// point there, not 500 ft under it, so the aircraft following the path does
// not level at the constraint long before the point.
TEST_F(DescentPredictionsTest, AnAtConstraintIsPredictedAtItsAltitude)
{
    BuildCruiseToTheEnd();
    CWayPoint* fix = route->GetWayPoint(12);
    fix->SetAltConstraintType(CSTR_AT);
    fix->SetTgtAlt(1524.0); // 5000 ft
    manager->Descent().DoDescentPredictions2();
    ASSERT_TRUE(manager->Descent().IsTopOfDescentPlaced());
    const int at = route->FindWaypointByName(fix->GetName());
    EXPECT_NEAR(fix->GetAltAtWpt(), 1524.0, 1e-6);
    // The point before it is above it: the path comes down to it.
    EXPECT_GT(route->GetWayPoint(at - 1)->GetAltAtWpt(), 1524.0 + 100.0);
}

// Two points held at one altitude (a hold at its fix's) are flown level
// between them: the first pass from the cruise marks it so, as every pass
// after does, and the phases do not change from one pass to the next.
TEST_F(DescentPredictionsTest, APointLevelWithTheOneBeforeIsMarkedLevelFromTheFirstPass)
{
    BuildCruiseToTheEnd();
    const std::string fix = route->GetWayPoint(11)->GetName();
    const std::string held = route->GetWayPoint(12)->GetName();
    for (int k : {11, 12}) {
        route->GetWayPoint(k)->SetAltConstraintType(CSTR_AT);
        route->GetWayPoint(k)->SetTgtAlt(1584.96); // 5200 ft
    }
    std::vector<int> passes[2];
    for (std::vector<int>& phases : passes) {
        manager->Descent().DoDescentPredictions2();
        ASSERT_TRUE(manager->Descent().IsTopOfDescentPlaced());
        for (int k = 1; k < route->GetNumberOfWayPoints() - 1; ++k)
            phases.push_back(route->GetWayPoint(k)->GetPhase());
        EXPECT_EQ(route->GetWayPoint(route->FindWaypointByName(fix.c_str()))->GetPhase(), POF_DESCENT);
        EXPECT_EQ(route->GetWayPoint(route->FindWaypointByName(held.c_str()))->GetPhase(), POF_DESCENT_LEVEL);
    }
    EXPECT_EQ(passes[1], passes[0]);
}

// The walk starts at the (DECEL); the approach fix after it is reached at
// its AT constraint and takes that as its predicted altitude (with none it
// would take the aircraft's own once cleared direct to it, and the path to
// it would read level).
TEST_F(DescentPredictionsTest, TheApproachFixPastTheDecelIsPredictedAtItsConstraint)
{
    BuildCruiseToTheEnd();
    CWayPoint* decel = route->GetWayPoint(13);
    CWayPoint* fix = route->GetWayPoint(14);
    decel->SetType(ILS_DECEL_WAYPOINT);
    for (CWayPoint* w : {decel, fix}) {
        w->SetAltConstraintType(CSTR_AT);
        w->SetTgtAlt(700.0);
    }
    fix->SetType(ILS_INCPT_WAYPOINT);
    fix->SetAltAtWpt(0.0);
    manager->Descent().DoDescentPredictions2();
    ASSERT_TRUE(manager->Descent().IsTopOfDescentPlaced());
    EXPECT_NEAR(fix->GetAltAtWpt(), 700.0, 1e-6);
}

// The (DECEL)'s leg follows the turns, sized at the speeds the points hold.
// Put in at the cruise's speed (a new STAR, no walk over it yet) the wide
// turn before the intercept lets the last leg take it; the walk's own
// speeds tighten that turn, and the pass places the point again on the leg
// before and walks the descent to it. Left for a later update, it moved in
// the descent, miles from where the path ended, the approach phase early.
TEST_F(DescentPredictionsTest, TheDecelIsPlacedAtTheSpeedsTheDescentIsWalkedAt)
{
    Shared().HelpBuffer = &help;
    // Points 5 NM apart on a straight course, the intercept 6 NM on with a
    // turn of some 50 degrees before it, the runway past it.
    for (int i = 0; i < 14; ++i)
        AddPoint(i, 50.0 - 0.07 * i, 1.0 + 0.07 * i);
    AddPoint(14, 50.0 - 0.07 * 13, 1.0 + 0.07 * 13 + 0.15);
    AddPoint(15, 50.0 - 0.07 * 13, 1.0 + 0.07 * 13 + 0.2);
    route->UpdateAllWayPoints();
    manager->SetZfw(60.0);
    manager->SetFuelOnBoard(6.0);
    Shared().CruiseAltitude = 35000.0 * kMetresPerFoot;
    Shared().CostIndex = 30;
    Shared().FmsInputs.PhaseOfFlight = 4;
    CWayPoint* fix = route->GetWayPoint(14);
    fix->SetType(ILS_INCPT_WAYPOINT);
    fix->SetAltConstraintType(CSTR_AT);
    fix->SetTgtAlt(700.0);
    route->GetWayPoint(15)->SetType(END_RWY_WAYPOINT);
    for (int k = 1; k < 14; ++k) {
        route->GetWayPoint(k)->SetPhase(POF_CRUISE);
        route->GetWayPoint(k)->SetTgtAlt(Shared().CruiseAltitude);
    }
    UpdateToSlot(1);
    Shared().ApproachTypeU = 1;
    for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
        route->GetWayPoint(i)->SetTgtVtas(237.0);
    route->UpdateAllWayPoints();
    route->UpdateIlsDecelPoint();
    const auto legOfTheDecel = [&] {
        const int slot = route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        return slot >= 1 ? std::string(route->GetWayPoint(slot - 1)->GetName()) + ">" +
                               route->GetWayPoint(slot + 1)->GetName()
                         : std::string("none");
    };
    ASSERT_EQ(legOfTheDecel(), "P13>P14");
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        manager->Descent().DoDescentPredictions2();
        ASSERT_TRUE(manager->Descent().IsTopOfDescentPlaced());
        EXPECT_EQ(legOfTheDecel(), "P12>P13");
        // The point the (DECEL) went back over: predicted and targeted no
        // higher than the (DECEL), not at the cruise level it was put in at.
        const int decel = route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
        const CWayPoint* passed = route->GetWayPoint(decel + 1);
        EXPECT_LE(passed->GetAltAtWpt(), route->GetWayPoint(decel)->GetAltAtWpt() + 1e-6);
        EXPECT_LE(passed->GetTgtAlt(), route->GetWayPoint(decel)->GetAltAtWpt() + 1e-6);
    }
}

// Placed on the approach in the climb phase (an approach reset), the
// aircraft descends from where it is: the (DECEL) it flies to is predicted
// no higher than the aircraft, not on the idle path from the approach fix
// back up towards the cruise level as in the cruise.
TEST_F(DescentPredictionsTest, OnTheApproachInTheClimbTheDescentStartsFromTheAircraft)
{
    struct Case {
        FmgsPof phase;
        bool underTheAircraft;
    } cases[] = {{FmgsPof::Climb, true}, {FmgsPof::Cruise, false}};
    for (const Case& c : cases) {
        // A plan of its own each time.
        manager = std::make_unique<CPerformanceManager>();
        route = std::make_unique<CRouteManager>();
        shared = std::make_unique<FmcSharedData>();
        SetUp();
        BuildPlan(6);
        Shared().FmsInputs.PhaseOfFlight = ToUnderlying(c.phase);
        Shared().FmsInputs.Altitude = 1219.2f; // 4000 ft
        UpdateToSlot(1);
        CWayPoint* decel = route->GetWayPoint(1);
        CWayPoint* fix = route->GetWayPoint(2);
        decel->SetType(ILS_DECEL_WAYPOINT);
        fix->SetType(ILS_INCPT_WAYPOINT);
        route->GetWayPoint(3)->SetType(END_RWY_WAYPOINT);
        for (CWayPoint* w : {decel, fix}) {
            w->SetAltConstraintType(CSTR_AT);
            w->SetTgtAlt(700.0);
        }
        manager->Descent().DoDescentPredictions2();
        EXPECT_EQ(decel->GetAltAtWpt() <= 1219.2 + 1e-3, c.underTheAircraft)
            << ToUnderlying(c.phase) << ": (DECEL) at " << decel->GetAltAtWpt() << " m";
        EXPECT_GT(decel->GetAltAtWpt(), 699.0);
        EXPECT_NEAR(fix->GetAltAtWpt(), 700.0, 1e-6);
    }
}

// The SID's last fix reached in the cruise (a new destination revised
// there) starts a cruise leg: the walk goes on over it to the T/D before it.
TEST_F(DescentPredictionsTest, ASidPointFlownInTheCruiseDoesNotEndTheDescentWalk)
{
    BuildCruiseToTheEnd();
    manager->Descent().DoDescentPredictions2();
    const int td = route->GetTopOfDescentSlot();
    ASSERT_GT(td, 2);
    CWayPoint* sid = route->GetWayPoint(td - 1);
    sid->SetType(SID_WAYPOINT);
    sid->SetPhase(POF_CRUISE);
    manager->Descent().DoDescentPredictions2();
    EXPECT_EQ(route->GetTopOfDescentSlot(), td);
}

// A T/D on the leg being flown (a new destination or a DIR TO brought the
// descent close): placed between the aircraft and the TO waypoint while it
// lies ahead of the aircraft; with the aircraft past it the descent is due
// now and none is placed.
TEST_F(DescentPredictionsTest, ATopOfDescentOnTheLegBeingFlownIsPlacedAheadOfTheAircraft)
{
    BuildCruiseToTheEnd();
    manager->Descent().DoDescentPredictions2();
    const int td = route->GetTopOfDescentSlot();
    ASSERT_GT(td, 2);
    // The points before the T/D's leg sequenced, the T/D taken out: the
    // aircraft flies the leg it lay on, a fifth of the way along.
    route->DeleteTopOfDescent();
    for (int k = 1; k < td; ++k) {
        route->RefreshToFrom();
        route->ConsumeWaypoint();
    }
    const CWayPoint* from = route->GetWayPoint(0);
    const CWayPoint* to = route->GetWayPoint(1);
    const double leg = Distance(from->GetLatitude(), from->GetLongitude(), to->GetLatitude(), to->GetLongitude());
    const auto placeAircraft = [&](double along) {
        const double share = along / leg;
        Shared().FmsInputs.PresentLatitude = from->GetLatitude() + share * (to->GetLatitude() - from->GetLatitude());
        Shared().FmsInputs.PresentLongitude =
            from->GetLongitude() + share * (to->GetLongitude() - from->GetLongitude());
        route->DeleteTopOfDescent();
        route->UpdateAllWayPoints();
        manager->Descent().DoDescentPredictions2();
    };
    placeAircraft(0.2 * leg);
    ASSERT_EQ(route->GetTopOfDescentSlot(), 1) << Help();
    const CWayPoint* placed = route->GetWayPoint(1);
    const double atTd =
        Distance(from->GetLatitude(), from->GetLongitude(), placed->GetLatitude(), placed->GetLongitude());
    EXPECT_GT(atTd, 0.2 * leg) << "ahead of the aircraft";
    EXPECT_LT(atTd, leg);
    // The aircraft 2 km past where the T/D would be: the descent is due now.
    placeAircraft(atTd + 2000.0);
    EXPECT_LE(route->GetTopOfDescentSlot(), 0);
}

// Each descent point's calibrated target is its true airspeed at the altitude
// the walk gives it, whatever altitude it had before: a cruise point brought
// down by a new destination does not target its cruise TAS as a CAS low down.
TEST_F(DescentPredictionsTest, DescentTargetsAreCalibratedAtTheWalkedAltitude)
{
    BuildCruiseToTheEnd();
    for (int k = 1; k < 15; ++k)
        route->GetWayPoint(k)->SetAltAtWpt(100.0); // left low by an earlier plan
    manager->Descent().DoDescentPredictions2();
    const int td = route->GetTopOfDescentSlot();
    ASSERT_GT(td, 1);
    CAtmosphere atmosphere;
    int checked = 0;
    for (int k = td + 1; k < route->GetNumberOfWayPoints() - 1; ++k) {
        const CWayPoint* w = route->GetWayPoint(k);
        if (w->GetPhase() != POF_DESCENT || w->GetAltAtWpt() > 7000.0)
            continue;
        EXPECT_NEAR(w->GetTgtIasSpd(), atmosphere.ConvertSpeed(w->GetTgtVtasRaw(), w->GetAltAtWpt()), 0.5) << k;
        EXPECT_LT(w->GetTgtIasSpd(), 350.0 * kMetresPerSecondPerKnot) << k;
        ++checked;
    }
    EXPECT_GT(checked, 2);
}

// Sequencing makes the T/D the TO waypoint long before it is reached. The
// walk stops at the point after it, so it must stay the TO until it is
// passed: a T/D deleted there was never placed again and the descent never
// began. Where the walk still puts it, it does not move.
TEST_F(DescentPredictionsTest, TopOfDescentThatIsTheToWaypointStaysUntilItIsSequenced)
{
    BuildCruiseToTheEnd();
    // Twice, as the cycles make them: the first pass walks the speeds the
    // plan was built with, the second those the first predicted.
    manager->Descent().DoDescentPredictions2();
    manager->Descent().DoDescentPredictions2();
    ASSERT_GT(route->GetTopOfDescentSlot(), 1);
    const CWayPoint* placed = route->GetWayPoint(route->GetTopOfDescentSlot());
    const int id = placed->GetUniqueId();
    const double latitude = placed->GetLatitude();
    const double longitude = placed->GetLongitude();
    while (route->GetTopOfDescentSlot() > 1) {
        route->RefreshToFrom();
        route->ConsumeWaypoint();
    }
    ASSERT_EQ(route->GetUniqueIdAtSlot(1), id);
    PlaceAircraftOnTheLegToTheTopOfDescent(0.2);

    // The descent pass alone and whole prediction cycles keep it.
    manager->Descent().DoDescentPredictions2();
    Cycle();
    Cycle();
    ASSERT_EQ(route->GetTopOfDescentSlot(), 1) << Help();
    const CWayPoint* kept = route->GetWayPoint(1);
    EXPECT_EQ(kept->GetUniqueId(), id);
    EXPECT_LT(Distance(kept->GetLatitude(), kept->GetLongitude(), latitude, longitude), 926.0);
    EXPECT_TRUE(manager->Descent().IsTopOfDescentPlaced());
    for (int k = 2; k < route->GetNumberOfWayPoints() - 1; ++k)
        EXPECT_NE(route->GetWayPoint(k)->GetPhase(), POF_CRUISE) << k;

    // Passed, it is the FROM point and no second T/D appears ahead.
    route->RefreshToFrom();
    route->ConsumeWaypoint();
    manager->Descent().DoDescentPredictions2();
    EXPECT_EQ(route->GetWayPoint(0)->GetType(), TOD_WAYPOINT);
    EXPECT_EQ(route->GetTopOfDescentSlot(), 0);
}

// A T/D kept as the TO on a long leg was placed for the path of its time
// (the fuel burnt on the way moves the top, a diversion's first pass
// placed it for another (DECEL)): each pass moves it along its leg to where
// the walk now puts the top, the same point, so that the descent begins at
// its path; within 3 NM of the aircraft it stays.
TEST_F(DescentPredictionsTest, AKeptTopOfDescentMovesAlongItsLegToWhereThePathBegins)
{
    BuildCruiseToTheEnd();
    manager->Descent().DoDescentPredictions2();
    ASSERT_GT(route->GetTopOfDescentSlot(), 1);
    const int id = route->GetWayPoint(route->GetTopOfDescentSlot())->GetUniqueId();
    while (route->GetTopOfDescentSlot() > 1) {
        route->RefreshToFrom();
        route->ConsumeWaypoint();
    }
    // The aircraft 25 km before the T/D, on the great circle of its leg
    // (behind the FROM point of this short plan).
    const double leg = Distance(route->GetWayPoint(0)->GetLatitude(), route->GetWayPoint(0)->GetLongitude(),
                                route->GetWayPoint(1)->GetLatitude(), route->GetWayPoint(1)->GetLongitude());
    ASSERT_GT(leg, 100.0);
    PlaceAircraftOnTheLegToTheTopOfDescent(1.0 - 25000.0 / leg);
    manager->Descent().DoDescentPredictions2();
    CWayPoint* tod = route->GetWayPoint(1);
    const LonLatPosition walked{tod->GetLongitude(), tod->GetLatitude(), 0.0};
    const LonLatPosition after{route->GetWayPoint(2)->GetLongitude(), route->GetWayPoint(2)->GetLatitude(), 0.0};
    const LonLatPosition aircraft{Shared().FmsInputs.PresentLongitude, Shared().FmsInputs.PresentLatitude, 0.0};
    const double course = GreatCircleBetween(&aircraft, &after, 1) * kDegreesPerRadian;
    const double ahead = GreatCircleDistance(aircraft, walked);
    const auto putTodAt = [&](double fromAircraft) {
        double longitude = 0.0, latitude = 0.0;
        ASSERT_TRUE(GeoDestination(aircraft.longitude, aircraft.latitude, course, fromAircraft, longitude, latitude));
        tod->SetLatitude(latitude);
        tod->SetLongitude(longitude);
        route->UpdateAllWayPoints();
    };
    // Early by up to 5 NM, and still after the FROM point: a T/D put before
    // it would turn the leg round.
    const LonLatPosition from{route->GetWayPoint(0)->GetLongitude(), route->GetWayPoint(0)->GetLatitude(), 0.0};
    const double early = std::min(9260.0, ahead - GreatCircleDistance(aircraft, from) - 926.0);
    ASSERT_GT(early, 5556.0) << "the FROM point too close before the T/D for an early one";
    const struct {
        const char* what;
        double shift; // m along the leg from where the walk puts it
    } kCases[] = {{"placed 3-5 NM early", -early}, {"placed 3 NM late", 5556.0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        ASSERT_GT(ahead + c.shift, 5556.0);
        putTodAt(ahead + c.shift);
        manager->Descent().DoDescentPredictions2();
        ASSERT_EQ(route->GetTopOfDescentSlot(), 1) << Help();
        tod = route->GetWayPoint(1);
        EXPECT_EQ(tod->GetUniqueId(), id);
        const LonLatPosition moved{tod->GetLongitude(), tod->GetLatitude(), 0.0};
        EXPECT_LT(GreatCircleDistance(moved, walked), 926.0);
        // Along the same great circle: the way flown stays as it was.
        EXPECT_NEAR(GreatCircleBetween(&aircraft, &moved, 1) * kDegreesPerRadian, course, 0.3);
    }
    // 2 NM ahead of the aircraft, where the walk would not put it, it stays.
    const double close = 3704.0;
    putTodAt(close);
    manager->Descent().DoDescentPredictions2();
    ASSERT_EQ(route->GetTopOfDescentSlot(), 1);
    tod = route->GetWayPoint(1);
    EXPECT_NEAR(GreatCircleDistance(aircraft, LonLatPosition{tod->GetLongitude(), tod->GetLatitude(), 0.0}), close,
                50.0);
}

// While the T/D is the TO waypoint each pass keeps it and walks the descent
// from the point after it: that point keeps the altitude the walk gives it,
// at or below its constraint, and is not raised towards the cruise level as
// if the T/D had just been moved back across it.
TEST_F(DescentPredictionsTest, PointAfterAKeptTopOfDescentKeepsItsAtOrBelowConstraint)
{
    BuildCruiseToTheEnd();
    manager->Descent().DoDescentPredictions2();
    ASSERT_GT(route->GetTopOfDescentSlot(), 1);
    CWayPoint* after = route->GetWayPoint(route->GetTopOfDescentSlot() + 1);
    ASSERT_NE(after, nullptr);
    const double limit = after->GetAltAtWpt() - 300.0;
    after->SetTgtAlt(limit, CSTR_BELOW);
    manager->Descent().DoDescentPredictions2();
    const int id = after->GetUniqueId();
    while (route->GetTopOfDescentSlot() > 1) {
        route->RefreshToFrom();
        route->ConsumeWaypoint();
    }
    ASSERT_EQ(route->GetTopOfDescentSlot(), 1);
    ASSERT_EQ(route->GetUniqueIdAtSlot(2), id);
    const double walked = route->GetWayPoint(2)->GetAltAtWpt();
    EXPECT_LE(walked, limit + 1.0);
    manager->Descent().DoDescentPredictions2();
    ASSERT_EQ(route->GetTopOfDescentSlot(), 1);
    EXPECT_NEAR(route->GetWayPoint(2)->GetAltAtWpt(), walked, 1.0);
    EXPECT_LE(route->GetWayPoint(2)->GetAltAtWpt(), limit + 1.0);
}

// Legs shorter than the climb back over the speed-limit altitude loses: the
// loss is taken once, so the walk still gets up to the cruise level.
TEST_F(DescentPredictionsTest, ShortLegsStillReachTheCruiseLevelPastTheSpeedLimit)
{
    Shared().HelpBuffer = &help;
    for (int i = 0; i < 80; ++i)
        AddPoint(i, 50.0 - 0.03 * i, 1.0 + 0.04 * i);
    route->UpdateAllWayPoints();
    const int n = route->GetNumberOfWayPoints();
    for (int k = 1; k < n; ++k) {
        route->GetWayPoint(k)->SetTgtVtas(150.0);
        route->GetWayPoint(k)->SetPhase(POF_CRUISE);
    }
    route->GetWayPoint(n - 1)->SetType(END_WAYPOINT);
    route->GetWayPoint(n - 1)->SetTgtAlt(100.0);
    manager->SetZfw(60.0);
    manager->SetFuelOnBoard(6.0);
    Shared().CruiseAltitude = 11000.0;
    Shared().FmsInputs.PhaseOfFlight = 4;
    UpdateToSlot(1);
    manager->Descent().DoDescentPredictions2();
    const int td = route->GetTopOfDescentSlot();
    ASSERT_GT(td, 1) << help.Text;
    double previous = 11000.0;
    for (int k = td + 1; k < route->GetNumberOfWayPoints() - 1; ++k) {
        EXPECT_LE(route->GetWayPoint(k)->GetAltAtWpt(), previous) << k;
        previous = route->GetWayPoint(k)->GetAltAtWpt();
    }
}

TEST_F(DescentPredictionsTest, DeviationRaisesUnconstrainedPointsButNotAboveTheAircraftOrAnAtConstraint)
{
    BuildPlan(6);
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().FmsInputs.StandardAltitude = 6000.0f;
    route->GetWayPoint(5)->SetType(END_WAYPOINT);
    const double altitudes[] = {0.0, 5900.0, 5000.0, 4000.0, 3000.0};
    for (int k = 1; k < 5; ++k) {
        route->GetWayPoint(k)->SetTgtAlt(100.0);
        route->GetWayPoint(k)->SetAltAtWpt(altitudes[k]);
    }
    route->GetWayPoint(3)->SetAltConstraintType(CSTR_AT);
    route->GetWayPoint(3)->SetTgtAlt(4000.0);
    route->GetWayPoint(3)->SetAltConstraintType(CSTR_AT);
    Shared().Vdev = 300.0;
    manager->Descent().DoDescentPerformance();
    EXPECT_DOUBLE_EQ(route->GetWayPoint(1)->GetAltAtWpt(), 6000.0) << "the aircraft altitude at most";
    EXPECT_DOUBLE_EQ(route->GetWayPoint(2)->GetAltAtWpt(), 5300.0);
    EXPECT_DOUBLE_EQ(route->GetWayPoint(3)->GetAltAtWpt(), 4000.0) << "a constrained point stays";
    EXPECT_DOUBLE_EQ(route->GetWayPoint(4)->GetAltAtWpt(), 3300.0);
}

// In the descent with no path to measure on (a lesson loaded there), the
// path is walked again on the plan up to the aircraft, flown down from the
// FROM waypoint's altitude; the plan's points keep their altitudes. Once
// there is a path the descent keeps it.
// A (LIM) just before a fix: passed, and the fix's turn begun at once, the
// two are sequenced between two measurements and the aircraft turns onto
// the leg after the fix. The deviation follows the aircraft on the same
// path, without the step that measuring the way to go straight from the
// aircraft across the turn gave at once.
TEST_F(DescentPredictionsTest, TheDeviationHasNoStepWhenTheLimitPointFlownToGoesWithTheFixAfterIt)
{
    BuildCruiseToTheEnd();
    // A turn of about 90 degrees at P12, where the path comes down.
    CWayPoint* turn = route->GetWayPoint(12);
    CWayPoint* after = route->GetWayPoint(13);
    ASSERT_STREQ(turn->GetName(), "P12");
    after->SetLatitude(turn->GetLatitude() - 0.15);
    after->SetLongitude(turn->GetLongitude() - 0.3);
    route->UpdateAllWayPoints();
    manager->Descent().DoDescentPredictions2();
    ASSERT_TRUE(manager->Descent().Path().IsValid());
    // Sequenced on to the leg from P11 to P12, in the descent.
    while (route->GetWayPoint(1) != turn) {
        route->RefreshToFrom();
        route->ConsumeWaypoint();
    }
    CWayPoint* from = route->GetWayPoint(0);
    ASSERT_STREQ(from->GetName(), "P11");
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().FmsInputs.Altitude = static_cast<float>(from->GetAltAtWpt() - 500.0);
    Shared().FmsInputs.StandardAltitude = Shared().FmsInputs.Altitude;
    Shared().FmsInputs.GroundSpeed = 150.0f;
    const auto along = [&](double share, double& latitude, double& longitude) {
        latitude = from->GetLatitude() + share * (turn->GetLatitude() - from->GetLatitude());
        longitude = from->GetLongitude() + share * (turn->GetLongitude() - from->GetLongitude());
    };
    PseudoWaypointPlacement limit;
    limit.Slot = 1;
    along(0.95, limit.Latitude, limit.Longitude);
    limit.Altitude = turn->GetAltAtWpt();
    limit.TrueAirspeed = 150.0;
    ASSERT_GE(route->InsertPesudoWaypint("(LIM)", DES_DECCEL_WAYPOINT, limit), 0);
    route->UpdateAllWayPoints();
    ASSERT_EQ(route->GetWayPoint(1)->GetType(), DES_DECCEL_WAYPOINT);
    const LonLatPosition legStart{from->GetLongitude(), from->GetLatitude(), 0.0};
    const LonLatPosition legEnd{turn->GetLongitude(), turn->GetLatitude(), 0.0};
    Shared().FmsInputs.Heading = static_cast<float>(GreatCircleBetween(&legStart, &legEnd, 1) * kDegreesPerRadian);

    // Flown on towards the (LIM) a second at a time at 150 m/s, the (LIM)
    // and P12 sequenced together after the third.
    double share = 0.93;
    const double step =
        150.0 / Distance(from->GetLatitude(), from->GetLongitude(), turn->GetLatitude(), turn->GetLongitude());
    std::vector<double> deviations;
    for (int second = 0; second < 6; ++second) {
        if (second == 3) {
            for (int sequenced = 0; sequenced < 2; ++sequenced) {
                route->RefreshToFrom();
                route->ConsumeWaypoint();
            }
            route->UpdateAllWayPoints();
            ASSERT_EQ(route->GetWayPoint(0), turn) << "P12 the FROM";
            ASSERT_EQ(route->GetWayPoint(1), after) << "P13 the TO";
        }
        Shared().ElapsedTime = 100.0 + second;
        double latitude = 0.0, longitude = 0.0;
        along(share, latitude, longitude);
        Shared().FmsInputs.PresentLatitude = latitude;
        Shared().FmsInputs.PresentLongitude = longitude;
        manager->Monitor().MonitorDescentLeg();
        ASSERT_TRUE(Shared().DescentMonitorValid) << second;
        deviations.push_back(manager->Monitor().GetRawVerticalDeviation());
        share += step;
    }
    // Level at 150 m a second over a path coming down: the deviation grows
    // by as much each second, across the double sequencing too.
    for (size_t i = 2; i < deviations.size(); ++i)
        EXPECT_NEAR(deviations[i] - deviations[i - 1], deviations[1] - deviations[0], 3.0) << "second " << i;
}

TEST_F(DescentPredictionsTest, InTheDescentAPathIsWalkedOnlyWhenThereIsNone)
{
    BuildCruiseToTheEnd();
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().FmsInputs.StandardAltitude = 6000.0f;
    Shared().FmsInputs.Altitude = 6000.0f;
    Shared().FmsInputs.PresentLatitude = route->GetWayPoint(0)->GetLatitude();
    Shared().FmsInputs.PresentLongitude = route->GetWayPoint(0)->GetLongitude();
    std::vector<double> before;
    for (int k = 0; k < route->GetNumberOfWayPoints(); ++k) {
        CWayPoint* w = route->GetWayPoint(k);
        if (k < 15)
            w->SetPhase(POF_DESCENT);
        w->SetAltAtWpt(6000.0 - 400.0 * k);
        before.push_back(w->GetAltAtWpt());
    }
    const DescentPath& path = manager->Descent().Path();
    ASSERT_FALSE(path.IsValid());
    manager->Descent().RebuildDescentPath();
    ASSERT_TRUE(path.IsValid());
    EXPECT_EQ(path.GetEndId(), route->GetWayPoint(15)->GetUniqueId());
    const double farEnd = path.GetAltitude(path.GetPointCount() - 1);
    EXPECT_LE(farEnd, 6000.0 + 1e-6) << "flown down from the FROM waypoint";
    EXPECT_GT(farEnd, 3000.0);
    for (int k = 0; k < route->GetNumberOfWayPoints(); ++k)
        EXPECT_DOUBLE_EQ(route->GetWayPoint(k)->GetAltAtWpt(), before[k]) << k;
    // The FROM lower now: the path kept, not walked again from there.
    route->GetWayPoint(0)->SetAltAtWpt(2000.0);
    manager->Descent().RebuildDescentPath();
    EXPECT_DOUBLE_EQ(path.GetAltitude(path.GetPointCount() - 1), farEnd);
}

// A point the re-prediction moves to another altitude keeps its target CAS
// (or Mach): its true airspeed is that speed at the new altitude.
TEST_F(DescentPredictionsTest, PointMovedByTheRepredictionKeepsItsTargetCasOrMach)
{
    struct Case {
        int slot;
        double fromFeet, toFeet, speed;
        bool mach;
    };
    // The aircraft at FL280, 2475 ft below the path: the points come down by
    // that much, and no higher than the aircraft.
    const Case cases[] = {
        {1, 32000.0, 28000.0, 0.78, true},
        {2, 15000.0, 12525.0, 300.0 * kMetresPerSecondPerKnot, false},
        {3, 5000.0, 2525.0, 250.0 * kMetresPerSecondPerKnot, false},
    };
    const CAtmosphere atmosphere;
    BuildPlan(6);
    Shared().FmsInputs.PhaseOfFlight = 5;
    Shared().FmsInputs.StandardAltitude = static_cast<float>(28000.0 * kMetresPerFoot);
    Shared().Vdev = -2475.0 * kMetresPerFoot;
    route->GetWayPoint(5)->SetType(END_WAYPOINT);
    for (const Case& c : cases) {
        CWayPoint* wpt = route->GetWayPoint(c.slot);
        const double from = c.fromFeet * kMetresPerFoot;
        wpt->SetTgtAlt(100.0);
        wpt->SetAltAtWpt(from);
        wpt->SetTgtVtas(c.mach ? atmosphere.MachToTas(c.speed, from) : atmosphere.CasToTas(c.speed, from));
    }
    manager->Descent().DoDescentPerformance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromFeet);
        const CWayPoint* wpt = route->GetWayPoint(c.slot);
        const double to = c.toFeet * kMetresPerFoot;
        ASSERT_NEAR(wpt->GetAltAtWpt(), to, 0.01);
        const double tas = c.mach ? atmosphere.MachToTas(c.speed, to) : atmosphere.CasToTas(c.speed, to);
        EXPECT_NEAR(wpt->GetTgtVtasRaw(), tas, 1e-3);
        EXPECT_NEAR(wpt->GetTgtIasSpd(), c.speed, 1e-3);
    }
}

TEST_F(DescentPredictionsTest, ConstraintPassedBelowItsLimitInDescentBecomesUnable)
{
    BuildPlan(4);
    CWayPoint* wpt = route->GetWayPoint(2);
    wpt->SetPhase(POF_DESCENT);
    wpt->SetTgtAlt(2000.0);
    ExpectConstraintKinds(2, &CPerformanceManager::CheckDescentConstraint,
                          {
                              {CSTR_AT, 1949.0f, 5, CSTR_UNABLE},
                              {CSTR_ABOVE, 1949.0f, 5, CSTR_UNABLE},
                              {CSTR_AT, 1951.0f, 5, CSTR_AT},
                              {CSTR_BELOW, 1949.0f, 5, CSTR_BELOW},
                              {CSTR_AT, 1949.0f, 4, CSTR_AT},
                          });
}

TEST_F(DescentPredictionsTest, LevelOffPointLiesWhereTheDescentReachesTheFcuAltitude)
{
    BuildPlan(6);
    Shared().FmsInputs.PhaseOfFlight = 5;
    const double altitudes[] = {7000.0, 6000.0, 5000.0, 4000.0, 3000.0};
    for (int k = 1; k < 6; ++k) {
        route->GetWayPoint(k)->SetPhase(POF_DESCENT);
        route->GetWayPoint(k)->SetAltAtWpt(altitudes[k - 1]);
    }
    // 15,000 ft = 4572 m: 0.428 of the way from slot 3 (5000 m) to slot 4 (4000 m).
    manager->Descent().FindDescentLevelOffPoint(150);
    PredictionSymbol symbol{};
    ASSERT_TRUE(manager->GetDescentSymbol(symbol));
    const CWayPoint* from = route->GetWayPoint(3);
    const CWayPoint* to = route->GetWayPoint(4);
    const double f = (5000.0 - 4572.0) / 1000.0;
    EXPECT_NEAR(symbol.Position[0], from->GetLatitude() + f * (to->GetLatitude() - from->GetLatitude()), 2e-3);
    EXPECT_NEAR(symbol.Position[1], from->GetLongitude() + f * (to->GetLongitude() - from->GetLongitude()), 2e-3);

    // Outside the descent there is none.
    Shared().FmsInputs.PhaseOfFlight = 4;
    manager->Descent().FindDescentLevelOffPoint(150);
    EXPECT_FALSE(manager->GetDescentSymbol(symbol));
}

} // namespace
