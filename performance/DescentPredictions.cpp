// The descent speed schedule, the backward descent walk, the top of descent and its checks.
#include "performance/DescentPredictions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "flightplan/Geo.h"
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/CruiseSpeeds.h"
#include "performance/PerformanceRates.h"
#include "performance/PerformanceWeights.h"
#include "performance/SpeedLimitSlowing.h"
#include "simdata/FcuValues.h"

namespace {
constexpr double kMachTransition = 7620.0;       // m, where the descent changes from Mach to CAS
constexpr double kCostIndexMachSpread = 0.025;   // between cost index 0 and 1000
constexpr double kStepTime = 5.0;                // s per integration step
constexpr int kMostSteps = 2000;                 // per leg
constexpr double kLegEndReached = 0.5;           // m
constexpr double kTopOfDescentMargin = 1000.0;   // m kept from both ends of the T/D leg
constexpr double kHighestEndAltitude = 5000.0;   // m
constexpr double kCruiseReached = 5.0;           // m
constexpr double kTopOfDescentFound = 10.0;      // m
constexpr double kAboveConstraintMargin = 60.96; // m, 200 ft over an AT OR ABOVE constraint
constexpr double kBelowConstraintMargin = 60.96; // m, 200 ft under an AT OR BELOW constraint
constexpr double kShortestCruise = 300.0;        // s
constexpr double kRtaMachPerStep = 0.01;
constexpr double kRtaMmoMargin = 0.02;
constexpr double kNoWaypointSpeed = 50.0; // m/s
// m: the path walked in the descent goes on behind the aircraft
constexpr double kBehindTheAircraft = 8.0 * kMetresPerNauticalMile;
// A kept T/D follows the path's top while it is more than this ahead of the
// aircraft, and by more than a step: the descent then begins where its path does.
constexpr double kKeptTodSettled = 3.0 * kMetresPerNauticalMile; // m
constexpr double kKeptTodStep = 0.5 * kMetresPerNauticalMile;    // m

constexpr double kA320WalkFactor = 0.95; // of the table's idle rate, walked backward

// A value by altitude: linear between the nodes, the end values held
// outside them.
struct AltitudeNode {
    double feet, value;
};
template <size_t N> double ByAltitude(const AltitudeNode (&nodes)[N], double altitude)
{
    const double feet = altitude * kFeetPerMetre;
    if (feet <= nodes[0].feet)
        return nodes[0].value;
    for (size_t i = 1; i < N; ++i)
        if (feet < nodes[i].feet) {
            const double f = (feet - nodes[i - 1].feet) / (nodes[i].feet - nodes[i - 1].feet);
            return nodes[i - 1].value + (nodes[i].value - nodes[i - 1].value) * f;
        }
    return nodes[N - 1].value;
}

// What the aircraft descends at idle against the table's rate, by altitude:
// up high, at the descent Mach, the table is steeper than its engines and
// drag give; below FL200, at the descent CAS, a little shallower. Measured
// over whole flights at idle without the speed brakes; the walk's path is
// the one the aircraft then flies.
double IdleRateScale(double altitude)
{
    static constexpr AltitudeNode kNodes[] = {{0.0, 1.07},     {6000.0, 1.07},  {10000.0, 1.11},  {14000.0, 1.12},
                                              {18000.0, 1.00}, {22000.0, 0.92}, {26000.0, 0.855}, {30000.0, 0.76}};
    return ByAltitude(kNodes, altitude);
}

// The table follows the speed less than the aircraft: at the limit speed
// below the limit altitude the aircraft descends at idle more shallowly
// against it than at the descent speed the altitude scale was measured at
// (at 250 kt between 8,000 and 10,000 ft 1,880-2,120 ft/min, 1,900 on most
// flights, where the scaled table gives 2,200). The share of the scaled rate
// by altitude at that speed, and none from 15 kt above it, where the descent
// speed and the slowing down to the limit are flown.
double LimitSpeedShare(double altitude, double cas)
{
    static constexpr AltitudeNode kNodes[] = {{3000.0, 1.00}, {5000.0, 0.97},  {7000.0, 0.95},
                                              {9000.0, 0.94}, {10000.0, 0.94}, {10500.0, 1.00}};
    static constexpr double kFullShareKnots = 245.0, kNoShareKnots = 260.0;
    const double share = ByAltitude(kNodes, altitude);
    const double knots = cas * kKnotsPerMetrePerSecond;
    const double f = std::clamp((kNoShareKnots - knots) / (kNoShareKnots - kFullShareKnots), 0.0, 1.0);
    return 1.0 + (share - 1.0) * f;
}

LonLatPosition PresentPosition(const FmsInputBlock& in)
{
    return {in.PresentLongitude, in.PresentLatitude, 0.0};
}

// The true course (degrees) from the aircraft to a point ahead of it.
double CourseFromTheAircraft(const FmsInputBlock& in, const CWayPoint& toward)
{
    const LonLatPosition aircraft = PresentPosition(in);
    const LonLatPosition fix{toward.GetLongitude(), toward.GetLatitude(), 0.0};
    return NormaliseAngle360(GreatCircleBetween(&aircraft, &fix, 1) * kDegreesPerRadian);
}

bool IsFloorKind(int kind)
{
    return kind == CSTR_ABOVE || kind == CSTR_AT || kind == CSTR_SPD_ABOVE || kind == CSTR_SPD_AT;
}

bool IsBelowKind(int kind)
{
    return kind == CSTR_BELOW || kind == CSTR_SPD_BELOW;
}
} // namespace

DescentPredictions::DescentPredictions(PerformanceContext& context, PerformanceWeights& weights,
                                       PerformanceRates& rates, CruiseSpeeds& cruiseSpeeds)
    : m_context(context), m_weights(weights), m_rates(rates), m_cruiseSpeeds(cruiseSpeeds), m_log(context.Log())
{}

void DescentPredictions::ResetPlacement()
{
    m_descentPosition[0] = m_descentPosition[1] = 0.0;
    m_descentValid = false;
    m_topOfDescentPlaced = false;
    m_todBackDistance = 0.0;
    m_todForwardDistance = 0.0;
    m_descentMachSelected = false;
}

void DescentPredictions::UpdateFinalCruiseAltitude()
{
    if (!m_context.Shared())
        return;
    const double final = m_context.Shared()->FinalCruiseAltitude;
    m_descentStartAltitude = final > 0.0 ? final : m_context.GetLatchedCruiseAltitude();
    // Placed on the approach below its cruise level, the aircraft descends
    // from where it is: no point of the approach lies above it.
    if (m_context.IsOnTheApproachInTheClimb())
        m_descentStartAltitude =
            std::min(m_descentStartAltitude, static_cast<double>(m_context.Shared()->FmsInputs.Altitude));
}

double DescentPredictions::GetPredictedDescentAltitude(int slot) const
{
    return slot >= 0 && slot < PerformanceContext::kPredictionSlots ? m_descentTable[slot].Altitude : -1.0;
}

void DescentPredictions::ComputeDescentSpeeds()
{
    if (!m_context.Shared())
        return;
    const FmcSharedData& s = *m_context.Shared();
    const double weight = m_weights.GetZfw() + m_weights.GetKeptFuelOnBoard();
    const double feet = s.CruiseAltitude * kFeetPerMetre;
    m_tableDescentMach = m_context.IsA320() ? m_context.GetA320Tables().DescentMach(weight, feet)
                                            : m_context.GetWideBodyTables().DescentMach(weight, feet);
    const double c = std::clamp(s.CostIndex / 1000.0, 0.0, 1.0);
    m_economyDescentMach = m_tableDescentMach - (1.0 - c) * kCostIndexMachSpread;
    m_cabinRateMach = std::clamp(s.CrzInt, 100, 999) / 350.0 * kCostIndexMachSpread;
    m_managedDescentMach =
        m_descentMachSelected ? m_selectedDescentMach : m_economyDescentMach + m_descentRtaOffset + m_cabinRateMach;
    m_managedDescentTas = m_atmosphere.MachToTas(m_managedDescentMach, kMachTransition);
    m_managedDescentCas = m_atmosphere.ConvertSpeed(m_managedDescentTas, kMachTransition);
    m_economyDescentTas = m_atmosphere.MachToTas(m_economyDescentMach, kMachTransition);
    PublishDescentSpeeds();
}

