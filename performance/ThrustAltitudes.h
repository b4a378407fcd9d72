// The thrust-reduction and acceleration altitudes of the take-off and the
// go-around, from the origin's elevation and the pilot's entries.
#pragma once

class PerformanceContext;

class ThrustAltitudes {
public:
    explicit ThrustAltitudes(PerformanceContext& context) : m_context(context) {}

    void ResetThrustAltitudes();
    void UpdateThrustReductionAltitude();
    void UpdateAccelerationAltitude();
    void CheckThrustAltitudes(double altitude);

private:
    PerformanceContext& m_context;
};
