// The autothrust's inputs from the block and the signal buses, and its outputs: state bytes, lever-rate
// commands and the mode annunciation.
#include <algorithm>
#include <cstring>

#include "autoflight/Ats.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "simdata/AutoflightFields.h"
#include "simdata/FcuValues.h"
#include "simdata/FlightControlFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"

namespace {
// The lowest selectable speed used when neither display supplies a positive one, about 51.4 m/s.
constexpr double kVlsFallback = 100.0 * kMetresPerSecondPerKnot;

// The value is zeroed before the bus call, so a call that writes nothing leaves 0 and not the
// previous frame's number. The bus's result is handed back as the validity flag.
bool ReadDouble(ZelkP0001_02_ArincBus& bus, int signal, double& value)
{
    value = 0.0;
    return bus.GetSignalValue(signal, &value, ARINC_DOUBLE);
}

// Reads one given unit's slot. A missing slot or a status of 0 gives false with the value at 0,
// which callers rely on: ReadEngines treats an N1 of 0 as a stopped engine.
bool ReadSlot(ZelkP0001_02_ArincBus& bus, int lri, int signal, int slot, double& value)
{
    const ArincSignalSlot* s = bus.GetSignalSlot(lri, signal, slot);
    value = 0.0;
    if (s == nullptr || s->status == 0)
        return false;
    // The slot holds raw bytes, so they are copied rather than read through a cast pointer, which
    // could break alignment or aliasing rules. The signal must really be a double, as nothing here
    // checks its type.
    std::memcpy(&value, s->value, sizeof value);
    return true;
}

void SetCell(FmaCell& cell, const char* text, uint16_t attribute)
{
    CopyText(cell.text, text, 14);
    cell.attribute = attribute;
}
} // namespace

// The buses are created only when there is a simulation block. ReadInputs uses them without a
// check, so it must not run on an object set up without one.
void AtInterface::Initialise()
{
    if (m_sim) {
        m_bus1 = std::make_unique<ZelkP0001_02_ArincBus>(1, ZelkP0001_02_ArincBus::TableOf(m_sim, 1));
        m_bus3 = std::make_unique<ZelkP0001_02_ArincBus>(3, ZelkP0001_02_ArincBus::TableOf(m_sim, 3));
        m_bus4 = std::make_unique<ZelkP0001_02_ArincBus>(4, ZelkP0001_02_ArincBus::TableOf(m_sim, 4));
    }
    const AtData cleared;
    AtData& d = *m_data;
    // Only the inputs; the state the other parts keep stays as it is.
    const AtData keep = d;
    // Everything not copied back below falls to its default, the mode and the engagement flags
    // included. A new field that has to survive initialisation needs its own line here.
    d = cleared;
    d.manualDisable = keep.manualDisable;
    d.state = keep.state;
    d.previousState = keep.previousState;
    d.lockRate = keep.lockRate;
    d.n1DampingGain = keep.n1DampingGain;
    d.a320 = keep.a320;
    d.a330 = keep.a330;
    d.otherFamily = keep.otherFamily;
    m_athrOffTime = 0.0;
}

// Exactly one family flag is set for types 5 to 13; any other number changes nothing. Types 5 and
// 6 leave the rate limit, VMO, MMO and panel selection as the previous call set them, which at
// first is the constructor's call with type 8.
void AtInterface::SetAircraftType(int type)
{
    AtData& d = *m_data;
    if (type == 5 || type == 6) {
        d.a320 = d.a330 = false;
        d.otherFamily = true;
        m_powerFlags = false;
    } else if (type >= 7 && type <= 9) {
        d.a320 = d.otherFamily = false;
        d.a330 = true;
        m_powerFlags = false;
        m_rateLimit = 6.0;
        // In metres per second, about 330 kt. It stands in for VMAX when neither display reports
        // one.
        m_vmo = 169.76705901720305;
        m_mmo = 0.86;
        m_selectionA320 = false;
    } else if (type >= 10 && type <= 13) {
        d.a330 = d.otherFamily = false;
        d.a320 = true;
        m_powerFlags = true;
        m_rateLimit = 18.0;
        m_vmo = 180.05597168491232;
        m_mmo = 0.82;
        m_selectionA320 = true;
    }
}

