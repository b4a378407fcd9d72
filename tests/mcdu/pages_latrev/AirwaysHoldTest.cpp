// The AIRWAYS and HOLD pages driven through the key record on the test plan.
#include "LatRevFixture.h"

#include <cmath>

#include "foundation/Units.h"

namespace {

// The revised waypoint is set before the page is shown, since the page takes its title and the
// start of the airway from it.
struct AirwaysPageTest : LatRevFixture {
    void SetUp() override
    {
        LatRevFixture::SetUp();
        shared->LatRevWaypoint = 1; // DVR
        Show(McduPageId::kAirways);
    }
};

// With no airway entered the first row offers only VIA; the TO heading and its brackets come once
// an airway is in, as the insertion test shows.
TEST_F(AirwaysPageTest, ShowsTheRevisedWaypointAndAnEmptyTable)
{
    EXPECT_EQ(Title(), "    AIRWAYS FROM  DVR   ");
    EXPECT_EQ(Label(0), "VIA                     ");
    EXPECT_EQ(Data(0), "[   ]                   ");
    EXPECT_EQ(Data(5), "<RETURN                 ");
}

// Rows fill from the top, as each airway has to join the one above it. The key is ignored without
// a message and the row stays blank.
TEST_F(AirwaysPageTest, SecondViaBeforeTheFirstDoesNothing)
{
    Press(McduKey::kL2, "UL9");
    EXPECT_FALSE(shared->LatRev.AirwayRows[1].ViaEntered);
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Data(1), "                        ");
}

TEST_F(AirwaysPageTest, FirstAirwayMustContainTheRevisedWaypoint)
{
    Press(McduKey::kL1, "BBB2");
    EXPECT_EQ(Message(), "AWY/WPT MISMATCH");
    EXPECT_FALSE(shared->LatRev.AirwayRows[0].ViaEntered);
}

// Entering TO already puts the points between DVR and PNTB into the plan as temporary ones. R6
// makes them permanent and leads to the flight plan.
TEST_F(AirwaysPageTest, ToOnTheFirstRowInsertsTheAirwayAsATemporaryPlan)
{
    Press(McduKey::kL1, "AAA1");
    EXPECT_EQ(Data(0), "AAA1             [   ]  ");
    EXPECT_EQ(Label(0), "VIA               TO    ");
    Press(McduKey::kR1, "PNTB");
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    const std::vector<std::string> plan = Plan(*route);
    // Stops the test here if the plan is too short, because the lines below index it directly.
    ASSERT_GE(plan.size(), 6u);
    EXPECT_EQ(plan[1], "DVR");
    EXPECT_EQ(plan[2], "PNTA");
    EXPECT_EQ(plan[3], "PNTB");
    EXPECT_EQ(plan[4], "KONAN");
    EXPECT_TRUE(route->HasTemporaryWaypoints());
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_FALSE(route->HasTemporaryWaypoints());
    // Slot 2 is PNTA, the first point the airway brought in.
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), STANDARD_WAYPOINT);
}

// AAA1 and CCC3 share PNTB. Entering the second airway fills the TO of the first with it, so the
// pilot types only the last TO, and PNTB stands in the plan once.
TEST_F(AirwaysPageTest, AirwaysMeetAtTheirPublishedIntersection)
{
    Press(McduKey::kL1, "AAA1");
    Press(McduKey::kL2, "CCC3");
    EXPECT_TRUE(shared->LatRev.AirwayRows[1].ViaEntered);
    EXPECT_STREQ(shared->LatRev.AirwayRows[0].To, "PNTB");
    EXPECT_EQ(Data(0), "AAA1             PNTB   ");
    Press(McduKey::kR2, "RNTB");
    const std::vector<std::string> expected = {"EGLL", "DVR", "PNTA", "PNTB", "RNTA", "RNTB", "KONAN", "---", "LFPG"};
    EXPECT_EQ(Plan(*route), expected);
}

