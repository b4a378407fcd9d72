/*
 * Builds the mode pages from a shared map and rose. Initialise turns the screen rectangle into
 * boxes and stores the rose centre and radius, which every later frame reuses for the rose, the
 * map projection and the pointers, so it must run before Update. Update copies the data record
 * into small draw records and paints in a fixed order, later items over earlier ones. The map
 * pages draw the full map under the rose, the radio pages use the map for traffic, radio data and
 * pointers, and the plan page recentres it.
 */
#include "displays/nd/NdPages.h"

#include <cstring>

#include "cockpit/CanvasColours.h"
#include "display_computers/nd/NdDataRecord.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

using namespace CanvasColour;

namespace {
// Lies outside any compass heading, so it can travel in the heading field itself to mark the value
// as unusable.
constexpr double kInvalidHeading = -401.0;
} // namespace

// Reads nothing that PlaceRose sets, so the pages may call the two in either order.
void NdMapPage::PlaceMap(const NdInitRecord& r)
{
    m_map.SetSimBlock(r.data);
    m_map.SetTerrainSource(static_cast<const uint8_t*>(r.terrainSource));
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
    if (arc)
        m_rose.SetArcMode();
    m_rose.InitialiseBox(BoxOnScreen(r, 100, 100, 0, 0));
    // The box is read back from the rose, so the centre and radius are in its final screen units.
    // An arc box 800 high puts the centre 720 below the top with radius 600, which leaves mostly
    // the upper part of the circle in view; the full rose centres at 400 and takes its radius from
    // the rose item.
    const RECT& box = m_rose.GetStoredRect();
    const int height = box.bottom - box.top;
    m_roseX = box.left + (box.right - box.left) / 2;
    if (arc) {
        m_roseY = box.top + height * 90 / 100;
        m_roseRadius = height * 75 / 100;
    } else {
        m_roseY = box.top + height / 2;
        m_roseRadius = m_rose.GetRoseRadius();
    }
}

CompassRoseRecord NdMapPage::RoseRecord(const NdDataRecord& r, bool arc, bool mapPage) const
{
    CompassRoseRecord c;
    c.centreX = m_roseX;
    c.centreY = m_roseY;
    c.radius = m_roseRadius;
    c.heading = r.headingInvalid != 0 ? kInvalidHeading : r.heading;
    // Selected heading, track and ILS course come from members, not from r, so callers run
    // SetAirData on the same record first.
    c.selectedHeading = m_selectedHeading;
    c.track = m_track;
    c.ilsCourse = m_ilsCourse;
    c.arcMode = arc ? 1 : 0;
    // On a map page the track line gives way once a lateral navigation mode is active, when
    // DrawMapAndRose draws the cross-track instead. The radio pages pass mapPage as false, so
    // there only the track's validity counts.
    c.trackLine = r.trackInvalid == 0 && (!mapPage || r.lateralNavMode == 0) ? 1 : 0;
    c.trueRef = r.trueRef;
    return c;
}

