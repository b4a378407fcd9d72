// Fields of the shared simulation block that the flight management owns: the
// state it publishes for autoflight, the displays and the trainer.
#pragma once

#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"
#include "simdata/FmsInputBlock.h"
#include "simdata/NdFmsData.h"
#include "simdata/WaypointRecord.h"

inline constexpr SimField<int32_t> FmPhaseOfFlight{72440}; // FmgsPof

// Requests to the phase-of-flight logic: cruise reached, cruise altitude
// changed, T/D sequenced, new destination, INIT page shown, ILS decel
// sequenced, approach phase activated. The trainer's phase of flight reads
// them one by one, the autopilot the T/D one as its decelerate request.
inline constexpr SimArray<uint8_t, 7> FmsPhaseRequests{72760};
// The descent request.
inline constexpr SimField<uint8_t> FmsDescentRequest{72387};
inline constexpr SimField<uint8_t> FmsIrsAlignRequest{72388};
inline constexpr SimArray<double, 2> FmsIrsAlignPosition{72392}; // latitude, longitude
inline constexpr SimField<float> FmsLandingElevation{72408};     // m; -1000 when unknown
inline constexpr SimField<float> FmsTransitionAltitude{72916};   // m, of the active plan
// Radio words for the FMS equipment's tuning.
inline constexpr SimArray<uint8_t, 2> FmsManualTuning{72412}; // left, right
inline constexpr SimArray<int32_t, 2> FmsSelectedVor{72416};
inline constexpr SimArray<int16_t, 2> FmsVorCourse{72424};
inline constexpr SimArray<int16_t, 4> FmsNavaidIndex{72460}; // VOR 1, VOR 2, ADF 1, ADF 2; -1 none
inline constexpr SimArray<int32_t, 3> FmsIlsWords{72444};    // index (-1 none), manual, course
// The approach type (twice), the arrival runway's three characters and a zero byte.
inline constexpr SimField<int32_t> FmsApproachTypeFirst{72948};
inline constexpr SimField<int32_t> FmsApproachTypeSecond{72952}; // the one the autoflight and the displays read
inline constexpr SimArray<char, 3> FmsArrivalRunway{72956};
inline constexpr SimField<uint8_t> FmsApproachTypeByte{72959};

// Lateral guidance of the active plan: the point steered to, the course and
// whether the autopilot's NAV mode may fly them.
inline constexpr SimField<double> FmsReferenceLatitude{72664};
inline constexpr SimField<double> FmsReferenceLongitude{72672};
inline constexpr SimField<float> FmsSteeringCourse{72680}; // degrees true
inline constexpr SimField<uint8_t> FmsNavValid{72684};
inline constexpr SimField<uint8_t> FmsDeviationEnabled{72685};

