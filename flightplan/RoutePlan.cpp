// One flight plan's waypoints: slots, count, FROM and TO, the waypoint pool and the queries on the slots.
#include "flightplan/RoutePlan.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "environment/MagneticVariation.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {
// Empty slots are skipped. Passing 1 as the lowest slot leaves the FROM waypoint out of the
// search; -1 means no match.
template <typename Pred> int LastSlotOf(CWayPoint* const* slots, int n, int lowest, Pred pred)
{
    for (int i = n - 1; i >= lowest; --i)
        if (slots[i] && pred(slots[i]->GetType()))
            return i;
    return -1;
}

// The counterpart from the bottom up. When n is not above the lowest slot, nothing is searched and
// the answer is -1.
template <typename Pred> int FirstSlotOf(CWayPoint* const* slots, int n, int lowest, Pred pred)
{
    for (int i = lowest; i < n; ++i)
        if (slots[i] && pred(slots[i]->GetType()))
            return i;
    return -1;
}

bool IsDestinationType(int t)
{
    return t == END_WAYPOINT || t == END_RWY_WAYPOINT;
}
} // namespace

RoutePlan::RoutePlan(Zelk_ErrorReport& errors) : m_errors(errors) {}

// Puts the plan back to an unbound primary plan. Bind has to follow before the page inputs can be
// read, and SetSecondaryPlan must come after this call, since the flag and the id counter are
// reset here.
void RoutePlan::Reset()
{
    ClearSlots();
    m_uniqueIdCounter = 1;
    m_routeChangeCountdown = 0;
    m_routeChange = false;
    std::memset(m_routeMessage, 0, sizeof m_routeMessage);
    m_routeMessageNew = false;
    m_temporaryPlan = false;
    m_routePage = nullptr;
    m_routePerf = nullptr;
    m_dumpEnabled = true;
    InitialisePresentPosition();
    m_secondaryPlan = false;
    m_dataBaseSwapped = false;
    m_sequencingInhibit = 0;
    m_lastMissingId = -1;
    m_toIdAtSequencing = -1;
    m_computedPosition = LonLatPosition{};
}

// Both interfaces are checked before either is stored, so a refused call leaves the plan as it
// was.
bool RoutePlan::Bind(const RouteManagerInterfaces& interfaces)
{
    if (!interfaces.RoutePage) {
        m_errors.ReportError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePage Interface");
        return false;
    }
    if (!interfaces.RoutePerf) {
        m_errors.ReportError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePerf Interface");
        return false;
    }
    m_routePage = interfaces.RoutePage;
    m_routePerf = interfaces.RoutePerf;
    // An id of -1 marks a table row as holding no waypoint.
    for (auto& record : m_routePage->RoutePageTable)
        record.UniqueId = -1;
    // A plan already held is deleted, not dropped: initialising again must not leak it.
    DeleteAllWayPoints();
    m_routePage->ReportCount = 0;
    m_fromWpt = m_toWpt = nullptr;
    m_originAirport = RouteAirportRecord{};
    m_destAirport = RouteAirportRecord{};
    return true;
}

// Removes the slots from start up to but not including end; note that end comes first. CutSlots(5,
// 2) deletes the waypoints in slots 2, 3 and 4 and moves slot 5 down to 2.
void RoutePlan::CutSlots(int end, int start)
{
    SlotsChanged();
    for (int i = start; i < end; ++i) {
        DeleteSlot(i);
        // DeleteSlot frees the waypoint but leaves its pointer behind, so the slot is nulled at
        // once, before anything can read it.
        m_slots[i] = nullptr;
    }
    if (end < kMaxSlots) {
        RemoveSlots(end, end - start);
    } else {
        // With no slot left above the cut there is nothing to move, and RemoveSlots would return
        // without lowering the count. It is therefore lowered here.
        m_count -= end - start;
        RefreshToFrom();
    }
}

// Reading the flag clears it, so a change is handed out once. Outside the housekeeping frame it
// stays set and waits.
bool RoutePlan::TakeRouteChange(bool housekeepingFrame)
{
    if (m_routeChange && housekeepingFrame) {
        m_routeChange = false;
        return true;
    }
    return false;
}

// Ids of the secondary plan start at 257 instead of 1. DeleteAllWayPoints goes back to the same
// start by way of the flag.
void RoutePlan::SetSecondaryPlan()
{
    m_secondaryPlan = true;
    m_uniqueIdCounter = 257;
}

bool RoutePlan::ReadFixDataBase(const char* file)
{
    if (m_wptManager.ReadFixDataBase(file))
        return true;
    m_errors.ReportError("CRouteManager::ReadFixDataBase", m_wptManager.GetErrorText());
    return false;
}

// The cycle text is replaced after a successful read; a failed one leaves the previous text
// standing.
bool RoutePlan::ReadNavDataBase(const char* folder)
{
    if (m_wptManager.ReadNavDataBase(folder)) {
        CopyText(m_airacText, m_wptManager.GetNavDataBaseCycle(), sizeof m_airacText);
        return true;
    }
    m_errors.ReportError("CRouteManager::ReadNavDataBase", m_wptManager.GetErrorText());
    return false;
}

// Reports a swap once: the flag is cleared as it is read.
bool RoutePlan::TakeDataBaseSwapped()
{
    const bool swapped = m_dataBaseSwapped;
    m_dataBaseSwapped = false;
    return swapped;
}

// Null has several causes: an empty plan, a finished flight, a slot outside the count, or an empty
// slot within it. Callers must check the result even for a slot below the count.
CWayPoint* RoutePlan::GetWayPoint(int slot)
{
    if (m_count < 1)
        return nullptr;
    if (m_routePage && m_routePage->FmsInputs.PhaseOfFlight == ToUnderlying(FmgsPof::Done))
        return nullptr;
    if (slot < 0) {
        m_log.LogPrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d", slot);
        return nullptr;
    }
    if (slot >= kMaxSlots) {
        m_log.LogPrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d where max waypoints is %d", slot,
                            kMaxSlots);
        return nullptr;
    }
    if (slot >= m_count) {
        m_log.LogPrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d where WayPointIndex is %d", slot,
                            m_count);
        return nullptr;
    }
    return m_slots[slot];
}

// The stored count may stand outside the range for a moment, so loops over the slots take this
// clamped value as their bound.
int RoutePlan::GetNumberOfWayPoints() const
{
    return std::clamp(m_count, 0, kMaxWayPoints);
}

