// Fields of the shared simulation block that the flight controls read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimFields.h"

// Green, blue and yellow hydraulic pressure; a system is available above 100.
// The take-off preparation sets them to 300.0.
inline constexpr SimArray<double, 3, 24> HydraulicPressures{117776};
// The same pressures in place, for the servo jacks that watch them.
struct HydraulicPressureRecord {
    double value;
};
inline constexpr SimRecordArray<HydraulicPressureRecord, 3, 24> HydraulicPressureRecords{117776};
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

// The data concentrators' flight-control page: one elevator or aileron.
struct FctlSurfacePage {
    float position;     // -1..1 of the travel
    uint8_t letters[2]; // the two jacks' hydraulic letters
    uint8_t unused6[2];
    uint8_t jackOff[2]; // the two jacks' channels all off
    uint8_t unused10[2];
    int32_t status; // 0
};
static_assert(sizeof(FctlSurfacePage) == 16 && offsetof(FctlSurfacePage, jackOff) == 8);

// One spoiler on the page: out beyond 5 degrees, and moved by a powered jack.
struct FctlSpoilerPage {
    uint8_t extended;
    uint8_t available;
};

// The flight-control page's data, written by the active data concentrator
// and the flight-augmentation computers.
struct FctlPageRecord {
    FctlSurfacePage elevators[2]; // left, right
    FctlSurfacePage leftAileron;
    uint8_t unused48[16];
    FctlSurfacePage rightAileron;
    uint8_t unused80[16];
    float stabiliser;             // deg
    uint8_t stabiliserLetters[2]; // green, yellow
    uint8_t unused102[6];
    int32_t stabiliserFault;  // 4 jammed, else 0
    float rudder;             // -1..1 of the FAC output range
    uint8_t rudderLetters[3]; // green, blue, yellow
    uint8_t unused119[5];
    int32_t rudderInvalid;        // 1 when no FAC publishes
    float yawDamper;              // -1..1
    float rudderTrim;             // -1..1
    uint8_t computerOperative[5]; // ELAC 1, ELAC 2, SEC 1, SEC 2, SEC 3
    uint8_t elevatorControlled[2];
    uint8_t aileronControlled[2];
    uint8_t rudderValid;
    uint8_t unused146;
    // Left spoilers 5 to 1, then right spoilers 1 to 5.
    FctlSpoilerPage spoilers[10];
    uint8_t unused167[4];
    uint8_t spoilerLetters[3]; // green, blue, yellow
    uint8_t unused174[2];
};
static_assert(sizeof(FctlPageRecord) == 176 && offsetof(FctlPageRecord, leftAileron) == 32 &&
              offsetof(FctlPageRecord, rightAileron) == 64 && offsetof(FctlPageRecord, stabiliser) == 96 &&
              offsetof(FctlPageRecord, stabiliserFault) == 108 && offsetof(FctlPageRecord, rudder) == 112 &&
              offsetof(FctlPageRecord, rudderInvalid) == 124 && offsetof(FctlPageRecord, yawDamper) == 128 &&
              offsetof(FctlPageRecord, computerOperative) == 136 && offsetof(FctlPageRecord, rudderValid) == 145 &&
              offsetof(FctlPageRecord, spoilers) == 147 && offsetof(FctlPageRecord, spoilerLetters) == 171);
inline constexpr SimRecord<FctlPageRecord> FctlPage{118720};
// The data concentrators' own operative bytes.
inline constexpr SimArray<uint8_t, 2> FcdcOperative{118562};

// Written by the flight controls: the spoiler-available flags of the data
// concentrators (spoilers 5..2 of the left wing, 2..5 of the right) and the
// hydraulic letters of the flight-control system page (green, blue, yellow;
// upper case available).
inline constexpr SimArray<uint8_t, 4, 2> SpoilerAvailableLeft{118868};
inline constexpr SimArray<uint8_t, 4, 2> SpoilerAvailableRight{118880};
inline constexpr SimArray<uint8_t, 3> HydraulicLetters{69436};

// ---------------------------------------------------------------- the A320 system