// The descent speeds of the shared record as the climb and cruise give
// theirs (TAS, Mach, CAS), then the TAS and CAS of the managed Mach at the
// altitude the descent starts from.
void DescentPredictions::PublishDescentSpeeds()
{
    if (!m_context.Shared() || m_context.Shared()->PredictionsUnavailable)
        return;
    double* d = m_context.Shared()->DescentPredictions;
    d[kManagedSpeedTas] = m_managedDescentTas;
    d[kManagedSpeedMach] = m_managedDescentMach;
    d[kManagedSpeedCas] = m_managedDescentCas;
    d[3] = m_atmosphere.MachToTas(m_managedDescentMach, m_descentStartAltitude);
    d[4] = m_atmosphere.ConvertSpeed(d[3], m_descentStartAltitude);
}

double DescentPredictions::GetDescentTas(double altitude)
{
    if (!m_context.Shared())
        return kNoWaypointSpeed;
    const FmcSharedData& s = *m_context.Shared();
    if (altitude < s.DescentSpeedLimitAltitude + 1.0)
        return m_atmosphere.CasToTas(s.DescentSpeedLimitSpeed, altitude);
    if (altitude >= kMachTransition)
        return m_atmosphere.MachToTas(m_managedDescentMach, altitude);
    return m_atmosphere.CasToTas(m_managedDescentCas, altitude);
}

double DescentPredictions::GetDescentTasAtWaypoint(double altitude, const CWayPoint* wpt)
{
    if (!wpt || !m_context.Shared())
        return kNoWaypointSpeed;
    const FmcSharedData& s = *m_context.Shared();
    if (altitude < s.DescentSpeedLimitAltitude)
        return m_atmosphere.CasToTas(s.DescentSpeedLimitSpeed, altitude);
    if (wpt->IsSpeedConstraint() && wpt->GetSpdCstr() > 0.0)
        return wpt->IsSpdCstrMach() ? m_atmosphere.MachToTas(wpt->GetSpdCstr(), altitude)
                                    : m_atmosphere.CasToTas(wpt->GetSpdCstr(), altitude);
    if (altitude >= kMachTransition)
        return m_atmosphere.MachToTas(m_managedDescentMach, altitude);
    return m_atmosphere.CasToTas(m_managedDescentCas, altitude);
}

void DescentPredictions::SetDescentWaypointSpeed(int slot, double altitude)
{
    if (!m_context.IsBound())
        return;
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    // A walk for the path alone leaves the plan's points as they are.
    if (!wpt || m_pathOnly || wpt->GetPhase() == POF_DESCENT_LEVEL || wpt->IsSpeedConstraint())
        return;
    const int type = wpt->GetType();
    // A SID point keeps its climb speed, unless the SID ended in the cruise
    // and the descent to a new destination starts there.
    const bool climbing = wpt->GetPhase() != POF_CRUISE && wpt->GetPhase() != POF_DESCENT;
    if ((type == SID_WAYPOINT && climbing) || type == ILS_INCPT_WAYPOINT || type == V2_WAYPOINT)
        return;
    // The true airspeed is the one at the walk's altitude: the waypoint's
    // calibrated target is taken from it there, not at the altitude it had
    // before (a cruise point a new destination brought far down would target
    // its cruise TAS as a calibrated speed low down, above VMO).
    if (altitude < m_context.Shared()->CruiseAltitude) {
        wpt->SetAltAtWpt(altitude);
        wpt->SetTgtVtas(GetDescentTas(altitude));
    }
}

// The CAS (m/s) a hold is flown at, as the predictions last gave it: 0 when none.
double DescentPredictions::HoldCas() const
{
    const RoutePerfInterface* perf = m_context.RoutePerf();
    return perf && perf->HoldSpeed > 1.0 ? perf->HoldSpeed : 0.0;
}

double DescentPredictions::GetDescentFuelBurn(double altitude, double weight, double trueAirspeed, double time)
{
    return m_rates.GetFuelFlow({POF_DESCENT, weight, trueAirspeed, altitude, 0.0}) * time;
}

double DescentPredictions::IdleDescentRate(double altitude, double trueAirspeed)
{
    const double weight = m_weights.GetZfw() + m_weights.GetKeptFuelOnBoard();
    return DescentRate(altitude, weight, trueAirspeed, m_context.IsA320() ? kA320WalkFactor : 1.0);
}

// The table's rate at `factor`; walked for the A320 (at its walk factor),
// the rate its engines and drag give at that altitude and speed.
double DescentPredictions::DescentRate(double altitude, double weight, double trueAirspeed, double factor)
{
    const double rate = m_rates.LookupDescentRate(altitude, weight, trueAirspeed, factor);
    if (factor != kA320WalkFactor)
        return rate;
    return rate * IdleRateScale(altitude) *
           LimitSpeedShare(altitude, m_atmosphere.ConvertSpeed(trueAirspeed, altitude));
}

void DescentPredictions::MarkDescentWaypoint(CWayPoint* wpt, bool level)
{
    if (!wpt)
        return;
    switch (wpt->GetPhase()) {
    case POF_TAKE_OFF:
    case POF_RUNWAY:
    case POF_CLIMB:
    case POF_CRUISE:
    case POF_APPROACH: return;
    default: wpt->SetPhase(level ? POF_DESCENT_LEVEL : POF_DESCENT);
    }
}

void DescentPredictions::SetDescentMach(double mach)
{
    m_selectedDescentMach = mach;
    m_descentMachSelected = true;
    ComputeDescentSpeeds();
    m_context.RequestUpdate();
}

double DescentPredictions::IntegrateDescentLeg(int from, int to, double startAltitude, double topAltitude)
{
    if (!m_context.IsBound())
        return startAltitude;
    CWayPoint* a = m_context.Route()->GetWayPoint(from);
    CWayPoint* b = m_context.Route()->GetWayPoint(to);
    if (!a || !b)
        return startAltitude;
    const bool backward = to < from;
    // The leg as flown: the aircraft cuts the fly-by turns at its ends and
    // passes each fix at the middle of its turn. Over the straight legs a
    // large turn at high speed (95 degrees at 410 kt) would leave the path
    // miles longer than the way flown, and the aircraft high abeam an AT OR
    // BELOW fix.
    const double straight = backward ? b->GetNextLegDistance() : a->GetNextLegDistance();
    double legLength = m_context.Route()->FlownLegDistance(std::max(from, to), straight);
    // Walked for the path alone in the descent, the leg being flown reaches
    // back past the aircraft, which a wide turn at the FROM point may have
    // sequenced miles before the fix.
    if (m_pathOnly && backward && to == 0) {
        const LonLatPosition aircraft = PresentPosition(m_context.Shared()->FmsInputs);
        const LonLatPosition fix{a->GetLongitude(), a->GetLatitude(), 0.0};
        legLength = std::max(legLength, GreatCircleDistance(aircraft, fix)) + kBehindTheAircraft;
    }
    double weight = a->GetPredFuel() + m_context.Shared()->Zfw;
    const double factor = m_context.IsA320() && backward ? kA320WalkFactor : 1.0;
    double altitude = startAltitude;
    double covered = 0.0;
    double rate = 0.0;
    double v = 0.0;
    int steps = 0;
    const bool record = m_recordPath && backward;
    const double floor = m_descentTable[std::clamp(from, 0, PerformanceContext::kPredictionSlots - 1)].Floor;
    // Walked back from a hold the aircraft comes to it at the hold's speed.
    if (const double hold = HoldCas(); backward && hold > 0.0 && a->IsFlownHold()) {
        m_walkCas = m_walkCas < 0.0 ? hold : std::min(m_walkCas, hold);
        m_walkHoldRamp = true;
    }
    while (covered < legLength - kLegEndReached && steps <= kMostSteps && altitude <= topAltitude) {
        // The last step of the leg is the part of one that reaches its end:
        // a whole one would put its height on the leg and start the next leg
        // that much higher.
        double dt = kStepTime;
        rate = WalkStepRate(altitude, b, weight, factor, backward, legLength - covered, v, dt);
        altitude += rate * dt;
        // Going backward the fuel burnt on the step is added back.
        weight += GetDescentFuelBurn(altitude, weight, v, dt);
        covered += v * dt;
        ++steps;
        if (record &&
            !m_path.Add(m_walkToGo + std::min(covered, legLength), std::min(altitude, topAltitude), floor, to, weight))
            m_log.WriteLogLine("       == the descent path is full: no path for the monitor");
    }
    if (record) {
        // Reaching the top on the way, the leg is level there back to its start.
        if (altitude > topAltitude)
            m_path.Add(m_walkToGo + legLength, topAltitude, floor, to, weight);
        m_walkToGo += legLength;
    }
    if (steps > kMostSteps)
        m_log.LogPrintf("       == Wpt %s required more than 2000 iterations", b->GetName());
    if (!m_pathOnly)
        b->SetPredVerticalSpeed(-rate);
    m_log.LogPrintf("       == Wpt %s at %f ft at %f ft/min at %f knots VTAS", b->GetName(), altitude * kFeetPerMetre,
                    rate * kFeetPerMetre * 60.0, v * kKnotsPerMetrePerSecond);
    m_lastDescentRate = rate;
    if (altitude <= topAltitude)
        return altitude;
    m_todBackDistance =
        std::max(0.0, std::min(std::max(covered, kTopOfDescentMargin), legLength - kTopOfDescentMargin));
    m_log.LogPrintf("       == TOD point before Wpt %s at %f nm back", a->GetName(),
                    m_todBackDistance * kNauticalMilesPerMetre);
    return topAltitude;
}

