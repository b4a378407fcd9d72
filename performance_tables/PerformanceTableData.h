// The static data of the performance table sets, by aircraft family.
#pragma once

#include "foundation/Lfi.h"

// A set of tables one per band of a blending axis (speed or weight): the
// band values in ascending order and the data of each band's table.
struct PerformanceBandData {
    TableVector Bands;
    const double* Data[6];
};

// Everything a performance table set is built from. Axes of the tables are
// weights in kg, altitudes in feet, speeds in knots and Mach numbers.
struct PerformanceTableData {
    TableVector Weight;
    TableVector EconomyClimbSpeed;
    TableVector FSpeed;
    TableVector SSpeed;
    TableVector GreenDotSpeed;
    TableVector CostIndexTenths;
    TableVector OptimumLevel; // hundreds of feet, weight by cost index / 10
    TableVector MachAltitude;
    TableVector CruiseMach; // weight by altitude
    TableVector DescentMach;
    TableVector RateAltitude;
    PerformanceBandData Climb;   // feet per minute, weight by altitude, one table per speed band
    PerformanceBandData Descent; // feet per minute
    TableVector FuelAltitude;
    TableVector FuelMach;
    PerformanceBandData Fuel; // kg per hour per engine, altitude by Mach, one table per weight band (tonnes)
    double FuelFactor;        // applied to the fuel-flow result
    double IdleFuelFlow;      // kg per hour per engine at flight idle; 0 when the family has none
};

const PerformanceTableData& WideBodyTableData();
const PerformanceTableData& A320TableData();
