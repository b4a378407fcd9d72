// Main dialog: the real-time loop, the frame routines and one simulation step.
#include "trainer/KestroDlg.h"

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "platform/MessageBox.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"
#include "trainer/SimFields.h"
#include "trainer/SimManager.h"
#include "trainer/standins/A320Engines.h"
#include "trainer/standins/A320FuelModel.h"
#include "trainer/standins/DualFmc.h"
#include "trainer/standins/Eqm.h"

namespace {
// Fuel asked for in the steps before the simulation proper starts, kg.
constexpr double kInitialFuel = 3000.0;
// The simulation proper starts at this step.
constexpr unsigned kFirstModelStep = 20;

// Flap lever text from the lever bytes (0, 1, 2, 3, FULL; a later set byte
// wins). Until a lever byte is set the lever rests at UP.
const char* FlapLeverText(const SimBlock& sim)
{
    static const char* const kTexts[] = {"UP", "1", "2", "3", "FULL"};
    int position = 0;
    for (int i = 0; i < 5; ++i)
        if (sim.Get(FlapLever[static_cast<uint32_t>(i)]) != 0)
            position = i;
    return kTexts[position];
}
} // namespace

void CKestroDlg::StartRealTime()
{
    if (!m_rtLoop) {
        MessageBox("RT Loop Object is NULL", "CKestroDlg::StartRealTime", MB_ICONSTOP);
        return;
    }
    m_rtLoop->Start();
    m_rtLoop->Run();
    DeleteRealTimeLoop();
}

void CKestroDlg::OnFrame()
{
    if (m_shutdownDone || !m_sim)
        return;
    const double dt = m_framePeriods[1];
    switch (m_sim->Get(IterationRate)) {
    case 20:
        DoModelStep(dt);
        DoModelStep(dt);
        DoModelStep(dt);
        ShowWeightsAndTiming(1);
        InvalidatePicture();
        break;
    case 50:
    case 60:
        DoModelStep(dt);
        InvalidatePicture();
        ShowWeightsAndTiming(1);
        break;
    default:
        DoModelStep(dt);
        InvalidatePicture();
        DoModelStep(dt);
        ShowWeightsAndTiming(1);
        break;
    }
}

void CKestroDlg::DoModelStep(double dt)
{
    if (m_shutdownDone) {
        DeleteSimulationObjects();
        return;
    }
    if (!m_sim)
        return;
    ++m_stepCounter;
    m_sim->Set(FrameCounter, static_cast<uint32_t>(m_stepCounter));
    m_simulatedTime += dt;

    if (m_firstStep) {
        m_sim->Set(RunningState, int32_t{RS_FROZEN});
        ShowRunState();
        m_cockpit.RedrawFcu();
        m_firstStep = false;
        return;
    }
    if (m_stepCounter < kFirstModelStep) {
        SimSetValueEntry& fuel = m_sim->Record(SetValueEntries[7]);
        fuel.flag = 1;
        fuel.value = kInitialFuel;
        return;
    }
    if (m_paused) {
        m_sim->Set(RunningState, int32_t{RS_FROZEN});
        ShowRunState();
        UpdateStatusLines();
        return;
    }

    PollPageKeys();
    if (m_typingEnabled)
        PollMcduKeys();

    RECT picture{0, 0, LimitInt(0, m_originX + m_pictureExtentX, 100000),
                 LimitInt(0, m_originY + m_pictureExtentY, 10000)};
    m_pictureRect = picture;
    m_panelToggle = !m_panelToggle;
    if (m_panelToggle)
        m_cockpit.StepPanels(m_pictureRect, m_mouse);
    if (m_fcuLatch.Set(m_sim->Get(QuickFcuRedraw) != 0).BecameSet())
        m_cockpit.RedrawFcu();
    m_environment.Update(dt);
    m_aircraft.Step(dt);
    if (m_sim->Get(GeneralPhase) != 1)
        m_sim->Set(GroundServiceByte, uint8_t{0});
    if (m_simManager)
        m_simManager->DoSimManager();

    ++m_counter11;
    ++m_counter21;
    ++m_counter1001;
    if (m_counter11 > 10) {
        RefreshRunState();
        m_counter11 = 0;
    }
    if (m_counter21 > 20) {
        ClearMouseRelease();
        m_blinkPhase = !m_blinkPhase;
        m_counter21 = 0;
    }
    if (m_counter1001 > 1000) {
        if (m_sim->Get(SimulationMode) == 1)
            EndReposition();
        m_counter1001 = 0;
    }
    UpdateStatusLines();

    if (m_sim->Get(RepositionFlag) != 0) {
        m_sim->Set(RunningState, int32_t{RS_RESETTING});
        m_resetLatch = true;
    } else if (m_resetLatch) {
        m_sim->Set(RunningState, int32_t{RS_FROZEN});
        OnPause();
        SetDlgItemText(1000, "PAUSE");
        m_resetLatch = false;
    } else if (m_continueMode) {
        SetDlgItemText(1000, "CONTINUE");
    } else {
        if (m_sim->Get(RunningState) != RS_NORMAL)
            SetDlgItemText(1000, "PAUSE");
        m_sim->Set(RunningState, int32_t{RS_NORMAL});
    }

    StepMessageLamp();

    if (m_sim->Get(FmgsPhase) != 4 && m_sim->Get(TimeAcceleration) > 1.0) {
        m_sim->Set(TimeAcceleration, 1.0);
        CheckDlgButton(1110, 0);
    }
    m_sim->Set(TimeAcceleration, LimitValue(1.0, m_sim->Get(TimeAcceleration), 5.0));
}

