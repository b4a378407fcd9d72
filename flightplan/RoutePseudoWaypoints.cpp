// The pseudo waypoints T/C, T/D, speed limits, ILS points and V2.
#include "flightplan/RoutePseudoWaypoints.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteEditor.h"
#include "flightplan/RouteGeometry.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/RunwayManager.h"

namespace {

constexpr int kIlsIndex = 130000;

constexpr double k220Knots = 113.17803934480203;
constexpr double k300Knots = 154.33369001563915;

waypoint PseudoRecord(const char* name, int type, int pof, double latitude, double longitude, int databaseIndex)
{
    waypoint r{};
    CopyText(r.Name, name, sizeof r.Name);
    r.Type = type;
    r.Pof = pof;
    r.AltCstrType = CSTR_NONE;
    r.DataBaseIndex = databaseIndex;
    r.Latitude = latitude;
    r.Longitude = longitude;
    return r;
}

void ApplyPlacementTargets(CWayPoint* w, const PseudoWaypointPlacement& p)
{
    if (p.Altitude > 0.0) {
        w->SetTgtAlt(p.Altitude);
        w->SetPredAlt(p.Altitude);
        w->SetAltAtWpt(p.Altitude);
    }
    w->SetTgtVtas(p.TrueAirspeed);
}

// The altitude a constraint holds the aircraft to; a waypoint that carries its
// altitude only as its target has no window of its own.
double ConstraintAltitude(const CWayPoint* w)
{
    constexpr double kNoWindow = 100000.0; // m, above any altitude a window holds
    return w->GetAltWindow() < kNoWindow ? w->GetAltWindow() : w->GetTgtAlt();
}

bool IsFloorKind(int kind)
{
    return kind == CSTR_ABOVE || kind == CSTR_AT || kind == CSTR_SPD_ABOVE || kind == CSTR_SPD_AT;
}

// A (LIM) point of the given type at a position before the slot, for the
// limit altitude, with the target altitude of the leg it limits; the point
// is returned for the settings of its direction, none when not inserted.
CWayPoint* InsertSpeedLimitPoint(RoutePseudoWaypoints& pseudo, RoutePlan& plan, int& id, int slot,
                                 const LonLatPosition& at, int type, double limit, double speed, double upperTgtAlt)
{
    PseudoWaypointPlacement p;
    p.Slot = slot;
    p.Latitude = at.latitude;
    p.Longitude = at.longitude;
    p.Altitude = limit;
    p.TrueAirspeed = speed;
    id = pseudo.InsertPesudoWaypint("(LIM)", SPEED_LIMIT_WAYPOINT, p);
    CWayPoint* w = plan.AcquireWayPoint(id);
    if (w) {
        w->SetType(type);
        w->SetTgtAlt(upperTgtAlt);
        w->SetAltAtSpdLimit(limit);
        w->SetAirway("(SPD)");
    }
    return w;
}
// The record of a (DECEL) at a place, without speed or altitude of its own.
ComputedPointRecord DecelRecord(const LonLatPosition& at)
{
    ComputedPointRecord r{};
    CopyText(r.Airway, " ", sizeof r.Airway);
    CopyText(r.Name, "(DECEL)", sizeof r.Name);
    r.Latitude = at.latitude;
    r.Longitude = at.longitude;
    return r;
}
} // namespace

RoutePseudoWaypoints::RoutePseudoWaypoints(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs,
                                           RouteGeometry& geometry)
    : m_plan(plan), m_editor(editor), m_legs(legs), m_geometry(geometry), m_log(plan.Log())
{}

int RoutePseudoWaypoints::InsertPesudoWaypint(const char* name, int type, const PseudoWaypointPlacement& placement)
{
    if (!placement.IsPositionSet())
        return -1;
    CWayPoint* w = m_plan.CreateNewWayPoint(
        PseudoRecord(name, type, POF_CLIMB, placement.Latitude, placement.Longitude, kPredictedPointIndex));
    if (!w)
        return -1;
    ApplyPlacementTargets(w, placement);
    const int id = w->GetUniqueId();
    if (m_editor.StoreNewWayPoint(w, placement.Slot) < 0)
        return -1;
    m_legs.UpdateAllWayPoints();
    m_plan.SetRouteChange("InsertPesudoWaypint", false);
    return id;
}

