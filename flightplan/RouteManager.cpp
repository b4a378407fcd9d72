// Route manager: slots, waypoint pool, binding and the basic services.
#include "flightplan/RouteManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "fmgc/FmcSharedData.h"
#include "foundation/TextFunctions.h"

namespace {
constexpr double kRadiansToDegrees = 57.29577951308232;
}

// ---------------------------------------------------------------------------
// Stored approach

CStoredApproach::CStoredApproach() = default;

void CStoredApproach::Reset()
{
    Ids[0] = Ids[1] = Ids[2] = -1;
    Stored = Restored = false;
    Count = 0;
    A.ClearValid();
    B.ClearValid();
}

void CStoredApproach::Store(const CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
        B.CopyFrom(wpt);
        ++Count;
    } else if (type == ILS_INCPT_WAYPOINT) {
        A.CopyFrom(wpt);
        ++Count;
    }
    if (Count == 2) {
        Stored = true;
        Restored = false;
    }
}

void CStoredApproach::Restore(CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
        if (B.IsValid())
            wpt->CopyFrom(&B);
        --Count;
    } else if (type == ILS_INCPT_WAYPOINT) {
        if (A.IsValid())
            wpt->CopyFrom(&A);
        --Count;
    }
    if (Count == 0) {
        Stored = false;
        Restored = true;
    }
}

void CStoredApproach::SetIds(int a, int b, int c)
{
    Ids[0] = a;
    Ids[1] = b;
    Ids[2] = c;
}

// ---------------------------------------------------------------------------
// Construction, binding, reset

CRouteManager::CRouteManager()
{
    RoutePage = nullptr;
    ResetState();
}

CRouteManager::~CRouteManager()
{
    DeleteAllWayPoints();
}

void CRouteManager::ResetState()
{
    ClearSlots();
    OriginWatcher.Set(-1);
    DestinationWatcher.Set(-1);
    OriginWatcher.Accept();
    DestinationWatcher.Accept();
    DistanceToTo = 100000.0;
    LegAccumulator = 0.0;
    RouteDistance = RouteDistanceKm = RouteDistanceNm = 0.0;
    RouteDistanceAtCycleEnd = LatchedRouteDistance = 0.0;
    CycleStartTime = 0;
    SlotCursor = -8;
    UniqueIdCounter = 1;
    SequenceDelay = -10;
    UpdateCycleCount = 0;
    RouteChangeCountdown = 0;
    RouteChange = false;
    Housekeeping = false;
    TakeOffClockLatch = false;
    std::memset(RouteMessage, 0, sizeof RouteMessage);
    RouteMessageNew = false;
    TemporaryPlan = false;
    RoutePage = nullptr;
    RoutePerf = nullptr;
    PerformanceManager = nullptr;
    DumpEnabled = true;
    SpeedLimitIds[0] = SpeedLimitIds[1] = -1;
    InitialisePresentPosition();
    SecondaryPlan = false;
    DataBaseSwapped = false;
    SequencingInhibit = 0;
    LastMissingId = -1;
}

void CRouteManager::SetSecondaryPlan()
{
    SecondaryPlan = true;
    UniqueIdCounter = 257;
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
    RoutePage = interfaces.RoutePage;
    RoutePerf = interfaces.RoutePerf;
    for (auto& record : RoutePage->RoutePageTable)
        record.UniqueId = -1;
    for (int i = 0; i < kMaxSlots; ++i)
        Slots[i] = nullptr;
    RoutePage->ReportCount = 0;
    FromWpt = ToWpt = nullptr;
    OriginAirport = RouteAirportRecord{};
    DestAirport = RouteAirportRecord{};
    return true;
}

void CRouteManager::SetPerformanceManagerPtr(CPerformanceManager* manager)
{
    if (!manager)
        ReportError("CRouteManager::SetPerformanceManagerPtr", "NULL Ptr given for Performanace Manager Object");
    PerformanceManager = manager;
}

bool CRouteManager::ReadFixDataBase(const char* file)
{
    if (WptManager.ReadFixDataBase(file))
        return true;
    ReportError("CRouteManager::ReadFixDataBase", WptManager.GetErrorText());
    return false;
}

bool CRouteManager::ReadNavDataBase(const char* folder)
{
    if (WptManager.ReadNavDataBase(folder)) {
        CopyText(AiracText, WptManager.GetNavDataBaseCycle(), sizeof AiracText);
        return true;
    }
    ReportError("CRouteManager::ReadNavDataBase", WptManager.GetErrorText());
    return false;
}

bool CRouteManager::TakeDataBaseSwapped()
{
    const bool swapped = DataBaseSwapped;
    DataBaseSwapped = false;
    return swapped;
}

