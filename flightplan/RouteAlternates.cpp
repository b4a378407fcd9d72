// A new destination, the alternate section after the end of the route, and ENABLE ALTN.
#include "flightplan/RouteAlternates.h"

#include <algorithm>
#include <cstring>

#include "flightplan/RouteEditor.h"
#include "flightplan/RouteEquiTimePoint.h"
#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

constexpr int kNoDataBaseIndex = 999999;
constexpr int kAltnOriginIndex = 99996;
constexpr int kMaxMovedAltnWaypoints = 28;
constexpr int kMaxAltnIds = 49;

waypoint PlainRecord(const char* name, int type, int pof, double latitude, double longitude, int index)
{
    waypoint r{};
    CopyText(r.Name, name, sizeof r.Name);
    r.Type = type;
    r.Pof = pof;
    r.AltCstrType = CSTR_NONE;
    r.Latitude = r.OrigLatitude = latitude;
    r.Longitude = r.OrigLongitude = longitude;
    r.DataBaseIndex = index;
    return r;
}

} // namespace

RouteAlternates::RouteAlternates(RoutePlan& plan, RouteEditor& editor, RouteLegs& legs, RouteEquiTimePoint& etp)
    : m_plan(plan), m_editor(editor), m_legs(legs), m_etp(etp), m_log(plan.Log())
{}

// ---------------------------------------------------------------------------
// New destination

bool RouteAlternates::EnterNewDestination(int revisedSlot, const char* ident)
{
    AirportRecord airport{};
    // The airport table counts from 0: only a negative index is a miss.
    const int index = ident ? m_plan.GetAirportManager().FindAirport(ident) : -1;
    if (index < 0 || !m_plan.GetAirportManager().GetAirport(index, airport) || revisedSlot < 0 ||
        revisedSlot >= m_plan.GetNumberOfWayPoints())
        return false;
    if (m_newDestination.Pending)
        CancelNewDestination();
    NewDestinationEntry& e = m_newDestination;
    e.DiscontinuityId = m_editor.InsertDiscontinuity(revisedSlot + 1, true);
    if (e.DiscontinuityId < 0)
        return false;
    e.AirportIndex = index;
    CopyText(e.Ident, airport.ident, sizeof e.Ident);
    e.Pending = true;
    e.Slot = revisedSlot + 2;
    e.Latitude = airport.latitude;
    e.Longitude = airport.longitude;
    e.Elevation = airport.elevation;
    // From the origin airport, or from the plan's first point when the city pair names none.
    LonLatPosition from{};
    AirportRecord origin{};
    if (m_plan.Shared() && m_plan.GetAirportManager().GetAirportByIdent(m_plan.Shared()->OriginIcao, origin))
        from = LonLatPosition{origin.longitude, origin.latitude, 0.0};
    else if (m_plan.At(0))
        from = LonLatPosition{m_plan.At(0)->GetLongitude(), m_plan.At(0)->GetLatitude(), 0.0};
    const LonLatPosition to{airport.longitude, airport.latitude, 0.0};
    e.Distance = static_cast<int32_t>(GreatCircleDistance(&from, &to) * kNauticalMilesPerMetre);
    // The plan's distances at once over the new discontinuity, not a cycle later.
    m_legs.UpdateAllWayPoints();
    return true;
}

void RouteAlternates::SetDestinationRecord(const char* ident, int airportIndex, double elevation)
{
    if (!m_plan.Shared())
        return;
    FmcSharedData& shared = *m_plan.Shared();
    CopyText(shared.DestinationIcao, ident, sizeof shared.DestinationIcao);
    shared.DestinationAirportIndex = airportIndex;
    shared.DestinationElevation = elevation;
    shared.CityPairSetUp = true;
    // INIT A reads the city pair from its FROM/TO text: it names the new destination too.
    if (shared.FromTo.Entered)
        FormatText(shared.FromTo.Text, sizeof shared.FromTo.Text, "%s/%s", shared.OriginIcao, shared.DestinationIcao);
}

