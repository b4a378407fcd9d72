// Flight management guidance on an EGLL-LFPG plan of about 100 waypoints: the computer's guidance outputs of one frame
// (lateral steering, ND area, target words) and one step of the FMS equipment model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/FmcOnPlan.h"
#include "fmgc/Fms.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "navdb/AirportManager.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "tests/common/FixesAlong.h"

namespace {

using bench_fmc::kDt;

// The powered plan, the FMS equipment model beside it, and the aircraft near
// the plan's first legs.
struct GuidanceOnPlan : bench_fmc::FmcOnPlan {
    std::unique_ptr<ZelkP0001_02_Fms> fms;

    GuidanceOnPlan()
    {
        fms = std::make_unique<ZelkP0001_02_Fms>(sim.get());
        fms->SetAircraftType(13);
        for (uint32_t bus = 0; bus < 11; ++bus)
            sim->Record(ElectricalBuses12[bus]).powered = 1;
        sim->Set(Latitude, 51.3);
        sim->Set(Longitude, 0.0);
    }
};

GuidanceOnPlan& Plan()
{
    static GuidanceOnPlan plan;
    return plan;
}

void BM_FmcGuidanceOutputs(benchmark::State& state)
{
    GuidanceOnPlan& plan = Plan();
    int slot = 0;
    for (auto _ : state) {
        plan.fmc->ComputeLateralSteering();
        plan.fmc->UpdateNdData(slot);
        plan.fmc->RunGuidanceOutputs();
        slot = slot >= 5 ? 0 : slot + 1;
    }
    state.counters["waypoints"] = plan.fmc->GetActiveRoute().GetNumberOfWayPoints();
}
BENCHMARK(BM_FmcGuidanceOutputs)->Unit(benchmark::kMicrosecond);

void BM_FmsEquipmentStep(benchmark::State& state)
{
    GuidanceOnPlan& plan = Plan();
    for (auto _ : state)
        plan.fms->Step(kDt);
}
BENCHMARK(BM_FmsEquipmentStep)->Unit(benchmark::kMicrosecond);

} // namespace
