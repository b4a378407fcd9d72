#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "RoutePlanFixture.h"
#include "flightplan/BkgTask.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_records/FmcSharedData.h"
#include "navdb/AirportManager.h"

namespace {

class RoutePeripheryTest : public routetest::RoutePlanFixture {
protected:
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_route->GetNumberOfWayPoints(); ++i)
            if (CWayPoint* w = m_route->GetWayPoint(i))
                names.push_back(w->GetName());
        return names;
    }
    // A full route-update cycle: every slot and the housekeeping calls.
    void Cycle()
    {
        for (int i = 0; i < m_route->GetNumberOfWayPoints() + 9; ++i)
            m_route->PerFrameUpdate();
    }
    int AirportIndex(const char* ident)
    {
        AirportManager airports;
        return airports.FindAirport(ident);
    }
    // The alternate section as ALTERNATES builds it behind the end of the
    // plan, the airport chosen in the selected record and the first line;
    // the slot of the alternate airport.
    int AddAlternateAirport(const char* ident, AirportRecord& airport)
    {
        const int index = AirportIndex(ident);
        AirportManager airports;
        EXPECT_TRUE(airports.GetAirport(index, airport)) << ident;
        FmcAlternateEntry& chosen = m_shared->Alternate.Selected;
        chosen.AirportIndex = index;
        std::snprintf(chosen.Ident, sizeof chosen.Ident, "%s", ident);
        chosen.Latitude = airport.latitude;
        chosen.Longitude = airport.longitude;
        chosen.Elevation = airport.elevation;
        m_shared->Alternate.Entries[0] = chosen;
        m_route->RemoveAlternate();
        m_route->AddAltnOrigin();
        const int airportSlot = m_route->AddAlnernateWayPoint();
        EXPECT_GT(airportSlot, 0);
        m_route->AddAltnEndOf(airportSlot);
        return airportSlot;
    }
};

TEST_F(RoutePeripheryTest, NewDestinationReplacesTheEndOfThePlanAndEraseRestoresIt)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    m_route->SetTgtAltConstraint(1, 3048.0, true, false);
    const std::vector<std::string> before = Names();

    ASSERT_TRUE(m_route->EnterNewDestination(1, "EHAM"));
    EXPECT_EQ(m_route->GetNewDestination().Slot, 3);
    EXPECT_EQ(Names()[2], "---");
    m_route->CancelNewDestination();
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(m_route->GetNewDestination().AirportIndex, -1);
    EXPECT_EQ(m_route->GetNewDestination().Slot, -1);
    EXPECT_STREQ(m_route->GetNewDestination().Ident, "");

    ASSERT_TRUE(m_route->EnterNewDestination(1, "EHAM"));
    m_route->InsertNewDestination();
    const std::vector<std::string> expected = {"EGLL", "BIG", "---", "EHAM"};
    EXPECT_EQ(Names(), expected);
    EXPECT_STREQ(m_shared->DestinationIcao, "EHAM");
    EXPECT_EQ(m_shared->DestinationAirportIndex, AirportIndex("EHAM"));
    EXPECT_DOUBLE_EQ(m_shared->CruiseAltitude, 3048.0);
    EXPECT_TRUE(m_shared->CruiseLevelText.Entered);
    EXPECT_STREQ(m_shared->CruiseLevelText.Text, "9999"); // 3048 m in feet, truncated
    EXPECT_TRUE(m_shared->NewDestinationFlag);
    EXPECT_TRUE(m_shared->FuelPredictionRequest);
    EXPECT_FALSE(m_route->GetNewDestination().Pending);
}

