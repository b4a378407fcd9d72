// The whole simulation without its window: the environment, the aircraft
// model, the simulation manager, the take-off automation and the executive
// that steps them. The trainer's window owns one, and so does every headless
// run (tests, benchmarks); none of them assembles the parts itself.
#pragma once

#include <memory>

#include "cockpit/CockpitMouseRecord.h"
#include "environment/EnvironmentContainer.h"
#include "foundation/SimBlock.h"
#include "simulation/A320AircraftModel.h"
#include "simulation/PanelStepper.h"
#include "simulation/SimExecutive.h"
#include "simulation/TakeOffAutomation.h"

class SimManager;

class Simulation {
public:
    // Headless: without a view.
    Simulation();
    // With the window that shows the steps (see SimExecutiveView).
    explicit Simulation(SimExecutiveView& view);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // The block the steps run on, with the cockpit panels they step (none
    // headless) and the mouse record the panels read (the executive's own
    // when none is given).
    void Attach(SimBlock* sim, PanelStepper* panels = nullptr, CockpitMouseRecord* mouse = nullptr);
    // The aircraft's models built on the block given to Attach (see
    // A320AircraftModel::Create).
    bool CreateAircraft();
    // The environment's models on the block given to Attach.
    void InitialiseEnvironment();
    // A simulation manager on the block given to Attach, run by every normal
    // step from now on (a new one replaces the one before).
    SimManager& CreateSimManager();
    void DeleteSimManager();
    // A headless start in one: attached to the block, the aircraft built,
    // the environment initialised and a simulation manager created; false
    // when the aircraft could not be built.
    bool Start(SimBlock* sim);

    SimExecutive& GetExecutive() { return m_executive; }
    const SimExecutive& GetExecutive() const { return m_executive; }
    A320AircraftModel& GetAircraftModel() { return m_aircraft; }
    const A320AircraftModel& GetAircraftModel() const { return m_aircraft; }
    EnvironmentContainer& GetEnvironment() { return m_environment; }
    SimManager* GetSimManager() const { return m_simManager.get(); }
    TakeOffAutomation& GetTakeOffAutomation() { return m_takeOff; }
    const TakeOffAutomation& GetTakeOffAutomation() const { return m_takeOff; }
    SimBlock* GetSimBlock() const { return m_sim; }

private:
    Simulation(SimExecutiveView* view);

    SimBlock* m_sim = nullptr;
    EnvironmentContainer m_environment;
    A320AircraftModel m_aircraft;
    std::unique_ptr<SimManager> m_simManager;
    TakeOffAutomation m_takeOff;
    SimExecutive m_executive;
};
