#include "displays/nd/NdPages.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "displays/nd/NdDataRecord.h"

using namespace CanvasColour;

namespace {
constexpr double kMetresPerNm = 1851.60413505;
constexpr double kInvalidHeading = -401.0;

DisplayBoxRecord Box(const NdInitRecord& r, double width, double height, double left, double top)
{
    DisplayBoxRecord b;
    b.width = width;
    b.height = height;
    b.left = left;
    b.top = top;
    b.scale = r.scale;
    b.originX = r.left;
    b.originY = r.top;
    b.canvas = r.canvas;
    return b;
}
} // namespace

void NdMapPage::PlaceMap(const NdInitRecord& r)
{
    m_map.SetSimBlock(r.data);
    MapInitRecord m;
    m.scale = r.scale;
    m.left = r.left;
    m.top = r.top;
    m.right = r.right;
    m.bottom = r.bottom;
    m.canvas = r.canvas;
    m_map.Initialise(m);
    m_map.SetClipRectangle(r.left, r.top, r.right, r.bottom);
}

void NdMapPage::PlaceRose(const NdInitRecord& r, bool arc)
{
    const double scale = r.scale < 0.0 ? 0.0 : (r.scale > 1.0 ? 1.0 : r.scale);
    const int size = static_cast<int>(800 * scale);
    m_roseX = r.left + size / 2;
    if (arc) {
        m_roseY = r.top + size * 90 / 100;
        m_roseRadius = size * 75 / 100;
    } else {
        m_roseY = r.top + size / 2;
        m_roseRadius = static_cast<int>(304 * scale);
    }
}

MapDrawRecord NdMapPage::MapRecord(const NdDataRecord& r) const
{
    MapDrawRecord m;
    m.showAirports = r.showAirports;
    m.showWaypoints = r.showWaypoints;
    m.showVors = r.showVorDme;
    m.showNdbs = r.showNdb;
    m.showConstraints = r.showConstraints;
    m.centreX = m_roseX;
    m.centreY = m_roseY;
    m.radius = m_roseRadius;
    m.latitude = r.latitude;
    m.longitude = r.longitude;
    m.heading = r.displayedHeadingInvalid != 0 ? kInvalidHeading : r.displayedHeading;
    m.terrainHeading = r.displayedHeading;
    m.mapAvailable = r.positionValid;
    m.range = static_cast<uint16_t>(r.rangeNm < 0 ? 0 : r.rangeNm);
    m.canvas = m_canvas;
    return m;
}

void DisplayArch::Initialise(const NdInitRecord& r)
{
    CStandardHsi::Initialise(r);
    PlaceMap(r);
    PlaceRose(r, true);
    m_map.SetArcMode();
}

void DisplayArch::Update(const NdDataRecord& r)
{
    SetAirData(r);
    m_map.Draw(MapRecord(r));
    SetMapPartiallyDisplayed(m_map.IsMapPartial());
    if (r.lateralNavMode != 0)
        m_map.DrawCrossTrack();
    DrawMessage(r);
    DrawWind();
    DrawTcasRangeMessage(static_cast<uint16_t>(r.rangeNm), r.tcasHeader[6] != 0);
}

void DisplayNav::Initialise(const NdInitRecord& r)
{
    CStandardHsi::Initialise(r);
    PlaceMap(r);
    PlaceRose(r, false);
}

void DisplayNav::UpdateMapPosition(const NdDataRecord& r)
{
    m_map.UpdateFromPoint(r.latitude, r.longitude);
}

void DisplayNav::Update(const NdDataRecord& r)
{
    SetAirData(r);
    m_map.Draw(MapRecord(r));
    SetMapPartiallyDisplayed(m_map.IsMapPartial());
    if (r.lateralNavMode != 0)
        m_map.DrawCrossTrack();
    DrawWind();
    DrawMessage(r);
    DrawTcasRangeMessage(static_cast<uint16_t>(r.rangeNm), r.tcasHeader[6] != 0);
}

void DisplayRose::Initialise(const NdInitRecord& r)
{
    CStandardHsi::Initialise(r);
    PlaceRose(r, false);
    PlaceMap(r);
}

