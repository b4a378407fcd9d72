#include "flightplan/WayPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "flightplan/Geo.h"
#include "foundation/TextFunctions.h"

namespace {
constexpr double kMsToKnots = 1.94384;
constexpr double kMetresToFeet = 3.280839895;
constexpr double kFeetToMetres = 0.3048000000012192;
constexpr double kRadiansToDegrees = 57.29577951308232;
constexpr double kMachAltitude = 7620.00000003048; // 25,000 ft

struct TypeNames {
    const char* Long; // null: no long name
    const char* Short;
};

const TypeNames kTypeNames[] = {
    {"SID_WAYPOINT", "SID"},
    {"HOLD_WAYPOINT", "HOLD"},
    {"STAR_WAYPOINT", "STAR"},
    {"FIRST_WAYPOINT", "FIRST"},
    {"DISC_WAYPOINT", "DISC"},
    {"END_WAYPOINT", "END"},
    {"STANDARD_WAYPOINT", "STND"},
    {"END_OF_ROUTE_WAYPOINT", "RTE_END"},
    {"RUNWAY_WAYPOINT", "RNWY"},
    {"TEMPORAY_WAYPOINT", "TMP"},
    {"END_RWY_WAYPOINT", "RNWYEND"},
    {"TEMP_SID_WAYPOINT", "TMPSID"},
    {"TEMP_STAR_WAYPOINT", "TMPSTAR"},
    {"TOD_WAYPOINT", "TOD"},
    {"TOC_WAYPOINT", "TOCT"},
    {"ILS_INCPT_WAYPOINT", "ILS"},
    {"STEP_CLIMB_WAYPOINT", "STEPUP"},
    {"STEP_DESCENT_WAYPOINT", "STEPDN"},
    {"TEMP_HOLD_WAYPOINT", "TMPHLD"},
    {"DATABASE_HOLD_WYPT", "DBHLD"},
    {"TEMP_DECCEL_WAYPOINT", "TMPDECL"},
    {"DECCEL_WAYPOINT", "DECEL"},
    {"HOLD_FIX_WAYPOINT", "HOLDFIX"},
    {"XING_WAYPOINT", "XING"},
    {"DES_DECCEL_WAYPOINT", "DECEL"},
    {"CLB_ACCELL_WAYPOINT", "ACCEL"},
    {"ALTERNATE_WAYPOINT", "ALTN"},
    {"ALTN_ORIGIN_WAYPOINT", "ALTN_O"},
    {"PRESENT_POS_WAYPOINT", "PPOS"},
    {"ETP_WAYPOINT", "ETP"},
    {nullptr, "ALTNRTE"},
    {"SPEED_LIMIT_WAYPOINT", "LIM"},
    {"V2_WAYPOINT", "V2"},
    {"ILS_DECEL_WAYPOINT", "APP_D"},
    {"COMPUTED_WAYPOINT", "CMPTED"},
    {nullptr, "SECSTAR"},
    {nullptr, "SECWPT"},
    {nullptr, "SECEND"},
    {nullptr, "SECHOLD"},
    {nullptr, "SECPSD"},
    {nullptr, "SECRWY"},
    {nullptr, "TMPPPOS"},
    {nullptr, "MAPPWPT"},
    {nullptr, "MAPPHOLD"},
    {nullptr, "MAPPFIX"},
    {"END_OF_ALTN_RTE_WPT", "ALTN_END"},
    {nullptr, "TEMP_ALTN"},
    {nullptr, "TEMP_DEST"},
};
constexpr int kTypeCount = static_cast<int>(sizeof kTypeNames / sizeof kTypeNames[0]);

bool IsOneOf(int value, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), value) != set.end();
}

bool IsHoldTypeValue(int type)
{
    return IsOneOf(type, {HOLD_WAYPOINT, TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT, MAPP_HOLD_WAYPOINT});
}
} // namespace

CWayPoint::CWayPoint()
{
    Reset();
    Hold.Initialise();
    Wpt.AuxIndex = -1;
}

CWayPoint::~CWayPoint() = default;

