// Main dialog: construction, start-up, ini file and layout, databases, main
// picture and painting, log file.
#include "trainer/KestroDlg.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "autoflight/Afcs.h"
#include "autoflight/Ats.h"
#include "cockpit/BasePanel.h"
#include "fmgc/DualFmc.h"
#include "foundation/BannerLink.h"
#include "foundation/FileHelpers.h"
#include "foundation/IniFileReader.h"
#include "foundation/IniRead.h"
#include "foundation/LogFile.h"
#include "foundation/SettingsFile.h"
#include "foundation/Shm.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/App.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/SafeFile.h"
#include "platform/System.h"
#include "platform/WindowDC.h"
#include "platform/WindowMenu.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/SimManager.h"
#include "trainer/AboutDlg.h"
#include "trainer/AskMe.h"
#include "trainer/KestroResources.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"

namespace {

bool s_registered = false;
std::string& SharedMemoryName()
{
    static std::string name;
    return name;
}

// The nine bitmap members: the five run states first.
constexpr UINT kButtonBitmaps[7] = {kestro::IDB_FROZEN,  kestro::IDB_RUNNING, kestro::IDB_FAILED, kestro::IDB_RESETTING,
                                    kestro::IDB_POS_FRZ, kestro::IDB_LAMP_ON, kestro::IDB_BANNER};

// The initial position: the sample airport of the start-up.
constexpr double kInitialLatitude = 53.353889;
constexpr double kInitialLongitude = -2.275;

} // namespace

std::string* CKestroDlg::s_shutdownTrace = nullptr;

