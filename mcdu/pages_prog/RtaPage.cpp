/*
 * Handles a required time of arrival at one flight plan waypoint, plus the estimated take-off time
 * entered before flight. Entries go into the shared RTA record, and a valid time is passed on to
 * the waypoint and the performance manager, which is then asked for an update. Update draws before
 * it handles a key, so a change appears on the next call. A waypoint has to be entered before a
 * time is accepted. ClearRta and MonitorRta keep record, waypoint and performance manager in step
 * when the constraint goes away.
 */
#include "mcdu/pages_prog/RtaPage.h"

#include "mcdu/pages_prog/FullBlock.h"

#include <cstdlib>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "performance/PerformanceManager.h"

namespace {

constexpr char kBlock[12][25] = {"", "", " MANAGED", "", " ACTUAL MODE", "", "", "", "", "", "", "<RETURN"};
constexpr int kSecondsPerDay = 86400;

void FormatClock(char* text, int size, int64_t utc)
{
    // The second modulo keeps negative times in range: -1 becomes 86399 and is shown as 23:59:59,
    // while 90061 becomes 3661, or 01:01:01.
    const int64_t s = ((utc % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay;
    FormatText(text, size, "%02d:%02d:%02d", static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
               static_cast<int>(s % 60));
}

// The sign column is always filled, with a blank for an unsigned time, so the digits stay in
// place: " 12:30:00" or "-12:30:00".
void FormatEntry(char* text, int size, const TimeEntry& t)
{
    const char sign = t.Sign > 0 ? '+' : t.Sign < 0 ? '-' : ' ';
    FormatText(text, size, "%c%02d:%02d:%02d", sign, t.Hours, t.Minutes, t.Seconds);
}

} // namespace

// Rounds down to midnight for negative times too: 90061 gives 86400, and -1 gives -86400.
int64_t rta_clock::StartOfDay(int64_t utc)
{
    return utc - (((utc % kSecondsPerDay) + kSecondsPerDay) % kSecondsPerDay);
}

// Tries the reference's own day and the day after; a tie goes to the later one. With a reference
// of 85800 (23:50) and an entry of 600 (00:10), the candidates are 600 and 87000, and 87000 wins
// because it is 1200 seconds away instead of 85200.
int64_t rta_clock::NearestTimeOfDay(int64_t reference, int64_t secondsOfDay)
{
    const int64_t t = StartOfDay(reference) + secondsOfDay;
    const int64_t t2 = t + kSecondsPerDay;
    return std::llabs(reference - t2) <= std::llabs(reference - t) ? t2 : t;
}

CRtaPage::CRtaPage()
    : CMcduBasePage("%Z% CRtaPage Zelk_P_0010_42 RtaPage.cpp $Revision: 1.0 $",
                    "%Z% CRtaPage Zelk_P_0010_42 RtaPage.h $Revision: 1.0 $")
{}

CRtaPage::~CRtaPage() = default;

// Either manager may be null: without a route no waypoint can be entered, and without a
// performance manager its speeds and updates are skipped.
bool CRtaPage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                        CPerformanceManager* performance)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_performanceManager = performance;
    return true;
}

bool CRtaPage::IsRtaWaypointType(int type)
{
    switch (type) {
    case 0:
    case 2:
    case 6:
    case 22:
    case 23:
    case 34: return true;
    // Type 45 is the gap between the two ranges and is refused; from 46 upwards there is no upper
    // limit.
    default: return (type >= 35 && type <= 44) || type >= 46;
    }
}

// Looks the waypoint up by its unique id on each call instead of keeping a pointer, so callers
// must expect null.
CWayPoint* CRtaPage::RtaWaypoint()
{
    return m_routeManager && Record().WaypointId >= 0 ? m_routeManager->AcquireWayPoint(Record().WaypointId) : nullptr;
}

void CRtaPage::FormatRtaError(char* text, int size, int error)
{
    // The error is in seconds and is held to kMaxError before it is split into minutes and
    // seconds: -125 gives "-02:05" if it lies within that limit. Zero gets a plus sign.
    int magnitude = std::abs(error);
    if (magnitude > kMaxError)
        magnitude = kMaxError;
    FormatText(text, size, "%c%02d:%02d", error >= 0 ? '+' : '-', magnitude / 60, magnitude % 60);
}

McduPageId CRtaPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    SendTitle(Item("RTA", kMcduWhite, true, 0, 0));
    SendFullBlock(*this, kBlock, kMcduWhite);
    ShowPageData();
    McduPageId next = currentPageId;
    // The entry keys need scratchpad text, while L6 below works without it. Both act only on a new
    // press, not on a key held down.
    if (m_keyReleased && key != McduKey::kNone && scratchpad && *scratchpad) {
        if (key == McduKey::kL1)
            EnterRtaWaypoint(scratchpad);
        else if (key == McduKey::kR1)
            EnterRtaTime(scratchpad);
        else if (key == McduKey::kR6)
            EnterTakeOffTime(scratchpad);
    }
    if (m_keyReleased && key == McduKey::kL6)
        next = McduPageId::kFlightPlan;
    TakeScratchpad(scratchpad);
    m_keyReleased = key == McduKey::kNone;
    return next;
}

