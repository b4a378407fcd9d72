/*
 * Builds the clock, weather and terrain on one simulation block and steps them at different rates.
 * The terrain runs on each call, the clock and the weather in separate quarters of a 16-call
 * cycle. Until Initialise has built them the three pointers are null, and the update and the
 * weather reset pass over them.
 */
#include "environment/EnvironmentContainer.h"

#include "environment/Terrain.h"
#include "environment/Weather.h"

namespace {
SimModelClass s_class{.ident = "%Z% EnvironmentContainer Zelk_P_0012_23 EnvironmentContainer.cpp $Revision: 1.0 $",
                      .headerIdent = "%Z% EnvironmentContainer Zelk_P_0012_23 EnvironmentContainer.h $Revision: 1.0 $",
                      .honoursFreeze = false};
} // namespace

EnvironmentContainer::EnvironmentContainer(ClockFactory makeClock) : SimModel(nullptr, s_class), m_makeClock(makeClock)
{}

EnvironmentContainer::~EnvironmentContainer()
{
    m_clock.reset();
    m_terrain.reset();
    m_weather.reset();
}

bool EnvironmentContainer::Initialise(SimBlock* sim)
{
    SetSimBlock(sim);
    m_clock = m_makeClock ? m_makeClock(sim) : nullptr;
    m_weather = std::make_unique<Weather>(sim);
    m_terrain = std::make_unique<CTerrain>(sim);
    return true;
}

void EnvironmentContainer::SetStandardWeather()
{
    if (!m_weather)
        return;
    m_weather->SetVariationLevel(0.05);
    m_weather->SetStandardDay();
}

void EnvironmentContainer::Update(double dt)
{
    m_dt4 = 4.0 * dt;
    m_dt2 = 2.0 * dt;
    m_dt = dt;
    m_dtHalf = dt / 2.0;
    if (++m_counter > 15)
        m_counter = 0;
    if (m_terrain)
        m_terrain->Update(m_dt);
    // Counts 0 to 3 step the clock by 4 dt, so four calls add 16 dt, the length of the whole
    // cycle. Counts 4 to 7 run the weather.
    switch (m_counter / 4) {
    case 0:
        if (m_clock)
            m_clock->Update(m_dt4);
        break;
    case 1:
        if (m_weather)
            m_weather->Update();
        break;
    default: break;
    }
}
