// The main dialog's start-up, step by step on the banner.
#include "trainer/TrainerStartUp.h"

#include <string>

#include "autoflight/Afcs.h"
#include "autoflight/Ats.h"
#include "cockpit/BasePanel.h"
#include "fmgc/DualFmc.h"
#include "foundation/BannerLink.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/VersionIdent.h"
#include "platform/MessageBox.h"
#include "platform/WindowDC.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/SimManager.h"
#include "trainer/KestroDlg.h"
#include "trainer/KestroResources.h"
#include "trainer/RealTimeLoop.h"
#include "trainer/ResourcePictures.h"

namespace {

// The initial position: the sample airport of the start-up.
constexpr double kInitialLatitude = 53.353889;
// Both coordinates are written twice, to the shared block in InitialiseSimulationVariables and to
// the simulation manager in CreateSimManager, so the two start from one position.
constexpr double kInitialLongitude = -2.275;

} // namespace

// Each return of Run after the banner is created leaves m_banner null, so this deletes a link only
// when Run did not reach one of them.
TrainerStartUp::~TrainerStartUp()
{
    DiscardBanner();
}

void TrainerStartUp::DiscardBanner()
{
    delete m_banner;
    m_banner = nullptr;
}

// Clears m_sim and m_rtLoop without releasing what they point to. The frame rate reset here holds
// until Run calls ReadFrameRate.
void TrainerStartUp::SetDefaults()
{
    CKestroDlg& d = m_dialog;
    d.m_loopStarted = d.m_paused = d.m_shutdownDone = d.m_continueMode = false;
    d.m_simulation.GetExecutive().ResetSteps();
    d.m_typingEnabled = true;
    d.m_sim = nullptr;
    d.m_rtLoop = nullptr;
    d.m_settings.ResetFrameRate();
    d.m_runStateLatch.Set(int32_t{RS_NOT_STARTED}).Accept();
    d.m_messageLatch.Set(false).Accept();
    d.SetTakeOffState(1);
    d.m_input.Reset();
    d.m_messageText[0] = '\0';
    d.DisableStartButtons();
}

