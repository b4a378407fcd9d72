// The automated take-off: standing by, it holds the aircraft on the ground in
// standard weather; started, it lines the aircraft up at the start of the
// flight plan's departure runway (without one, or without V2, it says so and
// does nothing) with the take-off flaps, releases the brakes
// and has the simulated pilot fly the roll, the rotation and the climb-out on
// the flight director, the gear and the flaps coming up by height and speed,
// until an autopilot is engaged. A row of the step schedule runs it, with or
// without a window.
#pragma once

#include "foundation/LogFile.h"
#include "foundation/SimBlock.h"
#include "simulation/PhaseOfFlight.h"

class A320AircraftModel;
class EnvironmentContainer;
class SimExecutiveView;
class SimManager;

class TakeOffAutomation {
public:
    // Where the automation is; any other value holds on the ground as 1 does.
    enum State : int {
        kHoldingOnGround = 1, // on the ground: put back there when lifted
        kStarting = 2,        // asked to start: lined up on the runway next step
        kRolling = 3,         // the roll and the climb-out, gear and flaps following
        kReleased = 4,        // the pilot armed, the brakes on after 5 s rolling on the ground (5..8 alike)
    };

    // The view (nullptr: none) is told of the brakes, the gear lever and a
    // start that could not be made.
    TakeOffAutomation(SimExecutiveView* view, A320AircraftModel& aircraft, EnvironmentContainer& environment);
    TakeOffAutomation(const TakeOffAutomation&) = delete;
    TakeOffAutomation& operator=(const TakeOffAutomation&) = delete;

    void Attach(SimBlock* sim) { m_sim = sim; }
    // The simulation manager that places the aircraft on the runway (none: not placed).
    void SetSimManager(SimManager* manager) { m_simManager = manager; }

    // The schedule runs the automation only once it is active: the window's
    // stands by from the start, a headless one from its first start.
    void Activate() { m_active = true; }
    bool IsActive() const { return m_active; }
    // What the Take Off button does: the take-off starts at the next step.
    void Start();

    // One step: the state's work, then the pilot; an engaged autopilot
    // releases the pilot.
    void Step(double dt);
    // The set-up step's part: holding on the ground in standard weather.
    void SetUp();
    // The pilot's gains as the trainer flies them.
    void InitialisePilot() { m_pilot.Initialise(); }

    void SetState(int state) { m_state = state; }
    int GetState() const { return m_state; }
    CTakeOffPilot& GetPilot() { return m_pilot; }

    // Into the air: the pilot released, nothing on the ground.
    void ReleaseGroundHold();
    // Placed on the ground, whatever the take-off had reached: holding on
    // the ground again with the pilot off the controls, the thrust levers at
    // idle, the gear down, the flaps up and the brakes set, the parking brake
    // with them, so that the aircraft stays at rest where it is put.
    void StandAtRest();
    // The lever and brake operations the automation, repositions and
    // scenario files use.
    void SetWheelBrakes(bool on);
    void SetFlapLever(int position);
    void SetGearLever(bool up);

private:
    void HoldOnGround();
    void LineUp();
    void MonitorTakeOffRoll();
    void AfterTakeOff();
    void Refuse(const char* why);
    void LogBanner();

    SimExecutiveView* m_view;
    A320AircraftModel& m_aircraft;
    EnvironmentContainer& m_environment;
    SimBlock* m_sim = nullptr;
    SimManager* m_simManager = nullptr;
    bool m_active = false;
    int m_state = kHoldingOnGround;
    CTakeOffPilot m_pilot;
    double m_brakeHoldTimer = 0.0;
    LogFileClass m_log;
};