// One step of the walk: its true airspeed and descent rate. Walked back up
// from below, the path is the one the guidance flies: each slowing it flies
// at idle with the speed on the pitch is walked backward, the speed rising by
// the deceleration each step, the descent shallower by what the slowing takes
// of the energy: the slowing for the speed limit (the limit speed over the
// lead above the limit altitude, then the slowing from the descent speed)
// and the one down to a hold's speed before the hold, at the deceleration
// the speed law makes of the hold's speed.
double DescentPredictions::WalkStepRate(double altitude, const CWayPoint* b, double weight, double factor,
                                        bool backward, double remaining, double& v, double& dt)
{
    v = GetDescentTasAtWaypoint(altitude, b);
    // The step's time once its speed is known: no further than the leg's end.
    const auto stepTime = [&] { dt = v > 0.0 ? std::clamp(remaining / v, 0.0, kStepTime) : kStepTime; };
    stepTime();
    const auto rateAt = [&](double tas) { return DescentRate(altitude, weight, tas, factor); };
    if (!backward)
        return rateAt(v);
    const FmcSharedData& s = *m_context.Shared();
    const double limitSpeed = s.DescentSpeedLimitSpeed;
    const double speed = m_atmosphere.ConvertSpeed(v, altitude);
    if (altitude < s.DescentSpeedLimitAltitude) {
        m_walkBelowLimit = true;
    } else if (m_walkBelowLimit) {
        // Up through the limit altitude: the limit speed over the lead, unless
        // a slowing below it goes on up through it.
        m_walkBelowLimit = false;
        if (m_walkCas < 0.0 || m_walkCas >= limitSpeed) {
            m_walkCas = limitSpeed;
            m_walkLeadLeft = speed_limit_slowing::kLead;
            m_walkHoldRamp = false;
        }
    }
    // No slowing under way, or the speed to fly reached: none.
    if (m_walkCas < 0.0 || m_walkCas >= speed) {
        m_walkCas = -1.0;
        m_walkLeadLeft = 0.0;
        m_walkHoldRamp = false;
        return rateAt(v);
    }
    v = m_atmosphere.CasToTas(m_walkCas, altitude);
    stepTime();
    // Over the lead the aircraft is still slowing: its speed law closes on
    // the limit speed gently, and reaches it about the limit altitude. The
    // path flown down from the top slows there too. The lead is the height
    // the guidance reckons with, the idle rate over its time: flown at the
    // slowing rate it takes longer, and the slowing begins where the
    // guidance begins it.
    if (m_walkLeadLeft > 0.0) {
        const double idle = rateAt(v);
        const double slowing = speed_limit_slowing::IdleSlowingRate(idle, v);
        m_walkLeadLeft -= idle > 0.0 ? dt * slowing / idle : dt;
        return slowing;
    }
    const double deceleration =
        m_walkHoldRamp ? speed_limit_slowing::kHoldDeceleration : speed_limit_slowing::kDeceleration;
    m_walkCas += deceleration * dt;
    return speed_limit_slowing::IdleSlowingRate(rateAt(v), v, deceleration);
}

double DescentPredictions::PredictDescentWaypoint(int slot, double altitude, [[maybe_unused]] double endAltitude,
                                                  double startAltitude)
{
    CWayPoint* wpt = m_context.IsBound() && slot >= 0 && slot + 1 < PerformanceContext::kPredictionSlots
                         ? m_context.Route()->GetWayPoint(slot)
                         : nullptr;
    if (!wpt || wpt->IsEndType() || wpt->GetType() == END_OF_ROUTE_WAYPOINT) {
        // A gap in the plan has no leg to descend along: walked across, the
        // points before it would take the altitudes after it (a cruise point
        // before a new destination's "---" down at its runway's elevation).
        if (wpt && wpt->GetType() == DISC_WAYPOINT && m_integrate) {
            m_integrate = false;
            m_walkCutAtDiscontinuity = true;
            m_log.LogPrintf("  ++ walk ends at the discontinuity in slot %d", slot);
        }
        return altitude;
    }
    // The walk ends at the climb: the T/C, or a SID point flown in the
    // climb. The SID's last fix reached in the cruise (a new destination
    // revised there) starts a cruise leg like any other point.
    const bool climbing = wpt->GetPhase() != POF_CRUISE && wpt->GetPhase() != POF_DESCENT;
    if ((wpt->GetType() == SID_WAYPOINT && climbing) || wpt->GetType() == TOC_WAYPOINT)
        m_integrate = false;
    if (!m_integrate)
        return altitude;
    DescentEntry& entry = m_descentTable[slot];
    double e = IntegrateDescentLeg(slot + 1, slot, altitude, startAltitude);
    m_log.LogPrintf("  ++ %s estimated alt is %f m", wpt->GetName(), e);
    // An AT constraint is met at its altitude: a path 500 ft under it would
    // have the aircraft level at the constraint long before the point.
    if (slot > 1 && PerformanceContext::IsAtConstraint(wpt)) {
        e = PerformanceContext::ConstraintAltitude(wpt);
        m_log.LogPrintf("  ++ %s is limted from another wpt to  %f m", wpt->GetName(), e);
    }
    if (slot > 1 && PerformanceContext::IsAboveConstraint(wpt) &&
        e < PerformanceContext::ConstraintAltitude(wpt) + kAboveConstraintMargin) {
        e = PerformanceContext::ConstraintAltitude(wpt) + kAboveConstraintMargin;
        m_log.LogPrintf("  ++ %s is limted to be above  %f m", wpt->GetName(), e);
    }
    entry.Altitude = e;
    // An AT OR BELOW fix is passed in the turn at it, where the descent at
    // idle is shallower: the path passes it 200 ft below, as it passes an AT
    // OR ABOVE fix 200 ft above.
    if (IsBelowKind(wpt->GetAltConstraintType()) &&
        PerformanceContext::ConstraintAltitude(wpt) - kBelowConstraintMargin < e) {
        e = PerformanceContext::ConstraintAltitude(wpt) - kBelowConstraintMargin;
        entry.Altitude = e;
        m_log.LogPrintf("  ++ %s is constrained to be  %f m", wpt->GetName(), e);
    }
    if (std::fabs(e - startAltitude) < kCruiseReached) {
        entry.Altitude = -1.0;
        entry.Floor = -1.0;
        m_todForwardDistance = wpt->GetNextLegDistance() - m_todBackDistance;
        e = startAltitude;
        m_log.LogPrintf("  ++ %s is at crz alt of  %f m", wpt->GetName(), e);
    }
    if (m_recordPath) {
        // The step the constraints made at the waypoint, the walk going on from there.
        m_path.Add(m_walkToGo, e, m_descentTable[slot].Floor, slot, wpt->GetPredFuel() + m_context.Shared()->Zfw);
        m_slotToGo[slot] = m_walkToGo;
    }
    SetDescentWaypointSpeed(slot, e);
    m_log.LogPrintf("  ++ %s final estimated alt is %f m", wpt->GetName(), e);
    return e;
}

