// Fields of the shared simulation block that the flight model and environment
// own: the air-data area, the aerodynamic loads, the motion state the
// equations of motion publish and the position record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"
#include "simdata/AirDataRecords.h"

// ---------------------------------------------------------------- records

// The flight state most models read, filled by every step of the equations of
// motion. Angles in radians unless the name says degrees.
struct MotionSummaryRecord {
    double altitude;     // m
    double trueAirspeed; // m/s
    double flightPathAngle;
    double pitch;
    double roll;
    double heading; // 0..2 pi
    double headingDeg;
    double pitchDeg;
    double rollDeg;
    double angleOfAttack;
    double sideslip;
    double northSpeed;       // m/s
    double eastSpeed;        // m/s
    double downSpeed;        // m/s, down positive
    double downAcceleration; // m/s2, down positive
    double normalLoadFactor; // g
    uint8_t flags[2];        // always 0
    uint8_t unused130[6];
    double trimStabiliser;  // deg, copy of the trim stabiliser angle
    double throttleRate;    // copy of the joystick throttle rate
    double bodyVelocity[3]; // m/s: u, v, w
    double bodyAcceleration[3];
    double specificForce[3]; // m/s2: force / mass, body axes
    double bodyRate[3];      // rad/s: p, q, r
    double bodyAngularAcceleration[3];
    double totalForce[3]; // Euler-angle body only; 0 from the quaternion path
    double inertiaTerm;   // Euler-angle body only
    double spare304[6];   // Euler-angle body only
    double trueAirspeedKnots;
    double mass;   // kg
    double weight; // N
    int32_t simulationMode;
    uint8_t unused380[4];
    double spare384;
    double groundSpeed; // m/s
};
static_assert(sizeof(MotionSummaryRecord) == 400);
static_assert(offsetof(MotionSummaryRecord, normalLoadFactor) == 120 &&
              offsetof(MotionSummaryRecord, trimStabiliser) == 136 &&
              offsetof(MotionSummaryRecord, bodyVelocity) == 152 && offsetof(MotionSummaryRecord, bodyRate) == 224 &&
              offsetof(MotionSummaryRecord, totalForce) == 272 && offsetof(MotionSummaryRecord, spare304) == 304 &&
              offsetof(MotionSummaryRecord, trueAirspeedKnots) == 352 &&
              offsetof(MotionSummaryRecord, simulationMode) == 376 &&
              offsetof(MotionSummaryRecord, groundSpeed) == 392);

// A geographic position with its degrees, minutes, seconds and texts.
struct GeogPosRecord {
    int32_t longitudeDegrees; // whole degrees, absolute value
    int32_t longitudeMinutes;
    double longitudeSeconds;
    char longitudeText[24];
    double longitude; // deg, east positive
    int32_t latitudeDegrees;
    int32_t latitudeMinutes;
    double latitudeSeconds;
    char latitudeText[24];
    double latitude; // deg, north positive
    double height;   // m
};
static_assert(sizeof(GeogPosRecord) == 104);
static_assert(offsetof(GeogPosRecord, longitudeText) == 16 && offsetof(GeogPosRecord, longitude) == 40 &&
              offsetof(GeogPosRecord, latitudeDegrees) == 48 && offsetof(GeogPosRecord, latitudeText) == 64 &&
              offsetof(GeogPosRecord, latitude) == 88 && offsetof(GeogPosRecord, height) == 96);

// ---------------------------------------------------------------- the air data

inline constexpr SimRecord<AirDataRecord> AirData{30096};
inline constexpr SimField<double> IndicatedAirspeed{30128};    // the calibrated airspeed, m/s
inline constexpr SimField<double> StaticAirTemperature{30144}; // K; 288.13 at take-off preparation
inline constexpr SimField<double> MachNumber{30176};

// Aerodynamic loads: lift, drag, side force (N, stability axes, lift up and
// drag aft), then pitching, rolling and yawing moment (N m).
inline constexpr SimArray<double, 6> AeroLoads{30216};
// Coefficients in the block's order: CL, CD, CY, Cm, Cn, Cl.
inline constexpr SimArray<double, 6> AeroCoefficients{30264};
inline constexpr SimField<double> TailLiftMomentPart{30320};
inline constexpr SimField<double> ElevatorMomentPart{30328};

// ---------------------------------------------------------------- the motion

