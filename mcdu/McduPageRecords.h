// The records and codes the MCDU pages and their field collaborators share:
// screen colours and text items, entry records and types, entry limits.
#pragma once

#include <cstdint>

#include "fmgc_records/FmcSharedData.h"

class WayPointManager;
class AirportManager;
class CRunwayManager;
class CRouteManager;
class CPerformanceManager;

// Colour codes of the screen cells.
enum McduColour : uint8_t {
    kMcduGreen = 4,
    kMcduYellow = 8,
    kMcduRed = 12,
    kMcduWhite = 16,
    kMcduCyan = 20,
    kMcduAmber = 24,
    kMcduMagenta = 28,
};

// The record a page fills and hands to the text operations.
struct McduTextItem {
    char Text[25];
    uint8_t Colour;
    uint8_t Large;
    int32_t Row;    // 0..5
    int32_t Column; // 0..23
    uint8_t IsLabel;
    uint8_t Dashes; // placeholders: 0 boxes "@", else dashes "-"
};

// How a line-select key turns the scratchpad into a page field.
enum McduEntryType : int32_t {
    kEntryNone = 0,
    kEntryText = 1,
    kEntryNoConversion = 2,
    kEntryNoConversion3 = 3,
    kEntryInteger = 4,
    kEntryKnots = 5,
    kEntryDecimal = 6,
    kEntryPagePrompt = 7,
    kEntryAlwaysToTarget = 8,
    kEntryFlightLevel = 9,
    kEntryRoutePair = 10,
    kEntryIdent = 11,
    kEntrySetFlag = 12,
    kEntryFuelLoad = 13,
    kEntryWeight = 14,
    kEntryTemperature = 15,
    kEntryInteger16 = 16,
};

// Entry records the line-select keys fill. A text entry is the shared
// record's FmcTextEntry (entered = valid, flag = changed).
using McduTextEntry = FmcTextEntry;
struct McduIntegerEntry {
    bool Valid;
    bool Changed;
    int32_t Value;
};
struct McduDecimalEntry {
    bool Valid;
    bool Changed;
    double Value;
};

// The page's copy of the scratchpad; the entry parsers leave their results in the values.
struct McduScratchpadEntry {
    bool HasEntry;
    char Text[26];
    double DecimalValue;
    int32_t IntegerValue;
};

// Limits of the weight, fuel and CG entries: maximum then minimum, weights
// and fuel in tonnes of kilograms, CG in percent. One table for both sides,
// filled when the computer sets the aircraft family.
struct EntryLimitPair {
    double Max;
    double Min;
};
struct EntryLimits {
    EntryLimitPair Weight;
    EntryLimitPair FuelLoad;
    EntryLimitPair Cg;
    EntryLimitPair WeightNoSlash;
    EntryLimitPair TaxiFuel;
    EntryLimitPair ReserveFuel;
    EntryLimitPair FinalFuel;
    EntryLimitPair FuelValue;
};
enum class AircraftFamily { A320, A330, A340 };

// The altitude part of a SPD/ALT entry and what it was read into.
struct AltitudeConstraintEntry {
    const McduScratchpadEntry* Entry;
    double Altitude; // m
    bool AtOrAbove;
    bool AtOrBelow;
};

// A place/bearing/distance or place/distance entry.
struct PilotWaypointEntry {
    uint8_t Flag;
    double Bearing;  // degrees
    double Distance; // m
    char Place[10];
};

// Entry-type codes of a waypoint entry.
enum McduWaypointEntryType : int32_t {
    kWptEntryLatLong = 0,
    kWptEntryPbd = 1,
    kWptEntryName = 2,
    kWptEntryPbdPbd = 3,
    kWptEntryPd = 4,
    kWptEntryInvalid = 6,
};

// A signed HHMMSS time entry.
struct TimeEntry {
    int32_t Sign; // -1 '-', +1 '+', 0 none
    int32_t Hours;
    int32_t Minutes;
    int32_t Seconds;
    int32_t Total; // s, without the sign
};

// The flight-plan line whose SPD/ALT column is written: its row, the column
// of the altitude field and the altitude shown on the line above (m).
struct FplnLineDescription {
    int32_t Row;
    int32_t Column;
    double LineAltitude;
};

// The inserted procedures of a list kind as the flight plan reports them.
struct ActiveProcedureRecord {
    uint8_t Inserted;
    char Names[5][8];
};

// What a page is bound to by the full form of Initialise.
struct McduPageInitRecord {
    int32_t Side;
    bool Sec;
    FmcSharedData* Shared;
    WayPointManager* WayPoints;
    AirportManager* Airports;
    CRunwayManager* Runways;
    CRouteManager* Route;
    CPerformanceManager* Performance;
};
