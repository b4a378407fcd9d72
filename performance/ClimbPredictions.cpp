// The managed climb speeds, the climb integration along the plan and the top of climb.
#include "performance/ClimbPredictions.h"

#include <algorithm>
#include <cmath>

#include "flightplan/Geo.h"
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/PerformanceRates.h"
#include "performance/PerformanceWeights.h"
#include "simdata/FcuValues.h"

namespace {
constexpr double kLevelOffMargin = 152.4;  // m (500 ft)
constexpr double kMachTransition = 7620.0; // m, where the climb changes from CAS to Mach
constexpr double kLowestClimbCas = 225.0 * kMetresPerSecondPerKnot;
constexpr double kRtaCasMargin = 10.0 * kMetresPerSecondPerKnot; // below VMO
constexpr double kDefaultClimbDistance = 150000.0;
constexpr double kShortestClimbDistance = 50000.0;
constexpr double kSpeedLimitLoss = 700.0;  // m of climb the acceleration at the speed-limit altitude takes
constexpr double kClimbStepTime = 5.0;     // s per integration step
constexpr int kMostClimbSteps = 4000;      // per leg
constexpr double kTakeOffLegClimb = 152.4; // 500 ft
constexpr double kCostIndexSpread = 15.0;  // m/s between cost index 0 and 1000

bool IsClimbCeilingType(int type)
{
    switch (type) {
    case SID_WAYPOINT:
    case FIRST_WAYPOINT:
    case STANDARD_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case CLB_ACCELL_WAYPOINT:
    case SPEED_LIMIT_WAYPOINT:
    case V2_WAYPOINT:
    case COMPUTED_WAYPOINT: return true;
    default: return false;
    }
}

// Waypoints that keep the speed the route gave them.
bool KeepsOwnSpeed(int type)
{
    switch (type) {
    case HOLD_WAYPOINT:
    case STAR_WAYPOINT:
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case RUNWAY_WAYPOINT:
    case TEMPORAY_WAYPOINT:
    case END_RWY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TOD_WAYPOINT:
    case TOC_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case ILS_DECEL_WAYPOINT:
    case END_OF_ALTN_RTE_WPT: return true;
    default: return false;
    }
}
} // namespace

ClimbPredictions::ClimbPredictions(PerformanceContext& context, PerformanceWeights& weights, PerformanceRates& rates)
    : m_context(context), m_weights(weights), m_rates(rates), m_log(context.Log())
{}

void ClimbPredictions::ResetPlacement()
{
    m_levelOffPosition[0] = m_levelOffPosition[1] = 0.0;
    m_levelOffValid = false;
    m_topOfClimbPlaced = false;
}

double ClimbPredictions::CostIndexCasReduction() const
{
    const double c = std::clamp(m_context.Shared()->CostIndex / 1000.0, 0.0, 1.0);
    return (1.0 - c) * kCostIndexSpread;
}

double ClimbPredictions::ClimbStartWeight() const
{
    if (m_context.Shared()->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Preflight))
        return m_weights.GetGrossWeight();
    return m_weights.GetZfw() + m_weights.GetKeptFuelOnBoard();
}

double ClimbPredictions::ClimbStartAltitude() const
{
    if (m_context.Shared()->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Preflight))
        return m_context.Shared()->OriginElevation;
    return m_context.Shared()->FmsInputs.Altitude;
}

double ClimbPredictions::GetPredictedClimbAltitude(int slot) const
{
    return slot >= 0 && slot < PerformanceContext::kPredictionSlots ? m_climbTable[slot].Altitude : -1.0;
}

void ClimbPredictions::ComputeClimbSpeeds()
{
    m_economyClimbCas =
        m_context.GetWideBodyTables().EconomyClimbSpeed(m_weights.GetGrossWeight()) * kMetresPerSecondPerKnot -
        CostIndexCasReduction();
    m_managedClimbCas = std::clamp(m_economyClimbCas + m_climbRtaOffset, kLowestClimbCas, m_context.GetVmo());
    m_managedClimbTas = m_atmosphere.CasToTas(m_managedClimbCas, kMachTransition);
    m_managedClimbMach =
        std::clamp(m_atmosphere.TasToMach(m_managedClimbTas, kMachTransition), 0.4, m_context.GetMmo());
    m_economyClimbTas = m_atmosphere.CasToTas(m_economyClimbCas, kMachTransition);
}