// The path as the aircraft flies it, down from the top at idle as the
// guidance flies it: the descent speed, the slowing for the speed limit begun
// where the guidance begins it (by the height the slowing takes at the rate
// of the descent there), the limit speed below; level at a floor constraint
// ahead until the walk comes down to it; never above the walk, the latest
// path that meets the constraints. Below a point an AT OR BELOW constraint
// held down it runs lower than the walk, and slows for the limit where the
// aircraft does. The walked points take their altitudes on it.
void DescentPredictions::FlyThePathDown(double top, double start)
{
    m_path.Finish(top);
    if (!m_path.IsValid() || !m_context.IsBound())
        return;
    const FmcSharedData& s = *m_context.Shared();
    const double limit = s.DescentSpeedLimitAltitude;
    const double limitSpeed = s.DescentSpeedLimitSpeed;
    const double factor = m_context.IsA320() ? kA320WalkFactor : 1.0;
    const int n = m_path.GetPointCount();
    double h = std::min(m_path.GetAltitude(n - 1), start);
    m_path.SetFlown(n - 1, h);
    bool slowing = false;
    double cas = 0.0;
    // The first hold ahead in the descent, slowed for from where the guidance
    // begins it: its way to go (m), its CAS, the CAS flown slowing for it.
    double holdToGo = -1.0, holdCas = 0.0, holdFlown = 0.0;
    for (int k = m_firstDescentSlot; k <= m_lastDescentSlot && holdToGo < 0.0; ++k)
        if (const CWayPoint* w = m_context.Route()->GetWayPoint(k);
            w && w->IsFlownHold() && HoldCas() > 0.0 && m_slotToGo[k] >= 0.0) {
            holdToGo = m_slotToGo[k];
            holdCas = HoldCas();
        }
    for (int i = n - 1; i >= 1; --i) {
        const double walked = m_path.GetAltitude(i - 1);
        double ds = m_path.GetToGo(i) - m_path.GetToGo(i - 1);
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(m_path.GetSlot(i));
        const double weight = m_path.GetWeight(i);
        const double floor = m_path.GetFloor(i - 1);
        // Level at the top until the walk leaves it: the descent begins there.
        if (walked >= top - kTopOfDescentFound && h >= top - kTopOfDescentFound) {
            m_path.SetFlown(i - 1, walked);
            h = walked;
            continue;
        }
        while (ds > 0.0 && wpt) {
            const auto rateAt = [&](double tas) { return DescentRate(h, weight, tas, factor); };
            const double descent = GetDescentTasAtWaypoint(h, wpt);
            double v = descent;
            double rate = rateAt(v);
            const double descentCas = m_atmosphere.ConvertSpeed(descent, h);
            if (h < limit || descentCas <= limitSpeed) {
                slowing = false;
            } else if (!slowing) {
                const double slowingRate = speed_limit_slowing::IdleSlowingRate(rate, v);
                const double height = speed_limit_slowing::SlowingHeight(rate, slowingRate, descentCas - limitSpeed);
                const int slot = m_path.GetSlot(i);
                bool waits =
                    speed_limit_slowing::WaitsForTheFix(m_context.Route()->GetWayPoint(slot + 1), h, limit, height);
                if (!waits && slot >= 0 && slot < PerformanceContext::kPredictionSlots && m_slotToGo[slot] >= 0.0 &&
                    m_path.GetToGo(i) > m_slotToGo[slot] - speed_limit_slowing::kFixJustPassed)
                    waits = speed_limit_slowing::WaitsForTheFix(m_context.Route()->GetWayPoint(slot), h, limit, height);
                if (h - limit <= height && !waits) {
                    slowing = true;
                    cas = descentCas;
                }
            }
            if (slowing && h >= limit) {
                cas = std::max(limitSpeed, cas);
                v = std::min(descent, m_atmosphere.CasToTas(cas, h));
                rate = speed_limit_slowing::IdleSlowingRate(rateAt(v), v);
            }
            // Slowing for the hold ahead from where the way left to it is what
            // the slowing takes; passed, it is behind.
            const double toGo = m_path.GetToGo(i - 1) + ds;
            if (holdToGo >= 0.0 && toGo > holdToGo) {
                const double flown = m_atmosphere.ConvertSpeed(v, h);
                if (holdFlown <= 0.0 &&
                    toGo - holdToGo <= RouteHolds::HoldDecelerationDistance(v, m_atmosphere.CasToTas(holdCas, h),
                                                                            RouteHolds::HoldDeceleration(true)))
                    holdFlown = flown;
                if (holdFlown > 0.0) {
                    // Down to the hold's speed, then on at it.
                    holdFlown = std::max(holdCas, std::min(holdFlown, flown));
                    if (holdFlown < flown) {
                        v = m_atmosphere.CasToTas(holdFlown, h);
                        rate = holdFlown > holdCas ? speed_limit_slowing::IdleSlowingRate(
                                                         rateAt(v), v, speed_limit_slowing::kHoldDeceleration)
                                                   : rateAt(v);
                    }
                }
            } else if (holdToGo >= 0.0) {
                holdToGo = -1.0;
            }
            // A point without a speed is passed at the least one the walk knows.
            v = std::max(v, kNoWaypointSpeed);
            const double dt = std::min(kStepTime, ds / v);
            if (slowing)
                cas -= speed_limit_slowing::kDeceleration * dt;
            if (holdFlown > 0.0)
                holdFlown -= speed_limit_slowing::kHoldDeceleration * dt;
            h -= rate * dt;
            if (floor >= 1.0)
                h = std::max(h, floor);
            ds -= v * dt;
            if (dt < 1e-6)
                break;
        }
        h = std::min(h, walked);
        m_path.SetFlown(i - 1, h);
    }
    for (int k = m_lastDescentSlot; k >= m_firstDescentSlot; --k) {
        DescentEntry& entry = m_descentTable[k];
        double flown = 0.0;
        if (m_slotToGo[k] < 0.0 || entry.Altitude <= 0.0 || !m_path.AltitudeAt(m_slotToGo[k], flown))
            continue;
        if (std::fabs(flown - entry.Altitude) < 1.0)
            continue;
        m_log.LogPrintf("  ++ %s flown at %f m on the path", entry.Name, flown);
        entry.Altitude = flown;
        // Its speed is the one flown at that altitude.
        SetDescentWaypointSpeed(k, flown);
    }
}

