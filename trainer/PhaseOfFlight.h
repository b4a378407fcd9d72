// The phases of flight (general, FMGS and ECAM) worked out from the aircraft's
// state, and the simulated pilot that flies the automated take-off.
#pragma once

#include "foundation/LogFile.h"
#include "foundation/SimModel.h"

class CPhaseOfFlight : public SimModel {
public:
    // Without a block until SetSimBlock gives it one (the simulation
    // manager's and the repositions dialog's copies, which are never stepped).
    CPhaseOfFlight();
    explicit CPhaseOfFlight(SimBlock* sim);
    ~CPhaseOfFlight() override;

    void SetSimBlock(SimBlock* sim);
    void SetPhaseOfFlightForFmgs(int phase);
    void SetPhaseOfFlightForEcam(int phase);
    void SetGeneralPhase(int phase);
    // A request is applied, all three phases together, by the next update of
    // whichever object is stepped: the request state is shared by all objects.
    void RequestGeneralPhase(int phase);
    void RequestFmgsPhase(int phase);
    void RequestEcamPhase(int phase);

    static const char* GeneralName(int phase);
    static const char* FmgsName(int phase);
    static const char* EcamName(int phase);

    // Test hooks: the shared timers.
    static double GetGroundTime();
    static double GetAirborneTime();
    static bool IsOnGround();

protected:
    // Runs whatever the freeze byte says.
    void Update(double dt) override;

private:
    void UpdateTimers(double dt);
    void UpdateEngineTimes(double dt);
    void RepositionPhases();
    void ReadInputs();
    void DetermineGeneralPhase();
    void DeterminePhaseOfFlightForFmgs(int general);
    void FmgsSpecialCases(int general);
    void DeterminePhaseOfFlightForEcam();
    void WriteDataPage();
    void Log(const char* text);
    void LogFmgsPhase(const char* format, int phase);

    LogFileClass m_log;
    double m_oneEngineTime = 0.0;
    double m_bothEnginesTime = 0.0;
    bool m_oneEngineOn = false;
    bool m_above1500 = false;
    bool m_electricalPower = false;
    bool m_bothEnginesOn = false;
    bool m_takeOffThrust = false;
    int m_lastLoggedFmgs = -1;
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

private:
    bool AutopilotEngaged() const;
    void PitchHold(double target);
    void RollHold(double target);
    void GroundSteering(bool on);
    double PitchTarget(bool withRotation) const;

    SimBlock* m_sim = nullptr;
    int m_mode = 0;
    bool m_armed = false;
    double m_timer = 0.0;
    double m_pitchCommand = 0.0;
    double m_rollCommand = 0.0;
    double m_thrust = 0.0;
    double m_lastThrust = 0.0;
    double m_pitchRate = 0.02;
    double m_rollRate = 0.1;
    double m_steeringGain1 = -0.15;
    double m_steeringGain2 = -0.05;
    double m_pitchBand = 1.0;
    double m_rollBand = 1.0;
    double m_rotationPitch = 12.0;
    double m_fallbackPitch = 10.0;
    double m_rotationHeight = 15.0;
};
