#include <algorithm>

#include "flightplan/WaypointRecord.h"
#include "mcdu/pages_procs/ProcPageIds.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

using namespace proc_pages;

namespace {
constexpr int kL3 = 3, kL4 = 4, kL5 = 5, kL6 = 6, kR3 = 9, kR5 = 11, kR6 = 12, kArrowRight = 16;
} // namespace

using ArrivalPagesTest = ProcPagesFixture;

// The chosen STAR leads to the via page, from which the choice is inserted or erased as from its neighbours.
TEST_F(ArrivalPagesTest, ViaPageOffersEraseAndInsert)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(kArrival);
    ASSERT_EQ(Press(kL5), kStars);
    ASSERT_EQ(Press(kL3), kVias);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    EXPECT_EQ(Press(kR6), kFlightPlan);
    EXPECT_STREQ(shared->ArrivalStar, "KOPO1W");
    EXPECT_EQ(Joined(Plan(*route)).substr(0, 38), "EGLL DVR KONAN --- NURMO KOPOR PON PON");

    Show(kArrival);
    ASSERT_EQ(Press(kL4), kStars); // 08R
    ASSERT_EQ(Press(kL4), kVias);  // CTL1E
    EXPECT_EQ(Press(kL6), kDestinationLatRev);
    EXPECT_STREQ(shared->ArrivalStar, "KOPO1W") << "the inserted arrival stays";
}

// A route that already ends at the STAR's first fix joins the STAR there: NURMO once.
TEST_F(ArrivalPagesTest, StarStartingAtTheLastRouteFixIsJoinedToIt)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "NURMO"});
    Show(kArrival);
    ASSERT_EQ(Press(kL5), kStars);
    ASSERT_EQ(Press(kL3), kVias);
    ASSERT_EQ(Press(kR6), kFlightPlan);
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), "NURMO"), 1) << Joined(plan);
    EXPECT_EQ(Joined(plan).substr(0, 32), "EGLL DVR NURMO KOPOR PON PON ---") << Joined(plan);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), STAR_WAYPOINT) << "the STAR's fix stays, with its constraint";
}

TEST_F(ArrivalPagesTest, ThreeRunwaysTwoWithIlsGiveFiveApproaches)
{
    BuildPlan("EGLL", "EGKK", {"DVR"});
    Show(kArrival);
    EXPECT_EQ(Page(), kApproaches);
    CArivalPage& page = Pages().GetPlanPages(false).Approaches;
    ASSERT_EQ(page.GetApproachCount(), 5);
    // The three runways, then RNAV copies of the two with an ILS.
    EXPECT_STREQ(page.GetApproach(3).Runway.runway, "08R");
    EXPECT_STREQ(page.GetApproach(3).Runway.ilsIdent, "RNV");
    EXPECT_STREQ(page.GetApproach(4).Runway.runway, "26L");
    EXPECT_EQ(Title(), "       ARRIVAL TO EGKK }");
    EXPECT_EQ(Label(2), " APPR     AVAILBLE      ");
    EXPECT_EQ(Data(2), "{RNV08L  2555m          ");
    EXPECT_EQ(Data(3), "{ILS08R  3155m          ");
}

