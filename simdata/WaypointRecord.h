// The plain record of one flight-plan point and its point types.
#pragma once

#include <cstdint>

// The plain record of one flight-plan point. It heads every waypoint object
// and is the form in which a waypoint crosses the route manager's interface:
// copied whole, no pointers. Units: degrees, metres, m/s (or Mach), seconds.

enum waypoint_type : int32_t {
    SID_WAYPOINT = 0,
    HOLD_WAYPOINT = 1,
    STAR_WAYPOINT = 2,
    FIRST_WAYPOINT = 3,
    DISC_WAYPOINT = 4,
    END_WAYPOINT = 5,
    STANDARD_WAYPOINT = 6,
    END_OF_ROUTE_WAYPOINT = 7,
    RUNWAY_WAYPOINT = 8,
    TEMPORAY_WAYPOINT = 9,
    END_RWY_WAYPOINT = 10,
    TEMP_SID_WAYPOINT = 11,
    TEMP_STAR_WAYPOINT = 12,
    TOD_WAYPOINT = 13,
    TOC_WAYPOINT = 14,
    ILS_INCPT_WAYPOINT = 15,
    STEP_CLIMB_WAYPOINT = 16,
    STEP_DESCENT_WAYPOINT = 17,
    TEMP_HOLD_WAYPOINT = 18,
    DATABASE_HOLD_WYPT = 19,
    TEMP_DECCEL_WAYPOINT = 20,
    DECCEL_WAYPOINT = 21,
    HOLD_FIX_WAYPOINT = 22,
    XING_WAYPOINT = 23,
    DES_DECCEL_WAYPOINT = 24,
    CLB_ACCELL_WAYPOINT = 25,
    ALTERNATE_WAYPOINT = 26,
    ALTN_ORIGIN_WAYPOINT = 27,
    PRESENT_POS_WAYPOINT = 28,
    ETP_WAYPOINT = 29,
    ALTN_ROUTE_WAYPOINT = 30,
    SPEED_LIMIT_WAYPOINT = 31,
    V2_WAYPOINT = 32,
    ILS_DECEL_WAYPOINT = 33,
    COMPUTED_WAYPOINT = 34,
    SEC_STAR_WAYPOINT = 35,
    SEC_WAYPOINT = 36,
    SEC_END_WAYPOINT = 37,
    SEC_HOLD_WAYPOINT = 38,
    SEC_PSEUDO_WAYPOINT = 39,
    SEC_RUNWAY_WAYPOINT = 40,
    TEMP_PPOS_WAYPOINT = 41,
    MAPP_WAYPOINT = 42,
    MAPP_HOLD_WAYPOINT = 43,
    MAPP_FIX_WAYPOINT = 44,
    END_OF_ALTN_RTE_WPT = 45,
    TEMP_ALTN_WAYPOINT = 46,
    TEMP_DEST_WAYPOINT = 47,
};

enum waypoint_pof : int32_t {
    POF_TAKE_OFF = 0,
    POF_RUNWAY = 1,
    POF_CLIMB = 2,
    POF_CRUISE = 3,
    POF_DESCENT = 4,
    POF_APPROACH = 5,
    POF_NONE = 6,
    POF_CLIMB_LEVEL = 7,
    POF_DESCENT_LEVEL = 8,
};

enum wpt_alt_constraint : int32_t {
    CSTR_ABOVE = 2,
    CSTR_AT = 3,
    CSTR_BELOW = 4,
    CSTR_NONE = 5,
    CSTR_UNABLE = 6,
    CSTR_IGNORE = 7,
    CSTR_SPD_ABOVE = 8,
    CSTR_SPD_AT = 9,
    CSTR_SPD_BELOW = 10,
    CSTR_SPD_ONLY = 11,
};

// Combined navigation-database index of a point defined by its own position.
constexpr int32_t kOwnPositionIndex = 130000;
// Curve-point value of a point that is not set.
constexpr double kCurvePointUnset = -99.999;

struct waypoint {
    uint16_t UniqueId;
    uint16_t Slot;
    uint8_t Overfly;
    int32_t DataBaseIndex;
    int32_t AuxIndex;
    char Name[10];
    char EtaText[6];
    uint8_t CstrEntered;
    uint8_t ProcedureSpeed;
    int32_t AltCstrType; // wpt_alt_constraint
    int32_t Type;        // waypoint_type
    int32_t Pof;         // waypoint_pof
    double Latitude;
    double Longitude;
    double OrigLatitude;
    double OrigLongitude;
    uint8_t Offset;
    uint8_t RtaSet;
    double TgtAlt;
    double TgtIASSpd;
    double TgtVtas;
    double PredAlt;
    int32_t PredFlightLevel;
    int32_t LegTime;
    int32_t Eta;
    double Course;
    double LegDistance;
    double NextLegDistance;
    double CumulativeDistance;
    double Spare[3];
    double CurvePointA[2]; // longitude, latitude
    double CurvePointB[2];
    double CurvePointC[2];
    double TurnDistance;
    double TurnRadius;
    uint8_t TurnFlag;
    char Airway[15];
    uint8_t TypeData[64];
};
