// Flight management guidance on an EGLL-LFPG plan of about 100 waypoints: the computer's guidance outputs of one frame
// (lateral steering, ND area, target words) and one step of the FMS equipment model.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "flightmodel/SimFields.h"
#include "fmgc/DualFmc.h"
#include "fmgc/Fms.h"
#include "fmgc/SimFields.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "navdb/AirportManager.h"
#include "tests/common/FixesAlong.h"

namespace {

constexpr double kDt = 1.0 / 30.0;

struct GuidanceOnPlan {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<CDualFmc> fmc;
    std::unique_ptr<ZelkP0001_02_Fms> fms;

    GuidanceOnPlan()
    {
        sim->Clear();
        const std::string folder = std::string(KESTRO_DATA_DIR) + "/NavData";
        sim->SetText(NavDataFolder, folder.c_str());
        sim->SetText(FixFile, (folder + "/FixData.dat").c_str());
        AirportManager airports;
        airports.ReadDataBase((folder + "/PSSAPT.dat").c_str());
        fmc = std::make_unique<CDualFmc>(sim.get(), 0);
        fmc->SetAircraftType(13);
        fms = std::make_unique<ZelkP0001_02_Fms>(sim.get());
        fms->SetAircraftType(13);
        for (uint32_t bus = 0; bus < 11; ++bus)
            sim->Record(ElectricalBuses12[bus]).powered = 1;
        FmsInputBlock& in = sim->Record(FmsInputs);
        in.Fms1Powered = in.Fms2Powered = 1;
        in.LeftMcduSupply = in.RightMcduSupply = in.McduDisplaySupply = 1;
        in.PhaseOfFlight = 1;
        in.PresentLatitude = 51.4775;
        in.PresentLongitude = -0.4614;
        for (int i = 0; i < 30; ++i)
            fmc->FmcUpdate(kDt);
        CRouteManager& route = fmc->GetActiveRoute();
        route.AddOriginWayPoint("EGLL");
        route.AddDestinationWayPoint("LFPG");
        const std::vector<int> along =
            FixesAlong(route.GetWayPointManager().GetFixManager(), 51.4775, -0.4614, 49.0097, 2.5478, 0.02, 0.98, 0.3);
        const size_t step = std::max<size_t>(1, along.size() / 98);
        int slot = 1;
        for (size_t k = 0; k < along.size() && slot <= 98; k += step)
            if (route.InsertWayPoint(slot, WayPointManager::kFixBase + along[k]) >= 0)
                ++slot;
        const int disc = route.FindWaypointByName("---");
        if (disc > 0)
            route.DeleteWayPoint(disc);
        for (int i = 0; i < 6 * 120; ++i)
            fmc->FmcUpdate(kDt);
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
