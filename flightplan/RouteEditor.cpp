// The editing of a flight plan: insertion, deletion, the temporary plan, the origin, destination and runways.
#include "flightplan/RouteEditor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "flightplan/RouteLegs.h"
#include "flightplan/RoutePlan.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"

namespace {
constexpr double kStarSpeed = 120.894723845584; // 235 kt

// Every field not set here stays zero, and database index -1 stands until a caller such as
// FromProcedure overwrites it.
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
    r.DataBaseIndex = kOwnPositionIndex;
    return r;
}

// An origin or destination airport entered as the end point of a procedure.
ProcedureWayPointRecord AirportProcedureRecord(const AirportRecord& airport, int slot)
{
    // Speed, Altitude and ConstraintKind stay zero, so ApplyProcedureTargets later sets no target
    // on an airport.
    ProcedureWayPointRecord r{};
    r.Slot = slot;
    CopyText(r.Name, airport.ident, sizeof r.Name);
    r.DataBaseIndex = 99998;
    r.Latitude = airport.latitude;
    r.Longitude = airport.longitude;
    return r;
}
} // namespace

RouteEditor::RouteEditor(RoutePlan& plan, RouteLegs& legs) : m_plan(plan), m_legs(legs), m_log(plan.Log()) {}

// ---------------------------------------------------------------------------
// Constraint edits by slot

void RouteEditor::ClearConstraint(int slot)
{
    if (slot < 0 || slot >= RoutePlan::kMaxSlots || slot >= m_plan.Count())
        return;
    // An empty slot within the count is tolerated: nothing is cleared, but the route change is
    // still flagged.
    if (m_plan.At(slot))
        m_plan.At(slot)->ClearConstraint();
    m_plan.SetRouteChange("ClearConstraint", true);
}

// A waypoint can be tied to a hold, a separate waypoint known by its unique id. The altitude
// constraint is kept equal on both, so clearing one has to clear the other.
void RouteEditor::ClearAltConstraint(int slot)
{
    if (slot < 0 || slot >= RoutePlan::kMaxSlots || slot >= m_plan.Count() || !m_plan.At(slot))
        return;
    m_plan.At(slot)->ClearConstraint();
    if (m_plan.At(slot)->GetHoldId() > 0)
        if (CWayPoint* hold = m_plan.AcquireWayPoint(m_plan.At(slot)->GetHoldId()))
            hold->ClearConstraint();
    m_plan.SetRouteChange("ClearAltConstraint", true);
}

// Unlike the altitude edits, this one touches only the waypoint in the slot and not its hold.
void RouteEditor::ClearSpdConstraint(int slot)
{
    if (slot < 0 || slot >= RoutePlan::kMaxSlots || slot >= m_plan.Count())
        return;
    if (m_plan.At(slot))
        m_plan.At(slot)->ClearSpdConstraint();
    m_plan.SetRouteChange("ClearSpdConstraint", true);
}

void RouteEditor::SetTgtAltConstraint(int slot, double altitude, bool above, bool below)
{
    if (slot < 0 || slot >= RoutePlan::kMaxSlots || slot >= m_plan.Count() || !m_plan.At(slot))
        return;
    // When both flags are set, above wins; with neither, the constraint is an exact altitude.
    const wpt_alt_constraint kind = above ? CSTR_ABOVE : (below ? CSTR_BELOW : CSTR_AT);
    m_plan.At(slot)->SetTgtAlt(altitude, kind);
    m_plan.At(slot)->SetAltAtWpt(altitude);
    // The hold gets the same altitude and kind as its fix, otherwise the two would disagree about
    // one constraint. An id of 0 or less means there is no hold to update.
    if (m_plan.At(slot)->GetHoldId() > 0) {
        if (CWayPoint* hold = m_plan.AcquireWayPoint(m_plan.At(slot)->GetHoldId())) {
            hold->SetTgtAlt(altitude, kind);
            hold->SetAltAtWpt(altitude);
        }
    }
    m_plan.SetRouteChange("SetTgtAltConstraint", true);
}

void RouteEditor::UpdateTgtSpd(int slot, double speed)
{
    if (slot < 0 || slot >= RoutePlan::kMaxSlots || slot >= m_plan.Count() || !m_plan.At(slot))
        return;
    m_plan.At(slot)->SetSpdCstr(speed);
    m_plan.SetRouteChange("UpdateTgtSpd", true);
}

// ---------------------------------------------------------------------------
// Insertion

void RouteEditor::LogWayPointIndex()
{
    m_log.LogPrintf("WaypointIndex now at %d", m_plan.Count());
}

// True tells the caller to give up. Callers ask before they create a waypoint, so a refusal leaves
// no object to free.
bool RouteEditor::RefuseWhenFull(const char* operation)
{
    if (!m_plan.IsPlanFull())
        return false;
    // Opening a slot in a full plan would push the waypoint of slot 248 out:
    // the insertion is refused instead.
    m_plan.Errors().ReportError(operation, "Flight plan full: insertion refused", m_plan.GetNumberOfWayPoints());
    m_log.LogPrintf("%s->Flight plan full (%d waypoints): insertion refused", operation, m_plan.GetNumberOfWayPoints());
    return true;
}

