// The turns at the waypoints: fly-by turns and turn-then-direct curves.
#include "flightplan/RouteTurns.h"

#include <algorithm>
#include <cmath>

#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/NumericHelpers.h"
#include "foundation/Units.h"

namespace {

constexpr double kNoTurnMarker = -99.0;
// The largest course change the turn is anticipated for. R tan (change / 2)
// grows without bound towards a reversal: a turn back of 170 degrees would
// start tens of kilometres early, even before the previous waypoint. A larger
// turn starts where this one would and is completed past the waypoint, from
// where the aircraft turns back onto the next leg.
constexpr double kMaxAnticipatedChange = 120.0; // degrees
constexpr double kFifteenKnots = 7.716684500781957;
constexpr double kSamePlace = 1.0;      // m
constexpr double kShortestTurn = 800.0; // m: a turn starting nearer the waypoint is not anticipated
// Degrees either side of the inbound course within which a waypoint of a
// prescribed turn lies ahead and is flown as a fly-by. Further round, NAV
// could not take up its leg: armed, it engages only on a leg less than 90
// degrees off the track, and the leg from the point before (a SID's altitude
// leg, for one) turns further than the waypoint's bearing from the aircraft.
constexpr double kAheadOfTheInboundCourse = 60.0;
// Degrees off the reciprocal of the final course on which a course reversal
// goes out past the final approach fix before it turns back.
constexpr double kReversalOffset = 30.0;
// The course change at the final approach fix from which it is reached
// against the final course. A smaller one is a fly-by turn started early
// enough to end on the final course near the fix (a DIR TO from the hold at
// LAM to the approach fix of EGLL 09L turns 162 degrees there); from a point
// nearly on the final course extended beyond the airport (the hold at CTL
// for LFPG 09R, 176 degrees) it would end past the fix, inside the glide
// slope.
constexpr double kReversalChange = 170.0; // degrees

LonLatPosition PositionOf(const CWayPoint* w)
{
    return LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0};
}

WayPointPosition CurvePoint(const LonLatPosition& p)
{
    return WayPointPosition{p.longitude, p.latitude, 0.0};
}
} // namespace

bool RouteTurns::TurnAngle(bool& right, double& angle, double outboundCourse, double inboundCourse)
{
    double d = NormaliseAngle180(outboundCourse) - NormaliseAngle180(inboundCourse);
    if (d > -1.1 && d < 1.1)
        return false;
    if (d > 180.0)
        d -= 360.0;
    else if (d < -180.0)
        d += 360.0;
    double l = 0.0;
    if (d < 0.0) {
        right = false;
        l = 180.0 + d;
    } else {
        right = true;
        l = 180.0 - d;
    }
    if (l > 180.0)
        l -= 360.0;
    else if (l < -180.0)
        l += 360.0;
    if (l == 0.0 || l < -180.0 || l > 180.0)
        return false;
    angle = l;
    return true;
}

double RouteTurns::TurnRadius(double angle, double speed)
{
    if (speed < 1.0)
        return 0.0;
    const double bank = std::fabs(LimitValue(-30.0, angle * 3.0, 30.0));
    if (bank < 0.1)
        return 0.0;
    const double g = std::fabs(std::sin(bank * kRadiansPerDegree) * 1.15 * kGravity);
    return LimitValue(0.0, speed * speed / (g + 1e-10) + 250.0, 75000.0);
}

double RouteTurns::GetTurnSpeed(double defaultSpeed)
{
    double speed = 0.0;
    if (m_plan.Shared()) {
        for (const FmsIrsInput& irs : m_plan.Shared()->FmsInputs.Irs) {
            if (irs.LriValid) {
                speed = irs.GroundSpeed;
                break;
            }
        }
    }
    return speed >= 60.0 ? speed : defaultSpeed;
}

void RouteTurns::SetNoTurn(CWayPoint* cur, CWayPoint* prev)
{
    if (!cur || !prev)
        return;
    const WayPointPosition at = CurvePoint(PositionOf(cur));
    prev->SetCurvePointA(at);
    prev->SetCurvePointB(WayPointPosition{kNoTurnMarker, kNoTurnMarker, 0.0});
    prev->SetCurvePointC(at);
    prev->SetTurnDistance(0.0);
    prev->SetTurnRadius(0.0, 0);
    cur->SetNextLegWindowStart(0.0);
}

