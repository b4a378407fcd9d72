// The computer's scenario-file sections, its file name and the trainer's services.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FmcFixture.h"
#include "common/TempFolder.h"
#include "flightplan/FltPlanAccess.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SettingsFile.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"

namespace {

const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";

// Binary mode keeps line endings untranslated, because the save and restore test compares whole
// files byte for byte. A file that can't be opened gives an empty string rather than an error.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ScenarioFileTest : FmcFixture {
    // GoogleTest calls this once, before the first test of the suite, so the airports and runways
    // are not read again for each test.
    static void SetUpTestSuite() { ReadAirportsAndRunways(); }
    void SetUp() override
    {
        FmcFixture::SetUp();
        PowerUp();
    }

    // The request starts zeroed, so a field not set here is zero. "SID.dat" becomes the path of
    // that file under kNavData, cut to the size of FilePath if longer.
    ProcedureListRequest Request(const char* file, const char* airport, const char* runway)
    {
        ProcedureListRequest r{};
        std::snprintf(r.FilePath, sizeof r.FilePath, "%s/%s", kNavData.c_str(), file);
        r.Airport = airport;
        r.Runway = runway;
        r.Capacity = 30;
        return r;
    }

    // Several fixes can share an ident: up to 20 matches are collected and the first is taken. The
    // result is -1 when nothing matches.
    int Index(CRouteManager& route, const char* ident)
    {
        int found[20];
        const int n = route.GetWayPointManager().CountByIdent(ident, found, 20);
        return n > 0 ? found[0] : -1;
    }

    // EGLL 27R, the first SID, DVR, KONAN, the first STAR, LFPG; the
    // departure and arrival inserted from the real procedure files.
    void BuildPlan(CRouteManager& route, FmcSharedData& shared)
    {
        // Both ends go in first, since the later steps fill the route between them. An ASSERT that
        // fails in this helper leaves only the helper, and the calling test runs on with a
        // half-built plan.
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        CFltPlanAccess access;
        ProcedureListRequest sid = Request("SID.dat", "EGLL", "27R");
        ASSERT_TRUE(access.GetSidList(sid));
        ASSERT_TRUE(access.InsertSid(0, &route));
        // The destination's place is read after the SID is in, because the SID's fixes move it
        // down. KONAN then takes that slot and so lands just ahead of LFPG.
        const int dest = route.GetDestinationWaypointPlace();
        ASSERT_GT(dest, 0);
        route.InsertWayPoint(dest, Index(route, "KONAN"));
        ProcedureListRequest star = Request("STAR.dat", "LFPG", "26L");
        ASSERT_TRUE(access.GetStarList(star));
        ASSERT_TRUE(access.InsertStar(0, &route));
        route.UpdateAllWayPoints();
        route.InsertTemporaryFlightPlan();
        route.UpdateAllWayPoints();
        std::snprintf(shared.OriginIcao, sizeof shared.OriginIcao, "EGLL");
        std::snprintf(shared.DestinationIcao, sizeof shared.DestinationIcao, "LFPG");
        std::snprintf(shared.FltNbr.Text, sizeof shared.FltNbr.Text, "KST01");
        std::snprintf(shared.DepartureRunway, sizeof shared.DepartureRunway, "27R");
        std::snprintf(shared.DepartureSid, sizeof shared.DepartureSid, "DVR1F");
        shared.DepartureExists = true;
        shared.CostIndex = 30;
        // Altitudes here are in metres: 8839.2 / 0.3048 is 29,000 ft.
        shared.CruiseAltitude = 8839.2;
        // The fuel on board is set but the block fuel is not. The restore test relies on this when
        // it expects 5000 to come back as the block fuel.
        shared.FuelOnBoard = 5000.0;
        shared.ZfwEntry = 60.0;
        shared.V1 = 140;
        shared.V1Entered = true;
    }

