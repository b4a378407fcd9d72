// Stall-speed tables of the flight-control computers, knots over a high-lift
// or configuration angle (degrees) by weight (tonnes).
#pragma once

#include "foundation/Lfi.h"

struct StallTableData {
    TableVector Angle;
    TableVector Weight;
    TableVector Data;
};

const StallTableData& A320StallTableData();
const StallTableData& WideBodyStallTableData();
// Altitude correction of the A320 stall speed over altitude in feet.
const StallTableData& A320AltitudeCorrectionData(); // Angle holds the altitudes
// Generic computer's stall-speed correction over density ratio.
const StallTableData& WideBodyDensityCorrectionData(); // Angle holds the density ratios
