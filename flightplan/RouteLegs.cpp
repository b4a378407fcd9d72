// The legs' figures along the plan: distances, courses, times and turns, summed into the route distance.
#include "flightplan/RouteLegs.h"

#include "flightplan/RouteOffsets.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/RouteTurns.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

RouteLegs::RouteLegs(RoutePlan& plan, RouteTurns& turns, RouteOffsets& offsets)
    : m_plan(plan), m_turns(turns), m_offsets(offsets), m_log(plan.Log())
{}

void RouteLegs::Reset()
{
    m_distanceToTo = 100000.0;
    m_legAccumulator = 0.0;
    m_routeDistance = m_routeDistanceKm = m_routeDistanceNm = 0.0;
    m_routeDistanceAtCycleEnd = m_latchedRouteDistance = 0.0;
    m_cycleStartTime = 0;
    m_slotCursor = -8;
    m_updateCycleCount = 0;
    m_housekeeping = false;
    m_takeOffClockLatch = false;
    m_fromId = -1;
    m_fromTime = 0;
}

void RouteLegs::EndCycle()
{
    m_routeDistanceAtCycleEnd = m_routeDistance;
    m_slotCursor = -8;
    ++m_updateCycleCount;
}

double RouteLegs::GetDistanceToSlot(int slot)
{
    if (slot > m_plan.WayPointCount() || slot < 1)
        return -1.0;
    double distance = m_distanceToTo;
    for (int i = 2; i <= slot && i < RoutePlan::kMaxSlots; ++i)
        if (m_plan.At(i))
            distance += m_plan.At(i)->GetLegDistance();
    return distance;
}

double RouteLegs::GetDistanceToTod()
{
    return GetDistanceToSlot(m_plan.GetTopOfDescentSlot());
}

double RouteLegs::GetRouteDistance()
{
    if (!m_housekeeping)
        m_latchedRouteDistance = m_routeDistance;
    return m_latchedRouteDistance;
}

int RouteLegs::GetTakeOffClockTime()
{
    const int utc = m_plan.UtcTime();
    if (m_plan.PhaseOfFlight() != ToUnderlying(FmgsPof::Preflight) || !m_plan.Shared())
        return utc;
    if (m_plan.Shared()->TakeOffTime > utc) {
        m_takeOffClockLatch = true;
        return m_plan.Shared()->TakeOffTime;
    }
    if (m_takeOffClockLatch) {
        m_plan.SetRouteMessage("CLK IS TAKEOFF TIME");
        m_takeOffClockLatch = false;
    }
    return utc;
}

void RouteLegs::UpdateAllWayPoints()
{
    const int n = m_plan.GetNumberOfWayPoints();
    if (n > 1) {
        // An edit or a sequencing can land in the middle of the per-frame cycle, whose sum has
        // reached its cursor: the pass restarts the sum at slot 0 and ends with the whole plan.
        // Left so, the cycle would add its remaining legs on top (a distance to the destination
        // up to twice the plan's) and take its partial sum for the route distance. The pass is
        // a whole cycle of its own: its total becomes the route distance, and the running cycle
        // goes on from the sum this pass reached at the cursor.
        // So does the last point before a discontinuity, from which the leg
        // after it runs: the whole plan's last would make that leg the one
        // from the end of the plan back to it.
        double atCursor = 0.0;
        waypoint lastValidAtCursor{};
        for (int i = 0; i < n; ++i) {
            UpdateRoute(i);
            if (i == m_slotCursor) {
                atCursor = m_legAccumulator;
                lastValidAtCursor = m_lastValidLeg;
            }
        }
        SetRouteDistance(m_legAccumulator);
        if (m_slotCursor >= 0 && m_slotCursor < n) {
            m_legAccumulator = atCursor;
            m_lastValidLeg = lastValidAtCursor;
        }
    }
    char text[64];
    FormatText(text, sizeof text, "WaypointIndex now at %d", m_plan.Count());
    m_log.WriteLogLine(text);
}

