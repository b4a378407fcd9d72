// The records handed to a flight plan's route manager and kept by it: pilot
// waypoint counters, the bound records, procedure, computed and pilot points,
// pseudo-waypoint placements and the city-pair airports.
#pragma once

#include <cstdint>

// The database index of a point the predictions or the pilot place on the plan.
constexpr int32_t kPredictedPointIndex = 999999;

struct FmcSharedData;
struct RoutePerfInterface;
class CPerformanceManager;

// The MCDU's counters of pilot-defined waypoint names, saved with a plan.
struct PilotWaypointCounters {
    int32_t Ll = 0;
    int32_t Pbd = 0;
    int32_t Pd = 0;
    int32_t Pdx = 0;
};

// The two records a route manager is bound to.
struct RouteManagerInterfaces {
    FmcSharedData* RoutePage;
    RoutePerfInterface* RoutePerf;
};

// Procedure, origin and destination points handed to the route manager.
struct ProcedureWayPointRecord {
    int32_t Slot;
    char Name[11];
    int32_t DataBaseIndex;
    double Latitude;
    double Longitude;
    double Altitude; // m; above 0 means given
    double Course;   // degrees
    double Speed;    // CAS m/s; above 10 means given
    int32_t ConstraintKind;
};

// Points that are not in the navigation database.
struct ComputedPointRecord {
    char Airway[10];
    char Name[10];
    double Latitude;
    double Longitude;
    double Speed;
    double Altitude;
};

// A place/bearing/distance waypoint to insert: the place's position and where
// from it the waypoint lies. The flag inserts it as a temporary waypoint.
struct PbdWaypointRecord {
    int32_t Slot;
    char Name[10];
    double Bearing;  // degrees true
    double Distance; // m
    double Latitude; // of the place
    double Longitude;
    uint8_t Flag;
};

// Where the predictions put a pseudo waypoint. The position counts as unset
// until a latitude within -90..90 is given: a point on the equator or the
// prime meridian is a real place.
struct PseudoWaypointPlacement {
    static constexpr double kUnsetLatitude = -999.0;
    int32_t Slot = 0;
    double Latitude = kUnsetLatitude;
    double Longitude = 0.0;
    double Altitude = 0.0; // m; above 0 means given
    double Course = 0.0;   // degrees
    double TrueAirspeed = 0.0;
    bool IsPositionSet() const { return Latitude >= -90.0 && Latitude <= 90.0; }
};

// How the route manager has its plan's predictions clear a step the aircraft
// passed without the pilot selecting its altitude: step, altitude, failed.
using StepClearHook = void (*)(CPerformanceManager& manager, int step, double altitude, bool failed);

// A place/bearing/distance entry with the place's position.
struct PdRecord {
    int32_t Slot;
    char Name[12];
    double Bearing;  // degrees magnetic
    double Distance; // m
    double Latitude;
    double Longitude;
    bool Temporary;
};

// A place of the flight plan and a signed distance along its leg.
struct PdPlaceRecord {
    double Distance; // m
    char PlaceName[12];
};

// A city-pair airport as the editing operations set it up.
struct RouteAirportRecord {
    double Longitude;
    double Latitude;
    double Elevation; // m
    char Ident[5];
};
