// The computer's frame: power, the six-slot round robin, CLR, the end of the
// flight, the database swap and the publication of the MCDU screens.
#include "fmgc/DualFmc.h"

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "simdata/FcuValues.h"
#include "simdata/FmgcFields.h"
#include "simdata/McduFields.h"

namespace {
constexpr double kPowerOnDelay = 0.5; // s a side must be powered
constexpr double kPowerHold = 20.0;   // s the computer stays powered after both sides lost power
constexpr int kFuelUpdateFrames = 20;
} // namespace

void CDualFmc::CopyInputs()
{
    const FmsInputBlock& inputs = m_sim->Record(FmsInputs);
    m_active.FmsInputs = inputs;
    m_secondary.FmsInputs = inputs;
}

void CDualFmc::FmcUpdate(double dt)
{
    ++m_frameCounter;
    m_dt = dt;
    if (!m_sim || m_sim->Get(FreezeByte) != 0)
        return;

    CopyInputs();
    const FmsInputBlock& inputs = m_active.FmsInputs;
    const uint8_t screenState[2] = {inputs.LeftMcduSupply, inputs.RightMcduSupply};
    for (uint32_t side = 0; side < 2; ++side)
        m_sim->Record(McduScreenRecords[side]).DisplayOn = screenState[side];

    // Power: a side counts after 0.5 s; the computer holds 20 s after both went.
    const uint8_t powerBytes[2] = {inputs.Fms1Powered, inputs.Fms2Powered};
    bool anySide = false;
    for (int side = 0; side < 2; ++side) {
        m_power[side].Powered = powerBytes[side] != 0;
        m_power[side].PoweredTime = m_power[side].Powered ? m_power[side].PoweredTime + dt : 0.0;
        anySide = anySide || m_power[side].PoweredTime > kPowerOnDelay;
    }
    m_powered = HoldTimer(anySide, kPowerHold, m_holdTimer, dt);
    if (m_powered)
        DoPoweredModel(dt);
    else
        DoUnPoweredModel();

    // The end of the flight: the full reset once on entering DONE.
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_sim->Get(FmgsPhase));
    if (phase == FmgsPof::Done && !m_phaseDoneLatch) {
        if (!m_mcduResetOnce) {
            m_mcduResetOnce = true;
            for (auto& mcdu : m_mcdu)
                mcdu->EndOfFlight();
        }
        FullReset();
        m_phaseDoneLatch = true;
    } else if (phase != FmgsPof::Done && m_phaseDoneLatch) {
        for (auto& mcdu : m_mcdu)
            mcdu->RestoreWindHistory();
        m_phaseDoneLatch = false;
        m_mcduResetOnce = false;
    }
    // The lamp test lights both pairs of a screen that is on. It comes after
    // the pages, which set their own pair's request in every update and would
    // otherwise put it out again.
    const bool lampTest = m_sim->Get(LightsTest) != 0;
    for (uint32_t side = 0; side < 2; ++side) {
        McduScreenRecord& screen = m_sim->Record(McduScreenRecords[side]);
        if (lampTest && screenState[side]) {
            screen.LeftLamps = 3;
            screen.RightLamps = 3;
        } else if (m_previousPowerSupply) {
            screen.LeftLamps = 0;
            screen.RightLamps = 0;
        }
    }
    m_previousPowerSupply = lampTest;

    // The screens the pages wrote go to the copy the A320 panel draws. A
    // message goes over once and waits in the copy until the panel takes it
    // (the panel empties it there): copied afresh every frame, it would be
    // emptied unseen when the page manager empties the written record on the
    // acknowledgement of an earlier message, while its sender counts it shown.
    for (uint32_t side = 0; side < 2; ++side) {
        McduScreenRecord& written = m_sim->Record(McduScreenRecords[side]);
        McduScreenRecord& copy = m_sim->Record(McduScreenCopies[side]);
        char waiting[sizeof copy.MessageText];
        CopyText(waiting, copy.MessageText, sizeof waiting);
        const int32_t waitingColour = copy.MessageColour;
        copy = written;
        if (written.MessageText[0] != '\0') {
            written.MessageText[0] = '\0';
        } else {
            CopyText(copy.MessageText, waiting, sizeof copy.MessageText);
            copy.MessageColour = waitingColour;
        }
    }

    if (inputs.PhaseOfFlight == ToUnderlying(FmgsPof::GoAround) && inputs.PhaseOfFlight != m_previousPhase) {
        m_active.SequencedIlsDecel = false;
        m_mcdu[0]->ResetCrzFlightLevel();
    }
    // Off the gate the taxi fuel is no longer to be burnt (before take-off
    // the predictions start from the fuel on board less the taxi fuel): the
    // EFOB are walked again at once from the fuel on board, so that FUEL PRED
    // shows what the flight is to land with from the moment it takes off.
    if (m_previousPhase == ToUnderlying(FmgsPof::Preflight) && inputs.PhaseOfFlight != ToUnderlying(FmgsPof::Preflight))
        m_active.FuelPredictionRequest = true;
    m_previousPhase = inputs.PhaseOfFlight;
    if (m_active.FuelPredictionRequest) {
        m_activePerformance.UpdateFuelPredictions();
        m_active.FuelPredictionRequest = false;
    }
    m_aboveFcuAltitude = inputs.StandardAltitude - 5.0 > MetresOfHundredsOfFeet(inputs.FcuAltitudeHundredsOfFeet);
    WriteDebugPages();
}

