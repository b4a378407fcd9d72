// The pitch control laws.
#include "flightcontrols/PitchLaws.h"

#include "foundation/NumericHelpers.h"

namespace {

// Turns the pilot's or autopilot's pitch demand into an elevator command under three laws. Each
// step first stores the flight state through TakeInputs, so that the helpers inherited from
// BaseClaw work on current values, then shapes the demand, subtracts rate feedback and scales the
// sum. The normal law sends its demand through both limiters, the alternate law adds only a share
// of their results, and the direct law leaves out attitude hold. The flare moves the held pitch
// and then runs the normal law.
constexpr double kFlareStartHeight = 9.144; // m, 30 ft
constexpr double kFlareHoldHeight = 15.24;  // m, 50 ft
constexpr double kFlareSinkGain = 0.1;      // deg/s per m of height
constexpr double kFlareLeastPitch = 2.0;    // deg
constexpr double kProtectionShare = 0.1;    // of the limit in the alternate law
constexpr double kNoDirectLimit = 1000.0;

// Replaces the whole washout record, so its earlier contents are lost, but sets only tau1 of the
// lag.
void CommonGains(FilterStepRecord& washout, FilterStepRecord& lag)
{
    washout = {0.0, 0.0, 0.1, 0.1, 0.1};
    lag.tau1 = 0.3;
}

void TakeInputs(BaseClaw& law, const LawInput& in)
{
    // The fifth value is the roll rate, for which the pitch laws pass zero.
    law.SetWorkingInputs(in.cas, in.pitch, in.pitchRate, in.roll, 0.0, in.yawRate);
}

} // namespace

void A320_PitchNormal::SetGains()
{
    CommonGains(m_washout, m_bankFadeLag);
    m_demandGain = 1.0;
    m_attitudeErrorGain = 4.0;
    m_stickGain = 1.0;
    m_eulerRateGain = 0.25;
    m_rateDampingGain = 0.4;
    m_upperPitchLimit = 30.0;
    m_lowerPitchLimit = -15.0;
}

double A320_PitchNormal::Compute(const LawInput& in)
{
    TakeInputs(*this, in);
    const double s = DeadBand(in.stick, in.deadBand);
    const double a = AlphaProtectionDemand(in.alphaSpeeds);
    const double d = s * AttitudeFade(true, s) * RateFade() * m_stickGain;
    // The limiters are chained: the high-speed side works on what the alpha limit has left. The
    // integrator and the attitude error below take d, the demand before limiting.
    const double d1 = UpperLimiter(d, a);
    const double d2 = LowerLimiter(d1, in.highSpeedBias);
    const double e = d2 - m_eulerRateGain * EulerPitchRate();
    const double i = PitchHoldIntegrator(d, in.dt);
    const double h = AttitudeError(d);
    const double pure = e * m_demandGain - PitchRateWashout();
    const double total = h * m_attitudeErrorGain + pure + i - GetOutput();
    return -(NormalOutputGain() * total);
}

double A320_PitchNormal::ComputeFlare(double pitchReference, double radioAltitude, const LawInput& in)
{
    // Below the start height the sink slows as the ground nears: at 5 m it is 0.1 * 5 = 0.5 deg/s,
    // at 1 m 0.1 deg/s.
    if (radioAltitude > kFlareStartHeight)
        m_heldPitch = pitchReference;
    else
        m_heldPitch -= kFlareSinkGain * radioAltitude * in.dt;
    m_heldPitch = LimitValue(kFlareLeastPitch, m_heldPitch, pitchReference);
    // The hold begins at 15.24 m, before the sink at 9.144 m; in between the held pitch equals the
    // reference.
    m_hold = radioAltitude < kFlareHoldHeight;
    return Compute(in);
}

void A320_PitchAlternate::SetGains()
{
    CommonGains(m_washout, m_bankFadeLag);
    m_demandGain = 1.0;
    m_attitudeErrorGain = 4.0;
    m_stickGain = 1.0;
    m_eulerRateGain = 0.25;
    m_rateDampingGain = 0.4;
    m_upperPitchLimit = 60.0;
    m_lowerPitchLimit = -60.0;
}

double A320_PitchAlternate::Compute(const LawInput& in, bool dualFailure)
{
    TakeInputs(*this, in);
    const double s = DeadBand(in.stick, in.deadBand);
    const double a = AlphaProtectionDemand(in.alphaSpeeds);
    const double c = s * m_stickGain;
    const double upper = UpperLimiter(c, a);
    // Read the flag only after UpperLimiter has run. With c = 2 and an active limiter returning 1,
    // u is 0.1 and d becomes 2.1, so the stick keeps most of its authority.
    const double u = m_limitActive ? kProtectionShare * upper : 0.0;
    const double lower = LowerLimiter(c, in.highSpeedBias);
    const double v = m_protectionActive ? kProtectionShare * lower : 0.0;
    double d = c + u + v;
    if (dualFailure) {
        m_limitActive = false;
        m_protectionActive = false;
        d = c;
    }
    const double e = d - m_eulerRateGain * EulerPitchRate();
    const double i = PitchHoldIntegrator(c, in.dt);
    const double h = AttitudeError(c);
    const double total = h * m_attitudeErrorGain + (e * m_demandGain - PitchRateWashout()) + i;
    return -(NormalOutputGain() * total);
}

void A320_PitchDirect::SetGains()
{
    CommonGains(m_washout, m_bankFadeLag);
    m_demandGain = 2.0;
    m_attitudeErrorGain = 4.0;
    m_stickGain = 0.2;
    m_eulerRateGain = 0.25;
    m_rateDampingGain = 0.4;
    m_upperPitchLimit = 30.0;
    m_lowerPitchLimit = -15.0;
}

void A320_PitchDirect::SetAutopilotGains(double first, double second)
{
    m_autopilotGains[0] = first;
    m_autopilotGains[1] = second;
}

double A320_PitchDirect::Compute(bool autopilot, const LawInput& in)
{
    TakeInputs(*this, in);
    m_elapsed += in.dt;
    const double x = in.stick;
    double d = autopilot ? x * m_autopilotStickGain * AutopilotSpeedFactor() + m_trimOffset
                         : x * m_manualStickGain + m_trimOffset;
    // The constant takes the place of the alpha demand that the other laws pass here.
    d = UpperLimiter(d, kNoDirectLimit);
    return -(NormalOutputGain() * (d - PitchRateWashout()));
}
