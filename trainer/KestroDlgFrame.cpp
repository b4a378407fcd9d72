// Main dialog: the real-time loop, the frames handed to the executive, and
// what the steps show: run state, status lines, message lamp, weights.
#include "trainer/KestroDlg.h"

#include <algorithm>

#include "engines/A320Engines.h"
#include "flightmodel/Eqm.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "platform/MessageBox.h"
#include "simdata/EngineFields.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"

namespace {
// Flap lever text from the lever bytes (0, 1, 2, 3, FULL; a later set byte
// wins). Until a lever byte is set the lever rests at UP.
const char* FlapLeverText(const SimBlock& sim)
{
    static const char* const kTexts[] = {"UP", "1", "2", "3", "FULL"};
    // A lever with no byte set leaves position at 0, which reads UP. With bytes 1 and 3 both set
    // the loop runs on to the later one, and the text is "3".
    int position = 0;
    for (int i = 0; i < 5; ++i)
        if (sim.Get(FlapLever[static_cast<uint32_t>(i)]) != 0)
            position = i;
    return kTexts[position];
}
} // namespace

// Run holds this call until the loop has ended, so the mouse click that starts the simulation does
// not get back to its handler before then. The loop object is deleted only after Run is done with
// it.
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
    m_simulation.GetExecutive().Frame();
}

void CKestroDlg::DoModelStep(double dt)
{
    m_simulation.GetExecutive().Step(dt);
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
    // The page-key poll comes first because it takes the key presses and queues the typed
    // characters; the MCDU poll then empties that queue in the same step. While typing is off, the
    // queued characters stay where they are.
    m_dialog.PollPageKeys();
    if (m_dialog.m_typingEnabled)
        m_dialog.PollMcduKeys();
}

void CKestroDlg::FrameView::PanelTurnDone()
{
    // This also counts down the wait between two typed CLRs. Without it a second CLR, and every
    // character behind it, would stay in the queue.
    m_dialog.PanelTurnSeen();
}

RECT CKestroDlg::FrameView::GetPictureRect()
{
    CKestroDlg& d = m_dialog;
    // Each sum is held between 0 and its upper limit: an origin of 20 with an extent of 1600 gives
    // 1620, and a negative sum gives 0. The rectangle is stored as well as returned because
    // PollPageKeys hands the stored copy to the input queue.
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
    // Shown when the frame's steps are done.
    m_dialog.m_pictureDue = true;
}

void CKestroDlg::FrameView::FrameDone()
{
    // However often the steps asked for the picture during this frame, it is drawn at most once,
    // here.
    m_dialog.ShowChangedPicture();
}