void RouteAlternates::SetNewDestinationRecord()
{
    // The new airport's own elevation: the approach's targets, the (DECEL)
    // and the approach deviation are measured from it.
    SetDestinationRecord(m_newDestination.Ident, m_newDestination.AirportIndex, m_newDestination.Elevation);
}

void RouteAlternates::UpdateDestinationWayPoint(int slot)
{
    CWayPoint* destination = nullptr;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints() && !destination; ++i)
        if (m_plan.At(i) && (m_plan.At(i)->GetType() == END_WAYPOINT || m_plan.At(i)->GetType() == END_RWY_WAYPOINT))
            destination = m_plan.At(i);
    if (!destination) {
        m_editor.AddDestinationWayPoint(m_newDestination.Ident, slot);
        return;
    }
    destination->SetName(m_newDestination.Ident);
    destination->SetLatitude(m_newDestination.Latitude);
    destination->SetLongitude(m_newDestination.Longitude);
    destination->SetOrigPosition(m_newDestination.Longitude, m_newDestination.Latitude);
    destination->SetTgtAlt(m_newDestination.Elevation);
    // Reached at the new airport's elevation, as a destination entered
    // afresh is: the old one's stays in the predictions otherwise.
    destination->SetAltAtWpt(m_newDestination.Elevation);
    // The airport, not the old destination's runway: a runway comes with the
    // new arrival, at the new airport's elevation.
    destination->SetType(END_WAYPOINT);
    // The end of the plan goes with it.
    for (int i = 0; i < m_plan.GetNumberOfWayPoints(); ++i)
        if (CWayPoint* end = m_plan.At(i); end && end->GetType() == END_OF_ROUTE_WAYPOINT) {
            end->SetLatitude(m_newDestination.Latitude);
            end->SetLongitude(m_newDestination.Longitude);
        }
    m_editor.SetDestinationElevation(m_newDestination.Elevation);
    m_plan.SetAirportRecord(true, m_newDestination.Ident, m_newDestination.Latitude, m_newDestination.Longitude,
                            m_newDestination.Elevation);
}

void RouteAlternates::InsertNewDestination()
{
    if (!m_plan.Shared() || !m_newDestination.Pending)
        return;
    FmcSharedData& shared = *m_plan.Shared();
    const int a = m_newDestination.Slot;
    int b = m_plan.GetDestinationSlot();
    if (b < a) {
        b = m_plan.GetEndOfRouteSlot();
        if (b <= 0)
            b = a + 1;
    }
    m_editor.CutBetween(b, a);
    // The old destination's missed approach, behind it, goes with its runway;
    // its arrival is no longer the one to fly.
    for (int type : {MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT, MAPP_FIX_WAYPOINT})
        m_editor.DeleteWayPointsOfTypeAt(type);
    shared.ArrivalExists = false;
    shared.ArrivalRunway[0] = shared.ArrivalStar[0] = shared.ArrivalVia[0] = shared.ArrivalTransition[0] = '\0';

    double highest = 0.0;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints(); ++i)
        if (m_plan.At(i))
            highest = std::max(highest, m_plan.At(i)->GetTgtAlt());
    const double cruise = highest > 0.0 ? highest : shared.FmsInputs.StandardAltitude;
    shared.CruiseAltitude = cruise;
    shared.CruiseLevelText.Entered = true;
    FormatText(shared.CruiseLevelText.Text, sizeof shared.CruiseLevelText.Text, "%d",
               static_cast<int>(cruise * kFeetPerMetre));

    SetNewDestinationRecord();
    UpdateDestinationWayPoint(a);
    m_newDestination.Pending = false;
    m_newDestination.Ident[0] = '\0';
    m_etp.RemoveEtp();
    if (shared.Alternate.Inserted && shared.Alternate.RouteChosen)
        InsertAlternateRouteAsStandard(m_plan.GetDestinationSlot());
    MoveAlternateRouteIntoPlan(a - 1);
    RemoveAlternate();
    m_legs.UpdateAllWayPoints();
    shared.FuelPredictionRequest = true;
    shared.NewDestinationFlag = true;
    m_newDestination.Inserted = true;
}