bool AtInterface::IsPowered() const
{
    if (m_sim == nullptr)
        return false;
    // Either of the two buses is enough, so losing one of them does not take the autothrust down.
    if (m_powerFlags)
        return m_sim->Record(ElectricalBuses12[7]).powered != 0 || m_sim->Record(ElectricalBuses12[3]).powered != 0;
    // The other families' autothrust supply.
    return m_sim->Record(ElectricalBuses10[2]).powered != 0 || m_sim->Record(ElectricalBuses10[3]).powered != 0;
}

// Each upper bound belongs to the next band: 2.0 is already active range, 80.1 is MCT and 97.0 is
// TOGA. A lever at -5 still counts as idle, because reverse starts below -10.
int AtInterface::ComputeDetent(double lever)
{
    if (lever < -10.0)
        return DET_MAX_REV;
    if (lever < 2.0)
        return DET_IDLE;
    if (lever < 80.1)
        return DET_ACTIVE;
    if (lever < 97.0)
        return DET_MCT;
    return DET_TOGA;
}

void AtInterface::ReadFcu()
{
    AtData& d = *m_data;
    d.fcuSpeedMetresPerSecond = FcuSpeedTargetMetresPerSecond(*m_sim);
    d.fcuMach = m_sim->Get(FcuMachTarget);
    d.speedTargetValid = m_sim->Get(FcuSpeedTargetValid) != 0;
    const uint8_t button =
        m_sim->Record(m_selectionA320 ? FcuPanelOutputA320 : FcuPanelOutputFit7).athrPressed != 0 ? 1 : 0;
    // A press counts only if the button was up in the four previous frames. Holding it therefore
    // gives a single press, and a bounce such as down, up, down gives one as well, since the first
    // down is still among the samples.
    const bool accepted = button && !m_samples[0] && !m_samples[1] && !m_samples[2] && !m_samples[3];
    // The history moves on only after the test above; otherwise the current sample would block its
    // own press.
    for (int i = 3; i > 0; --i)
        m_samples[i] = m_samples[i - 1];
    m_samples[0] = button;
    d.fcuPress = m_pressLatch.Set(accepted).BecameSet();
    if (d.fcuPress)
        ++m_pressCount;
}

// An engine runs only if its N1 is above 18 and its running flag is set. An unreadable N1 arrives
// as 0, so that engine counts as stopped. Exactly one of bothRunning, oneRunning and noneRunning
// is true afterwards.
void AtInterface::ReadEngines()
{
    AtData& d = *m_data;
    d.n1Valid[0] = ReadSlot(*m_bus3, 54, 60, 0, d.n1[0]);
    d.n1Valid[1] = ReadSlot(*m_bus3, 55, 60, 1, d.n1[1]);
    d.running[0] = d.n1[0] > 18.0 && m_sim->Get(Engine1Running) != 0;
    d.running[1] = d.n1[1] > 18.0 && m_sim->Get(Engine2Running) != 0;
    d.bothRunning = d.running[0] && d.running[1];
    d.oneRunning = d.running[0] != d.running[1];
    d.noneRunning = !d.running[0] && !d.running[1];
}