void CDualFmc::DoPoweredModel(double dt)
{
    m_activeRoute.CheckWaypointIndex();
    m_secondaryRoute.CheckWaypointIndex();
    m_active.ElapsedTime += dt;
    m_slot = m_slot >= kSlots - 1 ? 0 : m_slot + 1;
    if (m_powerLatch.Set(false).BecameClear(true))
        m_log.LogPrintf("CDualFmc::DoPoweredModel->MCDU Powerwed On");
    SetClearFlag(0);
    SetClearFlag(1);
    for (int side = 0; side < 2; ++side) {
        m_mcdu[side]->McduUpdate();
        // An entry typed over a queued message has gone to its page: the pilot
        // saw the message and put it aside, as a CLR on it would.
        if (m_mcdu[side]->SentTypedEntry())
            m_messages[side].SendClrPressedNow();
    }
    // A restored plan is flown, predicted and told of once the inputs show
    // the aircraft where the lesson put it.
    if (!RestoreSettled())
        return;
    RunSlot(m_slot);
    ComputeLateralSteering();
    UpdateNdData(m_slot);
    RunGuidanceOutputs();
    m_messages[0].DoMessages();
    m_messages[1].DoMessages();
    if (m_frameCounter % kFuelUpdateFrames == 0) {
        // Sped up, the executive runs more steps, each its own time: the burn
        // takes no factor of its own.
        m_activePerformance.BurnFuel(kFuelUpdateFrames * dt, 1.0);
        m_activePerformance.BurnGrossWeight(kFuelUpdateFrames * dt, 1.0);
    }
    TakePendingMessages();
}

void CDualFmc::RunSlot(int slot)
{
    const FmsInputBlock& inputs = m_active.FmsInputs;
    const PerformanceUpdateRecord record{m_sim ? m_sim->Get(FmgsPhase) : ToUnderlying(FmgsPof::Undetermined),
                                         inputs.GroundSpeed, inputs.StandardAltitude, inputs.Altitude};
    auto perf = [&] {
        m_activePerformance.PerformanceUpdate(record);
        m_secondaryPerformance.PerformanceUpdate(record);
    };
    auto route = [&] {
        m_activeRoute.PerFrameUpdate();
        m_secondaryRoute.PerFrameUpdate();
        ServeAlternateFuel();
    };
    switch (slot) {
    case 0: perf(); break;
    case 1: route(); break;
    case 2: perf(); break;
    case 3: route(); break;
    case 4:
        CheckDataBaseSwap();
        perf();
        break;
    case 5:
        RemoveAltitudeLegReached(FromUnderlying<FmgsPof>(record.PhaseOfFlight));
        route();
        SetNavigationAccuracy();
        break;
    default: break;
    }
}

// A leg that ends at an altitude (a SID's "1500") is left once the aircraft
// climbs through it, in the phases that fly such legs: take-off, climb,
// approach and go-around.
void CDualFmc::RemoveAltitudeLegReached(FmgsPof phase)
{
    if (phase == FmgsPof::TakeOff || phase == FmgsPof::Climb || phase == FmgsPof::Approach ||
        phase == FmgsPof::GoAround)
        m_activeRoute.DeleteAltCtlWaypoint();
}

