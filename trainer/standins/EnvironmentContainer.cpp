/*
 * Owns the simulation clock and passes each update's time step on to it. Initialise has to come
 * first: until then there is no clock and an update does nothing.
 */
#include "trainer/standins/EnvironmentContainer.h"

#include "trainer/SimFields.h"
#include "trainer/SimulationClock.h"

namespace {
SimModelClass s_class{.ident = "%Z% EnvironmentContainer Zelk_P_0002_90 EnvironmentContainer.cpp $Revision: 0.1 $",
                      .honoursFreeze = false};
}

EnvironmentContainer::EnvironmentContainer() : SimModel(nullptr, s_class) {}

EnvironmentContainer::~EnvironmentContainer()
{
    delete m_clock;
}

bool EnvironmentContainer::Initialise(SimBlock* sim)
{
    SetSimBlock(sim);
    // A repeated call replaces the clock, so a pointer taken earlier from GetClock is no longer
    // valid.
    delete m_clock;
    m_clock = new CSimulationClock(sim);
    return true;
}

void EnvironmentContainer::Update(double dt)
{
    if (m_clock)
        m_clock->Update(dt);
}

void EnvironmentContainer::ResetWeatherFactor()
{
    if (m_sim)
        m_sim->Set(WeatherFactor, 0.05);
    // The request is raised even when there is no block to take the factor.
    m_weatherUpdate = true;
}
