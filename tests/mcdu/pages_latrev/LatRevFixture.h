// Both MCDU sides with the lateral-revision pages on an EGLL-DVR-KONAN-LFPG plan of the test navigation data.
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
#include "mcdu/pages_latrev/LatRevPageSet.h"
#include "navdb/AirportManager.h"
#include "performance/PerformanceManager.h"

struct LatRevFixture : ::testing::Test {
    static inline const std::string kNavData = std::string(KESTRO_FIXTURES_DIR) + "/latrev";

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
    char lastMessage[25]{}; // the screen's message when Press cleared the screen

    static void SetUpTestSuite()
    {
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
    }

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        sim->SetText(NavDataFolder, kNavData.c_str());
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        BindPlan(*shared, routePerf, *route, *performance);
        BindPlan(*secShared, secRoutePerf, *secRoute, *secPerformance);
        secRoute->SetSecondaryPlan();
        for (int side = 0; side < 2; ++side) {
            managers[side] = std::make_unique<CMcduManagement>();
            CMcduManagement& m = *managers[side];
            m.AdoptPageGroup(std::make_unique<CLatRevPageSet>());
            m.SetFmcSharedData(shared.get());
            m.SetSecFmcSharedData(secShared.get());
            ASSERT_TRUE(m.InitialiseSecFltPlan(secRoute.get(), secPerformance.get()));
            m.SetInputRecord(side, &Input(side));
            ASSERT_TRUE(m.InitialiseMcduManager(sim.get(), route.get(), performance.get(), side));
            m.SetA320Type(13);
        }
        BuildPlan(*route);
        BuildPlan(*secRoute);
        // The aircraft at the origin, heading east, its position and track valid.
        PlaceAircraft(51.4775, -0.4614, 90.0);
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
    void BuildPlan(CRouteManager& r)
    {
        r.AddOriginWayPoint("EGLL");
        r.AddDestinationWayPoint("LFPG");
        ASSERT_GE(r.InsertWayPoint(1, DatabaseIndex(r, "DVR")), 0);
        ASSERT_GE(r.InsertWayPoint(2, DatabaseIndex(r, "KONAN")), 0);
        r.UpdateAllWayPoints();
    }
    void PlaceAircraft(double latitude, double longitude, double track)
    {
        for (FmcSharedData* data : {shared.get(), secShared.get()}) {
            FmsInputBlock& in = data->FmsInputs;
            in.PresentLatitude = latitude;
            in.PresentLongitude = longitude;
            in.Irs[0].InNavigation = 1;
            in.Irs[0].TrackValid = 1;
            in.Irs[0].Track = static_cast<float>(track);
            data->Track = track;
        }
    }

    CLatRevPageSet& Pages(int side = 0) { return static_cast<CLatRevPageSet&>(*managers[side]->GetPageGroup(0)); }
    McduInputRecord& Input(int side) { return sim->Record(McduInputRecords[static_cast<uint32_t>(side)]); }
    McduScreenRecord& Screen(int side) { return sim->Record(McduScreenRecords[static_cast<uint32_t>(side)]); }

    void Idle(int side = 0)
    {
        Input(side).LineKey = 0;
        Input(side).PageKey = 0;
        managers[side]->McduUpdate();
    }
    // Shows a page from a clean screen, entered from another page.
    void Show(int page, int side = 0)
    {
        managers[side]->SetCurrentPage(page);
        Idle(side);
        Screen(side) = McduScreenRecord{};
        Idle(side);
    }
    // A key pressed for one update with the scratchpad; returns the page
    // the key's update chose. The screen then shows that page afresh.
    int Press(int key, const char* text = "", int side = 0)
    {
        CopyText(Input(side).Scratchpad, text, sizeof Input(side).Scratchpad);
        Input(side).LineKey = key;
        managers[side]->McduUpdate();
        const int chosen = managers[side]->GetCurrentPage();
        Input(side).Scratchpad[0] = '\0';
        CopyText(lastMessage, Screen(side).MessageText, sizeof lastMessage);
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
    std::string TitleText(int side = 0)
    {
        const std::string t = Title(side);
        const size_t first = t.find_first_not_of(' ');
        const size_t last = t.find_last_not_of(" {}");
        return first == std::string::npos ? "" : t.substr(first, last - first + 1);
    }
    std::string Data(int row, int side = 0) { return Cells(Screen(side).DataLines[row].Cells, 24); }
    std::string Label(int row, int side = 0) { return Cells(Screen(side).LabelLines[row].Cells, 24); }
    uint8_t DataColour(int row, int column, int side = 0)
    {
        return Screen(side).DataLines[row].Cells[column].Attribute & 0x1c;
    }
    // The message the last entry left ("" none), then cleared.
    std::string Message(int side = 0)
    {
        FmcType1Request& request = shared->Type1Requests[side];
        FmcMessageSlot& slot = shared->MessageSlot[side];
        std::string text;
        if (request.FormatError)
            text = "FORMAT ERROR";
        else if (request.EntryOutOfRange)
            text = "OUT OF RANGE";
        else if (request.TextMessage)
            text = request.Text;
        else if (slot.New)
            text = slot.Text;
        else if (Screen(side).MessageText[0] != '\0')
            text = Screen(side).MessageText; // taken into the screen record by the last update
        else
            text = lastMessage;
        request = FmcType1Request{};
        slot = FmcMessageSlot{};
        Screen(side).MessageText[0] = '\0';
        lastMessage[0] = '\0';
        return text;
    }
    std::string Help()
    {
        std::string text = help.NewText ? help.Text : "";
        help = FmcHelpBuffer{};
        return text;
    }
    std::vector<std::string> Plan(CRouteManager& r)
    {
        std::vector<std::string> names;
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            names.push_back(r.GetWayPoint(i)->GetName());
        return names;
    }
    int SlotOf(CRouteManager& r, const char* name)
    {
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            if (std::string(r.GetWayPoint(i)->GetName()) == name)
                return i;
        return -1;
    }
};
