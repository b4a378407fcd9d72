// The part of an autopilot channel that talks to the aircraft: it gathers the FCU targets and knob edges,
// air data, inertial data, radio altitude, engines, flight management and protections into the channel's
// data record each step, and offers the output hand-overs the container calls.
#pragma once

#include <memory>

#include "autoflight/ApBase.h"
#include "foundation/ArincBus.h"
#include "foundation/EngineeringFilter.h"
#include "foundation/Remember.h"
#include "simdata/AutoflightFields.h"

class ApInterface : public ApBase {
public:
    // Values shared by all channels, set by the aircraft type.
    static double s_vmo;
    static double s_mmo;
    static double s_pitchUpperLimit;
    static double s_pitchLowerLimit;

    ApInterface();
    ~ApInterface() override;

    void ReportVersion() override;
    // Builds the signal-bus readers and clears the synchronisation state.
    void Initialise();
    using ApBase::Initialise;
    void SetAircraftType(int type);
    void GetInputs();
    bool IsChannelPowered(bool fallback) const;
    void Reset();

    // The output half: annunciator cells, FCU window requests and the PFD byte.
    void SetFmaSource(int commandingState) { m_fmaSource = commandingState; }
    int GetFmaSource() const { return m_fmaSource; }
    // The channel whose annunciations this side shows.
    int FmaSourceChannel() const;
    void ResetFcuWindows();
    void RequestVsWindow(double verticalSpeedMetresPerSecond);
    void RequestFpaWindow(double fpaDegrees);
    void RequestSpeedWindow();
    void SetUseManPitchTrim(bool on) { m_useManPitchTrim = on; }
    void SetManPitchTrimOnly(bool on) { m_manPitchTrimOnly = on; }
    bool GetUseManPitchTrim() const { return m_useManPitchTrim; }
    bool GetManPitchTrimOnly() const { return m_manPitchTrimOnly; }
    bool IsVsFpaLimited() const;
    void SetOutputs();
    bool GetDecelerate() const { return m_decelerate; }
    int GetExpediteCounter() const { return m_expediteCounter; }
    // Heading-window synchronisations asked for so far; the outputs step hands them to the FCU.
    int GetHeadingWindowRequests() const { return m_headingWindowRequests; }

private:
    void ReadAirDataSources();
    void ReadFcuInputs();
    void RunVsTimers();
    void SynchroniseHeading();
    void RequestHeadingWindow(bool countdown);
    void ReadExpedite();
    void ReadAirData();
    void ReadInertialData();
    void ReadGroundState();
    void ReadEngines();
    void ReadFlightManagement();
    void ReadSpeedLimits();
    ApSensor ReadSlot(ZelkP0001_02_ArincBus* bus, int lri, int signal, int slot);
    ApSensor ReadSignal(ZelkP0001_02_ArincBus* bus, int signal);
    const FcuPanelOutputRecord* Selection() const;
    void WriteCell(FmaCell& own, const FmaCell& source, const char* text, uint16_t attribute);
    void WriteWideCell(FmaWideCell& own, const FmaWideCell& source, const char* text, uint16_t attribute);
    bool SpeedEnvelope() const;
    void AltText(char* text, int size) const;
    void AltStarText(char* text, int size) const;
    const char* ManagedClimbText() const;
    bool IsClimb() const;
    void VerticalArmedCell();
    void VerticalActiveCell();
    void LateralCells();
    void ApproachCell();
    void MessageLine();
    void UpdateDecelerate();
    void ExpireRequests();
    FmaCell& OwnCell(int cell);
    const FmaCell& SourceCell(int cell);
    FmaWideCell& OwnWide(bool message);
    const FmaWideCell& SourceWide(bool message);

    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus1;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus3;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus4;
    std::unique_ptr<ZelkP0001_02_ArincBus> m_bus2;
    SimRecord<FcuPanelOutputRecord> m_selection = FcuPanelOutputFit7;
    SimRecord<FcuPanelInputRecord> m_display = FcuPanelInputFit7;
    SimRecord<SelectorRecord> m_selectors = SelectorsFit7;
    SimField<uint8_t> m_reference = ReferenceSelectFit7;
    bool m_typed = false;
    bool m_a320Fit = false;
    int m_airDataLri = 1;
    int m_airDataSlot = 0;
    int m_headingLri = 4;
    int m_headingSlot = 0;
    EngineeringFilter m_speedTrendFilter{2, 1.0, 1.0};
    Zelk_Remember m_vsPushedLatch;
    Zelk_Remember m_vsPulledLatch;
    Zelk_Remember m_altPulledLatch;
    Zelk_Remember m_altPushedLatch;
    Zelk_Remember m_hdgPushedLatch;
    Zelk_Remember m_hdgPulledLatch;
    Zelk_Remember m_spdPulledLatch;
    Zelk_Remember m_navRequestLatch;
    Zelk_Remember m_expediteLatch;
    Zelk_Remember m_navActiveLatch;
    Zelk_Remember m_headingValidLatch;
    Zelk_Remember m_spareLatch;
    double m_previousFcuHeadingDegrees = 0.0;
    double m_headingHoldTimer = -1.0;
    int m_previousRollMode = 0;
    int m_previousTrkFpa = 0;
    int m_syncCountdown = 0;
    bool m_suppressSync = false;
    int m_expediteCounter = 0;
    double m_groundTimer = 0.0;
    double m_airborneTimer = 0.0;
    bool m_managedAltitude = false;
    int m_fmaSource = 0;
    int m_headingWindowRequests = 0;
    bool m_useManPitchTrim = false;
    bool m_manPitchTrimOnly = false;
    double m_verticalBoxTimer = 0.0;
    // The V/S or FPA cell's text as last made, with the mode and value it shows.
    struct VsFpaText {
        bool made = false;
        bool fpa = false;
        double value = 0.0;
        char text[14] = {}; // FmaCell::text
    } m_vsFpaText;
    double m_lateralBoxTimer = 0.0;
    int m_flashCounter = 0;
    bool m_flashPhase = false;
    double m_manPitchTrimOnlyTimer = 0.0;
    double m_useManPitchTrimTimer = 0.0;
    double m_storedAltitude = 0.0;
    double m_storedSpeed = 0.0;
    bool m_stored = false;
    bool m_decelerate = false;
    bool m_navEngaged = false;
    Zelk_Remember m_engagementPulseLatch;
};