// The backward walk from the end of the descent up to the top, and the path
// flown down it (m_path); `todSlot` the slot after the T/D (0: none found).
// False when there is no descent to walk.
bool DescentPredictions::WalkTheDescent(bool keepTod, int& todSlot)
{
    todSlot = 0;
    // A walk that starts above the limit's altitude has no slowing to fly.
    m_walkCas = -1.0;
    m_walkLeadLeft = 0.0;
    m_walkHoldRamp = false;
    m_walkBelowLimit = false;
    m_walkCutAtDiscontinuity = false;
    m_path.Clear();
    m_recordPath = false;

    const int n = std::min(m_context.GetPredictedWaypointCount(), PerformanceContext::kPredictionSlots);
    if (n < 2) {
        m_context.SetHelpMessage("No descent profile with less than 2 waypoints");
        return false;
    }
    for (int i = 0; i < PerformanceContext::kPredictionSlots; ++i) {
        DescentEntry& e = m_descentTable[i];
        CopyText(e.Name, i < m_context.Route()->GetNumberOfWayPoints() ? m_context.Route()->GetWayPointNameText(i) : "",
                 sizeof e.Name);
        e.Altitude = -1.0;
        e.Floor = -1.0;
        e.Slot = i;
        e.Level = false;
    }
    UpdateFinalCruiseAltitude();
    const double top = m_descentStartAltitude;

    m_lastDescentSlot = m_context.Route()->FindWayPointOfType(ILS_DECEL_WAYPOINT);
    for (const int type : {ILS_INCPT_WAYPOINT, END_RWY_WAYPOINT, END_WAYPOINT})
        if (m_lastDescentSlot <= 0)
            m_lastDescentSlot = m_context.Route()->FindWayPointOfType(type);
    m_firstDescentSlot = m_context.Route()->FindWayPointOfType(TOC_WAYPOINT);
    if (m_firstDescentSlot <= 0)
        m_firstDescentSlot = m_context.Route()->FindLastWayPointOfType(SID_WAYPOINT);
    if (m_firstDescentSlot <= 0)
        m_firstDescentSlot = 1;
    // A kept T/D is in slot 1: the walk ends at the point after it.
    if (keepTod)
        m_firstDescentSlot = std::max(m_firstDescentSlot, 2);
    if (m_lastDescentSlot <= 0 || m_lastDescentSlot >= PerformanceContext::kPredictionSlots ||
        !m_context.Route()->GetWayPoint(m_lastDescentSlot) || !m_context.Route()->GetWayPoint(m_firstDescentSlot))
        return false;

    const double endAltitude =
        std::clamp(m_context.Route()->GetWayPoint(m_lastDescentSlot)->GetTgtAlt(), 0.0, kHighestEndAltitude);
    // Without a cruise level above the end of the descent (none entered yet)
    // there is nothing to descend from.
    if (top < endAltitude + kTopOfDescentFound) {
        m_log.WriteLogLine("        No descent profile: the cruise level is not above the end of the descent");
        return false;
    }
    // Each point's floor is the first floor constraint at or after it: walked
    // from the end back, the last one passed.
    double floor = -1.0;
    // The point after the last descent slot, where the walk starts, levels the path at the end altitude.
    if (m_lastDescentSlot + 1 < PerformanceContext::kPredictionSlots)
        m_descentTable[m_lastDescentSlot + 1].Floor = endAltitude;
    for (int s = m_lastDescentSlot; s >= m_firstDescentSlot; --s) {
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(s);
        if (wpt && IsFloorKind(wpt->GetAltConstraintType()))
            floor = PerformanceContext::ConstraintAltitude(wpt);
        m_descentTable[s].Slot = s;
        m_descentTable[s].Floor = floor < 1.0 ? endAltitude : floor;
    }
    ComputeDescentSpeeds();
    m_integrate = true;
    // The walk starts at the end altitude at the point after the last descent
    // slot (the last one itself when the plan ends there): the path ends there.
    std::fill(std::begin(m_slotToGo), std::end(m_slotToGo), -1.0);
    const int endSlot = m_lastDescentSlot + 1 < PerformanceContext::kPredictionSlots &&
                                m_context.Route()->GetWayPoint(m_lastDescentSlot + 1)
                            ? m_lastDescentSlot + 1
                            : m_lastDescentSlot;
    if (const CWayPoint* end = m_context.Route()->GetWayPoint(endSlot)) {
        m_path.Begin(end->GetUniqueId());
        m_walkToGo = 0.0;
        m_path.Add(0.0, endAltitude, endAltitude, endSlot, end->GetPredFuel() + m_context.Shared()->Zfw);
        m_slotToGo[endSlot] = 0.0;
        m_recordPath = true;
    }

    double h = endAltitude;
    for (int k = m_lastDescentSlot; k >= m_firstDescentSlot; --k) {
        h = PredictDescentWaypoint(k, h, endAltitude, top);
        if (std::fabs(top - h) < kTopOfDescentFound) {
            todSlot = k + 1;
            break;
        }
    }
    // A kept T/D ends the walk at the point after it: the path goes on up its
    // leg to the top, for the monitor, the points left as they are.
    m_keptTodTopKnown = false;
    if (keepTod && todSlot == 0 && m_integrate && m_recordPath) {
        const double reached = IntegrateDescentLeg(m_firstDescentSlot, m_firstDescentSlot - 1, h, top);
        const double v = GetDescentTas(top);
        const CWayPoint* tod = m_context.Route()->GetWayPoint(m_firstDescentSlot - 1);
        // Measured against the T/D in slot 1, which the walk stops after.
        if (m_firstDescentSlot == 2 && tod) {
            if (reached >= top) {
                m_keptTodTop = m_context.Route()->FlownLegDistance(m_firstDescentSlot, tod->GetNextLegDistance()) -
                               m_todBackDistance;
                m_keptTodTopKnown = true;
            } else if (m_lastDescentRate > 0.0 && v > 0.0) {
                // Still below the top at the T/D: the top lies before it, the
                // height left at the rate and speed of the walk's last step.
                m_keptTodTop = -(top - reached) * v / m_lastDescentRate;
                m_keptTodTopKnown = true;
            }
        }
    }
    // In the cruise with the walk still below the top at the TO waypoint,
    // the top is on the leg being flown (a new destination or a DIR TO close
    // ahead): back from the TO waypoint over the way still to go to it. In
    // the descent the path goes on up that way too, to where the aircraft is.
    const bool cruise = m_context.Phase() == ToUnderlying(FmgsPof::Cruise);
    if (todSlot == 0 && m_firstDescentSlot == 1 && m_integrate && (cruise || m_pathOnly) &&
        m_context.Route()->GetWayPoint(0)) {
        const double leg = m_context.Route()->GetWayPoint(0)->GetNextLegDistance();
        if (IntegrateDescentLeg(1, 0, h, top) >= top && cruise) {
            m_todForwardDistance = leg - m_todBackDistance;
            todSlot = 1;
        }
    }
    m_log.LogPrintf("       CPerformanceManager::DoDescentPredictions2-> TOD slot found at slot %d", todSlot);
    m_recordPath = false;
    FlyThePathDown(top, m_pathOnly ? DescentAnchor() : top);
    return true;
}

// In the descent the plan's points take their altitudes from the descent's
// own re-prediction (DoDescentPerformance), and the deviation is measured on
// the path the last walk built. Without one (a lesson loaded in the descent)
// or with the end it was built to gone from the plan, the path is walked
// again on the plan as it stands, up to the aircraft, the plan left as it is;
// the (DECEL), where the walk ends, takes the path's altitude and speed there.
void DescentPredictions::RebuildDescentPath()
{
    if (!m_context.IsBound())
        return;
    if (m_path.IsValid() && m_context.Route()->GetWayPointSlot(m_path.GetEndId()) > 0)
        return;
    m_pathOnly = true;
    int todSlot = 0;
    const bool walked = WalkTheDescent(false, todSlot);
    m_pathOnly = false;
    if (!walked || m_lastDescentSlot <= 0 || m_lastDescentSlot >= PerformanceContext::kPredictionSlots)
        return;
    CWayPoint* decel = m_context.Route()->GetWayPoint(m_lastDescentSlot);
    const double altitude = m_descentTable[m_lastDescentSlot].Altitude;
    if (decel && decel->GetType() == ILS_DECEL_WAYPOINT && altitude > 0.0 &&
        std::fabs(decel->GetAltAtWpt() - altitude) >= 1.0)
        SetDescentWaypointSpeed(m_lastDescentSlot, altitude);
}

// Where the path walked again in the descent is flown down from, at its far
// end (the aircraft): the FROM waypoint's predicted altitude, the plan's
// descent as the aircraft has flown it so far.
double DescentPredictions::DescentAnchor() const
{
    const CWayPoint* from = m_context.Route()->GetWayPoint(0);
    return from && from->GetAltAtWpt() > 0.0 ? from->GetAltAtWpt() : m_descentStartAltitude;
}

// A descent point of slot k put back in the cruise, at the cruise level `top`.
void DescentPredictions::BackToTheCruise(int k, double top)
{
    CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
    if (!wpt || wpt->GetPhase() != POF_DESCENT)
        return;
    wpt->SetPhase(POF_CRUISE);
    m_context.SetPredictedAltitude(wpt, top);
    wpt->SetAltAtWpt(top);
}

bool DescentPredictions::ReplaceIlsDecelAtTheWalksSpeeds()
{
    CRouteManager& route = *m_context.Route();
    const int before = route.FindWayPointOfType(ILS_DECEL_WAYPOINT);
    if (before < 1)
        return false;
    const CWayPoint* old = route.GetWayPoint(before);
    const double latitude = old->GetLatitude(), longitude = old->GetLongitude();
    route.UpdateIlsDecelPoint();
    const int after = route.FindWayPointOfType(ILS_DECEL_WAYPOINT);
    const CWayPoint* now = after >= 1 ? route.GetWayPoint(after) : nullptr;
    return !now || after != before || now->GetLatitude() != latitude || now->GetLongitude() != longitude;
}

