// Fields of the shared simulation block that the display system owns: the
// display output records with their common header, and the supply word of
// the electrical bus records that the display computers follow.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"

// A display output record: a common header (12 bytes, the data-valid byte
// and the screens-on mask) followed by the display's own data.
template <uint32_t N> struct DisplayOutputRecord {
    uint8_t header[12];
    uint8_t validData; // 1 while the display computer feeding this display delivers valid data
    uint8_t screensOn; // ScreenOnBits of all six screens, the same in every record
    uint8_t body[N - 14];

    uint8_t* Bytes() { return header; }
};

// Bits of the screens-on mask.
enum ScreenOnBits : uint8_t {
    kPfdLOn = 1,
    kPfdROn = 2,
    kNdLOn = 4,
    kNdROn = 8,
    kEwdOn = 16,
    kSdOn = 32,
};

// A value with its display status: 0 normal, 1 not shown or no data,
// 4 caution, 5 warning, 6 the off phase of a flashing state.
struct DisplayValue {
    float value;
    int32_t status;
};
static_assert(sizeof(DisplayValue) == 8);

// What the engine and warning display shows; engine values per engine.
struct EwdOutputRecord {
    uint8_t header[12];
    uint8_t validData;
    uint8_t screensOn;
    uint8_t spare14[2];
    int32_t engineType; // copy of the block's engine type
    DisplayValue epr[2];
    DisplayValue fuelOnBoard; // rounded down to 10, in the display unit
    DisplayValue n2[2];
    DisplayValue param73[2];
    DisplayValue egt[2];
    DisplayValue fuelFlow[2]; // kg/h
    DisplayValue n1[2];
    DisplayValue thrustCommand[2]; // status 1: not shown
    char thrustLimitText[10];      // " XX " when not available
    uint8_t spare150[2];
    int32_t thrustLimitStatus; // 0 shown, 1 not available, 4 no engine control unit
    float thrustLimit;
    float thrustLimitN1Mode; // the engine record's second limit value
    float n1Max;             // amber mark of the N1 gauges
    float flapTarget;        // deg
    float slatTarget;
    float flapPosition; // mean of left and right
    float slatPosition;
    float egtAmberLimit[2];
    float egtRedLimit[2];
    float n1Transient[2];
    float eprTransient[2];
    float thrustLever[2];
    uint8_t flapSetting; // 16, 17 special; 253 invalid
    uint8_t engineAvail[2];
    uint8_t flapSlatStatusBits;    // 0 in ECAM phases 1, 10 and 11
    uint8_t flapSlatTargetsHidden; // neither surface group extending
    uint8_t alphaFloor;
    uint8_t spare230[2];
    float flexTemperature; // deg C
    uint8_t flexShown;
    uint8_t bothN1Mode;          // both engines' N1-limit byte
    uint8_t pounds;              // quantities in pounds
    uint8_t reverserUnlocked[2]; // flashing for the first 9 s in flight
    uint8_t reverserActive[2];
    uint8_t idle; // levers back, both engines burning, in flight

    uint8_t* Bytes() { return header; }
};
static_assert(sizeof(EwdOutputRecord) == 244 && offsetof(EwdOutputRecord, engineType) == 16 &&
              offsetof(EwdOutputRecord, fuelOnBoard) == 36 && offsetof(EwdOutputRecord, n2) == 44 &&
              offsetof(EwdOutputRecord, param73) == 60 && offsetof(EwdOutputRecord, egt) == 76 &&
              offsetof(EwdOutputRecord, fuelFlow) == 92 && offsetof(EwdOutputRecord, n1) == 108 &&
              offsetof(EwdOutputRecord, thrustCommand) == 124 && offsetof(EwdOutputRecord, thrustLimitText) == 140 &&
              offsetof(EwdOutputRecord, thrustLimitStatus) == 152 && offsetof(EwdOutputRecord, n1Max) == 164 &&
              offsetof(EwdOutputRecord, flapTarget) == 168 && offsetof(EwdOutputRecord, slatPosition) == 180 &&
              offsetof(EwdOutputRecord, egtAmberLimit) == 184 && offsetof(EwdOutputRecord, egtRedLimit) == 192 &&
              offsetof(EwdOutputRecord, n1Transient) == 200 && offsetof(EwdOutputRecord, eprTransient) == 208 &&
              offsetof(EwdOutputRecord, thrustLever) == 216 && offsetof(EwdOutputRecord, flapSetting) == 224 &&
              offsetof(EwdOutputRecord, engineAvail) == 225 && offsetof(EwdOutputRecord, flapSlatStatusBits) == 227 &&
              offsetof(EwdOutputRecord, alphaFloor) == 229 && offsetof(EwdOutputRecord, flexTemperature) == 232 &&
              offsetof(EwdOutputRecord, flexShown) == 236 && offsetof(EwdOutputRecord, bothN1Mode) == 237 &&
              offsetof(EwdOutputRecord, pounds) == 238 && offsetof(EwdOutputRecord, reverserUnlocked) == 239 &&
              offsetof(EwdOutputRecord, reverserActive) == 241 && offsetof(EwdOutputRecord, idle) == 243);

