// Route manager: queries and the route-change flag.
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"

// Measures the great-circle distance from curve point C of b to curve point A of a, giving -1 for
// a null pointer, and passes the route-change query to the plan along with the housekeeping state
// of the legs.
double CRouteManager::GetDistanceBetweenCurves(CWayPoint* a, CWayPoint* b)
{
    if (!a || !b)
        return -1.0;
    const WayPointPosition c = b->GetCurvePointC();
    const WayPointPosition pa = a->GetCurvePointA();
    const LonLatPosition from{c.Longitude, c.Latitude, 0.0};
    const LonLatPosition to{pa.Longitude, pa.Latitude, 0.0};
    return GreatCircleDistance(&from, &to);
}

// ---------------------------------------------------------------------------
// Route-change flag

bool CRouteManager::TakeRouteChange()
{
    return m_plan.TakeRouteChange(m_legs.IsHousekeepingFrame());
}