void RouteAlternates::CancelNewDestination()
{
    NewDestinationEntry& e = m_newDestination;
    e.AirportIndex = -1;
    e.Inserted = false;
    e.Pending = false;
    e.Slot = -1;
    e.Distance = -1;
    e.Ident[0] = '\0';
    if (m_plan.Shared())
        m_plan.Shared()->NewDestinationFlag = false;
    m_editor.DeleteThisWayPoint(e.DiscontinuityId);
    e.DiscontinuityId = -1;
    m_legs.UpdateAllWayPoints();
}

int RouteAlternates::InsertAlternateRouteCopy(int slot, CWayPoint* wpt)
{
    if (!wpt)
        return -1;
    waypoint r = PlainRecord(wpt->GetName(), STANDARD_WAYPOINT, POF_NONE, wpt->GetLatitude(), wpt->GetLongitude(),
                             kNoDataBaseIndex);
    CopyText(r.Airway, " ", sizeof r.Airway);
    return m_editor.InsertWayPoint(r, slot);
}

void RouteAlternates::MoveAlternateRouteIntoPlan(int slot)
{
    int ids[kMaxMovedAltnWaypoints];
    int n = 0;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints() && n < kMaxMovedAltnWaypoints; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == ALTN_ROUTE_WAYPOINT)
            ids[n++] = m_plan.At(i)->GetUniqueId();
    for (int k = 0; k < n; ++k)
        InsertAlternateRouteCopy(slot + k, m_plan.AcquireWayPoint(ids[k]));
    for (int k = 0; k < n; ++k) {
        CWayPoint* w = m_plan.AcquireWayPoint(ids[k]);
        if (w && w->GetType() == ALTN_ROUTE_WAYPOINT)
            m_editor.DeleteThisWayPoint(ids[k]);
    }
}

void RouteAlternates::InsertAlternateRouteAsStandard(int slot)
{
    if (slot < 0 || slot > m_plan.GetNumberOfWayPoints())
        return;
    int ids[kMaxAltnIds];
    int n = 0;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints() && n < kMaxAltnIds; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == ALTN_ROUTE_WAYPOINT)
            ids[n++] = m_plan.At(i)->GetUniqueId();
    const double altitude = m_plan.Shared() ? m_plan.Shared()->CruiseAltitude : 0.0;
    for (int k = 0; k < n; ++k) {
        CWayPoint* w = m_plan.AcquireWayPoint(ids[k]);
        if (!w || w->GetType() != ALTN_ROUTE_WAYPOINT)
            continue;
        waypoint r = PlainRecord(w->GetName(), STANDARD_WAYPOINT, POF_CRUISE, w->GetLatitude(), w->GetLongitude(),
                                 kNoDataBaseIndex);
        // The copies fly at the cruise level, the level the plan is given here.
        r.TgtAlt = altitude;
        m_editor.InsertWayPoint(r, slot + k);
    }
}

// ---------------------------------------------------------------------------
// The alternate section

void RouteAlternates::RemoveAlternate()
{
    const int origin = GetIdOfLastType(ALTN_ORIGIN_WAYPOINT);
    const int end = GetIdOfLastType(END_OF_ALTN_RTE_WPT);
    m_editor.DeleteWayPointsOfTypeAt(ALTN_ROUTE_WAYPOINT);
    m_editor.DeleteWayPointsOfTypeAt(ALTERNATE_WAYPOINT);
    m_editor.DeleteThisWayPoint(origin);
    m_editor.DeleteThisWayPoint(end);
}

int RouteAlternates::GetIdOfLastType(int type)
{
    const int slot = m_plan.FindLastWayPointOfType(type);
    return slot >= 0 && m_plan.At(slot) ? m_plan.At(slot)->GetUniqueId() : -1;
}