    std::string Save(const std::string& name)
    {
        const std::string path = m_tmp.File(name);
        {
            // The inner block ends the writer's life before ReadAll opens the same path, so
            // whatever it still has to write on destruction is in the text returned.
            SettingsFileClass file(path.c_str(), SettingsFileClass::kWrite);
            fmc->SaveFlightPlans(&file);
        }
        return ReadAll(path);
    }

    // Returns the names in slot order, so comparing two lists checks the sequence as well as the
    // set of waypoints. Empty slots are skipped.
    std::vector<std::string> Names(CRouteManager& route)
    {
        std::vector<std::string> names;
        for (int i = 0; i < route.GetNumberOfWayPoints(); ++i)
            if (CWayPoint* w = route.GetWayPoint(i))
                names.push_back(w->GetName());
        return names;
    }

    // The lines the restore itself recomputes.
    static std::string WithoutSettledLines(const std::string& text)
    {
        // rfind with position 0 can match only at the start of a line, so it serves as a prefix
        // test: a line with FUEL_B further along is kept. Kept lines are joined again with a
        // newline each, which makes texts from two files comparable.
        std::stringstream in(text);
        std::string out, line;
        while (std::getline(in, line))
            if (line.rfind("FUEL_B", 0) != 0 && line.rfind("EOF", 0) != 0 && line.rfind("VLS_APP", 0) != 0 &&
                line.rfind("VAP_APP", 0) != 0)
                out += line + "\n";
        return out;
    }

    TempFolder m_tmp{"scenario"};
};

// Saves and restores twice. The first pass may change only the lines WithoutSettledLines drops,
// while the second must reproduce the file exactly. The waypoint names are taken before the first
// save, so they are the reference for what the restore brings back.
TEST_F(ScenarioFileTest, BothPlansSurviveASaveAndRestore)
{
    BuildPlan(fmc->GetActiveRoute(), fmc->GetActiveData());
    BuildPlan(fmc->GetSecondaryRoute(), fmc->GetSecondaryData());
    const std::vector<std::string> active = Names(fmc->GetActiveRoute());
    const std::vector<std::string> secondary = Names(fmc->GetSecondaryRoute());
    // A floor on the length, so that the later comparisons cover a route with procedure fixes and
    // not just its two ends.
    ASSERT_GE(active.size(), 8u);
    const std::string first = Save("first.zelkf");
    ASSERT_NE(first.find("[FMGS_ACT]"), std::string::npos);
    ASSERT_NE(first.find("[FMGS_SEC]"), std::string::npos);

    {
        SettingsFileClass file(m_tmp.File("first.zelkf").c_str(), SettingsFileClass::kRead);
        fmc->RestoreFlightPlans(&file);
    }
    EXPECT_EQ(Names(fmc->GetActiveRoute()), active);
    EXPECT_EQ(Names(fmc->GetSecondaryRoute()), secondary);
    EXPECT_STREQ(fmc->GetActiveData().DepartureSid, "DVR1F");
    EXPECT_TRUE(fmc->GetActiveData().V1Entered);
    // BuildPlan never sets this field: the value is the 5000 it gave as fuel on board, carried
    // over by the restore.
    EXPECT_DOUBLE_EQ(fmc->GetActiveData().BlockFuel, 5000.0);
    EXPECT_NEAR(fmc->GetActivePerformance().GetFuelOnBoard(), 5000.0, 1e-6);
    for (int side = 0; side < 2; ++side)
        EXPECT_EQ(Mcdu(side).GetCurrentPage(), McduPageId::kFlightPlan);
    // The restore settles the block fuel and the approach speeds; from then
    // on a save, a restore and a save again give the same bytes.
    const std::string second = Save("second.zelkf");
    EXPECT_EQ(WithoutSettledLines(second), WithoutSettledLines(first));
    {
        SettingsFileClass file(m_tmp.File("second.zelkf").c_str(), SettingsFileClass::kRead);
        fmc->RestoreFlightPlans(&file);
    }
    EXPECT_EQ(Save("third.zelkf"), second);
}

