#include <gtest/gtest.h>

#include <algorithm>

#include "FlightModelLoop.h"
#include "foundation/Units.h"

namespace {

// After a trim at 3048 m and 250 kt, with the engines holding the thrust that
// balanced the trimmed state, 30 s of free flight keep speed, attitude and
// vertical speed near their trimmed values.
TEST(ClosedLoop, TrimmedAircraftFliesOnNearItsTrimmedState)
{
    FlightModelLoop loop;
    for (int i = 0; i < 120; ++i)
        loop.Step();
    const double speed = 250.0 / kKnotsPerMetrePerSecond;
    loop.RepositionInFlight(3048.0, speed, 90.0);
    int trimSteps = 0;
    int maxProgress = 0;
    while (loop.sim->Get(RepositionFlag) != 0 && trimSteps < 20000) {
        loop.Step();
        ++trimSteps;
        maxProgress = std::max(maxProgress, loop.eqm->GetTrimProgress());
    }
    ASSERT_EQ(loop.sim->Get(RepositionFlag), 0) << "trim did not finish";
    SimBlock& sim = *loop.sim;
    EXPECT_GT(maxProgress, 0);
    EXPECT_LE(maxProgress, 100);
    EXPECT_NEAR(sim.Get(VerticalVelocity), 0.0, 0.01);
    EXPECT_NEAR(sim.Get(AeroCoefficients[3]), 0.0, 0.005);
    const double pitch = sim.Get(PitchValue);
    EXPECT_GT(pitch, 0.0); // nose up to fly level
    // The engines now hold the thrust that balances the trimmed state.
    loop.thrust = -sim.Get(BodySpecificAccelerations[0]) * loop.eqm->GetMass();
    for (int i = 0; i < 30 * 60; ++i) {
        loop.Step();
    }
    // The long-period oscillation trades a little speed for height.
    EXPECT_EQ(sim.Get(SimulationMode), 1);
    EXPECT_NEAR(sim.Get(TrueAirspeed), speed, 4.0);
    EXPECT_NEAR(sim.Get(PitchValue), pitch, 1.0);
    EXPECT_NEAR(sim.Get(RollValue), 0.0, 0.5);
    EXPECT_NEAR(sim.Get(Heading), 90.0, 0.5);
    EXPECT_NEAR(sim.Get(VerticalVelocity), 0.0, 3.0);
    EXPECT_NEAR(sim.Get(Altitude), 3048.0, 60.0);
}

} // namespace
