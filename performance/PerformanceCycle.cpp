// The performance manager's update cycle: nine slots of checks and the decision to redo the predictions.
#include "performance/PerformanceCycle.h"

#include "performance/ClimbPredictions.h"
#include "performance/CruisePredictions.h"
#include "performance/DescentMonitor.h"
#include "performance/DescentPredictions.h"
#include "performance/FuelPredictions.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceSpeeds.h"
#include "performance/PerformanceWeights.h"
#include "performance/PredictionWinds.h"
#include "performance/RtaControl.h"
#include "performance/StepAltitudes.h"
#include "performance/ThrustAltitudes.h"

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
constexpr double kFarTopOfDescent = 100.0 * kMetresPerNauticalMile; // m

constexpr int kHousekeepingWrap = 1000;
constexpr int kWindRefreshCall = 990;
constexpr int kPseudoWaypointCalls = 50;
constexpr int kMissingEntriesStatus = 5;
constexpr int kPredictionsDoneStatus = -1;
constexpr double kDefaultSpeedWithZfw = 170.0; // kt
constexpr double kDefaultSpeed = 210.0;        // kt

const char* RedoReasonText(int reason)
{
    switch (reason) {
    case kRedoRoute: return "Route change ........................";
    case kRedoCruiseAltitude: return "New Cruise altitude .................";
    case kRedoCostIndex: return "New Cost Index ......................";
    case kRedoWeight: return "New aircraft weight .................";
    case kRedoWind: return "New Wind value ..................... ";
    case kRedoSpeedLimit: return "Speed Limit change ................. ";
    case kRedoStep: return "Step Alt change .................... ";
    case kRedoHold: return "New Hold Cicuit .................... ";
    default: return "Dont know why I am re-doing prediuctions ";
    }
}

const char* PhaseText(int phase)
{
    switch (FromUnderlying<FmgsPof>(phase)) {
    case FmgsPof::Undetermined: return " POF ==> UNDETERMINED ";
    case FmgsPof::Preflight: return " POF ==> PREFLIGHT    ";
    case FmgsPof::TakeOff: return " POF ==> TAKEOFF      ";
    case FmgsPof::Climb: return " POF ==> CLIMB        ";
    case FmgsPof::Cruise: return " POF ==> CRUISE       ";
    case FmgsPof::Descent: return " POF ==> DESCENT      ";
    case FmgsPof::Approach: return " POF ==> APPROACH     ";
    case FmgsPof::GoAround: return " POF ==> GO_ARROUND   ";
    case FmgsPof::Done: return " POF ==> DONE         ";
    default: return " POF ==> Default      ";
    }
}
} // namespace

PerformanceCycle::PerformanceCycle(PerformanceContext& context, PerformanceWeights& weights,
                                   ThrustAltitudes& thrustAltitudes, PredictionWinds& winds, PerformanceSpeeds& speeds,
                                   FuelPredictions& fuel, ClimbPredictions& climb, DescentPredictions& descent,
                                   CruisePredictions& cruise, DescentMonitor& descentMonitor, StepAltitudes& steps,
                                   RtaControl& rtaControl)
    : m_context(context),
      m_weights(weights),
      m_thrustAltitudes(thrustAltitudes),
      m_winds(winds),
      m_speeds(speeds),
      m_fuel(fuel),
      m_climb(climb),
      m_descent(descent),
      m_cruise(cruise),
      m_descentMonitor(descentMonitor),
      m_steps(steps),
      m_rtaControl(rtaControl),
      m_log(context.Log())
{}

void PerformanceCycle::Start()
{
    ResetPredictions();
    m_housekeeping = 0;
    m_windLatch.Set(0).Accept();
    m_lastPhase = ToUnderlying(FmgsPof::Done);
    m_dataComplete = false;
    m_pseudoUpdateNow = false;
    m_pseudoUpdateArmed = false;
    m_callsSinceCalculation = 0;
    m_latchedHoldCounter = 0;
    m_context.SetPredictionWaypoint(0);
}

bool PerformanceCycle::DataGate() const
{
    const FmcSharedData& s = *m_context.Shared();
    return s.FromTo.Entered && s.CruiseLevelText.Entered && s.CostIndexEntered && s.ZfwEntered;
}

bool PerformanceCycle::RouteUpdateDone() const
{
    return m_context.Route()->IsHousekeepingFrame();
}

