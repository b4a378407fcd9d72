/*
 * Steps two autopilot channels and turns their data into one set of published results: control
 * orders, flight-director bars, mode words, annunciator cells, landing capability and
 * inoperative-system entries. The helpers hand values to each other through the sim block and
 * through members, so their order in Update matters: engaged flags and mode words are written
 * before the helpers that read them back. The commanding state, the flight-director switches and
 * the landing capability are set late in a step and read early in the following one. Box timers
 * count seconds of step time, while the single-hold and attention counters count steps.
 */
#include "autoflight/Afcs.h"

#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FmgcFields.h"

namespace {
SimModelClass s_class{.ident = "%Z% CAfcs Zelk_P_0001_02 Afcs.cpp $Revision: 1.12 $",
                      .headerIdent = "%Z% CAfcs Zelk_P_0001_02 Afcs.h $Revision: 1.5 $",
                      .slot = 10,
                      .tableName = "AFCS",
                      .tableVersion = "Zelk-P-0001-02-7500",
                      .tableDescription = "autopilot and FD"};

constexpr int kInitMessageSlot = 28;
constexpr double kBoxSeconds = 10.0;
// Counted in steps, not seconds, so a change of the step rate changes how long SINGLE lingers
// after both autopilots drop out.
constexpr int kSingleHoldSteps = 50;
constexpr double kTrimHeight = 100.0; // m of radio altitude
// 390 ft in metres (390 x 0.3048). Above it the landing capability does not yet ask for both
// channels to be in land.
constexpr double kCapabilityHeight = 118.872;
// UpdateInopList adds and removes an entry with the same key, so a changed key must change in both
// calls.
constexpr int kCat2Key = 47035625;
constexpr int kCat3DualKey = 40733309;
constexpr int kApPairKey = 63457222;

// Attribute words of the annunciator cells.
constexpr uint16_t kWhite = 65;
constexpr uint16_t kWhiteBox = 577;
constexpr uint16_t kCapabilityBox = 4673;
constexpr uint16_t kMinimums = 32833;

// Cells of columns 4 and 5.
constexpr uint32_t kCatRow = 0;
constexpr uint32_t kDualRow = 1;
constexpr uint32_t kMinimumsRow = 2;
constexpr uint32_t kApRow = 3;
constexpr uint32_t kFdRow = 4;

} // namespace

bool ShowsAltCruise(const char* cellText)
{
    if (!cellText)
        return false;
    static constexpr char kWanted[] = "ALTCRZ";
    constexpr int kLooked = 999; // a longer text is cut there before the comparison
    // Counts the wanted letters found so far. "ALT CRZ" skips its blank and ends with six matched,
    // at the terminator of kWanted, and is accepted; "ALT CRZ X" still has a letter left there and
    // is refused; "ALT" stops at three and is refused by the final test, as is an empty text.
    int matched = 0;
    for (int i = 0; i < kLooked && cellText[i] != '\0'; ++i) {
        if (cellText[i] == ' ')
            continue;
        if (kWanted[matched] == '\0' || cellText[i] != kWanted[matched])
            return false;
        ++matched;
    }
    return kWanted[matched] == '\0';
}

CAfcs::CAfcs(SimBlock* sim) : SimModel(sim, s_class)
{
    m_constructing = true;
    m_channels[0].Init(sim, 0);
    m_channels[1].Init(sim, 1);
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kInitMessageSlot);
    m_initMessage->SetInitError("CAfcs::CAfcs", "Instansiated AFCS Model Zelk-P-0001-02-7500");
    // Without a sim block there is no inoperative-system list, and UpdateInopList returns at once
    // on the null pointer.
    if (sim)
        m_inop = std::make_unique<InopSystem>(sim);
    m_commanding = kNone;
    SetAircraftType(9);
    m_constructing = false;
}

// The channels' message sink is class-wide and points at the owner's text:
// it goes with the owner, so that a later autopilot never writes through it.
CAfcs::~CAfcs()
{
    ApBase::SetMessageSink(nullptr);
}