// Besides drawing, this refreshes Eta in the shared record from the waypoint.
void CRtaPage::ShowPageData()
{
    RtaRecord& r = Record();
    const FmcSharedData& d = *m_fmcSharedData;
    char text[25];
    SendText(Item(r.WaypointSet ? "AT       DIST     RTA" : "AT", kMcduWhite, false, 0, 1, true));
    FormatText(text, sizeof text, "%.9s", r.WaypointName);
    SendText(Item(r.WaypointSet ? text : "[     ]", kMcduCyan, true, 0, 1));
    CWayPoint* w = r.WaypointSet ? RtaWaypoint() : nullptr;
    if (w) {
        // Metres become nautical miles with the fraction cut off, so 12.9 is shown as 12. A
        // negative distance is not drawn.
        const int distance = static_cast<int>(w->GetDistanceFromAircraft() * kNauticalMilesPerMetre);
        if (distance >= 0) {
            FormatText(text, sizeof text, "% 5d", distance);
            SendText(Item(text, kMcduCyan, true, 0, 9));
        }
    }
    if (r.TimeSet)
        SendText(Item(r.Text, kMcduGreen, true, 0, 15));
    else if (r.WaypointSet)
        SendText(Item("[     ]*", kMcduCyan, true, 0, 16));
    double speed = 0.0;
    double mach = 0.0;
    const FmgsPof phase = FromUnderlying<FmgsPof>(d.FmsInputs.PhaseOfFlight);
    if (m_performanceManager) {
        if (phase == FmgsPof::Preflight || phase == FmgsPof::TakeOff || phase == FmgsPof::Climb ||
            phase == FmgsPof::GoAround) {
            speed = m_performanceManager->GetManagedClimbCas();
            mach = m_performanceManager->GetManagedClimbMach();
        } else if (phase == FmgsPof::Cruise) {
            speed = m_performanceManager->GetManagedCruiseCas();
            mach = m_performanceManager->GetManagedCruiseMach();
        } else if (phase == FmgsPof::Descent || phase == FmgsPof::Approach) {
            speed = m_performanceManager->GetManagedDescentCas();
            mach = m_performanceManager->GetManagedDescentMach();
        }
    }
    // Speed stays 0 in phases without a managed value or without a performance manager, and is
    // then left out. It is held in metres per second and shown in knots.
    if (speed > 1.0) {
        FormatText(text, sizeof text, "%3d/", static_cast<int>(speed * kKnotsPerMetrePerSecond));
        SendText(Item(text, kMcduCyan, false, 1, 1));
    }
    // Cut off to two digits: 0.785 is shown as .78.
    FormatText(text, sizeof text, ".%2d", static_cast<int>(mach * 100.0));
    SendText(Item(text, kMcduCyan, false, 1, 5));
    if (w) {
        SendText(Item("ETA", kMcduWhite, false, 1, 19, true));
        r.Eta = w->GetEta();
        // An ETA of 0 counts as no estimate and is drawn as dashes.
        if (r.Eta != 0)
            FormatClock(text, sizeof text, r.Eta);
        else
            CopyText(text, "-----", sizeof text);
        SendText(Item(text, kMcduGreen, false, 1, 16));
    }
    SendText(Item(d.FmsInputs.ManagedSpeed ? "MANAGED" : "SELECTED", kMcduCyan, true, 2, 0));
    if (w && w->HasRta() && !w->IsRtaMet()) {
        SendText(Item("RTA ERROR", kMcduWhite, false, 2, 15, true));
        FormatRtaError(text, sizeof text, w->GetRtaError());
        SendText(Item(text, kMcduAmber, false, 2, 17));
    }
    // The bottom right field is the take-off time entry during preflight, the only phase in which
    // EnterTakeOffTime accepts one, and the running clock in all others.
    const bool preflight = phase == FmgsPof::Preflight;
    SendText(Item(preflight ? "ETT" : "UTC", kMcduWhite, false, 5, 19, true));
    if (preflight && r.EttSet) {
        SendText(Item(r.EttText, kMcduMagenta, true, 5, 15));
    } else if (preflight) {
        SendText(Item("[     ]*", kMcduCyan, true, 5, 16));
    } else {
        FormatClock(text, sizeof text, d.FmsInputs.ClockTime);
        SendText(Item(text, kMcduGreen, true, 5, 16));
    }
}

