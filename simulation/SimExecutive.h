// The trainer's real-time executive: turns each frame of the loop into one,
// two or three simulation steps and runs them (the models, the environment,
// the simulation manager, the cockpit panels, the running state), with or
// without a window to show them. Everything a step runs is a row of its step
// schedule. A Simulation owns it with what it steps.
#pragma once

#include "cockpit/CockpitMouseRecord.h"
#include "environment/EnvironmentContainer.h"
#include "foundation/LogFile.h"
#include "foundation/Remember.h"
#include "foundation/SimBlock.h"
#include "performance_tables/PerformanceTables.h"
#include "platform/WinTypes.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/PanelStepper.h"
#include "simulation/StepSchedule.h"

class SimManager;
class TakeOffAutomation;

// What the step needs from the window that shows the simulation. The window
// owns the pictures, the controls and the input handlers; the executive
// reaches them only through this seam, so that it depends on no dialog and
// tests and benchmarks run it with no window at all. Every operation does
// nothing by default, which is the headless case.
class SimExecutiveView {
public:
    virtual ~SimExecutiveView() = default;

    // Flags that the window's handlers change between frames.
    virtual bool IsClosing() const { return false; }
    virtual bool IsPaused() const { return false; }
    // The PAUSE button reads CONTINUE while a position freeze waits.
    virtual bool IsContinueMode() const { return false; }
    // A step that finds the window closing (it began closing during an
    // earlier step of the same frame) hands the shut-down back.
    virtual void StepWhileClosing() {}

    // The keyboard polls of a normal step.
    virtual void PollKeyboard() {}
    // The visible part of the picture, for the panels.
    virtual RECT GetPictureRect() { return RECT{}; }
    // The cockpit's panels have had a turn with the mouse record.
    virtual void PanelTurnDone() {}

    // The run-state picture: shown when the running state changed, and
    // refreshed (with the dialog texts) by the periodic job.
    virtual void ShowRunState() {}
    virtual void RefreshRunState() {}
    virtual void UpdateStatusLines() {}
    virtual void SetPauseButtonText(const char* text) { (void)text; }
    // The PAUSE action, taken when a reposition ends.
    virtual void Pause() {}
    virtual void StepMessageLamp() {}
    // The Spd Up check box, cleared when the time acceleration falls back.
    virtual void ClearSpeedUp() {}
    // The frame's picture invalidation and weight texts.
    virtual void InvalidatePicture() {}
    virtual void ShowWeights() {}
    // The frame's steps are done: the picture it asked for can be shown.
    virtual void FrameDone() {}
    // The lever panels follow the lever values, late in every normal step.
    virtual void FollowLevers() {}
    // The take-off automation set the wheel brakes or the gear lever, or
    // could not start the take-off (why, for the pilot).
    virtual void ShowWheelBrakes(bool on) { (void)on; }
    virtual void ShowGearLever() {}
    virtual void TakeOffRefused(const char* why) { (void)why; }
    // Every 21 steps: "Save" only while the aircraft flies straight,
    // "Airport" only while it is on the ground.
    virtual void UpdateButtons() {}
    // Every 11 steps, between the run-state refreshes: a point of the track.
    virtual void SampleTrack() {}
};

class SimExecutive {
public:
    // Steps that only publish the counter and ask for the initial fuel; the
    // simulation proper starts at this step.
    static constexpr unsigned kFirstModelStep = 20;
    // The step at which the aircraft's systems are set up.
    static constexpr unsigned kAircraftSetUpStep = 40;
    // Fuel asked for in the steps before the simulation proper, kg.
    static constexpr double kInitialFuel = 3000.0;

    // Steps the aircraft, the environment and the take-off automation of a
    // Simulation, which owns them all; without a view (nullptr) it runs
    // headless.
    SimExecutive(SimExecutiveView* view, A320AircraftModel& aircraft, EnvironmentContainer& environment,
                 TakeOffAutomation& takeOff);
    ~SimExecutive();
    SimExecutive(const SimExecutive&) = delete;
    SimExecutive& operator=(const SimExecutive&) = delete;

