// Both MCDU sides of one computer on an active and a secondary plan, with the readers of their screens.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/McduCodePrinters.h"
#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "performance/PerformanceManager.h"
#include "simdata/McduFields.h"

struct McduPageFixture : ::testing::Test {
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

    // Binds a plan to its shared record and performance manager; with a
    // folder named, the plan first reads that navigation data.
    void BindPlan(FmcSharedData& data, RoutePerfInterface& perf, CRouteManager& r, CPerformanceManager& p,
                  const std::string& navData = "")
    {
        ResetFmcSharedData(data);
        data.HelpBuffer = &help;
        if (!navData.empty()) {
            ASSERT_TRUE(r.ReadNavDataBase(navData.c_str())) << r.GetErrorText();
            ASSERT_TRUE(r.ReadFixDataBase((navData + "/FixData.dat").c_str())) << r.GetErrorText();
        }
        ASSERT_TRUE(r.InitialiseRouteManagement({&data, &perf}));
        r.SetPerformanceManagerPtr(&p);
        ASSERT_TRUE(p.Initialise({&r, &perf, &data}));
        p.SetA320Constants();
    }

    // Both sides afresh, each with its own set of the pages, on the bound plans.
    template <class PageSet> void MakeSides()
    {
        for (int side = 0; side < 2; ++side) {
            managers[side] = std::make_unique<CMcduManagement>();
            CMcduManagement& m = *managers[side];
            m.AdoptPageGroup(std::make_unique<PageSet>());
            m.SetFmcSharedData(shared.get());
            m.SetSecFmcSharedData(secShared.get());
            ASSERT_TRUE(m.InitialiseSecFltPlan(secRoute.get(), secPerformance.get()));
            m.SetInputRecord(side, &Input(side));
            ASSERT_TRUE(m.InitialiseMcduManager(sim.get(), route.get(), performance.get(), side));
            m.SetA320Type(13);
        }
    }

    static int DatabaseIndex(CRouteManager& r, const char* ident)
    {
        int found[50];
        r.GetWayPointManager().FindByIdent(ident, found, 50);
        return found[0];
    }

    McduInputRecord& Input(int side) { return sim->Record(McduInputRecords[static_cast<uint32_t>(side)]); }
    McduScreenRecord& Screen(int side) { return sim->Record(McduScreenRecords[static_cast<uint32_t>(side)]); }

    void Idle(int side = 0)
    {
        Input(side).LineKey = ToUnderlying(McduKey::kNone);
        Input(side).PageKey = ToUnderlying(McduFunctionKey::kNone);
        managers[side]->McduUpdate();
    }
    McduPageId Page(int side = 0) { return managers[side]->GetCurrentPage(); }

    static std::string Cells(const McduCell* cells, int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += cells[i].Char ? cells[i].Char : ' ';
        return s;
    }
    // The text without the blanks before it and the characters of tail after it.
    static std::string Trimmed(const std::string& t, const char* tail)
    {
        const size_t first = t.find_first_not_of(' ');
        const size_t last = t.find_last_not_of(tail);
        return first == std::string::npos ? "" : t.substr(first, last - first + 1);
    }
    std::string Title(int side = 0) { return Cells(Screen(side).Title, 24); }
    // The title without the blanks around it.
    std::string TitleText(int side = 0) { return Trimmed(Title(side), " "); }
    std::string Data(int row, int side = 0) { return Cells(Screen(side).DataLines[row].Cells, 24); }
    std::string Label(int row, int side = 0) { return Cells(Screen(side).LabelLines[row].Cells, 24); }
    uint8_t DataColour(int row, int column, int side = 0)
    {
        return Screen(side).DataLines[row].Cells[column].Attribute & 0x1c;
    }

    // The message the last entry asked for through the side's type-1 request
    // or message slot, both then cleared; false when it asked for none. Both
    // range texts raise the side's one out-of-range request.
    bool TakeEntryMessage(int side, std::string& text)
    {
        FmcType1Request& request = shared->Type1Requests[side];
        FmcMessageSlot& slot = shared->MessageSlot[side];
        bool asked = true;
        if (request.FormatError)
            text = "FORMAT ERROR";
        else if (request.EntryOutOfRange)
            text = "OUT OF RANGE";
        else if (request.TextMessage)
            text = request.Text;
        else if (slot.New)
            text = slot.Text;
        else
            asked = false;
        request = FmcType1Request{};
        slot = FmcMessageSlot{};
        return asked;
    }
    // The message the last entry left ("" none), then cleared.
    std::string Message(int side = 0)
    {
        std::string text;
        TakeEntryMessage(side, text);
        return text;
    }
    std::string Help()
    {
        std::string text = help.NewText ? help.Text : "";
        help = FmcHelpBuffer{};
        return text;
    }

    static std::vector<std::string> Plan(CRouteManager& r)
    {
        std::vector<std::string> names;
        for (int i = 0; i < r.GetNumberOfWayPoints(); ++i)
            names.push_back(r.GetWayPoint(i)->GetName());
        return names;
    }
};
