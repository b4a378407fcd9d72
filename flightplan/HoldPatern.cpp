/*
 * Builds a racetrack holding pattern from a fix, inbound course, leg time, speed and turn side.
 * The setters change one or two of these inputs and then run Recompute, which derives leg length,
 * turn radius, corner points and turn centres and refreshes the draw record. Define and
 * SetTurnAndCourse also store course, leg time and side as the saved set that RestoreSaved returns
 * to. Speed is not part of that set.
 */
#include "flightplan/HoldPatern.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "flightplan/Geo.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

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
    m_legTime = 0.0;
    m_legLength = 0.0;
    m_inboundCourse = 0.0;
    m_speed = 0.0;
    m_turnLeft = false;
    m_modified = false;
    m_state = 0;
    m_armed = true;
    m_drawRecord = HoldDrawRecord{};
    m_savedLegTime = 0.0;
    m_savedInboundCourse = 0.0;
    m_savedTurnLeft = false;
    m_fixPosition = HoldPoint{};
    for (int k = 0; k < 2; ++k) {
        m_inboundPoints[k] = HoldPoint{};
        m_turnCentres[k] = HoldPoint{};
        m_outboundPoints[k] = HoldPoint{};
    }
    m_turnRadius = 0.0;
    m_sideCourse = 0.0;
    std::memset(m_name, 0, sizeof m_name);
}

// Copies geometry, saved set, name and draw record, but leaves this object's own m_modified,
// m_state and m_armed as they were. A null source or the object itself changes nothing.
void HoldPatern::CopyFrom(const HoldPatern* other)
{
    if (!other || other == this)
        return;
    m_legTime = other->m_legTime;
    m_legLength = other->m_legLength;
    m_inboundCourse = other->m_inboundCourse;
    m_speed = other->m_speed;
    m_turnRadius = other->m_turnRadius;
    m_sideCourse = other->m_sideCourse;
    m_turnLeft = other->m_turnLeft;
    m_savedLegTime = other->m_savedLegTime;
    m_savedInboundCourse = other->m_savedInboundCourse;
    m_savedTurnLeft = other->m_savedTurnLeft;
    m_fixPosition = other->m_fixPosition;
    for (int k = 0; k < 2; ++k) {
        m_inboundPoints[k] = other->m_inboundPoints[k];
        m_turnCentres[k] = other->m_turnCentres[k];
        m_outboundPoints[k] = other->m_outboundPoints[k];
    }
    std::memcpy(m_name, other->m_name, sizeof m_name);
    m_drawRecord = other->m_drawRecord;
}

void HoldPatern::Define(const HoldDefinition& d, bool turnLeft)
{
    m_legLength = d.LegTime * d.Speed;
    m_inboundCourse = d.InboundCourse;
    m_legTime = d.LegTime;
    m_speed = d.Speed;
    m_fixPosition = HoldPoint{d.Longitude, d.Latitude, 0.0};
    m_turnLeft = turnLeft;
    // Must follow the inputs above. It limits the speed and replaces the leg length: 60 s at 60
    // gives 75 * 60 = 4500, not 3600.
    Recompute(m_speed);
    m_savedInboundCourse = m_inboundCourse;
    m_savedLegTime = m_legTime;
    m_savedTurnLeft = m_turnLeft;
    CopyText(m_name, d.Name, sizeof m_name);
}

void HoldPatern::SetInboundCourse(double degrees)
{
    // Out-of-range courses are limited, not wrapped: 360 becomes 359.99999 and -10 becomes 0.
    m_inboundCourse = std::clamp(degrees, 0.0, kMaxCourse);
    Recompute(m_speed);
    m_modified = true;
}

void HoldPatern::SetTurnLeft(bool turnLeft)
{
    m_turnLeft = turnLeft;
    Recompute(m_speed);
    m_modified = true;
}

// Makes the new side and course, with the current leg time, the saved set, so RestoreSaved keeps
// them; m_modified is left alone.
void HoldPatern::SetTurnAndCourse(bool turnLeft, double degrees)
{
    m_inboundCourse = std::clamp(degrees, 0.0, kMaxCourse);
    m_turnLeft = turnLeft;
    m_savedInboundCourse = m_inboundCourse;
    m_savedTurnLeft = m_turnLeft;
    m_savedLegTime = m_legTime;
    Recompute(m_speed);
}

void HoldPatern::SetLegTime(double seconds)
{
    m_legTime = seconds;
    m_legLength = m_legTime * m_speed;
    Recompute(m_speed);
    m_modified = true;
}

// Leg time stays fixed, so leg length follows the speed. This does not set m_modified.
void HoldPatern::SetSpeed(double speed)
{
    Recompute(speed);
}