void CKestroDlg::InitialiseStatusLines()
{
    m_statusLines.Initialise(&m_canvas);
}

void CKestroDlg::UpdateStatusLines()
{
    if (!m_sim)
        return;
    kestro::StatusLineInputs in;
    in.simulatedTime = m_simulatedTime;
    in.shutDown = m_shutdownDone;
    in.paused = m_paused;
    in.blinkPhase = m_blinkPhase;
    // The speed brake is extended while its lever word reads 3.
    in.speedBrake = m_sim->Get(SpeedBrakeLever) == 3;
    in.fuelOnBoardKg = m_aircraft.GetFuelOnBoard();
    in.engine1Epr = m_aircraft.GetEngines() ? m_aircraft.GetEngines()->GetEpr(0) : 0.0;
    in.flapLeverText = FlapLeverText(*m_sim);
    in.inHold = m_aircraft.IsInHold();
    in.holdExitArmed = m_aircraft.IsHoldExitArmed();
    in.routeDiscontinuity = m_aircraft.HasDiscontinuity();
    in.trimProgressPercent = m_aircraft.GetEqm() ? m_aircraft.GetEqm()->GetTrimProgress() : 0;
    m_statusLines.Update(*m_sim, in);
}

void CKestroDlg::StepMessageLamp()
{
    --m_lampCountdown;
    if (m_lampCountdown == -10 || m_lampCountdown == -100 || m_lampCountdown == -200)
        m_newMessage = false;
    if (m_messageLatch.Set(m_newMessage).BecameSet()) {
        m_lampCountdown = 100;
        m_messageLine = m_trainerMessage;
        m_newMessage = false;
        ShowLamp(kestro::IDB_LAMP_ON);
        UpdateData(FALSE);
    }
    if (m_lampCountdown == 0)
        ShowLamp(kestro::IDB_LAMP_OFF);
}

void CKestroDlg::InvalidatePicture()
{
    if (m_shutdownDone)
        return;
    InvalidateRect(&m_pictureRegion, FALSE);
    InvalidateRect(&m_lowerMcduRegion, FALSE);
}

void CKestroDlg::ShowWeightsAndTiming(int mode)
{
    (void)mode;
    if (m_shutdownDone || !m_sim)
        return;
    double factor = m_sim->Get(OptUnitsKg) ? 1.0 : 2.204622622;
    char text[64];
    FormatText(text, sizeof text, "ZFW :%5.1f", m_aircraft.GetZeroFuelWeight() / 1000.0 * factor);
    m_zfwText = text;
    FormatText(text, sizeof text, "GW  :%5.1f", m_aircraft.GetGrossWeight() / 1000.0 * factor);
    m_gwText = text;
    FormatText(text, sizeof text, "FOB :%5.2f", m_aircraft.GetFuelOnBoard() / 1000.0 * factor);
    m_fobText = text;
    double flow = LimitValue(-1e9, m_sim->Get(FuelFlow), 1e9);
    FormatText(text, sizeof text, "FF :%5d", static_cast<int>(flow));
    m_ffText = text;
    UpdateData(FALSE);
}

void CKestroDlg::ShowRunState()
{
    if (!m_sim)
        return;
    if (m_runStateLatch.Set(int32_t{m_sim->Get(RunningState)}).Changed()) {
        switch (m_runStateLatch.GetInt()) {
        case RS_FROZEN: SetRunStatePicture(kestro::IDB_FROZEN); break;
        case RS_NORMAL: SetRunStatePicture(kestro::IDB_RUNNING); break;
        case RS_RESETTING: SetRunStatePicture(kestro::IDB_RESETTING); break;
        case RS_FAILED: SetRunStatePicture(kestro::IDB_FAILED); break;
        case RS_POS_FRZ: SetRunStatePicture(kestro::IDB_POS_FRZ); break;
        default: break;
        }
        UpdateData(FALSE);
    }
}

void CKestroDlg::RefreshRunState()
{
    if (m_simManager && m_sim) {
        ShowRunState();
        UpdateData(FALSE);
    }
}

void CKestroDlg::ClearMouseRelease()
{
    if (m_mouse.state == MOUSE_BACK || m_mouse.state == MOUSE_FORWARD)
        m_mouse.state = MOUSE_CLEAR;
}

void CKestroDlg::EndReposition()
{
    if (CDualFmc* fmc = m_aircraft.GetDualFmc())
        fmc->SetRepositionFlag(0);
    if (m_sim)
        m_sim->Set(RepositionNotice, uint8_t{0});
}
