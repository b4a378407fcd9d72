// Crossing points entered as [N,S,E,W]XXX/STEP/COUNT and added where the flight plan crosses them.
#include <cstring>
#include <string>
#include <vector>

#include "PlanEntryFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

namespace {

struct CrossingPoints : PlanEntryFixture {
    void SetUp() override
    {
        PlanEntryFixture::SetUp();
        // A plan due north along 10 W, then west along 60 N. The route
        // manager looks for crossings from the third slot on, past the origin
        // and its first leg.
        Add("ORIG", 35.0, -10.0, 0);
        Add("FIRST", 37.0, -10.0, 1);
        Add("SOUTH", 40.0, -10.0, 2);
        Add("NORTH", 60.0, -10.0, 3);
        Add("WEST", 60.0, -30.0, 4);
        Add("DEST", 60.0, -31.0, 5);
        route.UpdateAllWayPoints(); // legs and courses, as the per-frame update keeps them
    }
    struct Crossing {
        std::string name;
        double latitude;
        double longitude;
    };
    // Every crossing waypoint in plan order.
    std::vector<Crossing> Crossings()
    {
        std::vector<Crossing> out;
        for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) {
            CWayPoint* w = route.GetWayPoint(i);
            if (w && w->GetType() == 23)
                out.push_back({w->GetName(), w->GetLatitude(), w->GetLongitude()});
        }
        return out;
    }
};

TEST_F(CrossingPoints, EntriesAddWaypointsWhereThePlanCrosses)
{
    EXPECT_TRUE(full.EnterCrossingPoints("N45/5/3"));
    // The route manager finds each crossing within 2 NM along the leg.
    const std::vector<Crossing> north = Crossings();
    ASSERT_EQ(north.size(), 3u);
    const struct {
        const char* name;
        double latitude;
    } expected[] = {{"N045", 45.0}, {"N050", 50.0}, {"N055", 55.0}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(north[i].name, expected[i].name);
        EXPECT_NEAR(north[i].latitude, expected[i].latitude, 2.0 / 60.0);
        EXPECT_NEAR(north[i].longitude, -10.0, 1e-6);
    }
    EXPECT_EQ(Help(), "3 Waypoints added to flight plan");
    EXPECT_STREQ(shared->CrossingEntryText, "N45");

    // A second entry replaces the first; western steps go west.
    EXPECT_TRUE(full.EnterCrossingPoints("W15/5/2"));
    const std::vector<Crossing> west = Crossings();
    ASSERT_EQ(west.size(), 2u);
    EXPECT_EQ(west[0].name, "W015");
    EXPECT_EQ(west[1].name, "W020");
    EXPECT_NEAR(west[1].longitude, -20.0, 0.1);

    EXPECT_TRUE(full.EnterCrossingPoints("N45/5/0"));
    EXPECT_TRUE(Crossings().empty());
    EXPECT_EQ(Help(), "0 Waypoints added to flight plan");
}

TEST_F(CrossingPoints, RefusedEntries)
{
    struct Row {
        const char* text;
        std::string message;
        std::string help;
    };
    const Row rows[] = {
        {"W120/10/21", "ENTRY OUT OF RANGE(20)", "Steps are beteen 1 and 99 but are limited to 20 in this Kestro"},
        {"W120/25/2", kOutOfRange, "For Step size is between 1 and 20 degrees"},
        {"N95/1/1", kOutOfRange, "Latitude limited to +/- 90"},
        {"W195/1/1", kOutOfRange, "Longitude limited to +/- 180"},
        {"45/1/1", kFormatError, "Expected an Entry of [N,S,E,W]XXX/Y/Z or XXX[N,S,E,W]/Y/Z"},
        {"N45/5", kFormatError, "Expected an Entry of [N,S,E,W]XXX/Y/Z or XXX[N,S,E,W]/Y/Z"},
    };
    for (const Row& row : rows) {
        EXPECT_FALSE(full.EnterCrossingPoints(row.text)) << row.text;
        EXPECT_EQ(Message(), row.message) << row.text;
        EXPECT_EQ(Help(), row.help) << row.text;
    }
    EXPECT_TRUE(Crossings().empty());
}

TEST_F(CrossingPoints, SouthernStartsStepSouthwards)
{
    route.ClearFlightPlan();
    // The route manager searches at most 400 NM along a leg.
    Add("ORIG", -3.0, 20.0, 0);
    Add("FIRST", -4.0, 20.0, 1);
    Add("NORTH", -5.0, 20.0, 2);
    Add("SOUTH", -20.0, 20.0, 3);
    Add("DEST", -21.0, 20.0, 4);
    route.UpdateAllWayPoints();
    EXPECT_TRUE(full.EnterCrossingPoints("S10/2/2"));
    const std::vector<Crossing> south = Crossings();
    ASSERT_EQ(south.size(), 2u);
    EXPECT_EQ(south[0].name, "S010");
    EXPECT_NEAR(south[0].latitude, -10.0, 2.0 / 60.0);
    EXPECT_EQ(south[1].name, "S012");
    EXPECT_NEAR(south[1].latitude, -12.0, 2.0 / 60.0);
}

} // namespace
