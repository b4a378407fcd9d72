// Route manager: flight-plan editing.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"

namespace {
// In metres per second: 235 x 0.514444. It is the target speed InsertStarWayPoint puts in the
// record before the procedure's own speed is applied.
constexpr double kStarSpeed = 120.894723845584; // 235 kt

// Common base for the records built here. The -1 means no database entry; FromProcedure and
// FromComputedPoint replace it with their own index.
waypoint Placeholder(const char* name, int type, int pof, double latitude, double longitude)
{
    waypoint r{};
    CopyText(r.Name, name, sizeof r.Name);
    r.Type = type;
    r.Pof = pof;
    r.AltCstrType = CSTR_NONE;
    r.DataBaseIndex = -1;
    r.Latitude = latitude;
    r.Longitude = longitude;
    return r;
}

// The record of a SID or STAR waypoint, with the procedure's constraint kind and database entry.
waypoint FromProcedure(const ProcedureWayPointRecord& record, int type, int pof)
{
    waypoint r = Placeholder(record.Name, type, pof, record.Latitude, record.Longitude);
    r.AltCstrType = record.ConstraintKind;
    r.DataBaseIndex = record.DataBaseIndex;
    return r;
}

// The record of a point computed on the route (no database entry), with its airway.
waypoint FromComputedPoint(const ComputedPointRecord& record, int type, int pof, int constraintKind)
{
    waypoint r = Placeholder(record.Name, type, pof, record.Latitude, record.Longitude);
    CopyText(r.Airway, record.Airway, 10);
    r.AltCstrType = constraintKind;
    // Overrides the -1 from Placeholder, so a computed point can be told from one with no index at
    // all.
    r.DataBaseIndex = kOwnPositionIndex;
    return r;
}

// An origin or destination airport entered as the end point of a procedure.
ProcedureWayPointRecord AirportProcedureRecord(const AirportRecord& airport, int slot)
{
    // Speed, altitude and constraint kind keep their defaults, as an airport record supplies none
    // of them; AddDestinationWayPoint sets the elevation on the stored waypoint afterwards.
    ProcedureWayPointRecord r{};
    r.Slot = slot;
    CopyText(r.Name, airport.ident, sizeof r.Name);
    r.DataBaseIndex = 99998;
    r.Latitude = airport.latitude;
    r.Longitude = airport.longitude;
    return r;
}
} // namespace

void CRouteManager::LogWayPointIndex()
{
    char text[64];
    FormatText(text, sizeof text, "WaypointIndex now at %d", m_count);
    m_log.WriteLogLine(text);
}

// True means the plan is full and the caller must give up with -1. The insertion methods ask
// before creating their object, so a refusal leaves nothing to free.
bool CRouteManager::RefuseWhenFull(const char* operation)
{
    if (!IsPlanFull())
        return false;
    // Opening a slot in a full plan would push the waypoint of slot 248 out:
    // the insertion is refused instead.
    ReportError(operation, "Flight plan full: insertion refused", GetNumberOfWayPoints());
    m_log.LogPrintf("%s->Flight plan full (%d waypoints): insertion refused", operation, GetNumberOfWayPoints());
    return true;
}

// Opens the slot and stores the new object; -1 (object freed) when no slot
// can be opened.
int CRouteManager::StoreNewWayPoint(CWayPoint* wpt, int slot)
{
    // Lets callers pass the result of a create call unchecked, as long as they don't use the
    // pointer themselves first.
    if (!wpt)
        return -1;
    // A slot equal to m_count appends, a larger one would leave a gap: with 5 waypoints, slot 5 is
    // accepted and 6 refused. ShiftSlotsUp stands last because it moves the slots, which may
    // happen only once the range tests have passed.
    if (slot < 0 || slot >= kMaxSlots || slot > m_count || !ShiftSlotsUp(slot)) {
        ReportError("CRouteManager::StoreNewWayPoint", "No slot for the new waypoint", slot);
        // This method owns the object from the moment it is called, so after a -1 the caller's
        // pointer is dangling.
        delete wpt;
        return -1;
    }
    PutSlot(slot, wpt);
    IncrementCount();
    LogWayPointIndex();
    return wpt->GetUniqueId();
}

// On success the result is the new waypoint's unique id when returnId is set, otherwise the number
// of waypoints; on failure it is -1 in both cases.
int CRouteManager::InsertDiscontinuity(int slot, bool returnId)
{
    if (RefuseWhenFull("CRouteManager::InsertDiscontinuity"))
        return -1;
    CWayPoint* wpt = CreateNewWayPoint(Placeholder("---", DISC_WAYPOINT, 0, 88.0, 0.0));
    const int id = StoreNewWayPoint(wpt, slot);
    if (id < 0)
        return -1;
    return returnId ? id : GetNumberOfWayPoints();
}

