// Performance manager: the managed cruise speeds, the cruise pass between T/C and T/D and the VERT REV Mach segment.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

namespace {
// Works out the managed cruise speeds and writes them, with altitudes and any entered Mach
// segment, to the waypoints between the T/C and the T/D. ComputeCruiseSpeeds is the common source,
// and the methods that write speeds to waypoints call it first so that they use current values.
// The RTA offset persists between calls and is added to the economy Mach at each computation.
// DoCruisePredictions depends on the T/C and T/D being placed beforehand, and marks its points as
// cruise before the Mach is applied to them.
constexpr double kCostIndexMachSpread = 0.025; // between cost index 0 and 1000
constexpr double kLowestCruiseMach = 0.4;
constexpr double kHighestCruiseMach = 0.86; // both families
// These limits are in m/s, about 108 and 170, to match the CAS they bound.
constexpr double kLowestCruiseCas = 210.0 * kMetresPerSecondPerKnot;
constexpr double kHighestCruiseCas = 330.0 * kMetresPerSecondPerKnot;
constexpr double kRtaMachPerStep = 0.01;
} // namespace

void CPerformanceManager::ComputeCruiseSpeeds()
{
    if (!m_context.Shared())
        return;
    const double altitude = m_context.Shared()->CruiseAltitude;
    const double c = std::clamp(m_context.Shared()->CostIndex / 1000.0, 0.0, 1.0);
    // The table Mach is lowered as the cost index falls. At 200, c is 0.2 and 0.8 * 0.025 = 0.02
    // is taken off, so 0.82 becomes 0.80; at 1000 nothing is taken off.
    m_economyCruiseMach = m_context.GetWideBodyTables().CruiseMach(m_weights.GetZfw() + m_weights.GetKeptFuelOnBoard(),
                                                                   altitude * kFeetPerMetreReciprocal) -
                          (1.0 - c) * kCostIndexMachSpread;
    // The offset goes on the managed Mach only. The economy Mach stays free of it, so that points
    // beyond an RTA can return to the economy speed.
    m_managedCruiseMach = std::clamp(m_economyCruiseMach + m_cruiseRtaOffset, kLowestCruiseMach, kHighestCruiseMach);
    m_managedCruiseTas = m_atmosphere.MachToTas(m_managedCruiseMach, altitude);
    m_managedCruiseCas =
        std::clamp(m_atmosphere.ConvertSpeed(m_managedCruiseTas, altitude), kLowestCruiseCas, kHighestCruiseCas);
    PublishCruiseSpeeds();
    m_economyCruiseTas = m_atmosphere.MachToTas(m_economyCruiseMach, altitude);
}

// The cruise speeds of the shared record: TAS, Mach, CAS.
bool CPerformanceManager::PublishCruiseSpeeds()
{
    // While predictions are unavailable the record keeps the speeds it already holds.
    if (!m_context.Shared() || m_context.Shared()->PredictionsUnavailable)
        return false;
    m_context.Shared()->CruisePredictions[0] = m_managedCruiseTas;
    m_context.Shared()->CruisePredictions[1] = m_managedCruiseMach;
    m_context.Shared()->CruisePredictions[2] = m_managedCruiseCas;
    return true;
}

