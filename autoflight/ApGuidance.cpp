// The guidance dispatch of an autopilot channel: the active modes choose their laws, laws that lose their
// conditions end their modes, and the yaw laws blend into one rudder order with an engine-out term.
#include <algorithm>
#include <cmath>

#include "autoflight/ApMain.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"

namespace {
// The knot constants are in m/s, the unit of the speed fields they are added to.
constexpr double kTenKnots = 5.144456;
constexpr double kFifteenKnots = 7.716685;
constexpr double kTwentyFiveKnots = 12.861141;
// Metres. Serves both as the dead band around the target altitude and as the change of constraint
// that frees the VNAV latch.
constexpr double kVnavMargin = 20.0;
constexpr double kVnavDescentRate = -5.08; // 1000 ft/min
constexpr double k30Feet = 9.144;
constexpr double kFlareTouchdownSeconds = 30.0;
constexpr double kYawBlendRate = 4.0;
} // namespace

// Modes without a case, PM_FINAL and PM_NONE among them, keep the narrow 12/-8 band.
// PitchGuidanceOrder() calls this on the first step of a mode, not continuously.
void ApMain::SetPitchLimits(int mode)
{
    double upper = 12.0;
    double lower = -8.0;
    switch (mode) {
    case PM_VS:
    case PM_FPA:
    case PM_ALT_HOLD:
    case PM_ALT_ACQUIRE:
    case PM_ALT_HOLD_PB:
    case PM_VNAV:
        upper = 20.0;
        lower = -15.0;
        break;
    case PM_LEVEL_CHANGE:
    case PM_TAKE_OFF:
    case PM_GO_AROUND:
        upper = 25.0;
        lower = -10.0;
        break;
    case PM_GS_CAPTURE:
    case PM_GS:
        upper = 18.0;
        lower = -12.0;
        break;
    case PM_FLARE:
        upper = 25.0;
        lower = -5.0;
        break;
    default: break;
    }
    m_data.pitchUpperLimit = upper;
    m_data.pitchLowerLimit = lower;
}

// Keeps the FCU window and the target of the law equal when V/S or FPA is entered, levelled off,
// or switched between the two references. The presets are cleared first and set again afterwards,
// so the order of the blocks matters.
void ApMain::SynchroniseVsFpaWindow(bool first)
{
    ApData& d = m_data;
    const bool trkFpa = m_sim->Get(FcuTrkFpa) != 0;
    const double window = trkFpa ? d.fcuFpaDegrees : d.fcuVerticalSpeedMetresPerSecond;
    // A negative vsHoldOff means the knob has not been turned lately. A zero the pilot has just
    // dialled is therefore kept as a real target and not replaced by the present value.
    const bool nearZero = std::fabs(window) < 0.01 && d.vsHoldOff < 0;
    if (first && !d.levelOffRequest) {
        if (nearZero) {
            // Entered with an empty window: the window and the law take the aircraft's present value.
            if (trkFpa) {
                m_interface.RequestFpaWindow(d.fpa.value);
                m_fpa.SetPresetTarget(d.fpa.value);
            } else {
                m_interface.RequestVsWindow(d.verticalSpeed.value);
                m_verticalSpeed.SetPresetTarget(d.verticalSpeed.value);
            }
        }
    } else {
        m_fpa.ClearPresetTarget();
        m_verticalSpeed.ClearPresetTarget();
    }
    if (d.levelOffRequest) {
        if (trkFpa) {
            m_interface.RequestFpaWindow(0.0);
            m_fpa.SetPresetTarget(0.0);
        } else {
            m_interface.RequestVsWindow(0.0);
            m_verticalSpeed.SetPresetTarget(0.0);
        }
        d.levelOffRequest = 0;
    }
    // The reference was switched while the mode stayed active: the flags hold the state at the end
    // of the previous step, and the new window starts from the present value of its own quantity.
    if (m_vsResync && trkFpa) {
        m_interface.RequestFpaWindow(d.fpa.value);
        m_fpa.SetPresetTarget(d.fpa.value);
    } else if (m_fpaResync && !trkFpa) {
        m_interface.RequestVsWindow(d.verticalSpeed.value);
        m_verticalSpeed.SetPresetTarget(d.verticalSpeed.value);
    }
}