// Opens the slot and stores the new object; -1 (object freed) when no slot
// can be opened.
int RouteEditor::StoreNewWayPoint(CWayPoint* wpt, int slot)
{
    // A null object, from a creation that failed, is passed through as -1 without an error report.
    if (!wpt)
        return -1;
    // A slot equal to the count is allowed and appends to the plan; anything beyond would leave a
    // gap. InsertSlot is reached only after the range tests have passed.
    if (slot < 0 || slot >= RoutePlan::kMaxSlots || slot > m_plan.Count() || !m_plan.InsertSlot(slot, wpt)) {
        m_plan.Errors().ReportError("CRouteManager::StoreNewWayPoint", "No slot for the new waypoint", slot);
        // Ownership came in with the call, so the object must be freed here when the plan does not
        // take it. After a result of -1 the caller must not touch its pointer again.
        delete wpt;
        return -1;
    }
    LogWayPointIndex();
    return wpt->GetUniqueId();
}

// The result is the new unique id when returnId is set, otherwise the number of waypoints after
// the insertion; -1 means nothing was inserted.
int RouteEditor::InsertDiscontinuity(int slot, bool returnId)
{
    if (RefuseWhenFull("CRouteManager::InsertDiscontinuity"))
        return -1;
    CWayPoint* wpt = m_plan.CreateNewWayPoint(Placeholder("---", DISC_WAYPOINT, 0, 88.0, 0.0));
    const int id = StoreNewWayPoint(wpt, slot);
    if (id < 0)
        return -1;
    return returnId ? id : m_plan.GetNumberOfWayPoints();
}

int RouteEditor::InsertEndOfRoute(int slot)
{
    if (RefuseWhenFull("CRouteManager::InsertEndOfRoute"))
        return -1;
    // The marker stands at the destination airport's position, the record that
    // AddDestinationWayPoint stores under the flag true.
    CWayPoint* wpt =
        m_plan.CreateNewWayPoint(Placeholder("---", END_OF_ROUTE_WAYPOINT, 0, m_plan.GetAirportRecord(true).Latitude,
                                             m_plan.GetAirportRecord(true).Longitude));
    return StoreNewWayPoint(wpt, slot) < 0 ? -1 : m_plan.GetNumberOfWayPoints();
}

// The caller must look at found before using the result: for an unknown index the record comes
// back all zero.
waypoint RouteEditor::DataBaseRecord(int databaseIndex, bool& found)
{
    waypoint r{};
    WayPointRecord point{};
    found = m_plan.GetWayPointManager().GetDataBasePoint(databaseIndex, point);
    if (!found)
        return r;
    // Entries from kFixBase upwards are labelled by their name, those below it by their ident.
    CopyText(r.Name, databaseIndex >= WayPointManager::kFixBase ? point.name : point.ident, sizeof r.Name);
    r.Type = STANDARD_WAYPOINT;
    r.Pof = POF_NONE;
    r.AltCstrType = 0;
    r.DataBaseIndex = databaseIndex;
    r.Latitude = point.latitude;
    r.Longitude = point.longitude;
    return r;
}

// Inserts a database point and, where the route before it was continuous, a discontinuity behind
// it. The result is the waypoint count after both steps, not an id.
int RouteEditor::InsertWayPoint(int slot, int databaseIndex)
{
    bool found = false;
    const waypoint record = DataBaseRecord(databaseIndex, found);
    if (!found) {
        LogWayPointIndex();
        // An unknown index changes nothing and yields the present count, not -1.
        return m_plan.Count();
    }
    // The decision is taken from the waypoint ahead of the slot while the plan is still unedited.
    // No discontinuity is wanted below slot 2, after an existing discontinuity, or after a type in
    // the range MAPP_WAYPOINT to MAPP_FIX_WAYPOINT.
    bool wantDisc = false;
    waypoint before{};
    if (slot >= 2 && m_plan.GetWayPointData(slot - 1, before))
        wantDisc =
            !(before.Type == DISC_WAYPOINT || (before.Type >= MAPP_WAYPOINT && before.Type <= MAPP_FIX_WAYPOINT));
    // A discontinuity needs a second free slot: refuse the whole insertion
    // rather than leave the plan half edited.
    if (RefuseWhenFull("CRouteManager::InsertWayPoint") ||
        (wantDisc && m_plan.GetNumberOfWayPoints() + 2 > RoutePlan::kMaxWayPoints)) {
        // This report is needed when exactly one place is left: RefuseWhenFull looks only at a
        // full plan, while here the count plus 2 is one over kMaxWayPoints.
        if (wantDisc)
            m_plan.Errors().ReportError("CRouteManager::InsertWayPoint", "Flight plan full: insertion refused",
                                        m_plan.Count());
        return -1;
    }
    // From here the new point holds the slot and the old occupant has moved up by one. Inserting
    // at slot 5 puts the discontinuity in slot 6 and the former slot 5 in slot 7.
    const int result = InsertWayPoint(record, slot);
    if (wantDisc && result >= 0) {
        waypoint next{};
        // A discontinuity already standing behind the new point is reused, so that two never end
        // up side by side here.
        if (!(m_plan.GetWayPointData(slot + 1, next) && next.Type == DISC_WAYPOINT))
            InsertDiscontinuity(slot + 1, false);
    }
    return result < 0 ? -1 : m_plan.GetNumberOfWayPoints();
}

