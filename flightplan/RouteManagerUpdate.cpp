// Route manager: the per-frame update of legs, distances and times.
#include <algorithm>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

// The record of an origin or destination airport as the plan's first or last waypoint.
waypoint AirportWayPoint(const AirportRecord& airport, int type, int databaseIndex)
{
    waypoint record{};
    CopyText(record.Name, airport.ident, sizeof record.Name);
    record.Type = type;
    record.Latitude = airport.latitude;
    record.Longitude = airport.longitude;
    record.DataBaseIndex = databaseIndex;
    return record;
}
} // namespace

void CRouteManager::ResetAirportWatchers()
{
    if (!m_plan.Shared())
        return;
    m_originWatcher.Set(m_plan.Shared()->OriginAirportIndex);
    m_destinationWatcher.Set(m_plan.Shared()->DestinationAirportIndex);
    m_originWatcher.Accept();
    m_destinationWatcher.Accept();
}

double CRouteManager::GetRouteDistance()
{
    if (!m_housekeeping)
        m_latchedRouteDistance = m_routeDistance;
    return m_latchedRouteDistance;
}

int CRouteManager::GetTakeOffClockTime()
{
    const int utc = m_plan.UtcTime();
    if (m_plan.PhaseOfFlight() != 1 || !m_plan.Shared())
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

bool CRouteManager::PerFrameUpdate()
{
    m_plan.CountDownSequencingInhibit();
    if (!m_plan.Shared())
        return false;
    FmcSharedData& shared = *m_plan.Shared();

    m_plan.GetPresentPositionWaypoint()->SetCourse(shared.SteeringCourse * kRadiansPerDegree);
    m_plan.GetPresentPositionWaypoint()->SetLatitude(shared.FmsInputs.PresentLatitude);
    m_plan.GetPresentPositionWaypoint()->SetLongitude(shared.FmsInputs.PresentLongitude);
    m_plan.GetPresentPositionWaypoint()->SetNextLegDistance(m_distanceToTo);
    RefreshTrackValues();
    m_housekeeping = false;

    // Origin and destination entries act once, in the call after they change.
    m_originWatcher.Set(shared.OriginAirportIndex);
    if (m_originWatcher.Changed() && shared.OriginAirportIndex != 0) {
        AirportRecord airport{};
        if (m_plan.GetAirportManager().GetAirport(shared.OriginAirportIndex, airport)) {
            SetStartWayPoint(AirportWayPoint(airport, FIRST_WAYPOINT, shared.OriginAirportIndex));
            shared.TransitionAltitude = airport.transitionAltitude;
        }
    }
    m_destinationWatcher.Set(shared.DestinationAirportIndex);
    if (m_destinationWatcher.Changed() && shared.DestinationAirportIndex != 0) {
        AirportRecord airport{};
        if (m_plan.GetAirportManager().GetAirport(shared.DestinationAirportIndex, airport)) {
            waypoint record = AirportWayPoint(airport, END_WAYPOINT, shared.DestinationAirportIndex);
            record.TgtAlt = shared.DestinationElevation;
            SetEndWayPoint(record);
            shared.TransitionLevel = airport.transitionAltitude;
        }
    }

    if (shared.FuelPlanningActive)
        return true;

    ++m_slotCursor;
    const int n = m_plan.GetNumberOfWayPoints();
    if (m_slotCursor < 0) {
        if (shared.ReportCount < 1)
            shared.ReportCruiseAltitude = shared.CruiseAltitude;
        m_housekeeping = true;
    } else if (m_slotCursor < n) {
        if (CWayPoint* wpt = m_plan.At(m_slotCursor)) {
            if (wpt->IsAlternateType())
                UpdateAlternateSlot(m_slotCursor);
            else
                UpdateRoute(m_slotCursor);
        }
    } else {
        m_routeDistanceAtCycleEnd = m_routeDistance;
        if (shared.V2Entered && m_plan.Perf())
            m_plan.Perf()->V2 = shared.V2 * kMetresPerSecondPerKnot;
        m_slotCursor = -8;
        ++m_updateCycleCount;
        if (n > 0 && m_plan.At(n - 1))
            PassEtaToDestination(m_plan.At(n - 1)->GetEta());
        if (!shared.PredictionsUnavailable && (m_plan.IsRouteChangeSet() || !shared.EtpSuppress))
            UpdateEtp();
    }

    if (m_plan.GetToWaypoint()) {
        const LonLatPosition aircraft = m_plan.PresentPositionOf();
        const LonLatPosition to{m_plan.GetToWaypoint()->GetLongitude(), m_plan.GetToWaypoint()->GetLatitude(), 0.0};
        m_distanceToTo = GreatCircleDistance(&aircraft, &to);
        if (m_plan.GetToWaypoint()->GetType() == DISC_WAYPOINT)
            shared.AtNextWaypoint = false;
        else
            shared.AtNextWaypoint = AtNextWaypoint();
    } else {
        m_distanceToTo = 100000.0;
    }
    shared.LateralDiscontinuityAhead = m_plan.Count() > 2 && m_plan.At(2) && m_plan.At(2)->GetType() == DISC_WAYPOINT;
    shared.RouteDistance = m_routeDistanceAtCycleEnd;
    // To the destination's runway: a missed approach behind it is not part of the way there.
    const double routeDistance = GetRouteDistance();
    const CWayPoint* destination = m_plan.GetDestinationWaypoint();
    shared.DistanceToDestination = destination && destination->GetDistanceFromAircraft() > 0.0
                                       ? destination->GetDistanceFromAircraft()
                                       : routeDistance;
    if (shared.FmsInputs.GroundSpeed > 1.0f)
        shared.TimeToTo = m_distanceToTo / shared.FmsInputs.GroundSpeed;
    CheckSequencePerfUpdate(m_distanceToTo);
    RunBackgroundTasks();
    m_plan.CountDownRouteChange();
    m_plan.UpdateSlotRanges();
    UpdateStoredApproach();
    return m_housekeeping;
}

void CRouteManager::UpdateAllWayPoints()
{
    const int n = m_plan.GetNumberOfWayPoints();
    if (n > 1) {
        // An edit or a sequencing can land in the middle of the per-frame cycle, whose sum has
        // reached its cursor: the pass restarts the sum at slot 0 and ends with the whole plan.
        // Left so, the cycle would add its remaining legs on top (a distance to the destination
        // up to twice the plan's) and take its partial sum for the route distance. The pass is
        // a whole cycle of its own: its total becomes the route distance, and the running cycle
        // goes on from the sum this pass reached at the cursor.
        double atCursor = 0.0;
        for (int i = 0; i < n; ++i) {
            UpdateRoute(i);
            if (i == m_slotCursor)
                atCursor = m_legAccumulator;
        }
        SetRouteDistance(m_legAccumulator);
        if (m_slotCursor >= 0 && m_slotCursor < n)
            m_legAccumulator = atCursor;
    }
    char text[64];
    FormatText(text, sizeof text, "WaypointIndex now at %d", m_plan.Count());
    m_log.WriteLogLine(text);
}

void CRouteManager::ComputeLeg(double& accumulator, const waypoint& current, const waypoint& start, bool slotIs1,
                               double& legDistance, double& legCourse)
{
    const LonLatPosition cur{current.Longitude, current.Latitude, 0.0};
    const LonLatPosition from{start.Longitude, start.Latitude, 0.0};
    const LonLatPosition aircraft = m_plan.PresentPositionOf();
    legDistance = slotIs1 ? GreatCircleDistance(&cur, &aircraft) : GreatCircleDistance(&cur, &from);
    legCourse = GreatCircleBetween(&from, &cur, 1);
    accumulator += legDistance;
}

void CRouteManager::SetRouteDistance(double metres)
{
    m_routeDistance = metres;
    m_routeDistanceKm = metres / 1000.0;
    m_routeDistanceNm = metres * kNauticalMilesPerMetre;
}

void CRouteManager::UpdateRoute(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    if (slot == 0) {
        SetRouteDistance(m_legAccumulator);
        m_legAccumulator = 0.0;
        m_cycleStartTime = m_plan.UtcTime();
    }
    if (!m_plan.GetWayPointData(slot, m_currentLeg))
        return;
    if (slot == 0 || !m_plan.GetWayPointData(slot - 1, m_previousLeg)) {
        if (m_plan.At(slot))
            m_plan.At(slot)->SetEta(GetTakeOffClockTime());
        m_lastValidLeg = m_currentLeg;
        return;
    }
    CWayPoint* cur = m_plan.At(slot);
    CWayPoint* prev = m_plan.At(slot - 1);
    if (!cur || !prev)
        return;
    const bool curEnd = cur->IsEndOfRoute();
    const bool prevEnd = prev->IsEndOfRoute();
    if (!curEnd && !prevEnd)
        m_lastValidLeg = m_currentLeg;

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
    double groundSpeed = prev->GetGroundSpeed();
    // From the origin the aircraft accelerates from V2 to the speed it climbs
    // at: the first leg is timed, as its fuel is, at the mean of the speeds
    // at its two ends, not at V2 all the way.
    if (slot == 1 && prev->GetPhase() == POF_RUNWAY && cur->GetTgtVtasRaw() > prev->GetTgtVtasRaw())
        groundSpeed = 0.5 * (groundSpeed + cur->GetGroundSpeed());

    CheckMissingTargets(slot, cur);

    cur->SetLegDistance(legDistance);
    if (m_plan.PhaseOfFlight() == 1)
        cur->SetCumulativeDistance(m_legAccumulator);
    else if (cur->GetCumulativeDistance() <= 1.0)
        cur->SetCumulativeDistance(prev->GetCumulativeDistance() + legDistance);
    cur->SetLegTimeAndEta(legDistance, previousEta, groundSpeed);
    if (m_plan.Perf() && m_plan.Perf()->PredictionStatus < 0)
        cur->ClearCstrEntered();

    bool nextLegTurn = true;
    if (CWayPoint* next = slot + 1 < kMaxSlots ? m_plan.At(slot + 1) : nullptr) {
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

void CRouteManager::CheckMissingTargets(int slot, CWayPoint* cur)
{
    const int phase = m_plan.PhaseOfFlight();
    if (slot == 0 || !cur || phase == 0 || phase == 1 || phase == 8 || cur->IsCstrEntered() || !m_plan.Shared())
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

void CRouteManager::UpdateStoredApproach()
{
    if (m_plan.IsSecondaryPlan())
        return;
    switch (m_plan.PhaseOfFlight()) {
    case 0:
    case 1:
    case 8: m_storedApproach.Reset(); break;
    case 6:
        if (!m_storedApproach.IsStored()) {
            if (CWayPoint* ils = m_plan.GetIlsInterceptWaypoint())
                m_storedApproach.Store(ils, ILS_INCPT_WAYPOINT);
            if (CWayPoint* dest = m_plan.GetDestinationWaypoint())
                m_storedApproach.Store(dest, END_RWY_WAYPOINT);
        }
        break;
    case 7:
        if (m_storedApproach.IsStored() && !m_storedApproach.IsRestored()) {
            int b = -1;
            for (int i = 0; i < m_plan.GetNumberOfWayPoints(); ++i) {
                if (m_plan.At(i) && m_plan.At(i)->GetType() == END_OF_ROUTE_WAYPOINT) {
                    b = i;
                    break;
                }
            }
            // Without an end-of-route marker the approach goes behind the plan.
            if (b < 0)
                b = m_plan.GetNumberOfWayPoints();
            if (m_plan.IsPlanFull() || m_plan.Count() + 3 > kMaxWayPoints)
                break;
            const int discId = InsertDiscontinuity(b, true);
            int ids[2] = {-1, -1};
            for (int k = 0; k < 2; ++k) {
                waypoint holder{};
                CopyText(holder.Name, "---", sizeof holder.Name);
                holder.Type = DISC_WAYPOINT;
                holder.Pof = 0;
                holder.AltCstrType = CSTR_NONE;
                holder.Latitude = 88.0;
                holder.DataBaseIndex = -1;
                holder.AuxIndex = b + 1 + k;
                holder.Slot = static_cast<uint16_t>(b + 1 + k);
                CWayPoint* wpt = m_plan.CreateNewWayPoint(holder);
                if (!wpt || StoreNewWayPoint(wpt, b + 1 + k) < 0)
                    break;
                ids[k] = wpt->GetUniqueId();
                m_storedApproach.Restore(wpt, k == 0 ? ILS_INCPT_WAYPOINT : END_RWY_WAYPOINT);
            }
            m_storedApproach.SetIds(ids[0], ids[1], discId);
        }
        break;
    default: break;
    }
}
