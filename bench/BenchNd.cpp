// One navigation display painted at the trainer's scale: ARC at 160 NM with a route of 20, 100 or 250 waypoints that
// turns at every waypoint and holds at every twentieth, ROSE ILS with its deviation and bearing pointers, and the
// terrain sweep.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include <sys/stat.h>
#include <vector>

#include "ThreadTime.h"
#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/EgpwsMap.h"
#include "displays/nd/NavDisplay.h"
#include "displays/nd/NdRouteState.h"
#include "displays/nd/TerrainGridSource.h"
#include "foundation/SimBlock.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "platform/App.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {

constexpr int kSide = 337;
constexpr int kWaypoints = 100;

void Put(NdWaypointRecord& r, int floatIndex, float value)
{
    std::memcpy(r.TypeData + 4 * floatIndex, &value, sizeof value);
}

// A zigzag northwards from London, 4 NM between waypoints.
NdWaypointRecord RouteWaypoint(int i)
{
    NdWaypointRecord r;
    std::memset(&r, 0, sizeof r);
    r.Id = static_cast<uint16_t>(i + 1);
    r.Index = static_cast<uint16_t>(i);
    std::snprintf(r.Name, sizeof r.Name, "WP%03d", i);
    const float step = 4.0F / 60.0F;
    r.Latitude = r.OrigLatitude = 51.47F + step * static_cast<float>(i);
    r.Longitude = r.OrigLongitude = -0.45F + ((i % 2) != 0 ? 0.08F : 0.0F);
    r.TurnRadius = 3000.0F;
    r.CurvePoints[0] = r.Longitude;
    r.CurvePoints[1] = r.Latitude - 0.01F;
    r.CurvePoints[2] = r.Longitude + ((i % 2) != 0 ? -0.04F : 0.04F);
    r.CurvePoints[3] = r.Latitude;
    r.CurvePoints[4] = r.Longitude;
    r.CurvePoints[5] = r.Latitude + 0.01F;
    r.TurnFlag = static_cast<uint8_t>(i % 2);
    r.Type = 6;
    std::memcpy(r.AltitudeText, " FL100", 7);
    if (i % 20 == 10) {
        r.Type = 19;
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? 0.0F : 0.06F;
            Put(r, 6 * k + 0, r.Latitude + (k == 0 ? 0.05F : -0.05F));
            Put(r, 6 * k + 1, r.Longitude + side);
            Put(r, 6 * k + 2, r.Latitude + (k == 0 ? 0.05F : -0.05F));
            Put(r, 6 * k + 3, r.Longitude + 0.03F);
            Put(r, 6 * k + 4, r.Latitude + (k == 0 ? 0.05F : -0.05F));
            Put(r, 6 * k + 5, r.Longitude + 0.06F - side);
        }
        Put(r, 13, 3500.0F);
        r.TypeData[56] = 'R';
    }
    return r;
}

struct NdSurface {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<NdRouteState> route = std::make_unique<NdRouteState>();
    std::unique_ptr<CNavDisplay> nd = std::make_unique<CNavDisplay>();
    CDC target;
    plat::Picture picture{kSide, kSide, 0};

    explicit NdSurface(int waypoints = kWaypoints)
    {
        sim->Clear();
        target.CreatePictureDC(picture);
        nd->SetRouteState(route.get());
        NdInitRecord r;
        r.scale = kSide / 800.0;
        r.right = kSide;
        r.bottom = kSide;
        r.data = sim.get();
        nd->Initialise(r);
        nd->SetScreenIndex(2);
        NdFmsData& area = sim->Record(NdFmsArea);
        area.ChangeCounter = 1;
        area.WaypointCount = static_cast<int16_t>(waypoints);
        area.HoldState = 8;
        for (int i = 0; i < waypoints; ++i) {
            area.Record = RouteWaypoint(i);
            route->ReadFrame(area);
        }
        NdDataRecord& d = Data();
        d.validData = 1;
        d.screensOn = kNdLOn;
        d.mode = kNdModeArc;
        d.rangeNm = 160;
        d.latitude = 51.40;
        d.longitude = -0.45;
        d.displayedHeading = 5.0F;
        d.positionValid = 1;
        d.lateralNavMode = 1;
        d.showConstraints = 1;
    }
    NdDataRecord& Data() { return NdData(sim->Record(NdDataRecords[0])); }
};

void BM_NdArcPaint(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    NdSurface s(static_cast<int>(state.range(0)));
    int frame = 0;
    for (auto _ : state) {
        // The aircraft flies on: the map's reference moves every frame.
        s.Data().displayedHeading = static_cast<float>(5.0 + (frame % 20) * 0.1);
        s.Data().latitude = 51.40 + 0.0001 * (frame++ % 200);
        s.nd->UpdateMapPosition(s.Data());
        s.nd->Draw(s.Data(), &s.target);
        benchmark::ClobberMemory();
    }
    state.counters["routeEntries"] = s.route->GetCount();
}
BENCHMARK(BM_NdArcPaint)->Arg(20)->Arg(100)->Arg(250)->Unit(benchmark::kMicrosecond)->Iterations(500);

