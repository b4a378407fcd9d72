// Route manager: slots, waypoint pool, binding and the basic services.
#include "flightplan/RouteManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "environment/MagneticVariation.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {}

// ---------------------------------------------------------------------------
// Stored approach

CStoredApproach::CStoredApproach() = default;

void CStoredApproach::Reset()
{
    m_ids[0] = m_ids[1] = m_ids[2] = -1;
    m_stored = m_restored = false;
    m_count = 0;
    m_a.ClearValid();
    m_b.ClearValid();
}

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

void CStoredApproach::Restore(CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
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

void CStoredApproach::SetIds(int a, int b, int c)
{
    m_ids[0] = a;
    m_ids[1] = b;
    m_ids[2] = c;
}

// ---------------------------------------------------------------------------
// Construction, binding, reset

CRouteManager::CRouteManager()
{
    m_routePage = nullptr;
    ResetState();
}

CRouteManager::~CRouteManager()
{
    DeleteAllWayPoints();
}

void CRouteManager::ResetState()
{
    ClearSlots();
    m_originWatcher.Set(-1);
    m_destinationWatcher.Set(-1);
    m_originWatcher.Accept();
    m_destinationWatcher.Accept();
    m_distanceToTo = 100000.0;
    m_legAccumulator = 0.0;
    m_routeDistance = m_routeDistanceKm = m_routeDistanceNm = 0.0;
    m_routeDistanceAtCycleEnd = m_latchedRouteDistance = 0.0;
    m_cycleStartTime = 0;
    m_slotCursor = -8;
    m_uniqueIdCounter = 1;
    m_sequenceDelay = -10;
    m_updateCycleCount = 0;
    m_routeChangeCountdown = 0;
    m_routeChange = false;
    m_housekeeping = false;
    m_takeOffClockLatch = false;
    std::memset(m_routeMessage, 0, sizeof m_routeMessage);
    m_routeMessageNew = false;
    m_temporaryPlan = false;
    m_routePage = nullptr;
    m_routePerf = nullptr;
    m_performanceManager = nullptr;
    m_dumpEnabled = true;
    m_speedLimitIds[0] = m_speedLimitIds[1] = -1;
    InitialisePresentPosition();
    m_secondaryPlan = false;
    m_dataBaseSwapped = false;
    m_sequencingInhibit = 0;
    m_lastMissingId = -1;
    m_toIdAtSequencing = -1;
    m_exitingHold = false;
    m_closureLastDistance = m_closureRate = 0.0;
    m_movingAwayTimer = 0.0;
    m_previousFromCumulative = 0.0;
    m_computedPosition = LonLatPosition{};
}

void CRouteManager::SetSecondaryPlan()
{
    m_secondaryPlan = true;
    m_uniqueIdCounter = 257;
}

bool CRouteManager::InitialiseRouteManagement(const RouteManagerInterfaces& interfaces)
{
    if (!interfaces.RoutePage) {
        ReportError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePage Interface");
        return false;
    }
    if (!interfaces.RoutePerf) {
        ReportError("CRouteManager::InitialiseRouteManagement", "NULL Ptr for RoutePerf Interface");
        return false;
    }
    m_routePage = interfaces.RoutePage;
    m_routePerf = interfaces.RoutePerf;
    for (auto& record : m_routePage->RoutePageTable)
        record.UniqueId = -1;
    // A plan already held is deleted, not dropped: initialising again must not leak it.
    DeleteAllWayPoints();
    m_routePage->ReportCount = 0;
    m_fromWpt = m_toWpt = nullptr;
    m_originAirport = RouteAirportRecord{};
    m_destAirport = RouteAirportRecord{};
    InitialiseBackgroundTasks();
    return true;
}

void CRouteManager::SetPerformanceManagerPtr(CPerformanceManager* manager)
{
    if (!manager)
        ReportError("CRouteManager::SetPerformanceManagerPtr", "NULL Ptr given for Performanace Manager Object");
    m_performanceManager = manager;
}

bool CRouteManager::ReadFixDataBase(const char* file)
{
    if (m_wptManager.ReadFixDataBase(file))
        return true;
    ReportError("CRouteManager::ReadFixDataBase", m_wptManager.GetErrorText());
    return false;
}

bool CRouteManager::ReadNavDataBase(const char* folder)
{
    if (m_wptManager.ReadNavDataBase(folder)) {
        CopyText(m_airacText, m_wptManager.GetNavDataBaseCycle(), sizeof m_airacText);
        return true;
    }
    ReportError("CRouteManager::ReadNavDataBase", m_wptManager.GetErrorText());
    return false;
}

bool CRouteManager::TakeDataBaseSwapped()
{
    const bool swapped = m_dataBaseSwapped;
    m_dataBaseSwapped = false;
    return swapped;
}

// ---------------------------------------------------------------------------
// Slots and count

CWayPoint* CRouteManager::GetWayPoint(int slot)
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

int CRouteManager::GetNumberOfWayPoints() const
{
    return std::clamp(m_count, 0, kMaxWayPoints);
}

void CRouteManager::IncrementCount()
{
    if (m_count < kMaxSlots)
        ++m_count;
}

void CRouteManager::DecrementCount()
{
    if (m_count > 0)
        --m_count;
}

void CRouteManager::CheckWaypointIndex()
{
    int last = 0;
    for (int i = kMaxSlots - 1; i >= 0; --i) {
        if (m_slots[i]) {
            last = i;
            break;
        }
    }
    if (m_count < 0)
        m_log.WriteLogLine("CRouteManager::CheckWaypointIndex Index < 0");
    if (last + 1 < m_count) {
        m_log.WriteLogLine("CRouteManager::CheckWaypointIndex Index > NULL entries");
        m_count = last + 1;
    }
}

void CRouteManager::ClearSlots()
{
    m_fromWpt = m_toWpt = nullptr;
    m_count = 0;
    for (int i = 0; i < kMaxSlots; ++i) {
        m_slots[i] = nullptr;
        m_slotWatchers[i].Set(-1);
    }
    RefreshToFrom();
}

void CRouteManager::ReplaceSlot(int slot, CWayPoint* wpt)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    if (m_slots[slot] && m_slots[slot] != wpt)
        DeleteWayPoint(m_slots[slot]);
    m_slots[slot] = wpt;
    RefreshToFrom();
}

