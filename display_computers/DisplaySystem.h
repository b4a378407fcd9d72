// The display system's equipment model: the three display management
// computers and six display units, their power and data validity, published
// in the header of every display output record each step.
#pragma once

#include <cstdint>
#include <memory>

#include "display_computers/ecam/EcamData.h"
#include "display_computers/nd/HsiData.h"
#include "display_computers/pfd/PfdData.h"
#include "foundation/DataScreenPage.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "simdata/DisplayFields.h"

class InopSystem;

class DisplaySystem : public SimModel {
public:
    enum Dmc { kDmcL = 0, kDmcR = 1, kDmcC = 2 };
    enum Malfunction { kMalfPfdL, kMalfPfdR, kMalfNdL, kMalfNdR, kMalfEwd, kMalfSd, kMalfDmcL, kMalfDmcR, kMalfDmcC };

    explicit DisplaySystem(SimBlock* sim);
    ~DisplaySystem() override;

    // The display panels as the trainer's start-up leaves them: both pilots'
    // PFDs and NDs switched on and the A320 ECAM control panel powered.
    static void SetUpPanels(SimBlock& sim);

    // 10, 12, 13 and 14 set up the A320; any other type the wide-body logic.
    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    bool IsA320() const { return m_isA320; }

    bool IsDmcValid(Dmc d) const { return m_dmcValid[d]; }
    double GetDmcTimer(Dmc d) const { return m_dmcTimer[d]; }
    uint8_t GetScreensOn() const { return m_screensOn; }
    // True for 45 s of the simulated clock after the FCU heading moved while
    // the lateral guidance is managed.
    bool IsFcuChangeWindowOpen() const { return m_fcuChangeWindow; }
    CPfdData& GetPfdData(int side) { return *m_pfdData[side == 1 ? 1 : 0]; }
    CHsiData& GetHsiData(int side) { return *m_hsiData[side == 1 ? 1 : 0]; }
    // The E/WD, SD and standby-instrument data (absent without a block).
    EcamData* GetEcamData() { return m_ecam.get(); }

protected:
    void Update(double dt) override;

private:
    void UpdateFcuChangeWindow();
    void UpdatePowerAndValidity();
    void UpdateWarningLatches();
    void WriteDebugPage();
    void WriteTcasTargetPage(int target);
    // The panel group of the aircraft set: the switches, selectors and malfunctions.
    const DisplaySwitchRecord& Switches(int side) const;
    bool EcamPanelByte(int byte) const;
    int32_t AttHdgSelector() const;
    int32_t AirDataSelector() const;

    bool m_allGearsOnGround = false;
    bool m_isA320 = false;
    int m_aircraftType = 8;
    double m_weightUnitFactor = 1.0;
    int m_stepCounter = 0;
    double m_fcuHeadingPrevious = 0.0;
    int32_t m_fcuChangeWindowEnd = 0; // s of the simulated clock
    bool m_fcuChangeWindow = false;
    Zelk_Remember m_groundEnginesOff;

    bool m_dmcValid[3] = {};
    double m_dmcTimer[3] = {};
    bool m_dmcPowered[3] = {};
    double m_stepTime = 0.0;
    // PFD L, PFD R, ND L, ND R, E/WD, SD
    bool m_screenPowered[6] = {};
    uint8_t m_screensOn = 0;
    int m_supply[3] = {};
    int m_supplyPrevious[3] = {};

    ZelkP0001_02_ElectricalInterface m_dmcPower[3];
    ZelkP0001_02_ElectricalInterface m_screenPower[6];
    std::unique_ptr<CPfdData> m_pfdData[2];
    std::unique_ptr<CHsiData> m_hsiData[2];
    std::unique_ptr<InopSystem> m_inop;
    std::unique_ptr<EcamData> m_ecam;
};
