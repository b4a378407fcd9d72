// The A320 flap and slat system: the flap lever, the take-off 1+F setting, the
// two slat/flap control computers on their buses, surface rates by computers
// and hydraulics, and the slat alpha/speed lock.
#pragma once

#include "flightcontrols_shared/FlapControlUnit.h"
#include "foundation/DataScreenPage.h"
#include "foundation/SimModel.h"

class CA320_FlapSys : public SimModel, public ZelkP0001_02_FlapControlUnit {
public:
    // The 1+F selection: how the lever last arrived at position 1.
    enum TakeOffSelection { kFromUp = 0, kFromAbove = 1, kNotMoved = 2 };
    // The system's data-screen page and its sub-pages 0..4.
    static constexpr int kDebugPage = 8;
    static constexpr int kDebugLastSubPage = 4;

    explicit CA320_FlapSys(SimBlock* sim);
    ~CA320_FlapSys() override;

    // Angles, rates and alpha-lock limits of the type, published in the
    // angle table; then the defaults from that table.
    void SetAircraftType(int type);

    void SetTargets() override;
    double SlatRate(double meanSlat) override;
    double FlapRate(double meanFlap) override;
    void SetDefaults() override;
    void ReadAlphaLock(double airspeed, double alphaDeg) override;
    void UpdateInopEntries() override;
    void AddFlapsInop(double flapPosition, int key) override;
    void AddSlatsInop(int key) override;
    void OnOutputsWritten() override { WriteDebugPage(); }
    // Called when the lever arrives at 1: the 1+F setting by the selection.
    void SelectTakeOffFlaps();

    bool IsTakeOff() const { return m_takeOff; }
    bool IsAlphaLockArmed() const { return m_alphaLockArmed; }
    bool IsSfccOperative(int n) const { return n == 1 ? m_sfcc1Operative : m_sfcc2Operative; }
    int GetTakeOffSelection() const { return m_takeOffSelection; }
    double GetAirspeed() const { return m_airspeed; }

protected:
    void Update(double dt) override;

private:
    SimBlock& Block() const { return *SimModel::m_sim; }
    void ReadAirspeed();
    void UpdateSfccStatus();
    void ReadLeverDetent();
    void WriteStatusEntry(int kind);
    void WriteDebugPage();

    double m_flapRate = 0.8; // deg/s with both flap hydraulic systems
    double m_slatRate = 1.3;
    double m_alphaLockOn = 8.8; // deg
    double m_alphaLockOff = 5.68;
    double m_vfe[5] = {};
    double m_upFlap = 0.0;
    double m_fullFlap = 40.0;
    double m_fullSlat = 27.0;
    bool m_sfcc1Powered = false;
    bool m_sfcc2Powered = false;
    int m_previousDetent = -1;
    int m_takeOffSelection = kNotMoved;
    bool m_takeOff = false;
    bool m_alphaLockArmed = false;
    // The alpha-lock terms of the last step, kept for the debug page.
    bool m_alphaLockDisabled = false;
    bool m_alphaLockOnSpeed = false;
    bool m_alphaLockOnAlpha = false;
    bool m_alphaLockOffSpeed = false;
    bool m_alphaLockOffAlpha = false;
    CDataScreenPage m_debugPage;
};