void CRouteManager::PutSlot(int slot, CWayPoint* wpt)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    m_slots[slot] = wpt;
    RefreshToFrom();
}

void CRouteManager::DeleteSlot(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    DeleteWayPoint(m_slots[slot]);
}

bool CRouteManager::IsPlanFull() const
{
    // Slot 248 is the last one an insertion may move into: once it is taken,
    // opening a slot would push its waypoint out of the plan.
    return m_count >= kMaxWayPoints || m_slots[kMaxSlots - 2] != nullptr;
}

bool CRouteManager::ShiftSlotsUp(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return false;
    if (IsPlanFull()) {
        ReportError("CRouteManager::ShiftSlotsUp", "Flight plan full: no slot can be opened", slot);
        return false;
    }
    for (int i = kMaxSlots - 3; i >= slot; --i)
        m_slots[i + 1] = m_slots[i];
    RefreshToFrom();
    return true;
}

void CRouteManager::RemoveSlots(int firstKept, int n)
{
    if (firstKept < 0 || firstKept >= kMaxSlots || n <= 0)
        return;
    for (int i = firstKept; i < kMaxSlots; ++i) {
        if (i - n >= 0)
            m_slots[i - n] = m_slots[i];
    }
    m_count -= n;
    if (m_count < 0)
        m_count = 0;
    for (int i = std::max(kMaxSlots - n, 0); i < kMaxSlots; ++i)
        m_slots[i] = nullptr;
    RefreshToFrom();
}

void CRouteManager::ClearSlotsFromCount()
{
    for (int i = std::max(m_count, 0); i < kMaxSlots; ++i)
        m_slots[i] = nullptr;
}

void CRouteManager::RefreshToFrom()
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

void CRouteManager::UpDateToFrom()
{
    m_log.LogPrintf("CRouteManager::UpDateToFrom->FROM waypoint is %s %d %p", m_fromWpt->GetName(),
                    m_fromWpt->GetUniqueId(), static_cast<void*>(m_fromWpt));
    m_log.LogPrintf("CRouteManager::UpDateToFrom->TO waypoint is %s %d %p", m_toWpt->GetName(), m_toWpt->GetUniqueId(),
                    static_cast<void*>(m_toWpt));
}

