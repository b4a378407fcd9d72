// Fields of the shared simulation block that the foundation, the trainer and
// the navigation database read or write, and the records the foundation lays
// out in the block. Fields that only another subsystem uses are declared in
// that subsystem's group in simdata/.
//
// Fields marked "read here" are written by another subsystem. Those whose
// owner has no folder yet are kept here, marked with the folder that will own
// them (autoflight/, engines/, systems/, displays/); they move to that
// folder's group in simdata/ when it comes.
#pragma once

#include <cstdint>

#include "foundation/FlightPhase.h"
#include "foundation/SimBlock.h"

// ---------------------------------------------------------------- records

// A set-value entry of the simulation control record: the model concerned
// takes the value while the flag is set and clears the flag.
struct SimSetValueEntry {
    uint8_t unused0;
    uint8_t flag;
    uint8_t unused2[6];
    double value;
};
static_assert(sizeof(SimSetValueEntry) == 16 && offsetof(SimSetValueEntry, flag) == 1 &&
              offsetof(SimSetValueEntry, value) == 8);

// A model's slot of the model table.
struct InitMessageSlot {
    char name[28];
    char version[24];
    char description[24];
};
static_assert(sizeof(InitMessageSlot) == 76 && offsetof(InitMessageSlot, version) == 28 &&
              offsetof(InitMessageSlot, description) == 52);

// The last initialisation error of a model slot.
struct InitErrorRecord {
    char source[100];
    char text[512];
    int32_t count;
    uint8_t unused[4];
    int32_t newError;
};
static_assert(sizeof(InitErrorRecord) == 624 && offsetof(InitErrorRecord, text) == 100 &&
              offsetof(InitErrorRecord, count) == 612 && offsetof(InitErrorRecord, newError) == 620);

// State of one electrical bus; bytes after the first belong to the systems models.
struct ElectricalBusState {
    uint8_t powered;
    uint8_t unused1[47];
    int32_t supplySource; // which source feeds the bus; buses fed apart have different sources
    uint8_t unused52[4];
};
static_assert(sizeof(ElectricalBusState) == 56 && offsetof(ElectricalBusState, supplySource) == 48);

// An electrical consumer: the buses it can draw from and which one it draws from.
struct ElectricalConsumer {
    int32_t primaryBus;
    uint8_t loadOnPrimary;
    uint8_t unused5[11];
    int32_t secondaryBus;
    uint8_t loadOnSecondary;
    uint8_t unused21[11];
};
static_assert(sizeof(ElectricalConsumer) == 32 && offsetof(ElectricalConsumer, loadOnPrimary) == 4 &&
              offsetof(ElectricalConsumer, secondaryBus) == 16 && offsetof(ElectricalConsumer, loadOnSecondary) == 20);

// One source slot of a bus signal. The value is 8 raw bytes: a double, an
// int32 in the first four or a boolean (and discretes) byte by byte.
struct ArincSignalSlot {
    uint8_t status;
    uint8_t unused[3];
    int32_t source;
    uint8_t value[8];
};
static_assert(sizeof(ArincSignalSlot) == 16 && offsetof(ArincSignalSlot, source) == 4 &&
              offsetof(ArincSignalSlot, value) == 8);

inline constexpr int kArincMaxLri = 77;
inline constexpr int kArincMaxSignals = 127;
inline constexpr int kArincSlots = 3;

struct ArincBusTable {
    uint8_t lriStatus[kArincMaxLri];
    uint8_t unused[3];
    ArincSignalSlot slots[kArincMaxSignals][kArincSlots];
};
static_assert(sizeof(ArincBusTable) == 6176 && offsetof(ArincBusTable, slots) == 80);

// Start-up messages and warnings for the message viewer.
struct StartupMessageBlock {
    int32_t warningCount;
    int32_t messageCount;
    char source[50];
    char text[512];
    uint8_t unused570[2];
    int32_t state;
    char furtherTexts[4][512];
    char warningText[512];
    char consequence[512];
    char failureText[512];
};
static_assert(sizeof(StartupMessageBlock) == 4160 && offsetof(StartupMessageBlock, text) == 58 &&
              offsetof(StartupMessageBlock, state) == 572 && offsetof(StartupMessageBlock, furtherTexts) == 576 &&
              offsetof(StartupMessageBlock, warningText) == 2624 &&
              offsetof(StartupMessageBlock, consequence) == 3136 && offsetof(StartupMessageBlock, failureText) == 3648);

