/*
 * Draws the navigation map of the ND for one frame and holds the geometry its symbols share.
 * Initialise sets the sizes and the child items; after that Draw reads the frame's data, stores
 * centre, range, heading and reference through UpdateProjection, and paints from back to front.
 * Terrain comes first, then the range rings, the map symbols and route, and last the pointers,
 * labels and traffic. Positions pass through Project, so nothing may be projected before
 * UpdateProjection has run for the frame.
 */
#include "displays/nd/MapDisplay.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/SimBlock.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/FmgcFields.h"

using namespace CanvasColour;

namespace {
constexpr double kArcLabelAngle = 2.181661564992912; // 125 degrees
} // namespace

CMapDisplay::CMapDisplay() : m_symbols(std::make_unique<MapSymbolRecord[]>(kSymbolListSize)) {}

CMapDisplay::~CMapDisplay() = default;

void CMapDisplay::SetUpSymbolSizes(double scale)
{
    // Symbol sizes only shrink: a scale above 1 counts as 1, though Initialise hands the unlimited
    // value to the child items. At 0.5 the diamond is 4, the stack step 7, the arc's half width
    // 62, its height 75 and the width class 1, since 0.5 is not above the limit.
    const double s = scale < 0.0 ? 0.0 : (scale > 1.0 ? 1.0 : scale);
    m_diamond = static_cast<int>(8 * s);
    m_stackStep = static_cast<int>(15 * s);
    m_arcHalfWidth = static_cast<int>(250 * s) / 2;
    m_arcHeight = static_cast<int>(150 * s);
    const int r = static_cast<int>(150 * s);
    m_arcEnds[0] = BaseDisplay::PolarPoint(r, 120.0 * kRadiansPerDegree);
    m_arcEnds[1] = BaseDisplay::PolarPoint(r, -120.0 * kRadiansPerDegree);
    m_symbolWidthClass = s > 0.75 ? 3 : (s > 0.5 ? 2 : 1);
}

void CMapDisplay::Initialise(const MapInitRecord& r)
{
    SetHsiScale(r.scale);
    SetUpSymbolSizes(r.scale);
    m_canvas = r.canvas;
    m_scale = r.scale;
    // Without a canvas there is nothing to measure, so the text heights and the label gap keep
    // their earlier values. The gap is also half the length of the range ticks.
    if (r.canvas != nullptr) {
        m_textHeight213 = r.canvas->GetTextHeight(BaseDisplay::FontLarge, "XXX");
        m_textHeight160 = r.canvas->GetTextHeight(BaseDisplay::FontSmall, "XXX");
        m_labelGap = m_textHeight213 / 4;
    }
    DisplayBoxRecord box;
    box.width = 10;
    box.height = 5;
    box.scale = r.scale;
    box.originX = r.left;
    box.originY = r.top;
    box.canvas = r.canvas;
    m_intercept.InitialiseBox(box);
    LayoutItems(r.left, r.top);
    m_intruderItem.Setup(r.canvas, r.scale);
    // The copy carries over scale, origin and canvas; only the size and the position within the
    // page differ.
    DisplayBoxRecord to = box;
    to.width = 25;
    to.height = 11;
    to.left = 71;
    to.top = 0;
    m_toWaypoint.InitialiseBox(to);
}

void CMapDisplay::SetClipRectangle(int left, int top, int right, int bottom)
{
    // The margin is 5 percent of the width on all four sides, whatever the height: a width of 600
    // gives 30 pixels.
    const int m = (right - left) * 5 / 100;
    m_clipRect = RECT{left + m, top + m, right - m, bottom - m};
}

bool CMapDisplay::IsInside(int x, int y) const
{
    // With clipping off, any point counts as inside. With it on, points on the edge are still
    // inside.
    return !m_clip || (x >= m_clipRect.left && x <= m_clipRect.right && y >= m_clipRect.top && y <= m_clipRect.bottom);
}

