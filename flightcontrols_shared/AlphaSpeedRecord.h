// The characteristic speeds a flight-control computer derives from its stall speed.
#pragma once

#include <cstdint>

// Speeds in m/s calibrated; -1 until computed.
struct AlphaSpeedRecord {
    double vlsNormal = -1.0;
    double spare1 = -1.0;
    double vlsDirect = -1.0;
    double spare3 = -1.0;
    double alphaProtection = -1.0;
    double spare5 = -1.0;
    double alphaMax = -1.0; // the 1-g stall speed
    double spare7 = -1.0;
    double stallWarning = -1.0;
    double spare9 = -1.0;
    uint8_t computed = 0;
    double vlsFactor = 0.0;
};
