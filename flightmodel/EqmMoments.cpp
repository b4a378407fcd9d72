/*
 * Solves the rotational equations for the body angular accelerations and integrates them into the
 * shared rates, both held within limits.
 */
#include "flightmodel/EqmMoments.h"

#include "foundation/NumericHelpers.h"

EqmMoments::EqmMoments(EqmSharedState* shared) : m_shared(shared) {}

void EqmMoments::ZeroRates()
{
    for (int i = 0; i < 3; ++i) {
        m_shared->rate[i] = 0.0;
        m_shared->angularAcceleration[i] = 0.0;
    }
}

void EqmMoments::Step(const EqmMomentInputs& in)
{
    for (int i = 0; i < 3; ++i)
        m_sum[i] = in.aero[i] + in.gear[i] + in.engine[i];
    const double ixx = in.ixx, iyy = in.iyy, izz = in.izz, ixz = in.ixz;
    // Each coefficient has 1 added so that a zero inertia cannot divide by zero.
    m_c[0] = izz * (izz - iyy) + ixz * ixz + 1.0;
    m_c[1] = ixx * (ixx - iyy) + ixz * ixz + 1.0;
    m_c[2] = ixx * izz - ixz * ixz + 1.0;
    m_c[3] = ixz * (izz - iyy + ixx) + 1.0;
    double* rate = m_shared->rate;
    // All three accelerations are formed from these rates before any rate is updated.
    const double p = rate[0], q = rate[1], r = rate[2];
    double* acc = m_shared->angularAcceleration;
    // The product of inertia ixz couples roll and yaw, so this line and the yaw line each take
    // both moments and share the divisor m_c[2].
    acc[0] = (m_sum[0] * izz + m_sum[2] * ixz - m_c[0] * q * r + m_c[3] * p * q) / m_c[2];
    acc[1] = (m_sum[1] - r * p * (ixx - izz) + ixz * (r * r - p * p)) / iyy;
    acc[2] = (m_sum[0] * ixz + m_sum[2] * ixx + m_c[1] * p * q - m_c[3] * q * r) / m_c[2];
    for (int i = 0; i < 3; ++i) {
        acc[i] = LimitValue(-kAccelerationLimit, acc[i], kAccelerationLimit);
        rate[i] = LimitValue(-kRateLimit, rate[i] + acc[i] * in.dt, kRateLimit);
    }
}

double EqmMoments::GroundBreakout(double moment) const
{
    // The breakout shrinks from 5000 at rest to 0 at an airspeed of 20. At 10 it is 2500, so a
    // moment of 3000 leaves 500 and one of 2000 leaves nothing.
    const double k = 5000.0 * LimitValue(0.0, (20.0 - m_shared->trueAirspeed) / 20.0, 1.0);
    if (AbsValue(moment) < k)
        return 0.0;
    return moment > 0.0 ? moment - k : moment + k;
}
