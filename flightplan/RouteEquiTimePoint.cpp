// The equi-time point between two references and the values the EQUI-TIME POINT page shows.
#include "flightplan/RouteEquiTimePoint.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "flightplan/RouteEditor.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/RoutePseudoWaypoints.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
// Places an equi-time point (ETP) in the plan midway in time between two references and works out
// the courses, distances and times from it and from the present position. UpdateEtp drives the
// cycle: it takes the old point out, computes the span, then has ComputeEpt find the mid time,
// walk the slots to the leg holding it and insert a pseudo waypoint there. The record m_etp is
// shared by all of this. The display values build on one another, so distances have to be computed
// before the times that divide them by ground speed.
constexpr int kEtpSameTime = 10; // s
constexpr double kMinGroundSpeed = 1.0;

// The record holds two references, 0 for the start and 1 for the end; methods given another index
// return without touching it.
bool ValidIndex(int i)
{
    return i == 0 || i == 1;
}
} // namespace

RouteEquiTimePoint::RouteEquiTimePoint(RoutePlan& plan, RouteEditor& editor, RoutePseudoWaypoints& pseudo)
    : m_plan(plan), m_editor(editor), m_pseudo(pseudo), m_log(plan.Log())
{}

// Airports are tried before waypoints, so an ident that is both is taken as an airport. An airport
// is accepted when it is the origin, the destination or the first alternate entry; otherwise the
// old reference stays as it was. AirportReference is one flag for both references, so the latest
// successful call decides it.
void RouteEquiTimePoint::SetReferenceWaypoint(const char* ident, int i)
{
    if (!ValidIndex(i) || !ident)
        return;
    EtpReferenceRecord& ref = m_etp.Ref[i];
    if (m_plan.GetAirportManager().FindAirportExact(ident)) {
        const int n = m_plan.GetAirportManager().FindAirport(ident);
        AirportRecord airport{};
        if (!m_plan.GetAirportManager().GetAirport(n, airport)) {
            m_log.LogPrintf("CRouteManager::SetReferenceWaypoint->%s ", m_plan.GetAirportManager().GetErrorText());
            return;
        }
        if (!m_plan.Shared() ||
            (n != m_plan.Shared()->OriginAirportIndex && n != m_plan.Shared()->DestinationAirportIndex &&
             n != m_plan.Shared()->Alternate.Entries[0].AirportIndex)) {
            m_log.LogPrintf("CRouteManager::SetReferenceWaypoint->%s Not in flightplan", ident);
            return;
        }
        CopyText(ref.Ident, ident, sizeof ref.Ident);
        ref.Set = true;
        ref.Latitude = airport.latitude;
        ref.Longitude = airport.longitude;
        // An airport need not have a slot of its own: with a negative slot ResolveReferenceId
        // leaves the id at -1, while the position from the airport record still serves for course
        // and distance.
        ref.Slot = m_plan.FindWaypointByName(ident);
        ResolveReferenceId(i);
        m_etp.AirportReference = true;
        ref.Passed = false;
        return;
    }
    const int slot = m_plan.FindWaypointByName(ident);
    if (slot < 0) {
        m_log.LogPrintf("CRouteManager::SetReferenceWaypoint-> No slot for this waypoint >%s< ", ident);
        return;
    }
    CWayPoint* wpt = m_plan.GetWayPoint(slot);
    if (!wpt) {
        m_log.LogPrintf("CRouteManager::SetReferenceWaypoint->Failed to aquire waypoint  >%s<  for slot %d", ident,
                        slot);
        return;
    }
    CopyText(ref.Ident, ident, sizeof ref.Ident);
    ref.Set = true;
    ref.Latitude = wpt->GetLatitude();
    ref.Longitude = wpt->GetLongitude();
    ref.Slot = slot;
    ResolveReferenceId(i);
    m_etp.AirportReference = false;
    ref.Passed = false;
}

// Renews the slot from the stored ident. WaypointId is left alone, so ResolveReferenceId has to
// follow if the id is to match the new slot.
void RouteEquiTimePoint::FindReferenceSlot(int i)
{
    if (ValidIndex(i))
        m_etp.Ref[i].Slot = m_plan.FindWaypointByName(m_etp.Ref[i].Ident);
}

// Turns the slot into the waypoint's unique id, by which GetReferenceEta and CheckReferencePassed
// find it after insertions and cuts have shifted the slots. The id is cleared to -1 first, so a
// slot without a waypoint leaves no stale id behind.
void RouteEquiTimePoint::ResolveReferenceId(int i)
{
    if (!ValidIndex(i))
        return;
    EtpReferenceRecord& ref = m_etp.Ref[i];
    ref.WaypointId = -1;
    if (CWayPoint* w = m_plan.GetWayPoint(ref.Slot); w && ref.Slot >= 0)
        ref.WaypointId = w->GetUniqueId();
}

