// The lateral offset: waypoints moved onto the offset path, and those placed on it found on the original legs.
#include "flightplan/RouteOffsets.h"

#include <algorithm>
#include <cmath>

#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/EnumCast.h"
#include "foundation/FlightPhase.h"
#include "foundation/Units.h"

namespace {

LonLatPosition PositionOf(const CWayPoint* w)
{
    return LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0};
}
LonLatPosition OriginalPositionOf(const CWayPoint* w)
{
    return LonLatPosition{w->GetLongitude(true), w->GetLatitude(true), 0.0};
}

// What the offset does to a waypoint of each type: the waypoints from which
// the route is no longer flown offset (the arrival, a hold, the destination)
// end it; the origin's, the departure's and the alternate's are left alone.
enum class OffsetRole { kEnds, kLeft, kMoved };
OffsetRole RoleOf(int type)
{
    switch (type) {
    case HOLD_WAYPOINT:
    case STAR_WAYPOINT:
    case END_WAYPOINT:
    case END_OF_ROUTE_WAYPOINT:
    case END_RWY_WAYPOINT:
    case ILS_INCPT_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case HOLD_FIX_WAYPOINT: return OffsetRole::kEnds;
    case SID_WAYPOINT:
    case FIRST_WAYPOINT:
    case DISC_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case ALTN_ROUTE_WAYPOINT:
    case V2_WAYPOINT:
    case END_OF_ALTN_RTE_WPT: return OffsetRole::kLeft;
    default: return OffsetRole::kMoved;
    }
}

// The points the predictions place along the legs, which are no fix of the route.
bool IsPlacedOnTheLegs(int type)
{
    switch (type) {
    case TOD_WAYPOINT:
    case TOC_WAYPOINT:
    case STEP_CLIMB_WAYPOINT:
    case STEP_DESCENT_WAYPOINT:
    case DECCEL_WAYPOINT:
    case DES_DECCEL_WAYPOINT:
    case CLB_ACCELL_WAYPOINT:
    case ETP_WAYPOINT:
    case ILS_DECEL_WAYPOINT: return true;
    default: return false;
    }
}

// A waypoint a leg of the route starts or ends at (a discontinuity or the end has no place).
bool HasAPlace(const CWayPoint* w)
{
    return w && !w->IsEndOfRoute();
}
} // namespace

RouteOffsets::RouteOffsets(RoutePlan& plan) : m_plan(plan), m_log(plan.Log()) {}

bool RouteOffsets::ComputeOffset(CWayPoint* w, double offset)
{
    m_plan.SetComputedPosition(LonLatPosition{});
    if (!w) {
        m_log.WriteLogLine("CRouteManager::ComputeOffset->NULL Pointer passed in");
        return false;
    }
    const double side = NormaliseAngle360(offset >= 0.0 ? w->GetCourse() - 90.0 : w->GetCourse() + 90.0);
    return PlaceBeside(PositionOf(w), side, std::fabs(offset), offset);
}

bool RouteOffsets::PlaceBeside(const LonLatPosition& from, double side, double distance, double offset)
{
    LonLatPosition result{};
    if (!DestinationPoint(&from, side, distance, &result)) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", offset);
        return false;
    }
    m_plan.SetComputedPosition(result);
    return true;
}

// The offset path runs parallel to the route's legs: a waypoint goes to
// where the offset legs before and after it meet, on the bisector of its
// turn, found from the route's own positions (an offset replacing another
// starts from the route, not from the old offset). The last waypoint of the
// path, whose next leg leads back to the route, sits abeam itself on the
// leg before.
bool RouteOffsets::ComputeOffsetPosition(int slot, double offset)
{
    if (!m_plan.CheckSlotForPosition(slot))
        return false;
    CWayPoint* w = m_plan.At(slot);
    // The courses from the fixes around (a point placed on a leg lies on it);
    // the path goes on past the waypoint while the next one is moved too.
    const CWayPoint* before = NeighbourFix(slot, -1);
    const CWayPoint* after = NeighbourFix(slot, 1);
    const CWayPoint* next = slot + 1 < m_plan.GetNumberOfWayPoints() ? m_plan.At(slot + 1) : nullptr;
    const LonLatPosition at = OriginalPositionOf(w);
    const bool inbound = HasAPlace(before);
    const bool outbound = HasAPlace(after) && HasAPlace(next) && RoleOf(next->GetType()) == OffsetRole::kMoved;
    if (!inbound && !outbound)
        return ComputeOffset(w, offset);
    m_plan.SetComputedPosition(LonLatPosition{});
    const LonLatPosition from = inbound ? OriginalPositionOf(before) : at;
    const LonLatPosition to = outbound ? OriginalPositionOf(after) : at;
    const double in =
        inbound ? CourseBetween(&from, &at) * kDegreesPerRadian : CourseBetween(&at, &to) * kDegreesPerRadian;
    const double out = outbound ? CourseBetween(&at, &to) * kDegreesPerRadian : in;
    const double halfTurn = std::remainder(out - in, 360.0) / 2.0;
    const double course = in + halfTurn;
    // Beyond a turn of 120 degrees the meeting point runs away: it stays within twice the offset.
    const double distance = std::fabs(offset) / std::max(0.5, std::cos(halfTurn * kRadiansPerDegree));
    const double side = NormaliseAngle360(offset >= 0.0 ? course - 90.0 : course + 90.0);
    return PlaceBeside(at, side, distance, offset);
}

