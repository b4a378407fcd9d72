// The common part of the elevator-aileron and spoiler-elevator computers:
// pitch-mode timers and weights, and the pitch command blended from the laws.
#pragma once

#include "flightcontrols/A320FltCtlsRules.h"
#include "flightcontrols/BaseFcc.h"
#include "flightcontrols/FlightControlSystemOut.h"
#include "flightcontrols/PitchLaws.h"
#include "flightcontrols/RollYawLaws.h"
#include "flightcontrols/StabCLaw.h"
#include "flightcontrols_shared/AlphaSpeeds.h"

// What the mode timers and weights read each step; deg, m, s.
struct ElacSecModeInputs {
    bool onGround = true;
    bool below50Ft = true;
    bool gearDown = true;
    bool autopilotEngaged = false;
    double pitch = 0.0;
    double command = 0.0; // the last pitch command, deg, for the monitor
    double upperTravel = 30.0;
    double lowerTravel = -17.0;
    double dt = 0.0;
};

// What the pitch command reads each step; deg, deg/s, m/s, m, s.
struct ElacSecPitchInputs {
    double stick = 0.0;
    double deadBand = 0.0;
    double dt = 0.0;
    double highSpeedBias = 0.0;
    double cas = 0.0;
    double pitch = 0.0;
    double pitchRate = 0.0;
    double roll = 0.0;
    double yawRate = 0.0;
    double radioAltitude = 0.0;
    bool dualFailure = false;
    double autopilotGains[2] = {};
    double autopilotPitch = 0.0;
};

// Weights in use and each law's output, for the debug pages.
struct LawWeightRecord {
    double ground = 0.0;
    double flare = 0.0;
    double flight = 0.0;
    double autopilot = 0.0;
    double directOutput = 0.0;
    double flareOutput = 0.0;
    double lawOutput = 0.0; // normal or alternate
    double autopilotOutput = 0.0;
};

// A computer's power hold and start-up: after power and its push-button it
// is passive, then resetting, then reconfigures and computes. The spoiler
// computers hold power for less and start sooner.
class ElacSecStartUp {
public:
    enum Action { kPassivate, kCompute };

    explicit ElacSecStartUp(bool spoilerComputer);

    // primary and secondary: the two power bytes; fault: injected.
    Action Step(bool primary, bool secondary, bool fault, bool pushButtonOn, double dt);
    // The reconfiguration's result (2 operative, 4 failed) after kCompute.
    void SetReconfigured(int result);

    bool IsPowered() const { return m_holdTimer > 0.0; }
    int GetState() const { return m_state; }
    int GetStatus() const { return m_status; }
    double GetTimer() const { return m_timer; }

private:
    bool m_spoilerComputer;
    double m_holdTimer = -2.0; // s
    double m_timer = 0.0;      // s since power and push-button
    int m_state = 3;
    int m_status = kFccNotPowered;
};

class CElacSec : public BaseFcc {
public:
    CElacSec();

    void Reset() override;

    void SetComputerNumber(int number) { m_computerNumber = number; }
    int GetComputerNumber() const { return m_computerNumber; }
    void SetStickDeadBands(double pitch, double roll);
    // The pitch law the modes and the command follow: 0 direct, 1 alternate, 2 normal.
    void SetPitchLawCode(int law) { m_pitchLawCode = law; }
    int GetPitchLawCode() const { return m_pitchLawCode; }

    void UpdateModes(const ElacSecModeInputs& in);
    // The elevator command, deg, negative nose-up.
    double ComputePitchCommand(const ElacSecPitchInputs& in);

    // The step's laws from the health of the units, hydraulics and other
    // computers (read from the block); returns 2 operative or 4 failed.
    int Reconfigure(bool fault);
    void SetAircraftType(int type) { m_alphaSpeeds.SetAircraftType(type); }
    // The characteristic speeds of the law in use; keeps the stall speed.
    void UpdateAlphaSpeeds();
    double GetCurrentStallSpeed() const { return m_alphaSpeeds.GetCurrentStallSpeed(); }
    const AlphaSpeedRecord& GetAlphaSpeedRecord() const { return m_alphaRecord; }
    double ComputeHighSpeedBias();
    // Automatic pitch trim into this computer's stabiliser-trim entry, with
    // the two trim inhibits.
    void ComputeStabiliserCommand(double dt);
    // A negative group takes the computer off the stabiliser.
    void SetStabiliserChannel(int group, int index);
    bool DrivesStabiliser() const { return m_stabiliserGroup >= 0; }
    // Slow and not near the ground: the bank limit comes down to 45 degrees.
    bool BankLimitReduced() const;
    bool GetReason(int n) const { return m_reasons[n]; }
    bool GetDualFailureReason() const { return m_reasons[0]; }
    // The alpha-protection limit of the normal law's last step.
    double GetAlphaProtectionLimit() const { return m_pitchNormal.GetLastLimit(); }
    double GetRollCommand() const { return m_rollCommand; }
    double GetYawCommand() const { return m_yawCommand; }
    const StabCLaw& GetStabiliserLaw() const { return m_stabiliser; }
    const A320_PitchNormal& GetPitchNormalLaw() const { return m_pitchNormal; }
    const A320_PitchNormal& GetFlareLaw() const { return m_flare; }
    double GetAutopilotRollIntegral() const { return m_rollDirect.GetAutopilotIntegral(); }

