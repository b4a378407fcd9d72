#include "trainer/standins/EnvironmentContainer.h"

#include "foundation/VersionIdent.h"
#include "trainer/SimFields.h"
#include "trainer/SimulationClock.h"

namespace {
bool s_registered = false;
}

EnvironmentContainer::EnvironmentContainer()
{
    RegisterVersionIdents(s_registered, nullptr,
                          {"%Z% EnvironmentContainer Zelk_P_0002_90 EnvironmentContainer.cpp $Revision: 0.1 $"});
}

EnvironmentContainer::~EnvironmentContainer()
{
    delete m_clock;
}

bool EnvironmentContainer::Initialise(SimBlock* sim)
{
    m_sim = sim;
    delete m_clock;
    m_clock = new CSimulationClock(sim);
    return true;
}

void EnvironmentContainer::Update(double dt)
{
    ++m_updates;
    if (m_clock)
        m_clock->Update(dt);
}

void EnvironmentContainer::ResetWeatherFactor()
{
    if (m_sim)
        m_sim->Set(WeatherFactor, 0.05);
    m_weatherUpdate = true;
}
