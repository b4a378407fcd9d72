// The rates the performance tables give: climb and descent rates, fuel flows, and the height a change of speed is
// worth.
#include "performance/PerformanceRates.h"

#include <algorithm>
#include <cmath>

#include "fmgc_records/FmcSharedData.h"
#include "foundation/Units.h"
#include "performance/PerformanceContext.h"
#include "simdata/WaypointRecord.h"

double PerformanceRates::LookupClimbRate(double altitude, double weight, double trueAirspeed)
{
    const RateRecord r{altitude, trueAirspeed, weight, 1.0};
    return m_context.IsA320() ? m_context.GetA320Tables().GetClimbRate(r)
                              : m_context.GetWideBodyTables().GetClimbRate(r);
}

double PerformanceRates::LookupDescentRate(double altitude, double weight, double trueAirspeed, double factor)
{
    const RateRecord r{altitude, trueAirspeed, weight, factor};
    return std::fabs(m_context.IsA320() ? m_context.GetA320Tables().GetDescentRate(r)
                                        : m_context.GetWideBodyTables().GetDescentRate(r));
}

// The height a leg's change of speed is worth: slowing down from one
// calibrated airspeed to another (at the speed limit, into the (DECEL)) the
// aircraft at idle flies a shallower path, its kinetic energy paying for
// the height it does not lose; speeding up it costs height. Both speeds are
// taken at the leg's mean altitude: at a constant calibrated airspeed the
// true airspeed falls as the aircraft comes down, and the idle descent
// rates hold that already.
double PerformanceRates::SpeedGivenUpHeight(double fromTas, double fromAltitude, double toTas, double toAltitude) const
{
    if (fromTas < 1.0 || toTas < 1.0)
        return 0.0;
    const double mean = std::max(0.5 * (fromAltitude + toAltitude), 0.0);
    const double from = m_atmosphere.CasToTas(m_atmosphere.ConvertSpeed(fromTas, fromAltitude), mean);
    const double to = m_atmosphere.CasToTas(m_atmosphere.ConvertSpeed(toTas, toAltitude), mean);
    return (from * from - to * to) / (2.0 * kStandardGravity);
}

double PerformanceRates::GetFuelFlow(const FuelFlowRecord& r)
{
    const double s = std::clamp(r.TrueAirspeed / 200.0, 0.4, 1.0);
    const double w = std::clamp(r.Weight / (m_context.IsA320() ? 90000.0 : 250000.0), 0.2, 1.0);
    const double f = s * w;
    double flow = 0.0;
    if (r.Phase == POF_CRUISE) {
        const double mach = r.SpeedOrMach;
        flow = m_context.IsA320() ? m_context.GetA320Tables().GetFuelFlow(r.Weight, r.Altitude, mach)
                                  : m_context.GetWideBodyTables().GetFuelFlow(r.Weight, r.Altitude, mach);
    } else if (m_context.IsA320()) {
        const FuelFlowCoefficients& coefficients = m_context.GetFuelFlowCoefficients();
        double base = coefficients.Other;
        switch (r.Phase) {
        case POF_TAKE_OFF: base = coefficients.TakeOff * f; break;
        case POF_RUNWAY: base = coefficients.Runway * f; break;
        case POF_CLIMB: base = coefficients.Climb * f; break;
        case POF_APPROACH: base = coefficients.Approach * f; break;
        case POF_CLIMB_LEVEL: base = coefficients.ClimbLevel * f; break;
        case POF_DESCENT_LEVEL: base = coefficients.DescentLevel * f; break;
        case POF_DESCENT: base = coefficients.Descent; break;
        default: break;
        }
        flow = 2.0 * (base * coefficients.Scale - 0.138 * r.Altitude) / 3600.0;
    } else {
        double base = 20.0;
        switch (r.Phase) {
        case POF_TAKE_OFF:
        case POF_RUNWAY: base = 100.0; break;
        case POF_CLIMB: base = 85.0; break;
        case POF_DESCENT: base = 21.0; break;
        case POF_APPROACH: base = 66.0 * f; break;
        case POF_CLIMB_LEVEL:
        case POF_DESCENT_LEVEL: base = 60.0 * f; break;
        default: break;
        }
        const double a = std::clamp(50.0 - r.Altitude / 1000.0, 0.4, 1.0);
        flow = base / 100.0 * 7.0 * a;
    }
    // The altitude term of the A320 model overtakes the idle phases' flows
    // high up; an engine never makes fuel, and at idle it burns the idle flow.
    const double idle = m_context.IsA320() ? m_context.GetA320Tables().GetIdleFuelFlow()
                                           : m_context.GetWideBodyTables().GetIdleFuelFlow();
    return std::max({flow, idle, 0.0});
}

double PerformanceRates::GetTestFuelFlow(double weight, double altitude, double trueAirspeed, double speedOrMach)
{
    const int phase = m_context.Phase() == ToUnderlying(FmgsPof::Cruise) ? POF_CRUISE : POF_CLIMB;
    return GetFuelFlow({phase, weight, trueAirspeed, altitude, speedOrMach});
}

double PerformanceRates::GetTestClimbRate(double weight, double altitude, double speed)
{
    return m_context.GetA320Tables().GetClimbRate({altitude, speed, weight, 1.0});
}

double PerformanceRates::GetTestDescentRate(double weight, double altitude, double speed)
{
    return m_context.GetA320Tables().GetDescentRate({altitude, speed, weight, 1.0});
}
