/*
 * Runs the autothrust: each powered, unfrozen frame it reads the inputs, decides whether the
 * system is off, armed or engaged, picks a mode and turns that mode into a lever-rate command. The
 * parts share one AtData record owned by the container and pass results to each other through it,
 * so the order of calls in CAts::Update matters. Engagement runs before mode selection and
 * therefore sees the mode and lever conditions of the previous frame. Speed and Mach modes use a
 * filtered control law, while the other commanding modes take a thrust, lock or idle rate. The
 * interface part then limits and publishes the command.
 */
#include "autoflight/Ats.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstring>

#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"

namespace {

// How long the engines take to spool up from idle to where the low-N1 boost
// drives the levers.
constexpr double kBoostSpoolUp = 10.0; // s
// Update tests the freeze byte itself, which lets the engine gains, the debug page and the INOP
// entry stay current while the simulation is frozen.
SimModelClass s_class{.ident = "%Z% CAts Zelk_P_0001_02 Ats.cpp $Revision: 1.8 $",
                      .headerIdent = "%Z% CAts Zelk_P_0001_02 Ats.h $Revision: 1.4 $",
                      .slot = 26,
                      .tableName = "ATS",
                      .tableVersion = "Zelk-P-0001-02-7600",
                      .tableDescription = "autothrust",
                      .honoursFreeze = false};

bool s_partsRegistered = false;

constexpr int kInitMessageSlot = 28;
constexpr int kInopKey = 6384411;
constexpr int kDebugPage = 28;

// The damping and lock rate go into the shared data. The three k gains go into the simulation
// block, from where the speed law reads them back every frame.
struct EngineGains {
    double n1Damping, k1, k2, k3, lockRate;
};
EngineGains GainsOf(int engineType)
{
    switch (engineType) {
    case 0:
    case 2: return {0.11, 0.75, 7.0, 2.5, 5.0};
    case 4: return {1.0, 0.7, 8.5, 2.5, 10.0};
    case 5:
    case 6: return {1.0, 0.75, 5.0, 2.5, 5.0};
    default: return {0.35, 0.75, 7.0, 2.5, 5.0};
    }
}

// The table is indexed by the mode number, so its order has to follow the mode values. Numbers
// outside 1 to 13 give the first entry.
const char* ModeName(int mode)
{
    static const char* const kNames[] = {"MODE ==> UNKNOWN ",    "MODE ==> SPEED",         "MODE ==> MACH   ",
                                         "MODE ==> TO_MODE   ",  "MODE ==> MCT  ",         "MODE ==> FLEX",
                                         "MODE ==> CL  ",        "MODE ==> ARMED ",        "MODE ==> NOT_ENGAGED",
                                         "MODE ==> TO_LOCKOUT ", "MODE ==> ALPHA_LOCKOUT", "MODE ==> IIDLE  ",
                                         "MODE ==> THRUST_LOCK", "MODE ==> ALPHA_PROT "};
    return mode >= 1 && mode <= 13 ? kNames[mode] : kNames[0];
}

const char* DetentName(int detent)
{
    static const char* const kNames[] = {"DETENT MAX REV",      "DETENT REV IDLE", "DETENT IDLE",
                                         "DETENT ACTIVE RANGE", "DETENT MCT",      "DETENT TOGA"};
    return detent >= 0 && detent <= 5 ? kNames[detent] : "DETENT UNKNOWN ";
}

// Indexed by the reason codes that AtEngagement::Update stores as bare numbers, for example 1 for
// the lever switch and 5 for an external failure. Table and codes must change together.
const char* ReasonName(int reason)
{
    static const char* const kNames[] = {
        "FCU A/THR SW PRESSED",     "THRUST LEVER DISC SW PRESSED", "A/THR INTERNAL FAULT",
        "THRUST LEVERS IN REVERSE", "THRUST LEVERS SET TO IDLE",    "A/THR EXTERNAL SIG FAULT",
        "THRUST LEVERS SET > CL",   "ENGINE RUNNING ON GROUND",     "UNKNOWN REASON",
        "A/THR ENGAGEABLE",         "THR LVR AT TOGA DETENT"};
    return reason >= 0 && reason <= 10 ? kNames[reason] : "UNKNOWN REASON";
}
} // namespace

// ---------------------------------------------------------------- base

const ApMessageSink* AtBase::s_sink = nullptr;

