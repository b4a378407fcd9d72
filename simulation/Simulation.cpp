#include "simulation/Simulation.h"

#include "simulation/SimManager.h"
#include "simulation/SimulationClock.h"

namespace {
std::unique_ptr<EnvironmentClock> MakeSimulationClock(SimBlock* sim)
{
    return std::make_unique<CSimulationClock>(sim);
}
} // namespace

Simulation::Simulation() : Simulation(static_cast<SimExecutiveView*>(nullptr)) {}

Simulation::Simulation(SimExecutiveView& view) : Simulation(&view) {}

Simulation::Simulation(SimExecutiveView* view)
    : m_environment(MakeSimulationClock),
      m_takeOff(view, m_aircraft, m_environment),
      m_executive(view, m_aircraft, m_environment, m_takeOff)
{
    // The rows are left untimed: a clock reading after every row of every
    // step is work that only a listing of the rows' times reads, and that
    // listing sets its own clock.
}

Simulation::~Simulation() = default;

void Simulation::Attach(SimBlock* sim, PanelStepper* panels, CockpitMouseRecord* mouse)
{
    m_sim = sim;
    m_takeOff.Attach(sim);
    m_executive.Attach(sim, panels, mouse);
}

bool Simulation::CreateAircraft()
{
    return m_aircraft.Create(m_sim);
}

void Simulation::InitialiseEnvironment()
{
    m_environment.Initialise(m_sim);
}

SimManager& Simulation::CreateSimManager()
{
    DeleteSimManager();
    m_simManager = std::make_unique<SimManager>(m_sim);
    m_executive.SetSimManager(m_simManager.get());
    m_takeOff.SetSimManager(m_simManager.get());
    return *m_simManager;
}

void Simulation::DeleteSimManager()
{
    m_executive.SetSimManager(nullptr);
    m_takeOff.SetSimManager(nullptr);
    m_simManager.reset();
}

bool Simulation::Start(SimBlock* sim)
{
    Attach(sim);
    const bool built = CreateAircraft();
    InitialiseEnvironment();
    CreateSimManager();
    return built;
}
