// The record the flight-control system shares with its computers, stabiliser
// trim and rudder, with the surfaces, their jacks and the surface limits.
#pragma once

#include <cstdint>

#include "flightcontrols/ServoJack.h"

// Travels and limits in degrees, trim rates in degrees per second.
struct SurfaceLimits {
    double elevatorUpper, elevatorLower;
    double aileronUpper, aileronLower;
    double spoilerUpperLower[5][2]; // spoilers 1..5: upper, lower
    double stabiliserUpper, stabiliserLower;
    double facOutputUpper, facOutputLower;
    double rudderTravelLimitMax, rudderTravelLimitMin;
    double rudderUpper, rudderLower;
    double trimRateFlapsUp, trimRateOtherwise;
};

// Fills the limits of an aircraft type; an unknown type keeps the limits
// but takes the spoilers' lower travels to 0.
void SetSurfaceLimitsForType(SurfaceLimits& limits, int aircraftType);

// A surface with its three jacks.
struct SurfaceWithJacks {
    CControlSurface surface;
    ServoJack jacks[3];
};

struct ValidCommand {
    uint8_t valid;
    double value;
};

// What each flight-augmentation computer publishes.
struct FacOutputRecord {
    uint8_t valid;
    uint8_t status;
    uint8_t engineOut;
    uint8_t autopilotEngaged;
    uint8_t primaryPower;
    double rudderTrimCommand;
    double yawDamperCommand;
    double rudderTravelLimit; // deg
    double sideslipTarget;
};

enum FccOperativeIndex { kOpElac1, kOpElac2, kOpFcdc1, kOpFcdc2, kOpFac1, kOpFac2, kOpSec1, kOpSec2, kOpSec3 };

// What a flight-control computer reads from the signal buses.
struct FccBusReading {
    bool open = false;  // the computers' turn of the step
    bool taken = false; // read by a computer in this turn
    // The inertial, air data and radio altimeter signals in the order the
    // computers read them, with whether each was valid.
    double values[10] = {};
    bool valid[10] = {};
    double mach = 0.0;
    bool machValid = false;
    uint8_t gearDiscretes[2] = {};
    uint8_t gearUnitStatus = 0;
    double flaps[2] = {}, slats[2] = {};
    bool flapsValid[2] = {}, slatsValid[2] = {};
    uint8_t inertialUnitStatus[3] = {};
    uint8_t airDataUnitStatus[3] = {};
};

struct FlightControlSystemOut {
    double elevator = 0.0; // deg, limited mean of the last elevator step
    double aileron = 0.0;
    double spoilerEquivalent[2] = {}; // left, right
    double spoilerPositions[5][2] = {};
    // Left and right elevator, left and right aileron, then spoiler 1 left,
    // spoiler 1 right ... spoiler 5 right.
    SurfaceWithJacks surfaces[14];
    SurfaceLimits limits{};
    ValidCommand stabTrimChannels[6] = {}; // channel group x 2 + channel
    uint8_t stabiliserFault = 0;
    uint8_t noPositiveTrim = 0;
    uint8_t noNegativeTrim = 0;
    FacOutputRecord fac[2] = {};
    uint8_t operative[9] = {}; // FccOperativeIndex
    uint8_t groundSpoilerArmed = 0;
    uint8_t speedBrakeExtended = 0;
    ValidCommand elacOrders[4] = {}; // 0, 1 yaw orders; 2, 3 roll orders
    double elevatorFade = 0.0;       // 0..1
    // Cleared when both ailerons have lost their hydraulics: the spoiler
    // computers then make their own roll orders.
    uint8_t aileronsAvailable = 1;
    // The calibrated speed of the high-speed reference Mach at the standard
    // altitude a computer last converted: the computers read the same
    // altitude in a step, so one conversion serves them all.
    struct {
        bool valid = false;
        double altitude = 0.0; // m
        double speed = 0.0;    // m/s
    } referenceMachSpeed;
    // The computers' reading of the buses in the step's turn of the
    // computers: the buses do not change while the computers step, so the
    // first computer's reading serves the others. Open only during that turn.
    FccBusReading busReading;
};
