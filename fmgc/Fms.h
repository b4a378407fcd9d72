// The FMS box on the power network and the signal buses: input gathering, radio tuning, CG transfer and guidance
// outputs.
#pragma once

#include <memory>

#include "foundation/ArincBus.h"
#include "foundation/ElectricalInterface.h"
#include "foundation/ErrorReport.h"
#include "foundation/InitMessage.h"
#include "foundation/SimModel.h"
#include "navdb/LatLonBox.h"
#include "navdb/NavAidManager.h"

// The flight management system seen as avionics. It never calls the
// computer: it fills the FMS input block the computer copies, and publishes
// the computer's lateral guidance and a few discretes to the other models.
class ZelkP0001_02_Fms : public SimModel, public Zelk_ErrorReport {
public:
    static constexpr int kLri = 13;

    explicit ZelkP0001_02_Fms(SimBlock* sim);
    ~ZelkP0001_02_Fms() override;

    void SetAircraftType(int code);
    bool IsA320Family() const { return m_a320Family; }
    bool IsFms1Powered() const { return m_fms1Powered; }
    bool IsFms2Powered() const { return m_fms2Powered; }
    int GetSlot() const { return m_slot; }
    // The IRS position averaged this frame, around which the radio search looks.
    double GetAveragedLatitude() const { return m_latitude; }
    double GetAveragedLongitude() const { return m_longitude; }
    int GetAutoTunedNavaid(int side) const { return m_autoTuned[side == 1 ? 1 : 0]; }

    // Steps of the frame, public for the tests.
    void UpdateFmsInputs();
    void UpdateCgTransfer();
    void CopyManualTuning();
    void TuneRadios(int slot);
    void OutputCourseAndDeviation();

protected:
    void Update(double dt) override;

private:
    struct SearchResult {
        bool Vor;
        int Navaid;
    };

    void SetUpArincBus();
    void OutputOnBus();
    void UnpoweredClear();
    void FlightEndClear();
    void BuildSearchBoxes();
    bool SearchBox(int box, bool vor, int& navaid);
    void SearchStep(int first, int second, bool vor);
    double ReadBus1(int signal) const;
    void WriteDiscretes();

    bool m_fms1Powered = false;
    bool m_fms2Powered = false;
    bool m_eitherPowered = false;
    bool m_constructing = true;
    // Which of the four target signals the bus carries, found while constructing.
    bool m_targetCarried[4] = {};
    // Air data and weight as last read, for the CG transfer.
    double m_standardAltitude = 0.0; // m
    double m_altitudeRate = 0.0;     // m/s
    double m_centreOfGravity = 0.0;  // % MAC
    double m_weight = 0.0;           // kg
    // CG transfer latches.
    bool m_climbLatch = false;
    bool m_aftRequest = false;
    bool m_highLatch = false;
    bool m_descentForward = false;
    bool m_cgAftLatch = false;
    bool m_forwardRequest = false;
    // IRS position averaged for the radio search.
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_yawRate = 0.0;
    double m_irsTrack = 0.0;
    // Radio search.
    int m_slot = 0;
    int m_cursor = 0;
    LatLonBox m_boxes[4]{};
    SearchResult m_results[2] = {{false, -1}, {false, -1}};
    int m_autoTuned[2] = {-1, -1};
    int m_holdCountdown[2] = {0, 0};
    bool m_descentLatch = false;
    uint8_t m_powerBytes[2] = {0, 0};
    CNavAidManager m_navAids;
    bool m_a320Family = false;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus2;
    ZelkP0001_02_ElectricalInterface m_power[3];
    std::unique_ptr<ZelkP0001_02_InitMessage> m_entry;
};
