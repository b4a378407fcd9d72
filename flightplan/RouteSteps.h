// Step altitudes on the plan: the S/C and S/D points, the step table's
// waypoint ids and the check of a step the aircraft passed.
#pragma once

#include "flightplan/RouteRecords.h"

class CPerformanceManager;
class CWayPoint;
class LogFileClass;
class RoutePlan;
class RoutePseudoWaypoints;

class RouteSteps {
public:
    RouteSteps(RoutePlan& plan, RoutePseudoWaypoints& pseudo);

    void Reset() { m_performanceManager = nullptr; }
    // The plan's predictions, which clear a step passed without the pilot selecting its altitude.
    void SetPerformanceManager(CPerformanceManager* manager) { m_performanceManager = manager; }
    void SetStepClearHook(StepClearHook hook) { m_stepClearHook = hook; }
    bool InsertGeograqphicStep(int step, bool climb, int slot, double distance, double altitude);
    bool HasStepDescent();
    void CheckSequencedStep(CWayPoint* wpt);
    void RebuildStepTable();

private:
    RoutePlan& m_plan;
    RoutePseudoWaypoints& m_pseudo;
    LogFileClass& m_log;
    CPerformanceManager* m_performanceManager = nullptr;
    StepClearHook m_stepClearHook = nullptr;
};
