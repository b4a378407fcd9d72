// Route manager: new destination, the alternate section after the end of the route, and ENABLE ALTN.
#include <algorithm>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {

// Replaces the destination of the plan, either by a newly entered airport or by the alternate, and
// keeps the alternate section behind the end of the route. A new destination is first only
// pending, with a discontinuity marking its place; inserting it cuts the old route and moves the
// alternate's route points into the plan, cancelling it removes the discontinuity. ENABLE ALTN
// copies the alternate section behind the revised waypoint, and the copies are then either erased
// or inserted and activated, in that order. The steps find each other's waypoints through ids kept
// in m_newDestination and m_alternate, since slots move with every edit.
constexpr int kNoDataBaseIndex = 999999;
constexpr int kAltnOriginIndex = 99996;
// Size of the id array in MoveAlternateRouteIntoPlan; the collecting loop stops at this count, so
// the array can't overflow.
constexpr int kMaxMovedAltnWaypoints = 28;
constexpr int kMaxAltnIds = 49;

// Builds the common base of the records made here. The record starts zeroed, so a field that is
// not set below, such as the target altitude or the airway, is zero or empty until the caller
// fills it.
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

// ---------------------------------------------------------------------------
// New destination

bool CRouteManager::EnterNewDestination(int revisedSlot, const char* ident)
{
    AirportRecord airport{};
    // The airport table counts from 0: only a negative index is a miss.
    const int index = ident ? m_airports.FindAirport(ident) : -1;
    // The index is tested before it is used for the lookup, and the revised slot must hold a place
    // within the plan. All this comes before the cancelling below, so an unknown airport leaves an
    // earlier pending entry as it was.
    if (index < 0 || !m_airports.GetAirport(index, airport) || revisedSlot < 0 || revisedSlot >= GetNumberOfWayPoints())
        return false;
    // Cancelling deletes the earlier entry's discontinuity by its id. That has to happen before
    // the id is overwritten below, or that discontinuity could no longer be found.
    if (m_newDestination.Pending)
        CancelNewDestination();
    NewDestinationEntry& e = m_newDestination;
    // The discontinuity goes right behind the revised waypoint and the destination's place behind
    // that: revising slot 4 puts the discontinuity in slot 5 and sets Slot to 6.
    e.DiscontinuityId = InsertDiscontinuity(revisedSlot + 1, true);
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
    if (m_routePage && m_airports.GetAirportByIdent(m_routePage->OriginIcao, origin))
        from = LonLatPosition{origin.longitude, origin.latitude, 0.0};
    else if (m_slots[0])
        from = LonLatPosition{m_slots[0]->GetLongitude(), m_slots[0]->GetLatitude(), 0.0};
    const LonLatPosition to{airport.longitude, airport.latitude, 0.0};
    // The distance comes in metres and is kept in whole nautical miles. The cast cuts off the
    // fraction, so 250.9 becomes 250.
    e.Distance = static_cast<int32_t>(GreatCircleDistance(&from, &to) * kNauticalMilesPerMetre);
    return true;
}

// Writes the new destination into the shared data for both NEW DEST and ENABLE ALTN. The
// identifier has to be copied first, because the FROM/TO text at the end is put together from it.
void CRouteManager::SetDestinationRecord(const char* ident, int airportIndex, double elevation)
{
    if (!m_routePage)
        return;
    FmcSharedData& shared = *m_routePage;
    CopyText(shared.DestinationIcao, ident, sizeof shared.DestinationIcao);
    shared.DestinationAirportIndex = airportIndex;
    shared.DestinationElevation = elevation;
    shared.CityPairSetUp = true;
    // INIT A reads the city pair from its FROM/TO text: it names the new destination too.
    if (shared.FromTo.Entered)
        FormatText(shared.FromTo.Text, sizeof shared.FromTo.Text, "%s/%s", shared.OriginIcao, shared.DestinationIcao);
}

void CRouteManager::SetNewDestinationRecord()
{
    SetDestinationRecord(m_newDestination.Ident, m_newDestination.AirportIndex, 0.0);
}

