/*
 * Decides at each step whether one autopilot channel is engaged, and records why it dropped out.
 * Update() samples the buttons and the input validity, asks EngagementPermitted() and
 * DisconnectReasons(), then folds the answers into m_engaged and publishes it through the shared
 * ApData. The reasons are judged against the engagement of the previous step, so m_engaged must
 * change after them. The reason indication outlives the disconnection until the channel engages
 * again, the other button is pressed, or it is cleared or reset.
 */
#include "autoflight/ApEngage.h"

#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"

namespace {
const char kCppIdent[] = "%Z% CApEngage Zelk_P_0001_02 ApEngage.cpp $Revision: 1.6 $";
const char kHeaderIdent[] = "%Z% CApEngage Zelk_P_0001_02 ApEngage.h $Revision: 1.3 $";
constexpr double kConfirmSeconds = 5.0;
constexpr int kNormalLaw = 4;
} // namespace

CApEngage::CApEngage() : ApBase(kCppIdent, kHeaderIdent)
{
    m_switchLatch.Set(false).Accept();
}

void CApEngage::Reset()
{
    m_engaged = false;
    m_engagePermitted = false;
    m_inputFailure = false;
    m_warning = false;
    m_lossOfDualRequest = false;
    m_reasonIndication = false;
    m_otherPressed = false;
    m_ownLatch = Zelk_Remember();
    m_otherLatch = Zelk_Remember();
    if (m_data) {
        m_data->apAvailable = 0;
        m_data->apEngaged = 0;
    }
}

bool CApEngage::SensorsValid() const
{
    return m_data && m_data->sensorsValid && m_data->altitudeValid;
}

bool CApEngage::InputsValid() const
{
    if (!m_data)
        return false;
    const int mode = m_data->activePitchMode;
    // These three modes need a valid speed target; in PM_VS, for example, an invalid one still
    // lets the inputs pass.
    const bool speedNeeded = mode == PM_LEVEL_CHANGE || mode == PM_TAKE_OFF || mode == PM_GO_AROUND;
    const bool speedOk = !speedNeeded || m_data->speedTargetValid;
    return SensorsValid() && m_data->flightControlsAvailable && speedOk;
}

// Changes the timer as well as answering, so it must run once per step. The ground holds the timer
// at 5 s and flight runs it down. With 0.5 s steps the tenth airborne step reaches 0.0, which
// still refuses, and the eleventh gives -0.5 and permits.
bool CApEngage::EngagementPermitted()
{
    const ApData& d = *m_data;
    if (d.onGround)
        m_confirmationTimer = kConfirmSeconds;
    else
        m_confirmationTimer -= d.stepTime;
    return (d.onGround && d.enginesRunning == 0) || m_confirmationTimer < 0.0;
}

void CApEngage::Update()
{
    if (!m_data || !m_sim)
        return;
    ApData& d = *m_data;
    m_switchLatch.Set(m_sim->Get(DisconnectSwitch) != 0);
    // The failure flag and both button edges must be fresh before DisconnectReasons() runs,
    // because it reads all three.
    m_inputFailure = !InputsValid();
    m_ownPressed = m_ownLatch.Set(d.apButtonOwn != 0).BecameSet();
    m_otherPressed = m_otherLatch.Set(d.apButtonOther != 0).BecameSet();
    m_engagePermitted = EngagementPermitted();
    const bool disconnect = DisconnectReasons();
    const bool engageRequest = m_ownPressed && m_engagePermitted && !m_inputFailure;
    // A press on a disengaged channel engages it. A press on an engaged one makes
    // DisconnectReasons() report the FCU switch, so the same button toggles.
    m_engaged = (engageRequest || m_engaged) && !disconnect;
    d.apEngaged = m_engaged ? 1 : 0;
    d.apAvailable = m_engagePermitted ? 1 : 0;
    if (d.apButtonOther || m_engaged) {
        m_warning = false;
        m_reasonIndication = false;
    }
}

void CApEngage::ReportWithCode(const char* text, int code, bool setIndication)
{
    PostMessage("%s", text);
    m_data->disconnectReason = code;
    // The warning follows the engagement in both directions, while the indication is only raised
    // here. The caller must have checked m_data.
    m_warning = m_engaged;
    if (setIndication && m_engaged)
        m_reasonIndication = true;
}

