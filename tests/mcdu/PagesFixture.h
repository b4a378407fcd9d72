// Both MCDU sides of one computer, driven through their key records and read from their screen records.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/McduCodePrinters.h"
#include "flightplan/RouteManager.h"
#include "fmgc_messages/Messages.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduManagement.h"
#include "performance/PerformanceManager.h"
#include "simdata/McduFields.h"

struct PagesFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    FmcHelpBuffer help{};
    CRouteManager route;
    CPerformanceManager performance;
    // Built afresh by every SetUp, so a page's first update can be run again.
    std::unique_ptr<CMcduManagement> managers[2];

    void SetUp() override
    {
        sim->Clear();
        sim->Set(OptUnitsKg, uint8_t{1});
        CMessages::ResetMessageTable();
        CMcduBasePage::ResetSharedValues();
        ResetFmcSharedData(*shared);
        shared->HelpBuffer = &help;
        for (int side = 0; side < 2; ++side) {
            managers[side] = std::make_unique<CMcduManagement>();
            managers[side]->SetFmcSharedData(shared.get());
            managers[side]->SetInputRecord(side, &Input(side));
            ASSERT_TRUE(managers[side]->InitialiseMcduManager(sim.get(), &route, &performance, side));
        }
        managers[0]->SetA320Type(13);
    }

    McduInputRecord& Input(int side) { return sim->Record(McduInputRecords[static_cast<uint32_t>(side)]); }
    McduScreenRecord& Screen(int side) { return sim->Record(McduScreenRecords[static_cast<uint32_t>(side)]); }

    // One update of the side with nothing pressed.
    void Idle(int side)
    {
        Input(side).LineKey = ToUnderlying(McduKey::kNone);
        Input(side).PageKey = ToUnderlying(McduFunctionKey::kNone);
        managers[side]->McduUpdate();
    }
    // Shows a page from a clean screen, as after a function key.
    void Show(int side, McduPageId page)
    {
        Screen(side) = McduScreenRecord{};
        managers[side]->SetCurrentPage(page);
        Idle(side);
        Idle(side);
    }
    // A line or arrow key pressed for one update and released.
    McduPageId Press(int side, McduKey key)
    {
        Input(side).LineKey = ToUnderlying(key);
        managers[side]->McduUpdate();
        Idle(side);
        return managers[side]->GetCurrentPage();
    }
    McduPageId PressPageKey(int side, McduFunctionKey key)
    {
        Input(side).PageKey = ToUnderlying(key);
        managers[side]->McduUpdate();
        Idle(side);
        return managers[side]->GetCurrentPage();
    }

    // Unwritten cells read as blanks, as the screen shows them.
    static std::string Cells(const McduCell* cells, int count)
    {
        std::string s;
        for (int i = 0; i < count; ++i)
            s += cells[i].Char ? cells[i].Char : ' ';
        return s;
    }
    std::string Title(int side) { return Cells(Screen(side).Title, 24); }
    std::string Data(int side, int row) { return Cells(Screen(side).DataLines[row].Cells, 24); }
    std::string Label(int side, int row) { return Cells(Screen(side).LabelLines[row].Cells, 24); }
    uint8_t DataColour(int side, int row, int column)
    {
        return Screen(side).DataLines[row].Cells[column].Attribute & 0x1c;
    }
};