void RouteAlternates::AddAltnOrigin()
{
    CWayPoint* destination = nullptr;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints() && !destination; ++i)
        if (m_plan.At(i) && (m_plan.At(i)->GetType() == END_WAYPOINT || m_plan.At(i)->GetType() == END_RWY_WAYPOINT))
            destination = m_plan.At(i);
    if (!destination)
        return;
    const int e = m_plan.GetEndOfRouteSlot();
    ProcedureWayPointRecord r{};
    r.Slot = e + 1;
    CopyText(r.Name, destination->GetName(), sizeof r.Name);
    r.DataBaseIndex = kAltnOriginIndex;
    r.Latitude = destination->GetLatitude();
    r.Longitude = destination->GetLongitude();
    r.ConstraintKind = CSTR_AT;
    const double altitude = destination->GetAltAtWpt();
    if (m_editor.InsertProcedureWayPoint(r) < 0)
        return;
    if (CWayPoint* origin = m_plan.GetWayPoint(r.Slot)) {
        origin->SetPhase(POF_RUNWAY);
        origin->SetType(ALTN_ORIGIN_WAYPOINT);
        origin->SetTgtAlt(altitude);
        origin->SetAltAtWpt(altitude);
        origin->SetAltConstraintType(CSTR_AT);
    }
}

int RouteAlternates::AddAlnernateWayPoint()
{
    m_plan.SetRouteChange("AddAlnernateWayPoint", false);
    if (!m_plan.Shared())
        return -1;
    // The airport ALTERNATES chose, with the position and elevation it read.
    const FmcAlternateEntry& altn = m_plan.Shared()->Alternate.Selected;
    char ident[sizeof altn.Ident + 1] = {};
    std::memcpy(ident, altn.Ident, sizeof altn.Ident);
    if (ident[0] == '\0')
        return -1;
    waypoint r = PlainRecord(ident, ALTERNATE_WAYPOINT, POF_APPROACH, altn.Latitude, altn.Longitude, kNoDataBaseIndex);
    r.TgtAlt = altn.Elevation;
    const int slot = m_plan.GetEndOfRouteSlot() + 2;
    return m_editor.StoreNewWayPoint(m_plan.CreateNewWayPoint(r), slot) < 0 ? -1 : slot;
}

void RouteAlternates::AddAltnEndOf(int slot)
{
    m_plan.SetRouteChange("AddAltnEndOf", false);
    waypoint r{};
    CopyText(r.Name, "-- END OF ALTN F-PLN --", sizeof r.Name);
    r.Type = END_OF_ALTN_RTE_WPT;
    r.Pof = POF_APPROACH;
    r.AltCstrType = CSTR_NONE;
    r.DataBaseIndex = kNoDataBaseIndex;
    r.Latitude = 89.0;
    r.Longitude = 0.0;
    r.OrigLatitude = r.Latitude;
    r.OrigLongitude = r.Longitude;
    const int at = slot + 1 < 0 ? 0 : slot + 1;
    m_editor.StoreNewWayPoint(m_plan.CreateNewWayPoint(r), at);
}

int RouteAlternates::GetAlternateSlot()
{
    return m_plan.FindLastWayPointOfType(ALTERNATE_WAYPOINT);
}

int RouteAlternates::InsertAltRouteRecord(int slot, waypoint record)
{
    record.Type = ALTN_ROUTE_WAYPOINT;
    record.Pof = POF_CRUISE;
    record.AltCstrType = CSTR_NONE;
    record.DataBaseIndex = 130000;
    CWayPoint* wpt = m_plan.CreateNewWayPoint(record);
    if (!wpt)
        return -1;
    wpt->SetSlot(slot);
    return m_editor.StoreNewWayPoint(wpt, slot);
}

int RouteAlternates::InsertAltRouteWayPoint(int slot, const ComputedPointRecord& point)
{
    waypoint r = PlainRecord(point.Name, ALTN_ROUTE_WAYPOINT, POF_CRUISE, point.Latitude, point.Longitude, 130000);
    CopyText(r.Airway, point.Airway, sizeof r.Airway);
    m_log.LogPrintf("CRouteManager::InsertAltRouteWayPoint->Inserting Awy Alt Wpt %s at slot %d", point.Name, slot);
    return InsertAltRouteRecord(slot, r);
}

