// Airway and intercept look-ups as the AIRWAYS page makes them while the pilot
// types a route (DVR R803 SANDY UL613 NURMO): the first airway from its fix,
// the intercept of the second with the first, the second airway from the
// intercept, the TO fix on it and both stretches. Once on the sample data and
// once on a world-size set (WorldAirways.h).
#include <benchmark/benchmark.h>

#include <string>

#include "WorldAirways.h"
#include "foundation/InputFile.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"

namespace {

using bench::kSampleNavData;
using bench::World;
using bench::WorldAirways;

// The look-ups of one route entry on the AIRWAYS page; false when one failed.
bool TypeRoute(const std::string& folder, AirwaysManager& airways, AirwaysInterceptManager& intercepts)
{
    const std::string awy = folder + "/Airways.dat";
    const std::string icp = folder + "/AirwaysIntercept.dat";
    char first[16] = "R803";
    if (!airways.FindAirwayWithFix(awy.c_str(), first, "DVR"))
        return false;
    AirwayPointList r803{};
    airways.CopyPoints(r803);
    InterceptQuery query{icp.c_str(), "UL613", "R803", r803.region, {}};
    if (!intercepts.FindIntersection(query))
        return false;
    char second[16] = "UL613";
    if (!airways.FindAirwayWithFix(awy.c_str(), second, query.result.name))
        return false;
    if (!airways.IsFixOnAirway("NURMO"))
        return false;
    AirwayPointList segment{};
    if (!airways.FindAirwaySegment(awy.c_str(), "UL613", query.result.name, "NURMO") ||
        airways.GetSegmentPoints(segment, false) < 1)
        return false;
    if (!airways.FindAirwaySegment(awy.c_str(), "R803", "DVR", query.result.name) ||
        airways.GetSegmentPoints(segment, false) < 1)
        return false;
    // An airway that the intercept file does not join: the whole airway,
    // crossed with the previous one.
    AirwayPointList ul613{};
    airways.CopyPoints(ul613);
    return airways.FindAirway(awy.c_str(), "UN859", AirwaysManager::kRegionNone);
}

void RunRoute(benchmark::State& state, const std::string& folder)
{
    InputFileClass::ResetForTests();
    AirwaysManager airways;
    AirwaysInterceptManager intercepts;
    intercepts.SetReference(49.0097, 2.5478);
    if (!TypeRoute(folder, airways, intercepts)) {
        state.SkipWithError(airways.GetErrorText());
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(TypeRoute(folder, airways, intercepts));
    state.counters["lookups"] = 7;
}

// Arg 0: the sample data; 1: the world-size set.
void BM_AirwaysRouteEntry(benchmark::State& state)
{
    if (state.range(0) == 0) {
        RunRoute(state, kSampleNavData);
        state.SetLabel("sample data");
        return;
    }
    const WorldAirways& world = World();
    if (!world.Ready()) {
        state.SkipWithError("the world-size airway files could not be written");
        return;
    }
    RunRoute(state, world.Folder());
    state.SetLabel("world-size set");
}
BENCHMARK(BM_AirwaysRouteEntry)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reading of both files into their tables, as the start-up does it once
// with the navigation database. Arg 0: the sample data; 1: the world-size set.
void BM_AirwaysReadOnce(benchmark::State& state)
{
    const WorldAirways& world = World();
    const std::string folder = state.range(0) == 0 ? kSampleNavData : world.Folder();
    if (state.range(0) != 0 && !world.Ready()) {
        state.SkipWithError("the world-size airway files could not be written");
        return;
    }
    char path[AirwaysManager::kMaxPath + 1];
    for (auto _ : state) {
        AirwaysManager::ResetForTests();
        AirwaysInterceptManager::ResetForTests();
        AirwaysManager::FilePath(folder.c_str(), path, sizeof path);
        benchmark::DoNotOptimize(AirwaysManager::ReadDataBase(path));
        AirwaysInterceptManager::FilePath(folder.c_str(), path, sizeof path);
        benchmark::DoNotOptimize(AirwaysInterceptManager::ReadDataBase(path));
    }
    state.SetLabel(state.range(0) == 0 ? "sample data" : "world-size set");
}
BENCHMARK(BM_AirwaysReadOnce)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
