// The real engines in the whole aircraft model on its gear: after a quick
// engine start the parking brake holds the aircraft at idle, and once it is
// released take-off thrust accelerates the aircraft along the runway against
// the drag and the wheels' rolling resistance.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/SampleNavData.h"
#include "engines/A320Engines.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "platform/Clock.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"

namespace {

// Everything runs on one simulation block: the rig creates the aircraft model on it, the test
// writes switches, brake and lever angles into it, and the model's steps turn these into the
// speeds read back. The order matters, since the idle phase must leave both engines running and
// the aircraft at rest before the brake is released.
constexpr double kDt = 1.0 / 60.0;

struct TakeoffRig {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    A320AircraftModel model;

    TakeoffRig()
    {
        plat::SetSleepEnabled(false);
        sim->Clear();
        SetSampleNavData(*sim);
        // EXPECT, not ASSERT, because ASSERT returns from the function and a constructor can't
        // hold that; a failed creation is reported but the test goes on.
        EXPECT_TRUE(model.Create(sim.get()));
        plat::SetSleepEnabled(true);
        sim->Set(EngineType, int32_t{4});
        sim->Set(SimulationMode, 1);
        sim->Set(TimeAcceleration, 1.0);
        for (uint32_t i = 0; i < 2; ++i)
            sim->Set(EngineFuelSupply[i], 1.0);
        for (uint32_t k = 0; k < 11; ++k)
            sim->Record(ElectricalBuses12[k]).powered = 1;
    }
    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest step, so 0.5 s gives 30 steps even if the division
        // lands just under 30.
        const int steps = static_cast<int>(seconds / kDt + 0.5);
        for (int k = 0; k < steps; ++k)
            model.Step(kDt);
    }
    double GroundSpeed() const { return std::hypot(sim->Get(NorthSpeed), sim->Get(EastSpeed)); }
};

TEST(EngineTakeoff, TogaFromStandstillReachesHundredKnots)
{
    TakeoffRig rig;
    SimBlock& sim = *rig.sim;
    for (SimField<uint8_t> f : {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2, EngineStartSwitch3})
        sim.Set(f, uint8_t{1});
    // An A320 at take-off weight: the weight-and-balance model is a stand-in.
    SimSetValueEntry& mass = sim.Record(SetValueEntries[kSetBasicMass]);
    mass.value = 60000.0;
    mass.flag = 1;
    sim.Set(ParkingBrake, uint8_t{1});
    sim.Set(QuickEngineStart, uint8_t{1});
    rig.Run(1.0);
    sim.Set(QuickEngineStart, uint8_t{0});
    rig.Run(5.0);
    double north = 0.0, east = 0.0;
    for (int k = 0; k < 25 * 60; ++k) {
        rig.model.Step(kDt);
        // Summing signed velocities gives net displacement over 25 s. This catches slow creep that
        // the speed limit alone would pass: 0.04 m/s would add up to 1 m.
        north += sim.Get(NorthSpeed) * kDt;
        east += sim.Get(EastSpeed) * kDt;
    }
    EXPECT_EQ(sim.Record(EngineRecords[0]).running, 1);
    EXPECT_EQ(sim.Record(EngineRecords[1]).running, 1);
    EXPECT_LT(rig.model.GetEngines()->GetEpr(0), 1.05);
    EXPECT_LT(rig.GroundSpeed(), 0.05);
    EXPECT_LT(std::hypot(north, east), 0.05) << "the parking brake holds against idle thrust";
    const double altitude = sim.Get(Altitude);

    sim.Set(ParkingBrake, uint8_t{0});

    sim.Set(ThrustLeverAngles[0], 100.0);
    sim.Set(ThrustLeverAngles[1], 100.0);
    double t = 0.0, distance = 0.0;
    // The 120 s cap ends the loop if the aircraft never reaches about 51.4 m/s; the 40 s limit
    // below then fails.
    while (rig.GroundSpeed() < 100.0 * kMetresPerSecondPerKnot && t < 120.0) {
        rig.Run(0.5);
        t += 0.5;
        // Uses the speed at the end of each half second, so under steady acceleration the sum runs
        // about 13 m long.
        distance += rig.GroundSpeed() * 0.5;
    }
    EXPECT_GT(t, 8.0);
    EXPECT_LT(t, 40.0);
    EXPECT_GT(distance, 150.0);
    EXPECT_LT(distance, 1500.0);
    EXPECT_GT(rig.model.GetEngines()->GetEpr(0), 1.4);
    EXPECT_NEAR(sim.Get(Altitude), altitude, 1.0) << "still on the runway";
}

} // namespace
