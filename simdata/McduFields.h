// Fields of the shared simulation block that the MCDU owns: each side's key record and screen record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

// The key record of one MCDU side: written by the panel (or the trainer's
// keyboard), read once per update by the side's page manager.
struct McduInputRecord {
    uint8_t ClrWithEntry; // CLR removed a scratchpad character
    uint8_t ClrRequest;   // CLR on an empty scratchpad
    uint8_t MessageTaken; // the panel took the message over: the page manager empties it
    uint8_t Reserved3;
    int32_t LineKey; // held key: 1..6 L1..L6, 7..12 R1..R6, 13..16 slew keys
    int32_t PageKey; // held function key: 1 DIR .. 11 DATA
    char Scratchpad[25];
    uint8_t Reserved37[51]; // a folder text for the FLT PLAN SAVE page at 37
};
static_assert(sizeof(McduInputRecord) == 88);
static_assert(offsetof(McduInputRecord, ClrRequest) == 1);
static_assert(offsetof(McduInputRecord, MessageTaken) == 2);
static_assert(offsetof(McduInputRecord, LineKey) == 4);
static_assert(offsetof(McduInputRecord, PageKey) == 8);
static_assert(offsetof(McduInputRecord, Scratchpad) == 12);
static_assert(offsetof(McduInputRecord, Reserved37) == 37);

// One character cell of the screen: the character and its attribute
// (0x01 title, 0x02 large print, 0x1C colour code).
struct McduCell {
    char Char;
    uint8_t Attribute;
};
static_assert(sizeof(McduCell) == 2);

inline constexpr uint8_t kMcduTitleBit = 0x01;
inline constexpr uint8_t kMcduLargeBit = 0x02;
inline constexpr uint8_t kMcduColourBits = 0x1C;

// A label or data line: 24 cells, a terminating NUL and a spare byte.
struct McduLine {
    McduCell Cells[24];
    char Terminator;
    uint8_t Spare;
};
static_assert(sizeof(McduLine) == 50);

// The screen of one MCDU side as the pages write it.
struct McduScreenRecord {
    uint8_t Reserved0[8];
    int32_t LeftLamps;  // 0 none, 1 upper, 2 lower, 3 both
    int32_t RightLamps; // the same for the right pair
    McduCell Title[25]; // cells 0..23 shown; the character of cell 24 is the NUL
    McduLine DataLines[6];
    uint8_t Reserved366[2];
    uint8_t ScrollArrows;
    uint8_t DisplayOn;
    uint8_t SideBusy;
    char MessageText[25]; // "@" first: the panel clears its scratchpad
    int32_t MessageColour;
    McduLine LabelLines[6];
};
static_assert(sizeof(McduScreenRecord) == 700);
static_assert(offsetof(McduScreenRecord, LeftLamps) == 8);
static_assert(offsetof(McduScreenRecord, RightLamps) == 12);
static_assert(offsetof(McduScreenRecord, Title) == 16);
static_assert(offsetof(McduScreenRecord, DataLines) == 66);
static_assert(offsetof(McduScreenRecord, ScrollArrows) == 368);
static_assert(offsetof(McduScreenRecord, DisplayOn) == 369);
static_assert(offsetof(McduScreenRecord, SideBusy) == 370);
static_assert(offsetof(McduScreenRecord, MessageText) == 371);
static_assert(offsetof(McduScreenRecord, MessageColour) == 396);
static_assert(offsetof(McduScreenRecord, LabelLines) == 400);

// Key records of the aircraft types 10 to 13, and of the types 7 to 9.
inline constexpr SimRecordArray<McduInputRecord, 2> McduInputRecords{127012};
inline constexpr SimRecordArray<McduInputRecord, 2> McduInputRecordsFit7{75112};
// The screens the pages write, and the copy the A320 panel draws.
inline constexpr SimRecordArray<McduScreenRecord, 2> McduScreenRecords{70968};
inline constexpr SimRecordArray<McduScreenRecord, 2> McduScreenCopies{122856};
// A frequency-only ILS tuning of the RADIO NAV page, which the radio management hands to the receivers.
inline constexpr SimField<double> McduIlsFrequencyRequest{72904}; // MHz
inline constexpr SimField<uint8_t> McduIlsFrequencyRequested{72912};

inline constexpr SimFieldInfo kMcduSimFields[] = {
    SIM_FIELD_INFO(McduInputRecords),        SIM_FIELD_INFO(McduInputRecordsFit7),
    SIM_FIELD_INFO(McduScreenRecords),       SIM_FIELD_INFO(McduScreenCopies),
    SIM_FIELD_INFO(McduIlsFrequencyRequest), SIM_FIELD_INFO(McduIlsFrequencyRequested),
};
