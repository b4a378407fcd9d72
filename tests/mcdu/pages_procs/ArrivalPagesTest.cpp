#include <algorithm>

#include "simdata/WaypointRecord.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {} // namespace

using ArrivalPagesTest = ProcPagesFixture;

// The chosen STAR leads to the via page, from which the choice is inserted or erased as from its neighbours.
TEST_F(ArrivalPagesTest, ViaPageOffersEraseAndInsert)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL5), McduPageId::kStars);
    ASSERT_EQ(Press(McduKey::kL3), McduPageId::kVias);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_STREQ(shared->ArrivalStar, "KOPO1W");
    EXPECT_EQ(Joined(Plan(*route)).substr(0, 38), "EGLL DVR KONAN --- NURMO KOPOR PON PON");

    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kStars); // 08R
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kVias);  // CTL1E
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDestinationLatRev);
    EXPECT_STREQ(shared->ArrivalStar, "KOPO1W") << "the inserted arrival stays";
}

// APPROACH VIAS shows, under its APPR VIA STAR header, the approach and STAR chosen with the via it adds: yellow
// while chosen, green once inserted, the secondary plan's on the SEC page.
TEST_F(ArrivalPagesTest, ViaPageShowsTheChosenApproachViaAndStar)
{
    struct Case {
        const char* name;
        bool sec;
        bool inserted;
        uint8_t colour;
    };
    const Case cases[] = {
        {"chosen", false, false, kMcduYellow},
        {"inserted", false, true, kMcduGreen},
        {"chosen on the secondary plan", true, false, kMcduYellow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRouteManager& plan = c.sec ? *secRoute : *route;
        plan.ClearFlightPlan();
        Pages().GetPlanPages(c.sec).Approaches.ReInitialise();
        BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"}, &plan);
        const McduPageId vias = c.sec ? McduPageId::kSecVias : McduPageId::kVias;
        Show(c.sec ? McduPageId::kSecArrival : McduPageId::kArrival);
        ASSERT_EQ(Press(McduKey::kL5), c.sec ? McduPageId::kSecStars : McduPageId::kStars); // ILS09L
        ASSERT_EQ(Press(McduKey::kL3), vias);                                               // KOPO1W
        if (c.inserted) {
            ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
            Show(McduPageId::kArrival);
            ASSERT_EQ(Press(McduKey::kArrowRight), McduPageId::kStars);
            ASSERT_EQ(Press(McduKey::kArrowRight), vias);
        }
        EXPECT_EQ(Label(0), "APPR       VIA     STAR ");
        EXPECT_EQ(Data(0), "ILS09L     NONE   KOPO1W");
        for (int column : {0, 11, 18})
            EXPECT_EQ(DataColour(0, column), c.colour) << column;
        EXPECT_EQ(Label(1).substr(0, 16), "APPR   AVAILABLE");
    }
}

// A route that already ends at the STAR's first fix joins the STAR there: NURMO once.
TEST_F(ArrivalPagesTest, StarStartingAtTheLastRouteFixIsJoinedToIt)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "NURMO"});
    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL5), McduPageId::kStars);
    ASSERT_EQ(Press(McduKey::kL3), McduPageId::kVias);
    ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), "NURMO"), 1) << Joined(plan);
    EXPECT_EQ(Joined(plan).substr(0, 32), "EGLL DVR NURMO KOPOR PON PON ---") << Joined(plan);
    EXPECT_EQ(route->GetWayPoint(2)->GetType(), STAR_WAYPOINT) << "the STAR's fix stays, with its constraint";
}

// The same with the plan already closed up to the destination (no discontinuity left before it), and with
// a predicted point between the route's last fix and the destination: still joined, the fix flown once,
// the point gone with the leg it stood on (left, it stood off the STAR's path, before its first fix),
// until the predictions place it again.
struct ClosedRouteCase {
    const char* name;
    std::vector<const char*> route;
    bool topOfDescentAfterFix;
    McduKey starKey; // on the STARs page of ILS09L: L3 KOPO1W (from NURMO), L4 CTL1E (from KOTUN)
    const char* star;
    const char* fix;
    const char* joined;
};

