// A spoiler-elevator computer's spoiler logic: roll spoilers scaled by speed,
// the speed-brake lever, and the ground spoilers with their arming, touch-down
// and reverser conditions, giving each spoiler channel its command.
#pragma once

#include <cstdint>

// What the logic reads each step.
struct SpoilerInputs {
    double trueAirspeed = 0.0;       // m/s
    double calibratedAirspeed = 0.0; // m/s
    double groundSpeed = 0.0;        // m/s
    double radioAltitude = 0.0;      // m
    bool radioAltitudeValid = false;
    bool onGround = false;
    bool mainGearsCompressed = false;
    bool lowSpeed = false;
    bool speedBrakeInhibit = false;
    int limitModePhase[2] = {};
    double thrustLever[2] = {};
    bool reverser[2] = {};
    int speedBrakeLever = 1; // 0 armed, 1 retracted, 2..5 a quarter to full
    // The roll demand: from an ELAC while the ailerons are available, else
    // the computer's own (the autopilot's or the stick's, negated).
    bool aileronsAvailable = true;
    double elacRollOrder = 0.0;
    bool autopilotEngaged = false;
    double autopilotRoll = 0.0;
    double stickRoll = 0.0;
    double dt = 0.0;
};

// One spoiler channel as the logic sees it.
struct SpoilerChannel {
    double command = 0.0; // deg
    double gain = 10.0;   // the spoiler's travel, deg
    int servoMode = 8;
    bool leftWing = false;
    int spoiler = -1; // 0..4 for spoilers 1..5; -1 unassigned
};

// Armed and idle, reverse selected, requested, wheel spin, touch-down,
// allowed, extend, partial.
struct GroundSpoilerRecord {
    uint8_t bytes[8];
};

class SpoilerLogic {
public:
    void Update(const SpoilerInputs& in, SpoilerChannel* channels, int count);

    double GetSpeedFactor() const { return m_speedFactor; }
    double GetRollOrder() const { return m_rollOrder; }
    double GetSpeedBrakeTerm() const { return m_speedBrakeTerm; }
    double GetGroundSpoilerTerm() const { return m_groundSpoilerTerm; }
    bool GetGroundSpoilerArmed() const { return m_armed; }
    bool GetSpeedBrakeExtended() const { return m_speedBrakeExtended; }
    bool IsExtended() const { return m_extend; }
    bool IsPartial() const { return m_partial; }
    const GroundSpoilerRecord& GetGroundSpoilerRecord() const { return m_record; }

    // The roll part of |x| beyond the speed factor, up to the roll gain, with x's sign.
    static double ShapeRoll(double x, double speedFactor);
    // 1 at 150 kt and below, rising 0.0085 per knot, held at 3.
    static double SpeedFactor(double trueAirspeed);

private:
    double SpeedBrakeOrder(const SpoilerInputs& in);
    double GroundSpoilerLogic(const SpoilerInputs& in, bool armed);
    bool TouchDownTransition(const SpoilerInputs& in);

    double m_speedFactor = 1.0;
    bool m_togaSeen = false;
    bool m_armed = false;
    bool m_speedBrakeExtended = false;
    bool m_extend = false;
    bool m_partial = false;
    double m_speedBrakeTerm = 0.0;
    double m_groundSpoilerTerm = 0.0;
    double m_rollOrder = 0.0;
    bool m_toga = false;
    double m_touchDownTimer = 0.0;
    bool m_touchDown = false;
    GroundSpoilerRecord m_record{};
};