void HoldPatern::RestoreSaved()
{
    m_inboundCourse = m_savedInboundCourse;
    m_legTime = m_savedLegTime;
    m_turnLeft = m_savedTurnLeft;
    m_legLength = m_legTime * m_speed;
    Recompute(m_speed);
    m_modified = false;
}

void HoldPatern::SetDisplayByte2(int value)
{
    // Limited before narrowing, so 300 gives 255 instead of wrapping to 44. Recompute leaves this
    // byte alone.
    m_drawRecord.DisplayByte2 = static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// The caller's buffer must hold a whole HoldDrawRecord; a null pointer is ignored.
void HoldPatern::GetDrawRecord(void* out) const
{
    if (out)
        std::memcpy(out, &m_drawRecord, sizeof m_drawRecord);
}

double HoldPatern::GetCircuitTime() const
{
    constexpr double kHalfTurn = 60.0; // s, at the standard rate, while the racetrack has no speed yet
    const double halfTurn =
        m_speed >= 1.0 && m_turnRadius > 0.0 ? std::numbers::pi * m_turnRadius / m_speed : kHalfTurn;
    // Two legs plus two half turns. Freshly initialised, leg time and speed are zero, giving 2 *
    // (0 + 60) = 120 s.
    return 2.0 * (m_legTime + halfTurn);
}

void HoldPatern::Recompute(double speed)
{
    m_speed = std::clamp(speed, 75.0, 300.0);
    // The side course points from the inbound leg towards the outbound one: inbound 50 gives 320
    // for left turns and 140 for right.
    if (m_turnLeft) {
        m_sideCourse = m_inboundCourse - 90.0;
        if (m_sideCourse < 0.0)
            m_sideCourse += 360.0;
    } else {
        m_sideCourse = m_inboundCourse + 90.0;
        if (m_sideCourse > 360.0)
            m_sideCourse -= 360.0;
    }
    // The sine is one half, so the divisor is about 0.575 * kGravity. Doubling the speed
    // quadruples that term, while the added 250 stays constant.
    m_turnRadius =
        std::clamp(m_speed * m_speed / (std::sin(0.5235987755982988) * 1.15 * kGravity + 1e-10) + 250.0, 0.0, 75000.0);
    m_legLength = m_legTime * m_speed;

    auto move = [](const HoldPoint& from, double bearing, double distance) {
        HoldPoint out = from;
        // If no point is found, the outputs stay untouched and the result keeps the start
        // position.
        GeoDestination(from.Longitude, from.Latitude, bearing, distance, out.Longitude, out.Latitude);
        out.Third = 0.0;
        return out;
    };
    m_inboundPoints[0] = move(m_fixPosition, m_inboundCourse, 0.0);
    // The negative distance places the start of the inbound leg behind the fix. Index 0 is the fix
    // end, index 1 the far end.
    m_inboundPoints[1] = move(m_fixPosition, m_inboundCourse, -m_legLength);
    for (int k = 0; k < 2; ++k) {
        m_turnCentres[k] = move(m_inboundPoints[k], m_sideCourse, m_turnRadius);
        m_outboundPoints[k] = move(m_inboundPoints[k], m_sideCourse, 2.0 * m_turnRadius);
    }

    m_drawRecord.TurnLetter = m_turnLeft ? 'L' : 'R';
    // Both orders run clockwise round the racetrack: left to right across the fix end, seen along
    // the inbound course, then right to left across the far end. Only the side holding the fix
    // differs.
    const HoldPoint* order[6];
    if (m_turnLeft) {
        const HoldPoint* left[6] = {&m_outboundPoints[0], &m_turnCentres[0], &m_inboundPoints[0],
                                    &m_inboundPoints[1],  &m_turnCentres[1], &m_outboundPoints[1]};
        std::copy(left, left + 6, order);
    } else {
        const HoldPoint* right[6] = {&m_inboundPoints[0],  &m_turnCentres[0], &m_outboundPoints[0],
                                     &m_outboundPoints[1], &m_turnCentres[1], &m_inboundPoints[1]};
        std::copy(right, right + 6, order);
    }
    for (int i = 0; i < 6; ++i) {
        // Latitude goes first in each pair, the reverse of the longitude-first order used by the
        // position helpers.
        m_drawRecord.Points[2 * i] = static_cast<float>(order[i]->Latitude);
        m_drawRecord.Points[2 * i + 1] = static_cast<float>(order[i]->Longitude);
    }
    m_drawRecord.InboundCourse = static_cast<float>(m_inboundCourse);
    m_drawRecord.TurnRadius = static_cast<float>(m_turnRadius);
}