using NdOutputRecord = DisplayOutputRecord<488>;
using SdOutputRecord = DisplayOutputRecord<488>;
static_assert(sizeof(NdOutputRecord) == 488);

// What one pilot's PFD shows, in SI units with a status word beside most
// values: 0 shown, 1 not shown or no data, 4 caution, 5 warning, 6 failed.
struct PfdOutputRecord {
    uint8_t header[12];
    uint8_t validData;
    uint8_t screensOn;
    uint8_t spare14[2];
    float pitch;
    int32_t pitchStatus;
    float roll;
    int32_t rollStatus;
    float heading;
    int32_t headingInvalid;
    float cas; // m/s, filtered
    int32_t casInvalid;
    float altitude; // m
    int32_t altitudeInvalid;
    float verticalSpeed; // m/s
    int32_t verticalSpeedStatus;
    float radioAltitude; // m; 862 not shown
    int32_t radioAltitudeStatus;
    float speedTrendTarget; // m/s, end of the trend arrow
    int32_t speedTrendHidden;
    float mach;
    int32_t machStatus;
    float maxSpeed; // VMAX, m/s
    int32_t maxSpeedStatus;
    float charSpeed1;
    float charSpeed2;
    float charSpeed3;
    float fdPitchBar; // 90: bar not shown
    float fdRollBar;
    float fdYawBar;
    float sideslipIndex;
    float groundElevation; // -10000 not shown
    float mda;             // -1 none
    float decisionHeight;  // -1 none
    uint8_t spare136[4];
    int16_t fdModeBits;
    int16_t spareShort;
    float flightPathAngle; // 999 not shown
    float driftAngle;
    uint8_t trkFpaSelected;
    uint8_t spare153[3];
    uint8_t ilsTuned;
    char ilsIdent[5];
    int16_t ilsDme; // hundredths of NM
    int16_t ilsCourseWord;
    uint8_t spare166[2];
    float ilsFrequency; // MHz
    char baroText[5];
    uint8_t charSpeedAltSet;
    uint8_t charSpeedsValid;
    uint8_t onGround;
    uint8_t metricAltitudeSelected;
    uint8_t altitudeAlert; // written by the autopilot interface
    uint8_t dhAnnunciation;
    uint8_t belowDhPlus100;
    uint8_t dhSet;
    uint8_t spare185;
    uint8_t overMiddleMarker;
    uint8_t overOuterMarker;
    uint8_t lsReminder;
    uint8_t spare189[4];
    uint8_t approachScaleMode; // 0 none, 1 LS, 2 descent V/DEV, 4 FM approach, 128 LS in FM approach
    uint8_t spare194;
    uint8_t trueReference;
    int16_t stickPitchOrValue;
    int16_t stickRollOrValue;
    uint8_t stickIndicatorShown;
    uint8_t spare201;
    int16_t targetMachX1000;
    uint8_t speedSpareFlag;
    uint8_t speedManaged;
    int16_t targetSpeed;
    uint8_t fcuSpeedTargetAvailable;
    uint8_t speedManagedCopy;
    int16_t targetAltitude; // hundreds of feet
    uint8_t spare212;
    uint8_t targetAltitudeManaged;
    int16_t fcuSelectedHeading;
    uint8_t headingBugForced;
    uint8_t headingBugInhibit;
    uint8_t spare218[2];
    float descentVdev;
    int32_t descentVdevStatus;
    float vertDeviation;
    int32_t vertDeviationStatus;
    float speedMarker1; // -1 not shown
    float speedMarker2;
    float speedMarker3;
    float vfeNext;
    float latDeviation;
    int32_t latDeviationStatus;
    uint8_t tcasAdvisoryLight;
    uint8_t tcasResolutionAdvisory;
    uint8_t tcasAdvisoryDirection;
    uint8_t spare263;
    float tcasTargetVerticalSpeed;

