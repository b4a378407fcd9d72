// The autothrust: arms and engages from the thrust levers and the FCU push-button, holds the selected speed or
// Mach or gives a thrust mode by commanding a rate of movement of both thrust levers, and shows its modes in
// column 1 of the flight mode annunciators.
#pragma once

#include <memory>

#include "autoflight/ApBase.h"
#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/InitMessage.h"
#include "foundation/InopSystem.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "simdata/AutoflightFields.h"

// Engagement states.
enum AtState : int {
    AT_POWER_UP = 1,
    AT_NOT_ON = 2,
    AT_ARMED = 3,
    AT_ENGAGED = 4,
    AT_TOGA_LOCK = 5,
    AT_ALPHA_FLOOR = 6
};
// Autothrust modes; the first that applies wins.
enum AtModeCode : int {
    ATM_NONE = 0,
    ATM_SPEED = 1,
    ATM_MACH = 2,
    ATM_TO = 3,
    ATM_MCT = 4,
    ATM_FLEX = 5,
    ATM_CL = 6,
    ATM_ARMED = 7,
    ATM_NOT_ENGAGED = 8,
    ATM_TOGA_LK = 9,
    ATM_A_LOCKOUT = 10,
    ATM_IDLE = 11,
    ATM_THRUST_LOCK = 12,
    ATM_A_FLOOR = 13
};
// Lever detents.
enum AtDetent : int { DET_MAX_REV = 0, DET_REV_IDLE = 1, DET_IDLE = 2, DET_ACTIVE = 3, DET_MCT = 4, DET_TOGA = 5 };

// What the autothrust parts share; speeds in m/s.
struct AtData {
    bool speedTargetValid = false;
    bool fcuPress = false;
    double fcuSpeedMetresPerSecond = 0.0;
    double fcuMach = 0.0;
    double mach = 0.0;
    bool machValid = false;
    double cas = 0.0;
    bool casValid = false;
    bool accelValid = false;
    double altitude = 0.0;
    bool altitudeValid = false;
    double pitch = 0.0;
    double radioAltitude = 0.0;
    bool radioAltitudeValid = false;
    double n1[2] = {0.0, 0.0};
    bool n1Valid[2] = {false, false};
    double lever[2] = {0.0, 0.0};
    // Where the autothrust has driven the levers (the thrust it commands), and
    // where they were when the low-N1 boost last began (-1: none recent).
    double thrustPosition = 0.0;
    double boostStart = -1.0;
    double boostAge = 0.0; // s since the boost last drove the levers
    int detent[2] = {DET_IDLE, DET_IDLE};
    bool onGround = false;
    bool bothRunning = false;
    bool oneRunning = false;
    bool noneRunning = true;
    bool running[2] = {false, false};
    bool climbRequest = false;
    bool idleRequest = false;
    bool alphaFloor = false;
    bool airDataValid = false;
    bool engineFault = false;
    bool notInhibited = true;
    bool beforeThrustReduction = false;
    bool apEngaged = false;
    int flexTemperature = 100;
    double vmax = 0.0;
    double vls = 0.0;
    double mmo = 0.0;
    double selectedCas = 0.0;
    bool disconnectSwitch = false;

    bool manualDisable = false;
    bool on = false;
    bool active = false;
    bool active2 = false;
    bool armed = false;
    double switchHoldTime = 0.0;
    bool leverInActiveRange = false;
    bool enginesNotRunning = true;
    bool leverAtToga = false;
    bool leverAtMct = false;
    double speedCommand = 0.0;
    double thrustCommand = 0.0;
    double lockRate = 0.0;
    double n1DampingGain = 0.0;
    int mode = ATM_NONE;
    int reason = 0;
    int state = AT_POWER_UP;
    int previousState = AT_POWER_UP;
    double modeChangeTime = 0.0;
    double dt = 0.0;
    double command = 0.0;
    double poweredTime = 0.0;
    bool blink = false;
    bool a320 = false;
    bool a330 = false;
    bool otherFamily = false;
};

// The base of the autothrust parts: the shared data, the block and the message line.
class AtBase {
public:
    virtual ~AtBase() = default;
    void Bind(AtData* data, SimBlock* sim = nullptr)
    {
        m_data = data;
        m_sim = sim;
    }
    static void SetMessageSink(const ApMessageSink* sink) { s_sink = sink; }
    // Formats a message into the trainer's message line; nothing without one.
    static void Message(const char* format, ...) KESTRO_PRINTF(1, 2);

protected:
    AtData* m_data = nullptr;
    SimBlock* m_sim = nullptr;
    static const ApMessageSink* s_sink;
};

class AtEngagement : public AtBase {
public:
    void Update();
    void SetState(int state) { m_data->state = state; }
    bool IsEngageable() const { return m_engageable; }
    void ClearManualDisable()
    {
        m_data->manualDisable = false;
        m_data->switchHoldTime = 0.0;
    }
    // Off, as the autothrust comes up at a fresh start.
    void StartAfresh();

private:
    bool IsAvailable();
    bool CanArm(bool press);
    bool LeversInActiveRange() const;
    bool m_engageable = true;
    bool m_previousIdle = false;
    Zelk_Remember m_pressLatch;
};