bool CMapDisplay::Project(double latitude, double longitude, POINT* out) const
{
    MapPoint p;
    p.range = m_rangeMetres;
    p.latitude = latitude;
    p.longitude = longitude;
    p.heading = m_mapHeading;
    // On failure the output is left untouched, so callers have to test the result before using the
    // point.
    if (!m_map.ProjectPoint(&p))
        return false;
    out->x = p.x;
    out->y = p.y;
    return true;
}

void CMapDisplay::ProjectCurvePoint(double latitude, double longitude, POINT* out) const
{
    // Unlike Project, this gives the caller a defined point even when the projection fails, namely
    // the screen origin.
    if (!Project(latitude, longitude, out))
        *out = POINT{0, 0};
}

void CMapDisplay::UpdateProjection(const MapDrawRecord& r)
{
    m_frameCanvas = r.canvas;
    m_centreX = r.centreX;
    m_centreY = r.centreY;
    m_radius = r.radius;
    m_range = r.range;
    m_mapHeading = r.heading;
    m_refLatitude = r.latitude;
    m_refLongitude = r.longitude;
    m_map.SetScreenCircle(r.radius, r.centreX, r.centreY);
    m_map.SetReference(r.longitude, r.latitude);
    // How far the screen reaches from the circle's centre: its farthest
    // corner, and a line's width beyond (none known: nothing is far).
    m_screenReach = 0.0;
    if (const CDC* dc = r.canvas != nullptr ? r.canvas->GetDeviceContext() : nullptr) {
        const double w = dc->GetDeviceCaps(HORZRES), h = dc->GetDeviceCaps(VERTRES);
        // The larger distance to either side gives the farthest corner. On a screen of 600 by 600
        // with the centre at 300, 300 this is about 424, and 432 with the margin. When the size is
        // unknown the reach stays 0, which makes IsFarOffScreen answer false.
        const double dx = std::fmax(std::fabs(r.centreX), std::fabs(w - r.centreX));
        const double dy = std::fmax(std::fabs(r.centreY), std::fabs(h - r.centreY));
        if (w > 0.0 && h > 0.0)
            m_screenReach = std::hypot(dx, dy) + 8.0;
    }
    m_rangeMetres = r.range * kMetresPerNauticalMileReciprocal;
    const double a = m_rangeMetres * 1.2;
    // The half width in degrees of the area to search, with a fifth added to the range; 100 NM
    // gives about 2 degrees. The arcsine is defined only up to 1, so a range that reaches the
    // Earth's radius gives 0.
    m_searchHalfWidth = a < kEarthRadius ? std::asin(a / kEarthRadius) * kDegreesPerRadian : 0.0;
}

