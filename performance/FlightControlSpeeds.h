// STAND-IN: the stall and green-dot speeds the performance manager takes from the flight controls.
//
// The flight-control computers are built later, in a layer above this one;
// until then these small classes give the two computers' stall-speed tables
// and the green-dot model with the same results. When the real computers
// come, the manager takes its speeds from them through the same operations.
#pragma once

#include <memory>

#include "flightmodel/Atmosphere.h"
#include "foundation/Table.h"

// The A320 flight-control computer's 1-g stall speed.
class CElacSecStallSpeeds {
public:
    CElacSecStallSpeeds();
    ~CElacSecStallSpeeds();
    // m/s, for a high-lift angle in degrees and a weight in kg.
    double GetStallSpeed(double highLiftDeg, double weightKg);

private:
    std::unique_ptr<Table> m_stall;
};

// The wide-body flight-control computer's stall speed.
class CGenericFccStallSpeeds {
public:
    CGenericFccStallSpeeds() = default;
    ~CGenericFccStallSpeeds() = default;
    void InitAlphaSpeeds();
    void DeleteAlphaSpeedTables();
    // m/s, for a configuration angle in degrees and a weight in kg; 0 before InitAlphaSpeeds.
    double GetStallSpeed(double configuration, double weightKg);

private:
    std::unique_ptr<Table> m_stall;
};

struct GreenDotInput {
    double Weight;          // kg
    double Altitude;        // m, pressure altitude
    double Temperature;     // degrees C, static air
    double LowerSpeedBound; // m/s calibrated
    int AircraftCode;       // 13 A320 family, 9 wide body
};

// The green-dot (best lift-to-drag) speed.
class CGreenDotSpeeds {
public:
    CGreenDotSpeeds();
    // The calibrated speed, m/s.
    double Compute(const GreenDotInput& input);
    double GetTas() const { return m_tas; }
    double GetCasValue() const { return m_cas; }
    double GetMach() const { return m_mach; }

private:
    CAtmosphere m_atmosphere;
    double m_tas = 0.0;
    double m_cas = 0.0;
    double m_mach = 0.0;
};