int RouteAlternates::InsertAltRouteWayPoint(int slot, int databaseIndex)
{
    m_plan.SetRouteChange("InsertWayPoint", true);
    WayPointRecord point{};
    if (!m_plan.GetDataBasePoint(databaseIndex, point)) {
        m_editor.LogWayPointIndex();
        return -1;
    }
    waypoint r = PlainRecord(point.ident, ALTN_ROUTE_WAYPOINT, POF_CRUISE, point.latitude, point.longitude, 130000);
    m_log.LogPrintf("CRouteManager::InsertAltRouteWayPoint->Inserting Alt Wpt %s at slot %d", r.Name, slot);
    return InsertAltRouteRecord(slot, r);
}

void RouteAlternates::UpdateAlternateSlot(int slot)
{
    if (slot < 1 || slot >= RoutePlan::kMaxSlots || !m_plan.At(slot) || !m_plan.At(slot - 1))
        return;
    waypoint current{};
    waypoint previous{};
    if (!m_plan.GetWayPointData(slot, current) || !m_plan.GetWayPointData(slot - 1, previous))
        return;
    CWayPoint* wpt = m_plan.At(slot);
    wpt->SetSlot(slot);
    AlternatePlanState& a = m_alternate;
    switch (wpt->GetType()) {
    case ALTERNATE_WAYPOINT:
    case ALTN_ROUTE_WAYPOINT: {
        double distance = 0.0;
        double course = 0.0;
        m_legs.ComputeLeg(a.Total, current, previous, false, distance, course);
        wpt->SetLegDistance(distance);
        wpt->SetCourse(course);
        break;
    }
    case ALTN_ORIGIN_WAYPOINT:
        a.Metres = a.Total;
        a.Kilometres = a.Total / 1000.0;
        a.NauticalMiles = a.Total * kNauticalMilesPerMetre;
        a.Total = 0.0;
        break;
    case END_OF_ALTN_RTE_WPT:
        // The performance manager sits above the plan: the computer serves
        // the request with the latched distance (TakeAlternateFuelRequest).
        a.FuelRequest = true;
        break;
    default: break;
    }
}

bool RouteAlternates::TakeAlternateFuelRequest(double& metres)
{
    if (!m_alternate.FuelRequest)
        return false;
    m_alternate.FuelRequest = false;
    metres = m_alternate.Metres;
    return true;
}

void RouteAlternates::SetAlternateFuelResult(double kilograms, int hhmm)
{
    m_alternate.FuelTonnes = kilograms / 1000.0;
    m_alternate.TimeSeconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
}

// ---------------------------------------------------------------------------
// ENABLE ALTN

int RouteAlternates::AlnernateTempAltn(bool airport, int id, int slot)
{
    CWayPoint* source = m_plan.AcquireWayPoint(id);
    if (!source)
        return slot;
    m_plan.SetRouteChange("AlnernateTempAltn", false);
    const waypoint r = PlainRecord(source->GetName(), airport ? TEMP_DEST_WAYPOINT : TEMPORAY_WAYPOINT, POF_APPROACH,
                                   source->GetLatitude(), source->GetLongitude(), kNoDataBaseIndex);
    const int newId = m_editor.StoreNewWayPoint(m_plan.CreateNewWayPoint(r), slot);
    if (airport && newId >= 0)
        m_alternate.TempAirportId = newId;
    return slot;
}

void RouteAlternates::BuildTemporaryAlternate(int revisedSlot)
{
    AlternatePlanState& a = m_alternate;
    a.RevisedSlot = revisedSlot;
    int ids[AlternatePlanState::kMaxIds];
    int n = 0;
    int airportEntry = -1;
    // The list holds 50 ids; a longer alternate section is cut, never overrun.
    for (int i = 0; i < m_plan.GetNumberOfWayPoints() && n < AlternatePlanState::kMaxIds; ++i) {
        CWayPoint* w = m_plan.At(i);
        if (!w)
            continue;
        const int type = w->GetType();
        if (type == ALTN_ORIGIN_WAYPOINT || type == ALTN_ROUTE_WAYPOINT || type == ALTERNATE_WAYPOINT) {
            if (type == ALTERNATE_WAYPOINT)
                airportEntry = n;
            ids[n++] = w->GetUniqueId();
        }
    }
    if (n == 0)
        return;
    int slot = revisedSlot + 1;
    for (int k = 0; k < n; ++k, ++slot) {
        AlnernateTempAltn(k == airportEntry, ids[k], slot);
        if (k == airportEntry)
            a.TempAirportSlot = slot;
    }
    a.DiscontinuityId = m_editor.InsertDiscontinuity(slot, true);
}