// Early failures return at once, through EndFailedStartUp when the banner exists. From
// InitialiseAll on, a failure only clears ok, and the wiring continues to the common end, where
// the banner is told the result and deleted.
bool TrainerStartUp::Run()
{
    CKestroDlg& d = m_dialog;
    m_version = CKestroDlg::kVersion;
    SetDefaults();
    d.m_sim = nullptr;
    d.m_rtLoop = nullptr;
    CopyText(d.m_messageText, " *** Initialisation Ok ***", sizeof d.m_messageText);

    // No banner exists yet, so this failure cannot go through EndFailedStartUp, which uses
    // m_banner unchecked.
    if (!d.m_blockLink.Create(d.m_messageText, sizeof d.m_messageText)) {
        d.MessageBox(d.m_messageText, "CKestroDlg::InitialiseDialog", MB_OK);
        return false;
    }
    d.m_blockLink.Starting();

    m_banner = new BannerLink(d.m_sim);
    m_banner->StartBanner();
    m_banner->SetTitle("A320 KESTRO");
    // The ten AddProgress calls of a full InitialiseAll pass 75 in all, so the steps account for
    // 80 before SetStartupDone; a new step needs its share from the remaining 20.
    m_banner->SetProgress(5);

    ShowInitStep("Initialising Window Dialog Buttons");
    d.InitialiseDialogButtons();
    m_title = CKestroDlg::kVersion;
    d.SetWindowText(m_title.c_str());

    // These fields are in the block before InitialiseAll attaches the executive to it and creates
    // the aircraft.
    SimBlock* sim = d.m_sim;
    sim->Set(AircraftType, 10);
    sim->Set(EngineType, 4);
    sim->Set(OptSpareFlag, uint8_t{0});
    sim->Set(OptUnitsKg, uint8_t{1});
    sim->Set(OptInitPage3, uint8_t{0});
    sim->Set(TimeAcceleration, 1.0);
    sim->SetText(ProgramFolder, "C:\\Zelkp000502");

    // The picture sits in its frame, two pixels in from the frame's left edge.
    if (CWnd* frame = d.GetDlgItem(1015)) {
        RECT r;
        // GetWindowRect gives screen coordinates, while the origin is kept in the dialog's client
        // coordinates. A frame whose left top corner is at client (10, 20) gives the origin (12,
        // 20). Without control 1015 the origin stays as it was.
        frame->GetWindowRect(&r);
        d.ScreenToClient(&r);
        d.m_originX = r.left + 2;
        d.m_originY = r.top;
    }

    if (!d.m_settings.Read(d.m_firstOfficerLayout, d.m_messageText, sizeof d.m_messageText)) {
        // Without its settings the trainer has no picture and no data.
        d.MessageBox(d.m_messageText, "CKestroDlg::ReadIniFile", MB_OK);
        return EndFailedStartUp("Unable to read the ini file");
    }
    d.RestoreWindowSize();
    // Checked before the picture is loaded and the databases are read, so a failed check ends the
    // start-up before either is tried.
    if (!d.m_navData.Check(d.m_messageText, sizeof d.m_messageText)) {
        d.MessageBox(d.m_messageText, "CKestroDlg::CheckNavigationFiles", MB_OK);
        return EndFailedStartUp("Navigation data missing");
    }

    CClientDC dc(&d);
    if (!d.UpdateDisplay(&dc))
        return EndFailedStartUp("Unable to load main picture");
    d.m_settings.ReadFrameRate();
    if (!d.m_navData.ReadDataBases())
        return EndFailedStartUp("Unable to read the navigation data");

    // Nothing in Run itself sets LogFileFolder, so it must be in the block by now. A folder of
    // C:\Logs gives C:\Logs\Zelk-P-0025.txt. CloseConfigReport is called once the parts are wired.
    std::string report = d.m_sim->GetText(LogFileFolder) + "\\Zelk-P-0025.txt";
    ConfigControl(report.c_str());

    // No return on false: the lines below also run after a failed display or cockpit start, so
    // they cannot assume that either was initialised.
    bool ok = InitialiseAll(m_banner);
    d.m_simulation.GetExecutive().SetSimulatedTime(0.0);
    d.OpenLogFile();
    if (!d.m_trainerLog.OpenFailureText().empty()) {
        // The run goes on, but the user learns now that this folder takes
        // no log, and no scenario or map page either.
        const std::string text = d.m_trainerLog.OpenFailureText() +
                                 "\nThe trainer runs on without a log. Scenarios and map pages are saved in the "
                                 "same folder (LogFilePath in Kestro.ini): it must be one the trainer can write to.";
        d.MessageBox(text.c_str(), "CKestroDlg::OpenLogFile", MB_OK | MB_ICONEXCLAMATION);
    }

    // The aircraft is created inside InitialiseAll, so this reference may not be taken earlier.
    A320AircraftModel& aircraft = d.m_simulation.GetExecutive().GetAircraftModel();
    // A computer that could not load its data would leave a dead MCDU.
    if (ok && aircraft.GetDualFmc() && !aircraft.GetDualFmc()->IsInitialised()) {
        // Reached only while ok is still true, so a reason already left by the displays or the
        // cockpit is not overwritten. The message box at the end shows this text.
        FormatText(d.m_messageText, sizeof d.m_messageText,
                   "The flight management computer could not start:\n%s\nThe trainer does not start.",
                   aircraft.GetDualFmc()->GetErrorText());
        ok = false;
    }
    if (!d.m_planServices)
        d.m_planServices = std::make_unique<DualFmcServices>(aircraft.GetDualFmc());
    if (aircraft.GetDualFmc())
        aircraft.GetDualFmc()->SetMessageText(d.m_trainerMessage);
    // The Afcs and the Ats get the new-message flag along with the text buffer; the DualFmc above
    // gets the buffer alone.
    if (aircraft.GetAfcs())
        aircraft.GetAfcs()->SetMessageText(d.m_trainerMessage, &d.m_newMessage);
    if (aircraft.GetAts())
        aircraft.GetAts()->SetMessageText(d.m_trainerMessage, &d.m_newMessage);
    d.m_messageLatch.Set(false).Accept();
    d.SetDlgItemText(1041, "");
    // The welcome text goes into the buffer shared with the computers and is marked new; control
    // 1041 itself was just emptied.
    d.m_newMessage = true;
    CopyText(d.m_trainerMessage, "Welcome to Airbus Kestro", sizeof d.m_trainerMessage);
    d.m_lampCountdown = 0;

    // InitialiseAll creates the manager before its first early return, so these calls are also
    // made after the displays or the cockpit failed.
    if (d.GetSimManager()) {
        d.OnEngines();
        d.OnAdiru();
    }
    d.InitialiseLevers();
    d.InitialiseTakeOffPilot();
    d.InitialiseTrack();
    d.DetectFlightControlsProgram();
    // Agrees with the ParkingBrake byte that InitialiseSimulationVariables set in the block.
    d.SetWheelBrakes(true);
    d.InitialiseStatusLines();
    CloseConfigReport();

    if (ok) {
        d.m_blockLink.Ready();
        m_banner->SetStartupDone();
    } else {
        // By now m_messageText holds the reason from the displays, the cockpit or the flight
        // management computer, whichever failed first.
        m_banner->SetStartupFailed();
        // The banner program that would show the reason is not there.
        d.MessageBox(d.m_messageText, "CKestroDlg::InitialiseDialog", MB_OK);
    }
    delete m_banner;
    m_banner = nullptr;
    return ok;
}

