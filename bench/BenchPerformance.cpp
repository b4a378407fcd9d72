// Performance manager: one full nine-slot update cycle of a 100-waypoint plan, settled and with a recompute; the climb
// pass of a 200-waypoint plan.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceManager.h"

namespace {

constexpr int kPlanSize = 100;

struct PerformancePlan {
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    RoutePerfInterface perf{};
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> manager = std::make_unique<CPerformanceManager>();
    PerformanceUpdateRecord record{4, 230.0, 11000.0, 11000.0};

    explicit PerformancePlan(int size = kPlanSize, int phase = 4)
    {
        ResetFmcSharedData(*shared);
        record.PhaseOfFlight = phase;
        shared->FmsInputs.PhaseOfFlight = phase;
        shared->CruiseAltitude = 11000.0;
        shared->FmsInputs.PresentLatitude = 51.0;
        shared->FmsInputs.PresentLongitude = -1.0;
        shared->FmsInputs.GroundSpeed = 230.0f;
        route->InitialiseRouteManagement({shared.get(), &perf});
        route->SetPerformanceManagerPtr(manager.get());
        manager->Initialise({route.get(), &perf, shared.get()});
        manager->SetA320Constants();
        manager->ClearFuelValues();
        ComputedPointRecord p{};
        for (int i = 0; i < size; ++i) {
            std::snprintf(p.Name, sizeof p.Name, "W%03d", i);
            p.Latitude = 51.0 - 0.05 * i;
            p.Longitude = -1.0 + 0.07 * i;
            route->InsertComputedWayPoint(i, p);
            CWayPoint* wpt = route->GetWayPoint(i);
            wpt->SetPhase(POF_CRUISE);
            wpt->SetAltAtWpt(11000.0);
            wpt->SetTgtVtas(230.0);
        }
        route->UpdateAllWayPoints();
        shared->FromTo.Entered = shared->CruiseLevelText.Entered = true;
        shared->CostIndexEntered = shared->ZfwEntered = true;
        shared->CruiseWinds[0] = {270.0, 20.0, 3000.0, "", true};
        shared->CruiseWinds[1] = {300.0, 40.0, 12000.0, "", true};
        manager->SetZfw(60.0);
        manager->SetFuelOnBoard(8.0);
        for (int i = 0; i < 4; ++i)
            Cycle();
    }
    void Update()
    {
        for (int i = 0; i < 300 && !route->IsHousekeepingFrame(); ++i)
            route->PerFrameUpdate();
        manager->PerformanceUpdate(record);
    }
    void Cycle()
    {
        for (int i = 0; i < CPerformanceManager::kSlots; ++i)
            Update();
    }
};

// Nine updates; the route calls between them run untimed.
void RunCycle(benchmark::State& state, bool recompute)
{
    PerformancePlan plan;
    for (auto _ : state) {
        double seconds = 0.0;
        for (int i = 0; i < CPerformanceManager::kSlots; ++i) {
            for (int k = 0; k < 300 && !plan.route->IsHousekeepingFrame(); ++k)
                plan.route->PerFrameUpdate();
            if (recompute && i == 0)
                plan.manager->RequestUpdate();
            const auto start = std::chrono::steady_clock::now();
            plan.manager->PerformanceUpdate(plan.record);
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        state.SetIterationTime(seconds);
    }
    state.counters["waypoints"] = plan.route->GetNumberOfWayPoints();
    state.counters["calculations"] = static_cast<double>(plan.manager->GetCalculationCount());
}

void BM_PerformanceCycle100(benchmark::State& state)
{
    RunCycle(state, false);
}
BENCHMARK(BM_PerformanceCycle100)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PerformanceCycleWithRecompute100(benchmark::State& state)
{
    RunCycle(state, true);
}
BENCHMARK(BM_PerformanceCycleWithRecompute100)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both climb passes of a preflight plan up to the T/C and its placement.
void BM_ClimbPredictions200(benchmark::State& state)
{
    PerformancePlan plan(200, 1);
    for (auto _ : state)
        plan.manager->DoClimbPredictions();
    state.counters["waypoints"] = plan.route->GetNumberOfWayPoints();
    state.counters["tc_slot"] = plan.manager->GetTopOfClimbSlot();
}
BENCHMARK(BM_ClimbPredictions200)->Unit(benchmark::kMicrosecond);

} // namespace