void RouteEquiTimePoint::SetReferenceSlot(int i, int slot)
{
    if (ValidIndex(i))
        m_etp.Ref[i].Slot = slot;
}

// Marks the reference with this id as passed, which makes GetReferenceEta return the stored ETA
// from then on. The id has to be a real one, since -1 is also the value of an unresolved
// reference.
void RouteEquiTimePoint::CheckReferencePassed(int id)
{
    for (EtpReferenceRecord& ref : m_etp.Ref)
        if (ref.WaypointId == id)
            ref.Passed = true;
}

// A passed reference answers with its stored ETA, so it no longer depends on a waypoint that may
// have left the plan. Otherwise the ETA is read live from the waypoint; 0 means there is none, and
// ComputeEpt refuses it.
int RouteEquiTimePoint::GetReferenceEta(int i)
{
    if (!ValidIndex(i))
        return 0;
    const EtpReferenceRecord& ref = m_etp.Ref[i];
    if (ref.Passed)
        return ref.Eta;
    CWayPoint* w = m_plan.AcquireWayPoint(ref.WaypointId);
    return w ? w->GetEta() : 0;
}

void RouteEquiTimePoint::ClearEtpReferences()
{
    for (EtpReferenceRecord& ref : m_etp.Ref) {
        ref.Set = false;
        ref.Eta = 0;
        ref.WaypointId = -1;
        // Passed together with an ETA of 0 makes GetReferenceEta return 0 without searching the
        // plan; SetReferenceWaypoint turns the flag off again.
        ref.Passed = true;
    }
}

void RouteEquiTimePoint::RemoveEtp()
{
    // An ETP that has become the FROM waypoint stays in the plan, with its id and Exists flag
    // unchanged, because the leg being flown starts there.
    if (m_plan.GetFromWaypoint() && m_etp.WaypointId >= 0 &&
        m_plan.GetFromWaypoint()->GetUniqueId() == m_etp.WaypointId) {
        m_log.WriteLogLine("CRouteManager::RemoveEtp-> XXXX Cant remove the ETP as it is the FROM waypoint");
        return;
    }
    // Taking the ETP out is no pilot's cut: the refresh must go on.
    const bool cut = m_plan.Shared() && m_plan.Shared()->EtpRemovedByCut;
    m_editor.DeleteThisWayPoint(m_etp.WaypointId);
    if (m_plan.Shared())
        m_plan.Shared()->EtpRemovedByCut = cut;
    m_etp.WaypointId = -1;
    m_etp.Exists = false;
}

// The old ETP goes out before the new one is computed, since ComputeEpt walks all slots and would
// otherwise take the old point as a neighbour of the new one. After a pilot's cut nothing is done
// until EtpRemovedByCut is cleared.
void RouteEquiTimePoint::UpdateEtp()
{
    if (m_plan.Shared() && m_plan.Shared()->EtpRemovedByCut)
        return;
    RemoveEtp();
    if (m_etp.Ref[0].Set && m_etp.Ref[1].Set) {
        ComputeEtpSpan();
        ComputeEpt();
    }
}