int CRouteManager::InsertEndOfRoute(int slot)
{
    if (RefuseWhenFull("CRouteManager::InsertEndOfRoute"))
        return -1;
    // The end marker takes the destination airport's position, so that position should be set
    // before this is called.
    CWayPoint* wpt = CreateNewWayPoint(
        Placeholder("---", END_OF_ROUTE_WAYPOINT, 0, m_destAirport.Latitude, m_destAirport.Longitude));
    return StoreNewWayPoint(wpt, slot) < 0 ? -1 : GetNumberOfWayPoints();
}

// When the index is unknown, found is false and the record returned is blank, so callers must test
// found before using it.
waypoint CRouteManager::DataBaseRecord(int databaseIndex, bool& found)
{
    waypoint r{};
    WayPointRecord point{};
    found = m_wptManager.GetDataBasePoint(databaseIndex, point);
    if (!found)
        return r;
    // Indexes from kFixBase upwards take their label from name, those below it from ident.
    CopyText(r.Name, databaseIndex >= WayPointManager::kFixBase ? point.name : point.ident, sizeof r.Name);
    r.Type = STANDARD_WAYPOINT;
    r.Pof = POF_NONE;
    r.AltCstrType = 0;
    r.DataBaseIndex = databaseIndex;
    r.Latitude = point.latitude;
    r.Longitude = point.longitude;
    return r;
}

// Inserts a database point and separates it from what follows with a discontinuity. An unknown
// index changes nothing and returns the current count, not -1; only a refused or failed insertion
// gives -1.
int CRouteManager::InsertWayPoint(int slot, int databaseIndex)
{
    bool found = false;
    const waypoint record = DataBaseRecord(databaseIndex, found);
    if (!found) {
        LogWayPointIndex();
        return m_count;
    }
    // A discontinuity is wanted only from slot 2 on, and not when the waypoint before is itself
    // one or has a type from MAPP_WAYPOINT to MAPP_FIX_WAYPOINT. That range test relies on the
    // order of the type values. When one is wanted, two free places are needed: with kMaxWayPoints
    // - 1 waypoints the sum is one over the limit and the insertion is refused.
    bool wantDisc = false;
    waypoint before{};
    if (slot >= 2 && GetWayPointData(slot - 1, before))
        wantDisc =
            !(before.Type == DISC_WAYPOINT || (before.Type >= MAPP_WAYPOINT && before.Type <= MAPP_FIX_WAYPOINT));
    // A discontinuity needs a second free slot: refuse the whole insertion
    // rather than leave the plan half edited.
    if (RefuseWhenFull("CRouteManager::InsertWayPoint") || (wantDisc && GetNumberOfWayPoints() + 2 > kMaxWayPoints)) {
        if (wantDisc)
            ReportError("CRouteManager::InsertWayPoint", "Flight plan full: insertion refused", m_count);
        return -1;
    }
    const int result = InsertWayPoint(record, slot);
    if (wantDisc && result >= 0) {
        waypoint next{};
        // The former occupant of the slot now stands at slot + 1. If it is already a
        // discontinuity, a second one would be redundant.
        if (!(GetWayPointData(slot + 1, next) && next.Type == DISC_WAYPOINT))
            InsertDiscontinuity(slot + 1, false);
    }
    return result < 0 ? -1 : GetNumberOfWayPoints();
}

// Stores a ready-made record and returns the number of waypoints, not an id. The route change is
// signalled before the capacity test, so it is raised even when the insertion is refused.
int CRouteManager::InsertWayPoint(const waypoint& record, int slot)
{
    SetRouteChange("InsertWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertWayPoint"))
        return -1;
    CWayPoint* wpt = CreateWayPointAt(record, slot);
    return StoreNewWayPoint(wpt, slot) < 0 ? -1 : GetNumberOfWayPoints();
}

// Unlike InsertWayPoint, this returns the new waypoint's unique id, and it adds a discontinuity
// only when the new point lands directly before the destination.
int CRouteManager::InsertThisWayPoint(const waypoint& record, int slot)
{
    SetRouteChange("InsertThisWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertThisWayPoint"))
        return -1;
    CWayPoint* wpt = CreateWayPointAt(record, slot);
    const int id = StoreNewWayPoint(wpt, slot);
    if (id < 0)
        return -1;
    waypoint next{};
    // If the new point took the last free place, InsertDiscontinuity refuses and reports it; the
    // waypoint stays and its id is still returned.
    if (slot >= 1 && GetWayPointData(slot + 1, next) && next.Type == END_WAYPOINT)
        InsertDiscontinuity(slot + 1, false);
    return id;
}