// The new destination is the airport itself, at its own elevation: the old
// destination's runway, its missed approach and its arrival do not come with
// it, and a runway chosen there takes the new elevation.
TEST_F(RoutePeripheryTest, NewDestinationIsTheNewAirportAtItsElevationWithoutTheOldRunway)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    AirportManager airports;
    AirportRecord eham{}, lfpg{};
    ASSERT_TRUE(airports.GetAirportByIdent("EHAM", eham));
    ASSERT_TRUE(airports.GetAirportByIdent("LFPG", lfpg));
    ASSERT_GT(std::fabs(eham.elevation - lfpg.elevation), 10.0);
    // LFPG's runway chosen, a missed-approach leg behind it, its arrival inserted.
    waypoint runway{};
    std::strcpy(runway.Name, "LFPG26L");
    runway.Type = RUNWAY_WAYPOINT;
    runway.Latitude = 49.02;
    runway.Longitude = 2.6;
    m_route->UpdateEndWayPoint(runway);
    waypoint leg{};
    std::strcpy(leg.Name, "PON");
    leg.Type = MAPP_WAYPOINT;
    leg.Latitude = 49.1;
    leg.Longitude = 2.0;
    ASSERT_GE(m_route->InsertWayPoint(leg, 6), 0);
    m_shared->ArrivalExists = true;
    std::strcpy(m_shared->ArrivalRunway, "ILS26L");

    ASSERT_TRUE(m_route->EnterNewDestination(2, "EHAM"));
    m_route->InsertNewDestination();
    const std::vector<std::string> expected = {"EGLL", "BIG", "DVR", "---", "EHAM"};
    EXPECT_EQ(Names(), expected);
    CWayPoint* destination = m_route->GetWayPoint(4);
    EXPECT_EQ(destination->GetType(), END_WAYPOINT);
    EXPECT_DOUBLE_EQ(destination->GetTgtAlt(), eham.elevation);
    EXPECT_DOUBLE_EQ(m_shared->DestinationElevation, eham.elevation);
    EXPECT_STREQ(m_route->GetAirportRecord(true).Ident, "EHAM");
    EXPECT_FALSE(m_shared->ArrivalExists);
    EXPECT_STREQ(m_shared->ArrivalRunway, "");
    // A runway chosen at the new destination is at its elevation.
    std::strcpy(runway.Name, "EHAM18R");
    runway.Latitude = 52.36;
    runway.Longitude = 4.71;
    m_route->UpdateEndWayPoint(runway);
    EXPECT_DOUBLE_EQ(m_route->GetWayPoint(4)->GetTgtAlt(), eham.elevation);
}

// In flight the distances along the plan are its own after every edit: each
// point's is its predecessor's and the leg to it, from the FROM's on (the TO
// over the whole leg from the FROM); a turn point put in for a DIR TO stands
// where the FROM it replaces stood.
TEST_F(RoutePeripheryTest, InFlightTheDistancesAlongThePlanFollowItsEdits)
{
    BuildLondonParis(); // EGLL BIG DVR KONAN ABB LFPG
    m_route->InsertEndOfRoute(6);
    Cycle();
    m_shared->FmsInputs.PhaseOfFlight = 4;
    m_shared->FmsInputs.OnGround = 0;
    // Between BIG and DVR, BIG the FROM.
    m_route->CutBetween(1, 0);
    m_shared->FmsInputs.PresentLatitude = 51.25;
    m_shared->FmsInputs.PresentLongitude = 0.6;
    Cycle();
    const auto expectTheChain = [&] {
        for (int k = 1; k < m_route->GetNumberOfWayPoints(); ++k) {
            CWayPoint* w = m_route->GetWayPoint(k);
            CWayPoint* before = m_route->GetWayPoint(k - 1);
            const LonLatPosition a{before->GetLongitude(), before->GetLatitude(), 0.0};
            const LonLatPosition b{w->GetLongitude(), w->GetLatitude(), 0.0};
            const double leg = k == 1 ? GreatCircleDistance(&a, &b) : w->GetLegDistance();
            EXPECT_NEAR(w->GetCumulativeDistance(), before->GetCumulativeDistance() + leg, 1.0) << w->GetName();
        }
    };
    const double from = m_route->GetWayPoint(0)->GetCumulativeDistance();
    EXPECT_GT(from, 10000.0) << "BIG's distance from EGLL, kept";
    expectTheChain();

    ASSERT_TRUE(m_route->EnterNewDestination(2, "EHAM")); // after KONAN
    m_route->InsertNewDestination();
    Cycle();
    EXPECT_EQ(Names(), (std::vector<std::string>{"BIG", "DVR", "KONAN", "---", "EHAM", "---"}));
    expectTheChain();
    EXPECT_NEAR(m_route->GetWayPoint(0)->GetCumulativeDistance(), from, 1e-9);

    ASSERT_GE(m_route->InsertFromWayPoint(), 0);
    Cycle();
    EXPECT_NEAR(m_route->GetWayPoint(0)->GetCumulativeDistance(), from, 1e-9) << "the turn point where BIG stood";
    expectTheChain();
}

