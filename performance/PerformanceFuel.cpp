// Performance manager: fuel flow, leg and trip fuel, reserves, the planning run, EFOB, the burn and the thrust
// altitudes.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "performance/PerformanceManager.h"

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
constexpr double kShortestElapsedTime = 0.0001;       // s
constexpr double kTimeToExitWarning = 200.0;          // kg of extra fuel in a hold
constexpr double kLowestThrustAltitude = 100.0;       // m
constexpr double kThrustAltitudeAboveOrigin = 121.92; // m (400 ft)
constexpr double kHighestThrustAltitude = 10000.0;    // m
constexpr double kDefaultThrustAltitude = 457.2;      // m (1500 ft)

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

// ---------------------------------------------------------------------------
// Fuel flow

double CPerformanceManager::GetFuelFlow(const FuelFlowRecord& r)
{
    const double s = std::clamp(r.TrueAirspeed / 200.0, 0.4, 1.0);
    const double w = std::clamp(r.Weight / (m_a320 ? 90000.0 : 250000.0), 0.2, 1.0);
    const double f = s * w;
    double flow = 0.0;
    if (r.Phase == POF_CRUISE) {
        const double mach = r.SpeedOrMach;
        flow = m_a320 ? m_a320Tables.GetFuelFlow(r.Weight, r.Altitude, mach)
                      : m_wideBodyTables.GetFuelFlow(r.Weight, r.Altitude, mach);
    } else if (m_a320) {
        double base = m_flow.Other;
        switch (r.Phase) {
        case POF_TAKE_OFF: base = m_flow.TakeOff * f; break;
        case POF_RUNWAY: base = m_flow.Runway * f; break;
        case POF_CLIMB: base = m_flow.Climb * f; break;
        case POF_APPROACH: base = m_flow.Approach * f; break;
        case POF_CLIMB_LEVEL: base = m_flow.ClimbLevel * f; break;
        case POF_DESCENT_LEVEL: base = m_flow.DescentLevel * f; break;
        case POF_DESCENT: base = m_flow.Descent; break;
        default: break;
        }
        flow = 2.0 * (base * m_flow.Scale - 0.138 * r.Altitude) / 3600.0;
    } else {
        double base = 20.0;
        switch (r.Phase) {
        case POF_TAKE_OFF:
        case POF_RUNWAY: base = 100.0; break;
        case POF_CLIMB: base = 85.0; break;
        case POF_DESCENT: base = 21.0; break;
        case POF_APPROACH: base = 66.0 * f; break;
        case POF_CLIMB_LEVEL:
        case POF_DESCENT_LEVEL: base = 60.0 * f; break;
        default: break;
        }
        const double a = std::clamp(50.0 - r.Altitude / 1000.0, 0.4, 1.0);
        flow = base / 100.0 * 7.0 * a;
    }
    // The altitude term of the A320 model overtakes the idle phases' flows
    // high up; an engine never makes fuel, and at idle it burns the idle flow.
    const double idle = m_a320 ? m_a320Tables.GetIdleFuelFlow() : m_wideBodyTables.GetIdleFuelFlow();
    return std::max({flow, idle, 0.0});
}

double CPerformanceManager::GetWaypointFuelFlow(const CWayPoint& wpt)
{
    const double zfw = m_shared ? m_shared->Zfw : 0.0;
    return GetFuelFlow(
        {wpt.GetPhase(), wpt.GetPredFuel() + zfw, wpt.GetTgtVtas(), wpt.GetAltAtWpt(), wpt.GetTgtIasSpd()});
}

double CPerformanceManager::GetTestFuelFlow(double weight, double altitude, double trueAirspeed, double speedOrMach)
{
    const int phase = Phase() == ToUnderlying(FmgsPof::Cruise) ? POF_CRUISE : POF_CLIMB;
    return GetFuelFlow({phase, weight, trueAirspeed, altitude, speedOrMach});
}

// ---------------------------------------------------------------------------
// Leg and trip fuel

