// The building blocks of the control laws.
#include "flightcontrols/BaseClaw.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

namespace {

constexpr double kFadeGain = 0.2;            // per degree of margin to the attitude limit
constexpr double kFadeLowerLimitFree = -4.0; // deg, when the law's own lower limit is not used
constexpr double kIntegratorLimit = 4.0;
constexpr double kIntegratorDecay = 0.1; // per second with the stick out of neutral
constexpr double kAttitudeErrorLimit = 30.0;
constexpr double kTrendLimit = 4.0;
constexpr double kBankPredictionTime = 3.0; // s
constexpr double kBankIntegratorLimit = 20.0;
constexpr double kBankHoldLimit = 33.0;
constexpr double k300Kt = 154.33369; // m/s
constexpr double k190Kt = 97.74467;  // m/s

} // namespace

BaseClaw::BaseClaw() : m_rollWashout(EngineeringFilter::kWashout, 0.1, 0.1) {}

void BaseClaw::SetStickThresholds(double pitch, double roll)
{
    m_pitchThreshold = pitch;
    m_rollThreshold = roll;
}

// Writes the copy as well, because an unsynchronised ReferenceUpdate restores the reference from
// it and would otherwise undo this call. The integrator restarts so that no trim from the old
// reference remains.
void BaseClaw::SetPitchReference(double attitude)
{
    m_pitchReference = attitude;
    m_pitchReferenceCopy = attitude;
    m_pitchIntegrator = 0.0;
}

void BaseClaw::SetBankReference(double bank)
{
    m_bankReference = bank;
    m_bankReferenceCopy = bank;
    m_bankIntegrator = 0.0;
    m_rollWashout.FilterPreset(0.0);
}

void BaseClaw::SetWorkingInputs(double cas, double pitch, double pitchRate, double roll, double rollRate,
                                double yawRate)
{
    m_cas = cas;
    m_pitch = pitch;
    m_pitchRate = pitchRate;
    m_roll = roll;
    m_rollRate = rollRate;
    m_yawRate = yawRate;
}

// The band is subtracted, not just cut out, so the output starts from 0 at its edge: with band 2,
// 1.5 gives 0, 5 gives 3 and -5 gives -3.
double BaseClaw::DeadBand(double stick, double band)
{
    if (-band < stick && stick < band)
        return 0.0;
    return stick < 0.0 ? stick + band : stick - band;
}

// Only a demand that drives the attitude further from level is faded; one back towards level keeps
// factor 1. With an upper limit of 30, pitch 27 and a positive demand give 3 * 0.2 = 0.6.
double BaseClaw::AttitudeFade(bool lawLowerLimit, double s) const
{
    const double lower = lawLowerLimit ? m_lowerPitchLimit : kFadeLowerLimitFree;
    double fade = 1.0;
    if (m_pitch > 0.0 && s > 0.0)
        fade = (m_upperPitchLimit - m_pitch) * kFadeGain;
    else if (m_pitch <= 0.0 && s < 0.0)
        fade = (m_pitch - lower) * kFadeGain;
    return LimitValue(0.0, fade, 1.0);
}

double BaseClaw::RateFade() const
{
    return LimitValue(0.0, m_rateFadeLimit - AbsValue(m_pitchRate), 1.0);
}

// Without a valid alpha speed the demand passes unlimited and m_lastLimit keeps its old value. A
// demand equal to the limit counts as limited.
double BaseClaw::UpperLimiter(double d, double limit)
{
    if (!m_alphaValid) {
        m_limitActive = false;
        return d;
    }
    m_limitActive = d >= limit;
    m_lastLimit = limit;
    return m_limitActive ? limit : d;
}

double BaseClaw::LowerLimiter(double d, double limit)
{
    // Written as a negation so that a NaN demand also selects the limit.
    m_protectionActive = !(d > limit);
    return m_protectionActive ? limit : d;
}

// Turns body pitch and yaw rates into the rate of change of pitch attitude; wings level it equals
// the pitch rate.
double BaseClaw::EulerPitchRate() const
{
    const double phi = m_roll * kRadiansPerDegree;
    return m_pitchRate * std::cos(phi) - m_yawRate * std::sin(phi);
}

// A hold outranks synchronising. The copy carries the reference from step to step, and both are
// clamped so that neither can sit outside the pitch limits.
void BaseClaw::ReferenceUpdate(bool synchronise)
{
    m_synchronised = false;
    if (m_hold) {
        m_pitchReference = m_heldPitch;
        m_pitchReferenceCopy = m_heldPitch;
    } else if (synchronise) {
        m_pitchReference = m_pitch;
        m_pitchReferenceCopy = m_pitch;
        m_synchronised = true;
    } else {
        m_pitchReference = m_pitchReferenceCopy;
    }
    m_pitchReference = LimitValue(m_lowerPitchLimit, m_pitchReference, m_upperPitchLimit);
    m_pitchReferenceCopy = LimitValue(m_lowerPitchLimit, m_pitchReferenceCopy, m_upperPitchLimit);
}

