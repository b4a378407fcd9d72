// Positions on the plan's legs: along a leg, crossing points of a latitude or longitude, and abeam points.
#include "flightplan/RouteGeometry.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "flightplan/Geo.h"
#include "flightplan/RouteEditor.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

// Finds positions by projecting from a waypoint along a course, and turns some of them into
// waypoints. The ComputeGeogPosition family clears the plan's computed position, then leaves its
// result there, so a caller has to read it before the next call. The crossing search uses the same
// shared position while it samples the legs, then inserts a waypoint through the editor;
// ComputeXingPoints has the legs computed again after each find. MakeAbeamWaypoint inserts nothing
// but moves existing waypoints onto a new leg.
constexpr double kTwoNm = 3703.2082701;

LonLatPosition PositionOf(const CWayPoint* w)
{
    return LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0};
}
} // namespace

RouteGeometry::RouteGeometry(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs)
    : m_plan(plan), m_editor(editor), m_legs(legs), m_log(plan.Log())
{}

// Goes back by distance from the waypoint in slot along the leg that ends there. On a leg of
// 50000, a distance of 20000 gives the point 30000 after the previous waypoint. A distance longer
// than the leg is refused, as the point would lie on another leg.
bool RouteGeometry::ComputeGeogPosition(int slot, double distance)
{
    m_plan.SetComputedPosition(LonLatPosition{});
    if (!m_plan.CheckSlotForPosition(slot))
        return false;
    CWayPoint* w = m_plan.At(slot);
    if (w->GetLegDistance() < distance) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Leg distance too short %f for %f from %s",
                        w->GetLegDistance(), distance, w->GetName());
        return false;
    }
    // The course of a leg is held by the waypoint it starts from, so slot 0, with no leg leading
    // to it, has no answer.
    CWayPoint* prev = slot > 0 ? m_plan.At(slot - 1) : nullptr;
    if (!prev) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->No Waypoint Data last slot = %d", slot - 1);
        return false;
    }
    const LonLatPosition start = PositionOf(w);
    LonLatPosition result{};
    if (!DestinationPoint(&start, prev->GetCourse(), -distance, &result)) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", distance);
        return false;
    }
    m_plan.SetComputedPosition(result);
    return true;
}

// Measures forward from slot by turning the distance into one back from the next waypoint: with
// 50000 to go to it, 20000 forward becomes 30000 back from slot + 1. A distance beyond the next
// waypoint is refused.
bool RouteGeometry::ComputeGeogPositionFwd(int slot, double distance)
{
    m_plan.SetComputedPosition(LonLatPosition{});
    CWayPoint* w = m_plan.GetWayPoint(slot);
    if (!w) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPositionFwd->No Waypoint Data this slot = %d", slot);
        return false;
    }
    const double remaining = w->GetNextLegDistance() - distance;
    if (remaining < 0.0) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPositionFwd->Distance is negative %f for slot = %d", remaining,
                        slot);
        return false;
    }
    return ComputeGeogPosition(slot + 1, remaining);
}

// Projects along the course given by the caller, so neither the leg's length nor its direction
// limits the result.
bool RouteGeometry::ComputeGeogPositionFromSlot(int slot, double distance, double course)
{
    m_plan.SetComputedPosition(LonLatPosition{});
    if (!m_plan.CheckSlotForPosition(slot))
        return false;
    const LonLatPosition start = PositionOf(m_plan.At(slot));
    LonLatPosition result{};
    if (!DestinationPoint(&start, course, distance, &result)) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", distance);
        return false;
    }
    m_plan.SetComputedPosition(result);
    return true;
}

// Differs from ComputeGeogPosition in going back along the waypoint's own course instead of the
// previous waypoint's, and so needs no previous waypoint.
bool RouteGeometry::ComputeGeogPositionOld(int slot, double distance)
{
    m_log.WriteLogLine("++++++++++++++++++Using Old ComputeGeogPosition function ++++++++++++++++++++++++++");
    m_plan.SetComputedPosition(LonLatPosition{});
    if (!m_plan.CheckSlotForPosition(slot))
        return false;
    CWayPoint* w = m_plan.At(slot);
    if (w->GetLegDistance() < distance) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Leg distance too short %f to %f", w->GetLegDistance(),
                        distance);
        return false;
    }
    const LonLatPosition start = PositionOf(w);
    LonLatPosition result{};
    if (!DestinationPoint(&start, w->GetCourse(), -distance, &result)) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", distance);
        return false;
    }
    m_plan.SetComputedPosition(result);
    return true;
}