// A leg is flown in the phase of the point it leads to: the leg after the
// runway climbs, the one after the T/C cruises, the one after the T/D
// descends; the one into the runway at the end is the approach.
int CPerformanceManager::LegPhase(const CWayPoint& from, const CWayPoint& to) const
{
    // The points of an arrival are marked for the approach, but down to
    // the deceleration point they are flown in the descent.
    const int decel = m_route->FindWayPointOfType(ILS_DECEL_WAYPOINT);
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
double CPerformanceManager::LegSpeed(const CWayPoint& wpt) const
{
    if (wpt.GetTgtVtasRaw() >= 1.0)
        return wpt.GetTgtVtasRaw();
    const int phase = wpt.GetPhase();
    const bool approachEnd = wpt.GetType() == ILS_INCPT_WAYPOINT || phase == POF_APPROACH ||
                             ((phase == POF_RUNWAY || phase == POF_TAKE_OFF) && wpt.GetSlot() > 0);
    if (approachEnd && m_shared && m_shared->Vapp > 1.0)
        return m_atmosphere.CasToTas(m_shared->Vapp, std::max(wpt.GetAltAtWpt(), 0.0));
    return 0.0;
}

// A descent leg the path takes shallower than an idle descent (after an AT
// OR BELOW constraint, at a speed-limit leg) is flown on the path with
// thrust: its flow lies between the idle flow and the level flow, by the
// share of the idle gradient the leg does not come down.
double CPerformanceManager::DescentLegFlow(const FuelFlowRecord& leg, double height, double distance)
{
    const double idle = GetFuelFlow(leg);
    if (distance < 1.0 || leg.TrueAirspeed < 1.0)
        return idle;
    const double idleGradient = LookupDescentRate(leg.Altitude, leg.Weight, leg.TrueAirspeed, 1.0) / leg.TrueAirspeed;
    if (idleGradient <= 0.0)
        return idle;
    const double share = std::clamp(height / distance / idleGradient, 0.0, 1.0);
    FuelFlowRecord level = leg;
    level.Phase = POF_DESCENT_LEVEL;
    return share * idle + (1.0 - share) * std::max(GetFuelFlow(level), idle);
}

bool CPerformanceManager::ComputeLegFuel(int slot, bool updateOnly)
{
    if (!IsBound())
        return false;
    CWayPoint* wpt = m_route->GetWayPoint(slot);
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
    const CWayPoint* next = slot + 1 < GetPredictedWaypointCount() ? m_route->GetWayPoint(slot + 1) : nullptr;
    const double v0 = LegSpeed(*wpt);
    const double v1 = next ? LegSpeed(*next) : 0.0;
    if (next && v0 + v1 >= 1.0) {
        const double v = v0 >= 1.0 && v1 >= 1.0 ? 0.5 * (v0 + v1) : std::max(v0, v1);
        legTime = std::clamp(wpt->GetNextLegDistance() / v, 0.0, kLongestLegTime);
        const double zfw = m_shared->Zfw;
        const double altitude = 0.5 * (std::max(wpt->GetAltAtWpt(), 0.0) + std::max(next->GetAltAtWpt(), 0.0));
        const FuelFlowRecord leg{LegPhase(*wpt, *next), wpt->GetPredFuel() + zfw, v, altitude, next->GetTgtIasSpd()};
        const double height =
            wpt->GetAltAtWpt() - next->GetAltAtWpt() +
            SpeedGivenUpHeight(v0, std::max(wpt->GetAltAtWpt(), 0.0), v1, std::max(next->GetAltAtWpt(), 0.0));
        flow = leg.Phase == POF_DESCENT ? DescentLegFlow(leg, height, wpt->GetNextLegDistance()) : GetFuelFlow(leg);
    }
    const double legFuel = flow * legTime;
    wpt->SetLegFuel(legFuel);
    if (updateOnly)
        return true;

    FmcSharedData& s = *m_shared;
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

void CPerformanceManager::ComputeLegFuels()
{
    const int n = GetPredictedWaypointCount();
    for (int i = 0; i < n; ++i)
        ComputeLegFuel(i, true);
    CheckFuelPredictions();
}

void CPerformanceManager::ComputeTripFuel()
{
    if (!IsBound())
        return;
    double trip = 0.0;
    const int n = GetPredictedWaypointCount();
    for (int i = 0; i < n; ++i)
        if (const CWayPoint* wpt = m_route->GetWayPoint(i))
            trip += wpt->GetLegFuel();
    trip = std::clamp(trip, 0.0, kMaxFuel);
    m_shared->TripFuel = trip;
    m_shared->TripTime = FuelToTime(trip, false);
}

void CPerformanceManager::ComputePlannedBlock()
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    s.PlannedBlockFuel = s.TripFuel + s.TaxiFuel + s.RouteReserve + s.AlternateFuel;
}

void CPerformanceManager::ComputeExtraFuel()
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    const double onBoard = s.FmsInputs.OnGround ? s.BlockFuel : s.FuelOnBoard;
    s.ExtraFuel = onBoard - s.TripFuel - s.TaxiFuel - s.RouteReserve - s.AlternateFuel - s.FinalReserve;
    s.ExtraTime = FuelToTime(s.ExtraFuel, true);
}

void CPerformanceManager::UpdateFuelPlan()
{
    ComputeTripFuel();
    ComputeExtraFuel();
    ApplyRouteReserve();
}

