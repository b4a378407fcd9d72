// The whole vertical profile of EGLL-LFPG on the sample data: climb, T/C, cruise, T/D, descent and the destination
// predictions, a step climb and the cruise Mach segment of the VERT REV page on it.
#include <cmath>
#include <string>

#include "PlanFixture.h"
#include "environment/Atmosphere.h"
#include "flightplan/FltPlanAccess.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "performance/DescentPath.h"
#include "performance/SpeedLimitSlowing.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";
const std::string kRoutes = std::string(KESTRO_DATA_DIR) + "/Routes";
constexpr double kFl330 = 33000.0 * kMetresPerFoot;

struct VerticalProfileTest : PlanFixture {
    FmcHelpBuffer help{};

    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str()));
    }

    // EGLL-LFPG with the DVR1 company route and its discontinuity cleared, on
    // the ground at EGLL with INIT A and INIT B made: a light aircraft (45 t
    // ZFW, 3 t block). FL330 is about the highest level this short route
    // keeps five minutes of cruise at.
    void BuildEgllLfpg(double cruiseAltitude, float aircraftAltitude = 0.0f)
    {
        Shared().HelpBuffer = &help;
        ASSERT_TRUE(route->ReadNavDataBase(kNavData.c_str()));
        ASSERT_TRUE(route->ReadFixDataBase((kNavData + "/FixData.dat").c_str()));
        FmcSharedData& s = Shared();
        s.FmsInputs.PhaseOfFlight = 1;
        s.FmsInputs.OnGround = 1;
        s.FmsInputs.Altitude = aircraftAltitude;
        s.FmsInputs.PresentLatitude = 51.4775;
        s.FmsInputs.PresentLongitude = -0.4614;
        record.PhaseOfFlight = 1;
        route->AddOriginWayPoint("EGLL");
        route->AddDestinationWayPoint("LFPG");
        CFltPlanAccess access;
        ASSERT_TRUE(access.ReadCompanyRoute((kRoutes + "/EGLL_LFPG_DVR1.Flp").c_str(), route.get()));
        access.InsertCompanyRoute(route.get(), shared.get());
        const int disc = route->FindWaypointByName("---");
        if (disc > 0)
            route->DeleteWayPoint(disc);
        route->UpdateAllWayPoints();
        s.CruiseAltitude = cruiseAltitude;
        s.CostIndex = 30;
        EnterAll();
        manager->SetZfw(45.0);
        manager->SetBlockFuel(3.0);
        for (int i = 0; i < 40; ++i)
            Cycle();
    }

    int Slot(const char* name) { return route->FindWaypointByName(name); }
    CWayPoint* Point(const char* name) { return route->GetWayPoint(Slot(name)); }
    int CountOfType(int type)
    {
        int found = 0;
        for (int k = 0; k < route->GetNumberOfWayPoints(); ++k)
            found += route->GetWayPoint(k)->GetType() == type ? 1 : 0;
        return found;
    }
};