// The climb speeds of the shared record: TAS, Mach, CAS.
bool ClimbPredictions::PublishClimbSpeeds()
{
    if (m_context.Shared()->PredictionsUnavailable)
        return false;
    m_context.Shared()->ClimbPredictions[0] = m_managedClimbTas;
    m_context.Shared()->ClimbPredictions[1] = m_managedClimbMach;
    m_context.Shared()->ClimbPredictions[2] = m_managedClimbCas;
    return true;
}

double ClimbPredictions::GetClimbTas(double altitude)
{
    if (altitude < m_context.Shared()->ClimbSpeedLimitAltitude)
        return m_atmosphere.CasToTas(m_context.Shared()->ClimbSpeedLimitSpeed, altitude);
    if (altitude < kMachTransition)
        return m_atmosphere.CasToTas(m_managedClimbCas, altitude);
    return m_atmosphere.MachToTas(m_managedClimbMach, altitude);
}

double ClimbPredictions::EstimateClimbDistance()
{
    const CWayPoint* first = m_context.Route()->GetWayPoint(0);
    if (!first)
        return kDefaultClimbDistance;
    const double v = std::clamp(first->GetTgtVtasRaw(), 100.0, 1000.0);
    const double rate =
        std::max(m_rates.LookupClimbRate(m_context.GetLatchedCruiseAltitude(), ClimbStartWeight(), v), 1.0);
    const double h = m_context.GetLatchedCruiseAltitude() - m_context.Shared()->FmsInputs.Altitude;
    if (h < 0.0)
        return kDefaultClimbDistance;
    return std::clamp(h / rate * v, kShortestClimbDistance, kDefaultClimbDistance);
}

// Each point's ceiling is the first upper limit at or after it, looked for
// up to the first point beyond the climb's estimated distance, the cruise
// level without one. Walked from the last point back, each point's is the
// next one's unless it ends the search or holds the limit itself: one pass
// over the plan, not one a point.
void ClimbPredictions::ComputeClimbCeilings(int count)
{
    const double cruise = m_context.GetLatchedCruiseAltitude();
    double ceiling = cruise;
    for (int i = count - 1; i >= 0; --i) {
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (!wpt || wpt->GetCumulativeDistance() > m_climbDistanceEstimate)
            ceiling = cruise;
        else if (IsClimbCeilingType(wpt->GetType()) && PerformanceContext::IsUpperLimitConstraint(wpt))
            ceiling = wpt->GetTgtAlt();
        m_climbTable[i].Ceiling = ceiling;
    }
}

double ClimbPredictions::ActiveLegRemaining(const CWayPoint& to) const
{
    return m_context.Route()->GetDistanceFromAircraft(GeoPosition(to.GetLongitude(), to.GetLatitude()));
}

double ClimbPredictions::PredictClimbLeg(const ClimbLeg& leg)
{
    if (!leg.End)
        return 0.0;
    const FmcSharedData& s = *m_context.Shared();
    const FmgsPof phase = FromUnderlying<FmgsPof>(s.FmsInputs.PhaseOfFlight);
    if (phase <= FmgsPof::TakeOff && leg.Slot == 1 && leg.End->GetType() == V2_WAYPOINT) {
        if (s.FmsInputs.OnGround)
            m_takeOffElevation = s.FmsInputs.StandardAltitude;
        m_integratedAltitude = m_takeOffElevation + kTakeOffLegClimb;
        return m_integratedAltitude;
    }
    // The active leg from the aircraft, measured now: the distance the route
    // keeps is to the TO waypoint of its last frame, which may be a point
    // this pass has just taken out.
    // The aircraft cuts the fly-by turns: half of what the turn at each end
    // of the leg saves on the two straight legs meeting there is taken off it.
    const double straight = leg.Slot == 1 ? ActiveLegRemaining(*leg.End) : leg.End->GetLegDistance();
    const double d = m_context.Route()->FlownLegDistance(leg.Slot, straight);
    const double ceiling =
        leg.Slot >= 0 && leg.Slot < PerformanceContext::kPredictionSlots ? m_climbTable[leg.Slot].Ceiling : -1.0;
    // A constraint below the cruise level holds the climb at it along the
    // leg; otherwise the climb runs on past the cruise level, so that the
    // pass sees the leg where it is reached.
    const double cap = ceiling >= 0.0 && ceiling < m_context.GetLatchedCruiseAltitude() ? ceiling : 1e9;
    // Stepped along the leg at the speed the managed climb flies at each
    // altitude: the rate changes too much over a long leg for a two-point
    // estimate, and the speeds the waypoints stored came from the last pass,
    // so the result would depend on how the plan was split into legs and in
    // which order it was entered.
    const double limit = s.ClimbSpeedLimitAltitude;
    double altitude = leg.StartAltitude;
    double covered = 0.0;
    m_cruiseReachedDistance = -1.0;
    for (int step = 0; covered < d && step < kMostClimbSteps; ++step) {
        const double v = std::max(GetClimbTas(altitude), 1.0);
        const double dt = std::min(kClimbStepTime, (d - covered) / v);
        double gain = m_rates.LookupClimbRate(altitude, leg.Weight, v) * dt;
        // Crossing the speed-limit altitude the aircraft accelerates to the
        // climb speed, which takes 700 m of its climb once in a pass.
        if (!m_speedLimitCrossed && altitude + gain > limit) {
            m_speedLimitCrossed = true;
            m_accelerationClimbDue = kSpeedLimitLoss;
        }
        const double paid = std::min(m_accelerationClimbDue, gain);
        m_accelerationClimbDue -= paid;
        gain -= paid;
        if (m_cruiseReachedDistance < 0.0 && altitude < m_context.GetLatchedCruiseAltitude() &&
            altitude + gain >= m_context.GetLatchedCruiseAltitude())
            m_cruiseReachedDistance = covered + v * dt * (m_context.GetLatchedCruiseAltitude() - altitude) / gain;
        altitude = std::min(altitude + gain, cap);
        covered += v * dt;
    }
    m_integratedAltitude = altitude;
    return std::clamp(m_integratedAltitude, 0.0, std::max(ceiling, 0.0));
}