bool CRouteManager::HasDiscontinuity() const
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (m_slots[i] && m_slots[i]->GetType() == DISC_WAYPOINT)
            return true;
    return false;
}

int CRouteManager::GetDestinationWaypointPlace()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (m_slots[i] && (m_slots[i]->GetType() == END_WAYPOINT || m_slots[i]->GetType() == END_RWY_WAYPOINT)) {
            char text[120];
            FormatText(text, sizeof text, ">>CRouteManager::GetDestinationWaypointPlace EndRunway is at slot %d of %d",
                       i, n);
            WriteDebugText(text);
            return i;
        }
    }
    WriteDebugText(">>CRouteManager::GetDestinationWaypointPlace Did not find End Runway");
    return 0;
}

// ---------------------------------------------------------------------------
// Page slots

void CRouteManager::SetPageSlot(int slot, int side)
{
    if (side == 0 || side == 1)
        m_pageSlots[side] = static_cast<int16_t>(slot);
}

uint16_t CRouteManager::GetPageWaypointId(int side)
{
    if (side != 0 && side != 1)
        return 0;
    const int n = GetNumberOfWayPoints();
    const int slot = m_pageSlots[side];
    if (slot < 0 || slot >= n || !m_slots[slot])
        return 0;
    if (m_slots[slot]->GetType() == DISC_WAYPOINT) {
        m_pageSlots[side] = static_cast<int16_t>(slot + 1);
        const int next = std::clamp(slot + 1, 0, std::max(n - 1, 0));
        return m_slots[next] ? static_cast<uint16_t>(m_slots[next]->GetUniqueId()) : 0xFFFF;
    }
    return static_cast<uint16_t>(m_slots[slot]->GetUniqueId());
}

// ---------------------------------------------------------------------------
// Waypoint pool

CWayPoint* CRouteManager::CreateNewWayPoint(waypoint record)
{
    const int type = record.Type;
    const bool alwaysAccepted = type == DISC_WAYPOINT || type == END_WAYPOINT || type == END_OF_ROUTE_WAYPOINT ||
                                type == SEC_END_WAYPOINT || type == END_OF_ALTN_RTE_WPT;
    if (!alwaysAccepted && !(std::fabs(record.Latitude) > 0.0001 || std::fabs(record.Longitude) > 0.0001))
        return nullptr;
    record.UniqueId = m_uniqueIdCounter;
    char name[sizeof record.Name + 1];
    std::memcpy(name, record.Name, sizeof record.Name);
    name[sizeof record.Name] = '\0';
    CWayPoint* wpt = new (std::nothrow) CWayPoint;
    if (!wpt) {
        // The spare member must never stand in for a slot object: slots are
        // freed with delete. Refuse the waypoint instead.
        m_log.LogPrintf("CRouteManager::CreateNewWayPoint -> Unable to create waypoint for %s", name);
        ReportError("CRouteManager::CreateNewWayPoint", "Unable to create waypoint", name);
        return nullptr;
    }
    wpt->SetWayPointData(record);
    m_log.LogPrintf("CRouteManager::CreateNewWayPoint ->Created waypoint for %s with Unique Id of %d", name,
                    record.UniqueId);
    ++m_uniqueIdCounter;
    wpt->SetMagVar(MagneticVariationAt(record.Latitude, record.Longitude));
    MarkOffsetPending(wpt);
    m_sequencingInhibit = 100;
    return wpt;
}

void CRouteManager::ClassifyInsertSlot(int slot)
{
    m_insertionSlot = slot;
    UpdateSlotRanges();
    const int e = GetLastEndSlot();
    bool alternate = false;
    bool missed = false;
    if (m_routePage) {
        const FmcSlotRange& altn = m_routePage->SlotRanges[kRangeAlternate];
        const FmcSlotRange& mapp = m_routePage->SlotRanges[kRangeMissedApproach];
        alternate = !altn.None && altn.First <= slot && slot <= altn.Last;
        missed = !mapp.None && slot >= mapp.First && (altn.None || slot <= altn.First);
    }
    if (slot == e + 1 && e >= 0 && m_routePage && !m_routePage->SlotRanges[kRangeMissedApproach].None)
        missed = true;
    if (slot < e)
        missed = false;
    m_insertInAlternate = alternate;
    m_insertInMissedApproach = missed;
    m_insertInMain = !alternate && !missed;
}