// With no shared point, the place where the two tracks cross becomes the TO of the first row. BBB2
// may be entered here though it misses DVR: a second airway has to meet the first, not the revised
// waypoint.
TEST_F(AirwaysPageTest, CrossingAirwaysWithoutAPublishedPointMeetAtAComputedPoint)
{
    Press(McduKey::kL1, "AAA1");
    Press(McduKey::kL2, "BBB2");
    EXPECT_TRUE(shared->LatRev.AirwayRows[1].ViaEntered);
    EXPECT_STREQ(shared->LatRev.AirwayRows[0].To, "PDX1");
    EXPECT_EQ(Data(0), "AAA1             PDX1   ");
    EXPECT_EQ(Data(1), "BBB2             [   ]  ");
    Press(McduKey::kR2, "QNTC");
    // The crossing point first, then the second airway from the end of its crossed leg.
    const std::vector<std::string> expected = {"EGLL", "DVR", "PDX1", "QNTB", "QNTC", "KONAN", "---", "LFPG"};
    EXPECT_EQ(Plan(*route), expected);
    EXPECT_EQ(Data(1), "BBB2             QNTC   ");
}

// UL9 is accepted on the first row; the message comes from BBB2, which it never meets, and the
// second row stays empty.
TEST_F(AirwaysPageTest, AirwaysThatNeverMeetAreRefused)
{
    Press(McduKey::kL1, "UL9");
    Press(McduKey::kL2, "BBB2");
    EXPECT_EQ(Message(), "NO INTERCEPT FOUND");
    EXPECT_FALSE(shared->LatRev.AirwayRows[1].ViaEntered);
}

TEST_F(AirwaysPageTest, LeavingThePageEmptiesTheTable)
{
    Press(McduKey::kL1, "AAA1");
    // Makes sure there is something to empty; without it the check after the return would pass on
    // a table that was never filled.
    ASSERT_TRUE(shared->LatRev.AirwayRows[0].ViaEntered);
    Show(McduPageId::kFlightPlan);
    Show(McduPageId::kAirways);
    EXPECT_FALSE(shared->LatRev.AirwayRows[0].ViaEntered);
    EXPECT_EQ(Data(0), "[   ]                   ");
}

// The secondary plan has its own shared record and route, so its revised waypoint is set there and
// the page opened again. The points go in as ordinary ones at once: EGLL, DVR, PNTA, PNTB puts
// PNTB in slot 3.
TEST_F(AirwaysPageTest, SecPlanTakesTheAirwayWithoutInsert)
{
    secShared->LatRevWaypoint = 1;
    Show(McduPageId::kSecAirways);
    Press(McduKey::kL1, "AAA1");
    Press(McduKey::kR1, "PNTB");
    EXPECT_FALSE(secRoute->HasTemporaryWaypoints());
    EXPECT_EQ(SlotOf(*secRoute, "PNTB"), 3);
}

// Kept outside the fixture because the function below takes only two doubles and has no other way
// to the value; tests change it between key presses.
double g_variation = 0.0;
// Ignores both arguments, so the variation is the same everywhere and the expected courses can be
// worked out by hand.
double FixedVariation(double, double)
{
    return g_variation;
}

// Showing the page is enough to put a hold into the plan, so each test starts with a temporary
// hold at DVR, and those that need another one erase it first.
struct HoldPageTest : LatRevFixture {
    void SetUp() override
    {
        LatRevFixture::SetUp();
        // The variable outlives a test, so the value of the test before is cleared. It and its
        // source are in place before the page opens and computes its first course.
        g_variation = 0.0;
        Pages().GetPlanPages(false).Hold.SetVariationSource(FixedVariation);
        shared->LatRevWaypoint = 1; // DVR
        Show(McduPageId::kHold);
    }
    // Looks the hold up by name at each call, so that it follows changes of the plan; null means
    // that the plan has none.
    CWayPoint* Hold()
    {
        const int slot = SlotOf(*route, "HOLD");
        return slot >= 0 ? route->GetWayPoint(slot) : nullptr;
    }
};

