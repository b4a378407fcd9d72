// Leg and trip fuel, the reserves, the planning run, EFOB and the burn.
#include "performance/FuelPredictions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceSpeeds.h"
#include "performance/PerformanceWeights.h"

namespace {
constexpr double kMaxFuel = 111000.0; // kg
constexpr double kMaxFuelTonnes = 111.0;
constexpr double kLongestLegTime = 7000.0; // s
constexpr double kTripGuess = 10000.0;     // kg, when planning starts without a trip
constexpr double kSmallestTrip = 100.0;    // kg
constexpr int kPlanningPasses = 5;         // more than this many passes end the run
constexpr int kPlanningHoldCalls = 20;
constexpr double kDefaultTaxiFuel = 200.0; // kg
constexpr double kDefaultFinalReserve = 1000.0;
constexpr double kShortestElapsedTime = 0.0001; // s
constexpr double kTimeToExitWarning = 200.0;    // kg of extra fuel in a hold

bool EndsPlanning(int type)
{
    switch (type) {
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT: return true;
    default: return false;
    }
}

bool HasNoLegFuel(int type)
{
    switch (type) {
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case END_RWY_WAYPOINT:
    case ALTERNATE_WAYPOINT:
    case ALTN_ORIGIN_WAYPOINT:
    case PRESENT_POS_WAYPOINT:
    case END_OF_ALTN_RTE_WPT: return true;
    default: return false;
    }
}
} // namespace

FuelPredictions::FuelPredictions(PerformanceContext& context, PerformanceWeights& weights, PerformanceSpeeds& speeds,
                                 PerformanceRates& rates)
    : m_context(context), m_weights(weights), m_speeds(speeds), m_rates(rates), m_log(context.Log())
{}

// ---------------------------------------------------------------------------
// Fuel flow

double FuelPredictions::GetWaypointFuelFlow(const CWayPoint& wpt)
{
    const double zfw = m_context.Shared() ? m_context.Shared()->Zfw : 0.0;
    return m_rates.GetFuelFlow(
        {wpt.GetPhase(), wpt.GetPredFuel() + zfw, wpt.GetTgtVtas(), wpt.GetAltAtWpt(), wpt.GetTgtIasSpd()});
}

// ---------------------------------------------------------------------------
// Leg and trip fuel

// A leg is flown in the phase of the point it leads to: the leg after the
// runway climbs, the one after the T/C cruises, the one after the T/D
// descends; the one into the runway at the end is the approach.
int FuelPredictions::LegPhase(const CWayPoint& from, const CWayPoint& to) const
{
    // The points of an arrival are marked for the approach, but down to
    // the deceleration point they are flown in the descent.
    const int decel = m_context.Route()->FindWayPointOfType(ILS_DECEL_WAYPOINT);
    if (to.GetPhase() == POF_APPROACH && decel > 0 && to.GetSlot() <= decel && to.GetType() != ILS_INCPT_WAYPOINT)
        return POF_DESCENT;
    const int end = to.GetPhase();
    const int start = from.GetPhase();
    const bool arriving = start == POF_DESCENT || start == POF_DESCENT_LEVEL || start == POF_APPROACH;
    if (end == POF_RUNWAY || end == POF_TAKE_OFF)
        return arriving ? POF_APPROACH : start;
    if (end == POF_NONE)
        return start;
    return end;
}

// The speed a point is flown at. The ILS intercept and the runway at the end
// of the approach have no target of their own: they are flown at VAPP.
double FuelPredictions::LegSpeed(const CWayPoint& wpt) const
{
    return wpt.GetFlownTas(m_context.Shared() ? m_context.Shared()->Vapp : 0.0);
}

