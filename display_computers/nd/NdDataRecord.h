// The layout of one side's navigation-display data record, as the display system writes it and the ND screen reads it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "simdata/DisplayFields.h"

// Mode codes of the record.
enum NdModeCode : int32_t {
    kNdModeVor = 1,
    kNdModeIls = 2,
    kNdModeArc = 3,
    kNdModeNav = 4,
    kNdModePlan = 5,
    kNdModeEngine = 32,
};

// Source kinds of a bearing block.
enum NdNavaidKind : int32_t { kNavaidVor = 1, kNavaidNone = 4 };

// A bearing needle's navaid as the ND shows it.
struct NdNavaidRecord {
    uint8_t toFlag;
    uint8_t inRange;
    char magnetic[2];
    char ident[5];
    uint8_t spare9;
    uint16_t dme;   // hundredths of NM
    int32_t source; // 0 ADF, 1 VOR, 4 none
    float bearing;
    float frequency;
    int32_t stationIndex;
    int16_t fmsWord;
    uint8_t spare30[2];
};
static_assert(sizeof(NdNavaidRecord) == 32);

// Invalid words hold 0 when the value is valid.
struct NdDataRecord {
    uint8_t header[8];
    int32_t mode; // NdModeCode
    uint8_t validData;
    uint8_t screensOn;
    uint8_t spare14[2];
    float terrainAltitude;
    float terrainVerticalSpeed;
    float terrainRefElevation;
    float terrainSpeed;
    uint8_t terrainInvalid;
    uint8_t terrainFlags[3]; // 33 test, 34 warning, 35 caution
    uint8_t spare36;
    uint8_t terrOnNd;
    uint8_t modeChanged;
    uint8_t terrainOptionA;
    uint8_t terrainOptionB;
    uint8_t spare41[3];
    int32_t terrainOptionWord;
    uint8_t noseGearDownLocked;
    uint8_t spare49[11];
    float displayedHeading; // true when referenced to true north, the map's up direction
    int32_t displayedHeadingInvalid;
    float heading;
    int32_t headingInvalid;
    float groundSpeed; // m/s
    int32_t groundSpeedInvalid;
    float tas; // m/s
    int32_t tasStatus;
    float selectedHeading;
    int32_t selectedHeadingHidden;
    float track;
    int32_t trackInvalid;
    float ilsCourse;
    int32_t ilsCourseInvalid;
    float windSpeed;     // kt
    float windDirection; // degrees
    char copiedText[8];  // clock: hours and minutes in the first four characters
    uint8_t trueRef;
    uint8_t offsideFmControl;
    uint8_t navAccuracyDowngrade;
    uint8_t gpsPrimaryLost;
    uint8_t aboveTransition;
    uint8_t spare137[5];
    uint8_t positionValid;
    uint8_t spare143;
    uint8_t tcasHeader[16]; // +4 (148) TA ONLY, +6 (150) TCAS shown
    int32_t tcasTargetIndex;
    uint8_t tcasTarget[48];
    uint8_t spare212[4];
    // From 216 the layout of the ARC, NAV rose and PLAN modes.
    NdNavaidRecord navaid[2];
    double latitude;
    double longitude;
    int16_t rangeNm;
    uint8_t showWaypoints;   // 298 WPT
    uint8_t showAirports;    // 299 ARPT
    uint8_t showVorDme;      // 300 VOR.D
    uint8_t showNdb;         // 301 NDB
    uint8_t showConstraints; // 302 CSTR
    uint8_t spare303[9];
    uint8_t lateralNavMode;
    uint8_t vnavMode;
    uint8_t speedManaged;
    uint8_t tail315[488 - 315];
};
static_assert(sizeof(NdDataRecord) == sizeof(NdOutputRecord));
static_assert(offsetof(NdDataRecord, mode) == 8 && offsetof(NdDataRecord, validData) == 12 &&
              offsetof(NdDataRecord, terrainAltitude) == 16 && offsetof(NdDataRecord, terrainInvalid) == 32 &&
              offsetof(NdDataRecord, terrOnNd) == 37 && offsetof(NdDataRecord, modeChanged) == 38 &&
              offsetof(NdDataRecord, terrainOptionWord) == 44 && offsetof(NdDataRecord, noseGearDownLocked) == 48 &&
              offsetof(NdDataRecord, displayedHeading) == 60 && offsetof(NdDataRecord, heading) == 68 &&
              offsetof(NdDataRecord, groundSpeed) == 76 && offsetof(NdDataRecord, tas) == 84 &&
              offsetof(NdDataRecord, selectedHeading) == 92 && offsetof(NdDataRecord, track) == 100 &&
              offsetof(NdDataRecord, ilsCourse) == 108 && offsetof(NdDataRecord, windSpeed) == 116 &&
              offsetof(NdDataRecord, copiedText) == 124 && offsetof(NdDataRecord, trueRef) == 132 &&
              offsetof(NdDataRecord, aboveTransition) == 136 && offsetof(NdDataRecord, positionValid) == 142 &&
              offsetof(NdDataRecord, tcasHeader) == 144 && offsetof(NdDataRecord, tcasTargetIndex) == 160 &&
              offsetof(NdDataRecord, navaid) == 216 && offsetof(NdDataRecord, latitude) == 280 &&
              offsetof(NdDataRecord, rangeNm) == 296 && offsetof(NdDataRecord, showWaypoints) == 298 &&
              offsetof(NdDataRecord, showConstraints) == 302 && offsetof(NdDataRecord, lateralNavMode) == 312);