void DescentPredictions::DoDescentPredictions2()
{
    if (!m_context.IsBound())
        return;
    m_log.WriteLogLine("<---------- START ------- CPerformanceManager::DoDescentPredictions2 ----------->");
    // Points of the predictions come and go without a route change: that
    // would start the next prediction cycle.
    const bool routeChange = m_context.Route()->IsRouteChangeSet();
    const bool keepTod = IsTopOfDescentOnActiveLeg();
    if (!keepTod)
        m_context.Route()->DeleteTopOfDescent();
    m_context.Route()->DeleteDescentSpdLim();
    m_context.Route()->UpdateIlsDecelPoint();
    m_context.Route()->SetRouteChange("DoDescentPredictions2", routeChange);
    m_topOfDescentPlaced = keepTod;
    m_todBackDistance = 0.0;
    m_todForwardDistance = 0.0;
    int todSlot = 0;
    if (!WalkTheDescent(keepTod, todSlot))
        return;
    // The (DECEL)'s leg is chosen from the turns sized at the speeds the
    // points hold: before this walk, those of the cruise for points the
    // descent has not been walked over yet (a new STAR). Placed again at the
    // walk's speeds it may go to another leg; walked again then, the path
    // ends where the approach phase will come. Left for a later update, the
    // point moved in the descent, miles from where the path had it.
    const bool decelMoved = ReplaceIlsDecelAtTheWalksSpeeds();
    if (decelMoved) {
        m_context.Route()->SetRouteChange("DoDescentPredictions2", routeChange);
        if (!WalkTheDescent(keepTod, todSlot))
            return;
    }
    const int n = std::min(m_context.GetPredictedWaypointCount(), PerformanceContext::kPredictionSlots);
    const double top = m_descentStartAltitude;

    const DescentEntry* previous = nullptr;
    for (int k = 1; k < n; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        DescentEntry& e = m_descentTable[k];
        if (!wpt || e.Altitude <= 0.0)
            continue;
        const int pof = wpt->GetPhase();
        if (pof == POF_TAKE_OFF || pof == POF_RUNWAY || pof == POF_CLIMB || pof == POF_CLIMB_LEVEL)
            continue;
        m_context.SetPredictedAltitude(wpt, e.Floor);
        wpt->SetAltAtWpt(e.Altitude);
        e.Level = previous && previous->Altitude == e.Altitude;
        MarkDescentWaypoint(wpt, e.Level);
        previous = &e;
    }
    // Past the (DECEL), where the walk starts, the approach fix is reached at
    // its AT constraint: that is its predicted altitude. Without one, once it
    // is the TO waypoint (cleared direct to it) it takes the aircraft's own
    // altitude, the path to it reads level and the descent to it stalls. A
    // point between them is passed level at the altitude before it, never
    // above it: an altitude an earlier pass left there (the (DECEL) elsewhere
    // then) would have the profile climb past the (DECEL).
    if (CWayPoint* decel = m_context.Route()->GetWayPoint(m_lastDescentSlot); decel->GetType() == ILS_DECEL_WAYPOINT) {
        double previous = decel->GetAltAtWpt();
        bool landed = false; // past the runway: the missed approach, at its AT constraints
        for (int k = m_lastDescentSlot + 1; k < n; ++k) {
            CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
            if (!wpt || wpt->IsEndType())
                break;
            landed = landed || wpt->GetType() == END_RWY_WAYPOINT;
            if (landed) {
                if (PerformanceContext::IsAtConstraint(wpt))
                    wpt->SetAltAtWpt(PerformanceContext::ConstraintAltitude(wpt));
                continue;
            }
            const double altitude =
                std::min(previous, PerformanceContext::IsAtConstraint(wpt) ? PerformanceContext::ConstraintAltitude(wpt)
                                                                           : previous);
            wpt->SetAltAtWpt(altitude);
            // Moved back over them, the (DECEL) leaves points no walk has
            // given a floor: their target is the one of their insertion,
            // the cruise level for a new STAR's.
            if (decelMoved)
                m_context.SetPredictedAltitude(wpt, altitude);
            previous = altitude;
        }
    }

    // Before a gap the descent is not begun: the points there fly the
    // cruise, not a descent the last pass gave them for another end of the
    // plan (a new destination revised after the old T/D).
    if (m_walkCutAtDiscontinuity)
        for (int k = 1; k < n; ++k)
            BackToTheCruise(k, top);

    if (keepTod) {
        m_log.WriteLogLine("        TOD kept: it is the TO waypoint");
        MoveKeptTopOfDescent(top);
    } else if (!PlaceTopOfDescent(todSlot, top))
        return;

    // Points the T/D moved across change between cruise and descent. The
    // count is taken again: the T/D itself moved the later points up a slot.
    const int tod = m_context.Route()->GetTopOfDescentSlot();
    // The walk's table is by the slots the points had in the walk: one
    // before their slots now when this pass put the T/D in, their slots
    // now when it kept the T/D it found.
    const int walkSlot = keepTod ? 0 : 1;
    if (tod > 0) {
        for (int k = tod - 1; k >= 1; --k)
            BackToTheCruise(k, top);
        const int count = m_context.GetPredictedWaypointCount();
        // Level where the walk found them level (a hold at its fix's
        // altitude), as the next pass would mark them once in the descent.
        for (int k = tod + 1; k < count; ++k) {
            CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
            if (!wpt || wpt->GetPhase() != POF_CRUISE)
                continue;
            const int walked = k - walkSlot;
            const bool level =
                walked >= 0 && walked < PerformanceContext::kPredictionSlots && m_descentTable[walked].Level;
            wpt->SetPhase(level ? POF_DESCENT_LEVEL : POF_DESCENT);
        }
        // Points the T/D moved back across lie between it and the first point
        // the walk put below the top. They are passed while the cruise speed's
        // energy goes, coming down at a shallower gradient: spread the height
        // over the distance. Each still targets the cruise level, and as the
        // TO waypoint would hold the aircraft there: it takes the target of
        // the descent point after it.
        const int end = std::min(count, PerformanceContext::kPredictionSlots);
        // Read one slot off (see walkSlot), a kept T/D raised the point after
        // it to a share of the cruise level, over an AT OR BELOW constraint
        // there.
        int below = tod + 1;
        double across = 0.0;
        for (; below < end; ++below) {
            const CWayPoint* wpt = m_context.Route()->GetWayPoint(below);
            if (!wpt)
                break;
            across += wpt->GetLegDistance();
            const double walked = m_descentTable[below - walkSlot].Altitude;
            if (walked > 0.0 && walked < top - kTopOfDescentFound)
                break;
        }
        if (below > tod + 1 && below < end && across > 0.0) {
            const double lowest = m_descentTable[below - walkSlot].Altitude;
            double along = 0.0;
            for (int k = tod + 1; k < below; ++k) {
                CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
                along += wpt->GetLegDistance();
                wpt->SetAltAtWpt(top - (top - lowest) * along / across);
            }
            for (int k = below - 1; k > tod; --k) {
                CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
                const CWayPoint* after = m_context.Route()->GetWayPoint(k + 1);
                if (wpt->GetTgtAlt() > top - kCruiseReached)
                    m_context.SetPredictedAltitude(wpt, after->GetTgtAlt());
            }
        }
    }
    m_log.WriteLogLine("<----------- FINISH ---------- CPerformanceManager::DoDescentPredictions2 ----------------->");
}

// In cruise a T/D that has become the TO waypoint stays until it is
// sequenced: the walk never reaches back over the leg being flown, so a
// T/D deleted there would never be placed again and the descent would
// never begin.
bool DescentPredictions::IsTopOfDescentOnActiveLeg()
{
    return m_context.IsBound() && m_context.Phase() == ToUnderlying(FmgsPof::Cruise) &&
           m_context.Route()->GetTopOfDescentSlot() == 1;
}

void DescentPredictions::DeleteTopOfDescentAhead()
{
    if (!IsTopOfDescentOnActiveLeg())
        m_context.Route()->DeleteTopOfDescent();
}

