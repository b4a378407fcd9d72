// The characteristic, green-dot, approach, runway and hold speeds and the speed limits.
#include "performance/PerformanceSpeeds.h"

#include <algorithm>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "performance/PerformanceContext.h"
#include "performance/PerformanceWeights.h"
#include "performance/ThrustAltitudes.h"

namespace {
// Works out the speeds a flight plan is flown at and writes them to the shared data and onto the
// route's waypoints. The kept weights select speeds from the aircraft type's tables, which answer
// in knots and are converted to m/s here. UpdateGreenDotSpeeds has to run before
// UpdateCharacteristicSpeeds, because the A320 speed sets reuse the green dot it leaves in
// m_greenDot. Approach speeds also depend on the wind along the ILS course and on whether the
// pilot entered a VAPP. The climb and descent limits are held in the shared data, and their route
// points are deleted and inserted again as phase and altitude change.
constexpr int kSpeedSetCycle = 30;
constexpr int kTakeOffSetCall = 0;
constexpr int kApproachSetCall = 10;
constexpr int kGoAroundSetCall = 20;
constexpr double kLightestSpeedSetWeight = 10.0; // kg
constexpr double kWindCorrectionFactor = 0.333;
constexpr double kLeastWindCorrection = 5.0 * kMetresPerSecondPerKnot;
constexpr double kMostWindCorrection = 15.0 * kMetresPerSecondPerKnot;
constexpr double kVlsFactor = 1.23;
constexpr double kA320Conf3Angle = 20.0;
constexpr double kA320ConfFullAngle = 40.0;
constexpr double kWideBodyConf3Angle = 26.0;
constexpr double kWideBodyConfFullAngle = 32.0;
constexpr double kIlsDecelSpeed = 210.0 * kMetresPerSecondPerKnot;
constexpr double kLowestRunwaySpeed = 50.0;                 // m/s
constexpr double kHighestRunwaySpeed = 150.0;               // m/s
constexpr double kDefaultLimitSpeed = 128.6114;             // m/s (250 kt)
constexpr double kDefaultLimitAltitude = 3048.0;            // m (10,000 ft)
// The floors keep a missing weight out of the green dot computation: a kept gross weight of 0 is
// computed as 35000 kg on the A320 and as 80000 kg otherwise.
constexpr double kA320LightestGreenDotWeight = 35000.0;     // kg
constexpr double kWideBodyLightestGreenDotWeight = 80000.0; // kg
constexpr double kHeaviestGreenDotWeight = 1000000.0;       // kg
constexpr int kA320Code = 13;
constexpr int kWideBodyCode = 9;
} // namespace

PerformanceSpeeds::PerformanceSpeeds(PerformanceContext& context, PerformanceWeights& weights,
                                     ThrustAltitudes& thrustAltitudes)
    : m_context(context), m_weights(weights), m_thrustAltitudes(thrustAltitudes), m_log(context.Log())
{}

PerformanceSpeeds::~PerformanceSpeeds()
{
    m_genericFcc.DeleteAlphaSpeedTables();
}

// Fills three consecutive entries in m/s, F, S and green dot, so the array must hold at least
// three. A weight under 10 kg counts as not known yet and leaves the previous values standing.
void PerformanceSpeeds::ComputeSpeedSet(double weight, double* speeds)
{
    if (weight < kLightestSpeedSetWeight)
        return;
    if (m_context.IsA320()) {
        speeds[0] = m_context.GetA320Tables().FSpeed(weight) * kMetresPerSecondPerKnot;
        speeds[1] = m_context.GetA320Tables().SSpeed(weight) * kMetresPerSecondPerKnot;
        // Already in m/s, so it takes no conversion. It comes from the last UpdateGreenDotSpeeds
        // and the gross weight used there; the weight argument sets only F and S on this branch.
        speeds[2] = m_greenDot.GetCasValue();
    } else {
        speeds[0] = m_context.GetWideBodyTables().FSpeed(weight) * kMetresPerSecondPerKnot;
        speeds[1] = m_context.GetWideBodyTables().SSpeed(weight) * kMetresPerSecondPerKnot;
        speeds[2] = m_context.GetWideBodyTables().GreenDotSpeed(weight) * kMetresPerSecondPerKnot;
    }
}