void RouteLegs::ComputeLeg(double& accumulator, const waypoint& current, const waypoint& start, bool slotIs1,
                           double& legDistance, double& legCourse)
{
    const LonLatPosition cur{current.Longitude, current.Latitude, 0.0};
    const LonLatPosition from{start.Longitude, start.Latitude, 0.0};
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    legDistance = slotIs1 ? GreatCircleDistance(&cur, &aircraft) : GreatCircleDistance(&cur, &from);
    legCourse = GreatCircleBetween(&from, &cur, 1);
    accumulator += legDistance;
}

// A leg is flown between the speeds of its two ends: from the origin at V2
// up to the speed it climbs at, down the descent from the Mach to the speed
// limit, into the approach down to VAPP. It is timed, as its fuel is, at
// the mean of the two, not at the speed of its start all the way.
double RouteLegs::LegGroundSpeed(CWayPoint& from, CWayPoint& to) const
{
    const double approachCas = m_plan.Shared() ? m_plan.Shared()->Vapp : 0.0;
    // The start's own ground speed, as the route has always kept it, when neither end has a speed.
    const double start = from.GetGroundSpeed();
    const double v0 = from.GetFlownGroundSpeed(approachCas);
    const double v1 = to.GetFlownGroundSpeed(approachCas);
    if (v0 >= 1.0 && v1 >= 1.0)
        return 0.5 * (v0 + v1);
    return v0 >= 1.0 ? v0 : (v1 >= 1.0 ? v1 : start);
}

void RouteLegs::SetRouteDistance(double metres)
{
    m_routeDistance = metres;
    m_routeDistanceKm = metres / 1000.0;
    m_routeDistanceNm = metres * kNauticalMilesPerMetre;
}

