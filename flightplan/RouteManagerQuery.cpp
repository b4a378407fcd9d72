// Route manager: queries and the route-change flag.
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"

CWayPoint* CRouteManager::AcquireWayPoint(int id)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id)
            return m_slots[i];
    if (id != m_lastMissingId) {
        m_lastMissingId = id;
        char text[100];
        FormatText(text, sizeof text, "CRouteManager::AcquireWayPoint->No such waypoint with Unique Id %d", id);
        m_log.WriteLogLine(text);
    }
    return nullptr;
}

void CRouteManager::AcquireWayPoint(CWayPoint& out, int id)
{
    if (id < 0)
        return;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id) {
            // A whole copy; the object's own id stays as the copy rules keep it.
            out.CopyFrom(m_slots[i]);
            return;
        }
    }
    m_log.LogPrintf("CRouteManager::AcquireWayPoint()->No such waypoint with Unique Id %d", id);
}

bool CRouteManager::AcquireWayPoint(waypoint& out, int id)
{
    if (id < 0)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id)
            return GetWayPointData(i, out);
    m_log.LogPrintf("CRouteManager::AcquireWayPoint(struct waypoint)->No such waypoint with Unique Id %d", id);
    return false;
}

int CRouteManager::GetWayPointSlot(int id)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id)
            return i;
    return 0;
}

double CRouteManager::GetWayPointValueById(int id)
{
    CWayPoint* wpt = AcquireWayPoint(id);
    return wpt ? wpt->GetAltAtWpt() : 0.0;
}

int CRouteManager::GetWindSpeedById(int id)
{
    CWayPoint* wpt = AcquireWayPoint(id);
    return wpt ? static_cast<int>(wpt->GetWindSpeed()) : 0;
}

int CRouteManager::GetWindDirectionById(int id)
{
    CWayPoint* wpt = AcquireWayPoint(id);
    return wpt ? static_cast<int>(wpt->GetWindDirection()) : 0;
}

bool CRouteManager::IsOriginId(int id)
{
    return m_count > 0 && m_slots[0] && m_slots[0]->GetUniqueId() == id;
}

bool CRouteManager::GetWayPointData(int slot, waypoint& out)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= GetNumberOfWayPoints() || !m_slots[slot])
        return false;
    return m_slots[slot]->GetWayPointData(out);
}

int CRouteManager::GetUniqueIdAtSlot(int slot)
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || !m_slots[slot])
        return -1;
    return m_slots[slot]->GetUniqueId();
}

void CRouteManager::GetToWaypointData(waypoint& out)
{
    if (m_toWpt)
        m_toWpt->GetWayPointData(out);
}

void CRouteManager::GetFromWaypointData(waypoint& out)
{
    if (m_fromWpt)
        m_fromWpt->GetWayPointData(out);
}

bool CRouteManager::GetDataBasePoint(int index, WayPointRecord& out)
{
    return m_wptManager.GetDataBasePoint(index, out);
}

namespace {
template <typename Pred> int LastSlotOf(CWayPoint* const* slots, int n, int lowest, Pred pred)
{
    for (int i = n - 1; i >= lowest; --i)
        if (slots[i] && pred(slots[i]->GetType()))
            return i;
    return -1;
}

template <typename Pred> int FirstSlotOf(CWayPoint* const* slots, int n, int lowest, Pred pred)
{
    for (int i = lowest; i < n; ++i)
        if (slots[i] && pred(slots[i]->GetType()))
            return i;
    return -1;
}

bool IsDestinationType(int t)
{
    return t == END_WAYPOINT || t == END_RWY_WAYPOINT;
}
} // namespace

int CRouteManager::GetTopOfClimbSlot()
{
    const int s = LastSlotOf(m_slots, GetNumberOfWayPoints(), 0, [](int t) { return t == TOC_WAYPOINT; });
    return s < 0 ? 0 : s;
}

int CRouteManager::GetTopOfDescentSlot()
{
    const int s = LastSlotOf(m_slots, GetNumberOfWayPoints(), 0, [](int t) { return t == TOD_WAYPOINT; });
    return s < 0 ? 0 : s;
}

int CRouteManager::GetDestinationSlot()
{
    const int s = LastSlotOf(m_slots, GetNumberOfWayPoints(), 0, IsDestinationType);
    return s < 0 ? 0 : s;
}

int CRouteManager::GetLastEndSlot()
{
    return LastSlotOf(m_slots, GetNumberOfWayPoints(), 1, IsDestinationType);
}

int CRouteManager::GetEndOfRouteSlot()
{
    // Searched from the top down to slot 1; the lowest match wins.
    int found = -1;
    for (int i = GetNumberOfWayPoints() - 1; i >= 1; --i)
        if (m_slots[i] && m_slots[i]->GetType() == END_OF_ROUTE_WAYPOINT)
            found = i;
    return found;
}

int CRouteManager::GetFirstStarSlot()
{
    int found = 0;
    for (int i = GetNumberOfWayPoints() - 1; i >= 1; --i)
        if (m_slots[i] && m_slots[i]->GetType() == STAR_WAYPOINT)
            found = i;
    return found;
}

CWayPoint* CRouteManager::GetDestinationWaypoint()
{
    const int s = FirstSlotOf(m_slots, GetNumberOfWayPoints(), 0, IsDestinationType);
    return s < 0 ? nullptr : m_slots[s];
}

CWayPoint* CRouteManager::GetIlsInterceptWaypoint()
{
    return GetFirstWayPointOfType(ILS_INCPT_WAYPOINT);
}

CWayPoint* CRouteManager::GetFirstWayPointOfType(int type)
{
    const int s = FirstSlotOf(m_slots, GetNumberOfWayPoints(), 0, [type](int t) { return t == type; });
    return s < 0 ? nullptr : m_slots[s];
}

