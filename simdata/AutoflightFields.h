// Fields of the shared simulation block that the autoflight owns or reads: the FCU data area, the published
// autopilot orders, flight-director bars and mode words, the flight mode annunciator cells, the law gains and
// the debug values, and the values of other subsystems it reads (marked "read here" with their owner).
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"
#include "foundation/SimFields.h"
#include "simdata/CockpitFields.h"
#include "simdata/FlightModelFields.h"

// ---------------------------------------------------------------- records

// One cell of a PFD's flight mode annunciator: up to 13 characters and the attribute bits.
struct FmaCell {
    char text[14];
    uint16_t attribute;
};
static_assert(sizeof(FmaCell) == 16 && offsetof(FmaCell, attribute) == 14);

// The wide cells of the annunciator: the approach cell over columns 2 and 3, and the message line.
struct FmaWideCell {
    char text[28];
    uint16_t attribute;
};
static_assert(sizeof(FmaWideCell) == 30 && offsetof(FmaWideCell, attribute) == 28);

// Flight-director bars of one side and the channel bytes published with them.
struct FdBarRecord {
    double pitch;
    double roll;
    double yaw;
    uint8_t shown;
    uint8_t sensorsValid;
    uint8_t spare[2]; // always 0
    uint8_t yawModeActive;
    uint8_t unused29[3];
};
static_assert(sizeof(FdBarRecord) == 32 && offsetof(FdBarRecord, shown) == 24 &&
              offsetof(FdBarRecord, yawModeActive) == 28);

// The approach bytes of one channel.
struct ApproachFlags {
    uint8_t apActive;
    uint8_t glideSlopeActive; // G/S capture, G/S or FLARE
    uint8_t glideSlopeArmed;
    uint8_t goAroundActive;
    uint8_t finalActive; // FINAL active or armed
};
static_assert(sizeof(ApproachFlags) == 5);

// The attitude-heading and air-data selectors (0 normal, 1 and 7 the switched positions).
struct SelectorRecord {
    int32_t attitudeHeading;
    int32_t airData;
};
static_assert(sizeof(SelectorRecord) == 8 && offsetof(SelectorRecord, airData) == 4);

// ---------------------------------------------------------------- FCU data area

// The FCU interface's copy of the panel's selection record and the targets it derives.
inline constexpr SimRecord<FcuPanelOutputRecord> FcuSelectionCopy{38512};
inline constexpr SimField<double> FcuSpeedTargetKnots{38576};
inline constexpr SimField<double> FcuAltitudeHundredsOfFeet{38584};
inline constexpr SimField<double> FcuConstraintHundredsOfFeet{38592};
inline constexpr SimField<double> FcuCruiseHundredsOfFeet{38600};
inline constexpr SimField<double> FcuHeadingTargetDegrees{38608};
inline constexpr SimField<double> FcuVsFeetPerMinuteOrFpaTenths{38616}; // the FPA's tenths of a degree in TRK-FPA
inline constexpr SimField<double> FcuFpaTargetDegrees{38624};           // 0 in HDG-V/S
inline constexpr SimField<double> FcuMachTarget{38632};                 // 0 for a speed target
inline constexpr SimField<int32_t> FcuAltitudeKind{38640}; // 0 FCU, 1 constraint, 2 cruise, 3 FCU as managed
inline constexpr SimField<double> FcuAltitudeTargetMetres{38648};
inline constexpr SimField<uint8_t> FcuSpeedTargetValid{38656};
inline constexpr SimArray<uint8_t, 4> FcuKnobTurning{38660}; // speed, altitude, V/S, heading
inline constexpr SimField<uint8_t> FcuManagedSpeed{38665};
inline constexpr SimField<uint8_t> FcuManagedAltitude{38666};
inline constexpr SimField<uint8_t> FcuTrkFpa{38667};
inline constexpr SimField<uint8_t> FcuEngagementPulse{38669};
inline constexpr SimField<uint8_t> FcuMetricAlt{38670};
inline constexpr SimField<int32_t> SpdMachMode{75772}; // 0 SPD, 1 MACH

