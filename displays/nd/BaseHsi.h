// Base of the ND map item: the frame read of the navigation-display data and the flight management's area, and the
// shared route.
#pragma once

#include <cstdint>

#include "cockpit/BaseDisplayItem.h"
#include "displays/nd/NavPointer.h"
#include "displays/nd/NdRouteState.h"
#include "displays/nd/NdTextItems.h"
#include "simdata/NdFmsData.h"

// Waypoint records carry by type either the runway's two ends as doubles
// (threshold longitude, latitude, runway end longitude, latitude) or the hold
// drawing block as floats, from byte 104.
double NdRunwayValue(const NdWaypointRecord& r, int i);
float NdHoldValue(const NdWaypointRecord& r, int i);

struct SimBlock;
struct NdDataRecord;

// One intruder of the traffic table as the ND record hands it over, one index per frame.
struct NdTrafficRecord {
    uint8_t present;
    uint8_t spare1[3];
    int32_t kind; // 0 and 5 are drawn
    float latitude;
    float longitude;
    float trendLatitude;
    float trendLongitude;
    int32_t alertLevel; // 1 and 2 are alerts
    char text[10];
    uint8_t climbing;
    uint8_t descending;
    int16_t relativeAltitude; // hundreds of feet
    uint8_t spare42[6];
};
static_assert(sizeof(NdTrafficRecord) == 48);

// The traffic options of the side's record (bytes 146..151, 152 and the value at 156).
struct NdSideOptions {
    uint8_t trafficSelected = 0;
    uint8_t trendLines = 0;
    uint8_t taOnly = 0;
    uint8_t trafficFilter = 0;
    uint8_t tcasShown = 0;
    uint8_t showText = 0;
    uint8_t displayMode = 0;
    int32_t trafficValue = 0;
};

class CBaseHsi : public BaseDisplayItem {
public:
    static constexpr int kSymbolLimit = 100; // more symbols in a pass: map partially displayed

    CBaseHsi();
    ~CBaseHsi() override;

    void RegisterVersions() override;

    // The route shared by the map items of all pages (not owned).
    void SetRouteState(NdRouteState* route) { m_route = route; }
    NdRouteState* GetRouteState() const { return m_route; }
    void SetSimBlock(SimBlock* sim) { m_sim = sim; }
    SimBlock* GetSimBlock() const { return m_sim; }
    void SetSide(int side);
    int GetSide() const { return m_side; }
    void SetHsiScale(double scale);
    double GetHsiScale() const { return m_hsiScale; }
    int ScaleUnits(int n) const { return static_cast<int>(n * m_hsiScale); }

    // Reads this frame's values of the side's ND record and the flight
    // management's area, and files the trickle record into the shared route.
    void ReadFrameData();
    // The side's traffic options and this frame's traffic record.
    void ReadSideOptions();
    static constexpr int kTrafficCount = 9;
    const NdTrafficRecord& Traffic(int i) const { return m_traffic[i]; }
    const NdSideOptions& SideOptions() const { return m_options; }

    int GetRouteCount() const { return m_route != nullptr ? m_route->GetCount() : 0; }
    const NdWaypointRecord* RouteEntry(int index) const { return m_route != nullptr ? m_route->Entry(index) : nullptr; }
    bool FindWaypointById(int id, NdWaypointRecord* out) const;
    bool FindWaypointByType(int type, NdWaypointRecord* out) const;
    bool GetToWaypoint(NdWaypointRecord* out) const;

    bool GetLateralNavFlag() const { return m_lateralNav != 0; }
    bool GetColourFlag() const { return m_colourFlag != 0; }
    bool GetThirdFlag() const { return m_thirdFlag != 0; }
    bool IsMapPartial() const { return m_mapPartial; }
    void ClearMapPartial() { m_mapPartial = false; }
    bool CountSymbols(int count);
    int GetHoldState() const { return m_area.HoldState; }
    const float* GetHoldEntry() const { return m_area.HoldEntryPoints; }
    double GetCrossTrackNm() const { return m_crossTrackNm; }
    int GetApproachKind() const { return m_approachKind; }
    bool IsSecondaryShown() const { return (m_side == 0 ? m_area.LeftSecPage : m_area.RightSecPage) != 0; }
    bool GetAboveTransition() const { return m_mapByte != 0; }
    const NdFmsData& Area() const { return m_area; }
    double GetHeading() const { return m_heading; }

    // Radio data blocks in the lower corners and the bearing pointers, placed from the screen's origin.
    void LayoutItems(int x0, int y0);
    void DrawRadioDataMap(BaseDisplay* canvas);
    void DrawRadioDataVor(BaseDisplay* canvas, int side);
    void DrawRadioDataIls(BaseDisplay* canvas, int side);
    // The map pages' pointers: this side's bearing blocks about the given circle.
    void DrawPointersMap(const NavPointerRecord& r);
    void DrawPointers(const NavPointerRecord& r) { m_pointers.Update(r); }

    // Message slots filled from the area's message record by code.
    void SetMessage(const uint8_t* message);
    const uint8_t* GetMessageSlot(int code) const;

protected:
    const NdDataRecord* SideRecord(int side) const;
    void DrawRadioData(BaseDisplay* canvas, int side, int offset1, int offset2);

    NdTrafficRecord m_traffic[kTrafficCount]{};
    NdSideOptions m_options;
    DisplayRadioData m_radioData;
    DisplayNavPointer m_pointers;
    NdRouteState* m_route = nullptr;
    SimBlock* m_sim = nullptr;
    int m_side = 0;
    double m_hsiScale = 1.0;
    double m_heading = -999.0;
    double m_headingRaw = 0.0;
    double m_selectedHeading = -999.0;
    double m_track = -999.0;
    bool m_mapPartial = false;
    float m_groundSpeedKt = 0.0F;
    int32_t m_groundSpeedFlag = 1;
    float m_tasKt = 0.0F;
    int32_t m_tasFlag = 1;
    uint8_t m_mapByte = 0;
    uint8_t m_lateralNav = 0;
    uint8_t m_colourFlag = 0;
    uint8_t m_thirdFlag = 0;
    double m_crossTrackNm = 0.0;
    int32_t m_approachKind = 0; // 1 ILS, 2 VOR, 3 RNAV
    uint8_t m_recordHead[44] = {};
    NdFmsData m_area{};
    uint8_t m_messageSlots[20][32] = {};
};
