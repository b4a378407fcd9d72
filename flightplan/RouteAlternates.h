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
    void InsertTemporaryAlternateRoute();
    void ActivateTemporaryAlternate();
    void EraseTemporaryAlternate();
    bool IsTemporaryAlternatePending();

    // The plan a pending NEW DEST or ENABLE ALTN makes on INSERT, as the
    // slots of the plan as it stands that INSERT keeps, in order: the
    // temporary plan shown. The count, -1 when no diversion is pending.
    int GetDiversionView(int* slots, int size);
    // m along the plan from the aircraft to the diversion's airport; -1 when none is pending.
    double GetDiversionDistanceFromAircraft();
    // A temporary airport copy no diversion waits with (a plan read back from
    // a file) goes, with the discontinuity behind it.
    void DropOrphanDiversion();

private:
    int GetIdOfLastType(int type);
    int InsertAltRouteRecord(int slot, waypoint record);
    int SlotOfId(int id);
    bool IsPlanTail(int slot);
    CWayPoint* FirstDestination();
    waypoint DestinationCopy(const char* ident, double latitude, double longitude, double elevation);
    // The temporary part of a diversion after `revisedSlot`: the alternate
    // route's copies, with `gapId` a discontinuity (its id there), the
    // airport's copy and a discontinuity behind it. False, with nothing left
    // in, when the plan has no room.
    bool BuildDiversion(int revisedSlot, int* gapId, const waypoint& airport, int copyPof);
    void EraseDiversion();
    // INSERT: every slot the diversion's view leaves out goes, its copies
    // become plain waypoints and the airport's copy the destination.
    CWayPoint* FinishDiversion();
    void ForgetArrival();

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RouteLegs& m_legs;
    RouteEquiTimePoint& m_etp;
    LogFileClass& m_log;
    NewDestinationEntry m_newDestination;
    AlternatePlanState m_alternate;
    DiversionPieces m_diversion;
};