void CKestroDlg::SetSharedMemoryName(const std::string& name)
{
    SharedMemoryName() = name;
}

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
    plat::SetKeyboardWindow(nullptr);
    // At program exit: whatever the shut-down left (nothing after a normal close).
    delete m_rtLoop;
    m_rtLoop = nullptr;
    m_simulation.DeleteSimManager();
    m_trainerLog.Discard();
    delete m_banner;
    m_banner = nullptr;
    delete m_shm;
    m_shm = nullptr;
}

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
    m_version = kVersion;
    // The keyboard state answers only this window's own key events.
    plat::SetKeyboardWindow(this);
    m_startupFailed = InitialiseDialog() ? 0 : 1;
    if (m_startupFailed) {
        if (m_sim)
            m_sim->Set(RunningState, int32_t{RS_FAILED});
        RefreshRunState();
        LogExit(std::string("the start-up failed: ") + m_messageText);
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

void CKestroDlg::SetDefaults()
{
    m_loopStarted = m_paused = m_shutdownDone = m_continueMode = false;
    m_simulation.GetExecutive().ResetSteps();
    m_typingEnabled = true;
    m_shm = nullptr;
    m_sim = nullptr;
    m_rtLoop = nullptr;
    m_frameRate = 30.0;
    m_runStateLatch.Set(int32_t{RS_NOT_STARTED}).Accept();
    m_messageLatch.Set(false).Accept();
    SetTakeOffState(1);
    m_input.Reset();
    m_messageText[0] = '\0';
    DisableStartButtons();
}

bool CKestroDlg::InitialiseDialog()
{
    SetDefaults();
    m_shm = nullptr;
    m_sim = nullptr;
    m_rtLoop = nullptr;
    CopyText(m_messageText, " *** Initialisation Ok ***", sizeof m_messageText);

    if (!CreateSharedMemory()) {
        MessageBox(m_messageText, "CKestroDlg::InitialiseDialog", MB_OK);
        return false;
    }
    HandshakeStarting();

    m_banner = new BannerLink(m_sim);
    m_banner->StartBanner();
    m_banner->SetTitle("A320 KESTRO");
    m_banner->SetProgress(5);

    InitialiseDialogButtons();
    m_title = kVersion;
    SetWindowText(m_title.c_str());

    m_sim->Set(AircraftType, 10);
    m_sim->Set(EngineType, 4);
    m_sim->Set(OptSpareFlag, uint8_t{0});
    m_sim->Set(OptUnitsKg, uint8_t{1});
    m_sim->Set(OptInitPage3, uint8_t{0});
    m_sim->Set(TimeAcceleration, 1.0);
    m_sim->SetText(ProgramFolder, "C:\\Zelkp000502");

    // The picture sits in its frame, two pixels in from the frame's left edge.
    if (CWnd* frame = GetDlgItem(1015)) {
        RECT r;
        frame->GetWindowRect(&r);
        ScreenToClient(&r);
        m_originX = r.left + 2;
        m_originY = r.top;
    }

    if (!ReadIniFile()) {
        // Without its settings the trainer has no picture and no data.
        MessageBox(m_messageText, "CKestroDlg::ReadIniFile", MB_OK);
        return EndFailedStartUp("Unable to read the ini file");
    }
    RestoreWindowSize();
    if (!CheckNavigationFiles()) {
        MessageBox(m_messageText, "CKestroDlg::CheckNavigationFiles", MB_OK);
        return EndFailedStartUp("Navigation data missing");
    }

    CClientDC dc(this);
    if (!UpdateDisplay(&dc))
        return EndFailedStartUp("Unable to load main picture");
    SetFrameRate();
    if (!InitialiseDataBases())
        return EndFailedStartUp("Unable to read the navigation data");

    std::string report = m_sim->GetText(LogFileFolder) + "\\Zelk-P-0025.txt";
    ConfigControl(report.c_str());

    bool ok = IntialiseAll(m_banner);
    m_simulation.GetExecutive().SetSimulatedTime(0.0);
    OpenLogFile();

    A320AircraftModel& aircraft = m_simulation.GetExecutive().GetAircraftModel();
    // A computer that could not load its data would leave a dead MCDU.
    if (ok && aircraft.GetDualFmc() && !aircraft.GetDualFmc()->IsInitialised()) {
        FormatText(m_messageText, sizeof m_messageText,
                   "The flight management computer could not start:\n%s\nThe trainer does not start.",
                   aircraft.GetDualFmc()->GetErrorText());
        ok = false;
    }
    if (!m_planServices)
        m_planServices = std::make_unique<DualFmcServices>(aircraft.GetDualFmc());
    if (aircraft.GetDualFmc())
        aircraft.GetDualFmc()->SetMessageText(m_trainerMessage);
    if (aircraft.GetAfcs())
        aircraft.GetAfcs()->SetMessageText(m_trainerMessage, &m_newMessage);
    if (aircraft.GetAts())
        aircraft.GetAts()->SetMessageText(m_trainerMessage, &m_newMessage);
    m_messageLatch.Set(false).Accept();
    SetDlgItemText(1041, "");
    m_newMessage = true;
    CopyText(m_trainerMessage, "Welcome to Airbus Kestro", sizeof m_trainerMessage);
    m_lampCountdown = 0;

    if (GetSimManager()) {
        OnEngines();
        OnAdiru();
    }
    InitialiseLevers();
    InitialiseTakeOffPilot();
    InitialiseTrack();
    DetectFlightControlsProgram();
    SetWheelBrakes(true);
    InitialiseStatusLines();
    CloseConfigReport();

    if (ok) {
        HandshakeReady();
        m_banner->SetStartupDone();
    } else {
        m_banner->SetStartupFailed();
        // The banner program that would show the reason is not there.
        MessageBox(m_messageText, "CKestroDlg::InitialiseDialog", MB_OK);
    }
    delete m_banner;
    m_banner = nullptr;
    return ok;
}

bool CKestroDlg::EndFailedStartUp(const char* progressText)
{
    m_banner->SetProgressText(progressText);
    m_banner->SetStartupFailed();
    delete m_banner;
    m_banner = nullptr;
    return false;
}

bool CKestroDlg::IntialiseAll(BannerLink* banner)
{
    CreateAircraftModel();
    banner->AddProgress(10);
    InitialiseEnvironment();
    banner->AddProgress(10);
    InitialiseSimulationVariables();
    banner->AddProgress(5);
    InitialiseMainPictureArea();
    banner->AddProgress(5);
    CreateRealTimeExecutive();
    banner->AddProgress(10);
    CreateSimManager();
    banner->AddProgress(5);

    if (m_firstOfficerLayout)
        m_displays.SetLayout(0);
    m_displays.SetScreen(kestro::DisplayManager::PfdSide1, &m_pfds[0]);
    m_displays.SetScreen(kestro::DisplayManager::PfdSide2, &m_pfds[1]);
    m_displays.SetScreen(kestro::DisplayManager::NdSide1, &m_nds[0]);
    m_displays.SetScreen(kestro::DisplayManager::NdSide2, &m_nds[1]);
    m_displays.SetScreen(kestro::DisplayManager::DataScreen, &m_dataScreen);
    m_displays.SetScreen(kestro::DisplayManager::SystemDisplay, &m_systemDisplay);
    m_displays.SetScreen(kestro::DisplayManager::Ewd, &m_ewd);
    m_displays.Prepare();
    if (!m_displays.Initialise(m_sim, &m_canvas)) {
        CopyText(m_messageText, m_displays.GetErrorText(), sizeof m_messageText);
        banner->SetProgressText(m_messageText);
        return false;
    }
    banner->AddProgress(10);
    m_displays.SelectNdPictures(136, 136);
    m_displays.SetNdTerrainPictures(kestro::IDB_TERRAIN_FIRST);
    m_displays.SetPfdTapeBitmaps(133, 134);
    banner->AddProgress(5);

    BasePanel::SetSharedMemory(m_sim);
    m_cockpit.SetMcduPanels(&m_mcdu, nullptr);
    if (m_firstOfficerLayout) {
        m_cockpit.SetLayout(1);
        banner->SetProgressText("Setting Cockpit Configuration to F/O's arrangement");
    } else {
        banner->SetProgressText("Setting Cockpit Configuration to Captain's arrangement");
    }
    if (!m_cockpit.Initialise(m_cockpitFolder)) {
        CopyText(m_messageText, m_cockpit.GetErrorText(), sizeof m_messageText);
        banner->SetProgressText(m_messageText);
        return false;
    }
    banner->AddProgress(5);
    if (m_firstOfficerLayout)
        m_cockpit.SetUpMcduScreen(m_sim, &m_canvas, 50, 233, 263, 412);
    else
        m_cockpit.SetUpMcduScreen(m_sim, &m_canvas);
    banner->AddProgress(10);
    m_sim->Set(HandshakeStarted, uint8_t{1});
    return true;
}

bool CKestroDlg::CreateSharedMemory()
{
    const std::string& name = SharedMemoryName();
    m_shm = name.empty() ? new Zelk_P_0001_02_Shm() : new Zelk_P_0001_02_Shm(name.c_str());
    m_sim = nullptr;
    if (!m_shm->IsAttached()) {
        FormatText(m_messageText, sizeof m_messageText, "%s", m_shm->GetLastReport());
        return false;
    }
    // Two trainers on one block would overwrite each other's simulation:
    // the second one leaves the block as it found it and does not start.
    if (!m_shm->ClaimOwnership()) {
        if (const int owner = m_shm->OwnerProcess())
            FormatText(m_messageText, sizeof m_messageText,
                       "Another Kestro trainer is already running on this computer (process %d).\n"
                       "Close it before starting a new one.",
                       owner);
        else
            FormatText(m_messageText, sizeof m_messageText, "%s", m_shm->GetLastReport());
        return false;
    }
    m_sim = m_shm->GetBlock();
    return true;
}

void CKestroDlg::HandshakeStarting()
{
    if (!m_sim)
        return;
    m_sim->Set(HandshakeStarted, uint8_t{1});
    m_sim->Set(HandshakeInitialised, uint8_t{0});
    m_sim->Set(::HandshakeClosing, uint8_t{0});
}

void CKestroDlg::HandshakeReady()
{
    if (!m_sim)
        return;
    m_sim->Set(HandshakeStarted, uint8_t{1});
    m_sim->Set(HandshakeInitialised, uint8_t{1});
    m_sim->Set(::HandshakeClosing, uint8_t{0});
}

void CKestroDlg::HandshakeClosing()
{
    if (!m_sim)
        return;
    m_sim->Set(HandshakeStarted, uint8_t{1});
    m_sim->Set(HandshakeInitialised, uint8_t{1});
    m_sim->Set(::HandshakeClosing, uint8_t{1});
}

void CKestroDlg::HandshakeDetached()
{
    if (!m_sim)
        return;
    m_sim->Set(HandshakeStarted, uint8_t{0});
    m_sim->Set(HandshakeInitialised, uint8_t{0});
    m_sim->Set(::HandshakeClosing, uint8_t{0});
}

void CKestroDlg::ShowInitStep(const char* text)
{
    if (!m_sim)
        return;
    m_sim->SetText(StartupMessageSource, "A320");
    m_sim->Set(StartupMessageCount, m_sim->Get(StartupMessageCount) + 1);
    m_sim->SetText(StartupMessageText, text);
}

int CKestroDlg::GetBannerProgress() const
{
    return m_sim ? m_sim->Get(BannerProgress) : 0;
}

void CKestroDlg::InitialiseDialogButtons()
{
    ShowInitStep("Initialising Window Dialog Buttons");
    for (int i = 0; i < 7; ++i) {
        m_bitmaps[i].DeleteObject();
        m_bitmaps[i].LoadBitmap(kButtonBitmaps[i]);
    }
    SetRunStatePicture(kestro::IDB_FROZEN);
}

bool CKestroDlg::ReadIniFile()
{
    CIniRead* reader = new CIniRead(m_sim, kIniFileName);
    if (!reader->ReadIniFile(5, 1)) {
        // The ini file is read from the working folder: name it in the report.
        std::error_code error;
        const std::string folder = std::filesystem::current_path(error).string();
        const std::string found = plat::ResolveCaseInsensitive(kIniFileName);
        std::string why = reader->GetFailureText();
        if (!std::filesystem::exists(found, error))
            FormatText(m_messageText, sizeof m_messageText,
                       "%s was not found in the folder the trainer was started in:\n%s\n"
                       "Start the trainer in its runtime folder (scripts/run does this).",
                       kIniFileName, folder.c_str());
        else
            FormatText(m_messageText, sizeof m_messageText, "%s in the folder %s could not be read:\n%s", kIniFileName,
                       folder.c_str(), why.find_first_not_of(' ') == std::string::npos ? "unreadable" : why.c_str());
        delete reader;
        return false;
    }
    CopyText(m_captainPicture, reader->GetMainPicture(), sizeof m_captainPicture);
    m_sim->GetText(CockpitBitmapFolder, m_cockpitFolder, sizeof m_cockpitFolder);
    CopyText(m_foPicture, reader->GetFoMainPicture(), sizeof m_foPicture);

    LayoutChoice choice;
    bool update = false;
    if (reader->AskAtStartUp()) {
        CAskMe ask(this);
        ask.SetChoice(&choice);
        if (ask.DoModal() == IDOK) {
            update = choice.dontAskAgain;
            m_firstOfficerLayout = choice.firstOfficer;
        } else {
            m_firstOfficerLayout = reader->GetLayout() != 0;
        }
    } else {
        m_firstOfficerLayout = reader->GetLayout() != 0;
    }
    delete reader;
    if (update)
        UpdateIniFile(choice);
    return true;
}

void CKestroDlg::UpdateIniFile(const LayoutChoice& choice)
{
    const std::string path = ResolveFileName(kIniFileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const std::string text = std::string("Cant open the ini file\n") + path + ": " + plat::SystemErrorText(errno);
        MessageBox(text.c_str(), "CKestroDlg::UpdateIniFile", MB_ICONEXCLAMATION);
        return;
    }
    const std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    int lines = 0;
    for (char c : old)
        lines += c == '\n';
    if (!old.empty() && old.back() != '\n')
        ++lines;
    if (lines <= 10)
        return;
    // The choice goes into the section the reader takes it from, whatever
    // section ends the file, and replaces an earlier choice instead of piling
    // up below it: the file keeps its size from one start to the next.
    const std::string updated =
        SetIniItems(old, "OPTIONS",
                    {{"LAYOUT", choice.firstOfficer ? "FMGS_FO_LAYOUT" : "FMGS_CAPT_LAYOUT"}, {"DONT_ASK", "TRUE"}});
    std::string why;
    if (updated != old && !plat::WriteFileSafely(path, updated, &why))
        MessageBox(why.c_str(), "CKestroDlg::UpdateIniFile", MB_ICONEXCLAMATION);
}

void CKestroDlg::SetFrameRate()
{
    int rate = m_sim ? m_sim->Get(IterationRate) : 30;
    m_frameRate = (rate == 20 || rate == 30 || rate == 50 || rate == 60) ? rate : 30.0;
}

bool CKestroDlg::CheckNavigationFiles()
{
    return m_navData.Check(m_messageText, sizeof m_messageText);
}

bool CKestroDlg::InitialiseDataBases()
{
    return m_navData.ReadDataBases();
}

bool CKestroDlg::CreateAircraftModel()
{
    ShowInitStep("Initialising A320 Aircraft model");
    CopyText(m_messageText, "?", sizeof m_messageText);
    // The executive's block and panels; the aircraft is built on that block.
    m_simulation.Attach(m_sim, &m_cockpit, &m_input.GetMouseRecord());
    m_simulation.CreateAircraft();
    return true;
}

bool CKestroDlg::InitialiseEnvironment()
{
    ShowInitStep("Initialising Environmemt model");
    CopyText(m_messageText, "?", sizeof m_messageText);
    m_simulation.InitialiseEnvironment();
    return true;
}

void CKestroDlg::InitialiseSimulationVariables()
{
    ShowInitStep("Initialising Simulation Variables");
    m_sim->Set(SeaLevelPressure, 101325.0);
    m_sim->Set(SeaLevelTemperature, 286.15);
    m_sim->Set(Latitude, kInitialLatitude);
    m_sim->Set(Longitude, kInitialLongitude);
    for (uint32_t i : {0u, 1u, 5u, 6u})
        m_sim->Set(StartSwitchBytes[i], uint8_t{1});
    m_sim->Set(OptInitEng, uint8_t{1});
    // The aircraft stands at its gate with the parking brake set.
    m_sim->Set(ParkingBrake, uint8_t{1});
}

void CKestroDlg::InitialiseMainPictureArea()
{
    ShowInitStep("Initialising Main Picture Area");
    GetClientRect(&m_clientRect);
    const RECT& c = m_clientRect;
    m_pictureRegion = {c.left + m_originX, c.top + m_originY, c.right - 15, c.bottom - 140};
    m_pictureRect = {0, 0, m_pictureRegion.right, m_pictureRegion.bottom};
    m_pictureExtentX = c.right - c.left - m_originX;
    m_pictureExtentY = c.bottom - c.top - m_originY;
    if (m_firstOfficerLayout)
        m_lowerMcduRegion = {70, m_pictureRegion.bottom, 380, c.bottom - 15};
    else
        m_lowerMcduRegion = {855, m_pictureRegion.bottom, 1200, c.bottom - 15};
}

void CKestroDlg::CreateRealTimeExecutive()
{
    ShowInitStep("Initialising Real Time Executive");
    m_rtLoop = new RealTimeLoop(this, static_cast<int>(m_frameRate));
}

void CKestroDlg::CreateSimManager()
{
    SimManager& manager = m_simulation.CreateSimManager();
    manager.SetState(RS_REQUESTED);
    // The equations of motion keep the position: the start position reaches
    // them as set values (latitude, longitude).
    manager.SetValue(3, kInitialLatitude);
    manager.SetValue(4, kInitialLongitude);
}

void CKestroDlg::ResetPictureRectangle()
{
    m_pictureRect = {0, 0, kestro::kMainPictureWidth, kestro::kMainPictureHeight};
}

bool CKestroDlg::UpdateDisplay(CDC* dc)
{
    const char* file = m_firstOfficerLayout ? m_foPicture : m_captainPicture;
    bool ok = CreatePicture(dc, file);
    if (!ok)
        MessageBox(m_messageText, "CKestroDlg::UpdateDisplay", MB_OK);
    return ok;
}

bool CKestroDlg::CreatePicture(CDC* dc, const char* fileName)
{
    m_memoryDCCreated = m_memoryDC.CreateCompatibleDC(dc) != FALSE;
    bool ok = LoadPicture(fileName);
    m_canvas.SetDrawingTarget(&m_memoryDC);
    return ok;
}

bool CKestroDlg::LoadPicture(const char* fileName)
{
    std::string path = plat::ResolveCaseInsensitive(plat::NormalisePath(fileName ? fileName : ""));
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
    int code = errno ? errno : ENOENT;
    // The full path: a relative name is looked for in the working folder.
    std::error_code error;
    std::string shown = path.empty() ? std::string(fileName ? fileName : "")
                                     : std::filesystem::absolute(path, error).lexically_normal().string();
    std::string text = std::string("CKestroDlg::LoadPicture\n") + shown + "\n" + plat::SystemErrorText(code);
    CopyText(m_messageText, text.c_str(), sizeof m_messageText);
    return false;
}

void CKestroDlg::OnPaint()
{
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
        m_shownPictureValid = false;
    }
    m_pictureDrawn = false;
    BlitPicture(dc, &m_memoryDC, 1.0, 1.0);
}

