// The generic flight-control computer's laws.
#include "flightcontrols/GenericFccLaws.h"

#include <algorithm>
#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

namespace {

// Compared with the demand after fading and the 0.2 gain, so without fading the stick counts as
// active above a raw demand of 0.005.
constexpr double kStickActive = 0.001;
constexpr double kRollStickActive = 0.01;
constexpr double kCommandLimit = 30.0;
constexpr double kAileronLimit = 67.0;
constexpr double kRollStickLimit = 88.0;
constexpr double kHoldErrorLimit = 30.0;
constexpr double kIntegratorLimit = 4.0;
constexpr double k190Kt = 97.74467034323811; // m/s
constexpr double kFlareRate = 1.0;           // deg/s
constexpr double kFlareHold = 20.0;          // s
constexpr double kFlareDepth = -8.0;         // deg
constexpr double kTrimBand = 10.0;
constexpr double kTrimLongestRun = 10.0; // s
constexpr double kRudderLimit = 25.0;

FilterParameters RollRateFilterParameters()
{
    FilterParameters p;
    p.filterType = EngineeringFilter::kWashout;
    p.firstConstant = 0.1;
    p.secondConstant = 0.1;
    p.thirdConstant = 0.1;
    p.timeStep = 0.1;
    return p;
}

} // namespace

// Full gain up to 100 m/s, then falling with speed: 200 m/s gives 1.3 - 0.6 = 0.7. The floor of
// 0.1 also matters because both pitch laws divide by this gain.
double PitchCLaw::SpeedGain(double cas)
{
    return LimitValue(0.1, 1.3 - 0.003 * cas, 1.0);
}

// Raises the autopilot demand at low speed, where it grows by 1 for each 22 m/s below 190 kt:
// about 75.7 m/s gives 2, and the cap of 3 is reached near 53.7 m/s.
double PitchCLaw::LowSpeedGain(double cas)
{
    const double g = cas <= k190Kt ? 1.0 + (k190Kt - cas) / 22.0 : 1.0;
    return LimitValue(1.0, g, 3.0);
}

// Scales a demand down over the last 5 deg before the limit it pushes towards, reaching zero at
// the limit. With an upper limit of 30, pitch 27 and a positive demand give (30 - 27) * 0.2 = 0.6.
// A demand back towards level keeps its full size.
double PitchCLaw::Fade(double demand, double pitch, double upper, double lower) const
{
    double f = 1.0;
    if (pitch > 0.0 && demand > 0.0)
        f = (upper - pitch) * 0.2;
    else if (pitch <= 0.0 && demand < 0.0)
        f = (pitch - lower) * 0.2;
    return LimitValue(0.0, f, 1.0);
}

// Passes changes in pitch rate and lets a steady rate decay to zero. With dt 0.01, a step from 0
// to 1 moves the lag to 0.1 and returns 0.9. Both pitch laws share this lag, so call it once per
// step. The explicit update needs dt below twice the time constant, 0.2 s, to stay stable.
double PitchCLaw::Washout(double q, double dt)
{
    m_washoutLag += (q - m_washoutLag) * dt / m_washoutTau;
    return (q - m_washoutLag) * m_washoutGain / m_washoutTau * m_washoutFactor;
}

void PitchCLaw::SetAutopilotLimits(double upper, double lower)
{
    m_apUpperPitch = upper;
    m_apLowerPitch = lower;
}

// Takes the present pitch as the attitude to hold, so the hold error starts at zero unless pitch
// is outside the limits: 35 deg gives a reference of 30. Flare and trim state are left alone.
void PitchCLaw::Reset(double pitch)
{
    m_holdReference = LimitValue(m_lowerPitch, pitch, m_upperPitch);
    m_integrator = 0.0;
    m_washoutLag = 0.0;
    m_limited = false;
}

