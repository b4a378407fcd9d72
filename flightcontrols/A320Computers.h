// The A320's flight-control computers: the elevator-aileron (ELAC) and
// spoiler-elevator (SEC) computers, the flight-augmentation computers (FAC)
// and the data concentrators (FCDC) that publish the flight-control page.
#pragma once

#include "flightcontrols/CElacSec.h"
#include "flightcontrols/ServoJack.h"
#include "flightcontrols/SpoilerLogic.h"
#include "flightcontrols_shared/GreenDot.h"

class RudderSys;

// What the ELACs and SECs share: the power hold and start-up, then either the
// computing step or the passive state.
class A320ElacSecShell : public CElacSec {
public:
    explicit A320ElacSecShell(bool isSec) : m_startUp{isSec} {}

    // 2 engaged, 3 unpowered or failed, 4 resetting or faulted, 5 off.
    int GetState() const { return m_startUp.GetState(); }
    void Update(const FccInputRecord& in, double dt);
    virtual void Passivate() = 0;
    virtual void SetServosOff() = 0;

protected:
    virtual void Compute() = 0;

    ElacSecStartUp m_startUp;
};

class A320_Elac : public A320ElacSecShell {
public:
    A320_Elac();

    bool IsOff() override { return m_startUp.GetState() == 5; }
    // Which of the ELACs' order entries this one writes.
    void SetSide(int side) { m_orderSide = side < 0 ? 0 : (side > 1 ? 1 : side); }
    void SelectStabiliserActuator(int group, int index) { SetStabiliserChannel(group, index); }
    void Passivate() override;
    void SetServosOff() override;
    ServoChannelRecord* GetPitchChannel(int index) { return &m_pitchChannels[Clamp01(index)]; }
    ServoChannelRecord* GetRollChannel(int index) { return &m_rollChannels[Clamp01(index)]; }
    double GetYawDamperGain() const { return m_yawDamperGain; }

private:
    static int Clamp01(int i) { return i < 0 ? 0 : (i > 1 ? 1 : i); }
    void Compute() override;
    double RollSelection();

    double m_yawDamperGain = 0.0;
    ServoChannelRecord m_pitchChannels[2];
    ServoChannelRecord m_rollChannels[2];
    int m_orderSide = 0;
    YawControl m_yaw;
};

class A320_Sec : public A320ElacSecShell {
public:
    A320_Sec();

    bool IsOff() override { return m_startUp.GetState() == 5 && m_active; }
    void SelectStabiliserActuator(int group, int index) { SetStabiliserChannel(group, index); }

    void Passivate() override;
    void SetServosOff() override;
    // Marks a spoiler channel as a left-wing spoiler.
    void AssignSpoiler(int index) { m_spoilerChannels[Slot(index)].assigned = true; }
    // The channel's gain (the spoiler's travel) and spoiler number 0..4.
    void SetSpoiler(int index, double gain, int spoiler);
    ServoChannelRecord* GetPitchChannel(int index) { return &m_pitchChannels[index < 0 ? 0 : (index > 1 ? 1 : index)]; }
    ServoChannelRecord* GetSpoilerChannel(int index) { return &m_spoilerChannels[Slot(index)]; }
    bool GetGroundSpoilerArmed() const { return m_spoilers.GetGroundSpoilerArmed(); }
    bool GetSpeedBrakeExtended() const { return m_spoilers.GetSpeedBrakeExtended(); }
    const SpoilerLogic& GetSpoilerLogic() const { return m_spoilers; }

private:
    static int Slot(int i) { return i < 0 ? 0 : (i > 3 ? 3 : i); }
    void Compute() override;
    double RollSelection();
    void UpdateSpoilerCommands();

    ServoChannelRecord m_pitchChannels[2];
    ServoChannelRecord m_spoilerChannels[5];
    SpoilerLogic m_spoilers;
};

// What the FAC's low-energy warning weighs.
struct LowEnergyRecord {
    bool available = false;
    bool slowing = false;
    bool lowFlightPath = false;
    bool lowStick = false;
    bool inhibited = false;
    bool triggered = false;
    double commandMargin = 0.0;
};

class A320_Fac : public BaseFcc {
public:
    A320_Fac();

    void Reset() override
    {
        ResetAirspeedTrend();
        m_selfTestFault = false;
    }
    void SetRudderSystem(RudderSys* rudder) { m_rudder = rudder; }
    // The other computer, whose green dot serves this one on the same inputs.
    void SetPeer(const A320_Fac* other) { m_peer = other; }
    void Update(const FccInputRecord& in, double dt);

    bool IsFaulty() const { return m_selfTestFault || m_powerUpTimer < kPowerUpTime; }
    bool IsHealthy() const { return m_active && !IsFaulty(); }
    bool IsPrimaryPowered() const { return m_primaryPower; }
    double GetSideslip() const { return m_sideslip; }
    double GetGreenDot() const { return m_greenDotSpeed; }
    bool IsLowEnergy() const { return m_lowEnergy.triggered; }
    const LowEnergyRecord& GetLowEnergyRecord() const { return m_lowEnergy; }
    // Weight and altitude terms, lower bound, weight, altitude, green dot.
    void GetGreenDotDebug(double (&out)[6]) { m_greenDot.GetDebugRecord(out); }
    // A margin that is not valid reads as one below the warning threshold.
    void SetCommandMargin(double value, bool valid);
    // The rudder's page data while active; the last FAC marks it invalid.
    bool PublishRudderData(bool last);

    // The rudder travel limit (deg) of an aircraft type at a speed (kt).
    static double TravelLimit(int aircraftType, double knots, double minimum, double maximum);
    // The trim text: "L2.5", "R2.5", or " 00.0" under a tenth.
    static void FormatTrimText(double position, char (&text)[6]);

    static constexpr double kPowerUpTime = 4.0; // s

private:
    double RudderTrimCommand() const;
    void UpdateEngineOut();
    void UpdateGreenDot();
    void UpdateLowEnergy();

    GreenDot m_greenDot;
    const A320_Fac* m_peer = nullptr;
    RudderSys* m_rudder = nullptr;
    bool m_primaryPower = false;
    bool m_secondaryPower = false;
    bool m_selfTestFault = false;
    double m_greenDotSpeed = -1.0; // m/s
    double m_trimPosition = 0.0;   // deg
    double m_yawDamperPosition = 0.0;
    LowEnergyRecord m_lowEnergy;
    // The trim text of the last position formatted: the trim rests for long
    // spells, and the text is written every step.
    struct {
        bool valid = false;
        double position = 0.0;
        char text[6] = {};
    } m_trimText;
};

class A320_Fcdc : public BaseFcc {
public:
    bool IsPowerOn() const { return m_active; }
    void SetElac(int index, CElacSec* elac) { m_elacs[index < 0 ? 0 : (index > 1 ? 1 : index)] = elac; }
    void SetSec(int index, CElacSec* sec) { m_secs[index < 0 ? 0 : (index > 2 ? 2 : index)] = sec; }
    void Update();

private:
    void Publish();
    void PublishSpeeds();

    CElacSec* m_elacs[2] = {};
    CElacSec* m_secs[3] = {};
    bool m_fault = false;
};