// Without a sink or a text buffer the message is dropped. The text is copied before the flag is
// raised, so whoever polls the flag finds the new message in place.
void AtBase::Message(const char* format, ...)
{
    if (s_sink == nullptr || s_sink->text == nullptr)
        return;
    char buffer[1024];
    va_list args;
    va_start(args, format);
    FormatTextList(buffer, sizeof buffer, format, args);
    va_end(args);
    CopyText(s_sink->text, buffer, 500);
    if (s_sink->newMessage)
        *s_sink->newMessage = true;
}

// ---------------------------------------------------------------- container

CAts::CAts(SimBlock* sim) : SimModel(sim, s_class)
{
    m_initMessage = std::make_unique<ZelkP0001_02_InitMessage>(sim, kInitMessageSlot);
    m_initMessage->SetInitError("CAts::CAts", "Instansaited ATS Model Zelk-P-0001-02-7600");
    // Binding comes first because the parts reach their data only through these pointers;
    // Initialise and Reset below already use them.
    m_interface.Bind(&m_data, sim);
    m_engagement.Bind(&m_data, sim);
    m_spd.Bind(&m_data, sim);
    m_mode.Bind(&m_data);
    m_n1.Bind(&m_data);
    // Set before Initialise, which carries the state fields over when it clears the rest of the
    // data.
    m_data.state = AT_POWER_UP;
    m_data.previousState = AT_POWER_UP;
    m_interface.Initialise();
    m_spd.Reset();
    m_interface.SetAircraftType(8);
    if (sim)
        m_inop = std::make_unique<InopSystem>(sim);
    ReportVersions();
}

void CAts::ReportVersions()
{
    // The parts' idents; the container's own come with the model's class.
    RegisterVersionIdents(
        s_partsRegistered, nullptr,
        {"%Z% AtEngagement Zelk_P_0001_02 Ats.cpp $Revision: 1.6 $",
         "%Z% AtInterface Zelk_P_0001_02 AtInterface.cpp $Revision: 1.9 $",
         "%Z% AtInterface Zelk_P_0001_02 Ats.h $Revision: 1.4 $", "%Z% AtMode Zelk_P_0001_02 Ats.cpp $Revision: 1.5 $",
         "%Z% AtN1 Zelk_P_0001_02 Ats.h $Revision: 1.2 $", "%Z% AtBase Zelk_P_0001_02 Ats.cpp $Revision: 1.3 $",
         "%Z% AtSpd Zelk_P_0001_02 Ats.cpp $Revision: 1.7 $"});
}

// The parts' message sink is class-wide and points at this container's
// copy: it goes with the container.
CAts::~CAts()
{
    AtBase::SetMessageSink(nullptr);
}

// Works straight from the lever angles, so the two detent fields can be refreshed without power
// and without running a full frame.
void CAts::PublishLeverDetents()
{
    if (!m_sim)
        return;
    m_sim->Set(ThrustLeverDetent1, int32_t{AtInterface::ComputeDetent(m_sim->Get(ThrustLeverAngles[0]))});
    m_sim->Set(ThrustLeverDetent2, int32_t{AtInterface::ComputeDetent(m_sim->Get(ThrustLeverAngles[1]))});
}

// Does nothing in the air or without a simulation block. The interface comes last because it
// publishes the flags and the mode that the engagement and mode parts have just reset.
void CAts::StartAfresh(bool onGround)
{
    if (!onGround || !m_sim)
        return;
    m_engagement.StartAfresh();
    m_mode.StartAfresh();
    m_spd.Reset();
    m_interface.StartAfresh();
}

void CAts::SetMessageSink(const ApMessageSink& sink)
{
    // The sink structure is copied and the parts point at the copy, so the caller's structure may
    // go away. The buffers it points to must stay alive.
    m_sink = sink;
    AtBase::SetMessageSink(&m_sink);
}

bool CAts::IsPowered() const
{
    return m_interface.IsPowered();
}

// Gains are written only when the engine type changes. Values altered in the simulation block in
// between therefore stay in force until the next change of type.
void CAts::ApplyEngineGains()
{
    const int type = m_sim->Get(EngineType);
    if (type == m_engineType)
        return;
    const EngineGains g = GainsOf(type);
    m_data.n1DampingGain = g.n1Damping;
    m_sim->Set(AutothrustGains[0], g.k1);
    m_sim->Set(AutothrustGains[1], g.k2);
    m_sim->Set(AutothrustGains[2], g.k3);
    m_data.lockRate = g.lockRate;
    m_engineType = type;
}

