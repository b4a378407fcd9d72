// Both MCDU sides with the PERF, INIT B and FUEL PRED pages on a bound active and secondary plan.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "flightplan/RouteManager.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "mcdu/SimFields.h"
#include "mcdu/pages_perf/PerfPageSet.h"
#include "performance/PerformanceManager.h"

struct PerfPagesFixture : ::testing::Test {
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

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        sim->Set(AircraftType, int32_t{13});
        sim->Set(EngineType, int32_t{4});
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        BindPlan(*shared, routePerf, *route, *performance);
        BindPlan(*secShared, secRoutePerf, *secRoute, *secPerformance);
        for (int side = 0; side < 2; ++side) {
            managers[side] = std::make_unique<CMcduManagement>();
            CMcduManagement& m = *managers[side];
            m.AdoptPageGroup(std::make_unique<CPerfPageSet>());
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
        ASSERT_TRUE(r.InitialiseRouteManagement({&data, &perf}));
        r.SetPerformanceManagerPtr(&p);
        ASSERT_TRUE(p.Initialise({&r, &perf, &data}));
        p.SetA320Constants();
    }

    FmcSharedData& Shared() { return *shared; }
    PerfPageData& Perf() { return shared->PerfPages; }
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
        Screen(side) = McduScreenRecord{};
        managers[side]->SetCurrentPage(page);
        Idle(side);
        Idle(side);
    }
    void Type(const char* text, int side = 0) { CopyText(Input(side).Scratchpad, text, sizeof Input(side).Scratchpad); }
    // A key pressed for one update with the scratchpad, then released with it
    // cleared; returns the page the key's update chose.
    int Press(int key, const char* text = "", int side = 0)
    {
        Type(text, side);
        Input(side).LineKey = key;
        managers[side]->McduUpdate();
        const int chosen = Page(side);
        Type("", side);
        Idle(side);
        return chosen;
    }
    // Both plans are in the phase, as the computer copies it into both records.
    void SetPhase(int phase)
    {
        shared->FmsInputs.PhaseOfFlight = phase;
        secShared->FmsInputs.PhaseOfFlight = phase;
    }
    int PressPageKey(int key, int side = 0)
    {
        Input(side).PageKey = key;
        managers[side]->McduUpdate();
        Idle(side);
        return managers[side]->GetCurrentPage();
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
    // The title without the blanks around it.
    std::string TitleText(int side = 0)
    {
        const std::string t = Title(side);
        const size_t first = t.find_first_not_of(' ');
        const size_t last = t.find_last_not_of(' ');
        return first == std::string::npos ? "" : t.substr(first, last - first + 1);
    }
    std::string Data(int row, int side = 0) { return Cells(Screen(side).DataLines[row].Cells, 24); }
    std::string Label(int row, int side = 0) { return Cells(Screen(side).LabelLines[row].Cells, 24); }
    uint8_t DataColour(int row, int column, int side = 0)
    {
        return Screen(side).DataLines[row].Cells[column].Attribute & 0x1c;
    }
    // The message the last entry left ("" none), then cleared: both range
    // texts raise the side's one out-of-range request.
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
        request = FmcType1Request{};
        slot = FmcMessageSlot{};
        return text;
    }
    std::string Help()
    {
        std::string text = help.NewText ? help.Text : "";
        help = FmcHelpBuffer{};
        return text;
    }
    void ClearMessage(int side = 0)
    {
        Message(side);
        Help();
    }
};
