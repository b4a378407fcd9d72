// The ECAM data records in the shared block: the page-data records that the
// display system writes for each system-display page, the standby
// instruments' record and the few input bytes it reads that no other
// subsystem declares.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "simdata/DisplayFields.h"

// ---------------------------------------------------------------- page codes

// The system-display page codes that the page-data records carry.
enum SdPageCode : int32_t {
    kSdCodeEngine = 6,
    kSdCodePress = 8,
    kSdCodeApu = 13,
    kSdCodeCond = 14,
    kSdCodeStatus = 19,
    kSdCodeCruiseGeneric = 20,
    kSdCodeElecA320 = 21,
    kSdCodeFuelA320 = 22,
    kSdCodeHydA320 = 23,
    kSdCodeCondA320 = 24,
    kSdCodeDoorA320 = 25,
    kSdCodeWheelA320 = 26,
    kSdCodeFctlA320 = 27,
    kSdCodeCruiseA320 = 28,
    kSdCodeBleedA320 = 29,
    kSdCodeEngineA320 = 30,
    kSdCodePressA320 = 31,
};

// A value beside its display status; on the SD pages 6 is also the advisory.
using SdValue = DisplayValue;

// ---------------------------------------------------------------- page-data records
// Offsets are from the start of the page-data area (SD record + 56). The
// records lie over the same bytes; bytes a page does not write keep what the
// previous page left there.

// Cabin altitude (m), vertical speed (m/s) and differential pressure (Pa)
// with their statuses, shared by CAB PRESS, CRUISE and DOOR/OXY.
struct SdPressureBlock {
    float value1; // landing elevation, m
    SdValue cabinAltitude;
    SdValue cabinVerticalSpeed;
    SdValue deltaP;
};
static_assert(sizeof(SdPressureBlock) == 28);

struct SdPressData {
    SdPressureBlock cabin;
    uint8_t spare28;
    uint8_t manualMode; // inverted automatic-mode byte
    uint8_t spare30[2];
    int32_t modeWord;
    float value3;
    float value2;
    uint8_t packs[2]; // pressurisation group bytes 12 and 13
    uint8_t groupBytes[9];
    uint8_t groupTail[4]; // group bytes 24 to 27
    uint8_t groupByte14;
};
static_assert(offsetof(SdPressData, manualMode) == 29 && offsetof(SdPressData, modeWord) == 32 &&
              offsetof(SdPressData, packs) == 44 && offsetof(SdPressData, groupBytes) == 46 &&
              offsetof(SdPressData, groupTail) == 55 && offsetof(SdPressData, groupByte14) == 59);

// The engine values of the CRUISE pages, per engine n: fuel used at 4 + 8n,
// oil quantity at 20 + 24n, the vibrations at 68 + 24n and 76 + 24n.
struct SdA320CruiseData {
    uint8_t spare0[4];
    SdValue fuelUsed[2];
    SdValue oilQuantity; // engine 1; engine 2 at 44
    uint8_t spare28[16];
    SdValue oilQuantity2;
    uint8_t spare52[16];
    SdValue vibN1;
    SdValue vibN2;
    uint8_t spare84[8];
    SdValue vibN1Engine2;
    SdValue vibN2Engine2;
    uint8_t spare108[8];
    // The conditioning computer's zone temperatures (degrees), at the
    // places of the generic page's zones 0, 1 and 3; the other three zero.
    float cockpitTemperature;
    float forwardTemperature;
    float zeroZone124;
    float aftTemperature;
    float zeroZones132[2];
    uint8_t condAnyFault;
    uint8_t spare141[3];
    SdPressureBlock cabin;
    uint8_t groupByte14;
    uint8_t manualMode;
    uint8_t spare174[2];
    int32_t modeWord;
};
static_assert(offsetof(SdA320CruiseData, fuelUsed) == 4 && offsetof(SdA320CruiseData, oilQuantity) == 20 &&
              offsetof(SdA320CruiseData, oilQuantity2) == 44 && offsetof(SdA320CruiseData, vibN1) == 68 &&
              offsetof(SdA320CruiseData, vibN2) == 76 && offsetof(SdA320CruiseData, vibN1Engine2) == 92 &&
              offsetof(SdA320CruiseData, vibN2Engine2) == 100 &&
              offsetof(SdA320CruiseData, cockpitTemperature) == 116 &&
              offsetof(SdA320CruiseData, forwardTemperature) == 120 &&
              offsetof(SdA320CruiseData, aftTemperature) == 128 && offsetof(SdA320CruiseData, condAnyFault) == 140 &&
              offsetof(SdA320CruiseData, cabin) == 144 && offsetof(SdA320CruiseData, groupByte14) == 172 &&
              offsetof(SdA320CruiseData, modeWord) == 176);