CWayPoint* CRouteManager::CreateWayPointAt(const waypoint& record, int slot)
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

void CRouteManager::DeleteWayPoint(CWayPoint* wpt)
{
    if (!wpt)
        return;
    const int fromId = m_fromWpt ? m_fromWpt->GetUniqueId() : -1;
    const int toId = m_toWpt ? m_toWpt->GetUniqueId() : -1;
    const int id = wpt->GetUniqueId();
    m_log.LogPrintf("CRouteManager::DeleteWayPoint->Deleting waypoint %s ", wpt->GetName());
    if (wpt == m_fromWpt)
        m_fromWpt = nullptr;
    if (wpt == m_toWpt)
        m_toWpt = nullptr;
    delete wpt;
    if (id == fromId && fromId != -1)
        m_fromWpt = nullptr;
    if (id == toId && toId != -1)
        m_toWpt = nullptr;
}

void CRouteManager::DeleteAllWayPoints()
{
    for (int i = 0; i < kMaxSlots; ++i) {
        if (m_slots[i]) {
            DeleteWayPoint(m_slots[i]);
            m_slots[i] = nullptr;
        }
        m_slotWatchers[i].Set(-1);
    }
    m_uniqueIdCounter = m_secondaryPlan ? 257 : 1;
}

void CRouteManager::DeleteLastWayPoint()
{
    if (m_count > 0 && m_count <= kMaxSlots && m_slots[m_count - 1]) {
        DeleteWayPoint(m_slots[m_count - 1]);
        m_slots[m_count - 1] = nullptr;
    }
    DecrementCount();
    ClearSlotsFromCount();
}

// ---------------------------------------------------------------------------
// Constraint edits by slot

void CRouteManager::ClearConstraint(int slot)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= m_count)
        return;
    if (m_slots[slot])
        m_slots[slot]->ClearConstraint();
    SetRouteChange("ClearConstraint", true);
}

void CRouteManager::ClearAltConstraint(int slot)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= m_count || !m_slots[slot])
        return;
    m_slots[slot]->ClearConstraint();
    if (m_slots[slot]->GetHoldId() > 0)
        if (CWayPoint* hold = AcquireWayPoint(m_slots[slot]->GetHoldId()))
            hold->ClearConstraint();
    SetRouteChange("ClearAltConstraint", true);
}

void CRouteManager::ClearSpdConstraint(int slot)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= m_count)
        return;
    if (m_slots[slot])
        m_slots[slot]->ClearSpdConstraint();
    SetRouteChange("ClearSpdConstraint", true);
}

void CRouteManager::SetTgtAltConstraint(int slot, double altitude, bool above, bool below)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= m_count || !m_slots[slot])
        return;
    const wpt_alt_constraint kind = above ? CSTR_ABOVE : (below ? CSTR_BELOW : CSTR_AT);
    m_slots[slot]->SetTgtAlt(altitude, kind);
    m_slots[slot]->SetAltAtWpt(altitude);
    if (m_slots[slot]->GetHoldId() > 0) {
        if (CWayPoint* hold = AcquireWayPoint(m_slots[slot]->GetHoldId())) {
            hold->SetTgtAlt(altitude, kind);
            hold->SetAltAtWpt(altitude);
        }
    }
    SetRouteChange("SetTgtAltConstraint", true);
}

void CRouteManager::UpdateTgtSpd(int slot, double speed)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= m_count || !m_slots[slot])
        return;
    m_slots[slot]->SetSpdCstr(speed);
    SetRouteChange("UpdateTgtSpd", true);
}

// ---------------------------------------------------------------------------
// Navigation values for the lateral steering

LonLatPosition CRouteManager::PresentPositionOf() const
{
    if (!m_routePage)
        return LonLatPosition{};
    return LonLatPosition{m_routePage->FmsInputs.PresentLongitude, m_routePage->FmsInputs.PresentLatitude, 0.0};
}

int CRouteManager::PhaseOfFlight() const
{
    return m_routePage ? m_routePage->FmsInputs.PhaseOfFlight : ToUnderlying(FmgsPof::Undetermined);
}

int CRouteManager::UtcTime() const
{
    return m_routePage ? m_routePage->FmsInputs.ClockTime : 0;
}

