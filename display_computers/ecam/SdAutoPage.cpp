// The automatic SD page choice: the page wanted by the flight phase and by
// events (door, engine and APU start, flight-control check, gear, cruise,
// high lift for approach), the one-shot returns and the SD command.
#include "display_computers/ecam/EcamData.h"
#include "display_computers/ecam/SdTables.h"
#include "foundation/InopSystem.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightControlFields.h"

namespace {
// Chooses the system display page that the flight phase, an event or a command asks for.
// SelectSdAutoPage starts from the current page; a command ends the step at once, otherwise the
// phase rules, the APU start, the engine start and the page return follow in that order, and a
// later one overrides an earlier one. The helper methods step latches and timers as a side effect,
// so leaving out a call changes what later steps detect. ConfigureSdAuto has to run first, as it
// sets the page numbers that the rules hand out. Three done flags link events to returns: an event
// clears its flag, and AutoPageReleased sets it again when it sends the display back.
enum GenericId { kEngine = 2, kElecAc = 5, kApu = 9, kDoor = 11, kWheel = 12, kFctl = 13, kStatus = 17, kCruise = 128 };
constexpr int kCommandStatus = 17, kCommandStatusStep = 100, kCommandReturn = 127;
constexpr int kGearUnit = 28, kSigGearDiscretes = 56;
constexpr double kApuReleaseAfter = 15.0;    // s of APU available
constexpr double kEngineReleaseAfter = 10.0; // s at NORM
constexpr double kFctlShownFor = 20.0;       // s
constexpr double kCruiseWait = 60.0;         // s
constexpr double kHighThrustLever = 80.0;
} // namespace

// Types outside 7 to 13 get no page numbers here, but the timers and flags are reset for every
// type. Types from 10 up count as A320 and differ in the power-up page and in their start inputs.
void EcamData::ConfigureSdAuto(int aircraftType)
{
    if (aircraftType >= 7 && aircraftType <= 13) {
        m_autoDoorPage = kDoor;
        m_autoApuPage = kApu;
        m_autoWheelPage = kWheel;
        m_autoEnginePage = kEngine;
        m_autoFctlPage = kFctl;
        m_autoCruisePage = kCruise;
        m_autoStatusPage = kStatus;
        m_autoA320 = aircraftType >= 10;
        m_autoPowerUpPage = m_autoA320 ? kElecAc : kStatus;
    }
    m_autoCruiseTimer = 0.0;
    m_latchCruise.Set(false).Accept();
    m_autoEngineTimer = 0.0;
    m_autoEnginesNorm = true;
    m_autoApuTimer = 0.0;
    m_autoCommandReleased = false;
    // 1 means that no return is pending: AutoPageReleased steps an event's timer or latch only
    // while its flag is 0.
    m_autoApuDone = m_autoEngineDone = m_autoFctlDone = 1;
}

// Both inputs of the variant must be 0; a manual start or cranking ends NORM just as the start
// selection does.
bool EcamData::EnginesNormNow() const
{
    if (m_autoA320)
        return m_sim->Get(EngineStartSwitch3) == 0 && m_sim->Get(ManualStartSelection) == 0;
    return m_in.genericIgnStart == 0 && m_in.genericCrank == 0;
}