// Spreads the three sets over successive calls, at counts 0, 10 and 20, so no call computes more
// than one. A changed weight therefore reaches a set only when its count comes round again.
void PerformanceSpeeds::UpdateCharacteristicSpeeds()
{
    if (!m_context.Shared())
        return;
    switch (m_speedSetCounter) {
    case kTakeOffSetCall: ComputeSpeedSet(m_weights.GetKeptTakeOffWeight(), m_context.Shared()->TakeOffSpeeds); break;
    case kApproachSetCall: ComputeSpeedSet(m_weights.GetKeptLandingWeight(), m_context.Shared()->ApproachSpeeds); break;
    case kGoAroundSetCall: ComputeSpeedSet(m_weights.GetKeptLandingWeight(), m_context.Shared()->GoAroundSpeeds); break;
    default: break;
    }
    // The count runs from 0 to 30 inclusive, which makes a full round 31 calls: the call that
    // finds 30 puts it back to 0.
    m_speedSetCounter = m_speedSetCounter >= kSpeedSetCycle ? 0 : m_speedSetCounter + 1;
}

void PerformanceSpeeds::UpdateGreenDotSpeeds()
{
    if (!m_context.Shared())
        return;
    const FmsInputBlock& in = m_context.Shared()->FmsInputs;
    const double lightest = m_context.IsA320() ? kA320LightestGreenDotWeight : kWideBodyLightestGreenDotWeight;
    // The clamp bounds the weight before it is used. The reference speed is whatever
    // SetReferenceSpeed last stored, 0 until then, and the type code tells the computation which
    // aircraft to work for.
    const GreenDotInput input{std::clamp(m_weights.GetKeptGrossWeight(), lightest, kHeaviestGreenDotWeight),
                              in.Altitude, in.OutsideAirTemperature, m_referenceSpeed,
                              m_context.IsA320() ? kA320Code : kWideBodyCode};
    m_greenDot.Compute(input);
    m_context.Shared()->GreenDotTas = m_greenDot.GetTas();
    m_context.Shared()->GreenDotCas = m_greenDot.GetCasValue();
    m_context.Shared()->GreenDotMach = m_greenDot.GetMach();
}

// The flag matters only to the A320 tables; the wide-body lookup depends on weight alone.
double PerformanceSpeeds::GetFSpeed(bool flag, double weight)
{
    if (m_context.IsA320())
        return m_context.GetA320Tables().GetFSpeed(flag, weight) * kMetresPerSecondPerKnot;
    return m_context.GetWideBodyTables().GetFSpeed(weight) * kMetresPerSecondPerKnot;
}

double PerformanceSpeeds::GetSSpeed(double weight)
{
    return (m_context.IsA320() ? m_context.GetA320Tables().SSpeed(weight)
                               : m_context.GetWideBodyTables().SSpeed(weight)) *
           kMetresPerSecondPerKnot;
}

