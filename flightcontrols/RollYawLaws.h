// The roll laws (normal, direct and autopilot) and the yaw law.
#pragma once

#include <cstdint>

#include "flightcontrols/BaseClaw.h"
#include "foundation/EngineeringFilter.h"

// deg, deg/s, m/s, s.
struct RollInput {
    double stick;
    double deadBand;
    double dt;
    double cas;
    double roll;
    double rollRate;
    double yawRate;
    double bankLimit; // 67, or 45 when reduced
    uint8_t protection;
};

class A320_AileronNormal : public BaseClaw {
public:
    A320_AileronNormal() { A320_AileronNormal::SetGains(); }
    void SetGains() override;
    double Compute(double stick, const RollInput& in);

private:
    bool m_firstUse = true;
};

class A320_RollAlternate : public BaseClaw {
public:
    A320_RollAlternate() { A320_RollAlternate::SetGains(); }
    void SetGains() override;
    void UpdateRollRate(double rollRate, double dt);
    double ComputeDirect(double stick, const RollInput& in);
    double ComputeAutopilot(double bankCommand, const RollInput& in);
    double GetAutopilotIntegral() const { return m_apRollIntegral; }

private:
    double m_rateFeedbackGain = 2.0;
    double m_outputSign = 1.0;
};

// Turn coordination and sideslip damping, or the autopilot's yaw order.
class BaseFcc;

class YawControl {
public:
    YawControl();
    // With the computer's autopilot data, angle of attack and sideslip.
    double Compute(double pedal, const BaseFcc& fcc, double dt);
    // alpha in degrees, sideslip in radians; the pedal is not used.
    double Compute(double pedal, bool autopilotEngaged, double autopilotYawCommand, double dt, double alphaDeg,
                   double sideslipRad);
    void Reset() { m_sideslipWashoutFilter.FilterPreset(0.0); }
    double GetYawDamperGain() const { return m_yawDamperGain; }
    double GetSpeedGain(double cas) const;

private:
    EngineeringFilter m_sideslipWashoutFilter;
    double m_dt = 0.0;
    double m_sideslip = 0.0; // deg
    double m_sideslipWashout = 0.0;
    double m_yawDamperGain = 0.0;
    double m_commandLimit = 20.0;
    double m_lastCommand = 0.0;
};