    uint8_t* Bytes() { return header; }
};
static_assert(sizeof(PfdOutputRecord) == 268);
static_assert(offsetof(PfdOutputRecord, validData) == 12 && offsetof(PfdOutputRecord, pitch) == 16 &&
              offsetof(PfdOutputRecord, cas) == 40 && offsetof(PfdOutputRecord, maxSpeed) == 88 &&
              offsetof(PfdOutputRecord, charSpeed1) == 96 && offsetof(PfdOutputRecord, decisionHeight) == 132 &&
              offsetof(PfdOutputRecord, fdModeBits) == 140 && offsetof(PfdOutputRecord, ilsTuned) == 156 &&
              offsetof(PfdOutputRecord, ilsDme) == 162 && offsetof(PfdOutputRecord, ilsFrequency) == 168 &&
              offsetof(PfdOutputRecord, baroText) == 172 && offsetof(PfdOutputRecord, altitudeAlert) == 181 &&
              offsetof(PfdOutputRecord, approachScaleMode) == 193 &&
              offsetof(PfdOutputRecord, stickPitchOrValue) == 196 &&
              offsetof(PfdOutputRecord, targetMachX1000) == 202 && offsetof(PfdOutputRecord, targetAltitude) == 210 &&
              offsetof(PfdOutputRecord, fcuSelectedHeading) == 214 && offsetof(PfdOutputRecord, descentVdev) == 220 &&
              offsetof(PfdOutputRecord, speedMarker1) == 236 && offsetof(PfdOutputRecord, latDeviation) == 252 &&
              offsetof(PfdOutputRecord, tcasAdvisoryLight) == 260 &&
              offsetof(PfdOutputRecord, tcasTargetVerticalSpeed) == 264);

// The display output area, back to back from 67504: E/WD, the PFDs of the
// captain and the first officer (4 spare bytes behind), their NDs, the SD.
inline constexpr uint32_t kDisplayOutputArea = 67504;
inline constexpr SimRecord<EwdOutputRecord> EwdOutput{kDisplayOutputArea};
inline constexpr SimRecord<PfdOutputRecord> PfdOutputCaptain{kDisplayOutputArea + 244};
inline constexpr SimRecord<PfdOutputRecord> PfdOutputFirstOfficer{kDisplayOutputArea + 512};
inline constexpr SimRecordArray<NdOutputRecord, 2> NdDataRecords{kDisplayOutputArea +
                                                                 784}; // captain's, first officer's
inline constexpr SimRecord<SdOutputRecord> SdOutput{kDisplayOutputArea + 1760};

// Inside the system-display record (byte offsets from its start): the
// selected page code, the permanent data line's values, and from byte 56 on
// the input record of the selected page (its layout depends on the page code).
inline constexpr uint32_t kSdPageCodeOffset = 8;
inline constexpr uint32_t kSdStandardDataOffset = 16;
inline constexpr uint32_t kSdPageDataOffset = 56;
struct StandardSdRecord {
    float sat; // degrees C
    int32_t satStatus;
    float tat; // degrees C
    int32_t tatStatus;
    float grossWeight;         // kg
    int32_t grossWeightStatus; // 0 valid, 6 not available, other: shown in hundreds of kg
    float gwcg;                // percent
    int32_t gwcgStatus;
    uint8_t hours;   // 0..24 UTC; 25 when there is no clock
    uint8_t minutes; // 0..60; 61 when there is no clock
    uint8_t seconds; // kept when there is no clock
    uint8_t spare35;
};
static_assert(sizeof(StandardSdRecord) == 36 && offsetof(StandardSdRecord, hours) == 32);
static_assert(SdOutput.offset + kSdStandardDataOffset == 69280 && SdOutput.offset + kSdPageDataOffset == 69320);
static_assert(kSdStandardDataOffset + sizeof(StandardSdRecord) <= kSdPageDataOffset);