// The caller must have filled the slot already, as this changes the count alone. It reports
// exactly one slot change, which InsertSlot relies on when it compares change counts.
void RoutePlan::IncrementCount()
{
    SlotsChanged();
    if (m_count < kMaxSlots)
        ++m_count;
}

void RoutePlan::DecrementCount()
{
    SlotsChanged();
    if (m_count > 0)
        --m_count;
}

void RoutePlan::CheckWaypointIndex()
{
    if (m_count < 0)
        m_log.WriteLogLine("CRouteManager::CheckWaypointIndex Index < 0");
    // Checked every step: a count whose last slot holds a waypoint is right
    // without a search for the plan's last waypoint, and an empty plan's
    // count (no more than the search could find) is never cut.
    if (m_count <= 0 || (m_count <= kMaxSlots && m_slots[m_count - 1]))
        return;
    // Finds the highest occupied slot; gaps below it do not matter. With a count of 12 and the
    // last waypoint in slot 8, the count is cut to 9.
    int last = 0;
    for (int i = kMaxSlots - 1; i >= 0; --i) {
        if (m_slots[i]) {
            last = i;
            break;
        }
    }
    // The count is lowered here but not raised: a waypoint lying above it stays outside the plan.
    if (last + 1 < m_count) {
        m_log.WriteLogLine("CRouteManager::CheckWaypointIndex Index > NULL entries");
        SlotsChanged();
        m_count = last + 1;
    }
}

// Drops the pointers without deleting the waypoints. Objects the slots still own must be freed or
// moved elsewhere first; DeleteAllWayPoints is the method that frees them.
void RoutePlan::ClearSlots()
{
    SlotsChanged();
    m_fromWpt = m_toWpt = nullptr;
    m_count = 0;
    for (int i = 0; i < kMaxSlots; ++i) {
        m_slots[i] = nullptr;
        m_slotWatchers[i].Set(-1);
    }
    RefreshToFrom();
}

// The slot owns its waypoint, so the old one is deleted before it is overwritten. Putting the same
// object back is allowed and deletes nothing.
void RoutePlan::ReplaceSlot(int slot, CWayPoint* wpt)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    SlotsChanged();
    if (m_slots[slot] && m_slots[slot] != wpt)
        DeleteWayPoint(m_slots[slot]);
    // From here on a change of the waypoint's type counts as a slot change, so the kept spans are
    // not used with a stale type.
    m_slots[slot] = wpt;
    if (wpt)
        wpt->CountTypeChangesIn(&m_slotChanges);
    RefreshToFrom();
}

// Unlike ReplaceSlot, this overwrites without deleting. After ShiftSlotsUp the opened slot still
// holds the pointer that was copied to the slot above, and deleting it would free a waypoint still
// in the plan.
void RoutePlan::PutSlot(int slot, CWayPoint* wpt)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    SlotsChanged();
    m_slots[slot] = wpt;
    if (wpt)
        wpt->CountTypeChangesIn(&m_slotChanges);
    RefreshToFrom();
}

// Opens the slot, fills it and raises the count, in that order. When it returns false nothing has
// moved, and the waypoint still belongs to the caller.
bool RoutePlan::InsertSlot(int slot, CWayPoint* wpt)
{
    // The kept spans move on with the insertion when they stand for the
    // slots now and the count grows by the new point.
    const bool keep = wpt && m_spansKept && m_spansTakenAt == m_slotChanges && slot >= 0 && slot <= m_count &&
                      m_count < kMaxWayPoints;
    const uint64_t changes = m_slotChanges;
    if (!ShiftSlotsUp(slot))
        return false;
    PutSlot(slot, wpt);
    IncrementCount();
    // The three steps' own changes, and none besides (a type changed on the way).
    if (keep && m_slotChanges == changes + 3) {
        // A span of slots 3 to 6 becomes 3 to 7 when the new point goes in at 5, and 4 to 7 when
        // it goes in at 3. An empty span has -1 at both ends and is left alone.
        for (SlotSpan& span : m_spans) {
            if (span.First >= slot)
                ++span.First;
            if (span.Last >= slot)
                ++span.Last;
        }
        // The new point is added after the shift, because its slot number is already the final one
        // and must not be moved on.
        AddToSpans(slot, wpt->GetType());
        m_spansTakenAt = m_slotChanges;
    }
    return true;
}

// The pointer stays in the slot after the object is freed, so the caller must null or overwrite it
// before the slots are read again.
void RoutePlan::DeleteSlot(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    SlotsChanged();
    DeleteWayPoint(m_slots[slot]);
}

bool RoutePlan::IsPlanFull() const
{
    // Slot 248 is the last one an insertion may move into: once it is taken,
    // opening a slot would push its waypoint out of the plan.
    return m_count >= kMaxWayPoints || m_slots[kMaxSlots - 2] != nullptr;
}

// Opens a slot without changing the count. For slot 5, 243 pointers move from 5 to 247 up to 6 to
// 248, and slot 5 keeps its old pointer until PutSlot replaces it.
bool RoutePlan::ShiftSlotsUp(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return false;
    if (IsPlanFull()) {
        m_errors.ReportError("CRouteManager::ShiftSlotsUp", "Flight plan full: no slot can be opened", slot);
        return false;
    }
    SlotsChanged();
    // Slots slot .. 247 move up one; slot 248 is empty (the plan is not full).
    if (slot <= kMaxSlots - 3)
        std::memmove(&m_slots[slot + 1], &m_slots[slot], sizeof m_slots[0] * static_cast<size_t>(kMaxSlots - 2 - slot));
    RefreshToFrom();
    return true;
}

// Closes a gap of n slots just below firstKept. The pointers there are overwritten without a
// delete, so the waypoints must have been freed or moved before. RemoveSlots(5, 3) brings slot 5
// down to 2 and empties the top three slots.
void RoutePlan::RemoveSlots(int firstKept, int n)
{
    if (firstKept < 0 || firstKept >= kMaxSlots || n <= 0)
        return;
    SlotsChanged();
    for (int i = firstKept; i < kMaxSlots; ++i) {
        // The test keeps the target index from going below zero when n is larger than firstKept.
        if (i - n >= 0)
            m_slots[i - n] = m_slots[i];
    }
    m_count -= n;
    if (m_count < 0)
        m_count = 0;
    // The move leaves copies of the last n pointers at the top. Two slots would then own one
    // waypoint, and it would be deleted twice.
    for (int i = std::max(kMaxSlots - n, 0); i < kMaxSlots; ++i)
        m_slots[i] = nullptr;
    RefreshToFrom();
}

