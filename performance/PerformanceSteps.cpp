// Performance manager: step altitudes entered on the STEP ALTS page and the cruise waypoints that fly them.
#include <algorithm>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "performance/PerformanceManager.h"

namespace {
// Turns the step altitude entries into step waypoints on the route and marks the waypoints behind
// each step with its number and altitude. EnterStep inserts the point at a distance from a
// reference waypoint, then marks forward from the slot kept in m_stepSlot until the next step
// begins. Moving, renumbering and clearing find their waypoints again by that associated number,
// and the step point itself by the WaypointId in its entry. A waypoint that loses its step falls
// back to the altitude of the step before, or for step 0 to the cruise altitude.
constexpr double kClosestStep = 3703.2082701; // m, 2 NM: a step nearer its reference goes this far after it
constexpr int kLastStep = 3;

bool IsStepType(int type)
{
    return type == STEP_CLIMB_WAYPOINT || type == STEP_DESCENT_WAYPOINT;
}
} // namespace

bool CPerformanceManager::EnterGeographicStep(int step)
{
    if (!m_context.IsBound())
        return false;
    // An invalid number is refused here, whereas the methods that clamp with LimitInt would act on
    // the nearest valid step.
    if (step < 0 || step > kLastStep) {
        m_log.LogPrintf("CPerformanceManager::EnterGeographicStep -> Given Line >%d< invalid", step);
        return false;
    }
    const FmcStepEntry& entry = m_context.Shared()->Steps[step];
    double d = entry.Distance;
    if (d > -kClosestStep && d < kClosestStep)
        d = kClosestStep;
    CWayPoint* reference = m_context.Route()->AcquireWayPoint(entry.ReferenceId);
    if (!reference)
        return false;
    // A cumulative distance under 10 m means the reference has no usable distance, so no position
    // along the route can be derived from it.
    if (reference->GetCumulativeDistance() < 10.0) {
        m_log.LogPrintf("CPerformanceManager::EnterGeographicStep ->No distance value for %s", reference->GetName());
        return false;
    }
    // With the reference at 500 km and an entry of -88 km the step lies at 412 km. If the slot
    // found holds a waypoint at 400 km, the step is inserted with the remaining 12 km as its
    // offset.
    const double along = reference->GetCumulativeDistance() + d;
    const int slot = m_context.Route()->FindWaypointFromStart(along);
    if (slot < 1) {
        m_log.LogPrintf("CPerformanceManager::EnterGeographicStep -> No slot found for %f ", along);
        return false;
    }
    // Kept for EnterStep, which starts its marking from this slot once the insertion has
    // succeeded.
    m_stepSlot = slot;
    const CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt)
        return false;
    return m_context.Route()->InsertGeograqphicStep(step, entry.Climb, slot, along - wpt->GetCumulativeDistance(),
                                                    entry.Altitude);
}

void CPerformanceManager::EnterStep(int step)
{
    if (!EnterGeographicStep(step))
        return;
    AssociateStepWaypoints(m_stepSlot, step);
    m_stepChanged = true;
}

void CPerformanceManager::AssociateStepWaypoints(int slot, int step)
{
    if (!m_context.IsBound())
        return;
    const int k = LimitInt(0, step, kLastStep);
    const double altitude = m_context.Shared()->Steps[k].Altitude;
    const int n = m_context.Route()->GetNumberOfWayPoints();
    // After EnterStep, slot is the waypoint before the step and slot + 1 the step itself. With
    // slot 5, the step at 6 is passed over, 7 and 8 are marked, and another step at 9 ends the
    // walk.
    for (int i = slot + 1; i < n; ++i) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (!wpt)
            continue;
        if (IsStepType(wpt->GetType())) {
            // The next step begins here.
            if (i > slot + 1)
                break;
            continue;
        }
        wpt->SetAssociatedId(k, altitude);
    }
    UpdateFinalCruiseAltitude();
}

// For a step whose point is already on the route: nothing is inserted, only the waypoints after it
// are marked again with the altitude now in the entry.
void CPerformanceManager::ReassociateStep(int step)
{
    if (!m_context.IsBound())
        return;
    const int k = LimitInt(0, step, kLastStep);
    AssociateStepWaypoints(m_context.Route()->GetWayPointSlot(m_context.Shared()->Steps[k].WaypointId), k);
    m_stepChanged = true;
}

