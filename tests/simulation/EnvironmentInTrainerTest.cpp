// The trainer with the real environment and air data system, headless: a ground reposition to EGLL brings the terrain
// to the airport's elevation and the air data computers' valid data onto bus 1.
#include <gtest/gtest.h>

#include <memory>

#include "common/SampleNavData.h"
#include "environment/Atmosphere.h"
#include "environment/Terrain.h"
#include "foundation/ArincBus.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/AirportManager.h"
#include "platform/Clock.h"
#include "simdata/FlightModelFields.h"
#include "simulation/SimExecutive.h"
#include "simulation/SimManager.h"
#include "simulation/Simulation.h"

namespace {

constexpr double kEgllLatitude = 51.4775;
constexpr double kEgllLongitude = -0.461389;
constexpr double kEgllElevation = 83.0 * kMetresPerFoot; // m

TEST(EnvironmentInTrainer, GroundRepositionToEgll)
{
    plat::SetSleepEnabled(false);
    AirportManager::ResetForTests();
    AirportManager airports;
    ASSERT_TRUE(airports.ReadDataBase(KESTRO_FIXTURES_DIR "/environment/airports.dat"));

    auto sim = std::make_unique<SimBlock>();
    sim->Clear();
    sim->Set(IterationRate, 30);
    sim->Set(HandshakeStarted, uint8_t{1});
    sim->Set(HandshakeInitialised, uint8_t{1});
    SetSampleNavData(*sim);
    Simulation simulation;
    ASSERT_TRUE(simulation.Start(sim.get()));
    SimExecutive& executive = simulation.GetExecutive();
    SimManager& manager = *simulation.GetSimManager();

    // What the ADIRS and the real-time atmosphere publish once they exist:
    // the units powered and valid, the ADR push-buttons on, and the air at
    // rest at the airport's elevation.
    ZelkP0001_02_ArincBus bus(1, ZelkP0001_02_ArincBus::TableOf(sim.get(), 1));
    CAtmosphere atmosphere(0);
    auto systemsStandIn = [&] {
        for (uint32_t i = 0; i < 3; ++i) {
            sim->Set(AdiruPowered[i], uint8_t{1});
            sim->Set(AdrPushButtonA320[i], uint8_t{1});
            bus.SetLriStatus(1, 4 + static_cast<int>(i));
        }
        sim->Record(ElectricalBuses12[6]).powered = 1;
        // Until the landing gear holds the aircraft on the ground, the
        // position freeze keeps it at the airport while the terrain settles.
        sim->Set(PositionFreeze, uint8_t{1});
        sim->Set(StandbyBaroA320, int32_t{1013});
        for (uint32_t side = 0; side < 2; ++side)
            sim->Set(EfisBaroA320[side], 1013.25f);
    };

    for (int frame = 0; frame < 100; ++frame)
        executive.Frame();
    EXPECT_DOUBLE_EQ(sim->Get(TerrainElevation), CTerrain::kStartHeight);

    RepositionRecord egll;
    egll.latitude = kEgllLatitude;
    egll.longitude = kEgllLongitude;
    egll.heading = 270.0;
    egll.altitude = kEgllElevation;
    manager.RepositionOnGround(egll);
    // The ground height of the new place comes with the reposition, as the
    // trainer's reposition gives it, so the aircraft is not put below the
    // ground the terrain still holds from the old place.
    SimSetValueEntry& groundHeight = sim->Record(SetValueEntries[13]);
    groundHeight.value = kEgllElevation;
    groundHeight.flag = 1;
    // A scan of the airports, the settling time, then the 25 s lag: 16 time
    // constants of it at two steps a frame.
    for (int frame = 0; frame < (401 + 3001 + 60 * 400) / 2; ++frame) {
        systemsStandIn();
        executive.Frame();
    }
    const CTerrain* terrain = executive.GetEnvironment().GetTerrain();
    ASSERT_TRUE(terrain->HasSeenReposition());
    EXPECT_NEAR(sim->Get(TerrainElevation), kEgllElevation / 1.00032, 0.01);
    EXPECT_EQ(sim->GetText(NearestAirportIdent), "EGLL");
    // The grid's variation where the aircraft stands (it may roll a little on
    // the stand-in gear), smoothed.
    EXPECT_NEAR(sim->Get(MagneticVariation), MagneticVariationAt(sim->Get(Latitude), sim->Get(Longitude)), 0.01);
    EXPECT_LT(sim->Get(MagneticVariation), 0.0);

    // A reader of bus 1: altitude, airspeed and temperature of the real
    // atmosphere, all valid; with the standard setting the baro-corrected
    // altitude is the pressure altitude.
    double pressureAltitude = 0.0, baroAltitude = 0.0, value = 0.0;
    ASSERT_TRUE(bus.GetSignalValue(41, &pressureAltitude, ARINC_DOUBLE));
    ASSERT_TRUE(bus.GetSignalValue(40, &baroAltitude, ARINC_DOUBLE));
    EXPECT_NEAR(baroAltitude, pressureAltitude, 0.01);
    ASSERT_TRUE(bus.GetSignalValue(44, &value, ARINC_DOUBLE));
    EXPECT_GE(value, 0.0);
    ASSERT_TRUE(bus.GetSignalValue(45, &value, ARINC_DOUBLE));
    for (int lri = 1; lri <= 3; ++lri)
        EXPECT_EQ(bus.GetLriStatus(lri), 1) << lri;

    AirportManager::ResetForTests();
    plat::SetSleepEnabled(true);
}

} // namespace
