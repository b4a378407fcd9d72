// The lateral-revision records of a plan: the offset block, the AIRWAYS rows, FIX INFO and its display records.
#pragma once

#include <cstdint>

// The lateral offset beside the active flag and text of the shared record.
struct FmcOffsetBlock {
    bool PreviouslyActive;
    bool Pending;
    char SavedText[5];
    double PendingValue;  // m, left positive
    bool CheckOverride;   // accept an offset whatever the distance to the TO waypoint
    bool CancelCondition; // the active offset ends: its path is flown out or the approach has begun
};

// One VIA/TO row of the AIRWAYS page.
struct FmcAirwayRow {
    bool ViaEntered;
    char Via[40];
    bool ToEntered;
    char To[39];
};
static_assert(sizeof(FmcAirwayRow) == 81, "airway row layout");
constexpr int kFmcAirwayRows = 5;

// Request states of the FIX INFO background searches.
enum FixInfoState : int32_t {
    kFixInfoRequested = 1,
    kFixInfoComputing = 2,
    kFixInfoFound = 3,
    kFixInfoNoneFound = 4,
    kFixInfoIdle = 5,
};

// The predicted crossing of one radial (or of the abeam line) with the plan.
struct FixInfoLine {
    double Radial;      // degrees true, radial lines only
    int32_t Time;       // s
    double Distance;    // m
    double Altitude;    // m
    double LegDistance; // m from the leg-start waypoint; set by the search
    int32_t LegStartId; // unique id; set by the search
    int32_t InsertedId; // unique id of the inserted point
    bool Valid;
    int32_t Phase; // of the leg-start waypoint
};

struct FixInfoPosition {
    double Longitude;
    double Latitude;
    double Spare;
};

// One FIX INFO sub-page: the reference fix, its radials and the searches' results.
struct FixInfoRecord {
    int32_t DatabaseIndex; // -1000 an airport
    bool RefFixValid;
    bool RefFixChanged;
    char RefFix[25];
    double FixLatitude;
    double FixLongitude;
    int32_t AbeamState;
    int32_t RadialStates[3];
    int32_t TrueRadials[3];
    int32_t EnteredRadials[3];
    double AbeamLongitude;
    double AbeamLatitude; // -99 none
    FixInfoPosition RadialPositions[3];
    FixInfoLine AbeamLine;
    FixInfoLine RadialLines[3];
};

// What the navigation display draws of a reference fix or of one of its radials.
struct FixDisplayRecord {
    uint8_t Kind; // fix records: 1 or 2, the sub-page
    uint8_t Active;
    uint8_t PointType; // 8 an airport
    char Ident[10];
    float FixLongitude;
    float FixLatitude;
    int16_t InsertedIds[4]; // abeam, radials 1 to 3
    float EndLongitude;     // radial records: 100 km along the radial
    float EndLatitude;
    int32_t Radial; // as entered
};
constexpr int kFixDisplayRecords = 24;

struct FmcLatRevData {
    FmcOffsetBlock Offset;
    FmcAirwayRow AirwayRows[kFmcAirwayRows];
    FixInfoRecord FixInfo[2];
    FixDisplayRecord FixDisplay[kFixDisplayRecords];
};