struct SdA320DoorData {
    SdValue cabinVerticalSpeed;
    SdValue oxygen; // pressure (Pa) and status 0, 3, 4, 5 or 6
    int32_t aircraftType;
    uint8_t doorOpen[12];
    uint8_t slideArmed[12];
    uint8_t allGearsOnGround;
    uint8_t doorAreaByte;
    uint8_t lowOxygenOnGround;
};
static_assert(offsetof(SdA320DoorData, oxygen) == 8 && offsetof(SdA320DoorData, aircraftType) == 16 &&
              offsetof(SdA320DoorData, doorOpen) == 20 && offsetof(SdA320DoorData, slideArmed) == 32 &&
              offsetof(SdA320DoorData, allGearsOnGround) == 44 && offsetof(SdA320DoorData, lowOxygenOnGround) == 46);

// A generator's voltage, load and frequency, each with an in-range byte.
struct SdGeneratorBox {
    uint8_t voltageInRange; // 110..120
    uint8_t spare1[3];
    float voltage;
    uint8_t loadInRange; // 0..100
    uint8_t spare9[3];
    float load;
    uint8_t frequencyInRange; // 384..404
    uint8_t spare17[3];
    float frequency;
    float value4;    // written by the page operation
    uint8_t extra28; // a flag of the page
    uint8_t allInRange;
    uint8_t spare30[2];
};
static_assert(sizeof(SdGeneratorBox) == 32 && offsetof(SdGeneratorBox, frequency) == 20 &&
              offsetof(SdGeneratorBox, allInRange) == 29);

struct SdA320Battery {
    float voltage; // -1 with the push-button off
    int32_t voltageStatus;
    float current;
    int32_t currentStatus;
};

struct SdElecRectifier {
    SdValue voltage;
    SdValue current;
};

// An engine's generator drive: two values, the engine running, four bytes.
struct SdElecDrive {
    float values[2];
    uint8_t engineRunning;
    uint8_t bytes[4];
    uint8_t spare13[3];
};
static_assert(sizeof(SdElecDrive) == 16);

// On this page a box's +28 carries the source's line byte and, for the
// engine generators, +29 their second byte with the engine's panel button
// (and for the APU generator, box 2, the APU generator's availability).
struct SdA320ElecData {
    int16_t sourceWords[2];
    uint8_t busBytes[12];
    uint8_t spare16[2];
    uint8_t apuGenerator;
    uint8_t externalPower; // AC source 2: line byte, voltage and frequency above 100
    uint8_t groundRow2;
    uint8_t groundRow1Or2;
    uint8_t externalPowerCopy;
    uint8_t contactor23;
    uint8_t spare24;
    uint8_t inFlight;
    uint8_t spare26;
    uint8_t bus5Unpowered;
    uint8_t contactor28;
    uint8_t contactor29;
    uint8_t bus4OnSource4;
    uint8_t batteryBytes[2];
    uint8_t spare33[3];
    SdGeneratorBox generators[3];
    SdElecDrive drives[2];
    uint8_t batteryBytes2[2];
    uint8_t spare166[2];
    SdA320Battery batteries[2];
    SdElecRectifier rectifiers[3];
    uint8_t bus7Unpowered;
    uint8_t contactor249;
    uint8_t spare250[2];
};
static_assert(offsetof(SdA320ElecData, apuGenerator) == 18 && offsetof(SdA320ElecData, inFlight) == 25 &&
              offsetof(SdA320ElecData, bus4OnSource4) == 30 && offsetof(SdA320ElecData, generators) == 36 &&
              offsetof(SdA320ElecData, drives) == 132 && offsetof(SdA320ElecData, batteryBytes2) == 164 &&
              offsetof(SdA320ElecData, batteries) == 168 && offsetof(SdA320ElecData, rectifiers) == 200 &&
              offsetof(SdA320ElecData, bus7Unpowered) == 248 && sizeof(SdA320ElecData) == 252);

struct SdA320FuelData {
    uint8_t unitsKg;
    uint8_t secondLayout;
    uint8_t engineRunning[2];
    uint8_t lpValveNormal[2];
    uint8_t spare6[2];
    int32_t apuLpValveClosed;
    int32_t crossfeed;
    int32_t lpValves[2];
    int32_t pumps[7];
    SdValue fuelUsed[2];
    SdValue fuelUsedTotal; // 68; zero
    SdValue fuelOnBoard;   // as on the E/WD
    SdValue tanks[5];
    SdValue temperatures[5];
    float fuelFlow;
    int32_t fuelFlowStatus;
    int32_t outerTransferValves[2];
};
static_assert(offsetof(SdA320FuelData, apuLpValveClosed) == 8 && offsetof(SdA320FuelData, crossfeed) == 12 &&
              offsetof(SdA320FuelData, lpValves) == 16 && offsetof(SdA320FuelData, pumps) == 24 &&
              offsetof(SdA320FuelData, fuelUsed) == 52 && offsetof(SdA320FuelData, fuelOnBoard) == 76 &&
              offsetof(SdA320FuelData, tanks) == 84 && offsetof(SdA320FuelData, temperatures) == 124 &&
              offsetof(SdA320FuelData, fuelFlow) == 164 && offsetof(SdA320FuelData, fuelFlowStatus) == 168 &&
              offsetof(SdA320FuelData, outerTransferValves) == 172);

