// A diversion in the cruise: NEW DEST at a waypoint ahead, then the new
// airport's approach (and STAR) on ARRIVAL. What the computer gives the plan
// after each step is the new plan's own: distances along it, the end of the
// plan at the new airport, the cruise level up to the T/D placed for the new
// destination, the STAR's constraints met and the fuel along the way.
#include <cmath>
#include <string>
#include <vector>

#include "FmcFixture.h"
#include "flightplan/Geo.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"

namespace {

constexpr double kFl290 = 29000.0 * kMetresPerFoot;

struct Diversion {
    const char* name;
    const char* at;       // the waypoint NEW DEST is entered at, the TO waypoint
    const char* airport;  // the new destination
    const char* approach; // on ARRIVAL
    const char* star;     // nullptr: none
};

struct NewDestinationTest : FmcProceduresFixture {
    CRouteManager& Route() { return fmc->GetActiveRoute(); }
    FmcSharedData& Data() { return fmc->GetActiveData(); }
    // Whole cycles of both updates.
    void Settle() { Frames(6 * 120); }

    // EGLL-LFPG on the company route with its arrival, the cruise at FL290
    // and the weights; then the aircraft level at FL290 in the cruise, 10 NM
    // before the TO waypoint `to`, flying from the waypoint before it.
    void CruiseTowards(const char* to)
    {
        ASSERT_NO_FATAL_FAILURE(PlanEgllToLfpg(true));

        const int slot = Route().FindWaypointByName(to);
        ASSERT_GT(slot, 1) << to;
        Route().CutBetween(slot - 1, 0); // the point before `to` is the FROM
        CWayPoint* from = Route().GetWayPoint(0);
        CWayPoint* next = Route().GetWayPoint(1);
        ASSERT_STREQ(next->GetName(), to);
        const LonLatPosition a{from->GetLongitude(), from->GetLatitude(), 0.0};
        const LonLatPosition b{next->GetLongitude(), next->GetLatitude(), 0.0};
        LonLatPosition here{};
        ASSERT_TRUE(DestinationPoint(&b, GreatCircleBetween(&b, &a, 1) * kDegreesPerRadian,
                                     10.0 / kNauticalMilesPerMetre, &here));
        Inputs().PresentLatitude = here.latitude;
        Inputs().PresentLongitude = here.longitude;
        Inputs().OnGround = 0;
        Inputs().PhaseOfFlight = 4;
        sim->Set(FmgsPhase, 4);
        Inputs().Altitude = static_cast<float>(kFl290);
        Inputs().StandardAltitude = static_cast<float>(kFl290);
        Inputs().TrueAirspeed = 235.0f;
        Inputs().GroundSpeed = 235.0f;
        Inputs().CalibratedAirspeed = 145.0f;
        Settle();
        ASSERT_STREQ(Route().GetToWaypoint()->GetName(), to);
        ASSERT_GT(Route().GetTopOfDescentSlot(), 1) << "a T/D for LFPG ahead";
    }
    // LAT REV at the TO waypoint, the airport on NEW DEST (R4), INSERT.
    void NewDestination(const Diversion& d)
    {
        ASSERT_NO_FATAL_FAILURE(LatRevAt(d.at));
        Enter(d.airport, McduKey::kR4);
        PressLineKey(Side(), McduKey::kR6, 1, 8);
        ASSERT_STREQ(Data().DestinationIcao, d.airport);
        Settle();
    }

