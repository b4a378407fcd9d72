// The generic flight-control computer's pitch, roll and yaw laws, with the
// flare term and the auto-trim.
#pragma once

#include "foundation/EngineeringFilter.h"
#include "foundation/FilterSteps.h"

// What the computer hands its laws; deg, deg/s, m/s.
struct GenericFccSensors {
    double pitchRate;
    double yawRate;
    double rollRate;
    // At 200 the pitch SpeedGain is 0.7 and LowSpeedGain is 1, so invalid air data gives a
    // mid-range gain with no low-speed boost.
    double cas; // 200 when the air data is invalid
    double pitch;
    double roll;
    double unused;
    double mach;
    // The one angle here not in degrees; YawCLaw::Compute converts it.
    double sideslip; // rad
};

struct PitchLawInputs {
    double demand;
    double dt;
    // Both limits apply after fading and the 0.2 gain, not to the raw demand: an upper limit of 1
    // caps an unfaded demand at 5.
    double upperLimit; // the alpha-floor protection
    double lowerLimit; // the over-speed protection
    double cas;
    double pitch;
    double pitchRate;
    double roll;
    double yawRate;
};

// Normal and direct laws share the washout and the sync value, so run just one of them per step.
// Call Reset with the current pitch before returning to the normal law, or it may hold an old
// reference.
class PitchCLaw {
public:
    double ComputeNormal(const PitchLawInputs& in);
    double ComputeDirect(double demand, double dt, const GenericFccSensors& s, bool autopilot);
    void Reset(double pitch);
    void SetStickShaping(bool on) { m_stickShaping = on; }
    // These limits affect only ComputeDirect with the autopilot on; the normal law keeps its own
    // pair.
    void SetAutopilotLimits(double upper, double lower);
    void UpdateFlare(bool below10Ft, double dt);
    double UpdateTrim(bool clean, double elevatorCommand, double dt, double roll);
    bool IsTrimAvailable() const { return true; }
    double GetAutopilotSync() const { return m_autopilotSync; }
    double GetFlareTerm() const { return m_flareTerm; }
    double GetIntegrator() const { return m_integrator; }
    double GetHoldReference() const { return m_holdReference; }
    double GetTrimPosition() const { return m_trimPosition; }
    // Points at the law's own array of 14 values, so it is valid only while the law exists, and
    // ComputeNormal overwrites it.
    const double* GetStateBlock() const { return m_state; }

    static double SpeedGain(double cas);
    static double LowSpeedGain(double cas);

private:
    double Fade(double demand, double pitch, double upper, double lower) const;
    double Washout(double pitchRate, double dt);

    double m_loadFactorGain = 0.2;
    // Must stay nonzero, like m_loadFactorGain, because the sync value divides by both.
    double m_attitudeErrorGain = 2.0;
    double m_holdGain = 4.0;
    double m_attitudeRateGain = 0.25;
    double m_integratorRate = 1.0;
    double m_upperPitch = 30.0;
    double m_lowerPitch = -15.0;
    double m_apUpperPitch = 30.0;
    double m_apLowerPitch = -15.0;
    double m_directAutopilotGain = 0.22;
    double m_directPilotGain = 1.0;
    bool m_stickShaping = true;
    double m_washoutLag = 0.0;
    double m_washoutGain = 0.1;
    double m_washoutTau = 0.1;
    double m_washoutFactor = 1.0;
    double m_holdReference = 0.0;
    double m_integrator = 0.0;
    bool m_limited = false;
    bool m_faded = false;
    double m_flareTimer = 0.0;
    double m_flareTerm = 0.0;
    int m_trimState = 1; // 1 idle, 0 or 2 trimming
    // Starts true so that the first UpdateTrim call with a small command returns zero and stays
    // idle.
    bool m_trimStopped = true;
    double m_trimPosition = 0.0;
    double m_trimRate = 0.0;
    double m_trimTimer = 0.0;
    double m_trimOutput = 0.0;
    double m_autopilotSync = 0.0;
    double m_state[14] = {};
};

// The normal law commands roll rate and holds bank on release, while the direct law follows a bank
// angle. Both advance the same roll-rate filter, so call one per step.
class RollCLaw {
public:
    RollCLaw();
    double ComputeNormal(double demand, double dt, const GenericFccSensors& s);
    double ComputeDirect(double demand, double dt, const GenericFccSensors& s);
    void Reset(double roll);
    void SetStickShaping(bool on) { m_stickShaping = on; }
    // After the normal law this is the demand after bank fading; after the direct law it is the
    // demand limited to 88.
    double GetAutopilotSync() const { return m_demand; }
    double GetUpperBank() const { return m_upperBank; }
    double GetHoldReference() const { return m_reference2; }
    const double* GetStateBlock() const { return m_state; }

    static double SpeedGain(double mach);

private:
    double m_rateGain = 0.2;
    double m_holdGain = 1.0;
    double m_integratorGain = 0.0001;
    double m_directRateGain = 1.0;
    // ComputeNormal rewrites both bank limits on each call, so these values serve only its first
    // shaping and a Reset before it.
    double m_upperBank = 30.0;
    double m_lowerBank = -30.0;
    EngineeringFilter m_rollRateFilter;
    bool m_stickShaping = true;
    FilterStepRecord m_fadeLag{0.0, 0.0, 0.3, 0.3, 0.0};
    // Both references are set and clamped together; the first feeds the integrator and the second
    // the proportional term.
    double m_reference1 = 0.0;
    double m_reference2 = 0.0;
    double m_integrator = 0.0;
    double m_demand = 0.0;
    double m_state[6] = {};
};

// The washout filter is the only state carried between steps, so presetting it is a full reset.
class YawCLaw {
public:
    YawCLaw();
    double Compute(double demand, double dt, const GenericFccSensors& s);
    void Reset() { m_sideslipWashout.FilterPreset(0.0); }
    static double SpeedGain(double cas);

private:
    // Negative, so growing sideslip gives a damper term of the opposite sign.
    double m_damperGain = -2.0;
    EngineeringFilter m_sideslipWashout;
};
