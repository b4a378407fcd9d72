// The background tasks of a plan: each FIX INFO search gets one step every
// 17 calls of the frame update, and the temporary waypoints are looked for.
#pragma once

#include "flightplan/BkgTask.h"

class CRouteManager;
class RoutePlan;

class RouteBackgroundTasks {
public:
    explicit RouteBackgroundTasks(RoutePlan& plan) : m_plan(plan) {}

    // The searches run on the route manager they are given.
    void InitialiseBackgroundTasks(CRouteManager* route);
    void RunBackgroundTasks();

private:
    RoutePlan& m_plan;
    CBkgAbeam m_abeamTasks[2];
    CBkgRadial m_radialTasks[6];
    int m_backgroundVisit = 0;
};
