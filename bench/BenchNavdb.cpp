// Navigation database: loading the sample database and a world-size one,
// ident look-ups and nearest-airport searches.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "WorldDatabase.h"
#include "foundation/InputFile.h"
#include "navdb/AirportManager.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

namespace {

using bench::WorldDatabase;

const std::string kNav = std::string(KESTRO_DATA_DIR) + "/NavData";

// The managers keep their tables in storage shared by their instances, so destroying a manager
// does not unload it; data stays until this runs. The airways and intercept tables are not among
// those reset here, so a benchmark that reads them must reset them itself.
void ResetAll()
{
    InputFileClass::ResetForTests();
    AirportManager::ResetForTests();
    CRunwayManager::ResetForTests();
    CNavAidManager::ResetForTests();
    CFixManager::ResetForTests();
}

// The four managers are locals, yet what they read outlives them: callers construct their own
// managers afterwards and query the same tables. The && chain stops at the first failed read,
// leaving the later tables unread. The navaid manager takes the folder, the others a file path.
bool LoadAll(const std::string& nav = kNav)
{
    AirportManager a;
    CRunwayManager r;
    CNavAidManager n;
    CFixManager f;
    return a.ReadDataBase((nav + "/PSSAPT.dat").c_str()) && r.ReadDataBase((nav + "/Runways.dat").c_str()) &&
           n.ReadDataBase(nav.c_str()) && f.ReadFixDataBase((nav + "/FixData.dat").c_str());
}

void BM_NavdbLoadSampleDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        // Each pass, the first included, must start from empty tables; the clearing is kept out of
        // the measured time.
        state.PauseTiming();
        ResetAll();
        state.ResumeTiming();
        if (!LoadAll())
            state.SkipWithError("sample database did not load");
    }
}
BENCHMARK(BM_NavdbLoadSampleDatabase)->Unit(benchmark::kMillisecond);

// The whole world-size database: airports, runways, navaids and fixes.
void BM_NavdbLoadWorldDatabase(benchmark::State& state)
{
    // Built before the loop, so writing the files is not timed.
    const WorldDatabase world;
    if (!world.Ready()) {
        state.SkipWithError("world database could not be written");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ResetAll();
        state.ResumeTiming();
        if (!LoadAll(world.Folder()))
            state.SkipWithError("world database did not load");
    }
    // Fresh managers see the tables left by the last pass.
    AirportManager a;
    CRunwayManager r;
    CNavAidManager n;
    CFixManager f;
    // A partial read can still report success, so the counts are compared too. Navaids offer their
    // last index rather than a count, hence the minus one: 3 VORs and 2 NDBs would end at index 4.
    if (a.GetNumberOfAirports() != WorldDatabase::kAirports || r.GetRunwayCount() != WorldDatabase::kRunways ||
        n.GetLastIndex() != WorldDatabase::kVors + WorldDatabase::kNdbs - 1 || f.GetFixCount() != WorldDatabase::kFixes)
        state.SkipWithError("world database loaded only in part");
    ResetAll();
}
BENCHMARK(BM_NavdbLoadWorldDatabase)->Unit(benchmark::kMillisecond);