int RouteEditor::InsertWayPoint(const waypoint& record, int slot)
{
    m_plan.SetRouteChange("InsertWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertWayPoint"))
        return -1;
    CWayPoint* wpt = m_plan.CreateWayPointAt(record, slot);
    return StoreNewWayPoint(wpt, slot) < 0 ? -1 : m_plan.GetNumberOfWayPoints();
}

// Works like the record form of InsertWayPoint but returns the unique id, and separates the new
// point from the destination when it lands directly in front of it.
int RouteEditor::InsertThisWayPoint(const waypoint& record, int slot)
{
    m_plan.SetRouteChange("InsertThisWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertThisWayPoint"))
        return -1;
    CWayPoint* wpt = m_plan.CreateWayPointAt(record, slot);
    const int id = StoreNewWayPoint(wpt, slot);
    if (id < 0)
        return -1;
    waypoint next{};
    // The id is returned even if the plan has no room left for this discontinuity; the waypoint
    // itself then stays.
    if (slot >= 1 && m_plan.GetWayPointData(slot + 1, next) && next.Type == END_WAYPOINT)
        InsertDiscontinuity(slot + 1, false);
    return id;
}

int RouteEditor::InsertWayPointOfType(int slot, int databaseIndex, int type)
{
    const int result = InsertWayPoint(slot, databaseIndex);
    // InsertWayPoint returns a count, so the waypoint has to be found again through its database
    // index before its type can be set.
    const int id = m_plan.GetIdOfDataBaseIndex(databaseIndex);
    if (id >= 0)
        if (CWayPoint* wpt = m_plan.AcquireWayPoint(id))
            wpt->SetType(type);
    return result;
}

// Sets targets on a waypoint that is not yet stored, so it must run before StoreNewWayPoint, which
// may free the object. Values that count as not given leave the waypoint's own targets alone.
void RouteEditor::ApplyProcedureTargets(CWayPoint* wpt, const ProcedureWayPointRecord& record, bool altitudeAtWpt)
{
    // Speeds of 10 or less count as not given. The procedure gives a calibrated speed, which is
    // converted to true airspeed at the record's own altitude.
    if (record.Speed > 10.0) {
        wpt->SetTgtVtas(m_atmosphere.CasToTas(record.Speed, record.Altitude));
        wpt->SetProcedureSpeed();
    }
    // Zero or a negative altitude means the procedure states none.
    if (record.Altitude > 0.0) {
        wpt->SetTgtAlt(record.Altitude);
        wpt->SetPredAlt(record.Altitude);
        if (altitudeAtWpt)
            wpt->SetAltAtWpt(record.Altitude);
    }
}

int RouteEditor::InsertProcedureWayPoint(const ProcedureWayPointRecord& record)
{
    m_plan.SetRouteChange("UpdateEndWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertProcedureWayPoint"))
        return -1;
    // Slot 0 is the origin and gets its final type at once. Points in other slots stay temporary
    // until InsertTemporarySid or InsertTemporaryFlightPlan converts them, or an erase removes
    // them.
    waypoint r = FromProcedure(record, record.Slot == 0 ? SID_WAYPOINT : TEMP_SID_WAYPOINT, 0);
    CWayPoint* wpt = m_plan.CreateNewWayPoint(r);
    if (!wpt)
        return -1;
    ApplyProcedureTargets(wpt, record, true);
    return StoreNewWayPoint(wpt, record.Slot);
}

int RouteEditor::InsertStarWayPoint(const ProcedureWayPointRecord& record)
{
    m_plan.SetRouteChange("InsertStarWayPoint", true);
    m_plan.SetRouteChange("InsertWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertStarWayPoint"))
        return -1;
    // As with the SID, one slot is final at once, here slot 1; the rest wait as
    // TEMP_STAR_WAYPOINT. AddDestinationWayPoint also comes through here and replaces the type
    // afterwards.
    waypoint r = FromProcedure(record, record.Slot == 1 ? STAR_WAYPOINT : TEMP_STAR_WAYPOINT, POF_APPROACH);
    // The default speed goes into the record before the object is created; a speed given by the
    // procedure is applied to the object afterwards.
    r.TgtIASSpd = kStarSpeed;
    CWayPoint* wpt = m_plan.CreateWayPointAt(r, record.Slot);
    if (!wpt)
        return -1;
    // Passing false leaves the altitude at the waypoint unset: for a STAR the procedure's altitude
    // is only a target and a prediction.
    ApplyProcedureTargets(wpt, record, false);
    return StoreNewWayPoint(wpt, record.Slot);
}

int RouteEditor::InsertDataBaseWayPoint(int slot, const ComputedPointRecord& record)
{
    if (RefuseWhenFull("CRouteManager::InsertDataBaseWayPoint"))
        return -1;
    // The point enters as temporary and becomes a STANDARD_WAYPOINT through
    // InsertTemporaryFlightPlan, or goes with EraseTemporaryWaypoints.
    waypoint r = FromComputedPoint(record, TEMPORAY_WAYPOINT, POF_CRUISE, CSTR_NONE);
    r.TgtAlt = 1.0;
    r.TgtIASSpd = 1.0;
    CWayPoint* wpt = m_plan.CreateWayPointAt(r, slot);
    if (!wpt)
        return -1;
    wpt->SetSlot(slot);
    return StoreNewWayPoint(wpt, slot) < 0 ? -1 : m_plan.GetNumberOfWayPoints();
}