void PrintTo(const ClosedRouteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ClosedRouteArrival : public ProcPagesFixture, public ::testing::WithParamInterface<ClosedRouteCase> {};

TEST_P(ClosedRouteArrival, StarStartingAtTheLastFixIsJoinedToIt)
{
    const ClosedRouteCase& c = GetParam();
    BuildPlan("EGLL", "LFPG", c.route);
    // CLR on the discontinuity before the destination, as on the F-PLN page.
    const int disc = route->FindWayPointOfType(DISC_WAYPOINT);
    ASSERT_GT(disc, 0) << Joined(Plan(*route));
    route->CutBetween(disc + 1, disc);
    route->UpdateAllWayPoints();
    ASSERT_EQ(route->FindWayPointOfType(DISC_WAYPOINT), -1) << Joined(Plan(*route));
    if (c.topOfDescentAfterFix) {
        // Half-way between the fix and the destination, as the predictions place it.
        const int last = route->GetNumberOfWayPoints() - 2;
        CWayPoint* fix = route->GetWayPoint(last);
        CWayPoint* destination = route->GetWayPoint(last + 1);
        ASSERT_STREQ(fix->GetName(), c.fix);
        PseudoWaypointPlacement at;
        at.Slot = last + 1;
        at.Latitude = (fix->GetLatitude() + destination->GetLatitude()) / 2.0;
        at.Longitude = (fix->GetLongitude() + destination->GetLongitude()) / 2.0;
        ASSERT_GE(route->InsertTopOfDescent(at), 0);
        route->UpdateAllWayPoints();
        ASSERT_EQ(route->FindWayPointOfType(TOD_WAYPOINT), last + 1) << Joined(Plan(*route));
    }
    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL5), McduPageId::kStars); // ILS09L
    ASSERT_EQ(Press(c.starKey), McduPageId::kVias);
    ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_STREQ(shared->ArrivalStar, c.star);
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), c.fix), 1) << Joined(plan);
    EXPECT_EQ(Joined(plan).substr(0, std::string(c.joined).size()), c.joined) << Joined(plan);
    const int star = route->FindWayPointOfType(STAR_WAYPOINT);
    ASSERT_GT(star, 0);
    EXPECT_STREQ(route->GetWayPoint(star)->GetName(), c.fix) << "the STAR's fix stays, with its constraint";
    EXPECT_EQ(route->FindWayPointOfType(TOD_WAYPOINT), -1) << Joined(plan);
}

INSTANTIATE_TEST_SUITE_P(
    Routes, ClosedRouteArrival,
    ::testing::Values(
        ClosedRouteCase{
            "Kopo1w", {"DVR", "NURMO"}, false, McduKey::kL3, "KOPO1W", "NURMO", "EGLL DVR NURMO KOPOR PON PON"},
        ClosedRouteCase{"Ctl1e", {"DVR", "KOTUN"}, false, McduKey::kL4, "CTL1E", "KOTUN", "EGLL DVR KOTUN CTL CTL"},
        ClosedRouteCase{"Kopo1wPastTheTopOfDescent",
                        {"DVR", "NURMO"},
                        true,
                        McduKey::kL3,
                        "KOPO1W",
                        "NURMO",
                        "EGLL DVR NURMO KOPOR PON PON"}),
    [](const ::testing::TestParamInfo<ClosedRouteCase>& info) { return std::string(info.param.name); });

// A descent speed limit the pilot deleted comes back with the next arrival inserted.
TEST_F(ArrivalPagesTest, InsertedArrivalPlacesTheDescentSpeedLimitAgain)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    shared->FmsInputs.PhaseOfFlight = 1;
    performance->ResetSpeedLimits();
    performance->SuppressDescentSpeedLimit(true);
    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL5), McduPageId::kStars);
    ASSERT_EQ(Press(McduKey::kL3), McduPageId::kVias);
    ASSERT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    // Up through the limit altitude after the origin, down below it from the STAR on.
    const int star = route->FindWayPointOfType(STAR_WAYPOINT);
    ASSERT_GT(star, 1);
    for (int i = 1; i < route->GetNumberOfWayPoints(); ++i)
        route->GetWayPoint(i)->SetAltAtWpt(i < star ? 6000.0 : 1500.0);
    performance->UpdateSpeedLimitWaypoints();
    EXPECT_GT(route->FindWayPointOfType(DES_DECCEL_WAYPOINT), 0) << Joined(Plan(*route));
}