// The order matters. ReadEngines has to come before the alpha floor and engine fault tests, which
// use its running flags, and the levers must be read before their detents are worked out.
void AtInterface::ReadInputs()
{
    AtData& d = *m_data;
    ReadFcu();
    d.machValid = ReadDouble(*m_bus1, 43, d.mach);
    d.casValid = ReadDouble(*m_bus1, 44, d.cas);
    d.altitudeValid = ReadDouble(*m_bus1, 40, d.altitude);
    const int alive = (m_bus1->GetLriStatus(1) != 0) + (m_bus1->GetLriStatus(2) != 0) + (m_bus1->GetLriStatus(3) != 0);
    // At least two of the three units must report a status other than 0; a single one is not
    // enough.
    d.airDataValid = alive > 1;
    // A status of 0 marks a usable display value here. Side 1 is preferred, then side 2, then the
    // airspeed taken from the bus above.
    if (m_sim->Get(PfdCasStatus1) == 0)
        d.selectedCas = m_sim->Get(PfdCas1);
    else if (m_sim->Get(PfdCasStatus2) == 0)
        d.selectedCas = m_sim->Get(PfdCas2);
    else
        d.selectedCas = d.cas;
    // Only the validity of this signal matters to the autothrust, so its value is dropped.
    double unused = 0.0;
    d.accelValid = ReadDouble(*m_bus1, 27, unused);
    ReadDouble(*m_bus1, 21, d.pitch);
    d.onGround = m_sim->Get(OnGroundLeft) && m_sim->Get(OnGroundRight) && m_sim->Get(OnGroundNose);
    d.lever[0] = m_sim->Get(ThrustLeverAngles[0]);
    d.lever[1] = m_sim->Get(ThrustLeverAngles[1]);
    d.thrustPosition = std::max(m_sim->Get(TrimPageLeverAngle), m_sim->Get(ThrottleBoxLever2));
    d.disconnectSwitch = m_sim->Get(ThrustLeverDisconnect) != 0;
    d.radioAltitudeValid = ReadDouble(*m_bus1, 116, d.radioAltitude);
    // A failed height reads as 0, which would pass for being on the ground. Users must test
    // radioAltitudeValid first, as IdleCondition and UpdateTakeOffHold do.
    if (!d.radioAltitudeValid)
        d.radioAltitude = 0.0;
    ReadEngines();
    d.detent[0] = ComputeDetent(d.lever[0]);
    d.detent[1] = ComputeDetent(d.lever[1]);
    d.climbRequest = m_sim->Get(ClimbThrustWanted) != 0;
    d.idleRequest = m_sim->Get(IdleThrustWanted) != 0;
    d.apEngaged = m_sim->Get(AutopilotEngaged1) != 0 || m_sim->Get(AutopilotEngaged2) != 0;
    if (d.a320)
        d.alphaFloor = m_sim->Get(AlphaFloor) != 0;
    else
        d.alphaFloor =
            m_bus4->GetDiscrete(38, 2, 7, 0) || m_bus4->GetDiscrete(38, 2, 8, 1) || m_bus4->GetDiscrete(38, 2, 9, 2);
    // With a single engine running, alpha floor is suppressed whichever source raised it.
    if (d.oneRunning)
        d.alphaFloor = false;
    d.notInhibited = !(d.a320 && m_sim->Get(SurfaceStatus[6]) != 0);
    if (m_sim->Get(PfdVmaxStatus1) == 0)
        d.vmax = m_sim->Get(PfdVmax1);
    else if (m_sim->Get(PfdVmaxStatus2) == 0)
        d.vmax = m_sim->Get(PfdVmax2);
    else
        d.vmax = m_vmo;
    // Unlike VMAX, this speed is judged by being positive and not by a status field.
    if (m_sim->Get(PfdVls1) > 0.0f)
        d.vls = m_sim->Get(PfdVls1);
    else if (m_sim->Get(PfdVls2) > 0.0f)
        d.vls = m_sim->Get(PfdVls2);
    else
        d.vls = kVlsFallback;
    d.mmo = m_mmo;
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    d.beforeThrustReduction = (phase == FmgsPof::TakeOff || phase == FmgsPof::Climb || phase == FmgsPof::GoAround) &&
                              m_sim->Get(FmsAboveThrustReduction) == 0;
    const int flex = m_sim->Get(FmsFlexTemperature);
    // Temperatures from 3 to 98 pass; anything else becomes 100, which stands for no flex. That
    // value fails both SelectMode's test for below 70 and the annunciation's test for below 99.
    d.flexTemperature = flex > 2 && flex < 99 ? flex : 100;
    // A fault on an engine that is not running is ignored, so a shut-down engine does not make the
    // autothrust unavailable.
    d.engineFault = (m_sim->Get(Engine1Fault) && d.running[0]) || (m_sim->Get(Engine2Fault) && d.running[1]);
}

