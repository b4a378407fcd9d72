// The shared part of every control law: gains, limits, filter states and the
// building blocks the pitch and roll laws are composed of.
#pragma once

#include "flightcontrols_shared/AlphaSpeedRecord.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/FilterSteps.h"

class BaseClaw {
public:
    BaseClaw();
    virtual ~BaseClaw() = default;

    // The defaults do nothing and give 0, so a law that overrides neither contributes no output.
    virtual void SetGains() {}
    virtual double GetOutput() { return 0.0; }

    void SetStickThresholds(double pitch, double roll);
    void SetAirspeedTrend(double trend) { m_airspeedTrend = trend; }
    // After the hold is dropped, the next unsynchronised ReferenceUpdate carries on from the held
    // pitch, because the copy was set to it as well.
    void ClearHold() { m_hold = false; }
    void SetPitchReference(double attitude);
    void SetBankReference(double bank);
    bool GetProtectionActive() const { return m_protectionActive; }
    // Still the limit of the last step with a valid alpha speed while UpperLimiter is passing
    // demands through.
    double GetLastLimit() const { return m_lastLimit; }
    double GetPitchReference() const { return m_pitchReference; }
    double GetPitchIntegrator() const { return m_pitchIntegrator; }
    double GetBankReference() const { return m_bankReference; }
    double GetHeldPitch() const { return m_heldPitch; }
    bool IsLimitActive() const { return m_limitActive; }
    // The flare holds its sinking pitch reference.
    bool IsHolding() const { return m_hold; }

    // Building blocks. They work on the working inputs below.
    static double DeadBand(double stick, double band);
    // With lawLowerLimit false the nose-down fade works against -4 deg instead of
    // m_lowerPitchLimit.
    double AttitudeFade(bool lawLowerLimit, double demand) const;
    double RateFade() const;
    double UpperLimiter(double demand, double limit);
    double LowerLimiter(double demand, double limit);
    double EulerPitchRate() const;
    void ReferenceUpdate(bool synchronise);
    double PitchHoldIntegrator(double demand, double dt);
    double AttitudeError(double demand) const;
    double PitchRateWashout();
    double NormalOutputGain() const;
    double DirectRollOutputGain() const;
    double AlphaProtectionDemand(const AlphaSpeedRecord* speeds);
    double AutopilotSpeedFactor() const;
    double BankFade(double demand);
    double BankIntegrator(double dt);
    double BankHold() const;

    // Working inputs, deg, deg/s and m/s.
    void SetWorkingInputs(double cas, double pitch, double pitchRate, double roll, double rollRate, double yawRate);

protected:
    double m_cas = 0.0;
    double m_pitch = 0.0;
    double m_pitchRate = 0.0;
    double m_roll = 0.0;
    double m_rollRate = 0.0;
    double m_yawRate = 0.0;
    FilterStepRecord m_washout{0.0, 0.0, 0.1, 0.1, 0.1};
    // Filter state advanced by BankFade and carried between steps.
    FilterStepRecord m_bankFadeLag{0.0, 0.0, 0.3, 0.3, 0.1};
    // Also bounds the pitch reference. With 30, AttitudeFade begins to reduce a nose-up demand
    // above 25 deg.
    double m_upperPitchLimit = 30.0;
    double m_lowerPitchLimit = -15.0;
    double m_pitchReference = 0.0;
    // The value ReferenceUpdate falls back on when it neither holds nor synchronises; write it
    // together with m_pitchReference.
    double m_pitchReferenceCopy = 0.0;
    bool m_synchronised = false;
    double m_pitchIntegrator = 0.0;
    // Scales both build-up and decay of the pitch integrator: at 1.0 a steady 2 deg error adds 2
    // per second and reaches the limit of 4 in 2 s.
    double m_integratorGain = 1.0;
    double m_demandGain = 2.0;
    double m_rateDampingGain = 0.4;
    double m_attitudeErrorGain = 4.0;
    double m_stickGain = 0.2;
    double m_eulerRateGain = 0.25;
    double m_rateFadeLimit = 12.0;
    bool m_protectionActive = false;
    bool m_hold = false;
    double m_heldPitch = 0.0;
    double m_pitchThreshold = 0.001;
    double m_rollThreshold = 0.001;
    EngineeringFilter m_rollWashout;
    double m_rollRateWashout = 0.0;
    double m_bankReference = 0.0;
    double m_bankReferenceCopy = 0.0;
    double m_bankIntegrator = 0.0;
    // Multiplied by m_bankErrorGain: a 10 deg bank error at the defaults adds 0.001 per second.
    double m_bankIntegratorGain = 0.0001;
    double m_bankErrorGain = 1.0;
    double m_upperBank = 33.0;
    double m_lowerBank = -33.0;
    double m_apRollIntegral = 0.0;
    double m_apRollGain = 0.002;
    // Kept between calls, so AlphaProtectionDemand can run again without a new record.
    AlphaSpeedRecord m_alphaSpeeds;
    double m_airspeedTrend = 0.0;
    double m_trendSign = -1.0;
    double m_trendGain = -8.0;
    // Starts false, so UpperLimiter limits nothing until AlphaProtectionDemand has met a speed
    // that is not negative.
    bool m_alphaValid = false;
    bool m_limitActive = false;
    double m_lastLimit = 0.0;
};