class AtMode : public AtBase {
public:
    int SelectMode();
    bool IdleCondition();
    bool ThrustCondition();
    void UpdateConditions();
    // No mode held from before: no thrust lock, TOGA lock or alpha floor left.
    void StartAfresh();

private:
    Zelk_Remember m_activeLatch;
    double m_lockedLeverSum = 0.0;
    double m_alphaFloorTime = 0.0;
    bool m_lowSpeedLatch = false;
    bool m_overspeedLatch = false;
    bool m_bothRunning = false;
};

class AtSpd : public AtBase {
public:
    void SpeedLawA320() { Law(true); }
    void SpeedLaw() { Law(false); }
    void Reset();
    double SpeedError();
    double MachError();
    const double* DebugRecord() const { return m_debug; }

private:
    void Law(bool a320);
    double N1Input() const;
    EngineeringFilter m_casWashout{2, 1.0, 1.0};
    EngineeringFilter m_pitchWashout{2, 1.0, 1.0};
    EngineeringFilter m_n1Washout{2, 1.0, 1.0};
    // The engines' N1 on the bus is their display-filtered N1, (s+1)/(3s+1)
    // of the N1 that makes the thrust: at the speed loop's period of some 9 s
    // it carries half the swing, 0.8 s late, so the N1 damping acted at half
    // its gain and the speed hunted where the thrust changes most per % N1,
    // low and slow in FULL. (3s+1)/(s+1) gives the damping the thrust's N1
    // back; steady, it is the bus's.
    EngineeringFilter m_thrustN1{1, 3.0, 1.0};
    double m_machGain = 200.0;
    double m_debug[7] = {}; // TGT, CAS/MACH, ERR, DMP, N1 DMP, FWD, CMD
};

class AtN1 : public AtBase {
public:
    void ThrustRate() { m_data->thrustCommand = 2.0; }
    void IdleRate() { m_data->thrustCommand = -1.5; }
    void LockRate() { m_data->thrustCommand = m_data->lockRate; }
};

class AtInterface : public AtBase {
public:
    void Initialise();
    void SetAircraftType(int type);
    bool UsesPowerFlags() const { return m_powerFlags; }
    bool IsPowered() const;
    void ReadInputs();
    void WriteOutputs();
    static int ComputeDetent(double lever);
    double LeverRateLimit() const { return m_rateLimit; }
    // The engagement as it now stands on the FCU light and the FMA at once,
    // with no A/THR OFF memory or box left from before.
    void StartAfresh();

private:
    void ReadFcu();
    void ReadEngines();
    void WriteFma();
    void WriteModeCell(FmaCell cells[3]);
    void WriteEngagementCell();
    void WriteLeverMessages(FmaCell cells[3]);
    void UpdateAthrOffFlag();
    void UpdateTakeOffHold();

    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus4;
    bool m_selectionA320 = true;
    double m_vmo = 0.0;
    double m_mmo = 0.0;
    double m_rateLimit = 0.0;
    bool m_powerFlags = false;
    uint8_t m_samples[4] = {};
    Zelk_Remember m_pressLatch;
    int m_pressCount = 0;
    Zelk_Remember m_onLatch;
    double m_boxTime = 0.0;
    bool m_lvrClbArmed = false;
    bool m_lvrClbShown = false;
    bool m_previousOn = false;
    Zelk_Remember m_switchLatch;
    double m_athrOffTime = 0.0;
};

class CAts : public SimModel {
public:
    explicit CAts(SimBlock* sim);
    ~CAts() override;

    void SetAircraftType(int type) { m_interface.SetAircraftType(type); }
    void SetMessageSink(const ApMessageSink& sink);
    void SetMessageText(char* text, bool* newMessage = nullptr) { SetMessageSink(ApMessageSink{text, newMessage}); }
    char* GetMessageText() const { return m_sink.text; }
    bool IsPowered() const;
    // Registers the parts' version idents once per run (the constructor calls it).
    void ReportVersions();
    const AtData& Data() const { return m_data; }
    AtData& Data() { return m_data; }
    const AtEngagement& Engagement() const { return m_engagement; }
    // Placed on the ground, the autothrust is off as at a fresh start: the
    // FCU light dark and nothing on the FMA, whatever a take-off left armed
    // or engaged; in the air it stays as it is.
    void StartAfresh(bool onGround);
    // The thrust levers' detents as the levers stand now, published before
    // this model's next step: levers set back to idle by a reset leave no
    // take-off detent for the autopilot to engage its take-off mode on.
    void PublishLeverDetents();

protected:
    void Update(double dt) override;

private:
    void ApplyEngineGains();
    void ShowDebugPage();
    void LogDetentChange();

    AtData m_data;
    AtInterface m_interface;
    AtEngagement m_engagement;
    AtMode m_mode;
    AtSpd m_spd;
    AtN1 m_n1;
    ApMessageSink m_sink;
    std::unique_ptr<InopSystem> m_inop;
    int m_engineType = -1;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    Zelk_Remember m_detentLatch;
    Zelk_Remember m_modeLatch;
};
