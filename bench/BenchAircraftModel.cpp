// Steps per second of the whole aircraft model (stand-ins where a subsystem
// is not built yet), headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "foundation/SimFields.h"
#include "trainer/A320AircraftModel.h"

static void BM_AircraftModelStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    A320AircraftModel model;
    model.Create(sim.get());
    sim->Set(SimulationMode, static_cast<int32_t>(state.range(0)));
    for (auto _ : state) {
        model.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
// Mode 1: normal running; mode 2: trimming, with the flight-model chain.
BENCHMARK(BM_AircraftModelStep)->Arg(1)->Arg(2);