// Autothrust and autopilot targets.
inline constexpr SimField<uint16_t> FcuTargetMachX1000{72688}; // managed Mach
inline constexpr SimField<uint8_t> FmsMachTargetManaged{72690};
// The managed speed; 0 when a Mach number is targeted.
inline constexpr SimField<uint16_t> FcuTargetSpeedMetresPerSecond{72692};
inline constexpr SimField<uint8_t> FmsSpeedTargetManaged{72694};
inline constexpr SimField<uint16_t> FcuTargetAltitudeHundredsOfFeet{72696}; // altitude constraint
inline constexpr SimField<uint8_t> FmsTargetAltitudeValid{72699};           // a managed altitude is available
inline constexpr SimArray<float, 3> FmsTakeOffSpeeds{72700};                // V1, VR, V2 in m/s; -1 when not entered
inline constexpr SimField<int16_t> FmsVerticalSpeedCommand{72712};          // hundreds of ft/min, negative down
inline constexpr SimField<uint8_t> FmsInHold{72714};
inline constexpr SimField<uint8_t> FmsDirectTo{72715};        // copy of the ND direct-to update byte
inline constexpr SimArray<float, 3> FmsGreenDotSpeeds{72716}; // CAS m/s, TAS m/s, Mach
// What the flight augmentation computers' green dot is computed from: the
// weight (kg; below 100 none), the altitude (m) and the outside temperature (deg C).
inline constexpr SimField<double> FmsGreenDotWeight{72432};
inline constexpr SimField<float> FmsGreenDotAltitude{72456};
inline constexpr SimField<float> FmsGreenDotTemperature{72472};
inline constexpr SimField<int32_t> FmsSpeedAdvisory{72728}; // 9 none, 8 MORE DRAG
inline constexpr SimField<double> FmsCourse{72736};         // as sent on the bus as FMS::CRS
inline constexpr SimField<double> FmsDeviation{72744};
inline constexpr SimField<float> FmsApproachBugSpeed{72752};   // kt in APPROACH and GO AROUND
inline constexpr SimArray<int16_t, 2> FmsDescentWindow{72756}; // kt, upper and lower
inline constexpr SimField<float> FmsDescentSpeedTarget{72892}; // m/s
// Preselected climb and cruise speeds: a Mach flag, the value as the PERF
// page keeps it, and the state 0 active, 1 armed, 2 none.
inline constexpr SimField<uint8_t> FmsClimbPreselectMach{72864};
inline constexpr SimField<uint16_t> FmsClimbPreselectValue{72866};
inline constexpr SimField<int32_t> FmsClimbPreselectState{72868};
inline constexpr SimField<uint8_t> FmsCruisePreselectMach{72872};
inline constexpr SimField<uint16_t> FmsCruisePreselectValue{72874};
inline constexpr SimField<int32_t> FmsCruisePreselectState{72876}; // as sent on the bus as FMS::DEV
inline constexpr SimField<uint16_t> FmsFlexTemperature{72768};     // degC; 100 when none
inline constexpr SimField<uint16_t> FmsCruiseAltitude{72770};      // hundreds of feet
inline constexpr SimField<uint8_t> FmsAboveThrustReduction{72798};
inline constexpr SimField<uint8_t> FmsAboveAcceleration{72799}; // permits the managed vertical modes
inline constexpr SimArray<uint8_t, 3> FmsCgTransfer{72804};     // above 22,500 ft, aft request, forward request
inline constexpr SimField<uint8_t> FmsDerate1{72807};           // derated climb 1 entered
inline constexpr SimField<uint8_t> FmsDerate2{72808};           // derated climb 2 entered
inline constexpr SimArray<uint8_t, 5> FmsDiscretes{72809};      // direct-to, descent, three ILS discretes
// ILS intercept ahead, ILS intercept not the FAF, ILS data present, plan starts at the ILS intercept.
inline constexpr SimArray<uint8_t, 4> FmsApproachWords{72816};
inline constexpr SimField<float> FmsAccelerationAltitude{72836}; // m
inline constexpr SimField<float> FmsGoAroundAccelerationAltitude{72840};
inline constexpr SimField<float> FmsMda{72824}; // m; -1 or less: none
inline constexpr SimField<float> FmsDh{72828};
// VAPP, m/s; below 1 while there is none: the autoflight keeps managed speed
// invalid in the approach phase until it is known.
inline constexpr SimField<float> FmsApproachSpeed{72832};
inline constexpr SimField<float> FmsVdev{72848}; // m from the descent path, positive above; 0 without one
inline constexpr SimField<uint8_t> FmsVdevValid{72852};
inline constexpr SimArray<float, 3> FmsGreenDotCopies{72880}; // the equipment's copies of the green-dot words

// The navigation display's area and the whole record of the last active
// waypoint sent on the trickle.
inline constexpr SimRecord<NdFmsData> NdFmsArea{72960};
inline constexpr SimRecord<waypoint> FmsFullWaypoint{73616};

// Radio tuning of one side, read by the navigation radios.
struct FmsRadioTuning {
    int32_t IlsIndex;  // -1 none
    int32_t VorNavaid; // combined navaid index, -1 none
    int32_t AdfNavaid;
    uint8_t Manual;
    uint8_t Pad0[3];
    double Frequency; // MHz, as the RADIO NAV page enters it
    uint8_t FrequencyEntered;
    uint8_t Pad1[7];
};
static_assert(sizeof(FmsRadioTuning) == 32, "radio tuning record is 32 bytes");
inline constexpr SimRecordArray<FmsRadioTuning, 2> FmsRadioTuningRecords{73952};

// The aircraft state the FMS equipment model gathers for the computer, which
// copies it into both shared records every unfrozen frame.
inline constexpr SimRecord<FmsInputBlock> FmsInputs{119320};

