// The rudder: pedals, trim and yaw-damper order within the travel limit, at
// the rate the hydraulics allow, blown back to neutral without them.
#pragma once

#include "foundation/NumericHelpers.h"

class SimBlock;
struct FlightControlSystemOut;

class RudderSys {
public:
    RudderSys() = default;
    void Init(SimBlock* sim, FlightControlSystemOut* shared);
    void Update(double dt, double pedalDemand, bool slatsExtended);

    double GetPosition() const { return m_position; }
    double GetNewPosition() const { return m_newPosition; }
    double GetTrim() const { return m_trim; }
    double GetTravelLimit() const { return m_travelLimit; }
    double GetYawDamperOrder() const { return m_yawDamperOrder; }
    bool IsControlled() const { return m_controlled; }

private:
    double m_position = -7.0; // deg
    double m_newPosition = 0.0;
    SimBlock* m_sim = nullptr;
    FlightControlSystemOut* m_shared = nullptr;
    bool m_controlled = false;
    double m_trim = 0.0;
    double m_travelLimit = 0.0;
    double m_yawDamperOrder = 0.0;
    RateLimitRecord m_rate{};
};
