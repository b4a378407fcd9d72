// The main dialog's frames: the real-time loop, the frames handed to the
// executive, and what the steps show: run state, status lines, message lamp,
// weights.
#include "trainer/TrainerFrame.h"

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
#include "trainer/KestroDlg.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"

namespace {
// Flap lever text from the lever bytes (0, 1, 2, 3, FULL; a later set byte
// wins). Until a lever byte is set the lever rests at UP.
const char* FlapLeverText(const SimBlock& sim)
{
    // The loop looks at all five bytes with no early way out: with bytes 1 and 3 set the text is
    // 3. The texts are static because the status lines keep the pointer beyond this call.
    static const char* const kTexts[] = {"UP", "1", "2", "3", "FULL"};
    int position = 0;
    for (int i = 0; i < 5; ++i)
        if (sim.Get(FlapLever[static_cast<uint32_t>(i)]) != 0)
            position = i;
    return kTexts[position];
}
} // namespace

void TrainerFrame::StartRealTime()
{
    if (!m_dialog.m_rtLoop) {
        m_dialog.MessageBox("RT Loop Object is NULL", "CKestroDlg::StartRealTime", MB_ICONSTOP);
        return;
    }
    m_dialog.m_rtLoop->Start();
    m_dialog.m_rtLoop->Run();
    m_dialog.DeleteRealTimeLoop();
}

void TrainerFrame::OnFrame()
{
    m_dialog.m_simulation.GetExecutive().Frame();
}

void TrainerFrame::DoModelStep(double dt)
{
    m_dialog.m_simulation.GetExecutive().TimedStep(dt);
}

// This and the next two questions are answered from the dialog's flags at the moment of the call,
// so a flag changed by a button counts at the next question.
bool TrainerFrame::View::IsClosing() const
{
    return m_frame.m_dialog.m_shutdownDone;
}

bool TrainerFrame::View::IsPaused() const
{
    return m_frame.m_dialog.m_paused;
}

bool TrainerFrame::View::IsContinueMode() const
{
    return m_frame.m_dialog.m_continueMode;
}

void TrainerFrame::View::StepWhileClosing()
{
    m_frame.m_dialog.DeleteSimulationObjects();
}

void TrainerFrame::View::PollKeyboard()
{
    m_frame.m_dialog.PollPageKeys();
    if (m_frame.m_dialog.m_typingEnabled)
        m_frame.m_dialog.PollMcduKeys();
}

void TrainerFrame::View::PanelTurnDone()
{
    m_frame.m_dialog.PanelTurnSeen();
}

// The far corner is origin plus extent, held between 0 and a limit: origin 10 and extent 900 give
// 910, and a negative sum gives 0, an empty rectangle. The result is also kept in m_pictureRect.
RECT TrainerFrame::View::GetPictureRect()
{
    CKestroDlg& d = m_frame.m_dialog;
    d.m_pictureRect = RECT{0, 0, LimitInt(0, d.m_originX + d.m_pictureExtentX, 100000),
                           LimitInt(0, d.m_originY + d.m_pictureExtentY, 10000)};
    return d.m_pictureRect;
}

void TrainerFrame::View::ShowRunState()
{
    m_frame.ShowRunState();
}

void TrainerFrame::View::RefreshRunState()
{
    m_frame.RefreshRunState();
}

void TrainerFrame::View::UpdateStatusLines()
{
    m_frame.UpdateStatusLines();
}

void TrainerFrame::View::SetPauseButtonText(const char* text)
{
    m_frame.m_dialog.SetDlgItemText(1000, text);
}

void TrainerFrame::View::Pause()
{
    // A reposition that froze the position stays frozen until CONTINUE.
    m_frame.m_dialog.m_controls.ResetEnded();
}

void TrainerFrame::View::StepMessageLamp()
{
    m_frame.StepMessageLamp();
}

void TrainerFrame::View::ClearSpeedUp()
{
    m_frame.m_dialog.CheckDlgButton(1110, 0);
}

// Only a flag is set, so several requests in one frame lead to one drawing when FrameDone calls
// ShowChangedPicture.
void TrainerFrame::View::InvalidatePicture()
{
    // Shown when the frame's steps are done.
    m_frame.m_pictureDue = true;
}

void TrainerFrame::View::FrameDone()
{
    m_frame.ShowChangedPicture();
}

