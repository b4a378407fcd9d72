// One waypoint of a flight plan with its leg, constraints and predictions.
#pragma once

#include <cstdint>
#include <memory>

#include "flightplan/HoldPatern.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "simdata/WaypointRecord.h"

class SettingsFileClass;

// A longitude-latitude pair as the waypoint hands out its curve points.
struct WayPointPosition {
    double Longitude;
    double Latitude;
    double Third;
};

// Procedure-leg data of a waypoint.
struct ProcedureLegRecord {
    int32_t LegKind;
    int32_t LegInt;
    double LegValue1;
    double LegValue2;
};

// One waypoint of a flight plan as the route manager keeps it: the plain
// record at its head and everything computed or entered around it. Never
// copied by assignment: copies go through CopyFrom and the inherit operations.
class CWayPoint : public Zelk_ErrorReport {
public:
    CWayPoint();
    ~CWayPoint() override;
    CWayPoint(const CWayPoint&) = delete;
    CWayPoint& operator=(const CWayPoint&) = delete;

    void Reset();
    void CopyFrom(const CWayPoint* other);
    void InheritStepTo(CWayPoint* other) const;
    void InheritTgtAltTo(CWayPoint* other) const;
    void InheritSpeedAndWindTo(CWayPoint* other) const;
    void InheritPhaseTo(CWayPoint* other) const;