// Nulls what lies at and above the count without deleting it, so the count must be right before
// the call.
void RoutePlan::ClearSlotsFromCount()
{
    SlotsChanged();
    for (int i = std::max(m_count, 0); i < kMaxSlots; ++i)
        m_slots[i] = nullptr;
}

// Called after slot changes to make slots 0 and 1 FROM and TO again. If either is empty or of a
// temporary type, nothing is set, and the aircraft keeps its previous FROM and TO while a revision
// is pending.
void RoutePlan::RefreshToFrom()
{
    if (m_slots[0] && m_slots[1] && !m_slots[0]->IsTemporaryType() && !m_slots[1]->IsTemporaryType()) {
        m_fromWpt = m_slots[0];
        m_toWpt = m_slots[1];
        UpDateToFrom();
        m_fromSlot = 0;
        if (m_count >= 1)
            m_toSlot = 1;
        // A new hold that has become the TO waypoint is the next one to be
        // flown, as after a sequencing: a DIR TO onto it, or the waypoints
        // before it taken out, make it the TO without one. Left at 0, the hold
        // guidance could not start on it and the aircraft would leave it at once.
        if (m_toWpt->IsHoldType() && m_toWpt->GetHoldState() == 0)
            m_toWpt->SetHoldState(1);
    }
}

// FROM and TO must both be set when this is called, as they are used without a null check;
// RefreshToFrom sets them just before.
void RoutePlan::UpDateToFrom()
{
    // Every insertion and removal comes here: the names are fetched only for a log that writes.
    if (!LogFileClass::IsEnabled())
        return;
    m_log.LogPrintf("CRouteManager::UpDateToFrom->FROM waypoint is %s %d %p", m_fromWpt->GetName(),
                    m_fromWpt->GetUniqueId(), static_cast<void*>(m_fromWpt));
    m_log.LogPrintf("CRouteManager::UpDateToFrom->TO waypoint is %s %d %p", m_toWpt->GetName(), m_toWpt->GetUniqueId(),
                    static_cast<void*>(m_toWpt));
}

// Looks at the whole plan including slot 0. IsDestinationBeyondDiscontinuity is the narrower
// question, limited to the part before the destination.
bool RoutePlan::HasDiscontinuity() const
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == DISC_WAYPOINT)
            return true;
    return false;
}

// Takes the first destination after the FROM waypoint. With destinations in slots 0 and 12 the
// answer is 12, so one already passed does not hide the next.
int RoutePlan::GetDestinationAheadSlot()
{
    const int n = GetNumberOfWayPoints();
    const int ahead = FirstSlotOf(m_slots, n, 1, IsDestinationType);
    // Slot 0 is the fallback when nothing lies ahead. The bound of at most 1 keeps this second
    // search to that slot and makes it empty for an empty plan.
    return ahead >= 0 ? ahead : FirstSlotOf(m_slots, std::min(n, 1), 0, IsDestinationType);
}

bool RoutePlan::IsDestinationBeyondDiscontinuity()
{
    const int destination = GetDestinationAheadSlot();
    // Without a destination the bound is -1, the loop does not run, and the answer is false.
    for (int i = 1; i < destination; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == DISC_WAYPOINT)
            return true;
    return false;
}

// Returns 0 when there is no destination, which cannot be told from a destination in slot 0.
// GetDestinationAheadSlot gives -1 instead.
int RoutePlan::GetDestinationWaypointPlace()
{
    const int i = GetDestinationAheadSlot();
    if (i >= 0) {
        char text[120];
        FormatText(text, sizeof text, ">>CRouteManager::GetDestinationWaypointPlace EndRunway is at slot %d of %d", i,
                   GetNumberOfWayPoints());
        WriteDebugText(text);
        return i;
    }
    WriteDebugText(">>CRouteManager::GetDestinationWaypointPlace Did not find End Runway");
    return 0;
}

// Sides other than 0 and 1 are ignored. The slot is not checked against the plan here;
// GetPageWaypointId does that when it reads it.
void RoutePlan::SetPageSlot(int slot, int side)
{
    if (side == 0 || side == 1)
        m_pageSlots[side] = static_cast<int16_t>(slot);
}

// Returns 0 for a bad side or a slot without a waypoint, and 0xFFFF when the slot after a
// discontinuity is empty.
uint16_t RoutePlan::GetPageWaypointId(int side)
{
    if (side != 0 && side != 1)
        return 0;
    const int n = GetNumberOfWayPoints();
    const int slot = m_pageSlots[side];
    if (slot < 0 || slot >= n || !m_slots[slot])
        return 0;
    if (m_slots[slot]->GetType() == DISC_WAYPOINT) {
        // The stored slot moves past the discontinuity as well, so the next call starts from the
        // waypoint behind it. This getter therefore changes state.
        m_pageSlots[side] = static_cast<int16_t>(slot + 1);
        const int next = std::clamp(slot + 1, 0, std::max(n - 1, 0));
        return m_slots[next] ? static_cast<uint16_t>(m_slots[next]->GetUniqueId()) : 0xFFFF;
    }
    return static_cast<uint16_t>(m_slots[slot]->GetUniqueId());
}

// Gives the record its id and builds the waypoint, but puts it in no slot: the caller owns the
// result until it is stored. The record is taken by value because the id is written into it.
CWayPoint* RoutePlan::CreateNewWayPoint(waypoint record)
{
    const int type = record.Type;
    // These types mark a place in the list, such as a discontinuity or an end, and may come
    // without coordinates. Other types are refused when both coordinates are practically zero.
    const bool alwaysAccepted = type == DISC_WAYPOINT || type == END_WAYPOINT || type == END_OF_ROUTE_WAYPOINT ||
                                type == SEC_END_WAYPOINT || type == END_OF_ALTN_RTE_WPT;
    if (!alwaysAccepted && !(std::fabs(record.Latitude) > 0.0001 || std::fabs(record.Longitude) > 0.0001))
        return nullptr;
    record.UniqueId = m_uniqueIdCounter;
    // The name may fill its field without a terminator, so a terminated copy is made for the log
    // and the error report.
    char name[sizeof record.Name + 1];
    std::memcpy(name, record.Name, sizeof record.Name);
    name[sizeof record.Name] = '\0';
    CWayPoint* wpt = new (std::nothrow) CWayPoint;
    if (!wpt) {
        // The spare member must never stand in for a slot object: slots are
        // freed with delete. Refuse the waypoint instead.
        m_log.LogPrintf("CRouteManager::CreateNewWayPoint -> Unable to create waypoint for %s", name);
        m_errors.ReportError("CRouteManager::CreateNewWayPoint", "Unable to create waypoint", name);
        return nullptr;
    }
    wpt->SetWayPointData(record);
    if (LogFileClass::IsEnabled())
        m_log.LogPrintf("CRouteManager::CreateNewWayPoint ->Created waypoint for %s with Unique Id of %d", name,
                        record.UniqueId);
    // Counted on after the waypoint exists, so a refused one uses up no id.
    ++m_uniqueIdCounter;
    wpt->SetMagVar(MagneticVariationAt(record.Latitude, record.Longitude));
    MarkOffsetPending(wpt);
    m_sequencingInhibit = 100;
    return wpt;
}

