/*
 * Holds the state of one flight plan waypoint: the record m_wpt, which is copied in and out whole,
 * and around it the constraint, speed, wind, step, required time and hold state. Setters keep
 * dependent values together, so order matters: speeds are converted at m_altAtWpt, and the wind
 * component uses the course and target speed already stored. The type in m_wpt decides which
 * getters and setters apply. A racetrack is allocated at its first change, and changes to its
 * shape are copied into the record's type data. Texts are returned in buffers inside the waypoint,
 * so a later text call on it may overwrite them.
 */
#include "flightplan/WayPoint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "environment/Atmosphere.h"
#include "flightplan/Geo.h"
#include "foundation/IntegerText.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
constexpr double kMachAltitude = 7620.00000003048; // 25,000 ft
constexpr double kSlowestGroundSpeed = 50.0;       // m/s, the bounds a ground speed is kept within
constexpr double kFastestGroundSpeed = 1000.0;

// The two spellings of a waypoint type. Where the long one is null, TypeText writes the type
// number instead.
struct TypeNames {
    const char* Long; // null: no long name
    const char* Short;
};

// Indexed by the numeric waypoint type, so the rows must keep the order of the type values: a row
// put in the middle would rename each type after it. The number lists in the predicates below can
// be read against it, for example 4 is DISC, 19 is DBHLD and 43 is MAPPHOLD.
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

// The type tests run for every waypoint at every insertion and pass: a fold
// the compiler makes into a test of bits, not a search through a list.
template <typename... Values> constexpr bool IsOneOf(int value, Values... set)
{
    return ((value == set) || ...);
}

// The hold getters answer, SetHoldPending arms and CopyFrom copies a racetrack for just these
// types, so a further hold type has to be added here.
bool IsHoldTypeValue(int type)
{
    return IsOneOf(type, HOLD_WAYPOINT, TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT, MAPP_HOLD_WAYPOINT);
}
// The standard day every waypoint converts its speeds in, worked out once:
// its conversions change nothing in it, so all the waypoints share it.
const CAtmosphere& StandardDay()
{
    static const CAtmosphere atmosphere;
    return atmosphere;
}

// What a waypoint without a racetrack reads: a hold just made. Nothing
// changes it; a waypoint makes its own at the first change.
const HoldPatern& HoldNeverSet()
{
    static const HoldPatern hold;
    return hold;
}
} // namespace

// The members' initializers and these are the state Reset() sets: a plan
// makes a waypoint an insertion, so it is not set twice.
CWayPoint::CWayPoint()
{
    m_wpt.AuxIndex = -1;
    m_wpt.Pof = POF_NONE;
    m_wpt.AltCstrType = CSTR_NONE;
}

CWayPoint::~CWayPoint() = default;

void CWayPoint::Reset()
{
    // Each place in this file that replaces the type of an existing waypoint calls TypeChanged()
    // first; keep that when adding another.
    TypeChanged();
    // The UniqueId is cleared with the rest of the record, unlike in CopyFrom, which keeps it.
    m_wpt = waypoint{};
    m_wpt.AuxIndex = -1;
    m_valid = false;
    m_wpt.Pof = POF_NONE;
    SetAltConstraintType(CSTR_NONE);
    // Must follow SetAltConstraintType, which saves the outgoing type here. The record was just
    // zeroed, so the saved value would otherwise be 0 and not CSTR_NONE.
    m_prevAltCstrType = CSTR_NONE;
    m_wpt.ProcedureSpeed = 0;
    m_altAtWpt = 0.0;
    m_cstrMiss = 0.0;
    m_sequenced = false;
    m_nextLegWindow[0] = m_nextLegWindow[1] = 0.0;
    m_legWindow[0] = m_legWindow[1] = 0.0;
    m_spdCstr = 0.0;
    m_spdCstrIsMach = false;
    m_tgtIsMach = false;
    m_predFuel = 0.0;
    m_groundSpeed = 0.0;
    m_windSpeed = 0.0;
    m_windDirection = 0.0;
    m_alongTrackWind = 0.0;
    m_legFuel = 0.0;
    m_predVerticalSpeed = 0.0;
    m_fullLegDistance = 0.0;
    m_wpt.Overfly = 0;
    m_offsetPending = false;
    m_magVar = 0.0;
    m_distanceFromAircraft = 0.0;
    m_stepAlt = 0.0;
    m_inSlot0 = false;
    m_inSlot1 = false;
    // Clearing the flag is enough: the required time getters test it before they read m_rtaTime or
    // m_rtaKind, so old values left there are not seen.
    m_rtaActive = false;
    m_courseMemorised = false;
    m_turnInboundCourse = 0.0;
    m_turnCurveFixed = false;
    m_courseReversal = {};
    m_altWindow = kNoAltWindow;
    m_stepIndex = -1;
    m_stepIndexCopy = -1;
    m_holdId = -1;
    m_stepAltitude = -1.0;
    std::memset(m_debugText, 0, sizeof m_debugText);
    m_altCtlLeg = false;
    m_courseLeg = false;
    m_turnDirGiven = false;
    m_legAltitudeFt = 0;
    m_legCourseInt = 0;
    m_legAltitude = 0.0;
    m_legCourse = 0.0;
    m_turnDirection = 0;
}