    // Plain getters.
    int GetUniqueId() const { return m_wpt.UniqueId; }
    int GetSlot() const { return m_wpt.Slot; }
    int GetDataBaseIndex() const { return m_wpt.DataBaseIndex; }
    int GetType() const { return m_wpt.Type; }
    int GetPhase() const { return m_wpt.Pof; }
    int GetAltConstraintType() const { return m_wpt.AltCstrType; }
    int GetPrevAltConstraintType() const { return m_prevAltCstrType; }
    double GetLatitude() const { return m_wpt.Latitude; }
    double GetLongitude() const { return m_wpt.Longitude; }
    double GetLatitude(bool original) const { return original ? m_wpt.OrigLatitude : m_wpt.Latitude; }
    double GetLongitude(bool original) const { return original ? m_wpt.OrigLongitude : m_wpt.Longitude; }
    int GetEta() const { return m_wpt.Eta; }
    double GetTgtAlt() const { return m_wpt.TgtAlt; }
    double GetTgtIasSpd() const { return m_wpt.TgtIASSpd; }
    double GetTgtVtasRaw() const { return m_wpt.TgtVtas; }
    double GetLegDistance() const { return m_wpt.LegDistance; }
    double GetNextLegDistance() const { return m_wpt.NextLegDistance; }
    double GetCumulativeDistance() const { return m_wpt.CumulativeDistance; }
    bool GetOverfly() const { return m_wpt.Overfly != 0; }
    bool IsCstrEntered() const { return m_wpt.CstrEntered != 0; }
    bool IsOffset() const { return m_wpt.Offset != 0; }
    WayPointPosition GetCurvePointA() const { return {m_wpt.CurvePointA[0], m_wpt.CurvePointA[1], 0.0}; }
    WayPointPosition GetCurvePointB() const { return {m_wpt.CurvePointB[0], m_wpt.CurvePointB[1], 0.0}; }
    WayPointPosition GetCurvePointC() const { return {m_wpt.CurvePointC[0], m_wpt.CurvePointC[1], 0.0}; }
    double GetTurnDistance() const { return m_wpt.TurnDistance; }
    double GetTurnRadius() const { return m_wpt.TurnRadius; }
    double GetAltAtWpt() const { return m_altAtWpt; }
    double GetCstrMiss() const { return m_cstrMiss; }
    // The aircraft has passed it: set when the route manager sequences it.
    bool IsSequenced() const { return m_sequenced; }
    double GetAltWindow() const { return m_altWindow; }
    double GetNextLegWindowStart() const { return m_nextLegWindow[0]; }
    double GetNextLegWindowEnd() const { return m_nextLegWindow[1]; }
    double GetLegWindowStart() const { return m_legWindow[0]; }
    double GetLegWindowEnd() const { return m_legWindow[1]; }
    double GetSpdCstr() const { return m_spdCstr; }
    bool IsSpdCstrMach() const { return m_spdCstrIsMach; }
    bool IsTgtMach() const { return m_tgtIsMach; }
    int GetAssociatedId() const { return m_stepIndex; }
    double GetStepAltitude() const { return m_stepAltitude; }
    double GetPredFuel() const { return m_predFuel; }
    double GetLegFuel() const { return m_legFuel; }
    double GetPredVerticalSpeed() const { return m_predVerticalSpeed; }
    double GetWindSpeed() const { return m_windSpeed; }
    double GetWindDirection() const { return m_windDirection; }
    double GetAlongTrackWind() const { return m_alongTrackWind; }
    double GetMagVar() const { return m_magVar; }
    double GetDistanceFromAircraft() const { return m_distanceFromAircraft; }
    double GetStepAlt() const { return m_stepAlt; }
    bool IsValid() const { return m_valid; }
    bool IsInSlot0() const { return m_inSlot0; }
    bool IsInSlot1() const { return m_inSlot1; }
    int GetHoldId() const { return m_holdId; }
    bool IsAltCtlWaypoint() const { return m_altCtlLeg; }
    double GetLegAltitude() const { return m_legAltitude; }
    int GetLegAltitudeFt() const { return m_legAltitudeFt; }
    double GetLegCourse() const { return m_legCourse; }
    int GetTurnDirection() const { return m_turnDirection; }
    int GetLegKind() const { return m_legRecord.LegKind; }
    const ProcedureLegRecord& GetLegRecord() const { return m_legRecord; }
    bool HasRta() const { return m_rtaActive; }
    double GetTurnInboundCourse() const { return m_turnInboundCourse; }
    bool IsTurnCurveFixed() const { return m_turnCurveFixed; }
    // A course reversal flown past the final approach fix onto the final
    // course: out on `outboundCourse` for `length` metres, then the turn
    // back, right or left, to join the final course before the fix.
    struct CourseReversal {
        bool active = false;
        bool right = false;
        double outboundCourse = 0.0; // degrees true
        double length = 0.0;         // m from the fix
    };
    const CourseReversal& GetCourseReversal() const { return m_courseReversal; }
    bool IsCourseMemorised() const { return m_courseMemorised; }
    double GetMemorisedCourse() const { return m_memorisedCourse; }
    bool IsProcedureSpeed() const { return m_wpt.ProcedureSpeed != 0; }
    const waypoint& Record() const { return m_wpt; }
    // The plan whose slot holds the waypoint keeps what it found of its
    // slots' types until one changes: the waypoint counts each change of its
    // type into the plan's count of changes.
    void CountTypeChangesIn(uint64_t* changes) { m_typeChanges = changes; }

    // Getters with rules.
    bool GetWayPointData(waypoint& out) const;
    const char* GetName();
    double GetTgtVtas() const;
    double GetTgtIas() const;
    int GetTgtAltFeet();
    double GetCourse() const;
    double GetDistanceToNext() const;
    double GetNextLegTime() const;
    double GetGroundSpeed();
    // The true airspeed the point is flown at: its own target; an approach
    // point without one (the ILS intercept, the runway at the end of the
    // approach) at the approach speed, a calibrated airspeed. 0 when neither.
    double GetFlownTas(double approachCas) const;
    // That speed with the wind along the leg, kept as the ground speed is; 0 without a speed.
    double GetFlownGroundSpeed(double approachCas) const;
    double LimitToSpeedWindow(double value) const;
    bool HasStepAltitude() const;
    bool HasTurnDirection();
    int GetRtaTime() const;
    int GetRtaError() const;
    int GetRtaKind() const;
    bool IsRtaMet() const;

