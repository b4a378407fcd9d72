/*
 * Works out sea-level temperature and pressure and a wind blended from an upper and a surface
 * part, and writes them to the simulation block. Each update runs the sea-level step, the wind
 * step and the publishing in that order, since the wind uses the day and second that the first
 * sea-level step stores. The lag filters share one step length, so changing it slows or speeds
 * them together. A request to set the weather is handled last: it presets filters to the requested
 * values, and later updates drift from there back to the model.
 */
#include "environment/Weather.h"

#include <cmath>

#include "foundation/NumericHelpers.h"
#include "foundation/SimFields.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/FlightModelFields.h"
#include "simdata/SimulationFields.h"

namespace {

// Breakpoints pair with the values below by position, so a latitude added here needs an entry in
// both latitude tables.
constexpr double kLatitudes[] = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
constexpr double kLongitudes[] = {-180, -135, -90, -45, 0, 45, 90, 135, 180};
constexpr double kLatitudePressureFactor[] = {1.0028, 0.9965, 0.9955,  0.9925, 0.9885,
                                              0.9857, 0.9757, 0.98573, 1.0056, 1.006};
constexpr double kLatitudeTemperature[] = {38, 35, 32, 28, 26, 15, 5, -2, -5, -10}; // degC
constexpr double kLongitudeTemperatureFactor[] = {1.0004, 1.0002, 1.0001, 1.0, 1.0001, 1.0003, 1.101, 1.0, 1.0003};
constexpr double kLongitudeWindDirection[] = {100, 30, 45, 90, 120, 70, 90, 140, 100}; // degrees

// Corrections of the sea-level temperature (K) by the hour and the month of
// the simulated local time; the month's is larger beyond 48 degrees.
constexpr double kHourCorrection[24] = {-9, -9, -9, -10, -10, -10, -7, -7, -7, -5, -5, -5,
                                        0,  0,  0,  0,   -5,  -5,  -7, -7, -7, -7, -9, -9};
constexpr double kMonthCorrectionHigh[12] = {-8, -8, -8, -6, -6, -5, 2, 2, 2, -5, -5, -8};
constexpr double kMonthCorrectionLow[12] = {-1, -1, -1, -0.8, -0.8, -0.5, 2, 2, 2, -0.5, -0.5, -1};

template <size_t N> TableVector Vector(const double (&v)[N])
{
    return TableVector{v, static_cast<int>(N)};
}

constexpr double kMinimumPressure = 97000.0; // Pa
constexpr double kMaximumPressure = 103000.0;
constexpr double kFilterTimeConstant = 10.0; // s
constexpr double kNominalFilterStep = 0.1333;

void BuildLag(EngineeringFilter& f, double preset)
{
    f = EngineeringFilter(kFilterTimeConstant);
    f.SetTimeStep(kNominalFilterStep);
    f.FilterPreset(preset);
}

} // namespace

bool Weather::ReadHostUtc(std::tm* utc)
{
    const time_t now = time(nullptr);
    return now != static_cast<time_t>(-1) && gmtime_r(&now, utc) != nullptr;
}

Weather::Weather(SimBlock* sim) : m_sim(sim)
{
    BuildLag(m_temperatureFilter, 288.15);
    BuildLag(m_pressureFilter, 101325.0);
    BuildLag(m_directionFilter, 0.0);
    BuildLag(m_heightFilter, 0.0);
    m_latitudePressureFactor = std::make_unique<Table>(Vector(kLatitudes), Vector(kLatitudePressureFactor));
    m_latitudeTemperature = std::make_unique<Table>(Vector(kLatitudes), Vector(kLatitudeTemperature));
    m_longitudeTemperatureFactor = std::make_unique<Table>(Vector(kLongitudes), Vector(kLongitudeTemperatureFactor));
    m_longitudeWindDirection = std::make_unique<Table>(Vector(kLongitudes), Vector(kLongitudeWindDirection));
}