void ClimbPredictions::DoClimbPredictions()
{
    m_log.WriteLogLine("<---------- START ------------ CPerformanceManager::DoClimbPredictions ----------------->");
    m_log.WriteLogLine("CPerformanceManager::DoClimbPredictions --> Re-doing Perf Calcs CLIMB");
    ComputeClimbProfile(false);
    ComputeClimbProfile(true);
    m_log.WriteLogLine("<----------- FINISH ---------- CPerformanceManager::DoClimbPredictions ----------------->");
}

void ClimbPredictions::ComputeClimbProfile(bool apply)
{
    if (!m_context.IsBound())
        return;
    m_speedLimitCrossed = false;
    m_accelerationClimbDue = 0.0;
    m_context.Route()->DeleteClbSpdLim();
    const int n = std::min(m_context.GetPredictedWaypointCount(), PerformanceContext::kPredictionSlots);
    for (ClimbEntry& e : m_climbTable)
        e = {-1.0, -1.0};
    m_climbDistanceEstimate = EstimateClimbDistance();
    ComputeClimbCeilings(n);
    ComputeClimbSpeeds();
    PublishClimbSpeeds();

    const CWayPoint* from = m_context.Route()->GetFromWaypoint();
    if (!from)
        return;
    double startAltitude = ClimbStartAltitude();
    double weight = ClimbStartWeight();
    double startTas = from->GetTgtVtasRaw();
    m_topOfClimbSlot = 0;
    m_topOfClimbDistance = 0.0;
    m_topOfClimbRemainder = 0.0;
    CWayPoint* lastClimb = m_context.Route()->GetWayPoint(0);
    for (int k = 1; k < n; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        // The climb ends where the destination's approach begins, as at the
        // destination itself: no T/C lies on the approach or past the runway.
        if (!wpt || wpt->IsEndType() || PerformanceContext::IsApproachPoint(m_context.Route()->GetWayPoint(k - 1)))
            break;
        const double a = PredictClimbLeg({n, k, startTas, weight, startAltitude, wpt});
        m_climbTable[k].Altitude = a;
        if (m_integratedAltitude <= m_context.GetLatchedCruiseAltitude()) {
            startTas = wpt->GetTgtVtasRaw();
            weight = wpt->GetPredFuel() + m_weights.GetZfw();
            startAltitude = a;
            SetClimbWaypointSpeed(k, a);
            lastClimb = wpt;
            continue;
        }
        m_climbTable[k] = {-1.0, -1.0};
        m_topOfClimbSlot = k;
        // The leg was integrated from the aircraft on the active leg; the T/C
        // is placed from the point before it.
        double flown = 0.0;
        double legDistance = wpt->GetLegDistance();
        if (k == 1 && lastClimb) {
            legDistance = GreatCircleDistance(GeoPosition(lastClimb->GetLongitude(), lastClimb->GetLatitude()),
                                              GeoPosition(wpt->GetLongitude(), wpt->GetLatitude()));
            flown = std::max(0.0, legDistance - ActiveLegRemaining(*wpt));
        }
        // Measured on the straight leg: the aircraft joins it past the turn
        // at its start, having saved half of what that turn saves.
        const double turnStart =
            0.5 * m_context.Route()->FlyByShortening(m_context.Route()->GetWayPointSlot(lastClimb->GetUniqueId()));
        m_topOfClimbDistance = std::clamp(flown + m_cruiseReachedDistance + turnStart, 0.0, legDistance);
        m_topOfClimbRemainder = legDistance - m_topOfClimbDistance;
        break;
    }
    if (!apply)
        return;

    for (int k = 1; k < n; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            break;
        if (wpt->GetAltConstraintType() != CSTR_UNABLE || wpt->GetTgtAlt() > m_climbTable[k].Altitude)
            continue;
        const int previous = wpt->GetPrevAltConstraintType();
        wpt->RestoreAltConstraintType();
        if (previous == CSTR_ABOVE || previous == CSTR_SPD_ABOVE)
            m_climbTable[k].Altitude = wpt->GetTgtAlt();
    }
    for (int k = 1; k < m_topOfClimbSlot; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        m_context.SetPredictedAltitude(wpt, m_climbTable[k].Ceiling);
        if (m_climbTable[k].Altitude > 0.0) {
            wpt->SetAltAtWpt(m_climbTable[k].Altitude);
            MarkClimbWaypoint(wpt);
        }
    }
    if (m_topOfClimbSlot <= 0)
        return;
    for (int k = m_topOfClimbSlot; k < n; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        const int pof = wpt->GetPhase();
        if (pof == POF_TAKE_OFF || pof == POF_CLIMB || pof == POF_CLIMB_LEVEL)
            wpt->SetPhase(POF_CRUISE);
    }
    if (!lastClimb)
        return;
    // Once the aircraft has passed a T/C it climbs the rest of the way to
    // the cruise level without one on the leg it flies: reaching the level a
    // little later than predicted, it would otherwise have a new T/C put in
    // front of its TO waypoint and sequence that waypoint twice.
    if (const CWayPoint* from = m_context.Route()->GetWayPoint(0); from && from->GetType() == TOC_WAYPOINT)
        m_topOfClimbPassed = true;
    if (m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::TakeOff) &&
        m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Climb))
        m_topOfClimbPassed = false;
    if (m_topOfClimbPassed && m_topOfClimbSlot == 1) {
        m_log.WriteLogLine("        TOC passed: none on the active leg");
        return;
    }
    const double distance = lastClimb->LimitToSpeedWindow(m_topOfClimbDistance);
    const double course = lastClimb->GetCourse();
    double longitude = 0.0;
    double latitude = 0.0;
    if (!GeoDestination(lastClimb->GetLongitude(), lastClimb->GetLatitude(), course, distance, longitude, latitude))
        return;
    PseudoWaypointPlacement placement;
    placement.Slot = m_topOfClimbSlot;
    placement.Latitude = latitude;
    placement.Longitude = longitude;
    placement.Altitude = m_context.GetLatchedCruiseAltitude();
    placement.Course = course;
    placement.TrueAirspeed = GetClimbTas(m_context.GetLatchedCruiseAltitude());
    m_context.Route()->UpdateTopOfClimb(placement);
    m_topOfClimbPlaced = true;
}