TEST_F(ScenarioFileTest, FileNamesAreSafe)
{
    char name[512];
    fmc->GetSaveFileName(name, sizeof name);
    const std::string empty = name;
    // With no plan both airport names are empty, leaving just their two underscores. The phase
    // then reads UNKNOWN, and X stands where a waypoint name would be.
    EXPECT_EQ(empty.rfind("__UNKNOWN_X_", 0), 0u) << empty;

    // A slash turns into the letter O, while a dot, backslash or colon turns into an underscore.
    // So "../x" gives two underscores, O and x.
    struct Case {
        const char* Waypoint;
        const char* Expected;
    } cases[] = {{"N45/W020", "N45OW020"}, {"../x", "__Ox"}, {"A\\B:C", "A_B_C"}};
    for (const Case& c : cases) {
        CRouteManager& route = fmc->GetActiveRoute();
        // Clearing first puts each case's waypoint in slot 1 right behind the origin, with nothing
        // left from the case before.
        route.ClearFlightPlan();
        route.AddOriginWayPoint("EGLL");
        ComputedPointRecord r{};
        std::snprintf(r.Name, sizeof r.Name, "%s", c.Waypoint);
        r.Latitude = 45.0;
        r.Longitude = -20.0;
        ASSERT_GE(route.InsertComputedWayPoint(1, r), 0);
        // The size of 5 holds four characters and the terminator. "E/G." is written to the name as
        // "EOG_", and the separator after it makes the double underscore expected below.
        std::snprintf(fmc->GetActiveData().OriginIcao, 5, "E/G.");
        std::snprintf(fmc->GetActiveData().DestinationIcao, 5, "LFPG");
        sim->Set(FmgsPhase, 200); // written by another program
        fmc->GetSaveFileName(name, sizeof name);
        const std::string text = name;
        EXPECT_EQ(text.rfind(std::string("EOG__LFPG_UNKNOWN_") + c.Expected + "_", 0), 0u) << text;
        EXPECT_EQ(text.find('/'), std::string::npos);
        EXPECT_EQ(text.find(".."), std::string::npos);
        EXPECT_EQ(text.substr(text.size() - 6), ".zelkf");
    }
    sim->Set(FmgsPhase, 3);
    fmc->GetSaveFileName(name, sizeof name);
    EXPECT_NE(std::string(name).find("_CLB_"), std::string::npos) << name;
    // Cut to the caller's size.
    fmc->GetSaveFileName(name, 6);
    // A size of 6 leaves room for five characters and the terminator.
    EXPECT_EQ(std::string(name).size(), 5u);
}

TEST_F(ScenarioFileTest, JumpToAClimbOnlyWaypointChangesNothing)
{
    BuildPlan(fmc->GetActiveRoute(), fmc->GetActiveData());
    CRouteManager& route = fmc->GetActiveRoute();
    const std::vector<std::string> before = Names(route);
    // The SID's fixes lie in the climb, not the cruise segment.
    const std::string climbFix = before[2];
    // Guards the premise: if this fix were in cruise, a refused jump would prove something else.
    ASSERT_NE(route.GetWayPoint(2)->GetPhase(), POF_CRUISE);
    EXPECT_FALSE(fmc->JumpTo(climbFix.c_str()));
    EXPECT_FALSE(fmc->JumpTo("NOSUCH"));
    EXPECT_EQ(Names(route), before);
}