// The A320 COND page: the conditioning computer's block as it comes.
struct SdA320CargoCompartment {
    float ductTemperature; // degrees
    float trimValve;
    float compartmentTemperature;
    int32_t inletValve;
    int32_t outletValve;
    uint8_t ductHigh;
    uint8_t spare21[3];
};
static_assert(sizeof(SdA320CargoCompartment) == 24);

struct SdA320CondData {
    uint8_t spare0[4];
    int32_t hotAirValve; // 3 normal
    char modeText[15];   // not always terminated
    uint8_t fanNormal[2];
    uint8_t spare25[3];
    float zoneTemperatures[3]; // cockpit, forward and aft cabin
    struct Duct {
        float temperature;
        uint8_t spare4[4];
    } ducts[3];
    float trimValves[3];
    uint8_t celsius;
    uint8_t cargoFitted[2]; // forward, aft
    uint8_t spare79;
    int32_t aftCargoHotAirValve;
    SdA320CargoCompartment cargo[2]; // forward, aft
};
static_assert(offsetof(SdA320CondData, hotAirValve) == 4 && offsetof(SdA320CondData, modeText) == 8 &&
              offsetof(SdA320CondData, fanNormal) == 23 && offsetof(SdA320CondData, zoneTemperatures) == 28 &&
              offsetof(SdA320CondData, ducts) == 40 && offsetof(SdA320CondData, trimValves) == 64 &&
              offsetof(SdA320CondData, celsius) == 76 && offsetof(SdA320CondData, cargoFitted) == 77 &&
              offsetof(SdA320CondData, aftCargoHotAirValve) == 80 && offsetof(SdA320CondData, cargo) == 84 &&
              sizeof(SdA320CondData) == 132);

// The A320 BLEED page: the bleed computer's block as it comes, with the
// display system's valve codes, engine, anti-ice and pack fields over it.
struct SdA320BleedEngine {
    float temperature; // degrees C
    float pressure;    // Pa
    uint8_t temperatureNormal;
    uint8_t pressureNormal; // above 4 psi
    uint8_t spare10[2];
};
static_assert(sizeof(SdA320BleedEngine) == 12);

struct SdA320Pack {
    float control; // 0 cold end .. 1 hot end
    float flow;
    float lowerTemperature; // degrees C
    float upperTemperature;
};
static_assert(sizeof(SdA320Pack) == 16);

struct SdA320BleedData {
    uint8_t spare0[4];
    float ductPressureLeft; // Pa
    uint8_t spare8[8];
    float ductPressureRight;
    uint8_t spare20[164];
    int32_t hpValve1;
    int32_t bleedValve1;
    uint8_t spare192[16];
    int32_t hpValve2;
    int32_t bleedValve2;
    uint8_t spare216[16];
    int32_t apuValve; // 1 open
    int32_t crossbleed;
    int32_t ramAir; // 1 open
    uint8_t apuValveShown;
    uint8_t groundConnected;
    uint8_t groundShown;
    uint8_t spare247[2];
    uint8_t bleedAvailable[2];
    uint8_t antiIceShown[2];
    uint8_t spare253[3];
    SdA320Pack packs[2];
    SdA320BleedEngine engines[2];
    int32_t packValves[2];
    uint8_t spare320[4];
    float supplyPressure; // Pa
    uint8_t spare328[4];
};
static_assert(offsetof(SdA320BleedData, ductPressureLeft) == 4 && offsetof(SdA320BleedData, ductPressureRight) == 16 &&
              offsetof(SdA320BleedData, hpValve1) == 184 && offsetof(SdA320BleedData, bleedValve1) == 188 &&
              offsetof(SdA320BleedData, hpValve2) == 208 && offsetof(SdA320BleedData, bleedValve2) == 212 &&
              offsetof(SdA320BleedData, apuValve) == 232 && offsetof(SdA320BleedData, crossbleed) == 236 &&
              offsetof(SdA320BleedData, ramAir) == 240 && offsetof(SdA320BleedData, apuValveShown) == 244 &&
              offsetof(SdA320BleedData, groundShown) == 246 && offsetof(SdA320BleedData, bleedAvailable) == 249 &&
              offsetof(SdA320BleedData, antiIceShown) == 251 && offsetof(SdA320BleedData, packs) == 256 &&
              offsetof(SdA320BleedData, engines) == 288 && offsetof(SdA320BleedData, packValves) == 312 &&
              offsetof(SdA320BleedData, supplyPressure) == 324 && sizeof(SdA320BleedData) == 332);

struct SdApuData {
    float egtLimit;
    int32_t spare4;
    SdValue speed;
    SdValue egt;
    float bleedPressure;
    int32_t bleedStatus;
    SdGeneratorBox generator;
    uint8_t bleedPressureHigh;
    uint8_t apuBytes[2];
    uint8_t flag67;
    uint8_t flag68;
    uint8_t available;
    uint8_t starting;
};
static_assert(offsetof(SdApuData, speed) == 8 && offsetof(SdApuData, egt) == 16 &&
              offsetof(SdApuData, bleedPressure) == 24 && offsetof(SdApuData, generator) == 32 &&
              offsetof(SdApuData, bleedPressureHigh) == 64 && offsetof(SdApuData, available) == 69 &&
              offsetof(SdApuData, starting) == 70);

