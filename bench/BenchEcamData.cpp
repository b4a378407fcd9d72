// Per-step cost of the display system with each A320 SD page selected (by
// its panel key; 127 is CRUISE), the E/WD and standby data included.
#include <benchmark/benchmark.h>

#include <memory>

#include "display_computers/DisplaySystem.h"
#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "simdata/DisplayFields.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Prepares a block, two units' bus signals and a list of inoperative systems, then times whole
// display steps with one page requested. Each run builds its own block, so pages do not inherit
// one another's output.
void BM_DisplaySystemWithSdPage(benchmark::State& state)
{
    InopSystem::ResetForTests();
    auto sim = std::make_unique<SimBlock>();
    sim->Set(AircraftType, int32_t{13});
    sim->Set(EcamFlightPhase, ToUnderlying(EcamPof::Airborne));
    for (uint32_t i = 0; i < ElectricalBuses12.count; ++i)
        sim->Record(ElectricalBuses12[i]).powered = 1;
    ZelkP0001_02_ArincBus bus3(3, ZelkP0001_02_ArincBus::TableOf(sim.get(), 3));
    // Pass 0 serves unit 54 and pass 1 unit 55, each the source of its own index e for the eleven
    // signals 60 to 70.
    for (int e = 0; e < 2; ++e) {
        const int unit = 54 + e;
        bus3.SetLriStatus(1, unit);
        for (int signal = 60; signal <= 70; ++signal) {
            const double value = 50.0;
            bus3.SetSource(signal, e, unit);
            bus3.SetSignal(signal, &value, ARINC_DOUBLE, unit, e, 1);
        }
    }
    InopSystem inop(sim.get());
    // The text is the same throughout, but each entry has its own key, 1 to 20.
    for (int key = 1; key <= 20; ++key)
        inop.AddInopEntry("BENCH ENTRY", key);

    DisplaySystem display(sim.get());
    display.SetAircraftType(13);
    sim->Record(EcamPanelA320).powered = 1;
    sim->Record(EcamPanelA320).pageRequest = static_cast<int>(state.range(0));
    // One untimed step takes up the page request, keeping first-step work out of the figures.
    display.Step(kDt);
    for (auto _ : state) {
        display.Step(kDt);
        benchmark::DoNotOptimize(sim->Record(SdOutput).body[0]);
    }
}
BENCHMARK(BM_DisplaySystemWithSdPage)
    ->ArgName("key")
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(6)
    ->Arg(7)
    ->Arg(8)
    ->Arg(9)
    ->Arg(10)
    ->Arg(11)
    ->Arg(12)
    ->Arg(15)
    ->Arg(127);

} // namespace
