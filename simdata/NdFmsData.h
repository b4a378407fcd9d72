// The records the flight management computer writes for the navigation display: the route trickle area and its waypoint
// record.
#pragma once

#include <cstddef>
#include <cstdint>

// One waypoint as the navigation display files it in its route table. The
// same record carries the TO waypoint, where the course and distance words
// hold the bearing (whole degrees) and the distance (tenths of a nautical
// mile) and byte 40 the true-reference flag.
struct NdWaypointRecord {
    uint16_t Id;    // unique id, narrowed to 16 bits
    uint16_t Index; // trickle index: active slot, or active count + secondary slot
    char Name[10];
    uint8_t Pad0[2];
    float Latitude;
    float Longitude;
    float OrigLatitude; // without the lateral offset
    float OrigLongitude;
    uint8_t Offset; // 0 for the secondary plan
    uint8_t Pad1[3];
    uint16_t Course;             // whole degrees; the TO bearing in the TO block
    uint16_t CumulativeDistance; // whole metres, low 16 bits; the TO distance in tenths of a NM in the TO block
    uint8_t TrueReference;       // TO block only
    char EtaText[7];
    char AltitudeText[8];
    char SpeedText[8];
    float TurnRadius;     // m
    float CurvePoints[6]; // A, B, C: longitude then latitude
    uint8_t TurnFlag;     // or the step flag of a step waypoint
    uint8_t Pad2[3];
    int32_t Type; // waypoint type, or 35..40 for the secondary plan
    uint8_t Pad3[4];
    uint8_t TypeData[64]; // hold drawing record or runway doubles, by type
};
static_assert(sizeof(NdWaypointRecord) == 168, "ND waypoint record is 168 bytes");
static_assert(offsetof(NdWaypointRecord, Latitude) == 16, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, Offset) == 32, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, Course) == 36, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, TrueReference) == 40, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, EtaText) == 41, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, AltitudeText) == 48, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, SpeedText) == 56, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, TurnRadius) == 64, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, CurvePoints) == 68, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, TurnFlag) == 92, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, Type) == 96, "ND waypoint record layout");
static_assert(offsetof(NdWaypointRecord, TypeData) == 104, "ND waypoint record layout");

// Profile symbol kinds.
constexpr int32_t kNdLevelOffSymbol = 0;
constexpr int32_t kNdDescentSymbol = 1;
constexpr int32_t kNdNoSymbol = 2;
// Positions the display draws nothing at.
constexpr float kNdNoLatitude = 91.0f;
constexpr float kNdNoLongitude = 181.0f;

// The 536-byte area the navigation display copies whole every frame. The
// flight plan arrives one record at a time (the trickle); the display starts
// a fresh table when the change counter moves.
struct NdFmsData {
    uint8_t Reserved0[8];
    NdWaypointRecord ToWaypoint; // TO waypoint block
    int32_t RecordStamp;         // change counter when the record was written
    uint8_t Reserved1[4];
    NdWaypointRecord Record; // the trickle record of this frame
    float Reserved1Values[2];
    uint8_t Reserved1Flag; // always 0
    uint8_t Reserved2[15];
    float Reserved2Values[2];
    uint8_t Reserved2Flag; // always 0
    uint8_t Reserved3[3];
    float ProfileSymbolLatitude;  // 91 when none
    float ProfileSymbolLongitude; // 181 when none
    int32_t ProfileSymbolKind;    // kNdLevelOffSymbol, kNdDescentSymbol or kNdNoSymbol
    uint8_t FixInfoRecord[48];    // first byte: the record's number
    int16_t WaypointCount;        // active + secondary waypoints
    uint16_t LeftPageWaypoint;    // unique id at the top of the left F-PLN page
    uint16_t RightPageWaypoint;
    uint8_t Reserved4[2];
    float ToLateralDistance;        // m
    float ApproachDeviation;        // m, in the approach phase
    uint8_t ApproachDeviationValid; // the final-approach end point was found
    uint8_t Reserved5[3];
    float GroundInterceptLongitude; // 181 when none
    float GroundInterceptLatitude;  // 91 when none
    float DescentInterceptLongitude;
    float DescentInterceptLatitude;
    int32_t ChangeCounter;  // moves when the display must start a new table
    uint8_t DirectToUpdate; // set by DIR TO and the repositions, cleared here after a delay
    uint8_t Reserved6;
    uint8_t LeftSecPage; // the left MCDU shows a SEC page
    uint8_t RightSecPage;
    int32_t HoldState;        // hold guidance state; 8 when not in a hold
    float HoldEntryPoints[9]; // A, B, C, D (longitude, latitude), entry turn radius
    uint8_t Reserved7[4];
};
static_assert(sizeof(NdFmsData) == 536, "ND exchange area is 536 bytes");
static_assert(offsetof(NdFmsData, ToWaypoint) == 8, "ND exchange layout");
static_assert(offsetof(NdFmsData, RecordStamp) == 176, "ND exchange layout");
static_assert(offsetof(NdFmsData, Record) == 184, "ND exchange layout");
static_assert(offsetof(NdFmsData, Reserved1Flag) == 360, "ND exchange layout");
static_assert(offsetof(NdFmsData, Reserved2Values) == 376, "ND exchange layout");
static_assert(offsetof(NdFmsData, Reserved2Flag) == 384, "ND exchange layout");
static_assert(offsetof(NdFmsData, ProfileSymbolLatitude) == 388, "ND exchange layout");
static_assert(offsetof(NdFmsData, FixInfoRecord) == 400, "ND exchange layout");
static_assert(offsetof(NdFmsData, WaypointCount) == 448, "ND exchange layout");
static_assert(offsetof(NdFmsData, ToLateralDistance) == 456, "ND exchange layout");
static_assert(offsetof(NdFmsData, ApproachDeviation) == 460, "ND exchange layout");
static_assert(offsetof(NdFmsData, GroundInterceptLongitude) == 468, "ND exchange layout");
static_assert(offsetof(NdFmsData, ChangeCounter) == 484, "ND exchange layout");
static_assert(offsetof(NdFmsData, DirectToUpdate) == 488, "ND exchange layout");
static_assert(offsetof(NdFmsData, LeftSecPage) == 490, "ND exchange layout");
static_assert(offsetof(NdFmsData, HoldState) == 492, "ND exchange layout");
static_assert(offsetof(NdFmsData, HoldEntryPoints) == 496, "ND exchange layout");