void PerformanceCycle::SetSlotDisabled(int slot, bool disabled)
{
    if (slot >= 0 && slot < kSlots)
        m_slotDisabled[slot] = disabled;
}

void PerformanceCycle::ResetPredictions()
{
    m_slot = 0;
    m_housekeeping = 0;
    m_latchedHoldCounter = 0;
    m_lastPhase = ToUnderlying(FmgsPof::Done);
    m_weights.ResetWeights();
    m_context.SetPredictionWaypoint(0);
    m_climb.ResetPlacement();
    m_speeds.SuppressDescentSpeedLimit(false);
    m_descent.ResetPlacement();
    m_dataComplete = false;
    m_restoring = false;
    for (bool& disabled : m_slotDisabled)
        disabled = false;
    if (!m_context.IsBound())
        return;
    m_speeds.ResetSpeedLimits();
    m_thrustAltitudes.ResetThrustAltitudes();
    FmcSharedData& s = *m_context.Shared();
    s.VappEntered = false;
    s.Zfw = 0.0;
    s.ZfwCg = 0.0;
    s.TakeOffWeight = 0.0;
    s.LandingWeight = 0.0;
    s.GrossWeight = 0.0;
    s.GrossWeightEntered = false;
    s.CentreOfGravity = 0.0;
    s.CentreOfGravityEntered = false;
}