// One entry of the inoperative-systems list.
struct InopEntry {
    uint16_t index; // the entry's own number while used, 0xFFFF after removal
    uint8_t unused[2];
    int32_t key; // > 0 used, 0 never used, -1 removed
    char text[16];
};
static_assert(sizeof(InopEntry) == 24 && offsetof(InopEntry, key) == 4 && offsetof(InopEntry, text) == 8);

inline constexpr int kInopMaxEntries = 48;

struct InopListArea {
    int32_t warningLevel[3];
    int32_t unused;
    int32_t entryCount;
    InopEntry entries[kInopMaxEntries];
};
static_assert(sizeof(InopListArea) == 1172 && offsetof(InopListArea, entryCount) == 16 &&
              offsetof(InopListArea, entries) == 20);

struct StatusMemoRecord {
    char text[24];
    char shortText[10];
    uint8_t unused[2];
    int32_t key;
};
static_assert(sizeof(StatusMemoRecord) == 40 && offsetof(StatusMemoRecord, key) == 36);

// ---------------------------------------------------------------- header

inline constexpr SimText<64> VersionText{0};
// Ten 32-bit entries: byte offsets from the block's start of the sub-areas.
inline constexpr SimArray<uint32_t, 10> SubAreaTable{2008};
inline constexpr uint32_t kSubAreaOffsets[10] = {0, 30088, 67336, 75328, 103552, 108232, 116296, 119312, 0, 1096};

// ---------------------------------------------------------------- executive

inline constexpr SimField<int32_t> IterationRate{2064};
inline constexpr SimField<uint32_t> FrameCounter{2068};

// Simulation control record.
inline constexpr SimField<uint8_t> QuickEngineStart{2072};
inline constexpr SimField<uint8_t> QuickInertialAlign{2073};
inline constexpr SimField<uint8_t> QuickFuelModel{2074};
inline constexpr SimField<uint8_t> QuickFcuRedraw{2075};
inline constexpr SimField<uint8_t> RepositionFlag{2081};
inline constexpr SimField<int32_t> RepositionKind{2088}; // 0 ground, 2 below 5000, 4 at or above 5000
inline constexpr SimField<uint8_t> GroundReposition{2097};
inline constexpr SimField<uint8_t> FreezeByte{2129};
inline constexpr SimArray<uint8_t, 6, 8> FreezeFlags{2145};
inline constexpr SimField<uint8_t> PositionFreeze{2185}; // the last of the freeze flags
inline constexpr SimRecordArray<SimSetValueEntry, 16> SetValueEntries{2192};
// Set while the simulation manager changes the running state; cleared with
// the end of a reset.
inline constexpr SimField<uint8_t> StateChangeFlag{2448};
inline constexpr SimField<uint8_t> ResetClearedFlag{2449}; // only the end of a reset touches it: cleared
// Set by a reposition on the ground, cleared by one in flight and when the
// quick requests expire.
inline constexpr SimField<uint8_t> GroundPlacementRequest{2450};
inline constexpr SimField<uint8_t> TrimRequest{2451}; // posted with an in-flight reposition
// Bytes 2452 to 2454 are the trainer's (simdata/SimulationFields.h).
inline constexpr SimArray<double, 6> EnvironmentSetValues{2464};

// Font sizes of the ini file's "OPTIONS" section.
inline constexpr SimField<int32_t> LargeFont{3728};
inline constexpr SimField<int32_t> SmallFont{3732};
inline constexpr SimField<int32_t> EcamFont{3736};
inline constexpr SimField<int32_t> TitleFont{3740};
inline constexpr SimField<int32_t> FmcLargeFont{3744};
inline constexpr SimField<int32_t> FmcSmallFont{3748};
// The int after the font values: the canvas takes it with them; nothing here writes it.
inline constexpr SimField<int32_t> FontExtraValue{3752};

