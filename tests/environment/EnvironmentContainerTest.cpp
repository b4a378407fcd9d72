// The environment container's 16-call cycle: the clock on the first quarter, the weather on the second, the terrain
// every call.
#include "environment/EnvironmentContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "environment/Terrain.h"
#include "environment/Weather.h"
#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// A clock that records its steps.
std::vector<double>* g_clockSteps = nullptr;

class RecordingClock : public EnvironmentClock {
public:
    void Update(double dt) override { g_clockSteps->push_back(dt); }
};

std::unique_ptr<EnvironmentClock> MakeRecordingClock(SimBlock*)
{
    return std::make_unique<RecordingClock>();
}

bool HostClock(std::tm* utc)
{
    *utc = std::tm{};
    utc->tm_mday = 1;
    return true;
}

TEST(EnvironmentContainer, SixteenCallCycle)
{
    std::vector<double> clockSteps;
    g_clockSteps = &clockSteps;
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    EnvironmentContainer container(&MakeRecordingClock);
    ASSERT_TRUE(container.Initialise(sim.get()));
    container.GetWeather()->SetHostClock(&HostClock);

    // The weather's first update sets the variation level: seen as the
    // weather's mark here.
    std::vector<int> weatherCalls;
    for (int call = 1; call <= 32; ++call) {
        const size_t clockBefore = clockSteps.size();
        sim->Set(WeatherFactor, 0.25);
        container.Step(kDt);
        const bool clock = clockSteps.size() > clockBefore;
        const int counter = call % 16;
        EXPECT_EQ(container.GetCallCounter(), counter);
        EXPECT_EQ(clock, counter <= 3) << "call " << call;
        if (sim->Get(WeatherFactor) != 0.25 || sim->Get(SeaLevelPressure) != 0.0)
            weatherCalls.push_back(call);
        sim->Set(SeaLevelPressure, 0.0);
    }
    // Four clock steps of 4 dt in every 16 calls.
    ASSERT_EQ(clockSteps.size(), 8u);
    for (double dt : clockSteps)
        EXPECT_DOUBLE_EQ(dt, 4 * kDt);
    EXPECT_EQ(weatherCalls, (std::vector<int>{4, 5, 6, 7, 20, 21, 22, 23}));
    // The terrain runs every call: its start height is published.
    EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), CTerrain::kStartHeight);
    g_clockSteps = nullptr;
}

TEST(EnvironmentContainer, StandardWeatherForANewFlight)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    EnvironmentContainer container;
    container.ResetWeatherFactor(); // nothing to set before the start-up
    ASSERT_TRUE(container.Initialise(sim.get()));
    EXPECT_EQ(container.GetClock(), nullptr);
    container.GetWeather()->SetHostClock(&HostClock);
    sim->Set(Latitude, 70.0);
    container.ResetWeatherFactor();
    EXPECT_DOUBLE_EQ(sim->Get(WeatherFactor), 0.05);
    for (int i = 0; i < 16; ++i)
        container.Step(kDt);
    EXPECT_DOUBLE_EQ(container.GetWeather()->GetTemperatureTarget(), 288.15);
    EXPECT_DOUBLE_EQ(container.GetWeather()->GetPressureTarget(), 101325.0);
}

} // namespace