// Oil quantity, pressure and temperature, then the N1 and N2 vibrations and
// signal 74, of one engine.
struct SdEngineOil {
    SdValue quantity;
    SdValue pressure;
    SdValue temperature;
};
struct SdEngineVibration {
    SdValue n1;
    SdValue n2;
    SdValue signal74;
};
struct SdA320EngineData {
    SdValue startAir[2]; // start-air pressure (Pa); zero
    SdValue fuelUsed[2];
    SdEngineOil oil[2];
    SdEngineVibration vibration[2];
    SdValue engineAir[2];
    uint8_t startValve[2];
    uint8_t startShown[2];
    uint8_t ignition[2];
    uint8_t oilClog[2];  // zero
    uint8_t fuelClog[2]; // zero
    uint8_t unitsLbs;
    uint8_t spare155[7];
    uint8_t ignitionOrStart[2];
    uint8_t spare164[2];
    uint8_t spare166;
};
static_assert(offsetof(SdA320EngineData, fuelUsed) == 16 && offsetof(SdA320EngineData, oil) == 32 &&
              offsetof(SdA320EngineData, vibration) == 80 && offsetof(SdA320EngineData, engineAir) == 128 &&
              offsetof(SdA320EngineData, startValve) == 144 && offsetof(SdA320EngineData, startShown) == 146 &&
              offsetof(SdA320EngineData, ignition) == 148 && offsetof(SdA320EngineData, oilClog) == 150 &&
              offsetof(SdA320EngineData, fuelClog) == 152 && offsetof(SdA320EngineData, unitsLbs) == 154 &&
              offsetof(SdA320EngineData, ignitionOrStart) == 162 && offsetof(SdA320EngineData, spare166) == 166);

// The gear legs, in the order of the landing gear's leg states.
enum SdGearLeg : int { kSdLegNose = 0, kSdLegLeftMain = 1, kSdLegRightMain = 2 };

// One wheel of the WHEEL pages.
struct SdWheel {
    float brakeTemperature;
    int32_t brakeStatus;
    float tyrePressure; // Pa
    int32_t tyreStatus;
    uint8_t spare16;
    uint8_t hottest;
    uint8_t brakeApplied;
    uint8_t spare19;
};
static_assert(sizeof(SdWheel) == 20);

struct SdA320Spoiler {
    uint8_t extended;
    uint8_t valid;
};

struct SdA320WheelData {
    SdWheel wheels[6];
    // By leg (SdGearLeg). Doors: 0 and 2 closed (gear down, gear up), 1 and
    // 3 open (gear in transit, or 3 with the gear byte while down).
    int32_t doorState[3]; // 120
    // Gear: 0 down and locked, 2 up and locked, in transit 1 after down and
    // locked, 3 after up and locked.
    int32_t gearState[3]; // 132
    union {
        uint8_t wheelBlock[24];     // 144: the gear's wheel block as it comes
        SdA320Spoiler spoilers[10]; // its first 20 bytes, left to right
    };
    int32_t autoBrakeMode;  // 168: 0 LO, 1 MED, 2 MAX, 3 fault
    int32_t autoBrakeState; // 172: deceleration, 1 and 5 steady, 3 starts the flash
    uint8_t spare176;
    uint8_t autoBrakeDecel;     // 177
    uint8_t gearDisagree;       // 178
    uint8_t lgciuOperative[2];  // 179, 180: the gear indications valid
    uint8_t accumulatorLow;     // 181: the brake panel byte clear
    uint8_t autoBrakeAvailable; // 182: no normal-brake fault
    uint8_t alternateBraking;   // 183
    uint8_t antiSkidAvailable;  // 184
    uint8_t spare185;
    char bscuChannel[2]; // 186: '1' and '2' when those channels are concerned
    uint8_t spare188;
    uint8_t normalBrakingAvailable; // 189: a BSCU channel available
    uint8_t greenPressurised;       // 190
    uint8_t letterG;                // 191
    uint8_t spare192[2];
    uint8_t alternateBrakingAvailable; // 194: a BSCU channel available
    uint8_t yellowPressurised;         // 195
    uint8_t letterY;                   // 196
    uint8_t spare197[2];
    uint8_t steeringAvailable;         // 199
    uint8_t steeringSupplyPressurised; // 200: yellow above 1750 psi
};
static_assert(offsetof(SdA320WheelData, doorState) == 120 && offsetof(SdA320WheelData, gearState) == 132 &&
              offsetof(SdA320WheelData, wheelBlock) == 144 && offsetof(SdA320WheelData, autoBrakeMode) == 168 &&
              offsetof(SdA320WheelData, autoBrakeDecel) == 177 && offsetof(SdA320WheelData, lgciuOperative) == 179 &&
              offsetof(SdA320WheelData, accumulatorLow) == 181 && offsetof(SdA320WheelData, bscuChannel) == 186 &&
              offsetof(SdA320WheelData, normalBrakingAvailable) == 189 && offsetof(SdA320WheelData, letterG) == 191 &&
              offsetof(SdA320WheelData, alternateBrakingAvailable) == 194 &&
              offsetof(SdA320WheelData, letterY) == 196 && offsetof(SdA320WheelData, steeringAvailable) == 199 &&
              offsetof(SdA320WheelData, steeringSupplyPressurised) == 200);

