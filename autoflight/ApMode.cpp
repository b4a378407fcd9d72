/*
 * Decides which pitch, roll and yaw modes are active and which are armed. Each step reads the FCU
 * buttons and knobs, applies take-off and go-around, promotes armed modes whose conditions are
 * met, and lets altitude capture take over; later stages override earlier ones. The result goes
 * into the shared data record, which also has one armed slot for pitch and one for roll. A
 * separate request flag remembers that the glide slope is wanted and arms it again when something
 * else takes the slot. With no autopilot or flight director on, all modes are cleared.
 */
#include "autoflight/ApMode.h"

#include <cmath>

#include "autoflight/ApLateralLaws.h"
#include "autoflight/ApVerticalLaws.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FmgcFields.h"

namespace {
// In metres, and well above each height tested here, so an invalid radio altimeter counts as high:
// it neither locks the approach modes nor lets the flare engage.
constexpr double kNoRadioAltitude = 1524.0;
constexpr double k400Feet = 121.92;
constexpr double k30Feet = 9.144;
constexpr double k50Feet = 15.24;
constexpr double kAirborneSeconds = 30.0;
constexpr double kAltitudeChange = 76.2; // 250 ft
constexpr double kRunwayHeading = 20.0;

// Flare is left out, so the methods that leave an approach do not end a flare.
bool IsVerticalApproach(int pitch)
{
    return pitch == PM_GS_CAPTURE || pitch == PM_GS || pitch == PM_FINAL;
}

bool IsLateralApproach(int roll)
{
    return roll == RM_LOC_CAPTURE || roll == RM_LOC || roll == RM_APP_NAV;
}
} // namespace

ApMode::ApMode()
    : ApBase("%Z% ApMode Zelk_P_0001_02 ApMode.cpp $Revision: 1.4 $",
             "%Z% ApMode Zelk_P_0001_02 ApMode.h $Revision: 1.2 $")
{}

void ApMode::Reset()
{
    // The armed modes are kept; StartAfresh on the ground clears both kinds.
    if (m_data)
        m_data->activePitchMode = m_data->activeRollMode = 0;
}

void ApMode::StartAfresh(bool onGround)
{
    if (!m_data)
        return;
    ClearApproachModes();
    ApData& d = *m_data;
    if (!onGround) {
        // In the air the flight goes on from the basic modes, as on a first
        // engagement: the FCU's heading, and levelled off (V/S 0) until the
        // FCU's altitude is captured; nothing managed flown or armed until
        // the pilot pushes a knob again.
        if (d.armedRollMode == RM_NAV)
            d.armedRollMode = 0;
        if (d.armedPitchMode == PM_VNAV || d.armedPitchMode == PM_LEVEL_CHANGE)
            d.armedPitchMode = 0;
        const int roll = d.activeRollMode;
        // A heading or track mode already flown stays as it is, even if the FCU's HDG/TRK choice
        // is now the other one.
        if (roll != RM_HDG && roll != RM_TRACK)
            d.activeRollMode = HeadingOrTrack();
        // An altitude held before the reset is not the one the aircraft is
        // placed at: it is captured again from V/S 0.
        d.activePitchMode = VsOrFpa();
        d.levelOffRequest = 1;
        return;
    }
    d.activePitchMode = d.armedPitchMode = 0;
    d.activeRollMode = d.armedRollMode = 0;
    // A go-around needs this flag, so one left from the flight before the reset would allow it on
    // the ground.
    m_airborne = false;
    m_locFamily = false;
}

void ApMode::ClearApproachModes()
{
    if (!m_data)
        return;
    ApData& d = *m_data;
    m_gsArmRequest = false;
    m_approachMode = false;
    if (d.armedPitchMode == PM_GS || d.armedPitchMode == PM_FINAL || d.armedPitchMode == PM_FLARE)
        d.armedPitchMode = 0;
    if (d.armedRollMode == RM_LOC || d.armedRollMode == RM_APP_NAV)
        d.armedRollMode = 0;
    // Modes are active only while an AP or FD is on: then the basic ones.
    const int pitch = d.activePitchMode;
    // Mode zero is not in this list or the roll list below, so a channel with no active mode is
    // not given one.
    if (IsVerticalApproach(pitch) || pitch == PM_FLARE || pitch == PM_TAKE_OFF || pitch == PM_GO_AROUND)
        d.activePitchMode = VsOrFpa();
    const int roll = d.activeRollMode;
    if (IsLateralApproach(roll) || roll == RM_RUNWAY || roll == RM_RUNWAY_TRACK || roll == RM_GA_TRACK)
        d.activeRollMode = HeadingOrTrack();
}

