// Fields of the shared simulation block that the aircraft systems own: for
// now the cockpit's parking-brake input that the landing gear reads.
#pragma once

#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

inline constexpr SimField<uint8_t> ParkingBrake{74882}; // set: parking brake on

inline constexpr SimFieldInfo kSystemsSimFields[] = {
    SIM_FIELD_INFO(ParkingBrake),
};