// With no rule firing the current page comes back unchanged. While a command is present the rules
// are skipped, so their latches, timers and the previous phase stand still, and a phase change
// made meanwhile is seen on the first step without a command.
int EcamData::SelectSdAutoPage(int current)
{
    const EcamPof phase = FromUnderlying<EcamPof>(m_sim->Get(EcamFlightPhase));
    int r = current;
    if (m_sim->Get(SdCommandPresent) != 0) {
        const int command = m_sim->Get(SdCommand);
        if (command == kCommandStatus) {
            m_statusSubPage = 0;
            r = kStatus;
        } else if (command == kCommandStatusStep) {
            // A held command steps the sub-page once. The flag is set again only by a step with no
            // command at all.
            if (m_autoCommandReleased) {
                StepStatusSubPageOnce();
                m_autoCommandReleased = false;
            }
            r = kStatus;
        } else if (command == kCommandReturn) {
            r = SdTables::PhaseDefaultGeneric(ToUnderlying(phase));
        } else {
            r = command;
        }
        m_autoCommandMode = true;
        return r;
    }
    m_autoCommandReleased = true;
    m_autoCommandMode = false;

    // The later rule of a phase wins.
    switch (phase) {
    case EcamPof::Parked:
        if (m_autoPrevPhase != EcamPof::Parked)
            r = m_autoDoorPage;
        // Called even when the phase entry has already chosen the page, because it also stores the
        // door states; skipping it would report an open door as new later on.
        if (AutoDoorOpened())
            r = m_autoDoorPage;
        if (AutoPowerUp())
            r = m_autoPowerUpPage;
        break;
    case EcamPof::Taxi:
        // Still holds the state from the end of the last step without a command, since it is
        // refreshed at the bottom of this method.
        if (m_autoPrevPhase != EcamPof::Taxi && m_autoEnginesNorm)
            r = m_autoWheelPage;
        if (AutoControlCheck(phase)) {
            r = m_autoFctlPage;
            m_autoFctlTimer = kFctlShownFor;
        }
        break;
    case EcamPof::TakeOff:
        if (m_autoPrevPhase != EcamPof::TakeOff)
            r = m_autoEnginePage;
        break;
    case EcamPof::Airborne:
        // All three tests run in each airborne step so that their latches keep up; with several
        // firing, status beats gear and gear beats cruise.
        if (AutoCruise(phase))
            r = m_autoCruisePage;
        if (AutoGearMoved())
            r = m_autoWheelPage;
        if (AutoStatusHighLift())
            r = m_autoStatusPage;
        break;
    case EcamPof::ShutDown:
    case EcamPof::AtGate:
        if (m_autoPrevPhase != EcamPof::AtGate)
            r = m_autoDoorPage;
        if (AutoDoorOpened())
            r = m_autoDoorPage;
        break;
    default: break;
    }
    // Stored after the switch because the entry tests in it compare with the previous phase.
    m_autoPrevPhase = phase;

    if (AutoApuStarted())
        r = m_autoApuPage;
    if (AutoEngineStarted())
        r = m_autoEnginePage;
    if (AutoPageReleased(SdTables::PhaseDefaultGeneric(ToUnderlying(phase))))
        r = SdTables::PhaseDefaultGeneric(ToUnderlying(phase));

    // Set after the phase rules, so in the first airborne step AutoStatusHighLift still finds it
    // false and resets its latch.
    if (phase == EcamPof::Airborne)
        m_autoAirborneSeen = true;
    else if (phase == EcamPof::Landing)
        m_autoAirborneSeen = false;
    m_autoFctlTimer -= m_ctx.dt;
    m_autoEnginesNorm = EnginesNormNow();
    return r;
}

// Goes through all twelve doors even after a hit, so that every stored state is current. Two doors
// opening in one step give a single true.
bool EcamData::AutoDoorOpened()
{
    bool opened = false;
    for (int i = 0; i < 12; ++i) {
        const uint8_t now = m_in.doors.open[i];
        if (now != 0 && m_autoDoorFlags[i] == 0)
            opened = true;
        m_autoDoorFlags[i] = now;
    }
    return opened;
}

// Asks for the page when the panel byte is set on the ground or both battery push buttons are 0,
// and only in the step where that becomes true.
bool EcamData::AutoPowerUp()
{
    if (!m_autoA320)
        return false;
    const bool test = (m_in.elec.panelByte != 0 && m_ctx.allGearsOnGround) ||
                      (m_in.batteryPushButtons[0] == 0 && m_in.batteryPushButtons[1] == 0);
    return m_latchPowerUp.Set(test).IsRisingEdge();
}

bool EcamData::AutoControlCheck(EcamPof phase)
{
    const bool edge = m_latchControlCheck.Set(m_sim->Get(SideStickHeld) != 0).IsRisingEdge();
    if (edge && phase == EcamPof::Taxi) {
        m_autoFctlDone = 0;
        return true;
    }
    return false;
}

bool EcamData::AutoGearMoved()
{
    bool down = false;
    for (int position : {0, 2, 3})
        down = down || m_bus3.GetDiscrete(kSigGearDiscretes, position, kGearUnit, 0) != 0;
    // The latch is set before the ground test, so it follows the discretes on the ground as well.
    return m_latchGear.Set(down).IsRisingEdge() && !m_ctx.allGearsOnGround;
}

