// Main dialog: the real-time loop, the frames handed to the executive, and
// what the steps show: run state, status lines, message lamp, weights.
#include "trainer/KestroDlg.h"

#include "engines/A320Engines.h"
#include "engines/SimFields.h"
#include "flightmodel/Eqm.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/MessageBox.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"
#include "trainer/SimFields.h"
#include "trainer/SimManager.h"

namespace {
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
    m_executive.Frame();
}

void CKestroDlg::DoModelStep(double dt)
{
    m_executive.Step(dt);
}

bool CKestroDlg::FrameView::IsClosing() const
{
    return m_dialog.m_shutdownDone;
}

bool CKestroDlg::FrameView::IsPaused() const
{
    return m_dialog.m_paused;
}

bool CKestroDlg::FrameView::IsContinueMode() const
{
    return m_dialog.m_continueMode;
}

void CKestroDlg::FrameView::StepWhileClosing()
{
    m_dialog.DeleteSimulationObjects();
}

void CKestroDlg::FrameView::PollKeyboard()
{
    m_dialog.PollPageKeys();
    if (m_dialog.m_typingEnabled)
        m_dialog.PollMcduKeys();
}

void CKestroDlg::FrameView::PanelTurnDone()
{
    m_dialog.PanelTurnSeen();
}

RECT CKestroDlg::FrameView::GetPictureRect()
{
    CKestroDlg& d = m_dialog;
    d.m_pictureRect = RECT{0, 0, LimitInt(0, d.m_originX + d.m_pictureExtentX, 100000),
                           LimitInt(0, d.m_originY + d.m_pictureExtentY, 10000)};
    return d.m_pictureRect;
}

void CKestroDlg::FrameView::ShowRunState()
{
    m_dialog.ShowRunState();
}

void CKestroDlg::FrameView::RefreshRunState()
{
    m_dialog.RefreshRunState();
}

void CKestroDlg::FrameView::UpdateStatusLines()
{
    m_dialog.UpdateStatusLines();
}

void CKestroDlg::FrameView::SetPauseButtonText(const char* text)
{
    m_dialog.SetDlgItemText(1000, text);
}

void CKestroDlg::FrameView::Pause()
{
    // A reposition that froze the position stays frozen until CONTINUE.
    if (m_dialog.m_continueMode)
        return;
    m_dialog.OnPause();
}

void CKestroDlg::FrameView::StepMessageLamp()
{
    m_dialog.StepMessageLamp();
}

void CKestroDlg::FrameView::ClearSpeedUp()
{
    m_dialog.CheckDlgButton(1110, 0);
}

void CKestroDlg::FrameView::InvalidatePicture()
{
    m_dialog.InvalidatePicture();
}

void CKestroDlg::FrameView::ShowWeights()
{
    m_dialog.ShowWeightsAndTiming(1);
}

void CKestroDlg::FrameView::StepTakeOffAutomation(double dt)
{
    m_dialog.StepTakeOffAutomation(dt);
}

void CKestroDlg::FrameView::FollowLevers()
{
    m_dialog.FollowLevers();
}

void CKestroDlg::FrameView::SampleTrack()
{
    m_dialog.SampleTrack();
}

void CKestroDlg::FrameView::UpdateButtons()
{
    m_dialog.UpdateSaveButton();
    m_dialog.UpdateAirportButton();
}

void CKestroDlg::FrameView::SetUpAircraftSystems()
{
    m_dialog.SetUpAircraftSystems();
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
    in.simulatedTime = m_executive.GetSimulatedTime();
    in.shutDown = m_shutdownDone;
    in.paused = m_paused;
    in.blinkPhase = m_executive.GetBlinkPhase();
    // The speed-brake lever panel's state.
    in.speedBrake = m_speedBrakeExtended;
    const A320AircraftModel& aircraft = m_executive.GetAircraftModel();
    in.fuelOnBoardKg = aircraft.GetFuelOnBoard();
    in.engine1Epr = aircraft.GetEngines() ? aircraft.GetEngines()->GetEpr(0) : 0.0;
    in.flapLeverText = FlapLeverText(*m_sim);
    in.inHold = aircraft.IsInHold();
    in.holdExitArmed = aircraft.IsHoldExitArmed();
    in.routeDiscontinuity = aircraft.HasDiscontinuity();
    in.trimProgressPercent = aircraft.GetEqm() ? aircraft.GetEqm()->GetTrimProgress() : 0;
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
    double factor = m_sim->Get(OptUnitsKg) ? 1.0 : kPoundsPerKilogram;
    char text[64];
    const A320AircraftModel& aircraft = m_executive.GetAircraftModel();
    FormatText(text, sizeof text, "ZFW :%5.1f", aircraft.GetZeroFuelWeight() / 1000.0 * factor);
    m_zfwText = text;
    FormatText(text, sizeof text, "GW  :%5.1f", aircraft.GetGrossWeight() / 1000.0 * factor);
    m_gwText = text;
    FormatText(text, sizeof text, "FOB :%5.2f", aircraft.GetFuelOnBoard() / 1000.0 * factor);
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

void CKestroDlg::EndReposition()
{
    m_executive.EndReposition();
}
