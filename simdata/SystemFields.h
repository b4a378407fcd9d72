// Fields of the shared simulation block that the aircraft systems own: the
// landing gear's cockpit inputs, lamps and outputs; the fuel system's
// panel, failures and output record; the flap and slat angle table; the
// cockpit clock's display area and the radio management panels' areas; the
// navigation radios' output record, their back-up tuning inputs and the
// selected courses they read.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"
#include "foundation/SimFields.h"

inline constexpr SimField<uint8_t> ParkingBrake{74882}; // set: parking brake on

// ---------------------------------------------------------------- fuel system

// What the fuel system publishes for the displays, the engines and the
// weight and balance computer. Codes: 1 normal, 2..5 cautions, 4 no data.
struct FuelTankEntry {
    int32_t code;
    int32_t channel;
    float quantity; // kg
};
struct FuelTankTemperatureEntry {
    int32_t code;
    uint8_t unused4[4];
    float temperature; // deg C
};
struct FuelValveEntry {
    int32_t code;
    int32_t channel;
    uint8_t open;
    uint8_t unused9[3];
};
struct FuelPumpEntry {
    int32_t code;
    int32_t channel;
    int32_t status;
};
struct FuelOutputRecord {
    double fobTotal; // kg
    uint8_t engine1Fed;
    uint8_t engine2Fed;
    uint8_t apuFed;
    uint8_t refuelActive;
    uint8_t leftWingLow;
    uint8_t rightWingLow;
    uint8_t unused14[2];
    double engine1FeedFactor; // 0.1..1; the engines read it as their fuel supply
    double engine2FeedFactor;
    double apuDemand; // kg/s
    int32_t fmuChannel;
    uint8_t fmuPowered;
    uint8_t unused45[3];
    int32_t fobCode;
    uint8_t unused52[4];
    float fobKg;
    uint8_t unused60[24];
    FuelTankEntry tanks[5];
    FuelTankTemperatureEntry temperatures[5];
    FuelValveEntry valves[7];
    FuelPumpEntry pumps[7];
    int32_t fuelFlowCode;
    uint8_t unused376[4];
    float totalDemand; // kg/s
    uint8_t tankLowLevel[5];
    uint8_t pumpPressure[7];
    uint8_t unused396[7];
    uint8_t pumpLowPressure[7];
    uint8_t unused410[5];
    uint8_t leftBoostLost;
    uint8_t rightBoostLost;
    uint8_t centreTransferOn;
    uint8_t modeSelFault;
    uint8_t unused419[7];
    uint8_t fmuChannel1Failed;
    uint8_t fmuChannel2Failed;
};
static_assert(sizeof(FuelOutputRecord) == 432 && offsetof(FuelOutputRecord, engine1FeedFactor) == 16 &&
              offsetof(FuelOutputRecord, fmuChannel) == 40 && offsetof(FuelOutputRecord, fobCode) == 48 &&
              offsetof(FuelOutputRecord, fobKg) == 56 && offsetof(FuelOutputRecord, tanks) == 84 &&
              offsetof(FuelOutputRecord, temperatures) == 144 && offsetof(FuelOutputRecord, valves) == 204 &&
              offsetof(FuelOutputRecord, pumps) == 288 && offsetof(FuelOutputRecord, fuelFlowCode) == 372 &&
              offsetof(FuelOutputRecord, totalDemand) == 380 && offsetof(FuelOutputRecord, tankLowLevel) == 384 &&
              offsetof(FuelOutputRecord, pumpPressure) == 389 && offsetof(FuelOutputRecord, pumpLowPressure) == 403 &&
              offsetof(FuelOutputRecord, leftBoostLost) == 415 && offsetof(FuelOutputRecord, modeSelFault) == 418 &&
              offsetof(FuelOutputRecord, fmuChannel1Failed) == 426);