// The pilot's path: the approach, the STAR's key, then INSERT on whichever arrival page is shown. The STAR's
// legs are read with the choice, shown in the temporary plan, and inserted from every page.
TEST_F(ArrivalPagesTest, InsertFromEveryArrivalPageFliesTheChosenStar)
{
    enum Path { kOnVias, kBackOnArrival, kBackOnStars, kSecReturnOnVias };
    struct Case {
        const char* name;
        const char* origin;
        const char* destination;
        std::vector<const char*> route;
        int scroll; // ARROW_DN presses down the approach list
        McduKey approachKey;
        Path path;
        const char* plan;
        const char* star;
    };
    const char* const lszh = "LFPG RIPUS GERSA AGERI RAPEX --- CF34 LSZH34";
    const char* const lfpg = "EGLL DVR KONAN --- NURMO KOPOR PON PON --- CF09L LFPG09L CTL CTL CTL";
    const Case cases[] = {
        {"LSZH on VIAS", "LFPG", "LSZH", {"RIPUS", "GERSA"}, 3, McduKey::kL5, kOnVias, lszh, "GERS1A"},
        {"LSZH back on ARRIVAL", "LFPG", "LSZH", {"RIPUS", "GERSA"}, 3, McduKey::kL5, kBackOnArrival, lszh, "GERS1A"},
        {"LSZH back on the STARs", "LFPG", "LSZH", {"RIPUS", "GERSA"}, 3, McduKey::kL5, kBackOnStars, lszh, "GERS1A"},
        {"LFPG back on ARRIVAL", "EGLL", "LFPG", {"DVR", "KONAN"}, 0, McduKey::kL5, kBackOnArrival, lfpg, "KOPO1W"},
        {"LFPG SEC RETURN on VIAS",
         "EGLL",
         "LFPG",
         {"DVR", "KONAN"},
         0,
         McduKey::kL5,
         kSecReturnOnVias,
         lfpg,
         "KOPO1W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool sec = c.path == kSecReturnOnVias;
        CRouteManager& plan = sec ? *secRoute : *route;
        const FmcSharedData& data = sec ? *secShared : *shared;
        plan.ClearFlightPlan();
        Pages().GetPlanPages(sec).Approaches.ReInitialise();
        BuildPlan(c.origin, c.destination, c.route, &plan);
        Show(sec ? McduPageId::kSecArrival : McduPageId::kArrival);
        for (int i = 0; i < c.scroll; ++i)
            Press(McduKey::kArrowDown);
        ASSERT_EQ(Press(c.approachKey), sec ? McduPageId::kSecStars : McduPageId::kStars);
        ASSERT_EQ(Press(McduKey::kL3), sec ? McduPageId::kSecVias : McduPageId::kVias);
        const std::vector<int> types = Types(plan);
        EXPECT_GT(std::count(types.begin(), types.end(), TEMP_STAR_WAYPOINT), 0) << "read with the choice";
        McduKey insert = McduKey::kR6;
        if (c.path == kBackOnArrival) {
            Show(McduPageId::kArrival);
            EXPECT_EQ(Data(0).substr(11), "NONE   " + std::string(c.star));
            EXPECT_EQ(Data(1), "                    NONE");
        } else if (c.path == kBackOnStars) {
            ASSERT_EQ(Press(McduKey::kArrowLeft), McduPageId::kStars);
        } else if (sec) {
            insert = McduKey::kL6;
        }
        EXPECT_EQ(Press(insert), sec ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan);
        EXPECT_EQ(Joined(Plan(plan)), c.plan);
        EXPECT_TRUE(data.ArrivalExists);
        EXPECT_STREQ(data.ArrivalStar, c.star);
        EXPECT_STREQ(data.ArrivalVia, "NONE");
        EXPECT_STREQ(data.ArrivalTransition, "NONE");
    }
}

// A STAR of several files waits for its transition: INSERT shows the transitions and inserts nothing, and the
// chosen transition is what INSERT then flies.
TEST_F(ArrivalPagesTest, InsertOfAStarWithTransitionsAsksForTheTransition)
{
    BuildPlan("EGLL", "EGKK", {"DVR"});
    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL3), McduPageId::kStars);
    ASSERT_EQ(Press(McduKey::kL3), McduPageId::kVias); // FIVE1A
    Show(McduPageId::kArrival);
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kStarTransitions);
    EXPECT_FALSE(shared->ArrivalExists);
    EXPECT_EQ(Data(1), "                    ----");
    Press(McduKey::kR4); // TR2
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_STREQ(shared->ArrivalTransition, "TR2");
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_NE(std::find(plan.begin(), plan.end(), "TR2"), plan.end()) << Joined(plan);
    EXPECT_NE(std::find(plan.begin(), plan.end(), "MAY"), plan.end()) << Joined(plan);
    EXPECT_EQ(std::find(plan.begin(), plan.end(), "TR1"), plan.end()) << Joined(plan);
}

