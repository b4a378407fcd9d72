// The flight plan's departure runway set as DEPARTURES sets it, for tests
// that take off without going through the MCDU: the plan then starts at the
// runway's threshold on its course, where Take Off lines the aircraft up.
#pragma once

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/WaypointRecord.h"

struct DepartureRunway {
    const char* name;           // airport and runway, as the plan names it
    double latitude, longitude; // threshold, degrees
    double courseDegrees;       // true course
};

// From the sample runway data.
inline constexpr DepartureRunway kEgll09l{"EGLL09L", 51.47747035, -0.48962591, 89.64};
inline constexpr DepartureRunway kEgll27r{"EGLL27R", 51.47767520, -0.43326100, 269.69};
inline constexpr DepartureRunway kLfpg09l{"LFPG09L", 49.02473614, 2.52489020, 85.39};
inline constexpr DepartureRunway kLfpg26r{"LFPG26R", 48.99875734, 2.61060285, 265.41};

inline void SetDepartureRunway(CRouteManager& route, const DepartureRunway& r)
{
    waypoint start{};
    route.GetStartWayPointData(start);
    waypoint w{};
    w.DataBaseIndex = start.DataBaseIndex;
    CopyText(w.Name, r.name, sizeof w.Name);
    w.Type = RUNWAY_WAYPOINT;
    w.Latitude = r.latitude;
    w.Longitude = r.longitude;
    w.Course = r.courseDegrees * kRadiansPerDegree;
    route.UpdateStartWayPoint(w);
    // The plan's legs and courses made again, as the page has them made.
    route.UpdateAllWayPoints();
}
