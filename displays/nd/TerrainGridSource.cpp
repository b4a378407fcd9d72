/*
 * Builds a terrain elevation grid around the aircraft by blending the elevations of the nearest
 * airports. Step spreads the work over many calls: it gathers airports, fills the coarse rows,
 * then fills a finer window around the aircraft. All writing goes to m_building, and Publish
 * copies it to m_published when a stage is whole, so readers of that buffer keep the previous grid
 * meanwhile. Once a grid stands, small moves rebuild only the window, and a larger one starts a
 * new grid. BuildAround runs the same stages in one call.
 */
#include "displays/nd/TerrainGridSource.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "display_computers/nd/NdDataRecord.h"
#include "displays/nd/EgpwsMap.h"
#include "environment/Terrain.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "navdb/LatLonBox.h"
#include "simdata/DisplayFields.h"
#include "simdata/FlightModelFields.h"

namespace {
// One degree of latitude is 60 nautical miles, or 111120 m. For longitude the callers multiply by
// the cosine of the latitude.
constexpr double kMetresPerDegree = 60.0 * kMetresPerNauticalMile;
constexpr double kCandidateMargin = 6.0;        // degrees around the grid: the nearest airports of its edge cells
constexpr double kNoAirportDistance = 500000.0; // m: a missing airport weighs as little as the farthest
constexpr int32_t kLeastLand = 1;               // m: 0 is the sea

// The offset counts bytes, not cells. Callers step by 24 bytes per cell, so a change to
// TerrainGridCell's size must be matched in every literal 24 here.
TerrainGridCell& CellAt(uint8_t* base, int offset)
{
    return *reinterpret_cast<TerrainGridCell*>(base + offset);
}

void WriteInt(uint8_t* base, int offset, int32_t v)
{
    std::memcpy(base + offset, &v, sizeof v);
}
} // namespace

CTerrainGridSource::CTerrainGridSource(SimBlock* sim)
    : m_sim(sim),
      m_published(std::make_unique<uint8_t[]>(TerrainGrid::kSourceSize)),
      m_building(std::make_unique<uint8_t[]>(TerrainGrid::kSourceSize)),
      m_candidates(std::make_unique<Candidate[]>(kMaxCandidates)),
      m_order(std::make_unique<int32_t[]>(kMaxCandidates)),
      m_bucketOf(std::make_unique<int32_t[]>(kMaxCandidates)),
      m_keptWindow(std::make_unique<uint8_t[]>(kWindowBytes))
{
    // An elevation of -1 means no data. The zeros from the memset alone would read as sea.
    std::memset(m_published.get(), 0, TerrainGrid::kSourceSize);
    // No data anywhere until a grid is built.
    for (int i = 0; i < kCells * kCells; ++i)
        CellAt(m_published.get(), TerrainGrid::kCoarseOffset + i * 24).elevation = -1;
    std::memcpy(m_building.get(), m_published.get(), TerrainGrid::kSourceSize);
}

CTerrainGridSource::~CTerrainGridSource() = default;

// Rows count east from the west edge and columns south from the north edge. The result is not
// clamped: a position outside the grid gives a negative or too large index, which Step catches
// with its distance test.
bool CTerrainGridSource::AircraftCell(double latitude, double longitude, int* row, int* column) const
{
    if (!m_built)
        return false;
    *row = static_cast<int>(std::floor((longitude - m_west) / m_longitudeStep));
    *column = static_cast<int>(std::floor((m_north - latitude) / kCellDegrees));
    return true;
}

void CTerrainGridSource::Step()
{
    if (m_sim == nullptr)
        return;
    const bool shown =
        NdData(m_sim->Record(NdDataRecords[0])).terrOnNd != 0 || NdData(m_sim->Record(NdDataRecords[1])).terrOnNd != 0;
    // With terrain off on both sides the work pauses, and a build in progress resumes at the same
    // state and row later.
    if (!shown)
        return;
    const double latitude = m_sim->Get(Latitude), longitude = m_sim->Get(Longitude);
    switch (m_state) {
    case State::Idle: {
        int row = 0, column = 0;
        const bool inGrid = AircraftCell(latitude, longitude, &row, &column);
        const int centre = kCells / 2;
        // Three outcomes: too far from the middle cell, or no grid yet, starts a full build;
        // another cell within the margin moves just the window; the same cell does nothing.
        if (!inGrid || std::abs(row - centre) > kRecentreMargin || std::abs(column - centre) > kRecentreMargin) {
            StartFullBuild(latitude, longitude);
        } else if (row != m_windowRow || column != m_windowColumn) {
            m_windowRow = row;
            m_windowColumn = column;
            BuildWindow();
            Publish(false);
        }
        break;
    }
    case State::Gathering:
        GatherCandidates();
        m_state = State::Coarse;
        m_nextRow = 0;
        break;
    case State::Coarse:
        BuildCoarseRows(m_nextRow, kCoarseRowsPerStep);
        m_nextRow += kCoarseRowsPerStep;
        if (m_nextRow >= kCells) {
            m_state = State::Fine;
            m_nextRow = 0;
        }
        break;
    case State::Fine:
        // The new grid's window in slices; the grid shown stays until it is whole.
        if (m_nextRow == 0)
            TakeBuiltGrid(latitude, longitude);
        // The aircraft cell was fixed at the first slice, so all slices belong to one window even
        // if the aircraft moves on. The next idle step catches up with it. Kept cells are not
        // used, as they belong to the former grid.
        BuildWindowRows(m_nextRow, std::min(kWindow, m_nextRow + kWindowRowsPerStep), false);
        m_nextRow += kWindowRowsPerStep;
        if (m_nextRow >= kWindow) {
            FinishWindow();
            Publish(true);
            m_state = State::Idle;
        }
        break;
    }
}

