// Fields of the shared simulation block that the flight controls read.
#pragma once

#include "foundation/SimFields.h"

// Green, blue and yellow hydraulic pressure; a system is available above 100.
inline constexpr SimArray<double, 3, 24> HydraulicPressures{117776};
inline constexpr int kElecBusFac2Side = 3;
inline constexpr int kElecBusFac1Side = 6;

// Every field above, for the layout check.
inline constexpr SimFieldInfo kFlightControlsSimFields[] = {
    SIM_ALIAS_FIELD_INFO(HydraulicPressures, TakeoffPrepDoubles),
};
