// The rates the performance tables give: climb and descent rates, fuel
// flows, and the height a change of speed is worth.
#pragma once

#include "environment/Atmosphere.h"

class PerformanceContext;

// What a fuel flow is asked for.
struct FuelFlowRecord {
    int Phase;           // waypoint phase (waypoint_pof)
    double Weight;       // kg
    double TrueAirspeed; // m/s
    double Altitude;     // m
    double SpeedOrMach;  // calibrated airspeed, or a Mach number when 1 or less
};

class PerformanceRates {
public:
    explicit PerformanceRates(PerformanceContext& context) : m_context(context) {}

    double LookupClimbRate(double altitude, double weight, double trueAirspeed);
    double LookupDescentRate(double altitude, double weight, double trueAirspeed, double factor);
    double GetFuelFlow(const FuelFlowRecord& record);
    double SpeedGivenUpHeight(double fromTas, double fromAltitude, double toTas, double toAltitude) const;
    double GetTestFuelFlow(double weight, double altitude, double trueAirspeed, double speedOrMach);
    double GetTestClimbRate(double weight, double altitude, double speed);
    double GetTestDescentRate(double weight, double altitude, double speed);

private:
    PerformanceContext& m_context;
    CAtmosphere m_atmosphere;
};
