#include <algorithm>

#include "simdata/WaypointRecord.h"
#include "tests/mcdu/pages_procs/ProcPagesFixture.h"

namespace {} // namespace

using DeparturePageTest = ProcPagesFixture;

TEST_F(DeparturePageTest, EgllRunwayAndSidAreInsertedThroughTheTemporaryPlan)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kDepartures);
    EXPECT_EQ(Title(), "  DEPARTURES FROM EGLL  ");
    EXPECT_EQ(Label(1), "    AVAILABLE RUNWAYS   ");
    EXPECT_EQ(Data(4), "{ILS27R  3908m          ");
    EXPECT_EQ(Data(5), "<RETURN                 ");

    Press(McduKey::kL5);
    EXPECT_EQ(Pages().GetPlanPages(false).Departure.GetState(), 2);
    EXPECT_EQ(Data(0), "ILS27R   ----      ---- ");
    EXPECT_EQ(DataColour(0, 0), kMcduYellow);
    EXPECT_EQ(Label(1), "SIDS   AVAILABLE   TRANS");
    EXPECT_EQ(Data(1), "{DVR1F                  ");
    EXPECT_EQ(Data(3), "{BPK1F                  ");
    EXPECT_EQ(Data(5), "{ERASE    NONE   INSERT*");
    // The runway moves the plan's start at once.
    EXPECT_EQ(Plan(*route).front(), "EGLL27R");

    // A SID with one file has no transitions: chosen and read in one key, complete on the next update.
    Press(McduKey::kL2);
    EXPECT_EQ(Pages().GetPlanPages(false).Departure.GetState(), 5);
    EXPECT_EQ(Data(0), "ILS27R   DVR1F      NONE");
    EXPECT_EQ(Data(1), " DVR1F                  ");
    const std::vector<int> temporary = Types(*route);
    EXPECT_EQ(std::count(temporary.begin(), temporary.end(), TEMP_SID_WAYPOINT), 4);

    EXPECT_EQ(Press(McduKey::kR6), McduPageId::kDepartures);
    EXPECT_EQ(Page(), McduPageId::kFlightPlan);
    EXPECT_EQ(Joined(Plan(*route)), "EGLL27R 1000 EPM DET DVR --- DVR KONAN --- LFPG");
    const std::vector<int> types = Types(*route);
    EXPECT_EQ(std::count(types.begin(), types.end(), TEMP_SID_WAYPOINT), 0);
    EXPECT_EQ(std::count(types.begin(), types.end(), SID_WAYPOINT), 4);
    EXPECT_TRUE(shared->DepartureExists);
    EXPECT_STREQ(shared->DepartureSid, "DVR1F");
    EXPECT_STREQ(shared->DepartureRunway, "ILS27R");
    EXPECT_TRUE(shared->Ils.Set);
    EXPECT_DOUBLE_EQ(shared->Ils.Frequency, 110.30);

    // Entered again, the inserted choice is green and no ERASE shows.
    Show(McduPageId::kDepartures);
    EXPECT_EQ(Data(0), "ILS27R   DVR1F      NONE");
    EXPECT_EQ(DataColour(0, 0), kMcduGreen);
    EXPECT_EQ(Data(5), "<RETURN                 ");
}

TEST_F(DeparturePageTest, EraseDeletesTheTemporarySid)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kDepartures);
    Press(McduKey::kL5);
    Press(McduKey::kL2);
    EXPECT_EQ(Press(McduKey::kL6), McduPageId::kDepartures);
    EXPECT_EQ(Pages().GetPlanPages(false).Departure.GetState(), 1);
    const std::vector<int> types = Types(*route);
    EXPECT_EQ(std::count(types.begin(), types.end(), TEMP_SID_WAYPOINT), 0);
    EXPECT_FALSE(shared->DepartureExists);
}

