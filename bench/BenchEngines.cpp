// One step of the A320 engine pair (both FADECs and both V2500 engines) with
// both engines running at take-off thrust on the runway; and one step of a
// single engine of each type, the V2500 beside the PW4000, Trent 700 and
// CFM-type engines, each at take-off thrust.
#include <benchmark/benchmark.h>

#include <memory>

#include "engines/A320Engines.h"
#include "engines/CfmEngine.h"
#include "engines/Pw4000Engine.h"
#include "engines/Trent700Engine.h"
#include "engines/V2500Engine.h"
#include "foundation/InopSystem.h"
#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"

static void BM_EnginePairStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    for (uint32_t k = 0; k < ElectricalBuses12.count; ++k)
        sim->Record(ElectricalBuses12[k]).powered = 1;
    sim->Set(EngineType, int32_t{4});
    AirDataRecord& air = sim->Record(AirData);
    air.Density = 1.225;
    air.StaticPressure = 101325.0;
    air.StaticTemperatureC = 15.0;
    air.TotalTemperature = 288.15;
    sim->Set(OnGroundNose, uint8_t{1});
    sim->Set(OnGroundLeft, uint8_t{1});
    sim->Set(OnGroundRight, uint8_t{1});
    sim->Set(TimeAcceleration, 1.0);
    for (uint32_t i = 0; i < 2; ++i)
        sim->Set(EngineFuelSupply[i], 1.0);
    for (SimField<uint8_t> f : {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2})
        sim->Set(f, uint8_t{1});
    A320Engines engines(sim.get());
    constexpr double kDt = 1.0 / 30.0;
    sim->Set(QuickEngineStart, uint8_t{1});
    for (int k = 0; k < 30; ++k)
        engines.Step(kDt);
    sim->Set(QuickEngineStart, uint8_t{0});
    sim->Set(ThrustLeverAngles[0], 100.0);
    sim->Set(ThrustLeverAngles[1], 100.0);
    for (int k = 0; k < 1800; ++k)
        engines.Step(kDt);
    for (auto _ : state) {
        engines.Step(kDt);
        benchmark::DoNotOptimize(sim->Get(EngineForces[0]));
    }
    if (sim->Record(EngineRecords[0]).running == 0 || sim->Record(EngineRecords[1]).running == 0)
        state.SkipWithError("the engines are not running");
}
BENCHMARK(BM_EnginePairStep);

// One engine on its own, started and run up to the take-off lever position;
// the owner's input copy, update and output copy of a step are timed.
template <class Engine> static void BM_EngineTypeStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    Engine engine;
    if (!engine.Initialise(0, 0.9, sim.get())) {
        state.SkipWithError("the engine did not initialise");
        return;
    }
    EngineInputs in;
    in.airDensity = 1.225;
    in.ambientTemperature = 15.0;
    in.fuelSupply = 1.0;
    in.n1Mode = 1;
    in.n1Limit = 110.0;
    in.eprLimit = 2.0;
    in.fluctuationGain = 0.9;
    in.starterPressure = 2.5;
    in.startRequest = 1;
    in.ignition = 1;
    in.fuelValveOpen = 1;
    in.runCommand = 1;
    constexpr double kDt = 1.0 / 30.0;
    EngineOutputs out;
    for (int k = 0; k < 30 * 120; ++k) {
        in.throttleAngle = k > 30 * 90 ? 100.0 : 0.0;
        engine.SetInputs(in);
        engine.Update(kDt);
    }
    for (auto _ : state) {
        engine.SetInputs(in);
        engine.Update(kDt);
        engine.GetOutputs(out);
        benchmark::DoNotOptimize(out.thrust);
    }
    if (engine.GetState() != BasicEngine::kRunning)
        state.SkipWithError("the engine is not running");
}
BENCHMARK(BM_EngineTypeStep<CV2500Engine>)->Name("BM_EngineTypeStep/V2500");
BENCHMARK(BM_EngineTypeStep<CPw4000Engine>)->Name("BM_EngineTypeStep/PW4000");
BENCHMARK(BM_EngineTypeStep<CTrent700Engine>)->Name("BM_EngineTypeStep/Trent700");
BENCHMARK(BM_EngineTypeStep<CCfmEngine>)->Name("BM_EngineTypeStep/CfmType");