// Its feed factors are the engines' fuel supply (simdata/EngineFields.h).
inline constexpr SimRecord<FuelOutputRecord> FuelOutput{117344};
// Lamps of the fuel panel, 1 lit: pump FAULT and OFF pairs (L1, L2, R1, R2,
// C1, C2), X FEED OPEN and ON, MODE SEL FAULT and MAN.
inline constexpr SimArray<uint8_t, 16> FuelPanelLamps{117000};
// Pushbuttons of the fuel panel, non-zero in: L TK PUMP 1, 2, R TK PUMP 1, 2,
// CTR TK PUMP 1, 2, X FEED, MODE SEL MAN.
inline constexpr SimArray<uint8_t, 8> FuelPanelSwitches{117016};
// Failure bytes: L1, L2, R1, R2, both left, both right, C1, C2.
inline constexpr SimArray<uint8_t, 8> FuelFailures{117024};
// Wing pumps 1 on their alternative supply: the selection and its two supply bytes.
inline constexpr SimField<uint8_t> PumpSupplySelect{117032};
inline constexpr SimArray<uint8_t, 2> PumpAlternativeSupply{117033};
inline constexpr SimField<double> ApuFuelFlow{117040};      // kg/s
inline constexpr SimField<double> GravityFeedScale{117048}; // multiplies the gravity-feed factor
inline constexpr SimField<uint8_t> FuelAvailableApu{36978}; // after the two engine fuel valves
inline constexpr auto FuelFreeze = FreezeFlags[0];
inline constexpr auto FuelSetRequest = SetValueEntries[7];

// The pitch and roll holds of the freeze flags: the simulation manager sets
// them through a reset and clears them at its end.
inline constexpr auto PitchHold = FreezeFlags[3];
inline constexpr auto RollHold = FreezeFlags[4];

// ---------------------------------------------------------------- flaps and slats

// Slat angles of the lever positions UP, 1, 2, 3, FULL, then the flap angles
// (deg; the flap angle of position 1 is the 1+F one).
inline constexpr SimArray<double, 10> FlapSlatAngleTable{117056};
// The second slat failure (slats jammed with the system's fault).
inline constexpr SimField<uint8_t> SlatFailure2{117136};
// The first and second panel bytes that the flap system's STATUS entry reads.
inline constexpr SimArray<uint8_t, 2> FlapStatusPanelInputs{117137};

// ---------------------------------------------------------------- cockpit clock

// The A320 clock: UTC text, chronometer text and the two chronometer buttons.
inline constexpr SimText<7> ClockUtcText{127200};
inline constexpr SimText<5> ClockChronoText{127207};
inline constexpr SimField<uint8_t> ClockChronoButton1{127808};
inline constexpr SimField<uint8_t> ClockChronoButton2{127813};

// ---------------------------------------------------------------- cockpit inputs

inline constexpr SimArray<uint8_t, 2> EngineFirePushButtons{127820}; // set: released
inline constexpr SimField<uint8_t> ApuMasterSwitch{127822};
inline constexpr SimField<uint8_t> ApuFirePushButton{127823}; // set: released

// ---------------------------------------------------------------- radio management panels

// The panel input areas and display areas of RMP 1, 2 and 3, back to back.
struct RmpPanelArea {
    uint8_t bytes[76];
};
struct RmpDisplayArea {
    uint8_t bytes[64];
};
inline constexpr SimRecordArray<RmpPanelArea, 3> RmpPanelsA320{127840};
inline constexpr SimRecordArray<RmpDisplayArea, 3> RmpDisplaysA320{128080};

// ---------------------------------------------------------------- landing gear

// The parts of the undercarriage's output area that the other subsystems do
// not declare: the third leg's extension, the wheel records, the steering
// angle, the active control unit's bytes and the autobrake's state.
inline constexpr SimField<double> GearPosition3{37424}; // 1.0 down
struct WheelOutRecord {
    double tyrePressure;     // Pa
    double brakeTemperature; // deg C
    uint8_t brakeApplied;
    uint8_t unused17[7];
};
static_assert(sizeof(WheelOutRecord) == 24);
// By output wheel: 0, 1 first main, 2, 3 second main, 4, 5 nose.
inline constexpr SimRecordArray<WheelOutRecord, 10> WheelOutputs{37440};
inline constexpr SimField<double> NwsAngle{37728}; // deg
// Reserved, unit failed, not speed flag, powered, powered.
inline constexpr SimArray<uint8_t, 5> LandingGearComputerOut{37736};
inline constexpr SimField<uint8_t> AutoBrakeActive{37768};
inline constexpr SimField<uint8_t> ParkingPressure{37769};
inline constexpr SimField<uint8_t> AutoBrakeFault{37770};
inline constexpr SimField<uint8_t> NormBrakeFault{37771};
inline constexpr SimField<int32_t> AutoBrakeDemandSource{37772}; // the selected mode, 3 none
inline constexpr SimField<int32_t> AutoBrakeState{37776};

