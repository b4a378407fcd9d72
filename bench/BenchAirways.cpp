// Airway and intercept look-ups as the AIRWAYS page makes them while the pilot
// types a route (DVR R803 SANDY UL613 NURMO): the first airway from its fix,
// the intercept of the second with the first, the second airway from the
// intercept, the TO fix on it and both stretches. Once on the sample data and
// once on a world-size set: the sample's airways and intercepts after some
// 9,000 more airways (72,000 points) and 270,000 more intercept lines, so
// that the set holds about four times the sample.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "foundation/InputFile.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"

namespace {

const std::string kNav = std::string(KESTRO_DATA_DIR) + "/NavData";

class WorldAirways {
public:
    static constexpr int kAirways = 9000;
    static constexpr int kPointsPerAirway = 8;
    static constexpr int kIntercepts = 270000;

    WorldAirways()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kestro_bench_airways_XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
            m_folder = pattern;
        m_ready = !m_folder.empty() && Write();
    }
    ~WorldAirways()
    {
        std::error_code ec;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ec);
    }
    WorldAirways(const WorldAirways&) = delete;
    WorldAirways& operator=(const WorldAirways&) = delete;

    bool Ready() const { return m_ready; }
    const std::string& Folder() const { return m_folder; }

private:
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static std::string Name(const char* prefix, int i)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%s%d", prefix, i);
        return text;
    }
    bool Write() const
    {
        const std::string airways = Read(kNav + "/Airways.dat");
        const std::string intercepts = Read(kNav + "/AirwaysIntercept.dat");
        const size_t airwaysBody = airways.find('\n') + 1;
        const size_t interceptsBody = intercepts.find('\n') + 1;
        std::string out = airways.substr(0, airwaysBody);
        char line[200];
        for (int a = 0; a < kAirways; ++a)
            for (int p = 0; p < kPointsPerAirway; ++p) {
                std::snprintf(line, sizeof line, "%s,%s,%d,%s,%.6f,%.6f,100,460,%d,%s\n", a % 3 ? "USA" : "PAC",
                              Name("W", a).c_str(), p + 1, Name("F", a * kPointsPerAirway + p).c_str(),
                              -60.0 + (a % 120) + p * 0.1, -170.0 + (a % 300) + p * 0.2, kPointsPerAirway,
                              p % 2 ? "hi" : "lo");
                out += line;
            }
        out += airways.substr(airwaysBody);
        std::string crossings = intercepts.substr(0, interceptsBody);
        for (int i = 0; i < kIntercepts; ++i) {
            std::snprintf(line, sizeof line, "%s|%s|CROSSES|%s|AT|%s|%.6f|%.6f\n", Name("W", i % kAirways).c_str(),
                          i % 3 ? "USA" : "PAC", Name("W", (i * 7 + 1) % kAirways).c_str(),
                          Name("F", i % (kAirways * kPointsPerAirway)).c_str(), -60.0 + (i % 120), -170.0 + (i % 300));
            crossings += line;
        }
        crossings += intercepts.substr(interceptsBody);
        std::ofstream a(m_folder + "/Airways.dat", std::ios::binary);
        a << out;
        std::ofstream c(m_folder + "/AirwaysIntercept.dat", std::ios::binary);
        c << crossings;
        return a.good() && c.good();
    }

    std::string m_folder;
    bool m_ready = false;
};

// The world-size set, written once for every benchmark that needs it.
const WorldAirways& World()
{
    static const WorldAirways world;
    return world;
}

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
        RunRoute(state, kNav);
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
    const std::string folder = state.range(0) == 0 ? kNav : world.Folder();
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