// Decides which part of the plan an insertion at this slot falls in and leaves the answer in three
// flags, which CreateWayPointAt reads right afterwards.
void RoutePlan::ClassifyInsertSlot(int slot)
{
    m_insertionSlot = slot;
    // The ranges are brought up to date first; the tests below read them from the route page.
    UpdateSlotRanges();
    // The last destination after slot 0, as GetLastEndSlot finds it.
    const SlotSpan& destination = CurrentSpans()[kKindDestination];
    // A destination in slot 0 has already been reached and is treated as none.
    const int e = destination.Last >= 1 ? destination.Last : -1;
    bool alternate = false;
    bool missed = false;
    if (m_routePage) {
        const FmcSlotRange& altn = m_routePage->SlotRanges[kRangeAlternate];
        const FmcSlotRange& mapp = m_routePage->SlotRanges[kRangeMissedApproach];
        alternate = !altn.None && altn.First <= slot && slot <= altn.Last;
        // The missed approach is taken to run on to the start of the alternate. With ranges of 15
        // to 17 and 20 to 25, slot 18 counts as missed approach; slot 20 sets both flags, and
        // CreateWayPointAt lets the alternate win.
        missed = !mapp.None && slot >= mapp.First && (altn.None || slot <= altn.First);
    }
    // The slot directly behind the destination belongs to an existing missed approach even when
    // its first waypoint lies further on. With the destination in slot 14 and the missed approach
    // from 16, slot 15 counts as part of it.
    if (slot == e + 1 && e >= 0 && m_routePage && !m_routePage->SlotRanges[kRangeMissedApproach].None)
        missed = true;
    // A slot before the last destination is on the way to it, so it cannot be part of the missed
    // approach, whatever the ranges say.
    if (slot < e)
        missed = false;
    m_insertInAlternate = alternate;
    m_insertInMissedApproach = missed;
    m_insertInMain = !alternate && !missed;
}

// Creates the waypoint and fits its type to the part of the plan it will stand in. In the
// alternate a temporary point stays temporary under its own type; in the missed approach holds and
// fixes keep theirs, and other types are replaced. The caller still has to store the result in the
// slot.
CWayPoint* RoutePlan::CreateWayPointAt(const waypoint& record, int slot)
{
    ClassifyInsertSlot(slot);
    CWayPoint* wpt = CreateNewWayPoint(record);
    if (!wpt)
        return nullptr;
    if (m_insertInAlternate)
        wpt->SetType(wpt->GetType() == TEMPORAY_WAYPOINT ? TEMP_ALTN_WAYPOINT : ALTN_ROUTE_WAYPOINT);
    else if (m_insertInMissedApproach && wpt->GetType() != MAPP_HOLD_WAYPOINT && wpt->GetType() != MAPP_FIX_WAYPOINT)
        wpt->SetType(MAPP_WAYPOINT);
    return wpt;
}

// Frees the waypoint and drops FROM and TO if they refer to it. The slot that held it is not
// touched, so the caller has to clear or refill it.
void RoutePlan::DeleteWayPoint(CWayPoint* wpt)
{
    if (!wpt)
        return;
    SlotsChanged();
    // The ids are read before the delete, as they cannot be fetched from the freed object.
    const int fromId = m_fromWpt ? m_fromWpt->GetUniqueId() : -1;
    const int toId = m_toWpt ? m_toWpt->GetUniqueId() : -1;
    const int id = wpt->GetUniqueId();
    m_log.LogPrintf("CRouteManager::DeleteWayPoint->Deleting waypoint %s ", wpt->GetName());
    if (wpt == m_fromWpt)
        m_fromWpt = nullptr;
    if (wpt == m_toWpt)
        m_toWpt = nullptr;
    delete wpt;
    // The pointers were compared above; comparing ids too drops a FROM or TO that is a different
    // object with the same id.
    if (id == fromId && fromId != -1)
        m_fromWpt = nullptr;
    if (id == toId && toId != -1)
        m_toWpt = nullptr;
}

// Frees the waypoint in every slot, including slots above the count, and restarts the ids. The
// count itself is left as it is.
void RoutePlan::DeleteAllWayPoints()
{
    SlotsChanged();
    for (int i = 0; i < kMaxSlots; ++i) {
        if (m_slots[i]) {
            DeleteWayPoint(m_slots[i]);
            m_slots[i] = nullptr;
        }
        m_slotWatchers[i].Set(-1);
    }
    m_uniqueIdCounter = m_secondaryPlan ? 257 : 1;
}

// Frees the waypoint in the last counted slot, then lowers the count and clears what lies above.
// On an empty plan the count stays at 0.
void RoutePlan::DeleteLastWayPoint()
{
    SlotsChanged();
    if (m_count > 0 && m_count <= kMaxSlots && m_slots[m_count - 1]) {
        DeleteWayPoint(m_slots[m_count - 1]);
        m_slots[m_count - 1] = nullptr;
    }
    DecrementCount();
    ClearSlotsFromCount();
}

// Gives a zero position until a route page is bound.
LonLatPosition RoutePlan::PresentPositionOf() const
{
    if (!m_routePage)
        return LonLatPosition{};
    return LonLatPosition{m_routePage->FmsInputs.PresentLongitude, m_routePage->FmsInputs.PresentLatitude, 0.0};
}

// Without a route page the phase is Undetermined, so callers need no check of their own.
int RoutePlan::PhaseOfFlight() const
{
    return m_routePage ? m_routePage->FmsInputs.PhaseOfFlight : ToUnderlying(FmgsPof::Undetermined);
}

int RoutePlan::UtcTime() const
{
    return m_routePage ? m_routePage->FmsInputs.ClockTime : 0;
}