void CDualFmc::TakePendingMessages()
{
    char text[24];
    int colour = 0;
    if (m_activeRoute.TakeRouteMessage(text, 24)) {
        for (CMessages& messages : m_messages)
            messages.SetMessage(text, 0);
    } else if (m_activePerformance.GetPerfMessage(text, 23, colour)) {
        for (CMessages& messages : m_messages)
            messages.SetMessage(text, colour);
    }
}

void CDualFmc::SetNavigationAccuracy()
{
    double estimated = 0.0;
    double required = 0.0;
    switch (FromUnderlying<FmgsPof>(m_active.FmsInputs.PhaseOfFlight)) {
    case FmgsPof::TakeOff:
        estimated = 0.85;
        required = 2.0;
        break;
    case FmgsPof::Climb:
    case FmgsPof::Cruise:
        estimated = 0.22;
        required = 2.0;
        break;
    case FmgsPof::Descent:
        estimated = 0.28;
        required = 1.0;
        break;
    case FmgsPof::Approach:
    case FmgsPof::GoAround:
        estimated = 0.25;
        required = 0.3;
        break;
    case FmgsPof::Preflight:
    case FmgsPof::Done:
        estimated = 2.7;
        required = 1.0;
        break;
    default: return;
    }
    m_active.EstimatedAccuracy = estimated;
    if (!m_active.RequiredAccuracyEntered)
        m_active.RequiredAccuracy = required;
    CopyText(m_active.AccuracyText, m_active.RequiredAccuracy - m_active.EstimatedAccuracy >= 0.0 ? "HIGH" : "LOW",
             sizeof m_active.AccuracyText);
}

void CDualFmc::SetClearFlag(int side)
{
    McduInputRecord* input = m_inputRecords[side];
    if (!input)
        return;
    Zelk_Remember& pressed = m_clrLatches[side][0];
    Zelk_Remember& held = m_clrLatches[side][1];
    pressed.Set(input->ClrWithEntry != 0);
    held.Set(input->ClrRequest != 0);
    if (pressed.BecameSet()) {
        held.Accept();
        m_log.LogPrintf("CDualFmc::SetClearFlag->Setting McduData->ClearSet to false");
        m_messages[side].SendClrPressedNow();
        m_active.ClearHeld[side] = false;
    } else if (held.BecameSet()) {
        m_log.LogPrintf("CDualFmc::SetClearFlag->Setting McduData->ClearSet");
        m_active.ClearHeld[side] = true;
        m_secondary.ClearHeld[side] = true;
        if (!m_messages[side].SendClrOnEmptyScratchpad() && m_active.ClearToScratchpad[side])
            m_mcdu[side]->SetScratchpadText("CLR");
    }
}

void CDualFmc::CheckDataBaseSwap()
{
    if (!m_activeRoute.TakeDataBaseSwapped())
        return;
    ResetFlightPlan();
    m_log.LogPrintf("CDualFmc::CheckDataBaseSwap->Data base has been swapped");
}

void CDualFmc::DoUnPoweredModel()
{
    m_turnCapture = false;
    if (m_powerLatch.Set(true).BecameSet()) {
        m_log.LogPrintf("CDualFmc::DoUnPoweredModel->MCDU Powerwed Off");
        FullReset();
    }
    m_active.HelpBuffer = m_savedHelp;
}

void CDualFmc::FullReset()
{
    ++m_fullResets;
    ResetSpeedTargetState();
    ReInitialiseFmc();
    ResetFlightPlan();
    ClearRecords();
    m_activePerformance.ClearFuelValues();
    m_activePerformance.ResetPredictions();
    for (CMessages& messages : m_messages)
        messages.ResetState();
    for (auto& mcdu : m_mcdu) {
        mcdu->ClearCurrentPage();
        mcdu->ReInitialisePages();
        mcdu->ResetPageGroups();
    }
    m_secondaryPerformance.ClearFuelValues();
    m_secondaryPerformance.ResetPredictions();
    m_active.RequiredAccuracy = 0.0;
    m_active.EstimatedAccuracy = 0.0;
    m_active.RequiredAccuracyEntered = false;
    m_active.AccuracyText[0] = '\0';
}
