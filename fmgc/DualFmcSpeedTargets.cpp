// Autothrust targets: the managed speed or Mach, the descent speed window, preselected speeds and the approach bug.
#include <algorithm>
#include <cmath>

#include "fmgc/DualFmc.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "performance/SpeedLimitSlowing.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FmgcFields.h"

namespace {
constexpr double kCrossoverAltitude = 7620.00000003048; // m, 25,000 ft
constexpr double kNoSpeedLimit = 1000.0;
constexpr double kMinDescentKnots = 210.0;
constexpr double kMaxDescentKnots = 500.0;
constexpr double kWindowHalf = 15.0;               // kt either side of the descent speed
constexpr double kBelowPath = -167.64000000067057; // m, 550 ft
constexpr double kBackOnPath = -22.86000000009144; // m, 75 ft
// Slowing for the descent speed limit (the deceleration, the least rate and
// the lead are the predicted path's too, SpeedLimitSlowing.h): the descent
// rate reckoned with for an aircraft that will leave a level above the limit
// altitude, the vertical speed below which the aircraft is level, and how far
// above the limit altitude an altitude still counts as it.
constexpr double kLeastDescentRate = 1000.0 * kMetresPerSecondPerFootPerMinute;
constexpr double kLevelRate = 200.0 * kMetresPerSecondPerFootPerMinute;
constexpr double kSteeperThanIdle = 1.3;       // the idle rate's share above which the aircraft's own rate counts
constexpr double kLimitAltitudeMargin = 30.48; // m, 100 ft
constexpr double kEnvelopeMargin = 3.0;        // m/s above VLS
// The take-off is flown at V2 + 10 kt (the SRS speed) up to the acceleration altitude.
constexpr double kTakeOffSpeedAboveV2 = 10.0 * kMetresPerSecondPerKnot;
// Slowing for a hold: the speed above the hold's own that still counts as
// too fast, and the share of the slowing's way (at the deceleration
// reckoned with, below what the aircraft makes at idle) below which the
// way left asks for more drag.
constexpr double kHoldSpeedMargin = 5.0 * kMetresPerSecondPerKnot;
constexpr double kHoldDragShare = 0.75;
constexpr double kPreselectDelay = 0.5; // s
constexpr int32_t kPreselectActive = 0;
constexpr int32_t kPreselectArmed = 1;
constexpr int32_t kPreselectNone = 2;

uint8_t Byte(bool b)
{
    return b ? uint8_t{1} : uint8_t{0};
}

struct ConfigurationRow {
    double flapA320;
    double flapWide;
    int configuration;
    double maxA320;
    double maxWide;
    double secondA320;
    double secondWide;
};
constexpr ConfigurationRow kConfigurations[] = {
    {21.0, 27.0, 5, 177.5, 182.5, 105.0, 125.0},
    {16.0, 23.0, 4, 185.5, 188.5, 115.0, 145.0},
    {11.0, 18.0, 3, 200.5, 198.5, 80.0, 110.0},
    {1.0, 1.0, 2, 215.5, 242.5, 110.0, 110.0},
};

// The take-off's speed (m/s CAS), V2 + 10 kt; 0 without a V2.
double TakeOffSpeed(const FmcSharedData& data)
{
    return data.V2 > 0 ? data.V2 * kMetresPerSecondPerKnotTo7Places + kTakeOffSpeedAboveV2 : 0.0;
}
} // namespace

void CDualFmc::SetManagedSpeedFlags(bool managed)
{
    if (!m_sim)
        return;
    m_sim->Set(FmsMachTargetManaged, Byte(managed));
    m_sim->Set(FmsSpeedTargetManaged, Byte(managed));
}

void CDualFmc::SetSpeedWords(double mach, double ias)
{
    m_sim->Set(FcuTargetMachX1000, static_cast<uint16_t>(LimitValue(0.0, MachX1000OfMach(mach), 65535.0)));
    m_sim->Set(FcuTargetSpeedMetresPerSecond, static_cast<uint16_t>(LimitValue(0.0, ias, 65535.0)));
}