void PerformanceCycle::PerformanceUpdate(const PerformanceUpdateRecord& record)
{
    ++m_updates;
    if (!m_context.IsBound())
        return;
    FmcSharedData& s = *m_context.Shared();
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());

    // A change of the managed vertical profile in climb or descent asks for new predictions.
    const bool profile = s.FmsInputs.ManagedProfile != 0;
    if (profile != m_latchedManagedProfile && (phase == FmgsPof::Climb || phase == FmgsPof::Descent))
        m_context.RequestUpdate();
    m_latchedManagedProfile = profile;
    // Reaching the cruise redoes the predictions: the T/C of the climb goes,
    // and the cruise targets run from the TO waypoint on.
    if (phase == FmgsPof::Cruise && m_lastPhase != ToUnderlying(FmgsPof::Cruise))
        m_context.RequestUpdate();
    // The T/D just become the TO waypoint, 100 NM or more ahead: sequenced
    // near the point before it, where a route change is not recomputed for,
    // it stays where the last plan change put it (a new destination's first
    // pass) for the quarter of an hour and more flown to it. Made again once,
    // it moves to where the path now begins.
    const CWayPoint* fromPoint = m_context.Route()->GetWayPoint(0);
    const int keptTod =
        m_descent.IsTopOfDescentOnActiveLeg() && fromPoint && fromPoint->GetNextLegDistance() >= kFarTopOfDescent
            ? m_context.Route()->GetUniqueIdAtSlot(1)
            : -1;
    if (keptTod >= 0 && keptTod != m_keptTodId)
        m_context.RequestUpdate();
    m_keptTodId = keptTod;

    if (m_context.RoutePerf()->RepositionFlag) {
        m_lastPhase = ToUnderlying(phase);
        return;
    }

    m_record = record;
    if (phase == FmgsPof::Descent || phase == FmgsPof::Approach)
        m_descentMonitor.FilterVerticalDeviation();
    else
        m_descentMonitor.ResetVerticalFilters();
    m_fuel.PlanFuel();
    m_thrustAltitudes.CheckThrustAltitudes(record.Altitude);

    // A route change is taken here even when the call ends below: a change
    // made while planning or near the TO waypoint is not recomputed for.
    const bool routeChange = m_context.Route()->TakeRouteChange();
    const bool gate = DataGate();
    // A plan just restored is made again near its TO waypoint all the same:
    // a lesson saved there waits, frozen, until CONTINUE.
    if (s.FuelPlanningActive || (s.NearTo && !m_restoring) || !RouteUpdateDone()) {
        // Near the TO waypoint the deviation is still measured: the pilot
        // flies the descent by it, and a held number misleads.
        if (s.NearTo && !s.FuelPlanningActive && RouteUpdateDone() &&
            (phase == FmgsPof::Descent || phase == FmgsPof::Approach))
            m_descentMonitor.MonitorDescentLeg();
        m_lastPhase = ToUnderlying(phase);
        return;
    }

    if (s.SequencePredRequest) {
        // Sequenced: the restored flight flies on as any other.
        m_restoring = false;
        s.SequencePredRequest = false;
        s.SequencePredArmed = false;
        s.SequencePredCounter = 0;
        m_fuel.UpdateFuelPredictions();
    }

    if (++m_slot >= kSlots) {
        m_slot = 0;
        if (++m_waypointCycle > m_context.GetPredictedWaypointCount())
            m_waypointCycle = 0;
    }
    if (++m_housekeeping > kHousekeepingWrap)
        m_housekeeping = 0;

    bool speedLimit = false;
    bool costIndex = false;
    bool weight = false;
    bool cruiseAltitude = false;
    bool hold = false;
    bool wind = false;
    if (!m_slotDisabled[m_slot]) {
        switch (m_slot) {
        case 0:
            speedLimit = m_speeds.CheckSpdLimits();
            costIndex = s.CostIndex != m_latchedCostIndex;
            m_latchedCostIndex = s.CostIndex;
            break;
        case 1:
            weight = m_weights.TakeWeightChanged();
            cruiseAltitude = s.CruiseAltitude != m_context.GetLatchedCruiseAltitude();
            m_context.SetLatchedCruiseAltitude(s.CruiseAltitude);
            break;
        case 2:
            m_context.RoutePerf()->DefaultSpeed =
                (s.ZfwEntered ? kDefaultSpeedWithZfw : kDefaultSpeed) * kMetresPerSecondPerKnot;
            m_descentMonitor.FindDescentIntercept();
            break;
        case 3:
            hold = s.HoldState != m_latchedHoldCounter;
            m_latchedHoldCounter = s.HoldState;
            m_weights.TakeFuelOnBoard();
            break;
        case 4:
            m_speeds.UpdateGreenDotSpeeds();
            if (gate) {
                m_rtaControl.UpdateRta();
                m_descent.FindDescentLevelOffPoint(s.FmsInputs.FcuAltitudeHundredsOfFeet);
            }
            break;
        case 5:
            if (m_windLatch.Set(s.WindState[0]).Changed()) {
                m_winds.CalculateAllWindValues();
                wind = true;
            } else if (m_housekeeping == kWindRefreshCall) {
                m_winds.CalculateAllWindValues();
            }
            break;
        case 6:
            if (phase == FmgsPof::Descent || phase == FmgsPof::Approach)
                m_descentMonitor.MonitorDescentLeg();
            else
                m_descentMonitor.SetDescentMonitorValid(false);
            break;
        case 7:
            m_fuel.ComputePlannedBlock();
            m_fuel.ComputeExtraFuel();
            if (gate) {
                m_fuel.UpdateFuelPlan();
                m_climb.FindClimbLevelOffPoint(s.FmsInputs.FcuAltitudeHundredsOfFeet);
            }
            break;
        case 8:
            // A (LIM) point the aircraft has passed in altitude goes.
            if (RouteUpdateDone())
                m_context.Route()->CheckSpeedLimitsPassed();
            break;
        default: break;
        }
    }

    const int predicted = m_context.GetPredictedWaypointCount();
    int waypoint = m_context.GetPredictionWaypoint() + 1;
    if (waypoint >= predicted || waypoint < 0)
        waypoint = 0;
    m_context.SetPredictionWaypoint(waypoint);
    if (phase == FmgsPof::Climb)
        m_climb.CheckClimbConstraint(waypoint);
    else if (phase == FmgsPof::Descent)
        m_descent.CheckDescentConstraint(waypoint);
    else
        m_cruise.CheckCruiseConstraint(waypoint);

    m_speeds.UpdateCharacteristicSpeeds();

    if (m_pseudoUpdateArmed)
        ++m_callsSinceCalculation;
    m_pseudoUpdateNow =
        (m_callsSinceCalculation > kPseudoWaypointCalls && !m_context.Route()->HasDiscontinuity()) || speedLimit;
    // Once the cycle places them itself, the rebuild after a restore is over.
    if (m_pseudoUpdateNow && gate) {
        UpdatePseudoWaypoints();
        m_restoring = false;
    }

    if (gate)
        m_dataComplete = true;
    if (!m_dataComplete) {
        // Without the entries there is nothing to make again.
        m_restoring = false;
        m_context.RoutePerf()->PredictionStatus = kMissingEntriesStatus;
        s.PredictionsUnavailable = true;
        m_lastPhase = ToUnderlying(phase);
        return;
    }
    s.PredictionsUnavailable = false;

    const bool route = (routeChange && !m_recomputePending) || m_context.IsUpdateRequested();
    m_recomputePending = m_recomputePending || route || cruiseAltitude || costIndex || weight || wind || speedLimit ||
                         m_steps.IsStepChanged() || hold;
    int reason = kRedoNone;
    const bool causes[] = {route, cruiseAltitude, costIndex, weight, wind, speedLimit, m_steps.IsStepChanged(), hold};
    for (int i = 0; i < 8; ++i)
        if (causes[i])
            reason = 1 << i;
    if (m_recomputePending) {
        m_lastRedoReason = reason;
        m_log.WriteLogLine("  ");
        m_log.WriteLogLine("  ");
        m_log.WriteLogLine("       +++++++++++++++++++++++ START PERFORMANCE CALCS "
                           "+++++++++++++++++++++++++++++++++++++");
        LogRedoReason(reason);
        m_winds.CalculateAllWindValues();
        if (DoPerformanceCalculations(m_slot)) {
            m_recomputePending = false;
            m_steps.ClearStepChanged();
            m_context.RoutePerf()->PredictionStatus = kPredictionsDoneStatus;
            // A restored plan has its (LIM) points back with the predictions:
            // fifty calls later the aircraft may be near its TO waypoint.
            if (m_restoring)
                UpdatePseudoWaypoints();
        }
        m_log.WriteLogLine("      +++++++++++++++++++++++ END PERFORMANCE CALCS "
                           "++++++++++++++++++++++++++++++++++++++++");
        m_log.WriteLogLine("  ");
        m_log.WriteLogLine("  ");
        m_pseudoUpdateArmed = true;
    }

    m_lastPhase = ToUnderlying(phase);
    m_context.ClearUpdateRequest();
}

