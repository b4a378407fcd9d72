// Main dialog: construction and message map, the steps of the start-up that
// are the dialog's own (buttons, main picture and its area), painting, the
// log file and the About box. TrainerStartUp runs the start-up.
#include "trainer/KestroDlg.h"

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/App.h"
#include "platform/MessageBox.h"
#include "platform/System.h"
#include "platform/WindowDC.h"
#include "platform/WindowMenu.h"
#include "simdata/SimulationFields.h"
#include "simulation/SimManager.h"
#include "trainer/AboutDlg.h"
#include "trainer/KestroResources.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"

namespace {

// Builds the cockpit picture in a memory DC and copies it to the window. The start-up run from
// OnInitDialog prepares that DC with the background bitmap; DrawPicture then lays panels, displays
// and status lines over it, and OnPaint blits the result. The frame code shares two flags with the
// painting: m_pictureDrawn says that the memory picture is fresh, m_shownPictureValid that the
// record of what the window shows still holds. m_sim and m_memoryDCCreated guard the painting
// until the block and the DC exist. Log, settings, controls and frames are forwarded to
// collaborators.
bool s_registered = false;

// The nine bitmap members: the five run states first.
constexpr UINT kButtonBitmaps[7] = {kestro::IDB_FROZEN,  kestro::IDB_RUNNING, kestro::IDB_FAILED, kestro::IDB_RESETTING,
                                    kestro::IDB_POS_FRZ, kestro::IDB_LAMP_ON, kestro::IDB_BANNER};

} // namespace

std::string* CKestroDlg::s_shutdownTrace = nullptr;

void CKestroDlg::SetSharedMemoryName(const std::string& name)
{
    SharedBlockLink::SetMappingName(name);
}

// The comma expression registers the resources before the base class receives IDD; in the
// constructor body it would come too late, as the base is built first.
CKestroDlg::CKestroDlg(CWnd* parent) : CDialog((RegisterKestroResources(), IDD), parent)
{
    RegisterVersionIdents(s_registered, "CKestroDlg",
                          {"%Z% Kestro Zelk_P_0025 KestroDlg.cpp $Revision: 1.45 $",
                           "%Z% Kestro Zelk_P_0025 KestroDlg.h $Revision: 1.21 $"});
    // The trainer's take-off automation holds the aircraft on the ground
    // from the first normal step until Take Off starts it.
    GetTakeOffAutomation().Activate();
    MapCommand(1000, &CKestroDlg::OnPause);
    MapCommand(1003, &CKestroDlg::OnAdiru);
    MapCommand(1004, &CKestroDlg::OnEngines);
    MapCommand(1010, &CKestroDlg::OnCoRts);
    MapCommand(1006, &CKestroDlg::OnTakeOff);
    MapCommand(1001, &CKestroDlg::OnAirport);
    MapCommand(1002, &CKestroDlg::OnWeights);
    MapCommand(1009, &CKestroDlg::OnHelp);
    MapCommand(1005, &CKestroDlg::OnReposition);
    MapCommand(1011, &CKestroDlg::OnLoad);
    MapCommand(1007, &CKestroDlg::OnVertPlan);
    MapCommand(1008, &CKestroDlg::OnMaps);
    MapCommand(1012, &CKestroDlg::OnSave);
    MapCommand(1013, &CKestroDlg::OnBrakes);
    MapCommand(1014, &CKestroDlg::OnSysReset);
    MapCommand(1081, &CKestroDlg::OnLbs);
    MapCommand(1110, &CKestroDlg::OnSpdUp);
    MapCommand(1019, &CKestroDlg::OnFlightControls);
    // Ids 1059 to 1063 occur again in the header, where the flap handlers pass them on with lever
    // positions 0 to 4; change both places together.
    MapCommand(1059, &CKestroDlg::OnFlapsUp);
    MapCommand(1060, &CKestroDlg::OnFlaps1);
    MapCommand(1061, &CKestroDlg::OnFlaps2);
    MapCommand(1062, &CKestroDlg::OnFlaps3);
    MapCommand(1063, &CKestroDlg::OnFlapsFull);
    MapCommand(1064, &CKestroDlg::OnSpeedBrakeIn);
    MapCommand(1065, &CKestroDlg::OnSpeedBrakeOut);
    MapCommand(1066, &CKestroDlg::OnThrustToga);
    MapCommand(1067, &CKestroDlg::OnThrustMct);
    MapCommand(1068, &CKestroDlg::OnThrustClimb);
    MapCommand(1069, &CKestroDlg::OnThrustIdle);
    MapCommand(1070, &CKestroDlg::OnGearUp);
    MapCommand(1071, &CKestroDlg::OnGearDown);
}

