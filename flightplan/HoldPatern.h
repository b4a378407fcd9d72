// The racetrack of a hold at a waypoint: its definition, geometry and drawing record.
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

    bool IsModified() const { return m_modified; }
    int GetInboundCourse() const { return static_cast<int>(m_inboundCourse); }
    double GetInboundCourseExact() const { return m_inboundCourse; }
    double GetLegTime() const { return m_legTime; }
    double GetLegLength() const { return m_legLength; }
    double GetSpeed() const { return m_speed; }
    bool IsTurnLeft() const { return m_turnLeft; }
    double GetTurnRadius() const { return m_turnRadius; }
    // One circuit of the racetrack at its speed: the two legs and the two half turns.
    double GetCircuitTime() const;
    double GetSideCourse() const { return m_sideCourse; }
    const char* GetName() const { return m_name; }
    int GetState() const { return m_state; }
    bool IsArmed() const { return m_armed; }
    void SetArmed() { m_armed = true; }
    void GetDrawRecord(void* out) const;
    const HoldDrawRecord& DrawRecordRef() const { return m_drawRecord; }
    // The drawing record as read back from a save line, before the recompute.
    void SetDrawRecord(const HoldDrawRecord& record) { m_drawRecord = record; }
    HoldPoint GetInboundPoint(int k) const { return m_inboundPoints[k & 1]; }
    HoldPoint GetTurnCentre(int k) const { return m_turnCentres[k & 1]; }
    HoldPoint GetOutboundPoint(int k) const { return m_outboundPoints[k & 1]; }

    void SetState(int state) { m_state = state; }
    void SetDisplayByte1(int value) { m_drawRecord.DisplayByte1 = static_cast<uint8_t>(value); }
    void SetDisplayByte2(int value);
    void SetDisplayByte3(int value) { m_drawRecord.DisplayByte3 = static_cast<uint8_t>(value); }

private:
    void Recompute(double speed);

    bool m_armed = true;
    double m_legTime = 0.0;
    double m_legLength = 0.0;
    double m_inboundCourse = 0.0;
    double m_speed = 0.0;
    HoldDrawRecord m_drawRecord{};
    double m_savedLegTime = 0.0;
    double m_savedInboundCourse = 0.0;
    bool m_savedTurnLeft = false;
    bool m_modified = false;
    int m_state = 0;
    HoldPoint m_fixPosition{};
    HoldPoint m_inboundPoints[2]{};
    HoldPoint m_turnCentres[2]{};
    HoldPoint m_outboundPoints[2]{};
    double m_turnRadius = 0.0;
    double m_sideCourse = 0.0;
    bool m_turnLeft = false;
    char m_name[10]{};
    LogFileClass m_log;
};
