// One step of the A320 flight-control system with all nine computers powered
// and operative, in level flight with the stick held slightly back.
#include <benchmark/benchmark.h>

#include <memory>

#include "flightcontrols/A320FltCtls.h"
#include "foundation/ArincBus.h"
#include "foundation/SimFields.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

// Feeds the computers by hand through the block and two buses, lets them settle, then times the
// step. The inputs stay fixed during the loop, as no flight model runs here to answer the
// surfaces.
static void BM_FlightControlsStep(benchmark::State& state)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    SimBlock& s = *sim;
    for (uint32_t b = 0; b < 11; ++b)
        s.Record(ElectricalBuses12[b]).powered = 1;
    for (uint32_t h = 0; h < 3; ++h) {
        s.Set(HydraulicPressures[h], 3000.0);
        s.Set(HydraulicStatus[h], uint8_t{1});
        s.Set(InertialUnitPowered[h], uint8_t{1});
    }
    for (uint32_t i = 0; i < 7; ++i)
        s.Set(FltCtlPushButtons[i], uint8_t{1});
    s.Set(RunningState, int32_t{RS_NORMAL});
    s.Set(RadioAltitude, 3000.0);
    s.Set(FmsGreenDotWeight, 60000.0);
    s.Set(FmsGreenDotAltitude, 3048.0f);
    s.Set(FmsGreenDotTemperature, -5.0f);
    ZelkP0001_02_ArincBus bus1(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
    ZelkP0001_02_ArincBus bus3(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    for (int unit = 1; unit <= 6; ++unit)
        bus1.SetLriStatus(1, unit);
    bus3.SetLriStatus(1, 34);
    // Names the unit as the signal's source before sending the value, using index 0 for both
    // calls.
    auto put = [](ZelkP0001_02_ArincBus& bus, int lri, int signal, double v) {
        bus.SetSource(signal, 0, lri);
        bus.SetSignal(signal, &v, ARINC_DOUBLE, lri, 0, 1);
    };
    // Signal 21 alone gets 2.0; the other six get zero.
    for (int signal : {13, 15, 21, 22, 24, 25, 26})
        put(bus1, 4, signal, signal == 21 ? 2.0 : 0.0);
    // The same 128.6 is written to IndicatedAirspeed below; change both together so that bus and
    // block agree.
    put(bus1, 1, 44, 128.6);
    put(bus1, 1, 41, 3048.0);
    put(bus1, 1, 43, 0.45);
    for (int signal = 51; signal <= 54; ++signal)
        put(bus3, 34, signal, 0.0);
    s.Record(AirData).TrueAirspeed = 150.0;
    s.Set(IndicatedAirspeed, 128.6);

    CA320FltCtls system(sim.get());
    constexpr double kDt = 1.0 / 60.0;
    // 600 steps of a sixtieth are ten simulated seconds, run before the stick moves so that
    // start-up is not timed.
    for (int k = 0; k < 600; ++k)
        system.Step(kDt);
    s.Set(PilotModelCommands[0], 1.0);
    for (auto _ : state) {
        system.Step(kDt);
        benchmark::DoNotOptimize(sim->Get(SurfaceDeflections[0]));
    }
    // Checked after the loop, because a computer that dropped out would make the step look cheaper
    // than it is. An error here marks the run as failed instead of reporting its time.
    for (uint32_t i = 0; i < 2; ++i)
        if (s.Get(ElacStatusCodes[i]) != 4)
            state.SkipWithError("an ELAC is not operative");
    for (uint32_t i = 0; i < 3; ++i)
        if (s.Get(SecStatusCodes[i]) != 4)
            state.SkipWithError("a SEC is not operative");
    if (!system.GetFac(0).IsActive() || !system.GetFac(1).IsActive())
        state.SkipWithError("a FAC is not active");
}
BENCHMARK(BM_FlightControlsStep);
