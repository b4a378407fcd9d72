// Sequencing of the TO waypoint, the flight report and hold entry.
#include "flightplan/RouteSequencer.h"

#include <cmath>
#include <cstring>
#include <string>

#include "flightplan/RouteEditor.h"
#include "flightplan/RouteEquiTimePoint.h"
#include "flightplan/RouteHolds.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/RouteSteps.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

constexpr double kTenKnots = 5.144456333854638;
constexpr double kCallStep = 0.1; // s per judgement, whatever the frame rate
constexpr int kHoldExitNow = 0;   // the hold flag the hold guidance raises to leave the hold

bool IsHoldOrDecel(int type)
{
    return type == DECCEL_WAYPOINT || type == HOLD_WAYPOINT || type == HOLD_FIX_WAYPOINT;
}

// The points the predictions place along a leg, where the flight changes:
// the top of climb or descent, a step, a speed limit, a deceleration.
bool IsPlacedAlongTheLeg(int type)
{
    return type == TOD_WAYPOINT || type == TOC_WAYPOINT || type == STEP_CLIMB_WAYPOINT ||
           type == STEP_DESCENT_WAYPOINT || type == DES_DECCEL_WAYPOINT || type == CLB_ACCELL_WAYPOINT ||
           type == ILS_DECEL_WAYPOINT || type == DECCEL_WAYPOINT;
}

std::string Line(char c, int n)
{
    return std::string(static_cast<size_t>(n), c);
}
} // namespace

RouteSequencer::RouteSequencer(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteEquiTimePoint& etp,
                               RouteHolds& holds, RouteSteps& steps)
    : m_plan(plan), m_editor(editor), m_legs(legs), m_etp(etp), m_holds(holds), m_steps(steps), m_log(plan.Log())
{}

void RouteSequencer::Reset()
{
    m_sequenceDelay = -10;
    m_exitingHold = false;
    m_closureLastDistance = m_closureRate = 0.0;
    m_movingAwayTimer = 0.0;
    m_previousFromCumulative = 0.0;
    m_joinedToId = -1;
}

void RouteSequencer::SetSequenceDelay(int calls)
{
    m_sequenceDelay = calls;
}

double RouteSequencer::UpdateClosureRate(bool reset, double distance, double step)
{
    if (reset)
        m_closureLastDistance = distance;
    m_closureRate = (m_closureLastDistance - distance) / step;
    m_closureLastDistance = distance;
    return m_closureRate;
}