// ---------------------------------------------------------------- autothrust bytes (read here)

// The aircraft altitude (m) the autothrust interface publishes; the FCU panel
// and the FCU interface convert between speed and Mach at it.
inline constexpr SimField<double> AutothrustAltitude{38696};
inline constexpr SimArray<double, 2> AutothrustLeverRates{38704}; // lever units per second
inline constexpr SimField<uint8_t> AthrOn{38720};
inline constexpr SimField<uint8_t> AthrActive{38721};
inline constexpr SimField<uint8_t> AthrArmed{38722};
inline constexpr SimField<uint8_t> AthrOff{38723};             // "A/THR OFF" memory after a disengagement
inline constexpr SimField<uint8_t> TakeOffHold{38724};         // take-off thrust held until 400 ft
inline constexpr SimField<uint8_t> LeverFromAutothrust{38725}; // thrust locked at the disconnection
inline constexpr SimField<uint8_t> AthrFault{38726};
inline constexpr SimField<int32_t> ThrustLeverDetent1{38728}; // 4 FLX/MCT, 5 TOGA
inline constexpr SimField<int32_t> ThrustLeverDetent2{38732};
inline constexpr SimField<uint8_t> AthrModeTogaLock{38736};
inline constexpr SimField<uint8_t> AthrModeAlphaFloor{38737};
inline constexpr SimField<uint8_t> AthrLeverMessage{38738}; // a lever message is shown
inline constexpr SimField<uint8_t> SrsReversionByte{38740}; // 'S': no model writes it

// ---------------------------------------------------------------- container outputs

inline constexpr SimField<uint8_t> AutopilotAvailable1{38792};
inline constexpr SimField<uint8_t> AutopilotEngaged1{38793};
inline constexpr SimField<uint8_t> AutopilotAvailable2{38794};
inline constexpr SimField<uint8_t> AutopilotEngaged2{38795};
inline constexpr SimArray<double, 3> AutopilotOrders{38800}; // pitch, roll, yaw
inline constexpr SimArray<double, 7> AltitudeLawCopy{38824};
inline constexpr SimRecordArray<FdBarRecord, 2> FdBars{38880};
inline constexpr SimField<double> PitchUpperLimit{38944};
inline constexpr SimField<double> PitchLowerLimit{38952};
inline constexpr SimField<double> RudderTrimOrder{38960};
inline constexpr SimField<double> YawOrder{38968};
inline constexpr SimField<int32_t> ActivePitchMode{38976}; // of the channel the modes come from
inline constexpr SimField<int32_t> ArmedPitchMode{38980};
inline constexpr SimField<int32_t> ActiveRollMode{38984};
inline constexpr SimField<int32_t> ArmedRollMode{38988};
inline constexpr SimField<int32_t> DisconnectReason{38992};
inline constexpr SimField<uint8_t> ClimbThrustWanted{38996};
inline constexpr SimField<uint8_t> IdleThrustWanted{38997};
inline constexpr SimField<uint8_t> NavActive{38998};
inline constexpr SimArray<uint8_t, 2> FdOn{38999};
inline constexpr SimField<uint8_t> DisconnectWarning{39001};
inline constexpr SimField<uint8_t> DisconnectIndication{39002};
inline constexpr SimField<uint8_t> AltCruiseShown{39003}; // "ALT CRZ" on either PFD's mode annunciator
inline constexpr SimField<uint8_t> ExpediteShown{39004};
inline constexpr SimRecordArray<ApproachFlags, 2> ChannelApproachFlags{39005};
inline constexpr SimField<uint8_t> CapabilityCat3Dual{75646};
inline constexpr SimField<uint8_t> AttentionFlag{75647};
inline constexpr SimField<int32_t> LandingCapability{75776}; // 1 CAT 1 .. 4 CAT 3 DUAL

// Law gains, written once by each law at initialisation and read on every step.
inline constexpr SimArray<double, 18> LawGains{102632};
// Vertical-law values for the debug data screen.
inline constexpr SimArray<double, 3> AutothrustGains{102592}; // speed-law K1, K2, K3
inline constexpr SimArray<double, 6> DebugVerticalValues{102848};