TEST_F(ArrivalPagesTest, LfpgApproachStarAndMissedApproachInserted)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(kArrival);
    // 08L, 08R, 09L: the third row is 09L.
    EXPECT_EQ(Press(kL5), kStars);
    EXPECT_EQ(Data(0).substr(0, 6), "ILS09L");
    EXPECT_EQ(DataColour(0, 0), kMcduYellow);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    EXPECT_EQ(Label(2), "STARS  AVAILBLE    TRANS");
    EXPECT_EQ(Data(2), "{KOPO1W                 ");
    EXPECT_EQ(Data(3), "{CTL1E                  ");

    EXPECT_EQ(Press(kL3), kVias);
    EXPECT_EQ(Title(), "      APPROACH VIAS    }");
    EXPECT_EQ(Press(kArrowRight), kTransitions);
    // One file: no list, NONE chosen on the first update and the STAR read; the next update shows it.
    EXPECT_EQ(Data(1), "                    ----");
    Idle();
    EXPECT_EQ(Data(1), "                    NONE");
    EXPECT_EQ(Data(0), "ILS09L     NONE   KOPO1W");
    std::vector<int> types = Types(*route);
    EXPECT_GT(std::count(types.begin(), types.end(), TEMP_STAR_WAYPOINT), 0) << Joined(Plan(*route));

    EXPECT_EQ(Press(kR6), kFlightPlan);
    types = Types(*route);
    EXPECT_EQ(std::count(types.begin(), types.end(), TEMP_STAR_WAYPOINT), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), TEMP_HOLD_WAYPOINT), 0);
    EXPECT_GT(std::count(types.begin(), types.end(), STAR_WAYPOINT), 0);
    // The missed approach of 09L follows the runway: CTL with its hold.
    EXPECT_EQ(Joined(Plan(*route)), "EGLL DVR KONAN --- NURMO KOPOR PON PON --- CF09L LFPG09L CTL CTL CTL");
    // The F-PLN shows the approach's glide path below the ILS intercept point.
    EXPECT_NEAR(shared->GlidePathAngle, 3.0, 0.05);
    for (int i = 0; i < 9 && Data(1).substr(0, 6) != "CF09L "; ++i)
        Press(14);
    ASSERT_EQ(Data(1).substr(0, 6), "CF09L ");
    EXPECT_EQ(Label(2).substr(19), "-3.0^");
    EXPECT_GT(
        std::count_if(types.begin(), types.end(), [](int t) { return t >= MAPP_WAYPOINT && t <= MAPP_FIX_WAYPOINT; }),
        0)
        << Joined(Plan(*route));
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_NE(std::find(plan.begin(), plan.end(), "KOPOR"), plan.end());
    EXPECT_NE(std::find(plan.begin(), plan.end(), "LFPG09L"), plan.end()) << Joined(plan);
    EXPECT_NE(std::find(plan.begin(), plan.end(), "CF09L"), plan.end()) << Joined(plan);
    EXPECT_TRUE(shared->ArrivalExists);
    EXPECT_STREQ(shared->ArrivalRunway, "ILS09L");
    EXPECT_STREQ(shared->ArrivalStar, "KOPO1W");
    EXPECT_STREQ(shared->ArrivalTransition, "NONE");
    EXPECT_EQ(shared->ApproachTypeU, 1);

    Show(kArrival);
    EXPECT_EQ(DataColour(0, 0), kMcduGreen);
    EXPECT_EQ(Data(5), "<RETURN                 ");
}

TEST_F(ArrivalPagesTest, NoneTransitionIsChosenOncePerEntry)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(kArrival);
    Press(kL5);
    Press(kL3);
    Press(kArrowRight);
    // ERASE, then the page again: the transition is neither chosen nor active, but the auto choice was used.
    EXPECT_EQ(Press(kL6), kDestinationLatRev);
    const std::vector<int> erased = Types(*route);
    EXPECT_EQ(std::count(erased.begin(), erased.end(), TEMP_STAR_WAYPOINT), 0);
    managers[0]->SetCurrentPage(kTransitions);
    Idle();
    Idle();
    EXPECT_EQ(Data(1), "                    ----");
}

TEST_F(ArrivalPagesTest, StarWithFiveFilesOffersOnlyTheFirstThree)
{
    BuildPlan("EGLL", "EGKK", {"DVR"});
    Show(kArrival);
    Press(kL3);
    EXPECT_EQ(Data(2), "{FIVE1A                 ");
    Press(kL3);
    Press(kArrowRight);
    EXPECT_EQ(Page(), kTransitions);
    EXPECT_EQ(Data(2), " FIVE1A            TR1} ");
    EXPECT_EQ(Data(3), "                   TR2} ");
    EXPECT_EQ(Data(4), "                   TR3} ");
    EXPECT_EQ(Data(1), "                    ----");
    Press(kR5);
    EXPECT_EQ(Data(1), "                     TR3");
    EXPECT_EQ(Data(4), "                   TR3  ");
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_NE(std::find(plan.begin(), plan.end(), "TR3"), plan.end()) << Joined(plan);
    EXPECT_EQ(std::find(plan.begin(), plan.end(), "TR1"), plan.end());
}

TEST_F(ArrivalPagesTest, SecondaryPlanReturnInserts)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"}, secRoute.get());
    Show(kSecArrival);
    EXPECT_EQ(Page(), kSecApproaches);
    EXPECT_EQ(Title(), "   SEC ARRIVAL TO  LFPG}");
    Press(kL5);
    EXPECT_EQ(Data(5), "<RETURN                 ");
    Press(kL3);
    Press(kArrowRight);
    EXPECT_EQ(Press(kL6), kSecFlightPlan);
    EXPECT_TRUE(secShared->ArrivalExists);
    EXPECT_STREQ(secShared->ArrivalStar, "KOPO1W");
    EXPECT_FALSE(shared->ArrivalExists);
}
