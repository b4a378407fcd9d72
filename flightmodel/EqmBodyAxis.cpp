/*
 * Turns the earth-axis velocity into body axes and derives the body-axis accelerations, so the
 * shared matrix, rates and specific force must be current before Step.
 */
#include "flightmodel/EqmBodyAxis.h"

EqmBodyAxis::EqmBodyAxis(EqmSharedState* shared) : m_shared(shared) {}

void EqmBodyAxis::Step(double dt, const double earthVelocity[3], const double wind[3])
{
    m_dt = dt;
    for (int i = 0; i < 3; ++i) {
        m_earthVelocity[i] = earthVelocity[i];
        m_wind[i] = wind[i];
    }
    const double* c = m_shared->matrix;
    for (int i = 0; i < 3; ++i)
        m_velocity[i] = c[3 * i] * earthVelocity[0] + c[3 * i + 1] * earthVelocity[1] + c[3 * i + 2] * earthVelocity[2];
    const double* a = m_shared->specificForce;
    const double p = m_shared->rate[0], q = m_shared->rate[1], r = m_shared->rate[2];
    const double u = m_velocity[0], v = m_velocity[1], w = m_velocity[2];
    // Subtracts rate cross velocity, as the axes themselves turn: r = 0.1 with v = 10 adds 1 here.
    m_acceleration[0] = a[0] + r * v - q * w;
    m_acceleration[1] = a[1] + p * w - r * u;
    m_acceleration[2] = a[2] + q * u - p * v;
}