int RouteEditor::InsertComputedWayPoint(int slot, const ComputedPointRecord& record)
{
    m_plan.SetRouteChange("InsertComputedWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertComputedWayPoint"))
        return -1;
    // This point is not part of the temporary plan: its type is final, and its speed and altitude
    // come from the computation.
    waypoint r = FromComputedPoint(record, COMPUTED_WAYPOINT, POF_NONE, 0);
    r.TgtIASSpd = record.Speed;
    r.TgtAlt = record.Altitude;
    CWayPoint* wpt = m_plan.CreateWayPointAt(r, slot);
    if (!wpt)
        return -1;
    wpt->SetSlot(slot);
    const int id = StoreNewWayPoint(wpt, slot);
    // The further notice is asked for only once the point is really in the plan.
    if (id >= 0)
        m_plan.SetRouteChangeIn("InsertComputedWayPoint", 100);
    return id;
}

// Puts a dummy into the plan first and then lets the saved line overwrite it, so a failed read has
// to be undone by a deletion.
int RouteEditor::InsertRestoredWayPoint(int slot, const char* line)
{
    m_plan.SetRouteChange("InsertRestoredWayPoint", true);
    if (RefuseWhenFull("CRouteManager::InsertRestoredWayPoint"))
        return -1;
    CWayPoint* wpt = m_plan.CreateNewWayPoint(Placeholder("DUMMY", STANDARD_WAYPOINT, 2, 88.0, 1.0));
    const int id = StoreNewWayPoint(wpt, slot);
    // The id must be tested first: when storing failed, StoreNewWayPoint has already freed wpt and
    // reading into it would touch freed memory.
    if (id >= 0 && !wpt->ReadWayPointLine(line)) {
        // A refused line leaves no placeholder behind.
        m_plan.Errors().SetErrorText(*wpt);
        // The deletion comes after SetErrorText because that call still needs the waypoint.
        DeleteThisWayPoint(id);
        return -1;
    }
    return id;
}

// Builds a new waypoint from the source's record and gives it its own place in the plan; the
// source is only read. A null source gives -1.
int RouteEditor::CopyWayPoint(const CWayPoint* source, int slot)
{
    m_plan.SetRouteChange("CopyWayPoint", true);
    if (!source || RefuseWhenFull("CRouteManager::CopyWayPoint"))
        return -1;
    const waypoint& s = source->Record();
    waypoint r{};
    std::memcpy(r.Name, s.Name, sizeof r.Name);
    r.Type = s.Type;
    r.Pof = s.Pof;
    r.AltCstrType = s.AltCstrType;
    r.DataBaseIndex = s.DataBaseIndex;
    // The copy starts from the original coordinates of the source, not from its current Latitude
    // and Longitude.
    r.Latitude = s.OrigLatitude;
    r.Longitude = s.OrigLongitude;
    r.TgtAlt = s.TgtAlt;
    r.TgtIASSpd = s.TgtIASSpd;
    CWayPoint* wpt = m_plan.CreateNewWayPoint(r);
    if (!wpt)
        return -1;
    wpt->CopyFrom(source);
    // Phase, type and target altitude are set again after CopyFrom, so these three match the
    // source's record whatever CopyFrom did to them.
    wpt->SetPhase(static_cast<waypoint_pof>(s.Pof));
    wpt->SetType(s.Type);
    // The cast picks the SetTgtAlt overload that takes a flight phase; a wpt_alt_constraint in its
    // place would set a constraint kind, as in SetTgtAltConstraint.
    wpt->SetTgtAlt(s.TgtAlt, static_cast<waypoint_pof>(s.Pof));
    return StoreNewWayPoint(wpt, slot);
}

// Replaces the FROM waypoint in its slot instead of opening a new one, so no check for a full plan
// is needed.
int RouteEditor::InsertFromWayPoint()
{
    m_plan.SetRouteChange("InsertFromWayPoint", true);
    CWayPoint* wpt = m_plan.CreateNewWayPoint(Placeholder("PPOS", STANDARD_WAYPOINT, 2, 88.0, 1.0));
    if (!wpt)
        return -1;
    // The turn point stands where the FROM it replaces stood along the plan:
    // the distances along the plan ahead run on from there.
    const CWayPoint* replaced = m_plan.At(RoutePlan::kFromSlot);
    // The distance is read before ReplaceSlot, while the old FROM waypoint is still in the plan.
    // An empty slot starts the plan at 0.
    const double along = replaced ? replaced->GetCumulativeDistance() : 0.0;
    wpt->CopyFrom(m_plan.GetPresentPositionWaypoint());
    // This has to follow CopyFrom, so that the distance along the plan is the one kept and not one
    // from the present position.
    wpt->SetCumulativeDistance(along);
    m_plan.ReplaceSlot(RoutePlan::kFromSlot, wpt);
    LogWayPointIndex();
    return wpt->GetUniqueId();
}

// Separates a temporary SID from the rest of the route. With its last point in slot 4 and a fix in
// slot 5, the discontinuity takes slot 5 and the fix moves to 6.
void RouteEditor::CloseTemporarySid()
{
    int last = -1;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == TEMP_SID_WAYPOINT)
            last = i;
    // Nothing is inserted when there is no temporary SID, when it ends the plan, or when a
    // discontinuity already follows it.
    if (last < 0 || last + 1 >= n || !m_plan.At(last + 1) || m_plan.At(last + 1)->GetType() == DISC_WAYPOINT)
        return;
    InsertDiscontinuity(last + 1, false);
}