void CWayPoint::Reset()
{
    Wpt = waypoint{};
    Wpt.AuxIndex = -1;
    Valid = false;
    Wpt.Pof = POF_NONE;
    SetAltConstraintType(CSTR_NONE);
    PrevAltCstrType = CSTR_NONE;
    Wpt.ProcedureSpeed = 0;
    AltAtWpt = 0.0;
    CstrMiss = 0.0;
    NextLegWindow[0] = NextLegWindow[1] = 0.0;
    LegWindow[0] = LegWindow[1] = 0.0;
    SpdCstr = 0.0;
    SpdCstrIsMach = false;
    TgtIsMach = false;
    PredFuel = 0.0;
    GroundSpeed = 0.0;
    WindSpeed = 0.0;
    WindDirection = 0.0;
    AlongTrackWind = 0.0;
    LegFuel = 0.0;
    PredVerticalSpeed = 0.0;
    FullLegDistance = 0.0;
    Wpt.Overfly = 0;
    OffsetPending = false;
    MagVar = 0.0;
    DistanceFromAircraft = 0.0;
    StepAlt = 0.0;
    InSlot0 = false;
    InSlot1 = false;
    RtaActive = false;
    CourseMemorised = false;
    TurnInboundCourse = 0.0;
    TurnCurveFixed = false;
    AltWindow = 10000000.0;
    StepIndex = -1;
    StepIndexCopy = -1;
    HoldId = -1;
    StepAltitude = -1.0;
    std::memset(DebugText, 0, sizeof DebugText);
    AltCtlLeg = false;
    CourseLeg = false;
    TurnDirGiven = false;
    LegAltitudeFt = 0;
    LegCourseInt = 0;
    LegAltitude = 0.0;
    LegCourse = 0.0;
    TurnDirection = 0;
}

void CWayPoint::CopyFrom(const CWayPoint* other)
{
    if (!other || other == this)
        return;
    const uint16_t ownId = Wpt.UniqueId;
    Wpt = other->Wpt;
    Wpt.UniqueId = ownId;
    NextLegWindow[0] = other->NextLegWindow[0];
    NextLegWindow[1] = other->NextLegWindow[1];
    LegWindow[0] = other->LegWindow[0];
    LegWindow[1] = other->LegWindow[1];
    SpdCstr = other->SpdCstr;
    SpdCstrIsMach = other->SpdCstrIsMach;
    AltAtWpt = other->AltAtWpt;
    CstrMiss = other->CstrMiss;
    AltWindow = other->AltWindow;
    StepIndex = other->StepIndex;
    StepAltitude = other->StepAltitude;
    StepIndexCopy = other->StepIndexCopy;
    TgtIsMach = other->TgtIsMach;
    PredFuel = other->PredFuel;
    GroundSpeed = other->GroundSpeed;
    WindSpeed = other->WindSpeed;
    WindDirection = other->WindDirection;
    AlongTrackWind = other->AlongTrackWind;
    LegFuel = other->LegFuel;
    PredVerticalSpeed = other->PredVerticalSpeed;
    FullLegDistance = other->FullLegDistance;
    OffsetPending = other->OffsetPending;
    MagVar = other->MagVar;
    Valid = other->Valid;
    AltCtlLeg = other->AltCtlLeg;
    CourseLeg = other->CourseLeg;
    TurnDirGiven = other->TurnDirGiven;
    LegAltitudeFt = other->LegAltitudeFt;
    LegCourseInt = other->LegCourseInt;
    LegAltitude = other->LegAltitude;
    LegCourse = other->LegCourse;
    TurnDirection = other->TurnDirection;
    if (IsHoldTypeValue(other->Wpt.Type))
        Hold.CopyFrom(&other->Hold);
}

void CWayPoint::InheritStepTo(CWayPoint* other) const
{
    if (!other)
        return;
    other->StepIndex = StepIndex;
    other->StepAltitude = StepAltitude;
    other->StepIndexCopy = StepIndexCopy;
}

void CWayPoint::InheritTgtAltTo(CWayPoint* other) const
{
    if (other)
        other->Wpt.TgtAlt = Wpt.TgtAlt;
}

void CWayPoint::InheritSpeedAndWindTo(CWayPoint* other) const
{
    if (!other)
        return;
    other->Wpt.TgtIASSpd = Wpt.TgtIASSpd;
    other->TgtIsMach = TgtIsMach;
    other->GroundSpeed = GroundSpeed;
    other->WindSpeed = WindSpeed;
    other->WindDirection = WindDirection;
    other->AlongTrackWind = AlongTrackWind;
    other->Wpt.TgtVtas = Wpt.TgtVtas;
}

void CWayPoint::InheritPhaseTo(CWayPoint* other) const
{
    if (other)
        other->Wpt.Pof = Wpt.Pof;
}