TEST_F(RoutePeripheryTest, NewDestinationWithoutTargetsTakesTheAircraftAltitude)
{
    BuildLondonParis();
    m_shared->FmsInputs.StandardAltitude = 9000.0f;
    // The destination's elevation is a target too: take it away.
    m_route->GetWayPoint(5)->SetTgtAlt(0.0);
    ASSERT_TRUE(m_route->EnterNewDestination(2, "EHAM"));
    m_route->InsertNewDestination();
    EXPECT_DOUBLE_EQ(m_shared->CruiseAltitude, 9000.0);
}

// The alternate section after the end of the route: origin copy, one route
// point and the alternate airport, 50 km apart along a meridian.
class AlternateTest : public RoutePeripheryTest {
protected:
    void BuildAlternate()
    {
        BuildLondonParis();
        m_route->InsertEndOfRoute(6);
        AirportRecord airport{};
        const int airportSlot = AddAlternateAirport("LFPG", airport);
        ASSERT_GT(airportSlot, 0);
        CWayPoint* origin = m_route->GetWayPoint(airportSlot - 1);
        ASSERT_EQ(origin->GetType(), ALTN_ORIGIN_WAYPOINT);
        ComputedPointRecord r{};
        std::snprintf(r.Name, sizeof r.Name, "ALT1");
        r.Latitude = origin->GetLatitude() + 50000.0 / 6378137.0 * kDegreesPerRadian;
        r.Longitude = origin->GetLongitude();
        ASSERT_GE(m_route->InsertAltRouteWayPoint(airportSlot, r), 0);
    }
};

TEST_F(AlternateTest, SectionAfterTheEndOfRouteAndItsLatchedDistance)
{
    BuildAlternate();
    const std::vector<std::string> names = Names();
    const std::vector<std::string> tail(names.end() - 5, names.end());
    const std::vector<std::string> expected = {"---", "LFPG", "ALT1", "LFPG", "-- END OF"};
    EXPECT_EQ(tail, expected);
    EXPECT_EQ(m_route->GetAlternateSlot(), static_cast<int>(names.size()) - 2);

    Cycle();
    Cycle();
    const AlternatePlanState& a = m_route->GetAlternateState();
    EXPECT_NEAR(a.Metres, 100000.0, 1e-6);
    EXPECT_NEAR(a.Kilometres, 100.0, 1e-9);
    EXPECT_NEAR(m_route->GetAlternateDistanceNm(), 54.00722438832728, 1e-9);
    double metres = 0.0;
    EXPECT_TRUE(m_route->TakeAlternateFuelRequest(metres));
    EXPECT_NEAR(metres, 100000.0, 1e-6);

    m_route->RemoveAlternate();
    EXPECT_EQ(m_route->GetAlternateSlot(), -1);
    EXPECT_EQ(Names().back(), "---");
}

