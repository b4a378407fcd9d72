// The environment outside the aircraft model: the simulation clock, the weather and the terrain, stepped in a 16-call
// cycle.
#pragma once

#include <memory>

#include "foundation/SimModel.h"

class Weather;
class CTerrain;

// The simulated date and time that the container advances. The trainer owns
// the clock's class and hands the container a way to build it.
class EnvironmentClock {
public:
    virtual ~EnvironmentClock() = default;
    virtual void Update(double dt) = 0;
};

class EnvironmentContainer : public SimModel {
public:
    using ClockFactory = std::unique_ptr<EnvironmentClock> (*)(SimBlock* sim);

    // No slot of the model table; runs whatever the freeze byte says. Without
    // a clock factory the container keeps no clock.
    explicit EnvironmentContainer(ClockFactory makeClock = nullptr);
    ~EnvironmentContainer() override;

    // Creates the clock, the weather and the terrain on the block; always true.
    bool Initialise(SimBlock* sim);
    // A new flight: variation level 0.05 and the standard day.
    void SetStandardWeather();
    // The trainer's name for the same.
    void ResetWeatherFactor() { SetStandardWeather(); }

    EnvironmentClock* GetClock() const { return m_clock.get(); }
    Weather* GetWeather() const { return m_weather.get(); }
    CTerrain* GetTerrain() const { return m_terrain.get(); }
    // 0..15: where the last call was in the cycle.
    int GetCallCounter() const { return m_counter; }

protected:
    void Update(double dt) override;

private:
    ClockFactory m_makeClock;
    std::unique_ptr<Weather> m_weather;
    std::unique_ptr<EnvironmentClock> m_clock;
    std::unique_ptr<CTerrain> m_terrain;
    double m_dt4 = 0.0;
    double m_dt2 = 0.0;
    double m_dt = 0.0;
    double m_dtHalf = 0.0;
    uint16_t m_counter = 0;
};
