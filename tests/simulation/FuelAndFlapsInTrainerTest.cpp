// The fuel and flap systems in the whole aircraft model: a fuel set fills
// the tanks, running engines burn exactly their fuel flow from them, and the
// trainer's flap lever moves the surfaces that the aerodynamics reads.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "common/SampleNavData.h"
#include "foundation/SimFields.h"
#include "platform/Clock.h"
#include "simdata/AutoflightFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/FmgcFields.h"
#include "simdata/SystemFields.h"
#include "simulation/A320AircraftModel.h"
#include "systems/FuelSystem.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

struct AircraftRig {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    A320AircraftModel model;

    AircraftRig()
    {
        plat::SetSleepEnabled(false);
        sim->Clear();
        SetSampleNavData(*sim);
        sim->Set(AircraftType, int32_t{10});
        EXPECT_TRUE(model.Create(sim.get()));
        plat::SetSleepEnabled(true);
        sim->Set(EngineType, int32_t{4});
        sim->Set(SimulationMode, 1);
        sim->Set(TimeAcceleration, 1.0);
        // What the trainer's start-up powers and switches on.
        for (uint32_t k = 0; k < 11; ++k)
            sim->Record(ElectricalBuses12[k]).powered = 1;
        for (uint32_t i = 0; i < 3; ++i)
            sim->Set(HydraulicStatus[i], uint8_t{1});
        for (uint32_t pump = 0; pump < 6; ++pump)
            sim->Set(FuelPanelSwitches[pump], uint8_t{1});
        sim->Set(ParkingBrake, uint8_t{1});
    }
    void Run(double seconds)
    {
        const long steps = std::lround(seconds / kDt);
        for (long k = 0; k < steps; ++k)
            model.Step(kDt);
    }
};

TEST(FuelAndFlapsInTrainer, FuelSetThenEnginesBurnExactlyTheirFlow)
{
    AircraftRig rig;
    SimBlock& sim = *rig.sim;
    SimSetValueEntry& request = sim.Record(SetValueEntries[7]);
    request.flag = 1;
    request.value = 10000.0;
    rig.Run(10.0);
    const A320_FuelModel& fuel = *rig.model.GetFuelModel()->GetA320Model();
    EXPECT_DOUBLE_EQ(fuel.GetTank(A320_FuelModel::kLeftInner).GetQuantity(), 5000.0);
    EXPECT_DOUBLE_EQ(fuel.GetTank(A320_FuelModel::kRightInner).GetQuantity(), 5000.0);
    EXPECT_DOUBLE_EQ(rig.model.GetFuelOnBoard(), 10000.0);

    for (SimField<uint8_t> f : {EngineStartSwitch1, EngineStartSwitch2, EngineStartSwitch3})
        sim.Set(f, uint8_t{1});
    sim.Set(QuickEngineStart, uint8_t{1});
    rig.Run(1.0);
    sim.Set(QuickEngineStart, uint8_t{0});
    rig.Run(20.0);
    ASSERT_NE(sim.Record(EngineRecords[0]).running, 0);
    ASSERT_NE(sim.Record(EngineRecords[1]).running, 0);
    EXPECT_DOUBLE_EQ(sim.Get(EngineFuelSupply[0]), 1.0); // boost pressure

    // Past the quick start's forcing the master switches keep the engines fed.
    const double fob0 = rig.model.GetFuelOnBoard();
    const double burnt0 = fuel.GetFuelBurnt();
    double flowIntegral = 0.0;
    for (long k = 0; k < 120 * 60; ++k) {
        if (k % 4 == 3) // the fuel step comes first in the four-step cycle: it reads the flows of the step before
            flowIntegral +=
                (sim.Record(EngineRecords[0]).fuelFlow + sim.Record(EngineRecords[1]).fuelFlow) / 3600.0 * 4.0 * kDt;
        rig.model.Step(kDt);
    }
    const double burnt = fuel.GetFuelBurnt() - burnt0;
    EXPECT_GT(burnt, 20.0); // two idling engines for two minutes
    EXPECT_NEAR(fob0 - rig.model.GetFuelOnBoard(), burnt, 1e-6);
    EXPECT_NEAR(burnt, flowIntegral, 0.02 * flowIntegral);
    EXPECT_NE(sim.Record(EngineRecords[0]).running, 0);
    // The flight management reads the fuel on board from the fuel unit on
    // its bus as the total fuel quantity.
    EXPECT_NEAR(sim.Record(FmsInputs).TotalFuelQuantity, rig.model.GetFuelOnBoard(), 5.0);
}

TEST(FuelAndFlapsInTrainer, TrainerLeverMovesTheFlapsAtTheirRates)
{
    AircraftRig rig;
    SimBlock& sim = *rig.sim;
    rig.Run(1.0);
    EXPECT_DOUBLE_EQ(sim.Get(FlightControlPositions[2]), 0.0);
    sim.Set(FlapLever[4], uint8_t{1}); // FULL
    rig.Run(10.0);
    // Flaps 0.8 and slats 1.3 deg/s from their stowed -1 deg.
    EXPECT_NEAR(sim.Get(FlightControlPositions[2]), 7.0, 0.1);
    EXPECT_NEAR(sim.Get(FlightControlPositions[0]), 12.0, 0.15);
    rig.Run(60.0);
    EXPECT_NEAR(sim.Get(FlightControlPositions[2]), 40.0, 0.2);
    EXPECT_NEAR(sim.Get(FlightControlPositions[0]), 27.0, 0.2);
}

} // namespace