int CRouteManager::InsertWayPointOfType(int slot, int databaseIndex, int type)
{
    const int result = InsertWayPoint(slot, databaseIndex);
    // The insertion creates the point as STANDARD_WAYPOINT, so the requested type is set
    // afterwards on the object found through its database index.
    const int id = GetIdOfDataBaseIndex(databaseIndex);
    if (id >= 0)
        if (CWayPoint* wpt = AcquireWayPoint(id))
            wpt->SetType(type);
    return result;
}

// Needs a non-null object and is called before the waypoint is stored. A speed of 10 or less, or
// an altitude of zero or less, counts as not given and leaves that target alone. Departure points
// pass altitudeAtWpt as true, arrival points as false.
void CRouteManager::ApplyProcedureTargets(CWayPoint* wpt, const ProcedureWayPointRecord& record, bool altitudeAtWpt)
{
    if (record.Speed > 10.0) {
        // The record holds a calibrated speed, and its true airspeed depends on the altitude, so
        // the two are converted together.
        wpt->SetTgtVtas(m_atmosphere.CasToTas(record.Speed, record.Altitude));
        wpt->SetProcedureSpeed();
    }
    if (record.Altitude > 0.0) {
        wpt->SetTgtAlt(record.Altitude);
        wpt->SetPredAlt(record.Altitude);
        if (altitudeAtWpt)
            wpt->SetAltAtWpt(record.Altitude);
    }
}

int CRouteManager::InsertProcedureWayPoint(const ProcedureWayPointRecord& record)
{
    SetRouteChange("UpdateEndWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertProcedureWayPoint"))
        return -1;
    // Slot 0, the origin, becomes part of the route at once. Points further on stay temporary
    // until InsertTemporarySid or InsertTemporaryFlightPlan converts them, or an erase removes
    // them.
    waypoint r = FromProcedure(record, record.Slot == 0 ? SID_WAYPOINT : TEMP_SID_WAYPOINT, 0);
    // Tested here because ApplyProcedureTargets uses the object before StoreNewWayPoint could
    // catch a null.
    CWayPoint* wpt = CreateNewWayPoint(r);
    if (!wpt)
        return -1;
    ApplyProcedureTargets(wpt, record, true);
    return StoreNewWayPoint(wpt, record.Slot);
}

int CRouteManager::InsertStarWayPoint(const ProcedureWayPointRecord& record)
{
    SetRouteChange("InsertStarWayPoint", true);
    SetRouteChange("InsertWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertStarWayPoint"))
        return -1;
    // Only slot 1 gets the final type directly; a point in another slot stays temporary until
    // InsertTemporaryStar or InsertTemporaryFlightPlan. AddDestinationWayPoint overrides either
    // type with END_WAYPOINT.
    waypoint r = FromProcedure(record, record.Slot == 1 ? STAR_WAYPOINT : TEMP_STAR_WAYPOINT, POF_APPROACH);
    r.TgtIASSpd = kStarSpeed;
    CWayPoint* wpt = CreateWayPointAt(r, record.Slot);
    if (!wpt)
        return -1;
    ApplyProcedureTargets(wpt, record, false);
    return StoreNewWayPoint(wpt, record.Slot);
}

// Reads no database: name, airway and position come from the record. The point is temporary until
// InsertTemporaryFlightPlan turns it into a standard waypoint. Returns the number of waypoints.
int CRouteManager::InsertDataBaseWayPoint(int slot, const ComputedPointRecord& record)
{
    if (RefuseWhenFull("CRouteManager::InsertDataBaseWayPoint"))
        return -1;
    waypoint r = FromComputedPoint(record, TEMPORAY_WAYPOINT, POF_CRUISE, CSTR_NONE);
    r.TgtAlt = 1.0;
    r.TgtIASSpd = 1.0;
    CWayPoint* wpt = CreateWayPointAt(r, slot);
    if (!wpt)
        return -1;
    wpt->SetSlot(slot);
    return StoreNewWayPoint(wpt, slot) < 0 ? -1 : GetNumberOfWayPoints();
}

