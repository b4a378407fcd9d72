/*
 * Turns each axis's guidance order into a surface order and a flight-director bar value, and yaw
 * also into a rudder-trim order, all written to the channel's shared ApData. Pitch sums
 * proportional and integral terms, subtracts pitch rate and fades the result near the attitude
 * limits, while roll hands its order on unless onGroundLong is set. Settings loads the pitch gains
 * and seeds the integrator that later Compute calls carry on from. Integrators and bar filters
 * advance by dt on every Compute, so their state depends on each step being run once.
 */
#include "autoflight/ApAxes.h"

#include <cmath>

#include "autoflight/ApInterface.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"

namespace {
constexpr double kBarsOff = 90.0;
// The integrator's reach, in units of the pitch order. The flight controls
// halve the order above 300 kt, so the 14 that reach far enough below that
// speed are 28 there: with 14, level at 330 kt at FL200, the integrator ran
// out and the aircraft climbed away from the altitude it held.
constexpr double kIntegratorReach = 28.0;
} // namespace

ApPitch::ApPitch()
    : ApBase("%Z% ApPitch Zelk_P_0001_02 ApAxes.cpp $Revision: 1.3 $",
             "%Z% ApPitch Zelk_P_0001_02 ApAxes.h $Revision: 1.2 $")
{
    m_filter.FilterPreset(0.0);
}

void ApPitch::Settings(int pitchMode)
{
    switch (pitchMode) {
    case PM_VS:
    case PM_ALT_HOLD:
    case PM_ALT_ACQUIRE:
    case PM_FLARE:
    case PM_TAKE_OFF:
    case PM_GO_AROUND:
    case PM_ALT_HOLD_PB:
    case PM_VNAV:
        m_integratorLower = -kIntegratorReach;
        m_integratorUpper = kIntegratorReach;
        m_fdGain = 1.0;
        m_integralGain = 0.3;
        m_proportionalGain = 1.5;
        m_pitchRateGain = 1.0;
        break;
    case PM_FPA:
    case PM_LEVEL_CHANGE:
    case PM_FINAL:
        m_integratorLower = -kIntegratorReach;
        m_integratorUpper = kIntegratorReach;
        m_fdGain = 1.0;
        m_integralGain = 0.3;
        m_proportionalGain = 1.5;
        m_pitchRateGain = 0.5;
        break;
    case PM_GS_CAPTURE:
    case PM_GS:
        m_integratorLower = -14.0;
        m_integratorUpper = 14.0;
        m_fdGain = 1.0;
        m_integralGain = 0.5;
        m_proportionalGain = 2.0;
        m_pitchRateGain = 0.5;
        break;
    default: m_data->pitchReference = m_data->apPitchSync.value + m_data->pitch.value; break;
    }
    // Outside the default case pitchReference still holds the integrator Compute last stored,
    // unless SetReference replaced it, so a mode change carries the built-up order over. New
    // limits bite only at the next Compute: 20 carried into PM_GS is then cut to 14.
    m_integrator = m_data->pitchReference;
}

void ApPitch::Compute(double c, double dt)
{
    ApData& d = *m_data;
    const double pitch = d.pitch.value;
    const double cosRoll = std::cos(d.roll.value * kRadiansPerDegree);
    // Three times the squared sine of the bank, a nose-up bias for turns: 0 with wings level, 0.75
    // at 30 degrees. It feeds the bars and the proportional term but not the integrator.
    const double t = (1.0 - cosRoll * cosRoll) * 3.0;
    // Separate set and release angles keep the bars from flickering: at 23 degrees the latch stays
    // as it was.
    if (pitch > 25.0)
        m_highPitch = true;
    else if (pitch < 22.0)
        m_highPitch = false;
    if (pitch < -13.0)
        m_lowPitch = true;
    else if (pitch > -10.0)
        m_lowPitch = false;
    const bool barsOff = d.activePitchMode == PM_NONE || d.bankBeyond45 || m_highPitch || m_lowPitch;
    const double fd = m_filter.FilterUpdate(
        LimitValue(ApInterface::s_pitchLowerLimit, (c + t) * m_fdGain, ApInterface::s_pitchUpperLimit), dt);
    d.fdPitchOrder = barsOff ? kBarsOff : fd;

    // Disengaged, the integrator follows pitchAxisSync, so engagement starts from that value
    // instead of an old sum.
    if (d.apEngaged)
        m_integrator += c * m_integralGain * dt;
    else
        m_integrator = d.pitchAxisSync;
    m_integrator = LimitValue(m_integratorLower, m_integrator, m_integratorUpper);

    const double p = (c + t) * m_proportionalGain;
    const double q = d.pitchRate.value * m_pitchRateGain;
    const double demand = p + m_integrator - q;
    // Ease the demand off as the predicted attitude nears the limit it is heading for.
    const double predicted = pitch + 2.0 * d.pitchRate.value;
    const double k = demand * m_limitProtectionGain;
    double factor = 1.0;
    // Only a demand that pushes the nose further from level is eased; one that brings it back
    // keeps factor 1. The fade covers the last 5 degrees: with an upper limit of 15, pitch 8 and
    // rate 2 predict 12, so the factor is 0.6, and it is 0 at the limit.
    if (pitch > 0.0 && k > 0.0)
        factor = (d.pitchUpperLimit - predicted) * 0.2;
    else if (pitch <= 0.0 && k < 0.0)
        factor = (predicted - d.pitchLowerLimit) * 0.2;
    factor = LimitValue(0.0, factor, 1.0);
    d.pitchOrder = d.onGroundLong ? 0.0 : demand * factor;
    d.pitchReference = m_integrator;
    d.altitudeLaw[1] = m_integrator;
    if (d.apEngaged)
        d.pitchAxis = PitchAxisRecord{p, m_integrator, q, demand, factor};
}

