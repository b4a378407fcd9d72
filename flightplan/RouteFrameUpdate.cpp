// The frame update of a plan, and the approach stored for a go-around.
#include "flightplan/RouteFrameUpdate.h"

#include <algorithm>
#include <cstring>

#include "flightplan/RouteAlternates.h"
#include "flightplan/RouteBackgroundTasks.h"
#include "flightplan/RouteEditor.h"
#include "flightplan/RouteEquiTimePoint.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RouteOffsets.h"
#include "flightplan/RoutePlan.h"
#include "flightplan/RouteSequencer.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

// The record of an origin or destination airport as the plan's first or last waypoint.
waypoint AirportWayPoint(const AirportRecord& airport, int type, int databaseIndex)
{
    // Fields not filled here keep their initial values; for the destination, TakeAirportEntries
    // adds the target altitude afterwards.
    waypoint record{};
    CopyText(record.Name, airport.ident, sizeof record.Name);
    record.Type = type;
    record.Latitude = airport.latitude;
    record.Longitude = airport.longitude;
    record.DataBaseIndex = databaseIndex;
    return record;
}
} // namespace

// ---------------------------------------------------------------------------
// Stored approach

CStoredApproach::CStoredApproach() = default;

// Clearing the valid marks makes a later Restore leave its waypoint untouched.
// UpdateStoredApproach calls this on each pass in the undetermined, preflight and done phases, so
// nothing is carried over from one flight to the next.
void CStoredApproach::Reset()
{
    m_ids[0] = m_ids[1] = m_ids[2] = -1;
    m_stored = m_restored = false;
    m_count = 0;
    m_a.ClearValid();
    m_b.ClearValid();
}

// Each copy raises m_count, and a count of two turns m_stored on. A null waypoint or another type
// counts for nothing.
void CStoredApproach::Store(const CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
        m_b.CopyFrom(wpt);
        ++m_count;
    } else if (type == ILS_INCPT_WAYPOINT) {
        m_a.CopyFrom(wpt);
        ++m_count;
    }
    if (m_count == 2) {
        m_stored = true;
        m_restored = false;
    }
}

// Counts down what Store counted up. At zero the approach is marked as restored and no longer
// stored, which keeps UpdateStoredApproach from inserting it again in the next frame of the
// go-around.
void CStoredApproach::Restore(CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
        // Without a valid copy the waypoint stays as the caller made it, yet the count still goes
        // down.
        if (m_b.IsValid())
            wpt->CopyFrom(&m_b);
        --m_count;
    } else if (type == ILS_INCPT_WAYPOINT) {
        if (m_a.IsValid())
            wpt->CopyFrom(&m_a);
        --m_count;
    }
    if (m_count == 0) {
        m_stored = false;
        m_restored = true;
    }
}

// The caller passes the ids of the intercept, the runway and the discontinuity in this order, with
// -1 for a waypoint that could not be inserted.
void CStoredApproach::SetIds(int a, int b, int c)
{
    m_ids[0] = a;
    m_ids[1] = b;
    m_ids[2] = c;
}

// ---------------------------------------------------------------------------
// Frame update

RouteFrameUpdate::RouteFrameUpdate(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteAlternates& alternates,
                                   RouteEquiTimePoint& etp, RouteSequencer& sequencer, RouteBackgroundTasks& background,
                                   RouteOffsets& offsets)
    : m_plan(plan),
      m_editor(editor),
      m_legs(legs),
      m_alternates(alternates),
      m_etp(etp),
      m_sequencer(sequencer),
      m_background(background),
      m_offsets(offsets)
{}

void RouteFrameUpdate::Reset()
{
    m_originWatcher.Set(-1);
    m_destinationWatcher.Set(-1);
    m_originWatcher.Accept();
    m_destinationWatcher.Accept();
}

// The first IRS with a valid track supplies all three values and the rest are not read. When none
// is valid, the values of the last good frame stay.
void RouteFrameUpdate::RefreshTrackValues()
{
    if (!m_plan.Shared())
        return;
    for (const FmsIrsInput& irs : m_plan.Shared()->FmsInputs.Irs) {
        if (irs.TrackValid) {
            m_plan.Shared()->TrackRaw = irs.Track;
            m_plan.Shared()->TrackHeading = NormaliseAngle360OrInvalid(irs.TrackInReference);
            m_plan.Shared()->Track = NormaliseAngle360OrInvalid(m_plan.Shared()->TrackRaw);
            return;
        }
    }
}

