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
        for (CRouteManager* r : {route.get(), secRoute.get()}) {
            FmcSharedData& data = r == route.get() ? *shared : *secShared;
            data.DestinationAirportIndex = lfpg;
            r->InsertEndOfRoute(r->GetDestinationSlot() + 1);
            FmcAlternateEntry& chosen = data.Alternate.Selected;
            chosen.AirportIndex = eham;
            CopyText(chosen.Ident, "EHAM", sizeof chosen.Ident);
            chosen.Latitude = airport.latitude;
            chosen.Longitude = airport.longitude;
            chosen.Elevation = airport.elevation;
            r->RemoveAlternate();
            r->AddAltnOrigin();
            const int slot = r->AddAlnernateWayPoint();
            ASSERT_GT(slot, 0);
            r->AddAltnEndOf(slot);
            r->UpdateAllWayPoints();
            data.Alternate.Inserted = true;
            CopyText(data.Alternate.ShownIdent, "EHAM", sizeof data.Alternate.ShownIdent);
            ASSERT_EQ(Plan(*r), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "---", "LFPG", "---", "LFPG", "EHAM",
                                                          "-- END OF"}));
        }
    }
    std::vector<std::string> Names() { return Plan(*route); }
    McduPageId Enable(McduPageId page, const char* at)
    {
        shared->LatRevWaypoint = SlotOf(*route, at);
        Show(page);
        return Press(McduKey::kL4);
    }
};

// The temporary plan shows what INSERT makes: the revised waypoint, the
// alternate as the destination and the end of the plan, nothing of LFPG.
TEST_F(EnableAlternateTest, InsertDivertsToTheAlternateFromTheRevisedWaypoint)
{
    ASSERT_EQ(Enable(McduPageId::kStandardLatRev, "DVR"), McduPageId::kFlightPlan);
    EXPECT_TRUE(route->HasTemporaryWaypoints());
    EXPECT_TRUE(shared->Alternate.Enabled);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), TEMP_DEST_WAYPOINT);
    EXPECT_EQ(std::string(route->GetWayPoint(2)->GetName()), "EHAM");
    // A second press adds no second copy.
    const int n = route->GetNumberOfWayPoints();
    EXPECT_EQ(Enable(McduPageId::kStandardLatRev, "DVR"), McduPageId::kStandardLatRev);
    EXPECT_EQ(route->GetNumberOfWayPoints(), n);

    Show(McduPageId::kFlightPlan);
    EXPECT_EQ(TitleText(), "TEMPY");
    std::vector<std::string> tempy;
    for (int row = 0; row < 5; ++row)
        tempy.push_back(Data(row));
    EXPECT_EQ(tempy[2].substr(0, 5), "EHAM ");
    EXPECT_EQ(tempy[3], "---- END OF F-PLN ----  ");
    EXPECT_EQ(tempy[4], std::string(24, ' '));
    EXPECT_EQ(DataColour(2, 0), kMcduAmber);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");

    Press(McduKey::kR6); // INSERT
    EXPECT_FALSE(route->HasTemporaryWaypoints());
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "EHAM", "---"}));
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), END_WAYPOINT);
    EXPECT_EQ(route->GetAlternateSlot(), -1);
    for (int row = 1; row < 5; ++row)
        EXPECT_EQ(Data(row), tempy[row]) << row;
    EXPECT_EQ(DataColour(2, 0), kMcduGreen);
    // EHAM is the destination now, with its index for the destination LAT REV; no alternate is left.
    EXPECT_STREQ(shared->DestinationIcao, "EHAM");
    EXPECT_EQ(shared->DestinationAirportIndex, eham);
    EXPECT_FALSE(shared->Alternate.Inserted);
    EXPECT_FALSE(shared->Alternate.Enabled);
    EXPECT_STREQ(shared->Alternate.ShownIdent, "");
    route->PerFrameUpdate();
    Idle();
    EXPECT_EQ(Data(5).substr(0, 5), "EHAM ");
    // No NEW DEST was entered: the revision asks for one.
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kStandardLatRev);
    EXPECT_EQ(Data(3).substr(18), "[    ]");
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

// From the destination's LAT REV the alternate follows the waypoint before
// LFPG (here the route's gap): LFPG itself is not flown.
TEST_F(EnableAlternateTest, FromTheDestinationTheAlternateFollowsTheWaypointBeforeIt)
{
    Show(McduPageId::kDestinationLatRev);
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kFlightPlan);
    Show(McduPageId::kFlightPlan);
    Press(McduKey::kR6);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "---", "EHAM", "---"}));
    EXPECT_EQ(route->GetWayPoint(4)->GetType(), END_WAYPOINT);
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

// With an alternate route ENABLE ALTN flies it from the revised waypoint to
// the alternate, in the temporary plan as after INSERT.
TEST_F(EnableAlternateTest, TheAlternateRouteFollowsTheRevisedWaypoint)
{
    Show(McduPageId::kFlightPlan);
    for (int i = 0; i < 4; ++i)
        Press(McduKey::kArrowDown);
    ASSERT_EQ(Data(3).substr(0, 5), "EHAM ");
    ASSERT_EQ(Press(McduKey::kL4, "SANDY"), McduPageId::kFlightPlan);
    ASSERT_EQ(route->GetWayPoint(7)->GetType(), ALTN_ROUTE_WAYPOINT);
    ASSERT_EQ(Enable(McduPageId::kStandardLatRev, "KONAN"), McduPageId::kFlightPlan);
    Show(McduPageId::kInitA);
    Show(McduPageId::kFlightPlan); // from its top
    std::vector<std::string> tempy;
    for (int row = 0; row < 5; ++row)
        tempy.push_back(Data(row).substr(0, 6));
    EXPECT_EQ(tempy, (std::vector<std::string>{"EGLL  ", "DVR   ", "KONAN ", "SANDY ", "EHAM  "}));
    Press(McduKey::kR6);
    EXPECT_EQ(Names(), (std::vector<std::string>{"EGLL", "DVR", "KONAN", "SANDY", "EHAM", "---"}));
    EXPECT_EQ(route->GetWayPoint(3)->GetType(), STANDARD_WAYPOINT);
    EXPECT_EQ(route->GetWayPoint(4)->GetType(), END_WAYPOINT);
}

// The SEC F-PLN inserts its temporary plan by itself: ENABLE ALTN's with it,
// the alternate its destination.
TEST_F(EnableAlternateTest, OnTheSecPlanTheDiversionIsInsertedByItself)
{
    secShared->LatRevWaypoint = SlotOf(*secRoute, "DVR");
    Show(McduPageId::kSecStandardLatRev);
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kSecFlightPlan);
    ASSERT_TRUE(secRoute->HasTemporaryWaypoints());
    for (int tick = 0; tick < 25; ++tick)
        Idle();
    EXPECT_FALSE(secRoute->HasTemporaryWaypoints());
    EXPECT_EQ(Plan(*secRoute), (std::vector<std::string>{"EGLL", "DVR", "EHAM", "---"}));
    EXPECT_STREQ(secShared->DestinationIcao, "EHAM");
    EXPECT_EQ(Names().size(), 9u) << "the active plan is not touched";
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