// Puts the point in the route directly, with the record's speed and altitude as targets, and
// returns its unique id.
int CRouteManager::InsertComputedWayPoint(int slot, const ComputedPointRecord& record)
{
    SetRouteChange("InsertComputedWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertComputedWayPoint"))
        return -1;
    waypoint r = FromComputedPoint(record, COMPUTED_WAYPOINT, POF_NONE, 0);
    r.TgtIASSpd = record.Speed;
    r.TgtAlt = record.Altitude;
    CWayPoint* wpt = CreateWayPointAt(r, slot);
    if (!wpt)
        return -1;
    wpt->SetSlot(slot);
    const int id = StoreNewWayPoint(wpt, slot);
    // Raised only once the point is stored; a failed store leaves just the signal given at the
    // top.
    if (id >= 0)
        SetRouteChangeIn("InsertComputedWayPoint", 100);
    return id;
}

// A dummy waypoint is stored first and then filled from the saved line, so the slot and the id
// exist before the text is read.
int CRouteManager::InsertRestoredWayPoint(int slot, const char* line)
{
    SetRouteChange("InsertRestoredWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertRestoredWayPoint"))
        return -1;
    CWayPoint* wpt = CreateNewWayPoint(Placeholder("DUMMY", STANDARD_WAYPOINT, 2, 88.0, 1.0));
    const int id = StoreNewWayPoint(wpt, slot);
    // The id test must come first: after a failed store the object has been freed, and reading
    // into it would touch released memory.
    if (id >= 0 && !wpt->ReadWayPointLine(line)) {
        // A refused line leaves no placeholder behind.
        SetErrorText(*wpt);
        // Deletion goes by id, and the error text is set before it because it needs the object.
        DeleteThisWayPoint(id);
        return -1;
    }
    return id;
}

// Creates a separate object for the slot, leaving the source as it is, and returns the id after
// storing. A null source gives -1.
int CRouteManager::CopyWayPoint(const CWayPoint* source, int slot)
{
    SetRouteChange("CopyWayPoint", true);
    if (!source || RefuseWhenFull("CRouteManager::CopyWayPoint"))
        return -1;
    const waypoint& s = source->Record();
    waypoint r{};
    // Copies the whole field, since a name may fill it without a terminating zero.
    std::memcpy(r.Name, s.Name, sizeof r.Name);
    r.Type = s.Type;
    r.Pof = s.Pof;
    r.AltCstrType = s.AltCstrType;
    r.DataBaseIndex = s.DataBaseIndex;
    // The position comes from the source's OrigLatitude and OrigLongitude, which are held apart
    // from its Latitude and Longitude.
    r.Latitude = s.OrigLatitude;
    r.Longitude = s.OrigLongitude;
    r.TgtAlt = s.TgtAlt;
    r.TgtIASSpd = s.TgtIASSpd;
    CWayPoint* wpt = CreateNewWayPoint(r);
    if (!wpt)
        return -1;
    wpt->CopyFrom(source);
    // Phase, type and target altitude are set after CopyFrom, so the source's values are the last
    // ones written.
    wpt->SetPhase(static_cast<waypoint_pof>(s.Pof));
    wpt->SetType(s.Type);
    wpt->SetTgtAlt(s.TgtAlt, static_cast<waypoint_pof>(s.Pof));
    return StoreNewWayPoint(wpt, slot);
}

// Puts the present position in slot 0. The slot is replaced and not opened, which is why there is
// no test for a full plan.
int CRouteManager::InsertFromWayPoint()
{
    SetRouteChange("InsertFromWayPoint", true);
    CWayPoint* wpt = CreateNewWayPoint(Placeholder("PPOS", STANDARD_WAYPOINT, 2, 88.0, 1.0));
    if (!wpt)
        return -1;
    wpt->CopyFrom(&m_presentPosition);
    ReplaceSlot(0, wpt);
    LogWayPointIndex();
    return wpt->GetUniqueId();
}

// Ends the temporary departure with a discontinuity, unless nothing follows it or one is already
// there. With temporary points in slots 1 to 3 of a six-waypoint plan, the discontinuity goes into
// slot 4.
void CRouteManager::CloseTemporarySid()
{
    int last = -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == TEMP_SID_WAYPOINT)
            last = i;
    if (last < 0 || last + 1 >= n || !m_slots[last + 1] || m_slots[last + 1]->GetType() == DISC_WAYPOINT)
        return;
    InsertDiscontinuity(last + 1, false);
}

// ---------------------------------------------------------------------------
// Deletion

