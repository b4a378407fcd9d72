#include "simulation/SimulationClock.h"

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"

CSimulationClock::CSimulationClock(SimBlock* sim) : m_sim(sim)
{
    if (m_sim)
        m_sim->Set(UniversalTime, int32_t{0});
    m_startTime = time(nullptr);
    m_elapsed = 0.0;
    m_wholeSeconds = 0;
}

CSimulationClock::~CSimulationClock() = default;

void CSimulationClock::Update(double dt)
{
    if (!m_sim)
        return;
    // Sped up, the executive runs more steps: the clock counts each one's time.
    m_elapsed += dt;
    m_wholeSeconds = static_cast<int>(m_elapsed);
    // The block keeps 32-bit calendar seconds.
    int64_t universal = static_cast<int64_t>(m_startTime) + m_wholeSeconds;
    // Held before the conversion, so that a wild longitude cannot overflow it.
    double hours = m_sim->Get(Longitude) / 15.0;
    if (!(hours > -13.0))
        hours = -13.0;
    if (hours > 13.0)
        hours = 13.0;
    int zone = LimitInt(-12, static_cast<int>(hours), 12);
    m_sim->Set(UniversalTime, static_cast<int32_t>(universal));
    m_sim->Set(LocalTime, static_cast<int32_t>(universal + zone * 3600));
}
