// The five ND mode pages: each places its rose, map and text items once and draws them in its mode's order every
// frame.
#pragma once

#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/nd/CompassRose.h"
#include "displays/nd/LateralDeviation.h"
#include "displays/nd/MapDisplay.h"
#include "displays/nd/NdSymbols.h"
#include "displays/nd/NdTextItems.h"
#include "displays/nd/StandardHsi.h"
#include "displays/pfd/DeviationScale.h"

class NdRouteState;

// What every page with a map keeps: the screen and the rose geometry its map uses.
class NdMapPage : public CStandardHsi {
public:
    void SetSide(int side) { m_map.SetSide(side); }
    void SetRouteState(NdRouteState* route) { m_map.SetRouteState(route); }
    // Terrain pictures, or none; the ARC and ROSE NAV maps paint terrain with them.
    void SetTerrainPictures(const TerrainPictureSet* set) { m_map.SetTerrainPictures(set); }
    CMapDisplay& Map() { return m_map; }
    int GetRoseCentreX() const { return m_roseX; }
    int GetRoseCentreY() const { return m_roseY; }
    int GetRoseRadius() const { return m_roseRadius; }
    CCompassRose& Rose() { return m_rose; }

protected:
    void PlaceMap(const NdInitRecord& r);
    // The rose box: the 800-unit square at the screen's origin.
    void PlaceRose(const NdInitRecord& r, bool arc);
    MapDrawRecord MapRecord(const NdDataRecord& r) const;
    CompassRoseRecord RoseRecord(const NdDataRecord& r, bool arc, bool mapPage) const;
    // The ARC and ROSE NAV frame: map, rose, cross-track, lubber line and aircraft symbol.
    void DrawMapAndRose(const NdDataRecord& r, bool arc);

    CCompassRose m_rose;
    CMapDisplay m_map;
    int m_roseX = 0;
    int m_roseY = 0;
    int m_roseRadius = 0;
};

class DisplayArch : public NdMapPage {
public:
    void Initialise(const NdInitRecord& r);
    void Update(const NdDataRecord& r);
};

class DisplayNav : public NdMapPage {
public:
    void Initialise(const NdInitRecord& r);
    void Update(const NdDataRecord& r);
    void UpdateMapPosition(const NdDataRecord& r);
};

// What ROSE ILS and ROSE VOR share: the deviation scale, the station block, the radio data and pointers, and the
// map's projection for the traffic.
class DisplayRadioRose : public NdMapPage {
public:
    CLateralDeviation& Deviation() { return m_deviation; }

protected:
    void PlaceRadioRose(const NdInitRecord& r);
    void DrawRadioRose(const NdDataRecord& r, const NdNavaidRecord* sources, double deviation, double course, bool vor,
                       uint8_t showBar, uint8_t to, bool stationShown, const StationRecord& station);
    void UpdateRoseProjection(const NdDataRecord& r, int16_t range, float latitude, float longitude);

    CLateralDeviation m_deviation;
    CStationData m_station;
    CPfdDeviationScale m_glideSlope;
    bool m_ilsPage = false;
};

class DisplayIls : public DisplayRadioRose {
public:
    void Initialise(const NdInitRecord& r);
    void Update(const NdDataRecord& r);
};

class DisplayVor : public DisplayRadioRose {
public:
    void Initialise(const NdInitRecord& r);
    void Update(const NdDataRecord& r);
};

class DisplayPlan : public NdMapPage {
public:
    void Initialise(const NdInitRecord& r);
    // Writes the map centre into the record's position, as the map draws about it.
    void Update(NdDataRecord& r, int centreId);
    double GetCentreLatitude() const { return m_centreLatitude; }
    double GetCentreLongitude() const { return m_centreLongitude; }
    const AcSymbol& Aircraft() const { return m_aircraft; }

private:
    void SelectCentre(double aircraftLatitude, double aircraftLongitude);
    void DrawPlanFrame();

    int m_centreId = 0;
    double m_centreLatitude = 0.0;
    double m_centreLongitude = 0.0;
    // The aircraft position last read and the centre last written: a record
    // still holding that centre has no newer aircraft position.
    bool m_centreWritten = false;
    double m_aircraftLatitude = 0.0;
    double m_aircraftLongitude = 0.0;
    SystemTriangle m_triangles[4];
    AcSymbol m_aircraft;
};