// Takes over the record with its predictions, windows, step link and leg data, but keeps the
// waypoint's own UniqueId, because routes look waypoints up by that id. A null source or the
// waypoint itself changes nothing.
void CWayPoint::CopyFrom(const CWayPoint* other)
{
    if (!other || other == this)
        return;
    const uint16_t ownId = m_wpt.UniqueId;
    TypeChanged();
    m_wpt = other->m_wpt;
    m_wpt.UniqueId = ownId;
    m_nextLegWindow[0] = other->m_nextLegWindow[0];
    m_nextLegWindow[1] = other->m_nextLegWindow[1];
    m_legWindow[0] = other->m_legWindow[0];
    m_legWindow[1] = other->m_legWindow[1];
    m_spdCstr = other->m_spdCstr;
    m_spdCstrIsMach = other->m_spdCstrIsMach;
    m_altAtWpt = other->m_altAtWpt;
    m_cstrMiss = other->m_cstrMiss;
    m_altWindow = other->m_altWindow;
    m_stepIndex = other->m_stepIndex;
    m_stepAltitude = other->m_stepAltitude;
    m_stepIndexCopy = other->m_stepIndexCopy;
    m_tgtIsMach = other->m_tgtIsMach;
    m_predFuel = other->m_predFuel;
    m_groundSpeed = other->m_groundSpeed;
    m_windSpeed = other->m_windSpeed;
    m_windDirection = other->m_windDirection;
    m_alongTrackWind = other->m_alongTrackWind;
    m_legFuel = other->m_legFuel;
    m_predVerticalSpeed = other->m_predVerticalSpeed;
    m_fullLegDistance = other->m_fullLegDistance;
    m_offsetPending = other->m_offsetPending;
    m_magVar = other->m_magVar;
    m_valid = other->m_valid;
    m_altCtlLeg = other->m_altCtlLeg;
    m_courseLeg = other->m_courseLeg;
    m_turnDirGiven = other->m_turnDirGiven;
    m_legAltitudeFt = other->m_legAltitudeFt;
    m_legCourseInt = other->m_legCourseInt;
    m_legAltitude = other->m_legAltitude;
    m_legCourse = other->m_legCourse;
    m_turnDirection = other->m_turnDirection;
    // The racetrack goes into this waypoint's own HoldPatern, so the two waypoints do not share
    // one. A source hold whose racetrack was never set supplies the shared default. The type data
    // needs no refresh, as it came with the record.
    if (IsHoldTypeValue(other->m_wpt.Type))
        MadeHold().CopyFrom(&other->GetHold());
}

// Copies the step link without the type test of SetAssociatedId, so the receiver gets it whatever
// its type.
void CWayPoint::InheritStepTo(CWayPoint* other) const
{
    if (!other)
        return;
    other->m_stepIndex = m_stepIndex;
    other->m_stepAltitude = m_stepAltitude;
    other->m_stepIndexCopy = m_stepIndexCopy;
}

void CWayPoint::InheritTgtAltTo(CWayPoint* other) const
{
    if (other)
        other->m_wpt.TgtAlt = m_wpt.TgtAlt;
}

// Speed and wind travel together because the ground speed is the sum of TgtVtas and the
// along-track wind; copying one without the other would leave the receiver inconsistent.
void CWayPoint::InheritSpeedAndWindTo(CWayPoint* other) const
{
    if (!other)
        return;
    other->m_wpt.TgtIASSpd = m_wpt.TgtIASSpd;
    other->m_tgtIsMach = m_tgtIsMach;
    other->m_groundSpeed = m_groundSpeed;
    other->m_windSpeed = m_windSpeed;
    other->m_windDirection = m_windDirection;
    other->m_alongTrackWind = m_alongTrackWind;
    other->m_wpt.TgtVtas = m_wpt.TgtVtas;
}

void CWayPoint::InheritPhaseTo(CWayPoint* other) const
{
    if (other)
        other->m_wpt.Pof = m_wpt.Pof;
}

// ---------------------------------------------------------------------------
// Getters with rules

bool CWayPoint::GetWayPointData(waypoint& out) const
{
    // m_valid becomes true through SetWayPointData or SetRunway, or is copied from another
    // waypoint. Until then out is left untouched.
    if (!m_valid)
        return false;
    out = m_wpt;
    return true;
}

// The name is copied with one spare byte first, so a field filled to its last character still ends
// in a terminator. The result lies in m_textBuffer, which GetHoldTurnText also uses: copy it if it
// must outlast the next such call.
const char* CWayPoint::GetName()
{
    char name[sizeof m_wpt.Name + 1];
    std::memcpy(name, m_wpt.Name, sizeof m_wpt.Name);
    name[sizeof m_wpt.Name] = '\0';
    CopyText(m_textBuffer, name, sizeof m_textBuffer);
    return m_textBuffer;
}

// A target below 0.1 counts as not set and reads as 50 m/s, so a caller can divide by the result.
double CWayPoint::GetTgtVtas() const
{
    return m_wpt.TgtVtas >= 0.1 ? m_wpt.TgtVtas : 50.0;
}

// Reads TgtVtas in three ranges: below 0.1 it is unset and gives 50 m/s, from 0.1 up to 1 it is a
// Mach number, and from 1 on a true airspeed in m/s. A stored 0.78 is therefore first turned into
// true airspeed at the waypoint altitude and then converted like the others.
double CWayPoint::GetTgtIas() const
{
    if (m_wpt.TgtVtas < 0.1)
        return 50.0;
    if (m_wpt.TgtVtas < 1.0)
        return StandardDay().ConvertSpeed(StandardDay().MachToTas(m_wpt.TgtVtas, m_altAtWpt), m_altAtWpt);
    return StandardDay().ConvertSpeed(m_wpt.TgtVtas, m_altAtWpt);
}

int CWayPoint::GetTgtAltFeet()
{
    const int feet = static_cast<int>(m_wpt.TgtAlt * kFeetPerMetre + 0.5);
    m_wpt.PredFlightLevel = feet;
    return feet;
}

// Degrees in both cases. A hold gives its inbound course cut to whole degrees, so 87.9 reads as
// 87, while the other types return the stored course with its fraction.
double CWayPoint::GetCourse() const
{
    if (IsHoldType())
        return static_cast<int>(GetHold().GetInboundCourseExact());
    return m_wpt.Course;
}

// Prefers the length kept by LatchLegDistance, and falls back to the current next leg distance
// while less than 1 m has been latched.
double CWayPoint::GetDistanceToNext() const
{
    return m_fullLegDistance >= 1.0 ? m_fullLegDistance : m_wpt.NextLegDistance;
}

// Below 1 m/s the result is 0, which also avoids a division by zero. A leg of 10000 m at 200 m/s
// gives 50 s.
double CWayPoint::GetNextLegTime() const
{
    return m_wpt.TgtVtas >= 1.0 ? m_wpt.NextLegDistance / m_wpt.TgtVtas : 0.0;
}