// Changes the first destination or destination runway waypoint in place, so it keeps its slot and
// unique id. The slot argument counts only when the plan has no such waypoint and one must be
// added.
void CRouteManager::UpdateDestinationWayPoint(int slot)
{
    CWayPoint* destination = nullptr;
    for (int i = 0; i < GetNumberOfWayPoints() && !destination; ++i)
        if (m_slots[i] && (m_slots[i]->GetType() == END_WAYPOINT || m_slots[i]->GetType() == END_RWY_WAYPOINT))
            destination = m_slots[i];
    if (!destination) {
        AddDestinationWayPoint(m_newDestination.Ident, slot);
        return;
    }
    destination->SetName(m_newDestination.Ident);
    destination->SetLatitude(m_newDestination.Latitude);
    destination->SetLongitude(m_newDestination.Longitude);
    destination->SetOrigPosition(m_newDestination.Longitude, m_newDestination.Latitude);
    destination->SetTgtAlt(m_newDestination.Elevation);
}

// The order matters: cut the old route, take the cruise level from what is left, set the
// destination, then copy the alternate's route and remove the alternate section that it was copied
// from.
void CRouteManager::InsertNewDestination()
{
    if (!m_routePage || !m_newDestination.Pending)
        return;
    FmcSharedData& shared = *m_routePage;
    const int a = m_newDestination.Slot;
    int b = GetDestinationSlot();
    // The destination slot is below the start of the cut when the plan has none, or has it before
    // the revised place. The end of the route then serves as the cut's end, and the slot behind
    // the start if that is missing too.
    if (b < a) {
        b = GetEndOfRouteSlot();
        if (b <= 0)
            b = a + 1;
    }
    CutBetween(b, a);

    // Runs after the cut, so the waypoints just removed have no say in the cruise level. With no
    // target altitude above zero, the standard altitude from the shared inputs is used.
    double highest = 0.0;
    for (int i = 0; i < GetNumberOfWayPoints(); ++i)
        if (m_slots[i])
            highest = std::max(highest, m_slots[i]->GetTgtAlt());
    const double cruise = highest > 0.0 ? highest : shared.FmsInputs.StandardAltitude;
    shared.CruiseAltitude = cruise;
    shared.CruiseLevelText.Entered = true;
    // Altitudes are kept in metres, and the text shows whole feet with the fraction cut off: 10000
    // m gives 32808.
    FormatText(shared.CruiseLevelText.Text, sizeof shared.CruiseLevelText.Text, "%d",
               static_cast<int>(cruise * kFeetPerMetre));

    SetNewDestinationRecord();
    UpdateDestinationWayPoint(a);
    m_newDestination.Pending = false;
    // Cleared only now, because both calls above read the identifier from m_newDestination.
    m_newDestination.Ident[0] = '\0';
    RemoveEtp();
    // Has to come before the move below, since it leaves the alternate's route points in place and
    // the move deletes the ones it copies. The copies fly at the CruiseAltitude that was set
    // above.
    if (shared.Alternate.Inserted && shared.Alternate.RouteChosen)
        InsertAlternateRouteAsStandard(GetDestinationSlot());
    // The slot before the destination's place is where EnterNewDestination put the discontinuity,
    // so the copies start there.
    MoveAlternateRouteIntoPlan(a - 1);
    RemoveAlternate();
    UpdateAllWayPoints();
    shared.FuelPredictionRequest = true;
    shared.NewDestinationFlag = true;
    m_newDestination.Inserted = true;
}

void CRouteManager::CancelNewDestination()
{
    NewDestinationEntry& e = m_newDestination;
    e.AirportIndex = -1;
    e.Inserted = false;
    e.Pending = false;
    e.Slot = -1;
    e.Distance = -1;
    e.Ident[0] = '\0';
    if (m_routePage)
        m_routePage->NewDestinationFlag = false;
    // The id is used for the deletion first and only then set to -1; the other way round the
    // discontinuity would stay in the plan.
    DeleteThisWayPoint(e.DiscontinuityId);
    e.DiscontinuityId = -1;
}