// ---------------------------------------------------------------------------
// Getters with rules

bool CWayPoint::GetWayPointData(waypoint& out) const
{
    if (!Valid)
        return false;
    out = Wpt;
    return true;
}

const char* CWayPoint::GetName()
{
    char name[sizeof Wpt.Name + 1];
    std::memcpy(name, Wpt.Name, sizeof Wpt.Name);
    name[sizeof Wpt.Name] = '\0';
    CopyText(TextBuffer, name, sizeof TextBuffer);
    return TextBuffer;
}

double CWayPoint::GetTgtVtas() const
{
    return Wpt.TgtVtas >= 0.1 ? Wpt.TgtVtas : 50.0;
}

double CWayPoint::GetTgtIas() const
{
    if (Wpt.TgtVtas < 0.1)
        return 50.0;
    if (Wpt.TgtVtas < 1.0)
        return Atmosphere.ConvertSpeed(Atmosphere.MachToTas(Wpt.TgtVtas, AltAtWpt), AltAtWpt);
    return Atmosphere.ConvertSpeed(Wpt.TgtVtas, AltAtWpt);
}

int CWayPoint::GetTgtAltFeet()
{
    const int feet = static_cast<int>(Wpt.TgtAlt * kMetresToFeet + 0.5);
    Wpt.PredFlightLevel = feet;
    return feet;
}

double CWayPoint::GetCourse() const
{
    if (IsHoldType())
        return static_cast<int>(Hold.GetInboundCourseExact());
    return Wpt.Course;
}

double CWayPoint::GetDistanceToNext() const
{
    return FullLegDistance >= 1.0 ? FullLegDistance : Wpt.NextLegDistance;
}

double CWayPoint::GetNextLegTime() const
{
    return Wpt.TgtVtas >= 1.0 ? Wpt.NextLegDistance / Wpt.TgtVtas : 0.0;
}

double CWayPoint::GetGroundSpeed()
{
    GroundSpeed = Wpt.TgtVtas + AlongTrackWind;
    return std::clamp(GroundSpeed, 50.0, 1000.0);
}

double CWayPoint::LimitToSpeedWindow(double value) const
{
    if (value >= NextLegWindow[1])
        return NextLegWindow[1];
    if (value < NextLegWindow[0])
        return NextLegWindow[0];
    return value;
}

bool CWayPoint::HasStepAltitude() const
{
    return StepAltitude > 1.0 && StepIndexCopy >= 0;
}

bool CWayPoint::HasTurnDirection()
{
    Wpt.TypeData[0] = TurnDirGiven ? 1 : 0;
    return TurnDirGiven;
}

int CWayPoint::GetRtaTime() const
{
    return RtaActive ? RtaTime : -1;
}

int CWayPoint::GetRtaError() const
{
    return RtaActive ? RtaTime - Wpt.Eta : 0;
}

int CWayPoint::GetRtaKind() const
{
    return RtaActive ? RtaKind : 5;
}

bool CWayPoint::IsRtaMet() const
{
    if (!RtaActive)
        return true;
    const int error = RtaTime - Wpt.Eta;
    const double d = DistanceFromAircraft * 0.0005400722438832728 / 1000.0;
    const int tolerance = d < 2.0 ? 30 : static_cast<int>(d) * 60 + 30;
    if (std::abs(error) < tolerance)
        return true;
    if (error > -tolerance && RtaKind == 3)
        return true;
    if (error < tolerance && RtaKind == 4)
        return true;
    return false;
}

int CWayPoint::GetHoldInboundCourse() const
{
    return IsHoldType() ? Hold.GetInboundCourse() : -1;
}

double CWayPoint::GetHoldLegTime() const
{
    return IsHoldType() ? Hold.GetLegTime() : -1.0;
}

double CWayPoint::GetHoldLegLength() const
{
    return IsHoldType() ? Hold.GetLegLength() : -1.0;
}

const char* CWayPoint::GetHoldTurnText()
{
    if (!IsHoldType())
        return nullptr;
    CopyText(TextBuffer, Hold.IsTurnLeft() ? "L" : "R", sizeof TextBuffer);
    return TextBuffer;
}

bool CWayPoint::IsHoldPending() const
{
    return IsHoldType() && Hold.IsArmed();
}

bool CWayPoint::IsHoldActive() const
{
    return IsHoldType() && Hold.IsArmed() && Hold.GetState() != 0;
}

