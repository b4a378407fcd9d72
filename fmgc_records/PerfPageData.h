// The fields of a flight plan's shared record that only the PERF, INIT B and FUEL PRED pages keep.
#pragma once

#include <cstdint>

// Time and distance to reach the PRED TO altitude at one speed.
struct PerfPrediction {
    double Speed;    // m/s
    double Distance; // m
    int32_t Time;    // s, on the FMC clock; 0 none
};

enum PerfPredictionIndex {
    kPredictionManaged = 0,
    kPredictionSelected = 1,
    kPredictionExpedite = 2,
    kPredictionCount = 3,
};

struct PerfPageData {
    // TAKE OFF
    bool TransAltEntered;
    bool TakeOffThsEntered;
    bool EoAccEntryValid; // the ENG OUT ACC entry as typed
    bool EoAccEntryChanged;
    int32_t EoAccEntry;
    // GO AROUND altitudes entered by the pilot
    bool GaThrRedEntered;
    bool GaAccEntered;
    bool GaEoAccEntered;
    // CLB
    double ClimbPredToAltitude; // m
    PerfPrediction ClimbPredictions[kPredictionCount];
    // CRZ
    int32_t CabinRate; // ft/min, a magnitude
    // DES: the PRED TO altitude, the pilot's or else the FCU's.
    double DescentPredToAltitude; // m
    bool DescentPredToEntered;
    // APPROACH
    double ArrivalTransAlt; // m
    bool ArrivalTransAltEntered;
    char FinalApproach[8];
    // INIT B
    bool TaxiEntered;
    double TaxiEntry; // t
};
