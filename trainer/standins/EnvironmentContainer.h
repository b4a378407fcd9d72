// Stand-in for the environment container until the flight-model subsystem
// builds it: owns the simulation clock and steps it every call; weather and
// terrain are not modelled yet.
#pragma once

#include "foundation/SimBlock.h"

class CSimulationClock;

class EnvironmentContainer {
public:
    EnvironmentContainer();
    ~EnvironmentContainer();
    EnvironmentContainer(const EnvironmentContainer&) = delete;
    EnvironmentContainer& operator=(const EnvironmentContainer&) = delete;

    // Creates the clock (and, later, the weather and terrain); always true.
    bool Initialise(SimBlock* sim);
    void Update(double dt);
    // Weather factor 0.05 and a weather update request.
    void ResetWeatherFactor();

    CSimulationClock* GetClock() const { return m_clock; }
    long GetUpdateCount() const { return m_updates; }

private:
    SimBlock* m_sim = nullptr;
    CSimulationClock* m_clock = nullptr;
    bool m_weatherUpdate = false;
    long m_updates = 0;
};
