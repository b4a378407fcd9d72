// The record between a flight plan's route manager and its performance manager.
#pragma once

#include <cstdint>

// The small record between the route manager and the performance manager of
// one flight plan. Lives beside its plan's FmcSharedData.
struct RoutePerfInterface {
    int32_t PredictionStatus;       // 5 while entries are missing, -1 after a completed pass
    double V2;                      // m/s
    double RepositionZfw;           // kg
    double EfobAtDestination;       // kg
    double ThrustReductionAltitude; // m
    double AccelerationAltitude;    // m
    double DefaultSpeed;            // m/s
    double HoldSpeed;               // m/s CAS: the speed the predictions give a hold; 0 before the first pass
    bool AboveThrustReduction;
    bool AboveAcceleration;
    bool RepositionFlag;
};
