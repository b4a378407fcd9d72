#pragma once

#include <cstdint>

#include "flightmodel/Atmosphere.h"
#include "flightplan/HoldPatern.h"
#include "flightplan/WaypointRecord.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"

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
    int GetUniqueId() const { return Wpt.UniqueId; }
    int GetSlot() const { return Wpt.Slot; }
    int GetDataBaseIndex() const { return Wpt.DataBaseIndex; }
    int GetType() const { return Wpt.Type; }
    int GetPhase() const { return Wpt.Pof; }
    int GetAltConstraintType() const { return Wpt.AltCstrType; }
    int GetPrevAltConstraintType() const { return PrevAltCstrType; }
    double GetLatitude() const { return Wpt.Latitude; }
    double GetLongitude() const { return Wpt.Longitude; }
    double GetLatitude(bool original) const { return original ? Wpt.OrigLatitude : Wpt.Latitude; }
    double GetLongitude(bool original) const { return original ? Wpt.OrigLongitude : Wpt.Longitude; }
    int GetEta() const { return Wpt.Eta; }
    double GetTgtAlt() const { return Wpt.TgtAlt; }
    double GetTgtIasSpd() const { return Wpt.TgtIASSpd; }
    double GetTgtVtasRaw() const { return Wpt.TgtVtas; }
    double GetLegDistance() const { return Wpt.LegDistance; }
    double GetNextLegDistance() const { return Wpt.NextLegDistance; }
    double GetCumulativeDistance() const { return Wpt.CumulativeDistance; }
    bool GetOverfly() const { return Wpt.Overfly != 0; }
    bool IsCstrEntered() const { return Wpt.CstrEntered != 0; }
    bool IsOffset() const { return Wpt.Offset != 0; }
    WayPointPosition GetCurvePointA() const { return {Wpt.CurvePointA[0], Wpt.CurvePointA[1], 0.0}; }
    WayPointPosition GetCurvePointB() const { return {Wpt.CurvePointB[0], Wpt.CurvePointB[1], 0.0}; }
    WayPointPosition GetCurvePointC() const { return {Wpt.CurvePointC[0], Wpt.CurvePointC[1], 0.0}; }
    double GetTurnDistance() const { return Wpt.TurnDistance; }
    double GetTurnRadius() const { return Wpt.TurnRadius; }
    double GetAltAtWpt() const { return AltAtWpt; }
    double GetCstrMiss() const { return CstrMiss; }
    double GetAltWindow() const { return AltWindow; }
    double GetNextLegWindowStart() const { return NextLegWindow[0]; }
    double GetNextLegWindowEnd() const { return NextLegWindow[1]; }
    double GetLegWindowStart() const { return LegWindow[0]; }
    double GetLegWindowEnd() const { return LegWindow[1]; }
    double GetSpdCstr() const { return SpdCstr; }
    bool IsSpdCstrMach() const { return SpdCstrIsMach; }
    bool IsTgtMach() const { return TgtIsMach; }
    int GetAssociatedId() const { return StepIndex; }
    double GetStepAltitude() const { return StepAltitude; }
    double GetPredFuel() const { return PredFuel; }
    double GetLegFuel() const { return LegFuel; }
    double GetPredVerticalSpeed() const { return PredVerticalSpeed; }
    double GetWindSpeed() const { return WindSpeed; }
    double GetWindDirection() const { return WindDirection; }
    double GetAlongTrackWind() const { return AlongTrackWind; }
    double GetMagVar() const { return MagVar; }
    double GetDistanceFromAircraft() const { return DistanceFromAircraft; }
    double GetStepAlt() const { return StepAlt; }
    bool IsValid() const { return Valid; }
    bool IsInSlot0() const { return InSlot0; }
    bool IsInSlot1() const { return InSlot1; }
    int GetHoldId() const { return HoldId; }
    bool IsAltCtlWaypoint() const { return AltCtlLeg; }
    double GetLegAltitude() const { return LegAltitude; }
    int GetLegAltitudeFt() const { return LegAltitudeFt; }
    double GetLegCourse() const { return LegCourse; }
    int GetTurnDirection() const { return TurnDirection; }
    int GetLegKind() const { return LegRecord.LegKind; }
    const ProcedureLegRecord& GetLegRecord() const { return LegRecord; }
    bool HasRta() const { return RtaActive; }
    double GetTurnInboundCourse() const { return TurnInboundCourse; }
    bool IsTurnCurveFixed() const { return TurnCurveFixed; }
    bool IsCourseMemorised() const { return CourseMemorised; }
    double GetMemorisedCourse() const { return MemorisedCourse; }
    bool IsProcedureSpeed() const { return Wpt.ProcedureSpeed != 0; }
    const waypoint& Record() const { return Wpt; }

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
    const char* GetHoldTurnText();
    bool IsHoldTurnLeft() const { return Hold.IsTurnLeft(); }
    bool IsHoldModified() const { return Hold.IsModified(); }
    const char* GetHoldName() const { return Hold.GetName(); }
    double GetHoldTurnRadius() const { return Hold.GetTurnRadius(); }
    int GetHoldState() const { return Hold.GetState(); }
    bool IsHoldPending() const;
    bool IsHoldActive() const;
    const HoldPatern& GetHold() const { return Hold; }

    // Type and constraint predicates.
    bool IsHoldType() const;
    bool IsDataBaseHold() const;
    bool IsTemporaryType() const;
    bool IsEndOfRoute() const;
    bool IsEndType() const;
    bool IsAlternateType() const;
    bool IsPerfPseudoType() const;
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
    void SetType(int type) { Wpt.Type = type; }
    void SetSlot(int slot) { Wpt.Slot = static_cast<uint16_t>(slot); }
    void SetLegDistance(double d) { Wpt.LegDistance = d; }
    void SetNextLegDistance(double d) { Wpt.NextLegDistance = d; }
    void SetCumulativeDistance(double d) { Wpt.CumulativeDistance = d; }
    void SetOverfly() { Wpt.Overfly = 1; }
    void SetCstrEntered() { Wpt.CstrEntered = 1; }
    void ClearCstrEntered() { Wpt.CstrEntered = 0; }
    void SetProcedureSpeed() { Wpt.ProcedureSpeed = 1; }
    void SetPredFuel(double v) { PredFuel = v; }
    void SetLegFuel(double v) { LegFuel = v; }
    void SetPredVerticalSpeed(double v) { PredVerticalSpeed = v; }
    void SetCstrMiss(double v) { CstrMiss = v; }
    void SetMagVar(double v) { MagVar = v; }
    void SetDistanceFromAircraft(double v) { DistanceFromAircraft = v; }
    void SetHoldId(int id) { HoldId = id; }
    void SetNextLegWindowStart(double v) { NextLegWindow[0] = v; }
    void SetTurnInboundCourse(double v) { TurnInboundCourse = v; }
    void SetTurnCurveFixed(bool v) { TurnCurveFixed = v; }
    void ClearTgtMach() { TgtIsMach = false; }
    void SetOffsetPending() { OffsetPending = true; }
    void SetInSlot0() { InSlot0 = true; }
    void SetInSlot1() { InSlot1 = true; }
    void ClearSlotFlags() { InSlot0 = InSlot1 = false; }
    void ClearValid() { Valid = false; }
    void SetLegRecord(const ProcedureLegRecord& r) { LegRecord = r; }
    void ClearTurnDirection()
    {
        TurnDirGiven = false;
        TurnDirection = 0;
    }
    void SetTurnDirection(int direction)
    {
        TurnDirGiven = true;
        TurnDirection = direction;
    }
    void ClearRtaFlag() { RtaActive = false; }
    void SetEtaRaw(int eta) { Wpt.Eta = eta; }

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
    void SetLegTimeAndEta(double distance, int previousEta, double speed);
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
    void SetStepAlt(double altitude) { StepAlt = altitude; }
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
    void SetHoldState(int state) { Hold.SetState(state); }
    void SetHoldPending();
    void SetHoldDisplayByte1(int v) { Hold.SetDisplayByte1(v); }
    void SetHoldDisplayByte2(int v) { Hold.SetDisplayByte2(v); }
    void SetHoldDisplayByte3(int v) { Hold.SetDisplayByte3(v); }

    // Save lines.
    void WriteWayPoint(int n, SettingsFileClass* file);
    void WriteEndWayPoint(SettingsFileClass* file);
    void WriteHoldWayPoint(int n, SettingsFileClass* file);
    void WriteHoldLine(int n, SettingsFileClass* file);
    void ReadWayPointLine(const char* value);
    void ReadHoldLine(const char* value, char* nameBuffer, int bufferSize);

    // The four runway doubles carried in the type data of the runway types.
    double GetRunwayDouble(int index) const;
    void SetRunwayDouble(int index, double value);