TEST_F(VerticalProfileTest, EgllToLfpgAtFl330HasATopOfClimbATopOfDescentAndDestinationPredictions)
{
    BuildEgllLfpg(kFl330);

    // T/C on the long first leg, before DVR. The walk reaches FL330 on the
    // leg from DIPER to NURMO; the cruise speed's energy carries the T/D back
    // across DIPER and VESAN onto the leg from RATUK.
    ASSERT_EQ(CountOfType(TOC_WAYPOINT), 1);
    ASSERT_EQ(CountOfType(TOD_WAYPOINT), 1);
    const int tc = Slot("T/C");
    const int td = Slot("(T/D)");
    EXPECT_EQ(tc + 1, Slot("DVR"));
    EXPECT_EQ(td, Slot("RATUK") + 1);
    EXPECT_EQ(td + 1, Slot("VESAN"));
    const CWayPoint* top = route->GetWayPoint(tc);
    const CWayPoint* descent = route->GetWayPoint(td);
    EXPECT_NEAR(top->GetAltAtWpt(), kFl330, 1.0);
    EXPECT_NEAR(descent->GetAltAtWpt(), kFl330, 1.0);
    // A 48 t aircraft climbs to FL330 in about 57 NM.
    EXPECT_NEAR(top->GetCumulativeDistance(), 106000.0, 10000.0);
    EXPECT_NEAR(descent->GetCumulativeDistance(), 235000.0, 10000.0);
    EXPECT_GT(descent->GetPredVerticalSpeed(), 5.0) << "the rate of the first descent leg";
    EXPECT_NEAR(descent->GetTgtVtasRaw(), manager->GetManagedCruiseTas(), 1e-6) << "the leg into the T/D is cruise";

    // Climbing up to the T/C, level at FL330 in cruise at the managed speed, descending after the T/D.
    for (int k = tc + 1; k < td; ++k) {
        const CWayPoint* w = route->GetWayPoint(k);
        EXPECT_EQ(w->GetPhase(), POF_CRUISE) << k;
        EXPECT_NEAR(w->GetAltAtWpt(), kFl330, 1e-6) << k;
        EXPECT_NEAR(w->GetTgtVtasRaw(), manager->GetManagedCruiseTas(), 1e-6) << k;
    }
    // The points the T/D moved back across: coming down, targeting the
    // descent's floor, not the cruise level.
    double above = kFl330;
    for (const char* name : {"VESAN", "DIPER", "NURMO"}) {
        EXPECT_EQ(Point(name)->GetPhase(), POF_DESCENT) << name;
        EXPECT_LT(Point(name)->GetAltAtWpt(), above) << name;
        EXPECT_NEAR(Point(name)->GetTgtAlt(), Point("LFPG")->GetTgtAlt(), 1e-6) << name;
        above = Point(name)->GetAltAtWpt();
    }
    const CWayPoint* nurmo = Point("NURMO");
    EXPECT_EQ(nurmo->GetPhase(), POF_DESCENT);
    EXPECT_GT(nurmo->GetAltAtWpt(), 3048.0);
    EXPECT_LT(nurmo->GetAltAtWpt(), 7620.0);
    EXPECT_NEAR(nurmo->GetTgtAlt(), Point("LFPG")->GetTgtAlt(), 1e-6) << "the floor of the descent: the destination";
    EXPECT_NEAR(nurmo->GetTgtVtasRaw(), manager->Descent().GetDescentTas(nurmo->GetAltAtWpt()), 1e-6);

    // Destination: 35 to 60 minutes, the trip fuel of a light A320 on 430 km
    // by the family's flows (a climb flow of 0.6 to 0.9 kg/s), and the fuel
    // predicted at every point, the speed-limit points too, going down.
    const int n = route->GetNumberOfWayPoints();
    const CWayPoint* lfpg = route->GetWayPoint(n - 1);
    EXPECT_GT(lfpg->GetEta(), 35 * 60);
    EXPECT_LT(lfpg->GetEta(), 60 * 60);
    EXPECT_GT(Shared().TripFuel, 800.0);
    EXPECT_LT(Shared().TripFuel, 3500.0);
    // Before take-off the taxi fuel is still to burn.
    EXPECT_NEAR(Shared().EfobAtDestination, Shared().FuelOnBoard - Shared().TaxiFuel - Shared().TripFuel, 1.0);
    double previous = Shared().FuelOnBoard;
    for (int k = 1; k < n; ++k) {
        const CWayPoint* w = route->GetWayPoint(k);
        EXPECT_GT(w->GetPredFuel(), 0.0) << k;
        EXPECT_LE(w->GetPredFuel(), previous) << k;
        previous = w->GetPredFuel();
    }

    // Redone without edits, the profile stays where it is.
    const double tcDistance = top->GetCumulativeDistance();
    const double tdDistance = descent->GetCumulativeDistance();
    const int eta = lfpg->GetEta();
    const double efob = Shared().EfobAtDestination;
    for (int i = 0; i < 5; ++i) {
        manager->RequestUpdate();
        for (int k = 0; k < 7; ++k)
            Cycle();
        ASSERT_EQ(CountOfType(TOC_WAYPOINT), 1) << i;
        ASSERT_EQ(CountOfType(TOD_WAYPOINT), 1) << i;
        EXPECT_NEAR(route->GetWayPoint(Slot("T/C"))->GetCumulativeDistance(), tcDistance, 1.0) << i;
        EXPECT_NEAR(route->GetWayPoint(Slot("(T/D)"))->GetCumulativeDistance(), tdDistance, 5000.0) << i;
        EXPECT_NEAR(route->GetWayPoint(route->GetNumberOfWayPoints() - 1)->GetEta(), eta, 10) << i;
        EXPECT_NEAR(Shared().EfobAtDestination, efob, 5.0) << i;
    }
}