double CDualFmc::GetSpeedLimit() const
{
    const FmsInputBlock& in = m_active.FmsInputs;
    const double h = in.StandardAltitude;
    if (in.PhaseOfFlight <= ToUnderlying(FmgsPof::Climb)) {
        if (h < m_active.AccAltitude)
            return TakeOffSpeed(m_active);
        if (h < m_active.ClimbSpeedLimitAltitude)
            return m_active.ClimbSpeedLimitSpeed;
        return kNoSpeedLimit;
    }
    if (h < m_active.DescentSpeedLimitAltitude || m_slowingForDescentLimit)
        return m_active.DescentSpeedLimitSpeed;
    return kNoSpeedLimit;
}

// The descent limit is met at its altitude, wherever the aircraft reaches it:
// its own descent says where that is, not the predicted path (the aircraft
// flies above or below it, and after a DIR TO, a new destination or a hold
// the path's (LIM) point may lie anywhere or nowhere). Once the FCU altitude
// clears the aircraft below the limit altitude, the slowing starts where the
// height left above it is what the aircraft descends while it sheds the speed
// above the limit speed: at its present rate (1000 ft/min at least) with the
// speed on the thrust; at idle, with the speed on the pitch, at the rate the
// energy left over from slowing still gives. Descending to a level above the
// limit altitude (a constraint, a hold) the limit is not reached on the way
// down; level there, the height left is reckoned at 1000 ft/min, the rate it
// leaves the level with. The slowing then holds, below the limit altitude
// too, until the FCU altitude is set above the limit altitude again or the
// descent ends. Called in the descent.
void CDualFmc::FollowDescentSpeedLimit(double speed)
{
    const FmsInputBlock& in = m_active.FmsInputs;
    const double limitAltitude = m_active.DescentSpeedLimitAltitude;
    const double above = in.StandardAltitude - limitAltitude;
    if (MetresOfHundredsOfFeet(in.FcuAltitudeHundredsOfFeet) > limitAltitude + kLimitAltitudeMargin) {
        if (above > 0.0)
            m_slowingForDescentLimit = false;
        return;
    }
    if (m_slowingForDescentLimit || above <= 0.0)
        return;
    const double excess = std::max<double>(in.CalibratedAirspeed, speed) - m_active.DescentSpeedLimitSpeed;
    if (excess <= 0.0)
        return;
    // At idle no more than the rate the predicted path descends at, from the
    // same model: the path's slowing then lies where the guidance begins it,
    // and a pitch down for the path a moment before does not move it up. The
    // managed descent flies idle, the thrust still spooling down at the top.
    // Descending much faster with the speed brakes out, the aircraft's own
    // rate, so that the limit is still met; not for the pitch over at the top.
    const double descending = -static_cast<double>(in.VerticalSpeed);
    double rate = std::max(kLeastDescentRate, descending);
    const bool idleThrust = in.ThrustIdle || in.ManagedProfile != 0;
    if (idleThrust) {
        const double idle = m_activePerformance.GetIdleDescentRate(in.StandardAltitude, in.TrueAirspeed);
        const bool steeper = descending >= kSteeperThanIdle * idle && m_sim->Get(SpeedBrakesExtended) != 0;
        if (idle > 0.0 && !steeper)
            rate = std::max(kLeastDescentRate, std::min(descending, idle));
    }
    if (m_sim->Get(FcuAltitudeTargetMetres) > limitAltitude + kLimitAltitudeMargin) {
        if (std::fabs(in.VerticalSpeed) > kLevelRate)
            return;
        rate = kLeastDescentRate;
    }
    const double slowingRate = idleThrust ? speed_limit_slowing::IdleSlowingRate(rate, in.TrueAirspeed) : rate;
    const double height = speed_limit_slowing::SlowingHeight(rate, slowingRate, excess);
    const CWayPoint* from = m_activeRoute.GetFromWaypoint();
    bool waits =
        speed_limit_slowing::WaitsForTheFix(m_activeRoute.GetToWaypoint(), in.StandardAltitude, limitAltitude, height);
    if (!waits && from) {
        const LonLatPosition here{in.PresentLongitude, in.PresentLatitude, 0.0};
        const LonLatPosition fix{from->GetLongitude(), from->GetLatitude(), 0.0};
        waits = GreatCircleDistance(here, fix) < speed_limit_slowing::kFixJustPassed &&
                speed_limit_slowing::WaitsForTheFix(from, in.StandardAltitude, limitAltitude, height);
    }
    m_slowingForDescentLimit = above <= height && !waits;
}