// The limiter flags are read here, so UpperLimiter and LowerLimiter have to run earlier in the
// step. Synchronising writes the copy too, so the later unsynchronised update keeps the current
// pitch and the error restarts near 0.
double BaseClaw::PitchHoldIntegrator(double d, double dt)
{
    if (m_limitActive)
        ReferenceUpdate(true);
    if (m_protectionActive)
        ReferenceUpdate(true);
    if (AbsValue(d) > m_pitchThreshold) {
        ReferenceUpdate(true);
        // With the stick out of neutral the integrator is not fed but steps towards 0 at a
        // constant rate, 0.1 per second at gain 1.
        const double step = kIntegratorDecay * m_integratorGain * dt;
        m_pitchIntegrator += m_pitchIntegrator > 0.0 ? -step : step;
    } else {
        ReferenceUpdate(false);
        m_pitchIntegrator += (m_pitchReference - m_pitch) * m_integratorGain * dt;
        m_pitchIntegrator = LimitValue(-kIntegratorLimit, m_pitchIntegrator, kIntegratorLimit);
    }
    return m_pitchIntegrator;
}

double BaseClaw::AttitudeError(double d) const
{
    if (AbsValue(d) > m_pitchThreshold || m_limitActive)
        return 0.0;
    return LimitValue(-kAttitudeErrorLimit, m_pitchReference - m_pitch, kAttitudeErrorLimit);
}

double BaseClaw::PitchRateWashout()
{
    return WashoutFilter(m_pitchRate, m_washout) * m_rateDampingGain;
}

// In m/s: 0.8 up to 100, 0.5 at 200 and 0.2 from 300 upwards.
double BaseClaw::NormalOutputGain() const
{
    return LimitValue(0.2, 1.1 - 0.003 * m_cas, 0.8);
}

double BaseClaw::DirectRollOutputGain() const
{
    return LimitValue(0.2, 1.0 - 0.005 * m_cas, 1.0);
}

double BaseClaw::AlphaProtectionDemand(const AlphaSpeedRecord* speeds)
{
    // A null pointer keeps the speeds stored by an earlier call. A negative alphaProtection marks
    // them as unusable and makes UpperLimiter stand aside.
    if (speeds)
        m_alphaSpeeds = *speeds;
    if (m_alphaSpeeds.alphaProtection < 0.0) {
        m_alphaValid = false;
        return 0.0;
    }
    m_alphaValid = true;
    // The default sign and gain multiply to +8, so a trend of 2 adds 16, and the trend clamp keeps
    // this share within 32 either way.
    return (m_cas - m_alphaSpeeds.alphaProtection) +
           m_trendSign * m_trendGain * LimitValue(-kTrendLimit, m_airspeedTrend, kTrendLimit);
}

// Below 190 kt the factor grows by 1 for each 22 m/s lost, reaching 2 at about 75.7 m/s and its
// ceiling of 3 at about 53.7 m/s.
double BaseClaw::AutopilotSpeedFactor() const
{
    double f;
    if (m_cas > k300Kt)
        f = 0.5;
    else if (m_cas > k190Kt)
        f = 1.0;
    else
        f = (k190Kt - m_cas) / 22.0 + 1.0;
    return LimitValue(0.5, f, 3.0);
}

// Fades on the bank expected in 3 s, so a fast roll is eased early: bank 28 at 1.5 deg/s predicts
// 32.5, which against 33 leaves 0.5. The lag advances at each call, so call it once per step.
double BaseClaw::BankFade(double s)
{
    const double predicted = m_roll + kBankPredictionTime * m_rollRate;
    double fade = 1.0;
    if (m_roll > 0.0 && s > 0.0)
        fade = m_upperBank - predicted;
    else if (m_roll <= 0.0 && s < 0.0)
        fade = predicted - m_lowerBank;
    return FirstOrderLag(LimitValue(0.0, fade, 1.0), m_bankFadeLag);
}

double BaseClaw::BankIntegrator(double dt)
{
    m_bankIntegrator += (m_bankReference - m_roll) * m_bankErrorGain * m_bankIntegratorGain * dt;
    m_bankIntegrator = LimitValue(-kBankIntegratorLimit, m_bankIntegrator, kBankIntegratorLimit);
    return m_bankIntegrator;
}

// Proportional partner of BankIntegrator; it works from the copy, which SetBankReference keeps
// equal to the reference.
double BaseClaw::BankHold() const
{
    return LimitValue(-kBankHoldLimit, (m_bankReferenceCopy - m_roll) * m_bankErrorGain, kBankHoldLimit);
}
