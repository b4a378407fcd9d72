// Flight management computer: one frame in each of the six round-robin slots with an EGLL-LFPG plan of about 100
// waypoints.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/FmcOnPlan.h"

namespace {

using bench_fmc::FmcOnPlan;
using bench_fmc::kDt;

// One frame whose round-robin slot is the argument; the other frames of the
// cycle run untimed.
void BM_FmcFrameInSlot(benchmark::State& state)
{
    static FmcOnPlan plan;
    const int slot = static_cast<int>(state.range(0));
    for (auto _ : state) {
        while ((plan.fmc->GetSlot() + 1) % CDualFmc::kSlots != slot)
            plan.fmc->FmcUpdate(kDt);
        const auto start = std::chrono::steady_clock::now();
        plan.fmc->FmcUpdate(kDt);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["waypoints"] = plan.fmc->GetActiveRoute().GetNumberOfWayPoints();
}
BENCHMARK(BM_FmcFrameInSlot)->DenseRange(0, 5)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