CKestroDlg::~CKestroDlg()
{
    // OnInitDialog registered this window with the keyboard state; the pointer must go before the
    // window does.
    plat::SetKeyboardWindow(nullptr);
    // At program exit: whatever the shut-down left (nothing after a normal close).
    delete m_rtLoop;
    // Cleared so that GetRealTimeLoop cannot hand out the deleted loop during the rest of the
    // teardown. The shared block is released last, since the parts above it work through m_sim.
    m_rtLoop = nullptr;
    m_simulation.DeleteSimManager();
    m_trainerLog.Discard();
    m_startUp.DiscardBanner();
    m_blockLink.Release();
}

// A text assigned to one of these members reaches its control when UpdateData(FALSE) runs this
// exchange; the assignment alone changes nothing on the screen.
void CKestroDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1000, m_pauseButton);
    DDX_Control(pDX, 1072, m_runStatePicture);
    DDX_Text(pDX, 1041, m_messageLine);
    DDX_Text(pDX, 1080, m_onOffText);
    DDX_Text(pDX, 1027, m_zfwText);
    DDX_Text(pDX, 1026, m_gwText);
    DDX_Text(pDX, 1028, m_fobText);
    DDX_Text(pDX, 1029, m_ffText);
    DDX_Text(pDX, 1031, m_fuelText);
}

BOOL CKestroDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        const char* about = KestroString(101);
        if (about && *about) {
            menu->AppendMenu(MF_SEPARATOR);
            menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
        }
    }
    // The keyboard state answers only this window's own key events.
    plat::SetKeyboardWindow(this);
    // The flag is 1 on failure: OnPaint then draws nothing, and the application turns it into exit
    // code 1.
    m_startupFailed = m_startUp.Run() ? 0 : 1;
    if (m_startupFailed) {
        // The start-up can fail before there is a block, so the failed state is stored just when
        // one exists.
        if (m_sim)
            m_sim->Set(RunningState, int32_t{RS_FAILED});
        RefreshRunState();
        const std::string& detail = m_blockLink.GetRefusalDetail();
        // Logging the reason here also keeps the application's exit hook quiet, as it checks
        // IsExitLogged first.
        LogExit(std::string("the start-up failed: ") + m_messageText + (detail.empty() ? "" : "\n" + detail));
    }
    UpdateData(FALSE);
    ResetPictureRectangle();
    InvalidatePicture();
    // The message boxes of the start-up have said why: the program ends
    // without showing an empty window.
    if (m_startupFailed)
        EndDialog(IDABORT);
    return TRUE;
}

int CKestroDlg::GetBannerProgress() const
{
    return m_sim ? m_sim->Get(BannerProgress) : 0;
}

void CKestroDlg::InitialiseDialogButtons()
{
    for (int i = 0; i < 7; ++i) {
        // Freed before loading, so that the buttons can be initialised again. Slot i holds
        // kButtonBitmaps[i]: 0 to 4 are the run states, 5 the lit lamp, 6 the banner.
        // SetRunStatePicture and ShowLamp depend on this order.
        m_bitmaps[i].DeleteObject();
        m_bitmaps[i].LoadBitmap(kButtonBitmaps[i]);
    }
    SetRunStatePicture(kestro::IDB_FROZEN);
}

void CKestroDlg::UpdateIniFile(const LayoutChoice& choice)
{
    m_settings.Update(choice);
}

void CKestroDlg::InitialiseMainPictureArea()
{
    GetClientRect(&m_clientRect);
    const RECT& c = m_clientRect;
    // With a client area of 1280 by 1024 and the origin at 0,0 the region is 0,0 to 1265,884. The
    // lower MCDU area then starts at 884 and ends at 1009, from x 855 to 1200, or from 70 to 380
    // in the first officer's layout.
    m_pictureRegion = {c.left + m_originX, c.top + m_originY, c.right - 15, c.bottom - 140};
    m_pictureRect = {0, 0, m_pictureRegion.right, m_pictureRegion.bottom};
    m_pictureExtentX = c.right - c.left - m_originX;
    m_pictureExtentY = c.bottom - c.top - m_originY;
    if (m_firstOfficerLayout)
        m_lowerMcduRegion = {70, m_pictureRegion.bottom, 380, c.bottom - 15};
    else
        m_lowerMcduRegion = {855, m_pictureRegion.bottom, 1200, c.bottom - 15};
}