bool RouteSequencer::AtNextWaypoint()
{
    --m_sequenceDelay;
    if (m_sequenceDelay > 0)
        return false;
    if (m_sequenceDelay == 0)
        return true;
    if (!m_plan.Shared())
        return false;
    FmcSharedData& shared = *m_plan.Shared();
    const FmsInputBlock& in = shared.FmsInputs;
    const double distance = m_legs.GetDistanceToTo();
    if (in.OnGround || in.GroundSpeed < kTenKnots || in.PhaseOfFlight == ToUnderlying(FmgsPof::Undetermined) ||
        in.PhaseOfFlight == ToUnderlying(FmgsPof::Preflight) || m_plan.GetSequencingInhibit() > 0) {
        shared.NearTo = false;
        UpdateClosureRate(true, distance, kCallStep);
        return false;
    }
    if (m_plan.GetNumberOfWayPoints() == 0)
        return false;
    bool& exitNow = shared.HoldFlags[kHoldExitNow];
    if (shared.InHold) {
        if (exitNow) {
            m_exitingHold = true;
            shared.InHold = false;
            shared.HoldExitRequested = false;
            m_log.WriteLogLine(Line('+', 52).c_str());
            m_log.WriteLogLine("++++++++   Exit Hold at next crossing     ++++++++++");
            m_log.WriteLogLine(Line('+', 52).c_str());
            m_log.WriteLogLine("CRouteManager::AtNextWaypoint->Cosumming Hold ");
            ConsumeWaypoint();
            return true;
        }
        shared.NearTo = false;
        return false;
    }
    if (!m_plan.GetFromWaypoint() || !m_plan.GetToWaypoint())
        return false;
    const int toType = m_plan.GetToWaypoint()->GetType();
    double d = 0.0;
    if (IsHoldOrDecel(toType))
        d = 2000.0;
    else if (m_exitingHold)
        d = 2200.0;
    else
        d = m_plan.GetFromWaypoint()->GetTurnDistance();
    if (d < 1100.0)
        d = 1100.0;
    const bool near = std::fabs(distance - d) < 5000.0;
    shared.NearTo = near;
    const double rate = UpdateClosureRate(false, distance, kCallStep);
    // A point the predictions place on the leg after the waypoint just
    // sequenced is passed on that leg, where the descent, a speed or the
    // approach begins. Turning onto a leg that reverses the track, the
    // aircraft first flies away from the points at its start, and may lie
    // beyond some of them while its track is still turned away: a growing
    // distance counts only once the leg is joined (the aircraft closing on
    // the point, flying along the leg), a point behind the aircraft only
    // while it flies along the leg. A waypoint of the route there is passed
    // as before, the turn cut short.
    const bool along = TrackAlongTheLeg();
    const int toId = m_plan.GetToWaypoint()->GetUniqueId();
    if (along && rate > 0.0)
        m_joinedToId = toId;
    const bool joined = toId != m_plan.GetToIdAtSequencing() || !IsPlacedAlongTheLeg(toType) || toId == m_joinedToId;
    bool movingAway = false;
    if (near) {
        movingAway = ConfirmTimer(rate < 0.0 && joined, 3.0, m_movingAwayTimer, kCallStep);
    } else {
        UpdateClosureRate(true, distance, kCallStep);
        m_movingAwayTimer = 0.0;
    }
    bool sequence = distance < d || movingAway || ((joined || along) && PassedAbeam());
    if (m_plan.GetToWaypoint()->HasTurnDirection() || m_plan.GetToWaypoint()->IsAltCtlWaypoint())
        sequence = false;
    if (!sequence)
        return false;
    if (movingAway && distance >= d && IsHoldOrDecel(toType)) {
        m_log.WriteLogLine(Line('=', 59).c_str());
        m_log.WriteLogLine("== Waypoint sequenced with Going the Wrong Way flag set ===");
        m_log.WriteLogLine(Line('=', 59).c_str());
    }
    if ((toType == HOLD_WAYPOINT || toType == DATABASE_HOLD_WYPT) && !exitNow) {
        shared.InHold = true;
        m_log.WriteLogLine(Line('+', 52).c_str());
        m_log.WriteLogLine("++++++++      Entering a Holding Patern   ++++++++++");
        m_log.WriteLogLine(Line('+', 52).c_str());
        if (!m_holds.StartHold(m_plan.GetToWaypoint()))
            exitNow = true;
        m_plan.GetToWaypoint()->SetHoldPending();
    }
    bool result = false;
    if (m_plan.GetNumberOfWayPoints() > 0 && !shared.InHold) {
        m_log.LogPrintf("CRouteManager::AtNextWaypoint->We are now at NextWaypoint %s",
                        m_plan.GetToWaypoint()->GetName());
        ConsumeWaypoint();
        if (m_exitingHold)
            m_log.WriteLogLine("CRouteManager::AtNextWaypoint-> IsExitingHold is True");
        result = true;
        m_exitingHold = false;
    }
    if (m_plan.GetToWaypoint()) {
        const int t = m_plan.GetToWaypoint()->GetType();
        if (t == MAPP_WAYPOINT || t == MAPP_HOLD_WAYPOINT || t == MAPP_FIX_WAYPOINT)
            ActivateMissedApproach();
    }
    return result;
}

// The TO lies behind the aircraft, seen along the leg into it: overflown, or
// passed abeam further off than the turn distance and the moving-away band
// reach (after a reversal turn, or a point moved behind the aircraft). Left
// in the plan, it would turn the aircraft back, or the steering would fly on
// along the old leg away from the route.
bool RouteSequencer::PassedAbeam() const
{
    constexpr double kShortestLeg = 100.0; // m: a shorter leg has no direction to judge by
    const LonLatPosition from{m_plan.GetFromWaypoint()->GetLongitude(), m_plan.GetFromWaypoint()->GetLatitude(), 0.0};
    const LonLatPosition to{m_plan.GetToWaypoint()->GetLongitude(), m_plan.GetToWaypoint()->GetLatitude(), 0.0};
    if (GreatCircleDistance(&from, &to) < kShortestLeg)
        return false;
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    // The leg's course where it ends, and the bearing from the aircraft to its end.
    const double legCourse = GreatCircleBetween(&to, &from, 1) * kDegreesPerRadian + 180.0;
    const double bearing = GreatCircleBetween(&aircraft, &to, 1) * kDegreesPerRadian;
    return std::fabs(NormaliseAngle180(bearing - legCourse)) > 90.0;
}