// Start-up banner area.
inline constexpr SimText<50> BannerTitle{3808};
inline constexpr SimText<1024> BannerProgressText{3858};
inline constexpr SimField<uint8_t> BannerStartupDone{4882};
inline constexpr SimField<uint8_t> BannerStartupFailed{4884};
inline constexpr SimField<int32_t> BannerProgress{4888};

inline constexpr SimField<uint8_t> LightsTest{4892};    // read here; systems/
inline constexpr SimField<int32_t> UniversalTime{4896}; // calendar seconds
inline constexpr SimField<int32_t> LocalTime{4900};
inline constexpr SimField<uint8_t> BlinkPhase30{4906}; // 1 for 30 steps, 0 for 31
inline constexpr SimField<uint8_t> BlinkPhase60{4907}; // 1 for 60 steps, 0 for 61

// Folders and files of the ini file (at most 999 characters each).
inline constexpr SimText<1000> CockpitBitmapFolder{4908};
inline constexpr SimText<1000> ProgramFolder{6958};
inline constexpr SimText<1000> CompanyRoutesFolder{7958};
inline constexpr SimText<1000> SidFile{8958};
inline constexpr SimText<1000> StarFile{9958};
inline constexpr SimText<1000> AirwaysFile{10958};
inline constexpr SimText<1000> FixFile{11958};
inline constexpr SimText<1000> WaypointFile{12958};
inline constexpr SimText<1000> HelpFile{13958};
inline constexpr SimText<1000> AirwaysInterceptFile{14958};
inline constexpr SimText<1000> LogFileFolder{15958};
inline constexpr SimText<1000> SoundFolder{16958};
inline constexpr SimText<1000> RunwayFile{17958};
inline constexpr SimText<1000> VorFile{18958};
inline constexpr SimText<1000> NdbFile{19958};
inline constexpr SimText<1000> NavDataFolder{20958};
inline constexpr SimText<1000> AirportFile{21958};
inline constexpr SimText<1000> MappFile{23958};

inline constexpr SimField<int32_t> RunningState{26960};
inline constexpr SimField<uint8_t> HandshakeStarted{26964};
inline constexpr SimField<uint8_t> HandshakeInitialised{26965};
inline constexpr SimField<uint8_t> HandshakeClosing{26966};

// Running-state values.
enum SimRunningState : int32_t {
    RS_SHUTDOWN = 0,
    RS_CRASHED = 1,
    RS_FROZEN = 2,
    RS_NORMAL = 3,
    RS_RESETTING = 4,
    RS_INITIALISING = 5,
    RS_NOT_STARTED = 6,
    RS_FAILED = 7,
    RS_REQUESTED = 8,
    RS_POS_FRZ = 9,
};

// Model table: slots 1 to 40 are used, slot 0's place is not.
inline constexpr int kModelSlots = 40;
inline constexpr SimRecordArray<InitMessageSlot, kModelSlots + 1> ModelTable{26967};

// ---------------------------------------------------------------- sub-area 1

