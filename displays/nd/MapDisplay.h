// The ND map: projection of the frame, range rings, the flight plan with turns, holds, symbols and constraints, and the
// cross-track text.
#pragma once

#include <cstdint>
#include <memory>

#include "displays/nd/BaseHsi.h"
#include "displays/nd/BaseMap.h"
#include "displays/nd/EgpwsMap.h"
#include "displays/nd/IntruderDiamond.h"
#include "displays/nd/NdSymbols.h"
#include "navdb/AirportManager.h"
#include "navdb/FixManager.h"
#include "navdb/NavAidManager.h"

// One database symbol of the map: where its ident and its symbol go, and the letter pass that draws it.
struct MapSymbolRecord {
    int32_t labelX;
    int32_t labelY;
    int32_t symbolX;
    int32_t symbolY;
    char ident[10];
    char passLetter;
    uint8_t drawn;
};
static_assert(sizeof(MapSymbolRecord) == 28);

// Symbol kinds of the database passes.
enum MapSymbolKind { kSymbolAirport = 1, kSymbolNdb = 2, kSymbolVor = 3, kSymbolWaypoint = 4 };

// What a page hands to the map each frame.
struct MapDrawRecord {
    uint8_t spare = 0;
    uint8_t showAirports = 0;
    uint8_t showWaypoints = 0;
    uint8_t showVors = 0;
    uint8_t showNdbs = 0;
    uint8_t showConstraints = 0;
    int32_t centreX = 0;
    int32_t centreY = 0;
    int32_t radius = 0; // pixels of the range circle
    double latitude = 0.0;
    double longitude = 0.0;
    double heading = 0.0; // degrees up; -401 when the page has no valid heading; 0 in PLAN
    double terrainHeading = 0.0;
    uint8_t mapAvailable = 0;
    uint16_t range = 0; // NM
    BaseDisplay* canvas = nullptr;
};

// Where a page places its map: scale, origin and canvas of the screen.
struct MapInitRecord {
    double scale = 0.0;
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    BaseDisplay* canvas = nullptr;
};

class CMapDisplay : public CBaseHsi {
public:
    static constexpr int kRangeChangeFrames = 15; // "RANGE CHANGE" shows for one frame less
    static constexpr int kLegLimit = 1000;
    static constexpr int kSymbolListSize = 4000;

    CMapDisplay();
    ~CMapDisplay() override;

    void Initialise(const MapInitRecord& r);
    void SetClipRectangle(int left, int top, int right, int bottom);
    void SetArcMode() { m_arcMode = true; }
    void SetPlanMode() { m_planMode = true; }
    // Terrain pictures to paint with, or none (no terrain); the grid it paints from.
    void SetTerrainPictures(const TerrainPictureSet* set) { m_terrain.SetPictures(set); }
    void SetTerrainSource(const uint8_t* source) { m_terrainSource = source; }
    EgpwsMap& Terrain() { return m_terrain; }
    bool IsArcMode() const { return m_arcMode; }
    bool IsPlanMode() const { return m_planMode; }

    void Draw(const MapDrawRecord& r);
    void UpdateProjection(const MapDrawRecord& r);
    bool ProjectPoint(MapPoint* point) const { return m_map.ProjectPoint(point); }
    // The aircraft position that keeps the FROM point (the ROSE NAV page's step).
    void UpdateFromPoint(double latitude, double longitude);
    void DrawCrossTrack();
    bool IsInside(int x, int y) const;

    const BaseMap& Map() const { return m_map; }
    int GetRangeChangeCount() const { return m_rangeChangeCount; }
    // While the screen shows its "MODE CHANGE" title in the same place, the
    // range-change title counts down unseen.
    void SetModeChangeShown(bool shown) { m_modeChangeShown = shown; }
    // The range-change title counts frames: a draw that is not a frame's leaves it.
    void SetFrameDraw(bool frame) { m_frameDraw = frame; }
    double GetSearchHalfWidth() const { return m_searchHalfWidth; }
    int GetLabelGap() const { return m_labelGap; }