// The stored target wins from 1 m/s on. Without one, only points of the approach end fall back to
// approachCas; a runway or take-off point in slot 0 is not among them. A result of 0 means that no
// speed is known.
double CWayPoint::GetFlownTas(double approachCas) const
{
    if (m_wpt.TgtVtas >= 1.0)
        return m_wpt.TgtVtas;
    const int phase = m_wpt.Pof;
    const bool approachEnd = m_wpt.Type == ILS_INCPT_WAYPOINT || phase == POF_APPROACH ||
                             ((phase == POF_RUNWAY || phase == POF_TAKE_OFF) && m_wpt.Slot > 0);
    // The altitude is held at 0 or above for the conversion, so a point below sea level is treated
    // as at sea level.
    if (approachEnd && approachCas > 1.0)
        return StandardDay().CasToTas(approachCas, std::max(m_altAtWpt, 0.0));
    return 0.0;
}

// An unknown airspeed stays 0 and is not raised to the lower bound, so callers can still tell that
// there is none. With 60 m/s and a wind component of -20 the sum of 40 is raised to 50.
double CWayPoint::GetFlownGroundSpeed(double approachCas) const
{
    const double tas = GetFlownTas(approachCas);
    return tas >= 1.0 ? std::clamp(tas + m_alongTrackWind, kSlowestGroundSpeed, kFastestGroundSpeed) : 0.0;
}

// Stores the plain sum in m_groundSpeed and limits only the returned value. Unlike
// GetFlownGroundSpeed it gives 50 for a waypoint without speed and wind.
double CWayPoint::GetGroundSpeed()
{
    m_groundSpeed = m_wpt.TgtVtas + m_alongTrackWind;
    return std::clamp(m_groundSpeed, kSlowestGroundSpeed, kFastestGroundSpeed);
}

// The bounds are distances along the next leg: SetTurnDistance sets the upper one to the leg
// length less the turn distance. The upper bound is tested first, so it decides if the two should
// ever cross.
double CWayPoint::LimitToSpeedWindow(double value) const
{
    if (value >= m_nextLegWindow[1])
        return m_nextLegWindow[1];
    if (value < m_nextLegWindow[0])
        return m_nextLegWindow[0];
    return value;
}

bool CWayPoint::HasStepAltitude() const
{
    return m_stepAltitude > 1.0 && m_stepIndexCopy >= 0;
}

// Also writes the answer into the first element of the type data, which is why the method is not
// const.
bool CWayPoint::HasTurnDirection()
{
    m_wpt.TypeData[0] = m_turnDirGiven ? 1 : 0;
    return m_turnDirGiven;
}

int CWayPoint::GetRtaTime() const
{
    return m_rtaActive ? m_rtaTime : -1;
}

int CWayPoint::GetRtaError() const
{
    return m_rtaActive ? m_rtaTime - m_wpt.Eta : 0;
}

// Without an active required time the kind is 5, the value ClearRta stores as well.
int CWayPoint::GetRtaKind() const
{
    return m_rtaActive ? m_rtaKind : 5;
}

bool CWayPoint::IsRtaMet() const
{
    if (!m_rtaActive)
        return true;
    // Positive when the predicted arrival is earlier than the required time, negative when it is
    // later.
    const int error = m_rtaTime - m_wpt.Eta;
    const double d = m_distanceFromAircraft * kNauticalMilesPerMetre / 1000.0;
    // d is in thousands of nautical miles. Under 2 the tolerance is 30 s; beyond that it grows by
    // 60 s for each whole unit, so 3000 NM gives 3 * 60 + 30 = 210 s.
    const int tolerance = d < 2.0 ? 30 : static_cast<int>(d) * 60 + 30;
    if (std::abs(error) < tolerance)
        return true;
    // Kind 3 accepts an early arrival of whatever size and kind 4 a late one. With a required time
    // of 36000, an estimate of 35000 and a tolerance of 30 the error is 1000: kind 3 is met, kind
    // 4 is not.
    if (error > -tolerance && m_rtaKind == 3)
        return true;
    if (error < tolerance && m_rtaKind == 4)
        return true;
    return false;
}

int CWayPoint::GetHoldInboundCourse() const
{
    return IsHoldType() ? GetHold().GetInboundCourse() : -1;
}

double CWayPoint::GetHoldLegTime() const
{
    return IsHoldType() ? GetHold().GetLegTime() : -1.0;
}

// Counts one circuit for a HOLD_WAYPOINT only; the temporary, database and missed-approach holds
// add no time here.
double CWayPoint::GetPredictedHoldTime() const
{
    return m_wpt.Type == HOLD_WAYPOINT ? GetHold().GetCircuitTime() : 0.0;
}

double CWayPoint::GetHoldLegLength() const
{
    return IsHoldType() ? GetHold().GetLegLength() : -1.0;
}

const char* CWayPoint::GetHoldTurnText()
{
    if (!IsHoldType())
        return nullptr;
    CopyText(m_textBuffer, GetHold().IsTurnLeft() ? "L" : "R", sizeof m_textBuffer);
    return m_textBuffer;
}

bool CWayPoint::IsHoldPending() const
{
    return IsHoldType() && GetHold().IsArmed();
}

// Stricter than IsHoldPending: the hold must be armed and its state must have left 0. An active
// hold therefore still answers true to IsHoldPending.
bool CWayPoint::IsHoldActive() const
{
    return IsHoldType() && GetHold().IsArmed() && GetHold().GetState() != 0;
}

// ---------------------------------------------------------------------------
// Predicates