// The text is dropped silently when there is no page or no help buffer. A new text replaces one
// that has not been shown yet.
void RoutePlan::SetHelpMessage(const char* text)
{
    if (!text || !m_routePage || !m_routePage->HelpBuffer)
        return;
    CopyText(m_routePage->HelpBuffer->Text, text, sizeof m_routePage->HelpBuffer->Text);
    m_routePage->HelpBuffer->NewText = true;
}

// Holds one message: a second one before TakeRouteMessage replaces the first. A null text is
// stored as an empty message that still counts as new.
void RoutePlan::SetRouteMessage(const char* text)
{
    CopyText(m_routeMessage, text ? text : "", sizeof m_routeMessage);
    m_routeMessageNew = true;
}

// Hands each message out once. With a null buffer or no room the message stays new for a later
// call.
bool RoutePlan::TakeRouteMessage(char* buffer, int size)
{
    if (!buffer || size <= 0 || !m_routeMessageNew)
        return false;
    CopyText(buffer, m_routeMessage, size);
    m_routeMessageNew = false;
    return true;
}

// Copies planning data from the waypoint before the slot, by that waypoint's type. Holds and the
// temporary deceleration point pass on their step alone; standard, crossing and computed waypoints
// also pass target altitude, speed and wind. Other types pass on nothing.
void RoutePlan::InheritPreviousSlot(int slot)
{
    if (slot <= 0) {
        m_log.LogPrintf("CRouteManager::InheritPreviousSlot -> Cant inherit from FROM to TO WAYPPOINT Slot %d", slot);
        return;
    }
    CWayPoint* cur = GetWayPoint(slot);
    if (!cur) {
        m_log.LogPrintf("CRouteManager::InheritPreviousSlot -> Null waypoint for Slot %d", slot);
        return;
    }
    CWayPoint* prev = GetWayPoint(slot - 1);
    if (!prev) {
        m_log.LogPrintf("CRouteManager::InheritPreviousSlot -> Null waypoint for previous to Slot %d", slot);
        return;
    }
    switch (prev->GetType()) {
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case HOLD_FIX_WAYPOINT: prev->InheritStepTo(cur); break;
    case STANDARD_WAYPOINT:
    case XING_WAYPOINT:
    case COMPUTED_WAYPOINT:
        prev->InheritStepTo(cur);
        prev->InheritTgtAltTo(cur);
        prev->InheritSpeedAndWindTo(cur);
        break;
    default: break;
    }
}

// Uses the stored count and not the clamped one, so the log shows the count as it is and names
// empty slots below it.
void RoutePlan::DumpWayPoints()
{
    // Nothing is formatted for a log that writes nothing.
    if (!m_dumpEnabled || !LogFileClass::IsEnabled())
        return;
    const char* banner = "<=========================== Waypoint Dump ===========================>";
    m_log.WriteLogLine(banner);
    m_log.WriteLogLine("|");
    m_log.WriteLogLine(" ");
    m_log.LogPrintf("Number Of Waypoint is % d", m_count);
    for (int i = 0; i < std::min(m_count, kMaxSlots); ++i) {
        if (m_slots[i])
            m_slots[i]->WriteDebugLine();
        else
            m_log.LogPrintf("Invalid waypoint for slot % d", i);
    }
    m_log.WriteLogLine(" ");
    m_log.WriteLogLine("|");
    m_log.WriteLogLine(banner);
}

// Without a FROM waypoint the text lies in a buffer that the other text getters share. It holds
// until the next of them writes there, so copy it if it is needed longer.
const char* RoutePlan::GetFromNameText()
{
    if (!m_fromWpt) {
        CopyText(m_debugBuffer, "NULL", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_fromWpt->GetName();
}

const char* RoutePlan::GetToNameText()
{
    if (!m_toWpt) {
        CopyText(m_debugBuffer, "NULL", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_toWpt->GetName();
}

const char* RoutePlan::GetFromTypeText()
{
    if (!m_fromWpt) {
        CopyText(m_debugBuffer, "-X-", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_fromWpt->GetTypeText();
}

const char* RoutePlan::GetToTypeText()
{
    if (!m_toWpt) {
        CopyText(m_debugBuffer, "-X-", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_toWpt->GetTypeText();
}

// The range is checked before the slot is read, and a slot out of range gets a text of its own, so
// debug output can show a bad index instead of failing on it.
const char* RoutePlan::GetWayPointNameText(int slot)
{
    if (slot >= m_count || slot >= kMaxSlots)
        CopyText(m_debugBuffer, "> INDEX", sizeof m_debugBuffer);
    else if (slot < 0)
        CopyText(m_debugBuffer, "< ZERO", sizeof m_debugBuffer);
    else if (!m_slots[slot])
        CopyText(m_debugBuffer, "NULL", sizeof m_debugBuffer);
    else
        return m_slots[slot]->GetName();
    return m_debugBuffer;
}

const char* RoutePlan::GetWayPointTypeText(int slot)
{
    if (slot >= m_count || slot >= kMaxSlots)
        CopyText(m_debugBuffer, "> INDEX", sizeof m_debugBuffer);
    else if (slot < 0)
        CopyText(m_debugBuffer, "< ZERO", sizeof m_debugBuffer);
    else if (!m_slots[slot])
        CopyText(m_debugBuffer, "-X-", sizeof m_debugBuffer);
    else
        return m_slots[slot]->GetTypeText();
    return m_debugBuffer;
}

// Gate for the position calculations, such as RouteOffsets::ComputeOffsetPosition: after true, the
// slot can be read without a null check.
bool RoutePlan::CheckSlotForPosition(int slot)
{
    if (slot < 0 || slot >= GetNumberOfWayPoints()) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->Slot information incorrect this = %d ", slot);
        return false;
    }
    if (!m_slots[slot]) {
        m_log.LogPrintf("CRouteManager::ComputeGeogPosition->No Waypoint Data this slot = %d", slot);
        return false;
    }
    return true;
}

// Marks the waypoint when an offset is active; no offset position is computed here.
// CreateNewWayPoint calls it, at a time when the waypoint has no slot and so no neighbours to take
// a course from.
void RoutePlan::MarkOffsetPending(CWayPoint* w)
{
    if (!w) {
        m_log.WriteLogLine("CRouteManager::AdjustForOffset->NULL Pointer passed in");
        return;
    }
    if (m_routePage && m_routePage->OffsetActive)
        w->SetOffsetPending();
}

// Searches from slot 0, so the FROM waypoint can be the match; -1 means none.
int RoutePlan::FindWayPointOfType(int type)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == type)
            return i;
    return -1;
}

int RoutePlan::FindLastWayPointOfType(int type)
{
    for (int i = GetNumberOfWayPoints() - 1; i >= 0; --i)
        if (m_slots[i] && m_slots[i]->GetType() == type)
            return i;
    return -1;
}

// An unknown id changes nothing. For a waypoint in a slot, the new type makes the kept spans out
// of date by way of the change counter.
void RoutePlan::SetTypeById(int id, int type)
{
    if (CWayPoint* wpt = AcquireWayPoint(id))
        wpt->SetType(type);
}

void RoutePlan::ClearCurvePointBById(int id)
{
    if (CWayPoint* wpt = AcquireWayPoint(id))
        wpt->ClearCurvePointB();
}

const char* RoutePlan::GetMissedApproachAirwayText() const
{
    // The approach runway of the arrival, shown as the airway of the missed approach's altitude legs.
    return m_routePage ? m_routePage->ArrivalRunway : "";
}

// The plan keeps ownership of the waypoint returned, and the pointer is good until that waypoint
// is deleted.
CWayPoint* RoutePlan::AcquireWayPoint(int id)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id)
            return m_slots[i];
    // A caller asking for the same missing id every frame gets one log line; another missing id in
    // between makes it log again.
    if (id != m_lastMissingId) {
        m_lastMissingId = id;
        char text[100];
        FormatText(text, sizeof text, "CRouteManager::AcquireWayPoint->No such waypoint with Unique Id %d", id);
        m_log.WriteLogLine(text);
    }
    return nullptr;
}

// When the id is negative or unknown, the output object keeps what it held, and the caller is not
// told.
void RoutePlan::AcquireWayPoint(CWayPoint& out, int id)
{
    if (id < 0)
        return;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id) {
            // A whole copy; the object's own id stays as the copy rules keep it.
            out.CopyFrom(m_slots[i]);
            return;
        }
    }
    m_log.LogPrintf("CRouteManager::AcquireWayPoint()->No such waypoint with Unique Id %d", id);
}

bool RoutePlan::AcquireWayPoint(waypoint& out, int id)
{
    if (id < 0)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id)
            return GetWayPointData(i, out);
    m_log.LogPrintf("CRouteManager::AcquireWayPoint(struct waypoint)->No such waypoint with Unique Id %d", id);
    return false;
}

