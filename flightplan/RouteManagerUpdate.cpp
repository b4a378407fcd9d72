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

void CRouteManager::InitialisePresentPosition()
{
    waypoint record{};
    CopyText(record.Name, "PPOS", sizeof record.Name);
    record.AuxIndex = 0;
    record.Type = PRESENT_POS_WAYPOINT;
    record.Pof = 9;
    record.AltCstrType = CSTR_NONE;
    // An index of -1 marks a point with no database record behind it, as for the holders in
    // UpdateStoredApproach.
    record.DataBaseIndex = -1;
    m_presentPosition.SetWayPointData(record);
    m_presentPosition.SetTurnDistance(0.0);
    m_presentPosition.SetTurnRadius(0.0, 0);
}

void CRouteManager::ResetAirportWatchers()
{
    if (!m_routePage)
        return;
    // The present airports are recorded as already dealt with, so that PerFrameUpdate does not
    // take them for new entries and set the plan's ends again.
    m_originWatcher.Set(m_routePage->OriginAirportIndex);
    m_destinationWatcher.Set(m_routePage->DestinationAirportIndex);
    m_originWatcher.Accept();
    m_destinationWatcher.Accept();
}

double CRouteManager::GetRouteDistance()
{
    // The value is refreshed only outside housekeeping calls; during them the caller keeps getting
    // the last latched distance.
    if (!m_housekeeping)
        m_latchedRouteDistance = m_routeDistance;
    return m_latchedRouteDistance;
}

int CRouteManager::GetTakeOffClockTime()
{
    const int utc = UtcTime();
    if (PhaseOfFlight() != ToUnderlying(FmgsPof::Preflight) || !m_routePage)
        return utc;
    // While the entered time lies ahead it is returned and the latch is armed. Once UTC reaches
    // it, the message is shown a single time and UTC is returned from then on. With 36000 entered,
    // a call at 35900 returns 36000 and one at 36010 returns 36010.
    if (m_routePage->TakeOffTime > utc) {
        m_takeOffClockLatch = true;
        return m_routePage->TakeOffTime;
    }
    if (m_takeOffClockLatch) {
        SetRouteMessage("CLK IS TAKEOFF TIME");
        m_takeOffClockLatch = false;
    }
    return utc;
}