void CMapDisplay::Draw(const MapDrawRecord& r)
{
    if (r.canvas == nullptr)
        return;
    m_canvas = r.canvas;
    // Terrain is set up on the first draw outside plan mode with terrain enabled, because it needs
    // a canvas with its device context. While m_terrainSet holds, later frames skip this, so Setup
    // sees the centre and radius of that first draw.
    if (!m_terrainSet && !m_planMode && !m_terrain.IsDisabled()) {
        m_terrain.Layout(r.canvas);
        m_terrain.Setup(m_terrainSource, m_sim, r.centreX, r.centreY, r.radius, r.canvas->GetDeviceContext());
        m_terrainSet = true;
    }
    ReadFrameData();
    if (m_sim != nullptr)
        m_secondaryShown = IsSecondaryShown();
    // A heading of -400 or less turns the rings red but does not stop the drawing.
    const COLORREF ringColour = r.heading > -400.0 ? White : Red;
    UpdateProjection(r);
    // The record head holds the terrain state from byte 16; byte 37 selects the terrain picture.
    if (m_recordHead[37 - 16] != 0 && r.mapAvailable != 0 && !m_planMode) {
        std::memcpy(&m_terrainState, m_recordHead, sizeof m_terrainState);
        m_terrainRecord.arc = m_arcMode ? 1 : 0;
        m_terrainRecord.heading = r.heading;
        m_terrainRecord.orientation = r.terrainHeading;
        m_terrainRecord.latitude = r.latitude;
        m_terrainRecord.longitude = r.longitude;
        m_terrainRecord.rangeMetres = m_rangeMetres;
        m_terrainRecord.range = r.range;
        // The map already has this frame's reference and circle from UpdateProjection. EgpwsMap
        // has pointer fields for both records and for the map, so what is passed here should
        // outlive the call; a local record could leave it with a dangling pointer.
        m_terrainRecord.map = &m_map;
        m_terrain.Step(m_terrainRecord, m_terrainState);
    }

    if (m_arcMode) {
        DrawArcRings(r.range, r.radius, ringColour);
    } else {
        // At 5 NM or less the half-range ring gives way to ticks. Its label vanishes too, because
        // 5 / 2 is 2 and DrawRangeLabel drops values up to 3.
        if (r.range > 5)
            DrawRoseRing(2, ringColour);
        else
            DrawRoseRingTicks(2, ringColour);
        DrawRangeLabel(r.range / 2, true);
        DrawRangeLabel(r.range, false);
    }
    ClearMapPartial();

    if (r.mapAvailable != 0) {
        if (r.showAirports != 0)
            DrawAirports();
        if (r.showWaypoints != 0)
            DrawWaypoints();
        if (r.showVors != 0)
            DrawVors();
        if (r.showNdbs != 0)
            DrawNdbs();
        if (r.showConstraints != 0)
            DrawConstraints();
        DrawRoute();
        DrawTunedNavAids();
        DrawExtras();
        DrawFlightPathMarker();
    } else {
        // Only the symbols and the route depend on the map being available; the pointers, labels
        // and traffic below are still drawn.
        const POINT centre{m_centreX, m_centreY};
        m_canvas->DrawTextCentre(&centre, "MAP NOT AVAIL", Black, Red, BaseDisplay::FontEcam);
    }
    DrawRangeChange();
    DrawRadioDataMap(m_canvas);
    if (!m_planMode) {
        NavPointerRecord p;
        p.canvas = m_canvas;
        p.heading = r.heading;
        p.outerRadius = r.radius;
        p.innerRadius = r.radius / 2;
        p.centreX = r.centreX;
        p.centreY = r.centreY;
        p.wide = m_arcMode ? 1 : 0;
        DrawPointersMap(p);
    }
    DrawToWaypoint();
    // The altitude arc needs the lateral navigation flag clear and DrawInterceptPoint needs it
    // set, so at most one of them shows in a frame.
    if (!m_planMode && !GetLateralNavFlag())
        DrawAltitudeArc();
    DrawApproachLabel();
    if (!m_planMode) {
        DrawInterceptPoint();
        DrawTraffic(r.heading, m_rangeMetres);
    }
}

void CMapDisplay::DrawToWaypoint()
{
    NdWaypointRecord to;
    if (!GetToWaypoint(&to))
        return;
    ToWaypointRecord t;
    CopyText(t.ident, to.Name, sizeof t.ident);
    CopyText(t.time, to.EtaText, sizeof to.EtaText);
    t.bearing = to.Course;
    t.distance = to.CumulativeDistance;
    t.trueBearing = to.TrueReference;
    m_toWaypoint.Update(t);
}

void CMapDisplay::DrawRangeChange()
{
    if (m_range != m_lastRange) {
        m_lastRange = m_range;
        m_rangeChangeCount = kRangeChangeFrames;
    }
    // The count drops only on frame draws, and before the test below, so a start value of 3 would
    // show the message for two such draws. It also runs down while a mode change message hides
    // this one.
    if (m_rangeChangeCount > 0 && m_frameDraw)
        --m_rangeChangeCount;
    if (m_rangeChangeCount > 0 && !m_modeChangeShown) {
        const POINT at{m_centreX, m_centreY - ScaleUnits(100)};
        m_canvas->DrawTextCentre(&at, "RANGE CHANGE", Black, Green, BaseDisplay::FontTitle);
    }
}