// ---------------------------------------------------------------------------
// Predicates

bool CWayPoint::IsHoldType() const
{
    return IsHoldTypeValue(Wpt.Type);
}
bool CWayPoint::IsDataBaseHold() const
{
    return IsOneOf(Wpt.Type, {19, 43});
}
bool CWayPoint::IsTemporaryType() const
{
    return IsOneOf(Wpt.Type, {9, 11, 12, 18, 20});
}
bool CWayPoint::IsEndOfRoute() const
{
    return IsOneOf(Wpt.Type, {4, 7, 45});
}
bool CWayPoint::IsEndType() const
{
    return IsOneOf(Wpt.Type, {4, 5, 7, 45});
}
bool CWayPoint::IsAlternateType() const
{
    return IsOneOf(Wpt.Type, {26, 27, 30, 45});
}
bool CWayPoint::IsPerfPseudoType() const
{
    return IsOneOf(Wpt.Type, {9, 13, 14, 16, 17, 24, 25});
}
bool CWayPoint::HasAltConstraint() const
{
    return IsOneOf(Wpt.AltCstrType, {2, 3, 4, 6, 8, 9, 10});
}
bool CWayPoint::IsSpeedConstraint() const
{
    return Wpt.AltCstrType >= 8 && Wpt.AltCstrType <= 11;
}

// ---------------------------------------------------------------------------
// Texts

const char* CWayPoint::TypeText(int type, char* buffer, int size)
{
    if (type >= 0 && type < kTypeCount && type <= 45 && kTypeNames[type].Long)
        CopyText(buffer, kTypeNames[type].Long, size);
    else
        FormatText(buffer, size, "UNKNOWN TYPE %d", type);
    return buffer;
}

const char* CWayPoint::TypeShortText(int type, char* buffer, int size)
{
    if (type >= 0 && type < kTypeCount)
        CopyText(buffer, kTypeNames[type].Short, size);
    else
        FormatText(buffer, size, "X>%d", type);
    return buffer;
}

const char* CWayPoint::GetTypeText()
{
    return TypeText(Wpt.Type, DebugText, sizeof DebugText);
}

const char* CWayPoint::GetTypeShortText()
{
    return TypeShortText(Wpt.Type, DebugText, sizeof DebugText);
}

const char* CWayPoint::GetPhaseText()
{
    static const char* const kPhases[] = {"T/O",    "RNWY",    "CLIMB",   "CRZ",    "DESCENT",
                                          "APPRCH", "UNKNOWN", "C LEVEL", "D LEVEL"};
    const int pof = Wpt.Pof;
    CopyText(DebugText, (pof >= 0 && pof <= 8) ? kPhases[pof] : "UNKNOWN", sizeof DebugText);
    return DebugText;
}

const char* CWayPoint::GetAltConstraintText()
{
    static const char* const kKinds[] = {"ABOVE ALT",   "AT ALT",    "BELOW ALT",  "NO CSTR",  "CSTR UNABLE",
                                         "CSTR IGNORE", "SPD + ALT", "SPD AT ALT", "SPD - ALT"};
    const int kind = Wpt.AltCstrType;
    CopyText(DebugText, (kind >= 2 && kind <= 10) ? kKinds[kind - 2] : "CSTR UNKNOWN", sizeof DebugText);
    return DebugText;
}

void CWayPoint::FormatEta(char* buffer, int seconds)
{
    if (!buffer)
        return;
    if (seconds < 1) {
        CopyText(buffer, "--:--", 6);
        return;
    }
    const int hours = (seconds / 3600) % 24;
    const int minutes = (seconds / 60) % 60;
    FormatText(buffer, 6, "%02d:%02d", hours, minutes);
}

void CWayPoint::WriteDebugLine()
{
    char name[16];
    CopyText(name, GetName(), sizeof name);
    char phase[20];
    CopyText(phase, GetPhaseText(), sizeof phase);
    char type[30];
    CopyText(type, GetTypeText(), sizeof type);
    char cstr[20];
    CopyText(cstr, GetAltConstraintText(), sizeof cstr);
    const int altFt = static_cast<int>(AltAtWpt * kMetresToFeet);
    const int tgtFt = static_cast<int>(Wpt.TgtAlt * kMetresToFeet);
    if (Wpt.TgtIASSpd > 1.0)
        Log.LogPrintf("%-8s %-20s %-30s %-20s %5d ft %5d ft %4d knots", name, phase, type, cstr, altFt, tgtFt,
                      static_cast<int>(Wpt.TgtIASSpd * kMsToKnots));
    else
        Log.LogPrintf("%-8s %-20s %-30s %-20s %5d ft %5d ft %4.3f Mach", name, phase, type, cstr, altFt, tgtFt,
                      Wpt.TgtIASSpd);
}