// Flight mode annunciator cells: column 2 row 1, then column 4 rows 1..3 and column 5 rows 1..2, per PFD.
inline constexpr uint32_t kFmaSideStride = 340;
inline constexpr SimRecord<FmaCell> FmaColumn2Captain{70344};
inline constexpr SimRecord<FmaCell> FmaColumn2FirstOfficer{70344 + kFmaSideStride};
inline constexpr SimRecordArray<FmaCell, 5> FmaColumns45Captain{70440};
inline constexpr SimRecordArray<FmaCell, 5> FmaColumns45FirstOfficer{70440 + kFmaSideStride};
// The autopilot's part of each annunciator: column 2 row 2, column 3 rows 1 and 2, the approach cell and the
// message line.
inline constexpr SimRecord<FmaCell> FmaColumn2ArmedCaptain{70360};
inline constexpr SimRecord<FmaCell> FmaColumn2ArmedFirstOfficer{70360 + kFmaSideStride};
inline constexpr SimRecordArray<FmaCell, 2> FmaColumn3Captain{70392};
inline constexpr SimRecordArray<FmaCell, 2> FmaColumn3FirstOfficer{70392 + kFmaSideStride};
inline constexpr SimRecord<FmaWideCell> FmaApproachCellCaptain{70536};
inline constexpr SimRecord<FmaWideCell> FmaApproachCellFirstOfficer{70536 + kFmaSideStride};
inline constexpr SimRecord<FmaWideCell> FmaMessageLineCaptain{70566};
inline constexpr SimRecord<FmaWideCell> FmaMessageLineFirstOfficer{70566 + kFmaSideStride};
// The roll-axis gain the flight controls read.
inline constexpr SimField<double> RollAxisGain{102624};

// ---------------------------------------------------------------- read here

// Flight model and environment (flightmodel/).
inline constexpr SimField<double> PressureAltitude{30200}; // m
// Aircraft systems (systems/): the radio altimeter writes it.
inline constexpr SimField<double> RadioAltitude{75488}; // m
// Flight controls (flightcontrols/).
inline constexpr SimField<uint8_t> ManualPitchTrim{32208};
inline constexpr SimArray<int32_t, 3, 24> ControlLawWordsFit7{32232};
inline constexpr SimField<uint8_t> DisconnectSwitch{67424};
inline constexpr SimField<float> RudderTrimPosition{32192};
// Aircraft systems (systems/).
inline constexpr SimArray<uint8_t, 2> CapabilityBytes{37712};
inline constexpr SimField<uint8_t> IlsSignalValid{39508};
inline constexpr SimArray<float, 4> IlsValues{39528};  // DME, LOC deviation, G/S deviation, LOC course
inline constexpr SimArray<uint8_t, 2> IlsValid{39548}; // LOC, G/S
inline constexpr SimField<uint8_t> IlsTuned{39550};
inline constexpr SimField<uint8_t> FlapConfiguration{67728};
// Green, blue and yellow hydraulic system available (the first byte of each
// system's record); the take-off preparation sets them.
inline constexpr SimArray<uint8_t, 3, 32> HydraulicStatus{117848};
inline constexpr SimArray<uint8_t, 3, 32> HydraulicStatusFit7{36640};
// Glareshield panels (cockpit/).
inline constexpr SimRecord<SelectorRecord> SelectorsA320{126796};
inline constexpr SimRecord<SelectorRecord> SelectorsFit7{74896};
inline constexpr SimField<uint8_t> ReferenceSelectA320{126130}; // 0: magnetic
inline constexpr SimField<uint8_t> ReferenceSelectFit7{74210};
// Flight management (fmgc/).
inline constexpr SimField<uint8_t> NavEngageRequest{39064};
inline constexpr SimArray<uint8_t, 4> FmgcApBytes{39068}; // descent at V/S, then three further bytes
inline constexpr SimField<uint8_t> DecelerateRequest{72762};
inline constexpr SimField<int32_t> FmaMessageCode{72896};
inline constexpr SimField<float> FmAltitudeCompare{72788}; // m: "ALT" armed below it, "CLB" above
// Display system (displays/): the PFD output words, 268 bytes apart per side.
inline constexpr uint32_t kPfdSideStride = 268;
inline constexpr SimField<int32_t> PfdPitchStatus1{67768}; // 4: the cross-side attitude comparison failed
inline constexpr SimField<float> PfdVmax1{67836};          // m/s
inline constexpr SimField<int32_t> PfdVmaxStatus1{67840};
inline constexpr SimField<float> PfdVls1{67844}; // m/s; above 0 when set
inline constexpr SimField<int32_t> PfdPitchStatus2{67768 + kPfdSideStride};
inline constexpr SimField<float> PfdVmax2{67836 + kPfdSideStride};
inline constexpr SimField<int32_t> PfdVmaxStatus2{67840 + kPfdSideStride};
inline constexpr SimField<float> PfdVls2{67844 + kPfdSideStride};
inline constexpr SimField<uint8_t> PfdApFlag1{67929};
inline constexpr SimField<uint8_t> PfdApFlag2{67929 + kPfdSideStride};
inline constexpr SimField<float> PfdCas1{67820}; // m/s
inline constexpr SimField<int32_t> PfdCasStatus1{67824};
inline constexpr SimField<float> PfdCas2{67820 + kPfdSideStride};
inline constexpr SimField<int32_t> PfdCasStatus2{67824 + kPfdSideStride};