    // Drops the laws back onto the attitudes and clears the commands; the
    // modes restart from the ground or from flight by the main gears.
    void Passivate(bool bothMainGearsOnGround);
    void SetFault(bool bothMainGearsOnGround)
    {
        Passivate(bothMainGearsOnGround);
        m_injectedFault = true;
    }
    void ClearFault() { m_injectedFault = false; }
    bool HasInjectedFault() const { return m_injectedFault; }
    double GetPitchCommand() const { return m_pitchCommand; }

    void SetPitchServoMode(int index, bool available, bool engaged);
    void SetRollServoMode(int index, bool available, bool engaged);
    int GetPitchServoMode(int index) const { return m_pitchServoMode[index & 1]; }
    int GetRollServoMode(int index) const { return m_rollServoMode[index & 1]; }
    bool GetProtectionActive() const;

    int GetPitchMode() const { return m_modes.mode; }
    const PitchModeState& GetModeState() const { return m_modes; }
    const PitchMonitor& GetMonitor() const { return m_monitor; }
    const LawWeightRecord& GetLawWeights() const { return m_lawWeights; }
    const ModeWeights& GetModeWeights(bool normal) const { return normal ? m_normalWeights : m_alternateWeights; }
    double GetAirTime() const { return m_airTime; }
    double GetGroundTime() const { return m_groundTime; }
    double GetPitchReference() const { return m_pitchReference; }
    double GetSecondAirTimer() const { return m_secondAirTimer; }
    double GetSecondGroundTimer() const { return m_secondGroundTimer; }
    CElacSecAlphaSpeeds& AlphaSpeeds() { return m_alphaSpeeds; }

protected:
    // The step's mode and pitch-command inputs from the computer's own reads.
    ElacSecModeInputs ModeInputs() const;
    ElacSecPitchInputs PitchInputs();
    RollInput RollInputs() const;
    // The airspeed trend to every pitch law.
    void HandTrendToLaws();
    // This computer's stabiliser-trim entry, or null.
    ValidCommand* StabiliserEntry() const;
    void ClearStabiliserEntry();

    A320_PitchNormal m_pitchNormal;
    A320_PitchAlternate m_pitchAlternate;
    A320_PitchDirect m_pitchDirect;
    A320_PitchNormal m_flare;
    A320_PitchDirect m_autopilotPitch;
    StabCLaw m_stabiliser;
    A320_AileronNormal m_rollNormal;
    A320_RollAlternate m_rollDirect;
    CElacSecAlphaSpeeds m_alphaSpeeds;
    AlphaSpeedRecord m_alphaRecord;

    int m_computerNumber = 99;
    int m_pitchLawCode = 2;
    int m_pitchServoMode[2] = {8, 8};
    int m_rollServoMode[2] = {8, 8};
    PitchModeState m_modes;
    double m_airTime = 0.0;
    double m_groundTime = 0.0;
    double m_pitchReference = 0.0;
    LawWeightRecord m_lawWeights;
    ModeWeights m_normalWeights;
    ModeWeights m_alternateWeights;
    double m_autopilotWeight = 0.0;
    double m_secondAirTimer = 0.0;
    double m_secondGroundTimer = 0.0;
    PitchMonitor m_monitor;
    bool m_injectedFault = false;
    bool m_reasons[5] = {}; // dual failure, degraded, no FAC, no inertial data, direct
    HighSpeedBias m_highSpeedBias;
    int m_stabiliserGroup = -1;
    int m_stabiliserIndex = 0;
    int m_computerState = 4; // 2 engaged, 3 unpowered or failed, 4 resetting, 5 off
};