// Cockpit inputs of the gear, brakes and steering, beside the gear lever.
inline constexpr SimField<uint8_t> AntiSkidSwitchOff{126585}; // A/SKID & N/W STRG switched off
inline constexpr SimField<uint8_t> SteeringDisconnect{126586};
inline constexpr SimField<uint8_t> GravityExtension{126587};
inline constexpr SimArray<uint8_t, 3> AutoBrakeButtons{126588}; // LO, MED, MAX, set while pressed
inline constexpr SimField<uint8_t> BrakeFanButton{126591};
inline constexpr SimArray<uint8_t, 2> ToeBrakeKeys{126592}; // left, right
inline constexpr SimArray<double, 2> BrakePedals{126536};   // left, right, 0..1
inline constexpr SimField<double> TillerInput{126552};      // deg
// Gear panel lamps, 1 lit: 0 brake accumulator, 1 brake pressure, 2 gear
// lever red arrow, 3 on ground, 4..9 UNLK and down triangle of the nose, left
// and right legs, 10..15 autobrake LO, MED, MAX DECEL and ON, 18 brakes hot,
// 19 brake fan, 20 lamp test, 21 and 22 gear preset down and up.
inline constexpr SimArray<uint8_t, 23> GearPanelLamps{126500};
// Brake and steering unit outputs: steering available, yellow pressure,
// a channel, anti-skid, 2 reserved, a channel, tug present, alternate
// braking, normal or parking braking, steering fault, tug connected.
inline constexpr SimArray<uint8_t, 12> BscuOut{118400};
inline constexpr SimField<uint8_t> GearUnsafe{118412};
// The gear preset of the control record (value positive: gear down at once,
// else up at once); the ground reposition asks for the gear down.
inline constexpr auto GearPresetRequest = SetValueEntries[15];
// Beside each unit's operative byte (LgciuGroundSignals): main gear
// compressed, gear disagree, gear hydraulics lost.
inline constexpr SimArray<uint8_t, 2, 5> LgciuMainCompressed{118385};
inline constexpr SimArray<uint8_t, 2, 5> LgciuGearDisagree{118386};
inline constexpr SimArray<uint8_t, 2, 5> LgciuHydraulicLost{118387};
inline constexpr SimArray<uint8_t, 2> LgciuFailures{118413};

// The push-back request and the tug's view of the aircraft.
struct PushBackCommandRecord {
    uint8_t request; // one step
    uint8_t parkingBrake;
    uint8_t antiSkidSwitch;
    uint8_t legOnGround;
    uint8_t turnLeft; // set: the tug turns the aircraft to the heading 90 degrees less
    uint8_t unused5[11];
    double targetDistance; // m, negative backwards
    double yawRate;        // rad/s
    double forwardSpeed;   // m/s
    double speedAddend;    // m/s, added to the forward speed by the speed control
    double heading;        // deg
    uint8_t unused56[40];
    uint8_t tugPresent;
    uint8_t unused97[7];
};
static_assert(sizeof(PushBackCommandRecord) == 104 && offsetof(PushBackCommandRecord, targetDistance) == 16 &&
              offsetof(PushBackCommandRecord, heading) == 48 && offsetof(PushBackCommandRecord, tugPresent) == 96);
inline constexpr SimRecord<PushBackCommandRecord> PushBackCommand{118416};

// ---------------------------------------------------------------- navigation radios

// Needle data of one bearing needle of the navigation display.
struct NavNeedleData {
    uint8_t unused0;
    uint8_t inRange;
    uint8_t unused2[2];
    char ident[5];
    uint8_t unused9;
    uint16_t dme; // hundredths of NM; 0 without DME
    uint8_t unused12[4];
    float bearing;   // degrees to the station
    float frequency; // MHz (VOR) or kHz (ADF)
    int32_t stationIndex;
    uint8_t unused28[4];
};
static_assert(sizeof(NavNeedleData) == 32 && offsetof(NavNeedleData, ident) == 4 &&
              offsetof(NavNeedleData, dme) == 10 && offsetof(NavNeedleData, bearing) == 16 &&
              offsetof(NavNeedleData, stationIndex) == 24);