void CAts::Update(double dt)
{
    ApplyEngineGains();
    ShowDebugPage();
    // The entry is kept up to date ahead of the freeze and power tests below, so a loss of power
    // also lists the autothrust as inoperative.
    if (m_inop) {
        if (IsPowered() && m_engagement.IsEngageable())
            m_inop->RemoveInopEntry(kInopKey);
        else
            m_inop->AddInopEntry("A/THR", kInopKey);
    }
    if (m_sim->Get(FreezeByte) != 0)
        return;
    // The state falls back to power-up and the timer to zero, so the engagement logic waits its 2
    // s again once power returns. The previous state is left alone, which lets that logic notice
    // that it was engaged.
    if (!IsPowered()) {
        m_data.poweredTime = 0.0;
        m_data.state = AT_POWER_UP;
        m_engagement.ClearManualDisable();
        return;
    }
    m_data.poweredTime += dt;
    m_data.dt = dt;
    m_data.blink = m_sim->Get(BlinkPhase30) != 0;
    // Inputs, engagement, mode: each step uses the results of the one before. SelectMode also
    // reads the old mode from the shared data, so the field must not be changed before the call
    // returns.
    m_interface.ReadInputs();
    m_engagement.Update();
    m_data.mode = m_mode.SelectMode();
    m_modeLatch.Set(int32_t{m_data.mode});
    switch (m_data.mode) {
    case ATM_SPEED:
    case ATM_MACH:
        if (m_data.a320)
            m_spd.SpeedLawA320();
        else
            m_spd.SpeedLaw();
        m_data.command = m_data.speedCommand;
        break;
    case ATM_TO:
    case ATM_MCT:
    case ATM_FLEX:
    case ATM_CL:
        // Presetting the speed law's filters in every frame of the other modes lets a later change
        // to speed or Mach mode start from the current values, without a jump from old ones.
        m_spd.Reset();
        m_n1.ThrustRate();
        m_data.command = m_data.thrustCommand;
        break;
    case ATM_ARMED:
    case ATM_NOT_ENGAGED: m_spd.Reset(); break;
    case ATM_TOGA_LK:
    case ATM_A_LOCKOUT:
    case ATM_A_FLOOR:
        m_spd.Reset();
        m_n1.LockRate();
        m_data.command = m_data.thrustCommand;
        break;
    case ATM_IDLE:
        m_spd.Reset();
        m_n1.IdleRate();
        m_data.command = m_data.thrustCommand;
        // The low-N1 boost drives the levers far ahead of the engines to
        // spool them up; idle coming at once, the engines would go on
        // spooling up towards those levers for as long as the slow retard
        // takes to come back over them (THR IDLE with the N1 rising to 78 %).
        // The boost is taken back at the rate it was given.
        if (m_data.boostStart >= 0.0 && m_data.thrustPosition > m_data.boostStart)
            m_data.command = -m_interface.LeverRateLimit();
        else
            m_data.boostStart = -1.0;
        break;
    // A zero rate leaves the levers where they are.
    case ATM_THRUST_LOCK: m_data.command = 0.0; break;
    default: break;
    }
    // The remembered boost position is of use only while the speed law runs or while idle takes
    // the boost back. Any other mode drops it; a negative value means none is stored.
    if (m_data.mode != ATM_SPEED && m_data.mode != ATM_MACH && m_data.mode != ATM_IDLE)
        m_data.boostStart = -1.0;
    // Starts the 10 s during which the annunciation boxes the new mode. The count goes on below
    // zero, which is harmless because only a positive value is tested.
    if (m_modeLatch.Changed())
        m_data.modeChangeTime = 10.0;
    m_data.modeChangeTime -= dt;
    m_interface.WriteOutputs();
    LogDetentChange();
    m_sim->Set(AthrModeTogaLock, static_cast<uint8_t>(m_data.mode == ATM_TOGA_LK));
    m_sim->Set(AthrModeAlphaFloor, static_cast<uint8_t>(m_data.mode == ATM_A_FLOOR));
    // Reasons 5 (external failure) and 8 (manual disable) count as a fault, and only while the
    // autothrust is off. A normal disconnection with the button or switch does not.
    m_sim->Set(AthrFault, static_cast<uint8_t>((m_data.reason == 5 || m_data.reason == 8) && !m_data.on));
}