// ---------------------------------------------------------------------------
// Deletion

void RouteEditor::DeleteWayPoint(int slot)
{
    m_plan.SetRouteChange("DeleteWayPoint", true);
    // The end of a cut is exclusive: deleting slot 5 is CutBetween(6, 5).
    CutBetween(slot + 1, slot);
}

// Deletes by unique id, which stays valid while slots shift. Callers that remove several waypoints
// collect ids first and come here for each. An unknown or negative id does nothing.
void RouteEditor::DeleteThisWayPoint(int uniqueId)
{
    if (uniqueId < 0)
        return;
    int found = -1;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetUniqueId() == uniqueId)
            found = i;
    if (found < 0)
        return;
    m_log.LogPrintf("CRouteManager::DeleteThisWayPoint->Deleting waypoint with Unique Id %d ", uniqueId);
    m_plan.SetRouteChange("DeleteThisWayPoint", true);
    CutBetween(found + 1, found);
}

// Removes the slots from start up to but not including end; the other deletions in this editor,
// except ClearFlightPlan, come through here. The ETP flag depends on the type of the waypoint at
// start, so it must be decided before the cut.
void RouteEditor::CutBetween(int end, int start)
{
    // An end equal to the count is valid and cuts through the last waypoint. A range outside the
    // plan or running backwards is ignored without a report.
    if (end < 0 || end >= RoutePlan::kMaxSlots + 1 || start < 0 || start >= RoutePlan::kMaxSlots ||
        start > m_plan.Count() || end < start || end > m_plan.Count())
        return;
    // A range that ends at the last waypoint is cut whole, like any other.
    if (m_plan.At(start) && start < end && m_plan.At(start)->GetType() == ETP_WAYPOINT && m_plan.Shared())
        m_plan.Shared()->EtpRemovedByCut = true;
    m_plan.SetRouteChange("CutBetween", true);
    // An empty range removes nothing, yet the route change and the leg update still take place.
    if (end > start)
        m_plan.CutSlots(end, start);
    m_legs.UpdateAllWayPoints();
}

// Decides whether two waypoints are one fix met twice: both must be of an ordinary fix type, share
// a name apart from spaces, and lie close together.
bool RouteEditor::IsSameFix(CWayPoint* first, CWayPoint* second)
{
    if (!first || !second)
        return false;
    // Temporary points, discontinuities and destination types are left out, so they are never
    // joined with a neighbour.
    const auto isFix = [](int type) {
        return type == SID_WAYPOINT || type == STAR_WAYPOINT || type == STANDARD_WAYPOINT;
    };
    if (!isFix(first->GetType()) || !isFix(second->GetType()))
        return false;
    if (!CompareIgnoringSpaces(first->GetName(), second->GetName()))
        return false;
    // The procedure files and the navigation data place a fix a little apart.
    constexpr double kSameFix = 0.02;
    // Each coordinate is compared on its own: latitudes 50.000 and 50.015 match, 50.000 and 50.030
    // do not.
    return std::fabs(first->GetLatitude() - second->GetLatitude()) <= kSameFix &&
           std::fabs(first->GetLongitude() - second->GetLongitude()) <= kSameFix;
}

// Joins the route to a procedure starting in slot when both contain the same fix. Nothing is cut
// until the match is certain, so a result of false leaves the plan as it was.
bool RouteEditor::JoinAcrossDiscontinuity(int slot)
{
    if (slot < 2 || slot >= m_plan.Count() || !m_plan.At(slot))
        return false;
    // The points the predictions place may stand between the route's last
    // fix and the procedure, and so may one discontinuity, when the pilot had
    // not yet closed the plan up to the destination.
    int before = slot - 1;
    // Remembers the one discontinuity that may be crossed; -1 means none was met. A second one
    // ends the search.
    int discontinuity = -1;
    for (; before > 0 && m_plan.At(before); --before) {
        const CWayPoint* w = m_plan.At(before);
        if (w->GetType() == DISC_WAYPOINT && discontinuity < 0)
            discontinuity = before;
        else if (!w->IsPredictedPoint())
            break;
    }
    // Reaching slot 0 counts as no match, so the first waypoint is never joined.
    if (before < 1 || !IsSameFix(m_plan.At(before), m_plan.At(slot)))
        return false;
    // The discontinuity lies between the two fixes, so cutting it moves the later one down and
    // leaves the earlier one in place. With fixes in 4 and 8 and the discontinuity in 6, slot
    // becomes 7 and before stays 4.
    if (discontinuity >= 0) {
        CutBetween(discontinuity + 1, discontinuity);
        --slot;
    }
    const int gone = RepeatedFixToDelete(before, slot);
    CutBetween(gone + 1, gone);
    return true;
}

