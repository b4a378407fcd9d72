// Navigation database: loading the sample database, ident look-ups and
// nearest-airport searches.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "foundation/InputFile.h"
#include "navdb/AirportManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"
#include "navdb/RunwayManager.h"

namespace {

const std::string kNav = std::string(KESTRO_DATA_DIR) + "/NavData";

void ResetAll()
{
    InputFileClass::ResetForTests();
    AirportManager::ResetForTests();
    CRunwayManager::ResetForTests();
    CNavAidManager::ResetForTests();
    CFixManager::ResetForTests();
}

bool LoadAll()
{
    AirportManager a;
    CRunwayManager r;
    CNavAidManager n;
    CFixManager f;
    return a.ReadDataBase((kNav + "/PSSAPT.dat").c_str()) && r.ReadDataBase((kNav + "/Runways.dat").c_str()) &&
           n.ReadDataBase(kNav.c_str()) && f.ReadFixDataBase((kNav + "/FixData.dat").c_str());
}

void BM_NavdbLoadSampleDatabase(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        ResetAll();
        state.ResumeTiming();
        if (!LoadAll())
            state.SkipWithError("sample database did not load");
    }
}
BENCHMARK(BM_NavdbLoadSampleDatabase)->Unit(benchmark::kMillisecond);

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
        for (int i = 0; i < 10000; ++i) {
            switch (i % 3) {
            case 0: found += a.FindAirportExact(airports[i % 5]); break;
            case 1: found += n.FindNavAids(navaids[i % 5], idx, 10); break;
            default: found += f.FindFixesExact(fixes[i % 5], idx, 10); break;
            }
        }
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
    NearAirport out[10];
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < 1000; ++i)
            total += a.FindNearestAirports(40.0 + (i % 25), -5.0 + (i % 30), out, 10);
        benchmark::DoNotOptimize(total);
    }
    ResetAll();
}
BENCHMARK(BM_NavdbNearestAirports1k)->Unit(benchmark::kMillisecond);

} // namespace