// Autothrust: column 1 of each annunciator, its A/THR cell in column 5 and the speed preselection line.
inline constexpr SimRecordArray<FmaCell, 3> FmaColumn1Captain{70296};
inline constexpr SimRecordArray<FmaCell, 3> FmaColumn1FirstOfficer{70296 + kFmaSideStride};
inline constexpr SimRecord<FmaCell> FmaAthrCellCaptain{70520};
inline constexpr SimRecord<FmaCell> FmaAthrCellFirstOfficer{70520 + kFmaSideStride};
inline constexpr SimText<28> PreselectionTextCaptain{70596};
inline constexpr SimText<28> PreselectionTextFirstOfficer{70596 + kFmaSideStride};
inline constexpr SimField<uint16_t> PreselectionAttributeCaptain{70624};
inline constexpr SimField<uint16_t> PreselectionAttributeFirstOfficer{70624 + kFmaSideStride};
inline constexpr SimField<uint8_t> PreselectionShownCaptain{70626};
inline constexpr SimField<uint8_t> PreselectionShownFirstOfficer{70626 + kFmaSideStride};
// Engine fault bytes inside the engine records (engines/).
inline constexpr SimField<uint8_t> Engine1Fault{36206};
inline constexpr SimField<uint8_t> Engine2Fault{36430};
inline constexpr SimField<uint8_t> ThrustLeverDisconnect{67425};
// Derated climb 1 and 2 selected, inside the thrust-limit record (engines/).
inline constexpr SimField<uint8_t> DeratedClimb1Shown{39267};
inline constexpr SimField<uint8_t> DeratedClimb2Shown{39268};
inline constexpr SimField<double> ThrottleBoxLever2{
    36544}; // the second lever's position (engines/) // the thrust levers' disconnect push-button

// ---------------------------------------------------------------- registry

// Fields inside the display records that the trainer lays out (simdata/SimulationFields.h).
#define AUTOFLIGHT_INSIDE(f, container) SimFieldInfo::Of(#f, f, SimFieldRole::Inside, container)