// Takes VLS as 1.23 times the stall speed and VAPP as VLS plus a wind correction. Both landing
// configurations are worked out each time, so a change of Conf3Selected only changes which pair is
// chosen.
void PerformanceSpeeds::ComputeApproachSpeeds()
{
    if (!m_context.IsBound())
        return;
    FmcSharedData& s = *m_context.Shared();
    // Without a landing weight there is no stall speed to start from, and -1 marks VAPP and VLS as
    // not available.
    if (m_weights.GetKeptLandingWeight() < 1.0) {
        s.Vapp = -1.0;
        s.Vls = -1.0;
        return;
    }
    const CWayPoint* intercept = m_context.Route()->GetIlsInterceptWaypoint();
    // Without an ILS intercept on the route, the present heading stands in for the approach
    // course.
    const double course = intercept ? intercept->GetCourse() : s.FmsInputs.Heading;
    VectorComponentsRecord wind{};
    wind.magnitude = s.WindSpeed;
    wind.referenceDirection = course;
    // The wind direction is reversed to point where the air moves to. A wind from 090 on a course
    // of 090 becomes 270, its along component is negative, and the sign change below turns it into
    // a positive headwind.
    wind.direction = ReciprocalCourse(s.WindDirection);
    VectorComponents(&wind);
    const double headwind = -wind.along;
    // A third of the headwind, held between 5 and 15 kt: 30 kt gives about 10 kt, 10 kt would give
    // 3.3 and is raised to 5, 60 kt would give 20 and is cut to 15. A tailwind makes the product
    // negative and so also ends at 5.
    const double correction = std::clamp(kWindCorrectionFactor * headwind, kLeastWindCorrection, kMostWindCorrection);

    const double stallConf3 = m_context.IsA320()
                                  ? m_elacSec.GetStallSpeed(kA320Conf3Angle, m_weights.GetKeptLandingWeight())
                                  : m_genericFcc.GetStallSpeed(kWideBodyConf3Angle, m_weights.GetKeptLandingWeight());
    const double stallFull = m_context.IsA320()
                                 ? m_elacSec.GetStallSpeed(kA320ConfFullAngle, m_weights.GetKeptLandingWeight())
                                 : m_genericFcc.GetStallSpeed(kWideBodyConfFullAngle, m_weights.GetKeptLandingWeight());
    // With a stall speed of 100 kt, VLS is 123 kt, and the least correction makes VAPP 128 kt. VLS
    // itself carries no wind correction.
    const double vlsConf3 = kVlsFactor * stallConf3;
    const double vlsFull = kVlsFactor * stallFull;
    s.VappConf3 = vlsConf3 + correction;
    s.VappConfFull = vlsFull + correction;
    s.Vls = s.Conf3Selected ? vlsConf3 : vlsFull;
    // A VAPP the pilot entered is kept through every recomputation with a valid landing weight,
    // while VLS and the two configuration speeds still follow weight and wind.
    if (!s.VappEntered)
        s.Vapp = s.Conf3Selected ? s.VappConf3 : s.VappConfFull;
}

// Takes m/s. The flag set with the speed is what stops ComputeApproachSpeeds from replacing it.
void PerformanceSpeeds::SetVapp(double speed)
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->Vapp = speed;
    m_context.Shared()->VappEntered = true;
}

void PerformanceSpeeds::ClearVapp()
{
    if (!m_context.Shared())
        return;
    // Has to be cleared before the recomputation, which would otherwise still treat the old VAPP
    // as entered and keep it.
    m_context.Shared()->VappEntered = false;
    ComputeApproachSpeeds();
}

void PerformanceSpeeds::UpdateDestinationAndApproachSpeeds()
{
    if (!m_context.IsBound())
        return;
    if (m_context.Route()->GetFirstStarSlot() <= 1) {
        // Cleared direct past the STAR to the approach, the (DECEL) put on the
        // way still slows the aircraft to its speed, not to VLS.
        // An approach flown without a STAR (the destination has none, or it
        // is behind) has its speeds as with one: without VAPP the managed
        // speed of the approach phase is not valid and the autothrust drops
        // out, and the (DECEL) slows the aircraft to its 210 kt, not to the
        // descent's speed the descent pass left on it.
        CWayPoint* decel = m_context.Route()->GetFirstWayPointOfType(ILS_DECEL_WAYPOINT);
        const bool approach = m_context.Route()->GetIlsInterceptWaypoint() != nullptr;
        if (approach)
            SetDestinationSpeeds();
        // With an approach the point's speed is always replaced. Without one it is set only if the
        // point has no target yet, which shows as less than 1 m/s.
        if (decel && (approach || decel->GetTgtIasSpd() < 1.0))
            decel->SetTgtCas(kIlsDecelSpeed);
        if (approach)
            ComputeApproachSpeeds();
        return;
    }
    SetDestinationSpeeds();
    ComputeApproachSpeeds();
}

