// The vertical guidance laws of an autopilot channel: vertical speed, flight-path angle and final approach,
// altitude hold and capture, level change, SRS, glide slope and flare. Each returns the pitch guidance order.
#pragma once

#include <memory>

#include "autoflight/ApBase.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

// A lasting large V/S error, caught once for the debug page.
struct VsLawSnapshot {
    double timer = 0.0;
    uint8_t captured = 0;
    double target = 0.0;
    double verticalSpeed = 0.0;
    double proportional = 0.0;
    double damping = 0.0;
    double command = 0.0;
    double gain1 = 0.0;
    double gain2 = 0.0;
    double verticalAcceleration = 0.0;
    uint8_t verticalSpeedValid = 0;
};

class VerticalSpeed : public ApBase {
public:
    static constexpr double kLimit = 30.48; // 6000 ft/min

    VerticalSpeed();
    void InitialiseGains();
    // The V/S mode toward the FCU target.
    double Update(bool first);
    // Any target V/S; the first step clears the law's state.
    double Follow(bool first, double target);
    // The target reached from the start value in 5 s.
    double RampTo(bool first, double target, double start);
    double Command(double target);
    bool VerticalSpeedValid() const { return m_data->verticalSpeed.valid != 0; }
    void CopySnapshot(VsLawSnapshot& out) const { out = m_snapshot; }
    void ClearSnapshot() { m_snapshot = VsLawSnapshot{}; }
    double GetCommandedVs() const { return m_commandedVs; }
    double GetLimitedVs() const { return m_limitedVs; }
    bool IsProtecting() const { return m_protection != 0; }

private:
    double SelectedTarget();

    double m_rampValue = 0.0;
    double m_rampStart = 0.0;
    double m_rampRate = 0.0;
    VsLawSnapshot m_snapshot;
    RateLimitRecord m_rate{1.0, -1.0, 0.0};
    double m_limitedVs = 0.0;
    double m_currentTarget = 0.0;
    double m_integrator = 0.0;
    double m_commandedVs = 0.0;
    uint8_t m_protection = 0;
};

class Fpa : public ApBase {
public:
    Fpa();
    void InitialiseGains();
    double Update(bool first);
    double Follow(bool first, double target);
    double Command(double target);
    double GetProtectedTarget() const { return m_protectedTarget; }

protected:
    Fpa(const char* cppIdent, const char* headerIdent);
    double ProtectedTarget(double t);

    double m_target = 0.0;
    double m_spare = 0.0;
    double m_protectedTarget = 0.0;
    uint8_t m_protection = 0;
};

// The managed final approach: a path target settling at -3 degrees, corrected by the FMS's vertical deviation.
class Final : public Fpa {
public:
    Final();
    double Update(bool first);
    double VerticalDeviation() const;
    double GetPathTarget() const { return m_pathTarget; }

private:
    double m_pathTarget = 0.0;
    double m_deviationGain = 0.0;
};

class AltHold : public ApBase {
public:
    AltHold();
    void InitialiseGains();
    bool Available() const { return m_data->stdAltitude.valid && m_data->verticalSpeed.valid; }
    double Update(bool first);
    // Holds the altitude at which the pilot asked for it.
    double UpdateHoldCurrent(bool first);
    double GetTargetAltitude() const { return m_targetAltitude; }

private:
    double m_targetAltitude = 0.0;
    double m_fade = 0.0;
};

class AltAcquire : public ApBase {
public:
    AltAcquire();
    void InitialiseGains();
    // Runs the capture timers: call it every step.
    bool CaptureCondition();
    bool AltitudeCaptured();
    double Update(bool first);
    void WriteDebugLines();
    double GetTargetVs() const { return m_targetVs; }
    double GetMinimumRate() const { return m_minimumRate; }

private:
    double m_targetVs = 0.0;
    double m_entryVs = 0.0;
    double m_minimumRate = 0.0;
    double m_bleed = 0.0;
    uint8_t m_forced = 0;
    double m_changeHoldOff = 0.0;
    double m_previousTarget = 0.0;
    double m_settleTimer = 0.0;
};

// Speed on elevator: holds the FCU speed or Mach while the autothrust sets thrust, never short of a minimum
// rate toward the altitude target.
class LvlChange : public ApBase {
public:
    LvlChange();
    ~LvlChange() override;
    void Initialise(ApData* data, SimBlock* sim, int side) override;
    using ApBase::Initialise;
    virtual void InitialiseGains();
    void SetSpeedGains();
    bool Available() const;
    bool FarFromTarget() const;
    bool IsClimb() const;
    double Update(bool first);
    double SpeedLaw(double speed, double mach, bool first);
    double GetSpeedError() const { return m_speedError; }

protected:
    LvlChange(const char* cppIdent, const char* headerIdent);
    double SpeedTerm();

    std::unique_ptr<VerticalSpeed> m_inner;
    double m_speedTarget = 0.0;
    double m_machTarget = 0.0;
    double m_spare = 0.0;
    double m_entryValue = 0.0;
    RateLimitRecord m_rate{kMetresPerSecondPerKnotTo7Places, -kMetresPerSecondPerKnotTo7Places, 0.0}; // a knot a second
    double m_speedErrorLimit = 5.0;
    double m_limitedSpeedTarget = 0.0;
    double m_speedError = 0.0;
    double m_spare2 = 0.0;
    uint8_t m_machFlag = 0;
};

class Srs : public LvlChange {
public:
    Srs();
    void InitialiseGains() override;
    bool TakeOffAvailable() const;
    bool GoAroundAvailable() const;
    void SetTargetSpeed(double speed);
    double GetTargetSpeed() const { return m_targetSpeed; }
    double Update(bool first);

private:
    double m_targetSpeed = 0.0;
    double m_goAroundLimit = 5.0;
    double m_pitchRateGain = 2.0;
    double m_pitchFactor = 1.0;
};

class Vnav : public ApBase {
public:
    Vnav();
    bool NavActive() const { return m_data->activeRollMode == RM_NAV; }
};

class GlideSlope : public ApBase {
public:
    GlideSlope();
    ~GlideSlope() override;
    void Initialise(ApData* data, SimBlock* sim, int side) override;
    using ApBase::Initialise;
    void InitialiseGains();
    bool CaptureCondition() const;
    bool CaptureSettling();
    double UpdateCapture(bool first);
    double Update();
    double GetIntegrator() const { return m_integrator; }
    double GetHeightGain() const { return m_heightGain; }
    double GetFade() const { return m_fade; }

private:
    std::unique_ptr<EngineeringFilter> m_rateFilter;
    std::unique_ptr<VerticalSpeed> m_inner;
    double m_lowestRadioAltitude = 500000.0;
    double m_heightGain = 1.0;
    double m_fade = 0.0;
    double m_deviation = 0.0;
    double m_integrator = 0.0;
    double m_settleTimer = 0.0;
    double m_bleedStep = 0.0;
};

class Flare : public ApBase {
public:
    Flare();
    ~Flare() override;
    void Initialise(ApData* data, SimBlock* sim, int side) override;
    using ApBase::Initialise;
    bool FlareCondition() const;
    double Update(bool first);

private:
    std::unique_ptr<VerticalSpeed> m_inner;
    uint8_t m_touchdown = 0;
};
