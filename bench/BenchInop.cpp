// The inoperative-systems list as the models keep it every step: some forty
// systems report their units (all serviceable but a few, whose entries stay
// listed), a failed system is added and kept, and a recovered one removed.
#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/InopSystem.h"
#include "foundation/SimBlock.h"

namespace {

constexpr int kSystems = 40;

// One step of every model's list keeping; systems 5, 17 and 30 have a failed
// unit, and the list holds a few single entries besides.
void OneStep(InopSystem& list, int step)
{
    for (int s = 0; s < kSystems; ++s) {
        const bool failed = s == 5 || s == 17 || s == 30;
        list.SetInopUnits(!failed, true, true, "SYS", 1000 + 4 * s);
    }
    for (int k = 0; k < 20; ++k)
        list.RemoveInopEntry(5000 + k);
    list.AddInopEntry("FCU 1", 6000);
    list.AddInopEntry("FMGC 2", 6001);
    if (step % 100 == 0)
        list.RemoveInopEntry(6001);
    list.UpdateWarningLatches();
}

void BM_InopListStep(benchmark::State& state)
{
    InopSystem::ResetForTests();
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    InopSystem list(sim.get());
    int step = 0;
    for (auto _ : state) {
        OneStep(list, step++);
        benchmark::ClobberMemory();
    }
    state.counters["calls"] = kSystems + 20 + 2 + 1;
    InopSystem::ResetForTests();
}
BENCHMARK(BM_InopListStep)->Unit(benchmark::kNanosecond);

} // namespace