void RouteLegs::UpdateRoute(int slot)
{
    if (slot < 0 || slot >= RoutePlan::kMaxSlots)
        return;
    if (slot == 0) {
        SetRouteDistance(m_legAccumulator);
        m_legAccumulator = 0.0;
        m_cycleStartTime = m_plan.UtcTime();
    }
    if (!m_plan.GetWayPointData(slot, m_currentLeg))
        return;
    if (slot == 0 || !m_plan.GetWayPointData(slot - 1, m_previousLeg)) {
        if (CWayPoint* from = m_plan.At(slot)) {
            const int clock = GetTakeOffClockTime();
            from->SetEta(clock);
            // The FROM's own time follows the clock until the flight begins,
            // and a new FROM takes the time it became one.
            if (slot == 0 &&
                (from->GetUniqueId() != m_fromId || m_plan.PhaseOfFlight() == ToUnderlying(FmgsPof::Preflight))) {
                m_fromId = from->GetUniqueId();
                m_fromTime = clock;
            }
        }
        m_lastValidLeg = m_currentLeg;
        return;
    }
    CWayPoint* cur = m_plan.At(slot);
    CWayPoint* prev = m_plan.At(slot - 1);
    if (!cur || !prev)
        return;
    const bool curEnd = cur->IsEndOfRoute();
    const bool prevEnd = prev->IsEndOfRoute();

    double legDistance = 0.0;
    double legCourse = 0.0;
    if (!curEnd)
        ComputeLeg(m_legAccumulator, m_currentLeg, prevEnd ? m_lastValidLeg : m_previousLeg, slot == 1, legDistance,
                   legCourse);
    cur->SetDistanceFromAircraft(m_legAccumulator);

    prev->SetCourse(legCourse);
    const int previousEta = prev->GetEta();
    prev->SetNextLegDistance(legDistance);
    prev->LatchLegDistance();
    prev->ClearSlotFlags();
    if (slot - 1 == 0)
        prev->SetInSlot0();
    if (slot - 1 == 1)
        prev->SetInSlot1();
    const double groundSpeed = LegGroundSpeed(*prev, *cur);

    CheckMissingTargets(slot, cur);

    cur->SetLegDistance(legDistance);
    // In flight the distance along the plan runs on from the FROM waypoint's,
    // which it had before it was passed, over the whole legs ahead (the TO's
    // from the FROM, not from the aircraft): it holds still as the aircraft
    // flies, and a point that an edit moved or brought in (a new
    // destination, its runway, the end of the plan) takes the distance of
    // the plan as it now is, not the one it had in the plan before.
    if (m_plan.PhaseOfFlight() == ToUnderlying(FmgsPof::Preflight)) {
        cur->SetCumulativeDistance(m_legAccumulator);
    } else {
        double along = legDistance;
        if (slot == 1 && !curEnd) {
            const waypoint& from = prevEnd ? m_lastValidLeg : m_previousLeg;
            const LonLatPosition a{from.Longitude, from.Latitude, 0.0};
            const LonLatPosition b{m_currentLeg.Longitude, m_currentLeg.Latitude, 0.0};
            along = GreatCircleDistance(&a, &b);
        }
        cur->SetCumulativeDistance(prev->GetCumulativeDistance() + along);
    }
    // The last point a leg reached, the one just past a discontinuity too:
    // the leg over the next discontinuity runs from it.
    if (!curEnd)
        m_lastValidLeg = m_currentLeg;
    // Timed along the way the aircraft flies, round the turns at its ends.
    cur->SetLegTimeAndEta(m_turns.FlownLegDistance(slot, legDistance), previousEta, groundSpeed,
                          prev->GetPredictedHoldTime());
    if (m_plan.Perf() && m_plan.Perf()->PredictionStatus < 0)
        cur->ClearCstrEntered();

    bool nextLegTurn = true;
    if (CWayPoint* next = slot + 1 < RoutePlan::kMaxSlots ? m_plan.At(slot + 1) : nullptr) {
        const int t = next->GetType();
        nextLegTurn =
            !(next->IsEndType() || next->IsAlternateType() || t == DATABASE_HOLD_WYPT || t == MAPP_HOLD_WAYPOINT);
    }

    cur->SetSlot(slot);
    cur->SetTurnInboundCourse(prev->GetCourse());
    const bool prevTurns = prev->HasTurnDirection() && prev->GetTurnDirection() != 2;
    if (prevTurns && cur->HasTurnDirection())
        return;
    if (cur->HasTurnDirection()) {
        if (m_turns.ComputeTurnCurve(cur->GetTurnDirection() == 0, cur, prev)) {
            cur->SetLegWindow(0.0, 0.0);
            return;
        }
    }
    // The waypoint after one with a prescribed turn is a fly-by waypoint like
    // any other. The turn's curve is kept on the waypoint that prescribes it
    // until that waypoint is the FROM (sequenced once the aircraft heads for
    // it): till then the fly-by leaves on it only where the turn starts.
    waypoint kept{};
    const bool keepCurve = prevTurns && slot - 1 != 0 && prev->GetWayPointData(kept);
    m_turns.ComputeFlyByTurn(cur, prev, nextLegTurn);
    if (keepCurve) {
        prev->SetCurvePointA(WayPointPosition{kept.CurvePointA[0], kept.CurvePointA[1], 0.0});
        prev->SetCurvePointB(WayPointPosition{kept.CurvePointB[0], kept.CurvePointB[1], 0.0});
        prev->SetCurvePointC(WayPointPosition{kept.CurvePointC[0], kept.CurvePointC[1], 0.0});
        prev->SetTurnRadius(kept.TurnRadius, kept.TurnFlag);
    }
    cur->SetLegWindow(prev->GetNextLegWindowStart(), prev->GetNextLegWindowEnd());
    if (prev->TakeOffsetPending())
        m_offsets.AdjustForOffset(prev);
}

void RouteLegs::CheckMissingTargets(int slot, CWayPoint* cur)
{
    const FmgsPof phase = FromUnderlying<FmgsPof>(m_plan.PhaseOfFlight());
    if (slot == 0 || !cur || phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Done ||
        cur->IsCstrEntered() || !m_plan.Shared())
        return;
    const FmsInputBlock& in = m_plan.Shared()->FmsInputs;
    if (cur->GetTgtAlt() < 1.0) {
        cur->SetCstrEntered();
        if (slot == 1) {
            CWayPoint* next = m_plan.GetWayPoint(2);
            cur->SetTgtAlt(next ? next->GetTgtAltFeet() * kMetresPerFootReciprocal
                                : static_cast<double>(in.StandardAltitude));
        }
    }
    if (cur->GetAltAtWpt() < 10.0) {
        cur->SetCstrEntered();
        if (slot == 1)
            cur->SetAltAtWpt(in.Altitude);
    }
    if (cur->GetTgtVtas() < 52.0) {
        cur->SetCstrEntered();
        if (slot == 1)
            cur->SetTgtVtas(in.TrueAirspeed);
    }
}
