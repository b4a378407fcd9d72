// Crossing points entered as [N,S,E,W]XXX/STEP/COUNT and added where the flight plan crosses them.
#include <cstring>
#include <string>
#include <vector>

#include "EntryFixture.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

namespace {

struct CrossingPoints : EntryFixture {
    WayPointManager wayPoints;
    AirportManager airports;
    CRunwayManager runways;
    CRouteManager route;
    CPerformanceManager performance;
    RoutePerfInterface perf{};
    CMcduBasePage full;

    void SetUp() override
    {
        EntryFixture::SetUp();
        ASSERT_TRUE(route.InitialiseRouteManagement({shared.get(), &perf}));
        McduPageInitRecord record{kSide, false, shared.get(), &wayPoints, &airports, &runways, &route, &performance};
        ASSERT_TRUE(full.Initialise(sim.get(), record));
        // A plan due north along 10 W, then due west along 60 N.
        Add("SOUTH", 40.0, -10.0, 0);
        Add("NORTH", 60.0, -10.0, 1);
        Add("WEST", 60.0, -30.0, 2);
    }
    void Add(const char* name, double latitude, double longitude, int slot)
    {
        waypoint w{};
        std::strcpy(w.Name, name);
        w.Type = 6;
        w.AltCstrType = 5;
        w.Latitude = latitude;
        w.Longitude = longitude;
        ASSERT_GT(route.InsertWayPoint(w, slot), 0);
    }
    // Name and rounded position of every crossing waypoint in plan order.
    std::vector<std::string> Crossings()
    {
        std::vector<std::string> out;
        for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) {
            CWayPoint* w = route.GetWayPoint(i);
            if (w && w->GetType() == 23) {
                char text[40];
                std::snprintf(text, sizeof text, "%s %.1f %.1f", w->GetName(), w->GetLatitude(), w->GetLongitude());
                out.emplace_back(text);
            }
        }
        return out;
    }
};

TEST_F(CrossingPoints, EntriesAddWaypointsWhereThePlanCrosses)
{
    EXPECT_TRUE(full.EnterCrossingPoints("N45/5/3"));
    EXPECT_EQ(Crossings(), (std::vector<std::string>{"N45 45.0 -10.0", "N50 50.0 -10.0", "N55 55.0 -10.0"}));
    EXPECT_EQ(Help(), "3 Waypoints added to flight plan");
    EXPECT_STREQ(shared->CrossingEntryText, "N45");

    // A second entry replaces the first; western steps go west.
    EXPECT_TRUE(full.EnterCrossingPoints("W15/5/2"));
    const std::vector<std::string> west = Crossings();
    ASSERT_EQ(west.size(), 2u);
    EXPECT_EQ(west[0].substr(0, 4), "W015");
    EXPECT_EQ(west[1].substr(0, 4), "W020");
    EXPECT_NE(west[1].find("-20.0"), std::string::npos);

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
    Add("NORTH", 0.0, 20.0, 0);
    Add("SOUTH", -20.0, 20.0, 1);
    EXPECT_TRUE(full.EnterCrossingPoints("S10/2/2"));
    EXPECT_EQ(Crossings(), (std::vector<std::string>{"S10 -10.0 20.0", "S12 -12.0 20.0"}));
}

} // namespace