void CMapDisplay::UpdateFromPoint(double latitude, double longitude)
{
    if (m_route == nullptr)
        return;
    NdRouteState::RouteMemory& memory = m_route->Memory();
    const NdWaypointRecord* first = m_route->Entry(0);
    if (first != nullptr) {
        // When entry 0 changes, the one held until now becomes previousTo; going from id 12 to 13
        // leaves 12 there. An id of 9999 is not passed on.
        if (first->Id != memory.lastTo.Id && memory.lastTo.Id != 9999)
            memory.previousTo = memory.lastTo;
        memory.lastTo = *first;
    }
    // Read from the block: this page's own copy of the area is as old as its last draw.
    if (m_sim != nullptr && m_sim->Record(NdFmsArea).DirectToUpdate != 0) {
        // While the direct-to update is flagged, the leg starts at the position passed in. The
        // list serial is noted so that this start is kept until a new list arrives, even after the
        // flag has dropped.
        memory.fromLatitude = static_cast<float>(latitude);
        memory.fromLongitude = static_cast<float>(longitude);
        memory.directToFrom = true;
        memory.directToListSerial = m_route->GetListSerial();
    } else if (memory.directToFrom && memory.directToListSerial == m_route->GetListSerial()) {
        // The list still holds the plan from before the direct-to.
    } else {
        // The active leg starts at the FROM waypoint, wherever the aircraft
        // was when the ND first drew or last went direct.
        memory.directToFrom = false;
        if (first != nullptr && IsLatitudeUsable(first->Latitude) && IsLongitudeUsable(first->Longitude)) {
            memory.fromLatitude = first->Latitude;
            memory.fromLongitude = first->Longitude;
        }
    }
    // The last resort is the map's reference position, so UpdateProjection must already have run.
    if (!IsLatitudeUsable(memory.fromLatitude) || !IsLongitudeUsable(memory.fromLongitude)) {
        memory.fromLatitude = static_cast<float>(m_refLatitude);
        memory.fromLongitude = static_cast<float>(m_refLongitude);
    }
}

// ---- Range rings -----------------------------------------------------------

void CMapDisplay::DrawArcRings(int range, int radius, COLORREF colour)
{
    const int q = radius / 4;
    const int rangeQuarter = range / 4;
    // The label points are worked out once, from the radius of the first call, and reused while
    // m_arcLabelsSet holds.
    if (!m_arcLabelsSet) {
        for (int d = 3; d >= 1; --d)
            m_arcLabelPoints[d] = BaseDisplay::PolarPoint(q * d, kArcLabelAngle);
        m_arcLabelsSet = true;
    }
    static const char* const kShortLabels[4] = {"0.0", "2.5", "5.0", "7.5"};
    m_canvas->SetTransparent();
    for (int d = 3; d >= 1; --d) {
        const int ring = q * d;
        // At 10 NM the innermost ring is replaced by five ticks, 30 degrees apart and centred on
        // 180.
        if (range == 10 && d == 1) {
            for (double angle : {180.0, 120.0, 150.0, 210.0, 240.0}) {
                const POINT outer = BaseDisplay::PolarPoint(ring + m_labelGap, angle * kRadiansPerDegree);
                const POINT inner = BaseDisplay::PolarPoint(ring - m_labelGap, angle * kRadiansPerDegree);
                m_canvas->DrawLine(m_centreX + outer.x, m_centreY + outer.y, m_centreX + inner.x, m_centreY + inner.y,
                                   2, colour);
            }
        } else {
            const RECT box{m_centreX - ring, m_centreY - ring, m_centreX + ring, m_centreY + ring};
            const POINT a = BaseDisplay::PolarPoint(ring, kArcLabelAngle);
            const POINT b = BaseDisplay::PolarPoint(ring, -kArcLabelAngle);
            const POINT start{m_centreX + a.x, m_centreY + a.y};
            const POINT end{m_centreX + b.x, m_centreY + b.y};
            m_canvas->DrawArcWithBrush(&box, &start, &end, 1, colour);
        }
        char label[8];
        // Whole-number quarters would be wrong at 10 NM, where 10 / 4 gives 2, hence the fixed
        // texts 2.5, 5.0 and 7.5. At 160 NM the labels are 40, 80 and 120.
        if (range < 11)
            CopyText(label, kShortLabels[d], sizeof label);
        else
            FormatText(label, sizeof label, "%3d", rangeQuarter * d);
        const POINT& p = m_arcLabelPoints[d];
        m_canvas->DrawTextLeftXY(m_centreX - p.x, m_centreY + p.y, label, Black, Cyan, BaseDisplay::FontSmall);
        m_canvas->DrawTextLeftXY(m_centreX + p.x, m_centreY + p.y, label, Black, Cyan, BaseDisplay::FontSmall);
    }
    m_canvas->SetOpaque();
}