// ENABLE ALTN and NEW DEST, on the plan of the cruise (EGLL BIG DVR KONAN ABB
// LFPG) and on the plan a go-around at LFPG leaves (the FROM the runway gone
// around from, the missed approach's fix CTL, the approach put back behind a
// gap), with the alternate LFPO, with and without an alternate route.
class DiversionPlanTest : public RoutePeripheryTest {
protected:
    static constexpr double kLfpg09r[2] = {49.02064475, 2.51305527};
    // The plan after TOGA on 09R: LFPG09R CTL --- CF09R LFPG09R ---, in the go-around phase.
    void BuildAfterAGoAround()
    {
        ASSERT_NO_FATAL_FAILURE(BuildLondonParis());
        m_route->InsertEndOfRoute(6);
        m_route->CutBetween(5, 0); // LFPG the FROM
        CWayPoint* from = m_route->GetWayPoint(0);
        from->SetName("LFPG09R");
        from->SetType(END_RWY_WAYPOINT);
        ASSERT_GE(InsertPoint(1, "CTL", 49.137750, 3.577694), 0);
        m_route->GetWayPoint(1)->SetType(STAR_WAYPOINT);
        ASSERT_GT(m_route->InsertDiscontinuityAt(2), 0);
        ASSERT_GE(InsertPoint(3, "CF09R", 49.0130, 2.3900), 0);
        m_route->GetWayPoint(3)->SetType(ILS_INCPT_WAYPOINT);
        ASSERT_GE(InsertPoint(4, "LFPG09R", kLfpg09r[0], kLfpg09r[1]), 0);
        m_route->GetWayPoint(4)->SetType(END_RWY_WAYPOINT);
        m_shared->FmsInputs.PhaseOfFlight = 7;
        m_shared->FmsInputs.OnGround = 0;
        m_shared->FmsInputs.PresentLatitude = 49.05;
        m_shared->FmsInputs.PresentLongitude = 2.9;
        m_route->UpdateAllWayPoints();
        ASSERT_EQ(Names(), (std::vector<std::string>{"LFPG09R", "CTL", "---", "CF09R", "LFPG09R", "---"}));
    }
    void BuildInTheCruise()
    {
        ASSERT_NO_FATAL_FAILURE(BuildLondonParis());
        m_route->InsertEndOfRoute(6);
        m_shared->FmsInputs.PhaseOfFlight = 4;
        m_shared->FmsInputs.OnGround = 0;
        m_route->UpdateAllWayPoints();
    }
    // LFPO as ALTERNATES builds it behind the end of the plan, with ALT1 as its route when asked.
    void AddLfpo(bool route)
    {
        const int airportSlot = AddAlternateAirport("LFPO", m_lfpo);
        ASSERT_GT(airportSlot, 0);
        if (route) {
            ComputedPointRecord r{};
            std::snprintf(r.Name, sizeof r.Name, "ALT1");
            r.Latitude = 48.9;
            r.Longitude = 2.45;
            ASSERT_GE(m_route->InsertAltRouteWayPoint(airportSlot, r), 0);
        }
        m_route->UpdateAllWayPoints();
    }
    std::vector<std::string> View()
    {
        int slots[CRouteManager::kMaxSlots];
        const int n = m_route->GetDiversionView(slots, CRouteManager::kMaxSlots);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i)
            names.push_back(m_route->GetWayPoint(slots[i])->GetName());
        return names;
    }
    std::vector<int> Types()
    {
        std::vector<int> types;
        for (int i = 0; i < m_route->GetNumberOfWayPoints(); ++i)
            types.push_back(m_route->GetWayPoint(i)->GetType());
        return types;
    }
    // INSERT as the F-PLN page gives it.
    void Insert()
    {
        m_route->InsertTemporaryFlightPlan();
        m_route->InsertTemporaryAlternateRoute();
        m_route->ActivateTemporaryAlternate();
        m_route->UpdateAllWayPoints();
    }
    AirportRecord m_lfpo{};
};

struct EnableAlternateCase {
    const char* name;
    bool afterAGoAround;
    bool alternateRoute;
    const char* at;
    std::vector<std::string> inserted; // the plan ENABLE ALTN's INSERT makes
};

const EnableAlternateCase kEnableAlternate[] = {
    {"InTheCruise", false, false, "DVR", {"EGLL", "BIG", "DVR", "LFPO", "---"}},
    {"InTheCruiseOnTheAlternateRoute", false, true, "DVR", {"EGLL", "BIG", "DVR", "ALT1", "LFPO", "---"}},
    {"AfterAGoAround", true, false, "CTL", {"LFPG09R", "CTL", "LFPO", "---"}},
    {"AfterAGoAroundOnTheAlternateRoute", true, true, "CTL", {"LFPG09R", "CTL", "ALT1", "LFPO", "---"}},
};

