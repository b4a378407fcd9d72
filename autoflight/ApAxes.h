// The pitch, roll and yaw axes of an autopilot channel: they turn the guidance orders into the autopilot's
// surface orders, the rudder-trim order and the flight-director bars, with pitch-attitude protection.
#pragma once

#include "autoflight/ApBase.h"
#include "foundation/EngineeringFilter.h"

class ApPitch : public ApBase {
public:
    ApPitch();
    // The integrator limits and gains of a pitch mode; every call re-seeds the integrator.
    void Settings(int pitchMode);
    void Compute(double order, double dt);
    void SetReference(double value) { m_data->pitchReference = value; }
    bool HighPitchLatched() const { return m_highPitch; }
    bool LowPitchLatched() const { return m_lowPitch; }
    double GetIntegrator() const { return m_integrator; }
    double GetProportionalGain() const { return m_proportionalGain; }

private:
    bool m_highPitch = false;
    bool m_lowPitch = false;
    EngineeringFilter m_filter{0.5};
    double m_integrator = 0.0;
    double m_integratorUpper = 14.0;
    double m_integratorLower = -14.0;
    double m_fdGain = 1.0;
    double m_integralGain = 0.3;
    double m_proportionalGain = 1.5;
    double m_pitchRateGain = 1.0;
    double m_limitProtectionGain = 1.0;
};

class ApRoll : public ApBase {
public:
    ApRoll();
    // The roll-axis gain the flight controls read.
    void SetGain();
    void Compute(double order, double dt);

private:
    EngineeringFilter m_filter{0.5};
};

class ApYaw : public ApBase {
public:
    ApYaw();
    void Compute(double order, double dt);
    double GetTrimIntegrator() const { return m_trimIntegrator; }

private:
    double m_fdYawState = 0.0;
    EngineeringFilter m_filter{1.0};
    double m_trimIntegrator = 0.0;
};