// Without a V2 the FCU speed is all there is. With V2 at 70 m/s the floor is about 75.1, so a
// selected 72 gives 75.1 and a selected 80 stays 80.
double ApMain::TakeOffSpeedTarget() const
{
    const ApData& d = m_data;
    if (!d.v2.valid)
        return d.fcuSpeedTargetMetresPerSecond;
    // A speed left selected on the ground (the FCU window is rarely V2) must not
    // take the aircraft below V2 + 10 kt after lift-off.
    const double safe = d.v2.value + kTenKnots;
    return d.managedSpeed ? safe : std::max(d.fcuSpeedTargetMetresPerSecond, safe);
}

// In selected speed, the present airspeed is held between the reference and a margin above it.
// With a reference of 70 m/s and two engines, 90 is cut to about 82.9 and 60 is raised to 70.
// Without a reference the present airspeed itself becomes the target.
double ApMain::GoAroundSpeedTarget() const
{
    const ApData& d = m_data;
    if (d.managedSpeed)
        return d.fcuSpeedTargetMetresPerSecond;
    const bool apEngaged = m_sim->Get(AutopilotEngaged1) || m_sim->Get(AutopilotEngaged2);
    const double reference = m_sim->Get(CharacteristicSpeeds[apEngaged ? 1 : 0]);
    const double base = reference > 0.0 ? reference : d.cas.value;
    const double upper = base + (d.enginesRunning == 2 ? kTwentyFiveKnots : kFifteenKnots);
    return LimitValue(base, d.cas.value, upper);
}

// Runs one of four laws as a sub-mode: 2 holds altitude, 3 acquires it, 4 changes level and 5
// descends at a fixed rate. Until a condition picks one, the sub-mode is 0 and the order 0.0.
double ApMain::VnavOrder(bool first)
{
    ApData& d = m_data;
    if (first) {
        m_previousVnavSubMode = 0;
        d.vnavSubMode = 0;
        m_vnavLatch = false;
    }
    // Inside the 20 m band neither flag is set, so the sub-mode stays. At 3000 m a target of 3010
    // changes nothing, while 3030 counts as a climb.
    const bool climb = d.baroAltitude.value + kVnavMargin < d.altitudeTargetMetres;
    const bool descent = d.baroAltitude.value - kVnavMargin > d.altitudeTargetMetres;
    if (climb && !m_vnavLatch)
        d.vnavSubMode = 4;
    if (descent && !m_vnavLatch)
        d.vnavSubMode = (d.cruisePhase || d.descent) ? 5 : 4;
    if (m_altAcquire.CaptureCondition() && d.vnavSubMode != 3 && d.vnavSubMode != 2) {
        // The latch stops the climb and descent tests from pulling the sub-mode back to 4 or 5
        // while the acquisition is still more than 20 m from the target.
        m_vnavLatch = true;
        d.vnavSubMode = 3;
    }
    if (m_altAcquire.AltitudeCaptured()) {
        m_vnavLatch = false;
        d.vnavSubMode = 2;
    }
    // A change of sub-mode is a first step for the law that takes over, even though the pitch mode
    // itself has not changed.
    const bool subFirst = d.vnavSubMode != m_previousVnavSubMode || first;
    double order = 0.0;
    switch (d.vnavSubMode) {
    case 2: order = m_altHold.Update(subFirst); break;
    case 3: order = m_altAcquire.Update(subFirst); break;
    case 4: order = m_lvlChange.Update(subFirst); break;
    case 5: order = m_verticalSpeed.RampTo(subFirst, kVnavDescentRate, d.verticalSpeed.value); break;
    default: break;
    }
    m_previousVnavSubMode = d.vnavSubMode;
    const double constraintMetres = FcuConstraintAltitudeMetres(*m_sim);
    // A new constraint frees the latch after the order is computed, so climb or descent is chosen
    // afresh on the next step.
    if (std::fabs(constraintMetres - m_vnavAltitude) > kVnavMargin)
        m_vnavLatch = false;
    m_vnavAltitude = constraintMetres;
    return order;
}