    // Hold getters.
    int GetHoldInboundCourse() const;
    double GetHoldLegTime() const;
    double GetHoldLegLength() const;
    // The time the predictions give a hold the pilot put into the plan: one
    // circuit, as he means to fly it; 0 for any other point, a hold of a
    // procedure included, which the approach clearance usually cuts short.
    double GetPredictedHoldTime() const;
    const char* GetHoldTurnText();
    bool IsHoldTurnLeft() const { return GetHold().IsTurnLeft(); }
    bool IsHoldModified() const { return GetHold().IsModified(); }
    const char* GetHoldName() const { return GetHold().GetName(); }
    double GetHoldTurnRadius() const { return GetHold().GetTurnRadius(); }
    int GetHoldState() const { return GetHold().GetState(); }
    bool IsHoldPending() const;
    bool IsHoldActive() const;
    // The waypoint's racetrack; one never set reads as a hold just made.
    const HoldPatern& GetHold() const;

    // Type and constraint predicates.
    bool IsHoldType() const;
    bool IsDataBaseHold() const;
    bool IsTemporaryType() const;
    bool IsEndOfRoute() const;
    bool IsEndType() const;
    bool IsAlternateType() const;
    bool IsPerfPseudoType() const;
    // A hold flown on the way (the pilot's or the procedure's): the guidance
    // slows for it and the predictions give it the hold's speed.
    bool IsFlownHold() const;
    // A point the predictions place on a leg, and place again after every change.
    bool IsPredictedPoint() const;
    bool HasAltConstraint() const;
    bool IsSpeedConstraint() const;

    // Texts (valid until the next text operation on this object).
    const char* GetTypeText();
    const char* GetTypeShortText();
    const char* GetPhaseText();
    const char* GetAltConstraintText();
    static void FormatEta(char* buffer, int seconds);
    static const char* TypeText(int type, char* buffer, int size);
    static const char* TypeShortText(int type, char* buffer, int size);
    void WriteDebugLine();

    // Setters without rules.
    void SetType(int type)
    {
        if (type != m_wpt.Type)
            TypeChanged();
        m_wpt.Type = type;
    }
    void SetSlot(int slot) { m_wpt.Slot = static_cast<uint16_t>(slot); }
    void SetLegDistance(double d) { m_wpt.LegDistance = d; }
    void SetNextLegDistance(double d) { m_wpt.NextLegDistance = d; }
    void SetCumulativeDistance(double d) { m_wpt.CumulativeDistance = d; }
    void SetOverfly() { m_wpt.Overfly = 1; }
    void SetCstrEntered() { m_wpt.CstrEntered = 1; }
    void ClearCstrEntered() { m_wpt.CstrEntered = 0; }
    void SetProcedureSpeed() { m_wpt.ProcedureSpeed = 1; }
    void SetPredFuel(double v) { m_predFuel = v; }
    void SetLegFuel(double v) { m_legFuel = v; }
    void SetPredVerticalSpeed(double v) { m_predVerticalSpeed = v; }
    void SetCstrMiss(double v) { m_cstrMiss = v; }
    void SetSequenced(bool v) { m_sequenced = v; }
    void SetMagVar(double v) { m_magVar = v; }
    void SetDistanceFromAircraft(double v) { m_distanceFromAircraft = v; }
    void SetHoldId(int id) { m_holdId = id; }
    void SetNextLegWindowStart(double v) { m_nextLegWindow[0] = v; }
    void SetTurnInboundCourse(double v) { m_turnInboundCourse = v; }
    void SetTurnCurveFixed(bool v) { m_turnCurveFixed = v; }
    void SetCourseReversal(const CourseReversal& r) { m_courseReversal = r; }
    void ClearTgtMach() { m_tgtIsMach = false; }
    void SetOffsetPending() { m_offsetPending = true; }
    void SetInSlot0() { m_inSlot0 = true; }
    void SetInSlot1() { m_inSlot1 = true; }
    void ClearSlotFlags() { m_inSlot0 = m_inSlot1 = false; }
    void ClearValid() { m_valid = false; }
    void SetLegRecord(const ProcedureLegRecord& r) { m_legRecord = r; }
    void ClearTurnDirection()
    {
        m_turnDirGiven = false;
        m_turnDirection = 0;
    }
    void SetTurnDirection(int direction)
    {
        m_turnDirGiven = true;
        m_turnDirection = direction;
    }
    void ClearRtaFlag() { m_rtaActive = false; }
    void SetEtaRaw(int eta) { m_wpt.Eta = eta; }