void TrainerFrame::View::ShowWeights()
{
    m_frame.ShowWeightsAndTiming(1);
}

void TrainerFrame::View::FollowLevers()
{
    m_frame.m_dialog.FollowLevers();
}

void TrainerFrame::View::SampleTrack()
{
    m_frame.m_dialog.SampleTrack();
}

void TrainerFrame::View::UpdateButtons()
{
    m_frame.m_dialog.UpdateSaveButton();
    m_frame.m_dialog.UpdateAirportButton();
}

void TrainerFrame::View::ShowWheelBrakes(bool on)
{
    m_frame.m_dialog.m_onOffText = on ? "Brk On" : "Brk Off";
    m_frame.m_dialog.UpdateData(FALSE);
}

void TrainerFrame::View::ShowGearLever()
{
    m_frame.m_dialog.UpdateData(FALSE);
}

void TrainerFrame::View::TakeOffRefused(const char* why)
{
    m_frame.m_dialog.MessageBox(why, "CKestroDlg::AircraftAtTakeoff", MB_OK);
}

void TrainerFrame::InitialiseStatusLines()
{
    m_dialog.m_statusLines.Initialise(&m_dialog.m_canvas);
}

void TrainerFrame::UpdateStatusLines()
{
    if (!m_dialog.m_sim)
        return;
    kestro::StatusLineInputs in;
    in.simulatedTime = m_dialog.m_simulation.GetExecutive().GetSimulatedTime();
    in.shutDown = m_dialog.m_shutdownDone;
    in.paused = m_dialog.m_paused;
    in.blinkPhase = m_dialog.m_simulation.GetExecutive().GetBlinkPhase();
    // The speed-brake lever panel's state.
    in.speedBrake = m_dialog.m_levers.IsSpeedBrakeExtended();
    const A320AircraftModel& aircraft = m_dialog.m_simulation.GetExecutive().GetAircraftModel();
    in.fuelOnBoardKg = aircraft.GetFuelOnBoard();
    // The engines and the Eqm may be null in the model; the lines then get 0 for them.
    in.engine1Epr = aircraft.GetEngines() ? aircraft.GetEngines()->GetEpr(0) : 0.0;
    in.flapLeverText = FlapLeverText(*m_dialog.m_sim);
    in.inHold = aircraft.IsInHold();
    in.holdExitArmed = aircraft.IsHoldExitArmed();
    in.routeDiscontinuity = aircraft.HasDiscontinuity();
    in.trimProgressPercent = aircraft.GetEqm() ? aircraft.GetEqm()->GetTrimProgress() : 0;
    // The button as the pilot sees it: the step greys and enables it.
    const CWnd* save = m_dialog.GetDlgItem(1012);
    in.saveGreyed = save != nullptr && !save->IsWindowEnabled();
    // The paint draws them from these values.
    m_dialog.m_statusLines.Capture(*m_dialog.m_sim, in);
}

// The countdown falls by one on each call. A new message sets it to 100 and lights the lamp; 100
// calls later it reaches 0 and the lamp goes out. It then runs on below zero, where it meets the
// marks at -10, -100 and -200.
void TrainerFrame::StepMessageLamp()
{
    --m_dialog.m_lampCountdown;
    // A message flagged on the call right after another gives the latch no new rise, so its flag
    // stays set. Clearing it at these marks, before the latch is asked, lets a later message count
    // as new.
    if (m_dialog.m_lampCountdown == -10 || m_dialog.m_lampCountdown == -100 || m_dialog.m_lampCountdown == -200)
        m_dialog.m_newMessage = false;
    if (m_dialog.m_messageLatch.Set(m_dialog.m_newMessage).BecameSet()) {
        m_dialog.m_lampCountdown = 100;
        m_dialog.m_messageLine = m_dialog.m_trainerMessage;
        m_dialog.m_newMessage = false;
        m_dialog.ShowLamp(kestro::IDB_LAMP_ON);
        m_dialog.UpdateData(FALSE);
    }
    if (m_dialog.m_lampCountdown == 0)
        m_dialog.ShowLamp(kestro::IDB_LAMP_OFF);
}

