// The terrain source of the NDs' terrain picture: a grid of 150 x 150
// elevations around the aircraft and a finer window of 17 x 17 cells of
// 3 x 3 sub-cells around its cell, in the layout the terrain item walks. The
// elevations are those of the trainer's ground: the blend of the three
// nearest airports' elevations that the flight model's terrain follows.
// The grids are built a slice per step, and only while an ND shows terrain.
#pragma once

#include <cstdint>
#include <memory>

struct SimBlock;

class CTerrainGridSource {
public:
    static constexpr int kCells = 150;
    static constexpr int kWindow = 17;
    static constexpr double kCellDegrees = 1.0 / 15.0; // latitude step of a cell (4 NM)

    explicit CTerrainGridSource(SimBlock* sim);
    ~CTerrainGridSource();
    CTerrainGridSource(const CTerrainGridSource&) = delete;
    CTerrainGridSource& operator=(const CTerrainGridSource&) = delete;

    // One slice of work while either ND shows terrain: a new grid centred on
    // the aircraft when it has none or flies near its edge, a new window
    // when the aircraft enters another cell.
    void Step();
    // The whole grid and window around a position at once.
    void BuildAround(double latitude, double longitude);
    // The terrain source record; its grids are all "no data" until built.
    const uint8_t* Data() const { return m_published.get(); }
    int32_t GetStamp() const { return m_stamp; }
    bool IsBuilding() const { return m_state != State::Idle; }
    // The elevation (m) the grid gives a position; 1 m at least, 0 is the sea.
    int32_t ElevationAt(double latitude, double longitude) const;

private:
    enum class State { Idle, Gathering, Coarse, Fine };
    struct Candidate {
        double latitude, longitude, elevation;
    };
    static constexpr int kMaxCandidates = 12000;
    static constexpr int kBuckets = 32;
    // Slices of about a fifth of a millisecond each: 30 of the coarse grid,
    // then three of a new grid's window.
    static constexpr int kCoarseRowsPerStep = 5;
    static constexpr int kWindowRowsPerStep = 6;
    static constexpr int kWindowBytes = kWindow * kWindow * 9 * 24;
    static constexpr int kRecentreMargin = 20; // cells from the grid's centre

    void StartFullBuild(double latitude, double longitude);
    // The built grid shown, with the window about the aircraft.
    void FinishFullBuild(double latitude, double longitude);
    void GatherCandidates();
    void BuildCoarseRows(int first, int count);
    // The window about the aircraft's cell at once, keeping the cells it
    // shares with the last one.
    void BuildWindow();
    // Rows [first, last) of the window; `shift` takes the cells the kept
    // window holds from it.
    void BuildWindowRows(int first, int last, bool shift);
    void FinishWindow();
    // The grid built becomes the one shown; the window about the aircraft is built anew.
    void TakeBuiltGrid(double latitude, double longitude);
    void Publish(bool wholeGrid);
    int BucketOf(double latitude, double longitude, int* bx, int* by) const;
    bool AircraftCell(double latitude, double longitude, int* row, int* column) const;

    SimBlock* m_sim;
    std::unique_ptr<uint8_t[]> m_published;
    std::unique_ptr<uint8_t[]> m_building;
    std::unique_ptr<Candidate[]> m_candidates;
    std::unique_ptr<int32_t[]> m_order;    // candidate indexes sorted by bucket
    std::unique_ptr<int32_t[]> m_bucketOf; // each candidate's bucket while sorting
    int32_t m_bucketStart[kBuckets * kBuckets + 1] = {};
    int m_candidateCount = 0;
    State m_state = State::Idle;
    bool m_built = false;
    int32_t m_stamp = 1;
    int m_nextRow = 0;
    // The grid being built or shown: its north-west corner and steps.
    double m_north = 0.0, m_west = 0.0, m_longitudeStep = 0.0, m_cosLatitude = 1.0;
    double m_buildNorth = 0.0, m_buildWest = 0.0, m_buildLongitudeStep = 0.0, m_buildCos = 1.0;
    int m_windowRow = 0, m_windowColumn = 0;
    // The last window built on the grid shown, and the aircraft cell it was built about.
    std::unique_ptr<uint8_t[]> m_keptWindow;
    bool m_windowKept = false;
    int m_keptRow = 0, m_keptColumn = 0;
    // The box the candidates were gathered in and its buckets' sizes (degrees).
    double m_boxSouth = 0.0, m_boxWest = 0.0, m_bucketLatitude = 1.0, m_bucketLongitude = 1.0;
};
