// Pilot waypoints named "PD%02d" and "PBD%02d": their counters and where they go into the plan.
#include <cstring>

#include "PlanEntryFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

namespace {

struct PilotWaypoints : PlanEntryFixture {
    void SetUp() override
    {
        PlanEntryFixture::SetUp();
        Add("SOUTH", 40.0, -10.0, 0);
        Add("NORTH", 60.0, -10.0, 1);
    }
    // The airport table a test loads is the process's: empty it after each.
    void TearDown() override { AirportManager::ResetForTests(); }
    CWayPoint* Named(const char* name) { return route.AcquireWayPoint(route.GetWaypointIdByName(name)); }
    int SlotOf(const char* name) { return route.GetWayPointSlot(route.GetWaypointIdByName(name)); }
};

TEST_F(PilotWaypoints, PlaceDistanceGoesAlongThePlan)
{
    PilotWaypointEntry e{};
    ASSERT_TRUE(full.GetPd(e, "SOUTH/60"));
    EXPECT_GT(full.MakePdName(0, e, false), 0);
    CWayPoint* pd = Named("PD01");
    ASSERT_NE(pd, nullptr);
    EXPECT_EQ(SlotOf("PD01"), 1); // between SOUTH and NORTH
    EXPECT_NEAR(pd->GetLatitude(), 41.0, 0.01);
    EXPECT_NEAR(pd->GetLongitude(), -10.0, 1e-6);

    // Before NORTH: a negative distance goes back along the plan.
    ASSERT_TRUE(full.GetPd(e, "NORTH/-120"));
    EXPECT_GT(full.MakePdName(0, e, false), 0);
    CWayPoint* back = Named("PD02");
    ASSERT_NE(back, nullptr);
    EXPECT_NEAR(back->GetLatitude(), 58.0, 0.01);
    EXPECT_EQ(SlotOf("PD02"), SlotOf("NORTH") - 1);

    // A place the plan does not hold inserts nothing, yet uses up a number.
    ASSERT_TRUE(full.GetPd(e, "NOWHERE/10"));
    EXPECT_EQ(full.MakePdName(0, e, false), -1);
    EXPECT_EQ(CMcduBasePage::GetPilotWaypointCounter(4), 3);
}

TEST_F(PilotWaypoints, PlaceBearingDistanceFromAPlanWaypoint)
{
    PilotWaypointEntry e{};
    ASSERT_TRUE(full.GetPbd(e, "NORTH/090/60"));
    EXPECT_GT(full.MakePbdName(2, "NORTH", e, false), 0);
    CWayPoint* pbd = Named("PBD01");
    ASSERT_NE(pbd, nullptr);
    EXPECT_EQ(SlotOf("PBD01"), 2);
    EXPECT_NEAR(pbd->GetLatitude(), 60.0, 0.05);
    EXPECT_NEAR(pbd->GetLongitude(), -8.0, 0.05); // 60 NM east at 60 N is two degrees
    EXPECT_EQ(pbd->GetType(), 6);

    // The fallback for a place that is not a database fix.
    ASSERT_TRUE(full.GetPbd(e, "SOUTH/180/30"));
    e.Flag = 1;
    EXPECT_TRUE(full.MakePlacePbdWaypoint(kWptEntryPbd, 0, "SOUTH", e));
    CWayPoint* second = Named("PBD02");
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(second->GetLatitude(), 39.5, 0.01);
    EXPECT_EQ(second->GetType(), 9);                                    // the flag makes it temporary
    EXPECT_TRUE(full.MakePlacePbdWaypoint(kWptEntryPd, 0, "SOUTH", e)); // found, nothing inserted
    EXPECT_EQ(Named("PBD03"), nullptr);
    EXPECT_FALSE(full.MakePlacePbdWaypoint(kWptEntryPbd, 0, "NOWHERE", e));

    NavAidRecord place{};
    EXPECT_TRUE(full.FindPlaceRecord("NORTH", place));
    EXPECT_EQ(place.type, 20);
    EXPECT_STREQ(place.name, "NORTH");
    EXPECT_DOUBLE_EQ(place.latitude, 60.0);
    EXPECT_FALSE(full.FindPlaceRecord("NOWHERE", place));
}

TEST_F(PilotWaypoints, AirportPlaces)
{
    ASSERT_TRUE(airports.ReadDataBase(KESTRO_FIXTURES_DIR "/navdb/airports.dat"));
    EXPECT_EQ(full.GetAirport("ZZZA"), 0); // the first airport of the table
    EXPECT_EQ(Help(), "");
    EXPECT_LT(full.GetAirport("QQQQ"), 0);
    EXPECT_EQ(Help(), "CMcduBasePage::GetAirport->Airport QQQQ is not on the database");

    waypoint place{};
    ASSERT_TRUE(full.FindPlaceAirport("ZZZA", place));
    EXPECT_STREQ(place.Name, "ZZZA");
    NavAidRecord record{};
    ASSERT_TRUE(full.FindPlaceRecord("ZZZA", record));
    EXPECT_EQ(record.type, 22);
    EXPECT_STREQ(record.ident, "ZZZA");
    EXPECT_DOUBLE_EQ(record.latitude, place.Latitude);
    EXPECT_DOUBLE_EQ(record.longitude, place.Longitude);

    // An airport place comes before a plan waypoint of the same name.
    PilotWaypointEntry e{};
    ASSERT_TRUE(full.GetPbd(e, "ZZZA/000/60"));
    EXPECT_TRUE(full.MakePlacePbdWaypoint(kWptEntryPbd, 1, "ZZZA", e));
    CWayPoint* pbd = Named("PBD01");
    ASSERT_NE(pbd, nullptr);
    EXPECT_NEAR(pbd->GetLatitude(), place.Latitude + 1.0, 0.01);
    EXPECT_NEAR(pbd->GetLongitude(), place.Longitude, 1e-6);
}

} // namespace