inline constexpr SimFieldInfo kAutoflightSimFields[] = {
    SIM_FIELD_INFO(FcuSelectionCopy),
    SIM_FIELD_INFO(FcuSpeedTargetKnots),
    SIM_FIELD_INFO(FcuAltitudeHundredsOfFeet),
    SIM_FIELD_INFO(FcuConstraintHundredsOfFeet),
    SIM_FIELD_INFO(FcuCruiseHundredsOfFeet),
    SIM_FIELD_INFO(FcuHeadingTargetDegrees),
    SIM_FIELD_INFO(FcuVsFeetPerMinuteOrFpaTenths),
    SIM_FIELD_INFO(FcuFpaTargetDegrees),
    SIM_FIELD_INFO(FcuMachTarget),
    SIM_FIELD_INFO(FcuAltitudeKind),
    SIM_FIELD_INFO(FcuAltitudeTargetMetres),
    SIM_FIELD_INFO(FcuSpeedTargetValid),
    SIM_FIELD_INFO(FcuKnobTurning),
    SIM_FIELD_INFO(FcuManagedSpeed),
    SIM_FIELD_INFO(FcuManagedAltitude),
    SIM_FIELD_INFO(FcuTrkFpa),
    SIM_FIELD_INFO(FcuEngagementPulse),
    SIM_FIELD_INFO(FcuMetricAlt),
    SIM_FIELD_INFO(SpdMachMode),
    SIM_FIELD_INFO(AthrOn),
    SIM_FIELD_INFO(AthrActive),
    SIM_FIELD_INFO(AthrArmed),
    SIM_FIELD_INFO(AutothrustAltitude),
    SIM_FIELD_INFO(AutothrustLeverRates),
    SIM_FIELD_INFO(AthrOff),
    SIM_FIELD_INFO(TakeOffHold),
    SIM_FIELD_INFO(LeverFromAutothrust),
    SIM_FIELD_INFO(AthrFault),
    SIM_FIELD_INFO(AthrModeTogaLock),
    SIM_FIELD_INFO(AthrModeAlphaFloor),
    SIM_FIELD_INFO(AthrLeverMessage),
    SIM_FIELD_INFO(AutothrustGains),
    SIM_FIELD_INFO(ThrustLeverDisconnect).WrittenBy(kWrittenOutside),
    SimFieldInfo::Of("ThrottleBoxLever2", ThrottleBoxLever2, SimFieldRole::Inside, "AutothrustLevers"),
    SimFieldInfo::Of("DeratedClimb1Shown", DeratedClimb1Shown, SimFieldRole::Inside, "ThrustLimit"),
    SimFieldInfo::Of("DeratedClimb2Shown", DeratedClimb2Shown, SimFieldRole::Inside, "ThrustLimit"),
    SimFieldInfo::Of("Engine1Fault", Engine1Fault, SimFieldRole::Inside, "EngineRecords"),
    SimFieldInfo::Of("Engine2Fault", Engine2Fault, SimFieldRole::Inside, "EngineRecords"),
    AUTOFLIGHT_INSIDE(PfdCas1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdCasStatus1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdCas2, "PfdOutputFirstOfficer"),
    AUTOFLIGHT_INSIDE(PfdCasStatus2, "PfdOutputFirstOfficer"),
    AUTOFLIGHT_INSIDE(FmaColumn1Captain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaAthrCellCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(PreselectionTextCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(PreselectionAttributeCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(PreselectionShownCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaColumn1FirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(FmaAthrCellFirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(PreselectionTextFirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(PreselectionAttributeFirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(PreselectionShownFirstOfficer, "DisplayRecord9"),
    SIM_FIELD_INFO(ThrustLeverDetent1),
    SIM_FIELD_INFO(ThrustLeverDetent2),
    SIM_FIELD_INFO(SrsReversionByte).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AutopilotAvailable1),
    SIM_FIELD_INFO(AutopilotEngaged1),
    SIM_FIELD_INFO(AutopilotAvailable2),
    SIM_FIELD_INFO(AutopilotEngaged2),
    SIM_FIELD_INFO(AutopilotOrders),
    SIM_FIELD_INFO(AltitudeLawCopy),
    SIM_FIELD_INFO(FdBars),
    SIM_FIELD_INFO(PitchUpperLimit),
    SIM_FIELD_INFO(PitchLowerLimit),
    SIM_FIELD_INFO(RudderTrimOrder),
    SIM_FIELD_INFO(YawOrder),
    SIM_FIELD_INFO(ActivePitchMode),
    SIM_FIELD_INFO(ArmedPitchMode),
    SIM_FIELD_INFO(ActiveRollMode),
    SIM_FIELD_INFO(ArmedRollMode),
    SIM_FIELD_INFO(DisconnectReason),
    SIM_FIELD_INFO(ClimbThrustWanted),
    SIM_FIELD_INFO(IdleThrustWanted),
    SIM_FIELD_INFO(NavActive),
    SIM_FIELD_INFO(FdOn),
    SIM_FIELD_INFO(DisconnectWarning),
    SIM_FIELD_INFO(DisconnectIndication),
    SIM_FIELD_INFO(AltCruiseShown),
    SIM_FIELD_INFO(ExpediteShown),
    SIM_FIELD_INFO(ChannelApproachFlags),
    SIM_FIELD_INFO(CapabilityCat3Dual),
    SIM_FIELD_INFO(AttentionFlag),
    SIM_FIELD_INFO(LandingCapability),
    SIM_FIELD_INFO(LawGains),
    SIM_FIELD_INFO(DebugVerticalValues),
    AUTOFLIGHT_INSIDE(FmaColumn2Captain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaColumns45Captain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaColumn2FirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(FmaColumns45FirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(FmaColumn2ArmedCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaColumn3Captain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaApproachCellCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaMessageLineCaptain, "PfdDataRecord2"),
    AUTOFLIGHT_INSIDE(FmaColumn2ArmedFirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(FmaColumn3FirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(FmaApproachCellFirstOfficer, "DisplayRecord9"),
    AUTOFLIGHT_INSIDE(FmaMessageLineFirstOfficer, "DisplayRecord9"),
    SIM_FIELD_INFO(RollAxisGain),
    SIM_FIELD_INFO(RudderTrimPosition).WrittenBy("flightcontrols/"),
    SIM_FIELD_INFO(FmAltitudeCompare).WrittenBy(kWrittenOutside),
    AUTOFLIGHT_INSIDE(PfdApFlag1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdApFlag2, "PfdOutputFirstOfficer"),
    SIM_INNER_FIELD_INFO(PressureAltitude, AirData),
    SIM_FIELD_INFO(RadioAltitude).WrittenBy("systems/"),
    SIM_FIELD_INFO(ManualPitchTrim).WrittenBy("flightcontrols/"),
    SIM_FIELD_INFO(ControlLawWordsFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(DisconnectSwitch).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(CapabilityBytes).WrittenBy(kWrittenOutside),
    SimFieldInfo::Of("IlsSignalValid", IlsSignalValid, SimFieldRole::Inside, "NavRadioOutput"),
    SimFieldInfo::Of("IlsValues", IlsValues, SimFieldRole::Inside, "NavRadioOutput"),
    SimFieldInfo::Of("IlsValid", IlsValid, SimFieldRole::Inside, "NavRadioOutput"),
    SimFieldInfo::Of("IlsTuned", IlsTuned, SimFieldRole::Inside, "NavRadioOutput"),
    AUTOFLIGHT_INSIDE(FlapConfiguration, "EwdOutput"),
    // simulation/: the start-up set-up step.
    SIM_FIELD_INFO(HydraulicStatus).WrittenBy("simulation/"),
    SIM_FIELD_INFO(HydraulicStatusFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SelectorsA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(SelectorsFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ReferenceSelectA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ReferenceSelectFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(NavEngageRequest).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FmgcApBytes).WrittenBy(kWrittenOutside),
    SimFieldInfo::Of("DecelerateRequest", DecelerateRequest, SimFieldRole::Inside, "FmsPhaseRequests"),
    SIM_FIELD_INFO(FmaMessageCode).WrittenBy(kWrittenOutside),
    AUTOFLIGHT_INSIDE(PfdPitchStatus1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdVmax1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdVmaxStatus1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdVls1, "PfdOutputCaptain"),
    AUTOFLIGHT_INSIDE(PfdPitchStatus2, "PfdOutputFirstOfficer"),
    AUTOFLIGHT_INSIDE(PfdVmax2, "PfdOutputFirstOfficer"),
    AUTOFLIGHT_INSIDE(PfdVmaxStatus2, "PfdOutputFirstOfficer"),
    AUTOFLIGHT_INSIDE(PfdVls2, "PfdOutputFirstOfficer"),
};
#undef AUTOFLIGHT_INSIDE
