// Route manager: queries and the route-change flag.
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc/FmcSharedData.h"
#include "foundation/TextFunctions.h"

CWayPoint* CRouteManager::AcquireWayPoint(int id)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->GetUniqueId() == id)
            return Slots[i];
    if (id != LastMissingId) {
        LastMissingId = id;
        char text[100];
        FormatText(text, sizeof text, "CRouteManager::AcquireWayPoint->No such waypoint with Unique Id %d", id);
        Log.WriteLogLine(text);
    }
    return nullptr;
}

void CRouteManager::AcquireWayPoint(CWayPoint& out, int id)
{
    if (id < 0)
        return;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (Slots[i] && Slots[i]->GetUniqueId() == id) {
            // A whole copy; the object's own id stays as the copy rules keep it.
            out.CopyFrom(Slots[i]);
            return;
        }
    }
    Log.LogPrintf("CRouteManager::AcquireWayPoint()->No such waypoint with Unique Id %d", id);
}

bool CRouteManager::AcquireWayPoint(waypoint& out, int id)
{
    if (id < 0)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->GetUniqueId() == id)
            return GetWayPointData(i, out);
    Log.LogPrintf("CRouteManager::AcquireWayPoint(struct waypoint)->No such waypoint with Unique Id %d", id);
    return false;
}

int CRouteManager::GetWayPointSlot(int id)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->GetUniqueId() == id)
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
    return Count > 0 && Slots[0] && Slots[0]->GetUniqueId() == id;
}

bool CRouteManager::GetWayPointData(int slot, waypoint& out)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= GetNumberOfWayPoints() || !Slots[slot])
        return false;
    return Slots[slot]->GetWayPointData(out);
}

int CRouteManager::GetUniqueIdAtSlot(int slot)
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || !Slots[slot])
        return -1;
    return Slots[slot]->GetUniqueId();
}

void CRouteManager::GetToWaypointData(waypoint& out)
{
    if (ToWpt)
        ToWpt->GetWayPointData(out);
}

void CRouteManager::GetFromWaypointData(waypoint& out)
{
    if (FromWpt)
        FromWpt->GetWayPointData(out);
}

bool CRouteManager::GetDataBasePoint(int index, WayPointRecord& out)
{
    return WptManager.GetDataBasePoint(index, out);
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
    const int s = LastSlotOf(Slots, GetNumberOfWayPoints(), 0, [](int t) { return t == TOC_WAYPOINT; });
    return s < 0 ? 0 : s;
}

int CRouteManager::GetTopOfDescentSlot()
{
    const int s = LastSlotOf(Slots, GetNumberOfWayPoints(), 0, [](int t) { return t == TOD_WAYPOINT; });
    return s < 0 ? 0 : s;
}

int CRouteManager::GetDestinationSlot()
{
    const int s = LastSlotOf(Slots, GetNumberOfWayPoints(), 0, IsDestinationType);
    return s < 0 ? 0 : s;
}

int CRouteManager::GetLastEndSlot()
{
    return LastSlotOf(Slots, GetNumberOfWayPoints(), 1, IsDestinationType);
}

int CRouteManager::GetEndOfRouteSlot()
{
    // Searched from the top down to slot 1; the lowest match wins.
    int found = -1;
    for (int i = GetNumberOfWayPoints() - 1; i >= 1; --i)
        if (Slots[i] && Slots[i]->GetType() == END_OF_ROUTE_WAYPOINT)
            found = i;
    return found;
}

int CRouteManager::GetFirstStarSlot()
{
    int found = 0;
    for (int i = GetNumberOfWayPoints() - 1; i >= 1; --i)
        if (Slots[i] && Slots[i]->GetType() == STAR_WAYPOINT)
            found = i;
    return found;
}

CWayPoint* CRouteManager::GetDestinationWaypoint()
{
    const int s = FirstSlotOf(Slots, GetNumberOfWayPoints(), 0, IsDestinationType);
    return s < 0 ? nullptr : Slots[s];
}

CWayPoint* CRouteManager::GetIlsInterceptWaypoint()
{
    return GetFirstWayPointOfType(ILS_INCPT_WAYPOINT);
}