// Spreads the plan's update over many calls, handling at most one slot in each. The cursor runs
// from -7 to -1 for housekeeping, then through slots 0 to n - 1, then takes one closing call that
// sets it back to -8. A plan of 20 waypoints thus needs 28 calls for a full cycle. Aircraft
// position, the distance to the TO waypoint and the shared outputs are refreshed on each call that
// is not cut short. The result tells whether this was a housekeeping call.
bool CRouteManager::PerFrameUpdate()
{
    // Counted down before the null check, so the inhibit also runs off while there is no route
    // page.
    --m_sequencingInhibit;
    if (!m_routePage)
        return false;
    FmcSharedData& shared = *m_routePage;

    m_presentPosition.SetCourse(shared.SteeringCourse * kRadiansPerDegree);
    m_presentPosition.SetLatitude(shared.FmsInputs.PresentLatitude);
    m_presentPosition.SetLongitude(shared.FmsInputs.PresentLongitude);
    // This is the distance from an earlier call, as m_distanceToTo is computed again further down.
    m_presentPosition.SetNextLegDistance(m_distanceToTo);
    RefreshTrackValues();
    m_housekeeping = false;

    // Origin and destination entries act once, in the call after they change.
    m_originWatcher.Set(shared.OriginAirportIndex);
    if (m_originWatcher.Changed() && shared.OriginAirportIndex != 0) {
        AirportRecord airport{};
        if (m_airports.GetAirport(shared.OriginAirportIndex, airport)) {
            SetStartWayPoint(AirportWayPoint(airport, FIRST_WAYPOINT, shared.OriginAirportIndex));
            shared.TransitionAltitude = airport.transitionAltitude;
        }
    }
    m_destinationWatcher.Set(shared.DestinationAirportIndex);
    if (m_destinationWatcher.Changed() && shared.DestinationAirportIndex != 0) {
        AirportRecord airport{};
        if (m_airports.GetAirport(shared.DestinationAirportIndex, airport)) {
            waypoint record = AirportWayPoint(airport, END_WAYPOINT, shared.DestinationAirportIndex);
            record.TgtAlt = shared.DestinationElevation;
            SetEndWayPoint(record);
            shared.TransitionLevel = airport.transitionAltitude;
        }
    }

    // During fuel planning the cursor stands still and nothing below runs, yet the caller is told
    // true, as in housekeeping. Airport entries above are still acted upon.
    if (shared.FuelPlanningActive)
        return true;

    ++m_slotCursor;
    const int n = GetNumberOfWayPoints();
    if (m_slotCursor < 0) {
        if (shared.ReportCount < 1)
            shared.ReportCruiseAltitude = shared.CruiseAltitude;
        m_housekeeping = true;
    } else if (m_slotCursor < n) {
        if (CWayPoint* wpt = m_slots[m_slotCursor]) {
            if (wpt->IsAlternateType())
                UpdateAlternateSlot(m_slotCursor);
            else
                UpdateRoute(m_slotCursor);
        }
    } else {
        // m_routeDistance was set when slot 0 was handled, from the sum of the cycle before, or
        // since then by UpdateAllWayPoints. The sum of the cycle ending here is taken up at the
        // next slot 0.
        m_routeDistanceAtCycleEnd = m_routeDistance;
        if (shared.V2Entered && m_routePerf)
            m_routePerf->V2 = shared.V2 * kMetresPerSecondPerKnot;
        m_slotCursor = -8;
        ++m_updateCycleCount;
        // The last slot is the final one to get its ETA in a cycle, so the time is passed on only
        // once the whole chain of ETAs has been worked through.
        if (n > 0 && m_slots[n - 1])
            PassEtaToDestination(m_slots[n - 1]->GetEta());
        if (!shared.PredictionsUnavailable && (m_routeChange || !shared.EtpSuppress))
            UpdateEtp();
    }

    if (m_toWpt) {
        const LonLatPosition aircraft = PresentPositionOf();
        const LonLatPosition to{m_toWpt->GetLongitude(), m_toWpt->GetLatitude(), 0.0};
        m_distanceToTo = GreatCircleDistance(&aircraft, &to);
        if (m_toWpt->GetType() == DISC_WAYPOINT)
            shared.AtNextWaypoint = false;
        else
            shared.AtNextWaypoint = AtNextWaypoint();
    } else {
        // Without a TO waypoint the distance becomes 100 km, so a small value from the previous
        // one does not linger and look like an imminent passage.
        m_distanceToTo = 100000.0;
    }
    shared.LateralDiscontinuityAhead = m_count > 2 && m_slots[2] && m_slots[2]->GetType() == DISC_WAYPOINT;
    shared.RouteDistance = m_routeDistanceAtCycleEnd;
    // To the destination's runway: a missed approach behind it is not part of the way there.
    const double routeDistance = GetRouteDistance();
    const CWayPoint* destination = GetDestinationWaypoint();
    // The distance stored on the destination is used once it is positive; before its slot has been
    // computed, or with no destination, the whole route distance serves.
    shared.DistanceToDestination = destination && destination->GetDistanceFromAircraft() > 0.0
                                       ? destination->GetDistanceFromAircraft()
                                       : routeDistance;
    // The limit avoids dividing by a speed near zero; at or below it, TimeToTo keeps its last
    // value.
    if (shared.FmsInputs.GroundSpeed > 1.0f)
        shared.TimeToTo = m_distanceToTo / shared.FmsInputs.GroundSpeed;
    CheckSequencePerfUpdate(m_distanceToTo);
    RunBackgroundTasks();
    CountDownRouteChange();
    // The ranges are built before UpdateStoredApproach, so waypoints which that call inserts are
    // counted from the next call on.
    UpdateSlotRanges();
    UpdateStoredApproach();
    return m_housekeeping;
}

void CRouteManager::UpdateAllWayPoints()
{
    const int n = GetNumberOfWayPoints();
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
        // This replaces the sum that UpdateRoute(0) took from the interrupted cycle. With legs of
        // 10 and 20 km and the cursor at slot 1, the total is 30 km and atCursor is 10 km, so the
        // running cycle adds the last 20 km and also ends at 30.
        SetRouteDistance(m_legAccumulator);
        if (m_slotCursor >= 0 && m_slotCursor < n)
            m_legAccumulator = atCursor;
    }
    char text[64];
    FormatText(text, sizeof text, "WaypointIndex now at %d", m_count);
    m_log.WriteLogLine(text);
}