private:
    void CopyHoldRecord();
    const char* TypeTextOf(int type) const;
    double TasFor(double speed, bool isMach) const;

    char TextBuffer[200]{};
    bool CourseMemorised = false;
    double MemorisedCourse = 0.0;
    waypoint Wpt{};
    double AltAtWpt = 0.0;
    double CstrMiss = 0.0;
    double AltWindow = 0.0;
    double NextLegWindow[2]{};
    double LegWindow[2]{};
    double SpdCstr = 0.0;
    bool SpdCstrIsMach = false;
    int StepIndex = -1;
    double StepAltitude = -1.0;
    int StepIndexCopy = -1;
    bool TgtIsMach = false;
    double PredFuel = 0.0;
    double GroundSpeed = 0.0;
    double WindSpeed = 0.0;
    double WindDirection = 0.0;
    double AlongTrackWind = 0.0;
    double LegFuel = 0.0;
    double PredVerticalSpeed = 0.0;
    double FullLegDistance = 0.0;
    bool OffsetPending = false;
    double MagVar = 0.0;
    ProcedureLegRecord LegRecord{};
    char DebugText[100]{};
    HoldPatern Hold;
    CAtmosphere Atmosphere;
    bool Valid = false;
    bool InSlot0 = false;
    bool InSlot1 = false;
    int PrevAltCstrType = CSTR_NONE;
    int HoldId = -1;
    bool AltCtlLeg = false;
    bool CourseLeg = false;
    bool TurnDirGiven = false;
    int LegAltitudeFt = 0;
    int LegCourseInt = 0;
    double LegAltitude = 0.0;
    double LegCourse = 0.0;
    int TurnDirection = 0;
    LogFileClass Log;
    double DistanceFromAircraft = 0.0;
    double StepAlt = 0.0;
    bool RtaActive = false;
    int RtaTime = -1;
    int RtaKind = 5;
    double TurnInboundCourse = 0.0;
    bool TurnCurveFixed = false;
};