// Runs the law of the active mode, then lets it end or hand over that mode. A mode written inside
// the switch leaves this step's order with the old law.
double ApMain::PitchGuidanceOrder(double /*dt*/)
{
    ApData& d = m_data;
    const bool first = d.pitchModeChanged != 0 || m_lawsRestart;
    const bool trkFpa = m_sim->Get(FcuTrkFpa) != 0;
    if (first) {
        SetPitchLimits(d.activePitchMode);
        m_pitch.Settings(d.activePitchMode);
    }
    double order = 0.0;
    switch (d.activePitchMode) {
    case PM_VS:
    case PM_FPA:
        SynchroniseVsFpaWindow(first);
        // The FCU reference picks the law, not the mode: PM_VS with track/FPA selected flies the
        // FPA law.
        order = trkFpa ? m_fpa.Update(first) : m_verticalSpeed.Update(first);
        break;
    case PM_ALT_HOLD: order = m_altHold.Update(first); break;
    case PM_ALT_ACQUIRE: order = m_altAcquire.Update(first); break;
    case PM_LEVEL_CHANGE: order = m_lvlChange.Update(first); break;
    case PM_GS_CAPTURE:
        // The law first, so that its entry starts the 10 s of G/S * before the settle test looks.
        order = m_glideSlope.UpdateCapture(first);
        if (!m_glideSlope.CaptureSettling())
            d.activePitchMode = PM_GS;
        // Tested last so that the flare wins when the capture has also settled in this step.
        if (m_flare.FlareCondition())
            d.activePitchMode = PM_FLARE;
        break;
    case PM_GS:
        order = m_glideSlope.Update();
        if (m_flare.FlareCondition())
            d.activePitchMode = PM_FLARE;
        break;
    case PM_FLARE:
        order = m_flare.Update(first);
        if (d.timeOnGround > kFlareTouchdownSeconds)
            d.activePitchMode = PM_NONE;
        break;
    case PM_TAKE_OFF:
        m_srs.SetTargetSpeed(TakeOffSpeedTarget());
        order = m_srs.Update(first);
        // The speed law still runs on the ground, but its order is replaced by the fixed ground
        // pitch until lift-off.
        if (d.onGround)
            order = m_takeoffGroundPitch;
        if (!m_srs.TakeOffAvailable())
            d.activePitchMode = PM_NONE;
        break;
    case PM_GO_AROUND:
        m_srs.SetTargetSpeed(GoAroundSpeedTarget());
        order = m_srs.Update(first);
        if (!m_srs.GoAroundAvailable())
            d.activePitchMode = PM_NONE;
        break;
    case PM_ALT_HOLD_PB: order = m_altHold.UpdateHoldCurrent(first); break;
    case PM_VNAV:
        if (first)
            m_interface.RequestVsWindow(0.0);
        order = VnavOrder(first);
        break;
    case PM_FINAL: order = m_final.Update(first); break;
    default:
        // With no mode active the pitch reference follows the synchronised pitch, while the order
        // stays 0.0.
        m_pitch.SetReference(d.apPitchSync.value);
        m_pitch.Settings(PM_NONE);
        break;
    }
    // Must come after the switch, so that SynchroniseVsFpaWindow() finds the final mode and
    // reference of this step on the next one.
    m_vsResync = d.activePitchMode == PM_VS && !trkFpa;
    m_fpaResync = d.activePitchMode == PM_FPA && trkFpa;
    // Returns the window to zero outside V/S and FPA, which is the empty window the next entry
    // tests for.
    if (d.activePitchMode != PM_VS && d.activePitchMode != PM_FPA) {
        if (trkFpa && d.fcuFpaDegrees != 0.0)
            m_interface.RequestFpaWindow(0.0);
        else if (!trkFpa && d.fcuVerticalSpeedMetresPerSecond != 0.0)
            m_interface.RequestVsWindow(0.0);
    }
    return order;
}

void ApMain::RevertRoll()
{
    m_data.activeRollMode = m_sim->Get(FcuTrkFpa) ? RM_TRACK : RM_HDG;
}

// Like the pitch dispatch, a law that loses its condition still gives this step's order, and the
// mode it reverts to flies from the next call.
double ApMain::RollGuidanceOrder(double /*dt*/)
{
    ApData& d = m_data;
    const bool first = d.rollModeChanged != 0 || m_lawsRestart;
    double order = 0.0;
    switch (d.activeRollMode) {
    case RM_HDG:
    case RM_TRACK: order = m_sim->Get(FcuTrkFpa) ? m_trackSelect.Update(first) : m_headingSelect.Update(first); break;
    case RM_HDG_HOLD: RevertRoll(); break;
    case RM_NAV:
    case RM_APP_NAV:
        order = m_lnav.Update(first);
        if (!m_lnav.EngageCondition())
            RevertRoll();
        break;
    case RM_VOR: break;
    case RM_LOC:
        order = m_loc.Update(first);
        if (!m_loc.Usable())
            RevertRoll();
        break;
    case RM_LOC_CAPTURE:
        order = m_loc.Update(false);
        if (m_loc.TrackCondition())
            d.activeRollMode = RM_LOC;
        // Comes after the track test, so an unusable localizer reverts the mode even if tracking
        // was just reached.
        if (!m_loc.Usable())
            RevertRoll();
        break;
    case RM_RUNWAY: {
        const bool low = d.radioAltitude.valid && d.radioAltitude.value < k30Feet;
        // The wrap keeps the comparison right across north: heading 355 and course 5 differ by
        // -350, which becomes 10 and counts as aligned.
        const bool aligned = std::fabs(WrapAngle180(d.heading.value - d.locCourse)) < 20.0;
        if (!(low && d.locValid && aligned))
            RevertRoll();
        break;
    }
    case RM_RUNWAY_TRACK:
    case RM_GA_TRACK:
        if (!m_headingHold.TrackValid())
            RevertRoll();
        order = m_headingHold.Update(first);
        break;
    default: order = m_headingSelect.HoldCurrent(first); break;
    }
    return order;
}

