// One side's PFD data and ND data step, as the display system runs them
// every simulation step, on the block of a whole aircraft lined up at EGLL
// with its references aligned and engines running (live bus signals, EFIS
// panel in ARC): the cost per step of each.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "display_computers/nd/HsiData.h"
#include "display_computers/pfd/PfdData.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "navdb/AirportManager.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"

namespace {

// Sixty steps of this length make one simulated second, so the step counts in the constructor
// below read directly as time: 60 is one second, 300 is five.
constexpr double kDt = 1.0 / 60.0;

// Owns the block and the model working on it. The block is declared first and so destroyed last,
// which keeps the raw pointer given to Create valid for the model's whole life. The created flag
// stays false if Create fails, and both benchmarks test it before using the block.
struct AlignedAircraft {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<A320AircraftModel> model = std::make_unique<A320AircraftModel>();
    bool created = false;

    AlignedAircraft()
    {
        sim->Clear();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(NavDataFolder, folder.c_str());
        sim->SetText(FixFile, (folder + "/FixData.dat").c_str());
        SimBlock& s = *sim;
        s.Set(AircraftType, 13);
        created = model->Create(sim.get());
        // A failed Create ends the constructor before any step is run; the object still exists,
        // with its flag false.
        if (!created)
            return;
        s.Set(SeaLevelPressure, 101325.0);
        s.Set(SeaLevelTemperature, 288.15);
        s.Set(TimeAcceleration, 1.0);
        s.Set(RunningState, int32_t{RS_NORMAL});
        s.Set(SimulationMode, 1);
        s.Set(EngineType, int32_t{4});
        for (uint32_t b = 0; b < 11; ++b)
            s.Record(ElectricalBuses12[b]).powered = 1;
        for (uint32_t i = 0; i < 3; ++i)
            s.Set(AdrPushButtonA320[i], uint8_t{1});
        for (uint32_t i = 0; i < 7; ++i)
            s.Set(FltCtlPushButtons[i], uint8_t{1});
        s.Set(ParkingBrake, uint8_t{1});
        s.Set(QuickInertialAlign, uint8_t{1});
        s.Set(QuickEngineStart, uint8_t{1});
        // One simulated second with both quick switches on.
        for (int i = 0; i < 60; ++i)
            model->Step(kDt);
        // The switches go off again and five more seconds run, so the timed data steps see the
        // aircraft after the shortcuts are released.
        s.Set(QuickInertialAlign, uint8_t{0});
        s.Set(QuickEngineStart, uint8_t{0});
        for (int i = 0; i < 300; ++i)
            model->Step(kDt);
    }
};

// The local static is built on the first call, so the 360 set-up steps run once and outside the
// timed loops. Both benchmarks then share one block, and what one writes there the other finds.
AlignedAircraft& Aircraft()
{
    static AlignedAircraft aircraft;
    return aircraft;
}

void BM_PfdDataStep(benchmark::State& state)
{
    AlignedAircraft& a = Aircraft();
    if (!a.created) {
        state.SkipWithError("aircraft not created");
        return;
    }
    // The data object is new for each run, but the model is not stepped in the loop: the aircraft
    // stands still while Update is timed.
    CPfdData pfd(0, a.sim.get());
    pfd.SetA320();
    pfd.SetSources(0, 0);
    for (auto _ : state) {
        pfd.Update(kDt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PfdDataStep)->Unit(benchmark::kNanosecond);

void BM_NdDataStep(benchmark::State& state)
{
    AlignedAircraft& a = Aircraft();
    if (!a.created) {
        state.SkipWithError("aircraft not created");
        return;
    }
    CHsiData nd(0, a.sim.get());
    nd.SetA320();
    for (auto _ : state) {
        nd.Update(kDt);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NdDataStep)->Unit(benchmark::kNanosecond);

} // namespace
