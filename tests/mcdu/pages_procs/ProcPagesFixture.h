// Both MCDU sides with the DEPARTURES and ARRIVAL pages on a plan of the navigation data and its procedure files.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "mcdu/SimFields.h"
#include "mcdu/pages_procs/ProcPageSet.h"
#include "navdb/AirportManager.h"
#include "navdb/RunwayManager.h"
#include "performance/PerformanceManager.h"

struct ProcPagesFixture : ::testing::Test {
    static constexpr int kOtherPage = 26; // F-PLN
    static inline const std::string kNavData = std::string(KESTRO_DATA_DIR) + "/NavData";
    static inline const std::string kFixtures = std::string(KESTRO_FIXTURES_DIR) + "/procs";

    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    std::unique_ptr<FmcSharedData> secShared = std::make_unique<FmcSharedData>();
    FmcHelpBuffer help{};
    RoutePerfInterface routePerf{};
    RoutePerfInterface secRoutePerf{};
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CRouteManager> secRoute = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> performance = std::make_unique<CPerformanceManager>();
    std::unique_ptr<CPerformanceManager> secPerformance = std::make_unique<CPerformanceManager>();
    std::unique_ptr<CMcduManagement> managers[2];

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
        sim->SetText(StarFile, (kFixtures + "/STAR.dat").c_str());
        sim->SetText(MappFile, (kNavData + "/MAPP.dat").c_str());
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        BindPlan(*shared, routePerf, *route, *performance);
        BindPlan(*secShared, secRoutePerf, *secRoute, *secPerformance);
        secRoute->SetSecondaryPlan();
        for (int side = 0; side < 2; ++side) {
            managers[side] = std::make_unique<CMcduManagement>();
            CMcduManagement& m = *managers[side];
            m.AdoptPageGroup(std::make_unique<CProcPageSet>());
            m.SetFmcSharedData(shared.get());
            m.SetSecFmcSharedData(secShared.get());
            ASSERT_TRUE(m.InitialiseSecFltPlan(secRoute.get(), secPerformance.get()));
            m.SetInputRecord(side, &Input(side));
            ASSERT_TRUE(m.InitialiseMcduManager(sim.get(), route.get(), performance.get(), side));
            m.SetA320Type(13);
        }
    }

    void BindPlan(FmcSharedData& data, RoutePerfInterface& perf, CRouteManager& r, CPerformanceManager& p)
    {
        ResetFmcSharedData(data);
        data.HelpBuffer = &help;
        ASSERT_TRUE(r.ReadNavDataBase(kNavData.c_str())) << r.GetErrorText();
        ASSERT_TRUE(r.ReadFixDataBase((kNavData + "/FixData.dat").c_str())) << r.GetErrorText();
        ASSERT_TRUE(r.InitialiseRouteManagement({&data, &perf}));
        r.SetPerformanceManagerPtr(&p);
        ASSERT_TRUE(p.Initialise({&r, &perf, &data}));
        p.SetA320Constants();
    }

    static int DatabaseIndex(CRouteManager& r, const char* ident)
    {
        int found[50];
        r.GetWayPointManager().FindByIdent(ident, found, 50);
        return found[0];
    }
    // ORIGIN, the waypoints, DESTINATION.
    void BuildPlan(const char* origin, const char* destination, std::vector<const char*> points,
                   CRouteManager* r = nullptr)
    {
        CRouteManager& plan = r ? *r : *route;
        FmcSharedData& data = r == secRoute.get() ? *secShared : *shared;
        CopyText(data.OriginIcao, origin, sizeof data.OriginIcao);
        CopyText(data.DestinationIcao, destination, sizeof data.DestinationIcao);
        data.FromTo.Entered = true;
        plan.AddOriginWayPoint(origin);
        plan.SetOriginEntered();
        plan.AddDestinationWayPoint(destination);
        int slot = 1;
        for (const char* p : points)
            ASSERT_GE(plan.InsertWayPoint(slot++, DatabaseIndex(plan, p)), 0) << p;
        plan.UpdateAllWayPoints();
    }

    CProcPageSet& Pages(int side = 0) { return static_cast<CProcPageSet&>(*managers[side]->GetPageGroup(0)); }
    McduInputRecord& Input(int side) { return sim->Record(McduInputRecords[static_cast<uint32_t>(side)]); }
    McduScreenRecord& Screen(int side) { return sim->Record(McduScreenRecords[static_cast<uint32_t>(side)]); }

    void Idle(int side = 0)
    {
        Input(side).LineKey = 0;
        Input(side).PageKey = 0;
        managers[side]->McduUpdate();
    }
    // Shows a page entered from another page, on a clean screen.
    void Show(int page, int side = 0)
    {
        managers[side]->SetCurrentPage(kOtherPage);
        Idle(side);
        managers[side]->SetCurrentPage(page);
        Idle(side);
        Screen(side) = McduScreenRecord{};
        Idle(side);
    }
    // A key for one update; returns the page that update chose. The screen then shows that page afresh.
    int Press(int key, int side = 0)
    {
        Input(side).LineKey = key;
        managers[side]->McduUpdate();
        const int chosen = managers[side]->GetCurrentPage();
        Screen(side) = McduScreenRecord{};
        Idle(side);
        return chosen;
    }
    int Page(int side = 0) { return managers[side]->GetCurrentPage(); }

    static std::string Cells(const McduCell* cells, int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += cells[i].Char ? cells[i].Char : ' ';
        return s;
    }
    std::string Title(int side = 0) { return Cells(Screen(side).Title, 24); }
    std::string Data(int row, int side = 0) { return Cells(Screen(side).DataLines[row].Cells, 24); }
    std::string Label(int row, int side = 0) { return Cells(Screen(side).LabelLines[row].Cells, 24); }
    uint8_t DataColour(int row, int column, int side = 0)
    {
        return Screen(side).DataLines[row].Cells[column].Attribute & 0x1c;
    }
    static std::vector<std::string> Plan(CRouteManager& r)
    {
        std::vector<std::string> names;
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            names.push_back(r.GetWayPoint(i)->GetName());
        return names;
    }
    static std::vector<int> Types(CRouteManager& r)
    {
        std::vector<int> types;
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            types.push_back(r.GetWayPoint(i)->GetType());
        return types;
    }
    static std::string Joined(const std::vector<std::string>& v)
    {
        std::string s;
        for (const std::string& x : v)
            s += (s.empty() ? "" : " ") + x;
        return s;
    }
};