void CRouteManager::DeleteWayPoint(int slot)
{
    SetRouteChange("DeleteWayPoint", true);
    // CutBetween takes the end first and excludes it: deleting slot 4 is CutBetween(5, 4).
    CutBetween(slot + 1, slot);
}

// Finds the slot by id, since slots shift with each edit. A negative or unknown id returns before
// any route change is signalled.
void CRouteManager::DeleteThisWayPoint(int uniqueId)
{
    if (uniqueId < 0)
        return;
    int found = -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == uniqueId)
            found = i;
    if (found < 0)
        return;
    m_log.LogPrintf("CRouteManager::DeleteThisWayPoint->Deleting waypoint with Unique Id %d ", uniqueId);
    SetRouteChange("DeleteThisWayPoint", true);
    CutBetween(found + 1, found);
}

// Removes the slots from start up to but not including end. A range that is reversed or reaches
// past m_count is ignored without a report; an empty one deletes nothing but still signals a
// change and updates the waypoints.
void CRouteManager::CutBetween(int end, int start)
{
    if (end < 0 || end >= kMaxSlots + 1 || start < 0 || start >= kMaxSlots || start > m_count || end < start ||
        end > m_count)
        return;
    // A range that ends at the last waypoint is cut whole, like any other.
    if (m_slots[start] && start < end && m_slots[start]->GetType() == ETP_WAYPOINT && m_routePage)
        m_routePage->EtpRemovedByCut = true;
    SetRouteChange("CutBetween", true);
    if (end > start) {
        for (int i = start; i < end; ++i) {
            DeleteSlot(i);
            m_slots[i] = nullptr;
        }
        // With start 4 and end 6, slots 4 and 5 are emptied and RemoveSlots is given 6 and 2 to
        // close the gap. When end equals kMaxSlots nothing stands behind the gap, so lowering the
        // count is enough.
        if (end < kMaxSlots) {
            RemoveSlots(end, end - start);
        } else {
            m_count -= end - start;
            RefreshToFrom();
        }
    }
    UpdateAllWayPoints();
}

// Two waypoints are the same fix when both have a permanent fix type, their names match apart from
// spaces and they lie close together. Temporary types don't qualify, so a procedure can be joined
// only after its points have been converted.
bool CRouteManager::IsSameFix(CWayPoint* first, CWayPoint* second)
{
    if (!first || !second)
        return false;
    const auto isFix = [](int type) {
        return type == SID_WAYPOINT || type == STAR_WAYPOINT || type == STANDARD_WAYPOINT;
    };
    if (!isFix(first->GetType()) || !isFix(second->GetType()))
        return false;
    if (!CompareIgnoringSpaces(first->GetName(), second->GetName()))
        return false;
    // The procedure files and the navigation data place a fix a little apart.
    constexpr double kSameFix = 0.02;
    // Latitude and longitude are tested separately, in degrees: 47.100 and 47.115 match, 47.100
    // and 47.125 don't.
    return std::fabs(first->GetLatitude() - second->GetLatitude()) <= kSameFix &&
           std::fabs(first->GetLongitude() - second->GetLongitude()) <= kSameFix;
}

// Walks back from the slot to the last real fix and, if it is the same fix, removes the
// discontinuity between them and one of the two. Example: a fix in slot 4, a TOD_WAYPOINT in 5, a
// discontinuity in 6 and the fix again in 7. The walk stops at 4, slot 6 is cut, and the repeated
// fix is then looked for in slot 6.
bool CRouteManager::JoinAcrossDiscontinuity(int slot)
{
    if (slot < 2 || slot >= m_count || !m_slots[slot])
        return false;
    // The points the predictions place (and place again after every change)
    // may stand between the route's last fix and the procedure, and so may
    // one discontinuity, when the pilot had not yet closed the plan up to
    // the destination.
    const auto predicted = [](int type) {
        return type == TOD_WAYPOINT || type == TOC_WAYPOINT || type == STEP_CLIMB_WAYPOINT ||
               type == STEP_DESCENT_WAYPOINT || type == DECCEL_WAYPOINT || type == TEMP_DECCEL_WAYPOINT ||
               type == DES_DECCEL_WAYPOINT || type == CLB_ACCELL_WAYPOINT || type == SPEED_LIMIT_WAYPOINT ||
               type == ILS_DECEL_WAYPOINT;
    };
    int before = slot - 1;
    int discontinuity = -1;
    for (; before > 0 && m_slots[before]; --before) {
        const int type = m_slots[before]->GetType();
        // Only one discontinuity is passed over. A second one fails the predicted test and ends
        // the walk, and IsSameFix then rejects it.
        if (type == DISC_WAYPOINT && discontinuity < 0)
            discontinuity = before;
        else if (!predicted(type))
            break;
    }
    // Slot 0 holds the origin and is not joined, so reaching it means there is no match.
    if (before < 1 || !IsSameFix(m_slots[before], m_slots[slot]))
        return false;
    if (discontinuity >= 0) {
        CutBetween(discontinuity + 1, discontinuity);
        // The cut moved the procedure's point down by one; before lies ahead of the cut and keeps
        // its number.
        --slot;
    }
    const int gone = RepeatedFixToDelete(before, slot);
    CutBetween(gone + 1, gone);
    return true;
}

