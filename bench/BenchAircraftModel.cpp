// Steps per second of the whole aircraft model (the real flight model,
// stand-ins where a subsystem is not built yet), and of one whole executive
// step around it (environment, aircraft model, simulation manager, running
// state), headless; and the time each row of the step schedule takes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "foundation/SimFields.h"
#include "platform/Clock.h"
#include "simdata/FlightModelFields.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/SimExecutive.h"
#include "simulation/Simulation.h"

// Posts a reposition into the air at 3048 m and 250 kt, as the simulation
// manager does.
static void RepositionInFlight(SimBlock& sim)
{
    const double values[][2] = {{kSetAltitude, 3048.0}, {kSetTrueAirspeed, 128.6}, {kSetHeading, 90.0},
                                {kSetPitch, 0.0},       {kSetRoll, 0.0},           {kSetStabiliser, 0.0}};
    for (const auto& v : values) {
        SimSetValueEntry& entry = sim.Record(SetValueEntries[static_cast<uint32_t>(v[0])]);
        entry.value = v[1];
        entry.flag = 1;
    }
    sim.Set(RepositionFlag, uint8_t{1});
    sim.Set(TrimRequest, uint8_t{1});
}

// One aircraft-model step with the real atmosphere, aerodynamics and
// equations of motion (stand-ins elsewhere). Arg 0: in free flight after a
// trim; arg 1: while trimming, with the flight-model chain.
static void BM_AircraftModelStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(SeaLevelPressure, 101325.0);
    sim->Set(SeaLevelTemperature, 288.15);
    sim->Set(TimeAcceleration, 1.0);
    sim->Set(AircraftType, 10);
    A320AircraftModel model;
    model.Create(sim.get());
    const bool trimming = state.range(0) == 1;
    RepositionInFlight(*sim);
    for (int i = 0; i < 20000 && !trimming && sim->Get(RepositionFlag) != 0; ++i)
        model.Step(1.0 / 60.0);
    for (auto _ : state) {
        if (trimming && sim->Get(RepositionFlag) == 0)
            RepositionInFlight(*sim);
        model.Step(1.0 / 60.0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AircraftModelStep)->Arg(0)->Arg(1);

static void BM_ExecutiveStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(HandshakeStarted, uint8_t{1});
    sim->Set(HandshakeInitialised, uint8_t{1});
    Simulation simulation;
    simulation.Start(sim.get());
    SimExecutive& executive = simulation.GetExecutive();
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

// The executive's steps in free flight with each row of the step schedule
// timed; at the end, the table with each row's calls and mean time a call.
static void BM_ExecutiveScheduleRows(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(HandshakeStarted, uint8_t{1});
    sim->Set(HandshakeInitialised, uint8_t{1});
    Simulation simulation;
    simulation.Start(sim.get());
    SimExecutive& executive = simulation.GetExecutive();
    sim->Set(SimulationMode, 1);
    while (executive.GetStepCounter() < SimExecutive::kFirstModelStep)
        executive.Step(executive.GetStepPeriod());
    StepSchedule& schedule = executive.GetSchedule();
    schedule.SetClock(&plat::MonotonicNanoseconds);
    schedule.ResetCounts();
    for (auto _ : state) {
        executive.Step(executive.GetStepPeriod());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
    std::printf("\n%s\n", schedule.Listing().c_str());
}
// One run of a fixed length, so that the table is printed once.
BENCHMARK(BM_ExecutiveScheduleRows)->Iterations(20000);