// Logs only the first lever, and only when its detent changes, so a steady lever produces no
// entries.
void CAts::LogDetentChange()
{
    static const char kNames[6][9] = {"Rev Full", "Rev Idle", "Idle    ", "Active R", "MCT     ", "TOGA    "};
    if (!m_detentLatch.Set(int32_t{m_data.detent[0]}).Changed())
        return;
    const int d = m_data.detent[0];
    char source[40];
    FormatText(source, sizeof source, "ATS TLA Detent %.8s", d >= 0 && d <= 5 ? kNames[d] : "        ");
    m_initMessage->SetInitError(source, d >= 0 && d <= 5 ? kNames[d] : "");
}

void CAts::ShowDebugPage()
{
    if (m_sim->Get(DataScreenPage) != kDebugPage)
        return;
    auto line = [this](uint32_t n, const char* text) { CopyText(m_sim->TextBuffer(DebugScreenLines[n]), text, 24); };
    line(0, "      AUTO THROTTLE  ");
    line(1, ModeName(m_data.mode));
    line(2, DetentName(m_data.detent[0]));
    line(3, ReasonName(m_data.reason));
    // The signed type also catches large page numbers: above 32767 they turn negative and return
    // to page 0 like anything over 10.
    int16_t sub = static_cast<int16_t>(m_sim->Get(DataScreenSubPage));
    if (sub < 0 || sub > 10) {
        sub = 0;
        m_sim->Set(DataScreenSubPage, uint16_t{0});
    }
    char text[24];
    if (sub <= 1) {
        line(1, sub == 0 ? "Speed Mode Debug" : "Mach Mode Debug");
        // The formats follow the order in which the speed law fills its record: target, actual
        // value, error, speed damping, N1 damping, pitch term, command. Changing one order means
        // changing the other.
        static const char* const kFormats[7] = {"TGT...%+7.3f",    "CAS/MACH... %+7.3f", "ERR...%+7.3f", "DMP...%+7.3f",
                                                "N1 DMP...%+7.3f", "FWD...%+7.3f",       "CMD...%+7.3f"};
        static const uint32_t kLines[7] = {2, 3, 4, 5, 6, 7, 9};
        const double* record = m_spd.DebugRecord();
        for (int i = 0; i < 7; ++i) {
            FormatText(text, sizeof text, kFormats[i], record[i]);
            line(kLines[i], text);
        }
        FormatText(text, sizeof text, "TLA...%+7.3f",
                   (m_sim->Get(TrimPageLeverAngle) + m_sim->Get(ThrottleBoxLever2)) / 2.0);
        line(10, text);
    } else {
        FormatText(text, sizeof text, "%d", static_cast<int>(sub));
        line(3, text);
    }
}

// ---------------------------------------------------------------- engagement

bool AtEngagement::LeversInActiveRange() const
{
    // With both engines running, both levers must be in the active range. With one, only that
    // engine's lever counts and MCT is accepted too. With none the answer is false, so an armed
    // system cannot engage this way.
    const AtData& d = *m_data;
    if (d.bothRunning)
        return d.detent[0] == DET_ACTIVE && d.detent[1] == DET_ACTIVE;
    if (d.running[0])
        return d.detent[0] == DET_ACTIVE || d.detent[0] == DET_MCT;
    if (d.running[1])
        return d.detent[1] == DET_ACTIVE || d.detent[1] == DET_MCT;
    return false;
}

bool AtEngagement::IsAvailable()
{
    const AtData& d = *m_data;
    if (!d.casValid || !d.accelValid)
        return false;
    m_engageable = true;
    if (!d.airDataValid)
        return false;
    // One readable N1 is enough. With none, the system is available only on the ground with the
    // engines stopped.
    if (!(d.n1Valid[0] || d.n1Valid[1] || (d.onGround && d.noneRunning)))
        return false;
    if (d.engineFault || !d.notInhibited)
        return false;
    // These modes steer to the selected speed and so need a valid target. The mode tested is still
    // the one from the previous frame.
    if (d.mode == ATM_SPEED || d.mode == ATM_MACH)
        return d.speedTargetValid;
    return true;
}

