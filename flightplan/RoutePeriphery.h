// What one plan keeps of a pending NEW DEST, its alternate section and ENABLE ALTN, and the equi-time point.
#pragma once

#include <cstdint>

#include "navdb/NavFcns.h"

// A NEW DEST entry waiting for INSERT or ERASE, as the lateral revision fills it.
struct NewDestinationEntry {
    int32_t AirportIndex = -1;
    char Ident[5] = {};
    bool Inserted = false; // taken by the phase requests
    bool Pending = false;
    int32_t Slot = -1;     // the new airport's slot after the entry's discontinuity
    int32_t Distance = -1; // NM along the plan INSERT makes, when entered
    double Latitude = 0.0;
    double Longitude = 0.0;
    int32_t DiscontinuityId = -1;
    double Elevation = 0.0; // m
};

// The temporary part of a diversion waiting for INSERT or ERASE (NEW DEST's
// or ENABLE ALTN's), put in after the revised waypoint: the copies of the
// alternate route, the new destination's temporary copy and the
// discontinuity behind it, before the part of the plan INSERT drops.
struct DiversionPieces {
    static constexpr int kMaxCopies = 49;
    int AirportId = -1;
    int SeparatorId = -1;
    int CopyIds[kMaxCopies] = {};
    int Copies = 0;
};

// The alternate distance total and the ENABLE ALTN state.
struct AlternatePlanState {
    static constexpr int kMaxIds = 50;
    double Total = 0.0; // m, summed during one pass
    double Metres = 0.0;
    double Kilometres = 0.0;
    double NauticalMiles = 0.0;
    int RevisedSlot = -1;
    int TempAirportSlot = -1;
    int TempAirportId = -1;
    int DiscontinuityId = -1; // behind the temporary copies
    double FuelTonnes = 0.0;  // alternate fuel of the last pass
    int TimeSeconds = 0;      // alternate time of the last pass
    bool FuelRequest = false; // the end marker was passed: alternate fuel wanted
};

// One reference of the equi-time point.
struct EtpReferenceRecord {
    bool Set = false;
    char Ident[10] = {};
    double Longitude = 0.0;
    double Latitude = 0.0;
    double DistanceFromPpos = -1.0; // m
    double CourseFromPpos = -1.0;   // degrees
    int32_t Eta = 0;                // s
    int32_t TimeToGo = 0;
    int32_t Slot = -1;
    int32_t WaypointId = -1;
    bool Passed = false;
    double DistanceFromEtp = 0.0;
    double CourseFromEtp = 0.0;
    int32_t TimeFromEtp = 0;
};

struct EtpRecord {
    EtpReferenceRecord Ref[2];
    int32_t Time = 0; // s
    double Span = 0.0;
    int32_t WaypointId = -1;
    bool Exists = false;
    double Longitude = 0.0;
    double Latitude = 0.0;
    double DistanceFromPpos = 0.0;
    double CourseFromPpos = 0.0;
    int32_t TimeOver = 0;
    double DistanceToNext = 0.0;
    char NextName[10] = {};
    bool AirportReference = false;
};
