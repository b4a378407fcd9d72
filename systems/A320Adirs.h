// The A320 ADIRS as the cockpit sees it: the power of the three inertial
// reference units with their back-up timers, the state each IR presents, the
// mode selectors, the ALIGN and ON BAT lights and the present-position
// keyboard of the CDU. Owns and steps the inertial reference system.
#pragma once

#include <memory>

#include "foundation/DataScreenPage.h"
#include "foundation/SimModel.h"
#include "systems/Irs.h"

// The ADIRS panel as this model reads it from the block each step.
struct AdirsPanelState {
    char entry[17] = {};       // keyboard entry, zero-terminated
    bool enterPressed = false; // ENT key
    bool inhibit = false;      // ENT and CLR lights stay off
    int modeSelector[3] = {};  // 0 NAV, 1 ATT, 7 OFF
    int displaySelector = 0;   // 0 WIND, 1 HDG, 2 STS, 5 TEST, 6 TK/GS, 7 PPOS
    int systemSelector = 7;    // 7 IR 1, 1 IR 2, 0 IR 3
};

// The ADIRS panel's lights.
struct AdirsLights {
    bool align[3] = {};
    bool fault[3] = {}; // written by nothing in this trainer
    bool onBat = false;
    bool ent = false;
    bool clr = false;
    bool test = false;
};

// A present-position entry "N4807.5E01133.4". Only a fully valid N/S entry
// passes; a valid latitude is kept in *latitude even when the longitude fails.
bool ParsePositionEntry(const char* text, double* latitude, double* longitude);

// What the CDU line shows for the IR chosen by the system selector.
struct CduInputs {
    bool powered = false;
    int selector = 0;       // display selector
    int iruState = 0;       // 0 off, 1 navigation, 2 alignment, 3 self test
    int remainingAlign = 0; // s
    bool needsPosition = false;
    double heading = 0.0;                        // degrees
    double windDirection = 0.0, windSpeed = 0.0; // degrees, knots
    bool trackAvailable = false;
    double track = 0.0, groundSpeed = 0.0; // degrees, m/s
    bool positionAvailable = false;
    double latitude = 0.0, longitude = 0.0;
};

// The 16-character CDU line for the inputs; false (line unchanged) for the
// selector positions that show nothing new.
bool FormatCduLine(const CduInputs& in, char (&line)[17]);

class CA320Adirs : public SimModel {
public:
    explicit CA320Adirs(SimBlock* sim);
    ~CA320Adirs() override;

    const AdirsPanelState& Panel() const { return m_panel; }
    const AdirsLights& Lights() const { return m_lights; }
    ZelkP0001_02_Irs& Irs() { return *m_irs; }
    bool IsIrPowered(int i) const { return i >= 0 && i < 3 && m_irPowered[i]; }
    bool IsOnBatteries() const { return m_onBatteries; }
    const char* GetCduLine() const { return m_cduLine; }
    double GetPowerTimer(int i) const
    {
        return i == 0 ? m_leftPowerTimer : i == 1 ? m_rightPowerTimer : m_centrePowerTimer;
    }

protected:
    // Runs whatever the freeze byte says; the IRS itself stands still while frozen.
    void Update(double dt) override;

private:
    bool Bus(uint32_t n) const;
    void UpdateModes();
    void UpdatePower();
    void UpdateOnBat();
    void UpdateAlignLights();
    void UpdateKeyboard();
    void UpdateCdu();
    void WriteDebugPage();
    void ReadPanel();
    void WriteDisplay();

    AdirsPanelState m_panel;
    AdirsLights m_lights;
    std::unique_ptr<ZelkP0001_02_Irs> m_irs;
    int m_selectedIr = 0;
    int m_cycle = 0;
    bool m_cduPowered = false;
    double m_batTestTimer = 0.0;
    double m_enteredLatitude = 0.0;
    double m_enteredLongitude = 0.0;
    double m_stepTime = 0.0;
    bool m_onBatteries = false;
    double m_leftPowerTimer = 100.0;
    double m_rightPowerTimer = 0.0;
    double m_centrePowerTimer = 0.0;
    bool m_irPowered[3] = {};
    char m_cduLine[17] = {};
    CDataScreenPage m_debugPage;
};