bool CWayPoint::IsHoldType() const
{
    return IsHoldTypeValue(m_wpt.Type);
}
bool CWayPoint::IsDataBaseHold() const
{
    return IsOneOf(m_wpt.Type, 19, 43);
}
// By the table above these are TMP, TMPSID, TMPSTAR, TMPHLD and TMPDECL.
bool CWayPoint::IsTemporaryType() const
{
    return IsOneOf(m_wpt.Type, 9, 11, 12, 18, 20);
}
bool CWayPoint::IsEndOfRoute() const
{
    return IsOneOf(m_wpt.Type, 4, 7, 45);
}
// The types of IsEndOfRoute and, in addition, 5, the END waypoint.
bool CWayPoint::IsEndType() const
{
    return IsOneOf(m_wpt.Type, 4, 5, 7, 45);
}
bool CWayPoint::IsAlternateType() const
{
    return IsOneOf(m_wpt.Type, 26, 27, 30, 45);
}
bool CWayPoint::IsPerfPseudoType() const
{
    return IsOneOf(m_wpt.Type, 9, 13, 14, 16, 17, 24, 25);
}
// Narrower than IsHoldType: temporary and missed-approach holds are left out.
bool CWayPoint::IsFlownHold() const
{
    return m_wpt.Type == HOLD_WAYPOINT || m_wpt.Type == DATABASE_HOLD_WYPT;
}
bool CWayPoint::IsPredictedPoint() const
{
    return IsOneOf(m_wpt.Type, TOD_WAYPOINT, TOC_WAYPOINT, STEP_CLIMB_WAYPOINT, STEP_DESCENT_WAYPOINT, DECCEL_WAYPOINT,
                   TEMP_DECCEL_WAYPOINT, DES_DECCEL_WAYPOINT, CLB_ACCELL_WAYPOINT, SPEED_LIMIT_WAYPOINT,
                   ILS_DECEL_WAYPOINT);
}
// True where an altitude belongs to the constraint: above, at and below (2 to 4), the same three
// with a speed (8 to 10), and one that cannot be met (6). Kind 5 is no constraint, 7 is ignored,
// and 11 is a speed alone, which SetSpdCstr makes out of 5.
bool CWayPoint::HasAltConstraint() const
{
    return IsOneOf(m_wpt.AltCstrType, 2, 3, 4, 6, 8, 9, 10);
}
bool CWayPoint::IsSpeedConstraint() const
{
    return m_wpt.AltCstrType >= 8 && m_wpt.AltCstrType <= 11;
}

// ---------------------------------------------------------------------------
// Texts

const char* CWayPoint::TypeText(int type, char* buffer, int size)
{
    // A type may have a short name only: 30 gives "UNKNOWN TYPE 30" here and "ALTNRTE" from
    // TypeShortText.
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
    // The type, phase and constraint texts share m_debugText, so each of these calls overwrites
    // the text of the one before.
    return TypeText(m_wpt.Type, m_debugText, sizeof m_debugText);
}

const char* CWayPoint::GetTypeShortText()
{
    return TypeShortText(m_wpt.Type, m_debugText, sizeof m_debugText);
}

const char* CWayPoint::GetPhaseText()
{
    static const char* const kPhases[] = {"T/O",    "RNWY",    "CLIMB",   "CRZ",    "DESCENT",
                                          "APPRCH", "UNKNOWN", "C LEVEL", "D LEVEL"};
    const int pof = m_wpt.Pof;
    CopyText(m_debugText, (pof >= 0 && pof <= 8) ? kPhases[pof] : "UNKNOWN", sizeof m_debugText);
    return m_debugText;
}

const char* CWayPoint::GetAltConstraintText()
{
    static const char* const kKinds[] = {"ABOVE ALT",   "AT ALT",    "BELOW ALT",  "NO CSTR",  "CSTR UNABLE",
                                         "CSTR IGNORE", "SPD + ALT", "SPD AT ALT", "SPD - ALT"};
    const int kind = m_wpt.AltCstrType;
    // The table starts at kind 2, hence the offset: kind 8 reads entry 6, "SPD + ALT". Values
    // outside 2 to 10 get the fallback text.
    CopyText(m_debugText, (kind >= 2 && kind <= 10) ? kKinds[kind - 2] : "CSTR UNKNOWN", sizeof m_debugText);
    return m_debugText;
}

// The buffer must hold 6 bytes. Times below 1 s count as unknown and show dashes; later ones wrap
// at 24 hours and drop the seconds, so 90061 s (25 h 1 min 1 s) becomes "01:01".
void CWayPoint::FormatEta(char* buffer, int seconds)
{
    if (!buffer)
        return;
    if (seconds < 1) {
        CopyText(buffer, "--:--", 6);
        return;
    }
    // "%02d:%02d", set for every waypoint on every prediction.
    const int hours = (seconds / 3600) % 24;
    const int minutes = (seconds / 60) % 60;
    char formatted[24];
    int length = PutInt(formatted, hours, 2, IntPad::kZeros);
    formatted[length++] = ':';
    length += PutInt(formatted + length, minutes, 2, IntPad::kZeros);
    PutFormatted(buffer, 6, formatted, length);
}

void CWayPoint::WriteDebugLine()
{
    // Each text is copied into a local before the next is fetched, since the getters reuse the
    // same buffers. Passing their results straight to LogPrintf would print one text several
    // times.
    char name[16];
    CopyText(name, GetName(), sizeof name);
    char phase[20];
    CopyText(phase, GetPhaseText(), sizeof phase);
    char type[30];
    CopyText(type, GetTypeText(), sizeof type);
    char cstr[20];
    CopyText(cstr, GetAltConstraintText(), sizeof cstr);
    const int altFt = static_cast<int>(m_altAtWpt * kFeetPerMetre);
    const int tgtFt = static_cast<int>(m_wpt.TgtAlt * kFeetPerMetre);
    LogFileClass* log = Log();
    if (!log)
        return;
    // TgtIASSpd holds either a speed in m/s or a Mach number, and its size tells which: above 1 it
    // is converted to knots, otherwise it is printed as Mach.
    if (m_wpt.TgtIASSpd > 1.0)
        log->LogPrintf("%-8s %-20s %-30s %-20s %5d ft %5d ft %4d knots", name, phase, type, cstr, altFt, tgtFt,
                       static_cast<int>(m_wpt.TgtIASSpd * kKnotsPerMetrePerSecond));
    else
        log->LogPrintf("%-8s %-20s %-30s %-20s %5d ft %5d ft %4.3f Mach", name, phase, type, cstr, altFt, tgtFt,
                       m_wpt.TgtIASSpd);
}