// Chooses which electrical buses, hydraulic fields and EFIS panel records the other methods read
// and write. Types 7 to 9 take the Fit7 records and 10 to 13 the A320 ones; 5 and 6 change only
// the fit flag here. The channels are told first and receive the type whatever its value.
void CAfcs::SetAircraftType(int type)
{
    m_channels[0].SetAircraftType(type);
    m_channels[1].SetAircraftType(type);
    if (type >= 7 && type <= 9) {
        m_a320Fit = false;
        m_efisInputs = EfisPanelOutputFit7;
        m_efisLights = EfisPanelInputFit7;
    } else if (type >= 10 && type <= 13) {
        m_a320Fit = true;
        m_efisInputs = EfisPanelOutputA320;
        m_efisLights = EfisPanelInputA320;
    } else if (type == 5 || type == 6) {
        m_a320Fit = false;
    }
    m_aircraftType = type;
}

void CAfcs::SetMessageSink(const ApMessageSink& sink)
{
    // The channels are given the address of this member, not of the caller's argument, which may
    // be a temporary as in SetMessageText. The pointer is good for as long as this object lives.
    m_sink = sink;
    m_channels[0].SetMessageSink(&m_sink);
    m_channels[1].SetMessageSink(&m_sink);
}

uint8_t CAfcs::FcuPower(int side) const
{
    if (m_a320Fit)
        return m_sim->Record(ElectricalBuses12[side == 0 ? 3 : 6]).powered;
    return m_sim->Record(ElectricalBuses10[side == 0 ? 2 : 3]).powered;
}

// Differs from FcuPower on the A320 fit: side 0 hangs on bus 7 and side 1 on bus 3, the bus that
// feeds side 0 of the FCU. With the other fit both methods read the same buses.
uint8_t CAfcs::FdPower(int side) const
{
    if (m_a320Fit)
        return m_sim->Record(ElectricalBuses12[side == 0 ? 7 : 3]).powered;
    return m_sim->Record(ElectricalBuses10[side == 0 ? 2 : 3]).powered;
}

void CAfcs::Update(double dt)
{
    // Stored before the helpers run, because the box timers and the autopilot-loss timer count
    // down by it.
    m_stepTime = dt;
    m_channels[0].Update(dt);
    m_channels[1].Update(dt);
    // Passes on the choice of the last step, since SelectCommandingChannel has not run yet in this
    // one.
    m_channels[0].SetFmaSource(m_commanding);
    m_channels[1].SetFmaSource(m_commanding);
    PublishApFlags();
    UpdateEngagementFma();
    UpdateCapabilityFma();
    // Sets the two active flags that PublishModes, PublishApproachFlags and the landing capability
    // depend on, so it has to come before them.
    SelectCommandingChannel();
    UpdateFlightDirectors();
    PublishModes();
    PublishApproachFlags(0);
    PublishApproachFlags(1);
    PublishDisconnectFlags();
    UpdateMinimumsFma();
    UpdateAttentionTimer();
    const double* law = m_channels[0].Data().altitudeLaw;
    // Entry i names the law element that goes to copy field i. The first three stay in place,
    // fields 3, 4 and 5 take elements 4, 5 and 6, and element 3 goes last, to field 6.
    static constexpr int kCopyOrder[7] = {0, 1, 2, 4, 5, 6, 3};
    for (uint32_t i = 0; i < 7; ++i)
        m_sim->Set(AltitudeLawCopy[i], law[kCopyOrder[i]]);
    m_channels[0].WriteDebugPage();

    const uint8_t ilsValid = m_sim->Get(IlsSignalValid);
    for (uint32_t side = 0; side < 2; ++side) {
        const EfisPanelOutputRecord& input = m_sim->Record(m_efisInputs[side]);
        // The LS light needs the pressed button, a valid ILS signal and FCU power on its own side,
        // so one side can be dark while the other is lit.
        m_sim->Record(m_efisLights[side]).lamps[12] =
            (input.buttonPressed[6] && ilsValid && FcuPower(static_cast<int>(side))) ? 1 : 0;
    }
    // Worked out after the active flags and approach display of this step are known. The
    // annunciators and the dual-engagement test pick the result up in the next step.
    m_capability = ComputeLandingCapability();
    m_sim->Set(CapabilityCat3Dual, static_cast<uint8_t>(m_capability == 4));
    m_sim->Set(LandingCapability, int32_t{m_capability});
    UpdateInopList();
    const bool altCruise = ShowsAltCruise(m_sim->Record(FmaColumn2Captain).text) ||
                           ShowsAltCruise(m_sim->Record(FmaColumn2FirstOfficer).text);
    m_sim->Set(AltCruiseShown, static_cast<uint8_t>(altCruise));
    // Both sides share one latch: the windows are reset when the first bus comes alive, and a
    // second bus joining it later causes no further reset.
    if (m_busPoweredLatch.Set(FcuPower(0) != 0 || FcuPower(1) != 0).BecameSet())
        m_channels[0].ResetFcuWindows();
    const double radioAltitude = m_sim->Get(RadioAltitude);
    for (ApMain& channel : m_channels) {
        // Both manual-trim settings are withdrawn at or below 100 m of radio altitude. The
        // channels have already run, so a change reaches their next Update.
        channel.SetUseManPitchTrim(m_sim->Get(ManPitchTrimSelect1) && radioAltitude > kTrimHeight);
        channel.SetManPitchTrimOnly(m_sim->Get(ManPitchTrimSelect2) && radioAltitude > kTrimHeight);
    }
}

