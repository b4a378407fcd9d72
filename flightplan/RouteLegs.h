// The legs' figures along the plan: each waypoint's leg distance, course,
// time and turn, summed into the route distance, one slot a frame.
#pragma once

#include "simdata/WaypointRecord.h"

class CWayPoint;
class LogFileClass;
class RouteOffsets;
class RoutePlan;
class RouteTurns;

// The frame update works through the plan one slot a call; a cycle ends with
// eight housekeeping calls, in which the summed route distance is taken.
class RouteLegs {
public:
    RouteLegs(RoutePlan& plan, RouteTurns& turns, RouteOffsets& offsets);

    void Reset();
    void UpdateAllWayPoints();
    void UpdateRoute(int slot);
    void ComputeLeg(double& accumulator, const waypoint& current, const waypoint& start, bool slotIs1,
                    double& legDistance, double& legCourse);
    double GetRouteDistance();
    int GetTakeOffClockTime();
    // The time of the FROM waypoint (slot 0) with this id: in PREFLIGHT the
    // take-off clock; in flight the time it became the FROM (passed, or the
    // take-off for the origin), which stays. Slot 0's ETA is the present time
    // the predictions run from, not this. 0 for another waypoint.
    int GetFromTime(int uniqueId) const { return uniqueId == m_fromId ? m_fromTime : 0; }
    // The FROM made the turn point where the aircraft is now (a DIR TO): it
    // takes the time it becomes one, not the time the fix it was was passed.
    void RestartFromTime() { m_fromId = -1; }
    double GetDistanceToSlot(int slot);
    double GetDistanceToTod();
    double GetDistanceToTo() const { return m_distanceToTo; }
    void SetDistanceToTo(double metres) { m_distanceToTo = metres; }

    // The cycle of the frame update.
    bool IsHousekeepingFrame() const { return m_housekeeping; }
    void SetHousekeepingFrame(bool housekeeping) { m_housekeeping = housekeeping; }
    int AdvanceCursor() { return ++m_slotCursor; }
    // The cycle's last call: the route distance it summed is kept and the next cycle begins.
    void EndCycle();
    double GetRouteDistanceAtCycleEnd() const { return m_routeDistanceAtCycleEnd; }
    int GetUpdateCycleCount() const { return m_updateCycleCount; }

private:
    void CheckMissingTargets(int slot, CWayPoint* cur);
    double LegGroundSpeed(CWayPoint& from, CWayPoint& to) const;
    // The route distance with its kilometre and nautical-mile copies.
    void SetRouteDistance(double metres);

    RoutePlan& m_plan;
    RouteTurns& m_turns;
    RouteOffsets& m_offsets;
    LogFileClass& m_log;
    waypoint m_currentLeg{};
    waypoint m_previousLeg{};
    waypoint m_lastValidLeg{};
    int m_slotCursor = -8;
    bool m_housekeeping = false;
    double m_distanceToTo = 100000.0;
    double m_legAccumulator = 0.0;
    double m_routeDistance = 0.0;
    double m_routeDistanceKm = 0.0;
    double m_routeDistanceNm = 0.0;
    int m_cycleStartTime = 0;
    double m_routeDistanceAtCycleEnd = 0.0;
    double m_latchedRouteDistance = 0.0;
    int m_updateCycleCount = 0;
    bool m_takeOffClockLatch = false;
    int m_fromId = -1;
    int m_fromTime = 0;
};
