// The lateral offset: waypoints moved onto the offset path, and those placed on it found on the original legs.
#include "flightplan/RouteOffsets.h"

#include <cmath>

#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"

namespace {

LonLatPosition PositionOf(const CWayPoint* w)
{
    return LonLatPosition{w->GetLongitude(), w->GetLatitude(), 0.0};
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
    const LonLatPosition start = PositionOf(w);
    LonLatPosition result{};
    if (!DestinationPoint(&start, side, std::fabs(offset), &result)) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Could not compute a new position for %f", offset);
        return false;
    }
    m_plan.SetComputedPosition(result);
    return true;
}

bool RouteOffsets::ComputeOffsetPosition(int slot, double offset)
{
    if (!m_plan.CheckSlotForPosition(slot))
        return false;
    return ComputeOffset(m_plan.At(slot), offset);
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
        switch (w->GetType()) {
        case HOLD_WAYPOINT:
        case STAR_WAYPOINT:
        case END_WAYPOINT:
        case END_OF_ROUTE_WAYPOINT:
        case END_RWY_WAYPOINT:
        case ILS_INCPT_WAYPOINT:
        case DATABASE_HOLD_WYPT:
        case HOLD_FIX_WAYPOINT: i = n; continue;
        case SID_WAYPOINT:
        case FIRST_WAYPOINT:
        case DISC_WAYPOINT:
        case TEMP_SID_WAYPOINT:
        case TEMP_STAR_WAYPOINT:
        case ALTN_ROUTE_WAYPOINT:
        case V2_WAYPOINT:
        case END_OF_ALTN_RTE_WPT: continue;
        default: break;
        }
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
    if (t == 16 || t == 17 || t == 21 || t == 23 || t == 29 || t == 34) {
        // These were placed on the flown, offset path: find where they sit on the original legs.
        if (ComputeOffset(w, -offset))
            w->SetOrigPosition(m_plan.ComputedPosition().longitude, m_plan.ComputedPosition().latitude);
        return;
    }
    if (ComputeOffset(w, offset))
        w->SetOffsetPosition(m_plan.ComputedPosition().longitude, m_plan.ComputedPosition().latitude);
}