// ---------------------------------------------------------------------------
// Setters with rules

void CWayPoint::SetWayPointData(const waypoint& record)
{
    TypeChanged();
    m_wpt = record;
    m_valid = true;
    // The phase of these two types is fixed, whatever phase the record brought.
    if (m_wpt.Type == SID_WAYPOINT || m_wpt.Type == V2_WAYPOINT)
        m_wpt.Pof = POF_CLIMB;
    // Target speed and turn distance are not taken from the record; they start at 0 until their
    // setters run.
    m_wpt.TgtVtas = 0.0;
    m_wpt.TurnDistance = 0.0;
    if (m_wpt.Type == STANDARD_WAYPOINT) {
        // A standard waypoint drops the constraint its record brought. Unless that was
        // CSTR_UNABLE, its type is kept as the previous one, where RestoreAltConstraintType finds
        // it.
        SetAltConstraintType(CSTR_NONE);
        m_wpt.ProcedureSpeed = 0;
    }
    // The incoming position becomes the original one, which is where ClearOffset returns to.
    m_wpt.OrigLatitude = m_wpt.Latitude;
    m_wpt.OrigLongitude = m_wpt.Longitude;
    // The name and airway fields are texts: keep them terminated whatever
    // the record brought.
    m_wpt.Name[sizeof m_wpt.Name - 1] = '\0';
    m_wpt.EtaText[sizeof m_wpt.EtaText - 1] = '\0';
    m_wpt.Airway[sizeof m_wpt.Airway - 1] = '\0';
}

// Takes only name, position, course and the four runway doubles from the record; the other fields
// of this waypoint stay as they were. GetRunwayDouble reads those doubles back.
void CWayPoint::SetRunway(bool endFlag, const waypoint& runway)
{
    char name[sizeof runway.Name + 1];
    std::memcpy(name, runway.Name, sizeof runway.Name);
    name[sizeof runway.Name] = '\0';
    SetName(name);
    m_wpt.Latitude = m_wpt.OrigLatitude = runway.Latitude;
    m_wpt.Longitude = m_wpt.OrigLongitude = runway.Longitude;
    m_wpt.Course = runway.Course;
    std::memcpy(m_wpt.TypeData, runway.TypeData, 4 * sizeof(double));
    TypeChanged();
    m_wpt.Type = endFlag ? END_RWY_WAYPOINT : RUNWAY_WAYPOINT;
    m_wpt.Pof = POF_RUNWAY;
    m_valid = true;
}

void CWayPoint::SetName(const char* text)
{
    CopyText(m_wpt.Name, text ? text : "", sizeof m_wpt.Name);
}

void CWayPoint::SetAirway(const char* text)
{
    CopyText(m_wpt.Airway, text ? text : "", 10);
}

// Moves the original position too, as does SetLongitude. Use SetOffsetPosition for a shift that
// ClearOffset can undo.
void CWayPoint::SetLatitude(double value)
{
    m_wpt.Latitude = m_wpt.OrigLatitude = value;
}

void CWayPoint::SetLongitude(double value)
{
    m_wpt.Longitude = m_wpt.OrigLongitude = value;
}

// Longitude comes first here. The original position is left alone, so that ClearOffset can restore
// it.
void CWayPoint::SetOffsetPosition(double longitude, double latitude)
{
    m_wpt.Longitude = longitude;
    m_wpt.Latitude = latitude;
    m_wpt.Offset = 1;
}

void CWayPoint::SetOrigPosition(double longitude, double latitude)
{
    m_wpt.OrigLongitude = longitude;
    m_wpt.OrigLatitude = latitude;
    m_wpt.Offset = 1;
}

void CWayPoint::ClearOffset()
{
    m_wpt.Latitude = m_wpt.OrigLatitude;
    m_wpt.Longitude = m_wpt.OrigLongitude;
    m_wpt.Offset = 0;
}

// Takes radians but stores degrees: pi / 2 is kept as 90.
void CWayPoint::SetCourse(double radians)
{
    m_wpt.Course = radians * kDegreesPerRadian;
}

void CWayPoint::MemoriseCourse()
{
    m_courseMemorised = true;
    m_memorisedCourse = m_wpt.Course;
}

void CWayPoint::SetEta(int seconds)
{
    m_wpt.Eta = seconds;
    FormatEta(m_wpt.EtaText, seconds);
}

// At 1 m/s or less only extraTime counts, which avoids dividing by a tiny speed. 10000 m at 200
// m/s with 60 s extra after an estimate of 36000 gives a leg time of 110 s, an estimate of 36110
// and the text "10:01".
void CWayPoint::SetLegTimeAndEta(double distance, int previousEta, double speed, double extraTime)
{
    if (speed < 0.001)
        speed = 0.0;
    m_wpt.LegTime = static_cast<int>((speed > 1.0 ? distance / speed : 0.0) + extraTime);
    m_wpt.Eta = previousEta + m_wpt.LegTime;
    FormatEta(m_wpt.EtaText, m_wpt.Eta);
}

// Creates the log at its first use, and returns null while logging is disabled, so callers have to
// test the result.
LogFileClass* CWayPoint::Log()
{
    if (!LogFileClass::IsEnabled())
        return nullptr;
    if (!m_log)
        m_log = std::make_unique<LogFileClass>();
    return m_log.get();
}

void CWayPoint::LogTgtAlt(const char* caller, double altitude)
{
    LogFileClass* log = Log();
    if (!log)
        return;
    char type[40];
    TypeText(m_wpt.Type, type, sizeof type);
    log->LogPrintf("%s->For waypoint %s of type %s at alt %f ft", caller, GetName(), type, altitude * kFeetPerMetre);
}

void CWayPoint::SetTgtAlt(double altitude)
{
    // m_altWindow is the constraint altitude that SetTgtAltWithinCstr compares against. It follows
    // the target only while the constraint has an altitude part.
    if (HasAltConstraint())
        m_altWindow = altitude;
    m_wpt.TgtAlt = altitude;
    m_wpt.CstrEntered = 1;
    LogTgtAlt("CWayPoint::SetTgtAlt", altitude);
}