void ApMode::ClearNavArm()
{
    if (m_data->armedRollMode == RM_NAV)
        m_data->armedRollMode = 0;
}

bool ApMode::TrkFpa() const
{
    // Without a simulation block this is false, so the basic modes come out as heading and
    // vertical speed.
    return m_sim && m_sim->Get(FcuTrkFpa) != 0;
}

int ApMode::HeadingOrTrack() const
{
    return TrkFpa() ? RM_TRACK : RM_HDG;
}

int ApMode::VsOrFpa() const
{
    return TrkFpa() ? PM_FPA : PM_VS;
}

void ApMode::Update()
{
    ApData& d = *m_data;
    const ApParts& parts = d.parts;
    m_radioAltitude = d.radioAltitude.valid ? d.radioAltitude.value : kNoRadioAltitude;
    m_below400 = m_radioAltitude < k400Feet;

    // Set after 30 s in the air without take-off thrust and cleared after 30 s on the ground. In
    // between it keeps its value, so a bounce or a short touchdown does not take the go-around
    // away.
    if (!d.takeoffThrust && d.timeAirborne > kAirborneSeconds)
        m_airborne = true;
    if (d.timeOnGround > kAirborneSeconds)
        m_airborne = false;

    // Both flight directors and both autopilots count, so each channel keeps its modes while the
    // other side has something engaged.
    const bool anyEngaged =
        m_sim->Get(FdOn[0]) || m_sim->Get(FdOn[1]) || m_sim->Get(AutopilotEngaged1) || m_sim->Get(AutopilotEngaged2);
    if (m_nothingEngaged && anyEngaged) {
        m_nothingEngaged = false;
        m_justEngaged = true;
    }
    m_nothingEngaged = !anyEngaged;

    // The early return skips the button latches and the mode comparison at the end of the step, so
    // the change flags are cleared by hand.
    if (m_nothingEngaged) {
        d.activePitchMode = d.armedPitchMode = 0;
        d.activeRollMode = d.armedRollMode = 0;
        d.pitchModeChanged = d.rollModeChanged = 0;
        m_justEngaged = false;
        m_approachMode = false;
        m_gsArmRequest = false;
        return;
    }
    if (m_justEngaged) {
        // The first AP or FD: basic modes in the air, none on the ground.
        if (d.onGround) {
            d.activePitchMode = d.activeRollMode = 0;
        } else {
            d.activeRollMode = HeadingOrTrack();
            d.activePitchMode = VsOrFpa();
        }
        // The comparison that normally sets these flags is not reached on this step. The buttons
        // are not read either, so a press cannot replace the basic modes until the next one.
        d.pitchModeChanged = d.rollModeChanged = 1;
        m_approachMode = false;
        m_gsArmRequest = false;
        m_justEngaged = false;
        return;
    }

    const FcuPanelOutputRecord& fcu = m_sim->Record(FcuSelectionCopy);
    // The latches turn a held button into one edge; without them the arming would toggle on every
    // step of a press.
    m_apprEdge = m_apprLatch.Set(fcu.apprPressed != 0).BecameSet();
    m_locEdge = m_locLatch.Set(fcu.locPressed != 0).BecameSet();
    if (m_apprEdge)
        ApprPushed();
    if (m_locEdge) {
        parts.loc->Reset();
        // The toggle must run before the vertical approach is left, because it looks for an armed
        // glide slope. With both armed, a LOC press then keeps the localiser and drops the glide
        // slope.
        ToggleLocArm();
        LeaveVerticalApproach();
    }
    if (d.altPushButton && parts.altHold->Available())
        d.activePitchMode = PM_ALT_HOLD_PB;
    if (d.vsKnobPushed && parts.altHold->Available()) {
        LeaveApproach(true);
        d.levelOffRequest = 1;
        d.activePitchMode = VsOrFpa();
    }
    if (VsEngageCheck())
        d.activePitchMode = VsOrFpa();
    // There is a single armed slot. With G/S or FINAL in it, level change and VNAV engage directly
    // instead of pushing it out; otherwise they are armed, and level change goes active later in
    // the same step through PitchArmedToActive. The value is taken before either can alter the
    // slot.
    const bool gsOrFinalArmed = d.armedPitchMode == PM_GS || d.armedPitchMode == PM_FINAL;
    if (LvlChgEngageCheck()) {
        if (gsOrFinalArmed)
            d.activePitchMode = PM_LEVEL_CHANGE;
        else
            d.armedPitchMode = PM_LEVEL_CHANGE;
    }
    if (d.altitudeKnobPushed) {
        if (gsOrFinalArmed) {
            if (VnavEngageAllowed())
                d.activePitchMode = PM_VNAV;
        } else {
            d.armedPitchMode = PM_VNAV;
        }
    }
    if (d.headingKnobPushed && d.armedRollMode != RM_NAV && parts.lnav->Available())
        d.armedRollMode = RM_NAV;
    if (d.headingKnobPulled && parts.headingSelect->Available())
        SelectHeading();
    if (d.onGround && d.takeoffThrust && parts.srs->Available())
        d.activePitchMode = PM_TAKE_OFF;
    // NAV and heading are left alone. Below 9.144 m the runway mode needs RunwayCheck; at or above
    // that height, or with no valid radio altitude, a runway mode already active passes to runway
    // track once the track is valid.
    if (d.activePitchMode == PM_TAKE_OFF && d.activeRollMode != RM_NAV && d.activeRollMode != RM_HDG) {
        if (d.radioAltitude.valid && d.radioAltitude.value < k30Feet) {
            if (RunwayCheck())
                d.activeRollMode = RM_RUNWAY;
        } else if (parts.headingHold->TrackValid() && d.activeRollMode == RM_RUNWAY) {
            d.activeRollMode = RM_RUNWAY_TRACK;
        }
    }
    // The edge applies the go-around once, so another mode can be chosen while the thrust stays
    // set. It follows the knob handling and so overrides a selection made on the same step.
    if (m_goAroundLatch.Set(GoAroundCheck()).BecameSet()) {
        d.activePitchMode = PM_GO_AROUND;
        d.activeRollMode = RM_GA_TRACK;
        m_approachMode = false;
        m_gsArmRequest = false;
        d.armedRollMode = 0;
    }
    // Roll goes first because VNAV needs NAV active: NAV engaging here lets an armed VNAV engage
    // on the same step.
    RollArmedToActive();
    PitchArmedToActive();

    const bool vnavAltitudePhase = d.activePitchMode == PM_VNAV && m_sim->Get(FcuAltitudeKind) != 0;
    if (parts.altAcquire->CaptureCondition()) {
        const int p = d.activePitchMode;
        const bool keep = p == PM_ALT_ACQUIRE || p == PM_ALT_HOLD || p == PM_ALT_HOLD_PB || p == PM_GS_CAPTURE ||
                          p == PM_GS || p == PM_FINAL || vnavAltitudePhase;
        // Modes already holding an altitude or flying an approach are not interrupted, nor is VNAV
        // while the FCU altitude kind is nonzero. An armed G/S or FINAL survives the capture;
        // other armed pitch modes are dropped.
        if (!keep) {
            d.activePitchMode = PM_ALT_ACQUIRE;
            if (d.armedPitchMode != PM_GS && d.armedPitchMode != PM_FINAL)
                d.armedPitchMode = 0;
        }
    }
    if (d.activePitchMode == PM_ALT_ACQUIRE && parts.altAcquire->AltitudeCaptured())
        d.activePitchMode = PM_ALT_HOLD;

    // Changes made after this point, by the TRK/FPA switch or FinalExitCheck, are not in the
    // stored previous modes, so they are flagged on the next step.
    d.pitchModeChanged = d.activePitchMode != m_previousPitch;
    d.rollModeChanged = d.activeRollMode != m_previousRoll;
    if (d.pitchModeChanged)
        d.previousPitchMode = m_previousPitch;
    if (d.rollModeChanged)
        d.previousRollMode = m_previousRoll;
    m_previousPitch = d.activePitchMode;
    m_previousRoll = d.activeRollMode;

    // Rebuilt from the active modes every step and needed fresh by UpdateYawMode. FINAL and APP
    // NAV do not count, so they bring no runway alignment or roll-out.
    m_approachMode = d.activePitchMode == PM_GS || d.activePitchMode == PM_GS_CAPTURE ||
                     d.activePitchMode == PM_FLARE || d.activeRollMode == RM_LOC || d.activeRollMode == RM_LOC_CAPTURE;
    UpdateYawMode();

    const bool trkFpa = TrkFpa();
    // Acts on the change of the selection, not on its state, and swaps only the matching pairs:
    // V/S with FPA and heading with track. Other modes carry on.
    if (trkFpa && !m_previousTrkFpa) {
        if (d.activePitchMode == PM_VS)
            d.activePitchMode = PM_FPA;
        if (d.activeRollMode == RM_HDG)
            d.activeRollMode = RM_TRACK;
    } else if (!trkFpa && m_previousTrkFpa) {
        if (d.activePitchMode == PM_FPA)
            d.activePitchMode = PM_VS;
        if (d.activeRollMode == RM_TRACK)
            d.activeRollMode = RM_HDG;
    }
    m_previousTrkFpa = trkFpa;
    FinalExitCheck();
}