// Puts both watchers on the indexes already in the shared data, where Reset puts them on -1, so
// the present airports do not count as new entries.
void RouteFrameUpdate::ResetAirportWatchers()
{
    if (!m_plan.Shared())
        return;
    m_originWatcher.Set(m_plan.Shared()->OriginAirportIndex);
    m_destinationWatcher.Set(m_plan.Shared()->DestinationAirportIndex);
    m_originWatcher.Accept();
    m_destinationWatcher.Accept();
}

void RouteFrameUpdate::TakeAirportEntries()
{
    if (!m_plan.Shared())
        return;
    FmcSharedData& shared = *m_plan.Shared();
    // Origin and destination entries act once, in the call after they change.
    m_originWatcher.Set(shared.OriginAirportIndex);
    // Index 0 stands for no airport, so clearing an entry leaves the start waypoint as it was; so
    // does a failed lookup.
    if (m_originWatcher.Changed() && shared.OriginAirportIndex != 0) {
        AirportRecord airport{};
        if (m_plan.GetAirportManager().GetAirport(shared.OriginAirportIndex, airport)) {
            m_editor.SetStartWayPoint(AirportWayPoint(airport, FIRST_WAYPOINT, shared.OriginAirportIndex));
            shared.TransitionAltitude = airport.transitionAltitude;
        }
    }
    m_destinationWatcher.Set(shared.DestinationAirportIndex);
    if (m_destinationWatcher.Changed() && shared.DestinationAirportIndex != 0) {
        AirportRecord airport{};
        if (m_plan.GetAirportManager().GetAirport(shared.DestinationAirportIndex, airport)) {
            waypoint record = AirportWayPoint(airport, END_WAYPOINT, shared.DestinationAirportIndex);
            // The elevation comes from the shared data, not from the airport record, and serves as
            // the altitude to reach at the destination.
            record.TgtAlt = shared.DestinationElevation;
            m_editor.SetEndWayPoint(record);
            shared.TransitionLevel = airport.transitionAltitude;
        }
    }
}

// Spreads the route computation over many frames: one call handles one slot of the legs' cycle,
// then the distances, the sequencing and the background tasks. Returns false without shared data,
// true during fuel planning, and otherwise whether this was a housekeeping frame.
bool RouteFrameUpdate::PerFrameUpdate()
{
    m_plan.CountDownSequencingInhibit();
    if (!m_plan.Shared())
        return false;
    FmcSharedData& shared = *m_plan.Shared();

    CWayPoint& presentPosition = *m_plan.GetPresentPositionWaypoint();
    // The steering course is in degrees in the shared data and in radians in the waypoint.
    presentPosition.SetCourse(shared.SteeringCourse * kRadiansPerDegree);
    presentPosition.SetLatitude(shared.FmsInputs.PresentLatitude);
    presentPosition.SetLongitude(shared.FmsInputs.PresentLongitude);
    // This reads the distance before the current frame works it out anew further down.
    presentPosition.SetNextLegDistance(m_legs.GetDistanceToTo());
    RefreshTrackValues();
    m_legs.SetHousekeepingFrame(false);

    TakeAirportEntries();

    // During fuel planning the airport entries are still taken, but the legs, the sequencing and
    // the background tasks rest.
    if (shared.FuelPlanningActive)
        return true;

    // The cursor decides the work of this frame. With 12 waypoints, 0 to 11 update one slot each,
    // 12 or more closes the cycle, and a negative value marks a housekeeping frame.
    const int cursor = m_legs.AdvanceCursor();
    const int n = m_plan.GetNumberOfWayPoints();
    if (cursor < 0) {
        if (shared.ReportCount < 1)
            shared.ReportCruiseAltitude = shared.CruiseAltitude;
        m_legs.SetHousekeepingFrame(true);
    } else if (cursor < n) {
        if (CWayPoint* wpt = m_plan.At(cursor)) {
            if (wpt->IsAlternateType())
                m_alternates.UpdateAlternateSlot(cursor);
            else
                m_legs.UpdateRoute(cursor);
        }
    } else {
        m_legs.EndCycle();
        if (shared.V2Entered && m_plan.Perf())
            m_plan.Perf()->V2 = shared.V2 * kMetresPerSecondPerKnot;
        // At the end of the cycle the last slot's ETA goes to the editor's own end waypoint, which
        // is held outside the plan's slots.
        if (n > 0 && m_plan.At(n - 1))
            m_editor.PassEtaToDestination(m_plan.At(n - 1)->GetEta());
        // The ETP is refreshed here, after the slots have had their turn, because it is found from
        // their ETAs. EtpSuppress holds the refresh back unless the route has changed.
        if (!shared.PredictionsUnavailable && (m_plan.IsRouteChangeSet() || !shared.EtpSuppress))
            m_etp.UpdateEtp();
    }

    if (const CWayPoint* toWpt = m_plan.GetToWaypoint()) {
        const LonLatPosition aircraft = m_plan.PresentPositionOf();
        const LonLatPosition to{toWpt->GetLongitude(), toWpt->GetLatitude(), 0.0};
        m_legs.SetDistanceToTo(GreatCircleDistance(&aircraft, &to));
        // A discontinuity is not a place to arrive at, so the sequencer is not asked.
        if (toWpt->GetType() == DISC_WAYPOINT)
            shared.AtNextWaypoint = false;
        else
            shared.AtNextWaypoint = m_sequencer.AtNextWaypoint();
    } else {
        // With no TO waypoint this large distance feeds the time and the sequencing check below,
        // while AtNextWaypoint keeps its last value.
        m_legs.SetDistanceToTo(100000.0);
    }
    // Slot 1 is the TO waypoint, so slot 2 is the one flown after it.
    shared.LateralDiscontinuityAhead = m_plan.Count() > 2 && m_plan.At(2) && m_plan.At(2)->GetType() == DISC_WAYPOINT;
    shared.RouteDistance = m_legs.GetRouteDistanceAtCycleEnd();
    // To the destination's runway: a missed approach behind it is not part of the way there.
    const double routeDistance = m_legs.GetRouteDistance();
    const CWayPoint* destination = m_plan.GetDestinationWaypoint();
    shared.DistanceToDestination = destination && destination->GetDistanceFromAircraft() > 0.0
                                       ? destination->GetDistanceFromAircraft()
                                       : routeDistance;
    // At a ground speed of 1 or less the last time is kept, which avoids a division by zero. A
    // distance of 45000 at 225 gives 200 s.
    if (shared.FmsInputs.GroundSpeed > 1.0f)
        shared.TimeToTo = m_legs.GetDistanceToTo() / shared.FmsInputs.GroundSpeed;
    // Comes after the distance update above, so that sequencing is judged on this frame's
    // position.
    m_sequencer.CheckSequencePerfUpdate(m_legs.GetDistanceToTo());
    m_offsets.UpdateCancelCondition();
    m_background.RunBackgroundTasks();
    m_plan.CountDownRouteChange();
    m_plan.UpdateSlotRanges();
    UpdateStoredApproach();
    return m_legs.IsHousekeepingFrame();
}