bool AtEngagement::CanArm(bool press)
{
    const AtData& d = *m_data;
    // Must come before the next line, because IsAvailable writes m_engageable as well and the
    // final value also has to include the manual disable.
    const bool available = IsAvailable();
    m_engageable = !d.manualDisable && available;
    const bool aboveClimb = d.detent[0] >= DET_MCT || d.detent[1] >= DET_MCT;
    const bool groundPress = d.onGround && press && d.enginesNotRunning;
    // There are three ways to arm: the button on the ground before engine start, the button in
    // flight with the levers outside the active range, or a lever at MCT or above on the ground
    // with engines turning. The last needs no press, so setting take-off thrust arms the system.
    const bool result = m_engageable && (groundPress || (!d.onGround && press && !d.leverInActiveRange) ||
                                         (d.onGround && aboveClimb && !d.enginesNotRunning));
    if (press) {
        if (d.manualDisable)
            Message("A/THR buttons pressed > 15 sec");
        if (!available)
            Message("A/THR can not arm due to external equipment failure");
        if (d.onGround && !groundPress)
            Message("Can not arm A/THR via FCU button when engines running");
    }
    return result;
}

void AtEngagement::StartAfresh()
{
    AtData& d = *m_data;
    d.state = d.previousState = AT_NOT_ON;
    d.reason = 0;
    d.on = d.active = d.active2 = d.armed = false;
    ClearManualDisable();
}

void AtEngagement::Update()
{
    AtData& d = *m_data;
    // A reposition forces the engaged state, but the checks for that state still run below and can
    // end it in the same frame.
    if (m_sim->Get(RepositionFlag) != 0) {
        d.state = AT_ENGAGED;
        d.previousState = AT_ENGAGED;
    }
    const bool press = m_pressLatch.Set(d.fcuPress).BecameSet();
    if (d.disconnectSwitch) {
        // Holding the switch for more than 15 s disables the autothrust. Letting go resets the
        // timer but not the disable, which lasts until the power-up state or a fresh start clears
        // it.
        d.switchHoldTime += d.dt;
        if (d.switchHoldTime > 15.0)
            d.manualDisable = true;
    } else {
        d.switchHoldTime = 0.0;
    }
    const bool switchHeld = d.disconnectSwitch;
    const bool bothIdle = d.detent[0] == DET_IDLE && d.detent[1] == DET_IDLE;
    // Only the arrival at idle counts. In flight the system can be engaged with both levers
    // already at idle, and without this edge it would disconnect again in the next frame.
    const bool idleEdge = bothIdle && !m_previousIdle;
    m_previousIdle = bothIdle;
    const bool aboveClimb = d.detent[0] >= DET_MCT || d.detent[1] >= DET_MCT;
    const bool reverse = d.detent[0] <= DET_REV_IDLE || d.detent[1] <= DET_REV_IDLE;
    // Comes ahead of the state switch and overrides whatever state was there, including off and
    // power-up.
    if (d.alphaFloor)
        d.state = AT_ALPHA_FLOOR;

    switch (d.state) {
    case AT_POWER_UP:
        // Power was lost while engaged: CAts::Update changed the state but not the previous state.
        // Reason 5 records it as an external failure.
        if (d.previousState == AT_ENGAGED)
            d.reason = 5;
        d.on = d.active = d.active2 = d.armed = false;
        d.manualDisable = false;
        d.switchHoldTime = 0.0;
        if (d.poweredTime > 2.0) {
            d.state = AT_NOT_ON;
            Message("A/THR state changed to NOT ON");
        }
        break;
    case AT_NOT_ON:
        // CanArm refreshes m_engageable, so it has to run before the test below uses it. In flight
        // with both levers at idle a press satisfies both tests, and the later one wins: the
        // system engages.
        if (CanArm(press)) {
            d.state = AT_ARMED;
            Message("A/THR state changed to ARMED");
        }
        if (!d.onGround && press && (d.leverInActiveRange || bothIdle) && m_engageable) {
            Message("A/THR state changed to ENGAGED");
            d.state = AT_ENGAGED;
        }
        break;
    case AT_ARMED:
        // The checks below run even after this one succeeds, so a button press, the switch or a
        // failure in the same frame still ends in off.
        if (LeversInActiveRange()) {
            d.state = AT_ENGAGED;
            Message("A/THR state changed to ENGAGED");
        }
        if (press) {
            d.state = AT_NOT_ON;
            Message("A/THR state changed to NOT ON :  FCU button press");
        }
        if (switchHeld) {
            d.state = AT_NOT_ON;
            Message("A/THR state changed to NOT ON :  Thrust Lever switch press");
        }
        if (!IsAvailable()) {
            d.reason = 5;
            d.state = AT_NOT_ON;
            Message("A/THR state changed to  NOT ON :  external equipment failure");
        }
        break;
    case AT_ENGAGED: {
        d.reason = 9;
        // The checks are not exclusive, and the last one that applies decides both state and
        // reason. A button press together with a failed input, for example, ends with reason 5 and
        // not 0. SelectMode uses the reason to decide on thrust lock.
        auto off = [&d](int reason, int state, const char* text) {
            d.reason = reason;
            d.state = state;
            Message("%s", text);
        };
        if (press)
            off(0, AT_NOT_ON, "A/THR state changed to NOT ON : FCU button press");
        if (switchHeld)
            off(1, AT_NOT_ON, "A/THR state changed to NOT ON  :  Thrust Lever switch press");
        // With one engine running, a lever at MCT may stay engaged. TOGA still returns the system
        // to armed through the next check.
        if (aboveClimb && d.bothRunning)
            off(6, AT_ARMED, "A/THR state changed to ARM  :  Thrust Lever above CL detent");
        if (d.leverAtToga)
            off(10, AT_ARMED, "A/THR state changed to ARM  :  Thrust Lever at TOGA detent");
        if (idleEdge)
            off(4, AT_NOT_ON, "A/THR state changed to  NOT ON :  Thrust Lever set to idle");
        if (!IsAvailable())
            off(5, AT_NOT_ON, "A/THR state changed to  NOT ON :  external equipment failure");
        if (reverse)
            off(3, AT_NOT_ON, "A/THR state changed to  NOT ON : reverse thrust selected");
        if (d.onGround && !d.enginesNotRunning)
            off(7, AT_NOT_ON, "A/THR state changed to  NOT ON : Engines running and on ground");
        if (d.manualDisable)
            off(8, AT_NOT_ON, "Not able to engage A/THR -> Manual Disable ( 15 sec )");
        break;
    }
    case AT_TOGA_LOCK:
        // The lock is held until the crew presses the button or the lever switch; moving the
        // levers does not end it.
        if (press || switchHeld)
            d.state = AT_NOT_ON;
        break;
    case AT_ALPHA_FLOOR:
        // The end of alpha floor does not release the thrust but passes into TOGA lock.
        if (!d.alphaFloor)
            d.state = AT_TOGA_LOCK;
        break;
    default: d.state = AT_NOT_ON; break;
    }
    d.previousState = d.state;
    // These range tests depend on the order of the state values. A new state must be placed with
    // care, or it will count as on or active by accident.
    d.on = d.state >= AT_ARMED && d.state <= AT_ALPHA_FLOOR;
    d.active = d.active2 = d.state >= AT_ENGAGED && d.state <= AT_ALPHA_FLOOR;
    d.armed = d.state == AT_ARMED;
}

