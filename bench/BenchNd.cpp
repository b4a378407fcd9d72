// One navigation display painted in ARC at 160 NM at the trainer's scale with
// a 100-waypoint route that turns at every waypoint and holds at five of them.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "displays/SimFields.h"
#include "displays/nd/NavDisplay.h"
#include "displays/nd/NdDataRecord.h"
#include "displays/nd/NdRouteState.h"
#include "fmgc/SimFields.h"
#include "foundation/SimBlock.h"
#include "platform/App.h"

namespace {

constexpr int kSide = 337;
constexpr int kWaypoints = 100;

void Put(NdWaypointRecord& r, int floatIndex, float value)
{
    std::memcpy(r.typeData + 4 * floatIndex, &value, sizeof value);
}

// A zigzag northwards from London, 4 NM between waypoints.
NdWaypointRecord RouteWaypoint(int i)
{
    NdWaypointRecord r;
    std::memset(&r, 0, sizeof r);
    r.id = static_cast<uint16_t>(i + 1);
    r.slot = static_cast<uint16_t>(i);
    std::snprintf(r.name, sizeof r.name, "WP%03d", i);
    const float step = 4.0F / 60.0F;
    r.latitude = r.symbolLatitude = 51.47F + step * static_cast<float>(i);
    r.longitude = r.symbolLongitude = -0.45F + ((i % 2) != 0 ? 0.08F : 0.0F);
    r.turnRadius = 3000.0F;
    r.turnEntry[0] = r.longitude;
    r.turnEntry[1] = r.latitude - 0.01F;
    r.turnCentre[0] = r.longitude + ((i % 2) != 0 ? -0.04F : 0.04F);
    r.turnCentre[1] = r.latitude;
    r.turnExit[0] = r.longitude;
    r.turnExit[1] = r.latitude + 0.01F;
    r.turnRight = static_cast<uint8_t>(i % 2);
    r.type = 6;
    std::memcpy(r.altitudeText, " FL100", 7);
    if (i % 20 == 10) {
        r.type = 19;
        for (int k = 0; k < 2; ++k) {
            const float side = k == 0 ? 0.0F : 0.06F;
            Put(r, 6 * k + 0, r.latitude + (k == 0 ? 0.05F : -0.05F));
            Put(r, 6 * k + 1, r.longitude + side);
            Put(r, 6 * k + 2, r.latitude + (k == 0 ? 0.05F : -0.05F));
            Put(r, 6 * k + 3, r.longitude + 0.03F);
            Put(r, 6 * k + 4, r.latitude + (k == 0 ? 0.05F : -0.05F));
            Put(r, 6 * k + 5, r.longitude + 0.06F - side);
        }
        Put(r, 13, 3500.0F);
        r.typeData[56] = 'R';
    }
    return r;
}

struct NdSurface {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<NdRouteState> route = std::make_unique<NdRouteState>();
    std::unique_ptr<CNavDisplay> nd = std::make_unique<CNavDisplay>();
    CDC target;
    plat::Picture picture{kSide, kSide, 0};

    NdSurface()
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
        area.changeCounter = 1;
        area.waypointCount = kWaypoints;
        area.holdState = 8;
        for (int i = 0; i < kWaypoints; ++i) {
            area.record = RouteWaypoint(i);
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
    NdSurface s;
    int frame = 0;
    for (auto _ : state) {
        s.Data().displayedHeading = static_cast<float>(5.0 + (frame++ % 20) * 0.1);
        s.nd->UpdateMapPosition(s.Data());
        s.nd->Draw(s.Data(), &s.target);
        benchmark::ClobberMemory();
    }
    state.counters["routeEntries"] = s.route->GetCount();
}
BENCHMARK(BM_NdArcPaint)->Unit(benchmark::kMicrosecond)->Iterations(500);

} // namespace