// Gives the destination the target speed of the ILS intercept. Both waypoints must exist,
// otherwise the deceleration point is left alone as well.
void PerformanceSpeeds::SetDestinationSpeeds()
{
    CWayPoint* destination = m_context.Route()->GetDestinationWaypoint();
    const CWayPoint* intercept = m_context.Route()->GetIlsInterceptWaypoint();
    if (!destination || !intercept)
        return;
    destination->SetTgtCas(intercept->GetTgtIasSpd());
    if (CWayPoint* decel = m_context.Route()->GetFirstWayPointOfType(ILS_DECEL_WAYPOINT))
        decel->SetTgtCas(kIlsDecelSpeed);
}

void PerformanceSpeeds::PrepareTakeOff()
{
    // Acts only in the preflight phase; in other phases the weights stay as they are and the steps
    // below still run. Of the two V2 sources, the shared one is in knots and is converted, while
    // the route's copy is passed on as m/s.
    m_weights.ComputeWeights();
    // The route update copies an entered V2 for the predictions only at the
    // end of its cycle: the recomputation a V2 entry asks for comes sooner.
    if (m_context.Shared() && m_context.Shared()->V2Entered)
        SetRunwaySpeed(m_context.Shared()->V2 * kMetresPerSecondPerKnot);
    else if (m_context.RoutePerf())
        SetRunwaySpeed(m_context.RoutePerf()->V2);
    SetRunwayAltitude();
    m_thrustAltitudes.UpdateThrustReductionAltitude();
    m_thrustAltitudes.UpdateAccelerationAltitude();
}

void PerformanceSpeeds::SetRunwaySpeed(double v2)
{
    if (!m_context.Route())
        return;
    CWayPoint* runway = m_context.Route()->GetWayPoint(0);
    // Only a runway in slot 0 may take V2. Once another waypoint stands first, its target speed
    // must not be overwritten.
    if (!runway || runway->GetPhase() != POF_RUNWAY)
        return;
    // A V2 of 140 kt is 72 m/s and passes unchanged; a V2 not entered, 0, is raised to 50 m/s. The
    // waypoint is written only when the result differs from the last one, and since that starts at
    // 0, outside the clamp range, the first call always writes.
    const double speed = std::clamp(v2, kLowestRunwaySpeed, kHighestRunwaySpeed);
    if (speed != m_lastRunwaySpeed)
        runway->SetTgtVtas(speed);
    m_lastRunwaySpeed = speed;
}

void PerformanceSpeeds::SetRunwayAltitude()
{
    if (!m_context.Route())
        return;
    CWayPoint* runway = m_context.Route()->GetWayPoint(0);
    const CWayPoint* next = m_context.Route()->GetWayPoint(1);
    // The runway's predicted altitude is taken from the target altitude of the waypoint after it,
    // so both slots must be filled.
    if (runway && next && runway->GetPhase() == POF_RUNWAY)
        runway->SetPredAlt(next->GetTgtAlt());
}

void PerformanceSpeeds::SetHoldSpeeds()
{
    if (!m_context.Route())
        return;
    const double greenDot =
        m_context.GetWideBodyTables().GetGreenDotSpeed(m_weights.GetKeptGrossWeight()) * kMetresPerSecondPerKnot;
    // The route places a new hold's deceleration point for the speed it will be flown at.
    if (m_context.RoutePerf())
        m_context.RoutePerf()->HoldSpeed = CWayPoint::LimitHoldCas(greenDot);
    const int n = m_context.GetPredictedWaypointCount();
    // Slot 0 is passed over, and the walk ends at the predicted waypoint count. Holds that are not
    // going to be flown keep their speed.
    for (int i = 1; i < n; ++i) {
        CWayPoint* wpt = m_context.Route()->GetWayPoint(i);
        if (wpt && wpt->IsFlownHold())
            wpt->SetTgtCasLimited(greenDot);
    }
}

void PerformanceSpeeds::ResetSpeedLimits()
{
    if (!m_context.Shared())
        return;
    m_context.Shared()->ClimbSpeedLimitSpeed = kDefaultLimitSpeed;
    m_context.Shared()->ClimbSpeedLimitAltitude = kDefaultLimitAltitude;
    m_context.Shared()->DescentSpeedLimitSpeed = kDefaultLimitSpeed;
    m_context.Shared()->DescentSpeedLimitAltitude = kDefaultLimitAltitude;
}