// The temporary plan shows what INSERT makes: the FROM as it was, the
// revised waypoint, the alternate route, the alternate as the one
// destination and the end. ERASE leaves the plan as it was.
TEST_F(DiversionPlanTest, TheTemporaryPlanIsThePlanInsertMakes)
{
    for (const EnableAlternateCase& c : kEnableAlternate) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(c.afterAGoAround ? BuildAfterAGoAround() : BuildInTheCruise());
        ASSERT_NO_FATAL_FAILURE(AddLfpo(c.alternateRoute));
        const std::vector<std::string> before = Names();
        const std::vector<int> typesBefore = Types();
        const int fromId = m_route->GetUniqueIdAtSlot(0);
        EXPECT_EQ(m_route->GetDiversionView(nullptr, 0), -1) << "no diversion pending";

        m_route->BuildTemporaryAlternate(m_route->FindWaypointByName(c.at));
        EXPECT_TRUE(m_route->HasTemporaryWaypoints());
        EXPECT_EQ(View(), c.inserted);
        m_route->EraseTemporaryFlightPlan();
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Types(), typesBefore);
        EXPECT_FALSE(m_route->HasTemporaryWaypoints());

        m_route->BuildTemporaryAlternate(m_route->FindWaypointByName(c.at));
        const double along = m_route->GetDiversionDistanceFromAircraft();
        Insert();
        EXPECT_EQ(Names(), c.inserted);
        EXPECT_FALSE(m_route->HasTemporaryWaypoints());
        EXPECT_EQ(m_route->GetAlternateSlot(), -1);
        EXPECT_EQ(m_route->GetUniqueIdAtSlot(0), fromId);
        EXPECT_EQ(m_route->GetWayPoint(0)->GetType(), typesBefore[0]) << "the FROM as it was";
        // LFPO the one destination ahead, at its own place and elevation, the end of the plan with it.
        const int n = m_route->GetNumberOfWayPoints();
        CWayPoint* destination = m_route->GetDestinationWaypoint();
        ASSERT_NE(destination, nullptr);
        EXPECT_EQ(m_route->GetDestinationSlot(), n - 2);
        EXPECT_STREQ(destination->GetName(), "LFPO");
        EXPECT_EQ(destination->GetType(), END_WAYPOINT);
        EXPECT_DOUBLE_EQ(destination->GetLatitude(), m_lfpo.latitude);
        EXPECT_DOUBLE_EQ(destination->GetAltAtWpt(), m_lfpo.elevation);
        EXPECT_EQ(m_route->GetWayPoint(n - 1)->GetType(), END_OF_ROUTE_WAYPOINT);
        EXPECT_DOUBLE_EQ(m_route->GetWayPoint(n - 1)->GetLatitude(), m_lfpo.latitude);
        for (int i = 1; i < n - 2; ++i)
            EXPECT_NE(m_route->GetWayPoint(i)->GetType(), END_RWY_WAYPOINT) << i;
        if (c.alternateRoute) {
            EXPECT_EQ(m_route->GetWayPoint(n - 3)->GetType(), STANDARD_WAYPOINT);
        }
        EXPECT_STREQ(m_shared->DestinationIcao, "LFPO");
        EXPECT_EQ(m_shared->DestinationAirportIndex, AirportIndex("LFPO"));
        EXPECT_DOUBLE_EQ(m_shared->DestinationElevation, m_lfpo.elevation);
        EXPECT_TRUE(m_shared->NewDestinationFlag);
        // The distance the temporary plan gave is the destination's along the plan.
        m_route->PerFrameUpdate();
        EXPECT_NEAR(m_shared->DistanceToDestination, along, 1.0);
    }
}

struct NewDestinationCase {
    const char* name;
    bool afterAGoAround;
    bool alternateRoute;
    const char* at;
    const char* airport;
    std::vector<std::string> inserted; // the plan NEW DEST's INSERT makes
};

const NewDestinationCase kNewDestination[] = {
    {"InTheCruise", false, false, "DVR", "EHAM", {"EGLL", "BIG", "DVR", "---", "EHAM", "---"}},
    {"InTheCruiseWithAnAlternateRoute",
     false,
     true,
     "DVR",
     "EHAM",
     {"EGLL", "BIG", "DVR", "ALT1", "---", "EHAM", "---"}},
    {"AfterAGoAround", true, false, "CTL", "LFOB", {"LFPG09R", "CTL", "---", "LFOB", "---"}},
    {"AfterAGoAroundWithAnAlternateRoute", true, true, "CTL", "LFOB", {"LFPG09R", "CTL", "ALT1", "---", "LFOB", "---"}},
};