// Both slots must be occupied. The first goes only when it is a standard waypoint and the second
// is not; in the other cases the second goes, so of two procedure points the earlier stays.
int CRouteManager::RepeatedFixToDelete(int first, int second) const
{
    // The procedure's point stays: it carries the procedure's constraints.
    const bool keepSecond =
        m_slots[first]->GetType() == STANDARD_WAYPOINT && m_slots[second]->GetType() != STANDARD_WAYPOINT;
    return keepSecond ? first : second;
}

// The simple case of JoinAcrossDiscontinuity: only the waypoint directly before the slot is
// compared. True means one of the two was deleted, so slot numbers held by the caller may be out
// of date.
bool CRouteManager::JoinRepeatedWaypoint(int slot)
{
    if (slot < 2 || slot >= m_count || !m_slots[slot - 1] || !m_slots[slot])
        return false;
    if (!IsSameFix(m_slots[slot - 1], m_slots[slot]))
        return false;
    const int gone = RepeatedFixToDelete(slot - 1, slot);
    CutBetween(gone + 1, gone);
    return true;
}

// Makes a single cut from the first to the last waypoint of the type, whatever types stand between
// them. DeleteAllOfType removes only the matching ones.
void CRouteManager::DeleteWayPointsOfType(int type)
{
    int first = -1;
    int last = -1;
    waypoint r{};
    for (int i = 0; i < kMaxSlots && GetWayPointData(i, r); ++i) {
        if (r.Type == type) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return;
    CutBetween(last + 1, first);
    UpdateAllWayPoints();
}

void CRouteManager::DeleteAllOfType(int type)
{
    // Runs from the end down, because each cut shifts the waypoints behind it; those still to be
    // visited keep their slots.
    for (int i = GetNumberOfWayPoints() - 1; i >= 0; --i)
        if (m_slots[i] && m_slots[i]->GetType() == type)
            CutBetween(i + 1, i);
}

void CRouteManager::ClearFlightPlan()
{
    DeleteAllWayPoints();
    ClearSlots();
    m_originEntered = false;
    if (m_routePage) {
        // The page's table refers to waypoints by id. Those ids are now gone, and -1 matches no
        // waypoint.
        for (auto& record : m_routePage->RoutePageTable)
            record.UniqueId = -1;
        m_routePage->ReportCount = 0;
    }
}

// ---------------------------------------------------------------------------
// Temporary flight plan

void CRouteManager::InsertTemporaryWaypoints(int fromType, int toType)
{
    // Converts the waypoints where they stand by changing their type; none is added, moved or
    // removed.
    SetRouteChange("InsertTemporaryWaypoints", true);
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        waypoint r{};
        if (!GetWayPointData(i, r) || r.Type != fromType)
            continue;
        // One byte longer than the field, so a name that fills it completely still gets a
        // terminating zero for the text below.
        char name[sizeof r.Name + 1];
        std::memcpy(name, r.Name, sizeof r.Name);
        name[sizeof r.Name] = '\0';
        char text[120];
        // A temporary waypoint recorded in slot 0 or below is not converted, only written to the
        // debug text.
        if (r.Slot > 0) {
            if (CWayPoint* wpt = AcquireWayPoint(r.UniqueId))
                wpt->SetType(toType);
            FormatText(text, sizeof text, "Inserting Temp Waypoint %s in slot %d", name, i);
        } else {
            FormatText(text, sizeof text, "CRouteManager::InsertTemporaryWaypoints invalid slot of %d for %s ", r.Slot,
                       name);
        }
        WriteDebugText(text);
    }
    LogWayPointIndex();
}