void ClimbPredictions::SetClimbWaypointSpeed(int slot, double altitude)
{
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt || KeepsOwnSpeed(wpt->GetType()) || wpt->IsSpeedConstraint())
        return;
    const int pof = wpt->GetPhase();
    if (pof == POF_CLIMB_LEVEL || pof == POF_APPROACH)
        return;
    // The altitude of this pass, not the one stored by the last: a plan not
    // yet predicted stores none and would be flown at sea-level speeds.
    if (altitude >= m_context.Shared()->AccAltitude) {
        if (altitude < m_context.Shared()->CruiseAltitude)
            wpt->SetTgtVtas(GetClimbTas(altitude));
        return;
    }
    const double v2 = m_context.Shared()->V2 * kMetresPerSecondPerKnot;
    wpt->SetTgtVtas(v2 < 1.0 ? GetClimbTas(altitude) : m_atmosphere.CasToTas(v2, altitude));
}

void ClimbPredictions::MarkClimbWaypoint(CWayPoint* wpt)
{
    if (!wpt)
        return;
    const int pof = wpt->GetPhase();
    if (pof != POF_TAKE_OFF && pof != POF_RUNWAY && pof != POF_APPROACH)
        wpt->SetPhase(POF_CLIMB);
}

bool ClimbPredictions::PredictClimbTo(double altitude, double speedKnots, double& distance, int& time)
{
    if (!m_context.IsBound() || altitude < 1.0 || speedKnots < 1.0)
        return false;
    const double cas = speedKnots * kMetresPerSecondPerKnot - CostIndexCasReduction();
    const double v = m_atmosphere.CasToTas(cas, kMachTransition);
    const double start = ClimbStartAltitude();
    const double h = altitude - start;
    if (h < 1.0)
        return false;
    const double rate = m_rates.LookupClimbRate(start, ClimbStartWeight(), v);
    if (rate < 0.1)
        return false;
    const double t = h / rate;
    time = static_cast<int>(t);
    distance = v * t;
    return true;
}

