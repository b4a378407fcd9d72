// The ND terrain picture: a grid of elevations swept a few rows per frame into colour-band cell lists, painted with
// the terrain pictures behind a widening curtain, with the TERR, AHEAD and TEST legends.
#pragma once

#include <cstdint>
#include <memory>

#include "cockpit/BaseDisplayItem.h"
#include "displays/nd/BaseMap.h"
#include "displays/nd/ZelkBitMap.h"

struct SimBlock;

// Bitmap resource ids of the terrain pictures. Entry i of the set binds the
// item's picture kPictureOfEntry[i]: the two alert areas first, then the
// bands from 2000 ft above down, no data, the sea and the reference.
struct TerrainPictureSet {
    static constexpr int kPictureOfEntry[10] = {7, 8, 0, 1, 2, 3, 4, 5, 6, 9};
    int32_t ids[10] = {};
};

struct TerrainMapRecord {
    uint8_t arc = 0;
    double heading = 0.0;
    double orientation = 0.0;
    double latitude = 0.0;
    double longitude = 0.0;
    double rangeMetres = 0.0;
    int32_t range = 0; // NM
    const BaseMap* map = nullptr;
};

// The 44 bytes of the ND record from byte 16.
struct TerrainStateRecord {
    float altitude; // m
    float verticalSpeed;
    float referenceElevation; // m
    float groundSpeed;        // m/s
    uint8_t invalid;
    uint8_t test;
    uint8_t warning;
    uint8_t caution;
    uint8_t spare20[2];
    uint8_t redraw;
    uint8_t spare23[5];
    int32_t sweepSelector; // 25, 50 or other
    uint8_t lowerBand;     // 250 ft instead of 500 ft
    uint8_t spare33[11];
};
static_assert(sizeof(TerrainStateRecord) == 44);

// One cell of the terrain source's grids.
struct TerrainGridCell {
    int32_t spare;
    int32_t elevation; // m; -1 no data, 0 sea
    double latitude;
    double longitude;
};
static_assert(sizeof(TerrainGridCell) == 24);

// Offsets within the terrain source.
namespace TerrainGrid {
constexpr int kCoarseOffset = 90088;
constexpr int kCoarseSize = 150;
constexpr int kFineOffset = 630088; // a lead cell, then 17 x 17 x 3 x 3 cells
constexpr int kWindow = 17;
constexpr int kStampOffset = 692540;
constexpr int kAircraftRowOffset = 692616;
constexpr int kAircraftColumnOffset = 692620;
constexpr int kSourceSize = 692624;
} // namespace TerrainGrid

struct TerrainCell {
    int32_t elevation;
    int32_t density;
    RECT rect;
};

struct TerrainCellList {
    static constexpr int kSize = 10000;
    TerrainCell cells[kSize];
    int32_t count;
    void Add(const TerrainCell& c)
    {
        if (count < kSize)
            cells[count++] = c;
    }
};

class EgpwsMap : public BaseDisplayItem {
public:
    static constexpr int kLists = 10;

    EgpwsMap();
    ~EgpwsMap() override;

    void SetPictures(const TerrainPictureSet* set);
    bool IsDisabled() const { return m_disabled; }
    void Layout(BaseDisplay* canvas);
    void Setup(const uint8_t* terrainSource, SimBlock* sim, int x0, int y0, int radius, CDC* dc);
    void Step(const TerrainMapRecord& map, const TerrainStateRecord& state);