void PerformanceCycle::UpdatePseudoWaypoints()
{
    m_speeds.UpdateSpeedLimitWaypoints();
    m_speeds.SetHoldSpeeds();
    // The (LIM) points came back new, without fuel for their legs, and
    // shortened the legs before them.
    m_fuel.ComputeLegFuelsAlongPredictions();
    m_pseudoUpdateNow = false;
    m_callsSinceCalculation = 0;
    m_pseudoUpdateArmed = false;
    m_context.SetHelpMessage("Psuedo Waypoint Update");
}

void PerformanceCycle::PlanRestored()
{
    m_restoring = true;
    m_context.RequestUpdate();
}

void PerformanceCycle::LogRedoReason(int reason)
{
    m_log.WriteLogLine("  ");
    m_log.WriteLogLine("Beacuse =>");
    m_log.WriteLogLine("  ");
    m_log.WriteLogLine(RedoReasonText(reason));
    m_log.WriteLogLine("  ");
}

void PerformanceCycle::SetPhaseText(int phase)
{
    CopyText(m_phaseText, "--", sizeof m_phaseText);
    CopyText(m_phaseText, PhaseText(phase), sizeof m_phaseText);
}

bool PerformanceCycle::DoPerformanceCalculations(int)
{
    if (!m_context.IsBound())
        return false;
    if (m_context.Shared()->ClimbSpeedLimitSpeed < 10.0)
        m_speeds.ResetSpeedLimits();
    if (!RouteUpdateDone()) {
        m_log.WriteLogLine(
            "CPerformanceManager::DoPerformanceCalculations->Route Update Not Yet Done No Calcs this time");
        return false;
    }
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    SetPhaseText(ToUnderlying(phase));
    m_log.LogPrintf("Current POF is %s", m_phaseText);
    m_context.Route()->DumpWayPoints();
    m_climb.ClearTopOfClimbPlaced();
    m_context.Route()->DeleteTopOfClimb();
    m_descent.DeleteTopOfDescentAhead();
    m_fuel.ComputeLegFuels();
    switch (phase) {
    case FmgsPof::Preflight: PerformPreFlightPhase(m_lastPhase); break;
    case FmgsPof::TakeOff: PerformTakeoffPhase(m_lastPhase); break;
    case FmgsPof::Climb: PerformClimbPhase(m_lastPhase); break;
    case FmgsPof::Cruise: PerformCruisePhase(m_lastPhase); break;
    case FmgsPof::Descent: PerformDescentPhase(m_lastPhase); break;
    case FmgsPof::Approach:
    case FmgsPof::Done: PerformApproachPhase(m_lastPhase); break;
    case FmgsPof::GoAround: PerformGoArroundPhase(m_lastPhase); break;
    default: break;
    }
    // The passes gave every point of the cruise and the descent their speed,
    // a hold too: it flies its own, which the pilot sees on the F-PLN and
    // the guidance slows to ahead of it.
    m_speeds.SetHoldSpeeds();
    // The passes placed new points and gave the points new phases and
    // speeds: their leg fuels and the fuel predictions follow them.
    m_fuel.ComputeLegFuelsAlongPredictions();
    m_context.Route()->DumpWayPoints();
    ++m_calculations;
    return true;
}

