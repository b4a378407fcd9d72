// Body-axis velocities and accelerations from the earth-axis velocity.
#pragma once

#include "flightmodel/EqmSharedState.h"

// Keeps a pointer to the shared state without owning it, so that state must outlive this object.
class EqmBodyAxis {
public:
    explicit EqmBodyAxis(EqmSharedState* shared);

    void Step(double dt, const double earthVelocity[3], const double wind[3]);

    // Points into the object; the next Step overwrites the three values.
    const double* GetVelocity() const { return m_velocity; }
    const double* GetAcceleration() const { return m_acceleration; }

private:
    EqmSharedState* m_shared;
    double m_dt = 0.0;
    double m_earthVelocity[3] = {0.0, 0.0, 0.0};
    double m_wind[3] = {0.0, 0.0, 0.0};
    double m_velocity[3] = {0.0, 0.0, 0.0};
    double m_acceleration[3] = {0.0, 0.0, 0.0};
};