// Clears the predicted points from the leg around an insertion place and returns where that place
// is now. The caller must insert at the returned slot, since cuts in front of it move it down.
int RouteEditor::DeletePredictedPointsOnLeg(int slot)
{
    // The FROM waypoint and slots outside the plan never count as predicted, which also ends both
    // loops at the plan's edges.
    const auto predictedAt = [this](int at) {
        return at > RoutePlan::kFromSlot && at < m_plan.Count() && m_plan.At(at) && m_plan.At(at)->IsPredictedPoint();
    };
    // Those from slot on up to the fix that ends the leg; a TO waypoint
    // among them goes too, the insertion standing in front of it.
    while (predictedAt(slot))
        CutBetween(slot + 1, slot);
    // Those before slot back to the fix that starts the leg.
    while (slot - 1 > RoutePlan::kToSlot && predictedAt(slot - 1)) {
        // This loop does not touch the TO slot. With predicted points in 4, 5 and 6, a TO slot
        // below 4 and a call for slot 6, the first loop cuts 6, this one cuts 5 and 4, and the
        // result is 4.
        CutBetween(slot, slot - 1);
        --slot;
    }
    return slot;
}

// Both slots must be occupied, which the callers check through IsSameFix.
int RouteEditor::RepeatedFixToDelete(int first, int second) const
{
    // The procedure's point stays: it carries the procedure's constraints.
    const bool keepSecond =
        m_plan.At(first)->GetType() == STANDARD_WAYPOINT && m_plan.At(second)->GetType() != STANDARD_WAYPOINT;
    // The first is dropped only when it is a standard waypoint and the second is not. In all other
    // pairs, such as two standard ones or a SID followed by a STAR point, the second goes.
    return keepSecond ? first : second;
}

// Handles only direct neighbours; JoinAcrossDiscontinuity is the variant that looks past predicted
// points and a discontinuity.
bool RouteEditor::JoinRepeatedWaypoint(int slot)
{
    if (slot < 2 || slot >= m_plan.Count() || !m_plan.At(slot - 1) || !m_plan.At(slot))
        return false;
    if (!IsSameFix(m_plan.At(slot - 1), m_plan.At(slot)))
        return false;
    const int gone = RepeatedFixToDelete(slot - 1, slot);
    CutBetween(gone + 1, gone);
    return true;
}

// Treats the points of a type as one block and cuts from the first to the last of them.
// DeleteAllOfType is the one to use when they are scattered.
void RouteEditor::DeleteWayPointsOfType(int type)
{
    int first = -1;
    int last = -1;
    waypoint r{};
    for (int i = 0; i < RoutePlan::kMaxSlots && m_plan.GetWayPointData(i, r); ++i) {
        if (r.Type == type) {
            if (first < 0)
                first = i;
            last = i;
        }
    }
    if (first < 0)
        return;
    // Whatever stands inside the span goes too: with matches in slots 3 and 7, slots 3 to 7 are
    // all removed.
    CutBetween(last + 1, first);
    m_legs.UpdateAllWayPoints();
}

// Removes just the matching waypoints, one at a time. Going from the end backwards keeps the slots
// still to be visited in place while later ones close up.
void RouteEditor::DeleteAllOfType(int type)
{
    for (int i = m_plan.GetNumberOfWayPoints() - 1; i >= 0; --i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == type)
            CutBetween(i + 1, i);
}

void RouteEditor::ClearFlightPlan()
{
    m_plan.DeleteAllWayPoints();
    m_plan.ClearSlots();
    m_originEntered = false;
    if (m_plan.Shared()) {
        // The table rows refer to waypoints by unique id, and those waypoints are gone, so each
        // row is set to -1.
        for (auto& record : m_plan.Shared()->RoutePageTable)
            record.UniqueId = -1;
        m_plan.Shared()->ReportCount = 0;
    }
}

// ---------------------------------------------------------------------------
// Temporary flight plan

void RouteEditor::InsertTemporaryWaypoints(int fromType, int toType)
{
    m_plan.SetRouteChange("InsertTemporaryWaypoints", true);
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        waypoint r{};
        // Conversion only changes the type: the waypoints keep their slots, so the loop's count
        // stays valid throughout.
        if (!m_plan.GetWayPointData(i, r) || r.Type != fromType)
            continue;
        // The name is copied at full width and terminated here, because a name filling the whole
        // field would have no end mark of its own.
        char name[sizeof r.Name + 1];
        std::memcpy(name, r.Name, sizeof r.Name);
        name[sizeof r.Name] = '\0';
        char text[120];
        // A waypoint whose recorded slot is 0 or less is not converted, only written to the debug
        // text.
        if (r.Slot > 0) {
            if (CWayPoint* wpt = m_plan.AcquireWayPoint(r.UniqueId))
                wpt->SetType(toType);
            FormatText(text, sizeof text, "Inserting Temp Waypoint %s in slot %d", name, i);
        } else {
            FormatText(text, sizeof text, "CRouteManager::InsertTemporaryWaypoints invalid slot of %d for %s ", r.Slot,
                       name);
        }
        m_plan.WriteDebugText(text);
    }
    LogWayPointIndex();
}

// Turns the whole temporary plan into the active one by retyping each temporary kind. Both
// TEMPORAY_WAYPOINT and TEMP_PPOS_WAYPOINT end as standard waypoints.
void RouteEditor::InsertTemporaryFlightPlan()
{
    InsertTemporaryWaypoints(TEMP_SID_WAYPOINT, SID_WAYPOINT);
    InsertTemporaryWaypoints(TEMPORAY_WAYPOINT, STANDARD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_STAR_WAYPOINT, STAR_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, HOLD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_DECCEL_WAYPOINT, DECCEL_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_PPOS_WAYPOINT, STANDARD_WAYPOINT);
    InsertTemporaryWaypoints(TEMP_ALTN_WAYPOINT, ALTN_ROUTE_WAYPOINT);
    // TO and FROM are refreshed and the temporary points looked for again only after the last
    // conversion, so both see the final types.
    m_plan.RefreshToFrom();
    m_plan.ScanTemporaryWaypoints();
}

