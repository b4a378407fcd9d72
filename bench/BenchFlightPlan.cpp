// Flight plan: building a 200-waypoint plan and one per-frame update of it.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "flightplan/RouteManager.h"
#include "fmgc/FmcSharedData.h"
#include "foundation/LogFile.h"

namespace {

constexpr int kPlanSize = 200;

struct BoundPlan {
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    RoutePerfInterface perf{};
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();

    BoundPlan()
    {
        ResetFmcSharedData(*shared);
        shared->FmsInputs.PhaseOfFlight = 4;
        shared->FmsInputs.PresentLatitude = 51.0;
        shared->FmsInputs.PresentLongitude = -1.0;
        shared->FmsInputs.GroundSpeed = 230.0f;
        route->InitialiseRouteManagement({shared.get(), &perf});
    }

    void Build()
    {
        ComputedPointRecord p{};
        for (int i = 0; i < kPlanSize; ++i) {
            std::snprintf(p.Name, sizeof p.Name, "W%03d", i);
            p.Latitude = 51.0 - 0.05 * i;
            p.Longitude = -1.0 + 0.07 * i;
            p.Speed = 200.0;
            p.Altitude = 10000.0;
            route->InsertComputedWayPoint(i, p);
        }
    }
};

void BM_BuildPlan200(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        BoundPlan plan;
        state.ResumeTiming();
        plan.Build();
        benchmark::DoNotOptimize(plan.route->GetNumberOfWayPoints());
        state.PauseTiming();
        plan.route->ClearFlightPlan();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildPlan200)->Unit(benchmark::kMicrosecond);

void BM_PerFrameUpdate200(benchmark::State& state)
{
    BoundPlan plan;
    plan.Build();
    plan.route->UpdateAllWayPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(plan.route->PerFrameUpdate());
}
BENCHMARK(BM_PerFrameUpdate200)->Unit(benchmark::kNanosecond);

void BM_UpdateAllWayPoints200(benchmark::State& state)
{
    BoundPlan plan;
    plan.Build();
    for (auto _ : state)
        plan.route->UpdateAllWayPoints();
}
BENCHMARK(BM_UpdateAllWayPoints200)->Unit(benchmark::kMicrosecond);

} // namespace