// Makes a standard waypoint from an alternate route point; a null pointer, as for an id that is no
// longer in the plan, gives -1.
int CRouteManager::InsertAlternateRouteCopy(int slot, CWayPoint* wpt)
{
    if (!wpt)
        return -1;
    waypoint r = PlainRecord(wpt->GetName(), STANDARD_WAYPOINT, POF_NONE, wpt->GetLatitude(), wpt->GetLongitude(),
                             kNoDataBaseIndex);
    CopyText(r.Airway, " ", sizeof r.Airway);
    return InsertWayPoint(r, slot);
}

void CRouteManager::MoveAlternateRouteIntoPlan(int slot)
{
    // The ids are collected before anything is inserted, because the insertions move the slots
    // that the loop is walking through.
    int ids[kMaxMovedAltnWaypoints];
    int n = 0;
    for (int i = 0; i < GetNumberOfWayPoints() && n < kMaxMovedAltnWaypoints; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == ALTN_ROUTE_WAYPOINT)
            ids[n++] = m_slots[i]->GetUniqueId();
    for (int k = 0; k < n; ++k)
        InsertAlternateRouteCopy(slot + k, AcquireWayPoint(ids[k]));
    // Each original is looked up again and its type checked, so only a point that is still part of
    // the alternate route gets deleted.
    for (int k = 0; k < n; ++k) {
        CWayPoint* w = AcquireWayPoint(ids[k]);
        if (w && w->GetType() == ALTN_ROUTE_WAYPOINT)
            DeleteThisWayPoint(ids[k]);
    }
}

// Puts standard copies of the alternate's route into the plan at the cruise altitude and keeps the
// originals. A slot equal to the number of waypoints is accepted, which appends behind the last
// one.
void CRouteManager::InsertAlternateRouteAsStandard(int slot)
{
    if (slot < 0 || slot > GetNumberOfWayPoints())
        return;
    int ids[kMaxAltnIds];
    int n = 0;
    for (int i = 0; i < GetNumberOfWayPoints() && n < kMaxAltnIds; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == ALTN_ROUTE_WAYPOINT)
            ids[n++] = m_slots[i]->GetUniqueId();
    const double altitude = m_routePage ? m_routePage->CruiseAltitude : 0.0;
    for (int k = 0; k < n; ++k) {
        CWayPoint* w = AcquireWayPoint(ids[k]);
        if (!w || w->GetType() != ALTN_ROUTE_WAYPOINT)
            continue;
        waypoint r = PlainRecord(w->GetName(), STANDARD_WAYPOINT, POF_CRUISE, w->GetLatitude(), w->GetLongitude(),
                                 kNoDataBaseIndex);
        // The copies fly at the cruise level, the level the plan is given here.
        r.TgtAlt = altitude;
        InsertWayPoint(r, slot + k);
    }
}

// ---------------------------------------------------------------------------
// The alternate section

void CRouteManager::RemoveAlternate()
{
    // Both ids are fetched before the deletions below, which move the slots. With no such waypoint
    // the id is -1.
    const int origin = GetIdOfLastType(ALTN_ORIGIN_WAYPOINT);
    const int end = GetIdOfLastType(END_OF_ALTN_RTE_WPT);
    DeleteWayPointsOfTypeAt(ALTN_ROUTE_WAYPOINT);
    DeleteWayPointsOfTypeAt(ALTERNATE_WAYPOINT);
    DeleteThisWayPoint(origin);
    DeleteThisWayPoint(end);
}

// Turns the slot found into an id that survives later edits. The slot is checked for being
// negative before it is used as an index.
int CRouteManager::GetIdOfLastType(int type)
{
    const int slot = FindLastWayPointOfType(type);
    return slot >= 0 && m_slots[slot] ? m_slots[slot]->GetUniqueId() : -1;
}