void NdMapPage::DrawMapAndRose(const NdDataRecord& r, bool arc)
{
    SetAirData(r);
    // The map goes first so that the rose, its labels and the aircraft symbol stay on top of it.
    m_map.Draw(MapRecord(r));
    SetMapPartiallyDisplayed(m_map.IsMapPartial());
    const CompassRoseRecord rose = RoseRecord(r, arc, true);
    if (arc)
        m_rose.DrawArcLabels(rose.centreX, rose.centreY, rose.heading);
    m_rose.Draw(rose);
    if (r.lateralNavMode != 0)
        m_map.DrawCrossTrack();
    if (r.headingInvalid == 0) {
        m_rose.DrawLubberLine();
        m_rose.DrawAircraftSymbol();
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
    // The map turns by the displayed heading, which has its own invalid flag, while the rose uses
    // r.heading. The terrain heading on the next line keeps the plain number even when the flag is
    // set.
    m.heading = r.displayedHeadingInvalid != 0 ? kInvalidHeading : r.displayedHeading;
    m.terrainHeading = r.displayedHeading;
    m.mapAvailable = r.positionValid;
    // A negative range becomes 0 because the unsigned cast would wrap it: -1 would read as 65535.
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
    DrawMapAndRose(r, true);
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
    DrawMapAndRose(r, false);
    DrawWind();
    DrawMessage(r);
    DrawTcasRangeMessage(static_cast<uint16_t>(r.rangeNm), r.tcasHeader[6] != 0);
}

void DisplayRadioRose::PlaceRadioRose(const NdInitRecord& r)
{
    CStandardHsi::Initialise(r);
    m_deviation.InitialiseBox(BoxOnScreen(r, 100, 100, 0, 0));
    PlaceRose(r, false);
    m_station.InitialiseBox(BoxOnScreen(r, 30, 12, 75, 0));
    // m_ilsPage is read here, so the derived Initialise must set it before calling this method;
    // otherwise the glide slope scale would get no box.
    if (m_ilsPage) {
        m_glideSlope.SetRange(-0.8, 0.8, 4);
        DisplayBoxRecord b = BoxOnScreen(r, 5, 70, 95, 15);
        b.options[1] = 1;
        m_glideSlope.InitialiseBox(b);
    }
    PlaceMap(r);
}

// Sets the map's projection without drawing the map, so that traffic lands at the right place on
// the rose. Position and range come from the caller's radio data, not from the record's common
// fields. It runs after DrawRadioRose, which puts the traffic over the rose and pointers.
void DisplayRadioRose::UpdateRoseProjection(const NdDataRecord& r, int16_t range, float latitude, float longitude)
{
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
    m_map.ReadSideOptions();
    m_map.UpdateProjection(m);
    m_map.DrawTraffic(r.heading, m.range * kMetresPerNauticalMileReciprocal);
}

void DisplayRadioRose::DrawRadioRose(const NdDataRecord& r, const NdNavaidRecord* sources, double deviation,
                                     double course, bool vor, uint8_t showBar, uint8_t to, bool stationShown,
                                     const StationRecord& station)
{
    DrawWind();
    SetAirData(r);
    const CompassRoseRecord rose = RoseRecord(r, false, false);
    m_rose.Draw(rose);
    m_rose.DrawInnerCircle(2, r.headingInvalid == 0);
    // The ILS page passes its valid flag here and the VOR page passes true, so without a valid ILS
    // both the deviation and the station block are left out.
    if (stationShown) {
        LateralDeviationRecord d;
        d.deviation = deviation;
        d.course = course;
        d.heading = r.heading;
        d.vorMode = vor ? 1 : 0;
        d.showBar = showBar;
        d.to = to;
        d.radius = m_roseRadius;
        m_deviation.Draw(d);
        m_station.Update(m_side, station);
    }
    m_rose.DrawLubberLine();
    m_rose.DrawAircraftSymbol();
    if (m_ilsPage) {
        const NdIlsTail& ils = IlsTail(r);
        // Both flags must be set: a valid ILS whose glide slope is not valid still gets the scale,
        // but is reported as having no usable value.
        m_glideSlope.DrawWithIndex(ils.glideSlope, ils.valid != 0 && ils.glideSlopeValid != 0);
        m_map.DrawRadioDataIls(m_canvas, m_side);
    } else {
        m_map.DrawRadioDataVor(m_canvas, m_side);
    }
    // Each side's pointers take the reference flag of their own record.
    NavPointerRecord p;
    p.canvas = m_canvas;
    // The two records are locals of the calling Update, so these pointers hold only until that
    // call returns.
    p.source1 = &sources[0];
    p.source2 = &sources[1];
    p.outerRadius = m_roseRadius;
    // The pointers cross the outer half of the rose only: a radius of 300 leaves the inner 150
    // free.
    p.innerRadius = m_roseRadius / 2;
    p.heading = r.heading;
    p.wide = 0;
    p.alternativeColour = r.trueRef;
    p.centreX = m_roseX;
    p.centreY = m_roseY;
    m_map.DrawPointers(p);
}

void DisplayIls::Initialise(const NdInitRecord& r)
{
    m_ilsPage = true;
    PlaceRadioRose(r);
}

void DisplayIls::Update(const NdDataRecord& r)
{
    const NdIlsTail& ils = IlsTail(r);
    StationRecord station;
    station.kind = 1;
    // The station block gets whole degrees, cut and not rounded, so 254.9 becomes 254; the
    // deviation item receives the full value.
    station.course = static_cast<int32_t>(ils.course);
    station.frequency = ils.frequency;
    std::memcpy(station.ident, ils.ident, sizeof ils.ident);
    NdNavaidRecord sources[2];
    // A bytewise copy of two records, so ils.source must keep the layout of NdNavaidRecord[2].
    std::memcpy(sources, ils.source, sizeof sources);
    // The limit holds the deviation at the end of its travel: 2.3 is drawn as 1.6.
    DrawRadioRose(r, sources, LimitValue(-1.6, ils.localiser, 1.6), ils.course, false, ils.showBar, 0, ils.valid != 0,
                  station);
    UpdateRoseProjection(r, ils.rangeNm, ils.latitude, ils.longitude);
    DrawMessage(r);
    DrawTcasRangeMessage(static_cast<uint16_t>(ils.rangeNm < 0 ? 0 : ils.rangeNm), r.tcasHeader[6] != 0);
}

void DisplayVor::Initialise(const NdInitRecord& r)
{
    m_ilsPage = false;
    PlaceRadioRose(r);
}

void DisplayVor::Update(const NdDataRecord& r)
{
    const NdVorTail& vor = VorTail(r);
    StationRecord station;
    station.kind = 2;
    station.course = static_cast<int32_t>(vor.course);
    station.frequency = vor.frequency;
    std::memcpy(station.ident, vor.ident, sizeof vor.ident);
    NdNavaidRecord sources[2];
    std::memcpy(sources, vor.source, sizeof sources);
    // The VOR deviation has a wider limit than the localiser, so 12.5 is drawn as 10.0. The to
    // value reaches the deviation item from here, where the ILS page passes 0.
    DrawRadioRose(r, sources, LimitValue(-10.0, vor.deviation, 10.0), vor.course, true, vor.showBar, vor.to, true,
                  station);
    UpdateRoseProjection(r, vor.rangeNm, vor.latitude, vor.longitude);
    DrawMessage(r);
    DrawTcasRangeMessage(static_cast<uint16_t>(vor.rangeNm < 0 ? 0 : vor.rangeNm), r.tcasHeader[6] != 0);
}

void DisplayPlan::Initialise(const NdInitRecord& r)
{
    CStandardHsi::Initialise(r);
    PlaceMap(r);
    PlaceRose(r, false);
    // Each row holds a triangle type, then the left and top of its box in percent. 50 - 5 / 2.0 =
    // 47.5 centres a box 5 wide on the middle line. The order top, bottom, left, right must stay,
    // as DrawPlanFrame letters the triangles by index.
    const double boxes[4][3] = {
        {0, 50 - 5 / 2.0, 12}, {2, 50 - 5 / 2.0, 82}, {4, 12, 50 - 5 / 2.0}, {6, 82, 50 - 5 / 2.0}};
    for (int i = 0; i < 4; ++i) {
        m_triangles[i].InitialiseBox(BoxOnScreen(r, 5, 5, boxes[i][1], boxes[i][2]));
        m_triangles[i].SetType(static_cast<int>(boxes[i][0]));
    }
    m_map.SetPlanMode();
    m_aircraft.InitialiseBox(BoxOnScreen(r, 3, 3, 0, 0));
}

void DisplayPlan::SelectCentre(double aircraftLatitude, double aircraftLongitude)
{
    m_centreLatitude = aircraftLatitude;
    m_centreLongitude = aircraftLongitude;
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
    // The letters sit on the inner side of their triangles: N below the top one, S above the
    // bottom one, W to the right of the left one and E to the left of the right one. ScaleLength
    // keeps the gaps in proportion to the screen.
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

void DisplayPlan::Update(NdDataRecord& r, int centreId)
{
    m_centreId = centreId;
    // The plan is drawn north up, so the wind and the map both take heading 0 and only the
    // aircraft symbol turns with r.heading.
    DrawWindWithHeading(0.0);
    SetAirData(r);
    // This method overwrites the record's position, so a position equal to the last centre is
    // taken as its own output. With the aircraft at 47, 8 and the centre at 48, 9, a record still
    // reading 48, 9 keeps 47, 8; one reading 47.1, 8.1 replaces it.
    if (!m_centreWritten || r.latitude != m_centreLatitude || r.longitude != m_centreLongitude) {
        m_aircraftLatitude = r.latitude;
        m_aircraftLongitude = r.longitude;
    }
    SelectCentre(m_aircraftLatitude, m_aircraftLongitude);
    DrawPlanFrame();
    // From here on r holds the map centre, so the aircraft's place must come from
    // m_aircraftLatitude and m_aircraftLongitude.
    r.latitude = m_centreLatitude;
    r.longitude = m_centreLongitude;
    m_centreWritten = true;
    MapDrawRecord m = MapRecord(r);
    m.latitude = m_centreLatitude;
    m.longitude = m_centreLongitude;
    m.heading = 0.0;
    m_map.Draw(m);
    SetMapPartiallyDisplayed(m_map.IsMapPartial());
    MapPoint aircraft;
    aircraft.range = r.rangeNm * kMetresPerNauticalMileReciprocal;
    aircraft.latitude = m_aircraftLatitude;
    aircraft.longitude = m_aircraftLongitude;
    aircraft.heading = 0.0;
    // Must follow the map's Draw, which receives this frame's centre and range. When the point
    // cannot be projected, no symbol is drawn.
    if (m_map.ProjectPoint(&aircraft))
        m_aircraft.Draw(aircraft.x, aircraft.y, r.heading);
    DrawMessage(r);
    if (r.terrainFlags[1] != 0 || r.terrainFlags[2] != 0) {
        const POINT centre{m_roseX, m_roseY};
        m_canvas->SetTransparent();
        // Flag 1 outranks flag 2: with both set the text is red.
        m_canvas->DrawTextCentre(&centre, "TERR:CHANGE MODE", Black, r.terrainFlags[1] != 0 ? Red : Amber,
                                 BaseDisplay::FontLarge);
        m_canvas->SetOpaque();
    }
    if (r.tcasHeader[6] != 0)
        DrawTcasModeMessage();
}