// The descent pass runs before the cruise pass: the cruise lies between the
// T/C and the T/D that the descent places.

void PerformanceCycle::PerformPreFlightPhase(int)
{
    m_log.WriteLogLine("CPerformanceManager::PerformPreFlightPhase....");
    m_speeds.PrepareTakeOff();
    m_winds.ComputeFlightLevels();
    m_climb.DoClimbPredictions();
    m_descent.DoDescentPredictions2();
    m_cruise.DoCruisePredictions();
    m_speeds.UpdateDestinationAndApproachSpeeds();
}

void PerformanceCycle::PerformTakeoffPhase(int)
{
    m_log.WriteLogLine("CPerformanceManager::PerformTakeoffPhase....");
    m_thrustAltitudes.UpdateThrustReductionAltitude();
    m_climb.DoClimbPredictions();
    m_descent.DoDescentPredictions2();
    m_cruise.DoCruisePredictions();
    m_speeds.UpdateDestinationAndApproachSpeeds();
}

void PerformanceCycle::PerformClimbPhase(int)
{
    m_log.WriteLogLine("CPerformanceManager::PerformClimbPhase....");
    m_thrustAltitudes.UpdateAccelerationAltitude();
    m_winds.ComputeFlightLevels();
    m_climb.DoClimbPredictions();
    m_descent.DoDescentPredictions2();
    m_cruise.DoCruisePredictions();
    m_speeds.UpdateDestinationAndApproachSpeeds();
}

void PerformanceCycle::PerformCruisePhase(int lastPhase)
{
    m_log.WriteLogLine("CPerformanceManager::PerformCruisePhase....");
    if (lastPhase != ToUnderlying(FmgsPof::Cruise))
        m_context.Route()->DeleteTopOfClimb();
    m_winds.ComputeFlightLevels();
    m_descent.DoDescentPredictions2();
    m_cruise.DoCruisePredictions();
    m_speeds.UpdateDestinationAndApproachSpeeds();
}

void PerformanceCycle::PerformDescentPhase(int)
{
    m_log.WriteLogLine("CPerformanceManager::PerformDescentPhase....");
    // PROG shows the levels in the descent and approach too; a lesson loaded
    // there has had no cruise pass to make them.
    m_winds.ComputeFlightLevels();
    m_descent.RebuildDescentPath();
    m_descent.DoDescentPerformance();
    m_speeds.UpdateDestinationAndApproachSpeeds();
}

void PerformanceCycle::PerformApproachPhase(int)
{
    m_log.WriteLogLine("CPerformanceManager::PerformApproachPhase....");
    m_winds.ComputeFlightLevels();
}

void PerformanceCycle::PerformGoArroundPhase(int)
{
    m_log.WriteLogLine("CPerformanceManager::PerformGoArroundPhase....");
    m_winds.ComputeFlightLevels();
    m_climb.DoClimbPredictions();
    m_cruise.DoCruisePredictions();
}

void PerformanceCycle::GetMissingDataMask(int& mask) const
{
    mask = 0;
    if (!m_context.IsBound())
        return;
    const FmcSharedData& s = *m_context.Shared();
    if (!s.FromTo.Entered)
        mask |= 1;
    if (!s.CruiseLevelText.Entered)
        mask |= 2;
    if (!s.CostIndexEntered)
        mask |= 4;
    if (m_context.Route()->GetNumberOfWayPoints() <= 2)
        mask |= 8;
    if (!RouteUpdateDone() && !m_dataComplete)
        mask |= 16;
    if (!s.ZfwEntered)
        mask |= 32;
}