namespace {
// The units of the main picture, where the panels, displays and status
// lines are drawn; the cockpit around them never changes.
void PictureUnits(bool firstOfficer, kestro::PictureRect (&units)[6])
{
    // The order of the six units is shared with the kept flags and m_shownRows in
    // ShowChangedPicture; change it here and it must change there too.
    const kestro::MainLayout& layout = firstOfficer ? kestro::kFirstOfficerLayout : kestro::kCaptainLayout;
    units[0] = layout.efis;
    units[1] = layout.fcu;
    units[2] = layout.pfd;
    units[3] = layout.nd;
    units[4] = layout.mcdu;
    units[5] = layout.status;
}
} // namespace

// Without a picture size there is nothing to clip to, so both dialog regions are invalidated
// whole. Otherwise only the six units are, each through InvalidatePictureArea. FALSE leaves the
// background unerased before the paint.
void TrainerFrame::InvalidatePicture()
{
    if (m_dialog.m_shutdownDone)
        return;
    if (m_dialog.m_pictureWidth <= 0 || m_dialog.m_pictureHeight <= 0) {
        m_dialog.InvalidateRect(&m_dialog.m_pictureRegion, FALSE);
        m_dialog.InvalidateRect(&m_dialog.m_lowerMcduRegion, FALSE);
        return;
    }
    kestro::PictureRect units[6];
    PictureUnits(m_dialog.m_firstOfficerLayout, units);
    for (const kestro::PictureRect& unit : units)
        InvalidatePictureArea(RECT{unit.left, unit.top, unit.right, unit.bottom});
}

void TrainerFrame::InvalidatePictureArea(const RECT& area)
{
    // Of the two areas the frame invalidates, only what the picture covers.
    const RECT picture{m_dialog.m_originX, m_dialog.m_originY, m_dialog.m_originX + m_dialog.m_pictureWidth,
                       m_dialog.m_originY + m_dialog.m_pictureHeight};
    for (const RECT& region : {m_dialog.m_pictureRegion, m_dialog.m_lowerMcduRegion}) {
        // This is the overlap of three rectangles, with the area first moved by the picture's
        // origin: the largest left and top, the smallest right and bottom. With the origin at 10,
        // an area from 100 to 200 becomes 110 to 210, and a region ending at 150 cuts it to 110 to
        // 150. Without an overlap the edges meet or cross, and nothing is invalidated.
        const RECT shown{
            std::max({region.left, picture.left, static_cast<LONG>(m_dialog.m_originX + area.left)}),
            std::max({region.top, picture.top, static_cast<LONG>(m_dialog.m_originY + area.top)}),
            std::min({region.right, picture.right, static_cast<LONG>(m_dialog.m_originX + area.right)}),
            std::min({region.bottom, picture.bottom, static_cast<LONG>(m_dialog.m_originY + area.bottom)})};
        if (shown.left < shown.right && shown.top < shown.bottom)
            m_dialog.InvalidateRect(&shown, FALSE);
    }
}

// Draws the due picture into the memory context, compares the units' rows with those kept in
// m_shownRows from earlier frames, and invalidates only the parts that changed.
void TrainerFrame::ShowChangedPicture()
{
    if (!m_pictureDue)
        return;
    // The flag is cleared before the ways out below, so a request that cannot be drawn is not
    // repeated in the next frame.
    m_pictureDue = false;
    if (m_dialog.m_shutdownDone)
        return;
    // Without a block, a memory context or a picture size, or while the handshake is closing, the
    // picture is not drawn here; the areas are invalidated and the rest is left to the paint.
    if (!m_dialog.m_sim || m_dialog.m_sim->Get(::HandshakeClosing) != 0 || !m_dialog.m_memoryDCCreated ||
        m_dialog.m_pictureWidth <= 0 || m_dialog.m_pictureHeight <= 0) {
        InvalidatePicture();
        return;
    }
    // The screens' flashes and change titles step with the frames, not with
    // every paint that draws them.
    m_dialog.m_displays.StepFrame();
    // The drawing has to come before the drawn flags below are read, as they tell what it did, and
    // before the rows are compared.
    m_dialog.DrawPicture();
    m_dialog.m_pictureDrawn = true;
    const plat::Picture drawn = m_dialog.m_memoryDC.GetPicture();
    kestro::PictureRect units[6];
    PictureUnits(m_dialog.m_firstOfficerLayout, units);
    // Emptied rows mean that nothing is known of what the screen shows: the kept test below then
    // fails for every unit, so all six are compared afresh.
    if (!m_dialog.m_shownPictureValid) {
        for (std::vector<uint64_t>& rows : m_shownRows)
            rows.clear();
        m_dialog.m_shownPictureValid = true;
    }
    // Only the rows that the drawing changed are painted again; a screen left
    // as drawn changed none.
    const bool kept[6] = {!m_dialog.m_panelsDrawn.efis,
                          !m_dialog.m_panelsDrawn.fcu,
                          !m_dialog.m_displays.WasDrawn(kestro::DisplayManager::PfdSide1),
                          !m_dialog.m_displays.WasDrawn(kestro::DisplayManager::NdSide1),
                          !m_dialog.m_panelsDrawn.mcdu,
                          !m_dialog.m_statusLines.WasDrawn()};
    for (int i = 0; i < 6; ++i) {
        // Skipping a kept unit saves the row comparison, but it needs rows from an earlier frame
        // to rely on.
        if (kept[i] && !m_shownRows[i].empty())
            continue;
        const kestro::PictureRect& unit = units[i];
        const RECT changed =
            plat::TakeChangedRows(drawn, m_shownRows[i], RECT{unit.left, unit.top, unit.right, unit.bottom});
        if (changed.left < changed.right)
            InvalidatePictureArea(changed);
    }
}

