// The aircraft state that the FMS equipment model hands to the flight management computer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/FlightPhase.h"

// The aircraft state gathered for the flight management computer. The FMS
// equipment model writes it into the simulation block every unfrozen frame;
// the computer copies it whole into both shared records. Fixed-width fields
// in natural alignment: the layout is the block's.

// One IRS as the FMS sees it (LRIs 4, 5, 6 on bus 1).
struct FmsIrsInput {
    double Latitude;        // degrees; last valid value kept
    double Longitude;       // degrees; last valid value kept
    float Heading;          // degrees; 999.9 when not valid
    float GroundSpeed;      // m/s; last valid value kept
    float Track;            // degrees; last valid value kept
    float TrackInReference; // degrees true or magnetic; 999.9 when the track is not valid
    uint8_t InNavigation;   // LRI valid and the NAV discrete set
    uint8_t LriValid;
    uint8_t TrackValid;
    uint8_t Aligning; // LRI valid and the ALIGN discrete set
    uint8_t Spare[4];
};
static_assert(sizeof(FmsIrsInput) == 40, "IRS input record layout");

struct FmsInputBlock {
    uint8_t TrueReference; // true/magnetic switch set to true
    uint8_t Fms1Powered;
    uint8_t Fms2Powered;
    uint8_t Spare0; // always 0
    uint8_t LeftMcduSupply;
    uint8_t RightMcduSupply;
    uint8_t McduDisplaySupply;
    uint8_t OnGround;             // either main gear leg on the ground
    int32_t ClockTime;            // UTC seconds of the day; 0 when the clock is not valid
    float TotalFuelQuantity;      // kg; 0 when not valid
    float FuelFlow;               // kg/h, both engines; 0 when neither is valid
    int32_t AutoTunedNavaidLeft;  // -1 none
    int32_t AutoTunedNavaidRight; // -1 none
    uint8_t Spare5[4];
    double PresentLatitude;      // degrees
    double PresentLongitude;     // degrees
    double CentreOfGravity;      // percent; 0 when not valid
    double Weight;               // kg; 0 when not valid
    int32_t PhaseOfFlight;       // FmgsPof
    float CalibratedAirspeed;    // m/s; 0 when not valid
    float Heading;               // degrees of the first IRS below 999.9; 999.9 when none
    float GroundSpeed;           // m/s; 0 when not valid
    float StandardAltitude;      // m; 0 when not valid
    float Altitude;              // m; 0 when not valid
    float WindSpeed;             // m/s; held while the aircraft turns
    float WindDirection;         // degrees; held while the aircraft turns
    float OutsideAirTemperature; // degC; 0 when not valid
    float VerticalSpeed;         // m/s; 0 when not valid
    float FlapAngle;             // degrees; -99 when not valid
    float SlatAngle;             // degrees; -99 when not valid
    float TrueAirspeed;          // m/s; 0 when not valid
    uint8_t Spare1[4];
    FmsIrsInput Irs[3];
    int16_t FcuAltitudeHundredsOfFeet;
    uint8_t Spare2[2];
    float FcuMach;
    float FcuSpeedMetresPerSecond;
    uint8_t ManagedProfile; // vertical mode 12
    uint8_t ManagedSpeed;
    uint8_t ClimbMode;   // FMA "CLB" or managed profile
    uint8_t DescentMode; // FMA "DES" or managed profile
    uint8_t Expedite;
    uint8_t DescentModeActive;
    uint8_t Spare3[2];
    int32_t VerticalMode;
    int32_t LateralMode;
    uint8_t ThrustIdle;   // either thrust lever below 1.0, or the autothrust at idle
    uint8_t OneEngineOut; // exactly one engine running
    uint8_t TuningInhibitLeft;
    uint8_t TuningInhibitRight;
    uint8_t Spare4[8];
};

// Fallbacks the equipment model writes for a source that is not valid.
constexpr float kFmsInvalidHeading = 999.9f;
constexpr float kFmsInvalidSurface = -99.0f;

static_assert(offsetof(FmsInputBlock, ClockTime) == 8, "FMS input layout");
static_assert(offsetof(FmsInputBlock, PresentLatitude) == 32, "FMS input layout");
static_assert(offsetof(FmsInputBlock, PhaseOfFlight) == 64, "FMS input layout");
static_assert(offsetof(FmsInputBlock, Irs) == 120, "FMS input layout");
static_assert(offsetof(FmsInputBlock, FcuAltitudeHundredsOfFeet) == 240, "FMS input layout");
static_assert(sizeof(FmsInputBlock) == 280, "FMS input block size");
static_assert(alignof(FmsInputBlock) == 8, "FMS input block alignment");