// Returns the slot before the first waypoint whose cumulative distance is greater. With 0, 40 and
// 90 in slots 0 to 2, a distance of 50 gives slot 1, and so does exactly 40. Negative distances
// and those beyond the last waypoint give -1.
int RouteGeometry::FindWaypointFromStart(double distanceFromStart)
{
    if (distanceFromStart < 0.0)
        return -1;
    // -2 means not found, because a match in slot 0 already yields -1.
    int result = -2;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_plan.At(i) && m_plan.At(i)->GetCumulativeDistance() > distanceFromStart) {
            result = i - 1;
            break;
        }
    }
    if (result == -2) {
        m_log.LogPrintf("RouteManager::FindWaypointFromStart->Could not find waypoint before %f from start",
                        distanceFromStart);
        return -1;
    }
    if (result == 0)
        m_log.LogPrintf("RouteManager::FindWaypointFromStart->Slot id the FROM waypoint for %f from start",
                        distanceFromStart);
    else if (result == 1)
        m_log.LogPrintf("RouteManager::FindWaypointFromStart->Slot id the TO waypoint for %f from start",
                        distanceFromStart);
    return result;
}

// True when the value lies strictly between the two ends: a leg from latitude 48 to 52 spans 50
// but not 52. Next to a discontinuity, or up to an end-of-route marker, there is no leg to cross.
bool RouteGeometry::LegSpansValue(int slot, double value, bool latitude)
{
    CWayPoint* a = m_plan.GetWayPoint(slot);
    CWayPoint* b = m_plan.GetWayPoint(slot + 1);
    if (!a || !b)
        return false;
    const int tb = b->GetType();
    if (tb == DISC_WAYPOINT || tb == END_OF_ROUTE_WAYPOINT || tb == END_OF_ALTN_RTE_WPT ||
        a->GetType() == DISC_WAYPOINT)
        return false;
    const double va = latitude ? a->GetLatitude() : a->GetLongitude();
    const double vb = latitude ? b->GetLatitude() : b->GetLongitude();
    return (va < value && value < vb) || (vb < value && value < va);
}

// Returns the slot whose leg crosses the value, or -1. The first crossing found ends the search,
// which begins with the leg leaving slot 2. The slot is returned even when the plan refuses the
// new waypoint.
int RouteGeometry::ComputeXingPoint(double value, bool latitude)
{
    const int n = m_plan.GetNumberOfWayPoints();
    if (n < 3)
        return -1;
    int found = -1;
    for (int i = 2; i <= n - 2 && found < 0; ++i) {
        CWayPoint* p = m_plan.At(i);
        if (!p)
            continue;
        // The window is 2 NM in degrees. One minute of latitude is one nautical mile, hence 2/60,
        // about 0.033 degrees.
        double window = 2.0 / 60.0;
        if (!latitude) {
            // A degree of longitude shrinks towards the poles, so the window widens: at latitude
            // 60 it is about 30 NM long, which gives 0.067 degrees. The lower limit keeps the
            // divisor away from zero at the pole.
            const double m = LimitValue(1000.0, MetresPerDegreeOfLongitude(p->GetLatitude()), 10000000.0);
            window = 2.0 / (m * kNauticalMilesPerMetre);
        }
        if (!LegSpansValue(i, value, latitude))
            continue;
        const LonLatPosition start = PositionOf(p);
        int steps = 0;
        // Samples the leg about every 2 NM and takes the first point inside the window, so the
        // crossing is approximate. A leg of 10000 m is tried at 3703 and 7406. After 200 samples,
        // about 400 NM, the leg is given up.
        for (double d = kTwoNm; d < p->GetNextLegDistance(); d += kTwoNm) {
            if (++steps > 200)
                break;
            LonLatPosition point{};
            if (!DestinationPoint(&start, p->GetCourse(), d, &point)) {
                m_log.LogPrintf("CRouteManager::ComputeXingPoint->Could not compute Xing position for Slot %d and %f",
                                i, value);
                break;
            }
            // Each sample overwrites the computed position, so after a hit it holds the crossing
            // that the record below reads.
            m_plan.SetComputedPosition(point);
            const double v = latitude ? point.latitude : point.longitude;
            if (std::fabs(v - value) <= window) {
                found = i;
                break;
            }
        }
        if (steps > 200)
            m_log.LogPrintf("CRouteManager::ComputeXingPoint->Excceded the Loops looking for a Xing for %f", value);
    }
    if (found < 0) {
        m_log.LogPrintf("CRouteManager::ComputeXingPoint->No Xingpoint exists for %f in current flight plan", value);
        return -1;
    }
    CWayPoint* p = m_plan.At(found);
    waypoint record{};
    // The small negative limit lets a zero with rounding noise count as N or E. The name drops the
    // fraction: 52.75 becomes N052 and -5.5 becomes S005.
    const char hemisphere = latitude ? (value > -0.0001 ? 'N' : 'S') : (value > -0.0001 ? 'E' : 'W');
    FormatText(record.Name, sizeof record.Name, "%c%03d", hemisphere, static_cast<int>(std::fabs(value)));
    CopyText(record.Airway, " ", sizeof record.Airway);
    record.AuxIndex = -1;
    record.DataBaseIndex = 999999;
    record.AltCstrType = CSTR_NONE;
    record.Type = XING_WAYPOINT;
    record.Pof = 6;
    record.Latitude = m_plan.ComputedPosition().latitude;
    record.Longitude = m_plan.ComputedPosition().longitude;
    record.TgtAlt = p->GetTgtAlt();
    record.TgtIASSpd = p->Record().TgtIASSpd;
    record.Eta = 0;
    m_log.LogPrintf("CRouteManager::ComputeXingPoint->Found Xing Point for %f", value);
    // Inheriting has to wait for a successful insertion, because otherwise found + 1 still holds
    // another waypoint.
    if (m_editor.InsertWayPoint(record, found + 1) >= 0)
        m_plan.InheritPreviousSlot(found + 1);
    return found;
}