// One hydraulic system as the HYD pages' column item draws it; bytes are
// flags. The A320 HYD page data carries one per system.
struct HydSysLineRecord {
    uint8_t pressureNormal;
    uint8_t elecPumpRunning; // on the A320 page, the yellow system only
    uint8_t elecPumpNormal;
    uint8_t pumpOn; // engine-driven pump
    uint8_t pumpLow;
    uint8_t valveOpen; // fire shut-off valve
    uint8_t airPressureNormal;
    uint8_t overheat;       // reservoir
    uint8_t levelNormal;    // reservoir
    uint8_t pumpDelivering; // pump-to-valve line
    uint8_t supplyPressurised;
    uint8_t upperSupplyPressurised;
    float pressureBar;
    int32_t pressureStatus;
    float level; // percent of the reservoir scale
    int32_t levelStatus;
};
static_assert(sizeof(HydSysLineRecord) == 28 && offsetof(HydSysLineRecord, levelNormal) == 8 &&
              offsetof(HydSysLineRecord, pressureBar) == 12 && offsetof(HydSysLineRecord, level) == 20);

// The A320 hydraulic systems, in the record's order.
enum SdA320HydSystemIndex : int { kSdHydGreen = 0, kSdHydBlue = 1, kSdHydYellow = 2 };

// An electric pump's legends on the A320 HYD page.
struct SdA320HydElecPump {
    uint8_t notShown;
    uint8_t overheat;
    uint8_t normal;
};

struct SdA320HydData {
    uint8_t ptuAvailable;    // the power-transfer byte
    uint8_t ptuDrivingRight; // towards the yellow side: both PTU pump bytes
    uint8_t ptuDrivingLeft;  // towards the green side: the first alone
    uint8_t ratStowed;
    uint8_t ratDeployed;
    uint8_t ratAbnormal;
    uint8_t engineRunning[2];
    SdA320HydElecPump yellowElecPump;
    SdA320HydElecPump blueElecPump;
    uint8_t spare14[6];
    HydSysLineRecord systems[3]; // SdA320HydSystemIndex order
};
static_assert(offsetof(SdA320HydData, ratStowed) == 3 && offsetof(SdA320HydData, ratAbnormal) == 5 &&
              offsetof(SdA320HydData, engineRunning) == 6 && offsetof(SdA320HydData, yellowElecPump) == 8 &&
              offsetof(SdA320HydData, blueElecPump) == 11 && offsetof(SdA320HydData, systems) == 20);

// STATUS: one of two blocks, switched every fifth call.
inline constexpr int kSdStatusPageSize = 16;
struct SdStatusInopBlock {
    int32_t blockType; // 0
    uint8_t spare4[4];
    int16_t entryCount;
    int16_t entriesOnPage;
    int16_t subPage;
    int16_t pageAsked;
    int16_t lastPageIndex;
    uint8_t spare18[2];
    uint8_t warningHeader[24];
    uint8_t entries[kSdStatusPageSize * 24]; // 4 zero bytes, key, 16-character text
};
static_assert(offsetof(SdStatusInopBlock, entryCount) == 8 && offsetof(SdStatusInopBlock, lastPageIndex) == 16 &&
              offsetof(SdStatusInopBlock, warningHeader) == 20 && offsetof(SdStatusInopBlock, entries) == 44 &&
              sizeof(SdStatusInopBlock) == 428);

struct SdStatusTextBlock {
    int32_t blockType; // 1
    uint8_t spare4[4];
    uint8_t statusText[120];
    int32_t headerInts[3];
    uint8_t spare140[4];
    int32_t fmStatusInt;
    char textSlot[20];
    uint8_t lawBytes[2];
    uint8_t codeSlot[5];
};
static_assert(offsetof(SdStatusTextBlock, statusText) == 8 && offsetof(SdStatusTextBlock, headerInts) == 128 &&
              offsetof(SdStatusTextBlock, fmStatusInt) == 144 && offsetof(SdStatusTextBlock, textSlot) == 148 &&
              offsetof(SdStatusTextBlock, lawBytes) == 168 && offsetof(SdStatusTextBlock, codeSlot) == 170);

// ---------------------------------------------------------------- generic page set