// Places the T/D on the leg after the point before the T/D slot; false when
// there is no point to measure from.
bool DescentPredictions::PlaceTopOfDescent(int todSlot, double top)
{
    // Once passed (the FROM point) the descent has begun: the walk may still
    // find its top ahead, by the cruise energy the T/D was moved back for.
    if (const CWayPoint* from = m_context.Route()->GetWayPoint(0); from && from->GetType() == TOD_WAYPOINT) {
        m_log.WriteLogLine("        TOD passed: no second one");
        return true;
    }
    CWayPoint* before = m_context.Route()->GetWayPoint(todSlot - 1);
    if (!before) {
        m_log.WriteLogLine("        No waypoint before TOD , using A/C position --------- "
                           "CPerformanceManager::DoDescentPredictions2 ----------------->");
        before = m_context.Route()->GetPresentPositionWaypoint();
    }
    if (!before) {
        m_log.WriteLogLine("        Invalid waypoint before TOD  --------- CPerformanceManager::DoDescentPredictions2 "
                           "----------------->");
        m_context.SetHelpMessage("No descent profile::Invalid waypoint");
        return false;
    }
    m_log.LogPrintf("        Waypoint Before TOD is %s", before->GetName());
    if (todSlot < 1) {
        m_context.SetHelpMessage("No descent profile::Slot <1");
    } else {
        const double arrival = ArrivalEnergyDistance(top);
        m_log.LogPrintf("        Distance for the cruise speed at the TOD is %10.2f m", arrival);
        m_todForwardDistance -= arrival;
        // A shift past the start of the leg carries the T/D back into the
        // cruise legs before it (not before the T/C; onto the leg being
        // flown only in the cruise, where it must then lie ahead of the
        // aircraft); without that it would stop on the waypoint and be
        // sequenced with it.
        const int tc = m_context.Route()->GetTopOfClimbSlot();
        const int earliest = m_context.Phase() == ToUnderlying(FmgsPof::Cruise) ? 0 : 1;
        while (m_todForwardDistance < 0.0 && todSlot - 2 >= earliest && todSlot - 2 >= tc) {
            CWayPoint* earlier = m_context.Route()->GetWayPoint(todSlot - 2);
            // A point of the last walk may still be marked as descent.
            if (!earlier || (earlier->GetPhase() != POF_CRUISE && earlier->GetPhase() != POF_DESCENT) ||
                earlier->IsEndOfRoute())
                break;
            m_todForwardDistance += earlier->GetNextLegDistance();
            before = earlier;
            --todSlot;
            m_log.LogPrintf("        TOD moved back onto the leg after %s", before->GetName());
        }
        const double d = before->LimitToSpeedWindow(m_todForwardDistance);
        m_log.LogPrintf("        Distance in last leg is %10.2f m", before->GetNextLegDistance());
        m_log.LogPrintf("        Distance fwd to TOD is %10.2f m UNLIMITED", m_todForwardDistance);
        m_log.LogPrintf("        Distance fwd to TOD is %10.2f m", d);
        double originLongitude = before->GetLongitude();
        double originLatitude = before->GetLatitude();
        double course = before->GetCourse();
        // On the leg being flown the distances are the aircraft's (the leg of
        // the FROM is the way still to go to the TO): the T/D lies that far
        // ahead of the aircraft towards the TO waypoint, or behind it, and
        // then the descent is due now and none is placed.
        if (todSlot == 1) {
            if (m_todForwardDistance <= 0.0) {
                m_log.WriteLogLine("        TOD behind the aircraft: the descent is due now");
                return true;
            }
            const CWayPoint* to = m_context.Route()->GetWayPoint(1);
            if (!to)
                return true;
            const LonLatPosition aircraft = PresentPosition(m_context.Shared()->FmsInputs);
            originLongitude = aircraft.longitude;
            originLatitude = aircraft.latitude;
            course = CourseFromTheAircraft(m_context.Shared()->FmsInputs, *to);
        }
        double longitude = 0.0;
        double latitude = 0.0;
        if (GeoDestination(originLongitude, originLatitude, course, d, longitude, latitude)) {
            m_topOfDescentPlaced = true;
            // A cruise point not yet given its speed by a cruise pass (the
            // cruise pass needs the T/D first) flies the managed cruise speed.
            const double v =
                before->GetTgtVtasRaw() >= 1.0 ? before->GetTgtVtasRaw() : m_cruiseSpeeds.GetManagedCruiseTas();
            if (CheckTopOfDescent(longitude, latitude, todSlot, v)) {
                PseudoWaypointPlacement placement;
                placement.Slot = todSlot;
                placement.Latitude = latitude;
                placement.Longitude = longitude;
                placement.Altitude = top;
                placement.Course = course;
                // A first speed for the new point; the cruise pass gives it the cruise speed.
                placement.TrueAirspeed = GetDescentTas(top);
                if (m_context.Route()->InsertTopOfDescent(placement) >= 0) {
                    // The legs on both sides of the new point.
                    m_context.Route()->UpdateAllWayPoints();
                    if (CWayPoint* tod = m_context.Route()->GetWayPoint(m_context.Route()->GetTopOfDescentSlot()))
                        tod->SetPredVerticalSpeed(m_lastDescentRate);
                }
            }
        }
    }
    return true;
}

// The walk starts the descent at the descent speed, but the aircraft arrives
// at the T/D at the cruise speed. At idle the difference in kinetic energy is
// paid for in height, at the descent's gradient at the top: a faster cruise
// needs that much more distance to come down (the T/D moves back), a slower
// one that much less.
double DescentPredictions::ArrivalEnergyDistance(double top)
{
    // The cruise pass comes after this one: the cruise speed of this cycle.
    m_cruiseSpeeds.ComputeCruiseSpeeds();
    const double arriving = m_cruiseSpeeds.GetManagedCruiseTas();
    const double descending = GetDescentTas(top);
    if (arriving <= 0.0 || descending <= 0.0 || m_lastDescentRate <= 0.0)
        return 0.0;
    const double height = (arriving * arriving - descending * descending) / (2.0 * kStandardGravity);
    return height * descending / m_lastDescentRate;
}

// The T/D kept as the TO waypoint moves along its leg to where this walk
// puts it: on a long leg the aircraft may fly half an hour to it, burning
// the fuel that moves the path's top, and a T/D left where it was first
// placed starts the descent miles from its path. Moved along the same
// great circle, the way flown stays as it is; close ahead it stays.
void DescentPredictions::MoveKeptTopOfDescent(double top)
{
    CWayPoint* tod = m_context.Route()->GetWayPoint(1);
    const CWayPoint* next = m_context.Route()->GetWayPoint(2);
    if (!m_keptTodTopKnown || !tod || tod->GetType() != TOD_WAYPOINT || !next)
        return;
    const LonLatPosition aircraft = PresentPosition(m_context.Shared()->FmsInputs);
    const LonLatPosition kept{tod->GetLongitude(), tod->GetLatitude(), 0.0};
    const LonLatPosition after{next->GetLongitude(), next->GetLatitude(), 0.0};
    const double ahead = GreatCircleDistance(aircraft, kept);
    const double latest = GreatCircleDistance(aircraft, after) - kTopOfDescentMargin;
    if (ahead < kKeptTodSettled || latest <= kKeptTodSettled)
        return;
    const double wanted = std::clamp(ahead + m_keptTodTop - ArrivalEnergyDistance(top), kKeptTodSettled, latest);
    if (std::fabs(wanted - ahead) < kKeptTodStep)
        return;
    double longitude = 0.0;
    double latitude = 0.0;
    if (!GeoDestination(aircraft.longitude, aircraft.latitude,
                        CourseFromTheAircraft(m_context.Shared()->FmsInputs, *next), wanted, longitude, latitude))
        return;
    m_log.LogPrintf("        TOD kept, moved %+.2f nm along its leg", (wanted - ahead) * kNauticalMilesPerMetre);
    tod->SetLatitude(latitude);
    tod->SetLongitude(longitude);
    m_context.Route()->UpdateAllWayPoints();
}

bool DescentPredictions::CheckTopOfDescent(double longitude, double latitude, int slot, double trueAirspeed)
{
    if (!m_context.IsBound())
        return false;
    if (m_context.Shared()->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Cruise))
        return true;
    // No speed at all is as bad as a negative one: the cruise time below divides by it.
    if (trueAirspeed <= 0.0) {
        m_context.SetHelpMessage("No T/D :Tgt Vtas = 0");
        return false;
    }
    const int tc = m_context.Route()->GetTopOfClimbSlot();
    if (slot < tc) {
        m_context.SetHelpMessage("No T/D : T/D before T/C");
        return false;
    }
    const CWayPoint* top = m_context.Route()->GetWayPoint(tc);
    if (!top) {
        m_context.SetHelpMessage("No T/D : no T/C waypoint");
        return false;
    }
    const double distance =
        GreatCircleDistance(GeoPosition(top->GetLongitude(), top->GetLatitude()), GeoPosition(longitude, latitude));
    if (distance < 1.0) {
        m_context.SetHelpMessage("No T/D : no cruise disatance");
        return false;
    }
    if (distance / trueAirspeed < kShortestCruise) {
        m_context.SetHelpMessage("No T/D : Cruse time < 5 minutes");
        return false;
    }
    return true;
}

