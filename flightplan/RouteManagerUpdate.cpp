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

bool CRouteManager::PerFrameUpdate()
{
    m_plan.CountDownSequencingInhibit();
    if (!m_plan.Shared())
        return false;
    FmcSharedData& shared = *m_plan.Shared();

    CWayPoint& presentPosition = *m_plan.GetPresentPositionWaypoint();
    presentPosition.SetCourse(shared.SteeringCourse * kRadiansPerDegree);
    presentPosition.SetLatitude(shared.FmsInputs.PresentLatitude);
    presentPosition.SetLongitude(shared.FmsInputs.PresentLongitude);
    presentPosition.SetNextLegDistance(m_legs.GetDistanceToTo());
    RefreshTrackValues();
    m_legs.SetHousekeepingFrame(false);

    // Origin and destination entries act once, in the call after they change.
    m_originWatcher.Set(shared.OriginAirportIndex);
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
            record.TgtAlt = shared.DestinationElevation;
            m_editor.SetEndWayPoint(record);
            shared.TransitionLevel = airport.transitionAltitude;
        }
    }

    if (shared.FuelPlanningActive)
        return true;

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
        if (n > 0 && m_plan.At(n - 1))
            m_editor.PassEtaToDestination(m_plan.At(n - 1)->GetEta());
        if (!shared.PredictionsUnavailable && (m_plan.IsRouteChangeSet() || !shared.EtpSuppress))
            m_etp.UpdateEtp();
    }

    if (const CWayPoint* toWpt = m_plan.GetToWaypoint()) {
        const LonLatPosition aircraft = m_plan.PresentPositionOf();
        const LonLatPosition to{toWpt->GetLongitude(), toWpt->GetLatitude(), 0.0};
        m_legs.SetDistanceToTo(GreatCircleDistance(&aircraft, &to));
        if (toWpt->GetType() == DISC_WAYPOINT)
            shared.AtNextWaypoint = false;
        else
            shared.AtNextWaypoint = m_sequencer.AtNextWaypoint();
    } else {
        m_legs.SetDistanceToTo(100000.0);
    }
    shared.LateralDiscontinuityAhead = m_plan.Count() > 2 && m_plan.At(2) && m_plan.At(2)->GetType() == DISC_WAYPOINT;
    shared.RouteDistance = m_legs.GetRouteDistanceAtCycleEnd();
    // To the destination's runway: a missed approach behind it is not part of the way there.
    const double routeDistance = m_legs.GetRouteDistance();
    const CWayPoint* destination = m_plan.GetDestinationWaypoint();
    shared.DistanceToDestination = destination && destination->GetDistanceFromAircraft() > 0.0
                                       ? destination->GetDistanceFromAircraft()
                                       : routeDistance;
    if (shared.FmsInputs.GroundSpeed > 1.0f)
        shared.TimeToTo = m_legs.GetDistanceToTo() / shared.FmsInputs.GroundSpeed;
    m_sequencer.CheckSequencePerfUpdate(m_legs.GetDistanceToTo());
    m_background.RunBackgroundTasks();
    m_plan.CountDownRouteChange();
    m_plan.UpdateSlotRanges();
    UpdateStoredApproach();
    return m_legs.IsHousekeepingFrame();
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
            const int discId = m_editor.InsertDiscontinuity(b, true);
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
