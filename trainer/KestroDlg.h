// The trainer's main dialog: owns the whole running trainer (shared block, the
// simulation with its executive, aircraft model, environment and simulation
// manager, cockpit and display managers, databases, frame loop, log), runs
// the start-up when it opens, hands each frame of the loop to the executive
// and shows what the steps did, and shuts everything down once. The state of
// its separate concerns (lever panels, input queues, scenario files, position
// track, log, navigation data, window size, the shared block's link, the
// start-up settings) lives in collaborators of their own, and so does the work
// of the start-up and of the buttons (run controls, repositions, scenario
// save and load, instructor's windows); the dialog keeps the entry points and forwards to them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cockpit/BaseDisplay.h"
#include "cockpit/CockpitMouseRecord.h"
#include "cockpit/PanelPosition.h"
#include "foundation/Remember.h"
#include "foundation/SimBlock.h"
#include "mcdu/McduPanel.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Gdi.h"
#include "platform/Keyboard.h"
#include "simulation/PhaseOfFlight.h"
#include "simulation/SimExecutive.h"
#include "simulation/Simulation.h"
#include "trainer/CockpitManager.h"
#include "trainer/DisplayManager.h"
#include "trainer/FlightPlanServices.h"
#include "trainer/InstructorWindows.h"
#include "trainer/KestroDlgInput.h"
#include "trainer/KestroDlgLevers.h"
#include "trainer/KestroDlgLog.h"
#include "trainer/KestroDlgNavData.h"
#include "trainer/KestroDlgScenario.h"
#include "trainer/KestroDlgTrack.h"
#include "trainer/KestroDlgWindow.h"
#include "trainer/Maps2.h"
#include "trainer/PfdScreen.h"
#include "trainer/Repositions.h"
#include "trainer/ScenarioControls.h"
#include "trainer/SharedBlockLink.h"
#include "trainer/StartUpSettings.h"
#include "trainer/StatusLines.h"
#include "trainer/TrainerControls.h"
#include "trainer/TrainerFrame.h"
#include "trainer/TrainerStartUp.h"

class LogFileClass;
class RealTimeLoop;
class SimManager;

class CKestroDlg : public CDialog {
public:
    static constexpr UINT IDD = 102;
    static constexpr const char* kVersion = "Zelk-P-0025 v 1.45";
    static constexpr const char* kIniFileName = "Kestro.ini";
    static constexpr UINT IDM_ABOUTBOX = 16;

