/*
 * Builds a coloured terrain picture from an elevation grid, spreading the work over several
 * frames. Call SetPictures and Layout before Setup, then Step once a frame. Step sweeps some grid
 * rows, projects their cells through the BaseMap and sorts them by elevation into m_building;
 * Publish moves a finished pass into m_shown, which Paint draws in full, so a half-done pass
 * leaves the picture alone. Short ranges use private copies of the grid and its ninefold finer
 * elevations, longer ones read the source directly. A mask and the legends go on top.
 */
#include "displays/nd/EgpwsMap.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cockpit/CanvasColours.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

using namespace CanvasColour;

namespace {
// Grid records are 24 bytes long: the elevation at byte 4, the latitude at 8 and the longitude at
// 16.
constexpr int kCoarseBytes = TerrainGrid::kCoarseSize * TerrainGrid::kCoarseSize * 24;
// One leading record, then nine elevations for each cell of the window around the aircraft.
constexpr int kFineBytes = 24 + TerrainGrid::kWindow * TerrainGrid::kWindow * 9 * 24;
// Painting order: list, picture.
constexpr int kPaint[10][2] = {{0, 5}, {1, 6}, {9, 9}, {6, 4}, {5, 3}, {4, 2}, {3, 1}, {2, 0}, {8, 8}, {7, 7}};

// Copying the bytes makes the read valid at an offset that is not aligned for T.
template <typename T> T ReadAt(const uint8_t* base, int offset)
{
    T v;
    std::memcpy(&v, base + offset, sizeof v);
    return v;
}

// A length (m) the great circle between two positions (radians) is never
// shorter than, by sums and products alone: hav(d/R) = sin²(Δφ/2) +
// cos φ1 cos φ2 sin²(Δλ/2), with sin y ≥ y - y³/6 (y ≤ π/2), cos φ2 ≥
// cos φ1 - |Δφ| and asin s ≥ s. 0 when the positions are half the world apart.
double LeastGreatCircleDistance(double latitude1, double cosLatitude1, double longitude1, double latitude2,
                                double longitude2)
{
    const double dPhi = std::fabs(latitude2 - latitude1);
    const double dLambda = std::fabs(longitude2 - longitude1);
    // Written as a negated test so that a NaN also ends here. Longitudes are not wrapped: 179 and
    // -179 degrees differ by 358, so the bound is 0 and claims nothing. The limit of pi also keeps
    // the halved angles within the range where the sine bound holds.
    if (!(dPhi <= M_PI && dLambda <= M_PI))
        return 0.0;
    auto sinAtLeast = [](double y) { return y - y * y * y / 6.0; };
    const double sinPhi = sinAtLeast(dPhi / 2.0);
    const double sinLambda = sinAtLeast(dLambda / 2.0);
    const double cosLatitude2 = std::max(0.0, cosLatitude1 - dPhi);
    const double haversine = sinPhi * sinPhi + cosLatitude1 * cosLatitude2 * sinLambda * sinLambda;
    return 2.0 * kEarthRadius * std::sqrt(haversine);
}
} // namespace

EgpwsMap::EgpwsMap() : BaseDisplayItem("EgpwsMap.cpp", "EgpwsMap.h") {}

EgpwsMap::~EgpwsMap() = default;

// A null set switches the display off: Layout, Setup and Step then return at once. A later
// non-null set switches it on again.
void EgpwsMap::SetPictures(const TerrainPictureSet* set)
{
    m_disabled = set == nullptr;
    if (set == nullptr)
        return;
    for (int i = 0; i < 10; ++i)
        m_pictures[TerrainPictureSet::kPictureOfEntry[i]].SetResource(set->ids[i]);
}

void EgpwsMap::MakeLists()
{
    // Made the first time the terrain is shown: an ND that never shows it
    // holds none. The cells are written before they are read (a list reads
    // up to its count), so only the counts start at 0 and the pages of cells
    // never filled are never touched.
    if (m_shown)
        return;
    m_shown = std::make_unique_for_overwrite<TerrainCellList[]>(kLists);
    m_building = std::make_unique_for_overwrite<TerrainCellList[]>(kLists);
    for (int i = 0; i < kLists; ++i)
        m_shown[i].count = m_building[i].count = 0;
    // These two are zeroed on creation, so an elevation read before the first copy is 0 and not an
    // arbitrary value.
    m_coarseCopy = std::make_unique<uint8_t[]>(kCoarseBytes);
    m_fineCopy = std::make_unique<uint8_t[]>(kFineBytes);
}