void CDualFmc::ComputeMaximumSpeeds()
{
    const double h = m_active.FmsInputs.StandardAltitude;
    const double vmoTas = m_atmosphere.CasToTas(m_vmo, h);
    m_vmoMach = m_atmosphere.TasToMach(vmoTas, h);
    m_mmoCas = m_atmosphere.MachToCas(m_mmo, h);
    m_mmoInUse = std::min(m_mmo, m_vmoMach);
    m_vmoInUseKnots = std::min(m_vmoKnots, m_mmoCas * kKnotsPerMetrePerSecond);
    m_vmoInUse = m_vmoInUseKnots * kMetresPerSecondPerKnotTo7Places;
}

void CDualFmc::ComputeConfigurationSpeeds()
{
    const FmsInputBlock& in = m_active.FmsInputs;
    m_configuration = 0;
    double maxKnots = m_a320Family ? 350.0 : 330.0;
    double secondKnots = 0.0;
    bool found = false;
    for (const ConfigurationRow& row : kConfigurations)
        if (in.FlapAngle > (m_a320Family ? row.flapA320 : row.flapWide)) {
            m_configuration = row.configuration;
            maxKnots = m_a320Family ? row.maxA320 : row.maxWide;
            secondKnots = m_a320Family ? row.secondA320 : row.secondWide;
            found = true;
            break;
        }
    if (!found && in.SlatAngle > 1.0) {
        m_configuration = 1;
        maxKnots = 242.5;
    }
    m_configurationMax = maxKnots / kKnotsPerMetrePerSecond;
    const double second = secondKnots / kKnotsPerMetrePerSecond;
    const double weight = m_active.GrossWeight;
    const double f = m_activePerformance.GetFSpeed(m_configuration == 3, weight);
    const double sSpeed = m_activePerformance.GetSSpeed(weight);
    const double a = m_active.VappEntered ? m_active.Vapp : m_active.VappConf3;
    const double b = m_active.VappEntered ? m_active.Vapp : m_active.VappConfFull;
    const double c = m_active.Conf3Selected ? a : f;
    switch (m_configuration) {
    case 0: m_configurationMin = m_configurationTarget = m_active.GreenDotCas; break;
    case 1: m_configurationMin = m_configurationTarget = sSpeed; break;
    case 2:
    case 3: m_configurationMin = m_configurationTarget = f; break;
    case 4:
        m_configurationMin = second;
        m_configurationTarget = c;
        break;
    default:
        m_configurationMin = second;
        m_configurationTarget = b;
        break;
    }
}

double CDualFmc::ExpediteTarget()
{
    const double h = m_active.FmsInputs.StandardAltitude;
    if (!m_aboveFcuAltitude) {
        const double target = m_sim->Get(FmsGreenDotSpeeds[0]);
        SetSpeedWords(0.0, target);
        return target;
    }
    if (h > kCrossoverAltitude) {
        SetSpeedWords(m_mmo, 0.0);
        return m_atmosphere.MachToCas(m_mmo, h);
    }
    const double target = m_vmo - 0.5;
    SetSpeedWords(0.0, target);
    return target;
}