// The geometry and m_built must be set before AircraftCell, which reads them. Dropping
// m_windowKept stops BuildWindow from reusing sub-cells whose indices refer to the former grid.
void CTerrainGridSource::TakeBuiltGrid(double latitude, double longitude)
{
    m_north = m_buildNorth;
    m_west = m_buildWest;
    m_longitudeStep = m_buildLongitudeStep;
    m_cosLatitude = m_buildCos;
    m_built = true;
    m_windowKept = false;
    AircraftCell(latitude, longitude, &m_windowRow, &m_windowColumn);
}

void CTerrainGridSource::FinishFullBuild(double latitude, double longitude)
{
    TakeBuiltGrid(latitude, longitude);
    BuildWindow();
    Publish(true);
    m_state = State::Idle;
}

// Does the whole build before returning, without looking at the terrain switches, and replaces any
// sliced build under way.
void CTerrainGridSource::BuildAround(double latitude, double longitude)
{
    StartFullBuild(latitude, longitude);
    GatherCandidates();
    BuildCoarseRows(0, kCells);
    FinishFullBuild(latitude, longitude);
}

// Writes only the m_build members, so AircraftCell keeps working on the present grid until
// TakeBuiltGrid.
void CTerrainGridSource::StartFullBuild(double latitude, double longitude)
{
    // Cell corners on whole steps, so that a new grid keeps the cells of the old.
    const double centreLatitude = std::floor(latitude / kCellDegrees) * kCellDegrees;
    // Dividing the step by the cosine keeps cells about as wide as they are high: at 60 degrees
    // latitude a cell spans twice as many degrees of longitude. The floor of 0.05 limits this to
    // 20 times near the poles.
    m_buildCos = std::max(0.05, std::cos(centreLatitude * kRadiansPerDegree));
    m_buildLongitudeStep = kCellDegrees / m_buildCos;
    const double centreLongitude = std::floor(longitude / m_buildLongitudeStep) * m_buildLongitudeStep;
    m_buildNorth = centreLatitude + (kCells / 2) * kCellDegrees;
    m_buildWest = centreLongitude - (kCells / 2) * m_buildLongitudeStep;
    m_state = State::Gathering;
}

void CTerrainGridSource::GatherCandidates()
{
    const double south = m_buildNorth - kCells * kCellDegrees - kCandidateMargin;
    const double north = m_buildNorth + kCandidateMargin;
    const double west = m_buildWest - kCandidateMargin / m_buildCos;
    const double east = m_buildWest + kCells * m_buildLongitudeStep + kCandidateMargin / m_buildCos;
    // BucketOf reads these four members, so they are set before the first airport is sorted in.
    m_boxSouth = south;
    m_boxWest = west;
    m_bucketLatitude = (north - south) / kBuckets;
    m_bucketLongitude = (east - west) / kBuckets;
    const LatLonBox box{north, south, west, east};
    AirportManager airports;
    const int count = airports.GetNumberOfAirports();
    int32_t* bucketOf = m_bucketOf.get();
    m_candidateCount = 0;
    int32_t sizes[kBuckets * kBuckets] = {};
    // Airports beyond kMaxCandidates are left out, which keeps the arrays within bounds.
    for (int i = 0; i < count && m_candidateCount < kMaxCandidates; ++i) {
        AirportRecord r;
        if (!airports.GetAirportInBox(box, i, r))
            continue;
        m_candidates[m_candidateCount] = Candidate{r.latitude, r.longitude, r.elevation};
        const int b = BucketOf(r.latitude, r.longitude, nullptr, nullptr);
        bucketOf[m_candidateCount++] = b;
        ++sizes[b];
    }
    // The candidates ordered by bucket: each bucket's run starts at m_bucketStart.
    m_bucketStart[0] = 0;
    // Running totals turn the counts into starts: sizes 2, 0, 3 give 0, 2, 2, 5. An empty bucket
    // has equal start and end, and the extra last entry closes the final run.
    for (int b = 0; b < kBuckets * kBuckets; ++b)
        m_bucketStart[b + 1] = m_bucketStart[b] + sizes[b];
    // A working copy moves on as each bucket fills, leaving m_bucketStart intact for the searches.
    int32_t next[kBuckets * kBuckets];
    std::copy(m_bucketStart, m_bucketStart + kBuckets * kBuckets, next);
    for (int i = 0; i < m_candidateCount; ++i)
        m_order[next[bucketOf[i]]++] = i;
}