// Gives an empty list until MakeLists has run, so a caller need not know whether the terrain was
// ever shown.
const TerrainCellList& EgpwsMap::Shown(int list) const
{
    static const TerrainCellList kNone{};
    return m_shown ? m_shown[list] : kNone;
}

// Has to come before Setup, which passes the scale taken here to the pictures' offsets.
void EgpwsMap::Layout(BaseDisplay* canvas)
{
    if (m_disabled || canvas == nullptr)
        return;
    m_canvas = canvas;
    m_scale = canvas->GetScale();
}

// Keeps the source and sim pointers without copying what they point to, so both have to outlive
// the calls to Step.
void EgpwsMap::Setup(const uint8_t* terrainSource, SimBlock* sim, int x0, int y0, int radius, CDC* dc)
{
    if (m_disabled)
        return;
    m_source = terrainSource;
    m_sim = sim;
    m_x0 = x0;
    m_y0 = y0;
    m_radius = radius;
    for (ZelkBitMap& p : m_pictures)
        p.SetDeviceContext(dc);
    const int offsets[5][3] = {{0, 3, 2}, {3, 2, 2}, {5, 4, 2}, {7, 3, 1}, {9, 3, 3}};
    for (const auto& o : offsets)
        m_pictures[o[0]].SetOffsets(m_scale, o[1], o[2]);
    for (int i : {1, 2, 4, 6, 8})
        m_pictures[i].Load();
    // Makes the next Step see a gap in time, so that it forgets the old grid stamp and range.
    m_lastClock = 0;
}

// Rows swept per frame, and so the number of frames in a pass. The 17 rows of the small window
// take five frames at 4 rows (0-3, 4-7, 8-11, 12-15, 16), three at 8 and one at 17.
int EgpwsMap::RowsPerFrame(int selector, bool large)
{
    if (selector == 25)
        return large ? 5 : 4;
    if (selector == 50)
        return large ? 10 : 8;
    return large ? 20 : 17;
}

// Sets the elevations at which the colour bands begin, relative to the altitude. Altitude 1000
// without lowerBand gives t0 = 847, then 1151, 1456, 542 and 237, as fractions are cut off.
void EgpwsMap::SetBands(double altitude, bool lowerBand)
{
    m_altitude = altitude;
    const int t0 = static_cast<int>(altitude - (lowerBand ? 76.2 : 152.4));
    const int t[5] = {t0, static_cast<int>(t0 + 304.8), static_cast<int>(t0 + 609.6), static_cast<int>(t0 - 304.8),
                      static_cast<int>(t0 - 609.6)};
    // Near the ground several thresholds meet at the floor of 131. ClassifyCell takes the first
    // that matches, so the lower of two equal bands then stays empty.
    for (int i = 0; i < 5; ++i)
        m_thresholds[i] = LimitInt(131, t[i], 1000000);
}

int EgpwsMap::ClassifyCell(const RECT&, int e, int* density) const
{
    *density = 100;
    // Elevation 0 is exempt from the reference test, so that it can reach its own list 1 below.
    if (e < m_referencePlus400 && e != 0)
        return 9;
    if (e == -1)
        return 0;
    if (e == 0)
        return 1;
    // Tested from the highest threshold down, so a cell lands in the highest band it exceeds. With
    // the thresholds for altitude 1000, an elevation of 900 fails 1456 and 1151, passes 847 and
    // goes to list 4.
    static constexpr int kOrder[5][2] = {{2, 2}, {1, 3}, {0, 4}, {3, 5}, {4, 6}}; // threshold, list
    for (const auto& o : kOrder) {
        const int threshold = m_thresholds[o[0]];
        // The density rises by one for each full 300 above the threshold and starts at 1: 53 above
        // gives 1, 644 above gives 2.
        if (e > threshold) {
            *density = LimitInt(1, (e - threshold) / 300, 100);
            return o[1];
        }
    }
    return 9;
}