// A descent leg the path takes shallower than an idle descent (after an AT
// OR BELOW constraint, at a speed-limit leg) is flown on the path with
// thrust: its flow lies between the idle flow and the level flow, by the
// share of the idle gradient the leg does not come down.
double FuelPredictions::DescentLegFlow(const FuelFlowRecord& leg, double height, double distance)
{
    const double idle = m_rates.GetFuelFlow(leg);
    if (distance < 1.0 || leg.TrueAirspeed < 1.0)
        return idle;
    const double idleGradient =
        m_rates.LookupDescentRate(leg.Altitude, leg.Weight, leg.TrueAirspeed, 1.0) / leg.TrueAirspeed;
    if (idleGradient <= 0.0)
        return idle;
    const double share = std::clamp(height / distance / idleGradient, 0.0, 1.0);
    FuelFlowRecord level = leg;
    level.Phase = POF_DESCENT_LEVEL;
    return share * idle + (1.0 - share) * std::max(m_rates.GetFuelFlow(level), idle);
}

// A hold the pilot put into the plan is flown once round, level at its
// altitude and its own speed: in the cruise at the cruise table's flow, else
// at the level flow of its phase.
double FuelPredictions::HoldFuel(const CWayPoint& hold)
{
    const double circuit = hold.GetPredictedHoldTime();
    if (circuit <= 0.0 || !m_context.Shared())
        return 0.0;
    const double tas = hold.GetTgtVtasRaw();
    const double altitude = std::max(hold.GetAltAtWpt(), 0.0);
    int phase = POF_DESCENT_LEVEL;
    if (hold.GetPhase() == POF_CRUISE)
        phase = POF_CRUISE;
    else if (hold.GetPhase() == POF_CLIMB || hold.GetPhase() == POF_TAKE_OFF || hold.GetPhase() == POF_CLIMB_LEVEL)
        phase = POF_CLIMB_LEVEL;
    const FuelFlowRecord r{phase, hold.GetPredFuel() + m_context.Shared()->Zfw, tas, altitude,
                           tas >= 1.0 ? m_atmosphere.TasToMach(tas, altitude) : 0.0};
    return m_rates.GetFuelFlow(r) * circuit;
}

bool FuelPredictions::ComputeLegFuel(int slot, bool updateOnly)
{
    if (!m_context.IsBound())
        return false;
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt || EndsPlanning(wpt->GetType()))
        return false;
    if (HasNoLegFuel(wpt->GetType()))
        return true;
    // The leg is timed and its flow taken between its two ends: a leg timed
    // at the speed and flow of its start alone would fly the first leg at V2
    // with take-off thrust, the leg after the T/D at the cruise flow, and
    // the final approach not at all.
    double legTime = std::clamp(wpt->GetNextLegTime(), 0.0, kLongestLegTime);
    double flow = GetWaypointFuelFlow(*wpt);
    const CWayPoint* next =
        slot + 1 < m_context.GetPredictedWaypointCount() ? m_context.Route()->GetWayPoint(slot + 1) : nullptr;
    const double v0 = LegSpeed(*wpt);
    const double v1 = next ? LegSpeed(*next) : 0.0;
    if (next && v0 + v1 >= 1.0) {
        const double v = v0 >= 1.0 && v1 >= 1.0 ? 0.5 * (v0 + v1) : std::max(v0, v1);
        legTime = std::clamp(m_context.Route()->FlownLegDistance(slot + 1, wpt->GetNextLegDistance()) / v, 0.0,
                             kLongestLegTime);
        const double zfw = m_context.Shared()->Zfw;
        const double altitude = 0.5 * (std::max(wpt->GetAltAtWpt(), 0.0) + std::max(next->GetAltAtWpt(), 0.0));
        const FuelFlowRecord leg{LegPhase(*wpt, *next), wpt->GetPredFuel() + zfw, v, altitude, next->GetTgtIasSpd()};
        const double height =
            wpt->GetAltAtWpt() - next->GetAltAtWpt() +
            m_rates.SpeedGivenUpHeight(v0, std::max(wpt->GetAltAtWpt(), 0.0), v1, std::max(next->GetAltAtWpt(), 0.0));
        flow = leg.Phase == POF_DESCENT ? DescentLegFlow(leg, height, wpt->GetNextLegDistance())
                                        : m_rates.GetFuelFlow(leg);
    }
    const double legFuel = flow * legTime + HoldFuel(*wpt);
    wpt->SetLegFuel(legFuel);
    if (updateOnly)
        return true;

    FmcSharedData& s = *m_context.Shared();
    if (slot == 0)
        s.TripAccumulator = 0.0;
    s.TripAccumulator += legFuel;
    m_log.LogPrintf("   %-10s   %4.2f  %9.3f  %9.3f   %9.3f   %9.3f   %9.3f", wpt->GetName(), flow, legTime,
                    legFuel / 1000.0, wpt->GetPredFuel() / 1000.0, s.TripAccumulator / 1000.0, s.TripFuel / 1000.0);
    if (s.TripAccumulator > kMaxFuel) {
        s.TripAccumulator = kMaxFuel;
        return false;
    }
    return true;
}