struct SdFuelData {
    uint8_t engineRunning[2];
    uint8_t areaBytes[2];
    uint8_t fmu272Discretes[2]; // discretes 3 and 4
    uint8_t spare6[2];
    int32_t fmu270Discrete4;
    int32_t codes[11]; // 5 each while the fuel unit is dead
    SdValue fuelUsed[2];
    float fuelUsedTotal;
    float spare76;
    int32_t spare80[2];
    SdValue tanks[8];
    SdValue temperatures[3];
    int32_t fmu272Discretes56[2]; // 3 while the fuel unit is dead
    int32_t fmu270Discretes56[2];
    int32_t fmu272Discrete7;
    int16_t areaWords[2];
};
static_assert(offsetof(SdFuelData, fmu270Discrete4) == 8 && offsetof(SdFuelData, codes) == 12 &&
              offsetof(SdFuelData, fuelUsed) == 56 && offsetof(SdFuelData, fuelUsedTotal) == 72 &&
              offsetof(SdFuelData, tanks) == 88 && offsetof(SdFuelData, temperatures) == 152 &&
              offsetof(SdFuelData, fmu272Discretes56) == 176 && offsetof(SdFuelData, fmu270Discretes56) == 184 &&
              offsetof(SdFuelData, fmu272Discrete7) == 192 && offsetof(SdFuelData, areaWords) == 196);

struct SdCruiseData {
    uint8_t pageModeZero;
    uint8_t spare1[3];
    SdValue fuelUsed[2];
    struct Engine {
        SdValue oilQuantity;
        uint8_t spare8[16];
    } oil[2]; // 20, 44
    struct Vibration {
        SdValue n1, n2, signal74;
    } vibration[2]; // 68, 92
    float zoneTemperatures[6];
    uint8_t conditioningValid;
    uint8_t spare141[3];
    float value1;
    SdValue cabinAltitude;
    SdValue cabinVerticalSpeed;
    SdValue deltaP;
    uint8_t one;
    uint8_t manualMode;
    uint8_t spare174[2];
    int32_t modeWord;
};
static_assert(offsetof(SdCruiseData, fuelUsed) == 4 && offsetof(SdCruiseData, oil) == 20 &&
              offsetof(SdCruiseData, vibration) == 68 && offsetof(SdCruiseData, zoneTemperatures) == 116 &&
              offsetof(SdCruiseData, conditioningValid) == 140 && offsetof(SdCruiseData, value1) == 144 &&
              offsetof(SdCruiseData, cabinAltitude) == 148 && offsetof(SdCruiseData, deltaP) == 164 &&
              offsetof(SdCruiseData, one) == 172 && offsetof(SdCruiseData, modeWord) == 176);

struct SdDoorData {
    uint8_t cabinVerticalSpeed[8]; // the double as it is
    SdValue oxygen;
    uint8_t doorOpen[12];
    uint8_t doorSecond[12];
    uint8_t allGearsOnGround;
    uint8_t lowOxygenOnGround;
};
static_assert(offsetof(SdDoorData, oxygen) == 8 && offsetof(SdDoorData, doorOpen) == 16 &&
              offsetof(SdDoorData, doorSecond) == 28 && offsetof(SdDoorData, allGearsOnGround) == 40 &&
              offsetof(SdDoorData, lowOxygenOnGround) == 41);

struct SdEngineData {
    float engineValues[4]; // the two engine values at 0 and 8
    SdValue n2[2];
    SdValue fuelUsed[2];
    SdEngineOil oil[2];
    SdEngineVibration vibration[2];
    SdValue engineAir[2];
    uint8_t startValveOpen[2];
    uint8_t startShown[2];
    uint8_t ignition[2]; // 0, 1 or 2 (alternating starts), 4 both
    uint8_t pageModeZero;
};
static_assert(offsetof(SdEngineData, n2) == 16 && offsetof(SdEngineData, fuelUsed) == 32 &&
              offsetof(SdEngineData, oil) == 48 && offsetof(SdEngineData, vibration) == 96 &&
              offsetof(SdEngineData, engineAir) == 144 && offsetof(SdEngineData, startValveOpen) == 160 &&
              offsetof(SdEngineData, ignition) == 164 && offsetof(SdEngineData, pageModeZero) == 166);

// ELEC AC: four generator boxes; the two drive records are written after
// them over box 3, of which only the all-in-range byte (157) survives, as
// the page reads it there.
struct SdElecAcData {
    int16_t sourceWord;
    uint8_t busSummary[10];
    uint8_t spare12[4];
    uint8_t apuGenerator;
    uint8_t externalPower;
    uint8_t groundRow42[2];
    uint8_t groundRow34;
    uint8_t groundRow12;
    uint8_t one;
    uint8_t contactor23;
    uint8_t contactor24;
    uint8_t inFlight;
    uint8_t essentialOnly[2];
    uint8_t contactor28;
    uint8_t contactor29;
    uint8_t spare30[2];
    union {
        SdGeneratorBox generators[4];
        struct {
            uint8_t overBoxes[96];
            SdElecDrive drives[2];
        } overlay;
    };
};
static_assert(offsetof(SdElecAcData, busSummary) == 2 && offsetof(SdElecAcData, apuGenerator) == 16 &&
              offsetof(SdElecAcData, groundRow42) == 18 && offsetof(SdElecAcData, one) == 22 &&
              offsetof(SdElecAcData, inFlight) == 25 && offsetof(SdElecAcData, essentialOnly) == 26 &&
              offsetof(SdElecAcData, contactor29) == 29 && offsetof(SdElecAcData, generators) == 32 &&
              offsetof(SdElecAcData, overlay.drives) == 128 && sizeof(SdElecAcData) == 160);