// ---------------------------------------------------------------------------
// Slots and count

CWayPoint* CRouteManager::GetWayPoint(int slot)
{
    if (Count < 1)
        return nullptr;
    if (RoutePage && RoutePage->FmsInputs.PhaseOfFlight == 8)
        return nullptr;
    if (slot < 0) {
        Log.LogPrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d", slot);
        return nullptr;
    }
    if (slot >= kMaxSlots) {
        Log.LogPrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d where max waypoints is %d", slot,
                          kMaxSlots);
        return nullptr;
    }
    if (slot >= Count) {
        Log.LogPrintfOnce("CRouteManager::GetWayPoint-> NULL waypoint for %d where WayPointIndex is %d", slot, Count);
        return nullptr;
    }
    return Slots[slot];
}

int CRouteManager::GetNumberOfWayPoints() const
{
    return std::clamp(Count, 0, kMaxWayPoints);
}

void CRouteManager::IncrementCount()
{
    if (Count < kMaxSlots)
        ++Count;
}

void CRouteManager::DecrementCount()
{
    if (Count > 0)
        --Count;
}

void CRouteManager::CheckWaypointIndex()
{
    int last = 0;
    for (int i = kMaxSlots - 1; i >= 0; --i) {
        if (Slots[i]) {
            last = i;
            break;
        }
    }
    if (Count < 0)
        Log.WriteLogLine("CRouteManager::CheckWaypointIndex Index < 0");
    if (last + 1 < Count) {
        Log.WriteLogLine("CRouteManager::CheckWaypointIndex Index > NULL entries");
        Count = last + 1;
    }
}

void CRouteManager::ClearSlots()
{
    FromWpt = ToWpt = nullptr;
    Count = 0;
    for (int i = 0; i < kMaxSlots; ++i) {
        Slots[i] = nullptr;
        SlotWatchers[i].Set(-1);
    }
    RefreshToFrom();
}

void CRouteManager::ReplaceSlot(int slot, CWayPoint* wpt)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    if (Slots[slot] && Slots[slot] != wpt)
        DeleteWayPoint(Slots[slot]);
    Slots[slot] = wpt;
    RefreshToFrom();
}

void CRouteManager::PutSlot(int slot, CWayPoint* wpt)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    Slots[slot] = wpt;
    RefreshToFrom();
}

void CRouteManager::DeleteSlot(int slot)
{
    if (slot < 0 || slot >= kMaxSlots)
        return;
    DeleteWayPoint(Slots[slot]);
}

bool CRouteManager::IsPlanFull() const
{
    // Slot 248 is the last one an insertion may move into: once it is taken,
    // opening a slot would push its waypoint out of the plan.
    return Count >= kMaxWayPoints || Slots[kMaxSlots - 2] != nullptr;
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
        Slots[i + 1] = Slots[i];
    RefreshToFrom();
    return true;
}

void CRouteManager::RemoveSlots(int firstKept, int n)
{
    if (firstKept < 0 || firstKept >= kMaxSlots || n <= 0)
        return;
    for (int i = firstKept; i < kMaxSlots; ++i) {
        if (i - n >= 0)
            Slots[i - n] = Slots[i];
    }
    Count -= n;
    if (Count < 0)
        Count = 0;
    for (int i = std::max(kMaxSlots - n, 0); i < kMaxSlots; ++i)
        Slots[i] = nullptr;
    RefreshToFrom();
}

void CRouteManager::ClearSlotsFromCount()
{
    for (int i = std::max(Count, 0); i < kMaxSlots; ++i)
        Slots[i] = nullptr;
}

void CRouteManager::RefreshToFrom()
{
    if (Slots[0] && Slots[1] && !Slots[0]->IsTemporaryType() && !Slots[1]->IsTemporaryType()) {
        FromWpt = Slots[0];
        ToWpt = Slots[1];
        UpDateToFrom();
        FromSlot = 0;
        if (Count >= 1)
            ToSlot = 1;
    }
}

void CRouteManager::UpDateToFrom()
{
    Log.LogPrintf("CRouteManager::UpDateToFrom->FROM waypoint is %s %d %p", FromWpt->GetName(), FromWpt->GetUniqueId(),
                  static_cast<void*>(FromWpt));
    Log.LogPrintf("CRouteManager::UpDateToFrom->TO waypoint is %s %d %p", ToWpt->GetName(), ToWpt->GetUniqueId(),
                  static_cast<void*>(ToWpt));
}

bool CRouteManager::HasDiscontinuity() const
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i)
        if (Slots[i] && Slots[i]->GetType() == DISC_WAYPOINT)
            return true;
    return false;
}

