// The weather of the day: sea-level temperature and pressure by place and time, the wind aloft and at the surface.
#pragma once

#include <ctime>
#include <memory>

#include "foundation/EngineeringFilter.h"
#include "foundation/SimBlock.h"
#include "foundation/Table.h"

class Weather {
public:
    // Reads the host computer's clock as broken-down universal time; false
    // when it cannot be read.
    using HostUtcClock = bool (*)(std::tm* utc);
    static bool ReadHostUtc(std::tm* utc);

    explicit Weather(SimBlock* sim);
    ~Weather();
    Weather(const Weather&) = delete;
    Weather& operator=(const Weather&) = delete;

    // One weather step; the filters advance by their own step.
    void Update();
    void SetStandardDay() { m_standardDay = true; }
    // The block's variation level, limited to 0..1.
    void SetVariationLevel(double level);
    // The clock read once, at the first update (tests give their own).
    void SetHostClock(HostUtcClock clock) { m_hostClock = clock; }

    double GetTemperatureTarget() const { return m_temperatureTarget; } // K
    double GetPressureTarget() const { return m_pressureTarget; }       // Pa
    double GetFilterStep() const { return m_filterStep; }               // s

private:
    void SeaLevel();
    void Wind();
    void Publish();
    void ApplySetWeather();

    SimBlock* m_sim;
    HostUtcClock m_hostClock = &ReadHostUtc;

    double m_windSpeed = 0.0;     // m/s
    double m_windDirection = 0.0; // degrees
    double m_surfaceBlend = 0.0;  // 1 near the ground, 0 from 1500 m up
    double m_heldDirection = 0.0;
    double m_ramp = 0.0; // brings the wind back in after a weather change
    double m_upperSpeed = 0.0;
    double m_filteredDirection = 0.0;
    double m_filterStep = 0.01; // s
    bool m_standardDay = false;
    bool m_directionHeld = false;

    double m_temperatureTarget = 0.0;
    double m_pressureTarget = 0.0;
    double m_temperature = 288.15;
    double m_pressure = 101325.0;

    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_altitude = 0.0;

    double m_setSurfaceSpeed = 0.0;     // m/s, 0..50
    double m_setSurfaceDirection = 0.0; // degrees
    double m_surfaceSpeed = 0.0;        // at the current ground speed
    double m_surfaceDirection = 0.0;

    // The host clock, read once.
    bool m_clockRead = false;
    double m_hour = 0.0;
    double m_minute = 0.0;
    double m_day = 0.0;
    double m_second = 0.0;

    EngineeringFilter m_temperatureFilter;
    EngineeringFilter m_pressureFilter;
    EngineeringFilter m_directionFilter;
    EngineeringFilter m_heightFilter;

    std::unique_ptr<Table> m_latitudePressureFactor;
    std::unique_ptr<Table> m_latitudeTemperature;
    std::unique_ptr<Table> m_longitudeTemperatureFactor;
    std::unique_ptr<Table> m_longitudeWindDirection;
};