// The permanent data line's values and the selected page's input record.
inline StandardSdRecord& SdStandardData(SimBlock& sim)
{
    return *reinterpret_cast<StandardSdRecord*>(sim.Record(SdOutput).Bytes() + kSdStandardDataOffset);
}
inline uint8_t* SdPageData(SimBlock& sim)
{
    return sim.Record(SdOutput).Bytes() + kSdPageDataOffset;
}

// The supply-source word of each A320 electrical bus record: which source
// feeds the bus (the bus record's supplySource).
inline constexpr uint32_t kBusSupplyWordOffset = offsetof(ElectricalBusState, supplySource);
inline constexpr SimField<int32_t> BusSupplyWord(int bus)
{
    return SimField<int32_t>{ElectricalBuses12.offset + static_cast<uint32_t>(bus) * 56u + kBusSupplyWordOffset};
}
inline constexpr SimField<int32_t> BusSupplyWord0 = BusSupplyWord(0);
inline constexpr SimField<int32_t> BusSupplyWord1 = BusSupplyWord(1);
inline constexpr SimField<int32_t> BusSupplyWord4 = BusSupplyWord(4);

// ---------------------------------------------------------------- display inputs
// Panel bytes, selectors and areas that the display system reads. The
// trainer writes the display switches and the ECAM control panel's powered
// byte at start-up; everything else here only a program attached to the
// block writes, so it reads zero unless that program sets it.

// One pilot's display switch record: byte 1 PFD on, byte 2 ND on.
struct DisplaySwitchRecord {
    uint8_t bytes[5];
};
static_assert(sizeof(DisplaySwitchRecord) == 5);

// The ECAM control panel, one group per aircraft set: the screen switches
// and its exchange with the SD page logic.
struct EcamPanelExchange {
    uint8_t switches[9]; // byte 7 the upper screen on, byte 8 the lower
    uint8_t spare9[3];
    int32_t pageRequest; // id of the key pressed; 0 none
    uint16_t requestEcho;
    uint16_t keyLight; // 99 no key lit
    uint8_t lampTest;
    uint8_t powered;
    uint8_t spare22[2];
};
static_assert(sizeof(EcamPanelExchange) == 24 && offsetof(EcamPanelExchange, pageRequest) == 12 &&
              offsetof(EcamPanelExchange, powered) == 21);

// The A320 group: display switches, the switching selectors (7 captain on
// the third unit, 1 first officer on the third), the ECAM control panel and
// the SD command.
inline constexpr SimRecordArray<DisplaySwitchRecord, 2> DisplaySwitchesA320{127212}; // captain, first officer
inline constexpr SimField<int32_t> AttHdgSelectorA320{127224};
inline constexpr SimField<int32_t> AirDataSelectorA320{127228};
inline constexpr SimField<int32_t> EisDmcSelectorA320{127232};
inline constexpr SimRecord<EcamPanelExchange> EcamPanelA320{127240};
inline constexpr SimField<int32_t> SdCommand{127264};
inline constexpr SimField<uint8_t> SdCommandPresent{127268};
// The wide-body group: the same switches and selectors, the ECAM DMC byte,
// each side's EIS byte and the FM source selector.
inline constexpr SimRecordArray<DisplaySwitchRecord, 2> DisplaySwitchesFit7{74400};
inline constexpr SimField<int32_t> AttHdgSelectorFit7{74412};
inline constexpr SimField<int32_t> AirDataSelectorFit7{74416};
inline constexpr SimField<int32_t> FmSourceSelectorFit7{74420}; // 1 captain on FM 2, 7 first officer on FM 1
inline constexpr SimField<uint8_t> EcamDmcSelectorFit7{74424};
inline constexpr SimArray<uint8_t, 2> EisSelectorFit7{74425};
inline constexpr SimField<uint8_t> TrueReferenceFit7{74427}; // TRUE north reference
inline constexpr SimRecord<EcamPanelExchange> EcamPanelGeneric{74428};

