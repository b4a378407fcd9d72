// The pitch control laws: normal (with flare), alternate and direct.
#pragma once

#include "flightcontrols/BaseClaw.h"

// What every pitch law reads; deg, deg/s, m/s, s.
struct LawInput {
    double stick;
    double deadBand;
    double dt;
    double highSpeedBias;
    double cas;
    double pitch;
    double pitchRate;
    double roll;
    double spare;
    double yawRate;
    double upperLimit;
    double lowerLimit;
    const AlphaSpeedRecord* alphaSpeeds;
};

// Elevator commands are in degrees, negative nose-up.
class A320_PitchNormal : public BaseClaw {
public:
    A320_PitchNormal() { A320_PitchNormal::SetGains(); }
    void SetGains() override;
    double Compute(const LawInput& in);
    // The flare: the reference sinks towards the ground, never below 2 degrees.
    double ComputeFlare(double pitchReference, double radioAltitude, const LawInput& in);
};

class A320_PitchAlternate : public BaseClaw {
public:
    A320_PitchAlternate() { A320_PitchAlternate::SetGains(); }
    void SetGains() override;
    double Compute(const LawInput& in, bool dualFailure);
};

class A320_PitchDirect : public BaseClaw {
public:
    A320_PitchDirect() { A320_PitchDirect::SetGains(); }
    void SetGains() override;
    // With the autopilot the stick field carries the autopilot's pitch command.
    double Compute(bool autopilot, const LawInput& in);
    void SetAutopilotGains(double first, double second);

private:
    double m_manualStickGain = 1.0;
    double m_autopilotStickGain = 0.2;
    double m_elapsed = 0.0;
    double m_trimOffset = 0.0;
    double m_autopilotGains[2] = {0.0, 0.0};
};