void CRouteManager::InsertTemporaryFlightPlan()
{
    // Each call handles one temporary type. The refresh and the scan come after the last, so they
    // see the finished plan and not a half-converted one.
    InsertTemporaryWaypoints(TEMP_SID_WAYPOINT, SID_WAYPOINT);
    InsertTemporaryWaypoints(TEMPORAY_WAYPOINT, STANDARD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_STAR_WAYPOINT, STAR_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, HOLD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_DECCEL_WAYPOINT, DECCEL_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_PPOS_WAYPOINT, STANDARD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_ALTN_WAYPOINT, ALTN_ROUTE_WAYPOINT);
    RefreshToFrom();
    ScanTemporaryWaypoints();
}

void CRouteManager::InsertTemporarySid()
{
    InsertTemporaryWaypoints(TEMP_SID_WAYPOINT, SID_WAYPOINT);
    RefreshToFrom();
    ScanTemporaryWaypoints();
}

void CRouteManager::InsertTemporaryStar()
{
    InsertTemporaryWaypoints(TEMP_STAR_WAYPOINT, STAR_WAYPOINT);
    // Holds become DATABASE_HOLD_WYPT here, whereas InsertTemporaryFlightPlan turns the same
    // temporary type into HOLD_WAYPOINT.
    InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT);
    RefreshToFrom();
    ScanTemporaryWaypoints();
}

void CRouteManager::EraseTemporaryFlightPlan()
{
    // ENABLE ALTN's airport copy and discontinuity go with the rest.
    if (CWayPoint* altn = AcquireWayPoint(m_alternate.TempAirportId); altn && altn->GetType() == TEMP_DEST_WAYPOINT)
        EraseTemporaryAlternate();
    for (int type : {TEMP_STAR_WAYPOINT, TEMPORAY_WAYPOINT, TEMP_SID_WAYPOINT, TEMP_DECCEL_WAYPOINT, TEMP_HOLD_WAYPOINT,
                     TEMP_PPOS_WAYPOINT, TEMP_ALTN_WAYPOINT})
        DeleteWayPointsOfType(type);
    ScanTemporaryWaypoints();
}

void CRouteManager::DeleteTemporarySid()
{
    DeleteWayPointsOfType(TEMP_SID_WAYPOINT);
}

void CRouteManager::DeleteTemporaryStar()
{
    DeleteWayPointsOfType(TEMP_STAR_WAYPOINT);
}

// ---------------------------------------------------------------------------
// Origin, destination and runways

void CRouteManager::AddOriginWayPoint(const char* ident)
{
    // The route change is signalled even if the ident then proves null or unknown; in that case
    // the plan and the origin flag stay as they were.
    SetRouteChange("AddOriginWayPoint", true);
    AirportRecord airport{};
    if (!ident || !m_airports.GetAirportByIdent(ident, airport))
        return;
    // Slot 0 makes InsertProcedureWayPoint use the final departure type, so the origin needs no
    // later conversion.
    if (InsertProcedureWayPoint(AirportProcedureRecord(airport, 0)) < 0)
        return;
    if (m_slots[0])
        m_slots[0]->SetPhase(POF_RUNWAY);
    m_originEntered = true;
    SetAirportRecord(false, airport.ident, airport.latitude, airport.longitude, airport.elevation);
}

void CRouteManager::AddDestinationWayPoint(const char* ident, int slot)
{
    // Cleared first, so a failed lookup or insertion leaves zero and not the elevation of an
    // earlier destination.
    m_destinationElevation = 0.0;
    SetRouteChange("AddDestinationWayPoint", true);
    AirportRecord airport{};
    if (!ident || !m_airports.GetAirportByIdent(ident, airport))
        return;
    if (InsertStarWayPoint(AirportProcedureRecord(airport, slot)) < 0)
        return;
    if (CWayPoint* wpt = GetWayPoint(slot)) {
        wpt->SetPhase(POF_RUNWAY);
        // Replaces the arrival type given by InsertStarWayPoint; UpdateEndWayPoint and
        // InsertThisWayPoint recognise the destination by END_WAYPOINT.
        wpt->SetType(END_WAYPOINT);
        wpt->SetAltAtWpt(airport.elevation);
        // At the airport's elevation: the constraint's altitude is that elevation, as the F-PLN shows it.
        wpt->SetTgtAlt(airport.elevation, CSTR_AT);
    }
    m_destinationElevation = airport.elevation;
    SetAirportRecord(true, airport.ident, airport.latitude, airport.longitude, airport.elevation);
}