bool CDualFmc::PreselectionStep()
{
    const FmsInputBlock& in = m_active.FmsInputs;
    m_managedSpeedLatch.Set(in.ManagedSpeed != 0);
    const bool becameManaged = m_managedSpeedLatch.BecameSet();
    int32_t climbState = kPreselectNone;
    int32_t cruiseState = kPreselectNone;
    bool active = false;
    auto value = [](int32_t v) { return static_cast<uint16_t>(std::clamp(v, 0, 65535)); };
    const FmgsPof phase = FromUnderlying<FmgsPof>(in.PhaseOfFlight);
    if (phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff) {
        if (m_active.ClbFlag) {
            climbState = kPreselectArmed;
            m_sim->Set(FmsClimbPreselectValue, value(m_active.ClbInt));
        }
    } else if (phase == FmgsPof::Climb) {
        if (m_active.ClbFlag) {
            climbState = kPreselectActive;
            m_sim->Set(FmsClimbPreselectValue, value(m_active.ClbInt));
            m_sim->Set(FmsClimbPreselectMach, Byte(m_active.ClbInt > 400));
            active = true;
        }
        if (becameManaged) {
            // Managed speed taken back: the preselection is deleted.
            m_active.ClbFlag = false;
            climbState = kPreselectNone;
        }
        if (m_active.CrzFlag) {
            cruiseState = kPreselectArmed;
            m_sim->Set(FmsCruisePreselectValue, value(m_active.CrzPreselection));
        }
    } else if (phase == FmgsPof::Cruise) {
        if (m_active.CrzFlag) {
            cruiseState = kPreselectActive;
            m_sim->Set(FmsCruisePreselectValue, value(m_active.CrzPreselection));
            m_sim->Set(FmsCruisePreselectMach, Byte(m_active.CrzPreselection > 400));
            active = true;
        }
        if (becameManaged) {
            m_active.CrzFlag = false;
            cruiseState = kPreselectNone;
        }
    }
    m_sim->Set(FmsClimbPreselectState, climbState);
    m_sim->Set(FmsCruisePreselectState, cruiseState);
    if (active) {
        m_preselectionTimer += m_dt;
        if (m_preselectionTimer > kPreselectDelay)
            SetManagedSpeedFlags(false);
    } else {
        m_preselectionTimer = 0.0;
    }
    return active;
}

void CDualFmc::ApplyEnvelope()
{
    const double h = m_active.FmsInputs.StandardAltitude;
    ComputeMaximumSpeeds();
    const double floor = m_vls + kEnvelopeMargin;
    const double floorMach =
        std::max(m_atmosphere.TasToMach(m_atmosphere.CasToTas(floor, h), h), m_active.GreenDotMach);
    const double mach = MachOfMachX1000(m_sim->Get(FcuTargetMachX1000));
    if (mach > 0.1) {
        m_sim->Set(FcuTargetMachX1000, static_cast<uint16_t>(MachX1000OfMach(LimitValue(floorMach, mach, m_mmo))));
    } else {
        const double ias = m_sim->Get(FcuTargetSpeedMetresPerSecond);
        m_sim->Set(FcuTargetSpeedMetresPerSecond, static_cast<uint16_t>(LimitValue(floor, ias, m_vmoInUse)));
    }
}

