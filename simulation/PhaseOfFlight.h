// The phases of flight (general, FMGS and ECAM) worked out from the aircraft's
// state, and the simulated pilot that flies the automated take-off.
#pragma once

#include "foundation/FlightPhase.h"
#include "foundation/LogFile.h"
#include "foundation/SimModel.h"

// What the phase logic keeps from step to step: the ground and airborne
// timers, the latches and a phase request waiting for the next update.
struct PhaseState {
    bool onGround = true;
    double groundTime = 0.0;
    double airborneTime = 0.0;
    bool ground30 = false;
    bool airborne30 = false;
    bool enginesOn = false;
    bool parkingBrake = false;
    bool taxiing = false;
    bool takeOff = false;
    bool pairA = false;
    bool pairB = false;
    bool level = false;
    bool gearNotAllDown = false;
    bool flying = false;
    double height = 0.0;
    double altitude = 0.0;
    double speed = 0.0;
    double verticalSpeed = 0.0;
    bool initClimbLatch = false;
    bool descentLatch = false;
    bool approachLatch = false;
    bool rollOutLatch = false;
    bool repositionLatch = false;
    GeneralPof requestedGeneral{};
    FmgsPof requestedFmgs{};
    EcamPof requestedEcam{};
    bool request = false;
};

class CPhaseOfFlight : public SimModel {
public:
    // Without a block until SetSimBlock gives it one (the simulation
    // manager's and the repositions dialog's copies, which are never stepped).
    CPhaseOfFlight();
    explicit CPhaseOfFlight(SimBlock* sim);
    ~CPhaseOfFlight() override;
    CPhaseOfFlight(const CPhaseOfFlight&) = delete;
    CPhaseOfFlight& operator=(const CPhaseOfFlight&) = delete;

    void SetSimBlock(SimBlock* sim);
    void SetPhaseOfFlightForFmgs(FmgsPof phase);
    void SetPhaseOfFlightForEcam(EcamPof phase);
    void SetGeneralPhase(GeneralPof phase);
    // A request is applied, all three phases together, by this object's next
    // update; a copy that is never stepped posts nothing that acts.
    void RequestGeneralPhase(GeneralPof phase);
    void RequestFmgsPhase(FmgsPof phase);
    void RequestEcamPhase(EcamPof phase);

    // The names of the values the block holds, also of one outside the scheme.
    static const char* GeneralName(int phase);
    static const char* FmgsName(int phase);
    static const char* EcamName(int phase);

    // Test hooks: the timers.
    double GetGroundTime() const { return m_state.groundTime; }
    double GetAirborneTime() const { return m_state.airborneTime; }
    bool IsOnGround() const { return m_state.onGround; }

protected:
    // Runs whatever the freeze byte says.
    void Update(double dt) override;

private:
    void ResetTimers();
    void UpdateTimers(double dt);
    void UpdateEngineTimes(double dt);
    void RepositionPhases();
    void ReadInputs();
    void DetermineGeneralPhase();
    void DeterminePhaseOfFlightForFmgs(GeneralPof general);
    void FmgsSpecialCases(GeneralPof general);
    void DeterminePhaseOfFlightForEcam();
    void WriteDataPage();
    void Log(const char* text);
    void LogFmgsPhase(const char* format, FmgsPof phase);

    LogFileClass m_log;
    double m_oneEngineTime = 0.0;
    double m_bothEnginesTime = 0.0;
    bool m_oneEngineOn = false;
    bool m_above1500 = false;
    bool m_electricalPower = false;
    bool m_bothEnginesOn = false;
    bool m_takeOffThrust = false;
    int m_lastLoggedFmgs = -1;
    PhaseState m_state;
};

// The simulated pilot of the automated take-off: sets take-off thrust, holds
// the runway centre line, rotates and climbs out on the flight director until
// an autopilot is engaged.
class CTakeOffPilot {
public:
    CTakeOffPilot();
    // The gains the trainer flies with.
    void Initialise();
    void SetMode(int mode) { m_mode = mode; }
    int GetMode() const { return m_mode; }
    void Arm() { m_armed = true; }
    bool IsArmed() const { return m_armed; }
    void Step(SimBlock* sim, double dt);
    void SetThrustLevers(double value);
    // Off the controls at once: idle and disarmed, its stick and steering
    // outputs cleared and its thrust back to nothing (the levers themselves
    // are the caller's to set).
    void LetGo(SimBlock* sim);

private:
    bool AutopilotEngaged() const;
    void ClearOutputs();
    void PitchHold(double target, double dt);
    void RollHold(double target);
    void GroundSteering(bool on);
    double PitchTarget(bool withRotation) const;

    SimBlock* m_sim = nullptr;
    int m_mode = 0;
    bool m_armed = false;
    double m_timer = 0.0;
    double m_pitchCommand = 0.0;
    // The attitude of the last step and the pitch rate from it, deg and deg/s.
    double m_lastPitch = 0.0;
    bool m_lastPitchValid = false;
    double m_pitchRateNow = 0.0;
    double m_rollCommand = 0.0;
    double m_thrust = 0.0;
    double m_lastThrust = 0.0;
    double m_maxPitchRate = 2.0; // deg/s
    double m_rollRate = 0.1;
    double m_steeringGain1 = -0.15;
    double m_steeringGain2 = -0.05;
    double m_rollBand = 1.0;
    double m_rotationPitch = 12.0;
    double m_fallbackPitch = 10.0;
    double m_rotationHeight = 15.0;
};