// Touching edges count as overlap, so a cell that projects to a single pixel or line, with no
// width or height, can still be found.
bool EgpwsMap::Overlaps(const RECT& a, const RECT& b) const
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// Puts a cell into exactly one list. During an alert, terrain reaching above the altitude less
// 30.48 goes to the alert lists if it lies in the strip ahead: at altitude 1000 an elevation of
// 980 qualifies, 960 does not. Cells below the reference are kept out of them.
void EgpwsMap::Classify(const RECT& r, int e)
{
    if (!(e < m_referencePlus400 && e != 0) && m_alertActive && m_altitude < e + 30.48) {
        // The 30-second strip lies inside the 60-second one, so it has to be tested first or list
        // 7 would get nothing.
        if (Overlaps(m_alert30, r)) {
            m_building[7].Add(TerrainCell{e, 100, r});
            return;
        }
        if (Overlaps(m_alert60, r)) {
            m_building[8].Add(TerrainCell{e, 100, r});
            return;
        }
    }
    int density = 100;
    const int list = ClassifyCell(r, e, &density);
    m_building[list].Add(TerrainCell{e, density, r});
}

// True for the quarter of the grid behind the aircraft, whose cell is (c, c); cells on row c or
// column c are kept. Orientation 45 drops columns above c with rows below it. A negative angle is
// lifted by one turn only, so -30 becomes 330, and 360 counts as 0; from 450 on the whole grid
// counts as behind.
bool EgpwsMap::IsBehind(int row, int column, int c) const
{
    int q = static_cast<int>(m_map != nullptr ? m_map->orientation : 0.0);
    if (q < 0)
        q += 360;
    switch (q / 90) {
    case 0:
    case 4: return column > c && row < c;
    case 1: return column < c && row < c;
    case 2: return column < c && row > c;
    case 3: return column > c && row > c;
    default: return true;
    }
}

// Chooses the rows and columns worth sweeping; both share the same limits. The table may run past
// the grid and is clamped afterwards: range 160 in arc mode asks for -33..183 and gets 0..150.
void EgpwsMap::SelectWindow(int range, bool arc)
{
    int lo = 0, hi = 0;
    const bool small = range <= 40;
    switch (range) {
    case 5:
    case 10: lo = arc ? 2 : 4, hi = arc ? 14 : 12; break;
    case 20: lo = arc ? -4 : 0, hi = arc ? 20 : 16; break;
    case 40: lo = 0, hi = 17; break;
    case 80: lo = arc ? 21 : 39, hi = arc ? 129 : 111; break;
    case 160: lo = arc ? -33 : 3, hi = arc ? 183 : 147; break;
    default: lo = 0, hi = 150; break;
    }
    const int top = small ? 17 : 150;
    m_window[0] = m_window[2] = LimitInt(0, lo, top);
    m_window[1] = m_window[3] = LimitInt(0, hi, top);
}

// Points into the private copy, so the contents change when SweepSmallRange copies a new grid.
// Callers keep row and column within the grid, including the neighbours they ask for.
const TerrainGridCell* EgpwsMap::Coarse(int row, int column) const
{
    return reinterpret_cast<const TerrainGridCell*>(m_coarseCopy.get() +
                                                    (row * TerrainGrid::kCoarseSize + column) * 24);
}

// A turned cell gets an upright box around its four corners, so the boxes of neighbouring cells
// can overlap.
RECT EgpwsMap::Bounds(const POINT (&p)[4])
{
    return RECT{std::min({p[0].x, p[1].x, p[2].x, p[3].x}), std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
                std::max({p[0].x, p[1].x, p[2].x, p[3].x}), std::max({p[0].y, p[1].y, p[2].y, p[3].y})};
}

// Prepares once per frame what IsLeftOut needs for every cell. While set stays false, IsLeftOut
// rejects nothing and cells take the full projection, which gives the same picture with more work.
void EgpwsMap::SetLeftOutBounds()
{
    LeftOutBounds& f = m_leftOut;
    f.set = false;
    const BaseMap* map = m_map->map;
    if (m_placeEveryCell || map->GetRadius() <= 0 || !(m_map->rangeMetres > 0.0))
        return;
    f.longitudeDegrees = map->GetReferenceLongitude();
    f.latitude = map->GetReferenceLatitude() * kRadiansPerDegree;
    f.longitude = f.longitudeDegrees * kRadiansPerDegree;
    f.sinLatitude = std::sin(f.latitude);
    f.cosLatitude = std::cos(f.latitude);
    const double heading = m_map->heading * kRadiansPerDegree;
    f.sinHeading = std::sin(heading);
    f.cosHeading = std::cos(heading);
    f.metresPerPixel = m_map->rangeMetres / static_cast<double>(map->GetRadius());
    const int cx = map->GetCentreX(), cy = map->GetCentreY();
    const double x = std::max(std::abs(m_mapArea.left - cx), std::abs(m_mapArea.right - cx));
    const double y = std::max(std::abs(m_mapArea.top - cy), std::abs(m_mapArea.bottom - cy));
    // Distance from the map centre to the farthest corner of the map area: with the centre at the
    // middle of the bottom edge of an area 638 wide and 300 high, about 438 pixels.
    f.farthest = std::hypot(x, y);
    f.bottomBelowCentre = m_mapArea.bottom - cy;
    f.set = true;
}

