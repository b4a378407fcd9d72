// Fields of the shared simulation block that the flight model and environment
// own: the air-data area and the motion state the equations of motion publish.
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/SimBlock.h"
#include "foundation/SimFieldTypes.h"

// The air-data area (15 doubles from 30096) of the real-time atmosphere.
inline constexpr SimField<double> StaticAirTemperature{30144}; // K; 288.13 at take-off preparation

// The motion summary record (400 bytes from 30376).
inline constexpr SimField<double> NorthSpeed{30464}; // m/s
inline constexpr SimField<double> EastSpeed{30472};  // m/s

inline constexpr SimField<double> GroundSpeed{30768}; // m/s, from the north and east speeds

// The state the equations of motion publish after each step.
inline constexpr SimField<double> EomGroundSpeed{31120};  // m/s
inline constexpr SimField<double> FlightPathAngle{31184}; // rad

inline constexpr SimFieldInfo kFlightModelSimFields[] = {
    SIM_FIELD_INFO(StaticAirTemperature), SIM_FIELD_INFO(NorthSpeed),     SIM_FIELD_INFO(EastSpeed),
    SIM_FIELD_INFO(GroundSpeed),          SIM_FIELD_INFO(EomGroundSpeed), SIM_FIELD_INFO(FlightPathAngle),
};

// ---------------------------------------------------------------- environment and air data

// The weather and the instructor's weather (the trainer's scenario load sets the request).
inline constexpr SimField<uint8_t> WeatherSetRequest{2453};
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
inline constexpr SimArray<uint8_t, 3> AdiruPowered{75640};        // read here; systems/
inline constexpr SimField<uint8_t> AdcLeftFailure{109864};
inline constexpr SimField<uint8_t> AdcRightFailure{109944};
inline constexpr SimField<uint8_t> AdcLeftAirspeedAlive{75639}; // above 100 kt with valid data
// The air-data area's measured pressures and temperature.
inline constexpr SimField<double> AirDataStaticPressure{30104};   // Pa
inline constexpr SimField<double> AirDataTotalPressure{30112};    // Pa
inline constexpr SimField<double> AirDataTotalTemperature{30152}; // K

// The EFIS baro settings lie in the cockpit's panel records, a layer above.
inline constexpr SimFieldInfo kEnvironmentSimFields[] = {
    SIM_FIELD_INFO(WeatherSetRequest),
    SIM_FIELD_INFO(SurfaceWindSpeed),
    SIM_FIELD_INFO(SurfaceWindDirection),
    SIM_FIELD_INFO(WeatherFactor),
    SIM_FIELD_INFO(WindNorth),
    SIM_FIELD_INFO(WindEast),
    SIM_FIELD_INFO(WindVertical),
    SIM_FIELD_INFO(WindDirection),
    SIM_FIELD_INFO(WindSpeed),
    SIM_FIELD_INFO(NearestAirportElevation),
    SIM_FIELD_INFO(NearestAirportIdent),
    SIM_FIELD_INFO(SurfaceType),
    SIM_FIELD_INFO(MagneticVariation),
    SIM_FIELD_INFO(NearAirports),
    SIM_FIELD_INFO(ExternalTerrainActive),
    SIM_FIELD_INFO(ExternalTerrainCounter),
    SIM_FIELD_INFO(ExternalTerrainHeight),
    SIM_FIELD_INFO(TrueHeadingDegrees),
    SIM_FIELD_INFO(RunwayTransmitterAltitude),
    SIM_FIELD_INFO(AdrPushButtonFit7),
    SIM_FIELD_INFO(AdrPushButtonA320),
    SimFieldInfo::Of("EfisBaroFit7", EfisBaroFit7, SimFieldRole::Inside, "EfisPanelOutputFit7"),
    SimFieldInfo::Of("EfisBaroA320", EfisBaroA320, SimFieldRole::Inside, "EfisPanelOutputA320"),
    SIM_FIELD_INFO(StandbyBaroFit7),
    SIM_FIELD_INFO(StandbyBaroA320),
    SIM_FIELD_INFO(AdrLightsFit7),
    SIM_FIELD_INFO(AdrLightsA320),
    SIM_FIELD_INFO(AdirsPanelBytes),
    SIM_FIELD_INFO(AdiruPowered),
    SIM_FIELD_INFO(AdcLeftFailure),
    SIM_FIELD_INFO(AdcRightFailure),
    SIM_FIELD_INFO(AdcLeftAirspeedAlive),
    SIM_FIELD_INFO(AirDataStaticPressure),
    SIM_FIELD_INFO(AirDataTotalPressure),
    SIM_FIELD_INFO(AirDataTotalTemperature),
};
