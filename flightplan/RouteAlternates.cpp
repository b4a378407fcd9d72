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
    if (index < 0 || !m_plan.GetAirportManager().GetAirport(index, airport) || !IsPlanTail(revisedSlot))
        return false;
    // A diversion pending already gives way; the revised waypoint is found again by its id.
    const int revisedId = m_plan.At(revisedSlot)->GetUniqueId();
    if (m_newDestination.Pending)
        CancelNewDestination();
    if (IsTemporaryAlternatePending())
        EraseTemporaryAlternate();
    revisedSlot = SlotOfId(revisedId);
    if (revisedSlot < 0)
        return false;
    const waypoint copy = DestinationCopy(airport.ident, airport.latitude, airport.longitude, airport.elevation);
    NewDestinationEntry& e = m_newDestination;
    int gap = -1;
    if (!BuildDiversion(revisedSlot, &gap, copy, POF_NONE))
        return false;
    e.DiscontinuityId = gap;
    e.AirportIndex = index;
    CopyText(e.Ident, airport.ident, sizeof e.Ident);
    e.Pending = true;
    e.Slot = SlotOfId(m_diversion.AirportId);
    e.Latitude = airport.latitude;
    e.Longitude = airport.longitude;
    e.Elevation = airport.elevation;
    e.Distance = static_cast<int32_t>(GetDiversionDistanceFromAircraft() * kNauticalMilesPerMetre);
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

CWayPoint* RouteAlternates::FirstDestination()
{
    // The destination ahead, not the FROM: after a go-around that is the runway gone around from.
    return m_plan.GetDestinationWaypoint();
}

void RouteAlternates::UpdateDestinationWayPoint(int slot)
{
    CWayPoint* destination = FirstDestination();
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
    CWayPoint* airport = FinishDiversion();
    if (!airport) {
        // Its temporary part is gone from the plan: nothing is left to insert.
        CancelNewDestination();
        return;
    }
    // The cruise level: the highest target of the plan that stays, the new airport's elevation apart.
    double highest = 0.0;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints(); ++i)
        if (m_plan.At(i) && m_plan.At(i) != airport)
            highest = std::max(highest, m_plan.At(i)->GetTgtAlt());
    const double cruise = highest > 0.0 ? highest : shared.FmsInputs.StandardAltitude;
    shared.CruiseAltitude = cruise;
    shared.CruiseLevelText.Entered = true;
    FormatText(shared.CruiseLevelText.Text, sizeof shared.CruiseLevelText.Text, "%d",
               static_cast<int>(cruise * kFeetPerMetre));

    SetNewDestinationRecord();
    UpdateDestinationWayPoint(SlotOfId(airport->GetUniqueId()));
    m_newDestination.Pending = false;
    m_newDestination.Ident[0] = '\0';
    RemoveAlternate();
    m_legs.UpdateAllWayPoints();
    m_plan.RefreshToFrom();
    shared.FuelPredictionRequest = true;
    shared.NewDestinationFlag = true;
    m_newDestination.Inserted = true;
}

