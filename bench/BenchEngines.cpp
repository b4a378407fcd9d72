// One step of the two V2500 engines, both running at take-off thrust on the
// runway, the way the engine pair steps them.
#include <benchmark/benchmark.h>

#include <memory>

#include "engines/V2500Engine.h"
#include "foundation/SimBlock.h"

static void BM_EnginePairStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    CV2500Engine engines[2];
    EngineInputs in;
    in.airDensity = 1.225;
    in.ambientTemperature = 15.0;
    in.fuelSupply = 1.0;
    in.eprLimit = 1.5;
    in.fuelValveOpen = 1;
    in.runCommand = 1;
    in.throttleAngle = 100.0;
    in.fluctuationGain = 0.95;
    for (int i = 0; i < 2; ++i) {
        engines[i].Initialise(i, 0.9, sim.get());
        engines[i].SetDefaults();
    }
    EngineOutputs out[2];
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            engines[i].SetInputs(in);
            engines[i].Update(1.0 / 60.0);
            engines[i].GetOutputs(out[i]);
        }
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_EnginePairStep);
