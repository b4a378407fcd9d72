// Revisions typed on the F-PLN lines: the hold exit, the overfly mark and CLR of the descent speed limit.
#include <string>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "tests/mcdu/pages_latrev/LatRevFixture.h"

namespace {

using FlightPlanRevisionsTest = LatRevFixture;

// A hold at DVR, inserted from the HOLD page and reached: the TO waypoint.
TEST_F(FlightPlanRevisionsTest, HoldLineTogglesBetweenExitAndHold)
{
    shared->LatRevWaypoint = 1;
    Show(McduPageId::kHold);
    ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    const int holdSlot = SlotOf(*route, "HOLD");
    ASSERT_GT(holdSlot, 1);
    route->CutBetween(holdSlot, 1); // the deceleration point flown
    route->RefreshToFrom();
    CWayPoint* hold = route->GetWayPoint(1);
    ASSERT_EQ(hold->GetType(), HOLD_WAYPOINT);
    hold->SetHoldState(1); // as sequencing leaves it on reaching the hold
    Show(McduPageId::kFlightPlan);
    EXPECT_EQ(Data(1).substr(0, 13), "HOLD     SPD ") << "the TO line names no turn side";
    EXPECT_EQ(Data(1).substr(19), "EXIT*");
    EXPECT_EQ(DataColour(1, 19), kMcduAmber);
    EXPECT_EQ(Label(2).substr(8, 3), "CRS");
    EXPECT_EQ(Label(2).substr(15, 4), "    ") << "a hold has no leg distance";

    EXPECT_EQ(Press(McduKey::kR2), McduPageId::kFlightPlan);
    EXPECT_EQ(Data(1).substr(19), "HOLD*");
    EXPECT_TRUE(shared->HoldExitRequested);
    EXPECT_EQ(hold->GetHoldState(), 3);

    EXPECT_EQ(Press(McduKey::kR2), McduPageId::kFlightPlan);
    EXPECT_EQ(Data(1).substr(19), "EXIT*");
    EXPECT_FALSE(shared->HoldExitRequested);
    EXPECT_EQ(hold->GetHoldState(), 2);

    // A hold not yet reached has no prompt and the key does nothing.
    hold->SetHoldState(0);
    EXPECT_EQ(Press(McduKey::kR2), McduPageId::kFlightPlan);
    EXPECT_EQ(Data(1).substr(19), "     ");
    EXPECT_FALSE(shared->HoldExitRequested);
}

// The left key of a line opens the LAT REV page of its waypoint's kind; the
// FROM, in slot 0 (found by its unique id, whatever slot it was made in),
// opens LAT REV FROM PPOS with the OFFSET field.
TEST_F(FlightPlanRevisionsTest, LineKeyOpensTheRevisionPageOfItsWaypoint)
{
    struct Case {
        int sequenced; // waypoints sequenced before the key
        McduKey key;
        McduPageId page;
        const char* title;
    };
    const Case cases[] = {
        {0, McduKey::kL1, McduPageId::kLatRev, "LAT REV FROM EGLL"}, // the origin
        {0, McduKey::kL2, McduPageId::kStandardLatRev, "LAT REV FROM DVR"},
        {1, McduKey::kL1, McduPageId::kFromLatRev, "LAT REV FROM PPOS"}, // DVR, made in slot 1
        {1, McduKey::kL2, McduPageId::kStandardLatRev, "LAT REV FROM KONAN"},
    };
    int sequenced = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.sequenced));
        for (; sequenced < c.sequenced; ++sequenced)
            route->CutBetween(1, 0);
        Show(McduPageId::kFlightPlan);
        EXPECT_EQ(Press(c.key), c.page);
        EXPECT_EQ(TitleText(), c.title);
        if (c.page == McduPageId::kFromLatRev) {
            EXPECT_EQ(Label(1), "OFFSET   LL XING/INCR/NO");
        }
    }
}

TEST_F(FlightPlanRevisionsTest, OverflyKeyMarksAWaypointOnItsLine)
{
    Show(McduPageId::kFlightPlan);
    struct Case {
        McduKey key;
        const char* name;
        bool marked;
    };
    // DVR and KONAN take the mark; the discontinuity does not, and the entry is used up either way.
    const Case cases[] = {{McduKey::kL2, "DVR", true}, {McduKey::kL3, "KONAN", true}, {McduKey::kL4, "---", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int slot = KeyRow(c.key);
        ASSERT_EQ(std::string(route->GetWayPoint(slot)->GetName()), c.name);
        const int count = route->GetNumberOfWayPoints();
        EXPECT_EQ(Press(c.key, ";"), McduPageId::kFlightPlan);
        EXPECT_EQ(route->GetWayPoint(slot)->GetOverfly(), c.marked);
        EXPECT_EQ(route->GetNumberOfWayPoints(), count) << "nothing inserted";
        if (c.marked)
            EXPECT_EQ(Data(slot)[7], ';');
        else
            EXPECT_EQ(Data(slot), "---F-PLN DISCONTINUITY--");
    }
}

// The descent limit the pilot deleted is not put back by the pseudo-waypoint updates of later predictions.
TEST_F(FlightPlanRevisionsTest, ClearedDescentSpeedLimitStaysClearedUntilAnArrivalIsInserted)
{
    // EGLL DVR KONAN --- LFPG flown up through the limit altitude and down again.
    route->DeleteWayPoint(SlotOf(*route, "---"));
    const double altitudes[] = {100.0, 6000.0, 6000.0, 100.0};
    for (int i = 0; i < 4; ++i)
        route->GetWayPoint(i)->SetAltAtWpt(altitudes[i]);
    shared->FmsInputs.PhaseOfFlight = 1;
    performance->ResetSpeedLimits();
    performance->UpdateSpeedLimitWaypoints();
    const int limit = route->FindWayPointOfType(DES_DECCEL_WAYPOINT);
    ASSERT_GT(limit, 0);
    ASSERT_GT(route->FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);

    Show(McduPageId::kFlightPlan);
    ASSERT_EQ(Data(limit).substr(0, 5), "(LIM)");
    EXPECT_EQ(Press(LeftKey(limit), "CLR"), McduPageId::kFlightPlan);
    EXPECT_LT(route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 0);
    for (int cycle = 0; cycle < 10; ++cycle) {
        performance->UpdateSpeedLimitWaypoints();
        ASSERT_LT(route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 0) << cycle;
        ASSERT_GT(route->FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0) << cycle;
    }
    // CLR of the climb limit is a plain deletion: the next update places it again.
    const int climb = route->FindWayPointOfType(CLB_ACCELL_WAYPOINT);
    EXPECT_EQ(Press(LeftKey(climb), "CLR"), McduPageId::kFlightPlan);
    EXPECT_LT(route->FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);
    performance->UpdateSpeedLimitWaypoints();
    EXPECT_GT(route->FindWayPointOfType(CLB_ACCELL_WAYPOINT), 0);
}

} // namespace
