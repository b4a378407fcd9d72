// Inputs of the ECAM data that have no place in the shared block yet: the
// system source areas (air, electrical, APU, doors) whose models are not
// built.
// The display system holds them in the trainer's start-up state; a model or
// a panel that is built later writes them here, or they move to the block
// once their owner declares them.
#pragma once

#include <cstdint>

// The pressurisation area: cabin values, the 27-byte group numbered from 1.
struct PressurisationInputs {
    double cabinAltitude = 0.0;      // m
    double cabinVerticalSpeed = 0.0; // m/s
    double deltaP = 0.0;             // Pa
    double value1 = 0.0;             // landing elevation, m
    double value2 = 0.0;
    double value3 = 0.0;
    uint8_t automaticMode = 1;
    int32_t modeWord = 0;
    uint8_t group[28] = {}; // index 1..27
};

// The A320 electrical sources: AC sources 0..2 (engine 1, engine 2,
// external power), the two drives, the batteries and rectifiers.
struct A320ElecInputs {
    struct AcSource {
        double voltage = 0.0, load = 0.0, value4 = 0.0, frequency = 0.0;
        uint8_t lineByte = 0, secondByte = 0;
    };
    struct Drive {
        double values[2] = {};
        uint8_t bytes[4] = {};
    };
    struct Battery {
        double voltage = 0.0, current = 0.0;
    };
    struct Rectifier {
        double voltage = 0.0, current = 0.0;
        uint8_t ok = 0;
    };
    int16_t sourceWords[2] = {};
    uint8_t busBytes[12] = {};
    uint8_t groundRow[2] = {};
    uint8_t contactors[4] = {};   // record bytes 23, 28, 29 and 249
    uint8_t batteryBytes[4] = {}; // record bytes 31, 32, 164, 165
    uint8_t enginePanelBytes[2] = {};
    AcSource sources[3];
    Drive drives[2];
    Battery batteries[2];
    Rectifier rectifiers[3];
    // The power-up rule of the automatic page choice reads this byte.
    uint8_t panelByte = 0;
};

// The APU: the A320 group, with the generic APU area's generator byte.
struct ApuInputs {
    uint8_t startA320 = 0;
    uint8_t startGeneric = 0;
    uint8_t available = 0; // the APU-available byte of the generic area
    uint8_t generatorByte = 0;
    uint8_t apuBytes[2] = {}; // record bytes 65, 66
    uint8_t panelBytes[2] = {};
    uint8_t availabilityA320 = 0;
    uint8_t flagA320 = 0; // record byte 67
    uint8_t byteA320 = 0; // record byte 68
    double speed = 0.0;   // %
    double egt = 0.0;     // deg C
    double egtLimit = 0.0;
    double bleedPressure = 0.0;
    float floatA320 = 0.0f; // record float 24
    A320ElecInputs::AcSource generator;
};

// Doors (first flag open, second slide armed) and crew oxygen.
struct DoorInputs {
    uint8_t open[12] = {};
    uint8_t slideArmed[12] = {};
    uint8_t areaFirstByte = 0;
    double oxygenPressure = 0.0;
    double oxygenLimits[4] = {}; // L1..L4
    uint8_t oxygenAdvisory = 0;
};

// The landing gear's wheel, leg and brake outputs as the WHEEL page reads them;
// the page refreshes them from the gear's block fields before it writes.
struct WheelInputs {
    enum LegState { kLegOther = 0, kLegDownLocked = 1, kLegUpLocked = 2, kLegTransit = 3 };
    struct Wheel {
        double brakeTemperature = 0.0; // deg C
        double tyrePressure = 0.0;     // Pa
        uint8_t brakeApplied = 0;
    };
    Wheel wheels[6];
    int32_t legState[3] = {kLegDownLocked, kLegDownLocked, kLegDownLocked}; // nose, first main, second main
    uint8_t gearByte = 0;
    int32_t autoBrakeDemandSource = 0;
    int32_t autoBrakeState = 0;
    uint8_t normBrakeFault = 0;
    uint8_t gearDisagree[2] = {};
    uint8_t lgciuOperative[2] = {1, 1};
    uint8_t brakePanelByte = 0;
    uint8_t alternateBraking = 0;
    uint8_t antiSkidAvailable = 1;
    uint8_t channelAvailable = 1;
    uint8_t steeringAvailable = 1;
    uint8_t wheelBlock[24] = {};
};

// The wide-body (generic) areas that the generic page set reads.
struct GenericAreaInputs {
    uint8_t fuelBytes[2] = {};
    int32_t fuelCodes[11] = {};
    double fuelTemperatures[3] = {};
    int16_t fuelWords[2] = {};
    int32_t enginePageMode = 0;
    double engineValues[2] = {};
    double engineAir[2] = {};
    uint8_t ignitionBytes[2] = {};
    double zoneTemperatures[6] = {};
    uint8_t conditioningValid = 0;
    uint8_t doorOpen[12] = {};
    uint8_t doorSecond[12] = {};
    uint8_t oxygenAdvisory = 0;
    double apuValues[2] = {}; // the APU area's first and second value
    uint8_t apuRunning = 0;
    A320ElecInputs::AcSource apuGenerator;
};