ApRoll::ApRoll()
    : ApBase("%Z% ApRoll Zelk_P_0001_02 ApAxes.cpp $Revision: 1.3 $",
             "%Z% ApRoll Zelk_P_0001_02 ApAxes.h $Revision: 1.2 $")
{
    m_filter.FilterPreset(0.0);
}

void ApRoll::SetGain()
{
    if (m_sim && m_data)
        m_sim->Set(RollAxisGain, m_data->a320Fit ? 0.75 : 1.0);
}

void ApRoll::Compute(double b, double dt)
{
    ApData& d = *m_data;
    const bool barsOff = d.activeRollMode == RM_NONE || d.activeRollMode == RM_RUNWAY || d.bankBeyond45;
    d.rollOrder = d.onGroundLong ? 0.0 : b;
    // The bar shows the bank still to be flown, so an order of 25 at 10 degrees of bank gives 15,
    // while rollOrder keeps the full 25.
    const double fd = m_filter.FilterUpdate(LimitValue(-30.0, b - d.roll.value, 30.0), dt);
    d.fdRollOrder = barsOff ? kBarsOff : fd;
}

ApYaw::ApYaw()
    : ApBase("%Z% ApYaw Zelk_P_0001_02 ApAxes.cpp $Revision: 1.3 $",
             "%Z% ApYaw Zelk_P_0001_02 ApAxes.h $Revision: 1.2 $")
{
    m_filter.FilterPreset(0.0);
}

void ApYaw::Compute(double r, double dt)
{
    ApData& d = *m_data;
    switch (d.yawMode) {
    case YM_RUNWAY_ALIGN:
    case YM_ROLL_OUT:
        d.yawOrder = r;
        m_fdYawState = m_filter.FilterUpdate(r, dt);
        break;
    case YM_RUNWAY:
        d.yawOrder = 0.0;
        m_fdYawState = m_filter.FilterUpdate(r, dt);
        break;
    default:
        d.yawOrder = r;
        // Keeping the filter at the current order lets the bar start from there when a runway mode
        // begins.
        m_filter.FilterPreset(r);
        m_fdYawState = kBarsOff;
        break;
    }
    // The trim order builds up only while the yaw order is at least 0.5 in size; an order of 2
    // reaches the limit of 1 in half a second.
    m_trimIntegrator += d.yawOrder * dt;
    if (std::fabs(d.yawOrder) < 0.5)
        m_trimIntegrator = 0.0;
    // Comes after the build-up so that it overrides it: in these two modes a trim position beyond
    // 0.5 either way gets a full order of the opposite sign.
    if ((d.yawMode == YM_RUNWAY_ALIGN || d.yawMode == YM_ROLL_OUT) && m_sim) {
        const double trim = m_sim->Get(RudderTrimPosition);
        if (trim > 0.5)
            m_trimIntegrator = -1.0;
        else if (trim < -0.5)
            m_trimIntegrator = 1.0;
    }
    m_trimIntegrator = LimitValue(-1.0, m_trimIntegrator, 1.0);
    d.rudderTrimOrder = m_trimIntegrator;
    d.fdYawOrder = -m_fdYawState;
}