const CWayPoint* RouteOffsets::NeighbourFix(int slot, int step)
{
    for (int i = slot + step; i >= 0 && i < m_plan.GetNumberOfWayPoints(); i += step) {
        const CWayPoint* w = m_plan.At(i);
        if (w && !IsPlacedOnTheLegs(w->GetType()))
            return w;
    }
    return nullptr;
}

void RouteOffsets::ApplyOffsets(double offset)
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 1; i < n; ++i) {
        CWayPoint* w = m_plan.At(i);
        if (!w)
            continue;
        if (std::fabs(offset) < 0.9) {
            m_log.LogPrintf("CRouteManager::ApplyOffsets->Clr Offset for %s", w->GetName());
            m_plan.SetHelpMessage("Clearing Offset");
            w->ClearOffset();
        }
        const OffsetRole role = RoleOf(w->GetType());
        if (role == OffsetRole::kEnds)
            break;
        if (role == OffsetRole::kLeft)
            continue;
        if (std::fabs(offset) > 0.9 && ComputeOffsetPosition(i, offset)) {
            m_plan.SetHelpMessage("Inserting Offset");
            m_log.LogPrintf("CRouteManager::ApplyOffsets->Setting Offset of %f for %s", offset, w->GetName());
            w->SetOffsetPosition(m_plan.ComputedPosition().longitude, m_plan.ComputedPosition().latitude);
        }
    }
    if (std::fabs(offset) > 1.0 && n > 0 && m_plan.At(0))
        m_plan.At(0)->ClearOffset();
}

void RouteOffsets::AdjustForOffset(CWayPoint* w)
{
    if (!w) {
        m_log.WriteLogLine("CRouteManager::AdjustForOffset->NULL Pointer passed in");
        return;
    }
    if (!m_plan.Shared() || !m_plan.Shared()->OffsetActive)
        return;
    const double offset = m_plan.Shared()->OffsetDistance;
    const int t = w->GetType();
    if ((t >= 0 && t <= 5) || t == 7 || (t >= 10 && t <= 15) || t == 19 || t == 22 || (t >= 30 && t <= 32) || t == 45)
        return;
    // The speed-limit points and the approach's deceleration point are placed
    // by the predictions on the flown legs, as the DECEL is: offset again they
    // would put a kink 5 NM beside the path.
    if (t == 16 || t == 17 || t == 21 || t == 23 || t == 24 || t == 25 || t == 29 || t == 33 || t == 34) {
        // These were placed on the flown, offset path: find where they sit on the original legs.
        if (ComputeOffset(w, -offset))
            w->SetOrigPosition(m_plan.ComputedPosition().longitude, m_plan.ComputedPosition().latitude);
        return;
    }
    if (ComputeOffset(w, offset))
        w->SetOffsetPosition(m_plan.ComputedPosition().longitude, m_plan.ComputedPosition().latitude);
}

bool RouteOffsets::IsOffsetPathAhead()
{
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 1; i < n; ++i) {
        const CWayPoint* w = m_plan.At(i);
        if (!w || IsPlacedOnTheLegs(w->GetType()))
            continue;
        const OffsetRole role = RoleOf(w->GetType());
        if (role == OffsetRole::kEnds)
            return false;
        if (role == OffsetRole::kMoved)
            return w->IsOffset();
    }
    return false;
}

void RouteOffsets::UpdateCancelCondition()
{
    FmcSharedData* shared = m_plan.Shared();
    if (!shared)
        return;
    const auto phase = FromUnderlying<FmgsPof>(m_plan.PhaseOfFlight());
    shared->LatRev.Offset.CancelCondition =
        shared->OffsetActive && (phase == FmgsPof::Approach || phase == FmgsPof::GoAround || !IsOffsetPathAhead());
}