// The flight-model state is declared in simdata/FlightModelFields.h.
inline constexpr SimField<double> StabiliserPosition{32040};        // read here; flight controls
inline constexpr SimArray<double, 4> FlightControlPositions{32048}; // read here
inline constexpr SimRecordArray<ElectricalBusState, 10> ElectricalBuses10{32496};
// A value in bus 9's state that the take-off preparation sets to 28.0; its
// meaning belongs to systems/.
inline constexpr SimField<double> ElectricalBus9Value{33008};
inline constexpr SimRecordArray<ElectricalConsumer, 76> ElectricalConsumers{33472};
// Read here: the running bytes of the engine records (engines/).
inline constexpr SimField<uint8_t> Engine1Running{36106};
inline constexpr SimField<uint8_t> Engine2Running{36330};
inline constexpr SimField<double> FuelOnBoard{36816}; // read here; systems/
inline constexpr SimField<double> TerrainElevation{37048};
inline constexpr SimField<double> HeightAboveTerrain{37056}; // read here
// The gear legs, 16 bytes apart: the leg's position, then its state (systems/):
// 0 down and locked, 1 up and locked, 2 in transit.
inline constexpr SimField<double> GearPosition1{37392}; // 1.0 down
inline constexpr SimField<int32_t> GearLeg1DownState{37400};
inline constexpr SimField<double> GearPosition2{37408};
inline constexpr SimField<int32_t> GearLeg2DownState{37416};
inline constexpr SimField<int32_t> GearLeg3DownState{37432};
inline constexpr SimField<uint8_t> OnGroundNose{37700};
inline constexpr SimField<uint8_t> OnGroundLeft{37701};
inline constexpr SimField<uint8_t> OnGroundRight{37702};
inline constexpr SimField<uint8_t> GearDown{37721};
inline constexpr SimField<uint8_t> GearUp{37722};
inline constexpr SimArray<double, 3> BrakeValues{37744};
inline constexpr SimField<double> WheelBrakeDemand{37752}; // the second brake value
inline constexpr SimArray<double, 3> FmSpeeds{39072};      // read here; fmgc/
inline constexpr SimField<double> FmV2{39088};             // read here; fmgc/; the last speed
inline constexpr SimField<int32_t> GeneralPhase{39720};    // GeneralPof
inline constexpr SimField<int32_t> FmgsPhase{39724};       // FmgsPof
inline constexpr SimField<int32_t> EcamFlightPhase{39728}; // EcamPof

// ---------------------------------------------------------------- signal buses

// Bus n (1 to 4) at 36456 + 6176 x n.
inline constexpr SimRecordArray<ArincBusTable, 4> ArincBusTables{42632};
inline constexpr uint32_t ArincBusOffset(int bus)
{
    return 36456u + 6176u * static_cast<uint32_t>(bus);
}

// ---------------------------------------------------------------- sub-areas 2 and 3

inline constexpr SimArray<double, 3> PilotModelCommands{67344};
inline constexpr SimArray<double, 2> ThrustLeverAngles{67368};
inline constexpr SimArray<double, 3> PilotModelInputs{67400};
inline constexpr SimField<uint8_t> RepositionNotice{73448};
inline constexpr SimField<int32_t> ExternalFlightControlsHeartbeat{74332};

inline constexpr SimField<double> SeaLevelPressure{75344};
inline constexpr SimField<double> SeaLevelTemperature{75352};
inline constexpr SimField<double> StateFileTerrain{75360};
inline constexpr SimField<double> TimeAcceleration{75576};
// Inertial units 1 to 3 powered: the ADIRS (systems/) writes them, the
// flight-control computers read them.
inline constexpr SimArray<uint8_t, 3> InertialUnitPowered{75643};
// Read here (systems/): while set, the aircraft is not at rest for the ground service.
inline constexpr SimField<uint8_t> GroundServiceInhibit{75769};
inline constexpr SimField<int32_t> AircraftType{75784};

// Options.
inline constexpr SimField<int32_t> OptPilotInCommand{75788};
inline constexpr SimField<int32_t> EngineType{75792};
inline constexpr SimField<int32_t> OptIterationRate{75796};
inline constexpr SimArray<double, 10> OptJoystickAxes{
    75800}; // pitch, roll, yaw, TLR, thrust: sensitivity then dead band