void CMapDisplay::DrawRoseRing(int divisor, COLORREF colour)
{
    if (divisor <= 0)
        return;
    const int ring = m_radius / divisor;
    const RECT box{m_centreX - ring, m_centreY - ring, m_centreX + ring, m_centreY + ring};
    const POINT start{m_centreX, m_centreY + ring};
    // The same point as start and end asks for the full circle rather than an arc.
    m_canvas->DrawArcWithBrush(&box, &start, &start, 1, colour);
}

void CMapDisplay::DrawRoseRingTicks(int divisor, COLORREF colour)
{
    if (divisor <= 0)
        return;
    const int ring = m_radius / divisor;
    for (int i = 0; i < 12; ++i) {
        const double angle = i * 30.0 * kRadiansPerDegree;
        // Each tick straddles the ring, reaching m_labelGap outwards and inwards.
        const POINT outer = BaseDisplay::PolarPoint(ring + m_labelGap, angle);
        const POINT inner = BaseDisplay::PolarPoint(ring - m_labelGap, angle);
        m_canvas->DrawLine(m_centreX + outer.x, m_centreY + outer.y, m_centreX + inner.x, m_centreY + inner.y, 2,
                           colour);
    }
}

void CMapDisplay::DrawRangeLabel(int value, bool inner)
{
    if (value <= 3)
        return;
    char label[8];
    FormatText(label, sizeof label, "%3d", value);
    // Both labels sit to the lower left of the centre, just inside their rings. With a radius of
    // 350 the inner one is 50 left and 140 down, the outer one 116 left and 300 down.
    const int x = inner ? m_centreX - m_radius / 7 : m_centreX - m_radius / 3;
    const int y = inner ? m_centreY + m_radius / 2 - m_radius / 10 : m_centreY + m_radius - m_radius / 7;
    m_canvas->SetTransparent();
    m_canvas->DrawTextLeftXY(x, y, label, Black, Cyan, BaseDisplay::FontSmall);
    m_canvas->SetOpaque();
}

// ---- Cross-track, markers and labels ----------------------------------------

void CMapDisplay::DrawCrossTrack()
{
    if (m_canvas == nullptr)
        return;
    const double xtk = GetCrossTrackNm();
    const double size = std::fabs(xtk);
    char text[16];
    COLORREF colour = Green;
    // Approach kind 3 below the transition shows the value even at zero, stays green and uses two
    // decimals under 0.2: 0.15 reads "0.15" and 0.3 reads "0.3". Otherwise values up to 0.1 are
    // hidden and those above 2.0 turn yellow.
    if (GetApproachKind() == 3 && !GetAboveTransition()) {
        FormatText(text, sizeof text, size >= 0.2 ? "%3.1f" : "%3.2f", size);
    } else {
        if (size <= 0.1)
            return;
        FormatText(text, sizeof text, "%3.1f", size);
        colour = size > 2.0 ? Yellow : Green;
    }
    // A positive cross-track value is written to the right of the centre, zero or a negative one
    // to the left.
    const int x = xtk > 0.0 ? m_centreX + ScaleUnits(50) : m_centreX - ScaleUnits(50);
    m_canvas->DrawTextLeftXY(x, m_centreY + ScaleUnits(20), text, Black, colour, BaseDisplay::FontSmall);
}