void RouteAlternates::CancelNewDestination()
{
    NewDestinationEntry& e = m_newDestination;
    const bool pending = e.Pending;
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
    if (pending)
        EraseDiversion();
    m_legs.UpdateAllWayPoints();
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
    CWayPoint* destination = FirstDestination();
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

void RouteAlternates::BuildTemporaryAlternate(int revisedSlot)
{
    AlternatePlanState& a = m_alternate;
    a.RevisedSlot = revisedSlot;
    const int alternate = GetAlternateSlot();
    if (!m_plan.Shared() || alternate < 0 || !IsPlanTail(revisedSlot))
        return;
    // A diversion pending already gives way; the revised waypoint is found again by its id.
    const int revisedId = m_plan.At(revisedSlot)->GetUniqueId();
    const int alternateId = m_plan.At(alternate)->GetUniqueId();
    if (m_newDestination.Pending)
        CancelNewDestination();
    if (IsTemporaryAlternatePending())
        EraseTemporaryAlternate();
    revisedSlot = SlotOfId(revisedId);
    CWayPoint* altn = m_plan.AcquireWayPoint(alternateId);
    if (revisedSlot < 0 || !altn)
        return;
    a.RevisedSlot = revisedSlot;
    // The airport ALTERNATES chose, at its elevation in the airport table.
    AirportRecord record{};
    const double elevation =
        m_plan.GetAirportManager().GetAirport(m_plan.Shared()->Alternate.Selected.AirportIndex, record)
            ? record.elevation
            : altn->GetTgtAlt();
    const waypoint copy = DestinationCopy(altn->GetName(), altn->GetLatitude(), altn->GetLongitude(), elevation);
    m_plan.SetRouteChange("AlnernateTempAltn", false);
    if (!BuildDiversion(revisedSlot, nullptr, copy, POF_APPROACH))
        return;
    a.TempAirportId = m_diversion.AirportId;
    a.TempAirportSlot = SlotOfId(m_diversion.AirportId);
    a.DiscontinuityId = m_diversion.SeparatorId;
}

bool RouteAlternates::IsTemporaryAlternatePending()
{
    const CWayPoint* copy = m_plan.AcquireWayPoint(m_alternate.TempAirportId);
    return copy && copy->GetType() == TEMP_DEST_WAYPOINT && m_alternate.TempAirportId == m_diversion.AirportId;
}

void RouteAlternates::EraseTemporaryAlternate()
{
    // Everything ENABLE ALTN put in: the copies, the alternate airport's copy
    // and the discontinuity behind them.
    if (m_alternate.TempAirportId >= 0 && m_alternate.TempAirportId == m_diversion.AirportId)
        EraseDiversion();
    m_alternate.TempAirportId = -1;
    m_alternate.TempAirportSlot = -1;
    m_alternate.DiscontinuityId = -1;
    m_alternate.RevisedSlot = -1;
    m_plan.ScanTemporaryWaypoints();
}

void RouteAlternates::InsertTemporaryAlternateRoute()
{
    m_editor.InsertTemporaryWaypoints(TEMP_ALTN_WAYPOINT, ALTN_ROUTE_WAYPOINT);
    if (!IsTemporaryAlternatePending())
        return;
    // The old rest of the route, the old destination with its missed
    // approach and the alternate section go: the alternate is what is left to fly to.
    RemoveAlternate();
    FinishDiversion();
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
    ForgetArrival();
    UpdateDestinationWayPoint(SlotOfId(m_alternate.TempAirportId));
    // No NEW DEST is entered: the LAT REV pages ask for one again.
    m_newDestination.Ident[0] = '\0';
    m_plan.MoveEndOfRouteToDestination();
    m_legs.UpdateAllWayPoints();
    m_plan.RefreshToFrom();
    m_plan.ScanTemporaryWaypoints();
    shared.FuelPredictionRequest = true;
    shared.NewDestinationFlag = true;
    // The copy is the destination now: nothing of ENABLE ALTN is left to erase.
    m_alternate.TempAirportId = -1;
    m_alternate.TempAirportSlot = -1;
    m_alternate.DiscontinuityId = -1;
    m_diversion = DiversionPieces{};
}

// ---------------------------------------------------------------------------
// The diversion's temporary plan, shared by NEW DEST and ENABLE ALTN

int RouteAlternates::SlotOfId(int id)
{
    return id >= 0 && m_plan.AcquireWayPoint(id) ? m_plan.GetWayPointSlot(id) : -1;
}

// A waypoint a diversion can start after: one of the route, before its end
// and the alternate section behind it.
bool RouteAlternates::IsPlanTail(int slot)
{
    if (slot < 0 || slot >= m_plan.GetNumberOfWayPoints() || !m_plan.At(slot))
        return false;
    const int end = m_plan.GetEndOfRouteSlot();
    return end < 0 || slot < end;
}

// The new destination's temporary copy: the destination it replaces, as INSERT
// makes it (at the new airport, its elevation the target), or an airport as a
// destination entered afresh is when the plan has none.
waypoint RouteAlternates::DestinationCopy(const char* ident, double latitude, double longitude, double elevation)
{
    waypoint r{};
    const CWayPoint* destination = FirstDestination();
    if (!destination || !destination->GetWayPointData(r)) {
        r = PlainRecord(ident, TEMP_DEST_WAYPOINT, POF_RUNWAY, latitude, longitude, kNoDataBaseIndex);
        r.AltCstrType = CSTR_AT;
    }
    CopyText(r.Name, ident, sizeof r.Name);
    r.Type = TEMP_DEST_WAYPOINT;
    r.Latitude = r.OrigLatitude = latitude;
    r.Longitude = r.OrigLongitude = longitude;
    r.TgtAlt = elevation;
    return r;
}

bool RouteAlternates::BuildDiversion(int revisedSlot, int* gapId, const waypoint& airport, int copyPof)
{
    EraseDiversion();
    // The alternate route, in plan order; the airport's copy always has its place.
    int route[DiversionPieces::kMaxCopies];
    int n = 0;
    for (int i = 0; i < m_plan.GetNumberOfWayPoints() && n < DiversionPieces::kMaxCopies; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == ALTN_ROUTE_WAYPOINT)
            route[n++] = m_plan.At(i)->GetUniqueId();
    DiversionPieces& d = m_diversion;
    int slot = revisedSlot + 1;
    bool built = true;
    for (int k = 0; k < n && built; ++k) {
        CWayPoint* source = m_plan.AcquireWayPoint(route[k]);
        const waypoint r = PlainRecord(source->GetName(), TEMPORAY_WAYPOINT, copyPof, source->GetLatitude(),
                                       source->GetLongitude(), kNoDataBaseIndex);
        const int id = m_editor.StoreNewWayPoint(m_plan.CreateNewWayPoint(r), slot++);
        built = id >= 0;
        if (built)
            d.CopyIds[d.Copies++] = id;
    }
    if (built && gapId) {
        *gapId = m_editor.InsertDiscontinuity(slot++, true);
        built = *gapId >= 0;
    }
    if (built) {
        d.AirportId = m_editor.StoreNewWayPoint(m_plan.CreateNewWayPoint(airport), slot++);
        built = d.AirportId >= 0;
    }
    if (built) {
        m_plan.AcquireWayPoint(d.AirportId)->SetAltAtWpt(airport.TgtAlt);
        d.SeparatorId = m_editor.InsertDiscontinuity(slot, true);
        built = d.SeparatorId >= 0;
    }
    if (!built) {
        if (gapId && *gapId >= 0)
            m_editor.DeleteThisWayPoint(*gapId);
        EraseDiversion();
        return false;
    }
    m_plan.ScanTemporaryWaypoints();
    m_legs.UpdateAllWayPoints();
    return true;
}

void RouteAlternates::EraseDiversion()
{
    DiversionPieces& d = m_diversion;
    for (int k = 0; k < d.Copies; ++k)
        m_editor.DeleteThisWayPoint(d.CopyIds[k]);
    m_editor.DeleteThisWayPoint(d.AirportId);
    m_editor.DeleteThisWayPoint(d.SeparatorId);
    d = DiversionPieces{};
    m_plan.ScanTemporaryWaypoints();
    m_legs.UpdateAllWayPoints();
}

int RouteAlternates::GetDiversionView(int* slots, int size)
{
    const int airport = SlotOfId(m_diversion.AirportId);
    if (airport < 0)
        return -1;
    int n = 0;
    bool end = false;
    for (int s = 0; s < m_plan.GetNumberOfWayPoints(); ++s) {
        const CWayPoint* w = m_plan.At(s);
        if (!w)
            continue;
        const int t = w->GetType();
        bool keep = true;
        if (s > airport) {
            // Behind the airport only the end of the plan stays.
            keep = !end && t == END_OF_ROUTE_WAYPOINT;
            end = end || keep;
        } else if (s > 0) {
            // The equi-time point goes, and the old destination wherever it stands.
            keep = t != ETP_WAYPOINT && t != END_WAYPOINT && t != END_RWY_WAYPOINT;
        }
        if (keep && n < size)
            slots[n++] = s;
    }
    return n;
}

double RouteAlternates::GetDiversionDistanceFromAircraft()
{
    const CWayPoint* airport = m_plan.AcquireWayPoint(m_diversion.AirportId);
    return airport && SlotOfId(m_diversion.AirportId) >= 0 ? airport->GetDistanceFromAircraft() : -1.0;
}

void RouteAlternates::DropOrphanDiversion()
{
    for (int s = m_plan.GetNumberOfWayPoints() - 1; s >= 0; --s) {
        CWayPoint* w = m_plan.At(s);
        if (!w || w->GetType() != TEMP_DEST_WAYPOINT || w->GetUniqueId() == m_diversion.AirportId)
            continue;
        const CWayPoint* next = s + 1 < RoutePlan::kMaxSlots ? m_plan.At(s + 1) : nullptr;
        m_editor.CutBetween(next && next->GetType() == DISC_WAYPOINT ? s + 2 : s + 1, s);
    }
    m_plan.ScanTemporaryWaypoints();
}

CWayPoint* RouteAlternates::FinishDiversion()
{
    if (SlotOfId(m_diversion.AirportId) < 0)
        return nullptr;
    m_etp.RemoveEtp();
    int view[RoutePlan::kMaxSlots];
    const int n = GetDiversionView(view, RoutePlan::kMaxSlots);
    bool kept[RoutePlan::kMaxSlots] = {};
    for (int i = 0; i < n; ++i)
        kept[view[i]] = true;
    // From the top down, a run of dropped slots at a time: the slots below stay where they are.
    for (int s = m_plan.GetNumberOfWayPoints() - 1; s >= 1; --s) {
        if (kept[s])
            continue;
        int low = s;
        while (low > 1 && !kept[low - 1])
            --low;
        m_editor.CutBetween(s + 1, low);
        s = low;
    }
    for (int k = 0; k < m_diversion.Copies; ++k)
        if (CWayPoint* w = m_plan.AcquireWayPoint(m_diversion.CopyIds[k]); w && w->GetType() == TEMPORAY_WAYPOINT)
            w->SetType(STANDARD_WAYPOINT);
    CWayPoint* airport = m_plan.AcquireWayPoint(m_diversion.AirportId);
    // The old arrival's fixes kept on the way (the missed approach's after a
    // go-around) are the route to the new airport now: its own arrival
    // replaces its STAR, not them.
    for (int s = 1; s < m_plan.GetNumberOfWayPoints() && m_plan.At(s) != airport; ++s)
        if (m_plan.At(s) && m_plan.At(s)->GetType() == STAR_WAYPOINT)
            m_plan.At(s)->SetType(STANDARD_WAYPOINT);
    airport->SetType(END_WAYPOINT);
    m_diversion = DiversionPieces{};
    ForgetArrival();
    m_plan.ScanTemporaryWaypoints();
    m_legs.UpdateAllWayPoints();
    return airport;
}

// The old destination's arrival is no longer the one to fly.
void RouteAlternates::ForgetArrival()
{
    if (!m_plan.Shared())
        return;
    FmcSharedData& shared = *m_plan.Shared();
    shared.ArrivalExists = false;
    shared.ArrivalRunway[0] = shared.ArrivalStar[0] = shared.ArrivalVia[0] = shared.ArrivalTransition[0] = '\0';
}