// The runway is kept in m_startWpt, apart from the slots, and copied to slot 0 only if a departure
// or runway waypoint stands there. The parameter is a copy, so changing AuxIndex doesn't reach the
// caller.
void CRouteManager::UpdateStartWayPoint(waypoint runway)
{
    SetRouteChange("UpdateStartWayPoint", true);
    runway.AuxIndex = 0;
    if (runway.Type != RUNWAY_WAYPOINT)
        return;
    m_startWpt.SetRunway(false, runway);
    waypoint r{};
    if (GetWayPointData(0, r) && (r.Type == SID_WAYPOINT || r.Type == RUNWAY_WAYPOINT))
        m_slots[0]->SetRunway(false, runway);
}

// Returns the destination's slot even when the record is not a runway and nothing is updated.
int CRouteManager::UpdateEndWayPoint(waypoint runway)
{
    SetRouteChange("UpdateEndWayPoint", true);
    runway.AuxIndex = 0;
    const int slot = GetDestinationWaypointPlace();
    if (runway.Type != RUNWAY_WAYPOINT)
        return slot;
    m_endWpt.SetRunway(true, runway);
    // The altitude is the elevation stored by AddDestinationWayPoint, so the destination has to be
    // entered first.
    m_endWpt.SetTgtAlt(m_destinationElevation);
    waypoint r{};
    if (GetWayPointData(slot, r) && (r.Type == END_WAYPOINT || r.Type == END_RWY_WAYPOINT)) {
        m_slots[slot]->SetRunway(true, runway);
        m_slots[slot]->SetTgtAlt(m_destinationElevation, CSTR_AT);
    }
    return slot;
}

void CRouteManager::SetStartWayPoint(waypoint record)
{
    SetRouteChange("SetStartWayPoint", true);
    record.AuxIndex = 0;
    if (record.Type == FIRST_WAYPOINT)
        m_startWpt.SetWayPointData(record);
}

void CRouteManager::SetEndWayPoint(waypoint record)
{
    record.AuxIndex = 999;
    if (record.Type == END_WAYPOINT)
        m_endWpt.SetWayPointData(record);
    // The record is taken over only for END_WAYPOINT, but its target altitude is applied for any
    // type. The phase is read after that, so it is the one now in force.
    m_endWpt.SetTgtAlt(record.TgtAlt, static_cast<waypoint_pof>(m_endWpt.GetPhase()));
}

void CRouteManager::GetStartWayPointData(waypoint& out) const
{
    m_startWpt.GetWayPointData(out);
}

void CRouteManager::GetEndWayPointData(waypoint& out) const
{
    m_endWpt.GetWayPointData(out);
}

// GetOriginIdent and GetDestinationIdent share m_nameBuffer: the next call to either overwrites
// the text, so copy the first result before asking for the second. An invalid waypoint gives an
// empty string.
const char* CRouteManager::GetOriginIdent()
{
    CopyText(m_nameBuffer, m_startWpt.IsValid() ? m_startWpt.GetName() : "", sizeof m_nameBuffer);
    return m_nameBuffer;
}

const char* CRouteManager::GetDestinationIdent()
{
    CopyText(m_nameBuffer, m_endWpt.IsValid() ? m_endWpt.GetName() : "", sizeof m_nameBuffer);
    return m_nameBuffer;
}

// A result of -1 can mean an empty slot or a waypoint without a database entry, such as a
// discontinuity.
int CRouteManager::GetWayPointDataBaseIndex(int slot)
{
    waypoint r{};
    return GetWayPointData(slot, r) ? r.DataBaseIndex : -1;
}

void CRouteManager::SetCruiseAltitudes(double altitude)
{
    // Values outside the limits are pulled to the nearest one: 15000 becomes 12497.1048.
    altitude = std::clamp(altitude, 1523.6952, 12497.1048);
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        // Waypoints of other phases keep their altitudes, so climb and descent targets are not
        // overwritten.
        if (m_slots[i] && m_slots[i]->GetPhase() == POF_CRUISE) {
            m_slots[i]->SetTgtAlt(altitude, POF_CRUISE);
            m_slots[i]->SetAltAtWpt(altitude);
        }
    }
}

// Acts only during the cruise phase and only on slot 1, with the altitude taken from the route
// page as it is, without the limits of SetCruiseAltitudes.
void CRouteManager::ApplyCruiseLevel()
{
    if (!m_routePage || m_routePage->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Cruise) ||
        GetNumberOfWayPoints() < 2 || !m_slots[1])
        return;
    m_slots[1]->SetTgtAlt(m_routePage->CruiseAltitude);
}

void CRouteManager::SetWayPointOverfly(int uniqueId)
{
    if (CWayPoint* wpt = AcquireWayPoint(uniqueId))
        wpt->SetOverfly();
}