// The tail of the ROSE ILS mode, from byte 216.
struct NdIlsTail {
    int16_t rangeNm;
    uint8_t spare2[2];
    float latitude;
    float longitude;
    uint8_t spare12[4];
    double localiser;  // dots
    double glideSlope; // dots
    float frequency;   // MHz
    char ident[7];
    uint8_t spare43;
    float course;
    uint8_t spare48[16];
    uint8_t valid;
    uint8_t showBar;         // the localiser received
    uint8_t glideSlopeValid; // the glide slope received
    uint8_t spare67;
    NdNavaidRecord source[2];
};
static_assert(offsetof(NdIlsTail, localiser) == 232 - 216 && offsetof(NdIlsTail, frequency) == 248 - 216 &&
              offsetof(NdIlsTail, ident) == 252 - 216 && offsetof(NdIlsTail, course) == 260 - 216 &&
              offsetof(NdIlsTail, valid) == 280 - 216 && offsetof(NdIlsTail, source) == 284 - 216 &&
              216 + sizeof(NdIlsTail) <= 488);

// The tail of the ROSE VOR mode, from byte 216.
struct NdVorTail {
    int16_t rangeNm;
    uint8_t spare2[2];
    float latitude;
    float longitude;
    uint8_t to; // clear: FROM
    uint8_t showBar;
    uint8_t spare14[2];
    float frequency; // MHz
    char ident[7];
    uint8_t spare27;
    float course;
    float deviation; // degrees
    NdNavaidRecord source[2];
};
static_assert(offsetof(NdVorTail, to) == 228 - 216 && offsetof(NdVorTail, frequency) == 232 - 216 &&
              offsetof(NdVorTail, ident) == 236 - 216 && offsetof(NdVorTail, course) == 244 - 216 &&
              offsetof(NdVorTail, deviation) == 248 - 216 && offsetof(NdVorTail, source) == 252 - 216 &&
              216 + sizeof(NdVorTail) <= 488);

inline NdIlsTail& IlsTail(NdDataRecord& r)
{
    return *reinterpret_cast<NdIlsTail*>(reinterpret_cast<uint8_t*>(&r) + 216);
}
inline const NdIlsTail& IlsTail(const NdDataRecord& r)
{
    return *reinterpret_cast<const NdIlsTail*>(reinterpret_cast<const uint8_t*>(&r) + 216);
}
inline NdVorTail& VorTail(NdDataRecord& r)
{
    return *reinterpret_cast<NdVorTail*>(reinterpret_cast<uint8_t*>(&r) + 216);
}
inline const NdVorTail& VorTail(const NdDataRecord& r)
{
    return *reinterpret_cast<const NdVorTail*>(reinterpret_cast<const uint8_t*>(&r) + 216);
}

inline NdDataRecord& NdData(NdOutputRecord& r)
{
    return *reinterpret_cast<NdDataRecord*>(r.Bytes());
}