// Call it only between the banner's creation and its deletion in Run. It leaves m_messageText
// alone and returns false so that the caller can return its result directly.
bool TrainerStartUp::EndFailedStartUp(const char* progressText)
{
    m_banner->SetProgressText(progressText);
    m_banner->SetStartupFailed();
    delete m_banner;
    m_banner = nullptr;
    return false;
}

// Only the displays and the cockpit can make this return false; both copy their error text to
// m_messageText first, for Run's message box. The aircraft and environment steps always return
// true, so their results are not looked at.
bool TrainerStartUp::InitialiseAll(BannerLink* banner)
{
    CKestroDlg& d = m_dialog;
    CreateAircraftModel();
    banner->AddProgress(10);
    InitialiseEnvironment();
    banner->AddProgress(10);
    InitialiseSimulationVariables();
    banner->AddProgress(5);
    ShowInitStep("Initialising Main Picture Area");
    d.InitialiseMainPictureArea();
    banner->AddProgress(5);
    CreateRealTimeExecutive();
    banner->AddProgress(10);
    CreateSimManager();
    banner->AddProgress(5);

    kestro::DisplayManager& displays = d.m_displays;
    // The first officer's layout is 0 for the displays but 1 for the cockpit below, so the two
    // calls cannot share a number. Otherwise neither SetLayout is called and each manager keeps
    // the layout it has.
    if (d.m_firstOfficerLayout)
        displays.SetLayout(0);
    // The screens are members of the dialog and are handed over by address, before Prepare and
    // Initialise run.
    displays.SetScreen(kestro::DisplayManager::PfdSide1, &d.m_pfds[0]);
    displays.SetScreen(kestro::DisplayManager::PfdSide2, &d.m_pfds[1]);
    displays.SetScreen(kestro::DisplayManager::NdSide1, &d.m_nds[0]);
    displays.SetScreen(kestro::DisplayManager::NdSide2, &d.m_nds[1]);
    displays.SetScreen(kestro::DisplayManager::DataScreen, &d.m_dataScreen);
    displays.SetScreen(kestro::DisplayManager::SystemDisplay, &d.m_systemDisplay);
    displays.SetScreen(kestro::DisplayManager::Ewd, &d.m_ewd);
    displays.Prepare();
    if (!displays.Initialise(d.m_sim, &d.m_canvas)) {
        CopyText(d.m_messageText, displays.GetErrorText(), sizeof d.m_messageText);
        banner->SetProgressText(d.m_messageText);
        return false;
    }
    banner->AddProgress(10);
    displays.SelectNdPictures(136, 136);
    displays.SetNdTerrainPictures(kestro::IDB_TERRAIN_FIRST);
    displays.SetPfdTapeBitmaps(133, 134);
    banner->AddProgress(5);

    kestro::CockpitManager& cockpit = d.m_cockpit;
    // A static call, so the block is given once for the class and not panel by panel; it comes
    // before cockpit.Initialise.
    BasePanel::SetSharedMemory(d.m_sim);
    cockpit.SetMcduPanels(&d.m_mcdu, nullptr);
    if (d.m_firstOfficerLayout) {
        cockpit.SetLayout(1);
        banner->SetProgressText("Setting Cockpit Configuration to F/O's arrangement");
    } else {
        banner->SetProgressText("Setting Cockpit Configuration to Captain's arrangement");
    }
    if (!cockpit.Initialise(d.m_settings.GetCockpitFolder())) {
        CopyText(d.m_messageText, cockpit.GetErrorText(), sizeof d.m_messageText);
        banner->SetProgressText(d.m_messageText);
        return false;
    }
    banner->AddProgress(5);
    if (d.m_firstOfficerLayout)
        cockpit.SetUpMcduScreen(d.m_sim, &d.m_canvas, 50, 233, 263, 412);
    else
        cockpit.SetUpMcduScreen(d.m_sim, &d.m_canvas);
    banner->AddProgress(10);
    // Written last: both early returns above skip it, so the byte is set here only when displays
    // and cockpit are ready.
    d.m_sim->Set(HandshakeStarted, uint8_t{1});
    return true;
}

