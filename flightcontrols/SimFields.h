// Fields of the shared simulation block that the flight controls read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimFields.h"

// Green, blue and yellow hydraulic pressure; a system is available above 100.
inline constexpr SimArray<double, 3, 24> HydraulicPressures{117776};
inline constexpr int kElecBusFac2Side = 3;
inline constexpr int kElecBusFac1Side = 6;

// Read here; the aircraft systems write them.
inline constexpr SimField<int32_t> FlapLeverCode{32180}; // 1..5; 10 and 12..15 keep the configuration
inline constexpr SimField<uint8_t> FlapLeverUpFlag{32202};
// LGCIU 1 and 2: declared with the landing gear's fields.
inline constexpr auto LandingGearUnitValid = LgciuGroundSignals;
// The ground speed each navigation display shows, with its status (0 valid).
inline constexpr SimField<float> GroundSpeedNd1{68364};
inline constexpr SimField<int32_t> GroundSpeedNd1Status{68368};
inline constexpr SimField<float> GroundSpeedNd2{68852};
inline constexpr SimField<int32_t> GroundSpeedNd2Status{68856};

// The flap and slat control unit: what it reads from the aircraft systems and
// the cockpit, and what it publishes.
inline constexpr SimArray<uint8_t, 5> FlapLeverDetents{74884}; // UP, 1, 2, 3, FULL
inline constexpr SimField<uint8_t> Sfcc1Failure{112024};
inline constexpr SimField<uint8_t> FlapLockFailure{112104};
inline constexpr SimField<uint8_t> SlatLockFailure{112344};
// 1 flap hydraulics unavailable, 2 slat hydraulics unavailable, 4 change
// pending, 8 slats locked, 16 flaps locked, 32 slat alpha lock active.
inline constexpr SimField<uint8_t> HighLiftFaultBits{32179};
inline constexpr SimField<float> FlapTargetPublished{32184};
inline constexpr SimField<float> SlatTargetPublished{32188};
inline constexpr SimField<uint8_t> SlatsExtendedFlag{32199};
inline constexpr SimField<uint8_t> FlapsExtendedFlag{32200};

// The generic flight-control computers' records, one per side.
struct GenericFccRecord {
    double pitchCommand; // blended, deg
    double rollCommand;
    double yawCommand;
    double trimOutput;
    uint8_t autoTrimActive;
    uint8_t unused33[31];
    double pitchLawState[14];
    double rollLawState[6];
    uint8_t inertialValid;
    uint8_t unused225[7];
};
static_assert(sizeof(GenericFccRecord) == 232 && offsetof(GenericFccRecord, autoTrimActive) == 32 &&
              offsetof(GenericFccRecord, pitchLawState) == 64 && offsetof(GenericFccRecord, rollLawState) == 176 &&
              offsetof(GenericFccRecord, inertialValid) == 224);
inline constexpr SimRecordArray<GenericFccRecord, 3> GenericFccRecords{31304};
// Read by the generic computer: the landing gear's copies of the main gears'
// ground contact and the wide-body weight (a flag not 0 means 291 000 kg).
inline constexpr SimArray<uint8_t, 2> MainGearOnGroundCopies{37704};
inline constexpr SimField<float> GenericWeight{69296};
inline constexpr SimField<int32_t> GenericWeightFlag{69300};

// Written by the flight controls: the spoiler-available flags of the data
// concentrators (spoilers 1..4 of each wing) and the hydraulic letters of the
// flight-control system page (green, blue, yellow; upper case available).
inline constexpr SimArray<uint8_t, 4, 2> SpoilerAvailableLeft{118868};
inline constexpr SimArray<uint8_t, 4, 2> SpoilerAvailableRight{118880};
inline constexpr SimArray<uint8_t, 3> HydraulicLetters{69436};

// The stabiliser trim: the trainer's set-value entry of the stabiliser, and
// the cockpit trim wheel (moving, and its direction: above 0 nose up).
inline constexpr auto StabiliserSetEntry = SetValueEntries[11];
inline constexpr SimField<float> TrimWheelDirection{126828};
inline constexpr SimField<uint8_t> TrimWheelMoving{126832};
// Written here: a single-precision copy of the stabiliser position.
inline constexpr SimField<float> StabiliserPositionFloat{125864};

#define FLIGHTCONTROLS_INSIDE(f, container) SimFieldInfo::Of(#f, f, SimFieldRole::Inside, container)

// Every field above, for the layout check.
inline constexpr SimFieldInfo kFlightControlsSimFields[] = {
    SIM_ALIAS_FIELD_INFO(HydraulicPressures, TakeoffPrepDoubles),
    SIM_FIELD_INFO(FlapLeverCode),
    SIM_FIELD_INFO(FlapLeverUpFlag),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd1, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd1Status, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd2, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd2Status, "NdDataRecords"),
    SIM_FIELD_INFO(FlapLeverDetents),
    SIM_FIELD_INFO(Sfcc1Failure),
    SIM_FIELD_INFO(FlapLockFailure),
    SIM_FIELD_INFO(SlatLockFailure),
    SIM_FIELD_INFO(HighLiftFaultBits),
    SIM_FIELD_INFO(FlapTargetPublished),
    SIM_FIELD_INFO(SlatTargetPublished),
    SIM_FIELD_INFO(SlatsExtendedFlag),
    SIM_FIELD_INFO(FlapsExtendedFlag),
    SIM_FIELD_INFO(SpoilerAvailableLeft),
    SIM_FIELD_INFO(SpoilerAvailableRight),
    FLIGHTCONTROLS_INSIDE(HydraulicLetters, "SdOutput"),
    SIM_FIELD_INFO(GenericFccRecords),
    SIM_FIELD_INFO(MainGearOnGroundCopies),
    FLIGHTCONTROLS_INSIDE(GenericWeight, "SdOutput"),
    FLIGHTCONTROLS_INSIDE(GenericWeightFlag, "SdOutput"),
    SIM_FIELD_INFO(TrimWheelDirection),
    SIM_FIELD_INFO(TrimWheelMoving),
    SIM_FIELD_INFO(StabiliserPositionFloat),
};
#undef FLIGHTCONTROLS_INSIDE