    // Setters with rules.
    void SetWayPointData(const waypoint& record);
    void SetRunway(bool endFlag, const waypoint& runway);
    void SetName(const char* text);
    void SetAirway(const char* text);
    void SetLatitude(double value);
    void SetLongitude(double value);
    void SetOffsetPosition(double longitude, double latitude);
    void SetOrigPosition(double longitude, double latitude);
    void ClearOffset();
    void SetCourse(double radians);
    void MemoriseCourse();
    void SetEta(int seconds);
    // The leg arriving here: flown over the distance at the speed, plus a time of its own (a hold before it).
    void SetLegTimeAndEta(double distance, int previousEta, double speed, double extraTime = 0.0);
    void SetTgtAlt(double altitude);
    void SetTgtAlt(double altitude, waypoint_pof pof);
    void SetTgtAlt(double altitude, wpt_alt_constraint kind);
    void SetTgtAltWithinCstr(double altitude);
    void SetAltConstraintType(int kind);
    void RestoreAltConstraintType();
    void ClearConstraint();
    void ClearSpdConstraint();
    void SetSpdCstr(double speed);
    bool SetTgtVtas(double vtas);
    void SetTgtCas(double cas);
    void SetTgtCasLimited(double cas);
    // A hold's speed (CAS, m/s) within the range a hold is flown at.
    static double LimitHoldCas(double cas);
    // The true airspeed of a CAS or a Mach number at the waypoint's altitude.
    double TasFor(double speed, bool isMach) const;
    void SetTgtMach(double mach);
    void SetAltAtWpt(double altitude);
    void SetAltAtSpdLimit(double altitude);
    void SetPredAlt(double altitude);
    void SetPhase(waypoint_pof pof);
    void SetWind(double speed, double direction);
    void SetTurnDistance(double distance);
    void SetTurnRadius(double radius, int flag);
    void SetCurvePointA(const WayPointPosition& p);
    void SetCurvePointB(const WayPointPosition& p);
    void SetCurvePointC(const WayPointPosition& p);
    void ClearCurvePointB();
    void SetLegWindow(double first, double second);
    void LatchLegDistance();
    void SetAssociatedId(int step, double altitude);
    void ClearAssociatedId();
    void ReleaseStep(int step, double altitude);
    void SetStepAlt(double altitude) { m_stepAlt = altitude; }
    void SetLegAltitude(int feet);
    void SetLegCourse(int course, int direction);
    void SetRta(int time, int kind);
    void ClearRta();
    bool TakeOffsetPending();

    // Hold setters.
    void SetHold(const HoldDefinition& definition, bool turnLeft);
    void SetHold(const HoldDefinition& definition) { SetHold(definition, false); }
    void SetHoldInboundCourse(int degrees);
    void SetHoldTurn(bool turnLeft);
    void SetHoldTurnAndCourse(bool turnLeft, double magneticCourse);
    void SetHoldLegTime(double seconds);
    void RestoreHold();
    void SetHoldSpeed(double vtas);
    void SetHoldState(int state) { MadeHold().SetState(state); }
    void SetHoldPending();
    void SetHoldDisplayByte1(int v) { MadeHold().SetDisplayByte1(v); }
    void SetHoldDisplayByte2(int v) { MadeHold().SetDisplayByte2(v); }
    void SetHoldDisplayByte3(int v) { MadeHold().SetDisplayByte3(v); }