// Returns 0 for an unknown id, the same as for the FROM waypoint. Where the difference matters the
// id must be checked first, as FindWaypointByName does.
int RoutePlan::GetWayPointSlot(int id)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetUniqueId() == id)
            return i;
    return 0;
}

// The value is the altitude at the waypoint; 0.0 also stands for an unknown id.
double RoutePlan::GetWayPointValueById(int id)
{
    CWayPoint* wpt = AcquireWayPoint(id);
    return wpt ? wpt->GetAltAtWpt() : 0.0;
}

// The fraction is cut off, not rounded: 12.9 gives 12.
int RoutePlan::GetWindSpeedById(int id)
{
    CWayPoint* wpt = AcquireWayPoint(id);
    return wpt ? static_cast<int>(wpt->GetWindSpeed()) : 0;
}

int RoutePlan::GetWindDirectionById(int id)
{
    CWayPoint* wpt = AcquireWayPoint(id);
    return wpt ? static_cast<int>(wpt->GetWindDirection()) : 0;
}

bool RoutePlan::IsOriginId(int id)
{
    return m_count > 0 && m_slots[0] && m_slots[0]->GetUniqueId() == id;
}

// False means that the slot is outside the plan or empty, or that the waypoint itself gave no
// data.
bool RoutePlan::GetWayPointData(int slot, waypoint& out)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= GetNumberOfWayPoints() || !m_slots[slot])
        return false;
    return m_slots[slot]->GetWayPointData(out);
}

int RoutePlan::GetUniqueIdAtSlot(int slot)
{
    if (slot < 0 || slot >= GetNumberOfWayPoints() || !m_slots[slot])
        return -1;
    return m_slots[slot]->GetUniqueId();
}

// Without a TO waypoint the record is left as it was, so the caller should initialise it.
void RoutePlan::GetToWaypointData(waypoint& out)
{
    if (m_toWpt)
        m_toWpt->GetWayPointData(out);
}

void RoutePlan::GetFromWaypointData(waypoint& out)
{
    if (m_fromWpt)
        m_fromWpt->GetWayPointData(out);
}

bool RoutePlan::GetDataBasePoint(int index, WayPointRecord& out)
{
    return m_wptManager.GetDataBasePoint(index, out);
}

// The last match counts. 0 means none, so a top of climb in slot 0 looks the same as no top of
// climb.
int RoutePlan::GetTopOfClimbSlot()
{
    const int s = LastSlotOf(m_slots, GetNumberOfWayPoints(), 0, [](int t) { return t == TOC_WAYPOINT; });
    return s < 0 ? 0 : s;
}

int RoutePlan::GetTopOfDescentSlot()
{
    const int s = LastSlotOf(m_slots, GetNumberOfWayPoints(), 0, [](int t) { return t == TOD_WAYPOINT; });
    return s < 0 ? 0 : s;
}

// Takes the last destination in the plan, slot 0 included, and gives 0 for none. GetLastEndSlot
// leaves slot 0 out and gives -1, while GetDestinationAheadSlot takes the first one ahead.
int RoutePlan::GetDestinationSlot()
{
    const int s = LastSlotOf(m_slots, GetNumberOfWayPoints(), 0, IsDestinationType);
    return s < 0 ? 0 : s;
}

int RoutePlan::GetLastEndSlot()
{
    return LastSlotOf(m_slots, GetNumberOfWayPoints(), 1, IsDestinationType);
}

int RoutePlan::GetEndOfRouteSlot()
{
    // Searched from the top down to slot 1; the lowest match wins.
    int found = -1;
    for (int i = GetNumberOfWayPoints() - 1; i >= 1; --i)
        if (m_slots[i] && m_slots[i]->GetType() == END_OF_ROUTE_WAYPOINT)
            found = i;
    return found;
}

// The search goes down to slot 1 and overwrites earlier matches, so the lowest slot wins. As slot
// 0 is not searched, 0 clearly means no arrival waypoint.
int RoutePlan::GetFirstStarSlot()
{
    int found = 0;
    for (int i = GetNumberOfWayPoints() - 1; i >= 1; --i)
        if (m_slots[i] && m_slots[i]->GetType() == STAR_WAYPOINT)
            found = i;
    return found;
}

