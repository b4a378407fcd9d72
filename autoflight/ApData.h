// The data record of one autopilot and flight-director channel, shared by every part of the channel.
#pragma once

#include <cstdint>

// A sensor value and whether it may be used.
struct ApSensor {
    double value = 0.0;
    uint8_t valid = 0;
};

// Values of the active vertical law, for the debug pages.
struct VerticalLawRecord {
    double target = 0.0;
    double actual = 0.0;
    double proportional = 0.0;
    double damping = 0.0;
    double integral = 0.0;
    double command = 0.0;
};

// Values of the pitch axis, for the debug pages.
struct PitchAxisRecord {
    double proportional = 0.0;
    double integrator = 0.0;
    double rate = 0.0;
    double demand = 0.0;
    double protection = 0.0;
};

// Mode numbers the channel's parts share.
enum ApPitchMode : int {
    PM_NONE = 0,
    PM_VS = 1,
    PM_FPA = 2,
    PM_ALT_HOLD = 3,
    PM_ALT_ACQUIRE = 4,
    PM_LEVEL_CHANGE = 5,
    PM_GS_CAPTURE = 6,
    PM_GS = 7,
    PM_FLARE = 8,
    PM_TAKE_OFF = 9,
    PM_GO_AROUND = 10,
    PM_ALT_HOLD_PB = 11,
    PM_VNAV = 12,
    PM_FINAL = 13,
};
enum ApRollMode : int {
    RM_NONE = 0,
    RM_HDG = 1,
    RM_HDG_HOLD = 2,
    RM_TRACK = 3,
    RM_NAV = 5,
    RM_VOR = 6,
    RM_LOC = 7,
    RM_LOC_CAPTURE = 8,
    RM_RUNWAY = 10,
    RM_RUNWAY_TRACK = 11,
    RM_GA_TRACK = 12,
    RM_APP_NAV = 13,
};
enum ApYawMode : int { YM_NONE = 0, YM_RUNWAY_ALIGN = 1, YM_ROLL_OUT = 2, YM_RUNWAY = 3 };

class ApInterface;
class CApEngage;
class ApMode;
class AltHold;
class HeadingSelect;
class HeadingHold;
class VerticalSpeed;
class ApPitch;
class ApRoll;
class ApYaw;
class AltAcquire;
class LvlChange;
class Vnav;
class Lnav;
class Srs;
class Loc;
class GlideSlope;
class Flare;
class TrackSelect;
class Fpa;
class Final;
class RollOut;

// The parts of one channel, so that each part can reach the others' tests.
struct ApParts {
    ApInterface* interface = nullptr;
    CApEngage* engage = nullptr;
    ApMode* mode = nullptr;
    AltHold* altHold = nullptr;
    HeadingSelect* headingSelect = nullptr;
    HeadingHold* headingHold = nullptr;
    VerticalSpeed* verticalSpeed = nullptr;
    ApPitch* pitch = nullptr;
    ApRoll* roll = nullptr;
    ApYaw* yaw = nullptr;
    AltAcquire* altAcquire = nullptr;
    LvlChange* lvlChange = nullptr;
    Vnav* vnav = nullptr;
    Lnav* lnav = nullptr;
    Srs* srs = nullptr;
    Loc* loc = nullptr;
    GlideSlope* glideSlope = nullptr;
    Flare* flare = nullptr;
    TrackSelect* trackSelect = nullptr;
    Fpa* fpa = nullptr;
    Final* final = nullptr;
    RollOut* rollOut = nullptr;
};

struct ApData {
    uint8_t apAvailable = 0;
    uint8_t apEngaged = 0;
    uint8_t minimumReached = 0;
    uint8_t speedTargetValid = 0;
    double fcuSpeedTargetMetresPerSecond = 0.0;
    double fcuMachTarget = 0.0;
    double fcuHeadingDegrees = 0.0;
    double fcuVerticalSpeedMetresPerSecond = 0.0;
    double fcuFpaDegrees = 0.0;
    double altitudeTargetMetres = 0.0;
    uint8_t speedKnobTurned = 0;
    uint8_t altitudeKnobTurned = 0;
    uint8_t vsKnobTurned = 0;
    uint8_t headingKnobTurned = 0;
    uint8_t apButtonOwn = 0;
    uint8_t apButtonOther = 0;

