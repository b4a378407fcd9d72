/*
 * Checks the atmosphere that runs inside the simulation: it reads sea-level conditions, altitude
 * and true airspeed from the shared block and writes air data and indicated airspeed back. Changes
 * of sea-level pressure pass through a filter that advances on every eleventh Step, so the tests
 * count calls rather than time.
 */
#include "environment/RealTimeAtmosphere.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"

namespace {

struct AtmosphereFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<RealTimeAtmosphere> atmosphere;

    void SetUp() override
    {
        // The block must be filled before construction, because the constructor already publishes
        // air data from it.
        sim->Clear();
        sim->Set(SeaLevelPressure, 101325.0);
        sim->Set(SeaLevelTemperature, 288.15);
        atmosphere = std::make_unique<RealTimeAtmosphere>(sim.get());
    }
    // Reads the static pressure at the aircraft, which equals the sea-level value only while the
    // altitude is zero.
    double PressureAtSeaLevel() const { return sim->Record(AirData).StaticPressure; }
};

TEST_F(AtmosphereFixture, PublishesTheModelTableEntryAndAirData)
{
    EXPECT_EQ(std::string(sim->Record(ModelTable[1]).name), "RealTimeAtmosphere");
    EXPECT_NEAR(PressureAtSeaLevel(), 101325.0, 1e-6);
    sim->Set(Altitude, 3048.0);
    sim->Set(TrueAirspeed, 128.6);
    atmosphere->Step(0.0);
    EXPECT_NEAR(sim->Record(AirData).TrueAirspeed, 128.6, 1e-9);
    EXPECT_NEAR(sim->Record(AirData).StaticPressure, 69681.7, 5.0);
    // Air is thinner at 3048 m, so the indicated speed falls below the true one.
    EXPECT_LT(sim->Get(IndicatedAirspeed), 128.6);
}

// A step of the sea-level pressure moves the air slowly: 100 filter steps
// (1100 calls) cover 63 % of it.
TEST_F(AtmosphereFixture, SeaLevelPressureStepCoversSixtyThreePercentInOneTimeConstant)
{
    sim->Set(SeaLevelPressure, 99325.0);
    for (int i = 0; i < 1100; ++i)
        atmosphere->Step(0.0);
    const double covered = (101325.0 - PressureAtSeaLevel()) / 2000.0;
    EXPECT_NEAR(covered, 1.0 - std::pow(0.99, 100), 1e-6);
    EXPECT_NEAR(covered, 0.63, 0.01);
}

// A reposition skips the gradual filter, but still waits for the eleventh call.
TEST_F(AtmosphereFixture, ResetTakesTheBlockValuesAtTheNextFilterStepWithinLimits)
{
    sim->Set(SeaLevelPressure, 90000.0);
    sim->Set(RepositionFlag, uint8_t{1});
    for (int i = 0; i < 10; ++i)
        atmosphere->Step(0.0);
    EXPECT_NEAR(PressureAtSeaLevel(), 101325.0, 1e-6); // not yet
    atmosphere->Step(0.0);
    EXPECT_NEAR(PressureAtSeaLevel(), 95000.0, 1e-6); // 90000 taken as 95000
}

} // namespace
