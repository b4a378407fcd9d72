/*
 * Turns the body's specific force into earth axes and integrates it into a limited velocity,
 * keeping the shared ground speed in step with each change.
 */
#include "flightmodel/EqmEarthAxis.h"

#include <cmath>

#include "foundation/NumericHelpers.h"

namespace {
constexpr double kAccelerationLimit = 300.0; // m/s2
constexpr double kVelocityLimit = 5000.0;    // m/s
} // namespace

EqmEarthAxis::EqmEarthAxis(EqmSharedState* shared) : m_shared(shared) {}

void EqmEarthAxis::SetVelocity(double north, double east, double down)
{
    m_velocity[0] = LimitValue(-kVelocityLimit, north, kVelocityLimit);
    m_velocity[1] = LimitValue(-kVelocityLimit, east, kVelocityLimit);
    m_velocity[2] = LimitValue(-kVelocityLimit, down, kVelocityLimit);
    m_shared->groundSpeed = std::sqrt(m_velocity[0] * m_velocity[0] + m_velocity[1] * m_velocity[1]);
}

void EqmEarthAxis::AddVelocity(double north, double east, double down)
{
    // Going through SetVelocity keeps the sum within the limits and refreshes the ground speed.
    SetVelocity(m_velocity[0] + north, m_velocity[1] + east, m_velocity[2] + down);
}

void EqmEarthAxis::Step(double dt)
{
    const double* c = m_shared->matrix;
    const double* a = m_shared->specificForce;
    // The transpose of the earth-to-body matrix turns body axes into earth axes.
    for (int i = 0; i < 3; ++i) {
        // No gravity term is added here. The index runs down column i of the row-ordered matrix.
        const double acc = c[i] * a[0] + c[3 + i] * a[1] + c[6 + i] * a[2];
        m_acceleration[i] = LimitValue(-kAccelerationLimit, acc, kAccelerationLimit);
        // A dt of zero renews the acceleration and leaves the velocity as it was.
        m_velocity[i] = LimitValue(-kVelocityLimit, m_velocity[i] + m_acceleration[i] * dt, kVelocityLimit);
    }
    // Horizontal part only: 3 north and 4 east give 5 at any descent rate.
    m_shared->groundSpeed = std::sqrt(m_velocity[0] * m_velocity[0] + m_velocity[1] * m_velocity[1]);
}