void RouteTurns::ComputeFlyByTurn(CWayPoint* cur, CWayPoint* prev, bool nextLegTurn)
{
    if (!cur || !prev)
        return;
    cur->SetCourseReversal({});
    // A hold and the fix it holds at share one place: there is no leg
    // between them, so no course to turn from.
    if (!nextLegTurn || cur->IsEndType() || GreatCircleDistance(PositionOf(prev), PositionOf(cur)) < kSamePlace) {
        SetNoTurn(cur, prev);
        return;
    }
    const double inbound = prev->GetCourse();
    double outbound = cur->GetCourse();
    double speed = prev->GetTgtVtas();
    if (cur->IsInSlot1())
        speed = GetTurnSpeed(speed);
    if (m_plan.PhaseOfFlight() == ToUnderlying(FmgsPof::Descent))
        speed += kFifteenKnots;
    // The final approach fix reached against the final course (cleared
    // direct to it from beyond the airport): turned at the fix, the aircraft
    // would meet the final course past it, inside the glide slope. Tested
    // before the fly-by angle, which has no turn left in it near 180 degrees.
    const double reversalRadius = TurnRadius(90.0, speed);
    if (cur->GetType() == ILS_INCPT_WAYPOINT && std::fabs(NormaliseAngle180(outbound - inbound)) > kReversalChange &&
        reversalRadius > 0.0) {
        ComputeCourseReversal(cur, prev, outbound, reversalRadius);
        return;
    }
    bool right = false;
    double angle = 0.0;
    if (!TurnAngle(right, angle, outbound, inbound) || std::fabs(angle) < 2.0) {
        SetNoTurn(cur, prev);
        return;
    }
    const double radius = TurnRadius(angle, speed);
    if (radius == 0.0) {
        SetNoTurn(cur, prev);
        return;
    }
    const double anticipated = std::max(std::fabs(angle), 180.0 - kMaxAnticipatedChange);
    const double distance = std::tan((90.0 - anticipated / 2.0) * kRadiansPerDegree) * radius;
    if (distance < kShortestTurn) {
        SetNoTurn(cur, prev);
        return;
    }
    double back = inbound - 180.0;
    if (back < 0.0)
        back += 360.0;
    LonLatPosition fix = PositionOf(cur);
    if (cur->GetOverfly()) {
        // An overfly waypoint is crossed first: the turn starts beyond it.
        LonLatPosition moved{};
        if (DestinationPoint(&fix, back, -distance, &moved))
            fix = moved;
        const int slot = m_plan.GetWayPointSlot(cur->GetUniqueId());
        if (CWayPoint* next = slot >= 0 ? m_plan.GetWayPoint(slot + 1) : nullptr) {
            const LonLatPosition nextPos = PositionOf(next);
            outbound = CourseBetween(fix, nextPos) * kDegreesPerRadian;
        }
    }
    LonLatPosition a{}, b{}, c{};
    DestinationPoint(&fix, back, distance, &a);
    DestinationPoint(&fix, outbound, distance, &c);
    const double side = NormaliseAngle360(right ? inbound + 90.0 : inbound - 90.0);
    DestinationPoint(&a, side, radius, &b);
    prev->SetCurvePointA(CurvePoint(a));
    prev->SetCurvePointB(CurvePoint(b));
    prev->SetCurvePointC(CurvePoint(c));
    prev->SetTurnDistance(cur->GetOverfly() ? 0.0 : distance);
    prev->SetTurnRadius(radius, right ? 1 : 0);
    cur->SetNextLegWindowStart(distance);
}

// The fix is overflown and the aircraft goes out on the reciprocal of the
// final course, kReversalOffset to the side it came from, far enough for the
// turn back (more than 180 degrees, towards the final course) to end on the
// final course before the fix: 2 R (1 + cos offset) out. The curve points on
// prev are that turn back: its start, its centre and where it meets the
// final course.
void RouteTurns::ComputeCourseReversal(CWayPoint* cur, CWayPoint* prev, double finalCourse, double radius)
{
    const LonLatPosition fix = PositionOf(cur);
    const double from = CourseBetween(fix, PositionOf(prev)) * kDegreesPerRadian;
    const bool right = NormaliseAngle180(from - finalCourse) >= 0.0;
    const double reciprocal = finalCourse + 180.0;
    CWayPoint::CourseReversal r;
    r.active = true;
    r.right = right;
    r.outboundCourse = NormaliseAngle360(right ? reciprocal - kReversalOffset : reciprocal + kReversalOffset);
    r.length = 2.0 * radius * (1.0 + std::cos(kReversalOffset * kRadiansPerDegree));
    LonLatPosition start{}, centre{}, end{};
    DestinationPoint(&fix, r.outboundCourse, r.length, &start);
    DestinationPoint(&start, NormaliseAngle360(r.outboundCourse + (right ? 90.0 : -90.0)), radius, &centre);
    DestinationPoint(&centre, NormaliseAngle360(finalCourse + (right ? -90.0 : 90.0)), radius, &end);
    prev->SetCurvePointA(CurvePoint(start));
    prev->SetCurvePointB(CurvePoint(centre));
    prev->SetCurvePointC(CurvePoint(end));
    prev->SetTurnDistance(0.0);
    prev->SetTurnRadius(radius, right ? 1 : 0);
    cur->SetNextLegWindowStart(0.0);
    cur->SetCourseReversal(r);
}