void RoutePseudoWaypoints::DeleteTopOfClimb()
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 1; i < n; ++i) {
        if (m_plan.At(i) && m_plan.At(i)->GetType() == TOC_WAYPOINT) {
            m_editor.DeleteWayPoint(i);
            break;
        }
    }
    m_plan.SetRouteChange("DeleteTopOfClimb", false);
    m_editor.LogWayPointIndex();
}

void RoutePseudoWaypoints::UpdateTopOfClimb(const PseudoWaypointPlacement& placement)
{
    if (m_plan.HasDiscontinuity() || !m_plan.Shared())
        return;
    DeleteTopOfClimb();
    const double altitude = m_plan.Shared()->FmsInputs.Altitude;
    if (std::fabs(altitude - m_plan.Shared()->CruiseAltitude) >= 20.0)
        InsertPesudoWaypint("T/C", TOC_WAYPOINT, placement);
}

void RoutePseudoWaypoints::DeleteTopOfDescent()
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = n - 1; i >= 1; --i) {
        if (m_plan.At(i) && m_plan.At(i)->GetType() == TOD_WAYPOINT) {
            m_editor.DeleteWayPoint(i);
            break;
        }
    }
    m_plan.SetRouteChange("DeleteTopOfDescent", false);
}

int RoutePseudoWaypoints::InsertTopOfDescent(const PseudoWaypointPlacement& placement)
{
    if (m_plan.HasDiscontinuity() || !placement.IsPositionSet())
        return -1;
    CWayPoint* w = m_plan.CreateNewWayPoint(
        PseudoRecord("(T/D)", TOD_WAYPOINT, POF_CRUISE, placement.Latitude, placement.Longitude, kPredictedPointIndex));
    if (!w)
        return -1;
    ApplyPlacementTargets(w, placement);
    const int id = w->GetUniqueId();
    if (m_editor.StoreNewWayPoint(w, placement.Slot) < 0)
        return -1;
    m_plan.SetRouteChange("InsertTopOfDescent", false);
    return id;
}

double RoutePseudoWaypoints::SpeedLimitCrossingDistance(double upper, double lower, double leg, double limit)
{
    if (limit < lower || upper < lower)
        return 0.0;
    const double f = (upper - limit) / (upper - lower + 1e-10);
    return LimitValue(500.0, f * leg, leg);
}

void RoutePseudoWaypoints::ResetSpeedLimitIds()
{
    m_speedLimitIds[0] = -1;
    m_speedLimitIds[1] = -1;
}

void RoutePseudoWaypoints::DeleteFirstOfTypeAfterFrom(int type)
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_plan.At(i) && m_plan.At(i)->GetType() == type) {
            // Already the FROM waypoint: it goes with the next sequencing.
            if (i > 0)
                m_editor.DeleteWayPoint(i);
            return;
        }
    }
}

bool RoutePseudoWaypoints::FlyingTo(int type) const
{
    const CWayPoint* to = m_plan.At(RoutePlan::kToSlot);
    return to && to->GetType() == type;
}

// The (LIM) being flown to stays until it is sequenced, as the (DECEL) does:
// taken out and put back on the pseudo waypoints' update, it left the plan
// after the T/D whenever the leg being flown held the limit's crossing.
void RoutePseudoWaypoints::DeleteDescentSpdLim()
{
    if (FlyingTo(DES_DECCEL_WAYPOINT))
        return;
    DeleteFirstOfTypeAfterFrom(DES_DECCEL_WAYPOINT);
}

void RoutePseudoWaypoints::DeleteClbSpdLim()
{
    DeleteFirstOfTypeAfterFrom(CLB_ACCELL_WAYPOINT);
}