// ---------------------------------------------------------------------------
// Setters with rules

void CWayPoint::SetWayPointData(const waypoint& record)
{
    Wpt = record;
    Valid = true;
    if (Wpt.Type == SID_WAYPOINT || Wpt.Type == V2_WAYPOINT)
        Wpt.Pof = POF_CLIMB;
    Wpt.TgtVtas = 0.0;
    Wpt.TurnDistance = 0.0;
    if (Wpt.Type == STANDARD_WAYPOINT) {
        SetAltConstraintType(CSTR_NONE);
        Wpt.ProcedureSpeed = 0;
    }
    Wpt.OrigLatitude = Wpt.Latitude;
    Wpt.OrigLongitude = Wpt.Longitude;
    // The name and airway fields are texts: keep them terminated whatever
    // the record brought.
    Wpt.Name[sizeof Wpt.Name - 1] = '\0';
    Wpt.EtaText[sizeof Wpt.EtaText - 1] = '\0';
    Wpt.Airway[sizeof Wpt.Airway - 1] = '\0';
}

void CWayPoint::SetRunway(bool endFlag, const waypoint& runway)
{
    char name[sizeof runway.Name + 1];
    std::memcpy(name, runway.Name, sizeof runway.Name);
    name[sizeof runway.Name] = '\0';
    SetName(name);
    Wpt.Latitude = Wpt.OrigLatitude = runway.Latitude;
    Wpt.Longitude = Wpt.OrigLongitude = runway.Longitude;
    Wpt.Course = runway.Course;
    std::memcpy(Wpt.TypeData, runway.TypeData, 4 * sizeof(double));
    Wpt.Type = endFlag ? END_RWY_WAYPOINT : RUNWAY_WAYPOINT;
    Wpt.Pof = POF_RUNWAY;
    Valid = true;
}

void CWayPoint::SetName(const char* text)
{
    CopyText(Wpt.Name, text ? text : "", sizeof Wpt.Name);
}

void CWayPoint::SetAirway(const char* text)
{
    CopyText(Wpt.Airway, text ? text : "", 10);
}

void CWayPoint::SetLatitude(double value)
{
    Wpt.Latitude = Wpt.OrigLatitude = value;
}

void CWayPoint::SetLongitude(double value)
{
    Wpt.Longitude = Wpt.OrigLongitude = value;
}

void CWayPoint::SetOffsetPosition(double longitude, double latitude)
{
    Wpt.Longitude = longitude;
    Wpt.Latitude = latitude;
    Wpt.Offset = 1;
}

void CWayPoint::SetOrigPosition(double longitude, double latitude)
{
    Wpt.OrigLongitude = longitude;
    Wpt.OrigLatitude = latitude;
    Wpt.Offset = 1;
}

void CWayPoint::ClearOffset()
{
    Wpt.Latitude = Wpt.OrigLatitude;
    Wpt.Longitude = Wpt.OrigLongitude;
    Wpt.Offset = 0;
}

void CWayPoint::SetCourse(double radians)
{
    Wpt.Course = radians * kRadiansToDegrees;
}

void CWayPoint::MemoriseCourse()
{
    CourseMemorised = true;
    MemorisedCourse = Wpt.Course;
}

void CWayPoint::SetEta(int seconds)
{
    Wpt.Eta = seconds;
    FormatEta(Wpt.EtaText, seconds);
}

void CWayPoint::SetLegTimeAndEta(double distance, int previousEta, double speed)
{
    if (speed < 0.001)
        speed = 0.0;
    Wpt.LegTime = speed > 1.0 ? static_cast<int>(distance / speed) : 0;
    Wpt.Eta = previousEta + Wpt.LegTime;
    FormatEta(Wpt.EtaText, Wpt.Eta);
}

void CWayPoint::SetTgtAlt(double altitude)
{
    if (HasAltConstraint())
        AltWindow = altitude;
    Wpt.TgtAlt = altitude;
    Wpt.CstrEntered = 1;
    char type[40];
    TypeText(Wpt.Type, type, sizeof type);
    Log.LogPrintf("CWayPoint::SetTgtAlt->For waypoint %s of type %s at alt %f ft", GetName(), type,
                  altitude * kMetresToFeet);
}

