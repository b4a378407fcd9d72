// One update of an MCDU side with a page shown, as the computer runs it every
// frame: keys in, the page's text into the side's screen record, the message
// out. The computer powered on the ground at EGLL with an EGLL-LFPG plan of
// about 100 waypoints; no key is pressed, so each update redraws the page.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/FmcOnPlan.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "mcdu/McduManagement.h"
#include "navdb/AirportManager.h"
#include "simdata/FmgcFields.h"
#include "simulation/FmcComposition.h"

namespace {

using bench_fmc::FmcOnPlan;
using bench_fmc::kDt;

struct McduOnPlan {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    ComposedFmc composed;

    McduOnPlan()
    {
        sim->Clear();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(NavDataFolder, folder.c_str());
        sim->SetText(FixFile, (folder + "/FixData.dat").c_str());
        AirportManager airports;
        airports.ReadDataBase((folder + "/PSSAPT.dat").c_str());
        composed = ComposeDualFmc(sim.get());
        composed.fmc->SetAircraftType(13);
        FmsInputBlock& in = sim->Record(FmsInputs);
        in.Fms1Powered = in.Fms2Powered = 1;
        in.LeftMcduSupply = in.RightMcduSupply = in.McduDisplaySupply = 1;
        in.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
        in.PresentLatitude = 51.4775;
        in.PresentLongitude = -0.4614;
        in.ClockTime = 36000;
        sim->Set(FmgsPhase, ToUnderlying(FmgsPof::Preflight));
        for (int i = 0; i < 30; ++i)
            composed.fmc->FmcUpdate(kDt);
        FmcOnPlan::BuildEgllLfpgPlan(composed.fmc->GetActiveRoute());
        for (int i = 0; i < 6 * 120; ++i)
            composed.fmc->FmcUpdate(kDt);
    }

    // Both sides show the page; the computer runs a few frames so that the
    // page is past its first update.
    void Show(McduPageId page)
    {
        for (CMcduManagement* side : composed.mcdu)
            side->SetCurrentPage(page);
        for (int i = 0; i < 12; ++i)
            composed.fmc->FmcUpdate(kDt);
    }
};

// Arg: the page id shown (0 A/C STATUS, 2 INIT A, 4 PROG, 19 PERF CLB,
// 20 PERF CRZ, 23 RAD NAV, 26 F-PLN, 42 FUEL PRED, 17 INIT B).
void BM_McduSideUpdate(benchmark::State& state)
{
    static McduOnPlan plan;
    const auto page = static_cast<McduPageId>(state.range(0));
    plan.Show(page);
    CMcduManagement& side = *plan.composed.mcdu[0];
    for (auto _ : state) {
        side.McduUpdate();
        benchmark::ClobberMemory();
    }
    if (side.GetCurrentPage() != page)
        state.SkipWithError("the page did not stay shown");
}
BENCHMARK(BM_McduSideUpdate)
    ->Arg(ToUnderlying(McduPageId::kAcStatus))
    ->Arg(ToUnderlying(McduPageId::kInitA))
    ->Arg(ToUnderlying(McduPageId::kInitB))
    ->Arg(ToUnderlying(McduPageId::kProgress))
    ->Arg(ToUnderlying(McduPageId::kPerfClimb))
    ->Arg(ToUnderlying(McduPageId::kPerfCruise))
    ->Arg(ToUnderlying(McduPageId::kRadioNav))
    ->Arg(ToUnderlying(McduPageId::kFlightPlan))
    ->Arg(ToUnderlying(McduPageId::kFuelPred))
    ->Unit(benchmark::kMicrosecond);

} // namespace