    // Pieces of the frame, public for the tests.
    void SetBands(double altitude, bool lowerBand);
    void SetReference(double referenceElevation) { m_referencePlus400 = static_cast<int>(referenceElevation + 121.92); }
    const int* GetThresholds() const { return m_thresholds; }
    // The list a cell of this elevation goes to (alerts aside) and its density.
    int ClassifyCell(const RECT& r, int elevation, int* density) const;
    int GetLargeSweepRow() const { return m_largeRow; }
    int GetSmallSweepRow() const { return m_smallRow; }
    const TerrainCellList& Shown(int list) const;
    int GetCurtainHeight() const { return m_curtain; }
    bool IsBehind(int row, int column, int centre) const;
    static int RowsPerFrame(int selector, bool large);
    // Every cell's corners placed, none left out beforehand: the tests hold
    // the frame's cells against those the bounds leave.
    void PlaceEveryCell(bool every) { m_placeEveryCell = every; }

private:
    void SelectWindow(int range, bool arc);
    void SweepLargeRange();
    void SweepSmallRange();
    void AddGridCell(int row, int column);
    void AddSubCells(int r, int c);
    // The frame's bounds for cells too far from the map's centre, or too far
    // behind the aircraft, to reach the map area; IsLeftOut tells such a cell
    // by one corner and its extent, before any corner is placed. A cell it
    // tells is one that placing its corners would leave out: the bounds hold
    // whatever the rounding, with pixels to spare.
    void SetLeftOutBounds();
    // `slot` (the corner's column) keeps the sines of its latitude.
    bool IsLeftOut(const TerrainGridCell& corner, int slot, double latitudeSpan, double longitudeSpan) const;
    // A corner of the grid placed on the screen once per sweep: the cells of
    // a row share their corners with the next cell and the next row.
    bool ProjectCorner(int row, int column, const TerrainGridCell& corner, POINT* at);
    static RECT Bounds(const POINT (&p)[4]);
    void Classify(const RECT& r, int elevation);
    void MakeLists();
    void Publish();
    void Paint();
    void DrawMask();
    void DrawLegends();
    void DrawTestPattern();
    const TerrainGridCell* Coarse(int row, int column) const;
    bool Overlaps(const RECT& a, const RECT& b) const;

    bool m_disabled = true;
    RECT m_mapArea{};
    ZelkBitMap m_pictures[12];
    int m_x0 = 0, m_y0 = 0, m_radius = 0;
    int m_lastRange = 0;
    bool m_rangeChanged = false;
    int m_curtain = 0;
    double m_altitude = 0.0;
    double m_scale = 1.0;
    int m_thresholds[5] = {}; // reference, +1000, +2000, -1000, -2000 ft
    int m_referencePlus400 = 0;
    bool m_smallRange = false;
    int m_lastClock = 0;
    RECT m_alert60{}, m_alert30{};
    bool m_alertActive = false;
    double m_pixelsPerMetre = 0.0;
    bool m_cautionFlash = false, m_warningFlash = false;
    int m_cautionSecond = 0, m_warningSecond = 0;
    bool m_arc = false;
    const TerrainMapRecord* m_map = nullptr;
    const TerrainStateRecord* m_state = nullptr;
    SimBlock* m_sim = nullptr;
    const uint8_t* m_source = nullptr;
    std::unique_ptr<TerrainCellList[]> m_shown;
    std::unique_ptr<TerrainCellList[]> m_building;
    std::unique_ptr<uint8_t[]> m_coarseCopy;
    std::unique_ptr<uint8_t[]> m_fineCopy;
    int m_window[4] = {}; // row min, row max, column min, column max
    int m_largeRow = 0;
    int m_smallRow = 0;
    // The corners placed in this sweep, of two rows at a time (by the row's parity).
    struct PlacedCorner {
        POINT at;
        bool placed;
        int row;
        uint32_t sweep; // the sweep it was placed in; 0 none
    };
    PlacedCorner m_placed[2][TerrainGrid::kCoarseSize] = {};
    uint32_t m_sweep = 0;
    // This frame's bounds: the map's reference (radians, and its longitude
    // in degrees), the heading up the screen, metres per pixel, the farthest
    // pixel of the map area from the map's centre, and how far below that
    // centre the area ends.
    struct LeftOutBounds {
        bool set = false;
        double latitude = 0.0, longitude = 0.0, longitudeDegrees = 0.0;
        double sinLatitude = 0.0, cosLatitude = 1.0;
        double sinHeading = 0.0, cosHeading = 1.0;
        double metresPerPixel = 0.0, farthest = 0.0, bottomBelowCentre = 0.0;
    } m_leftOut;
    struct LongitudeTerms {
        bool set;
        double longitude, from, sinDl, cosDl;
    };
    struct LatitudeTerms {
        bool set;
        double latitude, sinPhi, cosPhi;
    };
    bool m_placeEveryCell = false;
    mutable LongitudeTerms m_leftOutLongitude = {};
    mutable LatitudeTerms m_leftOutLatitudes[TerrainGrid::kCoarseSize] = {};
    int32_t m_stamp = 0;
    int m_visible[4] = {};
};