inline constexpr SimRecord<MotionSummaryRecord> MotionSummary{30376};
inline constexpr SimField<double> Altitude{30376};         // m
inline constexpr SimField<double> TrueAirspeed{30384};     // m/s
inline constexpr SimField<double> Heading{30424};          // deg true
inline constexpr SimField<double> PitchValue{30432};       // deg
inline constexpr SimField<double> RollValue{30440};        // deg
inline constexpr SimField<double> NorthSpeed{30464};       // m/s
inline constexpr SimField<double> EastSpeed{30472};        // m/s
inline constexpr SimField<double> VerticalVelocity{30480}; // m/s, positive downward
inline constexpr SimField<double> GrossWeight{30736};      // kg
// 1 after a normal step, 2 and 3 while the trim adjusts lift and pitching
// moment, 5 resetting, 6 placed on the ground; the flight-model chain runs at 2..4.
inline constexpr SimField<int32_t> SimulationMode{30752};
inline constexpr SimField<double> GroundSpeed{30768}; // m/s, from the north and east speeds

// The detailed state of each step. Euler block: roll, heading and pitch rates,
// roll, heading (0..2 pi) and pitch, then cos and sin of pitch, roll, heading.
inline constexpr SimArray<double, 12> EulerBlock{30776};
inline constexpr SimArray<double, 3> AttitudeDegrees{30872}; // pitch, roll, heading
inline constexpr SimField<double> BankAngle{30880};          // deg
inline constexpr SimArray<double, 3> AttitudeRatesDegrees{30896};
inline constexpr SimArray<double, 3> BodyAngularAccelerations{30920};
inline constexpr SimArray<double, 3> BodyRates{30944};
inline constexpr SimArray<double, 3> BodyVelocities{30968};
inline constexpr SimArray<double, 3> BodyAccelerations{30992};
inline constexpr SimArray<double, 3> EarthVelocities{31016}; // north, east, down
inline constexpr SimArray<double, 3> EarthAccelerations{31040};
inline constexpr SimArray<double, 3> BodySpecificAccelerations{31064};
// While set, the stabiliser trim follows the trim stabiliser angle (deg).
inline constexpr SimField<uint8_t> StabiliserTrimOverride{31088};
inline constexpr SimField<double> TrimStabiliserAngle{31096};
inline constexpr SimField<uint8_t> LeverSourceFlag{31104};
inline constexpr SimField<double> JoystickThrottleRate{31112}; // read here; engines/
inline constexpr SimField<double> EomGroundSpeed{31120};       // m/s
inline constexpr SimField<double> EomNorthSpeed{31128};
inline constexpr SimField<double> EomEastSpeed{31136};
inline constexpr SimField<double> StateFileSpeed{31144}; // true airspeed, m/s
inline constexpr SimField<double> EomAngleOfAttack{31152};
inline constexpr SimField<double> AngleOfAttackRate{31160};
inline constexpr SimField<double> SideslipAngle{31168};
inline constexpr SimField<double> SideslipRate{31176};
inline constexpr SimField<double> FlightPathAngle{31184};   // rad
inline constexpr SimField<double> StateFileAltitude{31192}; // m

inline constexpr SimRecord<GeogPosRecord> AircraftPosition{31200};
inline constexpr SimField<double> Longitude{31240};
inline constexpr SimField<double> Latitude{31288};

// ---------------------------------------------------------------- requests and reports

inline constexpr SimField<uint8_t> BodyHoldFlag{2137};
inline constexpr SimField<uint8_t> ModelFailureFlag{2536};
inline constexpr SimText<512> ModelFailureText{2537};
inline constexpr SimText<512> FailingModelName{3049};
// The equations of motion's word of the reset table: 1 after a reset or a
// ground placement, 0 while an in-flight trim starts.
inline constexpr SimField<int16_t> TrimStatusWord{3580};

// Set-value entries (foundation's SetValueEntries) the flight model applies.
enum SetValueEntry : uint32_t {
    kSetPitch = 0,
    kSetRoll = 1,
    kSetAltitude = 2,
    kSetTrueAirspeed = 3,
    kSetHeading = 4,
    kSetLongitude = 5,
    kSetLatitude = 6,
    kSetSecondValue = 8,
    kSetStabiliser = 11,
    kSetBasicMass = 12,
    kSetAttitudeReset = 14,
};