// Returns the destination ahead, or the one in slot 0 if none follows; null without a destination.
CWayPoint* RoutePlan::GetDestinationWaypoint()
{
    const int s = GetDestinationAheadSlot();
    return s < 0 ? nullptr : m_slots[s];
}

CWayPoint* RoutePlan::GetIlsInterceptWaypoint()
{
    return GetFirstWayPointOfType(ILS_INCPT_WAYPOINT);
}

CWayPoint* RoutePlan::GetFirstWayPointOfType(int type)
{
    const int s = FirstSlotOf(m_slots, GetNumberOfWayPoints(), 0, [type](int t) { return t == type; });
    return s < 0 ? nullptr : m_slots[s];
}

int RoutePlan::GetIdOfType(int type)
{
    CWayPoint* wpt = GetFirstWayPointOfType(type);
    return wpt ? wpt->GetUniqueId() : -1;
}

bool RoutePlan::GetTodWayPoint(waypoint& out)
{
    CWayPoint* wpt = GetFirstWayPointOfType(TOD_WAYPOINT);
    return wpt ? wpt->GetWayPointData(out) : false;
}

// Also stores the slot of the first standard waypoint, or -1 for none, so that member is current
// only after a call.
int RoutePlan::CountStandardWaypoints()
{
    int count = 0;
    m_firstStandardSlot = -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_slots[i] && m_slots[i]->GetType() == STANDARD_WAYPOINT) {
            if (count == 0)
                m_firstStandardSlot = i;
            ++count;
        }
    }
    return count;
}

// The first slot with this index wins when the same database point is in the plan twice.
int RoutePlan::GetIdOfDataBaseIndex(int index)
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetDataBaseIndex() == index)
            return m_slots[i]->GetUniqueId();
    return -1;
}

bool RoutePlan::IsTemporaryPlanType(int type) const
{
    switch (type) {
    case TEMPORAY_WAYPOINT:
    case TEMP_SID_WAYPOINT:
    case TEMP_STAR_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case TEMP_DECCEL_WAYPOINT:
    case TEMP_PPOS_WAYPOINT:
    case TEMP_ALTN_WAYPOINT:
    case TEMP_DEST_WAYPOINT: return true;
    default: return false;
    }
}

// Works the flag out afresh, so it falls back to false once the last temporary waypoint is gone.
// It does not follow slot changes by itself: the scan must be run again after them.
void RoutePlan::ScanTemporaryWaypoints()
{
    m_temporaryPlan = false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && IsTemporaryPlanType(m_slots[i]->GetType()))
            m_temporaryPlan = true;
}

bool RoutePlan::IsToWaypointTod()
{
    return m_toWpt && m_toWpt->GetType() == TOD_WAYPOINT;
}

int RoutePlan::FindWaypointByName(const char* name)
{
    const int id = GetWaypointIdByName(name);
    // Checked here because GetWayPointSlot would turn a missing id into slot 0.
    if (id < 0)
        return -1;
    return GetWayPointSlot(id);
}

// Where a name occurs twice in the plan, the lower slot wins. Spaces are ignored in the
// comparison, so padded names still match.
int RoutePlan::GetWaypointIdByName(const char* name)
{
    if (!name)
        return -1;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && CompareIgnoringSpaces(m_slots[i]->GetName(), name))
            return m_slots[i]->GetUniqueId();
    return -1;
}

// A waypoint of the same name in another phase does not count.
bool RoutePlan::FindCruiseWaypointByName(const char* name)
{
    if (!name)
        return false;
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetPhase() == POF_CRUISE && CompareIgnoringSpaces(m_slots[i]->GetName(), name))
            return true;
    return false;
}

// The first waypoint with a target Mach gives the start; null when there is none. GetCmsEndName
// gives an empty text in that case.
const char* RoutePlan::GetCmsStartName()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->IsTgtMach())
            return m_slots[i]->GetName();
    return nullptr;
}

const char* RoutePlan::GetCmsEndName()
{
    std::memset(m_cmsEndName, 0, sizeof m_cmsEndName);
    const int n = GetNumberOfWayPoints();
    // Each match overwrites the one before, so the last waypoint with a target Mach remains. The
    // result lies in a member buffer that the next call clears.
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->IsTgtMach())
            CopyText(m_cmsEndName, m_slots[i]->GetName(), sizeof m_cmsEndName);
    return m_cmsEndName;
}

void RoutePlan::ClearCms()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i])
            m_slots[i]->ClearTgtMach();
    // The change is flagged even when no waypoint had a target Mach.
    SetRouteChange("ClearCms", true);
}

void RoutePlan::SetAirportRecord(bool destination, const char* ident, double latitude, double longitude,
                                 double elevation)
{
    RouteAirportRecord& r = destination ? m_destAirport : m_originAirport;
    CopyText(r.Ident, ident ? ident : "", sizeof r.Ident);
    r.Latitude = latitude;
    r.Longitude = longitude;
    r.Elevation = elevation;
}

// Does nothing without an end-of-route marker after slot 0. The destination record must have been
// filled by SetAirportRecord, since its coordinates are used unchecked.
void RoutePlan::MoveEndOfRouteToDestination()
{
    const int slot = GetEndOfRouteSlot();
    if (slot < 0 || !m_slots[slot])
        return;
    CWayPoint* wpt = m_slots[slot];
    wpt->ClearCurvePointB();
    wpt->SetLatitude(m_destAirport.Latitude);
    wpt->SetLongitude(m_destAirport.Longitude);
    const WayPointPosition p{m_destAirport.Longitude, m_destAirport.Latitude, 0.0};
    // All three curve points go to the same place, so the marker keeps no curve from where it
    // stood before.
    wpt->SetCurvePointA(p);
    wpt->SetCurvePointB(p);
    wpt->SetCurvePointC(p);
}

// Every insertion sets the flag: its lines are written only by a log that writes.
void RoutePlan::SetRouteChange(const char* name, bool value)
{
    if (LogFileClass::IsEnabled()) {
        m_log.WriteLogLine("  ");
        m_log.LogPrintf("  >>>>>>>>> %s set RouteChange %c <<<<< ", name ? name : "", value ? 'T' : 'F');
        m_log.WriteLogLine("  ");
    }
    m_routeChange = value;
}

// Starts the countdown again with the new number, even if one is already running.
void RoutePlan::SetRouteChangeIn(const char* name, int calls)
{
    if (LogFileClass::IsEnabled()) {
        m_log.WriteLogLine("  ");
        m_log.LogPrintf("  >>>>>>>>> %s set RouteChange in %d Frames<<<<< ", name ? name : "", calls);
        m_log.WriteLogLine("  ");
    }
    m_routeChangeCountdown = calls;
}