void CAfcs::StartAfresh(bool onGround)
{
    for (ApMain& channel : m_channels)
        channel.StartAfresh(onGround);
    // The take-off automation reads the engaged flags before this model's
    // next step.
    if (m_sim)
        PublishApFlags();
}

void CAfcs::ClearApproachModes()
{
    for (ApMain& channel : m_channels)
        channel.ClearApproachModes();
}

void CAfcs::PublishApFlags()
{
    m_sim->Set(AutopilotAvailable1, m_channels[0].Data().apAvailable);
    m_sim->Set(AutopilotEngaged1, m_channels[0].Data().apEngaged);
    m_sim->Set(AutopilotAvailable2, m_channels[1].Data().apAvailable);
    m_sim->Set(AutopilotEngaged2, m_channels[1].Data().apEngaged);
}

// A changed code refills the timer, and the same call already takes one step off it: with steps of
// 0.1 s a change leaves 9.9 s. The timer is not held at zero; callers test for above zero.
void CAfcs::StepBoxTimer(int code, int& previous, double& timer)
{
    if (code != previous)
        timer = kBoxSeconds;
    timer -= m_stepTime;
    previous = code;
}

void CAfcs::SetFmaCell(uint32_t cell, const char* text, uint16_t attribute)
{
    // The cell's text made once for both sides.
    char cellText[sizeof(FmaCell::text)];
    CopyText(cellText, text, sizeof cellText);
    for (FmaCell* c : {&m_sim->Record(FmaColumns45Captain[cell]), &m_sim->Record(FmaColumns45FirstOfficer[cell])}) {
        std::memcpy(c->text, cellText, sizeof c->text);
        c->attribute = attribute;
    }
}

void CAfcs::UpdateEngagementFma()
{
    const bool ap1 = m_sim->Get(AutopilotEngaged1) != 0;
    const bool ap2 = m_sim->Get(AutopilotEngaged2) != 0;
    const char* apText = "";
    // The code is 0 for none, 1 or 2 for a single autopilot and 3 for both. It drives the box
    // timer here and tells UpdateAttentionTimer when the last autopilot has gone. The
    // flight-director code below works the same way.
    m_apCode = 0;
    if (ap1 && ap2) {
        m_apCode = 3;
        apText = "1 AP 2";
    } else if (ap1) {
        m_apCode = 1;
        apText = "AP 1";
    } else if (ap2) {
        m_apCode = 2;
        apText = "AP 2";
    }
    const char* fdText = "";
    m_fdCode = 0;
    if (m_fd1On && m_fd2On) {
        m_fdCode = 3;
        fdText = "1 FD 2";
    } else if (m_fd1On) {
        m_fdCode = 1;
        fdText = "1 FD -";
    } else if (m_fd2On) {
        m_fdCode = 2;
        fdText = " - FD 2";
    }
    StepBoxTimer(m_apCode, m_apRowCode, m_apRowTimer);
    StepBoxTimer(m_fdCode, m_fdRowCode, m_fdRowTimer);
    SetFmaCell(kApRow, apText, m_apRowTimer > 0.0 ? kWhiteBox : kWhite);
    SetFmaCell(kFdRow, fdText, m_fdRowTimer > 0.0 ? kWhiteBox : kWhite);
}