CWayPoint* CRouteManager::GetFirstWayPointOfType(int type)
{
    const int s = FirstSlotOf(Slots, GetNumberOfWayPoints(), 0, [type](int t) { return t == type; });
    return s < 0 ? nullptr : Slots[s];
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
    FirstStandardSlot = -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (Slots[i] && Slots[i]->GetType() == STANDARD_WAYPOINT) {
            if (count == 0)
                FirstStandardSlot = i;
            ++count;
        }
    }
    return count;
}

int CRouteManager::GetIdOfDataBaseIndex(int index)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->GetDataBaseIndex() == index)
            return Slots[i]->GetUniqueId();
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
    TemporaryPlan = false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && IsTemporaryPlanType(Slots[i]->GetType()))
            TemporaryPlan = true;
}

bool CRouteManager::IsToWaypointTod()
{
    return ToWpt && ToWpt->GetType() == TOD_WAYPOINT;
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
        if (Slots[i] && CompareIgnoringSpaces(Slots[i]->GetName(), name))
            return Slots[i]->GetUniqueId();
    return -1;
}

bool CRouteManager::FindCruiseWaypointByName(const char* name)
{
    if (!name)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->GetPhase() == POF_CRUISE && CompareIgnoringSpaces(Slots[i]->GetName(), name))
            return true;
    return false;
}

const char* CRouteManager::GetCmsStartName()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->IsTgtMach())
            return Slots[i]->GetName();
    return nullptr;
}

const char* CRouteManager::GetCmsEndName()
{
    std::memset(CmsEndName, 0, sizeof CmsEndName);
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->IsTgtMach())
            CopyText(CmsEndName, Slots[i]->GetName(), sizeof CmsEndName);
    return CmsEndName;
}

void CRouteManager::ClearCms()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i])
            Slots[i]->ClearTgtMach();
    SetRouteChange("ClearCms", true);
}

double CRouteManager::GetDistanceToSlot(int slot)
{
    if (slot > WayPointCount() || slot < 1)
        return -1.0;
    double distance = DistanceToTo;
    for (int i = 2; i <= slot && i < kMaxSlots; ++i)
        if (Slots[i])
            distance += Slots[i]->GetLegDistance();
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
    RouteAirportRecord& r = destination ? DestAirport : OriginAirport;
    CopyText(r.Ident, ident ? ident : "", sizeof r.Ident);
    r.Latitude = latitude;
    r.Longitude = longitude;
    r.Elevation = elevation;
}

void CRouteManager::MoveEndOfRouteToDestination()
{
    const int slot = GetEndOfRouteSlot();
    if (slot < 0 || !Slots[slot])
        return;
    CWayPoint* wpt = Slots[slot];
    wpt->ClearCurvePointB();
    wpt->SetLatitude(DestAirport.Latitude);
    wpt->SetLongitude(DestAirport.Longitude);
    const WayPointPosition p{DestAirport.Longitude, DestAirport.Latitude, 0.0};
    wpt->SetCurvePointA(p);
    wpt->SetCurvePointB(p);
    wpt->SetCurvePointC(p);
}

// ---------------------------------------------------------------------------
// Route-change flag

void CRouteManager::SetRouteChange(const char* name, bool value)
{
    Log.WriteLogLine("  ");
    Log.LogPrintf("  >>>>>>>>> %s set RouteChange %c <<<<< ", name ? name : "", value ? 'T' : 'F');
    Log.WriteLogLine("  ");
    RouteChange = value;
}

void CRouteManager::SetRouteChangeIn(const char* name, int calls)
{
    Log.WriteLogLine("  ");
    Log.LogPrintf("  >>>>>>>>> %s set RouteChange in %d Frames<<<<< ", name ? name : "", calls);
    Log.WriteLogLine("  ");
    RouteChangeCountdown = calls;
}

void CRouteManager::CountDownRouteChange()
{
    --RouteChangeCountdown;
    if (RouteChangeCountdown == 0)
        SetRouteChange("RouteChangeCntr TimeOut", true);
}

bool CRouteManager::TakeRouteChange()
{
    if (RouteChange && IsHousekeepingFrame()) {
        RouteChange = false;
        return true;
    }
    return false;
}

void CRouteManager::WriteDebugText(const char* text)
{
    if (text && RoutePage && RoutePage->TraceFile)
        Log.WriteLogLine(text);
}