inline constexpr SimField<uint8_t> OptApButton{75912};
inline constexpr SimField<uint8_t> OptAtButton{75913};
inline constexpr SimField<uint8_t> OptPttButton{75914};
inline constexpr SimField<uint8_t> OptBrakeButton{75915};
inline constexpr SimField<uint8_t> OptThrustRevButton{75918};
inline constexpr SimArray<uint8_t, 3> OptThrustLeverL{75923};
inline constexpr SimArray<uint8_t, 3> OptThrustLeverR{75931};
inline constexpr SimField<uint8_t> OptFullUpdate{75960};
inline constexpr SimField<uint8_t> OptStandbySmooth{75961};
inline constexpr SimField<uint8_t> OptInitEng{75962};
inline constexpr SimField<uint8_t> OptUnitsKg{75965};
inline constexpr SimField<uint8_t> OptSpareFlag{75966}; // no option item sets it; the start-up clears it
inline constexpr SimField<uint8_t> OptAutoRudder{75967};
inline constexpr SimArray<uint8_t, 11> OptCallOuts{75968}; // 1000, 500, 400, 300, 200, 100, 50, 40, 30, 20, 10
inline constexpr SimField<double> OptGpwsSinkRate{75984};
inline constexpr SimField<double> OptGpwsPullUp{75992};
inline constexpr SimField<double> OptGpwsFixedThreshold{76000}; // -2000.0; no option item sets it
inline constexpr SimField<double> OptGpwsDontSink{76008};
inline constexpr SimField<double> OptGpwsTooLowGear{76016};
inline constexpr SimField<double> OptGpwsTooLowFlaps{76024};
inline constexpr SimField<double> OptGpwsGlideSlope{76032};
inline constexpr SimField<uint8_t> OptEwdA330{76040};
inline constexpr SimField<uint8_t> OptSdA330Fuel{76041};
inline constexpr SimField<uint8_t> OptInitPage3{76042};
inline constexpr SimField<uint8_t> OptCargoHeatFwd{76043};
inline constexpr SimField<uint8_t> OptCargoHeatAft{76044};
inline constexpr SimField<uint8_t> OptA320FuelSd2{76045};
inline constexpr SimField<uint8_t> OptEgpwsFitted{76056};
inline constexpr SimField<int32_t> OptEgpwsRate{76060};
inline constexpr SimField<uint8_t> OptTcasFitted{76064};
inline constexpr SimField<uint8_t> OptTcasCallsign{76065};
inline constexpr SimField<uint8_t> OptAutoSave{76172};

// ---------------------------------------------------------------- later areas

inline constexpr SimRecordArray<InitErrorRecord, kModelSlots + 1> InitErrorRecords{76672};
// The debug data screen (displays/): the 20 lines of the selected page, which
// end where the page selector begins, the selected page and its sub-page.
inline constexpr SimTextArray<24, 20> DebugScreenLines{102994};
inline constexpr SimField<uint16_t> DataScreenPage{103474};
inline constexpr SimField<uint16_t> DataScreenSubPage{103476};
inline constexpr SimRecord<StartupMessageBlock> StartupMessages{103560};
inline constexpr SimRecord<InopListArea> InopList{114712};
inline constexpr SimRecordArray<StatusMemoRecord, 10> StatusMemos{115884};
inline constexpr SimField<int32_t> UseCount{116284};
inline constexpr SimRecordArray<ElectricalBusState, 12> ElectricalBuses12{116304};
// 117776 to 117935: the hydraulic systems' pressures and status records
// (simdata/FlightControlFields.h, simdata/AutoflightFields.h).
// The landing-gear control units' ground and validity signals, 5 bytes a unit (systems/).
inline constexpr SimArray<uint8_t, 2, 5> LgciuGroundSignals{118384};
inline constexpr SimField<uint8_t> GearLeverUp{126584};
inline constexpr SimArray<uint8_t, 7> StartSwitchBytes{126761}; // systems/ switch states; the start-up sets 0, 1, 5, 6
inline constexpr SimArray<uint8_t, 5> FlapLever{126786};        // 0, 1, 2, 3, FULL: exactly one set
inline constexpr SimField<uint8_t> EngineStartSwitch1{126791};
inline constexpr SimField<uint8_t> EngineStartSwitch2{126792};
inline constexpr SimField<uint8_t> EngineStartSwitch3{126795};
inline constexpr SimField<int32_t> SpeedBrakeLever{126824}; // 1 retracted, 3 extended

// ---------------------------------------------------------------- registry

