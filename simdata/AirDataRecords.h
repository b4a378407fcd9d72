// The air-data records: what the atmosphere computes for the aircraft and the
// air-data computers derive from measured pressures. The first is also the
// layout of the air-data area of the simulation block.
#pragma once

// Air data as the atmosphere computes it; the same layout is the air-data
// area of the simulation block.
struct AirDataRecord {
    double ImpactPressure;     // Pa
    double StaticPressure;     // Pa
    double TotalPressure;      // Pa
    double TrueAirspeed;       // m/s
    double CalibratedAirspeed; // m/s
    double EquivalentAirspeed; // m/s
    double StaticTemperature;  // K
    double TotalTemperature;   // K
    double Density;            // kg/m3
    double SpeedOfSound;       // m/s
    double Mach;
    double DensityRatio;
    double DynamicPressure;    // Pa
    double PressureAltitude;   // m
    double StaticTemperatureC; // degC
};
static_assert(sizeof(AirDataRecord) == 120, "air-data record is 15 doubles");

// Air data computed from measured pressures. Positions 0, 1, 2, 5, 7 are
// reserved and stay zero.
struct AdcDataRecord {
    double Reserved0;
    double Reserved1;
    double Reserved2;
    double TrueAirspeed;       // m/s
    double CalibratedAirspeed; // m/s
    double Reserved5;
    double StaticTemperature; // K
    double Reserved7;
    double Mach;
    double PressureAltitude; // m
};
static_assert(sizeof(AdcDataRecord) == 80, "ADC record is 10 doubles");