// NEW DEST's temporary plan is the plan INSERT makes, its distance along it:
// the alternate route once in front of the gap (chosen as a company route or
// not), the new airport the one destination behind it; the FROM of a
// go-around stays the runway gone around from. ERASE leaves the plan as it was.
TEST_F(DiversionPlanTest, NewDestinationShowsThePlanInsertMakes)
{
    for (const NewDestinationCase& c : kNewDestination) {
        SCOPED_TRACE(c.name);
        SetUp();
        ASSERT_NO_FATAL_FAILURE(c.afterAGoAround ? BuildAfterAGoAround() : BuildInTheCruise());
        ASSERT_NO_FATAL_FAILURE(AddLfpo(c.alternateRoute));
        m_shared->Alternate.Inserted = true;
        m_shared->Alternate.RouteChosen = c.alternateRoute;
        const std::vector<std::string> before = Names();
        const std::vector<int> typesBefore = Types();
        const int fromId = m_route->GetUniqueIdAtSlot(0);

        ASSERT_TRUE(m_route->EnterNewDestination(m_route->FindWaypointByName(c.at), c.airport));
        EXPECT_EQ(View(), c.inserted);
        m_route->CancelNewDestination();
        EXPECT_EQ(Names(), before);
        EXPECT_EQ(Types(), typesBefore);

        ASSERT_TRUE(m_route->EnterNewDestination(m_route->FindWaypointByName(c.at), c.airport));
        m_route->PerFrameUpdate();
        const double along = m_route->GetDiversionDistanceFromAircraft();
        EXPECT_GT(along, 10000.0);
        m_route->InsertNewDestination();
        EXPECT_EQ(Names(), c.inserted);
        EXPECT_FALSE(m_route->HasTemporaryWaypoints());
        EXPECT_EQ(m_route->GetUniqueIdAtSlot(0), fromId);
        EXPECT_EQ(m_route->GetWayPoint(0)->GetType(), typesBefore[0]) << "the FROM as it was";
        const int n = m_route->GetNumberOfWayPoints();
        EXPECT_EQ(m_route->GetDestinationSlot(), n - 2);
        EXPECT_STREQ(m_route->GetDestinationWaypoint()->GetName(), c.airport);
        EXPECT_EQ(m_route->GetWayPoint(n - 2)->GetType(), END_WAYPOINT);
        EXPECT_STREQ(m_shared->DestinationIcao, c.airport);
        EXPECT_EQ(m_route->GetAlternateSlot(), -1);
        if (c.alternateRoute) {
            EXPECT_EQ(m_route->GetWayPoint(n - 4)->GetType(), STANDARD_WAYPOINT);
        }
        m_route->PerFrameUpdate();
        EXPECT_NEAR(m_shared->DistanceToDestination, along, 1.0);
    }
}

// A revision at the end of the plan or behind it, in the alternate section,
// starts no diversion: nothing is put in.
TEST_F(DiversionPlanTest, NothingIsPutInWhereNoDiversionCanStart)
{
    ASSERT_NO_FATAL_FAILURE(BuildInTheCruise());
    ASSERT_NO_FATAL_FAILURE(AddLfpo(true));
    const std::vector<std::string> before = Names();
    for (int slot : {m_route->GetEndOfRouteSlot(), m_route->GetAlternateSlot(), -1, 250}) {
        m_route->BuildTemporaryAlternate(slot);
        EXPECT_FALSE(m_route->EnterNewDestination(slot, "EHAM")) << slot;
        EXPECT_EQ(Names(), before) << slot;
        EXPECT_EQ(m_route->GetDiversionView(nullptr, 0), -1) << slot;
    }
}

