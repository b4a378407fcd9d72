// The rudder system.
#include "flightcontrols/RudderSys.h"

#include "flightcontrols/FlightControlSystemOut.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"

namespace {

// Moves the rudder by one step from pedals, trim and yaw damper. Each of these computer-fed values
// comes from the first FAC that is valid, with the second as fallback, and trim and travel limit
// also need that computer's bus. The summed demand is cut to the travel limit and then approached
// at the hydraulic rate; without hydraulics the airflow pushes the surface back. Init has to come
// before Update, which uses both stored pointers unchecked.
constexpr double kAvailablePressure = 100.0;
constexpr double kFullRate = 48.0;         // deg/s with all three systems
constexpr double kLostSystemFactor = 0.98; // per system lost
constexpr double kTravelLimitRate = 1.0;   // deg/s
constexpr double kYawDamperGain = 2.0;
constexpr double kBlowBackSpeed = 10.0; // m/s true airspeed for a full return in one step
constexpr double kLeastBlowBack = 0.2;

} // namespace

void RudderSys::Init(SimBlock* sim, FlightControlSystemOut* shared)
{
    m_sim = sim;
    m_shared = shared;
    m_trim = 0.0;
    m_travelLimit = 0.0;
    m_yawDamperOrder = 0.0;
}

void RudderSys::Update(double dt, double pedalDemand, bool slatsExtended)
{
    SimBlock& sim = *m_sim;
    const FacOutputRecord& fac1 = m_shared->fac[0];
    const FacOutputRecord& fac2 = m_shared->fac[1];
    const SurfaceLimits& limits = m_shared->limits;

    m_newPosition = 0.0;
    const bool g = sim[HydraulicPressures[0]] > kAvailablePressure;
    const bool b = sim[HydraulicPressures[1]] > kAvailablePressure;
    const bool y = sim[HydraulicPressures[2]] > kAvailablePressure;
    const bool bus3 = sim.Record(ElectricalBuses12[kElecBusFac2Side]).powered != 0;
    const bool bus6 = sim.Record(ElectricalBuses12[kElecBusFac1Side]).powered != 0;

    // Trim from the first valid computer.
    double trimRate = 0.0;
    bool reset = false;
    bool trimPower = false;
    // Validity alone selects the computer: if FAC 1 is valid but its bus is dead, the trim stays
    // put and FAC 2 is not tried.
    if (fac1.valid) {
        trimRate = LimitValue(-1.0, fac1.rudderTrimCommand, 1.0);
        reset = fac1.status != 0;
        trimPower = bus6;
    } else if (fac2.valid) {
        trimRate = LimitValue(-1.0, fac2.rudderTrimCommand, 1.0);
        reset = fac2.status != 0;
        trimPower = bus3;
    }
    m_trim += trimRate * (trimPower ? 1.0 : 0.0) * dt;
    m_trim = LimitValue(limits.rudderLower, m_trim, limits.rudderUpper);
    // Comes after the integration so that a reset wins over a trim command in the same step; it
    // needs no bus power.
    if (reset)
        m_trim = 0.0;

    // Travel limiter.
    double target = 0.0;
    bool limiterPower = false;
    if (fac1.valid) {
        target = fac1.rudderTravelLimit;
        limiterPower = bus6;
    } else if (fac2.valid) {
        target = fac2.rudderTravelLimit;
        // With both computers invalid, extended slats open the limit on either bus; with slats
        // retracted it stays frozen.
        limiterPower = bus3;
    } else if (slatsExtended) {
        target = limits.facOutputUpper;
        limiterPower = bus3 || bus6;
    }
    // The limit starts at 0 after Init, so the rudder gains travel only at 1 deg/s: 25 degrees
    // take 25 s. It moves in whole steps and settles within one step of the target.
    if (limiterPower) {
        if (target > m_travelLimit)
            m_travelLimit += kTravelLimitRate * dt;
        else if (target < m_travelLimit)
            m_travelLimit -= kTravelLimitRate * dt;
    }

    // Yaw damper.
    if (fac1.valid && fac1.primaryPower)
        m_yawDamperOrder = fac1.yawDamperCommand;
    else if (fac2.valid && fac2.primaryPower)
        m_yawDamperOrder = fac2.yawDamperCommand;
    else
        m_yawDamperOrder = 0.0;
    // Blue pressure alone moves the rudder but gives no yaw damping.
    if (!g && !y)
        m_yawDamperOrder = 0.0;

    if (g || b || y) {
        // One lost system leaves 47.04 deg/s, two leave about 46.1.
        const double rate =
            kFullRate * (g ? 1.0 : kLostSystemFactor) * (b ? 1.0 : kLostSystemFactor) * (y ? 1.0 : kLostSystemFactor);
        const double demand = pedalDemand + m_trim + kYawDamperGain * m_yawDamperOrder;
        // Limits the sum, so trim and damper cannot push the rudder past the travel limit either.
        const double limited = LimitValue(-m_travelLimit, demand, m_travelLimit);
        m_rate = {rate, -rate, dt};
        m_newPosition = RateLimit(limited, m_position, m_rate);
    } else {
        // At 5 m/s the deflection halves each step, from 10 m/s it is gone at once, and below 2
        // m/s the rudder stays where it is. The factor does not depend on dt.
        double f = LimitValue(0.0, sim.Record(AirData).TrueAirspeed / kBlowBackSpeed, 1.0);
        if (f < kLeastBlowBack)
            f = 0.0;
        m_newPosition = (1.0 - f) * m_position;
    }

    m_position = m_newPosition;
    m_controlled = (g || b || y) && (fac1.valid || fac2.valid);
}
