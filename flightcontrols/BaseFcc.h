// The common base of the flight-control computers: side, power and status,
// hydraulic availability, law codes and the inputs read from the signal bus
// and the shared block each step.
#pragma once

#include <cstdint>
#include <memory>

#include "environment/Atmosphere.h"
#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"

struct FccBusReading;
struct FlightControlSystemOut;

// What the flight-control system hands each computer before its step.
struct FccInputRecord {
    double pitchStick;
    double rollStick;
    double rudderPedal;
    // Pitch comes first here, unlike m_autopilot in BaseFcc, which starts with roll; copying one
    // to the other needs the first two swapped.
    double autopilot[5]; // pitch, roll, yaw command, pitch gains A and B
    double pitchDeadBand;
    double rollDeadBand;
    double yawDeadBand;
    uint8_t autopilotEngaged;
    uint8_t primaryPower;
    uint8_t secondaryPower;
    uint8_t pushButtonOn;
    uint8_t flapLeverUp;
    uint8_t facPowerA;
    uint8_t facPowerB;
    uint8_t fault;
};

// No status is 0. A new computer starts as kFccNotPowered, and IsOperative accepts only
// kFccOperative.
enum FccStatus { kFccNotPowered = 1, kFccFailed = 2, kFccResetting = 3, kFccOperative = 4, kFccSwitchedOff = 5 };
// The codes skip 3. All three axes start at kLawUnset, which is distinct from kLawNone.
enum FccLaw { kLawDirect = 0, kLawAlternate = 1, kLawNormal = 2, kLawNone = 4, kLawUnset = 5 };

// Base for computers that are connected first, then initialised, then given their inputs and
// stepped through ReadInputs. Derived classes work on the protected members, which hold the last
// step's results between calls.
class BaseFcc {
public:
    BaseFcc();
    virtual ~BaseFcc();
    BaseFcc(const BaseFcc&) = delete;
    BaseFcc& operator=(const BaseFcc&) = delete;

    virtual bool IsPowered() { return m_powered; }
    // True until the first SetInputs, because m_inputs starts zeroed.
    virtual bool IsOff() { return m_inputs.pushButtonOn == 0; }
    virtual void Reset() { ResetAirspeedTrend(); }

    // A side outside 0 and 1 is clamped, so 2 becomes 1 and -1 becomes 0.
    void Connect(int side, SimBlock* sim, FlightControlSystemOut* shared);
    void Connect(int side, SimBlock* sim);
    void SetSharedRecord(FlightControlSystemOut* shared);
    void Initialise();
    // Copies the whole record, so the caller need not keep its own alive.
    void SetInputs(const FccInputRecord& inputs) { m_inputs = inputs; }
    void ReadInputs(double dt);
    // Independent of ReadInputs; IsHydraulicAvailable and the letters change only when this runs.
    void UpdateHydraulics();
    void ReadAutopilot();
    bool SpoilersAvailableBothSides() const;
    // value / posLimit above 0, else -(value / negLimit), in single precision.
    static double Normalise(double posLimit, double negLimit, double value);

    void SetStatus(int status) { m_status = status; }
    int GetStatus() const { return m_status; }
    bool IsOperative() const { return m_status == kFccOperative; }
    bool IsActive() const { return m_active; }
    int GetPitchLaw() const { return m_pitchLaw; }
    int GetRollLaw() const { return m_rollLaw; }
    int GetYawLaw() const { return m_yawLaw; }
    int GetFlapConfiguration() const { return m_flapConfiguration; }
    double GetAirspeedTrend() const { return m_airspeedTrend; }
    double GetFlightPathAngle() const { return m_flightPathAngle; }
    void ResetAirspeedTrend();