    // The along-plan distance of every point is its predecessor's plus the
    // leg between them (the whole leg from the FROM for the TO waypoint), up
    // to the end of the plan, which stands at the new airport.
    void ExpectDistancesOfThePlan(const char* airport)
    {
        CRouteManager& route = Route();
        for (int k = 1; k < route.GetNumberOfWayPoints(); ++k) {
            CWayPoint* w = route.GetWayPoint(k);
            CWayPoint* before = route.GetWayPoint(k - 1);
            double leg = w->GetLegDistance();
            if (k == 1) {
                const LonLatPosition a{before->GetLongitude(), before->GetLatitude(), 0.0};
                const LonLatPosition b{w->GetLongitude(), w->GetLatitude(), 0.0};
                leg = GreatCircleDistance(&a, &b);
            }
            EXPECT_NEAR(w->GetCumulativeDistance(), before->GetCumulativeDistance() + leg, 1.0) << w->GetName();
            EXPECT_GE(w->GetCumulativeDistance(), before->GetCumulativeDistance()) << w->GetName();
        }
        AirportManager airports;
        AirportRecord record{};
        ASSERT_TRUE(airports.GetAirportByIdent(airport, record));
        const int end = route.FindWayPointOfType(END_OF_ROUTE_WAYPOINT);
        ASSERT_GT(end, route.GetDestinationSlot());
        CWayPoint* marker = route.GetWayPoint(end);
        EXPECT_NEAR(marker->GetLatitude(), record.latitude, 1e-6);
        EXPECT_NEAR(marker->GetLongitude(), record.longitude, 1e-6);
        EXPECT_NEAR(marker->GetCumulativeDistance(), route.GetDestinationWaypoint()->GetCumulativeDistance(), 1.0);
    }
    // Every point before `last` (not included) at the cruise level in the cruise.
    void ExpectCruiseUpTo(int last)
    {
        for (int k = 1; k < last; ++k) {
            CWayPoint* w = Route().GetWayPoint(k);
            EXPECT_EQ(w->GetPhase(), POF_CRUISE) << w->GetName();
            EXPECT_NEAR(w->GetTgtAlt(), kFl290, 1.0) << w->GetName();
            EXPECT_NEAR(w->GetAltAtWpt(), kFl290, 1.0) << w->GetName();
        }
    }
};

const Diversion kDiversions[] = {
    {"EbbrWithoutAStar", "RATUK", "EBBR", "ILS02", nullptr},
    {"LszhOnGers1a", "VESAN", "LSZH", "ILS34", "GERS1A"},
    {"EbbrFromSovat", "SOVAT", "EBBR", "ILS25L", nullptr},
};

TEST_P(NewDestinationTest, TheDivertedPlanCarriesItsOwnDistancesLevelsAndTopOfDescent)
{
    for (const Diversion& d : kDiversions) {
        SCOPED_TRACE(d.name);
        fmc.reset();
        ASSERT_NO_FATAL_FAILURE(SetUp());
        ASSERT_NO_FATAL_FAILURE(CruiseTowards(d.at));
        ASSERT_NO_FATAL_FAILURE(NewDestination(d));

        // The new airport after the gap: at its own elevation, the end of the
        // plan with it; the point revised still flown at the cruise level.
        AirportManager airports;
        AirportRecord airport{};
        ASSERT_TRUE(airports.GetAirportByIdent(d.airport, airport));
        CWayPoint* destination = Route().GetDestinationWaypoint();
        ASSERT_NE(destination, nullptr);
        EXPECT_NEAR(destination->GetAltAtWpt(), airport.elevation, 1e-6);
        EXPECT_NEAR(destination->GetTgtAlt(), airport.elevation, 1e-6);
        EXPECT_EQ(Route().GetTopOfDescentSlot(), 0) << "none while the plan has a gap";
        ASSERT_NO_FATAL_FAILURE(ExpectDistancesOfThePlan(d.airport));
        ASSERT_NO_FATAL_FAILURE(ExpectCruiseUpTo(Route().FindWaypointByName("---")));

        ASSERT_NO_FATAL_FAILURE(InsertArrival(d.airport, d.approach, d.star));
        Settle();
        ASSERT_NO_FATAL_FAILURE(ExpectDistancesOfThePlan(d.airport));
        // One T/D, after the point revised, in front of the new arrival: from
        // FL290 it lies 70 to 140 NM before the runway along the plan.
        CRouteManager& route = Route();
        const int tod = route.GetTopOfDescentSlot();
        ASSERT_GT(tod, route.FindWaypointByName(d.at)) << "the T/D after " << d.at;
        const double toRunway = (route.GetDestinationWaypoint()->GetCumulativeDistance() -
                                 route.GetWayPoint(tod)->GetCumulativeDistance()) *
                                kNauticalMilesPerMetre;
        EXPECT_GT(toRunway, 70.0);
        EXPECT_LT(toRunway, 140.0);
        ASSERT_NO_FATAL_FAILURE(ExpectCruiseUpTo(tod));
        // The STAR's constraints on the predicted path; the fuel and the time
        // run down and on along the plan to the new runway.
        double fuel = Data().FuelOnBoard + 1.0;
        int eta = 0;
        for (int k = 1; k <= route.GetDestinationSlot(); ++k) {
            CWayPoint* w = route.GetWayPoint(k);
            if (w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_BELOW) {
                EXPECT_LE(w->GetAltAtWpt(), w->GetAltWindow() + 1.0) << w->GetName();
            }
            if (w->GetType() == STAR_WAYPOINT && w->GetAltConstraintType() == CSTR_ABOVE) {
                EXPECT_GE(w->GetAltAtWpt(), w->GetAltWindow() - 1.0) << w->GetName();
            }
            EXPECT_LE(w->GetPredFuel(), fuel) << w->GetName();
            EXPECT_GE(w->GetEta(), eta) << w->GetName();
            fuel = w->GetPredFuel();
            eta = w->GetEta();
        }
        EXPECT_NEAR(Data().EfobAtDestination, route.GetDestinationWaypoint()->GetPredFuel(), 1e-6);
        EXPECT_GT(Data().EfobAtDestination, 1000.0);
        EXPECT_LT(Data().EfobAtDestination, Data().FuelOnBoard - 500.0);
    }
}

INSTANTIATE_TEST_SUITE_P(CaptainSide, NewDestinationTest, ::testing::Values(0));

} // namespace
