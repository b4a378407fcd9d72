// The mode logic of an autopilot channel: which pitch and roll modes are active and armed and which yaw mode
// the yaw law uses, from the FCU events, the sensor flags and the guidance laws' engage and capture tests.
#pragma once

#include "autoflight/ApBase.h"
#include "foundation/Remember.h"

class ApMode : public ApBase {
public:
    ApMode();
    void Reset();
    void Update();
    void ClearNavArm();
    // A reset of the trainer: on the ground no mode stays active or armed;
    // in the air the basic ones (HDG or TRACK, V/S or FPA levelled off), with
    // nothing managed or of an approach armed.
    void StartAfresh(bool onGround);
    // The modes of an approach the aircraft is no longer on: the armed ones
    // dropped, the active ones back to HDG or TRACK and V/S or FPA.
    void ClearApproachModes();

    bool AirborneLatched() const { return m_airborne; }
    bool GlideSlopeArmRequest() const { return m_gsArmRequest; }
    bool ApproachMode() const { return m_approachMode; }

private:
    int HeadingOrTrack() const;
    int VsOrFpa() const;
    bool TrkFpa() const;
    void ApprPushed();
    void ToggleGsArm();
    void ToggleLocArm();
    void LeaveApproach(bool keepLateral);
    void LeaveVerticalApproach();
    void SelectHeading();
    bool VsEngageCheck();
    bool LvlChgEngageCheck();
    bool VnavEngageAllowed() const;
    bool GoAroundCheck() const;
    bool RunwayCheck() const;
    void RollArmedToActive();
    void PitchArmedToActive();
    void UpdateYawMode();
    void FinalExitCheck();

    double m_previousSpeedTarget = 0.0;
    bool m_airborne = false;
    bool m_below400 = false;
    bool m_nothingEngaged = true;
    bool m_justEngaged = false;
    bool m_gsArmRequest = false;
    bool m_approachMode = false;
    int m_previousPitch = 0;
    int m_previousRoll = 0;
    int m_previousArmedRoll = 0;
    int m_previousArmedPitch = 0;
    bool m_locFamily = false;
    bool m_previousTrkFpa = false;
    Zelk_Remember m_apprLatch;
    Zelk_Remember m_locLatch;
    Zelk_Remember m_goAroundLatch;
    bool m_apprEdge = false;
    bool m_locEdge = false;
    double m_radioAltitude = 0.0;
};
