// Fields of the shared simulation block that the engines own: the engine
// records, the throttle box's lever records, the thrust-limit record, the
// reverser and start indications and the engines' panel inputs and lights.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

// ---------------------------------------------------------------- records

// One engine as the rest of the aircraft sees it.
struct EngineRecord {
    double n1; // %
    double n2;
    double n3;
    double egt; // deg C
    double epr;
    double fuelFlow;      // kg/h
    double thrust;        // N
    double sideForce;     // N, 0
    double verticalForce; // N, 0
    double unused72[3];
    uint8_t n1Above17;
    uint8_t n2Above40;
    uint8_t running;
    uint8_t starting;
    uint8_t failed;
    uint8_t secondFault;
    uint8_t reverserInhibit;
    uint8_t unused103;
    double throttleAngle;
    double unused112;
    double oilPressure;
    double oilTemperature; // deg C
    double oilQuantity;
    double unused144;
    double n1Vibration;
    double n2Vibration;
    double n3Vibration;
    double thrustLimit;  // EPR, or N1 % in N1 mode
    double detentRating; // rating of the lever detent
    char ratingText[6];
    uint8_t n1LimitActive;
    uint8_t unused199[25];
};
static_assert(sizeof(EngineRecord) == 224);
static_assert(offsetof(EngineRecord, running) == 98);
static_assert(offsetof(EngineRecord, throttleAngle) == 104);
static_assert(offsetof(EngineRecord, thrustLimit) == 176);
static_assert(offsetof(EngineRecord, ratingText) == 192);

// The lever of one engine as the throttle box moves it.
struct AutothrustLeverRecord {
    double actual;   // copy of the thrust-lever position
    double position; // the throttle box's lever position
    double forwardLimit;
    double aftLimit;
};
static_assert(sizeof(AutothrustLeverRecord) == 32);

// The thrust limit the displays and the autothrust show.
struct ThrustLimitRecord {
    char modeText[10]; // TOGA, CLB, MCT, FLX, DCLB1, DCLB2
    uint8_t written;
    uint8_t deratedClimb1;
    uint8_t deratedClimb2;
    uint8_t flex;
    uint8_t unused14[2];
    double flexTemperature; // deg C
};
static_assert(sizeof(ThrustLimitRecord) == 24);
static_assert(offsetof(ThrustLimitRecord, flex) == 13);

// Start indications of one engine for the ECAM.
struct StartIndicationRecord {
    uint8_t faultShown;
    uint8_t faultWithoutAbort;
    uint8_t faultLatched;
    uint8_t unused3;
    uint8_t startValveShown;
    uint8_t abortPending;
    uint8_t fuelOn; // engine master switch copy
    uint8_t ignitionOn;
    uint8_t egtOverlimit;
    uint8_t startTimeFault;
    uint8_t unused10[10];
    int32_t ignitionCode; // 0 none, 1 or 2 one igniter, 4 both
};
static_assert(sizeof(StartIndicationRecord) == 24);
static_assert(offsetof(StartIndicationRecord, ignitionCode) == 20);

// ---------------------------------------------------------------- fields

// The lever command: the flag and value of a set-value entry of the executive.
inline constexpr SimField<uint8_t> LeverCommandRequest{2353};
inline constexpr SimField<double> LeverCommandPosition{2360};
// Two places in the trainer's reset table.
inline constexpr SimField<uint8_t> ThrottleBoxPresent{3626};
inline constexpr SimField<uint16_t> ThrottleResetWord{3628};

inline constexpr SimRecordArray<EngineRecord, 2, 224> EngineRecords{36008};
// The first engine's N1 and fuel flow and the second engine's N1, by name.
inline constexpr SimField<double> Engine1N1{36008};
inline constexpr SimField<double> FuelFlow{36048};
inline constexpr SimField<double> Engine2N1{36232};
inline constexpr SimRecordArray<AutothrustLeverRecord, 2, 32> AutothrustLevers{36504};
// The engine fuel valves (the master switches' fuel).
inline constexpr SimField<uint8_t> EngineStart1{36976};
inline constexpr SimField<uint8_t> EngineStart2{36977};
inline constexpr SimArray<uint8_t, 2> EngineFuelValves{36976};

inline constexpr SimRecord<ThrustLimitRecord> ThrustLimit{39256};
inline constexpr SimField<uint8_t> ThrustLimitWritten{39266}; // 1 once the record is written
inline constexpr SimField<uint8_t> FlexThrustMode{39269};     // the thrust-limit mode is FLX
inline constexpr SimArray<uint8_t, 2> EnginePanelLightInputs{39734};

inline constexpr SimField<uint8_t> ReverserUnlockEnable{67430};

