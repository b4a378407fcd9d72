// Earth-axis accelerations and velocities (north, east, down) from the body's
// specific accelerations.
#pragma once

#include "flightmodel/EqmSharedState.h"

class EqmEarthAxis {
public:
    explicit EqmEarthAxis(EqmSharedState* shared);

    void Step(double dt);
    void SetVelocity(double north, double east, double down);
    void AddVelocity(double north, double east, double down);

    const double* GetVelocity() const { return m_velocity; }
    const double* GetAcceleration() const { return m_acceleration; }

private:
    EqmSharedState* m_shared;
    double m_acceleration[3] = {0.0, 0.0, 0.0};
    double m_velocity[3] = {0.0, 0.0, 0.0};
};