    // Save lines.
    void WriteWayPoint(int n, SettingsFileClass* file);
    void WriteEndWayPoint(SettingsFileClass* file);
    void WriteHoldWayPoint(int n, SettingsFileClass* file);
    void WriteHoldLine(int n, SettingsFileClass* file);
    // False (object unchanged, a report left) when the line is not read: another
    // version, too few hold fields, or a number out of any sensible range.
    bool ReadWayPointLine(const char* value);
    // Checks of a saved line before anything is read: 0 when the line can be
    // read, the number of the first field out of range, or -1 for a line that
    // is no waypoint (hold) line at all (another version, cut short).
    static int CheckWayPointLine(const char* value);
    static int CheckHoldLine(const char* value);
    bool ReadHoldLine(const char* value, char* nameBuffer, int bufferSize);
    // What the F-PLN shows of the waypoint beyond its save line, as one
    // "WPTPRED<n>" line: its predicted altitude, its target true airspeed,
    // whether its constraint is the pilot's and its target speed to every
    // digit. The FROM waypoint is never predicted again, and the points ahead
    // show them until the predictions are made again. False (nothing
    // changed) for a value that does not read as four numbers in range.
    void WritePredictionLine(int n, SettingsFileClass* file);
    bool ReadPredictionLine(const char* value);

    // The four runway doubles carried in the type data of the runway types.
    double GetRunwayDouble(int index) const;
    void SetRunwayDouble(int index, double value);

private:
    void TypeChanged()
    {
        if (m_typeChanges)
            ++*m_typeChanges;
    }
    void CopyHoldRecord();
    HoldPatern& MadeHold();
    // The waypoint's log, null while logging is off: nothing is formatted for it then.
    LogFileClass* Log();
    // The target altitude's line, after the caller's name.
    void LogTgtAlt(const char* caller, double altitude);
    const char* TypeTextOf(int type) const;

    waypoint m_wpt{};
    // The plan holds hundreds of waypoints: the members are ordered so that
    // they pack, the texts are as long as the longest they take, and the
    // racetrack, which few waypoints have, is made when one is set.
    double m_memorisedCourse = 0.0;
    double m_altAtWpt = 0.0;
    double m_cstrMiss = 0.0;
    // The altitude window of a waypoint without a constraint: none below 10,000 km.
    static constexpr double kNoAltWindow = 10000000.0;
    double m_altWindow = kNoAltWindow;
    double m_nextLegWindow[2]{};
    double m_legWindow[2]{};
    double m_spdCstr = 0.0;
    double m_stepAltitude = -1.0;
    double m_predFuel = 0.0;
    double m_groundSpeed = 0.0;
    double m_windSpeed = 0.0;
    double m_windDirection = 0.0;
    double m_alongTrackWind = 0.0;
    double m_legFuel = 0.0;
    double m_predVerticalSpeed = 0.0;
    double m_fullLegDistance = 0.0;
    double m_magVar = 0.0;
    double m_legAltitude = 0.0;
    double m_legCourse = 0.0;
    double m_distanceFromAircraft = 0.0;
    double m_stepAlt = 0.0;
    double m_turnInboundCourse = 0.0;
    ProcedureLegRecord m_legRecord{};
    std::unique_ptr<HoldPatern> m_hold;
    uint64_t* m_typeChanges = nullptr;
    // Made at the first line written while logging is on: the plan's waypoints
    // seldom write one.
    std::unique_ptr<LogFileClass> m_log;
    int m_stepIndex = -1;
    int m_stepIndexCopy = -1;
    int m_prevAltCstrType = CSTR_NONE;
    int m_holdId = -1;
    int m_legAltitudeFt = 0;
    int m_legCourseInt = 0;
    int m_turnDirection = 0;
    int m_rtaTime = -1;
    int m_rtaKind = 5;
    bool m_courseMemorised = false;
    bool m_sequenced = false;
    bool m_spdCstrIsMach = false;
    bool m_tgtIsMach = false;
    bool m_offsetPending = false;
    bool m_valid = false;
    bool m_inSlot0 = false;
    bool m_inSlot1 = false;
    bool m_altCtlLeg = false;
    bool m_courseLeg = false;
    bool m_turnDirGiven = false;
    bool m_rtaActive = false;
    bool m_turnCurveFixed = false;
    CourseReversal m_courseReversal{};
    // The name as GetName hands it out, and the racetrack's turn letter.
    char m_textBuffer[sizeof m_wpt.Name + 1]{};
    // The type, phase and constraint texts: "UNKNOWN TYPE -2147483648" the longest.
    char m_debugText[32]{};
};