// ---------------------------------------------------------------- mode selection

void AtMode::UpdateConditions()
{
    AtData& d = *m_data;
    // Goes by N1 alone, without the running flags. An engine turning above 18 thus already stops
    // the button from arming on the ground.
    d.enginesNotRunning = d.n1[0] < 18.0 && d.n1[1] < 18.0;
    m_bothRunning = d.running[0] && d.running[1];
    // Both ends are excluded. With both engines running the top is 92 and one lever is enough, so
    // a lever at 85 counts as active here although its detent is MCT.
    auto inRange = [](double x, double top) { return x > 2.0 && x < top; };
    if (m_bothRunning)
        d.leverInActiveRange = inRange(d.lever[0], 92.0) || inRange(d.lever[1], 92.0);
    else if (d.running[0])
        d.leverInActiveRange = inRange(d.lever[0], 97.0);
    else if (d.running[1])
        d.leverInActiveRange = inRange(d.lever[1], 97.0);
    else
        d.leverInActiveRange = false;
    d.leverAtToga = d.detent[0] == DET_TOGA || d.detent[1] == DET_TOGA;
    d.leverAtMct = d.detent[0] == DET_MCT || d.detent[1] == DET_MCT;
}

void AtMode::StartAfresh()
{
    AtData& d = *m_data;
    d.mode = ATM_NOT_ENGAGED;
    d.command = 0.0;
    m_activeLatch.Set(false).Accept();
    m_alphaFloorTime = 0.0;
    m_lowSpeedLatch = m_overspeedLatch = false;
}

