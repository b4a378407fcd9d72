// The lateral offset: the waypoints moved to the offset path and back.
#pragma once

#include "navdb/NavFcns.h"

class CWayPoint;
class LogFileClass;
class RoutePlan;

class RouteOffsets {
public:
    explicit RouteOffsets(RoutePlan& plan);

    void ApplyOffsets(double offset);
    bool ComputeOffset(CWayPoint* w, double offset);
    bool ComputeOffsetPosition(int slot, double offset);
    void AdjustForOffset(CWayPoint* w);
    // True while a fix ahead is still flown offset; false once the aircraft
    // flies the leg back to the route (or the plan has none offset).
    bool IsOffsetPathAhead();
    // Once a frame: the offset is to be cancelled when its path has ended or the approach has begun.
    void UpdateCancelCondition();

private:
    // The computed position: `distance` from `from` on the true course `side`.
    bool PlaceBeside(const LonLatPosition& from, double side, double distance, double offset);
    // The nearest fix of the route before (step -1) or after (+1) the slot, past the points placed on the legs.
    const CWayPoint* NeighbourFix(int slot, int step);

    RoutePlan& m_plan;
    LogFileClass& m_log;
};