// Posts the step through the block and not through m_banner; without a block it does nothing. The
// count rises by one with each step, from 3 to 4 for example, so two steps with the same text
// still differ.
void TrainerStartUp::ShowInitStep(const char* text)
{
    SimBlock* sim = m_dialog.m_sim;
    if (!sim)
        return;
    sim->SetText(StartupMessageSource, "A320");
    sim->Set(StartupMessageCount, sim->Get(StartupMessageCount) + 1);
    sim->SetText(StartupMessageText, text);
}

bool TrainerStartUp::CreateAircraftModel()
{
    CKestroDlg& d = m_dialog;
    ShowInitStep("Initialising A320 Aircraft model");
    CopyText(d.m_messageText, "?", sizeof d.m_messageText);
    // The executive's block and panels; the aircraft is built on that block.
    d.m_simulation.Attach(d.m_sim, &d.m_cockpit, &d.m_input.GetMouseRecord());
    d.m_simulation.CreateAircraft();
    return true;
}

bool TrainerStartUp::InitialiseEnvironment()
{
    CKestroDlg& d = m_dialog;
    ShowInitStep("Initialising Environmemt model");
    CopyText(d.m_messageText, "?", sizeof d.m_messageText);
    d.m_simulation.InitialiseEnvironment();
    return true;
}

void TrainerStartUp::InitialiseSimulationVariables()
{
    SimBlock* sim = m_dialog.m_sim;
    ShowInitStep("Initialising Simulation Variables");
    // In pascals and kelvins: standard sea-level pressure, and 13 degrees Celsius, two below the
    // standard 15.
    sim->Set(SeaLevelPressure, 101325.0);
    sim->Set(SeaLevelTemperature, 286.15);
    sim->Set(Latitude, kInitialLatitude);
    sim->Set(Longitude, kInitialLongitude);
    // Only these four bytes are written; the others keep what the block holds.
    for (uint32_t i : {0u, 1u, 5u, 6u})
        sim->Set(StartSwitchBytes[i], uint8_t{1});
    sim->Set(OptInitEng, uint8_t{1});
    // The aircraft stands at its gate with the parking brake set.
    sim->Set(ParkingBrake, uint8_t{1});
}

// Run must have called ReadFrameRate before this, or the loop gets the rate left by SetDefaults.
// The cast drops a fraction: 37.5 would become 37.
void TrainerStartUp::CreateRealTimeExecutive()
{
    ShowInitStep("Initialising Real Time Executive");
    m_dialog.m_rtLoop = new RealTimeLoop(&m_dialog, static_cast<int>(m_dialog.m_settings.GetFrameRate()));
}

void TrainerStartUp::CreateSimManager()
{
    SimManager& manager = m_dialog.m_simulation.CreateSimManager();
    // The manager starts as requested, while the dialog's run-state latch was set to
    // RS_NOT_STARTED in SetDefaults.
    manager.SetState(RS_REQUESTED);
    // The equations of motion keep the position: the start position reaches
    // them as set values (latitude, longitude).
    manager.SetValue(3, kInitialLatitude);
    manager.SetValue(4, kInitialLongitude);
}