// VOR data of one side.
struct NavVorData {
    uint8_t unused0;
    uint8_t inRange;
    uint8_t to; // the station lies within 90 degrees of the selected course
    char ident[5];
    int16_t course; // selected, degrees
    uint8_t unused10[2];
    float deviation; // degrees, folded into -90..90
    float dme;       // hundredths of NM
    float frequency; // MHz
};
static_assert(sizeof(NavVorData) == 24 && offsetof(NavVorData, ident) == 3 && offsetof(NavVorData, course) == 8 &&
              offsetof(NavVorData, deviation) == 12 && offsetof(NavVorData, frequency) == 20);

// ILS data of the ILS receiver processed last.
struct NavIlsData {
    uint8_t valid;   // station index >= 1, in range, frequency above 1 MHz
    char ident[5];   // empty in back-up
    uint16_t dme;    // hundredths of NM, 0 in back-up
    float frequency; // MHz
    int32_t stationIndex;
    int16_t course; // degrees
    uint8_t unused18[2];
    float dmeDistance;         // m
    float localiserDeviation;  // degrees
    float glideSlopeDeviation; // degrees, positive above
    float courseFloat;
    float glideSlopeAngle;   // degrees; 0 off ILS mode
    uint8_t localiserValid;  // valid and inside the localiser's coverage
    uint8_t glideSlopeValid; // valid and inside the glide slope's coverage
    uint8_t tuned;           // a station of the data tuned on a powered receiver, wherever the aircraft is
    uint8_t unused43;
};
static_assert(sizeof(NavIlsData) == 44 && offsetof(NavIlsData, dme) == 6 && offsetof(NavIlsData, frequency) == 8 &&
              offsetof(NavIlsData, course) == 16 && offsetof(NavIlsData, dmeDistance) == 20 &&
              offsetof(NavIlsData, glideSlopeAngle) == 36 && offsetof(NavIlsData, localiserValid) == 40 &&
              offsetof(NavIlsData, tuned) == 42);

// ILS data of one side: its own receiver's deviations and DME beside copies
// of the shared ILS data.
struct NavSideIlsData {
    uint8_t powered;
    uint8_t inRange;
    // This side's receiver inside the localiser's and the glide slope's coverage.
    uint8_t localiserValid;
    uint8_t glideSlopeValid;
    uint8_t sharedHead[20]; // ILS data bytes 0-19
    float dmeDistance;      // m
    float localiserDeviation;
    float glideSlopeDeviation;
    float course;
    uint8_t sharedTail[8]; // ILS data bytes 36-43
};
static_assert(sizeof(NavSideIlsData) == 48 && offsetof(NavSideIlsData, dmeDistance) == 24 &&
              offsetof(NavSideIlsData, sharedTail) == 40);

// Needle sources: 0 ADF, 1 VOR, 4 none.
struct NavNeedleSources {
    int32_t needle1;
    int32_t needle2;
};

// What the navigation radios publish for the displays and the autopilot.
struct NavRadioOutputRecord {
    uint8_t powered[2][3];    // per side: ADF, VOR, ILS
    uint8_t tuningManual[2];  // the FM tuning record's manual byte per side
    uint8_t overMiddleMarker; // 8
    uint8_t overOuterMarker;
    uint8_t unused10[2];
    NavNeedleSources needleSources[2]; // 12
    NavNeedleData needles[2][2];       // 28: side, needle
    NavVorData vor[2];                 // 156
    NavIlsData ils;                    // 204
    float ilsRunwayElevation;          // 248: m, -1 without a valid ILS
    float ilsDmeHundred;               // 252: m x 100, 100000 without a valid ILS
    float vorFrequency1;               // 256: MHz
    uint8_t unused260[4];
    float adfFrequency1; // 264: kHz
    uint8_t unused268[4];
    float ilsFrequency1; // 272: MHz
    int32_t vorCourse1;  // 276
    uint8_t unused280[4];
    int32_t ilsCourse1; // 284
    uint8_t unused288[4];
    float vorFrequency2; // 292
    uint8_t unused296[4];
    float adfFrequency2; // 300
    float ilsFrequency2; // 304
    uint8_t unused308[4];
    int32_t vorCourse2;        // 312
    int32_t ilsCourse2;        // 316
    NavSideIlsData sideIls[2]; // 320
};
static_assert(sizeof(NavRadioOutputRecord) == 416 && offsetof(NavRadioOutputRecord, needleSources) == 12 &&
              offsetof(NavRadioOutputRecord, needles) == 28 && offsetof(NavRadioOutputRecord, vor) == 156 &&
              offsetof(NavRadioOutputRecord, ils) == 204 && offsetof(NavRadioOutputRecord, ilsRunwayElevation) == 248 &&
              offsetof(NavRadioOutputRecord, vorFrequency1) == 256 &&
              offsetof(NavRadioOutputRecord, adfFrequency1) == 264 &&
              offsetof(NavRadioOutputRecord, ilsFrequency1) == 272 &&
              offsetof(NavRadioOutputRecord, vorCourse1) == 276 && offsetof(NavRadioOutputRecord, ilsCourse1) == 284 &&
              offsetof(NavRadioOutputRecord, vorFrequency2) == 292 &&
              offsetof(NavRadioOutputRecord, adfFrequency2) == 300 &&
              offsetof(NavRadioOutputRecord, ilsFrequency2) == 304 &&
              offsetof(NavRadioOutputRecord, vorCourse2) == 312 && offsetof(NavRadioOutputRecord, ilsCourse2) == 316 &&
              offsetof(NavRadioOutputRecord, sideIls) == 320);

