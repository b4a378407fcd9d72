// The required time of arrival of one flight plan, kept in its shared data and copied whole into its performance
// manager.
#pragma once

#include <cstddef>
#include <cstdint>

// Times are seconds on the computer's UTC clock; the record keeps 32-bit fields.
struct RtaRecord {
    uint8_t WaypointSet;
    uint8_t TimeSet;
    uint8_t EttSet;
    int32_t Time;       // the RTA
    int32_t Reserved;   // cleared with the record
    int32_t Ett;        // estimated take-off time; the predictions start from it
    int32_t Eta;        // of the RTA waypoint, refreshed while the page is shown
    int32_t WaypointId; // unique id, -1 none
    char Text[10];      // "%c%02d:%02d:%02d"
    char EttText[10];
    char WaypointName[10];
    int32_t Kind; // 2 at, 3 at or before, 4 at or after
};
static_assert(sizeof(RtaRecord) == 60, "RTA record is 60 bytes");
static_assert(offsetof(RtaRecord, Time) == 4 && offsetof(RtaRecord, WaypointId) == 20);
static_assert(offsetof(RtaRecord, Text) == 24 && offsetof(RtaRecord, Kind) == 56);