// A cheap test ahead of the projection. True means the cell cannot touch the map area; false only
// means it has to be placed to find out. It relies on SetLeftOutBounds having run for the current
// reference.
bool EgpwsMap::IsLeftOut(const TerrainGridCell& corner, int slot, double latitudeSpan, double longitudeSpan) const
{
    const LeftOutBounds& f = m_leftOut;
    if (!f.set)
        return false;
    // The cell's other corners lie within `span` pixels of this one's, and so
    // does the box they make: the great-circle bound R (|dLat| + |dLon|),
    // widened by half for the projection's stretch across its radii and for
    // the rounding. 6 pixels more to spare.
    const double span =
        kEarthRadius * (std::fabs(latitudeSpan) + std::fabs(longitudeSpan)) * kRadiansPerDegree / f.metresPerPixel;
    // A span of 10 pixels gives a margin of 21.
    const double margin = 1.5 * span + 6.0;
    // Too far: the corner's pixel lies at least `least` from the map's
    // centre, less a pixel and a half of rounding.
    const double latitude = corner.latitude * kRadiansPerDegree;
    const double least = LeastGreatCircleDistance(f.latitude, f.cosLatitude, f.longitude, latitude,
                                                  corner.longitude * kRadiansPerDegree) /
                         f.metresPerPixel;
    if (least - margin > f.farthest)
        return true;
    // Too far behind: placed as the map places it, the corner's distance
    // up the screen is R (δ / sin δ) (sin h y - cos h x) for the terms x and
    // y of its course, with sin δ = hypot(x, y); below the centre it is no
    // nearer than R (sin h y - cos h x). The course of x = 0 is taken as a
    // right angle whatever y: no bound then.
    // A row of the grid shares its longitude, a column its latitude.
    LongitudeTerms& lon = m_leftOutLongitude;
    // The reference longitude belongs to the key because the stored terms are of the difference
    // from it, and the reference moves between frames.
    if (!lon.set || lon.longitude != corner.longitude || lon.from != f.longitudeDegrees) {
        const double dl = (corner.longitude - f.longitudeDegrees) * kRadiansPerDegree;
        lon = LongitudeTerms{true, corner.longitude, f.longitudeDegrees, std::sin(dl), std::cos(dl)};
    }
    // Columns that share a slot do no harm, since the latitude is compared before the terms are
    // used. They do not depend on the reference and so survive from frame to frame.
    LatitudeTerms& lat = m_leftOutLatitudes[static_cast<unsigned>(slot) % TerrainGrid::kCoarseSize];
    if (!lat.set || lat.latitude != corner.latitude)
        lat = LatitudeTerms{true, corner.latitude, std::sin(latitude), std::cos(latitude)};
    const double y = lon.sinDl * f.cosLatitude;
    const double x = f.sinLatitude * lat.cosPhi - lon.cosDl * lat.sinPhi * f.cosLatitude;
    if (x == 0.0)
        return false;
    const double up = kEarthRadius * (f.sinHeading * y - f.cosHeading * x) / f.metresPerPixel;
    return up < 0.0 && -up - 1.0 - margin > f.bottomBelowCentre;
}

bool EgpwsMap::ProjectCorner(int row, int column, const TerrainGridCell& corner, POINT* at)
{
    // A cell needs only its own row and the next, so two rows of corners are enough: row 3 takes
    // the place of row 1. The sweep and row numbers tell whether an entry is still good. Most
    // corners are shared by four cells and are projected once.
    PlacedCorner& kept = m_placed[row & 1][column];
    if (kept.sweep != m_sweep || kept.row != row) {
        MapPoint m;
        m.range = m_map->rangeMetres;
        m.heading = m_map->heading;
        m.latitude = corner.latitude;
        m.longitude = corner.longitude;
        kept.placed = m_map->map->ProjectPointOnce(&m);
        kept.at = POINT{m.x, m.y};
        kept.row = row;
        kept.sweep = m_sweep;
    }
    *at = kept.at;
    return kept.placed;
}

