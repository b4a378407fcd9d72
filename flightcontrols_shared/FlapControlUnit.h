// The generic flap and slat control unit: two control computers that drive
// the flaps and slats to the lever's angles, with load relief, slat alpha
// lock, bus signals and inoperative entries. The aircraft systems' flap
// system derives from it.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/InitMessage.h"
#include "foundation/InopSystem.h"
#include "foundation/Remember.h"

class ZelkP0001_02_FlapControlUnit {
public:
    explicit ZelkP0001_02_FlapControlUnit(SimBlock* sim);
    virtual ~ZelkP0001_02_FlapControlUnit();
    ZelkP0001_02_FlapControlUnit(const ZelkP0001_02_FlapControlUnit&) = delete;
    ZelkP0001_02_FlapControlUnit& operator=(const ZelkP0001_02_FlapControlUnit&) = delete;

    virtual void SetTargets();
    // The targets of the selected position, with the flap angle a type gives position 1.
    void SetTargetsWith(double firstPositionFlap);
    virtual void MoveFlaps(double dt);
    virtual void MoveSlats(double dt);
    virtual double SlatRate(double meanSlat);
    virtual double FlapRate(double meanFlap);
    virtual void SetDefaults();
    virtual void ReadAlphaLock(double airspeed, double alphaDeg);
    virtual void UpdateLowSpeedTimer();
    virtual void UpdateInopEntries();
    virtual void AddFlapsInop(double flapPosition, int key);
    virtual void AddSlatsInop(int key);

    void Update(double dt);
    void SetUpArincBus();
    void OutputOnBus(bool status, int unit);
    void OutputPositions();
    // The same, with a type's own full-travel angles.
    void OutputPositionsWithin(double flapMaximum, double slatMaximum);
    // The common end of a step: targets, alpha lock and outputs, then the
    // powered surfaces move and are published within the full-travel angles.
    void TargetAndMove(double dt, double flapMaximum, double slatMaximum);
    // Runs after the outputs of a step, before the surfaces move.
    virtual void OnOutputsWritten() {}
    int ReadLever() const;
    bool IsOverspeed(int position);
    int NextLowerPosition(int position) const;
    int ApplyLoadRelief(int lever);
    int GetStateCode(int selection) const;
    const char* GetLeverText();
    void OutputStatusBits();
    void OutputTargets();
    void RestorePositions();
    void UpdatePower();
    void UseSimAirspeed() { m_useSimAirspeed = true; }

    double GetFlapPosition(int i) const { return m_flapPosition[i]; }
    double GetSlatPosition(int i) const { return m_slatPosition[i]; }
    double GetFlapTarget() const { return m_flapTarget; }
    double GetSlatTarget() const { return m_slatTarget; }
    double GetCurrentFlapRate() const { return m_currentFlapRate; }
    double GetCurrentSlatRate() const { return m_currentSlatRate; }
    double GetPowerFactor() const { return m_powerFactor; }
    int GetSelectedPosition() const { return m_selectedPosition; }
    bool IsLoadReliefActive() const { return m_loadReliefActive; }
    bool IsLowSpeed() const { return m_lowSpeed; }
    bool IsMoving() const { return m_moving; }
    bool IsSlatAlphaLockActive() const { return m_slatAlphaLockActive; }

protected:
    struct PositionAngles {
        double flap;
        double slat;
        double limitSpeed; // m/s
    };

    char m_leverText[20] = {};
    int m_leverStateCode = 0;
    PositionAngles m_positions[4] = {};
    double m_flapRateBase = 3.9;
    double m_deadBand = 0.2;
    double m_slatRateBase = 2.5;
    double m_secondBand = 0.2;
    bool m_sfcc1Operative = false;
    bool m_sfcc1Failure = false;
    bool m_sfcc2Operative = false;
    bool m_powered = false;
    bool m_flapsLocked = false;
    bool m_slatsLocked = false;
    bool m_flapLockFailure = false;
    bool m_slatLockFailure = false;
    bool m_slatFault = false;
    double m_angleOfAttack = 0.0; // deg
    bool m_slatAlphaLockActive = false;
    bool m_slatAlphaLockInput = false;
    double m_dt = 0.0;
    double m_flapTarget = 0.0;
    double m_slatTarget = 0.0;
    double m_flapPosition[2] = {-1.0, -1.0};
    double m_slatPosition[2] = {-1.0, -1.0};
    double m_currentDeadBand = 0.2;
    double m_currentFlapRate = 3.9;
    double m_currentSlatRate = 2.5;
    double m_meanSlat = 0.0;
    int m_previousSelected = 0;
    bool m_constructing = false;
    bool m_changePending = false;
    bool m_moving = false;
    bool m_flapHydraulics = false;
    bool m_slatHydraulics = false;
    bool m_loadReliefActive = false;
    bool m_useSimAirspeed = false;
    int m_selectedPosition = 0;
    int m_afterLoadRelief = 0;
    double m_powerFactor = 0.0;
    double m_lowSpeedTimer = 0.0;
    bool m_lowSpeed = false;
    double m_airspeed = 0.0; // m/s calibrated
    Zelk_Remember m_leverLatch;
    SimBlock* m_sim;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    std::unique_ptr<InopSystem> m_inop;
    ZelkP0001_02_ElectricalInterface m_power[2];
};