void CRouteManager::AddAltnOrigin()
{
    CWayPoint* destination = nullptr;
    for (int i = 0; i < GetNumberOfWayPoints() && !destination; ++i)
        if (m_slots[i] && (m_slots[i]->GetType() == END_WAYPOINT || m_slots[i]->GetType() == END_RWY_WAYPOINT))
            destination = m_slots[i];
    if (!destination)
        return;
    const int e = GetEndOfRouteSlot();
    ProcedureWayPointRecord r{};
    r.Slot = e + 1;
    CopyText(r.Name, destination->GetName(), sizeof r.Name);
    r.DataBaseIndex = kAltnOriginIndex;
    r.Latitude = destination->GetLatitude();
    r.Longitude = destination->GetLongitude();
    r.ConstraintKind = CSTR_AT;
    // Read before the insertion changes the plan, and applied further down to both the target and
    // the predicted altitude of the new waypoint.
    const double altitude = destination->GetAltAtWpt();
    if (InsertProcedureWayPoint(r) < 0)
        return;
    // The waypoint goes in as a procedure point and only then becomes the alternate origin.
    // RemoveAlternate and UpdateAlternateSlot recognise it by that type.
    if (CWayPoint* origin = GetWayPoint(r.Slot)) {
        origin->SetPhase(POF_RUNWAY);
        origin->SetType(ALTN_ORIGIN_WAYPOINT);
        origin->SetTgtAlt(altitude);
        origin->SetAltAtWpt(altitude);
        origin->SetAltConstraintType(CSTR_AT);
    }
}

int CRouteManager::AddAlnernateWayPoint()
{
    SetRouteChange("AddAlnernateWayPoint", false);
    if (!m_routePage)
        return -1;
    // The airport ALTERNATES chose, with the position and elevation it read.
    const FmcAlternateEntry& altn = m_routePage->Alternate.Selected;
    // One byte longer than the source and zeroed, so the text still ends properly when the
    // identifier fills its field without a terminator.
    char ident[sizeof altn.Ident + 1] = {};
    std::memcpy(ident, altn.Ident, sizeof altn.Ident);
    if (ident[0] == '\0')
        return -1;
    waypoint r = PlainRecord(ident, ALTERNATE_WAYPOINT, POF_APPROACH, altn.Latitude, altn.Longitude, kNoDataBaseIndex);
    r.TgtAlt = altn.Elevation;
    // Leaves room for the alternate origin: with the end of the route in slot 20, the origin is in
    // 21 and the alternate airport in 22.
    const int slot = GetEndOfRouteSlot() + 2;
    // Returns the slot, not the unique id that the store call gives back, or -1 when storing
    // failed.
    return StoreNewWayPoint(CreateNewWayPoint(r), slot) < 0 ? -1 : slot;
}

int CRouteManager::GetAlternateSlot()
{
    return FindLastWayPointOfType(ALTERNATE_WAYPOINT);
}

// Common end of both InsertAltRouteWayPoint overloads. Type, phase, constraint and index are set
// here whatever the record said, so the later searches by type find every point stored this way.
int CRouteManager::InsertAltRouteRecord(int slot, waypoint record)
{
    record.Type = ALTN_ROUTE_WAYPOINT;
    record.Pof = POF_CRUISE;
    record.AltCstrType = CSTR_NONE;
    record.DataBaseIndex = 130000;
    CWayPoint* wpt = CreateNewWayPoint(record);
    if (!wpt)
        return -1;
    wpt->SetSlot(slot);
    return StoreNewWayPoint(wpt, slot);
}

int CRouteManager::InsertAltRouteWayPoint(int slot, const ComputedPointRecord& point)
{
    waypoint r = PlainRecord(point.Name, ALTN_ROUTE_WAYPOINT, POF_CRUISE, point.Latitude, point.Longitude, 130000);
    CopyText(r.Airway, point.Airway, sizeof r.Airway);
    m_log.LogPrintf("CRouteManager::InsertAltRouteWayPoint->Inserting Awy Alt Wpt %s at slot %d", point.Name, slot);
    return InsertAltRouteRecord(slot, r);
}