// Below VLS with the autopilot off, an idle request is ignored until the request ends or the
// autopilot engages. This keeps thrust from being cut while already slow. Both levers at idle, or
// a valid height below 6.096 m (20 ft), gives idle regardless.
bool AtMode::IdleCondition()
{
    const AtData& d = *m_data;
    if (d.selectedCas < d.vls && !d.apEngaged)
        m_lowSpeedLatch = true;
    if (!d.idleRequest || d.apEngaged)
        m_lowSpeedLatch = false;
    if (d.idleRequest && !m_lowSpeedLatch)
        return true;
    if (d.detent[0] == DET_IDLE && d.detent[1] == DET_IDLE && d.state == AT_ENGAGED)
        return true;
    return d.radioAltitudeValid && d.radioAltitude < 6.096;
}

// The counterpart of IdleCondition: above VMAX with the autopilot off, a climb request is ignored
// until it ends or the autopilot engages. A lever far enough forward bypasses that latch.
bool AtMode::ThrustCondition()
{
    const AtData& d = *m_data;
    if (d.selectedCas > d.vmax && !d.apEngaged)
        m_overspeedLatch = true;
    if (!d.climbRequest || d.apEngaged)
        m_overspeedLatch = false;
    // On one engine the levers may rest at MCT without forcing a thrust mode, so at 90 only a
    // climb request can select one. With both engines, 90 is enough by itself.
    const double threshold = d.oneRunning ? 92.1 : 80.1;
    if (d.lever[0] > threshold || d.lever[1] > threshold)
        return true;
    return d.climbRequest && d.leverInActiveRange && !m_overspeedLatch;
}

int AtMode::SelectMode()
{
    AtData& d = *m_data;
    const bool flex = d.flexTemperature < 70;
    UpdateConditions();
    // The latch is fed before the early returns below, so that a loss of the active state is not
    // reported late after an alpha floor.
    m_activeLatch.Set(d.active2);
    const bool activeFell = m_activeLatch.BecameClear(true);
    if (d.alphaFloor) {
        // Restarted in every frame of alpha floor, this keeps the mode for about 4 s after the
        // condition ends. Only then does it turn into TOGA lock.
        m_alphaFloorTime = 4.0;
        return ATM_A_FLOOR;
    }
    m_alphaFloorTime -= d.dt;
    if (m_alphaFloorTime > 0.0)
        return ATM_A_FLOOR;
    if (d.mode == ATM_A_FLOOR)
        return ATM_TOGA_LK;
    if (d.state != AT_NOT_ON && d.mode == ATM_TOGA_LK)
        return ATM_TOGA_LK;
    if (d.mode == ATM_THRUST_LOCK) {
        // Thrust lock ends when the sum of the levers has moved by more than 1.0 and a lever is in
        // the active range or an engine is out. From 45 and 45, moving both to 45.6 makes 1.2 and
        // is enough. Engaging again ends it as well.
        const double moved = std::fabs(d.lever[0] + d.lever[1] - m_lockedLeverSum);
        if (moved > 1.0 && d.leverInActiveRange)
            return ATM_ARMED;
        if (moved > 1.0 && !m_bothRunning)
            return ATM_ARMED;
        if (!d.active)
            return ATM_THRUST_LOCK;
    }
    // Thrust is locked only after a button press (0) or an external failure (5). With the lever
    // switch, reason 1, the mode goes straight to not engaged.
    if (activeFell && (d.reason == 0 || d.reason == 5)) {
        m_lockedLeverSum = d.lever[0] + d.lever[1];
        return ATM_THRUST_LOCK;
    }
    if (d.armed)
        return ATM_ARMED;
    if (!d.active)
        return ATM_NOT_ENGAGED;
    // Thrust is tested before idle, so a lever beyond the threshold wins over an idle request.
    // Both N1 values must be valid, even on one engine.
    if (d.n1Valid[0] && d.n1Valid[1] && ThrustCondition()) {
        if (d.leverAtToga)
            return ATM_TO;
        if (d.leverAtMct && flex)
            return ATM_FLEX;
        if (d.leverAtMct)
            return ATM_MCT;
        return ATM_CL;
    }
    if (IdleCondition())
        return ATM_IDLE;
    if (d.machValid && d.casValid && d.accelValid && !d.onGround)
        return d.fcuMach == 0.0 ? ATM_SPEED : ATM_MACH;
    return ATM_NONE;
}

// ---------------------------------------------------------------- speed law

double AtSpd::N1Input() const
{
    // A stopped engine is left out of the average, since its low N1 would halve the feedback. With
    // none running the input is 0.
    const AtData& d = *m_data;
    if (d.running[0] && d.running[1])
        return (d.n1[0] + d.n1[1]) / 2.0;
    if (d.running[0])
        return d.n1[0];
    if (d.running[1])
        return d.n1[1];
    return 0.0;
}