void ApMode::ApprPushed()
{
    ApData& d = *m_data;
    // Type 3 uses the FINAL and APP NAV pair. With neither armed nor active a press arms both;
    // with either present it disarms both and leaves the approach, though below 400 ft an active
    // one stays.
    if (d.approachType == 3) {
        const bool any13 = d.armedPitchMode == PM_FINAL || d.activePitchMode == PM_FINAL ||
                           d.armedRollMode == RM_APP_NAV || d.activeRollMode == RM_APP_NAV;
        if (!any13) {
            d.armedRollMode = RM_APP_NAV;
            d.armedPitchMode = PM_FINAL;
            return;
        }
        if (d.armedPitchMode == PM_FINAL)
            d.armedPitchMode = 0;
        if (d.armedRollMode == RM_APP_NAV)
            d.armedRollMode = 0;
        LeaveApproach(false);
        return;
    }
    if (!m_locFamily)
        d.parts.loc->Reset();
    // The request stays set after capture, so a press while the glide slope is flown turns it off
    // here and the last line leaves both approach modes.
    ToggleGsArm();
    // A press that arms the glide slope keeps a localiser already flown (LOC
    // pressed first, APPR once the glide slope is received); one that
    // disarms leaves the approach.
    const bool locFlown = d.activeRollMode == RM_LOC_CAPTURE || d.activeRollMode == RM_LOC;
    LeaveApproach(m_gsArmRequest && locFlown);
}