// Inputs of the computers and the system.
// The dead bands of the joystick options (OptJoystickAxes): pitch, roll, pedal.
inline constexpr SimArray<double, 3, 16> StickDeadBands{75808};
inline constexpr SimArray<uint8_t, 3> LawOverrides{103542}; // force direct, alternate, normal
inline constexpr SimField<uint8_t> SpeedBrakeInhibit{118550};
// ELAC 1, SEC 1, FAC 1, ELAC 2, SEC 2, SEC 3, FAC 2.
inline constexpr SimArray<uint8_t, 7> FltCtlPushButtons{126373};
inline constexpr SimField<uint8_t> Elac1Fault{112184};
inline constexpr SimField<uint8_t> Sec2Fault{112264};
inline constexpr SimField<uint8_t> Sec1Fault{114344};
inline constexpr SimField<uint8_t> Sec3Fault{114424};
inline constexpr SimField<uint8_t> Elac2Fault{114504};
// The rudder-trim switches (left, right) and the trim reset.
inline constexpr SimArray<uint8_t, 2> RudderTrimSwitches{126836};
inline constexpr SimField<uint8_t> RudderTrimReset{126839};
// The calibrated airspeed (m/s) the three display outputs carry, each with its
// invalid word (0 valid), 268 bytes apart.
inline constexpr SimField<float> DisplayCas1{67788};
inline constexpr SimField<int32_t> DisplayCasInvalid1{67792};
inline constexpr SimField<float> DisplayCas2{67788 + 268};
inline constexpr SimField<int32_t> DisplayCasInvalid2{67792 + 268};
inline constexpr SimField<float> DisplayCas3{67788 + 2 * 268};
inline constexpr SimField<int32_t> DisplayCasInvalid3{67792 + 2 * 268};