inline constexpr SimFieldInfo kFmgcSimFields[] = {
    SIM_FIELD_INFO(FmsPhaseRequests),
    SIM_FIELD_INFO(FmsDescentRequest),
    SIM_FIELD_INFO(FmsIrsAlignRequest),
    SIM_FIELD_INFO(FmsIrsAlignPosition),
    SIM_FIELD_INFO(FmsLandingElevation),
    SIM_FIELD_INFO(FmsManualTuning),
    SIM_FIELD_INFO(FmsSelectedVor),
    SIM_FIELD_INFO(FmsVorCourse),
    SIM_FIELD_INFO(FmsNavaidIndex),
    SIM_FIELD_INFO(FmsIlsWords),
    SIM_FIELD_INFO(FmsApproachTypeFirst),
    SIM_FIELD_INFO(FmsApproachTypeSecond),
    SIM_FIELD_INFO(FmsArrivalRunway),
    SIM_FIELD_INFO(FmsApproachTypeByte),
    SIM_FIELD_INFO(FmsMda),
    SIM_FIELD_INFO(FmsDh),
    SIM_FIELD_INFO(FmsApproachSpeed),
    SIM_FIELD_INFO(FmPhaseOfFlight).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(FmsReferenceLatitude),
    SIM_FIELD_INFO(FmsReferenceLongitude),
    SIM_FIELD_INFO(FmsSteeringCourse),
    SIM_FIELD_INFO(FmsNavValid),
    SIM_FIELD_INFO(FmsDeviationEnabled),
    SIM_FIELD_INFO(FcuTargetMachX1000),
    SIM_FIELD_INFO(FmsMachTargetManaged),
    SIM_FIELD_INFO(FcuTargetSpeedMetresPerSecond),
    SIM_FIELD_INFO(FmsSpeedTargetManaged),
    SIM_FIELD_INFO(FcuTargetAltitudeHundredsOfFeet),
    SIM_FIELD_INFO(FmsTargetAltitudeValid),
    SIM_FIELD_INFO(FmsTakeOffSpeeds),
    SIM_FIELD_INFO(FmsVerticalSpeedCommand),
    SIM_FIELD_INFO(FmsInHold),
    SIM_FIELD_INFO(FmsDirectTo),
    SIM_FIELD_INFO(FmsGreenDotSpeeds),
    SIM_FIELD_INFO(FmsSpeedAdvisory),
    SIM_FIELD_INFO(FmsCourse),
    SIM_FIELD_INFO(FmsDeviation),
    SIM_FIELD_INFO(FmsApproachBugSpeed),
    SIM_FIELD_INFO(FmsDescentWindow),
    SIM_FIELD_INFO(FmsDescentSpeedTarget),
    SIM_FIELD_INFO(FmsClimbPreselectMach),
    SIM_FIELD_INFO(FmsClimbPreselectValue),
    SIM_FIELD_INFO(FmsClimbPreselectState),
    SIM_FIELD_INFO(FmsCruisePreselectMach),
    SIM_FIELD_INFO(FmsCruisePreselectValue),
    SIM_FIELD_INFO(FmsCruisePreselectState),
    SIM_FIELD_INFO(FmsFlexTemperature),
    SIM_FIELD_INFO(FmsCruiseAltitude),
    SIM_FIELD_INFO(FmsAboveThrustReduction),
    SIM_FIELD_INFO(FmsAboveAcceleration),
    SIM_FIELD_INFO(FmsCgTransfer),
    SIM_FIELD_INFO(FmsDerate1),
    SIM_FIELD_INFO(FmsDerate2),
    SIM_FIELD_INFO(FmsDiscretes),
    SIM_FIELD_INFO(FmsApproachWords),
    SIM_FIELD_INFO(FmsAccelerationAltitude),
    SIM_FIELD_INFO(FmsVdev),
    SIM_FIELD_INFO(FmsVdevValid),
    SIM_FIELD_INFO(FmsTransitionAltitude),
    SIM_FIELD_INFO(FmsGreenDotCopies),
    SIM_FIELD_INFO(FmsGreenDotWeight),
    SIM_FIELD_INFO(FmsGreenDotAltitude),
    SIM_FIELD_INFO(FmsGreenDotTemperature),
    SIM_FIELD_INFO(FmsGoAroundAccelerationAltitude),
    SIM_FIELD_INFO(NdFmsArea),
    SIM_FIELD_INFO(FmsFullWaypoint),
    SIM_FIELD_INFO(FmsRadioTuningRecords),
    SIM_FIELD_INFO(FmsInputs),
};