// Each leg burns the flow of the phase it is flown in, over the time it
// takes at the speeds of its two ends: the leg from the runway climbs (not
// the whole way at V2 with take-off thrust), the leg from the T/D descends
// at idle (not at the cruise flow of the point it starts from).
TEST_F(VerticalProfileTest, LegsBurnTheFlowOfThePhaseTheyAreFlownIn)
{
    BuildEgllLfpg(kFl330);
    const CWayPoint* runway = route->GetWayPoint(0);
    ASSERT_EQ(runway->GetPhase(), POF_RUNWAY);
    const double atV2 = runway->GetNextLegDistance() / runway->GetTgtVtasRaw();
    const double takeOffFlow = manager->Rates().GetFuelFlow(
        {POF_RUNWAY, runway->GetPredFuel() + Shared().Zfw, runway->GetTgtVtasRaw(), 0.0, 0.0});
    EXPECT_LT(runway->GetLegFuel(), 0.5 * takeOffFlow * atV2);
    EXPECT_GT(runway->GetLegFuel(), 0.0);

    const CWayPoint* descent = route->GetWayPoint(Slot("(T/D)"));
    const double cruiseFlow = manager->Rates().GetFuelFlow(
        {POF_CRUISE, descent->GetPredFuel() + Shared().Zfw, descent->GetTgtVtasRaw(), descent->GetAltAtWpt(), 0.78});
    const double idleFlow = manager->Context().GetA320Tables().GetIdleFuelFlow();
    const double legTime = descent->GetNextLegDistance() / descent->GetTgtVtasRaw();
    EXPECT_LT(descent->GetLegFuel(), 0.5 * cruiseFlow * legTime);
    EXPECT_GE(descent->GetLegFuel(), idleFlow * legTime * 0.9);
}

// The climb's (LIM) point goes once the aircraft is 100 m above its
// altitude, in the same cycle: as the TO waypoint it would hold the
// aircraft to the speed limit far above the limit's altitude.
TEST_F(VerticalProfileTest, ClimbSpeedLimitPointGoesOnceTheAircraftIsAboveIt)
{
    BuildEgllLfpg(kFl330);
    ASSERT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1);
    FmcSharedData& s = Shared();
    s.FmsInputs.PhaseOfFlight = 3;
    s.FmsInputs.OnGround = 0;
    record.PhaseOfFlight = 3;
    s.FmsInputs.Altitude = static_cast<float>(s.ClimbSpeedLimitAltitude + 90.0);
    Cycle();
    EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 1) << "not yet 100 m above";
    s.FmsInputs.Altitude = static_cast<float>(s.ClimbSpeedLimitAltitude + 110.0);
    Cycle();
    EXPECT_EQ(CountOfType(CLB_ACCELL_WAYPOINT), 0);
}

// Level at the cruise level the climb's T/C is stale: reaching the cruise
// phase redoes the predictions once, and the managed cruise speed runs from
// the point after the TO waypoint up to the T/D.
TEST_F(VerticalProfileTest, ReachingTheCruiseRedoesThePredictionsWithoutTheTopOfClimb)
{
    BuildEgllLfpg(kFl330);
    ASSERT_EQ(CountOfType(TOC_WAYPOINT), 1);
    const long before = manager->GetCalculationCount();
    FmcSharedData& s = Shared();
    s.FmsInputs.PhaseOfFlight = 4;
    s.FmsInputs.OnGround = 0;
    s.FmsInputs.Altitude = static_cast<float>(kFl330);
    s.FmsInputs.StandardAltitude = static_cast<float>(kFl330);
    record.PhaseOfFlight = 4;
    for (int i = 0; i < 3; ++i)
        Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), before + 1);
    EXPECT_EQ(CountOfType(TOC_WAYPOINT), 0);
    ASSERT_EQ(CountOfType(TOD_WAYPOINT), 1);
    const int td = Slot("(T/D)");
    for (int k = 2; k <= td; ++k)
        EXPECT_NEAR(route->GetWayPoint(k)->GetTgtVtasRaw(), manager->GetManagedCruiseTas(), 1e-6) << k;

    // Staying in the cruise asks for nothing more.
    for (int i = 0; i < 3; ++i)
        Cycle();
    EXPECT_EQ(manager->GetCalculationCount(), before + 1);
}