// Presets the filters to the current values, so the rate terms do not start with a spike when the
// speed law takes over.
void AtSpd::Reset()
{
    const AtData& d = *m_data;
    m_casWashout.FilterPreset(d.cas);
    m_pitchWashout.FilterPreset(d.pitch);
    m_thrustN1.FilterPreset(N1Input());
    m_n1Washout.FilterPreset(N1Input());
    m_n1Washout.FilterUpdate(N1Input(), d.dt);
    m_machGain = 200.0;
}

// The target is held between VLS and VMAX, with VMAX winning if the two cross. A selection of 60
// with VLS at 65 and an airspeed of 62 gives an error of 3 m/s. The debug record keeps the
// selection before limiting.
double AtSpd::SpeedError()
{
    const AtData& d = *m_data;
    double target = d.fcuSpeedMetresPerSecond;
    if (target >= d.vmax)
        target = d.vmax;
    else if (target < d.vls)
        target = d.vls;
    m_debug[0] = d.fcuSpeedMetresPerSecond;
    m_debug[1] = d.cas;
    return target - d.cas;
}

double AtSpd::MachError()
{
    const AtData& d = *m_data;
    double target = d.fcuMach;
    if (target >= d.mmo)
        target = d.mmo;
    else if (target < 0.4)
        target = 0.4;
    // The gain brings the Mach error to the scale of a speed error, so that one set of gains
    // serves both: 0.78 against 0.76 gives 0.02 * 200 = 4.
    const double e = (target - d.mach) * m_machGain;
    m_debug[0] = d.fcuMach;
    m_debug[1] = d.mach;
    // The margin to VMAX caps the error and turns it negative above VMAX, so the Mach target
    // cannot drive the aircraft past it.
    return std::min(e, d.vmax - d.cas);
}

void AtSpd::Law(bool a320)
{
    AtData& d = *m_data;
    const double casRate = m_casWashout.FilterUpdate(d.cas, d.dt);
    // N1 is smoothed before its rate is taken, because differentiating the raw value would amplify
    // its noise.
    const double n1Rate = m_n1Washout.FilterUpdate(m_thrustN1.FilterUpdate(N1Input(), d.dt), d.dt);
    const double pitchTerm = m_pitchWashout.FilterUpdate(d.pitch, d.dt);
    const double error = d.fcuMach == 0.0 ? SpeedError() : MachError();
    const double k1 = m_sim->Get(AutothrustGains[0]);
    const double k2 = m_sim->Get(AutothrustGains[1]);
    const double k3 = m_sim->Get(AutothrustGains[2]);
    const bool lowN1 = d.n1[0] < 38.0 || d.n1[1] < 38.0;
    // The A320 law looks ahead along the speed trend. With an error of 10 and a rate of 1.5 the
    // result is 10 - 12 = -2, so an aircraft already accelerating well gets no boost.
    const bool slow = a320 ? (error - 8.0 * casRate) > 0.0 : error > 0.0;
    if (lowN1 && slow && !d.oneRunning) {
        d.speedCommand = 18.0;
        // Only the first boost frame stores the lever position. Overwriting it later would lose
        // the point to which idle mode has to take the levers back.
        if (d.boostStart < 0.0)
            d.boostStart = d.thrustPosition;
        d.boostAge = 0.0;
    } else {
        // The error drives the levers, while the airspeed and N1 rates damp them and the pitch
        // term leads. With gains 0.75 and 7.0, an error of 4 and an airspeed rate of 0.2 give 3.0
        // - 1.4 = 1.6 before the other two terms.
        d.speedCommand = error * k1 - casRate * k2 - n1Rate * d.n1DampingGain + pitchTerm * k3;
        // Remembered while the engines may still be spooling up towards it.
        d.boostAge += d.dt;
        // After more than 10 s without boost the engines are taken to have caught up, so there is
        // nothing left for idle mode to take back.
        if (d.boostAge > kBoostSpoolUp)
            d.boostStart = -1.0;
    }
    if (a320) {
        m_debug[2] = error * k1;
        m_debug[3] = casRate * k2;
        m_debug[4] = n1Rate * d.n1DampingGain;
        m_debug[5] = pitchTerm * k3;
        m_debug[6] = d.speedCommand;
    }
}
