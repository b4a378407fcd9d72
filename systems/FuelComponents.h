// The fuel system's components: a boost pump, a motorised valve and a tank
// with its quantity target and fuel temperature.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/EngineeringFilter.h"

class CFuelPump {
public:
    enum State { kOff = 1, kDry = 2, kPumping = 3, kHeld = 6, kStandby = 7 };
    // Status codes beyond the states.
    enum Status { kHot = 4, kFailedLatched = 5, kLowPressure = 6 };

    struct Parameters {
        double deliveryPressure = 0.35;
        double deliveryFlow = 25.0;
        double overheatLimit = 350.0; // s dry before it reads hot
        bool overheated = false;
        int state = kOff;
        int index = 0;
    };

    CFuelPump();
    void Configure(const Parameters& parameters);
    void SetSwitch(bool on, bool fuelPresent);
    void SetStandby() { m_state = kStandby; }
    void Update(double dt);

    bool HasPressure() const { return m_pressureEstablished; }
    bool IsLowPressure() const;
    void SetFailed() { m_failed = true; }
    void ClearFailed()
    {
        m_failed = false;
        m_faultLatch = false;
    }
    bool IsFailed() const { return m_failed; }
    int GetState() const { return m_state; }
    int GetStatus() const;
    // At most ten characters, for the debug lines.
    static const char* StatusText(int status);

private:
    Parameters m_parameters;
    int m_state = kOff;
    double m_heatTime = 0.0;
    double m_flow = 0.0;
    double m_pressure = 0.0;
    bool m_pressureEstablished = false;
    bool m_failed = false;
    bool m_faultLatch = false;
    bool m_switch = false;
    bool m_overheated = false;
    double m_runTime = 0.0;
};

class CFuelValve {
public:
    enum State { kClosed = 1, kOpening = 2, kOpen = 3, kClosing = 4 };

    void Configure(double travelTime, int state);
    void CommandOpen()
    {
        m_openCommand = true;
        m_closeCommand = false;
    }
    void CommandClose()
    {
        m_openCommand = false;
        m_closeCommand = true;
    }
    // Opens the valve at once, whatever its power.
    void ForceOpen();
    void Update(double dt, bool powered);
    bool IsOpen() const { return m_state == kOpen; }
    bool IsCommandedOpen() const { return m_openCommand; }
    int GetState() const { return m_state; }

private:
    double m_travelTime = 2.0; // s from closed to open
    int m_state = kClosed;
    bool m_openCommand = false;
    bool m_closeCommand = false;
    double m_position = 0.0; // s of travel from closed
};

class CFuelTank {
public:
    static constexpr double kDensity = 0.801;     // kg/l
    static constexpr double kTargetStep = 100.0;  // kg per tank step
    static constexpr double kLowQuantity = 500.0; // kg

    void Configure(double quantity, double capacity, double tankFactor);
    // Moves the quantity to the target (limited to the tank) over the next
    // target steps; burn and transfer leave the tank alone meanwhile.
    void SetTarget(double kg);
    void UpdateTarget();
    // Draws flow × dt (kg/s; negative adds fuel); returns the fuel spilled.
    double DrawFuel(double dt, double flow);
    void AddFuel(double kg);
    void UpdateTemperature(double dt, double airTemperature);

    double GetQuantity() const { return m_quantity; }
    double GetMaxQuantity() const { return m_maxQuantity; }
    double GetPercent() const { return m_maxQuantity > 0.0 ? m_quantity / m_maxQuantity * 100.0 : 0.0; }
    double GetTemperature() const { return m_temperature; }
    double GetRate() const { return m_rate; }
    double GetEmptyLimit() const { return m_emptyLimit; }
    double GetFeedLimit() const { return m_feedLimit; }
    bool IsTargetActive() const { return m_targetActive; }
    bool HasOverflowed() const { return m_overflow; }
    bool IsFull() const { return m_quantity > 0.99 * m_maxQuantity; }
    bool IsEmpty() const { return m_quantity <= m_emptyLimit; }
    bool HasFeedFuel() const { return m_quantity > m_feedLimit; }
    bool IsLow() const { return m_quantity < kLowQuantity; }

private:
    void SetQuantity(double kg);

    double m_capacity = 5000.0; // l
    double m_target = 0.0;
    bool m_targetActive = false;
    double m_emptyLimit = 0.0;
    double m_feedLimit = 0.0;
    double m_maxQuantity = 5000.0 * kDensity;
    bool m_overflow = false;
    double m_quantity = 0.0;
    double m_volume = 0.0;
    double m_temperature = 15.0; // deg C
    double m_tankFactor = 1.0;
    double m_previousQuantity = 0.0;
    double m_rate = 0.0; // kg/s
    std::unique_ptr<EngineeringFilter> m_temperatureFilter;
};