// Raises the route change on the call that brings the counter to exactly zero: set to 3, it fires
// on the third call. A counter already at 0 goes negative and does not fire.
void RoutePlan::CountDownRouteChange()
{
    --m_routeChangeCountdown;
    if (m_routeChangeCountdown == 0)
        SetRouteChange("RouteChangeCntr TimeOut", true);
}

// Writes when the page asks for a trace file; without a page or a text it does nothing.
void RoutePlan::WriteDebugText(const char* text)
{
    if (text && m_routePage && m_routePage->TraceFile)
        m_log.WriteLogLine(text);
}

// Prepares the waypoint that stands for the aircraft. It is a member, not a slot object, so it is
// not created or deleted with the others; its position stays zero here.
void RoutePlan::InitialisePresentPosition()
{
    waypoint record{};
    CopyText(record.Name, "PPOS", sizeof record.Name);
    record.AuxIndex = 0;
    record.Type = PRESENT_POS_WAYPOINT;
    record.Pof = 9;
    record.AltCstrType = CSTR_NONE;
    record.DataBaseIndex = -1;
    m_presentPosition.SetWayPointData(record);
    m_presentPosition.SetTurnDistance(0.0);
    m_presentPosition.SetTurnRadius(0.0, 0);
}

// Gives the first and last slot of each kind of waypoint. The result is kept until the change
// counter moves, so repeated questions cost no search. Code that changes slots, count or types
// must report it, or old spans are returned.
const RoutePlan::SlotSpan* RoutePlan::CurrentSpans()
{
    if (m_spansKept && m_spansTakenAt == m_slotChanges)
        return m_spans;
    for (SlotSpan& span : m_spans)
        span = SlotSpan{};
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i])
            AddToSpans(i, m_slots[i]->GetType());
    m_spansKept = true;
    m_spansTakenAt = m_slotChanges;
    return m_spans;
}

// Enters one waypoint into the spans it belongs to. Spans can grow here but not shrink, so a
// removal needs the full rebuild in CurrentSpans.
void RoutePlan::AddToSpans(int slot, int t)
{
    auto widen = [&](SlotKind kind) {
        SlotSpan& span = m_spans[kind];
        // An empty span has -1 as its first slot, which min would keep for good, so the first
        // entry is set directly. For the last slot max works from -1 by itself.
        span.First = span.First < 0 ? slot : std::min(span.First, slot);
        span.Last = std::max(span.Last, slot);
    };
    // Assumed true and withdrawn for departure and ordinary en-route types. A destination runway
    // ends up in three spans: approach, arrival side and destination.
    bool arrivalSide = true;
    if (t == SID_WAYPOINT) {
        widen(kKindSid);
        arrivalSide = false;
    } else if (t == STAR_WAYPOINT) {
        widen(kKindStar);
    } else if (t == END_RWY_WAYPOINT || t == ILS_INCPT_WAYPOINT || t == ILS_DECEL_WAYPOINT) {
        widen(kKindApproach);
    } else if (t == MAPP_WAYPOINT || t == MAPP_HOLD_WAYPOINT || t == MAPP_FIX_WAYPOINT) {
        widen(kKindMissedApproach);
    } else if (t == ALTERNATE_WAYPOINT || t == ALTN_ORIGIN_WAYPOINT || t == ALTN_ROUTE_WAYPOINT ||
               t == SEC_RUNWAY_WAYPOINT || t == END_OF_ALTN_RTE_WPT) {
        widen(kKindAlternate);
    } else if (t != END_WAYPOINT && t != END_OF_ROUTE_WAYPOINT) {
        arrivalSide = false;
    }
    if (arrivalSide)
        widen(kKindArrivalSide);
    if (IsDestinationType(t))
        widen(kKindDestination);
}

// Publishes the slot range of each part of the plan on the route page, where ClassifyInsertSlot
// and others read it. Without a page there is nowhere to write, and nothing is done.
void RoutePlan::UpdateSlotRanges()
{
    if (!m_routePage)
        return;
    const SlotSpan* spans = CurrentSpans();
    // Each range names its own value for a missing kind. 999 as a first slot lies beyond the plan,
    // so no real slot can be taken for it.
    auto first = [&](SlotKind kind, int none) { return spans[kind].First >= 0 ? spans[kind].First : none; };
    auto last = [&](SlotKind kind, int none) { return spans[kind].Last >= 0 ? spans[kind].Last : none; };
    const int depFirst = 0, depLast = last(kKindSid, 0);
    const int arrFirst = first(kKindStar, 999), arrLast = last(kKindStar, 0);
    const int appFirst = first(kKindApproach, 999), appLast = last(kKindApproach, -1);
    const int mapFirst = first(kKindMissedApproach, 999), mapLast = last(kKindMissedApproach, 0);
    const int altFirst = first(kKindAlternate, 999), altLast = last(kKindAlternate, -1);
    int firstDeparture = first(kKindSid, 999);
    const int firstArrivalSide = first(kKindArrivalSide, 999);
    // A plan with an arrival side but no departure lets the en-route part begin right after slot
    // 0.
    if (firstArrivalSide != 999 && firstDeparture == 999)
        firstDeparture = 0;
    FmcSlotRange* r = m_routePage->SlotRanges;
    // Fills the whole table with ones first, so that an entry not assigned below holds no range
    // from an earlier call.
    std::memset(static_cast<void*>(r), 0xFF, sizeof m_routePage->SlotRanges);
    r[kRangeDeparture] = FmcSlotRange{depFirst == 0 && depLast == 0, depFirst, depLast};
    r[kRangeArrival] = FmcSlotRange{arrFirst == 0 && arrLast == 0, arrFirst, arrLast};
    r[kRangeApproach] = FmcSlotRange{appFirst == 999 || appLast == -1, appFirst, appLast};
    r[kRangeMissedApproach] = FmcSlotRange{mapFirst == 999, mapFirst, mapLast};
    r[kRangeAlternate] = FmcSlotRange{altFirst == 999, altFirst, altLast};
    // The en-route part ends before the first arrival-side slot. Without a departure and with the
    // arrival starting in slot 12, it runs from 1 to 11. Without an arrival side it is marked as
    // none.
    r[kRangeEnRoute] =
        FmcSlotRange{firstDeparture == 999 || firstArrivalSide == 999, firstDeparture + 1, firstArrivalSide - 1};
}