bool CRouteManager::HasActiveLeg() const
{
    return m_toWpt != nullptr && GetNumberOfWayPoints() > 1;
}

double CRouteManager::GetActiveLegCourse()
{
    if (!m_fromWpt) {
        m_steeringPosition = LonLatPosition{0.0, 99.0, 0.0};
        return 9999.0;
    }
    double course = GetNumberOfWayPoints() > 0 ? m_fromWpt->GetCourse() : 0.0;
    if (!m_toWpt)
        return course;
    if (m_toWpt->IsOffset() != m_fromWpt->IsOffset())
        course = m_bearingToTo;
    m_steeringPosition = LonLatPosition{m_toWpt->GetLongitude(), m_toWpt->GetLatitude(), 0.0};
    return course;
}

double CRouteManager::GetAngleToTo(double angle)
{
    if (!m_toWpt || GetNumberOfWayPoints() < 1)
        return 0.0;
    const LonLatPosition to{m_toWpt->GetLongitude(), m_toWpt->GetLatitude(), 0.0};
    m_bearingToTo = GetCourseFromAircraft(to) * kDegreesPerRadian;
    return FoldedAngleDifference(angle, m_bearingToTo);
}

bool CRouteManager::GetToPosition(double& latitude, double& longitude)
{
    if (GetNumberOfWayPoints() < 1 || !m_toWpt || m_toWpt->IsEndType())
        return false;
    latitude = m_toWpt->GetLatitude();
    longitude = m_toWpt->GetLongitude();
    return true;
}

double CRouteManager::GetDistanceFromAircraft(const LonLatPosition& position) const
{
    const LonLatPosition aircraft = PresentPositionOf();
    return GreatCircleDistance(&aircraft, &position);
}

double CRouteManager::GetCourseFromAircraft(const LonLatPosition& position) const
{
    const LonLatPosition aircraft = PresentPositionOf();
    return GreatCircleBetween(&aircraft, &position, 1);
}

// ---------------------------------------------------------------------------
// Messages and shared values

void CRouteManager::SetHelpMessage(const char* text)
{
    if (!text || !m_routePage || !m_routePage->HelpBuffer)
        return;
    CopyText(m_routePage->HelpBuffer->Text, text, sizeof m_routePage->HelpBuffer->Text);
    m_routePage->HelpBuffer->NewText = true;
}

void CRouteManager::SetRouteMessage(const char* text)
{
    CopyText(m_routeMessage, text ? text : "", sizeof m_routeMessage);
    m_routeMessageNew = true;
}

bool CRouteManager::TakeRouteMessage(char* buffer, int size)
{
    if (!buffer || size <= 0 || !m_routeMessageNew)
        return false;
    CopyText(buffer, m_routeMessage, size);
    m_routeMessageNew = false;
    return true;
}

void CRouteManager::RefreshTrackValues()
{
    if (!m_routePage)
        return;
    for (const FmsIrsInput& irs : m_routePage->FmsInputs.Irs) {
        if (irs.TrackValid) {
            m_routePage->TrackRaw = irs.Track;
            m_routePage->TrackHeading = NormaliseAngle360OrInvalid(irs.TrackInReference);
            m_routePage->Track = NormaliseAngle360OrInvalid(m_routePage->TrackRaw);
            return;
        }
    }
}

void CRouteManager::InheritPreviousSlot(int slot)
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

void CRouteManager::DumpWayPoints()
{
    if (!m_dumpEnabled)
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

const char* CRouteManager::GetFromNameText()
{
    if (!m_fromWpt) {
        CopyText(m_debugBuffer, "NULL", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_fromWpt->GetName();
}

const char* CRouteManager::GetToNameText()
{
    if (!m_toWpt) {
        CopyText(m_debugBuffer, "NULL", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_toWpt->GetName();
}

const char* CRouteManager::GetFromTypeText()
{
    if (!m_fromWpt) {
        CopyText(m_debugBuffer, "-X-", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_fromWpt->GetTypeText();
}

const char* CRouteManager::GetToTypeText()
{
    if (!m_toWpt) {
        CopyText(m_debugBuffer, "-X-", sizeof m_debugBuffer);
        return m_debugBuffer;
    }
    return m_toWpt->GetTypeText();
}

const char* CRouteManager::GetWayPointNameText(int slot)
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

const char* CRouteManager::GetWayPointTypeText(int slot)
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