bool ClimbPredictions::AdjustClimbSpeedForRta(double direction, double step)
{
    if (!m_context.IsBound())
        return false;
    if (std::fabs(direction) < 0.01 || m_managedClimbMach < 0.1) {
        m_climbRtaOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0 && m_managedClimbCas < m_context.GetVmo() - kRtaCasMargin)
        m_climbRtaOffset += step;
    else if (direction <= 0.0 && m_managedClimbCas > kLowestClimbCas)
        m_climbRtaOffset -= step;
    else
        atLimit = true;
    ComputeClimbSpeeds();
    PublishClimbSpeeds();
    const int last = std::min(m_context.Route()->GetTopOfClimbSlot(), m_context.Route()->GetNumberOfWayPoints() - 1);
    bool rtaPassed = false;
    for (int k = 1; k <= last; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CLIMB)
            continue;
        wpt->SetTgtVtas(rtaPassed ? m_economyClimbTas : m_managedClimbTas);
        if (wpt->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}

void ClimbPredictions::FindClimbLevelOffPoint(int fcuAltitudeHundreds)
{
    m_levelOffValid = false;
    if (!m_context.IsBound())
        return;
    const double h = MetresOfHundredsOfFeet(fcuAltitudeHundreds);
    if (m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Climb) ||
        std::fabs(h - m_context.Shared()->FmsInputs.Altitude) < 60.96)
        return;
    const int n = m_context.GetPredictedWaypointCount();
    double remembered = 0.0;
    for (int k = 0; k < n; ++k) {
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_CLIMB)
            continue;
        const double altitude = wpt->GetAltAtWpt();
        if (altitude <= h) {
            remembered = altitude;
            continue;
        }
        if (remembered >= h)
            continue;
        const double f = (h - remembered) / (altitude - remembered);
        if (m_context.Route()->ComputeGeogPosition(k, (1.0 - f) * wpt->GetLegDistance())) {
            LonLatPosition p{};
            m_context.Route()->GetComputedPosition(p);
            m_levelOffPosition[0] = p.longitude;
            m_levelOffPosition[1] = p.latitude;
            m_levelOffValid = true;
        } else {
            m_levelOffPosition[0] = -181.9;
            m_levelOffPosition[1] = -99.9;
        }
        return;
    }
}

bool ClimbPredictions::IsClimbConstraintMissed(int kind, double limit) const
{
    if (!m_context.Shared() || m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Climb))
        return false;
    if (kind != CSTR_AT && kind != CSTR_BELOW && kind != CSTR_SPD_AT && kind != CSTR_SPD_BELOW)
        return false;
    return m_context.Shared()->FmsInputs.Altitude > limit;
}

void ClimbPredictions::CheckClimbConstraint(int slot)
{
    if (!m_context.IsBound() || m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Climb))
        return;
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt || (wpt->GetPhase() != POF_CLIMB && wpt->GetPhase() != POF_TAKE_OFF))
        return;
    if (IsClimbConstraintMissed(wpt->GetAltConstraintType(), wpt->GetTgtAlt() + 50.0)) {
        wpt->SetAltConstraintType(CSTR_UNABLE);
        // By how much the aircraft, already above the limit, misses it (VERT REV's ALT ERROR).
        wpt->SetCstrMiss(m_context.Shared()->FmsInputs.Altitude - wpt->GetTgtAlt());
    }
}

bool ClimbPredictions::GetLevelOffSymbol(PredictionSymbol& symbol) const
{
    if (!m_context.Shared())
        return false;
    const double fcuAltitudeMetres = MetresOfHundredsOfFeet(m_context.Shared()->FmsInputs.FcuAltitudeHundredsOfFeet);
    if (std::fabs(fcuAltitudeMetres - m_context.GetLatchedCruiseAltitude()) < kLevelOffMargin)
        return false;
    symbol.Position[0] = static_cast<float>(m_levelOffPosition[1]);
    symbol.Position[1] = static_cast<float>(m_levelOffPosition[0]);
    symbol.Kind = 0;
    return m_levelOffValid;
}