void FuelPredictions::ComputeLegFuels()
{
    const int n = m_context.GetPredictedWaypointCount();
    for (int i = 0; i < n; ++i)
        ComputeLegFuel(i, true);
    CheckFuelPredictions();
}

void FuelPredictions::ComputeTripFuel()
{
    if (!m_context.IsBound())
        return;
    double trip = 0.0;
    const int n = m_context.GetPredictedWaypointCount();
    for (int i = 0; i < n; ++i)
        if (const CWayPoint* wpt = m_context.Route()->GetWayPoint(i))
            trip += wpt->GetLegFuel();
    trip = std::clamp(trip, 0.0, kMaxFuel);
    m_context.Shared()->TripFuel = trip;
    m_context.Shared()->TripTime = FuelToTime(trip, false);
}

void FuelPredictions::ComputePlannedBlock()
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    s.PlannedBlockFuel = s.TripFuel + s.TaxiFuel + s.RouteReserve + s.AlternateFuel;
}

void FuelPredictions::ComputeExtraFuel()
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    const double onBoard = s.FmsInputs.OnGround ? s.BlockFuel : s.FuelOnBoard;
    s.ExtraFuel = onBoard - s.TripFuel - s.TaxiFuel - s.RouteReserve - s.AlternateFuel - s.FinalReserve;
    s.ExtraTime = FuelToTime(s.ExtraFuel, true);
}

void FuelPredictions::UpdateFuelPlan()
{
    ComputeTripFuel();
    ComputeExtraFuel();
    ApplyRouteReserve();
}

int FuelPredictions::FuelToTime(double fuel, bool isReserve) const
{
    if (fuel < 1.0)
        return 0;
    double hours = 0.0;
    if (m_context.IsA320()) {
        hours = std::clamp(fuel / 1000.0 * 0.41 + (isReserve ? 0.25 : 0.0), 0.0, 7.0);
    } else {
        const double a = isReserve ? 5000.0 : 10000.0;
        const double b = isReserve ? 4000.0 : 7000.0;
        const double c = isReserve ? 0.5 : 2.0;
        hours = std::clamp(std::clamp(fuel - a - b - 5000.0, 0.0, kMaxFuel) / 7000.0 + c, 0.0, 16.0);
    }
    const int whole = static_cast<int>(hours);
    return whole * 100 + static_cast<int>((hours - whole) * 60.0);
}

// ---------------------------------------------------------------------------
// Entries

void FuelPredictions::SetBlockFuel(double tonnes)
{
    if (!m_context.Shared())
        return;
    const double fuel = std::clamp(tonnes, 0.0, kMaxFuelTonnes) * 1000.0;
    m_context.Shared()->FuelOnBoard = fuel;
    m_context.Shared()->BlockFuel = fuel;
    m_weights.SetKeptFuelOnBoard(fuel);
    m_weights.SetKeptBlockFuel(fuel);
    CheckFuelPredictions();
    m_weights.ComputeWeights();
}

void FuelPredictions::SetFuelOnBoard(double tonnes)
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->FuelOnBoard = tonnes * 1000.0;
    m_weights.SetKeptFuelOnBoard(m_context.Shared()->FuelOnBoard);
    CheckFuelPredictions();
    m_weights.ComputeWeights();
}

double FuelPredictions::GetFuelOnBoard() const
{
    return m_context.Shared() ? m_context.Shared()->FuelOnBoard : 0.0;
}

