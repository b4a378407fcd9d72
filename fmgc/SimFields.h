// Fields of the shared simulation block that the flight management owns: the
// state it publishes for autoflight, the displays and the trainer.
#pragma once

#include <cstdint>

#include "fmgc/NdFmsData.h"
#include "fmgc_records/FmsInputBlock.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

inline constexpr SimField<int32_t> FmPhaseOfFlight{72440};    // 0 to 8
inline constexpr SimField<uint16_t> FcuTargetMach{72688};     // managed Mach x 1000
inline constexpr SimField<uint16_t> FcuTargetSpeed{72692};    // managed speed, m/s; 0 when a Mach number is targeted
inline constexpr SimField<uint16_t> FcuTargetAltitude{72696}; // altitude constraint, hundreds of feet

// The aircraft state the FMS equipment model gathers for the computer, which
// copies it into both shared records every unfrozen frame.
inline constexpr SimRecord<FmsInputBlock> FmsInputs{119320};

// The navigation display's area.
inline constexpr SimRecord<NdFmsData> NdFmsArea{72960};

inline constexpr SimFieldInfo kFmgcSimFields[] = {
    SIM_FIELD_INFO(FmPhaseOfFlight),   SIM_FIELD_INFO(FcuTargetMach), SIM_FIELD_INFO(FcuTargetSpeed),
    SIM_FIELD_INFO(FcuTargetAltitude), SIM_FIELD_INFO(FmsInputs),     SIM_FIELD_INFO(NdFmsArea),
};