// The autopilot's ILS words (simdata/AutoflightFields.h) and the ILS runway
// elevation (simdata/FlightModelFields.h) lie inside it.
inline constexpr SimRecord<NavRadioOutputRecord> NavRadioOutput{39304};

// The radio management panels' navigation back-up, per panel (left, right).
// Written only by a program attached to the block.
struct RmpNavRecord {
    uint8_t backup; // set: the panel tunes the navigation radios
    uint8_t unused1[3];
    int32_t vorFrequency; // hundredths of MHz; below 0: none
    int32_t adfValue;     // tenths of kHz; below 0: none
    int32_t ilsFrequency; // hundredths of MHz; below 0: none
    int32_t ilsCourse;    // degrees
    int32_t vorCourse;    // degrees
    int32_t mode;         // 7: the panel's ILS setting is in use
    int32_t ilsSet;       // above 0: the panel sets the ILS
};
static_assert(sizeof(RmpNavRecord) == 32 && offsetof(RmpNavRecord, ilsSet) == 28);
inline constexpr SimRecordArray<RmpNavRecord, 2> RmpNavBackup{122400};

// The flight management computer's selected courses: VOR per side and ILS
// (degrees; 0: none selected, the ILS then follows the tuned runway).
inline constexpr SimArray<int16_t, 2> NavSelectedVorCourse{74080};
inline constexpr SimField<int32_t> NavSelectedIlsCourse{74084};

// ---------------------------------------------------------------- ADIRS

// The ADIRS panel as the cockpit (or a program attached to the block) sets
// it; the ADIRS only reads it.
struct AdirsPanelRecord {
    uint8_t pushButtons[6]; // the ADR push-buttons; the air data computers read them
    uint8_t unused6[11];
    uint8_t inhibit; // set: the ENT and CLR lights stay off
    char entry[17];  // keyboard entry, zero-terminated
    uint8_t enterPressed;
    uint8_t unused36[4];
    int32_t modeSelector[3]; // IR 1..3: 0 NAV, 1 ATT, 7 OFF
    int32_t displaySelector; // 0 WIND, 1 HDG, 2 STS, 5 TEST, 6 TK/GS, 7 PPOS
    int32_t systemSelector;  // 7 IR 1, 1 IR 2, 0 IR 3
};
static_assert(sizeof(AdirsPanelRecord) == 60 && offsetof(AdirsPanelRecord, inhibit) == 17 &&
              offsetof(AdirsPanelRecord, entry) == 18 && offsetof(AdirsPanelRecord, enterPressed) == 35 &&
              offsetof(AdirsPanelRecord, modeSelector) == 40 && offsetof(AdirsPanelRecord, systemSelector) == 56);

// What the ADIRS panel shows.
struct AdirsDisplayRecord {
    char cduLine[17];       // at most 16 characters
    uint8_t onBat;          // ON BAT light
    uint8_t adrLights[6];   // the air data computers' FAULT and OFF lights
    uint8_t irLights[3][2]; // per IR: FAULT (written by nothing here), ALIGN
    uint8_t unused30[20];
    uint8_t ent; // 50
    uint8_t unused51;
    uint8_t clr; // 52
    uint8_t unused53;
    uint8_t lightTest; // 54
    uint8_t unused55;
    uint8_t quickAlign; // 56: copy of the quick-alignment request
};
static_assert(sizeof(AdirsDisplayRecord) == 57 && offsetof(AdirsDisplayRecord, adrLights) == 18 &&
              offsetof(AdirsDisplayRecord, irLights) == 24 && offsetof(AdirsDisplayRecord, ent) == 50 &&
              offsetof(AdirsDisplayRecord, quickAlign) == 56);

