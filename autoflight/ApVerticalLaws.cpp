/*
 * Turns vertical targets into pitch orders, one control step at a time, from measurements and FCU
 * values in a shared ApData block. Two proportional-plus-damping loops sit at the base, one on
 * vertical speed and one on flight-path angle. Altitude capture, level change, SRS, glide slope
 * and flare drive the vertical-speed loop, while the final approach drives the angle loop. Passing
 * first as true on the engagement step restarts a law's carried state. Laws also meet in ApData:
 * altitude capture leaves a residual that altitude hold reads, and inner and outer loops write the
 * same verticalLaw record, so the last writer's values remain.
 */
#include "autoflight/ApVerticalLaws.h"

#include <algorithm>
#include <cmath>

#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FmgcFields.h"

namespace {
// Caps the V/S error in m/s, so with the gain of 1.4 the proportional part of the order stays
// within 11.2.
constexpr double kMaxVsError = 8.0;
constexpr double kSnapshotError = 10.0;
constexpr double kSnapshotTime = 5.0;
constexpr double kVsRecoveryRate = 0.2;   // m/s per second
constexpr double kFpaRecoveryRate = 0.05; // degrees per second
constexpr double kRampSeconds = 5.0;
constexpr double kCaptureWindow = 6.096; // 20 ft
constexpr double kCaptureRange = 365.76; // 1200 ft
// Compared with the square of the altitude error in metres, so the band reaches about 66.25 m
// either side of the target.
constexpr double kForcedBandSquared = 4389.12;
constexpr double kMinimumCaptureRate = 1.016; // 200 ft/min
constexpr double kFarFromTarget = 30.0;
constexpr double kClimbMargin = 30.1752; // 99 ft
constexpr double kFlareHeight = 15.24;
constexpr double kFlareSinkRate = -1.778; // 350 ft/min
constexpr double kSettleSeconds = 10.0;

// Callers use this to flatten a climb or descent while the speed trend is out of range. With a
// step of 0.5, a descent of -10 toward -15 eases to -9.5, but toward -5 it returns -5 at once,
// because the pilot already asks for less than the protection would leave.
double Lagged(double value, double by, double toward, bool up)
{
    // Moves a protected target one step and never past where the pilot put it.
    if (up) {
        value += by;
        return value < toward ? toward : value;
    }
    value -= by;
    return value > toward ? toward : value;
}
} // namespace

// ---------------------------------------------------------------- vertical speed

