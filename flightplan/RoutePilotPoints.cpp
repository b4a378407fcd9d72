// Pilot waypoints at a bearing and distance from a place, or a distance along the plan.
#include "flightplan/RoutePilotPoints.h"

#include <cmath>
#include <cstring>

#include "environment/MagneticVariation.h"
#include "flightplan/RouteEditor.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

namespace {
// A discontinuity, or a record whose latitude and longitude both lie within 0.0001 degrees of
// zero, counts as having no position. One coordinate near zero is accepted, so a fix on the
// equator at 10 degrees east still passes.
bool HasPosition(const waypoint& w)
{
    return w.Type != DISC_WAYPOINT && (std::fabs(w.Latitude) > 0.0001 || std::fabs(w.Longitude) > 0.0001);
}

// Initial great-circle course from a to b, degrees true in [0, 360).
double InitialCourse(const LonLatPosition& a, const LonLatPosition& b)
{
    const double phi1 = a.latitude * kRadiansPerDegree;
    const double phi2 = b.latitude * kRadiansPerDegree;
    // The difference may go round the long way, as from 179 to -179 degrees, which gives -358.
    // Sine and cosine repeat every 360 degrees, so it acts as the 2 degrees eastward it stands
    // for.
    const double dl = (b.longitude - a.longitude) * kRadiansPerDegree;
    const double y = std::sin(dl) * std::cos(phi2);
    const double x = std::cos(phi1) * std::sin(phi2) - std::sin(phi1) * std::cos(phi2) * std::cos(dl);
    // With y as the east part and x as the north part, atan2 gives the angle clockwise from north
    // in -180 to 180. Due west comes out as -90 and is returned as 270.
    const double course = std::atan2(y, x) / kRadiansPerDegree;
    return course < 0.0 ? course + 360.0 : course;
}

// Fields not set here stay zero. The unique id is given later by RoutePlan::CreateNewWayPoint,
// which also refuses a record without a position.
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

// References are kept, not copies, so the plan, editor and legs must outlive this object.
RoutePilotPoints::RoutePilotPoints(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs)
    : m_plan(plan), m_editor(editor), m_legs(legs), m_log(plan.Log())
{}

// The bearing goes into the great-circle calculation as it stands. No magnetic variation is added
// here, unlike in the overload that takes a place, a place name and a slot.
int RoutePilotPoints::InsertPbdWaypoint(const PbdWaypointRecord& record)
{
    const LonLatPosition place{record.Longitude, record.Latitude, 0.0};
    LonLatPosition point{};
    if (!DestinationPoint(&place, record.Bearing, record.Distance, &point)) {
        m_plan.Errors().ReportError("CRouteManager::InsertPbdWaypoint", "No position for", record.Name);
        return -1;
    }
    return m_editor.InsertThisWayPoint(PilotRecord(record.Name, point.latitude, point.longitude, record.Flag != 0),
                                       record.Slot);
}

// Resolves the place name to coordinates and hands the filled record to the overload above, so
// both ways in share one calculation and one insertion.
int RoutePilotPoints::InsertPbdWaypoint(int slot, const char* name, const char* place, double bearing, double metres,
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
    if (CWayPoint* w = m_plan.AcquireWayPoint(m_plan.GetWaypointIdByName(place))) {
        record.Latitude = w->GetLatitude();
        record.Longitude = w->GetLongitude();
        return InsertPbdWaypoint(record);
    }
    // Up to two database points are asked for, but the first one is used: where several share the
    // ident, no choice is offered.
    int found[2] = {-1, -1};
    WayPointRecord point{};
    if (m_plan.GetWayPointManager().FindByIdent(place, found, 2) && found[0] >= 0 &&
        m_plan.GetWayPointManager().GetDataBasePoint(found[0], point)) {
        record.Latitude = point.latitude;
        record.Longitude = point.longitude;
        return InsertPbdWaypoint(record);
    }
    m_plan.Errors().ReportError("CRouteManager::InsertPbdWaypoint", "Place not found", place);
    return -1;
}

// The slot argument is unnamed because the walk along the legs decides where the point goes. A
// null name or place ends in the same refusal as a place that is not in the plan.
int RoutePilotPoints::InsertPdWaypint(int, const char* name, const char* place, double metres, bool flag)
{
    CWayPoint* start = name && place ? m_plan.AcquireWayPoint(m_plan.GetWaypointIdByName(place)) : nullptr;
    if (!start) {
        char text[64];
        FormatText(text, sizeof text, "%s is not in the flight plan", place ? place : "");
        m_plan.Errors().ReportError("CRouteManager::InsertPdWaypint", text);
        return -1;
    }
    // Walk the legs from the place, forwards or backwards, to the leg that
    // holds the distance, and put the point on it.
    const int n = m_plan.GetNumberOfWayPoints();
    // Zero counts as forwards, so a distance of 0 puts the point at the place itself, on the leg
    // that leaves it.
    const int direction = metres < 0.0 ? -1 : 1;
    double remaining = std::fabs(metres);
    const int startSlot = m_plan.GetWayPointSlot(start->GetUniqueId());
    waypoint from{};
    m_plan.GetWayPointData(startSlot, from);
    // With legs of 10000 and 20000 and a distance of 25000, the first leg leaves 15000, and the
    // point falls 15000 along the second. Running into a discontinuity or a slot without a
    // position ends the walk, and the distance is reported as beyond the plan.
    for (int slot = startSlot + direction; slot >= 0 && slot < n; slot += direction) {
        waypoint to{};
        if (!m_plan.GetWayPointData(slot, to) || !HasPosition(to))
            break;
        const LonLatPosition a{from.Longitude, from.Latitude, 0.0};
        const LonLatPosition b{to.Longitude, to.Latitude, 0.0};
        const double leg = GreatCircleDistance(a, b);
        if (remaining <= leg) {
            LonLatPosition point{};
            if (!DestinationPoint(&a, InitialCourse(a, b), remaining, &point))
                break;
            // The points the predictions placed on the leg it splits would
            // stand off the new path.
            const int insertAt = m_editor.DeletePredictedPointsOnLeg(direction > 0 ? slot : slot + 1);
            // Going forwards the new point belongs before the leg's far end, at slot. Going
            // backwards the far end is the earlier waypoint, so the point goes behind it, at slot
            // + 1. The slot returned by the deletion is used because removed points may have
            // shifted it.
            return m_editor.InsertThisWayPoint(PilotRecord(name, point.latitude, point.longitude, flag), insertAt);
        }
        remaining -= leg;
        from = to;
    }
    m_plan.Errors().ReportError("CRouteManager::InsertPdWaypint", "Distance beyond the flight plan", place);
    return -1;
}

// Shared end of the bool overloads: computes the position, creates the waypoint for its slot,
// stores it and then updates the legs.
bool RoutePilotPoints::InsertPdAt(int slot, const char* name, const char* placeName, const LonLatPosition& place,
                                  double trueBearing, double distance, bool temporary, const CWayPoint* targetsFrom)
{
    // Cleared first, so that after a failure the plan holds a zero position and not the result of
    // an earlier call.
    m_plan.SetComputedPosition(LonLatPosition{});
    LonLatPosition p{};
    if (!DestinationPoint(&place, NormaliseAngle360(trueBearing), distance, &p)) {
        char text[100];
        FormatText(text, sizeof text, "Internal Error can not find position %f from %s ", distance, placeName);
        m_plan.SetHelpMessage(text);
        m_log.WriteLogLine("CRouteManager::InsertPdWaypint->Could not compute a new position");
        return false;
    }
    m_plan.SetComputedPosition(p);
    waypoint r = PilotRecord(name, p.latitude, p.longitude, temporary);
    r.Pof = POF_CLIMB;
    r.DataBaseIndex = kPredictedPointIndex;
    // A point measured from a plan waypoint takes over that waypoint's target altitude and speed.
    // The callers that measure from bare coordinates pass null, and the targets stay zero.
    if (targetsFrom) {
        r.TgtAlt = targetsFrom->GetTgtAlt();
        r.TgtIASSpd = targetsFrom->Record().TgtIASSpd;
    }
    // The slot is passed at creation because the plan may change the type for a slot in the
    // alternate or missed approach part.
    CWayPoint* w = m_plan.CreateWayPointAt(r, slot);
    if (!w || m_editor.StoreNewWayPoint(w, slot) < 0)
        return false;
    // The legs are updated after the point is in its slot, so that they take it into account.
    m_legs.UpdateAllWayPoints();
    m_plan.SetRouteChange("InsertPesudoWaypint", true);
    return true;
}

// The bearing is magnetic. The variation at the place is added to make it true, and InsertPdAt
// brings the sum into range: 358 with a variation of 5 gives 363, flown as 3.
bool RoutePilotPoints::InsertPdWaypint(const LonLatPosition& place, const char* placeName, int slot, const char* name,
                                       double bearing, double distance, bool temporary)
{
    const double variation = MagneticVariationAt(place.latitude, place.longitude);
    return InsertPdAt(slot, name, placeName, place, bearing + variation, distance, temporary, nullptr);
}

bool RoutePilotPoints::InsertPdWaypint(int slot, const char* name, int databaseIndex, double bearing, double distance,
                                       bool temporary)
{
    WayPointRecord point{};
    if (!m_plan.GetWayPointManager().GetDataBasePoint(databaseIndex, point))
        return false;
    // One byte longer than the ident and zeroed, so the text is terminated even when the ident
    // fills its field.
    char placeName[sizeof point.ident + 1]{};
    std::memcpy(placeName, point.ident, sizeof point.ident);
    return InsertPdWaypint(LonLatPosition{point.longitude, point.latitude, 0.0}, placeName, slot, name, bearing,
                           distance, temporary);
}

// The record carries one name, which serves both as the new waypoint's name and as the place name
// in messages.
bool RoutePilotPoints::InsertPdWaypint(const PdRecord& record)
{
    return InsertPdWaypint(LonLatPosition{record.Longitude, record.Latitude, 0.0}, record.Name, record.Slot,
                           record.Name, record.Bearing, record.Distance, record.Temporary);
}

bool RoutePilotPoints::InsertPdWaypint(int slot, const char* name, const PdPlaceRecord& place, bool temporary)
{
    const int placeSlot = m_plan.FindWaypointByName(place.PlaceName);
    // Slot 0 is refused along with -1, so the FROM waypoint cannot be the place.
    if (placeSlot < 1) {
        char text[100];
        FormatText(text, sizeof text, "%s is not in the flight plan", place.PlaceName);
        m_plan.SetHelpMessage(text);
        m_log.WriteLogLine("CRouteManager::InsertPdWaypint->Place name not in flight plan");
        return false;
    }
    CWayPoint* w = m_plan.At(placeSlot);
    if (!w) {
        char text[100];
        FormatText(text, sizeof text, "Internal Error can not find %s is in the flight plan", place.PlaceName);
        m_plan.SetHelpMessage(text);
        m_log.LogPrintf("CRouteManager::InsertPdWaypint->Wpt %s returned NULL pointer", place.PlaceName);
        return false;
    }
    // The distance is laid off from the original position, not from the one an active lateral
    // offset has moved the waypoint to, along the waypoint's own course.
    const LonLatPosition original{w->Record().OrigLongitude, w->Record().OrigLatitude, 0.0};
    return InsertPdAt(slot, name, place.PlaceName, original, w->GetCourse(), place.Distance, temporary, w);
}
