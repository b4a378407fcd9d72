// Navigation database: loading the sample database and a world-size one,
// ident look-ups and nearest-airport searches.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "common/TempFolder.h"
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

bool LoadAll(const std::string& nav = kNav)
{
    AirportManager a;
    CRunwayManager r;
    CNavAidManager n;
    CFixManager f;
    return a.ReadDataBase((nav + "/PSSAPT.dat").c_str()) && r.ReadDataBase((nav + "/Runways.dat").c_str()) &&
           n.ReadDataBase(nav.c_str()) && f.ReadFixDataBase((nav + "/FixData.dat").c_str());
}

// A world-size database in a temporary folder, every table filled to what a
// converted world set holds: 19,999 airports, 39,999 runways, 15,000 navaids
// and 289,999 fixes.
class WorldDatabase {
public:
    static constexpr int kAirports = 19999;
    static constexpr int kRunways = 39999;
    static constexpr int kVors = 5000;
    static constexpr int kNdbs = 10000;
    static constexpr int kFixes = 289999;

    WorldDatabase() : m_written(Write()) {}

    bool Ready() const { return m_written; }
    const std::string& Folder() const { return m_folder.Path(); }

private:
    static std::string Ident(int i, int letters)
    {
        std::string text(static_cast<size_t>(letters), 'A');
        for (int k = letters - 1; k >= 0; --k, i /= 26)
            text[static_cast<size_t>(k)] = static_cast<char>('A' + i % 26);
        return text;
    }
    // Spread over the world; north to south for the files that need that order.
    static double Latitude(long long i, long long count, bool northToSouth)
    {
        const double f = northToSouth ? static_cast<double>(i) / static_cast<double>(count)
                                      : static_cast<double>(i * 7919 % count) / static_cast<double>(count);
        return 75.0 - 130.0 * f;
    }
    static double Longitude(long long i) { return -179.0 + static_cast<double>(i * 104729 % 35800) / 100.0; }

    bool WriteFile(const char* name, const std::string& text) const
    {
        FILE* f = std::fopen(m_folder.File(name).c_str(), "wb");
        if (!f)
            return false;
        const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        return std::fclose(f) == 0 && ok;
    }
    bool Write() const
    {
        char line[160];
        std::string airports = "Airport database\n; $Version$ = 1\n";
        for (int i = 0; i < kAirports; ++i) {
            std::snprintf(line, sizeof line, "%s|%.6f|%.6f|%d|%.1f|AIRPORT %d\n", Ident(i, 4).c_str(),
                          Latitude(i, kAirports, false), Longitude(i), i % 5000, (i % 40) - 20.0, i);
            airports += line;
        }
        std::string runways = "Runway database\n";
        for (int i = 0; i < kRunways; ++i) {
            const int number = 1 + i % 36;
            std::snprintf(line, sizeof line, "%s,%02d,%s,%d,%.2f,%.2f,%.8f,%.8f,%.1f,%.2f\n", Ident(i / 2, 4).c_str(),
                          number, i % 3 ? "RNV" : "IXX", 1500 + i % 2500, i % 3 ? 0.0 : 110.3, number * 10.0,
                          Latitude(i / 2, kAirports, false), Longitude(i / 2), 100.0, i % 3 ? 999.0 : 3.0);
            runways += line;
        }
        std::string vors = "VOR database\n;AIRAC cycle: 1310 (world)\n";
        for (int i = 0; i < kVors; ++i) {
            std::snprintf(line, sizeof line, "%s %.6f %.6f %.2f ;VOR %d\n", Ident(i, 3).c_str(),
                          Latitude(i, kVors, false), Longitude(i * 3), 108.0 + (i % 199) * 0.05, i);
            vors += line;
        }
        std::string ndbs = "NDB database\n";
        for (int i = 0; i < kNdbs; ++i) {
            std::snprintf(line, sizeof line, "%s %.6f %.6f %d ;NDB %d\n", Ident(i, 2).c_str(),
                          Latitude(i, kNdbs, false), Longitude(i * 5), 200 + i % 1500, i);
            ndbs += line;
        }
        std::string fixes = "FIXNAME|LATITUDE|LONGITUDE\n";
        for (int i = 0; i < kFixes; ++i) {
            std::snprintf(line, sizeof line, "%s|%.6f|%.6f\n", Ident(i, 5).c_str(), Latitude(i, kFixes, true),
                          Longitude(i));
            fixes += line;
        }
        return WriteFile("PSSAPT.dat", airports) && WriteFile("Runways.dat", runways) &&
               WriteFile("pssvor.dat", vors) && WriteFile("pssndb.dat", ndbs) && WriteFile("FixData.dat", fixes);
    }

    TempFolder m_folder{"kestro_bench_world"};
    bool m_written;
};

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

// The whole world-size database: airports, runways, navaids and fixes.
void BM_NavdbLoadWorldDatabase(benchmark::State& state)
{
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
    AirportManager a;
    CRunwayManager r;
    CNavAidManager n;
    CFixManager f;
    if (a.GetNumberOfAirports() != WorldDatabase::kAirports || r.GetRunwayCount() != WorldDatabase::kRunways ||
        n.GetLastIndex() != WorldDatabase::kVors + WorldDatabase::kNdbs - 1 || f.GetFixCount() != WorldDatabase::kFixes)
        state.SkipWithError("world database loaded only in part");
    ResetAll();
}
BENCHMARK(BM_NavdbLoadWorldDatabase)->Unit(benchmark::kMillisecond);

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