// Returns true once the ETP is in the plan. The mid time between the two ETAs is compared with the
// slots' ETAs, and the point is projected from the last waypoint before it along that waypoint's
// course. A discontinuity anywhere in the plan stops the computation, as ETAs do not run on across
// it.
bool RouteEquiTimePoint::ComputeEpt()
{
    m_log.WriteLogLine("  ");
    m_log.WriteLogLine("---- CRouteManager::ComputeEpt-> ETP Computation started ----");
    if (!m_etp.Ref[0].Set) {
        m_log.WriteLogLine("   XXXX CRouteManager::ComputeEpt->Ref 0 not set");
        return false;
    }
    if (!m_etp.Ref[1].Set) {
        m_log.WriteLogLine("   XXXX CRouteManager::ComputeEpt->Ref 1 not set");
        return false;
    }
    if (m_plan.HasDiscontinuity()) {
        m_log.WriteLogLine("  XXXX CRouteManager::ComputeEpt->Discontinuity present");
        return false;
    }
    const FmgsPof phase =
        m_plan.Shared() ? FromUnderlying<FmgsPof>(m_plan.Shared()->FmsInputs.PhaseOfFlight) : FmgsPof::Undetermined;
    // With airport references the start ETA is renewed in preflight and then kept, so the
    // departure time stays fixed in flight. Waypoint references are renewed on each call.
    if (!m_etp.AirportReference || phase == FmgsPof::Preflight)
        m_etp.Ref[0].Eta = GetReferenceEta(0);
    m_etp.Ref[1].Eta = GetReferenceEta(1);
    const int t0 = m_etp.Ref[0].Eta;
    const int t1 = m_etp.Ref[1].Eta;
    // ETAs less than 10 s apart leave no useful midpoint. This test comes before the order test,
    // so 1000 and 995 are reported as the same time and not as reversed.
    if (std::abs(t0 - t1) < kEtpSameTime) {
        m_log.LogPrintf("  XXXX CRouteManager::ComputeEpt->ETA same time: Start %d > End %d", t0, t1);
        return false;
    }
    if (t1 < t0) {
        m_log.LogPrintf("  XXXX CRouteManager::ComputeEpt->ETA : Start %d > End %d", t0, t1);
        return false;
    }
    if (t0 < 1) {
        m_log.LogPrintf("  XXXX CRouteManager::ComputeEpt->ETA : Start %d invalid", t0);
        return false;
    }
    if (t1 < 1) {
        m_log.LogPrintf("  XXXX CRouteManager::ComputeEpt->ETA : End %d invalid", t1);
        return false;
    }
    // Halving the difference instead of the sum keeps the numbers small. ETAs of 1000 and 4000
    // give 2500; an odd difference is rounded down, so 1000 and 1015 give 1007.
    const int time = t0 + (t1 - t0) / 2;
    m_etp.Time = time;

    int previous = -1;
    double dt = 0.0;
    double v = 0.0;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        waypoint r{};
        if (!m_plan.GetWayPointData(i, r))
            continue;
        CWayPoint* w = m_plan.At(i);
        // The first waypoint due at or after the mid time ends the leg that holds the ETP. The
        // values of the previous round give the way flown into that leg: an ETA of 2300, a mid
        // time of 2500 and a speed of 240 make dt 200 and the offset 48000, so a leg of 60000
        // leaves 12000 to the next waypoint.
        if (w->GetEta() >= time) {
            const double offset = v * dt;
            m_etp.DistanceToNext = w->GetLegDistance() - offset;
            CopyText(m_etp.NextName, w->GetName(), sizeof m_etp.NextName);
            m_log.LogPrintf("  CRouteManager::ComputeEpt->Slot After ETP is %s", w->GetName());
            break;
        }
        previous = i;
        dt = time - w->GetEta();
        v = w->GetTgtVtas();
    }
    // No waypoint lies before the mid time, so there is nothing to project from.
    if (previous < 0)
        return false;
    CWayPoint* p = m_plan.At(previous);
    if (!p) {
        m_log.LogPrintf("   XXXX CRouteManager::ComputeEpt->Invalid Waypoint returned for index %d", previous);
        return false;
    }
    m_log.LogPrintf("  CRouteManager::ComputeEpt->Slot before ETP is %s", p->GetName());
    const double offset = v * dt;
    const LonLatPosition start{p->GetLongitude(), p->GetLatitude(), 0.0};
    LonLatPosition position{};
    const double course = NormaliseAngle360(p->GetCourse());
    if (!DestinationPoint(&start, course, p->LimitToSpeedWindow(offset), &position)) {
        m_log.LogPrintf("   XXXX CRouteManager::ComputeEpt->Could not compute a position to insert ETP for offset %f",
                        offset);
        return false;
    }
    m_log.LogPrintf("  CRouteManager::ComputeEpt->ETP is Lat %9.6f Long %9.6f ", position.latitude, position.longitude);
    m_etp.Latitude = position.latitude;
    m_etp.Longitude = position.longitude;
    PseudoWaypointPlacement placement;
    // Inserting directly behind the previous waypoint leaves that waypoint's own slot unchanged.
    placement.Slot = previous + 1;
    placement.Latitude = position.latitude;
    placement.Longitude = position.longitude;
    placement.Altitude = p->GetAltAtWpt();
    placement.Course = course;
    placement.TrueAirspeed = p->GetTgtVtas();
    m_pseudo.InsertPesudoWaypint("(ETP)", ETP_WAYPOINT, placement);
    CWayPoint* etp = m_plan.GetWayPoint(placement.Slot);
    if (!etp) {
        m_log.LogPrintf("XXXX CRouteManager::ComputeEpt->Unable to set ETP waypoint Alt at %d", placement.Slot);
        return false;
    }
    // The new point lies on the leg leaving p, so it takes over p's step, target altitude, speed,
    // wind and phase.
    p->InheritStepTo(etp);
    p->InheritTgtAltTo(etp);
    p->InheritSpeedAndWindTo(etp);
    p->InheritPhaseTo(etp);
    etp->SetType(ETP_WAYPOINT);
    // The unique id is kept instead of the slot, so that RemoveEtp still finds the point after
    // other edits have moved it.
    m_etp.WaypointId = etp->GetUniqueId();
    m_etp.Exists = true;
    etp->WriteDebugLine();
    m_log.WriteLogLine("---- CRouteManager::ComputeEpt-> ETP Computation Ended ----");
    m_log.WriteLogLine("  ");
    return true;
}