// Positions beyond the box fall into its edge buckets, so the index is valid for any finite
// position of ordinary size.
int CTerrainGridSource::BucketOf(double latitude, double longitude, int* bx, int* by) const
{
    const int x = std::clamp(static_cast<int>((longitude - m_boxWest) / m_bucketLongitude), 0, kBuckets - 1);
    const int y = std::clamp(static_cast<int>((latitude - m_boxSouth) / m_bucketLatitude), 0, kBuckets - 1);
    if (bx != nullptr)
        *bx = x;
    if (by != nullptr)
        *by = y;
    return y * kBuckets + x;
}

int32_t CTerrainGridSource::ElevationAt(double latitude, double longitude) const
{
    // The three nearest airports, searched ring by ring of buckets around
    // the position until no nearer one can lie further out.
    double distance[3] = {kNoAirportDistance, kNoAirportDistance, kNoAirportDistance};
    double elevation[3] = {0.0, 0.0, 0.0};
    const double cosLatitude = std::max(0.05, std::cos(latitude * kRadiansPerDegree));
    // The smaller side of a bucket in metres, so the stop test below never overestimates how far
    // away a ring is.
    const double ringMetres =
        std::min(m_bucketLatitude, m_bucketLongitude * cosLatitude) * kMetresPerDegree; // the nearest a ring can be
    int bx = 0, by = 0;
    BucketOf(latitude, longitude, &bx, &by);
    for (int ring = 0; ring < kBuckets; ++ring) {
        // The position may lie at its bucket's edge, so a ring is only sure to be ring - 1 buckets
        // away. With 50 km buckets and the third airport at 90 km, ring 2 is still searched and
        // ring 3 ends the loop.
        if (ring > 1 && (ring - 1) * ringMetres > distance[2])
            break;
        for (int y = by - ring; y <= by + ring; ++y)
            for (int x = bx - ring; x <= bx + ring; ++x) {
                if (x < 0 || y < 0 || x >= kBuckets || y >= kBuckets)
                    continue;
                if (std::max(std::abs(x - bx), std::abs(y - by)) != ring)
                    continue; // inner rings are done
                const int b = y * kBuckets + x;
                for (int k = m_bucketStart[b]; k < m_bucketStart[b + 1]; ++k) {
                    const Candidate& c = m_candidates[m_order[k]];
                    const double north = (c.latitude - latitude) * kMetresPerDegree;
                    const double east = (c.longitude - longitude) * kMetresPerDegree * cosLatitude;
                    double d = std::sqrt(north * north + east * east);
                    double e = c.elevation;
                    // Keeps the three sorted by distance, passing the displaced one on: 15 put
                    // into 10, 20, 30 gives 10, 15, 20 and drops 30. Elevations move along with
                    // their distances.
                    for (int i = 0; i < 3; ++i)
                        if (d < distance[i]) {
                            std::swap(d, distance[i]);
                            std::swap(e, elevation[i]);
                        }
                }
            }
    }
    const double blend = BlendAirportElevations(elevation, distance);
    // Ground at or below sea level is raised to 1 m, so that it is not taken for sea or for
    // missing data.
    return std::max(kLeastLand, static_cast<int32_t>(blend));
}

void CTerrainGridSource::BuildCoarseRows(int first, int count)
{
    // Rows run east, columns south; a cell's corner holds the elevation at its middle.
    uint8_t* grid = m_building.get();
    // The cap lets the last slice ask for more rows than are left.
    const int last = std::min(kCells, first + count);
    for (int row = first; row < last; ++row)
        for (int column = 0; column < kCells; ++column) {
            TerrainGridCell& cell = CellAt(grid, TerrainGrid::kCoarseOffset + (row * kCells + column) * 24);
            cell.spare = 0;
            cell.latitude = m_buildNorth - column * kCellDegrees;
            cell.longitude = m_buildWest + row * m_buildLongitudeStep;
            cell.elevation =
                ElevationAt(cell.latitude - 0.5 * kCellDegrees, cell.longitude + 0.5 * m_buildLongitudeStep);
        }
}