void CDualFmc::ComputeSpeedTarget()
{
    if (!m_sim || PreselectionStep())
        return;
    const FmsInputBlock& in = m_active.FmsInputs;
    const double h = in.StandardAltitude;
    m_speedLimit = GetSpeedLimit();
    ComputeConfigurationSpeeds();
    m_vls = std::max(0.0, m_sim->Get(CharacteristicSpeeds[0]));
    m_activePerformance.SetReferenceSpeed(m_vls);
    m_secondaryPerformance.SetReferenceSpeed(m_vls);
    double bug = m_sim->Get(FcuTargetSpeedMetresPerSecond);
    ComputeMaximumSpeeds();
    switch (FromUnderlying<FmgsPof>(in.PhaseOfFlight)) {
    case FmgsPof::Preflight:
    case FmgsPof::TakeOff: {
        // The speed the SRS flies, so that the managed speed shown is the one flown.
        const float v2 = m_sim->Get(FmsTakeOffSpeeds[2]);
        if (v2 < 10.0f) {
            SetSpeedWords(0.0, 0.0);
            SetManagedSpeedFlags(false);
        } else {
            SetSpeedWords(0.0, std::round(v2 + kTakeOffSpeedAboveV2));
            SetManagedSpeedFlags(true);
        }
        break;
    }
    case FmgsPof::Climb:
    case FmgsPof::Cruise: {
        CWayPoint* to = m_activeRoute.GetToWaypoint();
        if (!to)
            break;
        if (in.PhaseOfFlight == ToUnderlying(FmgsPof::Climb) && ClimbAtTakeOffSpeeds(*to))
            break;
        // The descent's (LIM) keeps the speed before it (DescentWaypointSpeed):
        // sequenced from the T/D a turn before the phase becomes DESCENT, its
        // own speed must not become that speed here.
        if (!KeepsSpeedBeforeHold(*to) && to->GetType() != DES_DECCEL_WAYPOINT) {
            m_waypointTarget[0] = to->GetTgtIasSpd();
            m_waypointTarget[1] = to->GetTgtIas();
            m_waypointTargetInDescent = false;
        }
        // A TO waypoint without a predicted speed (none yet, or the
        // predictions cannot run without the weights) keeps the speed flown:
        // its 0 is no Mach, and as one it would take the speed down to VLS.
        const double v = m_waypointTarget[0];
        const int type = to->GetType();
        if (type == END_OF_ROUTE_WAYPOINT || type == END_RWY_WAYPOINT || type == END_OF_ALTN_RTE_WPT || v <= 0.0) {
            SetSpeedWords(0.0, std::trunc(in.CalibratedAirspeed));
            SetManagedSpeedFlags(false);
        } else if (in.Expedite) {
            ExpediteTarget();
        } else if (v > 1.0) {
            double r = LimitValue(m_vls, m_waypointTarget[1], m_speedLimit);
            r = LimitValue(m_configurationMin, r, m_configurationMax);
            SetSpeedWords(0.0, std::round(r));
        } else if (h < kCrossoverAltitude) {
            double c = m_atmosphere.MachToCas(v, kCrossoverAltitude);
            c = LimitValue(m_vls, c, m_speedLimit);
            c = LimitValue(m_vls, c, m_vmo);
            SetSpeedWords(0.0, c);
        } else {
            SetSpeedWords(LimitValue(0.4, v, m_mmoInUse), 0.0);
        }
        break;
    }
    case FmgsPof::Descent: break; // the descent step wrote the words this frame
    case FmgsPof::Approach:
        SetSpeedWords(0.0, std::trunc(m_configurationTarget));
        SetManagedSpeedFlags(true);
        bug = m_active.Vapp * kKnotsPerMetrePerSecond;
        break;
    case FmgsPof::GoAround: {
        SetManagedSpeedFlags(true);
        const double margin = in.OneEngineOut ? 7.716684500781957 : 12.861140834636595;
        const double maximum = m_active.Vls + margin;
        const double g = LimitValue(m_active.Vapp, std::max(m_capturedSpeed, m_active.Vapp), maximum);
        const bool goAroundMode = in.VerticalMode == 10;
        const double target = goAroundMode ? g : m_active.GreenDotCas;
        SetSpeedWords(0.0, std::trunc(target));
        bug = (goAroundMode ? m_active.Vapp : m_active.GreenDotCas) * kKnotsPerMetrePerSecond;
        break;
    }
    default:
        SetSpeedWords(0.0, 0.0);
        SetManagedSpeedFlags(false);
        break;
    }
    m_approachBug = bug;
    SendApproachBug();
    if (in.PhaseOfFlight != ToUnderlying(FmgsPof::GoAround))
        m_capturedSpeed = in.CalibratedAirspeed;
    if (in.PhaseOfFlight != ToUnderlying(FmgsPof::Preflight) && in.PhaseOfFlight != ToUnderlying(FmgsPof::TakeOff))
        ApplyEnvelope();
}