int CRouteManager::InsertAltRouteWayPoint(int slot, int databaseIndex)
{
    SetRouteChange("InsertWayPoint", true);
    WayPointRecord point{};
    if (!GetDataBasePoint(databaseIndex, point)) {
        LogWayPointIndex();
        return -1;
    }
    waypoint r = PlainRecord(point.ident, ALTN_ROUTE_WAYPOINT, POF_CRUISE, point.latitude, point.longitude, 130000);
    m_log.LogPrintf("CRouteManager::InsertAltRouteWayPoint->Inserting Alt Wpt %s at slot %d", r.Name, slot);
    return InsertAltRouteRecord(slot, r);
}

// Handles one slot of the alternate section. Its legs run from the slot before, so slot 0 is
// refused, as is a slot with an empty neighbour before it.
void CRouteManager::UpdateAlternateSlot(int slot)
{
    if (slot < 1 || slot >= kMaxSlots || !m_slots[slot] || !m_slots[slot - 1])
        return;
    waypoint current{};
    waypoint previous{};
    if (!GetWayPointData(slot, current) || !GetWayPointData(slot - 1, previous))
        return;
    CWayPoint* wpt = m_slots[slot];
    wpt->SetSlot(slot);
    AlternatePlanState& a = m_alternate;
    switch (wpt->GetType()) {
    case ALTERNATE_WAYPOINT:
    case ALTN_ROUTE_WAYPOINT: {
        double distance = 0.0;
        double course = 0.0;
        // The running total goes in along with the two ends of the leg. It is the sum that the
        // alternate origin latches below.
        ComputeLeg(a.Total, current, previous, false, distance, course);
        wpt->SetLegDistance(distance);
        wpt->SetCourse(course);
        break;
    }
    case ALTN_ORIGIN_WAYPOINT:
        // Latches the total in three units, then starts a new sum. A total of 100000 gives 100000
        // m, 100 km and about 54 NM; without the reset the next sum would include this one.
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

bool CRouteManager::TakeAlternateFuelRequest(double& metres)
{
    if (!m_alternate.FuelRequest)
        return false;
    m_alternate.FuelRequest = false;
    metres = m_alternate.Metres;
    return true;
}

void CRouteManager::SetAlternateFuelResult(double kilograms, int hhmm)
{
    m_alternate.FuelTonnes = kilograms / 1000.0;
    // Splits hours and minutes written as one number: 145 is 1 hour 45 minutes, so 3600 + 2700 =
    // 6300 seconds.
    m_alternate.TimeSeconds = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
}

// ---------------------------------------------------------------------------
// ENABLE ALTN

int CRouteManager::AlnernateTempAltn(bool airport, int id, int slot)
{
    CWayPoint* source = AcquireWayPoint(id);
    if (!source)
        return slot;
    SetRouteChange("AlnernateTempAltn", false);
    const waypoint r = PlainRecord(source->GetName(), airport ? TEMP_DEST_WAYPOINT : TEMPORAY_WAYPOINT, POF_APPROACH,
                                   source->GetLatitude(), source->GetLongitude(), kNoDataBaseIndex);
    const int newId = StoreNewWayPoint(CreateNewWayPoint(r), slot);
    if (airport && newId >= 0)
        m_alternate.TempAirportId = newId;
    return slot;
}

void CRouteManager::BuildTemporaryAlternate(int revisedSlot)
{
    AlternatePlanState& a = m_alternate;
    a.RevisedSlot = revisedSlot;
    int ids[AlternatePlanState::kMaxIds];
    int n = 0;
    // Position of the alternate airport in the id list, not a slot; -1 matches no entry, so then
    // no copy is treated as the airport.
    int airportEntry = -1;
    // The list holds 50 ids; a longer alternate section is cut, never overrun.
    for (int i = 0; i < GetNumberOfWayPoints() && n < AlternatePlanState::kMaxIds; ++i) {
        CWayPoint* w = m_slots[i];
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
    // Copies go in one behind the other after the revised waypoint. Revising slot 4 with an
    // origin, two route points and an airport fills slots 5 to 8, and the discontinuity goes into
    // slot 9.
    int slot = revisedSlot + 1;
    for (int k = 0; k < n; ++k, ++slot) {
        AlnernateTempAltn(k == airportEntry, ids[k], slot);
        if (k == airportEntry)
            a.TempAirportSlot = slot;
    }
    a.DiscontinuityId = InsertDiscontinuity(slot, true);
}

void CRouteManager::EraseTemporaryAlternate()
{
    // Everything ENABLE ALTN put in: the copies, the alternate airport's copy
    // and the discontinuity behind them.
    DeleteAllOfType(TEMPORAY_WAYPOINT);
    // The type is checked as well as the id, so the airport is deleted only while it is still a
    // temporary copy.
    CWayPoint* copy = AcquireWayPoint(m_alternate.TempAirportId);
    if (copy && copy->GetType() == TEMP_DEST_WAYPOINT)
        DeleteThisWayPoint(m_alternate.TempAirportId);
    DeleteThisWayPoint(m_alternate.DiscontinuityId);
    m_alternate.TempAirportId = -1;
    m_alternate.TempAirportSlot = -1;
    m_alternate.DiscontinuityId = -1;
    m_alternate.RevisedSlot = -1;
    ScanTemporaryWaypoints();
}

void CRouteManager::InsertTemporaryAlternateRoute()
{
    InsertTemporaryWaypoints(TEMP_ALTN_WAYPOINT, ALTN_ROUTE_WAYPOINT);
    const int airportSlot = GetWayPointSlot(m_alternate.TempAirportId);
    // The cut starts right behind the temporary airport. When its id is not in the plan, the value
    // is -1 and the cut and the removals are skipped.
    const int a = airportSlot >= 0 ? airportSlot + 1 : -1;
    int b = GetEndOfRouteSlot();
    if (a >= 0 && b >= 0) {
        if (b < a) {
            b = GetEndOfRouteSlot();
            if (b == 0)
                b = a + 1;
        }
        CutBetween(b, a);
        RemoveEtp();
        // Comes after the copies have been inserted, since the alternate section they were made
        // from is no longer needed.
        RemoveAlternate();
    }
}

void CRouteManager::ActivateTemporaryAlternate()
{
    CWayPoint* airport = AcquireWayPoint(m_alternate.TempAirportId);
    if (!airport || !m_routePage)
        return;
    FmcSharedData& shared = *m_routePage;
    // The airport ALTERNATES chose, as the alternate section was built from it.
    const FmcAlternateEntry& altn = shared.Alternate.Selected;
    AirportRecord record{};
    const double elevation = m_airports.GetAirport(altn.AirportIndex, record) ? record.elevation : 0.0;
    // A local copy of the name, because the waypoint it comes from is changed by the calls below.
    char name[12];
    CopyText(name, airport->GetName(), sizeof name);
    SetDestinationRecord(name, altn.AirportIndex, elevation);
    SetAirportRecord(true, name, airport->GetLatitude(), airport->GetLongitude(), elevation);
    // UpdateDestinationWayPoint takes its name, position and elevation from m_newDestination, so
    // the alternate's values must be there before it is called.
    CopyText(m_newDestination.Ident, name, sizeof m_newDestination.Ident);
    m_newDestination.Latitude = airport->GetLatitude();
    m_newDestination.Longitude = airport->GetLongitude();
    m_newDestination.Elevation = elevation;
    // Runs first because UpdateDestinationWayPoint looks for a waypoint of the destination type
    // before it thinks of adding one.
    InsertTemporaryWaypoints(TEMP_DEST_WAYPOINT, END_WAYPOINT);
    UpdateDestinationWayPoint(GetWayPointSlot(m_alternate.TempAirportId));
    MoveEndOfRouteToDestination();
    DeleteWayPointsOfTypeAt(END_RWY_WAYPOINT);
    // Updates the waypoints only when the destination, the end of the route and the runway are
    // settled, and refreshes TO and FROM after that.
    UpdateAllWayPoints();
    RefreshToFrom();
    shared.FuelPredictionRequest = true;
    shared.NewDestinationFlag = true;
    // The copy is the destination now: nothing of ENABLE ALTN is left to erase.
    m_alternate.TempAirportId = -1;
    m_alternate.TempAirportSlot = -1;
    m_alternate.DiscontinuityId = -1;
}
