// Revisions typed on the F-PLN lines: the hold exit, the overfly mark, CLR of the descent speed limit, and
// waypoints put in the middle of a leg (typed on a line, LAT REV NEXT WPT, DIR TO).
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/FlightPhase.h"
#include "navdb/NavFcns.h"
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

// A waypoint put in the middle of a leg that holds predicted points (a T/D, a (LIM), a (DECEL)) splits that
// leg: its points stood off the new path, the plan running out to them and back to the new waypoint until
// the next predictions placed them again, and the DEST distance showed the detour. In whatever frame of the
// per-frame cycle the waypoint goes in, the distance to the destination is the one along the fixes flown,
// and every predicted point left stands on the leg between its fixes: those of other legs stay, and so
// does a point being flown to. The plan: EGLL DVR KONAN LFPG, the aircraft at EGLL.
TEST_F(FlightPlanRevisionsTest, AWaypointPutInTheMiddleOfALegTakesThatLegsPredictedPointsOff)
{
    enum class How { kTypedOnLine, kNextWaypoint, kDirTo };
    struct Point {
        const char* name;
        int type;
        const char* from; // the leg's fixes
        const char* to;
        double along; // fraction of the leg
    };
    const Point td{"(T/D)", TOD_WAYPOINT, "DVR", "KONAN", 0.5};
    const Point lim{"(LIM)", DES_DECCEL_WAYPOINT, "DVR", "KONAN", 0.3};
    const Point decel{"(DECEL)", DECCEL_WAYPOINT, "DVR", "KONAN", 0.8};
    const Point nextLegTd{"(T/D)", TOD_WAYPOINT, "KONAN", "LFPG", 0.2};
    struct Case {
        const char* what;
        std::vector<Point> points;
        bool dvrPassed; // DVR sequenced: the FROM, the first point the TO
        How how;
        const char* at; // the line typed on, the waypoint revised
        const char* entry;
        std::vector<std::string> expected;
        // LAT REV stays after a place/distance, for a further one.
        McduPageId pageAfter = McduPageId::kFlightPlan;
    };
    const Case cases[] = {
        {"an ident on the line of the fix ending the leg",
         {td},
         false,
         How::kTypedOnLine,
         "KONAN",
         "ABCDE",
         {"EGLL", "DVR", "ABCDE", "---", "KONAN", "LFPG"}},
        {"an ident on the T/D's own line",
         {td},
         false,
         How::kTypedOnLine,
         "(T/D)",
         "ABCDE",
         {"EGLL", "DVR", "ABCDE", "---", "KONAN", "LFPG"}},
        {"an ident on the line between a (LIM) and a (DECEL)",
         {lim, decel},
         false,
         How::kTypedOnLine,
         "(DECEL)",
         "ABCDE",
         {"EGLL", "DVR", "ABCDE", "---", "KONAN", "LFPG"}},
        {"a lat/long",
         {td},
         false,
         How::kTypedOnLine,
         "KONAN",
         "N5100.0/E00130.0",
         {"EGLL", "DVR", "LL01", "KONAN", "LFPG"}},
        {"a place/bearing/distance",
         {lim},
         false,
         How::kTypedOnLine,
         "KONAN",
         "DVR/180/20",
         {"EGLL", "DVR", "PBD01", "KONAN", "LFPG"}},
        {"a place/distance along the plan",
         {td, lim},
         false,
         How::kTypedOnLine,
         "KONAN",
         "DVR/10",
         {"EGLL", "DVR", "PD01", "KONAN", "LFPG"}},
        {"a T/D on the next leg stays",
         {nextLegTd},
         false,
         How::kTypedOnLine,
         "KONAN",
         "ABCDE",
         {"EGLL", "DVR", "ABCDE", "---", "KONAN", "(T/D)", "LFPG"}},
        {"the T/D being flown to stays",
         {td},
         true,
         How::kTypedOnLine,
         "KONAN",
         "ABCDE",
         {"DVR", "(T/D)", "ABCDE", "---", "KONAN", "LFPG"}},
        // Typed on the TO's own line the new waypoint is flown to instead.
        {"an ident on the line of the T/D being flown to",
         {td},
         true,
         How::kTypedOnLine,
         "(T/D)",
         "ABCDE",
         {"DVR", "ABCDE", "KONAN", "LFPG"}},
        {"LAT REV NEXT WPT",
         {td, decel},
         false,
         How::kNextWaypoint,
         "DVR",
         "ABCDE",
         {"EGLL", "DVR", "ABCDE", "---", "KONAN", "LFPG"}},
        {"LAT REV NEXT WPT, a place/distance along the plan",
         {td},
         false,
         How::kNextWaypoint,
         "DVR",
         "DVR/10",
         {"EGLL", "DVR", "PD01", "KONAN", "LFPG"},
         McduPageId::kStandardLatRev},
        {"LAT REV NEXT WPT, a place/bearing/distance",
         {td},
         false,
         How::kNextWaypoint,
         "DVR",
         "DVR/180/20",
         {"EGLL", "DVR", "PBD01", "KONAN", "LFPG"}},
        // DIR TO makes a leg of its own from the aircraft: the legs of the plan it keeps stay as they were.
        {"DIR TO a point not in the plan",
         {td},
         false,
         How::kDirTo,
         "",
         "ABCDE",
         {"PPOS", "ABCDE", "DVR", "(T/D)", "KONAN", "LFPG"}},
        {"DIR TO the fix ending the leg", {td}, false, How::kDirTo, "", "KONAN", {"T.P", "KONAN", "LFPG"}},
    };
    const auto frames = [&](int n) {
        for (int i = 0; i < n; ++i)
            route->PerFrameUpdate();
    };
    const auto position = [](const CWayPoint* w) { return LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0}; };
    // The fixes flown, predicted points and discontinuities left out; the TO flown to whatever it is.
    const auto isFix = [](const CWayPoint* w) { return !w->IsPredictedPoint() && w->GetType() != DISC_WAYPOINT; };
    const auto alongTheFixes = [&] {
        LonLatPosition from{shared->FmsInputs.PresentLongitude, shared->FmsInputs.PresentLatitude, 0.0};
        double along = 0.0;
        for (int i = 1; i < route->GetNumberOfWayPoints(); ++i) {
            const CWayPoint* w = route->GetWayPoint(i);
            if (i > 1 && !isFix(w))
                continue;
            along += GreatCircleDistance(from, position(w));
            from = position(w);
            if (w == route->GetDestinationWaypoint())
                break;
        }
        return along;
    };
    // How far the plan runs out of its way to reach each predicted point beyond the TO.
    const auto worstDetour = [&] {
        double worst = 0.0;
        const int n = route->GetNumberOfWayPoints();
        for (int i = 2; i < n; ++i) {
            if (!route->GetWayPoint(i)->IsPredictedPoint())
                continue;
            int before = i - 1;
            while (before > 0 && !isFix(route->GetWayPoint(before)))
                --before;
            int after = i + 1;
            while (after < n && !isFix(route->GetWayPoint(after)))
                ++after;
            if (after >= n)
                continue;
            const LonLatPosition a = position(route->GetWayPoint(before));
            const LonLatPosition p = position(route->GetWayPoint(i));
            const LonLatPosition b = position(route->GetWayPoint(after));
            worst = std::max(worst, GreatCircleDistance(a, p) + GreatCircleDistance(p, b) - GreatCircleDistance(a, b));
        }
        return worst;
    };
    // The plan's cycle: its slots, the end and the housekeeping calls, with room to spare.
    constexpr int kCycle = 18;
    for (const Case& c : cases) {
        for (int place = 0; place < kCycle; ++place) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(place) + " frames into the cycle");
            route->ClearFlightPlan();
            CMcduBasePage::ResetPilotWaypointCounters(); // each case's LL01, PBD01
            ASSERT_NO_FATAL_FAILURE(BuildPlan(*route));
            route->DeleteWayPoint(SlotOf(*route, "---"));
            shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
            for (const Point& p : c.points) {
                const CWayPoint* from = route->GetWayPoint(SlotOf(*route, p.from));
                const int toSlot = SlotOf(*route, p.to);
                const CWayPoint* to = route->GetWayPoint(toSlot);
                const LonLatPosition a = position(from);
                const LonLatPosition b = position(to);
                // Along the leg; over its few tens of kilometres the great circle is the straight line here.
                const LonLatPosition at{a.longitude + p.along * (b.longitude - a.longitude),
                                        a.latitude + p.along * (b.latitude - a.latitude), 0.0};
                // In order along the leg: in front of the first point beyond it.
                int slot = SlotOf(*route, p.from) + 1;
                while (slot < toSlot &&
                       GreatCircleDistance(a, position(route->GetWayPoint(slot))) < GreatCircleDistance(a, at))
                    ++slot;
                PseudoWaypointPlacement placement;
                placement.Slot = slot;
                placement.Latitude = at.latitude;
                placement.Longitude = at.longitude;
                placement.Altitude = 11000.0;
                placement.TrueAirspeed = 230.0;
                ASSERT_GE(route->InsertPesudoWaypint(p.name, p.type, placement), 0) << p.name;
                route->GetWayPoint(slot)->SetType(p.type);
            }
            if (c.dvrPassed)
                route->CutBetween(1, 0);
            route->UpdateAllWayPoints();
            ASSERT_LT(worstDetour(), 5.0) << "m, the points placed on their legs";
            frames(3 * kCycle + place);

            switch (c.how) {
            case How::kTypedOnLine: {
                const int slot = SlotOf(*route, c.at);
                ASSERT_GE(slot, 1);
                ASSERT_LE(slot, 4);
                Show(McduPageId::kFlightPlan);
                ASSERT_EQ(Data(slot).substr(0, std::string(c.at).size()), c.at);
                EXPECT_EQ(Press(LeftKey(slot), c.entry), McduPageId::kFlightPlan);
                break;
            }
            case How::kNextWaypoint:
                shared->LatRevWaypoint = SlotOf(*route, c.at);
                Show(McduPageId::kStandardLatRev);
                EXPECT_EQ(Press(McduKey::kR3, c.entry), c.pageAfter);
                break;
            case How::kDirTo:
                Show(McduPageId::kDirTo);
                Press(McduKey::kL1, c.entry);
                EXPECT_EQ(Press(McduKey::kL1), McduPageId::kFlightPlan);
                break;
            }
            EXPECT_EQ(Plan(*route), c.expected);
            double worstDistance = 0.0;
            double worstPoint = 0.0;
            for (int i = 0; i < 2 * kCycle; ++i) {
                frames(1);
                worstDistance = std::max(worstDistance, std::fabs(shared->DistanceToDestination - alongTheFixes()));
                worstPoint = std::max(worstPoint, worstDetour());
            }
            EXPECT_LT(worstDistance, 500.0) << "m, the DEST line off the plan's distance";
            EXPECT_LT(worstPoint, 200.0) << "m, a predicted point off its leg";
            if (route->HasTemporaryWaypoints())
                route->EraseTemporaryFlightPlan();
        }
    }
}

} // namespace
