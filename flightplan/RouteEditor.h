// The editing of a flight plan: insertion and deletion of waypoints, the
// temporary plan, the origin, destination and runways, and the constraint
// edits by slot.
#pragma once

#include "environment/Atmosphere.h"
#include "flightplan/RouteRecords.h"
#include "flightplan/WayPoint.h"
#include "simdata/WaypointRecord.h"

class LogFileClass;
class RouteLegs;
class RoutePlan;

// Every insertion opens a slot in the plan and refuses when the plan is full;
// every cut closes the slots up and has the legs computed again.
class RouteEditor {
public:
    RouteEditor(RoutePlan& plan, RouteLegs& legs);
    RouteEditor(const RouteEditor&) = delete;
    RouteEditor& operator=(const RouteEditor&) = delete;

    // Constraint edits by slot.
    void ClearConstraint(int slot);
    void ClearAltConstraint(int slot);
    void ClearSpdConstraint(int slot);
    void SetTgtAltConstraint(int slot, double altitude, bool above, bool below);
    void UpdateTgtSpd(int slot, double speed);

    // Insertion.
    int InsertDiscontinuity(int slot, bool returnId);
    int InsertDiscontinuityAt(int slot) { return InsertDiscontinuity(slot, false); }
    int InsertEndOfRoute(int slot);
    int InsertWayPoint(int slot, int databaseIndex);
    int InsertWayPoint(const waypoint& record, int slot);
    int InsertThisWayPoint(const waypoint& record, int slot);
    int InsertWayPointOfType(int slot, int databaseIndex, int type);
    int InsertProcedureWayPoint(const ProcedureWayPointRecord& record);
    int InsertStarWayPoint(const ProcedureWayPointRecord& record);
    int InsertDataBaseWayPoint(int slot, const ComputedPointRecord& record);
    int InsertComputedWayPoint(int slot, const ComputedPointRecord& record);
    int InsertRestoredWayPoint(int slot, const char* line);
    int CopyWayPoint(const CWayPoint* source, int slot);
    int InsertFromWayPoint();
    void CloseTemporarySid();
    // Opens the slot and stores the new object; -1 (object freed) when no
    // slot can be opened.
    int StoreNewWayPoint(CWayPoint* wpt, int slot);
    void ApplyProcedureTargets(CWayPoint* wpt, const ProcedureWayPointRecord& record, bool altitudeAtWpt);
    void LogWayPointIndex();

    // Deletion.
    void DeleteWayPoint(int slot);
    void DeleteThisWayPoint(int uniqueId);
    void CutBetween(int end, int start);
    // When the waypoints in slot - 1 and slot are the same fix (a procedure
    // ending where the route goes on, once the discontinuity between them is
    // gone), one of them is deleted; true when one was.
    bool JoinRepeatedWaypoint(int slot);
    // A procedure (its first point in slot) that starts at the fix where the route stops is joined to the
    // route there, across a discontinuity and the predicted points between them: the discontinuity and one
    // copy of the fix go; true when they did.
    bool JoinAcrossDiscontinuity(int slot);
    static bool IsSameFix(CWayPoint* first, CWayPoint* second);
    // The predicted points on the leg that an insertion in front of slot
    // splits go: they would stand off the new path, on a leg no longer
    // flown, until the next predictions placed them again. slot may hold the
    // fix that ends the leg or one of the points. A TO waypoint before slot
    // stays, being flown to. The slot the insertion then goes in: that of
    // the fix ending the leg.
    int DeletePredictedPointsOnLeg(int slot);
    void DeleteWayPointsOfType(int type);
    void DeleteWayPointsOfTypeAt(int type) { DeleteWayPointsOfType(type); }
    void DeleteAllOfType(int type);
    void DeleteDiscontinuitiesFrom(int slot);
    void RemoveDoubleDiscontinuities();
    void ClearFlightPlan();

    // The temporary flight plan.
    void InsertTemporaryWaypoints(int fromType, int toType);
    void InsertTemporaryFlightPlan();
    // The temporary waypoints of every kind deleted (ENABLE ALTN's copies are the alternate's to erase).
    void EraseTemporaryWaypoints();
    void InsertTemporarySid();
    void InsertTemporaryStar();
    void DeleteTemporarySid();
    void DeleteTemporaryStar();

    // Origin, destination and runways.
    void AddOriginWayPoint(const char* ident);
    void AddDestinationWayPoint(const char* ident, int slot);
    void AddDestinationWayPoint(const char* ident) { AddDestinationWayPoint(ident, 1); }
    void UpdateStartWayPoint(waypoint runway);
    int UpdateEndWayPoint(waypoint runway);
    // The destination airport's elevation (m) a runway chosen there takes as its target altitude.
    void SetDestinationElevation(double metres) { m_destinationElevation = metres; }
    void SetStartWayPoint(waypoint record);
    void SetEndWayPoint(waypoint record);
    void SetStartWayPointData(const waypoint& record) { m_startWpt.SetWayPointData(record); }
    void SetEndWayPointData(const waypoint& record) { m_endWpt.SetWayPointData(record); }
    void GetStartWayPointData(waypoint& out) const;
    void GetEndWayPointData(waypoint& out) const;
    CWayPoint& EndWayPoint() { return m_endWpt; }
    const char* GetOriginIdent();
    const char* GetDestinationIdent();
    bool IsOriginEntered() const { return m_originEntered; }
    void SetOriginEntered() { m_originEntered = true; }
    void ClearOriginEntered() { m_originEntered = false; }
    int GetWayPointDataBaseIndex(int slot);
    void SetCruiseAltitudes(double altitude);
    // In the cruise the TO waypoint takes the shared cruise altitude as its target: a new level is flown at once.
    void ApplyCruiseLevel();
    void SetWayPointOverfly(int uniqueId);
    void PassEtaToDestination(int eta) { m_endWpt.SetEta(eta); }

private:
    // Of two copies of one fix, the slot of the one to delete.
    int RepeatedFixToDelete(int first, int second) const;
    bool RefuseWhenFull(const char* operation);
    waypoint DataBaseRecord(int databaseIndex, bool& found);

    RoutePlan& m_plan;
    RouteLegs& m_legs;
    LogFileClass& m_log;
    char m_nameBuffer[250]{};
    CAtmosphere m_atmosphere;
    CWayPoint m_startWpt;
    CWayPoint m_endWpt;
    bool m_originEntered = false;
    double m_destinationElevation = 0.0;
};
