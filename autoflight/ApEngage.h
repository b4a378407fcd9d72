// Engagement logic of one autopilot channel: when its AP may engage, engaging on its FCU push-button and
// disconnecting for a fixed list of reasons, each with a message and most with a reason code.
#pragma once

#include "autoflight/ApBase.h"
#include "foundation/Remember.h"

class CApEngage : public ApBase {
public:
    // Reason codes published with the disconnect indication.
    enum Reason : int {
        kSideStick = 0,
        kTakeoffThrust = 1,
        kInputFailure = 2,
        kAlphaFloor = 3,
        kVmoMmo = 4,
        kManualTrim = 5,
        kBank = 6,
        kEndOfDual = 7,
        kFcuSwitch = 8,
    };

    CApEngage();

    void Update();
    void Reset();
    bool GetDisconnectWarning() const { return m_warning; }
    bool GetReasonIndication() const { return m_reasonIndication; }
    void ClearReasonIndication() { m_reasonIndication = false; }
    bool InputsValid() const;
    bool SensorsValid() const;
    void RequestLossOfDual() { m_lossOfDualRequest = true; }
    bool IsEngaged() const { return m_engaged; }
    bool EngagePermitted() const { return m_engagePermitted; }

private:
    bool EngagementPermitted();
    bool DisconnectReasons();
    bool LossOfApproach();
    bool DualApproachHold() const;
    // A reason that keeps the warning and indication in step with the engagement.
    void ReportWithCode(const char* text, int code, bool setIndication);

    bool m_engaged = false;
    bool m_engagePermitted = false;
    bool m_inputFailure = false;
    double m_confirmationTimer = 5.0;
    Zelk_Remember m_ownLatch;
    Zelk_Remember m_otherLatch;
    Zelk_Remember m_switchLatch;
    bool m_lossOfDualRequest = false;
    bool m_reasonIndication = false;
    bool m_otherPressed = false;
    bool m_ownPressed = false;
    bool m_warning = false;
};