bool RouteSequencer::TrackAlongTheLeg() const
{
    constexpr double kShortestLeg = 100.0; // m: a shorter leg has no direction to judge by
    const FmsIrsInput* irs = nullptr;
    for (const FmsIrsInput& unit : m_plan.Shared()->FmsInputs.Irs)
        if (unit.TrackValid && !irs)
            irs = &unit;
    const LonLatPosition from{m_plan.GetFromWaypoint()->GetLongitude(), m_plan.GetFromWaypoint()->GetLatitude(), 0.0};
    const LonLatPosition to{m_plan.GetToWaypoint()->GetLongitude(), m_plan.GetToWaypoint()->GetLatitude(), 0.0};
    if (!irs || GreatCircleDistance(&from, &to) < kShortestLeg)
        return true;
    const double course = GreatCircleBetween(&from, &to, 1) * kDegreesPerRadian;
    return std::fabs(NormaliseAngle180(irs->Track - course)) <= 90.0;
}

void RouteSequencer::ConsumeWaypoint()
{
    CWayPoint* w = m_plan.GetToWaypoint();
    if (!w || !m_plan.Shared())
        return;
    FmcSharedData& shared = *m_plan.Shared();
    const FmsInputBlock& in = shared.FmsInputs;
    m_log.WriteLogLine(Line('=', 96).c_str());
    m_log.LogPrintf("CRouteManager::ConsumeWaypoint->Sequencing %s, ID=%d of type %s", w->GetName(), w->GetUniqueId(),
                    w->GetTypeText());
    m_log.LogPrintf("Estimated Alt % 8.1f Actual Alt % 8.1f", w->GetAltAtWpt() * kFeetPerMetre,
                    static_cast<double>(in.Altitude) * kFeetPerMetre);
    w->SetSequenced(true);
    m_log.WriteLogLine(Line('=', 96).c_str());

    // The flight report: one record per passage; the last record takes every
    // passage once the table is full.
    shared.ReportCruiseAltitude = w->GetPhase() == POF_CRUISE ? w->GetTgtAlt() : shared.CruiseAltitude;
    m_previousFromCumulative = w->GetCumulativeDistance();
    const int t = LimitInt(0, shared.ReportCount, kFmcRouteSlots - 1);
    FmcReportEntry& entry = shared.ReportEntries[t];
    CopyText(entry.Name, w->GetName(), sizeof entry.Name);
    entry.Time = in.ClockTime;
    entry.Altitude = in.Altitude;
    entry.Fuel = shared.FuelOnBoard;
    entry.WindSpeed = in.WindSpeed;
    entry.WindDirection = in.WindDirection;
    // The wind direction is where it blows to: along the leg it is a tail wind.
    entry.AlongTrackWind = in.WindSpeed * std::cos((in.WindDirection - w->GetLegCourse()) * kRadiansPerDegree);
    entry.TrueAirspeed = in.TrueAirspeed;
    entry.Temperature = in.OutsideAirTemperature;
    entry.Course = w->GetLegCourse();
    entry.Distance = w->GetCumulativeDistance();
    if (t < kFmcRouteSlots - 1)
        shared.ReportCount = t + 1;

    m_etp.CheckReferencePassed(w->GetUniqueId());
    if (m_plan.GetNumberOfWayPoints() > 0)
        m_editor.CutBetween(1, 0);
    m_plan.RefreshToFrom();
    if (std::strstr(w->GetName(), "(LOC)")) {
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing LOC waypoint");
        shared.SequencedLoc = true;
    }
    CWayPoint* next = m_plan.GetWayPoint(1);
    if (!next)
        return;
    const int nextType = next->GetType();
    if (nextType == HOLD_WAYPOINT || nextType == TEMP_HOLD_WAYPOINT || nextType == DATABASE_HOLD_WYPT ||
        nextType == MAPP_HOLD_WAYPOINT) {
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Next Waypoint is a Hold");
        next->SetHoldState(1);
    }
    m_plan.SetToIdAtSequencing(next->GetUniqueId());

    switch (w->GetType()) {
    case HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing HOLD WAYPOINT");
        shared.HoldExitRequested = false;
        shared.HoldFlags[kHoldExitNow] = false;
        break;
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing  A temporary Waypoint");
        w->SetType(STANDARD_WAYPOINT);
        break;
    case END_RWY_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing END_RWY_WAYPOINT");
        shared.SequencedEndRunway = true;
        break;
    case TOD_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing TOD WAYPOINT");
        shared.SequencedTod = true;
        break;
    case ILS_INCPT_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing ILS_INCPT_WAYPOINT");
        shared.SequencedLoc = true;
        break;
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing a STEP ALT");
        m_steps.CheckSequencedStep(w);
        break;
    case ETP_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing ETP WAYPOINT");
        m_etp.ClearEtpReferences();
        break;
    case ILS_DECEL_WAYPOINT:
        m_log.WriteLogLine("CRouteManager::ConsumeWaypoint->Sequencing  ILS DECEL WAYPOINT");
        shared.SequencedIlsDecel = true;
        break;
    default: break;
    }
    w->ClearRtaFlag();
    ArmSequencePerfUpdate();
}