void RouteEditor::EraseTemporaryWaypoints()
{
    // Each type is cut as a span, first to last, as DeleteWayPointsOfType does it.
    for (int type : {TEMP_STAR_WAYPOINT, TEMPORAY_WAYPOINT, TEMP_SID_WAYPOINT, TEMP_DECCEL_WAYPOINT, TEMP_HOLD_WAYPOINT,
                     TEMP_PPOS_WAYPOINT, TEMP_ALTN_WAYPOINT})
        DeleteWayPointsOfType(type);
    m_plan.ScanTemporaryWaypoints();
}

// Confirms the SID alone; other temporary kinds in the plan keep their types.
void RouteEditor::InsertTemporarySid()
{
    InsertTemporaryWaypoints(TEMP_SID_WAYPOINT, SID_WAYPOINT);
    m_plan.RefreshToFrom();
    m_plan.ScanTemporaryWaypoints();
}

void RouteEditor::InsertTemporaryStar()
{
    InsertTemporaryWaypoints(TEMP_STAR_WAYPOINT, STAR_WAYPOINT);
    // Holds confirmed with a STAR become DATABASE_HOLD_WYPT, whereas InsertTemporaryFlightPlan
    // makes them HOLD_WAYPOINT.
    InsertTemporaryWaypoints(TEMP_HOLD_WAYPOINT, DATABASE_HOLD_WYPT);
    m_plan.RefreshToFrom();
    m_plan.ScanTemporaryWaypoints();
}

void RouteEditor::DeleteTemporarySid()
{
    DeleteWayPointsOfType(TEMP_SID_WAYPOINT);
}

void RouteEditor::DeleteTemporaryStar()
{
    DeleteWayPointsOfType(TEMP_STAR_WAYPOINT);
}

// ---------------------------------------------------------------------------
// Origin, destination and runways

void RouteEditor::AddOriginWayPoint(const char* ident)
{
    m_plan.SetRouteChange("AddOriginWayPoint", true);
    AirportRecord airport{};
    if (!ident || !m_plan.GetAirportManager().GetAirportByIdent(ident, airport))
        return;
    // Slot 0 makes the airport a SID_WAYPOINT. The origin flag and the airport record are written
    // only after this succeeds.
    if (InsertProcedureWayPoint(AirportProcedureRecord(airport, 0)) < 0)
        return;
    if (m_plan.At(0))
        m_plan.At(0)->SetPhase(POF_RUNWAY);
    m_originEntered = true;
    m_plan.SetAirportRecord(false, airport.ident, airport.latitude, airport.longitude, airport.elevation);
}

void RouteEditor::AddDestinationWayPoint(const char* ident, int slot)
{
    // Reset before the lookup, so an unknown airport or a refused insertion leaves 0 and not the
    // elevation of an earlier destination.
    m_destinationElevation = 0.0;
    m_plan.SetRouteChange("AddDestinationWayPoint", true);
    AirportRecord airport{};
    if (!ident || !m_plan.GetAirportManager().GetAirportByIdent(ident, airport))
        return;
    if (InsertStarWayPoint(AirportProcedureRecord(airport, slot)) < 0)
        return;
    // The airport was stored with a STAR type; here it becomes the END_WAYPOINT that
    // UpdateEndWayPoint looks for.
    if (CWayPoint* wpt = m_plan.GetWayPoint(slot)) {
        wpt->SetPhase(POF_RUNWAY);
        wpt->SetType(END_WAYPOINT);
        wpt->SetAltAtWpt(airport.elevation);
        // At the airport's elevation: the constraint's altitude is that elevation, as the F-PLN shows it.
        wpt->SetTgtAlt(airport.elevation, CSTR_AT);
    }
    // Kept for UpdateEndWayPoint, which gives the runway this same altitude.
    m_destinationElevation = airport.elevation;
    m_plan.SetAirportRecord(true, airport.ident, airport.latitude, airport.longitude, airport.elevation);
}

void RouteEditor::UpdateStartWayPoint(waypoint runway)
{
    m_plan.SetRouteChange("UpdateStartWayPoint", true);
    // The record is passed by value, so this change stays local to the call.
    runway.AuxIndex = 0;
    if (runway.Type != RUNWAY_WAYPOINT)
        return;
    // The editor's own start waypoint takes the runway in any case; the one in slot 0 follows only
    // if it is a SID or runway waypoint.
    m_startWpt.SetRunway(false, runway);
    waypoint r{};
    if (m_plan.GetWayPointData(0, r) && (r.Type == SID_WAYPOINT || r.Type == RUNWAY_WAYPOINT))
        m_plan.At(0)->SetRunway(false, runway);
}