// Up to the acceleration altitude the climb keeps the take-off's speed,
// V2 + 10 kt (the speed limit there), whatever the points ahead were
// predicted at. Above it a point ahead that carries the take-off's speed
// (the V2 point at the end of the runway's climb-out, or a point predicted
// below the acceleration altitude) is flown at the climb speed, as a point
// predicted past the acceleration would be: the aircraft reaches it higher
// than predicted and must not slow down for it. True when the words are
// written.
bool CDualFmc::ClimbAtTakeOffSpeeds(const CWayPoint& to)
{
    const double takeOffSpeed = TakeOffSpeed(m_active);
    if (takeOffSpeed <= 0.0)
        return false;
    const bool belowAcceleration = m_active.FmsInputs.StandardAltitude < m_active.AccAltitude;
    const bool takeOffPoint = to.GetType() == V2_WAYPOINT ||
                              (!to.IsSpeedConstraint() && to.GetTgtIas() < takeOffSpeed + kMetresPerSecondPerKnot);
    if (!belowAcceleration && !takeOffPoint)
        return false;
    if (m_active.FmsInputs.Expedite) {
        ExpediteTarget();
        return true;
    }
    const double climb = belowAcceleration ? m_speedLimit : m_activePerformance.GetManagedClimbCas();
    if (climb < 1.0)
        return false;
    double r = LimitValue(m_vls, climb, m_speedLimit);
    r = LimitValue(m_configurationMin, r, m_configurationMax);
    SetSpeedWords(0.0, std::round(r));
    return true;
}

double CDualFmc::DescentWaypointSpeed()
{
    CWayPoint* to = m_activeRoute.GetToWaypoint();
    if (!to) {
        // Kept in knots, the unit of the window it bounds.
        m_minimumDescentKnots = LimitValue(m_vls * kKnotsPerMetrePerSecond, kMinDescentKnots, kMaxDescentKnots);
        return 0.0;
    }
    if (KeepsSpeedBeforeHold(*to)) {
        m_decelHeld = false;
        return m_waypointTarget[0];
    }
    const int type = to->GetType();
    if (type == DES_DECCEL_WAYPOINT || type == ILS_DECEL_WAYPOINT) {
        // A point put in by a DIR TO gets its speed from the predictions only
        // after it became the TO waypoint.
        if (!m_decelHeld || m_decelSpeed < 1.0)
            m_decelSpeed = to->GetTgtIasSpd();
        m_decelHeld = true;
        // The speed limit's point slows nothing of itself: it lies where the
        // predicted path crosses the limit altitude, and the slowing for the
        // limit is reckoned from the aircraft (FollowDescentSpeedLimit). As
        // the first TO of the descent the speed before it is the managed
        // descent speed (its Mach, or its CAS below the Mach's altitude), not
        // the cruise's, which may lie at VMO low down.
        if (type == DES_DECCEL_WAYPOINT && !(m_waypointTarget[0] > 0.0 && m_waypointTargetInDescent)) {
            const double cas = m_activePerformance.GetManagedDescentCas();
            const double mach = m_activePerformance.GetManagedDescentMach();
            if (cas > 1.0 && mach > 0.0)
                return std::min(cas, m_atmosphere.MachToCas(mach, m_active.FmsInputs.StandardAltitude));
        }
        // The approach's slowing begins at the (DECEL) itself, where the
        // approach phase and the predicted path begin it: the speed before it
        // is held until it is passed. Slowed for over the leg to it, the
        // aircraft at idle could not also come down as the path does (drag
        // wanted below a floor close before the point), and whether it slowed
        // there at all hung on which update had last placed the point.
        return m_waypointTarget[0] > 0.0 ? m_waypointTarget[0] : m_decelSpeed;
    }
    m_waypointTarget[0] = to->GetTgtIasSpd();
    m_waypointTarget[1] = to->GetTgtIas();
    m_waypointTargetInDescent = true;
    m_decelHeld = false;
    return m_waypointTarget[0];
}