// No key has been pressed yet: the hold comes from opening the page. R6 only changes its type from
// temporary to permanent.
TEST_F(HoldPageTest, EntryInsertsATemporaryComputedHold)
{
    EXPECT_EQ(Title(), " COMPUTED HOLD AT DVR   ");
    EXPECT_EQ(Label(0), "INB CRS                 ");
    EXPECT_EQ(Label(1), "TURN                    ");
    EXPECT_EQ(Label(2), "TIME/DIST               ");
    EXPECT_EQ(Data(1), "R                       ");
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    ASSERT_NE(Hold(), nullptr);
    EXPECT_EQ(Hold()->GetType(), TEMP_HOLD_WAYPOINT);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_EQ(Hold()->GetType(), HOLD_WAYPOINT);
}

// An unchanged number of waypoints shows that the second opening found the hold in the plan and
// did not add another.
TEST_F(HoldPageTest, ComingBackShowsTheSameHold)
{
    const int count = route->GetNumberOfWayPoints();
    Show(McduPageId::kStandardLatRev);
    Show(McduPageId::kHold);
    EXPECT_EQ(route->GetNumberOfWayPoints(), count);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
}

// One degree of longitude here is 111320 x 0.6225 = 69297 m, so 15 km is 0.2165 degrees and
// -0.4614 becomes about -0.2449. The tolerance of 0.01 is some 700 m.
TEST_F(HoldPageTest, FromPresentPositionHoldsAheadOfTheAircraft)
{
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFlightPlan); // the hold at DVR out again
    shared->LatRevWaypoint = 0;
    Show(McduPageId::kFromLatRev);
    EXPECT_EQ(Press(McduKey::kL3), McduPageId::kHold);
    ASSERT_NE(Hold(), nullptr);
    // The loop ends at the first match, as ppos is part of its condition; -1 means none was found.
    int ppos = -1;
    for (int i = 0; i < route->GetNumberOfWayPoints() && ppos < 0; ++i)
        if (route->GetWayPoint(i)->GetType() == TEMP_PPOS_WAYPOINT)
            ppos = i;
    ASSERT_GE(ppos, 1);
    EXPECT_STREQ(route->GetWayPoint(ppos)->GetName(), "PPOS");
    // 15 km east of the aircraft, as it flies east.
    EXPECT_NEAR(route->GetWayPoint(ppos)->GetLongitude(), -0.4614 + 15000.0 / (111320.0 * 0.6225), 0.01);
    // Erasing takes out both points that L3 added, the present position and the hold.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFlightPlan);
    EXPECT_EQ(SlotOf(*route, "PPOS"), -1);
    EXPECT_EQ(Hold(), nullptr);
}

// The same L3 press as in the test above, but with InHold set it stays on its page.
TEST_F(HoldPageTest, HoldFromPresentPositionInAHoldDoesNothing)
{
    shared->InHold = true;
    shared->LatRevWaypoint = 0;
    Show(McduPageId::kFromLatRev);
    EXPECT_EQ(Press(McduKey::kL3), McduPageId::kFromLatRev);
}

TEST_F(HoldPageTest, EraseTakesTheTemporaryHoldOut)
{
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFlightPlan);
    EXPECT_EQ(Hold(), nullptr);
}

// Entries are minutes and the hold stores seconds; 0.5 and 10 are themselves allowed.
TEST_F(HoldPageTest, LegTimeLimits)
{
    struct Case {
        const char* entry;
        const char* message;
        double seconds; // stored afterwards
    };
    // The order of the rows matters: the two refused ones expect the 600 seconds left by "10"
    // before them.
    const Case cases[] = {
        {"0.5", "", 30.0}, {"10", "", 600.0}, {"0.4", "TOO SHORT A HOLD", 600.0}, {"10.1", "TOO LONG A HOLD", 600.0},
        {"1.5", "", 90.0},
    };
    for (const Case& c : cases) {
        Press(McduKey::kL3, c.entry);
        EXPECT_EQ(Message(), c.message) << c.entry;
        EXPECT_DOUBLE_EQ(Hold()->GetHoldLegTime(), c.seconds) << c.entry;
    }
    EXPECT_EQ(Data(2).substr(0, 5), "1.5/ ");
}

// 360 is accepted but stored and drawn as 0, so north has one value only; 361 is refused.
TEST_F(HoldPageTest, InboundCourseRange)
{
    Press(McduKey::kL1, "361");
    EXPECT_EQ(Message(), "FORMAT ERROR");
    Press(McduKey::kL1, "360"); // north
    EXPECT_EQ(Message(), "");
    EXPECT_EQ(Hold()->GetHoldInboundCourse(), 0);
    EXPECT_EQ(Data(0).substr(0, 2), "0 ");
}