    explicit CKestroDlg(CWnd* parent = nullptr);
    ~CKestroDlg() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSysCommand(UINT nID, LPARAM lParam) override;
    // A right click beside the cockpit picture (not on it, where the panels
    // take it) opens the window menu with the About box.
    bool OpensWindowMenuAt(CPoint point) const override;
    // Resized: the buttons and lever panels beside the picture or below it,
    // whichever lets the picture be shown larger.
    void OnSize(UINT nType, int cx, int cy) override;
    bool IsSideBelow() const { return m_sideBelow; }
    void OnPaint() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
    void OnRButtonDown(UINT nFlags, CPoint point) override;
    void OnRButtonUp(UINT nFlags, CPoint point) override;
    void OnRButtonDblClk(UINT nFlags, CPoint point) override;
    void OnMouseMove(UINT nFlags, CPoint point) override;
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) override;
    void OnClose() override;
    void OnDestroy() override;
    // Enter and Escape do not end the trainer; only closing the window does.
    void OnOK() override {}
    void OnCancel() override {}

    // Start-up: run by TrainerStartUp; the dialog's own steps.
    void InitialiseDialogButtons();
    // The layout choice written into Kestro.ini.
    void UpdateIniFile(const LayoutChoice& choice);
    // The window's size as the settings keep it: restored after the settings
    // are read, saved (when changed) as the trainer closes. False when the
    // settings could not be written; the log says why.
    void RestoreWindowSize();
    bool SaveWindowSize();
    void InitialiseMainPictureArea();
    void ResetPictureRectangle();

    // Main picture.
    bool UpdateDisplay(CDC* dc);
    bool CreatePicture(CDC* dc, const char* fileName);
    bool LoadPicture(const char* fileName);
    void PaintSimulation(CDC* dc);
    // The panels, displays and status lines drawn into the memory picture.
    void DrawPicture();
    // The picture drawn at the scale the window is drawn at: a window shown
    // larger than its full size gets the cockpit at its own resolution.
    void FollowDrawingScale();
    // At the end of a frame that asked for the picture: drawn, and only the
    // parts of its units that changed since they were last shown invalidated.
    void ShowChangedPicture() { m_frame.ShowChangedPicture(); }
    bool BlitPicture(CDC* target, CDC* picture, double xFactor, double yFactor);

    // Log.
    bool GetLogFileName();
    void OpenLogFile();
    void CloseLogFile();

    // Buttons: the message map's handlers, forwarded to the run controls,
    // the repositions and the instructor's windows.
    void OnPause() { m_controls.Pause(); }
    void OnAdiru() { m_controls.AlignAdirus(); }
    void OnEngines() { QuickEngineStart(); }
    void OnCoRts() { m_windows.ShowCompanyRoutes(); }
    void OnTakeOff() { GetTakeOffAutomation().Start(); }
    void OnBrakes() { m_controls.ToggleBrakes(); }
    void OnSysReset() { GetAircraftModel().ResetFlightControls(); }
    void OnLbs() { m_controls.ToggleUnits(); }
    void OnSpdUp() { m_controls.ToggleSpeedUp(); }
    void OnFlightControls() { StartFlightControlsProgram(); }
    void OnAirport() { m_repositions.ChooseAirport(); }
    void OnWeights() { m_windows.ShowWeights(); }
    void OnHelp() { m_windows.ShowHelp(); }
    void OnReposition() { m_repositions.ChooseReposition(); }

    // The flight management computer's services the repositions and the
    // scenario files use (the dual FMC's own by default).
    void SetFlightPlanServices(std::unique_ptr<FlightPlanServices> services);
    FlightPlanServices* GetFlightPlanServices() const { return m_planServices.get(); }

    // Maps, the vertical profile and the position track they draw.
    void OnMaps() { m_windows.ShowMaps(); }
    void OnVertPlan() { m_windows.ShowVerticalProfile(); }
    void InitialiseTrack();
    void ResetTrack();
    void SampleTrack();
    const PositionTrack& GetTrack() const { return m_track.GetTrack(); }

    // Scenario files.
    void OnSave() { m_scenarioControls.Save(); }
    void OnLoad() { m_scenarioControls.ChooseAndLoad(); }
    // Checks the file's aircraft values, then loads it and freezes the position.
    bool LoadScenarioFile(const char* path) { return m_scenarioControls.LoadFile(path); }
    bool CanSaveScenario() const { return m_scenarios.CanSave(); }
    void UpdateSaveButton() { m_scenarioControls.UpdateSaveButton(); }
    void UpdateAirportButton() { m_repositions.UpdateAirportButton(); }
    const char* GetScenarioPath() const { return m_scenarios.GetPath(); }
    void QuickEngineStart() { m_controls.QuickEngineStart(); }
    void EnableStartButtons() { m_controls.EnableStartButtons(); }
    void DisableStartButtons() { m_controls.DisableStartButtons(); }
    void FreezePosition() { m_controls.FreezePosition(); }
    void SetExtraDrag(bool on) { m_levers.SetExtraDrag(on); }
    void DetectFlightControlsProgram() { m_levers.DetectFlightControlsProgram(); }
    void StartFlightControlsProgram() { m_levers.StartFlightControlsProgram(); }
    bool IsContinueMode() const { return m_continueMode; }

    // The lever panels: the handlers, the lever operations the automation,
    // repositions and scenarios use, and the per-step refreshes.
    void InitialiseLevers() { m_levers.Initialise(); }
    void OnFlapsUp() { m_levers.SetFlapLeverButton(0, 1059); }
    void OnFlaps1() { m_levers.SetFlapLeverButton(1, 1060); }
    void OnFlaps2() { m_levers.SetFlapLeverButton(2, 1061); }
    void OnFlaps3() { m_levers.SetFlapLeverButton(3, 1062); }
    void OnFlapsFull() { m_levers.SetFlapLeverButton(4, 1063); }
    void OnSpeedBrakeIn() { m_levers.SpeedBrakeIn(); }
    void OnSpeedBrakeOut() { m_levers.SpeedBrakeOut(); }
    void OnThrustToga() { m_levers.ThrustToga(); }
    void OnThrustMct() { m_levers.ThrustMct(); }
    void OnThrustClimb() { m_levers.ThrustClimb(); }
    void OnThrustIdle() { m_levers.ThrustIdle(); }
    void OnGearUp() { m_levers.SelectGearUp(); }
    void OnGearDown() { m_levers.SelectGearDown(); }
    void SetFlapsUp() { OnFlapsUp(); }
    void SetSpeedBrakeIn() { OnSpeedBrakeIn(); }
    void SetThrustIdle() { OnThrustIdle(); }
    void SetThrustClimb() { OnThrustClimb(); }
    void SetGearDown() { OnGearDown(); }
    void SetGearUp() { OnGearUp(); }
    void SetFlapLever(int position) { GetTakeOffAutomation().SetFlapLever(position); }
    void SetGearLever(bool up) { GetTakeOffAutomation().SetGearLever(up); }
    void FollowLevers() { m_levers.FollowLevers(); }
    void FollowFlapLever() { m_levers.FollowFlapLever(); }
    void FollowSpeedBrake() { m_levers.FollowSpeedBrake(); }
    void FollowThrustLevers() { m_levers.FollowThrustLevers(); }
    void FollowGearLever() { m_levers.FollowGearLever(); }
    void FollowFlightControlsProgram() { m_levers.FollowFlightControlsProgram(); }
    int GetShownFlapPosition() const { return m_levers.GetShownFlapPosition(); }
    int GetShownThrustBand() const { return m_levers.GetShownThrustBand(); }
    bool IsSpeedBrakeExtended() const { return m_levers.IsSpeedBrakeExtended(); }

    // The simulation's take-off automation, which stands by from the start
    // and which the Take Off button starts.
    TakeOffAutomation& GetTakeOffAutomation() { return m_simulation.GetTakeOffAutomation(); }
    void InitialiseTakeOffPilot() { GetTakeOffAutomation().InitialisePilot(); }
    void StepTakeOffAutomation(double dt) { GetTakeOffAutomation().Step(dt); }
    void SetTakeOffState(int state) { GetTakeOffAutomation().SetState(state); }
    int GetTakeOffState() const { return m_simulation.GetTakeOffAutomation().GetState(); }
    void ReleaseGroundHold() { GetTakeOffAutomation().ReleaseGroundHold(); }
    void SetWheelBrakes(bool on) { GetTakeOffAutomation().SetWheelBrakes(on); }
    // Placed on the ground: the take-off and its pilot stopped, the levers
    // where a parked aircraft has them and the brakes set.
    void StandAtRest()
    {
        GetTakeOffAutomation().StandAtRest();
        SetSpeedBrakeIn();
    }
    CTakeOffPilot& GetTakeOffPilot() { return GetTakeOffAutomation().GetPilot(); }

    // Keyboard, polled once per simulation step: the keys pressed since the
    // last poll, each once and in order.
    void PollPageKeys();
    void PollMcduKeys();
    // A panel turn has read the mouse record.
    void PanelTurnSeen();
    int GetTypedWaiting() const { return m_input.GetTypedWaiting(); }
    int GetMouseEventsWaiting() const { return m_input.GetMouseEventsWaiting(); }

    // Frames and steps: the executive runs them, the dialog shows them
    // (see TrainerFrame).
    void StartSimulation();
    void StartRealTime() { m_frame.StartRealTime(); }
    void OnFrame() { m_frame.OnFrame(); }
    void DoModelStep(double dt) { m_frame.DoModelStep(dt); }
    void InvalidatePicture() { m_frame.InvalidatePicture(); }
    // A rectangle of the picture (picture pixels) invalidated where the
    // frame's two areas hold it.
    void InvalidatePictureArea(const RECT& area) { m_frame.InvalidatePictureArea(area); }
    void ShowWeightsAndTiming(int mode) { m_frame.ShowWeightsAndTiming(mode); }
    void ShowRunState() { m_frame.ShowRunState(); }
    void RefreshRunState() { m_frame.RefreshRunState(); }
    void InitialiseStatusLines() { m_frame.InitialiseStatusLines(); }
    void UpdateStatusLines() { m_frame.UpdateStatusLines(); }
    void EndReposition() { m_frame.EndReposition(); }

    // Shut-down.
    void Shutdown();
    // Writes why the trainer ends to its log, once: the log's switch stays
    // off for everything else, but no exit goes unexplained.
    void LogExit(const std::string& reason);
    bool IsExitLogged() const { return m_trainerLog.IsExitLogged(); }
    void StopRealTime();
    void DeleteRealTimeLoop();
    void DeleteSimulationObjects();
    void DeleteSharedMemory();

    // State for the trainer's other parts and the tests.
    SimBlock* GetSimBlock() const { return m_sim; }
    SimManager* GetSimManager() const { return m_simulation.GetSimManager(); }
    RealTimeLoop* GetRealTimeLoop() const { return m_rtLoop; }
    Simulation& GetSimulation() { return m_simulation; }
    SimExecutive& GetExecutive() { return m_simulation.GetExecutive(); }
    A320AircraftModel& GetAircraftModel() { return m_simulation.GetAircraftModel(); }
    kestro::CockpitManager& GetCockpitManager() { return m_cockpit; }
    kestro::DisplayManager& GetDisplayManager() { return m_displays; }
    const kestro::StatusLines& GetStatusLines() const { return m_statusLines; }
    CDC& GetMemoryPicture() { return m_memoryDC; }
    EnvironmentContainer& GetEnvironment() { return m_simulation.GetEnvironment(); }
    bool IsStartupFailed() const { return m_startupFailed != 0; }
    bool IsFirstOfficerLayout() const { return m_firstOfficerLayout; }
    bool IsPaused() const { return m_paused; }
    bool IsShutdownDone() const { return m_shutdownDone; }
    bool IsLoopStarted() const { return m_loopStarted; }
    double GetFrameRate() const { return m_settings.GetFrameRate(); }
    unsigned GetStepCounter() const { return m_simulation.GetExecutive().GetStepCounter(); }
    const char* GetMessageText() const { return m_messageText; }
    const char* GetTrainerMessage() const { return m_trainerMessage; }
    const char* GetCaptainPictureFile() const { return m_settings.GetCaptainPicture(); }
    const char* GetFirstOfficerPictureFile() const { return m_settings.GetFirstOfficerPicture(); }
    const std::string& GetLogFileNameText() const { return m_trainerLog.GetFileName(); }
    int GetBannerProgress() const;
    int GetMouseEvent() const { return m_input.GetMouseRecord().state; }
    const CockpitMouseRecord& GetMouseRecord() const { return m_input.GetMouseRecord(); }
    char GetLastTypedCharacter() const { return m_input.GetLastTypedCharacter(); }
    bool IsTypingEnabled() const { return m_typingEnabled; }
    POINT GetPictureOrigin() const { return POINT{m_originX, m_originY}; }
    SIZE GetPictureSize() const { return SIZE{m_pictureWidth, m_pictureHeight}; }
    const RECT& GetPictureRect() const { return m_pictureRect; }
    const RECT& GetPictureRegion() const { return m_pictureRegion; }
    const RECT& GetLowerMcduRegion() const { return m_lowerMcduRegion; }

    // Tests: the shared-memory name the dialog maps (empty: the trainer's own).
    static void SetSharedMemoryName(const std::string& name);
    // Tests: a hook on every shut-down step, in order.
    static void SetShutdownTrace(std::string* trace) { s_shutdownTrace = trace; }