VerticalSpeed::VerticalSpeed()
    : ApBase("%Z% VerticalSpeed Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% VerticalSpeed Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

void VerticalSpeed::InitialiseGains()
{
    SetLawGain(kGainVsError, 1.4);
    SetLawGain(kGainVsDamping, 0.5);
    SetLawGain(kGainVsSpare, 0.075);
    // SelectedTarget writes the step time again before each use of this record, so a zero stored
    // here has no lasting effect.
    m_rate = RateLimitRecord{1.0, -1.0, m_data ? m_data->stepTime : 0.0};
}

// On the first step both targets start at the preset or at the present V/S, so the order grows
// from what the aircraft is doing and not from the FCU value. The final clamp bounds the target to
// 30.48 m/s either way, whichever branch of SelectedTarget produced it.
double VerticalSpeed::Update(bool first)
{
    const ApData& d = *m_data;
    if (first) {
        m_protection = 0;
        const double target = m_presetFlag ? m_presetTarget : d.verticalSpeed.value;
        m_integrator = 0.0;
        m_commandedVs = m_limitedVs = target;
    }
    const double x = SelectedTarget();
    return Command(LimitValue(-kLimit, x, kLimit));
}

// Chooses between three sources for the target: eased toward level while the speed trend is out of
// range, a slow return to the FCU value afterwards, and otherwise the rate-limited FCU value. The
// protection flag is a latch that outlives the speed problem and drops when the target reaches the
// FCU value again.
double VerticalSpeed::SelectedTarget()
{
    const ApData& d = *m_data;
    const double dt = d.stepTime;
    m_rate.timeStep = dt;
    // Runs in all three cases, so the limited value keeps tracking the FCU during a protection and
    // is ready when normal operation resumes.
    m_limitedVs = RateLimit(d.fcuVerticalSpeedMetresPerSecond, LimitValue(-kLimit, m_limitedVs, kLimit), m_rate);
    // The easing rate grows with the speed trend: a trend of 0.5 takes 0.8 m/s off the target each
    // second.
    const double r = 1.6 * std::fabs(d.speedTrend.value);
    if (SpeedTrendOutOfRange()) {
        m_protection = 1;
        if (m_commandedVs > 0.0)
            m_commandedVs = Lagged(m_commandedVs, r * dt, d.fcuVerticalSpeedMetresPerSecond, false);
        else
            m_commandedVs = Lagged(m_commandedVs, r * dt, d.fcuVerticalSpeedMetresPerSecond, true);
    } else if (m_protection) {
        // The return is deliberately gentler than the normal rate limit: a gap of 2 m/s takes 10 s
        // to close. Landing exactly on the FCU value is what clears the latch, hence the clamp in
        // both directions.
        const double step = kVsRecoveryRate * dt;
        if (m_commandedVs < d.fcuVerticalSpeedMetresPerSecond) {
            m_commandedVs += step;
            if (m_commandedVs >= d.fcuVerticalSpeedMetresPerSecond) {
                m_commandedVs = d.fcuVerticalSpeedMetresPerSecond;
                m_protection = 0;
            }
        } else {
            m_commandedVs -= step;
            if (m_commandedVs <= d.fcuVerticalSpeedMetresPerSecond) {
                m_commandedVs = d.fcuVerticalSpeedMetresPerSecond;
                m_protection = 0;
            }
        }
    } else {
        m_commandedVs = m_limitedVs;
    }
    return m_commandedVs;
}

// Bypasses the FCU target, the rate limit and the speed protection, so outer laws must shape and
// bound the target themselves.
double VerticalSpeed::Follow(bool first, double target)
{
    if (first) {
        m_currentTarget = 0.0;
        m_integrator = 0.0;
    }
    return Command(target);
}

double VerticalSpeed::RampTo(bool first, double target, double start)
{
    const double dt = m_data->stepTime;
    if (first) {
        m_currentTarget = 0.0;
        m_integrator = 0.0;
        m_rampValue = m_rampStart = start;
        // The rate is fixed on the first step from the distance to go, so 10 m/s down to 0 gives 2
        // m/s per second. If the target moves during the ramp the rate stays as it was, and the
        // ramp then takes more or less than 5 s.
        m_rampRate = std::fabs(start - target) / kRampSeconds;
    }
    // The direction comes from the start value, not the current one, and max or min stops the ramp
    // at the target without overshoot.
    if (target < m_rampStart)
        m_rampValue = std::max(target, m_rampValue - m_rampRate * dt);
    else
        m_rampValue = std::min(target, m_rampValue + m_rampRate * dt);
    return Command(m_rampValue);
}

// The order is the capped error times its gain, less the vertical acceleration times the damping
// gain. A target 2 m/s above the present V/S with an acceleration of 1 gives 2.8 - 0.5 = 2.3.
// Without a valid acceleration the damping drops out and the proportional part works alone.
double VerticalSpeed::Command(double target)
{
    ApData& d = *m_data;
    m_currentTarget = target;
    const double error = LimitValue(-kMaxVsError, target - d.verticalSpeed.value, kMaxVsError);
    const double damping = d.verticalAcceleration.valid ? d.verticalAcceleration.value : 0.0;
    const double p = error * LawGain(kGainVsError);
    const double dTerm = damping * LawGain(kGainVsDamping);
    const double command = p - dTerm;
    d.verticalLaw = VerticalLawRecord{target, d.verticalSpeed.value, p, dTerm, 0.0, command};

    // Tests the raw difference, because the capped error stops at 8 and could not exceed the
    // threshold of 10. One step back inside the threshold restarts the 5 s count.
    if (std::fabs(m_currentTarget - d.verticalSpeed.value) > kSnapshotError)
        m_snapshot.timer += d.stepTime;
    else
        m_snapshot.timer = 0.0;
    // The captured flag keeps the first event from being overwritten until ClearSnapshot resets
    // the whole record.
    if (m_snapshot.timer >= kSnapshotTime && !m_snapshot.captured) {
        m_snapshot.target = target;
        m_snapshot.verticalSpeed = d.verticalSpeed.value;
        m_snapshot.proportional = p;
        m_snapshot.damping = dTerm;
        m_snapshot.command = command;
        m_snapshot.gain1 = LawGain(kGainVsError);
        m_snapshot.gain2 = LawGain(kGainVsDamping);
        m_snapshot.verticalAcceleration = d.verticalAcceleration.value;
        m_snapshot.verticalSpeedValid = d.verticalSpeed.valid;
        m_snapshot.captured = 1;
    }
    return command;
}

// ---------------------------------------------------------------- flight-path angle and final approach

Fpa::Fpa()
    : ApBase("%Z% Fpa Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% Fpa Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

Fpa::Fpa(const char* cppIdent, const char* headerIdent) : ApBase(cppIdent, headerIdent) {}

void Fpa::InitialiseGains()
{
    SetLawGain(kGainFpaError, 5.0);
    SetLawGain(kGainFpaDamping, 0.5);
}

double Fpa::Update(bool first)
{
    if (first) {
        m_protection = 0;
        m_target = m_presetFlag ? m_presetTarget : m_data->fpa.value;
        m_spare = 0.0;
        // Matters when the speed trend is already out of range at engagement: the protection then
        // eases from the present or preset angle. Otherwise ProtectedTarget replaces it with the
        // FCU angle in the same step.
        m_protectedTarget = m_target;
    }
    return Command(ProtectedTarget(m_data->fcuFpaDegrees));
}

double Fpa::Follow(bool first, double target)
{
    if (first) {
        m_protection = 0;
        m_target = 0.0;
        m_spare = 0.0;
        m_protectedTarget = target;
    }
    return Command(ProtectedTarget(target));
}

// Works like the V/S protection but in degrees, and without a rate limit in normal operation, so a
// new target passes straight through. After a protection, regaining 1 degree takes 20 s, and the
// latch clears when the target is reached.
double Fpa::ProtectedTarget(double t)
{
    const double dt = m_data->stepTime;
    const double r = 0.5 * std::fabs(m_data->speedTrend.value);
    if (SpeedTrendOutOfRange()) {
        m_protection = 1;
        m_protectedTarget = Lagged(m_protectedTarget, r * dt, t, !(m_protectedTarget > 0.0));
    } else if (m_protection) {
        const double step = kFpaRecoveryRate * dt;
        if (m_protectedTarget < t) {
            m_protectedTarget += step;
            if (m_protectedTarget >= t) {
                m_protectedTarget = t;
                m_protection = 0;
            }
        } else {
            m_protectedTarget -= step;
            if (m_protectedTarget <= t) {
                m_protectedTarget = t;
                m_protection = 0;
            }
        }
    } else {
        m_protectedTarget = t;
        m_protection = 0;
    }
    return m_protectedTarget;
}

double Fpa::Command(double t)
{
    ApData& d = *m_data;
    m_target = t;
    const double error = LimitValue(-8.0, t - d.fpa.value, 8.0);
    const double damping = d.verticalAcceleration.valid ? d.verticalAcceleration.value : 0.0;
    const double p = error * LawGain(kGainFpaError);
    const double dTerm = damping * LawGain(kGainFpaDamping);
    const double command = p - dTerm;
    d.verticalLaw = VerticalLawRecord{t, d.fpa.value, p, dTerm, 0.0, command};
    // An invalid flight-path angle yields a zero order, although the record above still holds the
    // computed command.
    return d.fpa.valid ? command : 0.0;
}

Final::Final()
    : Fpa("%Z% Final Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
          "%Z% Final Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

double Final::VerticalDeviation() const
{
    // Without a sim block the deviation reads zero, so the path target is flown uncorrected.
    return m_sim ? static_cast<double>(m_sim->Get(FmsVdev)) : 0.0;
}

double Final::Update(bool first)
{
    const double dt = m_data->stepTime;
    if (first) {
        m_pathTarget = m_data->fpa.value;
        m_deviationGain = 0.0;
    }
    // The gain grows from zero to its ceiling of 0.005 in half a second, so an existing deviation
    // does not step the target on engagement.
    m_deviationGain = LimitValue(0.0, m_deviationGain + 0.01 * dt, 0.005);
    // A deviation of 60 at full gain gives 0.3 degrees and turns a -3.0 target into -3.3. From 100
    // upward the correction stays at its 0.5 degree limit.
    const double correction = LimitValue(-0.5, VerticalDeviation() * m_deviationGain, 0.5);
    // The path target falls by 0.1 degree per second from the angle at engagement, so from level
    // flight it takes 30 s to reach -3. The clamp below bounds what is flown, not this stored
    // value.
    m_pathTarget -= dt * 0.1;
    return Follow(first, LimitValue(-3.0, m_pathTarget, 1.0) - correction);
}

// ---------------------------------------------------------------- altitude hold and capture

AltHold::AltHold()
    : ApBase("%Z% AltHold Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% AltHold Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

void AltHold::InitialiseGains()
{
    SetLawGain(kGainAltHoldError, 0.15);
    SetLawGain(kGainAltHoldDamping, 3.5);
    SetLawGain(kGainAltHoldSpare, 0.01);
    m_fade = 0.0;
}

double AltHold::Update(bool first)
{
    ApData& d = *m_data;
    if (first) {
        m_fade = 0.0;
        // The residual is target minus baro altitude as last stored by
        // AltAcquire::AltitudeCaptured, which carries the baro target over to the standard scale.
        // With 3000 m standard, 3050 m baro and a target of 3053 m, the law holds 3003 m standard.
        m_targetAltitude = d.stdAltitude.value + d.altitudeResidual;
    }
    // Brings the order in over 10 s, so the change from the previous law is gradual.
    m_fade = LimitValue(0.0, m_fade + 0.1 * d.stepTime, 1.0);
    // Altitude error pulls toward the target and vertical speed opposes the motion. Being 10 m low
    // while climbing at 0.2 m/s gives 1.5 - 0.7 = 0.8, before the speed factor and the fade.
    const double a = LimitValue(-8.0, (m_targetAltitude - d.stdAltitude.value) * LawGain(kGainAltHoldError), 8.0);
    const double b = LimitValue(-10.0, d.verticalSpeed.value * LawGain(kGainAltHoldDamping), 10.0);
    // Less authority at high speed, where the same pitch change moves the aircraft faster.
    const double c = LimitValue(0.3, 1.0 - LimitValue(0.0, d.cas.value - 140.0, 60.0) / 60.0, 1.0);
    const double command = c * (a - b) * m_fade;
    d.altitudeLaw[0] = a;
    d.altitudeLaw[2] = b;
    d.altitudeLaw[3] = a - b;
    d.altitudeLaw[4] = command;
    d.altitudeLaw[5] = m_targetAltitude;
    d.altitudeLaw[6] = d.stdAltitude.value;
    d.verticalLaw = VerticalLawRecord{m_targetAltitude, d.stdAltitude.value, a, b, 0.0, command};
    return command;
}

double AltHold::UpdateHoldCurrent(bool first)
{
    if (first) {
        m_fade = 0.0;
        m_targetAltitude = m_data->stdAltitude.value;
    }
    // Passing false keeps Update from replacing the target just taken with one that includes the
    // capture residual. That is why the fade is reset here as well.
    return Update(false);
}

AltAcquire::AltAcquire()
    : ApBase("%Z% AltAcquire Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% AltAcquire Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

void AltAcquire::InitialiseGains()
{
    SetLawGain(kGainAltAcquireSpare, 0.15);
}

bool AltAcquire::CaptureCondition()
{
    const ApData& d = *m_data;
    const double dt = d.stepTime;
    const int mode = d.activePitchMode;
    // The count is held at 10 s during altitude hold and runs down after it. Close to the target,
    // V/S or FPA mode can therefore leave the held altitude without being captured again at once.
    if (mode == PM_ALT_HOLD)
        m_settleTimer = 10.0;
    m_settleTimer -= dt;
    // A newly selected altitude blocks capture for 2 s, so turning the knob through the present
    // altitude does not trigger one. A capture already in progress is exempt.
    if (d.altitudeTargetMetres != m_previousTarget)
        m_changeHoldOff = 2.0;
    m_changeHoldOff -= dt;
    m_previousTarget = d.altitudeTargetMetres;
    if (m_changeHoldOff > 0.0 && mode != PM_ALT_ACQUIRE)
        return false;

    // The capture distance grows with the square of the vertical speed: 5 m/s starts it at 75 m
    // and 10 m/s at 300 m. Above about 11 m/s the fixed range of 365.76 m is the tighter limit.
    // The square loses the sign, so V/S and FPA modes also check that the selected direction leads
    // to the target.
    const double k = 3.0 * d.verticalSpeed.value * d.verticalSpeed.value;
    const double dh = d.altitudeTargetMetres - d.baroAltitude.value;
    const bool towardDescent =
        (mode == PM_VS && d.fcuVerticalSpeedMetresPerSecond < 0.0) || (mode == PM_FPA && d.fcuFpaDegrees < 0.0);
    const bool towardClimb =
        (mode == PM_VS && d.fcuVerticalSpeedMetresPerSecond > 0.0) || (mode == PM_FPA && d.fcuFpaDegrees > 0.0);
    const bool other = mode != PM_VS && mode != PM_FPA;
    bool capture = false;
    if (dh < -5.0)
        capture = dh + k > 0.0 && dh > -kCaptureRange && (towardDescent || other);
    else if (dh > 5.0)
        capture = dh - k < 0.0 && dh < kCaptureRange && (towardClimb || other);
    else
        capture = m_settleTimer < 0.0;
    // Pitch modes other than V/S and FPA capture inside this band whatever the vertical speed or
    // the timers for settling say.
    m_forced = dh * dh < kForcedBandSquared && other;
    return capture || m_forced;
}

// Calling this also refreshes the residual that AltHold::Update reads on its first step, so the
// call has to come before altitude hold engages.
bool AltAcquire::AltitudeCaptured()
{
    ApData& d = *m_data;
    d.altitudeResidual = d.altitudeTargetMetres - d.baroAltitude.value;
    return d.altitudeResidual > -kCaptureWindow && d.altitudeResidual < kCaptureWindow;
}

double AltAcquire::Update(bool first)
{
    ApData& d = *m_data;
    VerticalSpeed* vs = d.parts.verticalSpeed;
    if (first) {
        m_targetVs = d.verticalSpeed.value;
        if (vs)
            vs->Follow(true, m_targetVs);
        m_entryVs = std::fabs(d.verticalSpeed.value);
        // The minimum may not exceed the entry rate, so the floors applied further down cannot ask
        // for more than the aircraft had at entry.
        m_minimumRate = m_entryVs < kMinimumCaptureRate ? m_entryVs : kMinimumCaptureRate;
        d.acquiredAltitude = m_sim ? FcuAltitudeMetres(*m_sim) : d.altitudeTargetMetres;
    }
    const double dh = d.altitudeTargetMetres - d.baroAltitude.value;
    // An exponential capture over 15 s that never asks for more than the entry rate.
    m_targetVs = LimitValue(-m_entryVs, dh / 15.0, m_entryVs);
    // Without a floor the exponential would slow down without end. Inside about 15 m of the target
    // dh / 15 falls below 1.016 m/s, and the floor keeps the aircraft closing; after a slower
    // entry it is the entry rate that holds.
    if (dh < 0.0 && m_targetVs > -m_minimumRate)
        m_targetVs = -m_minimumRate;
    if (dh >= 0.0 && m_targetVs < m_minimumRate)
        m_targetVs = m_minimumRate;
    // Uses the V/S law shared through ApData and not a private one, so its state is overwritten by
    // the capture. Without that law the order is zero.
    return vs ? vs->Follow(false, m_targetVs) : 0.0;
}

void AltAcquire::WriteDebugLines()
{
    if (!m_sim)
        return;
    char line[DebugScreenLines.elementSize];
    FormatText(line, sizeof line, "Bleed   %5.2f", m_bleed);
    m_sim->SetText(DebugScreenLines[9], line);
    FormatText(line, sizeof line, "Tgt Vs  %5.2f", m_targetVs);
    m_sim->SetText(DebugScreenLines[10], line);
    FormatText(line, sizeof line, "Entry   %5.2f", m_entryVs);
    m_sim->SetText(DebugScreenLines[11], line);
    FormatText(line, sizeof line, "Forced  %c", m_forced ? 'Y' : 'N');
    m_sim->SetText(DebugScreenLines[12], line);
}

// ---------------------------------------------------------------- level change, SRS and VNAV

LvlChange::LvlChange()
    : LvlChange("%Z% LvlChange Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
                "%Z% LvlChange Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

LvlChange::LvlChange(const char* cppIdent, const char* headerIdent)
    : ApBase(cppIdent, headerIdent), m_inner(std::make_unique<VerticalSpeed>())
{}

LvlChange::~LvlChange() = default;

void LvlChange::Initialise(ApData* data, SimBlock* sim, int side)
{
    ApBase::Initialise(data, sim, side);
    // The inner law gets the same ApData, so it sees the same measurements and writes into the
    // same records as the outer one.
    m_inner->Initialise(data, sim, side);
}

void LvlChange::SetSpeedGains()
{
    const bool a320 = m_data && m_data->a320Fit;
    // The gains are negative because pitch acts against speed: flying 3 m/s too slow gives -3 at a
    // gain of -1.0, which is nose down.
    SetLawGain(kGainSpeedError, a320 ? -0.75 : -1.0);
    SetLawGain(kGainSpeedErrorLimit, 5.0);
    SetLawGain(kGainSpeedTrend, a320 ? -12.0 : -10.0);
    m_spare = 0.0;
    m_speedErrorLimit = m_sim ? LawGain(kGainSpeedErrorLimit) : 5.0;
}

void LvlChange::InitialiseGains()
{
    SetSpeedGains();
    m_inner->Initialise(m_data, m_side);
    m_inner->InitialiseGains();
    m_rate = RateLimitRecord{kMetresPerSecondPerKnotTo7Places, -kMetresPerSecondPerKnotTo7Places, 0.0};
}

bool LvlChange::Available() const
{
    const ApData& d = *m_data;
    return d.stdAltitude.valid && d.cas.valid && d.speedTrend.valid && d.verticalSpeed.valid && d.speedTargetValid;
}

bool LvlChange::FarFromTarget() const
{
    return std::fabs(m_data->altitudeTargetMetres - m_data->baroAltitude.value) > kFarFromTarget;
}

// A go-around counts as a climb whatever the altitude target. Otherwise a target 99 ft or less
// above the aircraft, or below it, is treated as a descent.
bool LvlChange::IsClimb() const
{
    return m_data->activePitchMode == PM_GO_AROUND ||
           m_data->altitudeTargetMetres - m_data->baroAltitude.value > kClimbMargin;
}

double LvlChange::Update(bool first)
{
    m_machFlag = m_data->fcuMachTarget > 0.1;
    return SpeedLaw(m_data->fcuSpeedTargetMetresPerSecond, m_data->fcuMachTarget, first);
}

double LvlChange::SpeedTerm()
{
    const ApData& d = *m_data;
    // Looks 5 s ahead: with a target of 130, a speed of 128 and a trend of 0.2, the error is 1 and
    // not 2, so the correction eases off before the target is reached.
    const double predicted = d.cas.value + 5.0 * d.speedTrend.value;
    double error = 0.0;
    if (!m_machFlag) {
        m_limitedSpeedTarget = LimitValue(d.lowerSpeedLimit, m_speedTarget, d.upperSpeedLimit);
        error = LimitValue(-m_speedErrorLimit, m_limitedSpeedTarget - predicted, m_speedErrorLimit);
    } else {
        const double m = LimitValue(0.4, m_machTarget, d.mmo);
        // The factor brings Mach to the scale of the speed error, 0.01 Mach counting as 2. The
        // second term takes over when the predicted airspeed nears its upper limit, so a Mach
        // target cannot pull the speed through it.
        error = std::min((m - d.mach.value) * 200.0, d.upperSpeedLimit - predicted);
    }
    m_speedError = RateLimit(error, m_speedError, m_rate);
    return m_speedError * LawGain(kGainSpeedError);
}

double LvlChange::SpeedLaw(double speed, double mach, bool first)
{
    ApData& d = *m_data;
    m_speedTarget = speed;
    m_machTarget = mach;
    if (first) {
        m_spare2 = 0.0;
        m_inner->Follow(true, 0.0);
        m_limitedSpeedTarget = speed;
        // Starting from zero lets the rate limit in SpeedTerm build the speed error up gradually
        // after engagement.
        m_speedError = 0.0;
        m_entryValue = 0.0;
    }
    // Has to precede SpeedTerm, which uses this record; InitialiseGains leaves its step time at
    // zero.
    m_rate.timeStep = d.stepTime;
    const double a = SpeedTerm();
    const double b = (d.speedTrend.valid ? d.speedTrend.value : 0.0) * LawGain(kGainSpeedTrend);
    const double speedCommand = a - b;
    const bool climb = IsClimb();
    d.levelChangeClimb = climb ? 1 : 0;
    // The floor: never the wrong way, and with both engines never slower than 1 m/s toward the target.
    double v = d.enginesRunning == 1 ? 0.0 : 1.0;
    if (!climb)
        v = -v;
    if (d.a320Fit)
        v *= 1.5;
    const double floor = m_inner->Follow(false, v);
    // The floor is a pitch order from the inner V/S law, not a vertical speed. In a climb at 0.5
    // m/s with a floor target of 1 m/s it is about 0.7 without acceleration, so a speed order of
    // -3 is overruled. In a descent the signs and the choice are mirrored.
    const double command = climb ? std::max(speedCommand, floor) : std::min(speedCommand, floor);
    d.altitudeLaw[0] = a;
    d.altitudeLaw[2] = b;
    d.altitudeLaw[3] = speedCommand;
    d.altitudeLaw[4] = command;
    // Must follow the inner law's step, which has just written its own figures into this record.
    d.verticalLaw =
        VerticalLawRecord{m_machTarget >= 0.4 ? m_machTarget : m_speedTarget, d.cas.value, a, b, 0.0, command};
    return command;
}

Srs::Srs()
    : LvlChange("%Z% Srs Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
                "%Z% Srs Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

void Srs::InitialiseGains()
{
    SetSpeedGains();
    m_inner->Initialise(m_data, m_side);
    m_inner->InitialiseGains();
    m_rate = RateLimitRecord{2.5722282, -2.5722282, 0.0};
    // Comes after SetSpeedGains, which would otherwise put the level-change limit back. SRS thus
    // accepts twice the speed error, and its rate limit above is about five times faster.
    m_speedErrorLimit = 10.0;
    m_data->pitchUpperLimit = 25.0;
    m_data->pitchLowerLimit = -10.0;
}

bool Srs::TakeOffAvailable() const
{
    const ApData& d = *m_data;
    return d.cas.valid && d.speedTrend.valid && d.verticalSpeed.valid && d.v2.valid;
}

bool Srs::GoAroundAvailable() const
{
    const ApData& d = *m_data;
    return d.cas.valid && d.tas.valid && d.speedTrend.valid && d.verticalSpeed.valid;
}

void Srs::SetTargetSpeed(double speed)
{
    m_targetSpeed = LimitValue(0.0, speed, 2000.0);
}

double Srs::Update(bool first)
{
    const ApData& d = *m_data;
    // Mach stays out of play: the flag that selects it is set in LvlChange::Update, which this
    // method does not call.
    const double x = SpeedLaw(m_targetSpeed, 0.0, first);
    if (d.activePitchMode != PM_GO_AROUND)
        return x;
    // Pitch-rate damping strengthens with nose-up attitude: factor 1.0 up to 20 degrees, 1.25 at
    // 25 and 1.5 from 30. The damping is subtracted after the limit, so it keeps its full effect
    // when the speed order is saturated.
    m_pitchFactor = LimitValue(1.0, d.pitch.value / 20.0, 1.5);
    const double y = d.pitchRate.value * m_pitchRateGain * m_pitchFactor;
    return LimitValue(-m_goAroundLimit, x, m_goAroundLimit) - y;
}

Vnav::Vnav()
    : ApBase("%Z% Vnav Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% Vnav Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $")
{}

// ---------------------------------------------------------------- glide slope and flare

GlideSlope::GlideSlope()
    : ApBase("%Z% GlideSlope Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% GlideSlope Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $"),
      m_inner(std::make_unique<VerticalSpeed>())
{}

GlideSlope::~GlideSlope() = default;

void GlideSlope::Initialise(ApData* data, SimBlock* sim, int side)
{
    ApBase::Initialise(data, sim, side);
    m_inner->Initialise(data, sim, side);
}

void GlideSlope::InitialiseGains()
{
    SetLawGain(kGainGsDeviation, 1.5);
    SetLawGain(kGainGsRate, 5.0);
    SetLawGain(kGainGsIntegrator, 0.3);
    m_rateFilter = std::make_unique<EngineeringFilter>(EngineeringFilter::kWashout, 1.0, 1.0);
    m_rateFilter->FilterPreset(0.0);
    // Starts far above any real reading, so the first valid radio altitude becomes the minimum.
    m_lowestRadioAltitude = 500000.0;
    m_integrator = 0.0;
    m_heightGain = 1.0;
    m_fade = 0.0;
    m_settleTimer = 0.0;
    m_inner->Initialise(m_data, m_side);
    m_inner->InitialiseGains();
}

bool GlideSlope::CaptureCondition() const
{
    const ApData& d = *m_data;
    const bool locMode = d.activeRollMode == RM_LOC_CAPTURE || d.activeRollMode == RM_LOC;
    const bool near = d.gsDeviation > -0.1f && d.gsDeviation < 0.1f;
    // The narrow deviation window applies to entry; once in glide-slope mode a valid signal and a
    // localizer mode are enough to keep the condition true.
    return d.gsValid && locMode && (near || d.activePitchMode == PM_GS);
}

bool GlideSlope::CaptureSettling()
{
    // Judges the deviation stored by the last Update, so the result lags by a step if this is
    // called first.
    return HoldTimer(std::fabs(m_deviation) > 0.07, kSettleSeconds, m_settleTimer, m_data->stepTime);
}

double GlideSlope::UpdateCapture(bool first)
{
    if (first) {
        m_lowestRadioAltitude = 500000.0;
        m_integrator = 0.0;
        m_heightGain = 1.0;
        m_fade = 0.0;
        // G/S * stays 10 s after the capture even when it starts on the beam.
        m_settleTimer = kSettleSeconds;
        m_inner->Follow(true, 0.0);
    }
    return Update();
}

double GlideSlope::Update()
{
    ApData& d = *m_data;
    const double dt = d.stepTime;
    m_bleedStep = 0.25 * dt;
    m_fade = LimitValue(0.0, m_fade + 0.1 * dt, 1.0);
    if (d.radioAltitude.valid) {
        // Keeping the lowest height means that falling terrain cannot raise the gain again during
        // the approach. At 40 m the factor is 0.4, since the same beam error means a smaller
        // displacement near the ground.
        m_lowestRadioAltitude = std::min(m_lowestRadioAltitude, d.radioAltitude.value);
        m_heightGain = LimitValue(0.0, m_lowestRadioAltitude / 100.0, 1.0);
    } else {
        m_heightGain = 1.0;
    }
    // The vertical speed of a 3 degree path, faded in over 10 s: at a true airspeed of 70 m/s it
    // ends near -3.7 m/s. This carries the descent, leaving the beam terms to correct around it.
    const double nominalVs = std::sin(-3.0 * m_fade / kDegreesPerRadian) * d.tas.value;
    const double b = m_inner->Command(nominalVs);
    m_deviation = -static_cast<double>(d.gsDeviation);
    const double c = LimitValue(-30.0, m_deviation, 30.0);
    const double q = c * m_fade;
    const double e = m_rateFilter ? m_rateFilter->FilterUpdate(d.gsDeviation, dt) : 0.0;
    // Near the beam the integrator bleeds back toward zero at 0.25 per second, so a correction
    // built up earlier does not push the aircraft through. Elsewhere it integrates, within 2
    // either way.
    if (std::fabs(q) < 0.02)
        m_integrator += m_integrator >= 0.0 ? -m_bleedStep : m_bleedStep;
    m_integrator = LimitValue(-2.0, m_integrator + q * dt * LawGain(kGainGsIntegrator), 2.0);
    const double p = q * m_heightGain * LawGain(kGainGsDeviation);
    const double dTerm = e * LawGain(kGainGsRate);
    // The proportional part uses the negated deviation while the rate comes from the raw one, so
    // subtracting the rate term makes both act in the same direction.
    const double command = p + b - dTerm + m_integrator;
    // Differs from the other laws: the target slot holds the total order and the last slot the V/S
    // part.
    d.verticalLaw = VerticalLawRecord{command, d.gsDeviation, p, dTerm, m_integrator, b};
    return command;
}

Flare::Flare()
    : ApBase("%Z% Flare Zelk_P_0001_02 ApVerticalLaws.cpp $Revision: 1.3 $",
             "%Z% Flare Zelk_P_0001_02 ApVerticalLaws.h $Revision: 1.2 $"),
      m_inner(std::make_unique<VerticalSpeed>())
{}

Flare::~Flare() = default;

void Flare::Initialise(ApData* data, SimBlock* sim, int side)
{
    ApBase::Initialise(data, sim, side);
    m_inner->Initialise(data, sim, side);
}

bool Flare::FlareCondition() const
{
    return m_data->radioAltitude.valid && m_data->radioAltitude.value < kFlareHeight;
}

double Flare::Update(bool first)
{
    const ApData& d = *m_data;
    if (first) {
        m_inner->Follow(true, 0.0);
        m_touchdown = 0;
    }
    double x = m_inner->Command(kFlareSinkRate);
    // Latched until the next first step, so a bounce does not bring back the airborne order. In
    // this state the order cannot go below zero.
    if (d.onGround || m_touchdown) {
        // After touchdown the nose only comes down on its own.
        m_touchdown = 1;
        x -= 0.1 * d.stepTime;
        if (x < 0.0)
            x = 0.0;
    }
    return x;
}