void CAfcs::UpdateCapabilityFma()
{
    const ApproachFlags a = m_sim->Record(ChannelApproachFlags[0]);
    const ApproachFlags b = m_sim->Record(ChannelApproachFlags[1]);
    // Uses the flags PublishApproachFlags wrote in the last step. The result also steers
    // ComputeLandingCapability, which keeps its fault latch for as long as this is true.
    m_approachShown = a.glideSlopeActive || b.glideSlopeActive || a.glideSlopeArmed || b.glideSlopeArmed;
    if (!m_approachShown) {
        SetFmaCell(kCatRow, " ", kWhite);
        SetFmaCell(kDualRow, " ", kWhite);
        // Codes and timers stand still while nothing is shown, so a category that comes back
        // unchanged starts no new box.
        return;
    }
    const char* catText = "CAT 1";
    int catCode = 1;
    // Capabilities 3 and 4 both read CAT 3; the line below tells them apart by the autopilots
    // engaged, not by the capability number.
    if (m_capability == 2) {
        catText = "CAT 2";
        catCode = 2;
    } else if (m_capability == 3 || m_capability == 4) {
        catText = "CAT 3";
        catCode = 3;
    }
    StepBoxTimer(catCode, m_catRowCode, m_catRowTimer);
    const bool ap1 = m_sim->Get(AutopilotEngaged1) != 0;
    const bool ap2 = m_sim->Get(AutopilotEngaged2) != 0;
    const char* dualText = " ";
    int dualCode = 0;
    if (ap1 && ap2) {
        dualCode = 1;
        dualText = "DUAL";
        // Refilled in each step with both autopilots on and lowered at the end of that same step,
        // to 49. If both then drop out, SINGLE stays for 49 more steps instead of vanishing at
        // once.
        m_singleHold = kSingleHoldSteps;
    } else if (ap1 || ap2 || m_singleHold > 0) {
        dualCode = 2;
        dualText = "SINGLE";
    }
    StepBoxTimer(dualCode, m_dualRowCode, m_dualRowTimer);
    --m_singleHold;
    // The second line belongs to CAT 3 alone. Forcing its timer below zero keeps the hidden text
    // from boxing the column, because the two cells share one attribute.
    if (catCode != 3) {
        dualText = " ";
        m_dualRowTimer = -1.0;
    }
    m_column4Boxed = m_catRowTimer > 0.0 || m_dualRowTimer > 0.0;
    const uint16_t attribute = m_column4Boxed ? kCapabilityBox : kWhite;
    SetFmaCell(kCatRow, catText, attribute);
    SetFmaCell(kDualRow, dualText, attribute);
}

// Both channels must be in one of the listed pitch modes, though not in the same one. The
// capability is the one computed at the end of the last step.
bool CAfcs::DualEngagementAllowed() const
{
    if (m_capability != 4)
        return false;
    for (const ApMain& channel : m_channels) {
        const int mode = channel.Data().activePitchMode;
        if (!(mode == PM_GS_CAPTURE || mode == PM_GS || mode == PM_FLARE || mode == PM_GO_AROUND))
            return false;
    }
    return true;
}

