// The weather: sea-level targets by place and time, the standard day, the instructor's weather, and the wind near the
// ground.
#include "environment/Weather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "foundation/SimFields.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"

namespace {

// The host clock the tests give: day 15, 10:30:00.
bool FixedHostClock(std::tm* utc)
{
    *utc = std::tm{};
    utc->tm_mday = 15;
    utc->tm_hour = 10;
    utc->tm_min = 30;
    utc->tm_sec = 0;
    return true;
}

bool FailingHostClock(std::tm*)
{
    return false;
}

// 2011-07-14 14:00:00 as calendar seconds.
constexpr int32_t kJuly14At1400 = 1310652000;

struct WeatherFixture : ::testing::Test {
    std::unique_ptr<SimBlock> sim = std::make_unique<SimBlock>();
    std::unique_ptr<Weather> weather;

    void SetUp() override
    {
        sim->Clear();
        sim->Set(LocalTime, kJuly14At1400);
        weather = std::make_unique<Weather>(sim.get());
        weather->SetHostClock(&FixedHostClock);
    }
    void Run(int updates)
    {
        for (int i = 0; i < updates; ++i)
            weather->Update();
    }
    void SetWeather(double pressure, double temperature, double upperDirection, double upperSpeed,
                    double surfaceDirection, double surfaceSpeed)
    {
        const double values[] = {pressure, temperature, upperDirection, upperSpeed, surfaceDirection, surfaceSpeed};
        for (uint32_t i = 0; i < 6; ++i)
            sim->Set(EnvironmentSetValues[i], values[i]);
        sim->Set(WeatherSetRequest, uint8_t{1});
        weather->Update();
        sim->Set(WeatherSetRequest, uint8_t{0});
    }
};

TEST_F(WeatherFixture, WorkedExampleOfTheTemperatureTarget)
{
    sim->Set(Latitude, 45.0);
    sim->Set(Longitude, 0.0);
    weather->Update();
    // 20.5 degC at 45 degrees, times the longitude factor at 0 (1.0001), plus
    // (15 - 30) / 6, no hour correction at 14:00 and +2 in July.
    EXPECT_NEAR(weather->GetTemperatureTarget(), 20.5 * 1.0001 - 2.5 + 0.0 + 2.0 + 273.15, 1e-9);
    // The first update also sets the variation level.
    EXPECT_DOUBLE_EQ(sim->Get(WeatherFactor), 0.5);
}

TEST_F(WeatherFixture, PressureFactorOfLatitudeWithSign)
{
    const double clockSum = (10 + 30 + 15 + 0) * 10.0;
    struct Case {
        double latitude, factor;
    };
    for (Case c : {Case{-40.0, 1.0028}, Case{0.0, 1.0028}, Case{40.0, 0.9885}, Case{45.0, (0.9885 + 0.9857) / 2}}) {
        sim->Set(Latitude, c.latitude);
        weather->Update();
        EXPECT_NEAR(weather->GetPressureTarget(), clockSum + c.factor * 101325.0, 1e-6) << c.latitude;
    }
}

TEST_F(WeatherFixture, WithoutAHostClockTheFixedValuesAreTaken)
{
    weather->SetHostClock(&FailingHostClock);
    sim->Set(Latitude, 0.0);
    sim->Set(Longitude, -45.0);
    sim->Set(LocalTime, int32_t{43200}); // 1970-01-01 12:00: hour 0, January
    weather->Update();
    const double day = 23.3425466, minute = 15.4525345;
    EXPECT_NEAR(weather->GetTemperatureTarget(), 38.0 * 1.0 + (day - minute) / 6.0 + 0.0 - 1.0 + 273.15, 1e-9);
    EXPECT_NEAR(weather->GetPressureTarget(), (10.3542345 + minute + day + 7.3425466) * 10.0 + 1.0028 * 101325.0, 1e-6);
}

TEST_F(WeatherFixture, StandardDayConverges)
{
    sim->Set(Latitude, 70.0);
    Run(2000); // away from the standard values
    ASSERT_GT(std::fabs(sim->Get(SeaLevelTemperature) - 288.15), 1.0);
    weather->SetStandardDay();
    Run(30000);
    EXPECT_NEAR(sim->Get(SeaLevelTemperature), 288.15, 0.01);
    EXPECT_NEAR(sim->Get(SeaLevelPressure), 101325.0, 0.5);
}

TEST_F(WeatherFixture, SetWeatherIsLimited)
{
    Run(1000);
    SetWeather(110000.0, 400.0, 360.0, 10.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(sim->Get(SeaLevelPressure), 103000.0);
    EXPECT_DOUBLE_EQ(sim->Get(SeaLevelTemperature), 330.0);
    // The filters nearly stand still after a set.
    EXPECT_DOUBLE_EQ(weather->GetFilterStep(), 5e-6);
    weather->Update();
    EXPECT_NEAR(sim->Get(SeaLevelPressure), 103000.0, 0.01);
    SetWeather(90000.0, 250.0, 0.0, 0.0, 0.0, 0.0);
    EXPECT_DOUBLE_EQ(sim->Get(SeaLevelPressure), 97000.0);
}

// Well above the terrain the set direction aloft is what blows, limited to 359.
TEST_F(WeatherFixture, SetDirectionAloftIsLimited)
{
    sim->Set(HeightAboveTerrain, 2000.0);
    Run(30000);
    SetWeather(101325.0, 288.15, 360.0, 10.0, 90.0, 0.0);
    weather->Update();
    EXPECT_NEAR(sim->Get(WindDirection), 359.0, 0.01);
}

// On the ground the surface wind takes over, scaled by the ground speed up to
// 20 m/s; the published wind ramps in after the set.
TEST_F(WeatherFixture, SurfaceWindByGroundSpeed)
{
    sim->Set(Longitude, 0.0);
    sim->Set(Latitude, 45.0);
    Run(1000); // the ramp at its full value
    SetWeather(101325.0, 288.15, 0.0, 0.0, 90.0, 20.0);
    struct Case {
        double groundSpeed, speed;
    };
    for (Case c : {Case{0.0, 0.0}, Case{10.0, 10.0}, Case{20.0, 20.0}, Case{40.0, 20.0}}) {
        sim->Set(GroundSpeed, c.groundSpeed);
        Run(1001);
        EXPECT_NEAR(sim->Get(WindSpeed), c.speed, 1e-9) << c.groundSpeed;
        EXPECT_NEAR(sim->Get(WindEast), c.speed, 1e-6);
        EXPECT_NEAR(sim->Get(WindNorth), 0.0, 1e-6);
        EXPECT_DOUBLE_EQ(sim->Get(SurfaceWindSpeed), 20.0);
        EXPECT_DOUBLE_EQ(sim->Get(SurfaceWindDirection), 90.0);
    }
}

// Halfway between the wind aloft and the surface wind (1000 m above the
// terrain) the direction lies between them the short way round: 350 and 010
// meet at north.
TEST_F(WeatherFixture, DirectionsBlendAcrossNorthTheShortWay)
{
    struct Case {
        double aloft, surface, blended;
    };
    for (Case c :
         {Case{350.0, 10.0, 0.0}, Case{10.0, 350.0, 0.0}, Case{80.0, 100.0, 90.0}, Case{200.0, 260.0, 230.0}}) {
        SCOPED_TRACE(testing::Message() << c.aloft << " " << c.surface);
        SetUp();
        sim->Set(HeightAboveTerrain, 1000.0);
        Run(30000); // the height filter at 1000 m: half surface, half aloft
        // The set direction aloft presets its filter, which then stands nearly still.
        SetWeather(101325.0, 288.15, c.aloft, 10.0, c.surface, 10.0);
        weather->Update();
        EXPECT_NEAR(std::remainder(sim->Get(WindDirection) - c.blended, 360.0), 0.0, 0.01);
    }
}

} // namespace