// The temporary plan holds the legs of the choice shown, no earlier one: another STAR replaces them, another
// approach empties the STAR choice and they go.
TEST_F(ArrivalPagesTest, TemporaryStarLegsFollowTheChoice)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    const auto temporary = [this] {
        std::string names;
        for (int i = 0; i < route->GetNumberOfWayPoints(); ++i)
            if (route->GetWayPoint(i)->GetType() == TEMP_STAR_WAYPOINT)
                names += std::string(names.empty() ? "" : " ") + route->GetWayPoint(i)->GetName();
        return names;
    };
    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL5), McduPageId::kStars); // ILS09L
    ASSERT_EQ(Press(McduKey::kL3), McduPageId::kVias);  // KOPO1W
    EXPECT_EQ(temporary(), "NURMO KOPOR PON");
    ASSERT_EQ(Press(McduKey::kArrowLeft), McduPageId::kStars);
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kVias); // CTL1E
    EXPECT_EQ(temporary(), "KOTUN CTL");

    Show(McduPageId::kArrival);
    ASSERT_EQ(Press(McduKey::kL4), McduPageId::kStars); // ILS08R
    EXPECT_EQ(temporary(), "");
    EXPECT_EQ(Data(0), "ILS08R     ----    ---- ");
    EXPECT_EQ(Data(2), "{KOPO1W                 ") << "no STAR marked chosen";
    EXPECT_EQ(Data(3), "{CTL1E                  ");
    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    EXPECT_EQ(Joined(Plan(*route)), "EGLL DVR KONAN --- CF08R LFPG08R CTL CTL CTL");
    EXPECT_STREQ(shared->ArrivalStar, "");
}

// Every procedure list goes on down with ARROW_DN (the panel's Up slew key) and back with ARROW_UP.
TEST_F(ArrivalPagesTest, ProcedureListsScrollOnWithArrowDown)
{
    struct Case {
        const char* origin;
        const char* destination;
        McduPageId page;
        int row;
        const char* top;
        const char* next;
    };
    const Case cases[] = {
        {"LFPG", "LSZH", McduPageId::kDepartures, 1, "{ILS08L", "{ILS08R"},
        {"LFPG", "LSZH", McduPageId::kArrival, 2, "{RNV10 ", "{ILS14 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToUnderlying(c.page));
        route->ClearFlightPlan();
        BuildPlan(c.origin, c.destination, {"GERSA"});
        Show(c.page);
        EXPECT_EQ(Data(c.row).substr(0, 7), c.top);
        Press(McduKey::kArrowDown);
        EXPECT_EQ(Data(c.row).substr(0, 7), c.next);
        Press(McduKey::kArrowUp);
        EXPECT_EQ(Data(c.row).substr(0, 7), c.top);
    }
}

TEST_F(ArrivalPagesTest, ThreeRunwaysTwoWithIlsGiveFiveApproaches)
{
    BuildPlan("EGLL", "EGKK", {"DVR"});
    Show(McduPageId::kArrival);
    EXPECT_EQ(Page(), McduPageId::kApproaches);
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
    Show(McduPageId::kArrival);
    // 08L, 08R, 09L: the third row is 09L.
    EXPECT_EQ(Press(McduKey::kL5), McduPageId::kStars);
    EXPECT_EQ(Data(0).substr(0, 6), "ILS09L");
    EXPECT_EQ(DataColour(0, 0), kMcduYellow);
    EXPECT_EQ(Data(5), "<-ERASE          INSERT*");
    EXPECT_EQ(Label(2), "STARS  AVAILBLE    TRANS");
    EXPECT_EQ(Data(2), "{KOPO1W                 ");
    EXPECT_EQ(Data(3), "{CTL1E                  ");

    EXPECT_EQ(Press(McduKey::kL3), McduPageId::kVias);
    EXPECT_EQ(Title(), "      APPROACH VIAS    }");
    // One file: the STAR key read it with the transition NONE; the transitions page shows no list.
    std::vector<int> types = Types(*route);
    EXPECT_GT(std::count(types.begin(), types.end(), TEMP_STAR_WAYPOINT), 0) << Joined(Plan(*route));
    EXPECT_EQ(Press(McduKey::kArrowRight), McduPageId::kStarTransitions);
    EXPECT_EQ(Data(1), "                    NONE");
    EXPECT_EQ(Data(0), "ILS09L     NONE   KOPO1W");
    EXPECT_EQ(Data(2), " KOPO1W                 ") << "no transition list";

    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kFlightPlan);
    types = Types(*route);
    EXPECT_EQ(std::count(types.begin(), types.end(), TEMP_STAR_WAYPOINT), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), TEMP_HOLD_WAYPOINT), 0);
    EXPECT_GT(std::count(types.begin(), types.end(), STAR_WAYPOINT), 0);
    // The missed approach of 09L follows the runway: CTL with its hold.
    EXPECT_EQ(Joined(Plan(*route)), "EGLL DVR KONAN --- NURMO KOPOR PON PON --- CF09L LFPG09L CTL CTL CTL");
    // The F-PLN shows the approach's glide path below the ILS intercept point.
    EXPECT_NEAR(shared->GlidePathAngle, 3.0, 0.05);
    for (int i = 0; i < 9 && Data(1).substr(0, 6) != "CF09L "; ++i)
        Press(McduKey::kArrowDown);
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

    Show(McduPageId::kArrival);
    EXPECT_EQ(DataColour(0, 0), kMcduGreen);
    EXPECT_EQ(Data(5), "<RETURN                 ");
}

