// Record fixtures of the ND tests: an ND screen on its own surface with a route state, and route records built along a
// line.
#pragma once

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/NavDisplay.h"
#include "displays/nd/NdRouteState.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "platform/Gdi.h"
#include "simdata/DisplayFields.h"
#include "simdata/FmgcFields.h"

namespace ndtest {

// One trickle record of the flight management.
inline NdWaypointRecord Waypoint(uint16_t id, uint16_t slot, const char* name, float latitude, float longitude,
                                 int type = 6)
{
    NdWaypointRecord r;
    std::memset(&r, 0, sizeof r);
    r.Id = id;
    r.Index = slot;
    std::memcpy(r.Name, name, std::min(std::strlen(name), sizeof r.Name));
    r.Latitude = r.OrigLatitude = latitude;
    r.Longitude = r.OrigLongitude = longitude;
    r.CurvePoints[0] = r.CurvePoints[4] = longitude;
    r.CurvePoints[1] = r.CurvePoints[5] = latitude;
    r.Type = type;
    return r;
}

// Sends a route the way the flight management does: each record on two
// frames, the counter raised at the start of a cycle when the route changed.
class Trickle {
public:
    explicit Trickle(NdFmsData* area) : m_area(area) {}
    void SetRoute(const std::vector<NdWaypointRecord>& route)
    {
        m_route = route;
        m_changed = true;
    }
    void Frame()
    {
        if (m_hold < 1) {
            ++m_hold;
        } else {
            m_hold = 0;
            if (++m_index > static_cast<int>(m_route.size()))
                m_index = 0;
        }
        if (m_index == 0 && m_changed) {
            ++m_area->ChangeCounter;
            m_changed = false;
        }
        m_area->WaypointCount = static_cast<int16_t>(m_route.size());
        if (m_index < static_cast<int>(m_route.size()))
            m_area->Record = m_route[static_cast<size_t>(m_index)];
    }
    int FramesPerCycle() const { return 2 * (static_cast<int>(m_route.size()) + 1); }

private:
    NdFmsData* m_area;
    std::vector<NdWaypointRecord> m_route;
    bool m_changed = false;
    int m_index = 0;
    int m_hold = 0;
};

// An ND screen of the captain's side at scale 1 on its own 800 x 800 area,
// in ARC at 40 NM over London, with data valid and the screen on.
class NdScreenFixture {
public:
    explicit NdScreenFixture(int side = 0) : m_side(side)
    {
        m_sim->Clear();
        m_sim->Set(FrameCounter, 1000u); // past the start-up banner
        m_nd.SetRouteState(&m_route);
        NdInitRecord r;
        r.side = side;
        r.scale = 1.0;
        r.right = 800;
        r.bottom = 800;
        r.data = m_sim.get();
        m_nd.Initialise(r);
        m_nd.SetScreenIndex(side == 0 ? 2 : 3);
        NdDataRecord& d = Data();
        d.validData = 1;
        d.screensOn = kNdLOn | kNdROn;
        d.mode = kNdModeArc;
        d.rangeNm = 40;
        d.latitude = 51.47;
        d.longitude = -0.45;
        d.positionValid = 1;
    }
    NdDataRecord& Data() { return NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(m_side)])); }
    NdDataRecord& OtherData() { return NdData(m_sim->Record(NdDataRecords[static_cast<uint32_t>(1 - m_side)])); }
    NdFmsData& Area() { return m_sim->Record(NdFmsArea); }
    std::vector<plat::DrawRecord> Frame()
    {
        m_nd.SurfaceDc().StartRecording();
        m_nd.UpdateMapPosition(Data());
        m_nd.Draw(Data(), nullptr);
        return m_nd.SurfaceDc().Records();
    }
    static bool HasText(const std::vector<plat::DrawRecord>& records, const char* text)
    {
        for (const auto& r : records)
            if (r.kind == plat::DrawKind::Text && r.text == text)
                return true;
        return false;
    }

    int m_side = 0;
    std::unique_ptr<SimBlock> m_sim = std::make_unique<SimBlock>();
    NdRouteState m_route;
    CNavDisplay m_nd;
};

} // namespace ndtest