int CRouteManager::GetDestinationWaypointPlace()
{
    const int n = GetNumberOfWayPoints();
    for (int i = 0; i < n; ++i) {
        if (Slots[i] && (Slots[i]->GetType() == END_WAYPOINT || Slots[i]->GetType() == END_RWY_WAYPOINT)) {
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
        PageSlots[side] = static_cast<int16_t>(slot);
}

uint16_t CRouteManager::GetPageWaypointId(int side)
{
    if (side != 0 && side != 1)
        return 0;
    const int n = GetNumberOfWayPoints();
    const int slot = PageSlots[side];
    if (slot < 0 || slot >= n || !Slots[slot])
        return 0;
    if (Slots[slot]->GetType() == DISC_WAYPOINT) {
        PageSlots[side] = static_cast<int16_t>(slot + 1);
        const int next = std::clamp(slot + 1, 0, std::max(n - 1, 0));
        return Slots[next] ? static_cast<uint16_t>(Slots[next]->GetUniqueId()) : 0xFFFF;
    }
    return static_cast<uint16_t>(Slots[slot]->GetUniqueId());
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
    record.UniqueId = UniqueIdCounter;
    char name[sizeof record.Name + 1];
    std::memcpy(name, record.Name, sizeof record.Name);
    name[sizeof record.Name] = '\0';
    CWayPoint* wpt = new (std::nothrow) CWayPoint;
    if (!wpt) {
        // The spare member must never stand in for a slot object: slots are
        // freed with delete. Refuse the waypoint instead.
        Log.LogPrintf("CRouteManager::CreateNewWayPoint -> Unable to create waypoint for %s", name);
        ReportError("CRouteManager::CreateNewWayPoint", "Unable to create waypoint", name);
        return nullptr;
    }
    wpt->SetWayPointData(record);
    Log.LogPrintf("CRouteManager::CreateNewWayPoint ->Created waypoint for %s with Unique Id of %d", name,
                  record.UniqueId);
    ++UniqueIdCounter;
    // No terrain model is bound to the flight plan here: magnetic variation
    // stays 0 until one is.
    wpt->SetMagVar(0.0);
    SequencingInhibit = 100;
    return wpt;
}

void CRouteManager::ClassifyInsertSlot(int slot)
{
    InsertionSlot = slot;
    UpdateSlotRanges();
    const int e = GetLastEndSlot();
    bool alternate = false;
    bool missed = false;
    if (RoutePage) {
        const FmcSlotRange& altn = RoutePage->SlotRanges[kRangeAlternate];
        const FmcSlotRange& mapp = RoutePage->SlotRanges[kRangeMissedApproach];
        alternate = !altn.None && altn.First <= slot && slot <= altn.Last;
        missed = !mapp.None && slot >= mapp.First && (altn.None || slot <= altn.First);
    }
    if (slot == e + 1 && e >= 0 && RoutePage && !RoutePage->SlotRanges[kRangeMissedApproach].None)
        missed = true;
    if (slot < e)
        missed = false;
    InsertInAlternate = alternate;
    InsertInMissedApproach = missed;
    InsertInMain = !alternate && !missed;
}

CWayPoint* CRouteManager::CreateWayPointAt(const waypoint& record, int slot)
{
    ClassifyInsertSlot(slot);
    CWayPoint* wpt = CreateNewWayPoint(record);
    if (!wpt)
        return nullptr;
    if (InsertInAlternate)
        wpt->SetType(wpt->GetType() == TEMPORAY_WAYPOINT ? TEMP_ALTN_WAYPOINT : ALTN_ROUTE_WAYPOINT);
    else if (InsertInMissedApproach && wpt->GetType() != MAPP_HOLD_WAYPOINT && wpt->GetType() != MAPP_FIX_WAYPOINT)
        wpt->SetType(MAPP_WAYPOINT);
    return wpt;
}

void CRouteManager::DeleteWayPoint(CWayPoint* wpt)
{
    if (!wpt)
        return;
    const int fromId = FromWpt ? FromWpt->GetUniqueId() : -1;
    const int toId = ToWpt ? ToWpt->GetUniqueId() : -1;
    const int id = wpt->GetUniqueId();
    Log.LogPrintf("CRouteManager::DeleteWayPoint->Deleting waypoint %s ", wpt->GetName());
    if (wpt == FromWpt)
        FromWpt = nullptr;
    if (wpt == ToWpt)
        ToWpt = nullptr;
    delete wpt;
    if (id == fromId && fromId != -1)
        FromWpt = nullptr;
    if (id == toId && toId != -1)
        ToWpt = nullptr;
}

void CRouteManager::DeleteAllWayPoints()
{
    for (int i = 0; i < kMaxSlots; ++i) {
        if (Slots[i]) {
            DeleteWayPoint(Slots[i]);
            Slots[i] = nullptr;
        }
        SlotWatchers[i].Set(-1);
    }
    UniqueIdCounter = SecondaryPlan ? 257 : 1;
}

void CRouteManager::DeleteLastWayPoint()
{
    if (Count > 0 && Count <= kMaxSlots && Slots[Count - 1]) {
        DeleteWayPoint(Slots[Count - 1]);
        Slots[Count - 1] = nullptr;
    }
    DecrementCount();
    ClearSlotsFromCount();
}

// ---------------------------------------------------------------------------
// Constraint edits by slot

void CRouteManager::ClearConstraint(int slot)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= Count)
        return;
    if (Slots[slot])
        Slots[slot]->ClearConstraint();
    SetRouteChange("ClearConstraint", true);
}

