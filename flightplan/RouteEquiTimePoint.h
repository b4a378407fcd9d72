// The equi-time point between two references and the values the EQUI-TIME
// POINT page shows.
#pragma once

#include "flightplan/RoutePeriphery.h"
#include "navdb/NavFcns.h"

// Keeps the record of the equi-time point and its two references, and inserts or removes the
// matching waypoint in the plan. References are set first, UpdateEtp then refreshes the point, and
// the Compute methods fill the record that GetEtp hands out. Indexes are 0 or 1.
class LogFileClass;
class RouteEditor;
class RoutePlan;
class RoutePseudoWaypoints;

class RouteEquiTimePoint {
public:
    RouteEquiTimePoint(RoutePlan& plan, RouteEditor& editor, RoutePseudoWaypoints& pseudo);

    void SetReferenceWaypoint(const char* ident, int index);
    void UpdateEtp();
    bool ComputeEpt();
    void RemoveEtp();
    void ClearEtpReferences();
    void CheckReferencePassed(int uniqueId);
    void FindReferenceSlot(int index);
    void ResolveReferenceId(int index);
    void SetReferenceSlot(int index, int slot);
    int GetReferenceEta(int index);
    void ComputeReferenceCourse(int index, bool fromEtp);
    void ComputeReferenceDistance(int index, bool fromEtp);
    void ComputeReferenceTime(int index, bool fromEtp);
    void ComputeEtpDistance();
    void ComputeEtpTime();
    void ComputeEtpSpan();
    // Hands out the live record, not a copy, so changes made through it act on the next
    // computation.
    EtpRecord& GetEtp() { return m_etp; }

private:
    LonLatPosition EtpOrPresentPosition(bool fromEtp) const;

    RoutePlan& m_plan;
    RouteEditor& m_editor;
    RoutePseudoWaypoints& m_pseudo;
    LogFileClass& m_log;
    EtpRecord m_etp;
};