// Turns the stick into a limited rate demand and, once it is released, holds the pitch it was
// released at. With demand 5, level attitude, no rates, an empty integrator and wide limits, n is
// 1, the sum 2 and the gain at 200 m/s 0.7, so it returns -1.4. The result has the opposite sign
// to the demand.
double PitchCLaw::ComputeNormal(const PitchLawInputs& in)
{
    const double fade = m_stickShaping ? Fade(in.demand, in.pitch, m_upperPitch, m_lowerPitch) : 1.0;
    const double n = in.demand * fade * m_loadFactorGain;
    m_limited = in.upperLimit < n;
    // The lower limit is applied last, so it wins if the two limits ever cross.
    const double limited = std::max(std::min(n, in.upperLimit), in.lowerLimit);
    const double phi = in.roll * kRadiansPerDegree;
    // Combines the body rates into the rate of change of pitch attitude, so yaw rate in a banked
    // turn is accounted for. Wings level, it is just the pitch rate.
    const double attitudeRate = in.pitchRate * std::cos(phi) - in.yawRate * std::sin(phi);
    const double rateTerm = limited - m_attitudeRateGain * attitudeRate;

    // Tests the faded value, so a stick held against a pitch limit counts as released and the hold
    // takes over.
    const bool stickActive = AbsValue(n) > kStickActive;
    if (stickActive) {
        m_holdReference = LimitValue(m_lowerPitch, in.pitch, m_upperPitch);
        const double bleed = in.dt * m_integratorRate;
        // Bleeds the integrator towards zero at 1 per second while the stick is active; the max
        // and min stop it crossing zero.
        m_integrator = m_integrator > 0.0 ? std::max(0.0, m_integrator - bleed) : std::min(0.0, m_integrator + bleed);
    } else {
        m_integrator += (m_holdReference - in.pitch) * m_integratorRate * in.dt;
        m_integrator = LimitValue(-kIntegratorLimit, m_integrator, kIntegratorLimit);
    }
    // While the upper limit is cutting the demand, the reference follows pitch and the hold error
    // is zero, so the hold does not pull against the protection.
    if (m_limited)
        m_holdReference = LimitValue(m_lowerPitch, in.pitch, m_upperPitch);
    const double holdError =
        (stickActive || m_limited) ? 0.0 : LimitValue(-kHoldErrorLimit, m_holdReference - in.pitch, kHoldErrorLimit);

    const double washout = Washout(in.pitchRate, in.dt);
    const double errorTerm = m_attitudeErrorGain * rateTerm - washout;
    const double sum = errorTerm + m_holdGain * holdError + m_integrator;
    const double g = SpeedGain(in.cas);
    const double command = g * sum;
    // Works the command back into the demand that would produce it, before the 30 deg limit: a sum
    // of 2 gives 2 / 2 / 0.2 = 5.
    m_autopilotSync = command / g / m_attitudeErrorGain / m_loadFactorGain;

    const double sinRoll = std::sin(phi);
    const double state[14] = {
        in.demand, n,         in.upperLimit, in.lowerLimit, limited, attitudeRate, m_holdReference,
        rateTerm,  errorTerm, sum,           sum,           command, washout,      sinRoll * sinRoll};
    std::copy(state, state + 14, m_state);
    return -LimitValue(-kCommandLimit, command, kCommandLimit);
}

// Has no attitude hold and leaves the integrator, hold reference and state block as the normal law
// last set them. Pitch fading applies only with the autopilot, and covers the flare term too.
double PitchCLaw::ComputeDirect(double demand, double dt, const GenericFccSensors& s, bool autopilot)
{
    double d;
    double fade = 1.0;
    if (autopilot) {
        d = demand * m_directAutopilotGain * LowSpeedGain(s.cas) + m_flareTerm;
        fade = Fade(d, s.pitch, m_apUpperPitch, m_apLowerPitch);
    } else {
        d = demand * m_directPilotGain + m_flareTerm;
    }
    m_faded = fade < 1.0;
    const double e = std::min(d * fade, 1000.0);
    const double g = SpeedGain(s.cas);
    const double command = g * (e - Washout(s.pitchRate, dt));
    // Uses the normal law's scaling, so the value is in that law's demand units: a pilot demand of
    // 2 with no flare or rate reads as 5.
    m_autopilotSync = command / g / m_attitudeErrorGain / m_loadFactorGain;
    return -LimitValue(-kCommandLimit, command, kCommandLimit);
}