// ---------------------------------------------------------------- inputs of other models

// Read here (flightcontrols/): elevator, aileron, rudder, left and right
// spoiler deflections, deg; the stall speed, m/s.
inline constexpr SimArray<double, 5> SurfaceDeflections{32000};
inline constexpr SimField<double> StallSpeed{75480};
// Read here (engines/): forces X, Y, Z (N) and moments L, M, N (N m), body
// axes; the thrust lever angle the trim page shows.
inline constexpr SimArray<double, 3> EngineForces{36456};
inline constexpr SimArray<double, 3> EngineMoments{36480};
inline constexpr SimField<double> TrimPageLeverAngle{36512};
// Read here (landing gear): forces X, Y, Z and moments L, M, N, body axes.
inline constexpr SimArray<double, 3> GearForces{37344};
inline constexpr SimArray<double, 3> GearMoments{37368};
// Read here (the weather): wind north, east, down, m/s.
inline constexpr SimArray<double, 3> WindComponents{75400};

// Trace of the aerodynamic build-ups that nothing reads: CM, CMW, the
// reserved term, CMT, the CLH term, CLw, the CLDE term, CLt.
inline constexpr SimArray<double, 8> AeroTrace{76608};
// Multiplies the drag coefficient; 1.0 from the aerodynamic model's start.
inline constexpr SimField<double> DragFactor{103488};

inline constexpr SimFieldInfo kFlightModelSimFields[] = {
    SIM_FIELD_INFO(AirData).WrittenBy("environment/"),
    SIM_INNER_FIELD_INFO(IndicatedAirspeed, AirData),
    SIM_INNER_FIELD_INFO(StaticAirTemperature, AirData).WrittenBy("simulation/"),
    SIM_INNER_FIELD_INFO(MachNumber, AirData),
    SIM_FIELD_INFO(AeroLoads),
    SIM_FIELD_INFO(AeroCoefficients),
    SIM_FIELD_INFO(TailLiftMomentPart),
    SIM_FIELD_INFO(ElevatorMomentPart),
    SIM_FIELD_INFO(MotionSummary),
    SIM_INNER_FIELD_INFO(Altitude, MotionSummary),
    SIM_INNER_FIELD_INFO(TrueAirspeed, MotionSummary),
    SIM_INNER_FIELD_INFO(Heading, MotionSummary),
    SIM_INNER_FIELD_INFO(PitchValue, MotionSummary),
    SIM_INNER_FIELD_INFO(RollValue, MotionSummary),
    SIM_INNER_FIELD_INFO(NorthSpeed, MotionSummary),
    SIM_INNER_FIELD_INFO(EastSpeed, MotionSummary),
    SIM_INNER_FIELD_INFO(VerticalVelocity, MotionSummary),
    SIM_INNER_FIELD_INFO(GrossWeight, MotionSummary),
    SIM_INNER_FIELD_INFO(SimulationMode, MotionSummary),
    SIM_INNER_FIELD_INFO(GroundSpeed, MotionSummary),
    SIM_FIELD_INFO(EulerBlock),
    SIM_FIELD_INFO(AttitudeDegrees),
    SIM_INNER_FIELD_INFO(BankAngle, AttitudeDegrees),
    SIM_FIELD_INFO(AttitudeRatesDegrees),
    SIM_FIELD_INFO(BodyAngularAccelerations),
    SIM_FIELD_INFO(BodyRates),
    SIM_FIELD_INFO(BodyVelocities),
    SIM_FIELD_INFO(BodyAccelerations),
    SIM_FIELD_INFO(EarthVelocities),
    SIM_FIELD_INFO(EarthAccelerations),
    SIM_FIELD_INFO(BodySpecificAccelerations),
    SIM_FIELD_INFO(StabiliserTrimOverride),
    SIM_FIELD_INFO(TrimStabiliserAngle),
    SIM_FIELD_INFO(LeverSourceFlag),
    SIM_FIELD_INFO(JoystickThrottleRate).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(EomGroundSpeed),
    SIM_FIELD_INFO(EomNorthSpeed),
    SIM_FIELD_INFO(EomEastSpeed),
    SIM_FIELD_INFO(StateFileSpeed),
    SIM_FIELD_INFO(EomAngleOfAttack),
    SIM_FIELD_INFO(AngleOfAttackRate),
    SIM_FIELD_INFO(SideslipAngle),
    SIM_FIELD_INFO(SideslipRate),
    SIM_FIELD_INFO(FlightPathAngle),
    SIM_FIELD_INFO(StateFileAltitude),
    SIM_FIELD_INFO(AircraftPosition),
    SIM_INNER_FIELD_INFO(Longitude, AircraftPosition).WrittenBy("trainer/"),
    SIM_INNER_FIELD_INFO(Latitude, AircraftPosition).WrittenBy("trainer/"),
    SIM_FIELD_INFO(BodyHoldFlag).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ModelFailureFlag),
    SIM_FIELD_INFO(ModelFailureText),
    SIM_FIELD_INFO(FailingModelName),
    // The reset table is the trainer's; this word is the equations of motion's entry in it.
    SimFieldInfo::Of("TrimStatusWord", TrimStatusWord, SimFieldRole::Inside, "ResetTable"),
    SIM_FIELD_INFO(SurfaceDeflections).WrittenBy("flightcontrols/"),
    SIM_FIELD_INFO(StallSpeed).WrittenBy("flightcontrols/"),
    SIM_FIELD_INFO(EngineForces).WrittenBy("engines/"),
    SIM_FIELD_INFO(EngineMoments).WrittenBy("engines/"),
    SimFieldInfo::Of("TrimPageLeverAngle", TrimPageLeverAngle, SimFieldRole::Inside, "AutothrustLevers"),
    SIM_FIELD_INFO(GearForces).WrittenBy("systems/"),
    SIM_FIELD_INFO(GearMoments).WrittenBy("systems/"),
    SIM_FIELD_INFO(WindComponents).WrittenBy("environment/"),
    SIM_FIELD_INFO(AeroTrace),
    SIM_FIELD_INFO(DragFactor),
};