void DisplayRose::Update(const NdDataRecord& r)
{
    DrawWind();
    SetAirData(r);
    // The rose modes lay out their tail by mode: range, then the position as floats.
    const uint8_t* tail = reinterpret_cast<const uint8_t*>(&r) + 216;
    int16_t range = 0;
    float latitude = 0.0F, longitude = 0.0F;
    std::memcpy(&range, tail, sizeof range);
    std::memcpy(&latitude, tail + 4, sizeof latitude);
    std::memcpy(&longitude, tail + 8, sizeof longitude);
    MapDrawRecord m;
    m.centreX = m_roseX;
    m.centreY = m_roseY;
    m.radius = m_roseRadius;
    m.latitude = latitude;
    m.longitude = longitude;
    m.heading = r.heading;
    m.terrainHeading = r.displayedHeading;
    m.range = static_cast<uint16_t>(range < 0 ? 0 : range);
    m.canvas = m_canvas;
    m_map.UpdateProjection(m);
    DrawMessage(r);
    DrawTcasRangeMessage(m.range, r.tcasHeader[6] != 0);
}

void DisplayPlan::Initialise(const NdInitRecord& r)
{
    CStandardHsi::Initialise(r);
    PlaceMap(r);
    PlaceRose(r, false);
    const double boxes[4][3] = {
        {0, 50 - 5 / 2.0, 12}, {2, 50 - 5 / 2.0, 82}, {4, 12, 50 - 5 / 2.0}, {6, 82, 50 - 5 / 2.0}};
    for (int i = 0; i < 4; ++i) {
        m_triangles[i].InitialiseBox(Box(r, 5, 5, boxes[i][1], boxes[i][2]));
        m_triangles[i].SetType(static_cast<int>(boxes[i][0]));
    }
    m_map.SetPlanMode();
    m_aircraft.InitialiseBox(Box(r, 3, 3, 0, 0));
}

void DisplayPlan::SelectCentre(const NdDataRecord& r)
{
    m_centreLatitude = r.latitude;
    m_centreLongitude = r.longitude;
    NdWaypointRecord w;
    // An id no listed waypoint bears keeps the map on the aircraft.
    if (m_centreId >= 1 && m_map.FindWaypointById(m_centreId, &w)) {
        m_centreLatitude = w.Latitude;
        m_centreLongitude = w.Longitude;
    }
}

void DisplayPlan::DrawPlanFrame()
{
    if (m_canvas == nullptr)
        return;
    m_canvas->DrawCircle(m_roseX, m_roseY, m_roseRadius, 2, White);
    for (SystemTriangle& t : m_triangles)
        t.Draw(White);
    POINT p;
    m_triangles[0].GetBottomCentre(&p);
    p.y += m_triangles[0].ScaleLength(15);
    m_canvas->DrawTextCentre(&p, "N", Black, White, BaseDisplay::FontLarge);
    m_triangles[1].GetTopCentre(&p);
    p.y -= m_triangles[1].ScaleLength(40);
    m_canvas->DrawTextCentre(&p, "S", Black, White, BaseDisplay::FontLarge);
    m_triangles[2].GetRightMiddle(&p);
    p.y -= m_triangles[2].ScaleLength(12);
    p.x += m_triangles[2].ScaleLength(25);
    m_canvas->DrawTextCentre(&p, "W", Black, White, BaseDisplay::FontLarge);
    m_triangles[3].GetLeftMiddle(&p);
    p.y -= m_triangles[3].ScaleLength(12);
    p.x -= m_triangles[3].ScaleLength(25);
    m_canvas->DrawTextCentre(&p, "E", Black, White, BaseDisplay::FontLarge);
}

void DisplayPlan::Update(const NdDataRecord& r, int centreId)
{
    m_centreId = centreId;
    DrawWindWithHeading(0.0);
    SetAirData(r);
    SelectCentre(r);
    DrawPlanFrame();
    MapDrawRecord m = MapRecord(r);
    m.latitude = m_centreLatitude;
    m.longitude = m_centreLongitude;
    m.heading = 0.0;
    m_map.Draw(m);
    SetMapPartiallyDisplayed(m_map.IsMapPartial());
    MapPoint aircraft;
    aircraft.range = r.rangeNm * kMetresPerNm;
    aircraft.latitude = r.latitude;
    aircraft.longitude = r.longitude;
    aircraft.heading = 0.0;
    if (m_map.ProjectPoint(&aircraft))
        m_aircraft.Draw(aircraft.x, aircraft.y, r.heading);
    DrawMessage(r);
    if (r.terrainFlags[1] != 0 || r.terrainFlags[2] != 0) {
        const POINT centre{m_roseX, m_roseY};
        m_canvas->SetTransparent();
        m_canvas->DrawTextCentre(&centre, "TERR:CHANGE MODE", Black, r.terrainFlags[1] != 0 ? Red : Amber,
                                 BaseDisplay::FontLarge);
        m_canvas->SetOpaque();
    }
    if (r.tcasHeader[6] != 0)
        DrawTcasModeMessage();
}
