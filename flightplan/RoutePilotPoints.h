// Pilot waypoints: a place/bearing/distance point, the place found in the plan
// or the database, and a point a distance along the plan from a plan waypoint.
#pragma once

#include "flightplan/RouteRecords.h"
#include "navdb/NavFcns.h"

class CWayPoint;
class LogFileClass;
class RouteEditor;
class RouteLegs;
class RoutePlan;

class RoutePilotPoints {
public:
    RoutePilotPoints(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs);

    // The unique id, -1 when refused.
    int InsertPbdWaypoint(const PbdWaypointRecord& record);
    int InsertPbdWaypoint(int slot, const char* name, const char* place, double bearing, double metres, bool flag);
    // A point a distance along the plan from a plan waypoint (negative: before it).
    int InsertPdWaypint(int slot, const char* name, const char* place, double metres, bool flag);
    bool InsertPdWaypint(const LonLatPosition& place, const char* placeName, int slot, const char* name, double bearing,
                         double distance, bool temporary);
    bool InsertPdWaypint(int slot, const char* name, int databaseIndex, double bearing, double distance,
                         bool temporary);
    bool InsertPdWaypint(const PdRecord& record);
    bool InsertPdWaypint(int slot, const char* name, const PdPlaceRecord& place, bool temporary);

private:
    bool InsertPdAt(int slot, const char* name, const char* placeName, const LonLatPosition& place, double trueBearing,
                    double distance, bool temporary, const CWayPoint* targetsFrom);

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    LogFileClass& m_log;
};