void CWayPoint::SetTgtAlt(double altitude, waypoint_pof /*pof*/)
{
    if (HasAltConstraint())
        AltWindow = altitude;
    Wpt.TgtAlt = altitude;
    char type[40];
    TypeText(Wpt.Type, type, sizeof type);
    Log.LogPrintf("CWayPoint::SetTgtAlt::enum waypoint_pof Pof->For waypoint %s of type %s at alt %f ft", GetName(),
                  type, altitude * kMetresToFeet);
}

void CWayPoint::SetTgtAlt(double altitude, wpt_alt_constraint kind)
{
    Wpt.TgtAlt = altitude;
    SetAltConstraintType(kind);
    Wpt.CstrEntered = 1;
    if (HasAltConstraint())
        AltWindow = altitude;
    char type[40];
    TypeText(Wpt.Type, type, sizeof type);
    Log.LogPrintf("CWayPoint::SetTgtAlt::enum wpt_alt_constraint->For waypoint %s of type %s at alt %f ft", GetName(),
                  type, altitude * kMetresToFeet);
}

void CWayPoint::SetTgtAltWithinCstr(double altitude)
{
    switch (Wpt.AltCstrType) {
    case CSTR_ABOVE:
    case CSTR_SPD_ABOVE:
        if (altitude >= AltWindow)
            Wpt.TgtAlt = altitude;
        break;
    case CSTR_AT:
    case CSTR_SPD_AT: Wpt.TgtAlt = AltWindow; break;
    case CSTR_BELOW:
    case CSTR_SPD_BELOW:
        if (altitude < AltWindow)
            Wpt.TgtAlt = altitude;
        break;
    default: Wpt.TgtAlt = altitude; break;
    }
}

void CWayPoint::SetAltConstraintType(int kind)
{
    if (Wpt.AltCstrType != CSTR_UNABLE)
        PrevAltCstrType = Wpt.AltCstrType;
    Wpt.AltCstrType = kind == 0 ? CSTR_NONE : kind;
}

void CWayPoint::RestoreAltConstraintType()
{
    SetAltConstraintType(PrevAltCstrType);
}

void CWayPoint::ClearConstraint()
{
    SetAltConstraintType(CSTR_NONE);
    Wpt.CstrEntered = 0;
    Wpt.TgtAlt = 0.0;
    Wpt.TgtIASSpd = 0.0;
    SpdCstr = 0.0;
    SpdCstrIsMach = false;
    AltWindow = 100000.0;
    Wpt.RtaSet = 0;
    RtaActive = false;
    RtaTime = 0;
    RtaKind = 0;
}

void CWayPoint::ClearSpdConstraint()
{
    auto unspeed = [](int kind) { return (kind >= 8 && kind <= 11) ? kind - 6 : kind; };
    if (Wpt.AltCstrType == CSTR_UNABLE || Wpt.AltCstrType == CSTR_IGNORE)
        PrevAltCstrType = unspeed(PrevAltCstrType);
    else
        Wpt.AltCstrType = unspeed(Wpt.AltCstrType);
    Wpt.CstrEntered = 0;
    Wpt.TgtIASSpd = 0.0;
    SpdCstr = 0.0;
    SpdCstrIsMach = false;
}

void CWayPoint::SetSpdCstr(double speed)
{
    SpdCstrIsMach = speed > 0.0 && speed < 1.0;
    SpdCstr = speed;
    if (Wpt.AltCstrType >= 2 && Wpt.AltCstrType <= 5)
        Wpt.AltCstrType += 6;
    Wpt.CstrEntered = 1;
    SetTgtVtas(speed);
}

double CWayPoint::TasFor(double speed, bool isMach) const
{
    return isMach ? Atmosphere.MachToTas(speed, AltAtWpt) : Atmosphere.CasToTas(speed, AltAtWpt);
}