double RouteTurns::FlyByShortening(int slot) const
{
    const CWayPoint* before = slot >= 1 && slot < RoutePlan::kMaxSlots ? m_plan.At(slot - 1) : nullptr;
    CWayPoint* at = before ? m_plan.At(slot) : nullptr;
    // A course reversal lengthens the way: out its length, round 180 degrees
    // and the offset, and back as far to the fix.
    if (at && at->GetCourseReversal().active)
        return -(2.0 * at->GetCourseReversal().length +
                 (180.0 + kReversalOffset) * kRadiansPerDegree * before->GetTurnRadius());
    const double distance = before ? before->GetTurnDistance() : 0.0;
    if (!at || at->GetOverfly() || at->HasTurnDirection() || distance < kShortestTurn)
        return 0.0;
    // The aircraft leaves the inbound leg the turn distance D before the
    // waypoint and joins the outbound one as far after it, on an arc of
    // radius D / tan (change / 2); a larger turn than the anticipated one
    // is counted as that one.
    const double change =
        std::min(std::fabs(NormaliseAngle180(at->GetCourse() - before->GetCourse())), kMaxAnticipatedChange) *
        kRadiansPerDegree;
    if (change < 1e-3)
        return 0.0;
    return std::max(0.0, 2.0 * distance - distance / std::tan(change / 2.0) * change);
}

double RouteTurns::FlownLegDistance(int slot, double distance) const
{
    return std::max(0.0, distance - 0.5 * (FlyByShortening(slot) + FlyByShortening(slot - 1)));
}

bool RouteTurns::ComputeTurnCurve(bool leftTurn, CWayPoint* cur, CWayPoint* prev)
{
    if (!cur || !prev || cur->IsEndType())
        return false;
    if (cur->IsTurnCurveFixed())
        return true;
    LonLatPosition start = PositionOf(prev);
    if (cur->GetUniqueId() == m_plan.GetToIdAtSequencing()) {
        start = m_plan.PresentPositionOf();
        cur->SetTurnCurveFixed(true);
    }
    double speed = cur->GetTgtVtas();
    if (cur->IsInSlot1())
        speed = GetTurnSpeed(2.0);
    const double radius = TurnRadius(90.0, speed);
    if (radius == 0.0)
        return false;
    const double inbound = prev->GetTurnInboundCourse();
    const double side = NormaliseAngle360(leftTurn ? inbound - 90.0 : inbound + 90.0);
    LonLatPosition centre{};
    if (!DestinationPoint(&start, side, radius, &centre))
        return false;
    const LonLatPosition target = PositionOf(cur);
    const double d = GreatCircleDistance(centre, target);
    const double c = GreatCircleBetween(&centre, &target, 1);
    // The tangent point from which a straight line reaches the waypoint lies
    // acos(R / d) round from the centre-waypoint line. With the waypoint inside
    // the circle there is none; the curve then ends near that line.
    double a = c / 2.0;
    if (d > radius)
        a = std::acos(radius / d);
    else if (d > 0.0)
        a = std::atan(radius / d);
    const double cDeg = c * kDegreesPerRadian;
    const double aDeg = a * kDegreesPerRadian;
    const double tangent = NormaliseAngle360(leftTurn ? cDeg + aDeg : cDeg - aDeg);
    LonLatPosition t{};
    if (!DestinationPoint(&centre, tangent, radius, &t))
        return false;
    cur->SetCurvePointA(CurvePoint(start));
    cur->SetCurvePointB(CurvePoint(centre));
    cur->SetCurvePointC(CurvePoint(t));
    cur->SetTurnRadius(radius, leftTurn ? 0 : 1);
    // A waypoint straight ahead needs no prescribed turn: fly it as a fly-by.
    if (std::fabs(NormaliseAngle180(cDeg - inbound)) < kAheadOfTheInboundCourse)
        cur->ClearTurnDirection();
    return true;
}
