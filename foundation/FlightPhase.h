// The three phases of flight the block keeps as 32-bit ints (GeneralPhase,
// FmgsPhase and EcamFlightPhase in foundation/SimFields.h; the FMGS phase is
// also copied into the FMS inputs and the FMC records). Each numbering has its
// own enum with the fields' width; the fields stay ints and are converted
// where they are read or written (foundation/EnumCast.h).
#pragma once

#include <cstdint>

#include "foundation/EnumCast.h"

// The general phase, worked out from the aircraft's state alone.
enum class GeneralPof : int32_t {
    Parked = 1,
    Taxi = 2,
    TakeOff = 3,
    InitClimb = 4,
    Climb = 5,
    Cruise = 6,
    Descent = 7,
    Approach = 8,
    Landing = 9,
    RollOut = 10,
};

// The FMGS phase: the one the flight management, the autoflight and the MCDU
// pages work by.
enum class FmgsPof : int32_t {
    Undetermined = 0,
    Preflight = 1,
    TakeOff = 2,
    Climb = 3,
    Cruise = 4,
    Descent = 5,
    Approach = 6,
    GoAround = 7,
    Done = 8,
};

// The ECAM flight phase: the warning computers' phase, each begun by the
// event in its comment.
enum class EcamPof : int32_t {
    Parked = 1,       // electrical power
    Taxi = 2,         // first engine on
    TakeOff = 3,      // take-off power
    Above80Knots = 4, // 80 kt on the take-off run
    LiftOff = 5,      // lift-off
    Airborne = 6,     // above 1500 ft
    Landing = 7,      // below 800 ft
    Touchdown = 8,    // touchdown
    FlightEnd = 9,    // below 80 kt on the landing run
    ShutDown = 10,    // engines off
    AtGate = 11,      // parked after the shut-down
};