    // The block the steps run on, the cockpit panels they step (none
    // headless) and the mouse record the panels read (the executive's own
    // when none is given). They, and the simulation manager, outlive the
    // steps: once the view reports closing, no step touches them.
    void Attach(SimBlock* sim, PanelStepper* cockpit = nullptr, CockpitMouseRecord* mouse = nullptr);
    // The simulation manager each normal step runs (none: not run).
    void SetSimManager(SimManager* manager);
    // The step counters, step period and FCU latch as before the first step.
    void ResetSteps();

    // One frame: the steps by the block's iteration rate (20: three, 50 and
    // 60: one, any other: two), the invalidation and the weight texts.
    void Frame();
    // One simulation step of dt seconds: the rows of the step schedule, run
    // by run.
    void Step(double dt);
    // One step of a frame: as many simulation steps as the time-acceleration
    // factor asks (one normally, five sped up), so that sped up the whole
    // aircraft lives five times as fast, turns and burn included, and flies
    // the same path as at one.
    void TimedStep(double dt);
    // The end of a reposition: the FMC's reposition flag and the notice byte.
    void EndReposition();
    // Every 1001st normal step, while the log is open: two log lines that
    // hold the aircraft's climb or descent rate beside the performance
    // tables' rate at its altitude, speed and mass.
    void LogClimbDescentTrace();

    A320AircraftModel& GetAircraftModel() { return m_aircraft; }
    const A320AircraftModel& GetAircraftModel() const { return m_aircraft; }
    EnvironmentContainer& GetEnvironment() { return m_environment; }
    SimBlock* GetSimBlock() const { return m_sim; }
    unsigned GetStepCounter() const { return m_stepCounter; }
    double GetSimulatedTime() const { return m_simulatedTime; }
    void SetSimulatedTime(double seconds) { m_simulatedTime = seconds; }
    double GetStepPeriod() const { return m_stepPeriod; }
    // Inverted every 21 normal steps; read by the status lines.
    bool GetBlinkPhase() const { return m_blinkPhase; }
    // Everything a step runs, the aircraft's models included.
    StepSchedule& GetSchedule() { return m_schedule; }
    const StepSchedule& GetSchedule() const { return m_schedule; }

private:
    // The executive's rows around the aircraft's.
    void BuildSchedule();
    void CountStep(double dt);
    void FirstStep();
    void AskInitialFuel();
    void Freeze();
    void NormalStep(double dt);
    void StepPanels();
    void RedrawFcuOnRequest();
    // True on the normal steps counted since ResetSteps that are a multiple
    // of `period`, plus `offset`.
    bool NormalStepDue(uint64_t period, uint64_t offset = 0) const;
    // Once, at step 40: the aircraft's electrical buses, hydraulics and engine fuel supply come up.
    void SetUpAircraftSystems();
    void PublishRunningState();
    void LimitTimeAcceleration();
    void ClearMouseRelease();
    void AgeMouseRelease();

    SimExecutiveView m_noView;
    SimExecutiveView* m_view;
    CockpitMouseRecord m_ownMouse;
    CockpitMouseRecord* m_mouse = &m_ownMouse;
    SimBlock* m_sim = nullptr;
    PanelStepper* m_cockpit = nullptr;
    SimManager* m_simManager = nullptr;
    EnvironmentContainer& m_environment;
    A320AircraftModel& m_aircraft;
    TakeOffAutomation& m_takeOff;

    // Every step advances the simulation by this, whatever the frame rate.
    double m_stepPeriod = 1.0 / 60.0;
    unsigned m_stepCounter = 0;
    double m_simulatedTime = 0.0;
    bool m_firstStep = true;
    bool m_resetLatch = false;
    bool m_panelToggle = false;
    bool m_blinkPhase = false;
    Zelk_Remember m_fcuLatch;
    // Normal steps since ResetSteps: the periodic jobs' cycles.
    uint64_t m_normalSteps = 0;
    LogFileClass m_log;
    CA330PerformanceTables m_traceTables;
    // Steps a knob pull or push has been posted, and a clear waiting for the
    // panels to have seen it.
    int m_releaseAge = 0;
    bool m_releaseClearDue = false;
    StepSchedule m_schedule;
};
