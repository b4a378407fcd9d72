// The rotational equations: body angular accelerations and rates from the
// moment sums and the inertia.
#pragma once

#include "flightmodel/EqmSharedState.h"

struct EqmMomentInputs {
    double aero[3]; // L, M, N, body axes, N m
    double gear[3];
    double engine[3];
    double mass;
    double ixx, iyy, izz, ixz;
    double dt;
};

class EqmMoments {
public:
    explicit EqmMoments(EqmSharedState* shared);

    void Step(const EqmMomentInputs& in);
    void ZeroRates();
    // Near standstill moments smaller than a breakout are dropped; offered.
    double GroundBreakout(double moment) const;

    static constexpr double kAccelerationLimit = 0.8726646259971648; // rad/s2, 50 deg/s2
    static constexpr double kRateLimit = 2.6179938779914944;         // rad/s, 150 deg/s

private:
    EqmSharedState* m_shared;
    double m_sum[3] = {0.0, 0.0, 0.0};
    double m_c[4] = {0.0, 0.0, 0.0, 0.0};
};