struct SdElecDcData {
    uint8_t dcBytes[3];
    uint8_t spare3;
    int16_t dcSourceWord;
    uint8_t busSummary[10];
    struct Source {
        SdValue voltage;
        SdValue current;
    } sources[3]; // DC sources 1, 2, 0
    SdElecRectifier rectifiers[4];
    uint8_t contactorA;
    uint8_t contactorB;
    uint8_t essentialOnly;
    uint8_t contactor28;
    uint8_t inFlight;
    uint8_t dcContactors[2];
};
static_assert(offsetof(SdElecDcData, dcSourceWord) == 4 && offsetof(SdElecDcData, busSummary) == 6 &&
              offsetof(SdElecDcData, sources) == 16 && offsetof(SdElecDcData, rectifiers) == 64 &&
              offsetof(SdElecDcData, contactorA) == 128 && offsetof(SdElecDcData, essentialOnly) == 130 &&
              offsetof(SdElecDcData, inFlight) == 132 && offsetof(SdElecDcData, dcContactors) == 133);

// Spoilers 1 to 12: available (or its speed-brake/ground-spoiler use) and
// powered by a normal computer.
struct SdSpoilerPair {
    uint8_t shown;
    uint8_t normal;
};

struct SdFltCtlData {
    struct Surface {
        float position; // -1..1 of full travel
        char letters[4];
        uint8_t spare8[8];
    };
    Surface elevatorLeft;     // 0
    Surface elevatorRight;    // 16
    Surface aileronOuterLeft; // 32
    Surface aileronInnerLeft; // 48
    Surface aileronOuterRight;
    Surface aileronInnerRight;
    float stabiliser; // 96
    char stabiliserLetters[4];
    uint8_t spare104[8];
    float rudder; // 112
    char rudderLetters[4];
    uint8_t spare120[8];
    float rudderTrim;
    float pedal;
    uint8_t computers[5];
    uint8_t elevatorValid[2];
    uint8_t aileronValid[2];
    uint8_t rudderValid;
    uint8_t stabiliserValid;
    SdSpoilerPair spoilers[12];
    char spoilerLetters[4];
};
static_assert(offsetof(SdFltCtlData, elevatorRight) == 16 && offsetof(SdFltCtlData, aileronOuterLeft) == 32 &&
              offsetof(SdFltCtlData, aileronInnerLeft) == 48 && offsetof(SdFltCtlData, aileronOuterRight) == 64 &&
              offsetof(SdFltCtlData, aileronInnerRight) == 80 && offsetof(SdFltCtlData, stabiliser) == 96 &&
              offsetof(SdFltCtlData, rudder) == 112 && offsetof(SdFltCtlData, rudderTrim) == 128 &&
              offsetof(SdFltCtlData, computers) == 136 && offsetof(SdFltCtlData, elevatorValid) == 141 &&
              offsetof(SdFltCtlData, stabiliserValid) == 146 && offsetof(SdFltCtlData, spoilers) == 147 &&
              offsetof(SdFltCtlData, spoilerLetters) == 171);

struct SdWheelData {
    SdWheel wheels[10];
    int32_t legState[3];    // 200
    int32_t legStateTwo[3]; // 212
    SdSpoilerPair spoilers[12];
    int32_t autoBrakeMode; // 248
    uint8_t autoBrakeActive;
    uint8_t autoBrakeDecel;
    uint8_t gearComputerNotSpeed;
    uint8_t zero;
    uint8_t gearComputerFailed;
    uint8_t autoBrakeFault;
    uint8_t normBrakeFault;
};
static_assert(offsetof(SdWheelData, legState) == 200 && offsetof(SdWheelData, legStateTwo) == 212 &&
              offsetof(SdWheelData, spoilers) == 224 && offsetof(SdWheelData, autoBrakeMode) == 248 &&
              offsetof(SdWheelData, autoBrakeActive) == 252 && offsetof(SdWheelData, normBrakeFault) == 258);

struct SdBleedData {
    struct Entry {
        float values[2];
        uint8_t thirdAboveZero;
        uint8_t spare9[3];
    } entries[9];
    float ducts[8]; // 108
    struct Engine {
        float temperature;
        float pressure;
        uint8_t temperatureLow;
        uint8_t pressureHigh;
        uint8_t spare10[2];
    } engines[2];               // 140, 152
    int32_t valves[9];          // 164
    uint8_t groupBytes8to11[4]; // 200
    uint8_t mainGearsOnGround;  // 204
    uint8_t engineRunning[2];
    uint8_t groupBytes15and16[2];
};
static_assert(offsetof(SdBleedData, ducts) == 108 && offsetof(SdBleedData, engines) == 140 &&
              offsetof(SdBleedData, engines[1].pressureHigh) == 161 && offsetof(SdBleedData, valves) == 164 &&
              offsetof(SdBleedData, groupBytes8to11) == 200 && offsetof(SdBleedData, mainGearsOnGround) == 204 &&
              offsetof(SdBleedData, groupBytes15and16) == 207);