void TrainerFrame::ShowWeightsAndTiming(int mode)
{
    (void)mode;
    if (m_dialog.m_shutdownDone || !m_dialog.m_sim)
        return;
    // The model's weights are in kilograms and shown in thousands: 60000 kg reads 60.0, or about
    // 132.3 when pounds are chosen.
    double factor = m_dialog.m_sim->Get(OptUnitsKg) ? 1.0 : kPoundsPerKilogram;
    char text[64];
    const A320AircraftModel& aircraft = m_dialog.m_simulation.GetExecutive().GetAircraftModel();
    FormatText(text, sizeof text, "ZFW :%5.1f", aircraft.GetZeroFuelWeight() / 1000.0 * factor);
    m_dialog.m_zfwText = text;
    FormatText(text, sizeof text, "GW  :%5.1f", aircraft.GetGrossWeight() / 1000.0 * factor);
    m_dialog.m_gwText = text;
    FormatText(text, sizeof text, "FOB :%5.2f", aircraft.GetFuelOnBoard() / 1000.0 * factor);
    m_dialog.m_fobText = text;
    // The flow is held to a range that an int can take, so the cast below stays defined for a very
    // large value.
    double flow = LimitValue(-1e9, m_dialog.m_sim->Get(FuelFlow), 1e9);
    FormatText(text, sizeof text, "FF :%5d", static_cast<int>(flow));
    m_dialog.m_ffText = text;
    m_dialog.UpdateData(FALSE);
}

void TrainerFrame::ShowRunState()
{
    if (!m_dialog.m_sim)
        return;
    // The latch lets the picture be set only when RunningState differs from the value last seen,
    // so frequent calls cost little. A state without a case leaves the former picture standing.
    if (m_dialog.m_runStateLatch.Set(int32_t{m_dialog.m_sim->Get(RunningState)}).Changed()) {
        switch (m_dialog.m_runStateLatch.GetInt()) {
        case RS_FROZEN: m_dialog.SetRunStatePicture(kestro::IDB_FROZEN); break;
        case RS_NORMAL: m_dialog.SetRunStatePicture(kestro::IDB_RUNNING); break;
        case RS_RESETTING: m_dialog.SetRunStatePicture(kestro::IDB_RESETTING); break;
        case RS_FAILED: m_dialog.SetRunStatePicture(kestro::IDB_FAILED); break;
        case RS_POS_FRZ: m_dialog.SetRunStatePicture(kestro::IDB_POS_FRZ); break;
        default: break;
        }
        m_dialog.UpdateData(FALSE);
    }
}

// Sends the dialog's members to the controls even when the run state has not changed, which
// ShowRunState alone would not do.
void TrainerFrame::RefreshRunState()
{
    if (m_dialog.GetSimManager() && m_dialog.m_sim) {
        ShowRunState();
        m_dialog.UpdateData(FALSE);
    }
}

void TrainerFrame::EndReposition()
{
    m_dialog.m_simulation.GetExecutive().EndReposition();
}