// Only ComputeDirect adds this term, so update it first if the same step is to use it. Rising
// above 10 ft clears term and timer at once.
void PitchCLaw::UpdateFlare(bool below10Ft, double dt)
{
    if (!below10Ft) {
        m_flareTimer = 0.0;
        m_flareTerm = 0.0;
        return;
    }
    // The term reaches -8 after about 8 s, stays there until the timer passes 20 s, then returns
    // to zero at 1 deg/s, about 28 s in all.
    if (m_flareTimer <= kFlareHold) {
        m_flareTerm -= kFlareRate * dt;
        m_flareTimer += dt;
    } else {
        m_flareTerm += dt;
    }
    m_flareTerm = LimitValue(kFlareDepth, m_flareTerm, 0.0);
}

// A command above the start threshold moves a counter at 2 per second; past 10, after about 5 s,
// trim runs against the command's sign. The lower stop threshold gives hysteresis, so a command
// near one value does not switch trim on and off.
double PitchCLaw::UpdateTrim(bool clean, double command, double dt, double roll)
{
    const double start = clean ? 1.0 : 1.4;
    const double stop = clean ? 0.8 : 1.1;
    const double bankLimit = clean ? 10.0 : 15.0;
    if (m_trimState == 1) {
        if (AbsValue(command) > start) {
            m_trimRate = command > 0.0 ? 2.0 : -2.0;
            m_trimStopped = false;
        }
        m_trimTimer = 0.0;
    } else {
        if (AbsValue(command) < stop) {
            m_trimRate = 0.0;
            m_trimStopped = true;
            m_trimTimer = 0.0;
        }
        m_trimTimer += dt;
        // Ends a run after 10 s even if the command persists; the counter must then cross the band
        // again before trim restarts.
        if (m_trimTimer > kTrimLongestRun) {
            m_trimRate = 0.0;
            m_trimStopped = true;
            m_trimTimer = 0.0;
        }
    }
    if (m_trimStopped) {
        m_trimPosition = 0.0;
        m_trimState = 1;
        m_trimOutput = 0.0;
    } else if (m_trimState == 1) {
        m_trimPosition += m_trimRate * dt;
    }
    // Bank beyond the limit zeroes the output but not the state, so the run timer keeps counting
    // and trim resumes if the wings level in time.
    const bool banked = AbsValue(roll) > bankLimit;
    if (m_trimPosition > kTrimBand) {
        m_trimOutput = banked ? 0.0 : -0.1;
        m_trimState = 0;
    } else if (m_trimPosition < -kTrimBand) {
        m_trimOutput = banked ? 0.0 : 0.1;
        m_trimState = 2;
    }
    return m_trimOutput;
}

RollCLaw::RollCLaw() : m_rollRateFilter(RollRateFilterParameters()) {}

// Full gain up to Mach 0.6, 0.7 at Mach 0.7, and a floor of 0.1 from Mach 0.9.
double RollCLaw::SpeedGain(double mach)
{
    return 1.0 - LimitValue(0.0, (mach - 0.6) * 3.0, 0.9);
}

void RollCLaw::Reset(double roll)
{
    m_reference1 = m_reference2 = LimitValue(m_lowerBank, roll, m_upperBank);
    m_integrator = 0.0;
    m_rollRateFilter.FilterPreset(0.0);
    m_fadeLag.lagOutput = 0.0;
}