void RoutePseudoWaypoints::InsertDescentSpdLim()
{
    if (!m_plan.Shared())
        return;
    if (FlyingTo(DES_DECCEL_WAYPOINT))
        return;
    const double limit = m_plan.Shared()->DescentSpeedLimitAltitude;
    const double speed = m_plan.Shared()->DescentSpeedLimitSpeed;
    CWayPoint* upper = nullptr;
    CWayPoint* candidate = nullptr;
    int candidateSlot = -1;
    bool readAny = false;
    for (int i = m_plan.GetNumberOfWayPoints() - 1; i >= 1; --i) {
        CWayPoint* w = m_plan.At(i);
        if (!w)
            continue;
        readAny = true;
        if (w->GetAltAtWpt() > limit) {
            upper = w;
            break;
        }
        candidate = w;
        candidateSlot = i;
    }
    if (!readAny) {
        m_log.WriteLogLine("CRouteManager::InsertDescentSpdLim-> No valid waypoint to use ");
        return;
    }
    if (!candidate || !upper || limit - candidate->GetAltAtWpt() < 1.0) {
        m_log.LogPrintf("CRouteManager::InsertDescentSpdLim->Bad Spd Lim position for %s at %f",
                        candidate ? candidate->GetName() : "", candidate ? candidate->GetAltAtWpt() : 0.0);
        return;
    }
    // Kept out of the turns at the leg's ends, but on the leg: a turn at the
    // upper point wider than the leg puts the speed window's start past the
    // lower point, and a (LIM) placed by it lay beyond that point, before it
    // in the plan (the way to the destination going out to it and back to
    // the fix). There it goes where the path crosses the limit altitude.
    const double leg = upper->GetNextLegDistance();
    const double crossing = SpeedLimitCrossingDistance(upper->GetAltAtWpt(), candidate->GetAltAtWpt(), leg, limit);
    const double windowed = upper->LimitToSpeedWindow(crossing);
    const double d = windowed > leg ? crossing : windowed;
    if (!m_geometry.ComputeGeogPosition(candidateSlot, leg - d)) {
        m_log.LogPrintf("CRouteManager::InsertDescentSpdLim->Position invalid for %s from %f", candidate->GetName(), d);
        return;
    }
    // Flown down towards the upper waypoint's target, the floor of the
    // descent there; but the T/D's is the cruise level the descent leaves:
    // with the T/D straight before it (a new destination without a STAR) the
    // (LIM) as the TO waypoint would hold the aircraft level at the cruise
    // level all the way to it. The point below's floor then.
    const double upperTgtAlt = upper->GetType() == TOD_WAYPOINT ? candidate->GetTgtAlt() : upper->GetTgtAlt();
    DeleteDescentSpdLim();
    if (CWayPoint* w =
            InsertSpeedLimitPoint(*this, m_plan, m_speedLimitIds[0], m_plan.GetWayPointSlot(candidate->GetUniqueId()),
                                  m_plan.ComputedPosition(), DES_DECCEL_WAYPOINT, limit, speed, upperTgtAlt)) {
        w->SetTgtVtas(m_atmosphere.CasToTas(speed, limit));
        w->SetPhase(POF_DESCENT);
    }
}

void RoutePseudoWaypoints::InsertClbSpdLim()
{
    if (!m_plan.Shared())
        return;
    const double limit = m_plan.Shared()->ClimbSpeedLimitAltitude;
    const double speed = m_plan.Shared()->ClimbSpeedLimitSpeed;
    CWayPoint* upper = nullptr;
    CWayPoint* previous = nullptr;
    CWayPoint* last = nullptr;
    int previousSlot = -1;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* w = m_plan.At(i);
        if (!w)
            continue;
        last = w;
        if (w->GetAltAtWpt() > limit) {
            upper = w;
            break;
        }
        previous = w;
        previousSlot = i;
    }
    if (!previous) {
        m_log.WriteLogLine("CRouteManager::InsertClbSpdLim->Null waypoint for Prev");
        return;
    }
    if (!upper) {
        m_log.LogPrintf("CRouteManager::InsertClbSpdLim->Bad Spd Lim position for %s at %f", last->GetName(),
                        last->GetAltAtWpt());
        return;
    }
    const double d =
        SpeedLimitCrossingDistance(upper->GetAltAtWpt(), previous->GetAltAtWpt(), upper->GetLegDistance(), limit);
    const double e = previous->LimitToSpeedWindow(upper->GetLegDistance() - d);
    if (!m_geometry.ComputeGeogPositionFwd(previousSlot, e)) {
        m_log.LogPrintf("CRouteManager::InsertClbSpdLim->Position invalid for %s from %f", previous->GetName(), d);
        return;
    }
    const double upperTgtAlt = upper->GetTgtAlt();
    const double upperTas = upper->GetTgtVtas();
    DeleteClbSpdLim();
    if (CWayPoint* w = InsertSpeedLimitPoint(*this, m_plan, m_speedLimitIds[1],
                                             m_plan.GetWayPointSlot(previous->GetUniqueId()) + 1,
                                             m_plan.ComputedPosition(), CLB_ACCELL_WAYPOINT, limit, speed, upperTgtAlt))
        w->SetTgtVtas(LimitValue(k220Knots, upperTas, k300Knots));
}