bool DescentPredictions::PredictDescentTo(double altitude, double& distance, int& time)
{
    distance = 0.0;
    time = 0;
    if (!m_context.IsBound() || altitude < 1.0)
        return false;
    const FmsInputBlock& in = m_context.Shared()->FmsInputs;
    // From the aircraft along the profile ahead, leg by leg, to the first one
    // that comes down through the altitude.
    double fromAltitude = in.Altitude, fromDistance = 0.0;
    double fromTime = in.ClockTime;
    // The predicted waypoints and the destination after them.
    const int n = m_context.GetPredictedWaypointCount();
    for (int slot = 1; slot <= n; ++slot) {
        const CWayPoint* w = m_context.Route()->GetWayPoint(slot);
        if (!w || (slot == n && w != m_context.Route()->GetDestinationWaypoint()))
            break;
        const double toAltitude = w->GetAltAtWpt();
        const double toDistance = w->GetDistanceFromAircraft();
        const double toTime = w->GetEta();
        if (fromAltitude > altitude && toAltitude <= altitude && toDistance >= fromDistance) {
            const double f = (fromAltitude - altitude) / (fromAltitude - toAltitude);
            distance = fromDistance + f * (toDistance - fromDistance);
            time = static_cast<int>(fromTime + f * (toTime - fromTime));
            return distance >= 1.0;
        }
        if (w->IsEndType())
            break;
        fromAltitude = toAltitude;
        fromDistance = toDistance;
        fromTime = toTime;
    }
    return false;
}

void DescentPredictions::FindDescentLevelOffPoint(int fcuAltitudeHundreds)
{
    m_descentValid = false;
    if (!m_context.IsBound() || m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Descent))
        return;
    const double h = MetresOfHundredsOfFeet(fcuAltitudeHundreds);
    const int n = m_context.GetPredictedWaypointCount();
    double remembered = -1.0;
    for (int k = 0; k < n; ++k) {
        const CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt)
            continue;
        const int pof = wpt->GetPhase();
        if (pof != POF_DESCENT && pof != POF_APPROACH && wpt->GetType() != TOD_WAYPOINT)
            continue;
        const double altitude = wpt->GetAltAtWpt();
        if (altitude >= h) {
            remembered = altitude;
            continue;
        }
        if (remembered <= h)
            continue;
        const double f = (h - remembered) / (altitude - remembered);
        if (m_context.Route()->ComputeGeogPosition(k, (1.0 - f) * wpt->GetLegDistance())) {
            LonLatPosition p{};
            m_context.Route()->GetComputedPosition(p);
            m_descentPosition[0] = p.longitude;
            m_descentPosition[1] = p.latitude;
            m_descentValid = true;
        } else {
            m_descentPosition[0] = -181.9;
            m_descentPosition[1] = -99.9;
        }
        return;
    }
}

bool DescentPredictions::IsDescentConstraintMissed(int kind, double limit) const
{
    if (!m_context.Shared() || m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Descent) ||
        !IsFloorKind(kind))
        return false;
    return m_context.Shared()->FmsInputs.Altitude < limit;
}

void DescentPredictions::CheckDescentConstraint(int slot)
{
    if (!m_context.IsBound() || m_context.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Descent))
        return;
    CWayPoint* wpt = m_context.Route()->GetWayPoint(slot);
    if (!wpt || (wpt->GetPhase() != POF_DESCENT && wpt->GetPhase() != POF_APPROACH))
        return;
    if (IsDescentConstraintMissed(wpt->GetAltConstraintType(), wpt->GetTgtAlt() - 50.0)) {
        wpt->SetAltConstraintType(CSTR_UNABLE);
        // Negative: the aircraft is already below the floor it had to keep (VERT REV's ALT ERROR).
        wpt->SetCstrMiss(m_context.Shared()->FmsInputs.Altitude - wpt->GetTgtAlt());
    }
}

// The waypoint's target is a CAS (or a Mach up high): its true airspeed was
// worked out at the old altitude, so it is worked out again at the new one.
void DescentPredictions::MoveKeepingTargetSpeed(CWayPoint* wpt, double altitude)
{
    const double before = wpt->GetAltAtWpt();
    const double tas = wpt->GetTgtVtasRaw();
    wpt->SetAltAtWpt(altitude);
    if (tas < 1.0 || altitude == before)
        return;
    if (before > kMachTransition)
        wpt->SetTgtVtas(m_atmosphere.MachToTas(m_atmosphere.TasToMach(tas, before), altitude));
    else
        wpt->SetTgtVtas(m_atmosphere.CasToTas(m_atmosphere.ConvertSpeed(tas, before), altitude));
}

void DescentPredictions::DoDescentPerformance()
{
    if (!m_context.IsBound())
        return;
    m_log.WriteLogLine("<---------- START ------- CPerformanceManager::DoDescentPerformance ----------->");
    const int n = m_context.GetPredictedWaypointCount();
    if (n <= 1)
        return;
    const FmcSharedData& s = *m_context.Shared();
    m_descentStartAltitude = s.FmsInputs.StandardAltitude;
    if (!m_context.Route()->GetDestinationWaypoint())
        return;
    const double deviation = s.Vdev;
    double upper = m_descentStartAltitude;
    for (int k = 1; k < n; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetType() == DES_DECCEL_WAYPOINT)
            continue;
        const double target = wpt->GetTgtAlt();
        double e = std::min(std::max(wpt->GetAltAtWpt() + deviation, target), m_descentStartAltitude);
        e = std::min(std::max(e, target), upper);
        const int kind = wpt->GetAltConstraintType();
        if (kind == CSTR_AT || kind == CSTR_BELOW || kind == CSTR_SPD_AT || kind == CSTR_SPD_BELOW) {
            upper = PerformanceContext::ConstraintAltitude(wpt);
            continue;
        }
        m_log.LogPrintf("     Modifying Est Alt of %8.1f by %8.1f to %8.1f for %s", wpt->GetAltAtWpt() * kFeetPerMetre,
                        deviation * kFeetPerMetre, e * kFeetPerMetre, wpt->GetName());
        MoveKeepingTargetSpeed(wpt, e);
    }
    m_log.WriteLogLine("<---------- END ------- CPerformanceManager::DoDescentPerformance ----------->");
}

bool DescentPredictions::AdjustDescentSpeedForRta(double direction, double step)
{
    if (!m_context.IsBound())
        return false;
    if (std::fabs(direction) < 0.01 || m_managedDescentMach < 0.1) {
        m_descentRtaOffset = 0.0;
        return false;
    }
    bool atLimit = false;
    if (direction > 0.0 && m_managedDescentMach < m_context.GetMmo() - kRtaMmoMargin)
        m_descentRtaOffset += step * kRtaMachPerStep;
    else if (direction <= 0.0 && m_managedDescentMach > m_context.Shared()->GreenDotMach)
        m_descentRtaOffset -= step * kRtaMachPerStep;
    else
        atLimit = true;
    ComputeDescentSpeeds();
    const int n = m_context.GetPredictedWaypointCount();
    bool rtaPassed = false;
    for (int k = m_context.Route()->GetTopOfDescentSlot() + 1; k < n; ++k) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(k);
        if (!wpt || wpt->GetPhase() != POF_DESCENT)
            continue;
        wpt->SetTgtVtas(rtaPassed ? m_economyDescentTas : m_managedDescentTas);
        if (wpt->HasRta())
            rtaPassed = true;
    }
    return atLimit;
}

bool DescentPredictions::GetDescentSymbol(PredictionSymbol& symbol) const
{
    symbol.Position[0] = static_cast<float>(m_descentPosition[1]);
    symbol.Position[1] = static_cast<float>(m_descentPosition[0]);
    symbol.Kind = 1;
    return m_descentValid;
}