double RollCLaw::ComputeNormal(double demand, double dt, const GenericFccSensors& s)
{
    // The result is unused here; the update keeps the filter current for ComputeDirect, which
    // reads it.
    m_rollRateFilter.FilterUpdate(s.rollRate, dt);
    const double phi = s.roll;
    const double p = s.rollRate;
    double d = demand;
    if (m_stickShaping) {
        // Looks 3 s ahead at the present roll rate and fades the demand over the last degree: bank
        // 20 and rate 3.2 predict 29.6, leaving 0.4 against a limit of 30. The limit is the one
        // set by the previous call.
        const double predicted = 3.0 * p + phi;
        double factor = 1.0;
        if (demand > 0.0 && phi > 0.0)
            factor = m_upperBank - predicted;
        else if (demand < 0.0 && phi <= 0.0)
            factor = predicted - m_lowerBank;
        m_fadeLag.dt = dt;
        d *= FirstOrderLag(LimitValue(0.0, factor, 1.0), m_fadeLag);
    }
    // Releasing the stick narrows the bank limit. From 50 deg the reference is clamped to 30, so
    // the law rolls back to 30.
    const double limit = AbsValue(demand) > kRollStickActive ? 67.0 : 30.0;
    m_upperBank = limit;
    m_lowerBank = -limit;
    m_demand = d;

    double error;
    double damping = 0.0;
    const double rateTerm = m_rateGain * p;
    if (AbsValue(d) > kRollStickActive) {
        m_reference1 = m_reference2 = LimitValue(m_lowerBank, phi, m_upperBank);
        m_integrator = 0.0;
        error = d - rateTerm;
    } else {
        m_reference1 = LimitValue(m_lowerBank, m_reference1, m_upperBank);
        m_reference2 = LimitValue(m_lowerBank, m_reference2, m_upperBank);
        m_integrator =
            LimitValue(-20.0, m_integrator + (m_reference1 - phi) * m_holdGain * m_integratorGain * dt, 20.0);
        damping = p;
        // The rate is subtracted twice, once scaled by 0.2 and once in full, so the hold is damped
        // by 1.2 times the roll rate.
        error = LimitValue(-30.0, (m_reference2 - phi) * m_holdGain, 30.0) + m_integrator - rateTerm - p;
    }
    const double output = -(SpeedGain(s.mach) * error);
    const double state[6] = {d, damping, m_reference2, m_integrator, rateTerm, output};
    std::copy(state, state + 6, m_state);
    return LimitValue(-kAileronLimit, output, kAileronLimit);
}

// Treats the demand as a bank angle: demand 20 at 5 deg of bank with no rate gives an error of 15,
// and at Mach 0.7 returns -10.5. The hold references and integrator are not updated.
double RollCLaw::ComputeDirect(double demand, double dt, const GenericFccSensors& s)
{
    const double filtered = m_rollRateFilter.FilterUpdate(s.rollRate, dt);
    const double d = LimitValue(-kRollStickLimit, demand, kRollStickLimit);
    const double error = d - (filtered * m_directRateGain + s.roll);
    m_demand = d;
    const double output = -(SpeedGain(s.mach) * error);
    const double state[6] = {d, error, demand, s.roll, filtered, output};
    std::copy(state, state + 6, m_state);
    return LimitValue(-kAileronLimit, output, kAileronLimit);
}

YawCLaw::YawCLaw() : m_sideslipWashout(EngineeringFilter::kWashout, 1.0, 1.0) {}

// The washout lets a steady sideslip fade out, so the damper opposes changes in sideslip and does
// not hold rudder against a constant one.
double YawCLaw::Compute(double demand, double dt, const GenericFccSensors& s)
{
    const double damper = m_damperGain * m_sideslipWashout.FilterUpdate(s.sideslip * kDegreesPerRadian, dt);
    return LimitValue(-kRudderLimit, damper + demand, kRudderLimit);
}

// Falls from 1 to its floor of 0.2 at about 139 m/s. Compute does not apply it.
double YawCLaw::SpeedGain(double cas)
{
    return LimitValue(0.2, 1.1 - 1.1 / 169.76705901720305 * cas, 1.0);
}