// The phase argument only selects this overload and is not used. Unlike the other two, it does not
// mark the constraint as entered.
void CWayPoint::SetTgtAlt(double altitude, waypoint_pof /*pof*/)
{
    if (HasAltConstraint())
        m_altWindow = altitude;
    m_wpt.TgtAlt = altitude;
    LogTgtAlt("CWayPoint::SetTgtAlt::enum waypoint_pof Pof", altitude);
}

void CWayPoint::SetTgtAlt(double altitude, wpt_alt_constraint kind)
{
    m_wpt.TgtAlt = altitude;
    // The type has to be set before HasAltConstraint is asked, so that the new kind, not the old
    // one, decides whether the window moves.
    SetAltConstraintType(kind);
    m_wpt.CstrEntered = 1;
    if (HasAltConstraint())
        m_altWindow = altitude;
    LogTgtAlt("CWayPoint::SetTgtAlt::enum wpt_alt_constraint", altitude);
}

// Moves the target only as far as the constraint allows. With a window of 3000 m, ABOVE takes 3500
// but ignores 2500, BELOW takes 2500 but ignores 3500, and AT sets 3000 whatever is asked. The
// remaining kinds, among them unable and ignored, accept any altitude.
void CWayPoint::SetTgtAltWithinCstr(double altitude)
{
    switch (m_wpt.AltCstrType) {
    case CSTR_ABOVE:
    case CSTR_SPD_ABOVE:
        if (altitude >= m_altWindow)
            m_wpt.TgtAlt = altitude;
        break;
    case CSTR_AT:
    case CSTR_SPD_AT: m_wpt.TgtAlt = m_altWindow; break;
    case CSTR_BELOW:
    case CSTR_SPD_BELOW:
        if (altitude < m_altWindow)
            m_wpt.TgtAlt = altitude;
        break;
    default: m_wpt.TgtAlt = altitude; break;
    }
}

void CWayPoint::SetAltConstraintType(int kind)
{
    // The previous type is not overwritten while the current one is CSTR_UNABLE. After AT became
    // unable, setting unable again still leaves AT to be restored.
    if (m_wpt.AltCstrType != CSTR_UNABLE)
        m_prevAltCstrType = m_wpt.AltCstrType;
    // 0 is not kept as a type: it is stored as CSTR_NONE.
    m_wpt.AltCstrType = kind == 0 ? CSTR_NONE : kind;
    // The miss belongs to a constraint the predictions cannot meet, and to nothing else.
    if (m_wpt.AltCstrType != CSTR_UNABLE)
        m_cstrMiss = 0.0;
}

void CWayPoint::RestoreAltConstraintType()
{
    // The saved type is passed by value, which matters because the callee may overwrite
    // m_prevAltCstrType before it stores the argument.
    SetAltConstraintType(m_prevAltCstrType);
}

// Removes the whole constraint: altitude, speed and required time. TgtVtas is not touched, so the
// last true airspeed stays.
void CWayPoint::ClearConstraint()
{
    SetAltConstraintType(CSTR_NONE);
    m_wpt.CstrEntered = 0;
    m_wpt.TgtAlt = 0.0;
    m_wpt.TgtIASSpd = 0.0;
    m_spdCstr = 0.0;
    m_spdCstrIsMach = false;
    m_altWindow = 100000.0;
    m_wpt.RtaSet = 0;
    m_rtaActive = false;
    m_rtaTime = 0;
    m_rtaKind = 0;
}

void CWayPoint::ClearSpdConstraint()
{
    // Undoes the shift SetSpdCstr makes: 9 goes back to 3, and 11, a speed alone, to 5.
    auto unspeed = [](int kind) { return (kind >= 8 && kind <= 11) ? kind - 6 : kind; };
    // While a constraint is unable or ignored its real kind sits in the previous type, so the
    // speed part is removed there. Otherwise a later restore would bring it back.
    if (m_wpt.AltCstrType == CSTR_UNABLE || m_wpt.AltCstrType == CSTR_IGNORE)
        m_prevAltCstrType = unspeed(m_prevAltCstrType);
    else
        m_wpt.AltCstrType = unspeed(m_wpt.AltCstrType);
    m_wpt.CstrEntered = 0;
    m_wpt.TgtIASSpd = 0.0;
    m_spdCstr = 0.0;
    m_spdCstrIsMach = false;
}

void CWayPoint::SetSpdCstr(double speed)
{
    m_spdCstrIsMach = speed > 0.0 && speed < 1.0;
    m_spdCstr = speed;
    // Adds the speed part to a plain kind: 3 becomes 9 and 5 becomes 11. Kinds that already have a
    // speed, and unable or ignored ones, are left as they are.
    if (m_wpt.AltCstrType >= 2 && m_wpt.AltCstrType <= 5)
        m_wpt.AltCstrType += 6;
    m_wpt.CstrEntered = 1;
    // Must come after the type and m_spdCstr are set: with a speed constraint SetTgtVtas works
    // from m_spdCstr, not from its argument, and so converts a calibrated speed or Mach number
    // properly.
    SetTgtVtas(speed);
}

double CWayPoint::TasFor(double speed, bool isMach) const
{
    return isMach ? StandardDay().MachToTas(speed, m_altAtWpt) : StandardDay().CasToTas(speed, m_altAtWpt);
}

