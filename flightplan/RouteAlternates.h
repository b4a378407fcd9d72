// A new destination, the alternate section after the end of the route, and
// ENABLE ALTN's temporary alternate.
#pragma once

#include "flightplan/RoutePeriphery.h"
#include "flightplan/RouteRecords.h"
#include "simdata/WaypointRecord.h"

class CWayPoint;
class LogFileClass;
class RouteEditor;
class RouteEquiTimePoint;
class RouteLegs;
class RoutePlan;

class RouteAlternates {
public:
    RouteAlternates(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteEquiTimePoint& etp);

    // New destination.
    bool EnterNewDestination(int revisedSlot, const char* ident);
    NewDestinationEntry& GetNewDestination() { return m_newDestination; }
    void InsertNewDestination();
    void CancelNewDestination();
    void SetDestinationRecord(const char* ident, int airportIndex, double elevation);
    void SetNewDestinationRecord();
    void UpdateDestinationWayPoint(int slot);
    void MoveAlternateRouteIntoPlan(int slot);
    int InsertAlternateRouteCopy(int slot, CWayPoint* wpt);
    void InsertAlternateRouteAsStandard(int slot);

    // The alternate section.
    void RemoveAlternate();
    void AddAltnOrigin();
    int AddAlnernateWayPoint();
    void AddAltnEndOf(int slot);
    int GetAlternateSlot();
    int InsertAltRouteWayPoint(int slot, const ComputedPointRecord& point);
    int InsertAltRouteWayPoint(int slot, int databaseIndex);
    // The alternate's share of the frame update: its legs summed apart from the route's.
    void UpdateAlternateSlot(int slot);
    double GetAlternateDistanceNm() const { return m_alternate.NauticalMiles; }
    const AlternatePlanState& GetAlternateState() const { return m_alternate; }
    bool TakeAlternateFuelRequest(double& metres);
    void SetAlternateFuelResult(double kilograms, int hhmm);

    // ENABLE ALTN.
    void BuildTemporaryAlternate(int revisedSlot);
    int AlnernateTempAltn(bool airport, int id, int slot);
    void InsertTemporaryAlternateRoute();
    void ActivateTemporaryAlternate();
    void EraseTemporaryAlternate();

private:
    int GetIdOfLastType(int type);
    int InsertAltRouteRecord(int slot, waypoint record);

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    RouteEquiTimePoint& m_etp;
    LogFileClass& m_log;
    NewDestinationEntry m_newDestination;
    AlternatePlanState m_alternate;
};