TEST_F(ArrivalPagesTest, NoneTransitionIsChosenOncePerEntry)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kArrival);
    Press(McduKey::kL5);
    Press(McduKey::kL3);
    Press(McduKey::kArrowRight);
    // ERASE, then the page again: the transition is neither chosen nor active, but the auto choice was used.
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDestinationLatRev);
    const std::vector<int> erased = Types(*route);
    EXPECT_EQ(std::count(erased.begin(), erased.end(), TEMP_STAR_WAYPOINT), 0);
    managers[0]->SetCurrentPage(McduPageId::kStarTransitions);
    Idle();
    Idle();
    EXPECT_EQ(Data(1), "                    ----");
}

TEST_F(ArrivalPagesTest, StarWithFiveFilesOffersOnlyTheFirstThree)
{
    BuildPlan("EGLL", "EGKK", {"DVR"});
    Show(McduPageId::kArrival);
    Press(McduKey::kL3);
    EXPECT_EQ(Data(2), "{FIVE1A                 ");
    Press(McduKey::kL3);
    Press(McduKey::kArrowRight);
    EXPECT_EQ(Page(), McduPageId::kStarTransitions);
    EXPECT_EQ(Data(2), " FIVE1A            TR1} ");
    EXPECT_EQ(Data(3), "                   TR2} ");
    EXPECT_EQ(Data(4), "                   TR3} ");
    EXPECT_EQ(Data(1), "                    ----");
    Press(McduKey::kR5);
    EXPECT_EQ(Data(1), "                     TR3");
    EXPECT_EQ(Data(4), "                   TR3  ");
    const std::vector<std::string> plan = Plan(*route);
    EXPECT_NE(std::find(plan.begin(), plan.end(), "TR3"), plan.end()) << Joined(plan);
    EXPECT_EQ(std::find(plan.begin(), plan.end(), "TR1"), plan.end());
}

TEST_F(ArrivalPagesTest, SecondaryPlanReturnInserts)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"}, secRoute.get());
    Show(McduPageId::kSecArrival);
    EXPECT_EQ(Page(), McduPageId::kSecApproaches);
    EXPECT_EQ(Title(), "   SEC ARRIVAL TO  LFPG}");
    Press(McduKey::kL5);
    EXPECT_EQ(Data(5), "<RETURN                 ");
    Press(McduKey::kL3);
    Press(McduKey::kArrowRight);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kSecFlightPlan);
    EXPECT_TRUE(secShared->ArrivalExists);
    EXPECT_STREQ(secShared->ArrivalStar, "KOPO1W");
    EXPECT_FALSE(shared->ArrivalExists);
}