    // Pieces of the frame, public for the pages and the tests.
    void DrawArcRings(int range, int radius, COLORREF colour);
    void DrawRoseRing(int divisor, COLORREF colour);
    void DrawRoseRingTicks(int divisor, COLORREF colour);
    void DrawRangeLabel(int value, bool inner);
    void DrawRoute();
    void DrawTurnCurve(const NdWaypointRecord& turn, const NdWaypointRecord& following);
    void DrawHold(const NdWaypointRecord& r);
    void DrawWaypointSymbols(int count);
    void DrawConstraints();
    // Database symbols selected on the EFIS panel, drawn in letter passes up to the symbol limit.
    void DrawAirports();
    void DrawWaypoints();
    void DrawVors();
    void DrawNdbs();
    void DrawTunedNavAids();
    // Fix-information points with their lines to the route, then the pilot lines.
    void DrawExtras();
    void DrawFixInfo(int which);
    void DrawFixInfoLines(int id, int x, int y);
    void DrawPilotLine(int index);
    // The intruders of the traffic table and the value row.
    void DrawTraffic(double heading, double rangeMetres);
    bool IsValueSeen(int value) const { return value >= 0 && value < 8 && m_valueSeen[value]; }
    IntruderDiamond& Intruder() { return m_intruderItem; }
    // Files a projected hit in the symbol list; false when the list is full.
    bool AddSymbol(const char* ident, int x, int y);
    void ClearSymbols() { m_symbolCount = 0; }
    int GetSymbolCount() const { return m_symbolCount; }
    const MapSymbolRecord& Symbol(int i) const { return m_symbols[i]; }
    void DrawSymbols(int count, int kind);
    void DrawStar(int x, int y, COLORREF colour);
    void DrawTriangle(int x, int y, COLORREF colour);
    void DrawVorSymbol(int x, int y, COLORREF colour);
    // Pixels of a turn radius at the frame's scale; 0 when the frame has no range.
    int TurnRadiusPixels(double metres) const;
    // True when a point at this latitude, with all that is drawn for it
    // within reach (metres on the ground, then pixels on the screen), lies
    // wholly beyond any part of the screen.
    bool IsFarOffScreen(double latitude, double reachMetres, int reachPixels) const;
    // Width class of the runway line at a range; 0 (nothing drawn) for a range of 0.
    static int RunwayWidthClass(int rangeNm);

private:
    bool Project(double latitude, double longitude, POINT* out) const;
    void ProjectCurvePoint(double latitude, double longitude, POINT* out) const;
    void SetUpSymbolSizes(double scale);
    void DrawRouteSegment(const POINT& a, const POINT& b, COLORREF colour);
    void DrawSolidSegment(const POINT& a, const POINT& b, COLORREF colour);
    void DrawDashed(const POINT& a, const POINT& b, COLORREF colour);
    void DrawLegByType(const POINT& a, const POINT& b, int type);
    void DrawFirstLeg();
    void DrawLegs(int count);
    void DrawTurnCurves(int first, int count);
    void DrawArcOfCurve(double centreLatitude, double centreLongitude, double radius, const POINT& start,
                        const POINT& end, COLORREF colour);
    void DrawFinalApproach();
    void DrawAlternateRoute(int endIndex, int count);
    void DrawWaypoint(int index, const NdWaypointRecord& r, bool asEtp, COLORREF forced);
    void DrawRunway(const NdWaypointRecord& r, int index);
    void DrawDescentArrow(int x, int y, bool flag, COLORREF colour);
    void DrawClimbArrow(int x, int y, bool flag, COLORREF colour);
    void DrawHoldTurn(const NdWaypointRecord& r, int k, POINT* p, POINT* q);
    void DrawHoldEntry(const NdWaypointRecord& r);
    void DrawFlightPathMarker();
    void DrawAltitudeArc();
    void DrawInterceptPoint();
    void DrawApproachLabel();
    void DrawRangeChange();
    void DrawToWaypoint();
    bool IsSecondary(int type) const { return type >= 35 && type <= 40; }
    bool HasPrimaryTwin(const NdWaypointRecord& r) const;
    static bool IsTemporaryLegType(int type);
    static bool IsTemporarySymbolType(int type);
    static bool IsLegBreak(const NdWaypointRecord& r);
    static bool IsMissedApproach(int type);
    static bool IsLatitudeUsable(double v) { return v != 0.0 && v > -89.999 && v < 89.999; }
    static bool IsLongitudeUsable(double v) { return v != 0.0 && v > -189.999 && v < 189.999; }

    bool DrawSymbol(int kind, const POINT& label, int x, int y, const char* ident);
    LatLonBox SearchWindow() const;

    BaseMap m_map;
    AirportManager m_airports;
    CFixManager m_fixes;
    CNavAidManager m_navaids;
    std::unique_ptr<MapSymbolRecord[]> m_symbols;
    int m_symbolCount = 0;
    int m_symbolsDrawn = 0;
    CInterceptSymbol m_intercept;
    IntruderDiamond m_intruderItem;
    EgpwsMap m_terrain;
    const uint8_t* m_terrainSource = nullptr;
    bool m_terrainSet = false;
    TerrainMapRecord m_terrainRecord;
    TerrainStateRecord m_terrainState{};
    bool m_alertSeen = false;
    bool m_valueSeen[8] = {};
    DisplayToWaypoint m_toWaypoint;
    bool m_arcMode = false;
    bool m_planMode = false;
    bool m_clip = false;
    RECT m_clipRect{};
    bool m_secondaryShown = false;
    int32_t m_centreX = 0;
    int32_t m_centreY = 0;
    int32_t m_radius = 0;
    uint16_t m_range = 0;
    int32_t m_textHeight213 = 0;
    int32_t m_textHeight160 = 0;
    int32_t m_labelGap = 10;
    double m_searchHalfWidth = 0.0;
    double m_refLatitude = 0.0;
    double m_refLongitude = 0.0;
    double m_rangeMetres = 0.0;
    double m_mapHeading = 0.0;
    BaseDisplay* m_frameCanvas = nullptr;
    double m_screenReach = 0.0; // pixels from the circle's centre to beyond the screen's farthest corner
    int32_t m_lastRange = -1;
    int32_t m_rangeChangeCount = 0;
    bool m_frameDraw = true;
    bool m_modeChangeShown = false;
    // Symbol sizes by the display scale.
    int32_t m_diamond = 0;
    int32_t m_stackStep = 0;
    int32_t m_arcHalfWidth = 0;
    int32_t m_arcHeight = 0;
    POINT m_arcEnds[2]{};
    int32_t m_symbolWidthClass = 1;
    // ARC labels, set up at the first ARC draw.
    bool m_arcLabelsSet = false;
    POINT m_arcLabelPoints[4]{};
    // Route drawing within a frame.
    bool m_temporaryAlternate = false;
    bool m_previousLegBroken = false;
    bool m_haveLastSymbol = false;
    POINT m_lastSymbol{};
    float m_lastTurnEntry[2] = {0.0F, 0.0F}; // longitude, latitude
};
