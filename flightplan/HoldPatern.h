#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"

// Definition of a hold as the hold insertion and the save lines give it.
struct HoldDefinition {
    double InboundCourse; // degrees true
    double LegTime;       // s
    double Speed;         // m/s
    double Latitude;
    double Longitude;
    char Name[10];
};

// Drawing record of a hold, copied bit for bit into the waypoint record's
// type data for the navigation display.
struct HoldDrawRecord {
    float Points[12]; // six points, latitude then longitude, in turn-side order
    float InboundCourse;
    float TurnRadius;
    char TurnLetter; // 'L' or 'R'
    uint8_t DisplayByte1;
    uint8_t DisplayByte2;
    uint8_t DisplayByte3;
    uint8_t Zero[4];
};
static_assert(sizeof(HoldDrawRecord) == 64, "hold drawing record is 64 bytes");

// A position of the racetrack: longitude, latitude, third value.
struct HoldPoint {
    double Longitude;
    double Latitude;
    double Third;
};

// The racetrack of one hold inside a waypoint object.
class HoldPatern : public Zelk_ErrorReport {
public:
    HoldPatern();
    ~HoldPatern() override;

    HoldPatern(const HoldPatern&) = delete;
    HoldPatern& operator=(const HoldPatern&) = delete;

    void Initialise();
    void CopyFrom(const HoldPatern* other);
    void Define(const HoldDefinition& definition, bool turnLeft);
    void Define(const HoldDefinition& definition) { Define(definition, false); }
    void SetInboundCourse(double degrees);
    void SetTurnLeft(bool turnLeft);
    void SetTurnAndCourse(bool turnLeft, double degrees);
    void SetLegTime(double seconds);
    void SetSpeed(double speed);
    void RestoreSaved();

    bool IsModified() const { return Modified; }
    int GetInboundCourse() const { return static_cast<int>(InboundCourse); }
    double GetInboundCourseExact() const { return InboundCourse; }
    double GetLegTime() const { return LegTime; }
    double GetLegLength() const { return LegLength; }
    double GetSpeed() const { return Speed; }
    bool IsTurnLeft() const { return TurnLeft; }
    double GetTurnRadius() const { return TurnRadius; }
    double GetSideCourse() const { return SideCourse; }
    const char* GetName() const { return Name; }
    int GetState() const { return State; }
    bool IsArmed() const { return Armed; }
    void SetArmed() { Armed = true; }
    void GetDrawRecord(void* out) const;
    const HoldDrawRecord& DrawRecordRef() const { return DrawRecord; }
    // The drawing record as read back from a save line, before the recompute.
    void SetDrawRecord(const HoldDrawRecord& record) { DrawRecord = record; }
    HoldPoint GetInboundPoint(int k) const { return InboundPoints[k & 1]; }
    HoldPoint GetTurnCentre(int k) const { return TurnCentres[k & 1]; }
    HoldPoint GetOutboundPoint(int k) const { return OutboundPoints[k & 1]; }

    void SetState(int state) { State = state; }
    void SetDisplayByte1(int value) { DrawRecord.DisplayByte1 = static_cast<uint8_t>(value); }
    void SetDisplayByte2(int value);
    void SetDisplayByte3(int value) { DrawRecord.DisplayByte3 = static_cast<uint8_t>(value); }

private:
    void Recompute(double speed);

    bool Armed = true;
    double LegTime = 0.0;
    double LegLength = 0.0;
    double InboundCourse = 0.0;
    double Speed = 0.0;
    HoldDrawRecord DrawRecord{};
    double SavedLegTime = 0.0;
    double SavedInboundCourse = 0.0;
    bool SavedTurnLeft = false;
    bool Modified = false;
    int State = 0;
    HoldPoint FixPosition{};
    HoldPoint InboundPoints[2]{};
    HoldPoint TurnCentres[2]{};
    HoldPoint OutboundPoints[2]{};
    double TurnRadius = 0.0;
    double SideCourse = 0.0;
    bool TurnLeft = false;
    char Name[10]{};
    LogFileClass Log;
};