void CTerrainGridSource::BuildWindow()
{
    // A sub-cell's position and ground depend on its place in the grid only:
    // a window a few cells on from the last takes the cells both cover.
    const bool shift = m_windowKept && std::abs(m_windowRow - m_keptRow) < kWindow &&
                       std::abs(m_windowColumn - m_keptColumn) < kWindow;
    // The old window is copied out first because BuildWindowRows writes over it in place. The 24
    // bytes skipped are the one cell ahead of the window's cells.
    if (shift)
        std::memcpy(m_keptWindow.get(), m_building.get() + TerrainGrid::kFineOffset + 24, kWindowBytes);
    BuildWindowRows(0, kWindow, shift);
    FinishWindow();
}

void CTerrainGridSource::BuildWindowRows(int first, int last, bool shift)
{
    uint8_t* grid = m_building.get();
    const double third = 1.0 / 3.0;
    for (int r = first; r < last; ++r)
        for (int c = 0; c < kWindow; ++c) {
            const int row = m_windowRow - (kWindow / 2 - r), column = m_windowColumn - (kWindow / 2 - c);
            // Turns a grid cell into its place in the kept window. If the aircraft moved one row
            // east, new row r was kept row r + 1, and the last row has to be computed.
            const int keptR = row - (m_keptRow - kWindow / 2), keptC = column - (m_keptColumn - kWindow / 2);
            if (shift && keptR >= 0 && keptR < kWindow && keptC >= 0 && keptC < kWindow) {
                std::memcpy(grid + TerrainGrid::kFineOffset + (1 + (r * kWindow + c) * 9) * 24,
                            m_keptWindow.get() + (keptR * kWindow + keptC) * 9 * 24, 9 * 24);
                continue;
            }
            // Cells off the grid, and those in its last row and column, get -1 instead of an
            // elevation.
            const bool inside = row >= 0 && row < kCells - 1 && column >= 0 && column < kCells - 1;
            for (int i = 0; i < 3; ++i)
                for (int j = 0; j < 3; ++j) {
                    const int index = 1 + ((r * kWindow + c) * 9 + i * 3 + j);
                    TerrainGridCell& cell = CellAt(grid, TerrainGrid::kFineOffset + index * 24);
                    // Each cell splits into 3 by 3 sub-cells, sampled at their middles: 1/6, 1/2
                    // and 5/6 of the way across.
                    cell.latitude = m_north - (column + (j + 0.5) * third) * kCellDegrees;
                    cell.longitude = m_west + (row + (i + 0.5) * third) * m_longitudeStep;
                    cell.elevation = inside ? ElevationAt(cell.latitude, cell.longitude) : -1;
                }
        }
}

// Must follow BuildWindowRows, which still needs the former kept row and column to find reusable
// cells.
void CTerrainGridSource::FinishWindow()
{
    WriteInt(m_building.get(), TerrainGrid::kAircraftRowOffset, m_windowRow);
    WriteInt(m_building.get(), TerrainGrid::kAircraftColumnOffset, m_windowColumn);
    m_keptRow = m_windowRow;
    m_keptColumn = m_windowColumn;
    m_windowKept = true;
}

void CTerrainGridSource::Publish(bool wholeGrid)
{
    // The terrain item copies the grids again when the stamp changes; 0 is its "none".
    m_stamp = m_stamp >= 0x7FFFFFFF ? 1 : m_stamp + 1;
    // Stamped in the building buffer first, so both ways of copying below carry the new stamp
    // along.
    WriteInt(m_building.get(), TerrainGrid::kStampOffset, m_stamp);
    if (wholeGrid) {
        std::memcpy(m_published.get(), m_building.get(), TerrainGrid::kSourceSize);
        return;
    }
    // A window move leaves the coarse cells as they were, so the leading cell, the window and the
    // three integers are enough.
    const int fineBytes = 24 + kWindow * kWindow * 9 * 24;
    std::memcpy(m_published.get() + TerrainGrid::kFineOffset, m_building.get() + TerrainGrid::kFineOffset, fineBytes);
    for (int offset : {TerrainGrid::kStampOffset, TerrainGrid::kAircraftRowOffset, TerrainGrid::kAircraftColumnOffset})
        std::memcpy(m_published.get() + offset, m_building.get() + offset, sizeof(int32_t));
}