void ApMode::ToggleGsArm()
{
    if (m_gsArmRequest) {
        m_gsArmRequest = false;
        return;
    }
    // The glide slope comes from the localiser's receiver: armed on it
    // tuned, captured once received.
    m_gsArmRequest = m_data->parts.loc->Armable() && m_data->radioAltimeterAlive;
}

void ApMode::ToggleLocArm()
{
    ApData& d = *m_data;
    // A localiser that belongs to an armed glide slope is not disarmed. If it cannot be armed,
    // whatever is in the slot stays.
    if (d.armedRollMode == RM_LOC && d.armedPitchMode != PM_GS)
        d.armedRollMode = 0;
    else if (d.parts.loc->Armable())
        d.armedRollMode = RM_LOC;
}

void ApMode::LeaveApproach(bool keepLateral)
{
    ApData& d = *m_data;
    // Below 121.92 m a button press no longer takes the aircraft off its approach.
    if (m_below400)
        return;
    if (IsVerticalApproach(d.activePitchMode)) {
        d.activePitchMode = VsOrFpa();
        m_gsArmRequest = false;
        m_approachMode = false;
    }
    if (IsLateralApproach(d.activeRollMode) && !keepLateral)
        d.activeRollMode = HeadingOrTrack();
}

void ApMode::LeaveVerticalApproach()
{
    ApData& d = *m_data;
    if (m_below400)
        return;
    if (IsVerticalApproach(d.activePitchMode))
        d.activePitchMode = VsOrFpa();
    if (d.armedPitchMode == PM_GS) {
        d.armedPitchMode = 0;
        m_gsArmRequest = false;
    }
}

void ApMode::SelectHeading()
{
    ApData& d = *m_data;
    const bool vertical = IsVerticalApproach(d.activePitchMode);
    const bool lateral = IsLateralApproach(d.activeRollMode);
    if (vertical) {
        // On a vertical approach below 400 ft the pull is ignored altogether; with a localiser
        // alone it works at any height.
        if (m_below400)
            return;
        d.activePitchMode = VsOrFpa();
        d.activeRollMode = HeadingOrTrack();
        m_gsArmRequest = false;
        m_approachMode = false;
    } else if (lateral) {
        d.activeRollMode = HeadingOrTrack();
        m_gsArmRequest = false;
        m_approachMode = false;
    } else {
        // With no approach mode active, a glide slope request survives, so a heading can be flown
        // to intercept while the approach stays armed.
        d.activeRollMode = HeadingOrTrack();
    }
}