TEST_F(DeparturePageTest, RunwayListsKeepTwentyAndEndAShortList)
{
    BuildPlan("EGSS", "LFPG", {"DVR"});
    Show(McduPageId::kDepartures);
    EXPECT_EQ(Pages().GetPlanPages(false).Departure.GetRunwayCount(), 20);
    // The list scrolls to its last four: runways 17 to 20.
    for (int i = 0; i < 20; ++i)
        Press(McduKey::kArrowDown);
    EXPECT_EQ(Data(4).substr(0, 7), "{RNV20 ");

    route->ClearFlightPlan();
    BuildPlan("EGKK", "LFPG", {"DVR"});
    Show(McduPageId::kDepartures);
    EXPECT_EQ(Pages().GetPlanPages(false).Departure.GetRunwayCount(), 3);
    EXPECT_EQ(Data(4), "           END          ");
    // No runway on row 4: L5 does nothing.
    Press(McduKey::kL5);
    EXPECT_EQ(Pages().GetPlanPages(false).Departure.GetState(), 1);
}

// The V2 waypoint: 131 m above the threshold, named by its altitude in feet rounded down to ten.
TEST_F(DeparturePageTest, V2WaypointByThresholdElevationAndDistance)
{
    struct Case {
        const char* Origin;
        McduKey Key;
        const char* Expected; // "" no V2 waypoint
    };
    const Case cases[] = {
        {"EGLC", McduKey::kL2, "750"}, // 100 m: 231 m is 757.87 ft
        {"EGMC", McduKey::kL2, "420"}, // 0 m
        {"EGMC", McduKey::kL3, ""},    // runway of 99000 m: DVR lies closer than its length + 4300 m
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Origin) + " key " + std::to_string(ToUnderlying(c.Key)));
        route->ClearFlightPlan();
        shared->DepartureExists = false;
        BuildPlan(c.Origin, "LFPG", {"DVR"});
        Show(McduPageId::kDepartures);
        Press(c.Key);
        // No SIDs at this airport: INSERT takes the runway alone.
        EXPECT_EQ(Label(1), "NO S  NO SIDS AVAILABLE ");
        Press(McduKey::kR6);
        const std::vector<std::string> plan = Plan(*route);
        const std::vector<int> types = Types(*route);
        const auto v2 = std::find(types.begin(), types.end(), V2_WAYPOINT);
        if (c.Expected[0] == '\0') {
            EXPECT_EQ(v2, types.end()) << Joined(plan);
        } else {
            ASSERT_NE(v2, types.end()) << Joined(plan);
            EXPECT_EQ(plan[static_cast<size_t>(v2 - types.begin())], c.Expected);
        }
    }
}

TEST_F(DeparturePageTest, TransitionBeyondTheSidsFilesReadsNothing)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"});
    Show(McduPageId::kDepartures);
    Press(McduKey::kL5);
    Press(McduKey::kL2);
    // The chosen SID has one file: R4 (transition 2) is not enabled in state 5.
    const std::vector<std::string> before = Plan(*route);
    Press(McduKey::kR4);
    EXPECT_EQ(Plan(*route), before);
    EXPECT_EQ(Data(0), "ILS27R   DVR1F      NONE");
}

TEST_F(DeparturePageTest, SecondaryPlanInsertsAsSoonAsTheChoiceIsComplete)
{
    BuildPlan("EGLL", "LFPG", {"DVR", "KONAN"}, secRoute.get());
    Show(McduPageId::kSecDepartures);
    EXPECT_EQ(Data(5), "<RETURN                 ");
    Press(McduKey::kL5);
    // No ERASE/INSERT on the secondary plan.
    EXPECT_EQ(Data(5).substr(0, 7), "<RETURN");
    Press(McduKey::kL2);
    Idle();
    EXPECT_EQ(Page(), McduPageId::kSecFlightPlan);
    EXPECT_TRUE(secShared->DepartureExists);
    EXPECT_STREQ(secShared->DepartureSid, "DVR1F");
    EXPECT_FALSE(shared->DepartureExists);
    const std::vector<int> types = Types(*secRoute);
    EXPECT_EQ(std::count(types.begin(), types.end(), SID_WAYPOINT), 4);
}