// Copies the ILS intercept and the runway during the approach and puts them back behind a
// discontinuity in a go-around, so the approach can be flown again. The secondary plan takes no
// part, and phases not listed leave the stored copies alone.
void RouteFrameUpdate::UpdateStoredApproach()
{
    if (m_plan.IsSecondaryPlan())
        return;
    switch (FromUnderlying<FmgsPof>(m_plan.PhaseOfFlight())) {
    case FmgsPof::Undetermined:
    case FmgsPof::Preflight:
    case FmgsPof::Done: m_storedApproach.Reset(); break;
    case FmgsPof::Approach:
        // Tried again on each frame of the approach phase until the approach counts as stored.
        if (!m_storedApproach.IsStored()) {
            if (CWayPoint* ils = m_plan.GetIlsInterceptWaypoint())
                m_storedApproach.Store(ils, ILS_INCPT_WAYPOINT);
            if (CWayPoint* dest = m_plan.GetDestinationWaypoint())
                m_storedApproach.Store(dest, END_RWY_WAYPOINT);
        }
        break;
    case FmgsPof::GoAround:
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
            // Room for all three waypoints is checked before the first goes in, so a nearly full
            // plan is not left with a lone discontinuity. m_restored stays false, so the next
            // frame tries again.
            if (m_plan.IsPlanFull() || m_plan.Count() + 3 > RoutePlan::kMaxWayPoints)
                break;
            // With the end-of-route marker in slot 8, the discontinuity takes 8, the intercept 9
            // and the runway 10, and the marker moves to 11. The id is asked for because it stays
            // right when slots shift.
            const int discId = m_editor.InsertDiscontinuity(b, true);
            int ids[2] = {-1, -1};
            for (int k = 0; k < 2; ++k) {
                // A placeholder opens the slot first; Restore then writes the stored waypoint over
                // it.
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
                // When StoreNewWayPoint fails it has already freed the object, so wpt must not be
                // used after that.
                if (!wpt || m_editor.StoreNewWayPoint(wpt, b + 1 + k) < 0)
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