bool ApMode::VsEngageCheck()
{
    const ApData& d = *m_data;
    const int p = d.activePitchMode;
    bool engage = d.vsKnobPulled != 0;
    if (p == PM_ALT_ACQUIRE) {
        // Turning the FCU altitude away from the one being captured abandons the capture: 300 ft
        // is 91.44 m and does so, 200 ft is 60.96 m and does not.
        engage = engage || std::fabs(FcuAltitudeMetres(*m_sim) - d.acquiredAltitude) > kAltitudeChange;
    }
    if (p == PM_FPA || p == PM_LEVEL_CHANGE || p < 0 || p > 13) {
        // The target moved behind the aircraft: fly on at the present rate instead of turning round.
        const bool behind = d.levelChangeClimb ? d.altitudeTargetMetres < d.baroAltitude.value
                                               : d.altitudeTargetMetres > d.baroAltitude.value;
        engage = engage || behind;
    }
    return engage && d.parts.verticalSpeed->VerticalSpeedValid();
}

bool ApMode::LvlChgEngageCheck()
{
    ApData& d = *m_data;
    const int p = d.activePitchMode;
    const bool speedChanged = !d.managedSpeed && d.fcuSpeedTargetMetresPerSecond != m_previousSpeedTarget;
    // Stored before the early return, so a speed change made while the law is unavailable or near
    // its target is not acted on later.
    m_previousSpeedTarget = d.fcuSpeedTargetMetresPerSecond;
    const LvlChange* law = d.parts.lvlChange;
    if (!law->Available() || !law->FarFromTarget())
        return false;
    const double accelerationAltitude = m_sim->Get(FmsAccelerationAltitude);
    // Ends a go-around once the aircraft is above the acceleration altitude. An altitude of zero
    // or less disables this, as does any engine count other than two.
    const bool goAroundAcceleration = d.enginesRunning == 2 && p == PM_GO_AROUND && accelerationAltitude > 0.0 &&
                                      d.baroAltitude.valid && accelerationAltitude < d.baroAltitude.value;
    // VNAV without NAV also falls back to level change, because VNAV is allowed only along the
    // managed lateral path.
    return d.altitudeKnobPulled || (speedChanged && (p == PM_TAKE_OFF || p == PM_GO_AROUND)) ||
           (p == PM_VNAV && d.activeRollMode != RM_NAV) || goAroundAcceleration;
}

bool ApMode::VnavEngageAllowed() const
{
    const ApData& d = *m_data;
    // An armed VNAV above the acceleration altitude engages as soon as NAV is active; otherwise
    // the knob must be pushed on this very step. NAV is needed either way.
    if (d.armedPitchMode == PM_VNAV && m_sim->Get(FmsAboveAcceleration))
        return d.activeRollMode == RM_NAV;
    return d.altitudeKnobPushed && d.activeRollMode == RM_NAV;
}

bool ApMode::GoAroundCheck() const
{
    const ApData& d = *m_data;
    return m_airborne && d.goAroundThrust && d.activePitchMode != PM_TAKE_OFF && !(d.timeOnGround > kAirborneSeconds) &&
           !d.flapConfig1 && d.parts.srs->Available();
}

bool ApMode::RunwayCheck() const
{
    const ApData& d = *m_data;
    const bool low = d.radioAltitude.valid && d.radioAltitude.value < k30Feet;
    // The wrap makes the test work across north: heading 355 with course 5 differs by 350, wraps
    // to -10 and passes the 20 degree limit.
    const bool aligned = std::fabs(WrapAngle180(d.heading.value - d.locCourse)) < kRunwayHeading;
    return d.parts.srs->TakeOffAvailable() && low && d.locValid && aligned;
}

