// Route manager: pilot waypoints at a bearing and distance from a place, or a distance along the plan.
#include <cmath>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

namespace {
// Places pilot waypoints by geometry and inserts them as standard or temporary records. For a
// bearing and distance, the InsertPbdWaypoint taking text resolves the place to coordinates, from
// the plan before the database, and passes a filled record to the other overload, which projects
// the point. InsertPdWaypint instead walks the plan's legs from the named place until one holds
// the distance. Both ways build the waypoint with PilotRecord and hand it to InsertThisWayPoint,
// and every failure before that returns -1.
bool HasPosition(const waypoint& w)
{
    return w.Type != DISC_WAYPOINT && (std::fabs(w.Latitude) > 0.0001 || std::fabs(w.Longitude) > 0.0001);
}

// Initial great-circle course from a to b, degrees true in [0, 360).
double InitialCourse(const LonLatPosition& a, const LonLatPosition& b)
{
    const double phi1 = a.latitude * kRadiansPerDegree;
    const double phi2 = b.latitude * kRadiansPerDegree;
    const double dl = (b.longitude - a.longitude) * kRadiansPerDegree;
    const double y = std::sin(dl) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dl);
    // atan2 yields -180 to 180 degrees, so the western half comes out negative and is shifted: -90
    // becomes 270.
    const double course = std::atan2(y, x) / kRadiansPerDegree;
    return course < 0.0 ? course + 360.0 : course;
}

waypoint PilotRecord(const char* name, double latitude, double longitude, bool temporary)
{
    waypoint w{};
    CopyText(w.Name, name, sizeof w.Name);
    w.Type = temporary ? TEMPORAY_WAYPOINT : STANDARD_WAYPOINT;
    w.AltCstrType = CSTR_NONE;
    w.Latitude = latitude;
    w.Longitude = longitude;
    return w;
}
} // namespace

int CRouteManager::InsertPbdWaypoint(const PbdWaypointRecord& record)
{
    const LonLatPosition place{record.Longitude, record.Latitude, 0.0};
    LonLatPosition point{};
    if (!DestinationPoint(&place, record.Bearing, record.Distance, &point)) {
        ReportError("CRouteManager::InsertPbdWaypoint", "No position for", record.Name);
        return -1;
    }
    return InsertThisWayPoint(PilotRecord(record.Name, point.latitude, point.longitude, record.Flag != 0), record.Slot);
}

int CRouteManager::InsertPbdWaypoint(int slot, const char* name, const char* place, double bearing, double metres,
                                     bool flag)
{
    if (!name || !place)
        return -1;
    PbdWaypointRecord record{};
    record.Slot = slot;
    CopyText(record.Name, name, sizeof record.Name);
    record.Bearing = bearing;
    record.Distance = metres;
    record.Flag = flag ? 1 : 0;
    // The place in the plan first, then in the database.
    if (CWayPoint* w = AcquireWayPoint(GetWaypointIdByName(place))) {
        record.Latitude = w->GetLatitude();
        record.Longitude = w->GetLongitude();
        return InsertPbdWaypoint(record);
    }
    int found[2] = {-1, -1};
    WayPointRecord point{};
    // Up to two matches are requested but found[0] alone is used; it starts at -1, so an unfilled
    // result fails the test instead of reaching GetDataBasePoint.
    if (m_wptManager.FindByIdent(place, found, 2) && found[0] >= 0 && m_wptManager.GetDataBasePoint(found[0], point)) {
        record.Latitude = point.latitude;
        record.Longitude = point.longitude;
        return InsertPbdWaypoint(record);
    }
    ReportError("CRouteManager::InsertPbdWaypoint", "Place not found", place);
    return -1;
}

int CRouteManager::InsertPdWaypint(int, const char* name, const char* place, double metres, bool flag)
{
    // A null name or place skips the lookup and ends in the same error as a place that is not in
    // the plan.
    CWayPoint* start = name && place ? AcquireWayPoint(GetWaypointIdByName(place)) : nullptr;
    if (!start) {
        char text[64];
        FormatText(text, sizeof text, "%s is not in the flight plan", place ? place : "");
        ReportError("CRouteManager::InsertPdWaypint", text);
        return -1;
    }
    // Walk the legs from the place, forwards or backwards, to the leg that
    // holds the distance, and put the point on it.
    const int n = GetNumberOfWayPoints();
    // The sign of metres picks the direction and its size is what the walk uses up; zero counts as
    // forward.
    const int direction = metres < 0.0 ? -1 : 1;
    double remaining = std::fabs(metres);
    const int startSlot = GetWayPointSlot(start->GetUniqueId());
    waypoint from{};
    GetWayPointData(startSlot, from);
    for (int slot = startSlot + direction; slot >= 0 && slot < n; slot += direction) {
        waypoint to{};
        // A discontinuity or a waypoint without coordinates has no measurable leg, so the walk
        // stops there and ends in the error below.
        if (!GetWayPointData(slot, to) || !HasPosition(to))
            break;
        const LonLatPosition a{from.Longitude, from.Latitude, 0.0};
        const LonLatPosition b{to.Longitude, to.Latitude, 0.0};
        const double leg = GreatCircleDistance(a, b);
        // With legs of 30 and 50 km and metres at 45000, the first leg leaves 15000, so the point
        // lies 15 km along the second.
        if (remaining <= leg) {
            LonLatPosition point{};
            if (!DestinationPoint(&a, InitialCourse(a, b), remaining, &point))
                break;
            // The new point must fall between the leg's two ends. From a place in slot 5, the
            // first leg forward asks for slot 6, and the first leg backward, where slot is 4, asks
            // for slot 5.
            const int insertAt = direction > 0 ? slot : slot + 1;
            return InsertThisWayPoint(PilotRecord(name, point.latitude, point.longitude, flag), insertAt);
        }
        remaining -= leg;
        from = to;
    }
    ReportError("CRouteManager::InsertPdWaypint", "Distance beyond the flight plan", place);
    return -1;
}