    // Read results, for the derived computers and their tests.
    double GetHighSpeedReference() const { return m_highSpeedReference; }
    double GetCalibratedAirspeed() const { return m_cas; }
    bool IsAirDataValid() const { return m_airDataValid; }
    bool IsInertialValid() const { return m_inertialValid; }
    bool IsRadioAltitudeValid() const { return m_radioAltitudeValid; }
    bool IsBelow50Ft() const { return m_below50Ft; }
    bool IsOnGround() const { return m_onGround; }
    bool IsGearDown() const { return m_gearDown; }
    double GetMeanFlapAngle() const { return m_meanFlap; }
    double GetMeanSlatAngle() const { return m_meanSlat; }
    bool IsHydraulicAvailable(int system) const;                  // 0 green, 1 blue, 2 yellow
    // The index must be 0 to 2, and its order differs from that of IsHydraulicAvailable: 1 is
    // yellow here and blue there.
    char GetHydraulicLetter(int i) const { return m_letters[i]; } // green, yellow, blue
    bool IsAutopilotEngaged() const { return m_autopilotEngaged; }
    // The index must be 0 to 4; the values date from the last ReadAutopilot call.
    double GetAutopilotValue(int i) const { return m_autopilot[i]; } // roll, pitch, yaw, gain A, gain B
    double GetAngleOfAttack() const { return m_angleOfAttack; }
    double GetSideslip() const { return m_sideslip; }
    // Reads 0 in the air, so it cannot serve as a general ground speed.
    double GetGroundSpeed() const { return m_groundSpeed; }
    double GetRollAttitude() const { return m_roll; }
    double GetRollRate() const { return m_rollRate; }

protected:
    // The buses read; ReadInputs shares one reading between the computers
    // of a step's turn.
    void TakeBusReading(FccBusReading& bus);
    void ReadGroundState(const FccBusReading& bus);
    // Keeps its last result in the shared record when there is one, so computers at the same
    // altitude convert only once.
    double ReferenceMachSpeed();
    void ReadFlaps(const FccBusReading& bus);
    void ReadSlats(const FccBusReading& bus);
    void ReadUnitStatus(const FccBusReading& bus);

    double m_standardAltitude = 0.0; // m
    double m_radioAltitude = 0.0;    // m
    double m_pitchRate = 0.0;
    double m_yawRate = 0.0;
    double m_rollRate = 0.0;
    double m_cas = 0.0; // m/s
    double m_pitch = 0.0;
    double m_roll = 0.0;
    double m_mach = 0.0;
    double m_sideslip = 0.0;
    double m_angleOfAttack = 0.0; // deg
    double m_flightPathAngle = 0.0;
    double m_airspeedTrend = 0.0; // m/s
    double m_groundSpeed = 0.0;   // m/s
    // The four validities start false, so nothing counts as valid before the first unfrozen
    // ReadInputs.
    bool m_flightPathValid = false;
    bool m_inertialValid = false;
    bool m_airDataValid = false;
    bool m_radioAltitudeValid = false;
    bool m_initialised = false;
    int m_side = 0;
    bool m_active = false;
    bool m_powered = false;
    SimBlock* m_sim = nullptr;
    // Stays null for a computer connected without a shared record; ReadInputs and
    // ReferenceMachSpeed test for that.
    FlightControlSystemOut* m_shared = nullptr;
    FccInputRecord m_inputs{};
    int m_status = kFccNotPowered;
    double m_pitchCommand = 0.0;
    double m_rollCommand = 0.0;
    double m_yawCommand = 0.0;
    // Step length of the last unfrozen ReadInputs.
    double m_dt = 0.0;
    // Starts in lower case, matching the three availability flags, which start false.
    char m_letters[3] = {'g', 'y', 'b'};
    // Null until Initialise, like the second bus, the trend filter and the atmosphere; they are
    // owned here and released with the computer.
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<EngineeringFilter> m_trendFilter;
    double m_highSpeedReference = 0.0; // m/s calibrated
    // Starts at 1, the same value ReadFlaps falls back on, and m_configuration1 must agree with
    // it.
    int m_flapConfiguration = 1;
    bool m_configuration1 = true;
    int m_pitchLaw = kLawUnset;
    int m_rollLaw = kLawUnset;
    int m_yawLaw = kLawUnset;
    double m_meanFlap = 0.0;
    double m_meanSlat = 0.0;
    bool m_below50Ft = false;
    bool m_onGround = false;
    bool m_gearDown = false;
    bool m_greenAvailable = false;
    bool m_blueAvailable = false;
    bool m_yellowAvailable = false;
    bool m_autopilotEngaged = false;
    double m_autopilot[5] = {}; // roll, pitch, yaw, gains A and B
    // Outlives the step on purpose: ReadGroundState uses this flag and the next before they are
    // refreshed.
    bool m_slatsExtended = false;
    bool m_flapsExtended = false;
    uint8_t m_inertialUnitStatus[3] = {};
    uint8_t m_airDataUnitStatus[3] = {};
    bool m_dualFailure = false;
    double m_powerUpTimer = 0.0;
    bool m_twoGears = false;
    std::unique_ptr<CAtmosphere> m_atmosphere;
};