void ApMode::RollArmedToActive()
{
    ApData& d = *m_data;
    const ApParts& parts = d.parts;
    // The engage condition runs a confirmation timer, so it is called on each step while NAV or
    // APP NAV is armed, and not otherwise.
    if (d.armedRollMode == RM_NAV && parts.lnav->EngageCondition()) {
        d.activeRollMode = RM_NAV;
        d.armedRollMode = 0;
    } else if (d.armedRollMode == RM_APP_NAV && parts.lnav->EngageCondition()) {
        d.activeRollMode = RM_APP_NAV;
        d.armedRollMode = 0;
    } else if (d.armedRollMode == RM_LOC && parts.loc->CaptureCondition(d.armedRollMode != m_previousArmedRoll)) {
        d.activeRollMode = RM_LOC_CAPTURE;
        d.armedRollMode = 0;
    }
    // Recorded before the forced arming below, so a localiser armed there still reaches
    // CaptureCondition as a first step next time.
    m_previousArmedRoll = d.armedRollMode;
    m_locFamily = d.activeRollMode == RM_LOC_CAPTURE || d.activeRollMode == RM_LOC || d.activeRollMode == RM_NONE;
    // A wanted glide slope needs the localiser, so it replaces even an armed NAV.
    if (m_gsArmRequest && !m_locFamily)
        d.armedRollMode = RM_LOC;
}

void ApMode::PitchArmedToActive()
{
    ApData& d = *m_data;
    switch (d.armedPitchMode) {
    case PM_ALT_HOLD:
        // The capture has begun, so the altitude no longer needs to be armed.
        if (d.activePitchMode == PM_ALT_ACQUIRE)
            d.armedPitchMode = 0;
        break;
    case PM_LEVEL_CHANGE:
        // Level change engages at once, with the altitude armed behind it.
        d.armedPitchMode = PM_ALT_HOLD;
        d.activePitchMode = PM_LEVEL_CHANGE;
        break;
    case PM_GS:
        if (d.parts.glideSlope->CaptureCondition()) {
            d.activePitchMode = PM_GS_CAPTURE;
            d.armedPitchMode = 0;
        }
        // Clearing the request is enough to disarm the glide slope: the armed mode follows here on
        // the same step.
        if (!m_gsArmRequest)
            d.armedPitchMode = 0;
        break;
    case PM_FLARE:
        if ((d.activePitchMode == PM_GS || d.activePitchMode == PM_GS_CAPTURE) && m_radioAltitude < k50Feet) {
            d.activePitchMode = PM_FLARE;
            d.armedPitchMode = 0;
        }
        break;
    case PM_VNAV:
        if (VnavEngageAllowed()) {
            d.activePitchMode = PM_VNAV;
            d.armedPitchMode = 0;
        }
        break;
    case PM_FINAL:
        if (d.finalEngage) {
            d.activePitchMode = PM_FINAL;
            d.armedPitchMode = 0;
        }
        break;
    default: break;
    }
    const int p = d.activePitchMode;
    // The request takes the slot on every step until one of these modes is active, even from the
    // altitude armed behind a level change. Altitude capture is tested in Update without regard to
    // the slot, so it still works.
    if (m_gsArmRequest && p != PM_GS_CAPTURE && p != PM_GS && p != PM_FLARE && p != PM_GO_AROUND && p != PM_TAKE_OFF &&
        p != PM_NONE)
        d.armedPitchMode = PM_GS;
    // Compared at the end, so an arming that was replaced within the step is not logged.
    if (d.armedPitchMode != m_previousArmedPitch) {
        char from[16];
        char to[16];
        PitchModeName(m_previousArmedPitch, from, sizeof from);
        PitchModeName(d.armedPitchMode, to, sizeof to);
        m_log.LogPrintf("A/P : PITCH ARM Mode change from %s to %s", from, to);
        m_previousArmedPitch = d.armedPitchMode;
    }
}

void ApMode::UpdateYawMode()
{
    ApData& d = *m_data;
    d.yawMode = d.activeRollMode == RM_RUNWAY ? YM_RUNWAY : YM_NONE;
    // Overrides the runway mode set above. In an approach below 9.144 m the yaw channel aligns
    // while airborne and changes to roll-out on the ground; go-around thrust cancels both.
    if (m_approachMode && d.radioAltitude.valid && !d.goAroundThrust) {
        if (d.radioAltitude.value < k30Feet && !d.onGround)
            d.yawMode = YM_RUNWAY_ALIGN;
        else if (d.onGround)
            d.yawMode = YM_ROLL_OUT;
    }
    // The roll-out word the annunciations read follows the nose-wheel
    // roll-out: on the runway after an ILS landing the FMA shows ROLL OUT.
    d.rolloutWord = d.yawMode == YM_ROLL_OUT ? 2 : 0;
}

void ApMode::FinalExitCheck()
{
    ApData& d = *m_data;
    // At minimums the managed descent gives way to the basic modes in both axes.
    if (d.activePitchMode == PM_FINAL && MinimumsReached()) {
        d.activePitchMode = VsOrFpa();
        d.activeRollMode = HeadingOrTrack();
    }
}
