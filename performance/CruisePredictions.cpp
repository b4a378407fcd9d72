// The cruise pass between T/C and T/D and the VERT REV Mach segment.
#include "performance/CruisePredictions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/ClimbPredictions.h"
#include "performance/CruiseSpeeds.h"
#include "performance/DescentPredictions.h"
#include "performance/PerformanceContext.h"

CruisePredictions::CruisePredictions(PerformanceContext& context, CruiseSpeeds& cruiseSpeeds, ClimbPredictions& climb,
                                     DescentPredictions& descent)
    : m_context(context), m_cruiseSpeeds(cruiseSpeeds), m_climb(climb), m_descent(descent), m_log(context.Log())
{}

void CruisePredictions::DoCruisePredictions()
{
    if (!m_context.IsBound())
        return;
    const bool cruise = m_context.Phase() == ToUnderlying(FmgsPof::Cruise);
    const bool toTheGap = cruise && m_descent.IsWalkCutAtDiscontinuity();
    if (!(m_descent.IsTopOfDescentPlaced() || toTheGap) || !(m_climb.IsTopOfClimbPlaced() || cruise)) {
        m_log.WriteLogLine("CPerformanceManager::DoCruisePredictions -->TOC or TOD not set");
        return;
    }
    m_log.WriteLogLine("CPerformanceManager::DoCruisePredictions --> Re-doing Perf Calcs CRZ");
    m_cruiseSpeeds.ComputeCruiseSpeeds();
    const int first = cruise ? 1 : m_context.Route()->GetTopOfClimbSlot();
    const int last = CruiseEndSlot();
    const double altitude = m_context.GetLatchedCruiseAltitude();
    bool noStep = false;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        wpt->SetPhase(POF_CRUISE);
        wpt->SetTgtVtas(m_cruiseSpeeds.GetManagedCruiseTas());
        if (!wpt->HasStepAltitude()) {
            noStep = true;
            m_context.SetPredictedAltitude(wpt, altitude);
            wpt->SetAltAtWpt(altitude);
            continue;
        }
        const double step = wpt->GetStepAltitude();
        m_context.SetPredictedAltitude(wpt, step);
        if (!noStep) {
            wpt->SetAltAtWpt(step);
        } else if (wpt->GetType() == STEP_CLIMB_WAYPOINT || wpt->GetType() == STEP_DESCENT_WAYPOINT) {
            // The step point itself is still flown at the level before the step.
            m_context.SetPredictedAltitude(wpt, altitude);
            wpt->SetAltAtWpt(altitude);
        }
        noStep = false;
    }
    // The T/D ends the cruise: the guidance flies the leg into it at its
    // target, so it takes the cruise speed, not the descent speed after it.
    if (last > first)
        if (CWayPoint* tod = m_context.Route()->GetWayPoint(last); tod && tod->GetType() == TOD_WAYPOINT)
            tod->SetTgtVtas(m_cruiseSpeeds.GetManagedCruiseTas());
    ApplyCruiseMach();
}

// The cruise ends at the T/D; in the cruise without one, where the descent
// walk ended at a gap in the plan (a new destination not yet joined to the
// route): the points before the gap are flown in the cruise. Before the
// cruise the climb pass gives the points their speeds; the plan is still
// being built.
int CruisePredictions::CruiseEndSlot()
{
    const int tod = m_context.Route()->GetTopOfDescentSlot();
    if (tod > 0 || m_context.Phase() != ToUnderlying(FmgsPof::Cruise) || !m_descent.IsWalkCutAtDiscontinuity())
        return tod;
    return m_context.GetPredictedWaypointCount();
}

void CruisePredictions::ApplyCruiseMach()
{
    if (!m_context.IsBound())
        return;
    m_cruiseSpeeds.ComputeCruiseSpeeds();
    // As the pass: in cruise the TO waypoint in slot 1 keeps its values.
    const int first = m_context.Phase() == ToUnderlying(FmgsPof::Cruise) ? 1 : m_context.Route()->GetTopOfClimbSlot();
    const int last = CruiseEndSlot();
    const double mach = m_context.Shared()->CruiseMachSegment.Mach;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        if (wpt->GetPhase() != POF_CRUISE) {
            wpt->ClearTgtMach();
            continue;
        }
        wpt->SetTgtVtas(m_cruiseSpeeds.GetManagedCruiseTas());
        if (wpt->IsTgtMach())
            wpt->SetTgtMach(mach);
    }
}

void CruisePredictions::ApplyVertRevMach()
{
    if (!m_context.Shared())
        return;
    const FmcCruiseMachEntry& e = m_context.Shared()->CruiseMachSegment;
    if (e.Entered[0] && e.Entered[1] && e.Entered[2]) {
        char first[sizeof e.First + 1]{};
        char last[sizeof e.Last + 1]{};
        std::memcpy(first, e.First, sizeof e.First);
        std::memcpy(last, e.Last, sizeof e.Last);
        SetCruiseMachSegment(e.Mach, first, last);
    }
}

void CruisePredictions::SetCruiseMachSegment(double mach, const char* first, const char* last)
{
    if (!m_context.IsBound())
        return;
    m_cruiseSpeeds.ComputeCruiseSpeeds();
    const int tc = m_context.Route()->GetTopOfClimbSlot();
    const int td = m_context.Route()->GetTopOfDescentSlot();
    for (int k = tc + 1; k < td; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        wpt->SetTgtVtas(m_cruiseSpeeds.GetManagedCruiseTas());
        wpt->ClearTgtMach();
    }
    const int a = first ? m_context.Route()->FindWaypointByName(first) : -1;
    const int b = last ? m_context.Route()->FindWaypointByName(last) : -1;
    if (a < 0 || b < 0)
        return;
    for (int k = std::min(a, b); k <= std::max(a, b); ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (wpt && wpt->GetPhase() == POF_CRUISE)
            wpt->SetTgtMach(mach);
    }
}

void CruisePredictions::CheckCruiseConstraint(int slot)
{
    if (!m_context.IsBound() || m_context.Phase() != ToUnderlying(FmgsPof::Cruise))
        return;
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt)
        return;
    if (wpt->GetAltConstraintType() == CSTR_UNABLE)
        wpt->SetAltConstraintType(wpt->GetPrevAltConstraintType());
    m_context.SetPredictionWaypoint(m_context.GetPredictionWaypoint() + 1);
}