// Adds one cell of the large-range sweep, reading the source directly. The limit of 148 leaves
// room for the neighbours at row + 1 and column + 1.
void EgpwsMap::AddGridCell(int row, int column)
{
    if (row > 148 || column > 148)
        return;
    auto cell = [this](int r, int c) {
        const uint8_t* at = m_source + TerrainGrid::kCoarseOffset + (r * TerrainGrid::kCoarseSize + c) * 24;
        return TerrainGridCell{0, ReadAt<int32_t>(at, 4), ReadAt<double>(at, 8), ReadAt<double>(at, 16)};
    };
    const TerrainGridCell a = cell(row, column), b = cell(row + 1, column), c = cell(row + 1, column + 1),
                          d = cell(row, column + 1);
    const double latitudeSpan = std::max(
        {std::fabs(b.latitude - a.latitude), std::fabs(c.latitude - a.latitude), std::fabs(d.latitude - a.latitude)});
    // A cell across the 180-degree meridian shows a span near 360 degrees. That makes the margin
    // in IsLeftOut so wide that the cell is projected and not dropped by mistake.
    const double longitudeSpan = std::max({std::fabs(b.longitude - a.longitude), std::fabs(c.longitude - a.longitude),
                                           std::fabs(d.longitude - a.longitude)});
    if (IsLeftOut(a, column, latitudeSpan, longitudeSpan))
        return;
    POINT p[4];
    if (!ProjectCorner(row, column, a, &p[0]) || !ProjectCorner(row + 1, column, b, &p[1]) ||
        !ProjectCorner(row + 1, column + 1, c, &p[2]) || !ProjectCorner(row, column + 1, d, &p[3]))
        return;
    const RECT r = Bounds(p);
    if (r.left < 0 || r.top < 0 || r.right < 0 || r.bottom < 0 || !Overlaps(r, m_mapArea))
        return;
    // The whole cell takes the elevation of its first corner.
    Classify(r, a.elevation);
}

// Copies only the cells in use and empties the building lists for the next pass. Until the next
// call Paint keeps drawing the same cells.
void EgpwsMap::Publish()
{
    for (int i = 0; i < kLists; ++i) {
        m_shown[i].count = m_building[i].count;
        std::memcpy(m_shown[i].cells, m_building[i].cells, sizeof(TerrainCell) * m_building[i].count);
        m_building[i].count = 0;
    }
}

void EgpwsMap::SweepLargeRange()
{
    SelectWindow(m_map->range, m_arc);
    if (m_source == nullptr)
        return;
    const int n = RowsPerFrame(m_state->sweepSelector, true);
    const int start = m_largeRow;
    const int last = TerrainGrid::kCoarseSize - 1;
    const int end = std::min(start + n - 1, last);
    // With 20 rows per frame, a start of 40 sweeps rows 40 to 59 and continues at 60; after the
    // last row it returns to 0.
    m_largeRow = end >= last ? 0 : start + n;
    // The map's reference moves between frames: corners are kept within one sweep.
    if (++m_sweep == 0)
        m_sweep = 1;
    SetLeftOutBounds();
    for (int row = start; row <= end; ++row)
        for (int column = 0; column < TerrainGrid::kCoarseSize; ++column)
            if (!IsBehind(row, column, 75) && row >= m_window[0] && row <= m_window[1] && column >= m_window[2] &&
                column <= m_window[3])
                AddGridCell(row, column);
    // Published after the first rows of a pass, so the lists hold those rows together with the
    // remaining ones of the pass before.
    if (start == 0)
        Publish();
}

void EgpwsMap::SweepSmallRange()
{
    if (m_source == nullptr)
        return;
    const int32_t stamp = ReadAt<int32_t>(m_source, TerrainGrid::kStampOffset);
    // A new stamp means a new grid. Both parts are copied at once, so the elevations stay the same
    // however many frames the sweep takes. This frame sorts no cells, and Paint goes on showing
    // the published lists.
    if (stamp != m_stamp) {
        std::memcpy(m_coarseCopy.get(), m_source + TerrainGrid::kCoarseOffset, kCoarseBytes);
        std::memcpy(m_fineCopy.get(), m_source + TerrainGrid::kFineOffset, kFineBytes);
        m_stamp = stamp;
        m_smallRow = 0;
        return;
    }
    SelectWindow(m_map->range, m_arc);
    SetLeftOutBounds();
    const int n = RowsPerFrame(m_state->sweepSelector, false);
    const int start = m_smallRow;
    const int end = std::min(start + n - 1, 16);
    m_smallRow = end >= 16 ? 0 : start + n;
    for (int r = start; r <= end; ++r)
        for (int c = 0; c < TerrainGrid::kWindow; ++c)
            if (!IsBehind(r, c, 8) && r >= m_window[0] && r <= m_window[1] && c >= m_window[2] && c <= m_window[3])
                AddSubCells(r, c);
    // Unlike the large sweep, this publishes after the last row, once rows 0 to 16 have been gone
    // through.
    if (end >= 16)
        Publish();
}