// Places up to 20 crossings at equal steps: value 50, step 5 and count 3 look for 50, 55 and 60. A
// value without a crossing is passed over.
void RouteGeometry::ComputeXingPoints(double value, double step, int count, bool latitude, bool deleteOld)
{
    if (deleteOld)
        m_editor.DeleteAllOfType(XING_WAYPOINT);
    if (count < 1)
        return;
    count = count > 20 ? 20 : count;
    for (int k = 0; k < count; ++k) {
        // A new waypoint splits its leg, so the courses and distances are renewed before the next
        // search relies on them.
        if (ComputeXingPoint(value, latitude) >= 0)
            m_legs.UpdateAllWayPoints();
        value += step;
    }
}

// Moves the waypoint in slot to its abeam point on the leg between from and to. The types listed
// below are left unchanged and give false.
bool RouteGeometry::MakeAbeamWaypoint(LonLatPosition from, LonLatPosition to, int slot)
{
    CWayPoint* w = m_plan.GetWayPoint(slot);
    if (!w)
        return false;
    const int t = w->GetType();
    if (t == 1 || t == 4 || t == 5 || (t >= 7 && t <= 25) || t == 33 || t == 45)
        return false;
    AbeamRecord r{};
    r.legStart = from;
    r.legEnd = to;
    r.point = PositionOf(w);
    AbeamPoint(&r);
    // A latitude below -90 cannot exist and marks that there is no abeam point.
    if (r.abeam.latitude < -90.0)
        return false;
    LonLatPosition chosen = r.abeam;
    CWayPoint* prev = slot > 0 ? m_plan.At(slot - 1) : nullptr;
    // Keeps the points in flying order. If the previous one lies 80 from the start and the new one
    // 60, the previous takes the position at 60 and this one the position at 80. Slot 1 is left
    // out, so the waypoint in slot 0 is not moved.
    if (prev && slot != 1) {
        const LonLatPosition prevPos = PositionOf(prev);
        if (GreatCircleDistance(r.abeam, from) < GreatCircleDistance(prevPos, from)) {
            prev->SetLatitude(r.abeam.latitude);
            prev->SetLongitude(r.abeam.longitude);
            chosen = prevPos;
        }
    }
    char name[12];
    // The first three characters of the old name are kept, so LIMON becomes ABLIM.
    FormatText(name, sizeof name, "AB%.3s", w->GetName());
    w->SetName(name);
    w->SetLatitude(chosen.latitude);
    w->SetLongitude(chosen.longitude);
    w->SetAirway(" ");
    return true;
}

// Measures from point C of b to point A of a, so the order of the arguments matters. A missing
// waypoint gives -1, which no real distance can be.
double RouteGeometry::GetDistanceBetweenCurves(CWayPoint* a, CWayPoint* b)
{
    if (!a || !b)
        return -1.0;
    const WayPointPosition c = b->GetCurvePointC();
    const WayPointPosition pa = a->GetCurvePointA();
    const LonLatPosition from{c.Longitude, c.Latitude, 0.0};
    const LonLatPosition to{pa.Longitude, pa.Latitude, 0.0};
    return GreatCircleDistance(&from, &to);
}