bool CWayPoint::SetTgtVtas(double vtas)
{
    bool result = true;
    if (vtas < 1.0) {
        Log.LogPrintf("CWayPoint::SetTgtVtas->##################### Error %f entered for target Vtas  ##############",
                      vtas);
        result = false;
    }
    if (vtas > 100.0 && Wpt.Type == V2_WAYPOINT) {
        Log.LogPrintf("CWayPoint::SetTgtVtas->##################### Error %f entered for V2 ##############", vtas);
        result = false;
    }
    bool machUsed = false;
    if (IsSpeedConstraint()) {
        Wpt.TgtVtas = TasFor(SpdCstr, SpdCstrIsMach);
        machUsed = SpdCstrIsMach;
    } else {
        Wpt.TgtVtas = vtas;
    }
    const bool asMach = AltAtWpt > kMachAltitude || machUsed;
    if (asMach)
        Wpt.TgtIASSpd = Atmosphere.TasToMach(Wpt.TgtVtas, AltAtWpt);
    else
        Wpt.TgtIASSpd = Atmosphere.ConvertSpeed(Wpt.TgtVtas, AltAtWpt);
    Log.LogPrintf("CWayPoint::SetTgtVtas -> %s -> Entered %3.1f : TgtIASSpd %3.1f  :TgtVtas %3.1f", GetName(),
                  SpdCstrIsMach ? vtas : vtas * kMsToKnots, asMach ? Wpt.TgtIASSpd : Wpt.TgtIASSpd * kMsToKnots,
                  Wpt.TgtVtas * kMsToKnots);
    return result;
}

void CWayPoint::SetTgtCas(double cas)
{
    if (cas >= 1.0)
        SetTgtVtas(Atmosphere.CasToTas(cas, AltAtWpt));
}

void CWayPoint::SetTgtCasLimited(double cas)
{
    cas = std::clamp(cas, 108.0335830109474, 154.33369001563915);
    SetTgtVtas(Atmosphere.CasToTas(cas, AltAtWpt));
}

void CWayPoint::SetTgtMach(double mach)
{
    SetTgtVtas(Atmosphere.MachToTas(mach, Wpt.TgtAlt));
    TgtIsMach = true;
}

void CWayPoint::SetAltAtWpt(double altitude)
{
    if (Wpt.Type != DES_DECCEL_WAYPOINT && Wpt.Type != CLB_ACCELL_WAYPOINT)
        AltAtWpt = altitude;
}

void CWayPoint::SetAltAtSpdLimit(double altitude)
{
    if (Wpt.Type == DES_DECCEL_WAYPOINT || Wpt.Type == CLB_ACCELL_WAYPOINT)
        AltAtWpt = altitude;
}

void CWayPoint::SetPredAlt(double altitude)
{
    Wpt.PredAlt = std::clamp(altitude, 0.0, 22000.0);
    Wpt.PredFlightLevel = static_cast<int>((Wpt.PredAlt + 0.5) * kMetresToFeet) / 100;
}

void CWayPoint::SetPhase(waypoint_pof pof)
{
    Wpt.Pof = pof;
    char phase[20];
    CopyText(phase, GetPhaseText(), sizeof phase);
    Log.LogPrintf("CWayPoint::SetPhase->Setting Phase to %s for %s", phase, GetName());
}

void CWayPoint::SetWind(double speed, double direction)
{
    WindSpeed = speed;
    WindDirection = direction;
    AlongTrackWind = GeoAlongComponent(speed, direction, Wpt.Course);
    GroundSpeed = Wpt.TgtVtas + AlongTrackWind;
}

void CWayPoint::SetTurnDistance(double distance)
{
    Wpt.TurnDistance = std::clamp(distance, 250.0, 1000000.0);
    NextLegWindow[1] = Wpt.NextLegDistance - Wpt.TurnDistance;
}

void CWayPoint::SetTurnRadius(double radius, int flag)
{
    Wpt.TurnRadius = radius;
    Wpt.TurnFlag = static_cast<uint8_t>(flag);
}

void CWayPoint::SetCurvePointA(const WayPointPosition& p)
{
    Wpt.CurvePointA[0] = p.Longitude;
    Wpt.CurvePointA[1] = p.Latitude;
}

void CWayPoint::SetCurvePointB(const WayPointPosition& p)
{
    Wpt.CurvePointB[0] = p.Longitude;
    Wpt.CurvePointB[1] = p.Latitude;
}

void CWayPoint::SetCurvePointC(const WayPointPosition& p)
{
    Wpt.CurvePointC[0] = p.Longitude;
    Wpt.CurvePointC[1] = p.Latitude;
}

void CWayPoint::ClearCurvePointB()
{
    Wpt.CurvePointB[0] = kCurvePointUnset;
    Wpt.CurvePointB[1] = kCurvePointUnset;
    Wpt.TurnRadius = 0.0;
}

