// Route manager: the small operations the procedure readers use on inserted waypoints.
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"

void CRouteManager::SetTypeById(int id, int type)
{
    if (CWayPoint* wpt = AcquireWayPoint(id))
        wpt->SetType(type);
}

void CRouteManager::ClearCurvePointBById(int id)
{
    if (CWayPoint* wpt = AcquireWayPoint(id))
        wpt->ClearCurvePointB();
}

const char* CRouteManager::GetMissedApproachAirwayText() const
{
    // The approach runway of the arrival, shown as the airway of the missed approach's altitude legs.
    return m_routePage ? m_routePage->ArrivalRunway : "";
}
