// Steps per second of the whole aircraft model (stand-ins where a subsystem
// is not built yet), and of one whole executive step around it (environment,
// aircraft model, simulation manager, running state), headless.
#include <benchmark/benchmark.h>

#include <memory>

#include "flightmodel/SimFields.h"
#include "foundation/SimFields.h"
#include "trainer/A320AircraftModel.h"
#include "trainer/SimExecutive.h"
#include "trainer/SimManager.h"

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

static void BM_ExecutiveStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(HandshakeStarted, uint8_t{1});
    sim->Set(HandshakeInitialised, uint8_t{1});
    SimExecutive executive;
    executive.Attach(sim.get());
    executive.GetAircraftModel().Create(sim.get());
    executive.GetEnvironment().Initialise(sim.get());
    SimManager manager(sim.get());
    executive.SetSimManager(&manager);
    sim->Set(SimulationMode, static_cast<int32_t>(state.range(0)));
    // Past the steps before the simulation proper.
    while (executive.GetStepCounter() < SimExecutive::kFirstModelStep)
        executive.Step(executive.GetStepPeriod());
    for (auto _ : state) {
        executive.Step(executive.GetStepPeriod());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ExecutiveStep)->Arg(1)->Arg(2);
