// The background-task cycle that gives each FIX INFO search one step every 17 calls.
#include "flightplan/RouteBackgroundTasks.h"

#include "flightplan/RoutePlan.h"

namespace {
constexpr int kVisitCycle = 16; // visits 0..16
constexpr int kScanVisit = 8;
} // namespace

void RouteBackgroundTasks::InitialiseBackgroundTasks(CRouteManager* route)
{
    for (CBkgAbeam& task : m_abeamTasks)
        task.Initialise(m_plan.Shared(), route);
    for (CBkgRadial& task : m_radialTasks)
        task.Initialise(m_plan.Shared(), route);
}

void RouteBackgroundTasks::RunBackgroundTasks()
{
    // The counter moves before the dispatch, so the first call runs visit 1 and visit 0 comes on
    // the 17th.
    if (++m_backgroundVisit > kVisitCycle)
        m_backgroundVisit = 0;
    const int v = m_backgroundVisit;
    // Visits 2 to 7 cover the radial pairs (0, 0) to (1, 2): visit 6 runs task 4 as (1, 1). Visits
    // 9 to 16 do nothing.
    if (v <= 1)
        m_abeamTasks[v].Run(v);
    else if (v <= 7)
        m_radialTasks[v - 2].Run((v - 2) / 3, (v - 2) % 3);
    else if (v == kScanVisit)
        m_plan.ScanTemporaryWaypoints();
}