void CRouteManager::ClearAltConstraint(int slot)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= Count || !Slots[slot])
        return;
    Slots[slot]->ClearConstraint();
    if (Slots[slot]->GetHoldId() > 0)
        if (CWayPoint* hold = AcquireWayPoint(Slots[slot]->GetHoldId()))
            hold->ClearConstraint();
    SetRouteChange("ClearAltConstraint", true);
}

void CRouteManager::ClearSpdConstraint(int slot)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= Count)
        return;
    if (Slots[slot])
        Slots[slot]->ClearSpdConstraint();
    SetRouteChange("ClearSpdConstraint", true);
}

void CRouteManager::SetTgtAltConstraint(int slot, double altitude, bool above, bool below)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= Count || !Slots[slot])
        return;
    const wpt_alt_constraint kind = above ? CSTR_ABOVE : (below ? CSTR_BELOW : CSTR_AT);
    Slots[slot]->SetTgtAlt(altitude, kind);
    Slots[slot]->SetAltAtWpt(altitude);
    if (Slots[slot]->GetHoldId() > 0) {
        if (CWayPoint* hold = AcquireWayPoint(Slots[slot]->GetHoldId())) {
            hold->SetTgtAlt(altitude, kind);
            hold->SetAltAtWpt(altitude);
        }
    }
    SetRouteChange("SetTgtAltConstraint", true);
}

void CRouteManager::UpdateTgtSpd(int slot, double speed)
{
    if (slot < 0 || slot >= kMaxSlots || slot >= Count || !Slots[slot])
        return;
    Slots[slot]->SetSpdCstr(speed);
    SetRouteChange("UpdateTgtSpd", true);
}

// ---------------------------------------------------------------------------
// Navigation values for the lateral steering

LonLatPosition CRouteManager::PresentPositionOf() const
{
    if (!RoutePage)
        return LonLatPosition{};
    return LonLatPosition{RoutePage->FmsInputs.PresentLongitude, RoutePage->FmsInputs.PresentLatitude, 0.0};
}

int CRouteManager::PhaseOfFlight() const
{
    return RoutePage ? RoutePage->FmsInputs.PhaseOfFlight : 0;
}

int CRouteManager::UtcTime() const
{
    return RoutePage ? RoutePage->FmsInputs.ClockTime : 0;
}

bool CRouteManager::HasActiveLeg() const
{
    return ToWpt != nullptr && GetNumberOfWayPoints() > 1;
}

double CRouteManager::GetActiveLegCourse()
{
    if (!FromWpt) {
        SteeringPosition = LonLatPosition{0.0, 99.0, 0.0};
        return 9999.0;
    }
    double course = GetNumberOfWayPoints() > 0 ? FromWpt->GetCourse() : 0.0;
    if (!ToWpt)
        return course;
    if (ToWpt->IsOffset() != FromWpt->IsOffset())
        course = BearingToTo;
    SteeringPosition = LonLatPosition{ToWpt->GetLongitude(), ToWpt->GetLatitude(), 0.0};
    return course;
}

double CRouteManager::GetAngleToTo(double angle)
{
    if (!ToWpt || GetNumberOfWayPoints() < 1)
        return 0.0;
    const LonLatPosition to{ToWpt->GetLongitude(), ToWpt->GetLatitude(), 0.0};
    BearingToTo = GetCourseFromAircraft(to) * kRadiansToDegrees;
    return FoldedAngleDifference(angle, BearingToTo);
}