Weather::~Weather() = default;

// A level set before the first update is lost, because that update writes 0.5 to the same field.
void Weather::SetVariationLevel(double level)
{
    if (m_sim)
        m_sim->Set(WeatherFactor, LimitValue(0.0, level, 1.0));
}

void Weather::Update()
{
    if (!m_sim)
        return;
    m_latitude = m_sim->Get(Latitude);
    m_longitude = m_sim->Get(Longitude);
    m_altitude = m_sim->Get(StateFileAltitude);

    SeaLevel();
    m_sim->Set(SeaLevelTemperature, m_temperature);
    m_sim->Set(SeaLevelPressure, LimitValue(kMinimumPressure, m_pressure, kMaximumPressure));

    Wind();
    Publish();

    // The step regrows by 1e-7 s an update. After a set weather has cut it to 5e-6 s, the filters
    // barely move off the set values, and the full 0.01 s returns after about 99950 updates.
    m_filterStep = LimitValue(5e-6, m_filterStep + 1e-7, 0.01);
    if (m_sim->Get(WeatherSetRequest) != 0)
        ApplySetWeather();
    // From 0 the wind takes 1000 updates to return to full strength.
    m_ramp = LimitValue(0.0, m_ramp + 0.001, 1.0);
}

void Weather::SeaLevel()
{
    // The clock is read once, so its offsets to temperature, pressure and wind stay fixed for the
    // whole run; with no readable clock, fixed numbers stand in.
    if (!m_clockRead) {
        m_clockRead = true;
        std::tm utc{};
        if (m_hostClock && m_hostClock(&utc)) {
            m_hour = utc.tm_hour;
            m_minute = utc.tm_min;
            m_day = utc.tm_mday;
            m_second = utc.tm_sec;
        } else {
            m_hour = 10.3542345;
            m_minute = 15.4525345;
            m_day = 23.3425466;
            m_second = 7.3425466;
        }
        m_sim->Set(WeatherFactor, 0.5);
    }

    double hourCorrection = 0.0;
    double monthCorrection = 0.0;
    // The field already holds local time, so gmtime_r only splits it up and adds no time zone
    // shift.
    const time_t local = m_sim->Get(LocalTime);
    std::tm t{};
    if (gmtime_r(&local, &t) != nullptr && t.tm_hour >= 0 && t.tm_hour < 24 && t.tm_mon >= 0 && t.tm_mon < 12) {
        hourCorrection = kHourCorrection[t.tm_hour];
        monthCorrection = std::fabs(m_latitude) > 48.0 ? kMonthCorrectionHigh[t.tm_mon] : kMonthCorrectionLow[t.tm_mon];
    }

    if (m_standardDay) {
        m_temperatureTarget = 288.15;
        m_pressureTarget = 101325.0;
    } else {
        // The clock's day and minute shift the temperature: day 15 and minute 45 give (15 - 45) /
        // 6 = -5 degrees. The 273.15 turns the sum from Celsius into kelvin.
        m_temperatureTarget = m_latitudeTemperature->Lookup1D(std::fabs(m_latitude)) *
                                  m_longitudeTemperatureFactor->Lookup1D(m_longitude) +
                              (m_day - m_minute) / 6.0 + hourCorrection + monthCorrection + 273.15;
        // Each unit of the four clock numbers adds 10 Pa: 10:30:20 on day 15 sums to 75, so 750
        // Pa.
        m_pressureTarget =
            (m_hour + m_minute + m_day + m_second) * 10.0 + m_latitudePressureFactor->Lookup1D(m_latitude) * 101325.0;
    }
    m_temperature = m_temperatureFilter.FilterUpdate(m_temperatureTarget, m_filterStep);
    m_pressure = m_pressureFilter.FilterUpdate(m_pressureTarget, m_filterStep);
}