void CMapDisplay::DrawFlightPathMarker()
{
    const NdFmsData& a = Area();
    if (a.ProfileSymbolKind != 0 && a.ProfileSymbolKind != 1)
        return;
    POINT p;
    if (!Project(a.ProfileSymbolLatitude, a.ProfileSymbolLongitude, &p))
        return;
    const int x = p.x, y = p.y;
    // The sign decides whether the tail starts below the level stroke (kind 0) or above it (kind
    // 1). For kind 0 at 300, 200 it runs from 270, 210 to 285, 200 and then level to the point.
    // These lengths are plain pixels and do not follow the scale.
    const int tail = a.ProfileSymbolKind == 0 ? 10 : -10;
    m_canvas->DrawLine(x, y, x - 15, y, 2, Blue);
    m_canvas->DrawLine(x - 30, y + tail, x - 15, y, 2, Blue);
    m_canvas->DrawLine(x, y, x - 3, y - 3, 2, Blue);
    m_canvas->DrawLine(x, y, x - 3, y + 3, 2, Blue);
}

void CMapDisplay::DrawAltitudeArc()
{
    const float longitude = Area().GroundInterceptLongitude, latitude = Area().GroundInterceptLatitude;
    // Values beyond 90 or 180 degrees are no real position, so nothing is drawn for them.
    if (latitude > 90.0F || longitude > 180.0F)
        return;
    POINT p;
    if (!Project(latitude, longitude, &p))
        return;
    // Only the projected y is used: the ellipse is always centred on the aircraft's column with
    // its top at that height. The end points from SetUpSymbolSizes then cut it down to an arc.
    const RECT box{m_centreX - m_arcHalfWidth, p.y, m_centreX + m_arcHalfWidth, p.y + m_arcHeight};
    const POINT from{m_centreX, p.y + m_arcHeight / 2};
    const POINT start{from.x + m_arcEnds[0].x, from.y + m_arcEnds[0].y};
    const POINT end{from.x + m_arcEnds[1].x, from.y + m_arcEnds[1].y};
    m_canvas->DrawArc(&box, &start, &end, m_symbolWidthClass, Green);
}

void CMapDisplay::DrawInterceptPoint()
{
    const float longitude = Area().DescentInterceptLongitude, latitude = Area().DescentInterceptLatitude;
    if (latitude > 90.0F || longitude > 180.0F || !GetLateralNavFlag())
        return;
    POINT p;
    if (Project(latitude, longitude, &p))
        m_intercept.Draw(p.x, p.y, GetColourFlag() ? Blue : White);
}

void CMapDisplay::DrawApproachLabel()
{
    const char* text = nullptr;
    switch (GetApproachKind()) {
    case 1: text = "ILS"; break;
    case 2: text = "VOR APP"; break;
    case 3: text = "RNAV"; break;
    default: return;
    }
    // The label sits centred at the top of the screen.
    const POINT top{m_centreX, 0};
    m_canvas->DrawTextCentre(&top, text, Black, Green, BaseDisplay::FontLarge);
}

bool CMapDisplay::IsFarOffScreen(double latitude, double reachMetres, int reachPixels) const
{
    // The map is drawn at true distance from its reference, and a great
    // circle is never shorter than the change of latitude along it.
    if (!(m_rangeMetres > 0.0) || m_radius <= 0 || m_screenReach <= 0.0 || !std::isfinite(latitude))
        return false;
    // The latitude difference alone gives a least distance, less the reach of the symbol itself.
    // Two degrees are about 222 km; with a radius of 300 pixels for 40 NM that is about 900
    // pixels, well beyond a reach of 432. False does not mean visible, since longitude is not
    // looked at.
    const double leastDistance = std::fabs(latitude - m_refLatitude) * kRadiansPerDegree * kEarthRadius - reachMetres;
    return leastDistance * m_radius / m_rangeMetres > m_screenReach + reachPixels;
}

int CMapDisplay::TurnRadiusPixels(double metres) const
{
    if (!(m_rangeMetres > 0.0))
        return 0;
    // Scales metres by the ring radius over the range: 5000 m at 40 NM and a radius of 300 gives
    // 20 pixels.
    return static_cast<int>(m_radius * metres / m_rangeMetres);
}

int CMapDisplay::RunwayWidthClass(int rangeNm)
{
    if (rangeNm <= 0)
        return 0;
    // Strokes get thinner as the range grows: 10 NM gives 8 and 40 NM gives 2. At 160 NM the
    // division yields 0, which is raised to 1 so the runway keeps a line.
    const int w = 80 / rangeNm;
    return w < 1 ? 1 : w;
}
