// Both MCDU sides with the PERF, INIT B and FUEL PRED pages on a bound active and secondary plan.
#pragma once

#include <gtest/gtest.h>

#include "common/McduPageFixture.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "mcdu/pages_perf/PerfPageSet.h"

struct PerfPagesFixture : McduPageFixture {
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
        ASSERT_NO_FATAL_FAILURE(MakeSides<CPerfPageSet>());
    }

    FmcSharedData& Shared() { return *shared; }
    PerfPageData& Perf() { return shared->PerfPages; }

    // Shows a page from a clean screen, entered from another page.
    void Show(McduPageId page, int side = 0)
    {
        Screen(side) = McduScreenRecord{};
        managers[side]->SetCurrentPage(page);
        Idle(side);
        Idle(side);
    }
    void Type(const char* text, int side = 0) { CopyText(Input(side).Scratchpad, text, sizeof Input(side).Scratchpad); }
    // A key pressed for one update with the scratchpad, then released with it
    // cleared; returns the page the key's update chose.
    McduPageId Press(McduKey key, const char* text = "", int side = 0)
    {
        Type(text, side);
        Input(side).LineKey = ToUnderlying(key);
        managers[side]->McduUpdate();
        const McduPageId chosen = Page(side);
        Type("", side);
        Idle(side);
        return chosen;
    }
    // Both plans are in the phase, as the computer copies it into both records.
    // Also a raw value outside the phases, as the block may hold one.
    void SetPhase(int phase)
    {
        shared->FmsInputs.PhaseOfFlight = phase;
        secShared->FmsInputs.PhaseOfFlight = phase;
    }
    void SetPhase(FmgsPof phase) { SetPhase(ToUnderlying(phase)); }
    McduPageId PressPageKey(McduFunctionKey key, int side = 0)
    {
        Input(side).PageKey = ToUnderlying(key);
        managers[side]->McduUpdate();
        Idle(side);
        return managers[side]->GetCurrentPage();
    }

    void ClearMessage(int side = 0)
    {
        Message(side);
        Help();
    }
};
