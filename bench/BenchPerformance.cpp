// Performance manager: one full nine-slot update cycle of a 100-waypoint plan, settled and with a recompute, and with
// a recompute from 25 to 249 waypoints and its growth from 50 to 200; the climb pass of a 200-waypoint plan; the
// climb, descent and cruise passes of EGLL-LFPG and of a 200-waypoint plan.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ThreadTime.h"
#include "flightplan/FltPlanAccess.h"
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "performance/PerformanceManager.h"

namespace {

constexpr int kPlanSize = 100;

struct PerformancePlan {
    std::unique_ptr<FmcSharedData> shared = std::make_unique<FmcSharedData>();
    RoutePerfInterface perf{};
    std::unique_ptr<CRouteManager> route = std::make_unique<CRouteManager>();
    std::unique_ptr<CPerformanceManager> manager = std::make_unique<CPerformanceManager>();
    PerformanceUpdateRecord record{ToUnderlying(FmgsPof::Cruise), 230.0, 11000.0, 11000.0};

    explicit PerformancePlan(int size = kPlanSize, FmgsPof phase = FmgsPof::Cruise)
    {
        ResetFmcSharedData(*shared);
        record.PhaseOfFlight = ToUnderlying(phase);
        shared->FmsInputs.PhaseOfFlight = ToUnderlying(phase);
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

// One update of the manager, on its own so that a profiler can count what
// the cycles measured here cost apart from the plans' set-up and the route.
[[gnu::noinline]] void MeasuredUpdate(PerformancePlan& plan)
{
    plan.manager->PerformanceUpdate(plan.record);
}

// One cycle of nine updates (the first asking for new predictions when
// recompute is set); the route calls between them run untimed. The thread's
// CPU time of the nine, ms.
double TimeCycle(PerformancePlan& plan, bool recompute)
{
    double ms = 0.0;
    for (int i = 0; i < CPerformanceManager::kSlots; ++i) {
        for (int k = 0; k < 300 && !plan.route->IsHousekeepingFrame(); ++k)
            plan.route->PerFrameUpdate();
        if (recompute && i == 0)
            plan.manager->RequestUpdate();
        const double start = bench::ThreadCpuMilliseconds();
        MeasuredUpdate(plan);
        ms += bench::ThreadCpuMilliseconds() - start;
    }
    return ms;
}

void RunCycle(benchmark::State& state, bool recompute, int size = kPlanSize)
{
    PerformancePlan plan(size);
    for (auto _ : state)
        state.SetIterationTime(TimeCycle(plan, recompute) / 1000.0);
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

// The cycle with a recompute from a short plan to a full one.
void BM_PerformanceCycleWithRecompute(benchmark::State& state)
{
    RunCycle(state, true, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PerformanceCycleWithRecompute)
    ->Arg(25)
    ->Arg(50)
    ->Arg(100)
    ->Arg(200)
    ->Arg(249)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The cycle with a recompute at 200 waypoints and at 50, taken in turn in
// one run: "ratio" is the CPU time of the long plan's cycles over the short
// one's, 4 when the cost grows as the plan. The time shown is both cycles'.
void BM_PerformanceCycleWithRecomputeGrowth(benchmark::State& state)
{
    PerformancePlan shortPlan(50);
    PerformancePlan longPlan(200);
    double shortMs = 0.0;
    double longMs = 0.0;
    for (auto _ : state) {
        const double s = TimeCycle(shortPlan, true);
        const double l = TimeCycle(longPlan, true);
        shortMs += s;
        longMs += l;
        state.SetIterationTime((s + l) / 1000.0);
    }
    state.counters["ratio"] = shortMs > 0.0 ? longMs / shortMs : 0.0;
    state.counters["waypoints_short"] = shortPlan.route->GetNumberOfWayPoints();
    state.counters["waypoints_long"] = longPlan.route->GetNumberOfWayPoints();
}
BENCHMARK(BM_PerformanceCycleWithRecomputeGrowth)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Both climb passes of a preflight plan up to the T/C and its placement.
void BM_ClimbPredictions200(benchmark::State& state)
{
    PerformancePlan plan(200, FmgsPof::Preflight);
    for (auto _ : state)
        plan.manager->Climb().DoClimbPredictions();
    state.counters["waypoints"] = plan.route->GetNumberOfWayPoints();
    state.counters["tc_slot"] = plan.manager->Climb().GetTopOfClimbSlot();
}
BENCHMARK(BM_ClimbPredictions200)->Unit(benchmark::kMicrosecond);

// The three passes of a whole prediction as the preflight phase step runs them.
void RunPasses(CPerformanceManager& manager)
{
    manager.Climb().DoClimbPredictions();
    manager.Descent().DoDescentPredictions2();
    manager.Cruise().DoCruisePredictions();
}

// EGLL-LFPG by the DVR1 company route at FL350, 45 t ZFW and 3 t block, on the ground at EGLL.
void BM_VerticalPredictionsEgllLfpg(benchmark::State& state)
{
    const std::string nav = std::string(KESTRO_DATA_DIR) + "/NavData";
    AirportManager airports;
    airports.ReadDataBase((nav + "/PSSAPT.dat").c_str());
    auto shared = std::make_unique<FmcSharedData>();
    RoutePerfInterface perf{};
    auto route = std::make_unique<CRouteManager>();
    auto manager = std::make_unique<CPerformanceManager>();
    FmcSharedData& s = *shared;
    ResetFmcSharedData(s);
    route->ReadNavDataBase(nav.c_str());
    route->ReadFixDataBase((nav + "/FixData.dat").c_str());
    route->InitialiseRouteManagement({shared.get(), &perf});
    route->SetPerformanceManagerPtr(manager.get());
    manager->Initialise({route.get(), &perf, shared.get()});
    manager->SetA320Constants();
    manager->ClearFuelValues();
    s.FmsInputs.PhaseOfFlight = ToUnderlying(FmgsPof::Preflight);
    s.FmsInputs.OnGround = 1;
    s.FmsInputs.PresentLatitude = 51.4775;
    s.FmsInputs.PresentLongitude = -0.4614;
    route->AddOriginWayPoint("EGLL");
    route->AddDestinationWayPoint("LFPG");
    CFltPlanAccess access;
    access.ReadCompanyRoute((std::string(KESTRO_DATA_DIR) + "/Routes/EGLL_LFPG_DVR1.Flp").c_str(), route.get());
    access.InsertCompanyRoute(route.get(), shared.get());
    const int disc = route->FindWaypointByName("---");
    if (disc > 0)
        route->DeleteWayPoint(disc);
    route->UpdateAllWayPoints();
    s.CruiseAltitude = 35000.0 * kMetresPerFoot;
    s.CostIndex = 30;
    s.FromTo.Entered = s.CruiseLevelText.Entered = true;
    s.CostIndexEntered = s.ZfwEntered = true;
    manager->SetZfw(45.0);
    manager->SetBlockFuel(3.0);
    const PerformanceUpdateRecord record{1, 0.0, 0.0, 0.0};
    for (int i = 0; i < 40 * CPerformanceManager::kSlots; ++i) {
        for (int k = 0; k < 300 && !route->IsHousekeepingFrame(); ++k)
            route->PerFrameUpdate();
        manager->PerformanceUpdate(record);
    }
    for (auto _ : state)
        RunPasses(*manager);
    state.counters["waypoints"] = route->GetNumberOfWayPoints();
    state.counters["tc_slot"] = route->GetTopOfClimbSlot();
    state.counters["td_slot"] = route->GetTopOfDescentSlot();
}
BENCHMARK(BM_VerticalPredictionsEgllLfpg)->Unit(benchmark::kMicrosecond);

// A preflight plan of 200 points about 7.5 km apart ending at a destination.
void BM_VerticalPredictions200(benchmark::State& state)
{
    PerformancePlan plan(200, FmgsPof::Preflight);
    CWayPoint* last = plan.route->GetWayPoint(plan.route->GetNumberOfWayPoints() - 1);
    last->SetType(END_WAYPOINT);
    last->SetTgtAlt(100.0);
    for (int i = 0; i < 4; ++i)
        plan.Cycle();
    for (auto _ : state)
        RunPasses(*plan.manager);
    state.counters["waypoints"] = plan.route->GetNumberOfWayPoints();
    state.counters["tc_slot"] = plan.route->GetTopOfClimbSlot();
    state.counters["td_slot"] = plan.route->GetTopOfDescentSlot();
}
BENCHMARK(BM_VerticalPredictions200)->Unit(benchmark::kMicrosecond);

} // namespace