void RoutePseudoWaypoints::CheckSpeedLimitsPassed()
{
    if (!m_plan.Shared())
        return;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_plan.PhaseOfFlight());
    const double altitude = m_plan.Shared()->FmsInputs.Altitude;
    if (phase >= FmgsPof::Undetermined && phase <= FmgsPof::Climb &&
        altitude > m_plan.Shared()->ClimbSpeedLimitAltitude + 100.0)
        DeleteClbSpdLim();
    if (phase >= FmgsPof::Cruise && phase <= FmgsPof::Done &&
        altitude < m_plan.Shared()->DescentSpeedLimitAltitude - 100.0)
        DeleteDescentSpdLim();
}

int RoutePseudoWaypoints::InsertIlsWayPoint(const ComputedPointRecord& record, bool fixedHeight)
{
    const int d = m_plan.GetDestinationWaypointPlace();
    m_plan.SetRouteChange("InsertIlsWayPoint", true);
    if (d < 0 || !m_plan.Shared())
        return -1;
    const double height = fixedHeight ? 650.0 : kApproachFixDistance * std::tan(0.05235987755982989);
    waypoint r =
        PseudoRecord(record.Name, ILS_INCPT_WAYPOINT, POF_APPROACH, record.Latitude, record.Longitude, kIlsIndex);
    CopyText(r.Airway, " ", sizeof r.Airway);
    CWayPoint* w = m_plan.CreateNewWayPoint(r);
    if (!w)
        return -1;
    w->SetAltConstraintType(CSTR_AT);
    w->SetTgtAlt(m_plan.Shared()->DestinationElevation + height);
    if (record.Speed > 0.0)
        w->SetTgtVtas(record.Speed);
    w->SetSlot(d);
    const int id = w->GetUniqueId();
    if (m_editor.StoreNewWayPoint(w, d) < 0)
        return -1;
    // The approach starts after a discontinuity; the ILS point sits between it and the destination.
    m_editor.InsertDiscontinuityAt(d);
    m_editor.RemoveDoubleDiscontinuities();
    return id;
}

void RoutePseudoWaypoints::DeleteIlsDecel()
{
    for (int i = m_plan.GetNumberOfWayPoints() - 1; i >= 1; --i) {
        if (m_plan.At(i) && m_plan.At(i)->GetType() == ILS_DECEL_WAYPOINT) {
            m_editor.DeleteWayPoint(i);
            return;
        }
    }
}