    ApSensor cas;
    ApSensor tas;
    ApSensor speedTrend;
    ApSensor baroAltitude;
    ApSensor heading;
    ApSensor yawRate;
    ApSensor track;
    ApSensor referenceTrack;
    double fmgcCourse = 0.0;
    double fmgcDeviation = 0.0;
    uint8_t fmgcValid = 0;
    ApSensor mach;
    ApSensor longAcceleration;
    ApSensor verticalAcceleration;
    ApSensor pitch;
    ApSensor pitchRate;
    ApSensor roll;
    ApSensor radioAltitude;
    ApSensor stdAltitude;
    ApSensor verticalSpeed;
    ApSensor apPitchSync;
    ApSensor apRollSync;
    ApSensor v2;
    ApSensor fpa;

    float ilsDme = 0.0f;
    float locDeviation = 0.0f;
    float gsDeviation = 0.0f;
    float locCourse = 0.0f;
    // The signals received where the aircraft is: what the captures and laws read.
    uint8_t locValid = 0;
    uint8_t gsValid = 0;
    // An ILS tuned on a working receiver, received or not: what LOC and APPR arm on.
    uint8_t ilsTuned = 0;

    uint8_t onGround = 0;
    uint8_t onGroundLong = 0;
    // One-step edges of the FCU knobs.
    uint8_t vsKnobPushed = 0;
    uint8_t vsKnobPulled = 0;
    uint8_t altitudeKnobPulled = 0;
    uint8_t altitudeKnobPushed = 0;
    uint8_t headingKnobPushed = 0;
    uint8_t headingKnobPulled = 0;
    uint8_t speedKnobPulled = 0;
    uint8_t takeoffThrust = 0;  // a lever in FLX/MCT or TOGA
    uint8_t goAroundThrust = 0; // a lever in TOGA
    uint8_t flapConfig1 = 0;
    uint8_t cruisePhase = 0;
    uint8_t managedSpeed = 0;
    uint8_t descent = 0;
    uint8_t altPushButton = 0;
    uint8_t finalEngage = 0;
    uint8_t bankBeyond45 = 0;
    uint8_t radioAltimeterAlive = 0;
    uint8_t alphaFloor = 0;
    uint8_t vmoExceeded = 0;
    uint8_t sensorsValid = 0;
    uint8_t altitudeValid = 0;
    uint8_t flightControlsAvailable = 0;
    uint8_t fmgcDecelerate = 0;
    int enginesRunning = 0; // 2 both, 1 one, 0 none
    int approachType = 0;
    int fmaMessageCode = 0;
    double timeAirborne = 0.0;
    double timeOnGround = 0.0;
    double upperSpeedLimit = 0.0; // m/s
    double lowerSpeedLimit = 0.0; // m/s
    double mmo = 0.0;
    int vsHoldOff = 0;
    int vsPullHoldOff = 0;
    int headingHoldOff = 0;

    double rollOrder = 0.0;
    double fdRollOrder = 0.0;
    double pitchOrder = 0.0;
    double fdPitchOrder = 0.0;
    double yawOrder = 0.0;
    double rudderTrimOrder = 0.0;
    double fdYawOrder = 0.0;
    int activePitchMode = 0;
    int armedPitchMode = 0;
    int activeRollMode = 0;
    int armedRollMode = 0;
    int yawMode = 0;
    int previousPitchMode = 0;
    int previousRollMode = 0;
    uint8_t pitchModeChanged = 0;
    uint8_t rollModeChanged = 0;
    ApParts parts;

    // Altitude-law values: term, pitch-axis integrator, damping, term minus damping, command, target, standard
    // altitude.
    double altitudeLaw[7] = {};
    VerticalLawRecord verticalLaw;
    PitchAxisRecord pitchAxis;
    double acquiredAltitude = 0.0;
    double pitchUpperLimit = 0.0; // deg
    double pitchLowerLimit = 0.0;
    int vnavSubMode = 0;
    double pitchAxisSync = 0.0;
    uint8_t altitudeAlert = 0;
    uint8_t levelChangeClimb = 0;
    double stepTime = 0.0;
    double pitchReference = 0.0;
    int iterationRate = 0;
    uint8_t dualCapable = 0;
    uint8_t expedite = 0;
    uint8_t a320Fit = 0;
    uint8_t land = 0;
    uint8_t levelOffRequest = 0;
    int disconnectReason = 0;
    // Left by the altitude capture for the hold: altitude target minus altitude when it was reached.
    double altitudeResidual = 0.0;
    int rolloutWord = 0; // 2 shows "ROLL OUT"
    uint8_t pfdFlag = 0;
    int requestCountdown = 0; // steps the FCU window requests stay raised
};