void CKestroDlg::ResetPictureRectangle()
{
    m_pictureRect = {0, 0, kestro::kMainPictureWidth, kestro::kMainPictureHeight};
}

bool CKestroDlg::UpdateDisplay(CDC* dc)
{
    const char* file = m_firstOfficerLayout ? m_settings.GetFirstOfficerPicture() : m_settings.GetCaptainPicture();
    bool ok = CreatePicture(dc, file);
    // LoadPicture has left the path and the system's reason in m_messageText.
    if (!ok)
        MessageBox(m_messageText, "CKestroDlg::UpdateDisplay", MB_OK);
    return ok;
}

bool CKestroDlg::CreatePicture(CDC* dc, const char* fileName)
{
    // The DC has to exist before LoadPicture, which selects the bitmap into it.
    m_memoryDCCreated = m_memoryDC.CreateCompatibleDC(dc) != FALSE;
    bool ok = LoadPicture(fileName);
    m_canvas.SetDrawingTarget(&m_memoryDC);
    return ok;
}

bool CKestroDlg::LoadPicture(const char* fileName)
{
    std::string path = plat::ResolveCaseInsensitive(plat::NormalisePath(fileName ? fileName : ""));
    // Cleared so that an error left by an earlier call is not reported as this one's.
    errno = 0;
    if (!path.empty() && m_pictureBitmap.LoadBitmap(path.c_str())) {
        m_memoryDC.SelectObject(&m_pictureBitmap);
        BITMAP bm{};
        m_pictureBitmap.GetBitmap(&bm);
        m_pictureWidth = bm.bmWidth;
        m_pictureHeight = bm.bmHeight;
        m_bitmapRect = {0, 0, m_pictureWidth, m_pictureHeight};
        CPanelPosition::SetScreenSize(m_pictureWidth, m_pictureHeight);
        return true;
    }
    // An empty path is not tried at all and leaves errno at 0; it is reported as ENOENT, like a
    // load that fails without setting errno.
    int code = errno ? errno : ENOENT;
    // The full path: a relative name is looked for in the working folder.
    std::error_code error;
    // The overload with an error code does not throw. In the folder /opt/k, "pics/../main.bmp" is
    // shown as /opt/k/main.bmp.
    std::string shown = path.empty() ? std::string(fileName ? fileName : "")
                                     : std::filesystem::absolute(path, error).lexically_normal().string();
    std::string text = std::string("CKestroDlg::LoadPicture\n") + shown + "\n" + plat::SystemErrorText(code);
    CopyText(m_messageText, text.c_str(), sizeof m_messageText);
    return false;
}

void CKestroDlg::OnPaint()
{
    // Constructed before the early return: beginning the paint validates the window's invalid
    // area, without which paint requests would keep coming.
    CPaintDC dc(this);
    if (IsIconic() || m_startupFailed)
        return;
    PaintSimulation(&dc);
}

void CKestroDlg::PaintSimulation(CDC* dc)
{
    if (!m_sim || m_sim->Get(::HandshakeClosing) != 0 || !m_memoryDCCreated)
        return;
    // A paint after the frame drew the picture copies it; any other draws it first.
    if (!m_pictureDrawn) {
        DrawPicture();
        // This drawing bypassed the frame, so its row fingerprints no longer match the picture.
        m_shownPictureValid = false;
    }
    // One paint uses up the frame's drawing: a second paint before the next frame, as when the
    // window is uncovered, draws the picture again.
    m_pictureDrawn = false;
    BlitPicture(dc, &m_memoryDC, 1.0, 1.0);
}

