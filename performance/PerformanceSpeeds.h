// The speeds of one flight plan: the characteristic speeds and green dot,
// F and S, the approach speeds, V2 on the runway, the hold speeds and the
// climb and descent speed limits.
#pragma once

#include "flightcontrols_shared/AlphaSpeeds.h"
#include "flightcontrols_shared/GenericFccAlphaSpeeds.h"
#include "flightcontrols_shared/GreenDot.h"

class LogFileClass;
class PerformanceContext;
class PerformanceWeights;
class ThrustAltitudes;

// Speeds are m/s.
class PerformanceSpeeds {
public:
    PerformanceSpeeds(PerformanceContext& context, PerformanceWeights& weights, ThrustAltitudes& thrustAltitudes);
    ~PerformanceSpeeds();
    PerformanceSpeeds(const PerformanceSpeeds&) = delete;
    PerformanceSpeeds& operator=(const PerformanceSpeeds&) = delete;

    void InitAlphaSpeeds() { m_genericFcc.InitAlphaSpeeds(); }
    void UpdateCharacteristicSpeeds();
    void UpdateGreenDotSpeeds();
    // The green dot the last update computed.
    const GreenDot& GetGreenDot() const { return m_greenDot; }
    double GetFSpeed(bool flag, double weight);
    double GetSSpeed(double weight);
    void SetReferenceSpeed(double speed) { m_referenceSpeed = speed; }
    void ComputeApproachSpeeds();
    void SetVapp(double speed);
    void ClearVapp();
    void UpdateDestinationAndApproachSpeeds();
    void SetDestinationSpeeds();
    void PrepareTakeOff();
    void SetRunwaySpeed(double v2);
    void SetRunwayAltitude();
    void SetHoldSpeeds();
    void ResetSpeedLimits();
    bool CheckSpdLimits();
    void UpdateSpeedLimitWaypoints();
    void UpdateClimbSpeedLimitWaypoint();
    void UpdateDescentSpeedLimitWaypoint();
    void SuppressDescentSpeedLimit(bool suppress) { m_descentLimitSuppressed = suppress; }

private:
    void ComputeSpeedSet(double weight, double* speeds);

    PerformanceContext& m_context;
    PerformanceWeights& m_weights;
    ThrustAltitudes& m_thrustAltitudes;
    LogFileClass& m_log;
    GreenDot m_greenDot;
    GenericFccAlphaSpeeds m_genericFcc;
    CElacSecAlphaSpeeds m_elacSec;
    double m_referenceSpeed = 0.0; // m/s
    double m_lastRunwaySpeed = 0.0;
    bool m_descentLimitSuppressed = false;
    int m_speedSetCounter = 0;
};