inline constexpr SimArray<double, 2> N1Transients{75448};
inline constexpr SimArray<double, 2> EprTransients{75464};
inline constexpr SimArray<double, 2> FadecLeverEquivalents{75560};
inline constexpr SimArray<uint8_t, 2> OilTemperatureAdvisory{75649};
inline constexpr SimArray<uint8_t, 2> OilTemperatureWarning{75651};
inline constexpr SimArray<uint8_t, 2, 24> ReverserActive{75656};
inline constexpr SimArray<uint8_t, 2, 24> ReverserUnlocked{75657};
inline constexpr SimRecordArray<StartIndicationRecord, 2, 24> StartIndications{75720};
inline constexpr SimField<uint8_t> ThrustInhibit1{76273};
inline constexpr SimField<uint8_t> ThrustInhibit2{76368};

inline constexpr SimField<double> ThrustScale{103480};
inline constexpr SimArray<uint8_t, 2, 80> EngineStartFailures{111704};
inline constexpr SimArray<uint8_t, 2, 80> EngineFailures{113144};
inline constexpr SimField<uint8_t> Engine2ReverserInhibit{113464};
inline constexpr SimArray<uint8_t, 2, 80> EngineOilFailures{113544};
inline constexpr SimArray<double, 2> EngineFuelSupply{117360}; // 0..1
inline constexpr SimArray<uint8_t, 2, 72> EngineBleedValveOpen{118064};
inline constexpr SimArray<float, 2, 72> EngineBleedDuctPressure{118084}; // Pa
inline constexpr SimArray<uint8_t, 2> ExtraBleedDemand{118259};
inline constexpr SimArray<uint8_t, 2> EngineIgnitionInputs{118382};
inline constexpr SimArray<uint8_t, 8> EnginePushButtonLights{125663}; // two bytes a button
inline constexpr SimArray<uint8_t, 4> EnginePanelLights{125848};      // light 1, 2, FAULT 1, 2
inline constexpr SimArray<uint8_t, 2> HighIdleRequests{126405};
inline constexpr SimArray<uint8_t, 2> EngineStartPushButtons{126416};
inline constexpr SimArray<uint8_t, 2> N1ModePushButtons{126418};
inline constexpr SimField<uint8_t> ManualStartSelection{126793};

// ---------------------------------------------------------------- registry

inline constexpr SimFieldInfo kEnginesSimFields[] = {
    SimFieldInfo::Of("LeverCommandRequest", LeverCommandRequest, SimFieldRole::Inside, "SetValueEntries"),
    SimFieldInfo::Of("LeverCommandPosition", LeverCommandPosition, SimFieldRole::Inside, "SetValueEntries"),
    SimFieldInfo::Of("ThrottleBoxPresent", ThrottleBoxPresent, SimFieldRole::Inside, "ResetTable"),
    SimFieldInfo::Of("ThrottleResetWord", ThrottleResetWord, SimFieldRole::Inside, "ResetTable"),
    SIM_FIELD_INFO(EngineRecords),
    SIM_INNER_FIELD_INFO(Engine1N1, EngineRecords),
    SIM_INNER_FIELD_INFO(FuelFlow, EngineRecords),
    SIM_INNER_FIELD_INFO(Engine2N1, EngineRecords),
    SIM_FIELD_INFO(AutothrustLevers),
    // trainer/: the quick engine start opens them (as EngineStart1, EngineStart2).
    SIM_FIELD_INFO(EngineFuelValves).WrittenBy("systems/ trainer/"),
    SIM_ALIAS_FIELD_INFO(EngineStart1, EngineFuelValves),
    SIM_ALIAS_FIELD_INFO(EngineStart2, EngineFuelValves),
    SIM_FIELD_INFO(ThrustLimit),
    SIM_INNER_FIELD_INFO(ThrustLimitWritten, ThrustLimit),
    SIM_INNER_FIELD_INFO(FlexThrustMode, ThrustLimit),
    SIM_FIELD_INFO(EnginePanelLightInputs).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ReverserUnlockEnable).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(N1Transients),
    SIM_FIELD_INFO(EprTransients),
    SIM_FIELD_INFO(FadecLeverEquivalents),
    SIM_FIELD_INFO(OilTemperatureAdvisory),
    SIM_FIELD_INFO(OilTemperatureWarning),
    SIM_FIELD_INFO(ReverserActive),
    SIM_FIELD_INFO(ReverserUnlocked),
    SIM_FIELD_INFO(StartIndications),
    SIM_FIELD_INFO(ThrustInhibit1).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ThrustInhibit2).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ThrustScale),
    SIM_FIELD_INFO(EngineStartFailures).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EngineFailures).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(Engine2ReverserInhibit).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EngineOilFailures).WrittenBy(kWrittenOutside),
    SimFieldInfo::Of("EngineFuelSupply", EngineFuelSupply, SimFieldRole::Inside, "FuelOutput").WrittenBy("simulation/"),
    SIM_FIELD_INFO(EngineBleedValveOpen).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EngineBleedDuctPressure).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ExtraBleedDemand).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EngineIgnitionInputs).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EnginePushButtonLights),
    SIM_FIELD_INFO(EnginePanelLights),
    SIM_FIELD_INFO(HighIdleRequests).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EngineStartPushButtons).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(N1ModePushButtons).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ManualStartSelection).WrittenBy(kWrittenOutside),
};