void CWayPoint::SetLegWindow(double first, double second)
{
    const double leg = Wpt.LegDistance;
    if (first > second) {
        LegWindow[0] = 0.0;
        LegWindow[1] = leg;
        return;
    }
    auto limit = [leg](double v) { return v >= leg ? leg : (v < 0.0 ? 0.0 : v); };
    LegWindow[0] = leg - limit(second);
    LegWindow[1] = leg - limit(first);
}

void CWayPoint::LatchLegDistance()
{
    if (!InSlot0)
        FullLegDistance = Wpt.NextLegDistance;
}

void CWayPoint::SetAssociatedId(int step, double altitude)
{
    if (!IsOneOf(Wpt.Type, {6, 9, 16, 17, 18, 19, 20, 22, 23, 29, 34}))
        return;
    StepIndex = step;
    StepAltitude = altitude;
    StepIndexCopy = step;
}

void CWayPoint::ClearAssociatedId()
{
    StepIndex = -1;
    StepAltitude = -1.0;
    StepIndexCopy = -1;
}

void CWayPoint::ReleaseStep(int step, double altitude)
{
    if (StepIndex != step)
        return;
    ClearAssociatedId();
    SetTgtAlt(altitude);
    StepAlt = 0.0;
    SetAltAtWpt(altitude);
}

void CWayPoint::SetLegAltitude(int feet)
{
    LegAltitudeFt = feet;
    AltCtlLeg = true;
    LegAltitude = feet * kFeetToMetres;
    LegRecord = ProcedureLegRecord{9, 0, LegAltitude, 0.0};
    Wpt.Overfly = 1;
}

void CWayPoint::SetLegCourse(int course, int direction)
{
    CourseLeg = true;
    LegCourseInt = course;
    LegCourse = course;
    TurnDirection = direction;
    LegRecord = ProcedureLegRecord{17, direction, 0.0, static_cast<double>(course)};
}

void CWayPoint::SetRta(int time, int kind)
{
    RtaKind = kind;
    RtaActive = true;
    Wpt.RtaSet = 1;
    RtaTime = time;
}

void CWayPoint::ClearRta()
{
    RtaActive = false;
    Wpt.RtaSet = 0;
    RtaKind = 5;
}

bool CWayPoint::TakeOffsetPending()
{
    const bool pending = OffsetPending;
    OffsetPending = false;
    return pending;
}

// ---------------------------------------------------------------------------
// Hold

void CWayPoint::CopyHoldRecord()
{
    Hold.GetDrawRecord(Wpt.TypeData);
}

void CWayPoint::SetHold(const HoldDefinition& definition, bool turnLeft)
{
    Hold.Define(definition, turnLeft);
    CopyHoldRecord();
}

void CWayPoint::SetHoldInboundCourse(int degrees)
{
    Hold.SetInboundCourse(degrees);
    CopyHoldRecord();
}

void CWayPoint::SetHoldTurn(bool turnLeft)
{
    Hold.SetTurnLeft(turnLeft);
    CopyHoldRecord();
}

void CWayPoint::SetHoldTurnAndCourse(bool turnLeft, double magneticCourse)
{
    Hold.SetTurnAndCourse(turnLeft, magneticCourse + MagVar);
    CopyHoldRecord();
}

void CWayPoint::SetHoldLegTime(double seconds)
{
    Hold.SetLegTime(seconds);
    CopyHoldRecord();
}

void CWayPoint::RestoreHold()
{
    Hold.RestoreSaved();
    CopyHoldRecord();
}

void CWayPoint::SetHoldSpeed(double vtas)
{
    Hold.SetSpeed(vtas);
    CopyHoldRecord();
}

void CWayPoint::SetHoldPending()
{
    if (IsHoldType())
        Hold.SetArmed();
}

// ---------------------------------------------------------------------------
// Runway doubles of the type data

double CWayPoint::GetRunwayDouble(int index) const
{
    if (index < 0 || index > 3)
        return 0.0;
    double v;
    std::memcpy(&v, Wpt.TypeData + index * sizeof(double), sizeof v);
    return v;
}

void CWayPoint::SetRunwayDouble(int index, double value)
{
    if (index < 0 || index > 3)
        return;
    std::memcpy(Wpt.TypeData + index * sizeof(double), &value, sizeof value);
}