// Splits one window cell into three by three sub-cells. Window position 8 is the aircraft's own
// cell: with the aircraft at row 75, r = 0 is grid row 67 and r = 16 is row 83.
void EgpwsMap::AddSubCells(int r, int c)
{
    const int row = ReadAt<int32_t>(m_source, TerrainGrid::kAircraftRowOffset) - (8 - r);
    const int column = ReadAt<int32_t>(m_source, TerrainGrid::kAircraftColumnOffset) - (8 - c);
    if (row < 0 || row > 148 || column < 0 || column > 148)
        return;
    const TerrainGridCell* corner = Coarse(row, column);
    // The latitude changes along a column step and the longitude along a row step, so the sub-cell
    // corners lie at thirds of these two differences.
    const double da = Coarse(row, column + 1)->latitude - corner->latitude;
    const double db = Coarse(row + 1, column)->longitude - corner->longitude;
    // A cell wholly off the map area: its first sub-cell would end it.
    if (IsLeftOut(*corner, column, da, db))
        return;
    // The sixteen corners of the nine sub-cells, each placed once.
    POINT placed[4][4];
    uint8_t known[4][4] = {}; // 0 not yet, 1 placed, 2 off the map
    // The nine sub-cells ask for 36 corners, of which 16 differ. A failed projection is remembered
    // too and is not tried again.
    auto at = [&](int j, int i, POINT* p) {
        uint8_t& k = known[j][i];
        if (k == 0) {
            MapPoint m;
            m.range = m_map->rangeMetres;
            m.heading = m_map->heading;
            m.latitude = corner->latitude + j * da / 3;
            m.longitude = corner->longitude + i * db / 3;
            k = m_map->map->ProjectPoint(&m) ? 1 : 2;
            placed[j][i] = POINT{m.x, m.y};
        }
        *p = placed[j][i];
        return k == 1;
    };
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            POINT p[4];
            if (!at(j, i, &p[0]) || !at(j + 1, i, &p[1]) || !at(j + 1, i + 1, &p[2]) || !at(j, i + 1, &p[3]))
                return;
            const RECT rect = Bounds(p);
            // Ends the whole cell, not just this sub-cell; sub-cells already sorted stay in their
            // lists.
            if (!Overlaps(rect, m_mapArea))
                return;
            // Skips the leading record; i, the longitude step, counts in threes. For r = 0, c = 1,
            // i = 2, j = 1 the index is 1 + 9 + 6 + 1 = 17, and the elevation is read at byte 412.
            const int index = 1 + ((r * TerrainGrid::kWindow + c) * 9 + i * 3 + j);
            Classify(rect, ReadAt<int32_t>(m_fineCopy.get(), index * 24 + 4));
        }
}

void EgpwsMap::Paint()
{
    const int v = m_smallRange ? m_state->sweepSelector : 25;
    // Later lists cover earlier ones where boxes overlap. The bands run from 6 to 2, so higher
    // terrain ends up on top, and the alert lists 8 and 7 come last so that nothing hides them.
    for (const auto& step : kPaint) {
        const TerrainCellList& list = m_shown[step[0]];
        ZelkBitMap& picture = m_pictures[step[1]];
        // Takes the first cell's box as the measure for the whole list, hence the check that there
        // is one.
        if (list.count > 0)
            picture.SetCellInfo(list.cells[0].rect, m_map->range);
        for (int i = 0; i < list.count; ++i) {
            const TerrainCell& cell = list.cells[i];
            if (step[0] == 0)
                picture.FillSpread(cell.rect, v);
            else if (step[0] >= 2 && step[0] <= 6)
                picture.FillPattern(cell.rect, cell.density, v);
            else
                picture.FillPattern(cell.rect, 100, v);
        }
    }
}