void CAfcs::SelectCommandingChannel()
{
    // An autopilot counts as active when its published flag and the channel's own state agree.
    m_ap1Active = m_sim->Get(AutopilotEngaged1) && m_channels[0].ApEngaged();
    m_ap2Active = m_sim->Get(AutopilotEngaged2) && m_channels[1].ApEngaged();
    const ApMain& c1 = m_channels[0];
    const ApMain& c2 = m_channels[1];
    double orders[3] = {0.0, 0.0, 0.0};
    auto take = [&](const ApMain& c) {
        orders[0] = c.PitchOrder();
        orders[1] = c.RollOrder();
        orders[2] = c.YawOrder();
    };
    if (m_ap1Active && m_ap2Active) {
        // In dual the surfaces get the mean of both channels, so pitch orders of 2.0 and 4.0 give
        // 3.0. The latch records that dual was flown, which lets its end be recognised below.
        if (DualEngagementAllowed()) {
            m_dualLatch = true;
            m_commanding = kDual;
            orders[0] = (c1.PitchOrder() + c2.PitchOrder()) / 2.0;
            orders[1] = (c1.RollOrder() + c2.RollOrder()) / 2.0;
            orders[2] = (c1.YawOrder() + c2.YawOrder()) / 2.0;
        } else {
            // Two autopilots are on but dual is not allowed: whoever had command keeps it, and
            // after dual it goes to AP 1. The latch is still set in the first such step, so the
            // second channel is asked to leave once and not again in each step.
            switch (m_commanding) {
            case kAp1:
                if (m_dualLatch)
                    Disconect2ndUp();
                take(c1);
                break;
            case kAp2:
                if (m_dualLatch)
                    Disconect2ndUp();
                take(c2);
                break;
            case kDual:
                if (m_dualLatch)
                    Disconect2ndUp();
                m_commanding = kAp1;
                take(c1);
                break;
            default: break;
            }
        }
    } else if (m_ap1Active) {
        m_commanding = kAp1;
        m_dualLatch = false;
        take(c1);
    } else if (m_ap2Active) {
        m_commanding = kAp2;
        m_dualLatch = false;
        take(c2);
    } else {
        m_commanding = kNone;
        m_dualLatch = false;
    }
    // The orders are written in each step and start from zero, so they fall to zero when no
    // autopilot is active instead of freezing at the last values.
    for (uint32_t i = 0; i < 3; ++i)
        m_sim->Set(AutopilotOrders[i], orders[i]);
    // These two fields are not averaged. In dual they carry AP 1's values while AutopilotOrders
    // holds the mean yaw order.
    const ApMain* yawSource = m_ap1Active ? &c1 : (m_ap2Active ? &c2 : nullptr);
    m_sim->Set(RudderTrimOrder, yawSource ? yawSource->RudderTrimOrder() : 0.0);
    m_sim->Set(YawOrder, yawSource ? yawSource->YawOrder() : 0.0);
    PublishPitchLimits();
}

void CAfcs::PublishPitchLimits()
{
    // AP 1 has priority, also in dual. When it is not active the second channel supplies the
    // limits, whether or not that one is active.
    const ApMain& source = m_ap1Active ? m_channels[0] : m_channels[1];
    m_sim->Set(PitchUpperLimit, source.Data().pitchUpperLimit);
    m_sim->Set(PitchLowerLimit, source.Data().pitchLowerLimit);
}

void CAfcs::Disconect2ndUp()
{
    // The channel to go is the second one whatever the commanding state. This is a request to the
    // channel; clearing the latch after it prevents a repeat in the next step.
    m_channels[1].RequestLossOfDual();
    m_dualLatch = false;
    m_log.LogPrintf("CAfcs::Disconect2ndUp Disconect Right A/P at end of Dual engagement");
}

void CAfcs::UpdateFlightDirectors()
{
    // A flight director needs its pressed button and its own bus. The result serves PublishModes
    // later in this step and the FD annunciator row in the next one.
    m_fd1On = m_sim->Record(m_efisInputs[0]).buttonPressed[5] && FdPower(0);
    m_fd2On = m_sim->Record(m_efisInputs[1]).buttonPressed[5] && FdPower(1);
    const bool on[2] = {m_fd1On, m_fd2On};
    for (uint32_t n = 0; n < 2; ++n) {
        const ApMain& c = m_channels[n];
        FdBarRecord& bars = m_sim->Record(FdBars[n]);
        // Bars of a side that is off are zeroed, while sensor validity and yaw mode below are
        // still published for it.
        bars.pitch = on[n] ? c.FdPitchOrder() : 0.0;
        bars.roll = on[n] ? c.FdRollOrder() : 0.0;
        bars.yaw = on[n] ? c.FdYawOrder() : 0.0;
        bars.shown = on[n] ? 1 : 0;
        bars.sensorsValid = c.SensorsValid() ? 1 : 0;
        bars.spare[0] = bars.spare[1] = 0;
        bars.yawModeActive = c.YawModeActive() ? 1 : 0;
        m_sim->Set(FdOn[n], static_cast<uint8_t>(on[n]));
        m_sim->Record(m_efisLights[n]).lamps[10] = on[n] ? 1 : 0;
    }
}