// Every file of its navigation-data folder the trainer's start-up reads, read
// as the start-up reads them: runways and airports, then fixes, navaids,
// airways and their intercepts. Arg 0: the sample data; 1: the world-size set
// (WorldNavData: every table filled as a converted world set fills it, and
// about four times the sample's airways and intercepts). The files are
// parsed on several threads: the time is the start-up's, by the clock.
void BM_NavDataStartUp(benchmark::State& state)
{
    // Static because the library may call this function several times per argument while it
    // settles the iteration count; the set is then built only once, on the first call, even when
    // that call is for the sample data.
    static const bench::WorldNavData world;
    const bool big = state.range(0) != 0;
    if (big && !world.Ready()) {
        state.SkipWithError("the world-size set could not be written");
        return;
    }
    const std::string folder = big ? world.Folder() : kNav;
    // Adds the two tables that ResetAll leaves alone.
    const auto reset = [] {
        ResetAll();
        AirwaysManager::ResetForTests();
        AirwaysInterceptManager::ResetForTests();
    };
    // One char beyond the longest path, for the terminator.
    char airways[AirwaysManager::kMaxPath + 1];
    char intercepts[AirwaysInterceptManager::kMaxPath + 1];
    AirwaysManager::FilePath(folder.c_str(), airways, sizeof airways);
    AirwaysInterceptManager::FilePath(folder.c_str(), intercepts, sizeof intercepts);
    for (auto _ : state) {
        state.PauseTiming();
        reset();
        state.ResumeTiming();
        CRunwayManager runways;
        AirportManager airportTable;
        CFixManager fixes;
        CNavAidManager navaids;
        // Evaluated left to right, so this is also the reading order, and a failure skips the
        // remaining files.
        const bool read = runways.ReadDataBase((folder + "/Runways.dat").c_str()) &&
                          airportTable.ReadDataBase((folder + "/PSSAPT.dat").c_str()) &&
                          fixes.ReadFixDataBase((folder + "/FixData.dat").c_str()) &&
                          navaids.ReadDataBase(folder.c_str()) && AirwaysManager::ReadDataBase(airways) &&
                          AirwaysInterceptManager::ReadDataBase(intercepts);
        if (!read) {
            state.SkipWithError("the navigation data did not load");
            // SkipWithError only marks the run as failed; the loop has to be left explicitly.
            break;
        }
    }
    AirportManager a;
    CFixManager f;
    if (big && (a.GetNumberOfAirports() != WorldDatabase::kAirports || f.GetFixCount() != WorldDatabase::kFixes))
        state.SkipWithError("the world-size set loaded only in part");
    reset();
    state.SetLabel(big ? "world-size set" : "sample data");
}
// By default the iteration count follows the main thread's CPU time, which would miss the work of
// the parsing threads.
BENCHMARK(BM_NavDataStartUp)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

// 10,000 ident look-ups: airports, navaids and fixes in turn.
void BM_NavdbIdentLookups10k(benchmark::State& state)
{
    ResetAll();
    if (!LoadAll()) {
        state.SkipWithError("sample database did not load");
        return;
    }
    const char* airports[] = {"EGLL", "LFPG", "EHAM", "LSZH", "EDDF"};
    const char* navaids[] = {"DVR", "BPK", "MTD", "CTL", "BSN"};
    const char* fixes[] = {"KONAN", "NURMO", "TIGER", "GERSA", "TULIP"};
    AirportManager a;
    CNavAidManager n;
    CFixManager f;
    int idx[10];
    for (auto _ : state) {
        int found = 0;
        // The table follows i % 3 and the ident i % 5, so all 15 pairs recur every 15 steps: i = 7
        // looks up navaid "MTD". Airports get 3,334 look-ups, navaids and fixes 3,333 each.
        for (int i = 0; i < 10000; ++i) {
            switch (i % 3) {
            case 0: found += a.FindAirportExact(airports[i % 5]); break;
            case 1: found += n.FindNavAids(navaids[i % 5], idx, 10); break;
            default: found += f.FindFixesExact(fixes[i % 5], idx, 10); break;
            }
        }
        // Using the sum keeps the compiler from dropping the look-ups.
        benchmark::DoNotOptimize(found);
    }
    ResetAll();
}
BENCHMARK(BM_NavdbIdentLookups10k)->Unit(benchmark::kMillisecond);

// 1,000 nearest-airport searches over Europe.
void BM_NavdbNearestAirports1k(benchmark::State& state)
{
    ResetAll();
    if (!LoadAll()) {
        state.SkipWithError("sample database did not load");
        return;
    }
    AirportManager a;
    // Must hold at least the 10 results the search is allowed to return.
    NearAirport out[10];
    for (auto _ : state) {
        int total = 0;
        // Latitudes run from 40 to 64 and longitudes from -5 to 24 in whole degrees. The two
        // cycles, 25 and 30 long, realign every 150 steps, giving 150 distinct positions; i = 40
        // searches around 55 N, 5 E.
        for (int i = 0; i < 1000; ++i)
            total += a.FindNearestAirports(40.0 + (i % 25), -5.0 + (i % 30), out, 10);
        benchmark::DoNotOptimize(total);
    }
    ResetAll();
}
BENCHMARK(BM_NavdbNearestAirports1k)->Unit(benchmark::kMillisecond);

} // namespace
