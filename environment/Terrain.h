// Ground height under the aircraft from the nearest airports (or an external terrain program), surface type and
// magnetic variation.
#pragma once

#include <memory>

#include "environment/MagneticVariation.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/SimBlock.h"
#include "navdb/AirportManager.h"
#include "navdb/NavFcns.h"

// The ground between airports is the blend of the three nearest airports'
// elevations, each weighted by its distance (m; limited to 20 to 500 km).
double AirportElevationWeight(double distance);
double BlendAirportElevations(const double elevation[3], const double distance[3]);

class CTerrain {
public:
    // The terrain height until the first reposition, m.
    static constexpr double kStartHeight = 93.75;
    // A lesson's terrain below this is not given: the model finds it from
    // the aircraft's altitude and its height above the terrain.
    static constexpr double kNotGiven = -990.0;

    // Only the variation look-up and the true/magnetic conversions.
    CTerrain();
    // The full terrain model, stepped by the environment.
    explicit CTerrain(SimBlock* sim);
    ~CTerrain();
    CTerrain(const CTerrain&) = delete;
    CTerrain& operator=(const CTerrain&) = delete;

    void Initialise();
    void Update(double dt);

    // Degrees, east positive; keeps the look-up's state.
    double GetMagneticVariation(double latitude, double longitude);
    double MagneticToTrue(double angle, double latitude, double longitude);
    double TrueToMagnetic(double angle, double latitude, double longitude);

    double GetTerrainHeight() const { return m_terrainHeight; }         // m
    double GetBlendedElevation() const { return m_blendedElevation; }   // before smoothing, m
    double GetSmoothedElevation() const { return m_smoothedElevation; } // m
    bool IsExternalTerrainAlive() const { return m_externalAlive; }
    bool HasSeenReposition() const { return m_repositionSeen; }
    const MagVarLookup& GetLookup() const { return m_lookup; }

    static const char* SurfaceTypeName(int type);

private:
    struct NearbyAirport {
        double elevation = 0.0; // m
        double distance = 0.0;  // m, 20000..500000
        double weight = 0.0;
        double normalisedWeight = 0.0;
        double weightedElevation = 0.0;
    };

    void TerrainStep();
    double GroundHeight(double latitude, double longitude);
    // The ground the filter follows: the nearest airport's elevation around
    // it, the blend of the three nearest airports between airports.
    double AirportGround(double latitude, double longitude) const;
    void Watchdog();
    void PublishIdent();
    void DebugPages();
    void DebugPageTerrain();
    void DebugPageLocal();
    void WriteLine(int line, const char* text);
    void WriteNearAirportLine(int line, int entry);

    NearbyAirport m_nearby[3];
    double m_totalWeight = 0.0;
    double m_smoothedElevation = 0.0;
    double m_blendedElevation = 0.0;
    SimBlock* m_sim = nullptr;
    double m_terrainHeight = kStartHeight;
    bool m_repositionSeen = false;
    bool m_full = false;
    std::unique_ptr<EngineeringFilter> m_elevationFilter;
    double m_settleStep = 0.1333;
    double m_settleTimer = 0.0;
    double m_heldGroundTarget = 0.0;
    double m_runwayAltitude = 0.0;
    double m_nearestElevation = 0.0; // m
    double m_nearestDistance = 0.0;  // m
    double m_debugDistance = 100000.0;
    double m_externalOrLocalTarget = 0.0;
    double m_dt = 0.0;
    int m_lastExternalCounter = -1;
    int m_watchdogCountdown = 0;
    bool m_externalAlive = false;
    double m_externalHeight = 0.0;
    int m_nearestIndex = -1;
    bool m_nearestKnown = false;
    // The nearest airport, its sines and cosines worked out once for every step's distance to it.
    GreatCircleFrom m_nearestFrom{LonLatPosition{}};
    AirportManager m_airports;
    NearAirport m_work[10];
    MagVarLookup m_lookup;
    double m_smoothedVariation = 0.0;
    std::unique_ptr<EngineeringFilter> m_variationFilter;
};