// True when a press of the other button should add the second channel instead of swapping: the
// other side must have the glide slope armed or active, or a go-around active, and all the control
// law words of the fit must read normal law.
bool CApEngage::DualApproachHold() const
{
    const ApData& d = *m_data;
    if (!d.dualCapable)
        return false;
    const ApproachFlags other = m_sim->Get(SimField<ApproachFlags>{ChannelApproachFlags[m_otherSide].offset});
    if (!(other.glideSlopeActive || other.glideSlopeArmed || other.goAroundActive))
        return false;
    if (!d.a320Fit)
        return m_sim->Get(ControlLawWordsFit7[0]) == kNormalLaw && m_sim->Get(ControlLawWordsFit7[1]) == kNormalLaw &&
               m_sim->Get(ControlLawWordsFit7[2]) == kNormalLaw;
    return m_sim->Get(ControlLawWords[0]) == kNormalLaw && m_sim->Get(ControlLawWords[1]) == kNormalLaw;
}

bool CApEngage::LossOfApproach()
{
    // Side 1 alone gives way, so the other channel keeps flying when the dual approach ends.
    if (!m_engaged || m_side != 1)
        return false;
    const ApproachFlags first = m_sim->Get(SimField<ApproachFlags>{ChannelApproachFlags[0].offset});
    const ApproachFlags second = m_sim->Get(SimField<ApproachFlags>{ChannelApproachFlags[1].offset});
    const bool lost = first.apActive && second.apActive && !second.glideSlopeActive && !second.glideSlopeArmed &&
                      m_data->activePitchMode != PM_GO_AROUND;
    if (lost)
        m_log.LogPrintf("CApEngage::LossOfApproach Disconect Right A/P Loss of Approach");
    return lost;
}

bool CApEngage::DisconnectReasons()
{
    ApData& d = *m_data;
    bool disconnect = false;
    // The flight controls set the byte only for a stick or pedals held out of
    // detent (beyond 3 or 22) for 2 s: said every step while held, engaged or
    // not, like the other reasons of the aircraft's state.
    if (m_sim->Get(SideStickHeld)) {
        ReportWithCode("A/P disc for Joy Stick Position", kSideStick, true);
        disconnect = m_engaged;
    }
    // Unlike most reasons, this one publishes its code without raising the warning or the
    // indication.
    if (d.enginesRunning != 0 && d.takeoffThrust && d.onGround && m_engaged) {
        PostMessage("A/P disc for T/O thrust set on ground");
        d.disconnectReason = kTakeoffThrust;
        disconnect = m_engaged;
    }
    if (m_inputFailure && m_engaged) {
        PostMessage("A/P disc. from internal or input failure");
        d.disconnectReason = kInputFailure;
        m_warning = true;
        m_reasonIndication = true;
        disconnect = true;
    }
    // Later reasons overwrite the code of earlier ones: alpha floor and manual trim in one step
    // leave kManualTrim.
    if (d.alphaFloor) {
        ReportWithCode("A/P disc. from Alpha Floor being triggered", kAlphaFloor, true);
        disconnect = m_engaged;
    }
    if (d.vmoExceeded) {
        ReportWithCode("A/P disc. from VMO/MMO exceedance", kVmoMmo, true);
        disconnect = m_engaged;
    }
    if (m_sim->Get(ManualPitchTrim)) {
        ReportWithCode("A/P disc. for Manual Trim", kManualTrim, true);
        disconnect = m_engaged;
    }
    if (d.bankBeyond45) {
        ReportWithCode("A/P disc. for bank > 45 deg", kBank, true);
        disconnect = m_engaged;
    }
    if (LossOfApproach()) {
        PostMessage("A/P disc. from end of Dual A/P mode");
        d.disconnectReason = kEndOfDual;
        disconnect = m_engaged;
    }
    if (m_ownPressed && !d.apButtonOther && m_engaged) {
        PostMessage("A/P disc. from FCU switch");
        d.disconnectReason = kFcuSwitch;
        m_warning = true;
        m_reasonIndication = true;
        disconnect = m_engaged;
    }
    if (m_switchLatch.BecameSet()) {
        PostMessage("A/P disc. from joy stick disconect switch");
        m_warning = m_engaged;
        disconnect = m_engaged;
    }
    // The request is consumed here, so one call of RequestLossOfDual() acts for one step.
    if (m_lossOfDualRequest) {
        m_lossOfDualRequest = false;
        PostMessage("A/P disc from Loss of dual A/P mode");
        disconnect = true;
    }
    if (m_sim->Get(RepositionFlag)) {
        PostMessage("A/P disc. for Reposition/Reset sim function");
        // A reposition is no failure, so it cancels a warning raised by the reasons tested above.
        m_warning = false;
        disconnect = true;
    }
    if (m_otherPressed && m_engaged && !DualApproachHold()) {
        PostMessage("A/P swap to other side");
        disconnect = true;
    }
    if (MinimumsReached() && d.activePitchMode == PM_FINAL) {
        PostMessage("A/P disc for Minimums in Non ILS approach");
        m_warning = m_engaged;
        disconnect = m_engaged;
    }
    return disconnect;
}