int CPerformanceManager::FuelToTime(double fuel, bool isReserve) const
{
    if (fuel < 1.0)
        return 0;
    double hours = 0.0;
    if (m_a320) {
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

void CPerformanceManager::SetBlockFuel(double tonnes)
{
    if (!m_shared)
        return;
    const double fuel = std::clamp(tonnes, 0.0, kMaxFuelTonnes) * 1000.0;
    m_shared->FuelOnBoard = fuel;
    m_shared->BlockFuel = fuel;
    m_fuelOnBoard = fuel;
    m_blockFuel = fuel;
    CheckFuelPredictions();
    ComputeWeights();
}

void CPerformanceManager::SetFuelOnBoard(double tonnes)
{
    if (!m_shared)
        return;
    m_shared->FuelOnBoard = tonnes * 1000.0;
    m_fuelOnBoard = m_shared->FuelOnBoard;
    CheckFuelPredictions();
    ComputeWeights();
}

double CPerformanceManager::GetFuelOnBoard() const
{
    return m_shared ? m_shared->FuelOnBoard : 0.0;
}

double CPerformanceManager::GetEfobAtDestination() const
{
    return m_shared ? m_shared->EfobAtDestination : 0.0;
}

void CPerformanceManager::SetTaxiFuel(double tonnes)
{
    if (m_shared)
        m_shared->TaxiFuel = tonnes * 1000.0;
}

void CPerformanceManager::SetRouteReserve(double value, bool isPercentage)
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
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

void CPerformanceManager::ApplyRouteReserve()
{
    if (!m_shared)
        return;
    if (m_shared->RouteReserveIsPercent)
        SetRouteReserve(m_shared->RouteReservePercent, true);
    else
        SetRouteReserve(m_shared->RouteReserve / 1000.0, false);
}

double CPerformanceManager::FinalReserveStep(double estimate, double hours, double flow)
{
    const int time = FuelToTime(estimate, true);
    const double timeHours = time / 100 + (time % 100) / 60.0;
    return estimate + flow * (hours - timeHours);
}

void CPerformanceManager::SetFinalReserve(double value, bool isTime)
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    s.FinalEnteredAsFuel = false;
    s.FinalEnteredAsTime = false;
    double final = 0.0;
    if (isTime) {
        const double flow = m_a320 ? 1400.0 : 7000.0; // kg/h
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

void CPerformanceManager::SetAlternateFuel(double tonnes)
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    if (std::strcmp(s.Altn.Text, "NONE") == 0 || s.Altn.Text[0] != '\0')
        return;
    s.AlternateFuel = tonnes * 1000.0;
    s.AlternateFuelEntered = true;
    s.AlternateTime = -1;
}

void CPerformanceManager::ClearAlternateFuel()
{
    if (!m_shared)
        return;
    m_shared->AlternateFuel = 0.0;
    m_shared->AlternateFuelEntered = false;
    m_shared->AlternateTime = -1;
}

void CPerformanceManager::ComputeAlternateFuel(double distance)
{
    if (!m_shared || m_shared->AlternateFuelEntered || distance < 10.0)
        return;
    if (m_greenDot.GetTas() < 1.0)
        UpdateGreenDotSpeeds();
    const double v = m_greenDot.GetTas();
    const double weight = m_landingWeight;
    const double climb = GetFuelFlow({POF_CLIMB, weight, v, 3000.0, 0.4});
    const double cruise = GetFuelFlow({POF_CRUISE, weight, v, 5000.0, 0.77});
    const double descent = GetFuelFlow({POF_DESCENT, weight, 1.2 * v, 5000.0, 0.7});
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
    m_shared->AlternateFuel = fuel;
    m_shared->AlternateTime = FuelToTime(fuel, true);
}

// ---------------------------------------------------------------------------
// Planning

void CPerformanceManager::PlanFuel()
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    switch (s.PlanningState) {
    case kPlanningStart:
        s.PlannedBlockFuel = 0.0;
        s.PlanningHoldCounter = 0;
        s.PlanningPasses = 0;
        s.PlanningWaypointIndex = 0;
        s.PlanningWaypointCount = GetPredictedWaypointCount();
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

void CPerformanceManager::PlanFuelStep()
{
    FmcSharedData& s = *m_shared;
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

void CPerformanceManager::CheckFuelPredictions()
{
    if (m_shared && m_shared->FmsInputs.OnGround)
        UpdateFuelPredictions();
}

void CPerformanceManager::UpdateFuelPredictions()
{
    WalkFuelPredictions(false);
}

// The EFOB walk with the leg fuels worked out on the way: each leg is flown
// at the weight the point before it is predicted to have.
void CPerformanceManager::ComputeLegFuelsAlongPredictions()
{
    WalkFuelPredictions(true);
}

void CPerformanceManager::WalkFuelPredictions(bool legFuels)
{
    if (!IsBound())
        return;
    // Before take-off the taxi fuel is still to be burnt: the plan starts
    // with the take-off fuel, so the EFOB is block less taxi less trip, as
    // INIT B has it.
    double fuel = m_shared->FuelOnBoard;
    if (Phase() == ToUnderlying(FmgsPof::Preflight))
        fuel = std::max(0.0, fuel - m_shared->TaxiFuel);
    const int n = GetPredictedWaypointCount();
    for (int i = 0; i < n; ++i) {
        CWayPoint* wpt = m_route->GetWayPoint(i);
        if (!wpt)
            continue;
        wpt->SetPredFuel(fuel);
        if (legFuels)
            ComputeLegFuel(i, true);
        fuel -= wpt->GetLegFuel();
    }
    CWayPoint* destination = m_route->GetDestinationWaypoint();
    if (destination)
        destination->SetPredFuel(fuel);
    m_shared->EfobAtDestination = fuel;
    m_routePerf->EfobAtDestination = fuel;
    // Before take-off the landing weight follows the new EFOB at once, not
    // only at the next weight entry: INIT B shows it beside the trip.
    if (destination && Phase() == ToUnderlying(FmgsPof::Preflight)) {
        m_shared->LandingWeight = fuel + m_shared->Zfw;
        m_landingWeight = m_shared->LandingWeight;
    }
}

void CPerformanceManager::BurnFuel(double elapsed, double speedFactor)
{
    if (!m_shared || elapsed < kShortestElapsedTime)
        return;
    FmcSharedData& s = *m_shared;
    s.FuelInputCopy = s.FmsInputs.TotalFuelQuantity;
    s.FuelOnBoard = std::clamp(s.FuelOnBoard - s.FmsInputs.FuelFlow / 3600.0 * elapsed * speedFactor, 0.0, kMaxFuel);
}

void CPerformanceManager::UpdateTimeToExit()
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
    // Outside a hold, or in one without a fuel-flow input, the family's rate.
    double rate = m_a320 ? 1.0 / 0.9 : 2.5; // kg/s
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
        SetPerfMessage("TIME TO EXIT", 1);
}

void CPerformanceManager::ClearFuelValues()
{
    if (!m_shared)
        return;
    FmcSharedData& s = *m_shared;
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

// ---------------------------------------------------------------------------
// Thrust-reduction and acceleration altitudes

void CPerformanceManager::ResetThrustAltitudes()
{
    if (!IsBound())
        return;
    m_routePerf->ThrustReductionAltitude = kDefaultThrustAltitude;
    m_routePerf->AccelerationAltitude = kDefaultThrustAltitude;
    m_shared->ThrRedAltitudeInUse = kDefaultThrustAltitude;
    m_shared->AccAltitudeInUse = kDefaultThrustAltitude;
    m_shared->GaThrRedAltitude = kDefaultThrustAltitude;
}

void CPerformanceManager::UpdateThrustReductionAltitude()
{
    if (!IsBound() || !m_shared->FromTo.Entered)
        return;
    const double altitude = std::clamp(m_shared->ThrRedAltitude, m_shared->OriginElevation + kThrustAltitudeAboveOrigin,
                                       kHighestThrustAltitude);
    m_shared->ThrRedAltitudeInUse = altitude;
    m_routePerf->ThrustReductionAltitude = altitude;
}

void CPerformanceManager::UpdateAccelerationAltitude()
{
    if (!IsBound() || !m_shared->FromTo.Entered)
        return;
    const double altitude = std::clamp(m_shared->AccAltitude, m_shared->OriginElevation + kThrustAltitudeAboveOrigin,
                                       kHighestThrustAltitude);
    m_shared->AccAltitudeInUse = altitude;
    m_routePerf->AccelerationAltitude = altitude;
}

void CPerformanceManager::CheckThrustAltitudes(double altitude)
{
    if (!IsBound())
        return;
    const FmgsPof phase = FromUnderlying<FmgsPof>(Phase());
    bool aboveThrustReduction = false;
    if (phase == FmgsPof::TakeOff || phase == FmgsPof::Climb) {
        const double thrustReduction = m_routePerf->ThrustReductionAltitude;
        aboveThrustReduction = thrustReduction >= kLowestThrustAltitude && thrustReduction < altitude;
    } else if (phase == FmgsPof::GoAround) {
        const double thrustReduction = m_shared->GaThrRedAltitude;
        aboveThrustReduction = thrustReduction >= kLowestThrustAltitude && thrustReduction < altitude;
    }
    const double acceleration = m_routePerf->AccelerationAltitude;
    m_routePerf->AboveThrustReduction = aboveThrustReduction;
    m_routePerf->AboveAcceleration = acceleration >= kLowestThrustAltitude && altitude > acceleration;
}
