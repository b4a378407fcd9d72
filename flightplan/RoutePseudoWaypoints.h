// The pseudo waypoints the predictions and the approach put in the plan: T/C,
// T/D, the speed limits, the ILS intercept and its (DECEL), and V2.
#pragma once

#include "environment/Atmosphere.h"
#include "flightplan/RouteRecords.h"
#include "foundation/Units.h"

class LogFileClass;
class RouteEditor;
class RouteGeometry;
class RouteLegs;
class RoutePlan;

class RoutePseudoWaypoints {
public:
    // The deceleration for the approach starts within this distance (m) of
    // the ILS intercept. A turn before the last legs, tight at the speeds of
    // the descent, would otherwise send the search for its leg back up the
    // route, and a long leg into the intercept put its middle far out: the
    // approach phase with its speeds would come tens of miles early.
    static constexpr double kLongestApproach = 20.0 * kMetresPerNauticalMile;

    RoutePseudoWaypoints(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteGeometry& geometry);
    RoutePseudoWaypoints(const RoutePseudoWaypoints&) = delete;
    RoutePseudoWaypoints& operator=(const RoutePseudoWaypoints&) = delete;

    void Reset() { ResetSpeedLimitIds(); }
    int InsertPesudoWaypint(const char* name, int type, const PseudoWaypointPlacement& placement);
    void UpdateTopOfClimb(const PseudoWaypointPlacement& placement);
    void DeleteTopOfClimb();
    int InsertTopOfDescent(const PseudoWaypointPlacement& placement);
    void DeleteTopOfDescent();
    static double SpeedLimitCrossingDistance(double upper, double lower, double leg, double limit);
    void InsertClbSpdLim();
    void InsertDescentSpdLim();
    void DeleteClbSpdLim();
    void DeleteDescentSpdLim();
    void CheckSpeedLimitsPassed();
    void ResetSpeedLimitIds();
    int InsertIlsWayPoint(const ComputedPointRecord& record, bool fixedHeight);
    void UpdateIlsDecelPoint();
    void DeleteIlsDecel();
    int InsertILSDecelWaypint(const ComputedPointRecord& record, int slot);
    int InsertV2Waypoint(const ProcedureWayPointRecord& record, double distance);

private:
    // A pseudo waypoint being flown to stays until it is sequenced.
    bool FlyingTo(int type) const;
    void DeleteFirstOfTypeAfterFrom(int type);
    bool FindIlsDecelLeg(int slot);
    // The (DECEL) on the approach's legs; where none qualifies, where the
    // old one stood (slot `oldSlot`, record `old`) or before the TO.
    void PlaceIlsDecel(int oldSlot, const ComputedPointRecord& old);
    void InsertIlsDecelAtLeg(int slot);
    void InsertIlsDecelBeforeTo();

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    RouteGeometry& m_geometry;
    LogFileClass& m_log;
    int m_speedLimitIds[2] = {-1, -1};
    CAtmosphere m_atmosphere;
};