// ---------------------------------------------------------------- environment and air data

// The weather and the instructor's weather (its set request is the trainer's
// scenario-loading byte: WeatherSetRequest, simdata/SimulationFields.h).
inline constexpr SimField<double> SurfaceWindSpeed{75368};     // m/s, times the weather ramp
inline constexpr SimField<double> SurfaceWindDirection{75376}; // degrees
inline constexpr SimField<double> WeatherFactor{75384};        // variation level, 0..1
inline constexpr SimField<double> WindNorth{75400};            // m/s
inline constexpr SimField<double> WindEast{75408};             // m/s
inline constexpr SimField<double> WindVertical{75416};         // m/s, always 0
inline constexpr SimField<double> WindDirection{75424};        // degrees
inline constexpr SimField<double> WindSpeed{75432};            // m/s

// The terrain. A near-airport entry has the navigation database's layout.
struct NearAirportEntry {
    int32_t index; // -1: none
    int32_t reserved;
    double distance; // m; 1000000 when none
    double bearing;
};
static_assert(sizeof(NearAirportEntry) == 24 && offsetof(NearAirportEntry, distance) == 8);
inline constexpr SimField<double> NearestAirportElevation{37064}; // m
inline constexpr SimText<5> NearestAirportIdent{37072};           // five characters, not always terminated
inline constexpr SimField<int32_t> SurfaceType{37080};
inline constexpr SimField<double> MagneticVariation{37088}; // degrees, east positive, smoothed
inline constexpr SimRecordArray<NearAirportEntry, 10> NearAirports{37096};
inline constexpr SimField<uint8_t> ExternalTerrainActive{37336};
inline constexpr SimField<int32_t> ExternalTerrainCounter{75440};
inline constexpr SimField<int32_t> ExternalTerrainHeight{75444};   // m
inline constexpr SimField<double> TrueHeadingDegrees{30888};       // read here (debug page)
inline constexpr SimField<float> RunwayTransmitterAltitude{39552}; // read here (debug page), m