// The entry is magnetic and the stored course is true: the variation is added and the result
// rounded to the nearest degree. 100 - 2.4 = 97.6 gives 98, where cutting off would give 97. The
// screen keeps showing 100.
TEST_F(HoldPageTest, MagneticCourseTakesTheVariationRoundedBothWays)
{
    struct Case {
        double variation;
        int stored;
    };
    for (const Case c : {Case{-2.4, 98}, Case{2.4, 102}, Case{-2.6, 97}, Case{2.6, 103}}) {
        g_variation = c.variation;
        Press(McduKey::kL1, "100");
        EXPECT_EQ(Hold()->GetHoldInboundCourse(), c.stored) << c.variation;
        EXPECT_EQ(Data(0).substr(0, 4), "100 ") << c.variation;
    }
}

// The REVERT prompt appears only once an entry has changed the hold. R2 brings back the computed
// course, kept here for comparison, and the prompt goes.
TEST_F(HoldPageTest, RevertGoesBackToTheComputedHold)
{
    const int computed = Hold()->GetHoldInboundCourse();
    EXPECT_EQ(Label(1), "TURN                    ");
    Press(McduKey::kL1, "100");
    EXPECT_EQ(Label(1), "TURN           REVERT TO");
    EXPECT_EQ(Data(1), "R              COMPUTED}");
    Press(McduKey::kR2);
    EXPECT_EQ(Hold()->GetHoldInboundCourse(), computed);
    EXPECT_EQ(Data(1), "R                       ");
}

// Slowing from a fast cruise the computed hold's deceleration point may lie a
// leg or two before the hold: LAT REV at it, HOLD shows the hold it slows for.
TEST_F(HoldPageTest, TheDecelerationPointLegsBeforeItsHoldShowsThatHold)
{
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kFlightPlan); // the hold at DVR out again
    // Fast enough that slowing, at a knot a second, takes the leg into KONAN and 5 km more.
    CWayPoint* konan = route->GetWayPoint(SlotOf(*route, "KONAN"));
    const double hold = CRouteManager::GetComputedHoldSpeed();
    // The start speed for a given slowing distance: its square is the hold speed squared plus
    // twice the deceleration times the distance. One knot a second is kMetresPerSecondPerKnot in
    // metres per second squared.
    konan->SetTgtVtas(std::sqrt(hold * hold + 2.0 * kMetresPerSecondPerKnot * (konan->GetLegDistance() + 5000.0)));
    shared->LatRevWaypoint = SlotOf(*route, "KONAN");
    Show(McduPageId::kHold);
    EXPECT_EQ(Title(), " COMPUTED HOLD AT KONAN ");
    const int decel = SlotOf(*route, "(DECEL)");
    // SlotOf gives -1 for a name it does not find, which would pass the comparison with the slot
    // of DVR, so presence is checked first.
    ASSERT_GT(decel, 0);
    ASSERT_LT(decel, SlotOf(*route, "DVR")) << "the slowing begins on the leg before DVR";
    // Kept from the page opened at KONAN, to show that opening it at the deceleration point draws
    // the same hold.
    const std::string data = Data(0);
    Show(McduPageId::kFlightPlan);
    shared->LatRevWaypoint = decel;
    Show(McduPageId::kHold);
    EXPECT_EQ(Title(), " COMPUTED HOLD AT KONAN ");
    EXPECT_EQ(Data(0), data);
}

// The refused X leaves the turn as it was, to the left, and does not fall back to the right turn
// of the computed hold.
TEST_F(HoldPageTest, TurnDirection)
{
    Press(McduKey::kL2, "L");
    EXPECT_TRUE(Hold()->IsHoldTurnLeft());
    EXPECT_EQ(Data(1).substr(0, 2), "L ");
    Press(McduKey::kL2, "X");
    EXPECT_EQ(Message(), "FORMAT ERROR");
    EXPECT_TRUE(Hold()->IsHoldTurnLeft());
}

} // namespace
