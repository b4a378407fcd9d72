// The flight guidance container: runs both autopilot channels each step and publishes the commanding
// autopilot's orders, the flight-director bars, the mode words, the landing capability, columns 4 and 5 of
// the flight mode annunciators and the FD and LS lights of the EFIS control panels.
#pragma once

#include <memory>

#include "autoflight/ApMain.h"
#include "foundation/InitMessage.h"
#include "foundation/InopSystem.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "foundation/SimModel.h"
#include "simdata/AutoflightFields.h"

// Whether an annunciator cell's text reads "ALT CRZ" once its blanks are
// dropped (up to its terminator, at most 999 characters): what comparing it
// ignoring spaces answers, without copying the text.
bool ShowsAltCruise(const char* cellText);

class CAfcs : public SimModel {
public:
    // Who commands the control surfaces.
    enum CommandingState : int { kAp1 = 0, kAp2 = 1, kDual = 2, kNone = 3 };

    explicit CAfcs(SimBlock* sim);
    ~CAfcs() override;

    void SetAircraftType(int type);
    int GetAircraftType() const { return m_aircraftType; }
    // The main dialog's message line: its text (500 characters) and its new-message flag.
    void SetMessageSink(const ApMessageSink& sink);
    void SetMessageText(char* text, bool* newMessage = nullptr) { SetMessageSink(ApMessageSink{text, newMessage}); }
    char* GetMessageText() const { return m_sink.text; }
    void Disconect2ndUp();

    int GetCommandingState() const { return m_commanding; }
    int GetLandingCapability() const { return m_capability; }
    ApMain& Channel(int n) { return m_channels[n == 0 ? 0 : 1]; }
    const ApMain& Channel(int n) const { return m_channels[n == 0 ? 0 : 1]; }
    int GetSingleHoldCounter() const { return m_singleHold; }
    bool GetCapabilityLatch() const { return m_capabilityLatch; }

    // The landing capability of this step's inputs, 1 CAT 1 .. 4 CAT 3 DUAL.
    int ComputeLandingCapability();

    // A reset of the trainer (a reposition, a new airport): both autopilots
    // off at once; on the ground no mode of the old flight left, in the air
    // none of its approach.
    void StartAfresh(bool onGround);
    // The aircraft left where it is, its approach no longer flown.
    void ClearApproachModes();

protected:
    void Update(double dt) override;

private:
    void PublishApFlags();
    void UpdateEngagementFma();
    void UpdateCapabilityFma();
    void SelectCommandingChannel();
    void PublishPitchLimits();
    void UpdateFlightDirectors();
    void PublishModes();
    void PublishApproachFlags(int n);
    void PublishDisconnectFlags();
    void UpdateMinimumsFma();
    void UpdateAttentionTimer();
    void UpdateInopList();
    bool DualEngagementAllowed() const;
    void SetFmaCell(uint32_t cell, const char* text, uint16_t attribute);
    uint8_t FcuPower(int side) const;
    uint8_t FdPower(int side) const;
    // The box timer of one annunciator row: 10 s after its code changes.
    void StepBoxTimer(int code, int& previous, double& timer);

    ApMessageSink m_sink;
    bool m_constructing = false;
    ApMain m_channels[2];
    SimRecordArray<EfisPanelOutputRecord, 2> m_efisInputs = EfisPanelOutputFit7;
    SimRecordArray<EfisPanelInputRecord, 2> m_efisLights = EfisPanelInputFit7;
    int m_aircraftType = 0;
    bool m_a320Fit = false;
    bool m_capabilityLatch = false;
    int m_previousPitchMode = 0;
    int m_previousRollMode = 0;
    int m_previousApCode = 0;
    int m_previousFdCode = 0;
    int m_attentionTimer = 0;
    Zelk_Remember m_apLostLatch;
    Zelk_Remember m_fdLostLatch;
    int m_fdCode = 0;
    int m_apCode = 0;
    LogFileClass m_log;
    std::unique_ptr<ZelkP0001_02_InitMessage> m_initMessage;
    std::unique_ptr<InopSystem> m_inop;
    Zelk_Remember m_busPoweredLatch;
    bool m_fd1On = false;
    bool m_fd2On = false;
    bool m_ap1Active = false;
    bool m_ap2Active = false;
    int m_commanding = kNone;
    bool m_dualLatch = false;
    bool m_approachShown = false;
    int m_capability = 1;
    double m_stepTime = 0.0;
    double m_apRowTimer = 0.0;
    double m_fdRowTimer = 0.0;
    int m_apRowCode = 0;
    int m_fdRowCode = 0;
    int m_singleHold = 0;
    double m_apLossTimer = 0.0;
    double m_catRowTimer = 0.0;
    double m_dualRowTimer = 0.0;
    int m_catRowCode = 0;
    int m_dualRowCode = 0;
    bool m_column4Boxed = false;
    // The minimums cell as last made: 0 none, 1 BARO, 2 DH, 3 NO DH, with its feet.
    int m_minimumsKind = 0;
    int m_minimumsFeet = 0;
    char m_minimumsText[14] = {}; // FmaCell::text
};