// The air data system: the A330-fit areas (aircraft types 7 to 9 and outside
// 7 to 13) and the A320-fit areas (types 10 to 13).
inline constexpr SimArray<uint8_t, 3> AdrPushButtonFit7{74396};
inline constexpr SimArray<uint8_t, 3> AdrPushButtonA320{126268};
inline constexpr SimArray<float, 2, 36> EfisBaroFit7{74752}; // hPa, or inHg x 100 above 1100
inline constexpr SimArray<float, 2, 36> EfisBaroA320{126672};
inline constexpr SimField<int32_t> StandbyBaroFit7{74832}; // hPa; 1013 is standard
inline constexpr SimField<int32_t> StandbyBaroA320{126752};
inline constexpr SimArray<uint8_t, 6> AdrLightsFit7{73605}; // computer i: fault at 2i, off at 2i + 1
inline constexpr SimArray<uint8_t, 6> AdrLightsA320{125494};
inline constexpr SimArray<uint8_t, 3, 2> AdirsPanelBytes{125501}; // read here; systems/
// Written by the ADIRS (systems/).
inline constexpr SimArray<uint8_t, 3> AdiruPowered{75640}; // left, right, centre
inline constexpr SimField<uint8_t> AdcLeftFailure{109864};
inline constexpr SimField<uint8_t> AdcRightFailure{109944};
inline constexpr SimField<uint8_t> AdcLeftAirspeedAlive{75639}; // above 100 kt with valid data
// The air-data area's measured pressures and temperature.
inline constexpr SimField<double> AirDataStaticPressure{30104};   // Pa
inline constexpr SimField<double> AirDataTotalPressure{30112};    // Pa
inline constexpr SimField<double> AirDataTotalTemperature{30152}; // K

// The EFIS baro settings lie inside the cockpit's panel records.
inline constexpr SimFieldInfo kEnvironmentSimFields[] = {
    SIM_FIELD_INFO(SurfaceWindSpeed),
    SIM_FIELD_INFO(SurfaceWindDirection),
    SIM_FIELD_INFO(WeatherFactor).WrittenBy("environment/ simulation/"),
    SIM_INNER_FIELD_INFO(WindNorth, WindComponents),
    SIM_INNER_FIELD_INFO(WindEast, WindComponents),
    SIM_INNER_FIELD_INFO(WindVertical, WindComponents),
    SIM_FIELD_INFO(WindDirection),
    SIM_FIELD_INFO(WindSpeed),
    SIM_FIELD_INFO(NearestAirportElevation),
    SIM_FIELD_INFO(NearestAirportIdent),
    SIM_FIELD_INFO(SurfaceType),
    SIM_FIELD_INFO(MagneticVariation),
    SIM_FIELD_INFO(NearAirports),
    SIM_FIELD_INFO(ExternalTerrainActive),
    SIM_FIELD_INFO(ExternalTerrainCounter).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(ExternalTerrainHeight).WrittenBy(kWrittenOutside),
    SIM_INNER_FIELD_INFO(TrueHeadingDegrees, AttitudeDegrees),
    SimFieldInfo::Of("RunwayTransmitterAltitude", RunwayTransmitterAltitude, SimFieldRole::Inside, "NavRadioOutput"),
    SIM_FIELD_INFO(AdrPushButtonFit7).WrittenBy(kWrittenOutside),
    SimFieldInfo::Of("AdrPushButtonA320", AdrPushButtonA320, SimFieldRole::Inside, "AdirsPanel")
        .WrittenBy("simulation/ trainer/"),
    SimFieldInfo::Of("EfisBaroFit7", EfisBaroFit7, SimFieldRole::Inside, "EfisPanelOutputFit7"),
    SimFieldInfo::Of("EfisBaroA320", EfisBaroA320, SimFieldRole::Inside, "EfisPanelOutputA320"),
    SIM_FIELD_INFO(StandbyBaroFit7).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(StandbyBaroA320).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AdrLightsFit7).WrittenBy("flightmodel/"),
    SimFieldInfo::Of("AdrLightsA320", AdrLightsA320, SimFieldRole::Inside, "AdirsDisplay").WrittenBy("flightmodel/"),
    SimFieldInfo::Of("AdirsPanelBytes", AdirsPanelBytes, SimFieldRole::Inside, "AdirsDisplay"),
    SIM_FIELD_INFO(AdiruPowered).WrittenBy("systems/"),
    SIM_FIELD_INFO(AdcLeftFailure).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AdcRightFailure).WrittenBy(kWrittenOutside),
    SIM_FIELD_INFO(AdcLeftAirspeedAlive).WrittenBy("flightmodel/"),
    SIM_INNER_FIELD_INFO(AirDataStaticPressure, AirData),
    SIM_INNER_FIELD_INFO(AirDataTotalPressure, AirData),
    SIM_INNER_FIELD_INFO(AirDataTotalTemperature, AirData),
};
