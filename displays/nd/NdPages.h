// The five ND mode pages as map shells: each places its map item and draws the map, the wind and the messages of its
// mode.
#pragma once

#include "displays/ecam/sd_items/SystemTriangle.h"
#include "displays/nd/MapDisplay.h"
#include "displays/nd/NdSymbols.h"
#include "displays/nd/StandardHsi.h"

class NdRouteState;

// What every page with a map keeps: the screen and the rose geometry its map uses.
class NdMapPage : public CStandardHsi {
public:
    void SetSide(int side) { m_map.SetSide(side); }
    void SetRouteState(NdRouteState* route) { m_map.SetRouteState(route); }
    CMapDisplay& Map() { return m_map; }
    int GetRoseCentreX() const { return m_roseX; }
    int GetRoseCentreY() const { return m_roseY; }
    int GetRoseRadius() const { return m_roseRadius; }

protected:
    void PlaceMap(const NdInitRecord& r);
    // The rose box: the 800-unit square at the screen's origin.
    void PlaceRose(const NdInitRecord& r, bool arc);
    MapDrawRecord MapRecord(const NdDataRecord& r) const;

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

// The rose modes of the landing system and the VOR: here only the map's
// projection follows the aircraft, so items placed through it can project.
class DisplayRose : public NdMapPage {
public:
    void Initialise(const NdInitRecord& r);
    void Update(const NdDataRecord& r);
};

class DisplayPlan : public NdMapPage {
public:
    void Initialise(const NdInitRecord& r);
    void Update(const NdDataRecord& r, int centreId);
    double GetCentreLatitude() const { return m_centreLatitude; }
    double GetCentreLongitude() const { return m_centreLongitude; }
    const AcSymbol& Aircraft() const { return m_aircraft; }

private:
    void SelectCentre(const NdDataRecord& r);
    void DrawPlanFrame();

    int m_centreId = 0;
    double m_centreLatitude = 0.0;
    double m_centreLongitude = 0.0;
    SystemTriangle m_triangles[4];
    AcSymbol m_aircraft;
};