// The three runway laws share m_rollOut and restart it by comparing with m_previousYawMode, so
// that member may be updated only after the switch.
double ApMain::YawGuidanceOrder(double dt)
{
    ApData& d = m_data;
    const double damping = d.yawRate.valid ? d.yawRate.value * m_yawDampingGain : 0.0;
    double order = 0.0;
    switch (d.yawMode) {
    case YM_RUNWAY_ALIGN: {
        m_rollOut.ClearScheduleLatch();
        m_yawDeviation = m_rollOut.Command(m_previousYawMode != YM_RUNWAY_ALIGN, d.heading.value);
        // On one engine the deviation gain falls to 75 % and the damping share from 50 % to 35 %.
        if (d.enginesRunning == 1) {
            m_yawScaled = m_yawDeviation * (m_runwayAlignGain * 0.75);
            m_yawDamping = damping * 0.35;
        } else {
            m_yawScaled = m_yawDeviation * m_runwayAlignGain;
            m_yawDamping = damping * 0.5;
        }
        order = m_yawScaled + m_yawDamping;
        break;
    }
    case YM_ROLL_OUT: {
        const bool first = m_previousYawMode != YM_ROLL_OUT;
        m_rollOut.SetScheduleLatch(first);
        m_yawDeviation = m_rollOut.Command(first, d.heading.value);
        m_yawScaled = m_yawDeviation * m_rollOutGain;
        m_yawDamping = damping;
        order = m_yawScaled + m_yawDamping;
        break;
    }
    case YM_RUNWAY:
        m_rollOut.ClearScheduleLatch();
        m_yawDeviation = m_rollOut.Command(m_previousYawMode != YM_RUNWAY, d.heading.value);
        order = -m_yawDeviation;
        break;
    default:
        order = 0.0;
        m_previousBlendedYaw = 0.0;
        break;
    }
    m_yawSum = order;
    // A new yaw law fades in over 0.25 s from where the last one left the rudder.
    if (d.yawMode != m_previousYawMode) {
        m_yawBlend = 0.0;
        m_previousBlendedYaw = m_yawLawOrder;
    }
    m_previousYawMode = d.yawMode;
    m_yawBlend = LimitValue(0.0, m_yawBlend + dt * kYawBlendRate, 1.0);
    // With dt 0.05 the first step has a blend of 0.2: an old order of 4 and a new one of 10 give
    // 5.2, and the fifth step reaches the new law.
    m_yawLawOrder = order * m_yawBlend + (1.0 - m_yawBlend) * m_previousBlendedYaw;

    m_engineOutOrder = 0.0;
    if (m_sim->Get(Engine1Running) || m_sim->Get(Engine2Running)) {
        const double e = LimitValue(-20.0,
                                    m_sim->Get(SideslipAngle) * kDegreesPerRadian * m_sideslipGain -
                                        m_sim->Get(SideslipRate) * kDegreesPerRadian * m_sideslipRateGain,
                                    20.0);
        // Radio altitude is in metres: the term grows from nothing at 0 to full at 10, with half
        // at 5. An invalid altitude gives full authority in the air, and ground contact removes
        // the term.
        double fade = d.radioAltitude.valid ? d.radioAltitude.value / 10.0 : 1.0;
        fade = LimitValue(0.0, fade, 1.0);
        if (d.onGround)
            fade = 0.0;
        m_engineOutOrder = e * fade;
    }
    // The engine-out term is added after the blend, so a change of yaw law does not fade it.
    m_yawTotal = m_engineOutOrder + m_yawLawOrder;
    return m_yawTotal;
}