void RoutePseudoWaypoints::UpdateIlsDecelPoint()
{
    if (!m_plan.Shared() || m_plan.Shared()->ApproachTypeU != 1)
        return;
    // Once passed, the approach phase has come: no second point (until a go-around clears the flag).
    if (m_plan.Shared()->SequencedIlsDecel)
        return;
    // The point being flown to stays where it is until it is sequenced: the
    // search only looks at legs ahead of the TO waypoint, so a rebuild would
    // move it on (or drop it) and the approach phase would never start.
    if (FlyingTo(ILS_DECEL_WAYPOINT))
        return;
    // The point now in the plan, kept when no leg ahead qualifies any more:
    // the turn at the TO waypoint, sized at the ground speed, tightens as the
    // aircraft slows, and the point must not vanish before it is passed.
    const int oldSlot = m_plan.FindLastWayPointOfType(ILS_DECEL_WAYPOINT);
    ComputedPointRecord old{};
    double oldAltitude = 0.0;
    if (oldSlot >= 1) {
        const CWayPoint* before = m_plan.At(oldSlot);
        old = DecelRecord(LonLatPosition{before->GetLongitude(), before->GetLatitude(), 0.0});
        oldAltitude = before->GetAltAtWpt();
    }
    DeleteIlsDecel();
    PlaceIlsDecel(oldSlot, old);
    // The point placed again keeps the altitude the predictions gave the one
    // before it: in the descent they make it again only when the plan
    // changes, and a point at 0 ft would have the profile climb after it. A
    // first one is on the path at its target, where the descent walk ends.
    const int slot = m_plan.FindLastWayPointOfType(ILS_DECEL_WAYPOINT);
    CWayPoint* decel = slot >= 1 ? m_plan.At(slot) : nullptr;
    if (decel && decel->GetAltAtWpt() <= 0.0)
        decel->SetAltAtWpt(oldAltitude > 0.0 ? oldAltitude : decel->GetTgtAlt());
}

void RoutePseudoWaypoints::PlaceIlsDecel(int oldSlot, const ComputedPointRecord& old)
{
    for (int i = m_plan.GetNumberOfWayPoints() - 1; i >= 1; --i) {
        CWayPoint* w = m_plan.At(i);
        if (!w)
            continue;
        if (w->GetType() == DISC_WAYPOINT)
            return;
        if (w->GetType() == ILS_INCPT_WAYPOINT) {
            if (FindIlsDecelLeg(i))
                return;
            if (oldSlot >= 1 && oldSlot <= i)
                InsertILSDecelWaypint(old, oldSlot);
            else if (i == 1)
                InsertIlsDecelBeforeTo();
            return;
        }
    }
}

bool RoutePseudoWaypoints::FindIlsDecelLeg(int slot)
{
    constexpr double kShortestLeg = 2000.0; // m
    double beyond = 0.0;                    // m from the end of the leg to the intercept
    for (int n = slot; n >= 2; --n) {
        CWayPoint* w = m_plan.At(n);
        CWayPoint* before = m_plan.At(n - 2);
        if (!w || !before)
            continue;
        if (beyond + 0.5 * w->GetLegDistance() > RoutePseudoWaypoints::kLongestApproach)
            break;
        double radius = before->GetTurnRadius();
        if (radius < 1.0)
            radius = 6000.0;
        if (w->GetLegDistance() > kShortestLeg && radius > 5000.0) {
            InsertIlsDecelAtLeg(n);
            return true;
        }
        beyond += w->GetLegDistance();
    }
    // No leg near enough qualifies: the leg into the intercept takes it, no
    // farther out than the approach reaches.
    if (slot >= 2 && m_plan.At(slot) && m_plan.At(slot)->GetLegDistance() > kShortestLeg) {
        InsertIlsDecelAtLeg(slot);
        return true;
    }
    return false;
}

// The ILS intercept is the TO waypoint (cleared direct to it) and no (DECEL)
// lies ahead: one halfway between the aircraft and the intercept, no farther
// out than the approach reaches, so that the approach phase still comes by
// itself.
void RoutePseudoWaypoints::InsertIlsDecelBeforeTo()
{
    constexpr double kShortestLeg = 2000.0; // m, as for a leg ahead
    CWayPoint* to = m_plan.At(RoutePlan::kToSlot);
    if (!to)
        return;
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    const LonLatPosition target{to->GetLongitude(), to->GetLatitude(), 0.0};
    const double distance = GreatCircleDistance(&aircraft, &target);
    LonLatPosition mid{};
    if (distance <= kShortestLeg ||
        !DestinationPoint(&aircraft, NormaliseAngle360(GreatCircleBetween(&aircraft, &target, 1) * kDegreesPerRadian),
                          std::max(distance / 2.0, distance - kLongestApproach), &mid))
        return;
    // The point becomes the TO waypoint while descending, with no descent
    // walk to come: it takes its target altitude as its predicted one, as the
    // walk would give it (UpdateIlsDecelPoint). Without one it would take the
    // aircraft's own altitude, and the path to it would read level, the
    // aircraft below it.
    InsertILSDecelWaypint(DecelRecord(mid), 1);
}