// The aircraft arrives at the T/D at the cruise speed, faster than the
// descent speed the walk starts from: at idle it needs the distance to lose
// that kinetic energy too, so the T/D comes earlier, and a faster cruise
// moves it further back by the difference in energy height over the
// gradient at the top.
TEST_F(VerticalProfileTest, FasterCruiseMovesTheTopOfDescentBackByItsEnergy)
{
    constexpr double kFl290 = 29000.0 * kMetresPerFoot;
    BuildEgllLfpg(kFl290);
    const auto settle = [&] {
        for (int i = 0; i < 4; ++i) {
            manager->RequestUpdate();
            for (int k = 0; k < 14; ++k)
                Cycle();
        }
    };
    settle();
    ASSERT_EQ(CountOfType(TOD_WAYPOINT), 1);
    const int td = Slot("(T/D)");
    ASSERT_GT(td, 1);
    const CWayPoint* before = route->GetWayPoint(td - 1);
    const double descending = manager->Descent().GetDescentTas(kFl290);
    const double slow = manager->GetManagedCruiseTas();
    ASSERT_GT(slow, descending) << "the cruise is faster than the descent";
    const double rate = route->GetWayPoint(Slot("(T/D)"))->GetPredVerticalSpeed();
    ASSERT_GT(rate, 1.0);
    const double earlier = (slow * slow - descending * descending) / (2.0 * kStandardGravity) * descending / rate;
    EXPECT_NEAR(manager->Descent().ArrivalEnergyDistance(kFl290), earlier, 1.0);
    EXPECT_GT(earlier, 3000.0);
    const double slowTd = route->GetWayPoint(Slot("(T/D)"))->GetCumulativeDistance();
    ASSERT_NE(before, nullptr);

    // Three hundredths of Mach more in cruise; the descent itself is the same.
    manager->CruiseSchedule().AdjustCruiseSpeedForRta(1.0, 3.0);
    settle();
    ASSERT_EQ(CountOfType(TOD_WAYPOINT), 1);
    const double fast = manager->GetManagedCruiseTas();
    ASSERT_GT(fast, slow + 5.0);
    EXPECT_NEAR(manager->Descent().GetDescentTas(kFl290), descending, 1e-6);
    const double fastTd = route->GetWayPoint(Slot("(T/D)"))->GetCumulativeDistance();
    const double expected = (fast * fast - slow * slow) / (2.0 * kStandardGravity) * descending / rate;
    // The faster cruise also burns more fuel, and the lighter descent moves
    // the T/D the other way by a fraction of that.
    EXPECT_GT(slowTd - fastTd, 0.5 * expected);
    EXPECT_LT(slowTd - fastTd, 1.5 * expected);

    // Back at the economy speed, the T/D is back where it was.
    manager->CruiseSchedule().AdjustCruiseSpeedForRta(0.0, 0.0);
    settle();
    EXPECT_NEAR(route->GetWayPoint(Slot("(T/D)"))->GetCumulativeDistance(), slowTd, 0.05 * expected);
}

TEST_F(VerticalProfileTest, CruiseLevelBelowTheAircraftGivesTheLongestClimbEstimate)
{
    BuildEgllLfpg(3000.0, 5000.0f);
    manager->Climb().ComputeClimbProfile(false);
    EXPECT_EQ(manager->Climb().GetClimbDistanceEstimate(), 150000.0);
}

TEST_F(VerticalProfileTest, StepClimbAfterSovatIsFlownToTheTopOfDescent)
{
    BuildEgllLfpg(kFl330);
    constexpr double kFl350 = 35000.0 * kMetresPerFoot;
    FmcStepEntry& step = Shared().Steps[0];
    step.Altitude = kFl350;
    step.Climb = true;
    step.Entered = true;
    step.Distance = 5000.0;
    step.ReferenceId = Point("SOVAT")->GetUniqueId();
    Shared().FinalCruiseAltitude = kFl350; // as the STEP ALTS page gives it
    manager->EnterStep(0);
    ASSERT_TRUE(manager->Steps().IsStepChanged());
    for (int k = 0; k < 7; ++k)
        Cycle();
    EXPECT_EQ(manager->Cycle().GetLastRedoReason(), kRedoStep);
    EXPECT_FALSE(manager->Steps().IsStepChanged());

    const int sc = Slot("S/C");
    ASSERT_EQ(sc, Slot("SOVAT") + 1);
    EXPECT_EQ(route->GetWayPoint(sc)->GetType(), STEP_CLIMB_WAYPOINT);
    EXPECT_NEAR(route->GetWayPoint(sc)->GetAltAtWpt(), kFl330, 1e-6) << "the step starts at the level before it";
    for (const char* name : {"DVR", "SANDY", "SOVAT"})
        EXPECT_NEAR(Point(name)->GetAltAtWpt(), kFl330, 1e-6) << name;
    EXPECT_NEAR(Point("RATUK")->GetAltAtWpt(), kFl350, 1e-6);
    const int td = Slot("(T/D)");
    ASSERT_GT(td, sc);
    EXPECT_NEAR(route->GetWayPoint(td)->GetAltAtWpt(), kFl350, 1e-6) << "the descent starts from the last step";
    EXPECT_EQ(CountOfType(TOD_WAYPOINT), 1);
}