// Blackens everything outside the display area and records that area in m_visible, which
// DrawTestPattern needs. It has to follow the painting, because cells that merely touch the map
// area are drawn past its edge.
void EgpwsMap::DrawMask()
{
    const int start = BaseDisplay::Scale(2000, m_scale);
    const int divisor = LimitInt(1, BaseDisplay::Scale(50, m_scale), 2000);
    const int minimum = BaseDisplay::Scale(m_arc ? 110 : 70, m_scale);
    const int left = BaseDisplay::Scale(m_arc ? 40 : 100, m_scale);
    const int right = BaseDisplay::Scale(m_arc ? 760 : 700, m_scale);
    const int width = BaseDisplay::Scale(800, m_scale);
    // Each call lowers the black triangles by a fraction of their height, which uncovers the
    // picture gradually: with a divisor of 50, 2000 becomes 1960, then 1921, down to the minimum.
    // A curtain of 0 is raised to the minimum at once.
    m_curtain = LimitInt(minimum, m_curtain - m_curtain / divisor, start);
    const RECT l{left, m_y0 - m_curtain, m_x0, m_y0};
    const RECT r{m_x0, m_y0 - m_curtain, right, m_y0};
    m_canvas->DrawTriangleInRectThin(&l, 0, Black);
    m_canvas->DrawTriangleInRectThin(&r, 1, Black);
    const RECT below{0, m_y0, width, m_y0 + BaseDisplay::Scale(m_arc ? 100 : 800, m_scale)};
    const RECT above{0, 0, width, m_mapArea.top};
    const RECT leftSide{0, m_mapArea.top, left, m_y0};
    const RECT rightSide{right, m_mapArea.top, width, m_y0};
    for (const RECT* b : {&below, &above, &leftSide, &rightSide})
        m_canvas->FillRect(b, Black);
    if (m_arc) {
        const int rr = m_radius + 50;
        const RECT square{m_x0 - rr, m_y0 - rr, m_x0 + rr, m_y0 + rr};
        // The factor is the sine and cosine of 45 degrees, so the arc ends 45 degrees either side
        // of up.
        const int d = static_cast<int>(rr * 0.7071067811865476);
        const POINT e1{std::max(0, m_x0 + d), m_y0 - d};
        const POINT e2{std::max(0, m_x0 - d), m_y0 - d};
        m_canvas->DrawArc(&square, &e1, &e2, 1, Black);
    }
    m_visible[0] = left;
    m_visible[1] = m_mapArea.top;
    m_visible[2] = right;
    m_visible[3] = m_y0;
}

void EgpwsMap::DrawLegends()
{
    const int clock = m_sim != nullptr ? m_sim->Get(UniversalTime) : 0;
    const bool blink = m_sim != nullptr && m_sim->Get(BlinkPhase30) != 0;
    DisplayTextRecord t;
    t.x = BaseDisplay::Scale(700, m_scale);
    t.y = BaseDisplay::Scale(600, m_scale);
    t.text = "TERR";
    t.background = Black;
    t.colour = LightBlue;
    t.flags = DRF_FONT213;
    m_canvas->DrawTextRecord(&t);
    // Each alert flashes for its first ten seconds, then stays steady.
    auto follow = [clock](bool present, bool& flash, int& second) {
        // While the alert is absent its second follows the clock, so the count starts at the
        // onset: last absent at 100, it still flashes at 109 and is steady from 110.
        if (!present) {
            second = clock;
            flash = true;
        } else if (clock - second > 9) {
            flash = false;
        }
    };
    follow(m_state->warning != 0, m_warningFlash, m_warningSecond);
    follow(m_state->caution != 0, m_cautionFlash, m_cautionSecond);
    t.y = BaseDisplay::Scale(630, m_scale);
    if (m_alertActive) {
        const bool flashing = (m_state->warning != 0 && m_warningFlash) || (m_state->caution != 0 && m_cautionFlash);
        // The text is left out during one half of the blink phase, and only while a present alert
        // is flashing. A warning decides the colour even when a caution is present too.
        if (!(blink && flashing)) {
            t.text = "AHEAD";
            t.colour = m_state->warning != 0 ? Red : Amber;
            m_canvas->DrawTextRecord(&t);
        }
    }
    if (m_state->test != 0) {
        t.text = "TEST ";
        t.colour = Amber;
        m_canvas->DrawTextRecord(&t);
    }
}