void CKestroDlg::FollowDrawingScale()
{
    const double scale = plat::GetDrawingScale(this);
    if (!m_memoryDCCreated || m_pictureWidth <= 0 || m_pictureHeight <= 0 || scale == m_memoryDC.GetPicture().Scale())
        return;
    // The cockpit's background afresh, at the scale; the panels, screens and
    // status lines are drawn over it again.
    const char* file = m_firstOfficerLayout ? m_settings.GetFirstOfficerPicture() : m_settings.GetCaptainPicture();
    // Loaded from the file because the memory picture already has panels and screens drawn over
    // its background.
    const plat::Picture background =
        plat::LoadPicture(plat::ResolveCaseInsensitive(plat::NormalisePath(file != nullptr ? file : "")));
    if (background.IsNull())
        return; // drawn on at the scale it has
    // Width and height stay those of the loaded bitmap at any scale, so the drawing code keeps its
    // coordinates; the scale affects the resolution.
    const plat::Picture drawn = scale == 1.0 ? plat::Picture(m_pictureWidth, m_pictureHeight)
                                             : plat::ScaledPicture(m_pictureWidth, m_pictureHeight, scale);
    CDC from, to;
    from.CreatePictureDC(background);
    to.CreatePictureDC(drawn);
    to.StretchBlt(0, 0, m_pictureWidth, m_pictureHeight, &from, 0, 0, background.Width(), background.Height(), SRCCOPY);
    m_scaledPictureBitmap.AttachPicture(drawn);
    m_memoryDC.SelectObject(&m_scaledPictureBitmap);
    // The units skip what they take to be drawn already; on the fresh background they would leave
    // gaps unless told to forget it.
    m_cockpit.ForgetDrawn();
    m_displays.ForgetDrawn();
    m_statusLines.ForgetDrawn();
    m_shownPictureValid = false;
    Invalidate(FALSE);
}

void CKestroDlg::DrawPicture()
{
    // Has to come first, as it may put another bitmap under the memory DC and make the units draw
    // everything anew.
    FollowDrawingScale();
    m_canvas.SetDeviceContext(&m_memoryDC, m_sim);
    // Kept for the frame, which can tell from it which panels this drawing touched.
    m_panelsDrawn = m_cockpit.DrawPanels(&m_memoryDC);
    m_displays.DrawFirstSide(&m_memoryDC);
    // The status lines as the last step left them.
    m_statusLines.Draw();
}

bool CKestroDlg::BlitPicture(CDC* target, CDC* picture, double xFactor, double yFactor)
{
    // The factors scale the target, and the cast drops fractions: a width of 1001 at 0.5 becomes
    // 500.
    return target->StretchBlt(m_originX, m_originY, static_cast<int>(m_pictureWidth * xFactor),
                              static_cast<int>(m_pictureHeight * yFactor), picture, 0, 0, m_pictureWidth,
                              m_pictureHeight, SRCCOPY) != FALSE;
}

bool CKestroDlg::GetLogFileName()
{
    return m_trainerLog.FindFileName();
}

void CKestroDlg::OpenLogFile()
{
    m_trainerLog.Open();
}

void CKestroDlg::CloseLogFile()
{
    m_trainerLog.Close();
}

void CKestroDlg::OnSysCommand(UINT nID, LPARAM lParam)
{
    // The low four bits of a system command are reserved for the system and masked off, so 16 to
    // 31 all match IDM_ABOUTBOX.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

bool CKestroDlg::OpensWindowMenuAt(CPoint point) const
{
    // The drawn picture itself: the panels' area, whatever the frame's
    // picture rectangle for the keys covers.
    const CRect picture(0, 0, kestro::kMainPictureWidth, kestro::kMainPictureHeight);
    // The point is moved into picture coordinates first: with the origin at 10,5 a click at 9,50
    // becomes -1,45, outside the picture, and opens the menu. The right and bottom edges count as
    // outside.
    return !picture.PtInRect(POINT{point.x - m_originX, point.y - m_originY});
}

void CKestroDlg::SetRunStatePicture(UINT resourceId)
{
    // Searches the five run states alone; another id leaves the shown picture as it is.
    for (int i = 0; i < 5; ++i)
        if (kButtonBitmaps[i] == resourceId) {
            if (CStatic* picture = dynamic_cast<CStatic*>(GetDlgItem(1072)))
                picture->SetBitmap(m_bitmaps[i]);
            return;
        }
}

void CKestroDlg::ShowLamp(UINT resourceId)
{
    // Slot 5 keeps the lit lamp loaded since the start-up; other lamp pictures share slot 7, which
    // is freed and reloaded on each such call.
    CBitmap& lamp = m_bitmaps[resourceId == kestro::IDB_LAMP_ON ? 5 : 7];
    if (resourceId != kestro::IDB_LAMP_ON) {
        lamp.DeleteObject();
        lamp.LoadBitmap(resourceId);
    }
    if (CStatic* picture = dynamic_cast<CStatic*>(GetDlgItem(1040)))
        picture->SetBitmap(lamp);
}