// Display malfunctions in the failure area: PFD L, PFD R, ND L, ND R, E/WD,
// SD, DMC L, DMC R, DMC C.
inline constexpr SimArray<int32_t, 9> DisplayMalfunctions{108232};

// The ground elevation for the altitude tape in the approach (m) and the
// byte that keeps the selected heading bug off the PFD.
inline constexpr SimField<double> DisplayGroundElevation{74952};
inline constexpr SimField<uint8_t> HeadingBugInhibitInput{74960};

// One TCAS intruder record. The display system copies it whole; its debug
// pages read the state, call sign, relative altitude and ident words.
struct TcasTargetRecord {
    uint8_t inUse; // 0: the record is free
    uint8_t spare1[3];
    int32_t state; // 0 ACTIVE, 1 GONE, 2 STALE, 4 STBY, 5 N/C
    char callSign[8];
    uint8_t spare16[6];
    int16_t relativeAltitude;
    uint8_t spare24[20];
    int32_t ident;
};
static_assert(sizeof(TcasTargetRecord) == 48 && offsetof(TcasTargetRecord, callSign) == 8 &&
              offsetof(TcasTargetRecord, relativeAltitude) == 22 && offsetof(TcasTargetRecord, ident) == 44);

// The TCAS area: the flags the NDs show, the resolution advisory the PFDs
// show and the intruders.
struct TcasAreaRecord {
    uint8_t flags[12]; // +2..+8: traffic, trend lines, TA ONLY, filter, text, display mode
    int32_t word;
    uint8_t advisory; // an advisory began: the PFD's TCAS light
    uint8_t resolutionAdvisory;
    uint8_t advisoryDirection;
    uint8_t spare19;
    float targetVerticalSpeed; // m/s
    TcasTargetRecord targets[50];
};
static_assert(sizeof(TcasAreaRecord) == 2424 && offsetof(TcasAreaRecord, word) == 12 &&
              offsetof(TcasAreaRecord, targetVerticalSpeed) == 20 && offsetof(TcasAreaRecord, targets) == 24);
inline constexpr SimRecord<TcasAreaRecord> TcasArea{119600};

// The terrain area: the TERR inhibit, the test, warning and caution flags,
// each side's TERR ON ND push-button and two bytes that show the terrain
// on both NDs.
struct TerrainAreaRecord {
    uint8_t inhibit;
    uint8_t flags[3]; // test, warning, caution
    uint8_t terrainOnNd[2];
    uint8_t bothNds[2];
};
static_assert(sizeof(TerrainAreaRecord) == 8);
inline constexpr SimRecord<TerrainAreaRecord> TerrainArea{122032};

inline constexpr SimFieldInfo kDisplaysSimFields[] = {
    SIM_FIELD_INFO(EwdOutput),
    SIM_FIELD_INFO(PfdOutputCaptain),
    SIM_FIELD_INFO(PfdOutputFirstOfficer),
    SIM_FIELD_INFO(NdDataRecords),
    SIM_FIELD_INFO(SdOutput),
    SIM_FIELD_INFO(DisplaySwitchesA320),
    SIM_FIELD_INFO(AttHdgSelectorA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AirDataSelectorA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EisDmcSelectorA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EcamPanelA320),
    SIM_FIELD_INFO(SdCommand).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SdCommandPresent).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(DisplaySwitchesFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AttHdgSelectorFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AirDataSelectorFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FmSourceSelectorFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EcamDmcSelectorFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EisSelectorFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(TrueReferenceFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EcamPanelGeneric),
    SIM_FIELD_INFO(DisplayMalfunctions).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(DisplayGroundElevation).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(HeadingBugInhibitInput).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(TcasArea).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(TerrainArea).WrittenBy(kWrittenOutside),
    SIM_INNER_FIELD_INFO(BusSupplyWord0, ElectricalBuses12),
    SIM_INNER_FIELD_INFO(BusSupplyWord1, ElectricalBuses12),
    SIM_INNER_FIELD_INFO(BusSupplyWord4, ElectricalBuses12),
};
