// Fields of the shared simulation block that the flight model and environment
// own: the air-data area and the motion state the equations of motion publish.
#pragma once

#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

// The air-data area (15 doubles from 30096) of the real-time atmosphere.
inline constexpr SimField<double> StaticAirTemperature{30144}; // K; 288.13 at take-off preparation

// The motion summary record (400 bytes from 30376).
inline constexpr SimField<double> NorthSpeed{30464}; // m/s
inline constexpr SimField<double> EastSpeed{30472};  // m/s

inline constexpr SimField<double> GroundSpeed{30768}; // m/s, from the north and east speeds

// The state the equations of motion publish after each step.
inline constexpr SimField<double> EomGroundSpeed{31120};  // m/s
inline constexpr SimField<double> FlightPathAngle{31184}; // rad

inline constexpr SimFieldInfo kFlightModelSimFields[] = {
    SIM_FIELD_INFO(StaticAirTemperature), SIM_FIELD_INFO(NorthSpeed),     SIM_FIELD_INFO(EastSpeed),
    SIM_FIELD_INFO(GroundSpeed),          SIM_FIELD_INFO(EomGroundSpeed), SIM_FIELD_INFO(FlightPathAngle),
};