void Weather::Wind()
{
    // The surface wind fades with ground speed, so a parked aircraft feels none: at 10 the factor
    // is 0.5, from 20 up it is 1.
    const double factor = LimitValue(0.0, m_sim->Get(GroundSpeed) / 20.0, 1.0);
    m_surfaceSpeed = factor * m_setSurfaceSpeed;
    m_surfaceDirection = m_setSurfaceDirection;

    const double height = m_heightFilter.FilterUpdate(m_sim->Get(HeightAboveTerrain), m_filterStep);
    m_surfaceBlend = LimitValue(0.0, (1500.0 - height) / 1000.0, 1.0);

    // hl runs from 9 at the equator to 0 at the poles. At 11000 m, latitude 40 and day 15 the
    // upper wind is 20 + 15 + 5 = 40 m/s, halved by a weather factor of 0.5.
    const double hl = (90.0 - std::fabs(m_latitude)) / 10.0;
    m_upperSpeed = std::fabs(m_altitude / 11000.0 * (20.0 + m_day + hl)) * m_sim->Get(WeatherFactor);
    m_windSpeed = (1.0 - m_surfaceBlend) * m_upperSpeed + m_surfaceBlend * m_surfaceSpeed;

    double raw;
    if (m_directionHeld) {
        raw = m_heldDirection;
        m_filterStep = 0.01;
    } else {
        raw = LimitValue(0.0, m_longitudeWindDirection->Lookup1D(m_longitude) + hl + m_second - m_day, 360.0);
    }
    m_filteredDirection = m_directionFilter.FilterUpdate(raw, m_filterStep);
    // Blended the short way round: 350 and 010 meet at north, not at 180.
    const double towardsSurface = NormaliseAngle180(m_surfaceDirection - m_filteredDirection);
    m_windDirection = NormaliseAngle360(m_filteredDirection + m_surfaceBlend * towardsSurface);
}

void Weather::Publish()
{
    // The components point along the direction angle itself, so 10 m/s at 90 degrees gives about 0
    // north and 10 east.
    const double v = m_windSpeed * m_ramp;
    const double direction = m_windDirection * kRadiansPerDegree;
    m_sim->Set(WindNorth, v * std::cos(direction));
    m_sim->Set(WindEast, v * std::sin(direction));
    m_sim->Set(WindVertical, 0.0);
    m_sim->Set(WindSpeed, v);
    m_sim->Set(WindDirection, m_windDirection);
    m_sim->Set(SurfaceWindSpeed, m_setSurfaceSpeed * m_ramp);
    m_sim->Set(SurfaceWindDirection, m_surfaceDirection);
}

void Weather::ApplySetWeather()
{
    m_filterStep = 5e-6;
    m_pressure = LimitValue(kMinimumPressure, m_sim->Get(EnvironmentSetValues[0]), kMaximumPressure);
    // Without the preset the next update would carry on from the filter's old output and drop the
    // set value.
    m_pressureFilter.FilterPreset(m_pressure);
    m_sim->Set(SeaLevelPressure, m_pressure);
    m_temperature = LimitValue(0.0, m_sim->Get(EnvironmentSetValues[1]), 330.0);
    m_temperatureFilter.FilterPreset(m_temperature);
    m_sim->Set(SeaLevelTemperature, m_temperature);

    m_windDirection = LimitValue(0.0, m_sim->Get(EnvironmentSetValues[2]), 359.0);
    m_filteredDirection = m_windDirection;
    m_directionFilter.FilterPreset(m_windDirection);
    m_upperSpeed = m_ramp * LimitValue(0.0, m_sim->Get(EnvironmentSetValues[3]), 200.0);
    m_windSpeed = m_upperSpeed;

    m_setSurfaceDirection = LimitValue(0.0, m_sim->Get(EnvironmentSetValues[4]), 360.0);
    m_setSurfaceSpeed = m_ramp * LimitValue(0.0, m_sim->Get(EnvironmentSetValues[5]), 50.0);
    m_ramp = 0.0;
}