// Returns the destination's slot whether or not the runway was accepted, so the result does not
// tell if anything changed.
int RouteEditor::UpdateEndWayPoint(waypoint runway)
{
    m_plan.SetRouteChange("UpdateEndWayPoint", true);
    runway.AuxIndex = 0;
    const int slot = m_plan.GetDestinationWaypointPlace();
    if (runway.Type != RUNWAY_WAYPOINT)
        return slot;
    m_endWpt.SetRunway(true, runway);
    m_endWpt.SetTgtAlt(m_destinationElevation);
    waypoint r{};
    if (m_plan.GetWayPointData(slot, r) && (r.Type == END_WAYPOINT || r.Type == END_RWY_WAYPOINT)) {
        m_plan.At(slot)->SetRunway(true, runway);
        // The altitude is put back as an exact constraint after the runway is set, at the
        // elevation saved when the destination was entered.
        m_plan.At(slot)->SetTgtAlt(m_destinationElevation, CSTR_AT);
    }
    return slot;
}

void RouteEditor::SetStartWayPoint(waypoint record)
{
    m_plan.SetRouteChange("SetStartWayPoint", true);
    record.AuxIndex = 0;
    if (record.Type == FIRST_WAYPOINT)
        m_startWpt.SetWayPointData(record);
}

void RouteEditor::SetEndWayPoint(waypoint record)
{
    record.AuxIndex = 999;
    if (record.Type == END_WAYPOINT)
        m_endWpt.SetWayPointData(record);
    // The phase is read from m_endWpt after its data were replaced, so an accepted record supplies
    // its own phase.
    m_endWpt.SetTgtAlt(record.TgtAlt, static_cast<waypoint_pof>(m_endWpt.GetPhase()));
}

void RouteEditor::GetStartWayPointData(waypoint& out) const
{
    m_startWpt.GetWayPointData(out);
}

void RouteEditor::GetEndWayPointData(waypoint& out) const
{
    m_endWpt.GetWayPointData(out);
}

// The text lives in m_nameBuffer, which GetDestinationIdent shares: the next call of either
// replaces it, so copy the first result before asking for the second. Without a valid start
// waypoint the text is empty.
const char* RouteEditor::GetOriginIdent()
{
    CopyText(m_nameBuffer, m_startWpt.IsValid() ? m_startWpt.GetName() : "", sizeof m_nameBuffer);
    return m_nameBuffer;
}

const char* RouteEditor::GetDestinationIdent()
{
    CopyText(m_nameBuffer, m_endWpt.IsValid() ? m_endWpt.GetName() : "", sizeof m_nameBuffer);
    return m_nameBuffer;
}

int RouteEditor::GetWayPointDataBaseIndex(int slot)
{
    waypoint r{};
    // An unreadable slot gives -1, the same value a placeholder without a database entry carries.
    return m_plan.GetWayPointData(slot, r) ? r.DataBaseIndex : -1;
}

void RouteEditor::SetCruiseAltitudes(double altitude)
{
    // Requests outside the range are moved to its nearest end: 13000 becomes 12497.1048.
    altitude = std::clamp(altitude, 1523.6952, 12497.1048);
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        // Waypoints in other phases keep their altitudes, so climb and descent targets are not
        // overwritten.
        if (m_plan.At(i) && m_plan.At(i)->GetPhase() == POF_CRUISE) {
            m_plan.At(i)->SetTgtAlt(altitude, POF_CRUISE);
            m_plan.At(i)->SetAltAtWpt(altitude);
        }
    }
}

// Acts only in the cruise phase and only on slot 1, giving it the shared cruise altitude as
// target; with fewer than two waypoints it does nothing.
void RouteEditor::ApplyCruiseLevel()
{
    if (!m_plan.Shared() || m_plan.Shared()->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Cruise) ||
        m_plan.GetNumberOfWayPoints() < 2 || !m_plan.At(1))
        return;
    m_plan.At(1)->SetTgtAlt(m_plan.Shared()->CruiseAltitude);
}

void RouteEditor::SetWayPointOverfly(int uniqueId)
{
    if (CWayPoint* wpt = m_plan.AcquireWayPoint(uniqueId))
        wpt->SetOverfly();
}

// ---------------------------------------------------------------------------
// Discontinuities

void RouteEditor::DeleteDiscontinuitiesFrom(int slot)
{
    // Ids are collected first because each deletion shifts the slots behind it. One call removes
    // at most 28 discontinuities.
    int ids[28];
    int k = 0;
    const int n = m_plan.GetNumberOfWayPoints();
    // A negative slot searches from the start of the plan.
    for (int i = slot < 0 ? 0 : slot; i < n && k < 28; ++i)
        if (m_plan.At(i) && m_plan.At(i)->GetType() == DISC_WAYPOINT)
            ids[k++] = m_plan.At(i)->GetUniqueId();
    for (int j = 0; j < k; ++j)
        DeleteThisWayPoint(ids[j]);
}

// Thins out neighbouring discontinuities, at most 10 in one call, gathering ids before any slot
// moves.
void RouteEditor::RemoveDoubleDiscontinuities()
{
    int ids[10];
    int k = 0;
    int previous = 0;
    const int n = m_plan.GetNumberOfWayPoints();
    for (int i = 0; i < n && k < 10; ++i) {
        if (!m_plan.At(i) || m_plan.At(i)->GetType() != DISC_WAYPOINT)
            continue;
        if (i == previous + 1)
            ids[k++] = m_plan.At(i)->GetUniqueId();
        // Moves on for a discontinuity marked for removal as well, so a run in slots 5, 6 and 7
        // loses 6 and 7 and keeps 5.
        previous = i;
    }
    for (int j = 0; j < k; ++j)
        DeleteThisWayPoint(ids[j]);
}