private:
    // The start-up wires the dialog's own parts together.
    friend class TrainerStartUp;
    // The frames and what the steps show reach the dialog's state.
    friend class TrainerFrame;

    void Trace(const char* step);
    void SetRunStatePicture(UINT resourceId);
    void ShowLamp(UINT resourceId);

    // Members in the order of their construction.
    bool m_loopStarted = false;
    bool m_paused = false;
    CButton m_pauseButton;
    CStatic m_runStatePicture;
    std::string m_messageLine;
    std::string m_onOffText;
    std::string m_zfwText;
    std::string m_gwText;
    std::string m_fobText;
    std::string m_ffText;
    std::string m_fuelText;
    kestro::PfdScreen m_pfds[2];
    kestro::NdScreen m_nds[2];
    kestro::DataScreen m_dataScreen;
    kestro::SdScreen m_systemDisplay;
    kestro::EwdScreen m_ewd;
    kestro::DisplayManager m_displays;
    SimBlock* m_sim = nullptr;
    BaseDisplay m_canvas;
    RealTimeLoop* m_rtLoop = nullptr;
    TrainerFrame m_frame{*this};
    Simulation m_simulation{m_frame.GetExecutiveView()};
    kestro::CockpitManager m_cockpit;
    kestro::StatusLines m_statusLines;
    CMcduPanel m_mcdu;
    CPanelPosition m_panelPosition;
    char m_messageText[1024] = {};
    int m_startupFailed = 0;
    int m_pictureWidth = 0;
    int m_pictureHeight = 0;
    RECT m_pictureRect{};
    RECT m_clientRect{};
    RECT m_pictureRegion{};
    RECT m_bitmapRect{};
    RECT m_lowerMcduRegion{};
    int m_pictureExtentX = 0;
    int m_pictureExtentY = 0;
    bool m_shutdownDone = false;
    bool m_typingEnabled = true;
    bool m_continueMode = false;
    int m_originX = 0;
    int m_originY = 0;
    CDC m_memoryDC;
    bool m_memoryDCCreated = false;
    // The frame's fingerprints of the picture's rows are not valid until a
    // frame shows the whole picture, nor after a paint drew it anew.
    bool m_shownPictureValid = false;
    // The panels the last DrawPicture drew (the others were left as drawn).
    kestro::CockpitManager::PanelsDrawn m_panelsDrawn;
    bool m_pictureDrawn = false; // drawn by the frame since the last paint
    CBitmap m_pictureBitmap;
    bool m_sideBelow = false;      // the buttons and lever panels below the picture
    CBitmap m_scaledPictureBitmap; // the picture while it is drawn at another scale than 1
    CBitmap m_bitmaps[9];
    CockpitInputQueue m_input;
    Zelk_Remember m_runStateLatch;
    char m_trainerMessage[500] = {};
    bool m_newMessage = false;
    Zelk_Remember m_messageLatch;
    int m_lampCountdown = 0;
    NavigationDataFiles m_navData{*this, m_sim};
    bool m_firstOfficerLayout = false;
    std::unique_ptr<FlightPlanServices> m_planServices;
    PositionTrackSampler m_track;
    ScenarioFiles m_scenarios{m_sim, m_cockpit, m_simulation, m_planServices};
    LeverPanels m_levers{*this, m_sim, m_simulation};
    TrainerLog m_trainerLog{m_sim};
    WindowSizeSetting m_windowSize;
    TrainerControls m_controls{*this, m_sim, m_paused, m_continueMode};
    Repositions m_repositions{*this, m_sim, m_planServices, m_trainerLog};
    InstructorWindows m_windows{*this, m_sim, m_track, m_trainerLog, m_fuelText};
    ScenarioControls m_scenarioControls{*this, m_sim, m_scenarios, m_planServices, m_messageLine};
    SharedBlockLink m_blockLink{m_sim};
    StartUpSettings m_settings{*this, m_sim};
    TrainerStartUp m_startUp{*this};

    static std::string* s_shutdownTrace;
};
