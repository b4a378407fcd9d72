// The take-off automation with no window: from the gate at EGLL on a plan to
// LFPG, started as the Take Off button starts it, it lines the aircraft up,
// and the aircraft lifts off and climbs out in SRS.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "common/DepartureRunway.h"
#include "common/SampleNavData.h"
#include "fmgc/DualFmc.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "platform/Clock.h"
#include "platform/Toolkit.h"
#include "simdata/AutoflightFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/EngineFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"
#include "simdata/SystemFields.h"
#include "simulation/SimManager.h"
#include "simulation/Simulation.h"
#include "simulation/TakeOffAutomation.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// The EGLL gate: the airport's reference point and elevation (metres).
constexpr double kEgllLatitude = 51.4775;
constexpr double kEgllLongitude = -0.461389;
constexpr double kEgllElevation = 25.0;

std::string Fma(const FmaCell& cell)
{
    std::string text(cell.text, strnlen(cell.text, sizeof cell.text));
    text.erase(text.find_last_not_of(' ') + 1);
    text.erase(0, text.find_first_not_of(' '));
    return text;
}

struct HeadlessTakeOff : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    Simulation simulation;

    void SetUp() override
    {
        plat::SetSleepEnabled(false); // the air data computers pause while they start
        sim->Clear();
        SetSampleNavData(*sim);
        AirportManager airports;
        ASSERT_TRUE(airports.ReadDataBase((std::string(KESTRO_DATA_DIR) + "/NavData/PSSAPT.dat").c_str()));
        // As the trainer's start-up sets the block: the aircraft and engine
        // types, standard air, the start switches and the parking brake.
        sim->Set(AircraftType, 10);
        sim->Set(EngineType, 4);
        sim->Set(TimeAcceleration, 1.0);
        sim->Set(SeaLevelPressure, 101325.0);
        sim->Set(SeaLevelTemperature, 286.15);
        for (uint32_t i : {0u, 1u, 5u, 6u})
            sim->Set(StartSwitchBytes[i], uint8_t{1});
        sim->Set(OptInitEng, uint8_t{1});
        sim->Set(ParkingBrake, uint8_t{1});
        ASSERT_TRUE(simulation.Start(sim.get()));
        // At the gate, the engines started and the inertial references aligned.
        SimManager& manager = *simulation.GetSimManager();
        manager.SetState(RS_REQUESTED);
        manager.SetValue(3, kEgllLatitude);
        manager.SetValue(4, kEgllLongitude);
        manager.SetValue(1, kEgllElevation + A320AircraftModel::GetHeightOnGear());
        manager.SetValue(15, kEgllElevation);
        for (SimField<uint8_t> start :
             {EngineStart1, EngineStart2, EngineStartSwitch1, EngineStartSwitch2, EngineStartSwitch3})
            sim->Set(start, uint8_t{1});
        manager.RequestEngineStart();
        manager.RequestAdiruAlign();
        simulation.GetTakeOffAutomation().InitialisePilot();
        Run(30.0);
    }
    void TearDown() override { plat::SetSleepEnabled(true); }

    void Run(double seconds)
    {
        for (int k = static_cast<int>(seconds / kDt + 0.5); k > 0; --k)
            simulation.GetExecutive().Step(kDt);
    }
};

TEST_F(HeadlessTakeOff, FromTheGateAtEgllTheAircraftLiftsOffAndClimbsInSrs)
{
    ASSERT_NEAR(sim->Get(Latitude), kEgllLatitude, 1e-3);
    ASSERT_NE(sim->Get(OnGroundLeft), 0);
    ASSERT_GT(sim->Get(Engine1N1), 15.0) << "the engines run";
    // The plan, the take-off speeds, the FCU altitude and the flight directors,
    // as the pilot sets them on the MCDU, the FCU and the EFIS panel.
    CDualFmc& fmc = *simulation.GetAircraftModel().GetDualFmc();
    fmc.GetActiveRoute().AddOriginWayPoint("EGLL");
    fmc.GetActiveRoute().AddDestinationWayPoint("LFPG");
    SetDepartureRunway(fmc.GetActiveRoute(), kEgll09l);
    FmcSharedData& d = fmc.GetActiveData();
    d.V1 = 140;
    d.Vr = 145;
    d.V2 = 150;
    d.V1Entered = d.VrEntered = d.V2Entered = true;
    sim->Record(FcuPanelOutputA320).altitudeHundredsOfFeet = 150; // FL150
    for (uint32_t side = 0; side < 2; ++side)
        sim->Record(EfisPanelOutputA320[side]).buttonPressed[5] = 1;
    Run(2.0);
    ASSERT_NEAR(sim->Get(FmV2), 150 * kMetresPerSecondPerKnot, 0.01);
    ASSERT_EQ(sim->Get(FdOn[0]), 1);

    TakeOffAutomation& automation = simulation.GetTakeOffAutomation();
    EXPECT_FALSE(automation.IsActive()) << "a headless automation stands still until started";
    automation.Start();
    const double runway = sim->Get(TerrainElevation);
    double liftOff = -1.0, time = 0.0, maxHeight = 0.0;
    std::string verticalMode;
    for (int k = 0; k < 180 * 60 && maxHeight < 1500.0; ++k) {
        simulation.GetExecutive().Step(kDt);
        time += kDt;
        const double height = (sim->Get(Altitude) - runway) / kMetresPerFoot;
        if (liftOff < 0.0 && sim->Get(OnGroundLeft) == 0 && sim->Get(OnGroundRight) == 0 && height > 50.0)
            liftOff = time;
        if (liftOff >= 0.0 && verticalMode.empty())
            verticalMode = Fma(sim->Record(FmaColumn2Captain));
        maxHeight = std::max(maxHeight, height);
    }
    EXPECT_EQ(automation.GetState(), TakeOffAutomation::kRolling);
    ASSERT_GT(liftOff, 0.0) << "the aircraft lifts off";
    EXPECT_LT(liftOff, 90.0) << "within a normal take-off roll";
    EXPECT_GE(maxHeight, 1500.0) << "and climbs away";
    EXPECT_EQ(verticalMode, "SRS");
    EXPECT_EQ(Fma(sim->Record(FmaColumn2Captain)), "SRS");
    EXPECT_GT(-sim->Get(VerticalVelocity), 0.0) << "climbing";
    EXPECT_EQ(sim->Get(GearLeverUp), 1);
    // Lined up at the start of the plan's departure runway: near it still.
    EXPECT_NEAR(sim->Get(Latitude), kEgll09l.latitude, 0.2);
    EXPECT_FALSE(plat::HasToolkit());
}

// Started without a departure, it says so to no one and holds the aircraft
// at the gate, standing by from then on.
TEST_F(HeadlessTakeOff, WithoutAPlanItStaysHoldingAtTheGate)
{
    TakeOffAutomation& automation = simulation.GetTakeOffAutomation();
    automation.Start();
    Run(1.0);
    EXPECT_EQ(automation.GetState(), TakeOffAutomation::kHoldingOnGround);
    EXPECT_TRUE(automation.IsActive());
    EXPECT_DOUBLE_EQ(sim->Get(WheelBrakeDemand), 1.0);
    EXPECT_NEAR(sim->Get(Latitude), kEgllLatitude, 1e-3);
}

} // namespace