double FuelPredictions::GetEfobAtDestination() const
{
    return m_context.Shared() ? m_context.Shared()->EfobAtDestination : 0.0;
}

void FuelPredictions::SetTaxiFuel(double tonnes)
{
    if (m_context.Shared())
        m_context.Shared()->TaxiFuel = tonnes * 1000.0;
}

void FuelPredictions::SetRouteReserve(double value, bool isPercentage)
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    if (isPercentage) {
        s.RouteReserve = s.TripFuel * value / 100.0;
        s.RouteReservePercent = value;
        s.RouteReserveIsPercent = true;
        return;
    }
    s.RouteReserveIsPercent = false;
    s.RouteReserve = value * 1000.0;
    if (s.TripFuel > kSmallestTrip)
        s.RouteReservePercent = s.RouteReserve / s.TripFuel * 100.0;
    else if (s.BlockFuel > kSmallestTrip)
        s.RouteReservePercent = s.RouteReserve / s.BlockFuel * 100.0;
    else
        s.RouteReservePercent = -1.0;
}

void FuelPredictions::ApplyRouteReserve()
{
    if (!m_context.Shared())
        return;
    if (m_context.Shared()->RouteReserveIsPercent)
        SetRouteReserve(m_context.Shared()->RouteReservePercent, true);
    else
        SetRouteReserve(m_context.Shared()->RouteReserve / 1000.0, false);
}

double FuelPredictions::FinalReserveStep(double estimate, double hours, double flow)
{
    const int time = FuelToTime(estimate, true);
    const double timeHours = time / 100 + (time % 100) / 60.0;
    return estimate + flow * (hours - timeHours);
}

void FuelPredictions::SetFinalReserve(double value, bool isTime)
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    s.FinalEnteredAsFuel = false;
    s.FinalEnteredAsTime = false;
    double final = 0.0;
    if (isTime) {
        const double flow = m_context.IsA320() ? 1400.0 : 7000.0; // kg/h
        final = value * flow;
        for (int i = 0; i < 5; ++i)
            final = FinalReserveStep(final, value, flow);
        s.FinalEnteredAsTime = true;
    } else {
        final = value * 1000.0;
        s.FinalEnteredAsFuel = true;
    }
    s.FinalTime = FuelToTime(final, true);
    s.FinalReserve = final;
}

void FuelPredictions::SetAlternateFuel(double tonnes)
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    if (std::strcmp(s.Altn.Text, "NONE") == 0 || s.Altn.Text[0] != '\0')
        return;
    s.AlternateFuel = tonnes * 1000.0;
    s.AlternateFuelEntered = true;
    s.AlternateTime = -1;
}

void FuelPredictions::ClearAlternateFuel()
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->AlternateFuel = 0.0;
    m_context.Shared()->AlternateFuelEntered = false;
    m_context.Shared()->AlternateTime = -1;
}

void FuelPredictions::ComputeAlternateFuel(double distance)
{
    if (!m_context.Shared() || m_context.Shared()->AlternateFuelEntered || distance < 10.0)
        return;
    if (m_speeds.GetGreenDot().GetTas() < 1.0)
        m_speeds.UpdateGreenDotSpeeds();
    const double v = m_speeds.GetGreenDot().GetTas();
    const double weight = m_weights.GetKeptLandingWeight();
    const double climb = m_rates.GetFuelFlow({POF_CLIMB, weight, v, 3000.0, 0.4});
    const double cruise = m_rates.GetFuelFlow({POF_CRUISE, weight, v, 5000.0, 0.77});
    const double descent = m_rates.GetFuelFlow({POF_DESCENT, weight, 1.2 * v, 5000.0, 0.7});
    const double t = std::clamp(distance / 50000.0, 0.0, 1.0) * 900.0;
    double fuel = 0.0;
    if (distance < 50000.0) {
        fuel = cruise * t;
    } else if (distance < 100000.0) {
        fuel = climb * t + descent * t;
    } else {
        const double cruiseTime = v > 0.0 ? std::clamp(distance / (1.2 * v) - 2.0 * t, 0.0, 1.0e7) : 0.0;
        fuel = climb * t + cruise * cruiseTime + descent * t;
    }
    m_context.Shared()->AlternateFuel = fuel;
    m_context.Shared()->AlternateTime = FuelToTime(fuel, true);
}

