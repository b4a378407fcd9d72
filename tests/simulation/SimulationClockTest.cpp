#include <gtest/gtest.h>

#include <memory>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"
#include "simulation/SimulationClock.h"

namespace {

// Each step advances the clock by its own time; sped up, the executive runs
// more steps, so the factor is not counted again here.
TEST(SimulationClock, AdvancesByEachStepsTime)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    CSimulationClock clock(sim.get());
    clock.SetStartTime(1000000);
    sim->Set(TimeAcceleration, 2.0);
    for (int i = 0; i < 60; ++i)
        clock.Update(1.0 / 60.0);
    EXPECT_EQ(sim->Get(UniversalTime), 1000001);
}

TEST(SimulationClock, LocalTimeFromWholeTimeZones)
{
    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    CSimulationClock clock(sim.get());
    clock.SetStartTime(1000000);
    sim->Set(TimeAcceleration, 1.0);
    const std::pair<double, int> cases[] = {{-7.4, 0},   {179.0, 11}, {-200.0, -12},
                                            {200.0, 12}, {1e300, 12}, {-16.0, -1}};
    for (auto [longitude, zone] : cases) {
        sim->Set(Longitude, longitude);
        clock.Update(0.0);
        EXPECT_EQ(sim->Get(LocalTime) - sim->Get(UniversalTime), zone * 3600) << longitude;
    }
}

} // namespace