void CAfcs::PublishModes()
{
    // The mode words come from one channel, by priority: AP 1, AP 2, FD 1, FD 2. With everything
    // off the first channel stands in, so the words are still refreshed.
    const ApMain* source = &m_channels[0];
    if (m_ap1Active)
        source = &m_channels[0];
    else if (m_ap2Active)
        source = &m_channels[1];
    else if (m_fd1On)
        source = &m_channels[0];
    else if (m_fd2On)
        source = &m_channels[1];
    const ApData& d = source->Data();
    m_sim->Set(ClimbThrustWanted, static_cast<uint8_t>(source->ClimbThrustWanted()));
    m_sim->Set(IdleThrustWanted, static_cast<uint8_t>(source->IdleThrustWanted()));
    m_sim->Set(NavActive, static_cast<uint8_t>(d.activeRollMode == RM_NAV));
    m_sim->Set(ActivePitchMode, int32_t{d.activePitchMode});
    m_sim->Set(ArmedPitchMode, int32_t{d.armedPitchMode});
    m_sim->Set(ActiveRollMode, int32_t{d.activeRollMode});
    m_sim->Set(ArmedRollMode, int32_t{d.armedRollMode});
    m_sim->Set(ExpediteShown, d.expedite);
}

void CAfcs::PublishApproachFlags(int n)
{
    const ApData& d = m_channels[n].Data();
    const bool apActive = n == 0 ? m_ap1Active : m_ap2Active;
    ApproachFlags& f = m_sim->Record(ChannelApproachFlags[static_cast<uint32_t>(n)]);
    f.apActive = apActive;
    // The flare counts as glide slope, which keeps the capability display and its fault latch
    // alive down to the ground. A go-around does not count.
    f.glideSlopeActive =
        d.activePitchMode == PM_GS_CAPTURE || d.activePitchMode == PM_GS || d.activePitchMode == PM_FLARE;
    f.glideSlopeArmed = d.armedPitchMode == PM_GS;
    f.goAroundActive = d.activePitchMode == PM_GO_AROUND;
    f.finalActive = d.activePitchMode == PM_FINAL || d.armedPitchMode == PM_FINAL;
}

void CAfcs::PublishDisconnectFlags()
{
    const ApMain& c1 = m_channels[0];
    const ApMain& c2 = m_channels[1];
    m_sim->Set(DisconnectWarning, static_cast<uint8_t>(c1.DisconnectWarning() || c2.DisconnectWarning()));
    m_sim->Set(DisconnectIndication, static_cast<uint8_t>(c1.ReasonIndication() || c2.ReasonIndication()));
    // The reason is written only while an indication is on, and the first channel wins if both
    // have one. Afterwards the field keeps the last reason.
    if (c1.ReasonIndication())
        m_sim->Set(DisconnectReason, int32_t{c1.Data().disconnectReason});
    else if (c2.ReasonIndication())
        m_sim->Set(DisconnectReason, int32_t{c2.Data().disconnectReason});
}

void CAfcs::UpdateMinimumsFma()
{
    bool shown = false;
    for (uint32_t n = 0; n < 2; ++n) {
        const ApproachFlags f = m_sim->Record(ChannelApproachFlags[n]);
        shown = shown || f.glideSlopeActive || f.glideSlopeArmed || f.finalActive;
    }
    const double mda = m_sim->Get(FmsMda);
    const double dh = m_sim->Get(FmsDh);
    // Adds 0.1524 m, half a foot, so that the cast rounds to the nearest foot: 60.9 m is 199.8 ft
    // and becomes 200, not 199.
    auto feet = [](double metres) { return static_cast<int>((metres + 0.1524) * kFeetPerMetre); };
    // The minimums' text is formatted only when the minimum shown changes.
    int kind = shown ? 3 : 0;
    int value = 0;
    // Values up to 1 m count as not entered. A barometric minimum outranks a decision height, and
    // both are shown even without an approach; NO DH appears only with one.
    if (mda > 1.0) {
        kind = 1;
        value = feet(mda);
    } else if (dh > 1.0) {
        kind = 2;
        value = feet(dh);
    }
    if (kind != m_minimumsKind || value != m_minimumsFeet) {
        m_minimumsKind = kind;
        m_minimumsFeet = value;
        std::memset(m_minimumsText, 0, sizeof m_minimumsText);
        if (kind == 1)
            FormatText(m_minimumsText, sizeof m_minimumsText, "BARO @%d", value);
        else if (kind == 2)
            FormatText(m_minimumsText, sizeof m_minimumsText, " DH@ %d", value);
        else if (kind == 3)
            CopyText(m_minimumsText, "NO DH", sizeof m_minimumsText);
    }
    SetFmaCell(kMinimumsRow, m_minimumsText, kind == 1 || kind == 2 ? kMinimums : kWhite);
}