void AtInterface::WriteOutputs()
{
    const AtData& d = *m_data;
    m_sim->Set(AthrOn, static_cast<uint8_t>(d.on));
    m_sim->Set(AthrActive, static_cast<uint8_t>(d.active));
    m_sim->Set(AthrArmed, static_cast<uint8_t>(d.armed));
    WriteFma();
    // Both levers get the same rate, held within the type's limit. The speed law's boost of 18.0,
    // for example, goes out as 6.0 on types 7 to 9 and in full on types 10 to 13.
    const double command = std::clamp(d.command, -m_rateLimit, m_rateLimit);
    m_sim->Set(AutothrustLeverRates[0], command);
    m_sim->Set(AutothrustLeverRates[1], command);
    m_sim->Set(AutothrustAltitude, d.altitude);
    m_sim->Set(ThrustLeverDetent1, int32_t{d.detent[0]});
    m_sim->Set(ThrustLeverDetent2, int32_t{d.detent[1]});
    UpdateAthrOffFlag();
    UpdateTakeOffHold();
    m_sim->Set(LeverFromAutothrust, static_cast<uint8_t>(d.mode == ATM_THRUST_LOCK));
}

// Publishes the state that the engagement and mode parts have already reset, so it must run after
// them. Taking over the current state as the previous one keeps UpdateAthrOffFlag from seeing a
// disconnection in the next frame.
void AtInterface::StartAfresh()
{
    const AtData& d = *m_data;
    m_onLatch.Set(d.on).Accept();
    m_boxTime = 0.0;
    m_previousOn = d.on;
    m_athrOffTime = 0.0;
    m_lvrClbArmed = m_lvrClbShown = false;
    m_sim->Set(AthrOff, uint8_t{0});
    m_sim->Set(AthrOn, static_cast<uint8_t>(d.on));
    m_sim->Set(AthrActive, static_cast<uint8_t>(d.active));
    m_sim->Set(AthrArmed, static_cast<uint8_t>(d.armed));
    WriteFma();
}

void AtInterface::UpdateAthrOffFlag()
{
    const AtData& d = *m_data;
    // This comes before the flag can be raised below. The switch press that disconnects the
    // autothrust thus leaves the flag set, and it takes a second press to clear it.
    if (m_switchLatch.Set(d.disconnectSwitch).BecameSet() && m_sim->Get(AthrOff) != 0)
        m_sim->Set(AthrOff, uint8_t{0});
    const bool on = d.active || d.armed;
    if (on)
        m_sim->Set(AthrOff, uint8_t{0});
    else if (m_previousOn)
        m_sim->Set(AthrOff, uint8_t{1});
    m_previousOn = on;
    if (m_sim->Get(AthrOff) != 0)
        m_athrOffTime += d.dt;
    else
        m_athrOffTime = 0.0;
    // On the ground the flag goes out by itself after more than 10 s. In the air it stays until
    // the switch is pressed or the autothrust is armed or active again.
    if (d.onGround && m_athrOffTime > 10.0)
        m_sim->Set(AthrOff, uint8_t{0});
}

void AtInterface::UpdateTakeOffHold()
{
    const AtData& d = *m_data;
    if (!d.radioAltitudeValid || !d.casValid) {
        m_sim->Set(TakeOffHold, uint8_t{0});
        return;
    }
    const bool thrustMode = d.mode == ATM_TO || d.mode == ATM_MCT || d.mode == ATM_FLEX;
    // The speed, about 80 kt, is needed only to start the hold. Once set it survives a drop in
    // speed and ends when the thrust mode ends, the height passes 121.92 m (400 ft) or the data
    // become invalid.
    const bool fast = d.cas > 41.155650670837105 || m_sim->Get(TakeOffHold) != 0;
    m_sim->Set(TakeOffHold, static_cast<uint8_t>(thrustMode && fast && d.radioAltitude <= 121.92));
}