void CKestroDlg::DrawPicture()
{
    m_canvas.SetDeviceContext(&m_memoryDC, m_sim);
    m_cockpit.DrawPanels(&m_memoryDC);
    m_displays.DrawFirstSide(&m_memoryDC);
    // The status lines as the last step left them.
    m_statusLines.Draw();
}

bool CKestroDlg::BlitPicture(CDC* target, CDC* picture, double xFactor, double yFactor)
{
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
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg about(this);
        about.DoModal();
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CKestroDlg::SetRunStatePicture(UINT resourceId)
{
    for (int i = 0; i < 5; ++i)
        if (kButtonBitmaps[i] == resourceId) {
            if (CStatic* picture = dynamic_cast<CStatic*>(GetDlgItem(1072)))
                picture->SetBitmap(m_bitmaps[i]);
            return;
        }
}

void CKestroDlg::ShowLamp(UINT resourceId)
{
    CBitmap& lamp = m_bitmaps[resourceId == kestro::IDB_LAMP_ON ? 5 : 7];
    if (resourceId != kestro::IDB_LAMP_ON) {
        lamp.DeleteObject();
        lamp.LoadBitmap(resourceId);
    }
    if (CStatic* picture = dynamic_cast<CStatic*>(GetDlgItem(1040)))
        picture->SetBitmap(lamp);
}