int CRouteManager::GetIdOfType(int type)
{
    CWayPoint* wpt = GetFirstWayPointOfType(type);
    return wpt ? wpt->GetUniqueId() : -1;
}

bool CRouteManager::GetTodWayPoint(waypoint& out)
{
    CWayPoint* wpt = GetFirstWayPointOfType(TOD_WAYPOINT);
    return wpt ? wpt->GetWayPointData(out) : false;
}

int CRouteManager::CountStandardWaypoints()
{
    int count = 0;
    m_firstStandardSlot = -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_slots[i] && m_slots[i]->GetType() == STANDARD_WAYPOINT) {
            if (count == 0)
                m_firstStandardSlot = i;
            ++count;
        }
    }
    return count;
}

int CRouteManager::GetIdOfDataBaseIndex(int index)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetDataBaseIndex() == index)
            return m_slots[i]->GetUniqueId();
    return -1;
}

bool CRouteManager::IsTemporaryPlanType(int type) const
{
    switch (type) {
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case TEMP_PPOS_WAYPOINT:
    case TEMP_ALTN_WAYPOINT:
    case TEMP_DEST_WAYPOINT: return true;
    default: return false;
    }
}

void CRouteManager::ScanTemporaryWaypoints()
{
    m_temporaryPlan = false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && IsTemporaryPlanType(m_slots[i]->GetType()))
            m_temporaryPlan = true;
}

bool CRouteManager::IsToWaypointTod()
{
    return m_toWpt && m_toWpt->GetType() == TOD_WAYPOINT;
}

int CRouteManager::FindWaypointByName(const char* name)
{
    const int id = GetWaypointIdByName(name);
    if (id < 0)
        return -1;
    return GetWayPointSlot(id);
}

int CRouteManager::GetWaypointIdByName(const char* name)
{
    if (!name)
        return -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && CompareIgnoringSpaces(m_slots[i]->GetName(), name))
            return m_slots[i]->GetUniqueId();
    return -1;
}

bool CRouteManager::FindCruiseWaypointByName(const char* name)
{
    if (!name)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetPhase() == POF_CRUISE && CompareIgnoringSpaces(m_slots[i]->GetName(), name))
            return true;
    return false;
}

const char* CRouteManager::GetCmsStartName()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->IsTgtMach())
            return m_slots[i]->GetName();
    return nullptr;
}

const char* CRouteManager::GetCmsEndName()
{
    std::memset(m_cmsEndName, 0, sizeof m_cmsEndName);
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->IsTgtMach())
            CopyText(m_cmsEndName, m_slots[i]->GetName(), sizeof m_cmsEndName);
    return m_cmsEndName;
}

void CRouteManager::ClearCms()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i])
            m_slots[i]->ClearTgtMach();
    SetRouteChange("ClearCms", true);
}

double CRouteManager::GetDistanceToSlot(int slot)
{
    if (slot > WayPointCount() || slot < 1)
        return -1.0;
    double distance = m_distanceToTo;
    for (int i = 2; i <= slot && i < kMaxSlots; ++i)
        if (m_slots[i])
            distance += m_slots[i]->GetLegDistance();
    return distance;
}

double CRouteManager::GetDistanceToTod()
{
    return GetDistanceToSlot(GetTopOfDescentSlot());
}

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

void CRouteManager::SetAirportRecord(bool destination, const char* ident, double latitude, double longitude,
                                     double elevation)
{
    RouteAirportRecord& r = destination ? m_destAirport : m_originAirport;
    CopyText(r.Ident, ident ? ident : "", sizeof r.Ident);
    r.Latitude = latitude;
    r.Longitude = longitude;
    r.Elevation = elevation;
}

void CRouteManager::MoveEndOfRouteToDestination()
{
    const int slot = GetEndOfRouteSlot();
    if (slot < 0 || !m_slots[slot])
        return;
    CWayPoint* wpt = m_slots[slot];
    wpt->ClearCurvePointB();
    wpt->SetLatitude(m_destAirport.Latitude);
    wpt->SetLongitude(m_destAirport.Longitude);
    const WayPointPosition p{m_destAirport.Longitude, m_destAirport.Latitude, 0.0};
    wpt->SetCurvePointA(p);
    wpt->SetCurvePointB(p);
    wpt->SetCurvePointC(p);
}

// ---------------------------------------------------------------------------
// Route-change flag

void CRouteManager::SetRouteChange(const char* name, bool value)
{
    m_log.WriteLogLine("  ");
    m_log.LogPrintf("  >>>>>>>>> %s set RouteChange %c <<<<< ", name ? name : "", value ? 'T' : 'F');
    m_log.WriteLogLine("  ");
    m_routeChange = value;
}

void CRouteManager::SetRouteChangeIn(const char* name, int calls)
{
    m_log.WriteLogLine("  ");
    m_log.LogPrintf("  >>>>>>>>> %s set RouteChange in %d Frames<<<<< ", name ? name : "", calls);
    m_log.WriteLogLine("  ");
    m_routeChangeCountdown = calls;
}

void CRouteManager::CountDownRouteChange()
{
    --m_routeChangeCountdown;
    if (m_routeChangeCountdown == 0)
        SetRouteChange("RouteChangeCntr TimeOut", true);
}

bool CRouteManager::TakeRouteChange()
{
    if (m_routeChange && IsHousekeepingFrame()) {
        m_routeChange = false;
        return true;
    }
    return false;
}

void CRouteManager::WriteDebugText(const char* text)
{
    if (text && m_routePage && m_routePage->TraceFile)
        m_log.WriteLogLine(text);
}
