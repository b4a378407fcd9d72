// The ND map: projection of the frame, range rings, the flight plan with turns, holds, symbols and constraints, and the
// cross-track text.
#pragma once

#include <cstdint>

#include "displays/nd/BaseHsi.h"
#include "displays/nd/BaseMap.h"
#include "displays/nd/NdSymbols.h"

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

    CMapDisplay();
    ~CMapDisplay() override;

    void Initialise(const MapInitRecord& r);
    void SetClipRectangle(int left, int top, int right, int bottom);
    void SetArcMode() { m_arcMode = true; }
    void SetPlanMode() { m_planMode = true; }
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
    // Pixels of a turn radius at the frame's scale; 0 when the frame has no range.
    int TurnRadiusPixels(double metres) const;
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
    static bool IsLatitudeUsable(double v) { return v != 0.0 && v > -89.999 && v < 89.999; }
    static bool IsLongitudeUsable(double v) { return v != 0.0 && v > -189.999 && v < 189.999; }

    BaseMap m_map;
    CInterceptSymbol m_intercept;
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
    int32_t m_lastRange = -1;
    int32_t m_rangeChangeCount = 0;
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