struct SdCondData {
    float zoneTemperatures[6];
    uint8_t valid;
    uint8_t spare25[3];
    struct Duct {
        float temperature;
        float trim;
    } ducts[9];                     // 28
    SdBleedData::Engine engines[2]; // 100, 112
    float floats[3];                // 124
    uint8_t spare136[3];
    uint8_t bytes[2]; // 139
    uint8_t groupByte12;
    uint8_t modeIs[3]; // 142: mode 7, 0, 1
};
static_assert(offsetof(SdCondData, valid) == 24 && offsetof(SdCondData, ducts) == 28 &&
              offsetof(SdCondData, engines) == 100 && offsetof(SdCondData, floats) == 124 &&
              offsetof(SdCondData, bytes) == 139 && offsetof(SdCondData, groupByte12) == 141 &&
              offsetof(SdCondData, modeIs) == 142);

struct SdHydSystem {
    uint8_t pressureNormal;
    uint8_t bytes12[2];
    uint8_t pumpRunning;
    uint8_t pumpSecond;
    uint8_t bytes567[3];
    uint8_t reservoirNormal;
    uint8_t pumpLow;
    uint8_t pressureNormalCopies[2];
    SdValue pressure;
    float reservoir;
    int32_t reservoirStatus;
};
static_assert(sizeof(SdHydSystem) == 28 && offsetof(SdHydSystem, pumpRunning) == 3 &&
              offsetof(SdHydSystem, reservoirNormal) == 8 && offsetof(SdHydSystem, pressure) == 12 &&
              offsetof(SdHydSystem, reservoir) == 20);

struct SdHydData {
    uint8_t engineRunning[2];
    uint8_t spare2[2];
    SdHydSystem systems[3];  // 4, 32, 60
    uint8_t system0Pressure; // 88
    uint8_t zero;
    uint8_t spare90;
    uint8_t pump3Running;
    uint8_t pump3Second;
    uint8_t powerTransfer;
    uint8_t spare94[2];
    uint8_t system0Reservoir; // 96
    uint8_t powerTransferLow;
    uint8_t system0PressureCopies[2];
    uint8_t spare100[8];
    uint8_t reservoirCopy[4];    // 108: system 0's reservoir float
    int32_t reservoirStatusCopy; // 112
};
static_assert(offsetof(SdHydData, systems) == 4 && offsetof(SdHydData, system0Pressure) == 88 &&
              offsetof(SdHydData, pump3Running) == 91 && offsetof(SdHydData, powerTransfer) == 93 &&
              offsetof(SdHydData, system0Reservoir) == 96 && offsetof(SdHydData, system0PressureCopies) == 98 &&
              offsetof(SdHydData, reservoirCopy) == 108 && offsetof(SdHydData, reservoirStatusCopy) == 112);

// The records, typed views of the page-data area.
template <typename T> T& SdPageRecord(SimBlock& sim)
{
    static_assert(sizeof(T) <= 432, "a page-data record fits the area");
    return *reinterpret_cast<T*>(SdPageData(sim));
}

// ---------------------------------------------------------------- standby instruments

// What the standby horizon, altimeter and airspeed indicator show.
struct StandbyOutputRecord {
    uint8_t horizonPowered;
    uint8_t horizonErected;
    uint8_t altitudeValid;
    uint8_t attitudeInRange;
    uint8_t spare4[4];
    double pitch; // degrees
    double bank;
    double altitude; // m, 0 when not valid
    double airspeed; // m/s, 0 when not valid or unpowered
    int32_t baroSetting;
    uint8_t spare44[4];
};
static_assert(sizeof(StandbyOutputRecord) == 48 && offsetof(StandbyOutputRecord, pitch) == 8 &&
              offsetof(StandbyOutputRecord, airspeed) == 32 && offsetof(StandbyOutputRecord, baroSetting) == 40);

// The erect knob of the standby horizon: the third byte of each standby
// panel group (A320 and wide-body); the baro word of the group is the
// flight model's.
inline constexpr SimField<uint8_t> StandbyErectKnobA320{126750};
inline constexpr SimField<uint8_t> StandbyErectKnobFit7{74830};
// Written every step for programs attached to the block (the trainer does
// not draw the standby instruments).
inline constexpr SimRecord<StandbyOutputRecord> StandbyOutput{74904};

inline constexpr SimFieldInfo kEcamDataSimFields[] = {
    SIM_FIELD_INFO(StandbyErectKnobA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(StandbyErectKnobFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(StandbyOutput),
};