// After the jump the waypoint before the target becomes slot 0, and its predicted fuel becomes the
// fuel on board.
TEST_F(ScenarioFileTest, JumpToTheFirstCruiseWaypointSequencesUpToIt)
{
    BuildPlan(fmc->GetActiveRoute(), fmc->GetActiveData());
    CRouteManager& route = fmc->GetActiveRoute();
    int cruise = -1;
    // The search starts at slot 1 because the test also needs the waypoint before the target. If
    // the plan has no cruise waypoint, KONAN is made one.
    for (int i = 1; i < route.GetNumberOfWayPoints() && cruise < 0; ++i)
        if (route.GetWayPoint(i)->GetPhase() == POF_CRUISE)
            cruise = i;
    if (cruise < 0)
        route.GetWayPoint(route.FindWaypointByName("KONAN"))->SetPhase(POF_CRUISE);
    const int slot = cruise > 0 ? cruise : route.FindWaypointByName("KONAN");
    // Both names are copied into strings, since the jump shifts the slots they are read from.
    const std::string name = route.GetWayPoint(slot)->GetName();
    const std::string before = route.GetWayPoint(slot - 1)->GetName();
    route.GetWayPoint(slot - 1)->SetPredFuel(4000.0);
    fmc->GetActiveData().Zfw = 60000.0;
    ASSERT_TRUE(fmc->JumpTo(name.c_str()));
    EXPECT_STREQ(route.GetWayPoint(0)->GetName(), before.c_str());
    EXPECT_NEAR(fmc->GetFuelOnBoard(), 4000.0, 1e-6);
}

TEST_F(ScenarioFileTest, QueriesAnswerNeutrallyWithoutAPlan)
{
    EXPECT_EQ(fmc->GetActiveWayPoint(0), nullptr);
    EXPECT_EQ(fmc->GetActiveWayPoint(-1), nullptr);
    EXPECT_EQ(fmc->GetTopOfDescentSlot(), 0);
    TopOfDescentData tod{};
    EXPECT_FALSE(fmc->GetTopOfDescentData(tod));
    EXPECT_FALSE(fmc->JumpToTod());
    EXPECT_STREQ(fmc->GetDepartureRunwayText(), "----");
    CWayPoint out;
    // A null target is passed here on purpose: the call must return false without a plan.
    EXPECT_FALSE(fmc->CopyDepartureWayPoint(0, nullptr));

    BuildPlan(fmc->GetActiveRoute(), fmc->GetActiveData());
    CWayPoint* a = fmc->GetActiveWayPoint(0);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->GetName(), "EGLL");
    CWayPoint* b = fmc->GetActiveWayPoint(1);
    EXPECT_EQ(a, b); // one scratch waypoint: the second call overwrites the first
    // Reads through the first pointer again, which now shows slot 1 instead of the origin.
    EXPECT_STRNE(a->GetName(), "EGLL");
    // Slot 1 belongs to the departure, so the same slot is copied as a departure waypoint but
    // refused as an arrival one.
    EXPECT_TRUE(fmc->CopyDepartureWayPoint(1, &out));
    EXPECT_FALSE(fmc->CopyArrivalWayPoint(1, &out));
}

TEST_F(ScenarioFileTest, DebugPagesShowWhenSelected)
{
    auto line = [&](uint32_t n) { return sim->GetText(DebugScreenLines[n]); };
    sim->Set(DataScreenPage, uint16_t{27});
    // Sub-page 11 is beyond the last one: the frame shows page 0 and writes 0 back to the
    // selector.
    sim->Set(DataScreenSubPage, uint16_t{11});
    Frames(1);
    EXPECT_EQ(line(0), "       FMGS 0 ");
    EXPECT_EQ(sim->Get(DataScreenSubPage), 0);
    EXPECT_EQ(line(10), "TO WPT ...INVALID");

    sim->Set(DataScreenSubPage, uint16_t{1});
    // No phase has the number 77, so the line must fall back to UNK; phase 4 then shows as CRZ.
    sim->Set(FmgsPhase, 77);
    Frames(1);
    EXPECT_EQ(line(0), "       FMGS 1 ");
    EXPECT_EQ(line(2), "Phase Of Flight ... UNK"); // the line's 23 characters
    sim->Set(FmgsPhase, 4);
    Frames(1);
    EXPECT_EQ(line(2), "Phase Of Flight ... CRZ");

    // Another model's page: nothing written.
    sim->Set(DataScreenPage, uint16_t{28});
    // The marker text must outlast a frame, which shows that the computer leaves the lines alone
    // while page 28 is selected.
    sim->SetText(DebugScreenLines[0], "OTHER");
    Frames(1);
    EXPECT_EQ(line(0), "OTHER");
}

} // namespace