void CPerformanceManager::MoveGeographicStep(int step)
{
    if (!m_context.IsBound())
        return;
    const int k = LimitInt(0, step, kLastStep);
    // The old point goes first, so that the route never holds two for one step. If the new entry
    // is then refused, the step has no point on the route.
    m_context.Route()->DeleteThisWayPoint(m_context.Shared()->Steps[k].WaypointId);
    if (!EnterGeographicStep(k))
        return;
    // Looked up afresh, because the deletion and the insertion have shifted the slots.
    const int s = m_context.Route()->GetWayPointSlot(m_context.Shared()->Steps[k].WaypointId);
    const double altitude = m_context.Shared()->Steps[k].Altitude;
    const int n = m_context.Route()->GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        // A step moved further along leaves waypoints before it that still carry its number.
        // CancelStep puts these back to the altitude flown before the step.
        if (i <= s) {
            if (wpt->GetAssociatedId() == k)
                CancelStep(k, wpt);
            continue;
        }
        if (IsStepType(wpt->GetType()) && i > s + 1)
            break;
        wpt->SetAssociatedId(k, altitude);
    }
}

void CPerformanceManager::RenumberStep(int newStep, int oldStep)
{
    if (!m_context.IsBound())
        return;
    const int to = LimitInt(0, newStep, kLastStep);
    const int from = LimitInt(0, oldStep, kLastStep);
    // The altitude is read from the new number's entry, so the entry must already have been moved
    // there when this is called.
    const double altitude = m_context.Shared()->Steps[to].Altitude;
    const int n = m_context.Route()->GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (wpt && wpt->GetAssociatedId() == from)
            wpt->SetAssociatedId(to, altitude);
    }
}

void CPerformanceManager::CancelStep(int step, CWayPoint* wpt)
{
    if (!wpt || !m_context.IsBound())
        return;
    if (step >= 1) {
        // Step 2 falls back to the altitude of entry 1. The limit keeps the index inside the
        // table: any step above 3 reads entry 3.
        const double altitude = m_context.Shared()->Steps[std::min(step, kLastStep + 1) - 1].Altitude;
        wpt->SetAssociatedId(step, altitude);
        m_log.LogPrintf("CPerformanceManager::CancelStep->Reseting Tgt Alt for %s to %f", wpt->GetName(), altitude);
        return;
    }
    // No step comes before step 0, so the association is dropped altogether.
    wpt->ClearAssociatedId();
    m_log.LogPrintf("CPerformanceManager::CancelStep->Reseting Tgt Alt for %s to Crz FL %f", wpt->GetName(),
                    m_context.Shared()->ReportCruiseAltitude);
}

void CPerformanceManager::ClearStep(int step, double altitude, bool failed)
{
    if (!m_context.IsBound())
        return;
    const int k = LimitInt(0, step, kLastStep);
    m_log.LogPrintf("CPerformanceManager::ClearStep-> Clearing Step Alt %d", step);
    // Clearing step 2 resets to the altitude of entry 1. For step 0 this value is replaced below
    // by the altitude passed in, or by the latched cruise altitude if that is under 1 m.
    double reset = m_context.Shared()->Steps[std::max(k - 1, 0)].Altitude;
    if (k == 0)
        reset = altitude >= 1.0 ? altitude : m_context.GetLatchedCruiseAltitude();
    const int n = m_context.Route()->GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (!wpt || wpt->GetAssociatedId() != k)
            continue;
        if (k >= 1) {
            // The number stays and only the altitude changes, so the waypoint can still be found
            // under this step.
            wpt->SetAssociatedId(k, reset);
            m_log.LogPrintf("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to %f", wpt->GetName(), reset);
        } else if (!failed) {
            wpt->ClearAssociatedId();
            m_log.LogPrintf("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to Crz FL %f", wpt->GetName(),
                            reset);
        } else {
            wpt->ReleaseStep(k, reset);
            m_log.LogPrintf("CPerformanceManager::ClearStep->Reseting Tgt Alt for %s to Crz FL %f (failed Step)",
                            wpt->GetName(), reset);
        }
    }
    // Done after the walk, since a deletion inside it would shift the slots while n stays fixed. A
    // failed step keeps its point on the route.
    if (!failed)
        m_context.Route()->DeleteThisWayPoint(m_context.Shared()->Steps[k].WaypointId);
    // The following step is now reached at the reset altitude, so its point takes that as target,
    // predicted and actual waypoint altitude. Step 3 has no successor.
    if (k < kLastStep) {
        if (CWayPoint* next = m_context.Route()->AcquireWayPoint(m_context.Shared()->Steps[k + 1].WaypointId)) {
            next->SetTgtAlt(reset, POF_CRUISE);
            next->SetPredAlt(reset);
            next->SetAltAtWpt(reset);
        }
    }
}

// Clears a step as not failed, so its point leaves the route too. The reported cruise altitude
// matters only for step 0.
void CPerformanceManager::ClearStepEntry(int step)
{
    if (m_context.Shared())
        ClearStep(step, m_context.Shared()->ReportCruiseAltitude, false);
}