// A hold ahead is flown at its own speed from where the aircraft has to slow
// down for it: where it passed the hold's deceleration point or, wherever
// that lies, once the way left to the hold along the plan is what slowing
// from its true airspeed takes (at the deceleration the point is placed
// with: a knot a second level, half that descending). Until then the
// speed before the hold is kept while the hold or its deceleration point is
// the TO waypoint. Once slowing for a hold the aircraft does not speed up
// again for it. True when the speed to fly is the one in m_waypointTarget:
// the speed before the hold, or the hold's own once slowing for it. Too
// fast for the way left at that deceleration (a hold put in close ahead),
// the pilot is asked for more drag.
bool CDualFmc::KeepsSpeedBeforeHold(const CWayPoint& to)
{
    m_moreDragForHold = false;
    const CWayPoint* hold = nullptr;
    for (int slot = 1; slot < m_activeRoute.WayPointCount() && !hold; ++slot)
        if (const CWayPoint* w = m_activeRoute.GetWayPoint(slot); w && w->IsFlownHold())
            hold = w;
    if (!hold || m_active.InHold) {
        m_holdDecelerationId = -1;
        return false;
    }
    if (m_waypointTarget[0] <= 0.0)
        return false;
    // Measured from here to the TO: the route's distance to the TO still
    // holds the old TO's in the frame a waypoint is sequenced. On from the TO
    // along the legs to the hold.
    const FmsInputBlock& in = m_active.FmsInputs;
    const LonLatPosition here{in.PresentLongitude, in.PresentLatitude, 0.0};
    const LonLatPosition toFix{to.GetLongitude(), to.GetLatitude(), 0.0};
    double distance = GreatCircleDistance(here, toFix);
    if (&to != hold)
        distance += std::max(0.0, hold->GetDistanceFromAircraft() - to.GetDistanceFromAircraft());
    // Both speeds as true airspeeds at the hold's altitude, as its
    // deceleration point is placed from the speed predicted there.
    const double holdCas = hold->GetTgtIas();
    const double holdAltitude = hold->GetAltAtWpt() > 0.0 ? hold->GetAltAtWpt() : in.StandardAltitude;
    const double holdTas = m_atmosphere.CasToTas(holdCas, holdAltitude);
    const double flownTas = m_atmosphere.CasToTas(in.CalibratedAirspeed, holdAltitude);
    const double deceleration = CRouteManager::HoldDeceleration(in.VerticalSpeed < -kLevelRate);
    const double slowing = CRouteManager::HoldDecelerationDistance(flownTas, holdTas, deceleration);
    if (hold->GetUniqueId() != m_holdDecelerationId) {
        const CWayPoint* from = m_activeRoute.GetWayPoint(0);
        const bool decelerationPassed = from && from->GetType() == DECCEL_WAYPOINT;
        if (!decelerationPassed && distance > slowing)
            return &to == hold || to.GetType() == DECCEL_WAYPOINT;
        m_holdDecelerationId = hold->GetUniqueId();
    }
    m_waypointTarget[0] = holdCas;
    m_waypointTarget[1] = holdCas;
    m_moreDragForHold = in.ManagedSpeed != 0 && !in.Expedite && flownTas > holdTas + kHoldSpeedMargin &&
                        distance < kHoldDragShare * slowing;
    return true;
}