void RouteSequencer::ArmSequencePerfUpdate()
{
    if (!m_plan.Shared())
        return;
    m_plan.Shared()->SequencePredArmed = true;
    m_plan.Shared()->SequencePredCounter = 0;
    m_plan.Shared()->SequencePredRequest = false;
}

void RouteSequencer::ClearSequencePerfUpdate()
{
    if (!m_plan.Shared())
        return;
    m_plan.Shared()->SequencePredArmed = false;
    m_plan.Shared()->SequencePredCounter = 0;
    m_plan.Shared()->SequencePredRequest = false;
}

bool RouteSequencer::IsSequencePerfUpdateRequested() const
{
    return m_plan.Shared() && m_plan.Shared()->SequencePredRequest;
}

void RouteSequencer::CheckSequencePerfUpdate(double distanceToTo)
{
    if (!m_plan.Shared() || !m_plan.Shared()->SequencePredArmed)
        return;
    FmcSharedData& shared = *m_plan.Shared();
    ++shared.SequencePredCounter;
    if (shared.SequencePredCounter <= 200 || distanceToTo <= 10000.0 || shared.AtNextWaypoint)
        return;
    if (!m_plan.GetToWaypoint()) {
        m_log.WriteLogLine("CRouteManager::CheckSequencePerfUpdate->Null To waypoint Pointer");
        shared.SequencePredRequest = false;
    } else if (!m_plan.GetFromWaypoint()) {
        m_log.WriteLogLine("CRouteManager::CheckSequencePerfUpdate->Null From waypoint Pointer");
        shared.SequencePredRequest = false;
    } else {
        shared.SequencePredRequest =
            !m_plan.GetToWaypoint()->IsPerfPseudoType() && !m_plan.GetFromWaypoint()->IsPerfPseudoType();
    }
}

void RouteSequencer::DeleteAltCtlWaypoint()
{
    if (!m_plan.GetToWaypoint() || !m_plan.GetToWaypoint()->IsAltCtlWaypoint() || !m_plan.Shared())
        return;
    if (m_plan.Shared()->FmsInputs.StandardAltitude > m_plan.GetToWaypoint()->GetLegAltitude())
        ConsumeWaypoint();
    m_plan.SetRouteChange("DeleteAltCtlWaypoint", false);
    m_log.LogPrintf("WaypointIndex now at %d", m_plan.Count());
}

void RouteSequencer::DeleteTurnCtlWaypoint()
{
    if (!m_plan.GetToWaypoint() || !m_plan.GetToWaypoint()->HasTurnDirection())
        return;
    ConsumeWaypoint();
    m_plan.SetRouteChange("DeleteTurnCtlWaypoint", false);
    m_log.LogPrintf("WaypointIndex now at %d", m_plan.Count());
}

void RouteSequencer::ActivateMissedApproach()
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        CWayPoint* w = m_plan.At(i);
        if (!w)
            continue;
        const int t = w->GetType();
        if (t == MAPP_WAYPOINT || t == MAPP_FIX_WAYPOINT)
            w->SetType(STAR_WAYPOINT);
        else if (t == MAPP_HOLD_WAYPOINT)
            w->SetType(DATABASE_HOLD_WYPT);
    }
    m_legs.UpdateAllWayPoints();
}
