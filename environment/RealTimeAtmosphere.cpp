/*
 * Computes the air data at the block's altitude and true airspeed on each update and writes them
 * back to the block. Sea-level pressure and temperature pass through two lags first; between
 * filter steps the last conditions stand. The constructor presets the lags to 101325 Pa and 288.15
 * K before it publishes the first air data.
 */
#include "environment/RealTimeAtmosphere.h"

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"

namespace {
// The atmosphere runs whatever the freeze byte says.
SimModelClass s_class{.ident = "%Z% RealTimeAtmosphere Zelk_P_0001_03 RealTimeAtmosphere.cpp $Revision: 1.3 $",
                      .headerIdent = "%Z% RealTimeAtmosphere Zelk_P_0001_03 RealTimeAtmosphere.h $Revision: 1.2 $",
                      .slot = 1,
                      .tableName = "RealTimeAtmosphere",
                      .tableVersion = "Version 1.0",
                      .tableDescription = "For Zelk-P-0001-03",
                      .honoursFreeze = false};

constexpr double kFilterStep = 0.05; // s, per filter advance
constexpr int kCallsPerFilterStep = 10;
} // namespace

RealTimeAtmosphere::RealTimeAtmosphere(SimBlock* sim) : SimModel(sim, s_class), CAtmosphere(0)
{
    m_pressureFilter.FilterPreset(101325.0);
    m_temperatureFilter.FilterPreset(288.15);
    Initialise();
}

RealTimeAtmosphere::~RealTimeAtmosphere() = default;

void RealTimeAtmosphere::Initialise()
{
    if (!m_sim)
        return;
    GetAirData(0.0, 0.0, &m_sim->Record(AirData));
    m_counter = 0;
}

void RealTimeAtmosphere::Update(double)
{
    SimBlock& sim = *m_sim;
    // A reposition makes the lags jump to the block's values; the atmosphere itself takes them
    // over at the next filter step.
    if (sim.Get(RepositionFlag) != 0) {
        m_pressureFilter.FilterPreset(sim.Get(SeaLevelPressure));
        m_temperatureFilter.FilterPreset(sim.Get(SeaLevelTemperature));
    }
    // The count rises before the test, so the step comes at 11 and the reset to 0 keeps the period
    // at 11 calls.
    if (++m_counter > kCallsPerFilterStep) {
        const double pressure = m_pressureFilter.FilterUpdate(sim.Get(SeaLevelPressure), kFilterStep);
        const double temperature = m_temperatureFilter.FilterUpdate(sim.Get(SeaLevelTemperature), kFilterStep);
        SetSeaLevelConditions(pressure, temperature);
        m_counter = 0;
    }
    GetAirData(sim.Get(Altitude), sim.Get(TrueAirspeed), &sim.Record(AirData));
}