void CRouteManager::ComputeLeg(double& accumulator, const waypoint& current, const waypoint& start, bool slotIs1,
                               double& legDistance, double& legCourse)
{
    const LonLatPosition cur{current.Longitude, current.Latitude, 0.0};
    const LonLatPosition from{start.Longitude, start.Latitude, 0.0};
    const LonLatPosition aircraft = PresentPositionOf();
    // The leg to slot 1 is measured from the aircraft, so the sums shrink as it flies along. Its
    // course is still taken between the two waypoints.
    legDistance = slotIs1 ? GreatCircleDistance(&cur, &aircraft) : GreatCircleDistance(&cur, &from);
    legCourse = GreatCircleBetween(&from, &cur, 1);
    accumulator += legDistance;
}

void CRouteManager::SetRouteDistance(double metres)
{
    // The three units are set together here so that they cannot drift apart; other code in this
    // class should change the distance through this method.
    m_routeDistance = metres;
    m_routeDistanceKm = metres / 1000.0;
    m_routeDistanceNm = metres * kNauticalMilesPerMetre;
}

void CRouteManager::UpdateRoute(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    // Slot 0 opens a new cycle. The finished sum must be taken as the route distance before it is
    // cleared, otherwise the route distance would become zero. Slots have to follow in ascending
    // order after this, since each adds to the sum and reads the course, ETA and distance of the
    // one before.
    if (slot == 0) {
        SetRouteDistance(m_legAccumulator);
        m_legAccumulator = 0.0;
        m_cycleStartTime = UtcTime();
    }
    if (!GetWayPointData(slot, m_currentLeg))
        return;
    // The first waypoint has no leg into it: it gets the take-off clock as its ETA, from which the
    // later ETAs are chained, and becomes the first valid leg start.
    if (slot == 0 || !GetWayPointData(slot - 1, m_previousLeg)) {
        if (m_slots[slot])
            m_slots[slot]->SetEta(GetTakeOffClockTime());
        m_lastValidLeg = m_currentLeg;
        return;
    }
    CWayPoint* cur = m_slots[slot];
    CWayPoint* prev = m_slots[slot - 1];
    if (!cur || !prev)
        return;
    const bool curEnd = cur->IsEndOfRoute();
    const bool prevEnd = prev->IsEndOfRoute();
    // An end-of-route marker never becomes a leg start. For A, marker, B, the marker adds no
    // distance and the leg into B is measured from A, which m_lastValidLeg still holds.
    if (!curEnd && !prevEnd)
        m_lastValidLeg = m_currentLeg;

    double legDistance = 0.0;
    double legCourse = 0.0;
    if (!curEnd)
        ComputeLeg(m_legAccumulator, m_currentLeg, prevEnd ? m_lastValidLeg : m_previousLeg, slot == 1, legDistance,
                   legCourse);
    cur->SetDistanceFromAircraft(m_legAccumulator);

    // A leg's course and length are kept on the waypoint it leaves, and its length also on the one
    // it enters. When cur is an end-of-route marker, both are zero.
    prev->SetCourse(legCourse);
    const int previousEta = prev->GetEta();
    prev->SetNextLegDistance(legDistance);
    prev->LatchLegDistance();
    // Both flags are cleared first, so a waypoint that has moved to another slot does not keep the
    // mark of its old one.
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
    // Before flight the cumulative distance follows the running sum. Later that sum starts at the
    // aircraft and shrinks, so a value already set is kept, and only one of 1 m or less is rebuilt
    // from the previous waypoint.
    if (PhaseOfFlight() == ToUnderlying(FmgsPof::Preflight))
        cur->SetCumulativeDistance(m_legAccumulator);
    else if (cur->GetCumulativeDistance() <= 1.0)
        cur->SetCumulativeDistance(prev->GetCumulativeDistance() + legDistance);
    cur->SetLegTimeAndEta(legDistance, previousEta, groundSpeed);
    if (m_routePerf && m_routePerf->PredictionStatus < 0)
        cur->ClearCstrEntered();

    // Tells the fly-by computation whether a turn onto a next leg is to be considered. It is false
    // before an end, an alternate or a hold, and stays true when there is no next waypoint.
    bool nextLegTurn = true;
    if (CWayPoint* next = slot + 1 < kMaxSlots ? m_slots[slot + 1] : nullptr) {
        const int t = next->GetType();
        nextLegTurn =
            !(next->IsEndType() || next->IsAlternateType() || t == DATABASE_HOLD_WYPT || t == MAPP_HOLD_WAYPOINT);
    }

    cur->SetSlot(slot);
    // The inbound course is read back from prev, so SetCourse above must already have run for this
    // leg.
    cur->SetTurnInboundCourse(prev->GetCourse());
    const bool prevTurns = prev->HasTurnDirection() && prev->GetTurnDirection() != 2;
    // Two prescribed turns in a row leave both curves as they are: neither a new turn curve nor a
    // fly-by is computed between them.
    if (prevTurns && cur->HasTurnDirection())
        return;
    if (cur->HasTurnDirection()) {
        // A curve that succeeds replaces the fly-by and clears the leg window. If it fails,
        // control falls through and the waypoint is treated as a fly-by after all.
        if (ComputeTurnCurve(cur->GetTurnDirection() == 0, cur, prev)) {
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
    ComputeFlyByTurn(cur, prev, nextLegTurn);
    // ComputeFlyByTurn also works on prev, so the copy is taken before it and the curve points and
    // radius are put back afterwards. With prev in slot 0 the new values stand.
    if (keepCurve) {
        prev->SetCurvePointA(WayPointPosition{kept.CurvePointA[0], kept.CurvePointA[1], 0.0});
        prev->SetCurvePointB(WayPointPosition{kept.CurvePointB[0], kept.CurvePointB[1], 0.0});
        prev->SetCurvePointC(WayPointPosition{kept.CurvePointC[0], kept.CurvePointC[1], 0.0});
        prev->SetTurnRadius(kept.TurnRadius, kept.TurnFlag);
    }
    cur->SetLegWindow(prev->GetNextLegWindowStart(), prev->GetNextLegWindowEnd());
    if (prev->TakeOffsetPending())
        AdjustForOffset(prev);
}

void CRouteManager::CheckMissingTargets(int slot, CWayPoint* cur)
{
    // Acts only in flight and only on a waypoint not yet marked as entered. The mark is tested
    // once, here, so all three checks below can still run in the same call; later calls skip the
    // waypoint until UpdateRoute clears the mark. Missing values are marked in any slot but filled
    // in only for slot 1.
    const FmgsPof phase = FromUnderlying<FmgsPof>(PhaseOfFlight());
    if (slot == 0 || !cur || phase == FmgsPof::Undetermined || phase == FmgsPof::Preflight || phase == FmgsPof::Done ||
        cur->IsCstrEntered() || !m_routePage)
        return;
    const FmsInputBlock& in = m_routePage->FmsInputs;
    if (cur->GetTgtAlt() < 1.0) {
        cur->SetCstrEntered();
        if (slot == 1) {
            // Slot 1 borrows the target altitude of the waypoint behind it, converted from feet to
            // metres, or takes the standard altitude if there is none.
            CWayPoint* next = GetWayPoint(2);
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

void CRouteManager::UpdateSlotRanges()
{
    if (!m_routePage)
        return;
    const int n = GetNumberOfWayPoints();
    // A first slot of 999 means none found, as min() then accepts any real slot. The departure
    // range differs: it starts at 0 and stays there, so SID points in slots 1 to 4 give 0 to 4,
    // and none gives 0 to 0, which is flagged below.
    int depFirst = 0, depLast = 0;
    int arrFirst = 999, arrLast = 0;
    int appFirst = 999, appLast = -1;
    int mapFirst = 999, mapLast = 0;
    int altFirst = 999, altLast = -1;
    int firstDeparture = 999;
    int firstArrivalSide = 999;
    auto widen = [](int slot, int& first, int& last) {
        first = std::min(first, slot);
        last = std::max(last, slot);
    };
    for (int i = 0; i < n; ++i) {
        if (!m_slots[i])
            continue;
        const int t = m_slots[i]->GetType();
        bool arrivalSide = false;
        if (t == SID_WAYPOINT) {
            widen(i, depFirst, depLast);
            firstDeparture = std::min(firstDeparture, i);
        } else if (t == STAR_WAYPOINT) {
            widen(i, arrFirst, arrLast);
            arrivalSide = true;
        } else if (t == END_RWY_WAYPOINT || t == ILS_INCPT_WAYPOINT || t == ILS_DECEL_WAYPOINT) {
            widen(i, appFirst, appLast);
            arrivalSide = true;
        } else if (t == MAPP_WAYPOINT || t == MAPP_HOLD_WAYPOINT || t == MAPP_FIX_WAYPOINT) {
            widen(i, mapFirst, mapLast);
            arrivalSide = true;
        } else if (t == ALTERNATE_WAYPOINT || t == ALTN_ORIGIN_WAYPOINT || t == ALTN_ROUTE_WAYPOINT ||
                   t == SEC_RUNWAY_WAYPOINT || t == END_OF_ALTN_RTE_WPT) {
            widen(i, altFirst, altLast);
            arrivalSide = true;
        } else if (t == END_WAYPOINT || t == END_OF_ROUTE_WAYPOINT) {
            arrivalSide = true;
        }
        // Only the first slot on the arrival side is kept, whatever its kind, because it bounds
        // the en-route part.
        if (arrivalSide && firstArrivalSide == 999)
            firstArrivalSide = i;
    }
    // Without SID points the en-route part is counted from the origin: with the first arrival-side
    // slot at 9, it covers slots 1 to 8.
    if (firstArrivalSide != 999 && firstDeparture == 999)
        firstDeparture = 0;
    FmcSlotRange* r = m_routePage->SlotRanges;
    // Filling raw bytes requires FmcSlotRange to stay a plain structure; entries not assigned
    // below keep all their bits set.
    std::memset(static_cast<void*>(r), 0xFF, sizeof m_routePage->SlotRanges);
    r[kRangeDeparture] = FmcSlotRange{depFirst == 0 && depLast == 0, depFirst, depLast};
    r[kRangeArrival] = FmcSlotRange{arrFirst == 0 && arrLast == 0, arrFirst, arrLast};
    r[kRangeApproach] = FmcSlotRange{appFirst == 999 || appLast == -1, appFirst, appLast};
    r[kRangeMissedApproach] = FmcSlotRange{mapFirst == 999, mapFirst, mapLast};
    r[kRangeAlternate] = FmcSlotRange{altFirst == 999, altFirst, altLast};
    r[kRangeEnRoute] =
        FmcSlotRange{firstDeparture == 999 || firstArrivalSide == 999, firstDeparture + 1, firstArrivalSide - 1};
}

void CRouteManager::UpdateStoredApproach()
{
    if (m_secondaryPlan)
        return;
    switch (FromUnderlying<FmgsPof>(PhaseOfFlight())) {
    case FmgsPof::Undetermined:
    case FmgsPof::Preflight:
    case FmgsPof::Done: m_storedApproach.Reset(); break;
    case FmgsPof::Approach:
        // The approach is captured once, while its waypoints are still in the plan, so that a
        // go-around can bring it back; the phases above discard it.
        if (!m_storedApproach.IsStored()) {
            if (CWayPoint* ils = GetIlsInterceptWaypoint())
                m_storedApproach.Store(ils, ILS_INCPT_WAYPOINT);
            if (CWayPoint* dest = GetDestinationWaypoint())
                m_storedApproach.Store(dest, END_RWY_WAYPOINT);
        }
        break;
    case FmgsPof::GoAround:
        if (m_storedApproach.IsStored() && !m_storedApproach.IsRestored()) {
            int b = -1;
            for (int i = 0; i < GetNumberOfWayPoints(); ++i) {
                if (m_slots[i] && m_slots[i]->GetType() == END_OF_ROUTE_WAYPOINT) {
                    b = i;
                    break;
                }
            }
            // Without an end-of-route marker the approach goes behind the plan.
            if (b < 0)
                b = GetNumberOfWayPoints();
            // Three slots are needed, one for the discontinuity and two for the approach points,
            // so the room is checked before anything is inserted.
            if (IsPlanFull() || m_count + 3 > kMaxWayPoints)
                break;
            // The order is fixed: with b at 12, the discontinuity goes to slot 12, the ILS
            // intercept to 13 and the runway end to 14.
            const int discId = InsertDiscontinuity(b, true);
            int ids[2] = {-1, -1};
            for (int k = 0; k < 2; ++k) {
                waypoint holder{};
                CopyText(holder.Name, "---", sizeof holder.Name);
                // Each holder enters the plan as a discontinuity and is handed to Restore, with
                // the type it stands for, only after it has been stored.
                holder.Type = DISC_WAYPOINT;
                holder.Pof = 0;
                holder.AltCstrType = CSTR_NONE;
                holder.Latitude = 88.0;
                holder.DataBaseIndex = -1;
                holder.AuxIndex = b + 1 + k;
                holder.Slot = static_cast<uint16_t>(b + 1 + k);
                CWayPoint* wpt = CreateNewWayPoint(holder);
                // A failure ends the loop and leaves the remaining ids at -1, which is what SetIds
                // then receives for them.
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