// Sets the true airspeed and the matching displayed speed, both for the altitude in m_altAtWpt, so
// that altitude must be current. A false result is only a warning about the value: the target is
// stored all the same.
bool CWayPoint::SetTgtVtas(double vtas)
{
    bool result = true;
    LogFileClass* log = Log();
    if (vtas < 1.0) {
        if (log)
            log->LogPrintf(
                "CWayPoint::SetTgtVtas->##################### Error %f entered for target Vtas  ##############", vtas);
        result = false;
    }
    if (vtas > 100.0 && m_wpt.Type == V2_WAYPOINT) {
        if (log)
            log->LogPrintf("CWayPoint::SetTgtVtas->##################### Error %f entered for V2 ##############", vtas);
        result = false;
    }
    bool machUsed = false;
    // A speed constraint overrides the argument. Its true airspeed is worked out afresh at the
    // present waypoint altitude, so calling again after an altitude change updates the target.
    if (IsSpeedConstraint()) {
        m_wpt.TgtVtas = TasFor(m_spdCstr, m_spdCstrIsMach);
        machUsed = m_spdCstrIsMach;
    } else {
        m_wpt.TgtVtas = vtas;
    }
    // Above 25,000 ft, or where the constraint was given as Mach, TgtIASSpd holds a Mach number;
    // otherwise it holds a speed in m/s.
    const bool asMach = m_altAtWpt > kMachAltitude || machUsed;
    if (asMach)
        m_wpt.TgtIASSpd = StandardDay().TasToMach(m_wpt.TgtVtas, m_altAtWpt);
    else
        m_wpt.TgtIASSpd = StandardDay().ConvertSpeed(m_wpt.TgtVtas, m_altAtWpt);
    if (log)
        log->LogPrintf("CWayPoint::SetTgtVtas -> %s -> Entered %3.1f : TgtIASSpd %3.1f  :TgtVtas %3.1f", GetName(),
                       m_spdCstrIsMach ? vtas : vtas * kKnotsPerMetrePerSecond,
                       asMach ? m_wpt.TgtIASSpd : m_wpt.TgtIASSpd * kKnotsPerMetrePerSecond,
                       m_wpt.TgtVtas * kKnotsPerMetrePerSecond);
    return result;
}

// Values below 1 m/s are ignored and leave the present target in place.
void CWayPoint::SetTgtCas(double cas)
{
    if (cas >= 1.0)
        SetTgtVtas(StandardDay().CasToTas(cas, m_altAtWpt));
}

// Limits in m/s, about 210 and 300 knots.
double CWayPoint::LimitHoldCas(double cas)
{
    return std::clamp(cas, 108.0335830109474, 154.33369001563915);
}

void CWayPoint::SetTgtCasLimited(double cas)
{
    SetTgtVtas(StandardDay().CasToTas(LimitHoldCas(cas), m_altAtWpt));
}

// The Mach number is converted at the target altitude, so TgtAlt has to be set before this call.
void CWayPoint::SetTgtMach(double mach)
{
    SetTgtVtas(StandardDay().MachToTas(mach, m_wpt.TgtAlt));
    m_tgtIsMach = true;
}

// Acceleration and deceleration points ignore this setter and take their altitude through
// SetAltAtSpdLimit alone, so a pass that writes altitudes to a whole plan leaves theirs unchanged.
void CWayPoint::SetAltAtWpt(double altitude)
{
    if (m_wpt.Type != DES_DECCEL_WAYPOINT && m_wpt.Type != CLB_ACCELL_WAYPOINT)
        m_altAtWpt = altitude;
}

void CWayPoint::SetAltAtSpdLimit(double altitude)
{
    if (m_wpt.Type == DES_DECCEL_WAYPOINT || m_wpt.Type == CLB_ACCELL_WAYPOINT)
        m_altAtWpt = altitude;
}

void CWayPoint::SetPredAlt(double altitude)
{
    m_wpt.PredAlt = std::clamp(altitude, 0.0, 22000.0);
    // Flight level in hundreds of feet: 10000 m gives 32810 ft and level 328.
    m_wpt.PredFlightLevel = static_cast<int>((m_wpt.PredAlt + 0.5) * kFeetPerMetre) / 100;
}

void CWayPoint::SetPhase(waypoint_pof pof)
{
    m_wpt.Pof = pof;
    LogFileClass* log = Log();
    if (!log)
        return;
    char phase[20];
    CopyText(phase, GetPhaseText(), sizeof phase);
    log->LogPrintf("CWayPoint::SetPhase->Setting Phase to %s for %s", phase, GetName());
}

void CWayPoint::SetWind(double speed, double direction)
{
    m_windSpeed = speed;
    m_windDirection = direction;
    // Uses the course and TgtVtas as they are now; after either changes, the wind has to be set
    // again to bring these values up to date.
    m_alongTrackWind = GeoAlongComponent(speed, direction, m_wpt.Course);
    m_groundSpeed = m_wpt.TgtVtas + m_alongTrackWind;
}

void CWayPoint::SetTurnDistance(double distance)
{
    m_wpt.TurnDistance = std::clamp(distance, 250.0, 1000000.0);
    // Needs a current NextLegDistance. On a 20000 m leg a requested distance of 100 m is raised to
    // 250 m, which puts the upper bound at 19750 m.
    m_nextLegWindow[1] = m_wpt.NextLegDistance - m_wpt.TurnDistance;
}

void CWayPoint::SetTurnRadius(double radius, int flag)
{
    m_wpt.TurnRadius = radius;
    m_wpt.TurnFlag = static_cast<uint8_t>(flag);
}

void CWayPoint::SetCurvePointA(const WayPointPosition& p)
{
    m_wpt.CurvePointA[0] = p.Longitude;
    m_wpt.CurvePointA[1] = p.Latitude;
}

void CWayPoint::SetCurvePointB(const WayPointPosition& p)
{
    m_wpt.CurvePointB[0] = p.Longitude;
    m_wpt.CurvePointB[1] = p.Latitude;
}

void CWayPoint::SetCurvePointC(const WayPointPosition& p)
{
    m_wpt.CurvePointC[0] = p.Longitude;
    m_wpt.CurvePointC[1] = p.Latitude;
}

// The radius is cleared along with the point, so no turn radius remains without its curve.
void CWayPoint::ClearCurvePointB()
{
    m_wpt.CurvePointB[0] = kCurvePointUnset;
    m_wpt.CurvePointB[1] = kCurvePointUnset;
    m_wpt.TurnRadius = 0.0;
}

