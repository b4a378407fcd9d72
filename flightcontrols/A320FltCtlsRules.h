// The A320 flight-control computers' and system's decision rules, free of the
// block so that each can be checked alone: law reconfiguration, pitch-mode
// weights, high-speed bias, servo modes, surface assignment and combination,
// pedal term and yaw gain.
#pragma once

#include <cstdint>

#include "foundation/Table.h"

// What an elevator-aileron or spoiler-elevator computer knows when it picks
// its pitch and roll laws.
struct ReconfigurationInputs {
    int computerNumber = 0; // 1 ELAC 1, 2 ELAC 2, 3 SEC 1, 4 SEC 2, 5 SEC 3
    int computerState = 0;  // the computer's own state code
    bool elacLost[2] = {};  // status code not operative
    bool secLost[3] = {};
    bool inertialPowered[3] = {};
    bool inertialValid[3] = {};
    bool airDataValid[3] = {};
    bool slatsLocked = false; // the flap and slat unit's slats-locked bit
    double meanSlat = 0.0;    // deg
    double meanFlap = 0.0;    // deg
    bool slatFault = false;
    bool bothFacsLost = false;
    bool spoilersBothSides = true;
    bool green = true, blue = true, yellow = true;
    double alternateFlareWeight = 0.0;
    int previousPitchLaw = 5;
    double radioAltitude = 0.0; // m
    bool radioAltitudeValid = true;
    bool directRequest = false; // with no radio altitude
    bool forceLaw[3] = {};      // forces pitch direct, alternate, normal
    bool fault = false;
};

struct ReconfigurationResult {
    int result = 2; // 2 operative, 4 failed
    int pitchLaw = 2;
    int rollLaw = 2;
    // Pitch direct, alternate, normal; roll direct, alternate, normal.
    bool pitchFlags[3] = {};
    bool rollFlags[3] = {};
    // Dual failure, degraded, no FAC, no inertial data, direct.
    bool reasons[5] = {};
};

ReconfigurationResult Reconfigure(const ReconfigurationInputs& in);

// Ground, flare and flight weights of one law's pitch modes and the latches
// that move them.
struct ModeWeights {
    double x = 1.0; // ground
    double y = 0.0; // flare
    double z = 0.0; // flight
    bool toFlight = false;
    bool toFlare = false;
    bool flareToFlight = false;
    bool toGround = false;

    void SetGround() { x = 1.0, y = 0.0, z = 0.0; }
    void SetFlight() { x = 0.0, y = 0.0, z = 1.0; }
};

struct ModeWeightInputs {
    bool flight = false; // above 50 ft, or airborne with the nose above 8 deg
    bool below50Ft = true;
    bool onGround = true;
    bool settled = false;    // normal law: nose down and on ground for 5 s
    bool gearFlare = false;  // alternate law: gear down long after take-off
    bool groundLong = false; // alternate law: on ground for 5 s
    double airTime = 0.0;    // s
    double groundTime = 0.0; // s
    double dt = 0.0;
};

void StepNormalWeights(ModeWeights& w, const ModeWeightInputs& in);
void StepAlternateWeights(ModeWeights& w, const ModeWeightInputs& in);

// The pitch-mode sequence of an elevator computer: 0 ground, 1 ground to
// flight, 2 flight, 3 flight to flare, 4 flare, 5 flare to ground, 6 autopilot.
struct PitchModeState {
    int mode = 0;
    double groundStableTimer = 0.0; // s
    double onGroundTimer = 0.0;
    double groundTimer = 0.0;
    double flightTimer = 0.0;
    double gearDownTimer = 0.0;
    double normalised[3] = {}; // ground, flight, gear-down timers as fractions, for the debug pages

    void GroundSetup();
    void FlightSetup(bool autopilot);
};

struct PitchModeInputs {
    bool flare = false; // normal law: below 50 ft long after take-off
    bool above50Ft = false;
    bool autopilotEngaged = false;
    bool onGround = true;
    double groundTime = 0.0; // s
};

void StepNormalPitchModes(PitchModeState& s, const PitchModeInputs& in);
void StepAlternatePitchModes(PitchModeState& s, const PitchModeInputs& in);

// An elevator computer's watch on its own mode weights and pitch command:
// faults that last 10 s are latched once for the debug pages.
struct PitchMonitor {
    bool flightMode = false;
    bool groundMode = false;
    bool under = false; // weights summing below 0.99
    bool over = false;  // above 1.01
    bool hardOver = false;
    bool latched = false;
    double hardOverTimer = 0.0; // s
    double faultTimer = 0.0;    // s
    bool latchedFaults[5] = {}; // flight mode, ground mode, under, over, hard-over

    // weights: the law's ground, flare and flight weights; command and travel in deg.
    void Step(int pitchLaw, const ModeWeights& weights, double groundTime, double command, double upper, double lower,
              double dt);
};

// The high-speed protection's pitch bias, with its integrator.
class HighSpeedBias {
public:
    // fade: the elevator fade factor 0..1; speeds in m/s, pitch in deg.
    double Step(double cas, double reference, double trend, double fade, double pitch, double dt);
    double GetIntegrator() const { return m_integrator; }
    void Clear() { m_integrator = 0.0; }

private:
    double m_integrator = 0.0;
};

// A computer's servo channel mode: 8 not powered or switched off, 5 engaged
// with pressure, 6 engaged without, 7 released.
int ServoMode(int status, bool available, bool engaged);

// Which computer drives each elevator and aileron: 0 none, 1 ELAC 1, 2 ELAC 2,
// 3 SEC 1, 4 SEC 2.
struct SurfaceControllers {
    int leftElevator = 0;
    int rightElevator = 0;
    int leftAileron = 0;
    int rightAileron = 0;
};

struct ComputerHealth {
    bool elac[2] = {}; // operative
    bool sec[2] = {};  // SEC 1 and SEC 2 operative
    bool green = false, blue = false, yellow = false;
};

SurfaceControllers AssignSurfaces(const ComputerHealth& h);

// Mean of the controlled elevators within the travel, the upper travel times
// 0.85 and the lower times 0.95 with fewer than two; 0 with none.
double ElevatorValue(const double position[2], const bool counted[2], double upper, double lower);
// The ailerons' common roll value from the controlled ailerons.
double AileronValue(double left, bool leftCounted, double right, bool rightCounted);
// The pedal input beyond its dead band.
double PedalTerm(double pedal, double deadBand);

// The rudder's yaw gain by calibrated airspeed in knots.
class YawGainTable {
public:
    YawGainTable();
    double Lookup(double knots) { return m_table.Lookup1D(knots); }

private:
    Table m_table;
};