// ---------------------------------------------------------------------------
// Planning

void FuelPredictions::PlanFuel()
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    switch (s.PlanningState) {
    case kPlanningStart:
        s.PlannedBlockFuel = 0.0;
        s.PlanningHoldCounter = 0;
        s.PlanningPasses = 0;
        s.PlanningWaypointIndex = 0;
        s.PlanningWaypointCount = m_context.GetPredictedWaypointCount();
        m_log.WriteLogLine(
            "============== CPerformanceManager::PlanFuel ================> Planning Started ===========>");
        s.PlanningState = kPlanning;
        break;
    case kPlanning: PlanFuelStep(); break;
    case kPlanningDone:
        s.FuelPlanningActive = false;
        ComputePlannedBlock();
        CheckFuelPredictions();
        break;
    case kPlanningFailed:
        s.FuelPlanningActive = false;
        s.BlockFuel = 0.0;
        if (++s.PlanningHoldCounter > kPlanningHoldCalls)
            s.PlanningState = kPlanningIdle;
        break;
    default: break;
    }
}

void FuelPredictions::PlanFuelStep()
{
    FmcSharedData& s = *m_context.Shared();
    s.FuelPlanningActive = true;
    if (s.TripFuel < kSmallestTrip)
        s.TripFuel = kTripGuess;
    if (s.PlanningWaypointIndex == 0) {
        m_log.WriteLogLine("  ");
        m_log.LogPrintf("   Trip     : %10.3f", s.TripFuel);
        m_log.LogPrintf("   Block    : %10.3f", s.BlockFuel);
        m_log.LogPrintf("   Rsv\t\t : %10.3f", s.RouteReserve);
        m_log.LogPrintf("   Final\t : %10.3f", s.FinalReserve);
        m_log.LogPrintf("   Alternate: %10.3f", s.AlternateFuel);
        m_log.LogPrintf("   Taxi\t : %10.3f", s.TaxiFuel);
        m_log.WriteLogLine("  ");
        m_log.WriteLogLine("   Name         Br      Time         Segmnt     WptFob      TripCalc    Trip ");
    }
    // The run's end clears the running flag at once: INIT B may take the
    // result before the next step, and a flag left set would stop the route
    // and performance updates for good.
    if (!ComputeLegFuel(s.PlanningWaypointIndex, false)) {
        s.PlanningState = kPlanningFailed;
        s.FuelPlanningActive = false;
        return;
    }
    if (++s.PlanningWaypointIndex >= s.PlanningWaypointCount) {
        ++s.PlanningPasses;
        s.PlanningWaypointIndex = 0;
        ComputeTripFuel();
        // A reserve entered as a percentage follows the trip of this pass.
        ApplyRouteReserve();
        ComputePlannedBlock();
        SetBlockFuel(s.PlannedBlockFuel / 1000.0);
        CheckFuelPredictions();
    }
    if (s.PlanningPasses > kPlanningPasses) {
        s.PlanningState = kPlanningDone;
        s.FuelPlanningActive = false;
    }
}

// ---------------------------------------------------------------------------
// Predictions along the plan and in flight

void FuelPredictions::CheckFuelPredictions()
{
    if (m_context.Shared() && m_context.Shared()->FmsInputs.OnGround)
        UpdateFuelPredictions();
}

void FuelPredictions::UpdateFuelPredictions()
{
    WalkFuelPredictions(false);
}

// The EFOB walk with the leg fuels worked out on the way: each leg is flown
// at the weight the point before it is predicted to have.
void FuelPredictions::ComputeLegFuelsAlongPredictions()
{
    WalkFuelPredictions(true);
}