// Writes only the cells a mode needs and relies on WriteFma having blanked the others.
void AtInterface::WriteModeCell(FmaCell cells[3])
{
    const AtData& d = *m_data;
    const uint16_t boxed = d.modeChangeTime > 0.0 ? 0x200 : 0;
    const uint16_t flash = d.blink ? 0x400 : 0;
    switch (d.mode) {
    case ATM_SPEED: SetCell(cells[0], "SPEED", 0x11 | boxed); break;
    case ATM_MACH: SetCell(cells[0], "MACH", 0x11 | boxed); break;
    case ATM_TO: SetCell(cells[0], "THR TO", 0x11 | boxed); break;
    case ATM_MCT:
    case ATM_FLEX: SetCell(cells[0], "THR MCT", 0x11 | boxed); break;
    case ATM_CL: {
        // The derated texts appear only in the climb phase below 7620 m (25000 ft) with a valid
        // altitude; otherwise the plain climb text is used.
        const bool low =
            m_sim->Get(FmgsPhase) == ToUnderlying(FmgsPof::Climb) && d.altitudeValid && d.altitude < 7620.0;
        const char* text = "THR CLB";
        if (low && m_sim->Get(DeratedClimb1Shown))
            text = "THR DCLB1";
        else if (low && m_sim->Get(DeratedClimb2Shown))
            text = "THR DCLB2";
        SetCell(cells[0], text, 0x11 | boxed);
        break;
    }
    case ATM_ARMED: {
        // SelectMode also returns this mode when thrust lock ends, and the autothrust may then be
        // active. No manual thrust text is due in that case.
        if (d.active)
            break;
        const double x = std::max(d.lever[0], d.lever[1]);
        if (x < 80.1)
            break;
        // At 97 the cells read MAN TOGA, and at 92 MAN with either the flex temperature or MCT.
        // Any other position from 80.1 up, such as 85, reads MAN THR.
        if (x >= 96.8) {
            SetCell(cells[0], "MAN", 0x1241);
            SetCell(cells[1], "TOGA", 0x1241);
        } else if (x >= 91.8 && x < 92.2) {
            SetCell(cells[0], "MAN", 0x1241);
            if (d.flexTemperature < 99) {
                char text[16];
                FormatText(text, sizeof text, "FLX@ %2d", d.flexTemperature);
                SetCell(cells[1], text, 0x9241);
            } else {
                SetCell(cells[1], "MCT", 0x1241);
            }
        } else {
            SetCell(cells[0], "MAN", 0x1441);
            SetCell(cells[1], "THR", 0x1441);
        }
        break;
    }
    case ATM_NOT_ENGAGED: SetCell(cells[0], " ", 0x41); break;
    case ATM_TOGA_LK: SetCell(cells[0], "TOGA LK", static_cast<uint16_t>(0x11 | flash)); break;
    case ATM_A_LOCKOUT: SetCell(cells[0], "A LOCKOUT", static_cast<uint16_t>(0x09 | (boxed ? 0x200 : 0x400))); break;
    case ATM_IDLE: SetCell(cells[0], "THR IDLE", 0x11 | boxed); break;
    case ATM_A_FLOOR: SetCell(cells[0], "A FLOOR", static_cast<uint16_t>(0x11 | flash)); break;
    default: break;
    }
}

void AtInterface::WriteEngagementCell()
{
    const AtData& d = *m_data;
    FmaCell cell{};
    if (d.active)
        SetCell(cell, "A/THR", 0x41);
    else if (d.armed)
        SetCell(cell, "A/THR", 0x101);
    else
        SetCell(cell, "     ", 0x21);
    // Armed and active count as one state here, so going from one to the other does not start the
    // 10 s box again.
    if (m_onLatch.Set(d.active || d.armed).BecameSet())
        m_boxTime = 10.0;
    if (m_boxTime > 0.0) {
        cell.attribute |= 0x200;
        m_boxTime -= d.dt;
    }
    m_sim->Record(FmaAthrCellCaptain) = cell;
    m_sim->Record(FmaAthrCellFirstOfficer) = cell;
}