TEST_F(VerticalProfileTest, VertRevMachSegmentIsFlownBetweenItsTwoWaypoints)
{
    BuildEgllLfpg(kFl330);
    manager->Cruise().SetCruiseMachSegment(0.76, "RATUK", "SANDY");
    for (const char* name : {"SANDY", "SOVAT", "RATUK"}) {
        const CWayPoint* w = Point(name);
        EXPECT_TRUE(w->IsTgtMach()) << name;
        EXPECT_NEAR(w->GetTgtVtasRaw(), CAtmosphere().MachToTas(0.76, w->GetTgtAlt()), 1e-6) << name;
    }
    for (const char* name : {"DVR", "(T/D)"}) {
        EXPECT_FALSE(Point(name)->IsTgtMach()) << name;
        EXPECT_NEAR(Point(name)->GetTgtVtasRaw(), manager->GetManagedCruiseTas(), 1e-6) << name;
    }

    // An unknown name leaves the managed speed everywhere.
    manager->Cruise().SetCruiseMachSegment(0.76, "SANDY", "NOSUCH");
    for (const char* name : {"DVR", "SANDY", "SOVAT", "RATUK"}) {
        EXPECT_FALSE(Point(name)->IsTgtMach()) << name;
        EXPECT_NEAR(Point(name)->GetTgtVtasRaw(), manager->GetManagedCruiseTas(), 1e-6) << name;
    }
}

} // namespace