// Every field above, for the layout check.
inline constexpr SimFieldInfo kFoundationSimFields[] = {
    SIM_FIELD_INFO(VersionText),
    SIM_FIELD_INFO(SubAreaTable),
    SIM_FIELD_INFO(IterationRate),
    SIM_FIELD_INFO(FrameCounter).WrittenBy("simulation/"),
    SIM_FIELD_INFO(QuickEngineStart).WrittenBy("simulation/"),
    SIM_FIELD_INFO(QuickInertialAlign).WrittenBy("simulation/"),
    SIM_FIELD_INFO(QuickFuelModel).WrittenBy("simulation/"),
    SIM_FIELD_INFO(QuickFcuRedraw).WrittenBy("simulation/"),
    // The simulation manager asks, the flight model acknowledges.
    SIM_FIELD_INFO(RepositionFlag).WrittenBy("flightmodel/ simulation/"),
    SIM_FIELD_INFO(RepositionKind).WrittenBy("simulation/"),
    SIM_FIELD_INFO(GroundReposition).WrittenBy("flightmodel/ simulation/"),
    SIM_FIELD_INFO(FreezeByte).WrittenBy("simulation/"),
    SIM_FIELD_INFO(FreezeFlags).WrittenBy("simulation/"),
    SIM_ALIAS_FIELD_INFO(PositionFreeze, FreezeFlags),
    // An entry is set by the simulation manager and taken by the model it is for.
    SIM_FIELD_INFO(SetValueEntries).WrittenBy("environment/ flightcontrols/ flightmodel/ simulation/ systems/"),
    SIM_FIELD_INFO(StateChangeFlag).WrittenBy("simulation/"),
    SIM_FIELD_INFO(ResetClearedFlag).WrittenBy("simulation/"),
    SIM_FIELD_INFO(GroundPlacementRequest).WrittenBy("simulation/"),
    SIM_FIELD_INFO(TrimRequest).WrittenBy("flightmodel/ simulation/"),
    SIM_FIELD_INFO(EnvironmentSetValues).WrittenBy("simulation/"),
    SIM_FIELD_INFO(LargeFont),
    SIM_FIELD_INFO(SmallFont),
    SIM_FIELD_INFO(EcamFont),
    SIM_FIELD_INFO(TitleFont),
    SIM_FIELD_INFO(FmcLargeFont),
    SIM_FIELD_INFO(FmcSmallFont),
    SIM_FIELD_INFO(FontExtraValue).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(BannerTitle),
    SIM_FIELD_INFO(BannerProgressText),
    SIM_FIELD_INFO(BannerStartupDone),
    SIM_FIELD_INFO(BannerStartupFailed),
    SIM_FIELD_INFO(BannerProgress),
    SIM_FIELD_INFO(LightsTest).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(UniversalTime).WrittenBy("simulation/"),
    SIM_FIELD_INFO(LocalTime).WrittenBy("simulation/"),
    SIM_FIELD_INFO(BlinkPhase30).WrittenBy("simulation/"),
    SIM_FIELD_INFO(BlinkPhase60).WrittenBy("simulation/"),
    SIM_FIELD_INFO(CockpitBitmapFolder),
    SIM_FIELD_INFO(ProgramFolder).WrittenBy("foundation/ trainer/"),
    SIM_FIELD_INFO(CompanyRoutesFolder),
    SIM_FIELD_INFO(SidFile),
    SIM_FIELD_INFO(StarFile),
    SIM_FIELD_INFO(AirwaysFile),
    SIM_FIELD_INFO(FixFile),
    SIM_FIELD_INFO(WaypointFile),
    SIM_FIELD_INFO(HelpFile),
    SIM_FIELD_INFO(AirwaysInterceptFile),
    SIM_FIELD_INFO(LogFileFolder),
    SIM_FIELD_INFO(SoundFolder),
    SIM_FIELD_INFO(RunwayFile),
    SIM_FIELD_INFO(VorFile),
    SIM_FIELD_INFO(NdbFile),
    SIM_FIELD_INFO(NavDataFolder),
    SIM_FIELD_INFO(AirportFile),
    SIM_FIELD_INFO(MappFile),
    SIM_FIELD_INFO(RunningState).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(HandshakeStarted).WrittenBy("trainer/"),
    SIM_FIELD_INFO(HandshakeInitialised).WrittenBy("trainer/"),
    SIM_FIELD_INFO(HandshakeClosing).WrittenBy("trainer/"),
    SIM_FIELD_INFO(ModelTable),
    SIM_FIELD_INFO(StabiliserPosition).WrittenBy("flightcontrols/"),
    SIM_FIELD_INFO(FlightControlPositions).WrittenBy("flightcontrols_shared/"),
    SIM_FIELD_INFO(ElectricalBuses10).WrittenBy("trainer/"),
    SIM_INNER_FIELD_INFO(ElectricalBus9Value, ElectricalBuses10).WrittenBy("simulation/"),
    SIM_FIELD_INFO(ElectricalConsumers),
    SimFieldInfo::Of("Engine1Running", Engine1Running, SimFieldRole::Inside, "EngineRecords"),
    SimFieldInfo::Of("Engine2Running", Engine2Running, SimFieldRole::Inside, "EngineRecords"),
    SIM_FIELD_INFO(FuelOnBoard).WrittenBy("systems/"),
    // simulation/: the start-up value and a loaded scenario.
    SIM_FIELD_INFO(TerrainElevation).WrittenBy("environment/ simulation/"),
    SIM_FIELD_INFO(HeightAboveTerrain).WrittenBy("environment/ simulation/"),
    // trainer/: the instructor's gear and brakes and the take-off automation's ground hold.
    SIM_FIELD_INFO(GearPosition1).WrittenBy("systems/ simulation/"),
    SIM_FIELD_INFO(GearLeg1DownState).WrittenBy("systems/"),
    SIM_FIELD_INFO(GearPosition2).WrittenBy("systems/ simulation/"),
    SIM_FIELD_INFO(GearLeg2DownState).WrittenBy("systems/"),
    SIM_FIELD_INFO(GearLeg3DownState).WrittenBy("systems/"),
    SIM_FIELD_INFO(OnGroundNose).WrittenBy("systems/ simulation/"),
    SIM_FIELD_INFO(OnGroundLeft).WrittenBy("systems/ simulation/"),
    SIM_FIELD_INFO(OnGroundRight).WrittenBy("systems/ simulation/"),
    SIM_FIELD_INFO(GearDown).WrittenBy("systems/ simulation/ trainer/"),
    SIM_FIELD_INFO(GearUp).WrittenBy("systems/ simulation/ trainer/"),
    SIM_FIELD_INFO(BrakeValues).WrittenBy("systems/ simulation/"),
    SIM_ALIAS_FIELD_INFO(WheelBrakeDemand, BrakeValues),
    SIM_FIELD_INFO(FmSpeeds).WrittenBy("fmgc/"),
    SIM_ALIAS_FIELD_INFO(FmV2, FmSpeeds),
    SIM_FIELD_INFO(GeneralPhase).WrittenBy("simulation/"),
    SIM_FIELD_INFO(FmgsPhase).WrittenBy("simulation/"),
    SIM_FIELD_INFO(EcamFlightPhase).WrittenBy("simulation/"),
    SIM_FIELD_INFO(ArincBusTables),
    SIM_FIELD_INFO(PilotModelCommands).WrittenBy("simulation/"),
    // The throttle box, the take-off automation and the instructor move the levers.
    SIM_FIELD_INFO(ThrustLeverAngles).WrittenBy("engines/ simulation/ trainer/"),
    SIM_FIELD_INFO(PilotModelInputs).WrittenBy("simulation/"),
    // The direct-to update byte of the flight management's ND area.
    SimFieldInfo::Of("RepositionNotice", RepositionNotice, SimFieldRole::Inside, "NdFmsArea")
        .WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(ExternalFlightControlsHeartbeat).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SeaLevelPressure).WrittenBy("environment/ simulation/ trainer/"),
    SIM_FIELD_INFO(SeaLevelTemperature).WrittenBy("environment/ simulation/ trainer/"),
    SIM_FIELD_INFO(StateFileTerrain).WrittenBy("environment/ simulation/"),
    SIM_FIELD_INFO(TimeAcceleration).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(GroundServiceInhibit).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AircraftType).WrittenBy("foundation/ trainer/"),
    SIM_FIELD_INFO(OptPilotInCommand),
    SIM_FIELD_INFO(EngineType).WrittenBy("foundation/ trainer/"),
    SIM_FIELD_INFO(OptIterationRate),
    SIM_FIELD_INFO(OptJoystickAxes),
    SIM_FIELD_INFO(OptApButton),
    SIM_FIELD_INFO(OptAtButton),
    SIM_FIELD_INFO(OptPttButton),
    SIM_FIELD_INFO(OptBrakeButton),
    SIM_FIELD_INFO(OptThrustRevButton),
    SIM_FIELD_INFO(OptThrustLeverL),
    SIM_FIELD_INFO(OptThrustLeverR),
    SIM_FIELD_INFO(OptFullUpdate),
    SIM_FIELD_INFO(OptStandbySmooth),
    SIM_FIELD_INFO(OptInitEng).WrittenBy("foundation/ trainer/"),
    SIM_FIELD_INFO(OptUnitsKg).WrittenBy("foundation/ trainer/"),
    SIM_FIELD_INFO(OptSpareFlag).WrittenBy("trainer/"),
    SIM_FIELD_INFO(OptAutoRudder),
    SIM_FIELD_INFO(InertialUnitPowered).WrittenBy("systems/"),
    SIM_FIELD_INFO(OptCallOuts),
    SIM_FIELD_INFO(OptGpwsSinkRate),
    SIM_FIELD_INFO(OptGpwsPullUp),
    SIM_FIELD_INFO(OptGpwsFixedThreshold),
    SIM_FIELD_INFO(OptGpwsDontSink),
    SIM_FIELD_INFO(OptGpwsTooLowGear),
    SIM_FIELD_INFO(OptGpwsTooLowFlaps),
    SIM_FIELD_INFO(OptGpwsGlideSlope),
    SIM_FIELD_INFO(OptEwdA330),
    SIM_FIELD_INFO(OptSdA330Fuel),
    SIM_FIELD_INFO(OptInitPage3).WrittenBy("foundation/ trainer/"),
    SIM_FIELD_INFO(OptCargoHeatFwd),
    SIM_FIELD_INFO(OptCargoHeatAft),
    SIM_FIELD_INFO(OptA320FuelSd2),
    SIM_FIELD_INFO(OptEgpwsFitted),
    SIM_FIELD_INFO(OptEgpwsRate),
    SIM_FIELD_INFO(OptTcasFitted),
    SIM_FIELD_INFO(OptTcasCallsign),
    SIM_FIELD_INFO(OptAutoSave),
    SIM_FIELD_INFO(InitErrorRecords),
    // The data screen's page: written by the model whose page is shown.
    SIM_FIELD_INFO(DebugScreenLines)
        .WrittenBy("autoflight/ display_computers/ environment/ flightmodel/ fmgc/ foundation/ simulation/"),
    SIM_FIELD_INFO(DataScreenPage),
    SIM_FIELD_INFO(DataScreenSubPage)
        .WrittenBy("autoflight/ display_computers/ environment/ flightmodel/ fmgc/ foundation/ simulation/"),
    SIM_FIELD_INFO(StartupMessages),
    SIM_FIELD_INFO(InopList),
    SIM_FIELD_INFO(StatusMemos),
    SIM_FIELD_INFO(UseCount),
    SIM_FIELD_INFO(ElectricalBuses12).WrittenBy("simulation/"),
    SIM_FIELD_INFO(LgciuGroundSignals).WrittenBy("systems/"),
    SIM_FIELD_INFO(GearLeverUp).WrittenBy("systems/ simulation/ trainer/"),
    SIM_FIELD_INFO(StartSwitchBytes).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(FlapLever).WrittenBy("simulation/ trainer/"),
    SIM_FIELD_INFO(EngineStartSwitch1).WrittenBy("trainer/"),
    SIM_FIELD_INFO(EngineStartSwitch2).WrittenBy("trainer/"),
    SIM_FIELD_INFO(EngineStartSwitch3).WrittenBy("trainer/"),
    SIM_FIELD_INFO(SpeedBrakeLever).WrittenBy("trainer/"),
};