// Starts at 4 and lets each condition lower the number, never raise it, so the worst one decides
// whatever their order. With one engine stopped the result is 3; a dead radio altimeter as well
// makes it 1. Call it once per step: each call takes a step off the autopilot-loss timer and may
// change the latch.
int CAfcs::ComputeLandingCapability()
{
    const bool a = m_sim->Get(CapabilityBytes[0]) && m_sim->Get(CapabilityBytes[1]);
    const bool b = m_sim->Get(Engine1Running) && m_sim->Get(Engine2Running);
    const ApData& d1 = m_channels[0].Data();
    const ApData& d2 = m_channels[1].Data();
    const bool c = d1.radioAltimeterAlive && d2.radioAltimeterAlive;
    const bool dValid = d1.radioAltitude.valid && d2.radioAltitude.valid;
    // True while the first two buses have different supply sources; sharing one source costs the
    // dual capability.
    const bool s =
        m_a320Fit
            ? m_sim->Record(ElectricalBuses12[0]).supplySource != m_sim->Record(ElectricalBuses12[1]).supplySource
            : m_sim->Record(ElectricalBuses10[0]).supplySource != m_sim->Record(ElectricalBuses10[1]).supplySource;
    const bool w = m_sim->Get(AthrFault) != 0;
    // False only when both sides report status 4, so one side alone does not lower the capability.
    const bool e = !(m_sim->Get(PfdPitchStatus1) == 4 && m_sim->Get(PfdPitchStatus2) == 4);
    const SelectorRecord& selectors = m_sim->Record(m_a320Fit ? SelectorsA320 : SelectorsFit7);
    const bool f = selectors.attitudeHeading == 0;
    const bool g = m_sim->Get(DisplayCasInvalid1) == 0 && m_sim->Get(DisplayCasInvalid2) == 0;
    const bool h = selectors.airData == 0;
    const uint8_t flaps = m_sim->Get(FlapConfiguration);
    const bool l = flaps == 4 || flaps == 5 || flaps == 14 || flaps == 15;
    const bool m = !(m_sim->Get(SlatFault) && !l);
    // Above 390 ft, or in a phase up to descent, land is not required. Below it in a later phase,
    // p holds only if both channels have it.
    const bool n =
        m_sim->Get(RadioAltitude) > kCapabilityHeight || m_sim->Get(FmgsPhase) <= ToUnderlying(FmgsPof::Descent);
    const bool p = n || (d1.land && d2.land);
    int hydraulics = 0;
    for (uint32_t i = 0; i < 3; ++i)
        hydraulics += (m_a320Fit ? m_sim->Get(HydraulicStatus[i]) : m_sim->Get(HydraulicStatusFit7[i])) != 0;
    const bool all3 = hydraulics == 3;
    const bool two = hydraulics >= 2;

    // Refilled while an autopilot is active, so a gap shorter than about a second between two
    // engagements does not drop the capability to 1.
    if (m_ap1Active || m_ap2Active)
        m_apLossTimer = 1.0;
    m_apLossTimer -= m_stepTime;

    int capability = 4;
    auto cap = [&capability](int n) {
        if (capability > n)
            capability = n;
    };
    if (!b)
        cap(3);
    if (!s)
        cap(3);
    if (w && !a)
        cap(2);
    if (!h)
        cap(3);
    if (!f)
        cap(3);
    // This and the next two faults give 1 while they last and set the latch. After recovery during
    // the same approach the latch still caps the result at 3, so dual does not return until the
    // approach display has gone.
    if (!e) {
        m_capabilityLatch = true;
        cap(1);
    }
    if (!g) {
        m_capabilityLatch = true;
        cap(1);
    }
    if (!c) {
        m_capabilityLatch = true;
        cap(1);
    }
    if (!dValid && m_approachShown)
        cap(1);
    if (!m && !a)
        cap(1);
    if (!p)
        cap(1);
    if (!all3 && !two && !a)
        cap(1);
    if (!all3 && two && !a)
        cap(3);
    if (m_apLossTimer < 0.0)
        cap(1);
    if (m_capabilityLatch && m_approachShown)
        cap(3);
    m_channels[0].SetDualCapable(capability == 4);
    m_channels[1].SetDualCapable(capability == 4);
    if (!m_approachShown)
        m_capabilityLatch = false;
    return capability;
}