// Without high thrust and with the flap or slat condition met, the page comes at once; otherwise
// it comes after more than 60 s of waiting in the air. Both routes feed one latch, so passing from
// the finished wait to the direct route gives no second edge.
bool EcamData::AutoCruise(EcamPof phase)
{
    const bool conditionA = m_sim->Get(FlapLeverUpFlag) != 0 || m_sim->Get(SlatTargetPublished) > 1.0f;
    const bool highThrust = m_sim->Record(AutothrustLevers[0]).position > kHighThrustLever ||
                            m_sim->Record(AutothrustLevers[1]).position > kHighThrustLever;
    m_autoCruiseWait = (!conditionA || highThrust) && phase == EcamPof::Airborne;
    m_autoCruiseNow = conditionA && !highThrust && phase == EcamPof::Airborne;
    m_autoCruiseTimer = m_autoCruiseWait ? m_autoCruiseTimer + m_ctx.dt : 0.0;
    return m_latchCruise.Set(m_autoCruiseTimer > kCruiseWait || m_autoCruiseNow).IsRisingEdge();
}

bool EcamData::AutoStatusHighLift()
{
    if (!m_autoAirborneSeen) {
        m_latchStatus.Set(false).Accept();
        return false;
    }
    const double slatLeft = m_sim->Get(FlightControlPositions[0]);
    const double slatRight = m_sim->Get(FlightControlPositions[1]);
    const FmgsPof fmgsPhase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    // Works with a gap between setting and clearing: both slats above 2 set it, both below 0.2
    // clear it, and at 1.0 the old state holds. Slats hovering around 2 therefore ask for the page
    // once.
    bool latched = m_latchStatus.GetBool();
    if (m_sim->Get(SlatsExtendedFlag) != 0 && slatLeft > 2.0 && slatRight > 2.0 &&
        (fmgsPhase == FmgsPof::Descent || fmgsPhase == FmgsPof::Approach))
        latched = true;
    if (slatLeft < 0.2 && slatRight < 0.2)
        latched = false;
    const bool edge = m_latchStatus.Set(latched).IsRisingEdge();
    // The edge is spent even when there is nothing inoperative to list, so a later failure does
    // not bring up the page until the slats have been in and out again.
    return edge && m_inop != nullptr && !m_inop->IsEmpty();
}

bool EcamData::AutoApuStarted()
{
    const uint8_t start = m_autoA320 ? m_in.apu.startA320 : m_in.apu.startGeneric;
    if (m_latchApuStart.Set(start != 0).IsRisingEdge()) {
        m_autoApuDone = 0;
        return true;
    }
    return false;
}

bool EcamData::AutoEngineStarted()
{
    // The edge is the change away from NORM; moving back to it is left to the timed return.
    if (m_latchEngineStart.Set(!EnginesNormNow()).IsRisingEdge()) {
        m_autoEngineDone = 0;
        return true;
    }
    return false;
}

// One-shot returns to the phase's page; the first that fires wins the step.
bool EcamData::AutoPageReleased(int /*phaseDefault*/)
{
    const int code = PageCode();
    // The 15 s must be unbroken, as the timer drops to 0 whenever the APU is not available. The
    // edge counts only if the APU page is showing at that moment.
    if (m_autoApuDone == 0) {
        m_autoApuTimer = m_in.apu.available != 0 ? m_autoApuTimer + m_ctx.dt : 0.0;
        if (m_latchApu15.Set(m_autoApuTimer > kApuReleaseAfter).IsRisingEdge() && code == kSdCodeApu) {
            m_autoApuDone = 1;
            return true;
        }
    }
    if (m_autoEngineDone == 0) {
        m_autoEngineTimer = m_autoEnginesNorm ? m_autoEngineTimer + m_ctx.dt : 0.0;
        const bool onEngine = code == kSdCodeEngineA320 || code == kSdCodeEngine;
        // Here the page test is part of the latched condition, so returning to the engine page
        // after the 10 s have passed still raises the edge.
        if (m_latchEngine10.Set(onEngine && m_autoEnginesNorm && m_autoEngineTimer > kEngineReleaseAfter)
                .IsRisingEdge()) {
            m_autoEngineDone = 1;
            return true;
        }
    }
    if (m_autoFctlDone == 0) {
        const bool onFctl = code == kSdCodeFctlA320 || code == 17;
        // The 20 s are set at the control check and counted down in SelectSdAutoPage, so below 0
        // means they have run out.
        if (m_latchFctl.Set(onFctl && m_autoFctlTimer < 0.0).IsRisingEdge()) {
            m_autoFctlDone = 1;
            return true;
        }
    }
    return false;
}