double CDualFmc::PathCorrection()
{
    // Slowing for a hold and in it the hold's own speed is flown: the
    // descent path neither speeds it up nor slows it down.
    if (m_holdDecelerationId >= 0 || m_active.InHold) {
        m_pathCorrection = 0.0;
        return 0.0;
    }
    const double e = m_sim->Get(FmsVdev);
    const double q = m_active.VdevRate;
    const double rate = m_autothrustConstants[3];
    const double limit = m_autothrustConstants[4];
    if (e < kBelowPath)
        m_belowPath = true;
    else if (e > kBackOnPath)
        m_belowPath = false;
    const double step = rate * m_dt;
    if (m_belowPath) {
        if (m_pathCorrection > 0.0)
            m_pathCorrection = std::max(0.0, m_pathCorrection - step);
        else
            m_pathCorrection = std::min(0.0, m_pathCorrection + step);
        return m_pathCorrection;
    }
    const double x = e + q * m_autothrustConstants[1];
    if (x < -50.0)
        m_pathCorrection -= step;
    else if (x > 50.0)
        m_pathCorrection += step;
    m_pathCorrection = LimitValue(-limit, m_pathCorrection, limit);
    return m_pathCorrection;
}

double CDualFmc::ComputeDescentSpeedTarget()
{
    const FmsInputBlock& in = m_active.FmsInputs;
    if (in.PhaseOfFlight != ToUnderlying(FmgsPof::Descent)) {
        m_belowPath = false;
        m_pathCorrection = 0.0;
        m_descentTarget = 0.0;
        m_slowingForDescentLimit = false;
        return 0.0;
    }
    double t = DescentWaypointSpeed();
    if (t > 0.0 && t < 1.0)
        t = m_atmosphere.MachToCas(t, std::max<double>(in.StandardAltitude, kCrossoverAltitude));
    FollowDescentSpeedLimit(t);
    m_speedLimit = GetSpeedLimit();
    const double c = LimitValue(0.0, t, m_speedLimit);
    const double ck = c * kKnotsPerMetrePerSecond;
    const double limitKnots = m_speedLimit * kKnotsPerMetrePerSecond;
    const double minimum = m_minimumDescentKnots;
    const double vlsKnots = m_vls * kKnotsPerMetrePerSecond;
    double upper = LimitValue(minimum, ck + kWindowHalf, limitKnots);
    upper = LimitValue(minimum, upper, m_vmoInUseKnots > 0.0 ? m_vmoInUseKnots : m_vmoKnots);
    double lower = LimitValue(minimum, ck - kWindowHalf, upper);
    if (lower > upper)
        lower = upper - 1.0;
    if (lower < vlsKnots)
        lower = vlsKnots;
    m_descentWindow[0] = upper;
    m_descentWindow[1] = lower;
    m_sim->Set(FmsDescentWindow[0], static_cast<int16_t>(upper));
    m_sim->Set(FmsDescentWindow[1], static_cast<int16_t>(lower));
    const double d = PathCorrection();
    const double r = LimitValue(lower, (c + d) * kKnotsPerMetrePerSecond, upper);
    double target = r * kMetresPerSecondPerKnotTo7Places;
    SetManagedSpeedFlags(true);
    if (in.Expedite) {
        target = ExpediteTarget();
        m_sim->Set(FmsDescentWindow[0], static_cast<int16_t>(target * kKnotsPerMetrePerSecond + 0.5));
        m_sim->Set(FmsDescentWindow[1], static_cast<int16_t>(target * kKnotsPerMetrePerSecond - 0.5));
        m_sim->Set(FmsDescentSpeedTarget, static_cast<float>(target));
        return target;
    }
    m_sim->Set(FmsDescentSpeedTarget, static_cast<float>(target));
    SetSpeedWords(0.0, std::trunc(target));
    m_descentTarget = target;
    return target;
}

void CDualFmc::ResetSpeedTargetState()
{
    m_preselectionTimer = 0.0;
    m_decelSpeed = 0.0;
    m_decelHeld = false;
    m_holdDecelerationId = -1;
    m_moreDragForHold = false;
    m_slowingForDescentLimit = false;
}

void CDualFmc::SendApproachBug()
{
    m_sim->Set(FmsApproachBugSpeed, static_cast<float>(m_approachBug));
}