// Limits both distances to the leg and then measures them from its other end, which swaps their
// order. On a 10000 m leg, 2000 and 12000 become the window 0 to 8000. A first value beyond the
// second selects the whole leg.
void CWayPoint::SetLegWindow(double first, double second)
{
    const double leg = m_wpt.LegDistance;
    if (first > second) {
        m_legWindow[0] = 0.0;
        m_legWindow[1] = leg;
        return;
    }
    auto limit = [leg](double v) { return v >= leg ? leg : (v < 0.0 ? 0.0 : v); };
    m_legWindow[0] = leg - limit(second);
    m_legWindow[1] = leg - limit(first);
}

void CWayPoint::LatchLegDistance()
{
    // In slot 0 the latched length is frozen, so GetDistanceToNext keeps returning the full leg
    // while NextLegDistance may change.
    if (!m_inSlot0)
        m_fullLegDistance = m_wpt.NextLegDistance;
}

void CWayPoint::SetAssociatedId(int step, double altitude)
{
    // Other types ignore the call without notice. By the table above the list includes standard,
    // step climb, step descent and temporary hold waypoints.
    if (!IsOneOf(m_wpt.Type, 6, 9, 16, 17, 18, 19, 20, 22, 23, 29, 34))
        return;
    m_stepIndex = step;
    m_stepAltitude = altitude;
    m_stepIndexCopy = step;
}

void CWayPoint::ClearAssociatedId()
{
    m_stepIndex = -1;
    m_stepAltitude = -1.0;
    m_stepIndexCopy = -1;
}

void CWayPoint::ReleaseStep(int step, double altitude)
{
    // A waypoint tied to another step is left alone, so releasing one step cannot undo the link of
    // another.
    if (m_stepIndex != step)
        return;
    ClearAssociatedId();
    SetTgtAlt(altitude);
    m_stepAlt = 0.0;
    SetAltAtWpt(altitude);
}

// Takes feet and stores metres, and makes the waypoint an overfly point. m_legRecord is shared
// with SetLegCourse, so the later of the two calls determines it, while both leg flags stay set.
void CWayPoint::SetLegAltitude(int feet)
{
    m_legAltitudeFt = feet;
    m_altCtlLeg = true;
    m_legAltitude = feet * kMetresPerFootReciprocal;
    m_legRecord = ProcedureLegRecord{9, 0, m_legAltitude, 0.0};
    m_wpt.Overfly = 1;
}

void CWayPoint::SetLegCourse(int course, int direction)
{
    m_courseLeg = true;
    m_legCourseInt = course;
    m_legCourse = course;
    m_turnDirection = direction;
    m_legRecord = ProcedureLegRecord{17, direction, 0.0, static_cast<double>(course)};
}

void CWayPoint::SetRta(int time, int kind)
{
    m_rtaKind = kind;
    m_rtaActive = true;
    m_wpt.RtaSet = 1;
    m_rtaTime = time;
}

void CWayPoint::ClearRta()
{
    m_rtaActive = false;
    m_wpt.RtaSet = 0;
    m_rtaKind = 5;
}

bool CWayPoint::TakeOffsetPending()
{
    const bool pending = m_offsetPending;
    // Reading clears the flag, so a pending offset is reported once.
    m_offsetPending = false;
    return pending;
}

// ---------------------------------------------------------------------------
// Hold

const HoldPatern& CWayPoint::GetHold() const
{
    // Reading does not allocate: a waypoint without a racetrack of its own returns the shared
    // default. Changes must go through MadeHold.
    return m_hold ? *m_hold : HoldNeverSet();
}

HoldPatern& CWayPoint::MadeHold()
{
    if (!m_hold)
        m_hold = std::make_unique<HoldPatern>();
    return *m_hold;
}

// Each setter below that changes the racetrack ends with this copy, so the record handed out by
// GetWayPointData matches the hold. A new setter has to do the same. The bytes are the ones a
// runway uses for its doubles.
void CWayPoint::CopyHoldRecord()
{
    GetHold().GetDrawRecord(m_wpt.TypeData);
}

void CWayPoint::SetHold(const HoldDefinition& definition, bool turnLeft)
{
    MadeHold().Define(definition, turnLeft);
    CopyHoldRecord();
}

void CWayPoint::SetHoldInboundCourse(int degrees)
{
    MadeHold().SetInboundCourse(degrees);
    CopyHoldRecord();
}

void CWayPoint::SetHoldTurn(bool turnLeft)
{
    MadeHold().SetTurnLeft(turnLeft);
    CopyHoldRecord();
}

void CWayPoint::SetHoldTurnAndCourse(bool turnLeft, double magneticCourse)
{
    // Adds the variation stored in this waypoint, so m_magVar must be set first: 90 with a
    // variation of -3 passes 87. SetHoldInboundCourse hands its degrees on unchanged.
    MadeHold().SetTurnAndCourse(turnLeft, magneticCourse + m_magVar);
    CopyHoldRecord();
}

void CWayPoint::SetHoldLegTime(double seconds)
{
    MadeHold().SetLegTime(seconds);
    CopyHoldRecord();
}

void CWayPoint::RestoreHold()
{
    MadeHold().RestoreSaved();
    CopyHoldRecord();
}

void CWayPoint::SetHoldSpeed(double vtas)
{
    MadeHold().SetSpeed(vtas);
    CopyHoldRecord();
}

void CWayPoint::SetHoldPending()
{
    // The test also keeps other waypoint types from being given a racetrack they do not need.
    if (IsHoldType())
        MadeHold().SetArmed();
}

// ---------------------------------------------------------------------------
// Runway doubles of the type data

double CWayPoint::GetRunwayDouble(int index) const
{
    // The index covers the four doubles that SetRunway copies; outside it the getter returns 0 and
    // the setter does nothing.
    if (index < 0 || index > 3)
        return 0.0;
    double v;
    // Copied bytewise because the type data is raw storage shared with other contents, so it may
    // not be read through a double pointer.
    std::memcpy(&v, m_wpt.TypeData + index * sizeof(double), sizeof v);
    return v;
}

void CWayPoint::SetRunwayDouble(int index, double value)
{
    if (index < 0 || index > 3)
        return;
    std::memcpy(m_wpt.TypeData + index * sizeof(double), &value, sizeof value);
}