// Lays the pictures out in three blocks per row. Before scaling, four steps of 50 make a block 200
// wide and three blocks fill 100 to 700; in arc mode eight steps of 30 fill 40 to 760. Tiles are
// taller than the row step, so each row covers the lower part of the one above. The arc's six rows
// use the table twice.
void EgpwsMap::DrawTestPattern()
{
    const int step = BaseDisplay::Scale(m_arc ? 30 : 50, m_scale);
    const int rowStep = BaseDisplay::Scale(m_arc ? 100 : 95, m_scale);
    const int tile = BaseDisplay::Scale(200, m_scale);
    const int tiles = m_arc ? 8 : 4;
    static constexpr int kRows[3][3] = {{5, 0, 6}, {7, 1, 8}, {4, 2, 3}};
    const int rows = m_arc ? 6 : 3;
    for (int k = 0; k < rows; ++k) {
        const int* pictures = kRows[k % 3];
        const int top = m_visible[1] + rowStep * k;
        const int bottom = std::min(top + tile, m_visible[3]);
        int x = m_visible[0];
        for (int block = 0; block < 3; ++block) {
            const int first = block == 0 ? tile : step;
            for (int i = 0; i < tiles; ++i) {
                int width = i == 0 ? first : step;
                // Keeps the last block from running past the right edge of the visible area.
                if (block == 2)
                    width = std::min(width, m_visible[2] - x);
                m_pictures[pictures[block]].Blit(RECT{x, top, x + width, bottom});
                x += step;
            }
        }
    }
}

// Runs one frame. The two records are kept by address for the methods called from here, so they
// have to stay valid throughout the call.
void EgpwsMap::Step(const TerrainMapRecord& map, const TerrainStateRecord& state)
{
    if (m_disabled || m_canvas == nullptr || map.map == nullptr)
        return;
    MakeLists();
    m_map = &map;
    m_state = &state;
    m_arc = map.arc != 0;
    const int clock = m_sim != nullptr ? m_sim->Get(UniversalTime) : 0;
    // A gap of more than one second means the display was not being stepped: last 100 and now 102
    // resets, 101 does not. Clearing the stamp and range brings a fresh copy of the grid and a new
    // opening of the curtain.
    if (m_lastClock < clock - 1) {
        m_stamp = 0;
        m_lastRange = 0;
        m_warningSecond = m_cautionSecond = clock;
    }
    m_lastClock = clock;
    m_alertActive = state.warning != 0 || state.caution != 0;
    SetReference(state.referenceElevation);
    const int half = BaseDisplay::Scale(m_arc ? 30 : 10, m_scale);
    // Both strips start as a flat line at the aircraft and grow upwards by the distance flown in
    // 60 and 30 seconds.
    m_alert60 = m_alert30 = RECT{m_x0 - half, m_y0, m_x0 + half, m_y0};
    const int w = BaseDisplay::Scale(m_arc ? 390 : 319, m_scale);
    const int h = BaseDisplay::Scale(m_arc ? 600 : 300, m_scale);
    m_mapArea = RECT{m_x0 - w, m_y0 - h, m_x0 + w, m_y0};
    if (state.test == 0) {
        // The added 0.1 keeps the divisor above zero for a range of 0.
        m_pixelsPerMetre = m_radius / (map.range * kMetresPerNauticalMileReciprocal + 0.1);
        m_alert60.top -= static_cast<int>(state.groundSpeed * 60 * m_pixelsPerMetre);
        m_alert30.top -= static_cast<int>(state.groundSpeed * 30 * m_pixelsPerMetre);
        m_smallRange = map.range == 5 || map.range == 10 || map.range == 20 || map.range == 40;
        SetBands(state.altitude, state.lowerBand != 0);
        if (m_smallRange) {
            SweepSmallRange();
        } else {
            SweepLargeRange();
            // Forgets the copied grid, so that a return to a short range copies the current one
            // even if its stamp has not changed.
            m_stamp = 0;
        }
        Paint();
        m_rangeChanged = map.range != m_lastRange || state.redraw != 0;
        m_lastRange = map.range;
        // The curtain has to go up before DrawMask, or the new range would show uncovered for one
        // frame.
        if (m_rangeChanged)
            m_curtain = BaseDisplay::Scale(2000, m_scale);
        DrawMask();
        DrawLegends();
    } else {
        m_curtain = 0;
        // The first mask supplies m_visible for the pattern; the second covers whatever the
        // pattern drew beneath the triangles and the arc.
        DrawMask();
        DrawTestPattern();
        DrawMask();
        DrawLegends();
    }
}