namespace {

// The way to go (m) at which the path, as flown or as walked, comes down
// through an altitude; -1 where it does not.
double ToGoAt(const DescentPath& path, double altitude, bool walked)
{
    const auto at = [&](int i) { return walked ? path.GetWalked(i) : path.GetAltitude(i); };
    for (int i = path.GetPointCount() - 1; i >= 1; --i)
        if (at(i) >= altitude && at(i - 1) < altitude) {
            const double f = (at(i) - altitude) / (at(i) - at(i - 1));
            return path.GetToGo(i) + f * (path.GetToGo(i - 1) - path.GetToGo(i));
        }
    return -1.0;
}

// The walked path's gradient between two altitudes; -1 where it does not
// come down through both.
double WalkedGradient(const DescentPath& path, double upper, double lower)
{
    const double a = ToGoAt(path, upper, true), b = ToGoAt(path, lower, true);
    return a > 0.0 && b > 0.0 && a > b ? (upper - lower) / (a - b) : -1.0;
}

// The height above the limit's altitude at which the guidance begins the
// slowing from the descent CAS, taken a first time at the limit's altitude
// and once more at the altitude the slowing starts at.
double GuidanceSlowingHeight(CPerformanceManager& manager, const FmcSharedData& s, double descentCas)
{
    const CAtmosphere atmosphere;
    double height = 0.0;
    for (int i = 0; i < 2; ++i) {
        const double h = s.DescentSpeedLimitAltitude + height;
        const double tas = atmosphere.CasToTas(descentCas, h);
        const double rate = manager.Descent().IdleDescentRate(h, tas);
        height = speed_limit_slowing::SlowingHeight(rate, speed_limit_slowing::IdleSlowingRate(rate, tas),
                                                    descentCas - s.DescentSpeedLimitSpeed);
    }
    return height;
}

// The EGLL-LFPG descent from FL290, with its path, and the height above the
// limit's altitude at which the guidance begins the slowing from the descent
// CAS, which the limit speed is well below.
constexpr double kFl290 = 29000.0 * kMetresPerFoot;
void BuildTheDescentFromFl290(VerticalProfileTest& test, double& slowingHeight)
{
    test.BuildEgllLfpg(kFl290);
    ASSERT_TRUE(test.manager->Descent().Path().IsValid());
    const FmcSharedData& s = test.Shared();
    const double descentCas = test.manager->GetManagedDescentCas();
    ASSERT_GT(descentCas, s.DescentSpeedLimitSpeed + 10.0);
    slowingHeight = GuidanceSlowingHeight(*test.manager, s, descentCas);
}

// The descent path as flown (the one the descent monitor measures against)
// comes down from the top and never rises, never above the walk (the latest
// path that meets the constraints), and bends for the slowing for the speed
// limit where the guidance begins it: from the height above the limit's
// altitude that the slowing takes at the path's idle rate down to the limit
// altitude it comes down less steeply than above that height.
TEST_F(VerticalProfileTest, ThePathAsFlownComesDownFromTheTopAndSlowsWhereTheGuidanceDoes)
{
    double height = 0.0;
    ASSERT_NO_FATAL_FAILURE(BuildTheDescentFromFl290(*this, height));
    const DescentPath& path = manager->Descent().Path();
    const int n = path.GetPointCount();
    ASSERT_GT(n, 20);
    EXPECT_NEAR(path.GetAltitude(n - 1), kFl290, 1.0) << "the top";
    for (int i = 1; i < n; ++i) {
        ASSERT_GE(path.GetToGo(i), path.GetToGo(i - 1)) << i;
        EXPECT_GE(path.GetAltitude(i) + 1e-6, path.GetAltitude(i - 1)) << "rises towards the end at " << i;
        EXPECT_LE(path.GetAltitude(i), path.GetWalked(i) + 1e-6) << "above the walk at " << i;
    }
    // The gradient between two altitudes of the path as flown.
    const auto gradient = [&](double upper, double lower) {
        return (upper - lower) / (ToGoAt(path, upper, false) - ToGoAt(path, lower, false));
    };
    const double limit = Shared().DescentSpeedLimitAltitude;
    ASSERT_GT(height, 600.0);
    const double slowing = gradient(limit + height - 100.0, limit + 100.0);
    const double above = gradient(limit + height + 1000.0, limit + height + 100.0);
    ASSERT_GT(slowing, 0.0);
    EXPECT_LT(slowing, 0.9 * above) << "the slowing shallows the path above the limit's altitude";
}

// Walked up from below, the path goes on slowing over the lead above the
// limit altitude: the aircraft's speed law closes on the limit speed gently
// there and reaches it about the limit altitude, still shallowed by the
// slowing, not at the limit speed's idle rate as below the limit altitude.
TEST_F(VerticalProfileTest, TheWalkGoesOnSlowingOverTheLeadAboveTheLimitAltitude)
{
    double height = 0.0;
    ASSERT_NO_FATAL_FAILURE(BuildTheDescentFromFl290(*this, height));
    const DescentPath& path = manager->Descent().Path();
    const double limit = Shared().DescentSpeedLimitAltitude;
    constexpr double kBand = 200.0 * kMetresPerFoot;
    const double below = WalkedGradient(path, limit - kBand, limit - 3.0 * kBand);
    const double lead = WalkedGradient(path, limit + 2.0 * kBand, limit + 0.5 * kBand);
    ASSERT_GT(below, 0.0);
    ASSERT_GT(lead, 0.0);
    EXPECT_LT(lead, 0.85 * below) << "the lead walked at the limit speed's idle rate";
}

// And walked up from there the slowing reaches the height the guidance
// begins it at: just under that height the walk is already slowing, as the
// aircraft is, not coming down at the descent speed's idle rate.
TEST_F(VerticalProfileTest, TheWalksSlowingBeginsAtTheHeightTheGuidanceBeginsIt)
{
    double height = 0.0;
    ASSERT_NO_FATAL_FAILURE(BuildTheDescentFromFl290(*this, height));
    const DescentPath& path = manager->Descent().Path();
    const double limit = Shared().DescentSpeedLimitAltitude;
    constexpr double kBand = 100.0 * kMetresPerFoot;
    const double top = limit + height;
    const double under = WalkedGradient(path, top - kBand, top - 4.0 * kBand);
    const double over = WalkedGradient(path, top + 4.0 * kBand, top + kBand);
    ASSERT_GT(under, 0.0);
    ASSERT_GT(over, 0.0);
    EXPECT_LT(under, 0.8 * over) << "the walk not yet slowing under the guidance's height";
}

} // namespace
