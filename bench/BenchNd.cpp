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
        area.ChangeCounter = 1;
        area.WaypointCount = kWaypoints;
        area.HoldState = 8;
        for (int i = 0; i < kWaypoints; ++i) {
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