void CRtaPage::EnterRtaWaypoint(const char* text)
{
    if (!m_routeManager)
        return;
    const int slot = m_routeManager->FindWaypointByName(text);
    CWayPoint* w = slot >= 0 ? m_routeManager->GetWayPoint(slot) : nullptr;
    if (!w) {
        SetHelpMessageF("Waypoint >%s< not in the flight plan ", text);
        ShowNotAllowed();
        return;
    }
    if (!IsRtaWaypointType(w->GetType())) {
        SetHelpMessageF("Waypoint >%s< of type %s not allowed for RTA", w->GetName(), w->GetTypeText());
        ShowNotAllowed();
        return;
    }
    RtaRecord& r = Record();
    // The old constraint has to go before the record is overwritten, because ClearRta finds the
    // old waypoint through the id stored there. The new waypoint therefore starts without a time.
    if (r.WaypointSet) {
        ShowScratchpadMessage("RTA DELETED", 0);
        ClearRta();
    }
    FormatText(r.WaypointName, 10, "%.9s", text);
    r.WaypointSet = 1;
    r.WaypointId = w->GetUniqueId();
}

void CRtaPage::EnterRtaTime(const char* text)
{
    RtaRecord& r = Record();
    if (!r.WaypointSet)
        return;
    TimeEntry t{};
    if (!GetTime(text, t))
        return;
    // Kind follows the typed sign: 4 for plus, 3 for minus, 2 for none. ResetRtaRecord goes back
    // to 2.
    r.Kind = t.Sign > 0 ? 4 : t.Sign < 0 ? 3 : 2;
    FormatEntry(r.Text, sizeof r.Text, t);
    r.TimeSet = 1;
    CWayPoint* w = RtaWaypoint();
    if (!w)
        return;
    // The entry holds only a time of day, so the date comes from the ETA: 00:10:00 typed against
    // an ETA of 23:50 means the next day.
    const int64_t secondsOfDay = static_cast<int64_t>(t.Hours) * 3600 + t.Minutes * 60 + t.Seconds;
    const int64_t time = rta_clock::NearestTimeOfDay(static_cast<int64_t>(w->GetEta()), secondsOfDay);
    r.Time = static_cast<int32_t>(time);
    w->SetRta(r.Time, r.Kind);
    if (m_performanceManager) {
        // The record is handed over before the update is requested, so the new calculation can use
        // the new time.
        m_performanceManager->SetRta(r);
        m_performanceManager->RequestUpdate();
    }
}

void CRtaPage::EnterTakeOffTime(const char* text)
{
    if (m_fmcSharedData->FmsInputs.PhaseOfFlight != ToUnderlying(FmgsPof::Preflight))
        return;
    TimeEntry t{};
    if (!GetTime(text, t))
        return;
    RtaRecord& r = Record();
    const int64_t now = m_fmcSharedData->FmsInputs.ClockTime;
    int64_t ett = rta_clock::StartOfDay(now) + static_cast<int64_t>(t.Hours) * 3600 + t.Minutes * 60 + t.Seconds;
    if (std::llabs(now - ett) > kSecondsPerDay)
        ett += kSecondsPerDay;
    r.Ett = static_cast<int32_t>(ett);
    // The typed sign is kept in the text only; Ett is computed from hours, minutes and seconds.
    FormatEntry(r.EttText, sizeof r.EttText, t);
    r.EttSet = 1;
}

// WaypointName and the take-off time fields are kept; the name is not shown while WaypointSet is
// 0.
void CRtaPage::ResetRtaRecord()
{
    RtaRecord& r = Record();
    r.WaypointSet = 0;
    r.TimeSet = 0;
    r.Time = 0;
    r.Reserved = 0;
    r.Eta = 0;
    r.WaypointId = -1;
    r.Kind = 2;
    r.Text[0] = '\0';
}

void CRtaPage::ClearRta()
{
    if (!m_fmcSharedData || !Record().WaypointSet)
        return;
    // Has to come before the reset, which sets the id to -1 and so cuts the link to the waypoint.
    if (CWayPoint* w = RtaWaypoint())
        w->ClearRta();
    ResetRtaRecord();
    if (m_performanceManager) {
        m_performanceManager->ClearRta();
        m_performanceManager->RequestUpdate();
    }
}

void CRtaPage::MonitorRta()
{
    if (!m_fmcSharedData || !Record().TimeSet)
        return;
    CWayPoint* w = RtaWaypoint();
    // The waypoint has lost its RTA by some other way than ClearRta, so only the record and the
    // performance manager are left to clear. A waypoint that cannot be found leaves everything as
    // it is.
    if (w && !w->HasRta()) {
        ResetRtaRecord();
        if (m_performanceManager) {
            m_performanceManager->ClearRta();
            m_performanceManager->RequestUpdate();
        }
    }
}