void BM_NdRoseIlsPaint(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    NdSurface s;
    NdDataRecord& d = s.Data();
    d.mode = kNdModeIls;
    NdIlsTail& ils = IlsTail(d);
    ils.rangeNm = 20;
    ils.valid = 1;
    ils.showBar = 1;
    ils.course = 266.0F;
    ils.frequency = 110.35F;
    std::memcpy(ils.ident, "IPAR", 4);
    for (int i = 0; i < 2; ++i) {
        std::memset(&ils.source[i], 0, sizeof ils.source[i]);
        ils.source[i].source = i == 0 ? 1 : 0;
        ils.source[i].inRange = 1;
        ils.source[i].bearing = 250.0F + 20.0F * static_cast<float>(i);
        ils.source[i].dme = 1234;
    }
    int frame = 0;
    for (auto _ : state) {
        d.heading = static_cast<float>(260.0 + (frame % 20) * 0.5);
        ils.localiser = 0.02 * (frame++ % 40) - 0.4;
        s.nd->Draw(d, &s.target);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NdRoseIlsPaint)->Unit(benchmark::kMicrosecond)->Iterations(500);

// The terrain item on an ND surface at the trainer's scale, about a place.
struct TerrainSurface {
    plat::Picture picture{kSide, kSide, 0};
    CDC dc;
    BaseDisplay canvas;
    BaseMap map;
    EgpwsMap terrain;
    TerrainMapRecord record;
    TerrainStateRecord terrainState;

    TerrainSurface(const TerrainPictureSet& set, const uint8_t* source, SimBlock* sim, double latitude,
                   double longitude, int range)
    {
        dc.CreatePictureDC(picture);
        canvas.AttachDeviceContext(&dc);
        canvas.SetScaleAndFonts(kSide / 800.0);
        map.SetScreenCircle(128, kSide / 2, kSide / 2);
        map.SetReference(longitude, latitude);
        terrain.SetPictures(&set);
        terrain.Layout(&canvas);
        terrain.Setup(source, sim, kSide / 2, kSide / 2, 128, &dc);
        record.range = range;
        record.rangeMetres = range * kMetresPerNauticalMileReciprocal;
        record.latitude = latitude;
        record.longitude = longitude;
        record.map = &map;
        std::memset(&terrainState, 0, sizeof terrainState);
    }
};

// One frame of the terrain sweep at 160 NM (selector 99: 20 coarse rows a frame) with its painting and mask.
void BM_NdTerrainStep(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    auto source = std::make_unique<uint8_t[]>(TerrainGrid::kSourceSize);
    std::memset(source.get(), 0, TerrainGrid::kSourceSize);
    for (int r = 0; r < TerrainGrid::kCoarseSize; ++r)
        for (int c = 0; c < TerrainGrid::kCoarseSize; ++c) {
            const TerrainGridCell cell{0, 200 + 15 * ((r * 7 + c * 3) % 100), 51.47 + (75 - r) * 0.04,
                                       -0.45 + (c - 75) * 0.06};
            std::memcpy(source.get() + TerrainGrid::kCoarseOffset + (r * TerrainGrid::kCoarseSize + c) * 24, &cell,
                        sizeof cell);
        }
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    TerrainPictureSet set;
    auto surface = std::make_unique<TerrainSurface>(set, source.get(), sim.get(), 51.47, -0.45, 160);
    EgpwsMap* terrain = &surface->terrain;
    const TerrainMapRecord& record = surface->record;
    TerrainStateRecord& terrainState = surface->terrainState;
    terrainState.altitude = 1000.0F;
    terrainState.sweepSelector = 99;
    for (auto _ : state) {
        terrain->Step(record, terrainState);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NdTerrainStep)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace

namespace {

// The ten terrain pictures: plain tiles of the terrain item's size, one per band.
void LoadTerrainTiles(TerrainPictureSet& set)
{
    const std::string folder = "/tmp/kestro_bench_terrain";
    mkdir(folder.c_str(), 0755);
    for (int i = 0; i < 10; ++i) {
        plat::Picture tile(96, 96, static_cast<COLORREF>(0x00A000 + i * 0x10));
        plat::SavePicture(tile, folder + "/" + std::to_string(i) + ".bmp");
    }
    plat::SetBitmapResourceResolver([folder](UINT id) {
        return id >= 900 && id < 910 ? folder + "/" + std::to_string(id - 900) + ".bmp" : std::string();
    });
    for (int i = 0; i < 10; ++i)
        set.ids[i] = 900 + TerrainPictureSet::kPictureOfEntry[i];
}

// The toolkit, the sample airports (the terrain source's ground) and the
// terrain pictures; false, the benchmark skipped, without the airports.
bool StartTerrain(benchmark::State& state, TerrainPictureSet& set)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    plat::EnsureApplication();
    AirportManager::ResetForTests();
    AirportManager airports;
    if (!airports.ReadDataBase(KESTRO_DATA_DIR "/NavData/PSSAPT.dat")) {
        state.SkipWithError("no airport file");
        return false;
    }
    LoadTerrainTiles(set);
    return true;
}

// One frame of the ND's terrain picture as the trainer draws it: the grids
// built by the terrain source from the sample airports about the Engadine
// (many bands below the aircraft at 4000 ft), the ten pictures loaded, and
// the walk, paint, mask and legends of a frame at the range of the case.
// Args: the range (NM); 1 when the map's reference moves every frame, as in
// flight (no corner of the grid is placed where it was the frame before).
void BM_NdTerrainFrame(benchmark::State& state)
{
    TerrainPictureSet set;
    if (!StartTerrain(state, set))
        return;
    constexpr double kLatitude = 46.55, kLongitude = 10.0;
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    CTerrainGridSource source(sim.get());
    source.BuildAround(kLatitude, kLongitude);
    auto surface = std::make_unique<TerrainSurface>(set, source.Data(), sim.get(), kLatitude, kLongitude,
                                                    static_cast<int>(state.range(0)));
    EgpwsMap& terrain = surface->terrain;
    const TerrainMapRecord& record = surface->record;
    TerrainStateRecord& terrainState = surface->terrainState;
    terrainState.altitude = 1219.0F; // 4000 ft
    terrainState.referenceElevation = 25.0F;
    terrainState.sweepSelector = 99;
    for (int frame = 0; frame < 40; ++frame) // the grids copied and a sweep published
        terrain.Step(record, terrainState);
    const bool moving = state.range(1) != 0;
    double latitude = kLatitude;
    for (auto _ : state) {
        if (moving) {
            latitude += 0.00006; // 400 kt at 30 frames a second
            surface->map.SetReference(kLongitude, latitude);
            surface->record.latitude = latitude;
        }
        terrain.Step(record, terrainState);
        benchmark::ClobberMemory();
    }
    state.SetLabel(moving ? "moving" : "still");
    plat::SetBitmapResourceResolver({});
    AirportManager::ResetForTests();
}
BENCHMARK(BM_NdTerrainFrame)
    ->Args({20, 0})
    ->Args({160, 0})
    ->Args({20, 1})
    ->Args({160, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

// The ND's whole terrain work frame by frame along a flight: the terrain
// source's step (a new window at each cell, a new grid in slices near the
// grid's edge) and the terrain item's frame, the aircraft flying north-east
// over the Alps fast enough (about 4,000 kt) to cross a cell every 150 frames
// and recentre the grid twice. Counters: the longest frame and the 99th
// percentile (ms of CPU time). Arg: the range (NM).
void BM_NdTerrainLongestFrame(benchmark::State& state)
{
    TerrainPictureSet set;
    if (!StartTerrain(state, set))
        return;
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    NdData(sim->Record(NdDataRecords[0])).terrOnNd = 1;
    const int range = static_cast<int>(state.range(0));
    double longest = 0.0, percentile = 0.0;
    for (auto _ : state) {
        double latitude = 45.5, longitude = 8.0;
        CTerrainGridSource source(sim.get());
        auto surface = std::make_unique<TerrainSurface>(set, source.Data(), sim.get(), latitude, longitude, range);
        TerrainStateRecord& terrainState = surface->terrainState;
        terrainState.altitude = 1219.0F; // 4000 ft
        terrainState.referenceElevation = 25.0F;
        terrainState.sweepSelector = 99;
        std::vector<double> frames;
        frames.reserve(6000);
        for (int frame = 0; frame < 6000; ++frame) {
            latitude += 0.00045;
            longitude += 0.0006;
            sim->Set(Latitude, latitude);
            sim->Set(Longitude, longitude);
            surface->map.SetReference(longitude, latitude);
            surface->record.latitude = latitude;
            surface->record.longitude = longitude;
            const double start = bench::ThreadCpuMilliseconds();
            source.Step();
            surface->terrain.Step(surface->record, terrainState);
            frames.push_back(bench::ThreadCpuMilliseconds() - start);
        }
        std::sort(frames.begin(), frames.end());
        longest = std::max(longest, frames.back());
        percentile = std::max(percentile, frames[frames.size() * 99 / 100]);
    }
    state.counters["longest_frame_ms"] = longest;
    state.counters["p99_frame_ms"] = percentile;
    plat::SetBitmapResourceResolver({});
    AirportManager::ResetForTests();
}
BENCHMARK(BM_NdTerrainLongestFrame)->Arg(20)->Arg(160)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

} // namespace

namespace {

// A whole terrain grid and window built about the Engadine from the sample
// airports, as the terrain source spreads it over about a dozen steps.
void BM_TerrainGridBuild(benchmark::State& state)
{
    AirportManager::ResetForTests();
    AirportManager airports;
    if (!airports.ReadDataBase(KESTRO_DATA_DIR "/NavData/PSSAPT.dat")) {
        state.SkipWithError("no airport file");
        return;
    }
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    auto source = std::make_unique<CTerrainGridSource>(sim.get());
    for (auto _ : state) {
        source->BuildAround(46.55, 10.0);
        benchmark::ClobberMemory();
    }
    AirportManager::ResetForTests();
}
BENCHMARK(BM_TerrainGridBuild)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