// LonLatPosition takes the longitude first. The stored ETP coordinates are used without asking
// whether an ETP exists.
LonLatPosition RouteEquiTimePoint::EtpOrPresentPosition(bool fromEtp) const
{
    return fromEtp ? LonLatPosition{m_etp.Longitude, m_etp.Latitude, 0.0} : m_plan.PresentPositionOf();
}

void RouteEquiTimePoint::ComputeReferenceCourse(int i, bool fromEtp)
{
    if (!ValidIndex(i))
        return;
    EtpReferenceRecord& ref = m_etp.Ref[i];
    if (!ref.Set) {
        // A course of -1 marks a reference that is not set, as no real course is negative.
        ref.CourseFromPpos = -1.0;
        return;
    }
    const LonLatPosition from = EtpOrPresentPosition(fromEtp);
    const LonLatPosition to{ref.Longitude, ref.Latitude, 0.0};
    const double course = CourseBetween(&from, &to) * kDegreesPerRadian;
    (fromEtp ? ref.CourseFromEtp : ref.CourseFromPpos) = course;
}

void RouteEquiTimePoint::ComputeReferenceDistance(int i, bool fromEtp)
{
    if (!ValidIndex(i))
        return;
    EtpReferenceRecord& ref = m_etp.Ref[i];
    if (!ref.Set) {
        ref.DistanceFromPpos = -1.0;
        return;
    }
    const LonLatPosition from = EtpOrPresentPosition(fromEtp);
    const LonLatPosition to{ref.Longitude, ref.Latitude, 0.0};
    (fromEtp ? ref.DistanceFromEtp : ref.DistanceFromPpos) = GreatCircleDistance(&from, &to);
}

// Relies on ComputeReferenceDistance having run with the same fromEtp. From the ETP the result is
// a clock time, from the present position a duration: a distance of 90000 at 225 gives 400 s,
// stored as 400 in TimeToGo, or as 36400 in TimeFromEtp at clock time 36000.
void RouteEquiTimePoint::ComputeReferenceTime(int i, bool fromEtp)
{
    if (!ValidIndex(i) || !m_plan.Shared())
        return;
    EtpReferenceRecord& ref = m_etp.Ref[i];
    if (!ref.Set) {
        ref.Eta = 0;
        return;
    }
    const double gs = m_plan.Shared()->FmsInputs.GroundSpeed;
    const double distance = fromEtp ? ref.DistanceFromEtp : ref.DistanceFromPpos;
    // The threshold avoids dividing by zero on the ground; the flying time then counts as 0.
    const double t = gs > kMinGroundSpeed ? distance / gs : 0.0;
    if (fromEtp)
        ref.TimeFromEtp = static_cast<int>(t + m_plan.Shared()->FmsInputs.ClockTime);
    else
        ref.TimeToGo = static_cast<int>(t);
}

void RouteEquiTimePoint::ComputeEtpDistance()
{
    if (!m_etp.Exists) {
        m_etp.DistanceFromPpos = 0.0;
        return;
    }
    const LonLatPosition from = m_plan.PresentPositionOf();
    const LonLatPosition etp{m_etp.Longitude, m_etp.Latitude, 0.0};
    m_etp.DistanceFromPpos = GreatCircleDistance(&from, &etp);
}

// Uses the distance that ComputeEtpDistance stored, so that one has to run first. A flying time
// below 1 s, as when standing still, gives a TimeOver of 0 instead of the current clock time.
void RouteEquiTimePoint::ComputeEtpTime()
{
    if (!m_plan.Shared())
        return;
    if (!m_etp.Exists) {
        m_etp.DistanceFromPpos = 0.0;
        return;
    }
    const double gs = m_plan.Shared()->FmsInputs.GroundSpeed;
    const double t = gs > kMinGroundSpeed ? m_etp.DistanceFromPpos / gs : 0.0;
    m_etp.TimeOver = t < 1.0 ? 0 : static_cast<int>(t + m_plan.Shared()->FmsInputs.ClockTime);
}

void RouteEquiTimePoint::ComputeEtpSpan()
{
    if (!m_etp.Ref[0].Set || !m_etp.Ref[1].Set)
        return;
    const LonLatPosition ppos = m_plan.PresentPositionOf();
    const LonLatPosition r0{m_etp.Ref[0].Longitude, m_etp.Ref[0].Latitude, 0.0};
    const LonLatPosition r1{m_etp.Ref[1].Longitude, m_etp.Ref[1].Latitude, 0.0};
    // The way to the first reference plus half the way between the two: 100 to the first and 600
    // between them give 400. This is a midpoint by distance, whereas ComputeEpt works by time.
    m_etp.Span = GreatCircleDistance(&ppos, &r0) + GreatCircleDistance(&r0, &r1) / 2.0;
}
