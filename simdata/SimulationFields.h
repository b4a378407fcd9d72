// Fields of the shared simulation block that the trainer owns beyond those
// the foundation declares.
#pragma once

#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

// Reset table: 41 entries of a participation byte and a 16-bit acknowledge word.
struct ResetTableEntry {
    uint8_t participates;
    uint8_t unused;
    uint16_t acknowledge;
};
static_assert(sizeof(ResetTableEntry) == 4);
inline constexpr int kResetTableEntries = 41;
inline constexpr SimRecordArray<ResetTableEntry, kResetTableEntries> ResetTable{3562};

// Flags of the simulation control record that the trainer sets and clears.
inline constexpr SimField<uint8_t> GroundServiceByte{2452};    // kept while the aircraft stands still
inline constexpr SimField<uint8_t> ScenarioLoadingByte{2453};  // a scenario is being loaded
inline constexpr SimField<uint8_t> ScenarioOnGroundByte{2454}; // the loaded scenario puts the aircraft on the ground
// The scenario-loading byte as the weather, the terrain and the flap control
// unit read it: the weather set request (take the instructor's weather values
// and the stored terrain height; put the flaps and slats back where the loaded
// scenario has them).
inline constexpr SimField<uint8_t> WeatherSetRequest{2453};

// Flight-management flags that move the FMGS phase of flight; 72760 to 72766
// are the flight management's phase requests.
inline constexpr SimArray<uint8_t, 2> FmPhaseDoneHold{72377}; // either set keeps the phase at DONE
inline constexpr SimField<uint8_t> FmAtCruiseLevel{72760};
inline constexpr SimField<uint8_t> FmNewCruiseAltitudeInApproach{72761};
inline constexpr SimField<uint8_t> FmNewDestinationInGoAround{72763};
inline constexpr SimField<uint8_t> FmDoneToPreflight{72764};
inline constexpr SimField<uint8_t> FmApproachSequenced{72765};
inline constexpr SimField<uint8_t> FmForceApproach{72766};
inline constexpr SimField<uint8_t> FmTopOfDescentPassed{72800};

// Cockpit switches and selectors that the take-off automation's ground hold
// puts back into their ground positions (with the flight-control computer
// push-buttons, FltCtlPushButtons).
inline constexpr SimArray<uint8_t, 3> GroundHoldSwitchesA{126271}; // after the three ADR push-buttons
inline constexpr SimArray<int32_t, 3> GroundHoldSelectors{126308};
inline constexpr SimArray<uint8_t, 8> GroundHoldSwitchesC{126420}; // the first six on, the last two off
inline constexpr SimArray<uint8_t, 7> GroundHoldSwitchesD{74841};  // 0, 1, 5 and 6 set

// Start-up message area read by other programs.
inline constexpr SimField<int32_t> StartupMessageCount{103564};
inline constexpr SimText<50> StartupMessageSource{103568};
inline constexpr SimText<512> StartupMessageText{103618};

// The display records the display manager hands to the screens behind the
// display output area (simdata/DisplayFields.h). Their layout belongs to
// displays/; each reaches up to the next one (the last up to the MCDU screen
// records at 70968).
inline constexpr SimRecord<SimOpaqueRecord<268>> DisplayRecord6{69752};
inline constexpr SimRecord<SimOpaqueRecord<276>> DisplayRecord7{70020};
inline constexpr SimRecord<SimOpaqueRecord<340>> PfdDataRecord2{70296}; // side 1's PFD, second record
inline constexpr SimRecord<SimOpaqueRecord<332>> DisplayRecord9{70636};

// Gathered by the block layout check. The start-up message fields name members
// of the foundation's start-up message record, so they lie inside it.
inline constexpr SimFieldInfo kTrainerSimFields[] = {
    SIM_FIELD_INFO(ResetTable),
    SIM_FIELD_INFO(GroundServiceByte),
    SimFieldInfo::Of("GroundHoldSwitchesA", GroundHoldSwitchesA, SimFieldRole::Inside, "AdirsPanel"),
    SimFieldInfo::Of("GroundHoldSelectors", GroundHoldSelectors, SimFieldRole::Inside, "AdirsPanel"),
    SIM_FIELD_INFO(GroundHoldSwitchesC),
    SIM_FIELD_INFO(GroundHoldSwitchesD),
    SIM_FIELD_INFO(FmPhaseDoneHold).WrittenBy(kWrittenOutside),
    SimFieldInfo::Of("FmAtCruiseLevel", FmAtCruiseLevel, SimFieldRole::Inside, "FmsPhaseRequests"),
    SimFieldInfo::Of("FmNewCruiseAltitudeInApproach", FmNewCruiseAltitudeInApproach, SimFieldRole::Inside,
                     "FmsPhaseRequests"),
    SimFieldInfo::Of("FmNewDestinationInGoAround", FmNewDestinationInGoAround, SimFieldRole::Inside,
                     "FmsPhaseRequests"),
    SimFieldInfo::Of("FmDoneToPreflight", FmDoneToPreflight, SimFieldRole::Inside, "FmsPhaseRequests"),
    SimFieldInfo::Of("FmApproachSequenced", FmApproachSequenced, SimFieldRole::Inside, "FmsPhaseRequests"),
    SimFieldInfo::Of("FmForceApproach", FmForceApproach, SimFieldRole::Inside, "FmsPhaseRequests"),
    SIM_FIELD_INFO(FmTopOfDescentPassed).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ScenarioLoadingByte),
    SIM_ALIAS_FIELD_INFO(WeatherSetRequest, ScenarioLoadingByte),
    SIM_FIELD_INFO(ScenarioOnGroundByte),
    SIM_INNER_FIELD_INFO(StartupMessageCount, StartupMessages),
    SIM_INNER_FIELD_INFO(StartupMessageSource, StartupMessages),
    SIM_INNER_FIELD_INFO(StartupMessageText, StartupMessages),
    SIM_FIELD_INFO(DisplayRecord6).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(DisplayRecord7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(PfdDataRecord2).WrittenBy("autoflight/"),
    SIM_FIELD_INFO(DisplayRecord9).WrittenBy("autoflight/"),
};
