// Per-step cost of the flight guidance container with both channels flying the ILS approach (LOC and G/S),
// and of one channel in heading and V/S for comparison.
#include <benchmark/benchmark.h>

#include <memory>

#include "autoflight/Afcs.h"
#include "autoflight/AfcsFgpInterface.h"
#include "foundation/ArincBus.h"
#include "foundation/InopSystem.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"

namespace {

// A fixture fills one shared simulation block with powered buses, air data and ILS values, and
// steps the FCU interface and the CAfcs on it at 60 steps a second. Only the warm-up steps both;
// the timed loops step the CAfcs alone, so the FCU's cost stays out of the result. The approach
// benchmark first lets an APPR press take effect and gives up unless the modes are reached, while
// the other times the state that the constructor leaves.
constexpr double kDt = 1.0 / 60.0;

struct AfcsBench {
    // Declared first and so destroyed last: the members below are built on this block's raw
    // pointer.
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<ZelkP0001_02_ArincBus> bus1;
    std::unique_ptr<ZelkP0001_02_AfcsFgpInterface> fcu;
    std::unique_ptr<CAfcs> afcs;

    AfcsBench()
    {
        InopSystem::ResetForTests();
        for (uint32_t i = 0; i < ElectricalBuses12.count; ++i)
            sim->Record(ElectricalBuses12[i]).powered = 1;
        sim->Set(SurfaceStatus[0], uint8_t{1});
        sim->Set(SurfaceStatus[2], uint8_t{1});
        bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
        for (int lri : {1, 2, 3, 4, 5, 6, 58})
            bus1->SetLriStatus(1, lri);
        const double airData[][2] = {{44, 70.0}, {40, 600.0}, {41, 600.0}, {43, 0.2}, {48, 70.0}};
        for (int unit = 1; unit <= 3; ++unit)
            for (const auto& s : airData) {
                // Unit 1 goes to source 0 and unit 3 to source 2, all with the same value, so the
                // three agree.
                bus1->SetSource(static_cast<int>(s[0]), unit - 1, unit);
                bus1->SetSignal(static_cast<int>(s[0]), &s[1], ARINC_DOUBLE, unit, unit - 1, 1);
            }
        for (int signal : {21, 27, 22, 24, 26, 19, 15, 16, 20, 29})
            for (int unit = 4; unit <= 6; ++unit) {
                const double zero = 0.0;
                bus1->SetSource(signal, unit - 4, unit);
                bus1->SetSignal(signal, &zero, ARINC_DOUBLE, unit, unit - 4, 1);
            }
        const double radioAltitude = 600.0;
        bus1->SetSource(116, 0, 58);
        bus1->SetSignal(116, &radioAltitude, ARINC_DOUBLE, 58, 0, 1);
        sim->Set(RadioAltitude, radioAltitude);
        fcu = std::make_unique<ZelkP0001_02_AfcsFgpInterface>(sim.get());
        afcs = std::make_unique<CAfcs>(sim.get());
        fcu->SetAircraftType(13);
        afcs->SetAircraftType(13);
        for (uint32_t side = 0; side < 2; ++side)
            sim->Record(EfisPanelOutputA320[side]).buttonPressed[5] = 1;
        sim->Set(IlsValid[0], uint8_t{1});
        sim->Set(IlsValid[1], uint8_t{1});
        sim->Set(IlsValues[0], 5000.0f);
        sim->Set(IlsValues[2], 0.05f);
        sim->Set(IlsValues[3], 10.0f);
        Run(10);
    }
    void Run(int steps)
    {
        for (int i = 0; i < steps; ++i) {
            // The FCU steps first, so what it writes to the block is there for the CAfcs within
            // the same step.
            fcu->Step(kDt);
            afcs->Step(kDt);
        }
    }
    void PressAppr()
    {
        sim->Record(FcuPanelOutputA320).apprPressed = 1;
        Run(1);
        sim->Record(FcuPanelOutputA320).apprPressed = 0;
        // 17 * 60 steps are 17 s, which leaves 2 s beyond the 15 s that the two captures take.
        Run(17 * 60); // LOC after 5 s, G/S after 10 s more
    }
};

void BM_AfcsStepApproach(benchmark::State& state)
{
    AfcsBench bench;
    bench.PressAppr();
    // Pitch is checked on one channel and roll on the other; without this a failed capture would
    // be timed as an approach.
    if (bench.afcs->Channel(1).Data().activePitchMode != PM_GS ||
        bench.afcs->Channel(0).Data().activeRollMode != RM_LOC) {
        state.SkipWithError("the channels are not in LOC and G/S");
        return;
    }
    for (auto _ : state) {
        bench.afcs->Step(kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AfcsStepApproach);

void BM_AfcsStepHeadingVs(benchmark::State& state)
{
    AfcsBench bench;
    for (auto _ : state) {
        bench.afcs->Step(kDt);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AfcsStepHeadingVs);

} // namespace
