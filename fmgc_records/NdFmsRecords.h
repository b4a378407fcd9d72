// The records that the flight management computer writes for the navigation displays: one waypoint record and the whole
// area.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// One waypoint as the navigation display draws it. The route reaches the
// display one record per frame (the trickle) and the TO waypoint has one of
// its own. Texts are fixed-width and not always terminated.
struct NdWaypointRecord {
    uint16_t id;
    uint16_t slot; // place in the display's route list, 0..249
    char name[10];
    uint8_t spare14[2];
    float latitude; // degrees
    float longitude;
    float symbolLatitude; // where the symbol, label and constraints go (without offset)
    float symbolLongitude;
    uint8_t joined; // offset waypoint: a dashed line joins consecutive ones
    uint8_t spare33[3];
    uint16_t bearing;  // TO record: course to the TO waypoint, degrees
    uint16_t distance; // route records: metres (low 16 bits); TO record: tenths of NM
    uint8_t trueBearing;
    char timeText[7];     // "#" first when not shown
    char altitudeText[8]; // marker character first
    char speedText[8];
    float turnRadius;    // metres
    float turnEntry[2];  // longitude, latitude
    float turnCentre[2]; // longitude, latitude
    float turnExit[2];   // longitude, latitude
    uint8_t turnRight;   // right turn; for step waypoints the step flag
    uint8_t spare93[3];
    int32_t type; // waypoint type of the flight plan
    uint8_t spare100[4];
    uint8_t typeData[64]; // by type: runway ends, hold turns, the SID/STAR flag

    // Runway waypoints: longitude and latitude of the threshold (0) and the runway end (1).
    double RunwayValue(int i) const
    {
        double v = 0.0;
        std::memcpy(&v, typeData + 8 * i, sizeof v);
        return v;
    }
    // Hold waypoints: float i of the hold drawing block (from byte 104 of the record).
    float HoldValue(int i) const
    {
        float v = 0.0F;
        std::memcpy(&v, typeData + 4 * i, sizeof v);
        return v;
    }
};
static_assert(sizeof(NdWaypointRecord) == 168);
static_assert(offsetof(NdWaypointRecord, slot) == 2 && offsetof(NdWaypointRecord, name) == 4 &&
              offsetof(NdWaypointRecord, latitude) == 16 && offsetof(NdWaypointRecord, symbolLatitude) == 24 &&
              offsetof(NdWaypointRecord, joined) == 32 && offsetof(NdWaypointRecord, bearing) == 36 &&
              offsetof(NdWaypointRecord, distance) == 38 && offsetof(NdWaypointRecord, trueBearing) == 40 &&
              offsetof(NdWaypointRecord, timeText) == 41 && offsetof(NdWaypointRecord, altitudeText) == 48 &&
              offsetof(NdWaypointRecord, speedText) == 56 && offsetof(NdWaypointRecord, turnRadius) == 64 &&
              offsetof(NdWaypointRecord, turnEntry) == 68 && offsetof(NdWaypointRecord, turnCentre) == 76 &&
              offsetof(NdWaypointRecord, turnExit) == 84 && offsetof(NdWaypointRecord, turnRight) == 92 &&
              offsetof(NdWaypointRecord, type) == 96 && offsetof(NdWaypointRecord, typeData) == 104);

// The area the flight management computer writes for both navigation displays.
struct NdFmsData {
    uint8_t spare0[8];
    NdWaypointRecord toWaypoint;
    int32_t recordStamp; // change counter when the trickle record was written
    uint8_t spare180[4];
    NdWaypointRecord record; // the trickle record of this frame
    double reserved1Value;
    uint8_t reserved1Flag; // also: top-of-descent arrow white instead of magenta
    uint8_t spare361[15];
    double reserved2Value;
    uint8_t reserved2Flag;
    uint8_t spare385[3];
    float profileLatitude; // climb or descent marker; 91 when none
    float profileLongitude;
    int32_t profileKind;   // 0 level-off, 1 descent, other none
    uint8_t message[48];   // code first, payload from byte 8
    int16_t waypointCount; // trickle positions in use: active + secondary
    int16_t planCentreId[2];
    uint8_t spare454[2];
    float crossTrack;     // metres, positive right
    int32_t approachKind; // 1 ILS, 2 VOR, 3 RNAV
    uint8_t spare464[4];
    float interceptPoints[4]; // ground intercept, descent intercept: longitude, latitude (181, 91 none)
    int32_t changeCounter;
    uint8_t directTo;
    uint8_t spare489;
    uint8_t secondaryShown[2];
    int32_t holdState;  // 8 no hold, 6 and 7 entry, 9 end
    float holdEntry[9]; // B, C, D, E (longitude, latitude) and the entry-turn radius
    uint8_t spare532[4];
};
static_assert(sizeof(NdFmsData) == 536);
static_assert(offsetof(NdFmsData, toWaypoint) == 8 && offsetof(NdFmsData, recordStamp) == 176 &&
              offsetof(NdFmsData, record) == 184 && offsetof(NdFmsData, reserved1Flag) == 360 &&
              offsetof(NdFmsData, reserved2Flag) == 384 && offsetof(NdFmsData, profileLatitude) == 388 &&
              offsetof(NdFmsData, profileKind) == 396 && offsetof(NdFmsData, message) == 400 &&
              offsetof(NdFmsData, waypointCount) == 448 && offsetof(NdFmsData, planCentreId) == 450 &&
              offsetof(NdFmsData, crossTrack) == 456 && offsetof(NdFmsData, approachKind) == 460 &&
              offsetof(NdFmsData, interceptPoints) == 468 && offsetof(NdFmsData, changeCounter) == 484 &&
              offsetof(NdFmsData, directTo) == 488 && offsetof(NdFmsData, secondaryShown) == 490 &&
              offsetof(NdFmsData, holdState) == 492 && offsetof(NdFmsData, holdEntry) == 496);
