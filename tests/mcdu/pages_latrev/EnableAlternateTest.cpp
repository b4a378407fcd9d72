// ENABLE ALTN on the lateral revisions: the diversion to the inserted alternate
// as a temporary plan, then INSERT or ERASE on the F-PLN.
#include <string>
#include <vector>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "tests/mcdu/pages_latrev/LatRevFixture.h"

namespace {

struct EnableAlternateTest : LatRevFixture {
    int eham = -1;
    int lfpg = -1;

    // EGLL DVR KONAN, a discontinuity, LFPG, the end of the route, then the
    // alternate EHAM as ALTERNATES builds it.
    void SetUp() override
    {
        LatRevFixture::SetUp();
        AirportManager airports;
        AirportRecord airport{};
        ASSERT_TRUE(airports.GetAirportByIdent("LFPG", airport));
        lfpg = airports.GetCurrentIndex();
        ASSERT_TRUE(airports.GetAirportByIdent("EHAM", airport));
        eham = airports.GetCurrentIndex();
        shared->DestinationAirportIndex = lfpg;
        route->InsertEndOfRoute(route->GetDestinationSlot() + 1);
        FmcAlternateEntry& chosen = shared->Alternate.Selected;
        chosen.AirportIndex = eham;
        CopyText(chosen.Ident, "EHAM", sizeof chosen.Ident);
        chosen.Latitude = airport.latitude;
        chosen.Longitude = airport.longitude;
        chosen.Elevation = airport.elevation;
        route->RemoveAlternate();
        route->AddAltnOrigin();
        const int slot = route->AddAlnernateWayPoint();
        ASSERT_GT(slot, 0);
        route->AddAltnEndOf(slot);
        route->UpdateAllWayPoints();
        shared->Alternate.Inserted = true;
        CopyText(shared->Alternate.ShownIdent, "EHAM", sizeof shared->Alternate.ShownIdent);
        ASSERT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "---", "LFPG", "---", "LFPG", "EHAM",
                                                     "-- END OF"}));
    }
    std::vector<std::string> Names() { return Plan(*route); }
    McduPageId Enable(McduPageId page, const char* at)
    {
        shared->LatRevWaypoint = SlotOf(*route, at);
        Show(page);
        return Press(McduKey::kL4);
    }
};

TEST_F(EnableAlternateTest, InsertDivertsToTheAlternateFromTheRevisedWaypoint)
{
    ASSERT_EQ(Enable(McduPageId::kStandardLatRev, "DVR"), McduPageId::kFlightPlan);
    EXPECT_TRUE(route->HasTemporaryWaypoints());
    EXPECT_TRUE(shared->Alternate.Enabled);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), TEMPORAY_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), TEMP_DEST_WAYPOINT);
    EXPECT_EQ(std::string(route->GetWayPoint(3)->GetName()), "EHAM");
    // A second press adds no second copy.
    const int n = route->GetNumberOfWayPoints();
    EXPECT_EQ(Enable(McduPageId::kStandardLatRev, "DVR"), McduPageId::kStandardLatRev);
    EXPECT_EQ(route->GetNumberOfWayPoints(), n);

    Show(McduPageId::kFlightPlan);
    Press(McduKey::kR6); // INSERT
    EXPECT_FALSE(route->HasTemporaryWaypoints());
    const std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 4),
              (std::vector<std::string>{"EGLL", "DVR", "LFPG", "EHAM"}));
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), END_WAYPOINT);
    EXPECT_EQ(route->GetAlternateSlot(), -1);
    // EHAM is the destination now, with its index for the destination LAT REV; no alternate is left.
    EXPECT_STREQ(shared->DestinationIcao, "EHAM");
    EXPECT_EQ(shared->DestinationAirportIndex, eham);
    EXPECT_FALSE(shared->Alternate.Inserted);
    EXPECT_FALSE(shared->Alternate.Enabled);
    EXPECT_STREQ(shared->Alternate.ShownIdent, "");
}

TEST_F(EnableAlternateTest, EraseLeavesThePlanAndTheAlternate)
{
    const std::vector<std::string> before = Names();
    ASSERT_EQ(Enable(McduPageId::kStandardLatRev, "KONAN"), McduPageId::kFlightPlan);
    ASSERT_NE(Names(), before);
    Show(McduPageId::kFlightPlan);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDestinationLatRev); // ERASE, then the destination's LAT REV
    EXPECT_EQ(Names(), before);
    EXPECT_FALSE(shared->Alternate.Enabled);
    EXPECT_TRUE(shared->Alternate.Inserted);
    // Enabled again after the erase.
    EXPECT_EQ(Enable(McduPageId::kStandardLatRev, "KONAN"), McduPageId::kFlightPlan);
}

TEST_F(EnableAlternateTest, FromTheDestinationTheRouteIsKept)
{
    Show(McduPageId::kDestinationLatRev);
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kFlightPlan);
    Show(McduPageId::kFlightPlan);
    Press(McduKey::kR6);
    const std::vector<std::string> names = Names();
    ASSERT_GE(names.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"EGLL", "DVR", "KONAN", "---", "LFPG", "EHAM"}));
    EXPECT_EQ(route->GetWayPoint(5)->GetType(), END_WAYPOINT);
}

// A waypoint typed on a line of the alternate route joins that route, with no gap left behind it.
TEST_F(EnableAlternateTest, AWaypointInsertedOnTheAlternateRouteBelongsToIt)
{
    Show(McduPageId::kFlightPlan);
    for (int i = 0; i < 4; ++i)
        Press(McduKey::kArrowDown); // down to LFPG, ---, the alternate's origin, EHAM, the end
    ASSERT_EQ(Data(3).substr(0, 5), "EHAM ");
    EXPECT_EQ(Press(McduKey::kL4, "DVR"), McduPageId::kFlightPlan);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "---", "LFPG", "---", "LFPG", "DVR", "EHAM",
                                                 "-- END OF"}));
    EXPECT_EQ(route->GetWayPoint(7)->GetType(), ALTN_ROUTE_WAYPOINT);
    EXPECT_EQ(DataColour(3, 0), kMcduCyan);
    // Typed on the main route the same ident is a plain waypoint.
    Show(McduPageId::kFlightPlan);
    EXPECT_EQ(Press(McduKey::kL3, "DVR"), McduPageId::kFlightPlan);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), STANDARD_WAYPOINT);
}

TEST_F(EnableAlternateTest, WithoutAnAlternateNothingHappens)
{
    shared->Alternate.Inserted = false;
    const std::vector<std::string> before = Names();
    for (McduPageId page : {McduPageId::kLatRev, McduPageId::kStandardLatRev, McduPageId::kDestinationLatRev}) {
        SCOPED_TRACE(ToUnderlying(page));
        EXPECT_EQ(Enable(page, page == McduPageId::kLatRev ? "EGLL" : "DVR"), page);
        EXPECT_EQ(Names(), before);
        EXPECT_FALSE(shared->Alternate.Enabled);
    }
}

} // namespace