// The inertial reference system's summary for programs attached to the block.
struct IrsSummaryRecord {
    uint8_t adsPowered[3]; // IR 1..3: their A320 bus records 4, 1, 0 powered
    uint8_t aligning;      // any IR in its aligning state
    uint8_t spare;         // always 0
    uint8_t unused5[3];
    double remainingAlignTime; // s, the mean of the three units' remaining alignment times
};
static_assert(sizeof(IrsSummaryRecord) == 16 && offsetof(IrsSummaryRecord, aligning) == 3 &&
              offsetof(IrsSummaryRecord, remainingAlignTime) == 8);
inline constexpr SimRecord<IrsSummaryRecord> IrsSummary{125536};

// The block's weight data: the aircraft's centre of gravity (% MAC), the
// weight and balance computer's; the gear's leg arms follow it.
inline constexpr SimField<double> WeightDataCg{125560};

// The air data computers' push-buttons and lights and the ALIGN light bytes
// they watch (simdata/FlightModelFields.h) lie inside these.
inline constexpr SimRecord<AdirsPanelRecord> AdirsPanel{126268};
inline constexpr SimRecord<AdirsDisplayRecord> AdirsDisplay{125476};

inline constexpr SimFieldInfo kSystemsSimFields[] = {
    SIM_FIELD_INFO(ParkingBrake).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(FuelOutput),
    SIM_FIELD_INFO(FuelPanelLamps),
    // simulation/: the start-up set-up step.
    SIM_FIELD_INFO(FuelPanelSwitches).WrittenBy("simulation/"),
    SIM_FIELD_INFO(FuelFailures).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(PumpSupplySelect).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(PumpAlternativeSupply).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ApuFuelFlow).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(GravityFeedScale).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FuelAvailableApu),
    SIM_FIELD_INFO(FlapSlatAngleTable),
    SIM_FIELD_INFO(SlatFailure2).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FlapStatusPanelInputs).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ClockUtcText),
    SIM_FIELD_INFO(ClockChronoText),
    SIM_FIELD_INFO(ClockChronoButton1).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ClockChronoButton2).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EngineFirePushButtons).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ApuMasterSwitch).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ApuFirePushButton).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(RmpPanelsA320),
    SIM_FIELD_INFO(RmpDisplaysA320),
    SIM_FIELD_INFO(NavRadioOutput),
    SIM_FIELD_INFO(RmpNavBackup).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(NavSelectedVorCourse).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(NavSelectedIlsCourse).WrittenBy(kWrittenOutside),
    // The panel is an input; the start-up set-up step and the take-off automation set parts of it.
    SIM_FIELD_INFO(AdirsPanel).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(AdirsDisplay),
    SIM_FIELD_INFO(IrsSummary),
    SIM_FIELD_INFO(WeightDataCg),
    SIM_FIELD_INFO(GearPosition3),
    SIM_FIELD_INFO(WheelOutputs),
    SIM_FIELD_INFO(NwsAngle),
    SIM_FIELD_INFO(LandingGearComputerOut),
    SIM_FIELD_INFO(AutoBrakeActive),
    SIM_FIELD_INFO(ParkingPressure),
    SIM_FIELD_INFO(AutoBrakeFault),
    SIM_FIELD_INFO(NormBrakeFault),
    SIM_FIELD_INFO(AutoBrakeDemandSource),
    SIM_FIELD_INFO(AutoBrakeState),
    SIM_FIELD_INFO(AntiSkidSwitchOff).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SteeringDisconnect).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(GravityExtension).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AutoBrakeButtons).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(BrakeFanButton).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ToeBrakeKeys).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(BrakePedals).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(TillerInput).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(GearPanelLamps),
    SIM_FIELD_INFO(BscuOut),
    SIM_FIELD_INFO(GearUnsafe),
    SIM_FIELD_INFO(LgciuFailures).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(PushBackCommand),
    SIM_FIELD_INFO(LgciuMainCompressed),
    SIM_FIELD_INFO(LgciuGearDisagree),
    SIM_FIELD_INFO(LgciuHydraulicLost),
};