void FuelPredictions::WalkFuelPredictions(bool legFuels)
{
    if (!m_context.IsBound())
        return;
    // Before take-off the taxi fuel is still to be burnt: the plan starts
    // with the take-off fuel, so the EFOB is block less taxi less trip, as
    // INIT B has it.
    double fuel = m_context.Shared()->FuelOnBoard;
    if (m_context.Phase() == ToUnderlying(FmgsPof::Preflight))
        fuel = std::max(0.0, fuel - m_context.Shared()->TaxiFuel);
    const int n = m_context.GetPredictedWaypointCount();
    for (int i = 0; i < n; ++i) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (!wpt)
            continue;
        wpt->SetPredFuel(fuel);
        if (legFuels)
            ComputeLegFuel(i, true);
        fuel -= wpt->GetLegFuel();
    }
    CWayPoint* destination = m_context.Route()->GetDestinationWaypoint();
    if (destination)
        destination->SetPredFuel(fuel);
    m_context.Shared()->EfobAtDestination = fuel;
    m_context.RoutePerf()->EfobAtDestination = fuel;
    // Before take-off the landing weight follows the new EFOB at once, not
    // only at the next weight entry: INIT B shows it beside the trip.
    if (destination && m_context.Phase() == ToUnderlying(FmgsPof::Preflight)) {
        m_context.Shared()->LandingWeight = PerformanceWeights::LandingWeightOf(*m_context.Shared(), fuel);
        m_weights.SetKeptLandingWeight(m_context.Shared()->LandingWeight);
    }
}

void FuelPredictions::BurnFuel(double elapsed, double speedFactor)
{
    if (!m_context.Shared() || elapsed < kShortestElapsedTime)
        return;
    FmcSharedData& s = *m_context.Shared();
    s.FuelInputCopy = s.FmsInputs.TotalFuelQuantity;
    s.FuelOnBoard = std::clamp(s.FuelOnBoard - s.FmsInputs.FuelFlow / 3600.0 * elapsed * speedFactor, 0.0, kMaxFuel);
}

void FuelPredictions::UpdateTimeToExit()
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    // Outside a hold, or in one without a fuel-flow input, the family's rate.
    double rate = m_context.IsA320() ? 1.0 / 0.9 : 2.5; // kg/s
    if (s.InHold && s.FmsInputs.FuelFlow > 0.0f)
        rate = s.FmsInputs.FuelFlow / 3600.0;
    const double extra = s.ExtraFuel;
    if (extra < 0.0) {
        s.FuelAtHoldExit = -2.0;
        s.TimeToExit = 0;
        return;
    }
    s.FuelAtHoldExit = s.FuelOnBoard - extra;
    s.TimeToExit = static_cast<int>(extra / rate) + s.FmsInputs.ClockTime;
    if (s.InHold && extra < kTimeToExitWarning)
        m_context.SetPerfMessage("TIME TO EXIT", 1);
}

void FuelPredictions::ClearFuelValues()
{
    if (!m_context.Shared())
        return;
    FmcSharedData& s = *m_context.Shared();
    s.FuelOnBoard = 0.0;
    s.FuelInputCopy = 0.0;
    s.TripFuel = 0.0;
    s.TripAccumulator = 0.0;
    s.RouteReserve = 0.0;
    s.RouteReservePercent = 0.0;
    s.AlternateFuel = 0.0;
    s.AlternateFuelEntered = false;
    s.AlternateTime = 0;
    s.AlternateFlag = false;
    s.ExtraFuel = 0.0;
    s.ExtraTime = 0;
    s.BlockFuel = 0.0;
    s.FinalEnteredAsFuel = false;
    s.FinalTime = 0;
    s.FinalEnteredAsTime = false;
    s.PlannedBlockFuel = 0.0;
    s.FuelAtHoldExit = 0.0;
    s.TimeToExit = 0;
    s.TripTime = 0;
    s.PlanningState = kPlanningIdle;
    s.PlanningWaypointIndex = 0;
    s.PlanningWaypointCount = 0;
    s.PlanningHoldCounter = 0;
    s.PlanningPasses = 0;
    s.FuelPlanningActive = false;
    s.RouteReserveIsPercent = false;
    s.TaxiFuel = kDefaultTaxiFuel;
    s.FinalReserve = kDefaultFinalReserve;
}
