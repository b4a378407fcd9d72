// Fields of the shared simulation block that the trainer owns beyond those
// the foundation declares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"

// Offsets inside the simulation control record (SimBlock 2072).
namespace ControlRecord {
inline constexpr uint32_t kBase = 2072;
inline constexpr int kQuickEngineStart = 0;
inline constexpr int kQuickAdiruAlign = 1;
inline constexpr int kQuickFuel = 2;
inline constexpr int kFcuRedraw = 3;
inline constexpr int kResetByte = 9;
inline constexpr int kRepositionKind = 16;
inline constexpr int kGroundReposition = 25;
inline constexpr int kTotalFreeze = 57;
inline constexpr int kFlag2448 = 376;
inline constexpr int kFlag2449 = 377;
inline constexpr int kFlag2450 = 378;
inline constexpr int kFlag2451 = 379;
inline constexpr int kGroundService = 380;    // SimBlock 2452
inline constexpr int kScenarioLoading = 381;  // SimBlock 2453
inline constexpr int kScenarioOnGround = 382; // SimBlock 2454
inline constexpr int kEnvironmentSetValues = 392;
} // namespace ControlRecord

// Reset table: 41 entries of a participation byte and a 16-bit acknowledge word.
struct ResetTableEntry {
    uint8_t participates;
    uint8_t unused;
    uint16_t acknowledge;
};
static_assert(sizeof(ResetTableEntry) == 4);
inline constexpr int kResetTableEntries = 41;
inline constexpr SimRecordArray<ResetTableEntry, kResetTableEntries> ResetTable{3562};

inline constexpr SimField<uint8_t> GroundServiceByte{2452};
inline constexpr SimField<uint8_t> ScenarioLoadingByte{2453};
inline constexpr SimField<uint8_t> ScenarioOnGroundByte{2454};

// Start-up message area read by other programs.
inline constexpr SimField<int32_t> StartupMessageCount{103564};
inline constexpr SimText<50> StartupMessageSource{103568};
inline constexpr SimText<512> StartupMessageText{103618};

inline constexpr SimField<double> SurfaceWindSpeed{75368};
inline constexpr SimField<double> SurfaceWindDirection{75376};
inline constexpr SimField<double> WeatherFactor{75384};
inline constexpr SimField<double> WindDirection{75424};
inline constexpr SimField<double> WindSpeed{75432};

// The MCDU key record of one side for the aircraft types 10 to 13: keys and
// scratchpad as the MCDU panel hands them to the page manager.
struct McduInputRecord {
    uint8_t clrWithEntry; // CLR removed a scratchpad character
    uint8_t clrRequest;   // CLR on an empty scratchpad
    uint8_t messageTaken;
    uint8_t reserved3;
    int32_t lineKey;
    int32_t pageKey;
    char scratchpad[25];
    uint8_t reserved37[51];
};
static_assert(sizeof(McduInputRecord) == 88);
static_assert(offsetof(McduInputRecord, lineKey) == 4);
static_assert(offsetof(McduInputRecord, pageKey) == 8);
static_assert(offsetof(McduInputRecord, scratchpad) == 12);
static_assert(offsetof(McduInputRecord, reserved37) == 37);
inline constexpr SimRecordArray<McduInputRecord, 2> McduInputRecords{127012};

// Gathered by the block layout test. The start-up message fields name members
// of the foundation's start-up message record, so they lie inside it.
inline constexpr SimFieldInfo kTrainerSimFields[] = {
    SIM_FIELD_INFO(ResetTable),
    SIM_INNER_FIELD_INFO(GroundServiceByte),
    SIM_INNER_FIELD_INFO(ScenarioLoadingByte),
    SIM_INNER_FIELD_INFO(ScenarioOnGroundByte),
    SIM_INNER_FIELD_INFO(StartupMessageCount),
    SIM_INNER_FIELD_INFO(StartupMessageSource),
    SIM_INNER_FIELD_INFO(StartupMessageText),
    SIM_FIELD_INFO(SurfaceWindSpeed),
    SIM_FIELD_INFO(SurfaceWindDirection),
    SIM_FIELD_INFO(WeatherFactor),
    SIM_FIELD_INFO(WindDirection),
    SIM_FIELD_INFO(WindSpeed),
    SIM_FIELD_INFO(McduInputRecords),
};
