// Flight plan: building a 200-waypoint plan, per-frame updates, and a full update cycle with turns and pseudo
// waypoints.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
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
        shared->FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Cruise);
        shared->FmsInputs.PresentLatitude = 51.0;
        shared->FmsInputs.PresentLongitude = -1.0;
        shared->FmsInputs.GroundSpeed = 230.0f;
        route->InitialiseRouteManagement({shared.get(), &perf});
    }

    void Build(int size = kPlanSize) { Build(Points(size)); }
    void Build(const std::vector<ComputedPointRecord>& points)
    {
        for (size_t i = 0; i < points.size(); ++i)
            route->InsertComputedWayPoint(static_cast<int>(i), points[i]);
    }

    // The points of a plan of the size, named W000 on.
    static std::vector<ComputedPointRecord> Points(int size)
    {
        std::vector<ComputedPointRecord> points(static_cast<size_t>(size));
        for (int i = 0; i < size; ++i) {
            ComputedPointRecord& p = points[static_cast<size_t>(i)];
            std::snprintf(p.Name, sizeof p.Name, "W%03d", i);
            p.Latitude = 51.0 - 0.05 * i;
            p.Longitude = -1.0 + 0.07 * i;
            p.Speed = 200.0;
            p.Altitude = 10000.0;
        }
        return points;
    }
};

// The pages this thread has had the system give it so far (minor faults):
// what a build costs in memory first touched, beside its time.
long FaultedPages()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_minflt;
}

// Only the insertions are timed: the points are written once, before, and
// the bound plan is made, cleared and destroyed with the timing paused. "pages" is the pages faulted in by one
// build: a plan made anew takes the memory the last one gave back.
void RunBuild(benchmark::State& state, int size)
{
    const std::vector<ComputedPointRecord> points = BoundPlan::Points(size);
    int built = 0;
    long pages = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto plan = std::make_unique<BoundPlan>();
        const long before = FaultedPages();
        state.ResumeTiming();
        plan->Build(points);
        built = plan->route->GetNumberOfWayPoints();
        benchmark::DoNotOptimize(built);
        state.PauseTiming();
        pages += FaultedPages() - before;
        plan->route->ClearFlightPlan();
        plan.reset();
        state.ResumeTiming();
    }
    state.counters["waypoints"] = built;
    state.counters["pages"] = benchmark::Counter(static_cast<double>(pages), benchmark::Counter::kAvgIterations);
}

void BM_BuildPlan200(benchmark::State& state)
{
    RunBuild(state, kPlanSize);
}
BENCHMARK(BM_BuildPlan200)->Unit(benchmark::kMicrosecond);

// The same build at 50 points and at the plan's 249: the cost grows with the length, not its square.
void BM_BuildPlan(benchmark::State& state)
{
    RunBuild(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_BuildPlan)->Arg(50)->Arg(249)->Unit(benchmark::kMicrosecond);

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

// A 100-waypoint zigzag plan flown in cruise, 65 km before its first waypoint:
// every leg ends in a fly-by turn, and the plan carries T/C, T/D and both
// speed-limit points. One iteration is one whole update cycle: every slot
// once and the eight housekeeping calls.
void BM_UpdateCycle100WithTurnsAndPseudoWaypoints(benchmark::State& state)
{
    BoundPlan plan;
    FmcSharedData& s = *plan.shared;
    s.FmsInputs.PresentLatitude = 51.5;
    s.FmsInputs.PresentLongitude = -1.5;
    s.ClimbSpeedLimitAltitude = s.DescentSpeedLimitAltitude = 3048.0;
    s.ClimbSpeedLimitSpeed = s.DescentSpeedLimitSpeed = 128.6;
    ComputedPointRecord p{};
    constexpr int kPoints = 96;
    for (int i = 0; i < kPoints; ++i) {
        std::snprintf(p.Name, sizeof p.Name, "Z%03d", i);
        p.Latitude = 51.0 + ((i % 2) ? 0.1 : -0.1);
        p.Longitude = -1.0 + 0.5 * i;
        plan.route->InsertComputedWayPoint(i, p);
    }
    for (int i = 0; i < kPoints; ++i) {
        CWayPoint* w = plan.route->GetWayPoint(i);
        w->SetTgtVtas(230.0);
        w->SetAltAtWpt(i < 10 || i > kPoints - 10 ? 1000.0 + 500.0 * std::min(i, kPoints - 1 - i) : 11000.0);
    }
    // Each turn takes the outbound course of the previous pass: two passes settle the plan.
    plan.route->UpdateAllWayPoints();
    plan.route->UpdateAllWayPoints();
    plan.route->InsertClbSpdLim();
    plan.route->InsertDescentSpdLim();
    auto placeAt = [&](int slot) {
        PseudoWaypointPlacement placement;
        plan.route->ComputeGeogPosition(slot, 5000.0);
        LonLatPosition at{};
        plan.route->GetComputedPosition(at);
        placement.Slot = slot;
        placement.Latitude = at.latitude;
        placement.Longitude = at.longitude;
        placement.Altitude = 11000.0;
        placement.TrueAirspeed = 230.0;
        return placement;
    };
    s.CruiseAltitude = 11000.0;
    s.FmsInputs.Altitude = 3000.0f;
    plan.route->UpdateTopOfClimb(placeAt(20));
    plan.route->InsertTopOfDescent(placeAt(80));
    plan.route->UpdateAllWayPoints();
    const int calls = plan.route->GetNumberOfWayPoints() + 8;
    state.counters["waypoints"] = plan.route->GetNumberOfWayPoints();
    state.counters["pseudo"] = (plan.route->FindWayPointOfType(TOC_WAYPOINT) > 0) +
                               (plan.route->FindWayPointOfType(TOD_WAYPOINT) > 0) +
                               (plan.route->FindWayPointOfType(CLB_ACCELL_WAYPOINT) > 0) +
                               (plan.route->FindWayPointOfType(DES_DECCEL_WAYPOINT) > 0);
    for (auto _ : state)
        for (int i = 0; i < calls; ++i)
            benchmark::DoNotOptimize(plan.route->PerFrameUpdate());
}
BENCHMARK(BM_UpdateCycle100WithTurnsAndPseudoWaypoints)->Unit(benchmark::kMicrosecond);

} // namespace