bool CRouteManager::GetToPosition(double& latitude, double& longitude)
{
    if (GetNumberOfWayPoints() < 1 || !ToWpt || ToWpt->IsEndType())
        return false;
    latitude = ToWpt->GetLatitude();
    longitude = ToWpt->GetLongitude();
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
    if (!text || !RoutePage || !RoutePage->HelpBuffer)
        return;
    CopyText(RoutePage->HelpBuffer->Text, text, sizeof RoutePage->HelpBuffer->Text);
    RoutePage->HelpBuffer->NewText = true;
}

void CRouteManager::SetRouteMessage(const char* text)
{
    CopyText(RouteMessage, text ? text : "", sizeof RouteMessage);
    RouteMessageNew = true;
}

bool CRouteManager::TakeRouteMessage(char* buffer, int size)
{
    if (!buffer || size <= 0 || !RouteMessageNew)
        return false;
    CopyText(buffer, RouteMessage, size);
    RouteMessageNew = false;
    return true;
}

void CRouteManager::RefreshTrackValues()
{
    if (!RoutePage)
        return;
    for (const FmsIrsInput& irs : RoutePage->FmsInputs.Irs) {
        if (irs.TrackValid) {
            RoutePage->TrackRaw = irs.Track;
            RoutePage->TrackHeading = NormaliseAngle360OrInvalid(irs.TrackInReference);
            RoutePage->Track = NormaliseAngle360OrInvalid(RoutePage->TrackRaw);
            return;
        }
    }
}

void CRouteManager::InheritPreviousSlot(int slot)
{
    if (slot <= 0) {
        Log.LogPrintf("CRouteManager::InheritPreviousSlot -> Cant inherit from FROM to TO WAYPPOINT Slot %d", slot);
        return;
    }
    CWayPoint* cur = GetWayPoint(slot);
    if (!cur) {
        Log.LogPrintf("CRouteManager::InheritPreviousSlot -> Null waypoint for Slot %d", slot);
        return;
    }
    CWayPoint* prev = GetWayPoint(slot - 1);
    if (!prev) {
        Log.LogPrintf("CRouteManager::InheritPreviousSlot -> Null waypoint for previous to Slot %d", slot);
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
    if (!DumpEnabled)
        return;
    const char* banner = "<=========================== Waypoint Dump ===========================>";
    Log.WriteLogLine(banner);
    Log.WriteLogLine("|");
    Log.WriteLogLine(" ");
    Log.LogPrintf("Number Of Waypoint is % d", Count);
    for (int i = 0; i < std::min(Count, kMaxSlots); ++i) {
        if (Slots[i])
            Slots[i]->WriteDebugLine();
        else
            Log.LogPrintf("Invalid waypoint for slot % d", i);
    }
    Log.WriteLogLine(" ");
    Log.WriteLogLine("|");
    Log.WriteLogLine(banner);
}

const char* CRouteManager::GetFromNameText()
{
    if (!FromWpt) {
        CopyText(DebugBuffer, "NULL", sizeof DebugBuffer);
        return DebugBuffer;
    }
    return FromWpt->GetName();
}

const char* CRouteManager::GetToNameText()
{
    if (!ToWpt) {
        CopyText(DebugBuffer, "NULL", sizeof DebugBuffer);
        return DebugBuffer;
    }
    return ToWpt->GetName();
}

const char* CRouteManager::GetFromTypeText()
{
    if (!FromWpt) {
        CopyText(DebugBuffer, "-X-", sizeof DebugBuffer);
        return DebugBuffer;
    }
    return FromWpt->GetTypeText();
}

const char* CRouteManager::GetToTypeText()
{
    if (!ToWpt) {
        CopyText(DebugBuffer, "-X-", sizeof DebugBuffer);
        return DebugBuffer;
    }
    return ToWpt->GetTypeText();
}

const char* CRouteManager::GetWayPointNameText(int slot)
{
    if (slot >= Count || slot >= kMaxSlots)
        CopyText(DebugBuffer, "> INDEX", sizeof DebugBuffer);
    else if (slot < 0)
        CopyText(DebugBuffer, "< ZERO", sizeof DebugBuffer);
    else if (!Slots[slot])
        CopyText(DebugBuffer, "NULL", sizeof DebugBuffer);
    else
        return Slots[slot]->GetName();
    return DebugBuffer;
}

const char* CRouteManager::GetWayPointTypeText(int slot)
{
    if (slot >= Count || slot >= kMaxSlots)
        CopyText(DebugBuffer, "> INDEX", sizeof DebugBuffer);
    else if (slot < 0)
        CopyText(DebugBuffer, "< ZERO", sizeof DebugBuffer);
    else if (!Slots[slot])
        CopyText(DebugBuffer, "-X-", sizeof DebugBuffer);
    else
        return Slots[slot]->GetTypeText();
    return DebugBuffer;
}
