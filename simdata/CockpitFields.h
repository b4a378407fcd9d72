// Fields of the shared simulation block that the drawn glareshield panels own:
// the FCU and EFIS control panel records, where autoflight, the radios and the
// navigation display meet the panels. Two sets exist, one per aircraft fit
// group (fits 7..9 and fits 10..13); a run uses one of them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

// ---------------------------------------------------------------- EFIS control panel

// What the EFIS control panel writes, per side; both sides hold the same
// content after every panel turn.
struct EfisPanelOutputRecord {
    char baroText[5]; // as shown, four characters and a terminator
    uint8_t unused5[3];
    float baroReference;      // 1013.25 in STD, else inHg x 100 or hPa
    uint8_t buttonPressed[7]; // CSTR, WPT, VOR.D, NDB, ARPT, FD, LS
    uint8_t unused19;
    int32_t modeKnob;  // 0..7
    int32_t rangeKnob; // 0..7
    uint8_t switch1Adf;
    uint8_t switch1Vor;
    uint8_t switch2Adf;
    uint8_t switch2Vor;
    uint8_t inHgMode;
    uint8_t unused33[3];
};
static_assert(sizeof(EfisPanelOutputRecord) == 36);
static_assert(offsetof(EfisPanelOutputRecord, baroReference) == 8);
static_assert(offsetof(EfisPanelOutputRecord, buttonPressed) == 12);
static_assert(offsetof(EfisPanelOutputRecord, modeKnob) == 20);
static_assert(offsetof(EfisPanelOutputRecord, rangeKnob) == 24);
static_assert(offsetof(EfisPanelOutputRecord, switch1Adf) == 28);
static_assert(offsetof(EfisPanelOutputRecord, switch2Adf) == 30);
static_assert(offsetof(EfisPanelOutputRecord, inHgMode) == 32);

// What the EFIS control panel reads, per side (all bytes: it lies at odd offsets).
struct EfisPanelInputRecord {
    uint8_t unused0[2];
    uint8_t lamps[13]; // lamp of button i at 2 x i (index 0, 2, .. 12)
    uint8_t lampTest;
    uint8_t blanked;
    uint8_t unused17;
    uint8_t Lamp(int i) const { return (i >= 0 && i < 7) ? lamps[2 * i] : 0; }
};
static_assert(sizeof(EfisPanelInputRecord) == 18);
static_assert(offsetof(EfisPanelInputRecord, lamps) == 2);
static_assert(offsetof(EfisPanelInputRecord, lampTest) == 15);
static_assert(offsetof(EfisPanelInputRecord, blanked) == 16);

inline constexpr SimRecordArray<EfisPanelOutputRecord, 2> EfisPanelOutputA320{126664};
inline constexpr SimRecordArray<EfisPanelOutputRecord, 2> EfisPanelOutputFit7{74744};
inline constexpr SimRecordArray<EfisPanelInputRecord, 2> EfisPanelInputA320{126063};
inline constexpr SimRecordArray<EfisPanelInputRecord, 2> EfisPanelInputFit7{74143};

// ---------------------------------------------------------------- FCU panel

#pragma pack(push, 1)
// Written by autoflight, read by the FCU panel. The four set requests of the
// first 40 bytes are autoflight's own; the panel reads the altitude request.
struct FcuPanelInputRecord {
    uint8_t speedRequest; // 0
    uint8_t unused1[3];
    float speedValueKnotsOrMach; // 4: Mach when below 1
    uint8_t headingRequest;      // 8
    uint8_t unused9[3];
    float headingValueDegrees; // 12
    uint8_t altitudeRequest;   // 16: while set the altitude knobs follow offset 20
    uint8_t unused17[3];
    float altitudeValueFeet; // 20: 0 sets 1000 and 100 ft
    uint8_t fpaRequest;      // 24
    uint8_t unused25[3];
    float fpaValueTenthsOfDegree; // 28
    uint8_t vsRequest;            // 32
    uint8_t unused33[3];
    float vsValueFeetPerMinute; // 36
    uint8_t unused40[3];
    uint8_t locLamp;   // 43
    uint8_t apprLamp;  // 44
    uint8_t expedLamp; // 45
    uint8_t unused46;
    uint8_t managedDots[3]; // 47 speed, 48 heading, 49 altitude
    uint8_t unused50[2];
    float conversionAltitudeMetres;           // 52: where the speed and Mach windows convert
    int32_t targetSpeedKnotsOrMachX1000;      // 56
    int32_t pullSpeedKnotsOrMachX1000;        // 60
    uint32_t speedSetRequestKnotsOrMachX1000; // 64: a preselected speed to set, 0 none
    uint8_t lampTest;                         // 68
    uint8_t blanked;                          // 69
    uint8_t unused70;
    uint8_t speedDashed;    // 71: managed speed
    uint8_t navValid;       // 72: the FMGC's lateral guidance is usable
    uint8_t apAvailable[2]; // 73, 74
    uint8_t athrOn;         // 75
    uint8_t apLamps[3];     // 76 AP1, 77 AP2, 78 A/THR
    uint8_t toSpeedRequest; // 79
    uint8_t toMachRequest;  // 80
};
#pragma pack(pop)
static_assert(sizeof(FcuPanelInputRecord) == 81);
static_assert(offsetof(FcuPanelInputRecord, altitudeRequest) == 16);
static_assert(offsetof(FcuPanelInputRecord, altitudeValueFeet) == 20);
static_assert(offsetof(FcuPanelInputRecord, locLamp) == 43);
static_assert(offsetof(FcuPanelInputRecord, managedDots) == 47);
static_assert(offsetof(FcuPanelInputRecord, targetSpeedKnotsOrMachX1000) == 56);
static_assert(offsetof(FcuPanelInputRecord, pullSpeedKnotsOrMachX1000) == 60);
static_assert(offsetof(FcuPanelInputRecord, speedSetRequestKnotsOrMachX1000) == 64);
static_assert(offsetof(FcuPanelInputRecord, lampTest) == 68);
static_assert(offsetof(FcuPanelInputRecord, blanked) == 69);
static_assert(offsetof(FcuPanelInputRecord, conversionAltitudeMetres) == 52);
static_assert(offsetof(FcuPanelInputRecord, speedDashed) == 71);
static_assert(offsetof(FcuPanelInputRecord, athrOn) == 75);
static_assert(offsetof(FcuPanelInputRecord, apLamps) == 76);
static_assert(offsetof(FcuPanelInputRecord, toMachRequest) == 80);