// Outputs of the system.
inline constexpr SimField<double> FacYawDamperCommand{32080};
inline constexpr SimField<double> GreenDotSpeed{32088};
inline constexpr SimArray<uint8_t, 3> ElacStateFlags{32176};
// The rudder trim position (32192) is declared with the autoflight, which reads it.
// The low-speed flag: the bank limit is reduced above 100 ft. The autothrust
// and the engine display read the same byte as the alpha floor.
inline constexpr SimField<uint8_t> LowSpeedFlag{32197};
inline constexpr SimField<uint8_t> AlphaFloor{32197};
// A pitch protection is active; the autopilot reads the same byte as VMO/MMO
// exceeded.
inline constexpr SimField<uint8_t> PitchProtectionActive{32198};
inline constexpr SimField<uint8_t> VmoMmoExceeded{32198};
inline constexpr SimField<uint8_t> SideStickHeld{32201};
inline constexpr SimField<uint8_t> GroundSpoilersArmed{32203};
inline constexpr SimField<uint8_t> SpeedBrakesExtended{32204};
inline constexpr SimField<uint8_t> AlternateLawFlag{32205};
// The direct-law and no-law flags of the pitch law. The autopilot reads the
// same two bytes as its manual pitch-trim selections (use the manual pitch
// trim; manual pitch trim only).
inline constexpr SimField<uint8_t> DirectLawFlag{32206};
inline constexpr SimField<uint8_t> NoLawFlag{32207};
inline constexpr SimField<uint8_t> ManPitchTrimSelect1{32206};
inline constexpr SimField<uint8_t> ManPitchTrimSelect2{32207};
inline constexpr SimField<uint8_t> LowEnergy{32209};
inline constexpr SimField<uint8_t> DualFailureReason{32210};
inline constexpr SimField<uint8_t> SlatFault{32211};
// ELAC 1 and 2 status: 1 not powered, 2 failed, 3 resetting, 4 operative,
// 5 switched off. The autopilot reads the same words as the A320 fit's
// flight-control law words, normal law 4.
inline constexpr SimArray<int32_t, 2, 24> ElacStatusCodes{32352};
inline constexpr SimArray<int32_t, 2, 24> ControlLawWords{32352};
inline constexpr SimArray<int32_t, 3, 24> SecStatusCodes{32400};
inline constexpr SimField<uint8_t> FacEngineOut{32488};
inline constexpr SimField<uint8_t> FacDataValid{32489};
inline constexpr SimField<float> FacSideslipTarget{32492};
// Left elevator, right elevator, left aileron, right aileron, rudder
// controlled, 1, protection lost.
inline constexpr SimArray<uint8_t, 7> SurfaceStatus{118555};
// ELAC 1, SEC 1, FAC 1 FAULT and OFF; ELAC 2, SEC 2, SEC 3, FAC 2 FAULT and OFF.
inline constexpr SimArray<uint8_t, 6> ComputerLights1{125571};
inline constexpr SimArray<uint8_t, 8> ComputerLights2{125580};
// Lights 1 and 2 at 0 and 1, side-stick deflected at 11.
inline constexpr SimArray<uint8_t, 12> SideStickLights1{126099};
inline constexpr SimArray<uint8_t, 12> SideStickLights2{126114};
inline constexpr SimArray<char, 6> RudderTrimText{125872};
// The characteristic speeds (m/s; -1 none): VLS normal, VLS direct, alpha
// protection, alpha max, stall warning; then the pitch law is normal, and they
// are valid. The FMS takes VLS normal; the autopilot's go-around speed target
// starts from VLS normal, or VLS direct while an autopilot is engaged.
inline constexpr SimArray<double, 5> CharacteristicSpeeds{39016};
inline constexpr SimArray<uint8_t, 2> CharacteristicSpeedFlags{39056};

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
    // simulation/: the start-up set-up step.
    SIM_FIELD_INFO(HydraulicPressures).WrittenBy("simulation/"),
    SIM_ALIAS_FIELD_INFO(HydraulicPressureRecords, HydraulicPressures),
    SIM_FIELD_INFO(FlapLeverCode),
    SIM_FIELD_INFO(FlapLeverUpFlag),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd1, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd1Status, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd2, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(GroundSpeedNd2Status, "NdDataRecords"),
    SIM_FIELD_INFO(FlapLeverDetents).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(Sfcc1Failure).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FlapLockFailure).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SlatLockFailure).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(HighLiftFaultBits),
    SIM_FIELD_INFO(FlapTargetPublished),
    SIM_FIELD_INFO(SlatTargetPublished),
    SIM_FIELD_INFO(SlatsExtendedFlag),
    SIM_FIELD_INFO(FlapsExtendedFlag),
    SIM_FIELD_INFO(FctlPage),
    SIM_FIELD_INFO(FcdcOperative).WrittenBy(kWrittenOutside),
    FLIGHTCONTROLS_INSIDE(SpoilerAvailableLeft, "FctlPage"),
    FLIGHTCONTROLS_INSIDE(SpoilerAvailableRight, "FctlPage"),
    FLIGHTCONTROLS_INSIDE(HydraulicLetters, "SdOutput"),
    SIM_FIELD_INFO(GenericFccRecords),
    SIM_FIELD_INFO(MainGearOnGroundCopies).WrittenBy("systems/"),
    FLIGHTCONTROLS_INSIDE(GenericWeight, "SdOutput"),
    FLIGHTCONTROLS_INSIDE(GenericWeightFlag, "SdOutput"),
    SIM_FIELD_INFO(TrimWheelDirection).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(TrimWheelMoving).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(StabiliserPositionFloat),
    SIM_ALIAS_FIELD_INFO(StickDeadBands, OptJoystickAxes),
    SIM_FIELD_INFO(LawOverrides).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SpeedBrakeInhibit).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FltCtlPushButtons).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(Elac1Fault).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(Sec2Fault).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(Sec1Fault).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(Sec3Fault).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(Elac2Fault).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(RudderTrimSwitches).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(RudderTrimReset).WrittenBy(kWrittenOutside),
    FLIGHTCONTROLS_INSIDE(DisplayCas1, "PfdOutputCaptain"),
    FLIGHTCONTROLS_INSIDE(DisplayCasInvalid1, "PfdOutputCaptain"),
    FLIGHTCONTROLS_INSIDE(DisplayCas2, "PfdOutputFirstOfficer"),
    FLIGHTCONTROLS_INSIDE(DisplayCasInvalid2, "PfdOutputFirstOfficer"),
    FLIGHTCONTROLS_INSIDE(DisplayCas3, "NdDataRecords"),
    FLIGHTCONTROLS_INSIDE(DisplayCasInvalid3, "NdDataRecords"),
    SIM_FIELD_INFO(FacYawDamperCommand),
    SIM_FIELD_INFO(GreenDotSpeed),
    SIM_FIELD_INFO(ElacStateFlags),
    SIM_FIELD_INFO(LowSpeedFlag),
    SIM_ALIAS_FIELD_INFO(AlphaFloor, LowSpeedFlag),
    SIM_FIELD_INFO(PitchProtectionActive),
    SIM_ALIAS_FIELD_INFO(VmoMmoExceeded, PitchProtectionActive),
    SIM_FIELD_INFO(SideStickHeld),
    SIM_FIELD_INFO(GroundSpoilersArmed),
    SIM_FIELD_INFO(SpeedBrakesExtended),
    SIM_FIELD_INFO(AlternateLawFlag),
    SIM_FIELD_INFO(DirectLawFlag),
    SIM_FIELD_INFO(NoLawFlag),
    SIM_ALIAS_FIELD_INFO(ManPitchTrimSelect1, DirectLawFlag),
    SIM_ALIAS_FIELD_INFO(ManPitchTrimSelect2, NoLawFlag),
    SIM_FIELD_INFO(LowEnergy),
    SIM_FIELD_INFO(DualFailureReason),
    SIM_FIELD_INFO(SlatFault),
    SIM_FIELD_INFO(ElacStatusCodes),
    SIM_ALIAS_FIELD_INFO(ControlLawWords, ElacStatusCodes),
    SIM_FIELD_INFO(SecStatusCodes),
    SIM_FIELD_INFO(FacEngineOut),
    SIM_FIELD_INFO(FacDataValid),
    SIM_FIELD_INFO(FacSideslipTarget),
    SIM_FIELD_INFO(SurfaceStatus),
    SIM_FIELD_INFO(ComputerLights1),
    SIM_FIELD_INFO(ComputerLights2),
    SIM_FIELD_INFO(SideStickLights1),
    SIM_FIELD_INFO(SideStickLights2),
    SIM_FIELD_INFO(RudderTrimText).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(CharacteristicSpeeds).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(CharacteristicSpeedFlags).WrittenBy(kWrittenOutside),
};
#undef FLIGHTCONTROLS_INSIDE