void CAfcs::UpdateInopList()
{
    if (!m_inop)
        return;
    const EcamPof phase = FromUnderlying<EcamPof>(m_sim->Get(EcamFlightPhase));
    if (phase == EcamPof::Airborne || phase == EcamPof::Landing || phase == EcamPof::Touchdown) {
        // The entry names the best category lost: 1 lists CAT 2, 2 or 3 lists CAT 3 DUAL, and 4
        // lists neither. The other entry is removed first, so the two do not stand together.
        if (m_capability == 1) {
            m_inop->RemoveInopEntry(kCat3DualKey);
            m_inop->AddInopEntry("CAT 2", kCat2Key);
        } else if (m_capability == 2 || m_capability == 3) {
            m_inop->RemoveInopEntry(kCat2Key);
            m_inop->AddInopEntry("CAT 3 DUAL", kCat3DualKey);
        } else {
            m_inop->RemoveInopEntry(kCat2Key);
            m_inop->RemoveInopEntry(kCat3DualKey);
        }
        m_inop->SetInopPair(m_channels[0].ApServiceable(), m_channels[1].ApServiceable(), "AP", kApPairKey);
    } else {
        m_inop->RemoveInopEntry(kCat2Key);
        m_inop->RemoveInopEntry(kCat3DualKey);
        m_inop->SetInopPair(true, true, "AP", kApPairKey);
    }
}

void CAfcs::UpdateAttentionTimer()
{
    const int pitch = m_sim->Get(ActivePitchMode);
    const int roll = m_sim->Get(ActiveRollMode);
    // Reads the published words, so a change of the channel behind them can also look like a mode
    // change. These cases hold the flag for 10 steps.
    if ((m_previousPitchMode == 4 || m_previousPitchMode == 6 || m_previousPitchMode == 7) &&
        (pitch == 1 || pitch == 2))
        m_attentionTimer = 10;
    if (m_previousPitchMode == 9 && m_sim->Get(SrsReversionByte) == 'S')
        m_attentionTimer = 10;
    if (m_previousRollMode == 5 && roll == 1)
        m_attentionTimer = 10;
    const bool apLost = m_previousApCode != 0 && m_apCode == 0;
    const bool fdLost = m_previousFdCode != 0 && m_fdCode == 0;
    const bool speedAlert =
        (m_channels[0].Interface().IsVsFpaLimited() || m_channels[1].Interface().IsVsFpaLimited()) &&
        (pitch == 1 || pitch == 2);
    // The loss of the last autopilot raises the flag only if no flight director is left, and the
    // next test mirrors this. Both come after the 10-step cases, so the longer count stands when
    // they coincide.
    if (m_apLostLatch.Set(apLost && m_fdCode == 0).BecameSet())
        m_attentionTimer = 100;
    if (m_fdLostLatch.Set(fdLost && m_apCode == 0).BecameSet())
        m_attentionTimer = 100;
    if (speedAlert)
        m_attentionTimer = 100;
    // Published before the count is lowered, so a value of 10 gives exactly 10 steps with the flag
    // set. The speed alert refills the count and holds the flag for as long as it lasts.
    m_sim->Set(AttentionFlag, static_cast<uint8_t>(m_attentionTimer > 0));
    --m_attentionTimer;
    m_previousPitchMode = pitch;
    m_previousRollMode = roll;
    m_previousApCode = m_apCode;
    m_previousFdCode = m_fdCode;
}