// The VERT REV page leaves a new limit as a flag, a speed and an altitude:
// the climb limit in flag 0 and values 0 and 1, the descent limit in flag 1
// and values 2 and 3.
bool PerformanceSpeeds::CheckSpdLimits()
{
    if (!m_context.Shared())
        return false;
    FmcSharedData& s = *m_context.Shared();
    bool changed = false;
    if (s.VertRevFlags[0]) {
        s.ClimbSpeedLimitSpeed = s.VertRevValues[0];
        s.ClimbSpeedLimitAltitude = s.VertRevValues[1];
        // Clearing the flag consumes the entry: it is applied once, and the next call reports a
        // change only if the page has left another.
        s.VertRevFlags[0] = false;
        changed = true;
    }
    if (s.VertRevFlags[1]) {
        s.DescentSpeedLimitSpeed = s.VertRevValues[2];
        s.DescentSpeedLimitAltitude = s.VertRevValues[3];
        s.VertRevFlags[1] = false;
        changed = true;
    }
    if (changed)
        m_log.LogPrintf("CPerformanceManager::CheckSpdLimits->Changing speed limit to %f at %f",
                        s.ClimbSpeedLimitSpeed * kKnotsPerMetrePerSecond, s.ClimbSpeedLimitAltitude * kFeetPerMetre);
    return changed;
}

// The "(LIM)" and "(DECEL)" points follow the phase: both limits ahead before
// the descent, only the descent one and the ILS deceleration point in it, none
// on the ground or in the approach.
void PerformanceSpeeds::UpdateSpeedLimitWaypoints()
{
    if (!m_context.IsBound())
        return;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    // Relies on the numeric order of the phases. While the descent limit is suppressed its point
    // is neither removed nor renewed here; only the last branch still deletes it.
    if (phase >= FmgsPof::Preflight && phase <= FmgsPof::Cruise) {
        UpdateClimbSpeedLimitWaypoint();
        if (!m_descentLimitSuppressed)
            UpdateDescentSpeedLimitWaypoint();
    } else if (phase == FmgsPof::Descent) {
        m_context.Route()->DeleteClbSpdLim();
        if (!m_descentLimitSuppressed)
            UpdateDescentSpeedLimitWaypoint();
        m_context.Route()->UpdateIlsDecelPoint();
    } else {
        m_context.Route()->DeleteClbSpdLim();
        m_context.Route()->DeleteDescentSpdLim();
        m_context.Route()->DeleteIlsDecel();
    }
}

void PerformanceSpeeds::UpdateClimbSpeedLimitWaypoint()
{
    // Deleting first keeps repeated calls from piling up points and lets the new one follow a
    // changed limit.
    m_context.Route()->DeleteClbSpdLim();
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    // The 100 m margin keeps the point slightly past the limit: with 3048 m it is still inserted
    // at 3148 m and no longer above that. A route with a discontinuity gets none.
    if (phase >= FmgsPof::Preflight && phase <= FmgsPof::Cruise &&
        m_context.Shared()->FmsInputs.Altitude - 100.0 <= m_context.Shared()->ClimbSpeedLimitAltitude &&
        !m_context.Route()->HasDiscontinuity())
        m_context.Route()->InsertClbSpdLim();
}

void PerformanceSpeeds::UpdateDescentSpeedLimitWaypoint()
{
    m_context.Route()->DeleteDescentSpdLim();
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_context.Phase());
    // Up to the climb the point is inserted at any altitude, as the descent is still ahead. From
    // cruise to go-around the aircraft must not be more than 100 m below the limit: with 3048 m,
    // from 2948 m upwards. In other phases the point stays deleted.
    if ((phase >= FmgsPof::Preflight && phase <= FmgsPof::Climb) ||
        (phase >= FmgsPof::Cruise && phase <= FmgsPof::GoAround &&
         m_context.Shared()->FmsInputs.Altitude + 100.0 >= m_context.Shared()->DescentSpeedLimitAltitude))
        m_context.Route()->InsertDescentSpdLim();
}