void RouteAlternates::EraseTemporaryAlternate()
{
    // Everything ENABLE ALTN put in: the copies, the alternate airport's copy
    // and the discontinuity behind them.
    m_editor.DeleteAllOfType(TEMPORAY_WAYPOINT);
    CWayPoint* copy = m_plan.AcquireWayPoint(m_alternate.TempAirportId);
    if (copy && copy->GetType() == TEMP_DEST_WAYPOINT)
        m_editor.DeleteThisWayPoint(m_alternate.TempAirportId);
    m_editor.DeleteThisWayPoint(m_alternate.DiscontinuityId);
    m_alternate.TempAirportId = -1;
    m_alternate.TempAirportSlot = -1;
    m_alternate.DiscontinuityId = -1;
    m_alternate.RevisedSlot = -1;
    m_plan.ScanTemporaryWaypoints();
}

void RouteAlternates::InsertTemporaryAlternateRoute()
{
    m_editor.InsertTemporaryWaypoints(TEMP_ALTN_WAYPOINT, ALTN_ROUTE_WAYPOINT);
    const int airportSlot = m_plan.GetWayPointSlot(m_alternate.TempAirportId);
    const int a = airportSlot >= 0 ? airportSlot + 1 : -1;
    int b = m_plan.GetEndOfRouteSlot();
    if (a >= 0 && b >= 0) {
        if (b < a) {
            b = m_plan.GetEndOfRouteSlot();
            if (b == 0)
                b = a + 1;
        }
        m_editor.CutBetween(b, a);
        m_etp.RemoveEtp();
        RemoveAlternate();
    }
}

void RouteAlternates::ActivateTemporaryAlternate()
{
    CWayPoint* airport = m_plan.AcquireWayPoint(m_alternate.TempAirportId);
    if (!airport || !m_plan.Shared())
        return;
    FmcSharedData& shared = *m_plan.Shared();
    // The airport ALTERNATES chose, as the alternate section was built from it.
    const FmcAlternateEntry& altn = shared.Alternate.Selected;
    AirportRecord record{};
    const double elevation = m_plan.GetAirportManager().GetAirport(altn.AirportIndex, record) ? record.elevation : 0.0;
    char name[12];
    CopyText(name, airport->GetName(), sizeof name);
    SetDestinationRecord(name, altn.AirportIndex, elevation);
    m_plan.SetAirportRecord(true, name, airport->GetLatitude(), airport->GetLongitude(), elevation);
    CopyText(m_newDestination.Ident, name, sizeof m_newDestination.Ident);
    m_newDestination.Latitude = airport->GetLatitude();
    m_newDestination.Longitude = airport->GetLongitude();
    m_newDestination.Elevation = elevation;
    m_editor.InsertTemporaryWaypoints(TEMP_DEST_WAYPOINT, END_WAYPOINT);
    UpdateDestinationWayPoint(m_plan.GetWayPointSlot(m_alternate.TempAirportId));
    m_plan.MoveEndOfRouteToDestination();
    m_editor.DeleteWayPointsOfTypeAt(END_RWY_WAYPOINT);
    m_legs.UpdateAllWayPoints();
    m_plan.RefreshToFrom();
    shared.FuelPredictionRequest = true;
    shared.NewDestinationFlag = true;
    // The copy is the destination now: nothing of ENABLE ALTN is left to erase.
    m_alternate.TempAirportId = -1;
    m_alternate.TempAirportSlot = -1;
    m_alternate.DiscontinuityId = -1;
}