// Only the sign of the direction counts; the step sets the size, so a step of 2 changes the offset
// by 0.02 Mach. True means that the limit was already reached and the offset was left as it was.
// False also covers the unbound and reset cases.
bool CPerformanceManager::AdjustCruiseSpeedForRta(double direction, double step)
{
    if (!m_context.IsBound())
        return false;
    // ComputeCruiseSpeeds never gives a Mach below 0.4, so one under 0.1 means no speeds have been
    // computed yet. The reset drops the offset only; the waypoint speeds follow at a later
    // computation.
    if (std::fabs(direction) < 0.01 || m_managedCruiseMach < 0.1) {
        m_cruiseRtaOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0 && m_managedCruiseMach < m_context.GetMmoInUse())
        m_cruiseRtaOffset += step * kRtaMachPerStep;
    else if (direction <= 0.0 && m_managedCruiseMach > m_context.Shared()->GreenDotMach)
        m_cruiseRtaOffset -= step * kRtaMachPerStep;
    else
        atLimit = true;
    ComputeCruiseSpeeds();
    const int first = m_context.Route()->GetTopOfClimbSlot();
    const int last = m_context.Route()->GetTopOfDescentSlot();
    bool rtaPassed = false;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        wpt->SetTgtVtas(rtaPassed ? m_economyCruiseTas : m_managedCruiseTas);
        // Set after the speed is written, so the RTA waypoint itself still gets the managed speed.
        // With the RTA at slot 6, slots 5 and 6 take the managed TAS and slot 7 the economy TAS.
        if (wpt->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}

// A final cruise altitude of zero or less counts as not given, and the descent then starts from
// the latched cruise altitude.
void CPerformanceManager::UpdateFinalCruiseAltitude()
{
    if (!m_context.Shared())
        return;
    const double final = m_context.Shared()->FinalCruiseAltitude;
    m_descentStartAltitude = final > 0.0 ? final : m_context.GetLatchedCruiseAltitude();
}

void CPerformanceManager::DoCruisePredictions()
{
    if (!m_context.IsBound())
        return;
    const bool cruise = m_context.Phase() == ToUnderlying(FmgsPof::Cruise);
    // In the cruise phase the T/C has been deleted from the plan, so only the T/D is required
    // there.
    if (!m_topOfDescentPlaced || !(m_topOfClimbPlaced || cruise)) {
        m_log.WriteLogLine("CPerformanceManager::DoCruisePredictions -->TOC or TOD not set");
        return;
    }
    m_log.WriteLogLine("CPerformanceManager::DoCruisePredictions --> Re-doing Perf Calcs CRZ");
    ComputeCruiseSpeeds();
    const int first = cruise ? 1 : m_context.Route()->GetTopOfClimbSlot();
    const int last = m_context.Route()->GetTopOfDescentSlot();
    const double altitude = m_context.GetLatchedCruiseAltitude();
    // Remembers whether the point before had no step altitude, which marks where a step begins.
    // With 10000 m latched, a plain point, a step climb point to 11000 m and a following point
    // with that step get 10000, 10000 and 11000 m.
    bool noStep = false;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        wpt->SetPhase(POF_CRUISE);
        wpt->SetTgtVtas(m_managedCruiseTas);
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
            tod->SetTgtVtas(m_managedCruiseTas);
    // Has to follow the loop, because it clears the Mach of points whose phase is not yet cruise.
    ApplyCruiseMach();
}

void CPerformanceManager::ApplyCruiseMach()
{
    if (!m_context.IsBound())
        return;
    ComputeCruiseSpeeds();
    // As the pass: in cruise the TO waypoint in slot 1 keeps its values.
    const int first = m_context.Phase() == ToUnderlying(FmgsPof::Cruise) ? 1 : m_context.Route()->GetTopOfClimbSlot();
    const int last = m_context.Route()->GetTopOfDescentSlot();
    const double mach = m_context.Shared()->CruiseMachSegment.Mach;
    for (int k = first + 1; k < last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        if (wpt->GetPhase() != POF_CRUISE) {
            wpt->ClearTgtMach();
            continue;
        }
        wpt->SetTgtVtas(m_managedCruiseTas);
        // Refreshes the Mach only on points that already have one. The extent of the segment is
        // set by SetCruiseMachSegment.
        if (wpt->IsTgtMach())
            wpt->SetTgtMach(mach);
    }
}

void CPerformanceManager::ApplyVertRevMach()
{
    if (!m_context.Shared())
        return;
    const FmcCruiseMachEntry& e = m_context.Shared()->CruiseMachSegment;
    if (e.Entered[0] && e.Entered[1] && e.Entered[2]) {
        // One byte longer than the field and zero-filled, so a name that fills its whole field is
        // still terminated.
        char first[sizeof e.First + 1]{};
        char last[sizeof e.Last + 1]{};
        std::memcpy(first, e.First, sizeof e.First);
        std::memcpy(last, e.Last, sizeof e.Last);
        SetCruiseMachSegment(e.Mach, first, last);
    }
}

// The whole cruise first returns to the managed speed without a Mach, so a new segment replaces
// the old one. If either name is null or not found, that cleared state remains.
void CPerformanceManager::SetCruiseMachSegment(double mach, const char* first, const char* last)
{
    if (!m_context.IsBound())
        return;
    ComputeCruiseSpeeds();
    const int tc = m_context.Route()->GetTopOfClimbSlot();
    const int td = m_context.Route()->GetTopOfDescentSlot();
    for (int k = tc + 1; k < td; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CRUISE)
            continue;
        wpt->SetTgtVtas(m_managedCruiseTas);
        wpt->ClearTgtMach();
    }
    const int a = first ? m_context.Route()->FindWaypointByName(first) : -1;
    const int b = last ? m_context.Route()->FindWaypointByName(last) : -1;
    if (a < 0 || b < 0)
        return;
    // The two names may come in either order and both ends are included: slots 9 and 6 give 6 to
    // 9. Points outside the cruise are skipped.
    for (int k = std::min(a, b); k <= std::max(a, b); ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (wpt && wpt->GetPhase() == POF_CRUISE)
            wpt->SetTgtMach(mach);
    }
}

void CPerformanceManager::CheckCruiseConstraint(int slot)
{
    if (!m_context.IsBound() || m_context.Phase() != ToUnderlying(FmgsPof::Cruise))
        return;
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt)
        return;
    // In cruise a constraint marked as unable gets its former kind back.
    if (wpt->GetAltConstraintType() == CSTR_UNABLE)
        wpt->SetAltConstraintType(wpt->GetPrevAltConstraintType());
    // The index is not wrapped here; PerformanceUpdate returns it to zero once it reaches the
    // predicted count.
    m_context.SetPredictionWaypoint(m_context.GetPredictionWaypoint() + 1);
}