// The messages exclude each other by early return, in this order: thrust lock, lever asymmetry,
// LVR MCT, LVR CLB, speed preselection. The flags are cleared first so that none from the last
// frame survives such a return.
void AtInterface::WriteLeverMessages(FmaCell cells[3])
{
    const AtData& d = *m_data;
    m_sim->Set(PreselectionShownCaptain, uint8_t{0});
    m_sim->Set(PreselectionShownFirstOfficer, uint8_t{0});
    m_sim->Set(AthrLeverMessage, uint8_t{0});
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    const bool anyIdle = d.detent[0] == DET_IDLE || d.detent[1] == DET_IDLE;
    const bool anyToga = d.detent[0] == DET_TOGA || d.detent[1] == DET_TOGA;
    const bool bothMct = d.detent[0] == DET_MCT && d.detent[1] == DET_MCT;
    const bool bothActive = d.detent[0] == DET_ACTIVE && d.detent[1] == DET_ACTIVE;
    if (d.mode == ATM_THRUST_LOCK) {
        // The text flashes because it is written only in blink frames over the blank from
        // WriteFma. The message flag stays set throughout.
        if (d.blink)
            SetCell(cells[2], "THR LCK", 0x409);
        m_sim->Set(AthrLeverMessage, uint8_t{1});
        return;
    }
    // With levers at 50 and 85, one is in the active range and the other at MCT, so the message
    // shows. A lever at idle or TOGA suppresses it.
    if (d.bothRunning && !bothMct && !bothActive && !anyIdle && !anyToga) {
        SetCell(cells[2], "LVR ASYM", 0x29);
        return;
    }
    // The range test relies on the order of the mode values, with the speed and thrust modes lying
    // between ATM_SPEED and ATM_CL.
    if (d.mode >= ATM_SPEED && d.mode <= ATM_CL && d.oneRunning && !d.leverAtMct && !d.beforeThrustReduction) {
        if (d.blink)
            SetCell(cells[2], "LVR MCT", 0x41);
        m_sim->Set(AthrLeverMessage, uint8_t{1});
        return;
    }
    if (phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Approach ||
        phase == FmgsPof::Done)
        m_lvrClbArmed = true;
    // On one engine MCT is an accepted lever position, so only TOGA counts as too far forward.
    // Otherwise either detent does.
    const bool aboveClimb = d.oneRunning ? anyToga : (d.leverAtMct || anyToga);
    if (m_sim->Get(FmsAboveThrustReduction) && aboveClimb && m_lvrClbArmed) {
        m_lvrClbShown = true;
        if (d.blink)
            SetCell(cells[2], d.oneRunning ? "LVR MCT" : "LVR CLB", 0x241);
        m_sim->Set(AthrLeverMessage, uint8_t{1});
        return;
    }
    // Once the levers have come back after the message, it is disarmed. Moving them forward again
    // does not bring it back until one of the phases listed above arms it.
    if (m_lvrClbShown && !aboveClimb)
        m_lvrClbShown = m_lvrClbArmed = false;
    int value = -1;
    if ((phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff) && m_sim->Get(FmsClimbPreselectState) == 1)
        value = m_sim->Get(FmsClimbPreselectValue);
    else if (phase == FmgsPof::Climb && m_sim->Get(FmsCruisePreselectState) == 1)
        value = m_sim->Get(FmsCruisePreselectValue);
    if (value < 0)
        return;
    char text[28];
    // Values above 400 are Mach numbers in thousandths: 780 shows as 0.78, while 250 shows as a
    // speed of 250.
    if (value > 400)
        FormatText(text, sizeof text, "   MACH SEL : %4.2f", value / 1000.0);
    else
        FormatText(text, sizeof text, "   SPD SEL : %3d", value);
    m_sim->SetText(PreselectionTextCaptain, text);
    m_sim->SetText(PreselectionTextFirstOfficer, text);
    m_sim->Set(PreselectionAttributeCaptain, uint16_t{0x101});
    m_sim->Set(PreselectionAttributeFirstOfficer, uint16_t{0x101});
    m_sim->Set(PreselectionShownCaptain, uint8_t{1});
    m_sim->Set(PreselectionShownFirstOfficer, uint8_t{1});
}

// The cells are blanked before the three writers run. The mode uses the first two cells and the
// lever messages the third, so they never overwrite each other, and both pilots get the same
// result.
void AtInterface::WriteFma()
{
    FmaCell cells[3];
    for (FmaCell& c : cells)
        SetCell(c, "  ", 0);
    WriteModeCell(cells);
    WriteEngagementCell();
    WriteLeverMessages(cells);
    for (uint32_t i = 0; i < 3; ++i) {
        m_sim->Record(FmaColumn1Captain[i]) = cells[i];
        m_sim->Record(FmaColumn1FirstOfficer[i]) = cells[i];
    }
}