TEST_F(AlternateTest, TemporaryAlternateListStopsAtFiftyIds)
{
    BuildAlternate();
    const int airportSlot = m_route->GetAlternateSlot();
    for (int i = 0; i < 60; ++i) {
        ComputedPointRecord r{};
        std::snprintf(r.Name, sizeof r.Name, "A%02d", i);
        r.Latitude = 49.5 + i * 0.01;
        r.Longitude = 2.5;
        ASSERT_GE(m_route->InsertAltRouteWayPoint(airportSlot, r), 0);
    }
    const int n = m_route->GetNumberOfWayPoints();
    m_route->BuildTemporaryAlternate(2);
    // 49 of the route's waypoints, the airport and the discontinuity behind it.
    EXPECT_EQ(m_route->GetNumberOfWayPoints(), n + 49 + 1 + 1);
    CWayPoint* airport = m_route->GetWayPoint(2 + 49 + 1);
    EXPECT_EQ(airport->GetType(), TEMP_DEST_WAYPOINT);
    EXPECT_STREQ(airport->GetName(), "LFPG");
}

class EtpTest : public RoutePeripheryTest {
protected:
    void SetEtas(const std::vector<int>& etas)
    {
        for (size_t i = 0; i < etas.size(); ++i)
            m_route->GetWayPoint(static_cast<int>(i))->SetEtaRaw(etas[i]);
    }
};

TEST_F(EtpTest, HalfwayInTimeBetweenTheReferences)
{
    BuildLondonParis();
    m_shared->FmsInputs.PhaseOfFlight = 1;
    m_route->SetReferenceWaypoint("DVR", 0);
    m_route->SetReferenceWaypoint("ABB", 1);
    ASSERT_TRUE(m_route->GetEtp().Ref[0].Set);
    ASSERT_TRUE(m_route->GetEtp().Ref[1].Set);
    SetEtas({35000, 35500, 36000, 37000, 39600, 40000});
    ASSERT_TRUE(m_route->ComputeEpt());
    EXPECT_EQ(m_route->GetEtp().Time, 37800);
    EXPECT_TRUE(m_route->GetEtp().Exists);
    const int slot = m_route->FindWaypointByName("(ETP)");
    EXPECT_EQ(slot, 4); // after KONAN
    EXPECT_EQ(m_route->GetWayPoint(slot)->GetType(), ETP_WAYPOINT);
    EXPECT_STREQ(m_route->GetEtp().NextName, "ABB");

    // The per-cycle refresh takes the ETP out and puts it back, again and again.
    for (int i = 0; i < 2; ++i) {
        SetEtas({35000, 35500, 36000, 37000, 37000, 39600, 40000});
        m_route->UpdateEtp();
        EXPECT_EQ(m_route->FindWaypointByName("(ETP)"), 4);
    }
    EXPECT_FALSE(m_shared->EtpRemovedByCut);
    // A pilot's cut from the ETP stops the refresh.
    m_route->CutBetween(5, 4);
    EXPECT_TRUE(m_shared->EtpRemovedByCut);
    m_route->UpdateEtp();
    EXPECT_LT(m_route->FindWaypointByName("(ETP)"), 0);
    m_shared->EtpRemovedByCut = false;

    m_route->RemoveEtp();
    EXPECT_LT(m_route->FindWaypointByName("(ETP)"), 0);
    SetEtas({35000, 35500, 36000, 37000, 36009, 40000});
    EXPECT_FALSE(m_route->ComputeEpt());
    EXPECT_FALSE(m_route->GetEtp().Exists);
    SetEtas({35000, 35500, 39600, 37000, 36000, 40000});
    EXPECT_FALSE(m_route->ComputeEpt());
}

TEST_F(EtpTest, AnAirportOutsideThePlanIsRefused)
{
    BuildLondonParis();
    m_route->SetReferenceWaypoint("EHAM", 0);
    EXPECT_FALSE(m_route->GetEtp().Ref[0].Set);
    m_shared->DestinationAirportIndex = AirportIndex("LFPG");
    m_route->SetReferenceWaypoint("LFPG", 1);
    EXPECT_TRUE(m_route->GetEtp().Ref[1].Set);
    EXPECT_TRUE(m_route->GetEtp().AirportReference);
}