// The wide-body electrical area: four AC sources, two drives, the DC
// sources and rectifiers, the bus summary and contactor bytes.
struct GenericElecInputs {
    A320ElecInputs::AcSource ac[4];
    A320ElecInputs::Drive drives[2];
    uint8_t busSummary[10] = {};
    uint8_t groundRow[4] = {};
    uint8_t contactorA = 0, contactorB = 0;
    uint8_t contactors[4] = {}; // ELEC AC bytes 23, 24, 28, 29
    uint8_t furtherContactor = 0;
    uint8_t dcBytes[3] = {};
    int16_t dcSourceWord = 0;
    A320ElecInputs::Battery dc[3]; // DC sources 0, 1, 2
    A320ElecInputs::Rectifier rectifiers[4];
    uint8_t dcContactors[2] = {};
};

// The wide-body flight-control area and the generic hydraulic pressures
// that the generic F/CTL and WHEEL pages read.
struct GenericFlightControlInputs {
    double hydraulicPressure[3] = {}; // green, blue, yellow systems (the generic area's order 0, 1, 2)
    int32_t computerStates[5] = {};   // 4 normal
    uint8_t computerStateFlags[3] = {};
    int32_t modeWord = 0;
    double speedBrake = 0.0;
    double groundSpoiler = 0.0;
    double rudderTrim = 0.0; // deg
    float pedal = 0.0f;      // deg
};

// The wide-body landing gear: ten wheels and the gear computer's bytes.
struct GenericWheelInputs {
    WheelInputs::Wheel wheels[10];
    uint8_t autoBrakeActive = 0;
    uint8_t autoBrakeFault = 0;
    uint8_t gearComputerSpeedFlag = 0;
    uint8_t gearComputerFailed = 0;
};

// The wide-body air areas: bleed entries, ducts and valves, engine bleed,
// conditioning ducts and trims.
struct GenericAirInputs {
    struct BleedEntry {
        double values[3] = {};
    };
    BleedEntry bleed[9];
    double ducts[8] = {};
    float engineBleedTemperature[2] = {};
    float engineBleedPressure[2] = {}; // Pa
    uint8_t valveCommanded[9] = {};
    uint8_t valveActual[9] = {};
    double ductTemperatures[9] = {};
    double trims[9] = {};
    double conditioningFloats[3] = {};
    uint8_t conditioningBytes[2] = {};
    int32_t conditioningMode = 0;
};

// The wide-body hydraulic area: three systems and four engine pumps.
struct GenericHydInputs {
    struct System {
        double pressure = 0.0;
        double reservoir = 0.0;
        uint8_t bytes[8] = {};
    };
    struct Pump {
        uint8_t on = 0;
        uint8_t second = 0;
    };
    System systems[3];
    Pump pumps[4]; // 0 and 1 on engine 1, 2 and 3 on engine 2
    uint8_t powerTransfer = 0;
};

// The A320 hydraulic area beyond the pressures and pressurised bytes that
// the block holds: each system's further bytes, second value and its status
// byte, the panel row and the pump, valve and power-transfer bytes.
struct A320HydInputs {
    struct System {
        uint8_t bytes[8] = {}; // byte 0 is the block's pressurised byte
        double secondValue = 0.0;
        uint8_t secondValueValid = 1;
    };
    System systems[3];        // green, blue, yellow
    uint8_t panelRow[6] = {}; // a byte pair per system
    uint8_t panelBytes[3] = {};
    uint8_t pumpValveBytes[6] = {};
    uint8_t powerTransfer = 0;
    uint8_t powerTransferPumps[2] = {}; // P, Q
};

// The wide-body E/WD's panel N1-mode bytes and the flight management's
// thrust-limit value and N1 limit mark.
struct WideBodyEwdInputs {
    uint8_t n1ModeBytes[2] = {};
    double thrustLimit = 0.0;
    double n1Max = 0.0;
};

struct EcamInputs {
    uint8_t batteryPushButtons[2] = {};
    // The generic engine mode selector (the A320 one is the engines' switch bytes).
    uint8_t genericIgnStart = 0;
    uint8_t genericCrank = 0;
    PressurisationInputs pressurisation;
    A320ElecInputs elec;
    ApuInputs apu;
    DoorInputs doors;
    WheelInputs wheel;
    uint8_t conditioningBlock[132] = {}; // the A320 conditioning block, copied as it is
    // The A320 bleed block with the two bytes behind it, the pack block, three
    // pack ints and one further bleed int.
    uint8_t bleedBlock[332] = {};
    uint8_t bleedBytes[2] = {};
    uint8_t packBlock[32] = {};
    int32_t packInts[3] = {};
    int32_t bleedInt = 0;
    uint8_t statusText[120] = {}; // the ECAM status text area
    int32_t fmStatusInt = 0;
    uint8_t lawBytes[2] = {};
    GenericAreaInputs generic;
    WideBodyEwdInputs wideBody;
    GenericElecInputs genericElec;
    GenericFlightControlInputs genericFctl;
    GenericWheelInputs genericWheel;
    GenericAirInputs genericAir;
    GenericHydInputs genericHyd;
    A320HydInputs hyd;
};