void RoutePseudoWaypoints::InsertIlsDecelAtLeg(int slot)
{
    CWayPoint* start = m_plan.GetWayPoint(slot - 1);
    // A discontinuity has no place of its own to measure the leg from.
    if (!start || start->IsEndOfRoute())
        return;
    const LonLatPosition from{start->GetLongitude(), start->GetLatitude(), 0.0};
    // Halfway along the leg, but on the leg into the intercept no farther out than the approach reaches.
    const double leg = start->GetNextLegDistance();
    double along = leg / 2.0;
    if (m_plan.At(slot) && m_plan.At(slot)->GetType() == ILS_INCPT_WAYPOINT)
        along = std::max(along, leg - RoutePseudoWaypoints::kLongestApproach);
    LonLatPosition mid{};
    if (!DestinationPoint(&from, start->GetCourse(), along, &mid))
        return;
    InsertILSDecelWaypint(DecelRecord(mid), slot);
}

int RoutePseudoWaypoints::InsertILSDecelWaypint(const ComputedPointRecord& record, int slot)
{
    m_plan.SetRouteChange("Insert(DECEL)WayPoint", true);
    waypoint r =
        PseudoRecord("(DECEL)", ILS_DECEL_WAYPOINT, POF_APPROACH, record.Latitude, record.Longitude, kIlsIndex);
    CopyText(r.Airway, " ", sizeof r.Airway);
    r.TgtIASSpd = record.Speed;
    // The (DECEL) is the TO waypoint's altitude target while it is flown to, so
    // it must not take the aircraft below an "at" or "at or above" constraint
    // still to come before the ILS intercept.
    double altitude = (m_plan.Shared() ? m_plan.Shared()->DestinationElevation : 0.0) + 650.0;
    for (int k = slot; k >= 1 && k < m_plan.GetNumberOfWayPoints(); ++k) {
        const CWayPoint* later = m_plan.At(k);
        if (!later)
            continue;
        const int type = later->GetType();
        if (type == DISC_WAYPOINT || type == END_WAYPOINT || type == END_RWY_WAYPOINT)
            break;
        if (IsFloorKind(later->GetAltConstraintType()))
            altitude = std::max(altitude, ConstraintAltitude(later));
        if (type == ILS_INCPT_WAYPOINT)
            break;
    }
    CWayPoint* w = m_plan.CreateNewWayPoint(r);
    if (!w)
        return -1;
    w->SetAltConstraintType(CSTR_AT);
    w->SetTgtAlt(altitude);
    if (record.Speed > 0.0)
        w->SetTgtVtas(record.Speed);
    w->SetSlot(slot);
    const int id = w->GetUniqueId();
    if (m_editor.StoreNewWayPoint(w, slot) < 0)
        return -1;
    m_legs.UpdateAllWayPoints();
    m_plan.SetRouteChange("InsertILSDecelWaypint", false);
    return id;
}

int RoutePseudoWaypoints::InsertV2Waypoint(const ProcedureWayPointRecord& record, double distance)
{
    m_plan.SetRouteChange("InsertV2Waypoint", true);
    CWayPoint* first = m_plan.GetWayPoint(0);
    if (!first)
        return -1;
    first->SetCourse(record.Course * kRadiansPerDegree);
    if (!m_geometry.ComputeGeogPositionFromSlot(0, distance, record.Course))
        return -1;
    waypoint r = PseudoRecord(record.Name, V2_WAYPOINT, POF_TAKE_OFF, m_plan.ComputedPosition().latitude,
                              m_plan.ComputedPosition().longitude, record.DataBaseIndex);
    r.TgtAlt = record.Altitude;
    r.TgtIASSpd = record.Speed;
    CWayPoint* w = m_plan.CreateNewWayPoint(r);
    if (!w)
        return -1;
    m_editor.ApplyProcedureTargets(w, record, true);
    const int id = w->GetUniqueId();
    if (m_editor.StoreNewWayPoint(w, record.Slot) < 0)
        return -1;
    w->SetOverfly();
    return id;
}