TEST_F(RoutePeripheryTest, AbeamOnTheFirstLegCompletesOnTheFirstWorkingVisit)
{
    BuildLondonParis();
    CWayPoint* a = m_route->GetWayPoint(0);
    CWayPoint* b = m_route->GetWayPoint(1);
    FixInfoRecord& page = m_shared->LatRev.FixInfo[0];
    page.FixLatitude = (a->GetLatitude() + b->GetLatitude()) / 2.0 + 0.05;
    page.FixLongitude = (a->GetLongitude() + b->GetLongitude()) / 2.0;
    page.AbeamState = CBkgTask::kStart;
    // Visit 0 of the cycle is this page's abeam task: 17 calls apart.
    int visits = 0;
    for (int call = 0; call < 40 && page.AbeamState != CBkgTask::kDone; ++call) {
        const int state = page.AbeamState;
        m_route->RunBackgroundTasks();
        if (page.AbeamState != state)
            ++visits;
    }
    EXPECT_EQ(page.AbeamState, CBkgTask::kDone);
    EXPECT_EQ(visits, 2); // start, then the first working visit
    EXPECT_EQ(page.AbeamLine.LegStartId, a->GetUniqueId());
    EXPECT_GT(page.AbeamLatitude, -90.0);
}

TEST_F(RoutePeripheryTest, AbeamOnAOneWaypointPlanFails)
{
    m_route->AddOriginWayPoint("EGLL");
    FixInfoRecord& page = m_shared->LatRev.FixInfo[1];
    page.FixLatitude = 51.0;
    page.FixLongitude = 1.0;
    page.AbeamState = CBkgTask::kStart;
    for (int call = 0; call < 40; ++call)
        m_route->RunBackgroundTasks();
    EXPECT_EQ(page.AbeamState, CBkgTask::kFailed);
}

TEST(BkgRadial, AnglesCompareTheShortWayRound)
{
    struct Case {
        double A, B, Difference;
    } cases[] = {{2.0, 359.0, 3.0}, {359.0, 2.0, 3.0}, {0.0, 180.0, 180.0}, {90.0, 94.0, 4.0}, {-1.0, 361.0, 2.0}};
    for (const Case& c : cases)
        EXPECT_NEAR(CBkgRadial::AngleBetween(c.A, c.B), c.Difference, 1e-9) << c.A << " " << c.B;
}

// A radial of 2 degrees is found from step points whose bearing to the fix
// (or its reciprocal) is just west of north.
TEST_F(RoutePeripheryTest, RadialNearNorthIsFoundAcrossTheWrap)
{
    m_route->AddOriginWayPoint("EGLL");
    InsertPoint(1, "EAST", 51.0, 1.0);
    m_route->UpdateAllWayPoints();
    // The leg EGLL -> EAST runs east-south-east; the fix lies to the south of
    // a point on it, so that the bearing from the leg to the fix is about 180
    // and its reciprocal about 0, on either side of north along the leg.
    CWayPoint* start = m_route->GetWayPoint(0);
    FixInfoRecord& page = m_shared->LatRev.FixInfo[0];
    page.FixLatitude = 50.6;
    page.FixLongitude = start->GetLongitude() + 0.6;
    page.TrueRadials[0] = 2;
    page.RadialStates[0] = CBkgTask::kStart;
    for (int call = 0; call < 17 * 60 && page.RadialStates[0] < CBkgTask::kDone; ++call)
        m_route->RunBackgroundTasks();
    ASSERT_EQ(page.RadialStates[0], CBkgTask::kDone);
    const FixInfoPosition p = page.RadialPositions[0];
    const double bearing = routetest::Bearing(p.Latitude, p.Longitude, page.FixLatitude, page.FixLongitude);
    const double back = std::fmod(bearing + 180.0, 360.0);
    EXPECT_LE(std::min(CBkgRadial::AngleBetween(bearing, 2.0), CBkgRadial::AngleBetween(back, 2.0)), 4.0);
    // The point found lies west of the radial's north, where plain differences miss it.
    EXPECT_GT(std::min(std::fabs(bearing - 2.0), std::fabs(back - 2.0)), 4.0);
}

} // namespace
