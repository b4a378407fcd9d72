#include "flightplan/HoldPatern.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/Geo.h"
#include "foundation/TextFunctions.h"

namespace {
constexpr double kMaxCourse = 359.99999;
}

HoldPatern::HoldPatern()
{
    Initialise();
}

HoldPatern::~HoldPatern() = default;

void HoldPatern::Initialise()
{
    LegTime = 0.0;
    LegLength = 0.0;
    InboundCourse = 0.0;
    Speed = 0.0;
    TurnLeft = false;
    Modified = false;
    State = 0;
    Armed = true;
    DrawRecord = HoldDrawRecord{};
    SavedLegTime = 0.0;
    SavedInboundCourse = 0.0;
    SavedTurnLeft = false;
    FixPosition = HoldPoint{};
    for (int k = 0; k < 2; ++k) {
        InboundPoints[k] = HoldPoint{};
        TurnCentres[k] = HoldPoint{};
        OutboundPoints[k] = HoldPoint{};
    }
    TurnRadius = 0.0;
    SideCourse = 0.0;
    std::memset(Name, 0, sizeof Name);
}

void HoldPatern::CopyFrom(const HoldPatern* other)
{
    if (!other || other == this)
        return;
    LegTime = other->LegTime;
    LegLength = other->LegLength;
    InboundCourse = other->InboundCourse;
    Speed = other->Speed;
    TurnRadius = other->TurnRadius;
    SideCourse = other->SideCourse;
    TurnLeft = other->TurnLeft;
    SavedLegTime = other->SavedLegTime;
    SavedInboundCourse = other->SavedInboundCourse;
    SavedTurnLeft = other->SavedTurnLeft;
    FixPosition = other->FixPosition;
    for (int k = 0; k < 2; ++k) {
        InboundPoints[k] = other->InboundPoints[k];
        TurnCentres[k] = other->TurnCentres[k];
        OutboundPoints[k] = other->OutboundPoints[k];
    }
    std::memcpy(Name, other->Name, sizeof Name);
    DrawRecord = other->DrawRecord;
}

void HoldPatern::Define(const HoldDefinition& d, bool turnLeft)
{
    LegLength = d.LegTime * d.Speed;
    InboundCourse = d.InboundCourse;
    LegTime = d.LegTime;
    Speed = d.Speed;
    FixPosition = HoldPoint{d.Longitude, d.Latitude, 0.0};
    TurnLeft = turnLeft;
    Recompute(Speed);
    SavedInboundCourse = InboundCourse;
    SavedLegTime = LegTime;
    SavedTurnLeft = TurnLeft;
    CopyText(Name, d.Name, sizeof Name);
}

void HoldPatern::SetInboundCourse(double degrees)
{
    InboundCourse = std::clamp(degrees, 0.0, kMaxCourse);
    Recompute(Speed);
    Modified = true;
}

void HoldPatern::SetTurnLeft(bool turnLeft)
{
    TurnLeft = turnLeft;
    Recompute(Speed);
    Modified = true;
}

void HoldPatern::SetTurnAndCourse(bool turnLeft, double degrees)
{
    InboundCourse = std::clamp(degrees, 0.0, kMaxCourse);
    TurnLeft = turnLeft;
    SavedInboundCourse = InboundCourse;
    SavedTurnLeft = TurnLeft;
    SavedLegTime = LegTime;
    Recompute(Speed);
}

void HoldPatern::SetLegTime(double seconds)
{
    LegTime = seconds;
    LegLength = LegTime * Speed;
    Recompute(Speed);
    Modified = true;
}

void HoldPatern::SetSpeed(double speed)
{
    Recompute(speed);
}

void HoldPatern::RestoreSaved()
{
    InboundCourse = SavedInboundCourse;
    LegTime = SavedLegTime;
    TurnLeft = SavedTurnLeft;
    LegLength = LegTime * Speed;
    Recompute(Speed);
    Modified = false;
}

void HoldPatern::SetDisplayByte2(int value)
{
    DrawRecord.DisplayByte2 = static_cast<uint8_t>(std::clamp(value, 0, 255));
}

void HoldPatern::GetDrawRecord(void* out) const
{
    if (out)
        std::memcpy(out, &DrawRecord, sizeof DrawRecord);
}

void HoldPatern::Recompute(double speed)
{
    Speed = std::clamp(speed, 75.0, 300.0);
    if (TurnLeft) {
        SideCourse = InboundCourse - 90.0;
        if (SideCourse < 0.0)
            SideCourse += 360.0;
    } else {
        SideCourse = InboundCourse + 90.0;
        if (SideCourse > 360.0)
            SideCourse -= 360.0;
    }
    TurnRadius =
        std::clamp(Speed * Speed / (std::sin(0.5235987755982988) * 1.15 * 9.8065 + 1e-10) + 250.0, 0.0, 75000.0);
    LegLength = LegTime * Speed;

    auto move = [](const HoldPoint& from, double bearing, double distance) {
        HoldPoint out = from;
        GeoDestination(from.Longitude, from.Latitude, bearing, distance, out.Longitude, out.Latitude);
        out.Third = 0.0;
        return out;
    };
    InboundPoints[0] = move(FixPosition, InboundCourse, 0.0);
    InboundPoints[1] = move(FixPosition, InboundCourse, -LegLength);
    for (int k = 0; k < 2; ++k) {
        TurnCentres[k] = move(InboundPoints[k], SideCourse, TurnRadius);
        OutboundPoints[k] = move(InboundPoints[k], SideCourse, 2.0 * TurnRadius);
    }

    DrawRecord.TurnLetter = TurnLeft ? 'L' : 'R';
    const HoldPoint* order[6];
    if (TurnLeft) {
        const HoldPoint* left[6] = {&OutboundPoints[0], &TurnCentres[0], &InboundPoints[0],
                                    &InboundPoints[1],  &TurnCentres[1], &OutboundPoints[1]};
        std::copy(left, left + 6, order);
    } else {
        const HoldPoint* right[6] = {&InboundPoints[0],  &TurnCentres[0], &OutboundPoints[0],
                                     &OutboundPoints[1], &TurnCentres[1], &InboundPoints[1]};
        std::copy(right, right + 6, order);
    }
    for (int i = 0; i < 6; ++i) {
        DrawRecord.Points[2 * i] = static_cast<float>(order[i]->Latitude);
        DrawRecord.Points[2 * i + 1] = static_cast<float>(order[i]->Longitude);
    }
    DrawRecord.InboundCourse = static_cast<float>(InboundCourse);
    DrawRecord.TurnRadius = static_cast<float>(TurnRadius);
}