// Written by the FCU panel, read by autoflight. Bytes the panel does not
// write keep their values.
struct FcuPanelOutputRecord {
    uint8_t locPressed;     // 0
    uint8_t apprPressed;    // 1
    uint8_t ap1Pressed;     // 2
    uint8_t ap2Pressed;     // 3
    uint8_t athrPressed;    // 4
    uint8_t spdMachPressed; // 5
    uint8_t trkFpaPressed;  // 6
    uint8_t unused7[2];
    uint8_t button8Pressed; // 9
    uint8_t expedPressed;   // 10
    uint8_t altitudeEvent;  // 11: 2 pulled, 1 pushed, 0 none
    uint8_t headingEvent;   // 12: 2 pulled, 1 pushed, 4 turned, 0 none
    uint8_t vsEvent;        // 13
    uint8_t speedEvent;     // 14
    uint8_t unused15;
    uint16_t speedKnotsOrMachX1000;     // 16
    uint16_t headingDegrees;            // 18
    uint16_t altitudeHundredsOfFeet;    // 20
    int16_t vsFeetPerMinuteOrFpaTenths; // 22: the FPA in tenths of a degree
    uint8_t trkFpaMode;                 // 24
    uint8_t unused25[7];
    char spdText[6];         // 32
    char hdgText[6];         // 38
    char altText[6];         // 44
    char vsText[6];          // 50
    uint8_t managedDots[3];  // 56..58
    uint8_t machMode;        // 59
    uint8_t altitude100Mode; // 60
    uint8_t unused61[3];
};
static_assert(sizeof(FcuPanelOutputRecord) == 64);
static_assert(offsetof(FcuPanelOutputRecord, button8Pressed) == 9);
static_assert(offsetof(FcuPanelOutputRecord, speedEvent) == 14);
static_assert(offsetof(FcuPanelOutputRecord, speedKnotsOrMachX1000) == 16);
static_assert(offsetof(FcuPanelOutputRecord, vsFeetPerMinuteOrFpaTenths) == 22);
static_assert(offsetof(FcuPanelOutputRecord, trkFpaMode) == 24);
static_assert(offsetof(FcuPanelOutputRecord, spdText) == 32);
static_assert(offsetof(FcuPanelOutputRecord, vsText) == 50);
static_assert(offsetof(FcuPanelOutputRecord, managedDots) == 56);
static_assert(offsetof(FcuPanelOutputRecord, altitude100Mode) == 60);

inline constexpr SimRecord<FcuPanelInputRecord> FcuPanelInputA320{126148};
inline constexpr SimRecord<FcuPanelInputRecord> FcuPanelInputFit7{74228};
inline constexpr SimRecord<FcuPanelOutputRecord> FcuPanelOutputA320{126600};
inline constexpr SimRecord<FcuPanelOutputRecord> FcuPanelOutputFit7{74680};

inline constexpr SimFieldInfo kCockpitSimFields[] = {
    SIM_FIELD_INFO(EfisPanelOutputA320),
    SIM_FIELD_INFO(EfisPanelOutputFit7),
    // The autopilot lights the FD and LS buttons, the ND computer the others.
    SIM_FIELD_INFO(EfisPanelInputA320).WrittenBy("autoflight/ display_computers/"),
    SIM_FIELD_INFO(EfisPanelInputFit7).WrittenBy("autoflight/ display_computers/"),
    // The autopilot's displays and requests; the panel only reads them.
    SIM_FIELD_INFO(FcuPanelInputA320).WrittenBy("autoflight/"),
    SIM_FIELD_INFO(FcuPanelInputFit7).WrittenBy("autoflight/"),
    SIM_FIELD_INFO(FcuPanelOutputA320),
    SIM_FIELD_INFO(FcuPanelOutputFit7),
};