void CKestroDlg::FrameView::ShowWeights()
{
    m_dialog.ShowWeightsAndTiming(1);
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

void CKestroDlg::FrameView::ShowWheelBrakes(bool on)
{
    // The text must be in the member first, since UpdateData(FALSE) copies the members to the
    // controls.
    m_dialog.m_onOffText = on ? "Brk On" : "Brk Off";
    m_dialog.UpdateData(FALSE);
}

void CKestroDlg::FrameView::ShowGearLever()
{
    m_dialog.UpdateData(FALSE);
}

void CKestroDlg::FrameView::TakeOffRefused(const char* why)
{
    m_dialog.MessageBox(why, "CKestroDlg::AircraftAtTakeoff", MB_OK);
}

void CKestroDlg::InitialiseStatusLines()
{
    m_statusLines.Initialise(&m_canvas);
}

void CKestroDlg::UpdateStatusLines()
{
    // Without the simulation data nothing is captured, and the status lines keep their earlier
    // values.
    if (!m_sim)
        return;
    kestro::StatusLineInputs in;
    in.simulatedTime = m_simulation.GetExecutive().GetSimulatedTime();
    in.shutDown = m_shutdownDone;
    in.paused = m_paused;
    in.blinkPhase = m_simulation.GetExecutive().GetBlinkPhase();
    // The speed-brake lever panel's state.
    in.speedBrake = m_levers.IsSpeedBrakeExtended();
    const A320AircraftModel& aircraft = m_simulation.GetExecutive().GetAircraftModel();
    in.fuelOnBoardKg = aircraft.GetFuelOnBoard();
    // Index 0 is engine 1. The model may have no engines yet, and the ratio then reads 0.0; the
    // trim progress below falls back to 0 in the same way.
    in.engine1Epr = aircraft.GetEngines() ? aircraft.GetEngines()->GetEpr(0) : 0.0;
    in.flapLeverText = FlapLeverText(*m_sim);
    in.inHold = aircraft.IsInHold();
    in.holdExitArmed = aircraft.IsHoldExitArmed();
    in.routeDiscontinuity = aircraft.HasDiscontinuity();
    in.trimProgressPercent = aircraft.GetEqm() ? aircraft.GetEqm()->GetTrimProgress() : 0;
    // The paint draws them from these values.
    m_statusLines.Capture(*m_sim, in);
}

void CKestroDlg::StepMessageLamp()
{
    // The counter runs on below zero after the lamp has gone out, so the test for 0 at the end
    // does not hold again until another message has restarted it.
    --m_lampCountdown;
    if (m_lampCountdown == -10 || m_lampCountdown == -100 || m_lampCountdown == -200)
        m_newMessage = false;
    // Only the change from clear to set counts as a message. The flag is cleared again below, so
    // the latch sees it clear on the next step and a later message can light the lamp anew,
    // restarting the count even if the lamp is still on.
    if (m_messageLatch.Set(m_newMessage).BecameSet()) {
        // The count is set after this step's decrement, so the next step makes it 99 and the lamp
        // goes out on the hundredth step from now.
        m_lampCountdown = 100;
        m_messageLine = m_trainerMessage;
        m_newMessage = false;
        ShowLamp(kestro::IDB_LAMP_ON);
        UpdateData(FALSE);
    }
    if (m_lampCountdown == 0)
        ShowLamp(kestro::IDB_LAMP_OFF);
}

namespace {
// The units of the main picture, where the panels, displays and status
// lines are drawn; the cockpit around them never changes.
void PictureUnits(bool firstOfficer, kestro::PictureRect (&units)[6])
{
    const kestro::MainLayout& layout = firstOfficer ? kestro::kFirstOfficerLayout : kestro::kCaptainLayout;
    // The order must stay the same for both layouts: ShowChangedPicture keeps the rows of units[i]
    // in m_shownRows[i].
    units[0] = layout.efis;
    units[1] = layout.fcu;
    units[2] = layout.pfd;
    units[3] = layout.nd;
    units[4] = layout.mcdu;
    units[5] = layout.status;
}
} // namespace

void CKestroDlg::InvalidatePicture()
{
    if (m_shutdownDone)
        return;
    // With no picture size there is nothing to clip the units against, so both regions are
    // invalidated whole.
    if (m_pictureWidth <= 0 || m_pictureHeight <= 0) {
        InvalidateRect(&m_pictureRegion, FALSE);
        InvalidateRect(&m_lowerMcduRegion, FALSE);
        return;
    }
    kestro::PictureRect units[6];
    PictureUnits(m_firstOfficerLayout, units);
    for (const kestro::PictureRect& unit : units)
        InvalidatePictureArea(RECT{unit.left, unit.top, unit.right, unit.bottom});
}

// The area comes in picture pixels and the regions are in client pixels, so the origin is added
// before they are compared.
void CKestroDlg::InvalidatePictureArea(const RECT& area)
{
    // Of the two areas the frame invalidates, only what the picture covers.
    const RECT picture{m_originX, m_originY, m_originX + m_pictureWidth, m_originY + m_pictureHeight};
    for (const RECT& region : {m_pictureRegion, m_lowerMcduRegion}) {
        // This is the overlap of region, picture and area. With the origin at 10, a picture 800
        // wide, a region from 0 to 250 and an area from 100 to 300, the strip runs from 110 to
        // 250.
        const RECT shown{std::max({region.left, picture.left, static_cast<LONG>(m_originX + area.left)}),
                         std::max({region.top, picture.top, static_cast<LONG>(m_originY + area.top)}),
                         std::min({region.right, picture.right, static_cast<LONG>(m_originX + area.right)}),
                         std::min({region.bottom, picture.bottom, static_cast<LONG>(m_originY + area.bottom)})};
        // Where the three do not meet, an edge passes its opposite and the region is skipped.
        if (shown.left < shown.right && shown.top < shown.bottom)
            InvalidateRect(&shown, FALSE);
    }
}

void CKestroDlg::ShowChangedPicture()
{
    if (!m_pictureDue)
        return;
    // The request is used up before the tests below, so one that arrives after shutdown is
    // dropped.
    m_pictureDue = false;
    if (m_shutdownDone)
        return;
    // When the picture cannot be drawn here there are no new rows to compare, so the units are
    // invalidated as a whole instead.
    if (!m_sim || m_sim->Get(::HandshakeClosing) != 0 || !m_memoryDCCreated || m_pictureWidth <= 0 ||
        m_pictureHeight <= 0) {
        InvalidatePicture();
        return;
    }
    DrawPicture();
    m_pictureDrawn = true;
    const plat::Picture drawn = m_memoryDC.GetPicture();
    kestro::PictureRect units[6];
    PictureUnits(m_firstOfficerLayout, units);
    // Rows kept from an earlier picture say nothing about what is on screen now, so they are
    // emptied before the comparison.
    if (!m_shownPictureValid) {
        for (std::vector<uint64_t>& rows : m_shownRows)
            rows.clear();
        m_shownPictureValid = true;
    }
    // Only the rows that the drawing changed are painted again.
    for (int i = 0; i < 6; ++i) {
        const kestro::PictureRect& unit = units[i];
        const RECT changed =
            plat::TakeChangedRows(drawn, m_shownRows[i], RECT{unit.left, unit.top, unit.right, unit.bottom});
        // An empty rectangle means that nothing in this unit changed, and no repaint is asked for.
        if (changed.left < changed.right)
            InvalidatePictureArea(changed);
    }
}

void CKestroDlg::ShowWeightsAndTiming(int mode)
{
    (void)mode;
    if (m_shutdownDone || !m_sim)
        return;
    // Weights are held in kilograms and shown in thousands: 60,000 kg reads 60.0 with the kilogram
    // option set and 132.3 in pounds.
    double factor = m_sim->Get(OptUnitsKg) ? 1.0 : kPoundsPerKilogram;
    char text[64];
    const A320AircraftModel& aircraft = m_simulation.GetExecutive().GetAircraftModel();
    FormatText(text, sizeof text, "ZFW :%5.1f", aircraft.GetZeroFuelWeight() / 1000.0 * factor);
    m_zfwText = text;
    FormatText(text, sizeof text, "GW  :%5.1f", aircraft.GetGrossWeight() / 1000.0 * factor);
    m_gwText = text;
    FormatText(text, sizeof text, "FOB :%5.2f", aircraft.GetFuelOnBoard() / 1000.0 * factor);
    m_fobText = text;
    // Converting a double that does not fit an int is undefined, so the flow is limited first; a
    // thousand million either way still fits.
    double flow = LimitValue(-1e9, m_sim->Get(FuelFlow), 1e9);
    FormatText(text, sizeof text, "FF :%5d", static_cast<int>(flow));
    m_ffText = text;
    UpdateData(FALSE);
}

void CKestroDlg::ShowRunState()
{
    if (!m_sim)
        return;
    // The picture is set only on the step where the state changes. A state without a case keeps
    // the picture already shown.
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
    // Unlike ShowRunState alone, this copies the members to the controls even when the state has
    // not changed.
    if (GetSimManager() && m_sim) {
        ShowRunState();
        UpdateData(FALSE);
    }
}

void CKestroDlg::EndReposition()
{
    m_simulation.GetExecutive().EndReposition();
}
