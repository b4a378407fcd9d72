// The F-PLN's destination line with the arrival in: the distance runs along the
// plan from the aircraft to the runway, without the missed approach behind it.
#include <cstdio>
#include <string>

#include "FmcFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"

namespace {

struct ArrivalCase {
    const char* name;
    const char* cityPair;
    const char* destination;
    double latitude, longitude; // where the aircraft stands
    const char* approach;
    const char* star;
    const char* before;  // the destination line of the company route alone
    const char* after;   // with the arrival inserted
    bool missedApproach; // the airport's data hold one for the runway
};

struct DestinationLineTest : FmcProceduresFixture {
    // F-PLN (or SEC F-PLN), LAT REV at the destination, ARRIVAL: the approach, the
    // STAR, and the key that inserts them (INSERT; RETURN on the secondary plan).
    void InsertArrival(const ArrivalCase& c, bool secondary = false);
    // The destination line of the F-PLN (or the SEC F-PLN), shown from its top,
    // after whole update cycles of the plan.
    std::string DestinationLine(bool secondary = false)
    {
        ShowPlan(secondary);
        Frames(120);
        EXPECT_EQ(Label(5), "DEST    TIME  DIST  EFOB");
        return Data(5);
    }
    void ShowPlan(bool secondary)
    {
        if (secondary) {
            PressPageKey(Side(), McduFunctionKey::kSecFlightPlan); // SEC INDEX
            PressLineKey(Side(), McduKey::kL2);                    // SEC F-PLN
        } else {
            PressPageKey(Side(), McduFunctionKey::kFlightPlan);
        }
    }
    // The F-PLN's line of a waypoint, scrolled to from the top (efob: the EFOB/WIND columns).
    std::string PlanLineOf(const std::string& name, bool efob = false)
    {
        ShowPlan(false);
        PressLineKey(Side(), efob ? McduKey::kArrowRight : McduKey::kArrowLeft);
        int row = -1;
        for (int i = 0; i < 30 && ((row = LineWith(name + " ", 0)) < 0 || row > 4); ++i)
            PressLineKey(Side(), McduKey::kArrowDown);
        EXPECT_TRUE(row >= 0 && row <= 4) << name;
        return row >= 0 ? Data(row) : std::string();
    }
    // Where the aircraft stands, and the city pair's company route from INIT A.
    void CompanyRouteAt(const char* cityPair, double latitude, double longitude)
    {
        Inputs().PresentLatitude = latitude;
        Inputs().PresentLongitude = longitude;
        Inputs().OnGround = 1;
        Frames(30);
        PressPageKey(Side(), McduFunctionKey::kInit);
        Enter(cityPair, McduKey::kR1);
        PressLineKey(Side(), McduKey::kR6, 1, 8);
    }
};

// At the origin the distance is the plan's: the approach adds its legs to the
// runway (at LSZH the STAR and the final approach fix; at LFPG the hold at PON
// that ends the STAR adds nothing and the missed approach to CTL after the runway
// is left out). Away from the origin the first leg runs from the aircraft once
// the arrival's insertion has closed the discontinuity after the origin: from
// the trainer's start-up airport, 321 NM to BSN come first, as they would be flown.
// Each plan keeps a discontinuity before the destination (the route's and the
// STAR's): no time and no fuel there, the distance all the same.
const ArrivalCase kArrivals[] = {
    {"LszhFromLfpg", "LFPG/LSZH", "LSZH", 49.0097, 2.5626, "ILS34", "GERS1A", "LSZH    -----  315NM ---",
     "LSZH34  -----  317NM ---", false},
    {"LfpgFromEgll", "EGLL/LFPG", "LFPG", 51.4775, -0.4614, "ILS09L", "KOPO1W", "LFPG    -----  231NM ---",
     "LFPG09L -----  254NM ---", true},
    {"LszhFromTheStartUpAirport", "LFPG/LSZH", "LSZH", 53.353889, -2.275, "ILS34", "GERS1A", "LSZH    -----  315NM ---",
     "LSZH34  -----  616NM ---", false},
};

void DestinationLineTest::InsertArrival(const ArrivalCase& c, bool secondary)
{
    ShowPlan(secondary);
    int row = -1;
    for (int i = 0; i < 30 && ((row = LineWith(c.destination, 0)) < 0 || row > 4); ++i)
        PressLineKey(Side(), McduKey::kArrowDown);
    ASSERT_TRUE(row >= 0 && row <= 4);
    PressLineKey(Side(), LeftKey(row), 1, 4);
    PressLineKey(Side(), McduKey::kR1, 1, 8);
    ASSERT_NO_FATAL_FAILURE(Choose(c.approach));
    ASSERT_NO_FATAL_FAILURE(Choose(c.star));
    PressLineKey(Side(), secondary ? McduKey::kL6 : McduKey::kR6, 1, 8);
}

TEST_P(DestinationLineTest, DistanceRunsFromTheAircraftToTheRunway)
{
    for (const ArrivalCase& c : kArrivals) {
        SCOPED_TRACE(c.name);
        fmc.reset();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        CompanyRouteAt(c.cityPair, c.latitude, c.longitude);
        EXPECT_EQ(DestinationLine(), c.before);
        ASSERT_NO_FATAL_FAILURE(InsertArrival(c));
        EXPECT_EQ(DestinationLine(), c.after);
        // The missed approach, where the airport has one, is in the plan behind the runway.
        CRouteManager& route = fmc->GetActiveRoute();
        EXPECT_EQ(route.FindWayPointOfType(MAPP_FIX_WAYPOINT) > route.FindWayPointOfType(END_RWY_WAYPOINT),
                  c.missedApproach);
    }
}

// The secondary plan's line shows the secondary plan's distance; the active line keeps its own.
TEST_P(DestinationLineTest, SecondaryPlanShowsItsOwnDistance)
{
    const ArrivalCase& c = kArrivals[1];
    CompanyRouteAt(c.cityPair, c.latitude, c.longitude);
    PressPageKey(Side(), McduFunctionKey::kSecFlightPlan);
    PressLineKey(Side(), McduKey::kL1, 1, 8); // COPY ACTIVE
    ASSERT_NO_FATAL_FAILURE(InsertArrival(c, true));
    EXPECT_EQ(DestinationLine(true), c.after);
    EXPECT_EQ(DestinationLine(), c.before);
}

// Without a gap the predictions reach the destination: its time and the fuel
// there. A discontinuity put back anywhere before it ends them: dashes, the
// distance along the plan still shown.
TEST_P(DestinationLineTest, TimeAndFuelOnlyWithoutAGapBeforeTheDestination)
{
    const ArrivalCase& c = kArrivals[1];
    sim->Set(OptUnitsKg, uint8_t{1}); // the fuel in tonnes
    CompanyRouteAt(c.cityPair, c.latitude, c.longitude);
    ASSERT_NO_FATAL_FAILURE(InsertArrival(c));
    CruiseLevelAndWeights();
    const FmcSharedData& data = fmc->GetActiveData();
    CRouteManager& route = fmc->GetActiveRoute();
    for (int i = 0; i < 4 && route.IsDestinationBeyondDiscontinuity(); ++i)
        route.DeleteWayPoint(route.FindWaypointByName("---"));
    ASSERT_FALSE(route.IsDestinationBeyondDiscontinuity());
    Frames(6 * 120);
    const std::string predicted = DestinationLine();
    const int eta = route.GetDestinationWaypoint()->GetEta();
    char time[8];
    std::snprintf(time, sizeof time, "%02d:%02d", (eta / 3600) % 24, (eta / 60) % 60);
    char efob[8];
    std::snprintf(efob, sizeof efob, "% 4.1f", data.EfobAtDestination / 1000.0);
    EXPECT_GT(data.EfobAtDestination, 1000.0);
    EXPECT_EQ(predicted.substr(0, 8), "LFPG09L ");
    EXPECT_EQ(predicted.substr(8, 5), time);
    EXPECT_EQ(predicted.substr(20), efob);
    // So does the runway's line of the plan, its time and fuel.
    EXPECT_EQ(PlanLineOf("LFPG09L")[10], ':') << PlanLineOf("LFPG09L");
    EXPECT_NE(PlanLineOf("LFPG09L", true).substr(11, 5), "---.-");

    for (const char* after : {"DVR", "NURMO"}) {
        SCOPED_TRACE(after);
        const int gap = route.InsertDiscontinuityAt(route.FindWaypointByName(after) + 1);
        ASSERT_GT(gap, 0);
        const std::string line = DestinationLine();
        EXPECT_EQ(line.substr(8, 5), "-----") << line;
        EXPECT_EQ(line.substr(20), " ---") << line;
        EXPECT_EQ(line.substr(13, 7), predicted.substr(13, 7)) << "the distance along the plan";
        EXPECT_EQ(PlanLineOf("LFPG09L").substr(8, 5), "-----");
        EXPECT_EQ(PlanLineOf("LFPG09L", true).substr(11, 5), "---.-");
        EXPECT_EQ(PlanLineOf(after)[10], ':') << "before the gap the predictions stand";
        route.DeleteWayPoint(route.FindWaypointByName("---"));
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, DestinationLineTest, ::testing::Values(0, 1));

} // namespace
