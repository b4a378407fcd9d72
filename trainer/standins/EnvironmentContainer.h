// Stand-in for the environment container until the flight-model subsystem
// builds it: owns the simulation clock and steps it every call; weather and
// terrain are not modelled yet.
#pragma once

#include "foundation/SimModel.h"

class CSimulationClock;

class EnvironmentContainer : public SimModel {
public:
    // The container has no slot of the model table and runs whatever the
    // freeze byte says (the clock keeps time while frozen).
    EnvironmentContainer();
    ~EnvironmentContainer() override;

    // Creates the clock (and, later, the weather and terrain); always true.
    bool Initialise(SimBlock* sim);
    // Weather factor 0.05 and a weather update request.
    void ResetWeatherFactor();

    CSimulationClock* GetClock() const { return m_clock; }

protected:
    void Update(double dt) override;

private:
    CSimulationClock* m_clock = nullptr;
    bool m_weatherUpdate = false;
};
