// The display system's equipment model: the three display management
// computers and six display units, their power and data validity, published
// in the header of every display output record each step.
#pragma once

#include <cstdint>
#include <memory>

#include "displays/ecam_data/EcamData.h"
#include "displays/nd/HsiData.h"
#include "displays/pfd/PfdData.h"
#include "foundation/DataScreenPage.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/SimModel.h"

class InopSystem;

// Panel inputs of the display system that no model of the trainer writes and
// that have no place in the shared block yet: held by the model, in the
// trainer's start-up state (PFDs and NDs switched on, selectors normal, no
// malfunctions) unless a caller changes them.
struct DisplayPanelInputs {
    uint8_t captainSwitches[5] = {0, 1, 1, 0, 0};      // byte 1 PFD, byte 2 ND
    uint8_t firstOfficerSwitches[5] = {0, 1, 1, 0, 0}; // the same for the first officer
    uint8_t ecamPanel[9] = {};                         // byte 7 upper, byte 8 lower screen
    int32_t attHdgSelector = 0;                        // 7 captain on 3, 1 first officer on 3
    int32_t airDataSelector = 0;
    int32_t eisDmcSelector = 0;
    uint8_t ecamDmcSelector = 0;     // wide-body
    uint8_t eisSelector[2] = {0, 0}; // wide-body, per side
    int32_t malfunctions[9] = {};    // PFD L, PFD R, ND L, ND R, E/WD, SD, DMC L, DMC R, DMC C
};

class DisplaySystem : public SimModel {
public:
    enum Dmc { kDmcL = 0, kDmcR = 1, kDmcC = 2 };
    enum Malfunction { kMalfPfdL, kMalfPfdR, kMalfNdL, kMalfNdR, kMalfEwd, kMalfSd, kMalfDmcL, kMalfDmcR, kMalfDmcC };

    explicit DisplaySystem(SimBlock* sim);
    ~DisplaySystem() override;

    // 10, 12, 13 and 14 set up the A320; any other type the wide-body logic.
    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    bool IsA320() const { return m_isA320; }

    DisplayPanelInputs& Panels() { return m_panels; }

    bool IsDmcValid(Dmc d) const { return m_dmcValid[d]; }
    double GetDmcTimer(Dmc d) const { return m_dmcTimer[d]; }
    uint8_t GetScreensOn() const { return m_screensOn; }
    CPfdData& GetPfdData(int side) { return *m_pfdData[side == 1 ? 1 : 0]; }
    CHsiData& GetHsiData(int side) { return *m_hsiData[side == 1 ? 1 : 0]; }
    // The E/WD, SD and standby-instrument data (absent without a block).
    EcamData* GetEcamData() { return m_ecam.get(); }

protected:
    void Update(double dt) override;

private:
    void UpdatePowerAndValidity();
    void WriteDebugPage();

    bool m_allGearsOnGround = false;
    bool m_isA320 = false;
    int m_aircraftType = 8;
    double m_weightUnitFactor = 1.0;
    int m_stepCounter = 0;
    DisplayPanelInputs m_panels;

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
