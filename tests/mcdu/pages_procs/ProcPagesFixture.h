// Both MCDU sides with the DEPARTURES and ARRIVAL pages on a plan of the navigation data and its procedure files.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/McduPageFixture.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/pages_procs/ProcPageSet.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"

// Sets up the ground the procedure page tests stand on. The airport and runway tables are read
// once per suite, then SetUp resets the simulator fields and the static page state before every
// test and binds an active and a secondary plan ahead of building the pages. A test calls
// BuildPlan first, then Show to enter a page, then Press to send a key, and reads the screen
// record left by the last update. Tests that write straight into the shared data do it before the
// next Show, Press or Idle, because the screen changes only with an update.
struct ProcPagesFixture : McduPageFixture {
    static constexpr McduPageId kOtherPage = McduPageId::kFlightPlan;
    static inline const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";
    static inline const std::string kFixtures = std::string(KESTRO_FIXTURES_DIR) + "/procs";

    // Runs once before the first SetUp of the suite. Both managers are locals that end with this
    // function, so the tests rely on the tables they read outliving them.
    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((kNavData + "/PSSAPT.dat").c_str()));
        // The runway table is read once per program: the made-up airports sit beside EGLL and LFPG.
        CRunwayManager runways;
        ASSERT_TRUE(runways.ReadDataBase((kFixtures + "/Runways.dat").c_str()));
    }

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        sim->SetText(NavDataFolder, kNavData.c_str());
        sim->SetText(SidFile, (kNavData + "/SID.dat").c_str());
        // STAR procedures come from the test fixtures, while SID and MAPP come from the navigation
        // data, so an expected arrival has to be looked up in the fixture file.
        sim->SetText(StarFile, (kFixtures + "/STAR.dat").c_str());
        sim->SetText(MappFile, (kNavData + "/MAPP.dat").c_str());
        // This reset and the next are static calls: the state behind them belongs to no fixture
        // object, so it would carry over from one test to the next.
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        BindPlan(*shared, routePerf, *route, *performance, kNavData);
        BindPlan(*secShared, secRoutePerf, *secRoute, *secPerformance, kNavData);
        secRoute->SetSecondaryPlan();
        // A failed ASSERT inside MakeSides returns only from MakeSides. The wrapper makes SetUp
        // return as well, and gtest then skips the test body.
        ASSERT_NO_FATAL_FAILURE(MakeSides<CProcPageSet>());
    }

    // ORIGIN, the waypoints, DESTINATION.
    void BuildPlan(const char* origin, const char* destination, std::vector<const char*> points,
                   CRouteManager* r = nullptr)
    {
        CRouteManager& plan = r ? *r : *route;
        // A null r selects the active route and its data. Only the secondary route's own pointer
        // selects secShared.
        FmcSharedData& data = r == secRoute.get() ? *secShared : *shared;
        CopyText(data.OriginIcao, origin, sizeof data.OriginIcao);
        CopyText(data.DestinationIcao, destination, sizeof data.DestinationIcao);
        FormatText(data.FromTo.Text, sizeof data.FromTo.Text, "%s/%s", origin, destination);
        data.FromTo.Entered = true;
        plan.AddOriginWayPoint(origin);
        plan.SetOriginEntered();
        plan.AddDestinationWayPoint(destination);
        // The origin holds slot 0, so the points start at 1 and push the destination back: DVR and
        // KONAN take slots 1 and 2. A point that can't be inserted ends the function before
        // UpdateAllWayPoints.
        int slot = 1;
        for (const char* p : points)
            ASSERT_GE(plan.InsertWayPoint(slot++, DatabaseIndex(plan, p)), 0) << p;
        plan.UpdateAllWayPoints();
    }

    // The cast is unchecked and holds because SetUp built page group 0 as a CProcPageSet.
    CProcPageSet& Pages(int side = 0) { return static_cast<CProcPageSet&>(*managers[side]->GetPageGroup(0)); }

    // Shows a page entered from another page, on a clean screen.
    void Show(McduPageId page, int side = 0)
    {
        managers[side]->SetCurrentPage(kOtherPage);
        Idle(side);
        managers[side]->SetCurrentPage(page);
        Idle(side);
        // The first update after the page change enters the page. The record is then emptied and
        // drawn once more, so text left by the previous page can't satisfy an expectation.
        Screen(side) = McduScreenRecord{};
        Idle(side);
    }
    // A key for one update; returns the page that update chose. The screen then shows that page afresh.
    McduPageId Press(McduKey key, int side = 0, const char* scratchpad = "")
    {
        CopyText(Input(side).Scratchpad, scratchpad, sizeof Input(side).Scratchpad);
        Input(side).LineKey = ToUnderlying(key);
        managers[side]->McduUpdate();
        // Read before the extra Idle below, so the result is the choice made by the key's own
        // update.
        const McduPageId chosen = managers[side]->GetCurrentPage();
        Input(side).Scratchpad[0] = '\0';
        Screen(side) = McduScreenRecord{};
        Idle(side);
        return chosen;
    }

    static std::vector<int> Types(CRouteManager& r)
    {
        std::vector<int> types;
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            types.push_back(r.GetWayPoint(i)->GetType());
        return types;
    }
    // Joins with single spaces: EGLL and DVR give "EGLL DVR", and an empty list gives an empty
    // string.
    static std::string Joined(const std::vector<std::string>& v)
    {
        std::string s;
        for (const std::string& x : v)
            s += (s.empty() ? "" : " ") + x;
        return s;
    }
};
