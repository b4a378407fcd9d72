/*
 * Finds or creates the hold for the waypoint under revision and lets the crew change its course,
 * turn direction and leg time. SetUpHold runs on entry and may insert waypoints; each later pass
 * binds the hold again, draws it and then handles the key. In the active plan a new hold is
 * usually temporary until it is inserted or erased, while in the secondary plan it is inserted at
 * once. The edit methods change the hold waypoint itself and have the route manager rebuild the
 * pattern.
 */
#include "mcdu/pages_latrev/HoldPage.h"

#include <cmath>
#include <cstdlib>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "performance/PerformanceManager.h"

namespace {

constexpr double kPresentPositionHoldDistance = 15000.0; // m ahead of the aircraft
constexpr double kMinLegTime = 30.0;                     // s
constexpr double kMaxLegTime = 600.0;                    // s

// Deceleration points count too, as they belong to a hold that already exists; without them the
// page would add another hold at such a point.
bool IsHoldOrHoldPoint(int type)
{
    switch (type) {
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case TEMP_DECCEL_WAYPOINT:
    case DECCEL_WAYPOINT:
    case HOLD_FIX_WAYPOINT:
    case MAPP_HOLD_WAYPOINT: return true;
    default: return false;
    }
}

} // namespace

CHoldPage::CHoldPage()
    : CLatRevBasePage("%Z% CHoldPage Zelk_P_0010_93 HoldPage.cpp $Revision: 1.0 $",
                      "%Z% CHoldPage Zelk_P_0010_93 HoldPage.h $Revision: 1.0 $")
{}

CHoldPage::~CHoldPage() = default;

int CHoldPage::TrueCourse(int magneticCourse, double variation)
{
    // The remainder keeps the sign of the sum, hence the correction below: 350 with 15 gives 5,
    // and 5 with -10 gives -5, then 355. A course of 360 with no variation becomes 0.
    const int course = (magneticCourse + static_cast<int>(std::lround(variation))) % 360;
    return course < 0 ? course + 360 : course;
}

double CHoldPage::VariationAt(double latitude, double longitude)
{
    return m_variationSource ? m_variationSource(latitude, longitude)
                             : m_terrain.GetMagneticVariation(latitude, longitude);
}

McduPageId CHoldPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    // The set-up can change the route, so it runs on entry only and its result is kept for the
    // passes that follow.
    if (GetCurrentPageId() != currentPageId)
        m_holdAvailable = SetUpHold();
    if (!m_holdAvailable)
        return currentPageId;
    // The pointer is looked up again by unique id on each pass and not carried over, since route
    // changes in between may remove the waypoint.
    BindHoldWayPoint();
    ShowTitle();
    static const char* const kLines[12] = {"INB CRS",           nullptr, "TURN",  nullptr,
                                           "TIME/DIST",         nullptr, nullptr, "       LAST  EXIT",
                                           "       UTC   FUEL", nullptr, nullptr, nullptr};
    Template(kLines);
    ShowHold();
    // ERASE and INSERT make sense only while the hold is temporary, and the L6 and R6 cases below
    // test the same flag.
    if (m_temporaryHold)
        ShowEraseInsertPrompt();
    else
        ShowReturnPrompt();
    TakeScratchpad(scratchpad);
    const McduPageId flightPlan = PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    switch (key) {
    case McduKey::kL1: ModifyInboundCourse(); break;
    case McduKey::kL2: ModifyDirection(); break;
    case McduKey::kL3: ModifyTime(); break;
    // Restoring the values does not redraw the track by itself, so the pattern is rebuilt after
    // it.
    case McduKey::kR2:
        if (m_hold && m_hold->IsHoldModified()) {
            m_hold->RestoreHold();
            m_routeManager->InitialiseHoldPatern(m_hold);
        }
        break;
    case McduKey::kL6:
        if (m_temporaryHold)
            m_routeManager->EraseTemporaryHold();
        return flightPlan;
    // The scan for temporary waypoints runs on every R6 press, after the insertion if there was
    // one.
    case McduKey::kR6:
        if (m_temporaryHold)
            m_routeManager->InsertTemporaryHold();
        m_routeManager->ScanTemporaryWaypoints();
        return flightPlan;
    default: break;
    }
    return currentPageId;
}

// Leaves m_revised and m_temporaryHold describing the hold to show. It returns false only when the
// revised waypoint cannot be read or the present-position point cannot be made.
bool CHoldPage::SetUpHold()
{
    m_hold = nullptr;
    m_temporaryHold = false;
    m_revised = waypoint{};
    if (!m_routeManager->GetWayPointData(m_fmcSharedData->LatRevWaypoint, m_revised))
        return false;
    // Slot 0 asks for a hold ahead of the aircraft. On success the call has moved the revision to
    // slot 1 and reloaded m_revised, so the steps below work on the new point.
    if (m_fmcSharedData->LatRevWaypoint == 0 && !CreatePresentPositionHold())
        return false;
    if (IsHoldOrHoldPoint(m_revised.Type)) {
        // A hold still temporary keeps its ERASE and INSERT.
        BindHoldWayPoint();
        m_temporaryHold = m_hold && m_hold->GetType() == TEMP_HOLD_WAYPOINT && !IsSec();
        return true;
    }
    // A waypoint that has its hold already shows that hold rather than getting a second one.
    if (CWayPoint* revised = m_routeManager->AcquireWayPoint(m_revised.UniqueId)) {
        CWayPoint* hold = revised->GetHoldId() > 0 ? m_routeManager->AcquireWayPoint(revised->GetHoldId()) : nullptr;
        if (hold && hold->IsHoldType()) {
            m_temporaryHold = hold->GetType() == TEMP_HOLD_WAYPOINT && !IsSec();
            return true;
        }
    }
    // This branch leaves m_temporaryHold false, so the page offers RETURN and not ERASE and
    // INSERT.
    if (m_revised.Type == 42) {
        m_routeManager->InsertHoldWayPoint(m_revised.UniqueId, true, "HOLD");
    } else {
        m_temporaryHold = !IsSec();
        m_routeManager->InsertHoldWayPoint(m_revised.UniqueId);
        // The page offers no INSERT in the secondary plan, so the temporary hold is made firm
        // straight away.
        if (IsSec())
            m_routeManager->InsertTemporaryHold();
    }
    m_routeManager->UpdateAllWayPoints();
    m_routeManager->ScanTemporaryWaypoints();
    // The performance manager may be absent; the hold is still set up without it.
    if (m_performanceManager)
        m_performanceManager->UpdateTimeToExit();
    return true;
}

// Inserts a PPOS waypoint 15 km ahead along the present track, to serve as the fix of the new
// hold. The order matters: the point must be in the route and updated before it becomes the
// revised waypoint.
bool CHoldPage::CreatePresentPositionHold()
{
    const FmcSharedData& data = *m_fmcSharedData;
    const FmsInputBlock& in = data.FmsInputs;
    double track = in.LateralMode == 5 ? data.TrackHeading : NormaliseAngle360OrInvalid(data.Track);
    // An invalid track comes back negative and is replaced by north, so a point can still be
    // computed.
    if (track < 0.0)
        track = 0.0;
    const LonLatPosition aircraft{in.PresentLongitude, in.PresentLatitude, 0.0};
    LonLatPosition ahead{};
    if (!DestinationPoint(&aircraft, track, kPresentPositionHoldDistance, &ahead))
        return false;
    waypoint record{};
    CopyText(record.Name, "PPOS", sizeof record.Name);
    CopyText(record.Airway, " ", sizeof record.Airway);
    record.Type = TEMP_PPOS_WAYPOINT;
    record.DataBaseIndex = 999999;
    record.AuxIndex = -1;
    record.AltCstrType = CSTR_NONE;
    record.Latitude = ahead.latitude;
    record.Longitude = ahead.longitude;
    record.OrigLatitude = ahead.latitude;
    record.OrigLongitude = ahead.longitude;
    record.TgtAlt = in.Altitude;
    // Slot 1 puts the point directly after slot 0, making it the next one on the route.
    const int id = m_routeManager->InsertThisWayPoint(record, 1);
    CWayPoint* point = id >= 0 ? m_routeManager->AcquireWayPoint(id) : nullptr;
    if (!point)
        return false;
    point->SetTgtVtas(in.TrueAirspeed);
    // The waypoint takes its course in radians, whereas DestinationPoint was given the same track
    // in degrees.
    point->SetCourse(track * kRadiansPerDegree);
    point->SetCurvePointA(WayPointPosition{ahead.longitude, ahead.latitude, 0.0});
    // The hold's deceleration point is placed on the leg to the new point.
    m_routeManager->UpdateAllWayPoints();
    // Moves the shared revision to the new point and reads it back, because BindHoldWayPoint needs
    // its unique id.
    m_fmcSharedData->LatRevWaypoint = 1;
    m_revised = waypoint{};
    return m_routeManager->GetWayPointData(1, m_revised);
}

// Sets m_hold to the hold that belongs to the revised waypoint, or to null. That waypoint may be
// the hold itself, its deceleration point, or a fix that carries the hold's id. Every user of
// m_hold has to allow for null.
void CHoldPage::BindHoldWayPoint()
{
    m_hold = nullptr;
    CWayPoint* revised = m_routeManager->AcquireWayPoint(m_revised.UniqueId);
    if (!revised)
        return;
    switch (revised->GetType()) {
    case HOLD_WAYPOINT:
    case TEMP_HOLD_WAYPOINT:
    case DATABASE_HOLD_WYPT:
    case MAPP_HOLD_WAYPOINT: m_hold = revised; return;
    case TEMP_DECCEL_WAYPOINT:
    case DECCEL_WAYPOINT: {
        // The deceleration point's hold is the first after it: the slowing
        // may begin a leg or two before the hold.
        const int count = m_routeManager->GetNumberOfWayPoints();
        for (int slot = revised->GetSlot() + 1; slot < count && !m_hold; ++slot)
            if (CWayPoint* next = m_routeManager->GetWayPoint(slot); next && next->IsHoldType())
                m_hold = next;
        return;
    }
    default: break;
    }
    if (revised->GetHoldId() > 0) {
        CWayPoint* hold = m_routeManager->AcquireWayPoint(revised->GetHoldId());
        // The id is not enough on its own; the waypoint it leads to must still be a hold.
        if (hold && hold->IsHoldType())
            m_hold = hold;
    }
}

void CHoldPage::ShowTitle()
{
    if (m_revised.Type == DATABASE_HOLD_WYPT)
        SendTitleFrom(1, Item("DATABASE HOLD AT", kMcduWhite, true, 0, 0));
    else if (m_revised.Type == HOLD_FIX_WAYPOINT)
        SendTitle(Item("HOLD AT", kMcduWhite, true, 0, 0));
    else
        SendTitleFrom(1, Item("COMPUTED HOLD AT", kMcduWhite, true, 0, 0));
    char name[7];
    CopyText(name, m_hold ? m_hold->GetHoldName() : m_revised.Name, sizeof name);
    // A hold without a name of its own is titled with the name of the revised waypoint.
    if (name[0] == '\0')
        CopyText(name, m_revised.Name, sizeof name);
    SendTitleText(Item(name, kMcduGreen, true, 0, 18));
}

void CHoldPage::ShowHold()
{
    if (!m_hold) {
        Text("---", kMcduCyan, true, 0, 0);
        Text("R", kMcduCyan, true, 1, 0);
        Text("---/---", kMcduCyan, true, 2, 5);
        Text("----  ----", kMcduCyan, true, 4, 7);
        return;
    }
    // The stored course is true and the display magnetic. Rounding the variation here as
    // TrueCourse does makes an entry read back unchanged: 90 with 2.6 is stored as 93 and shown as
    // 93 - 3 = 90.
    const double variation = std::lround(VariationAt(m_hold->GetLatitude(), m_hold->GetLongitude()));
    const int magnetic = static_cast<int>(NormaliseAngle360(m_hold->GetHoldInboundCourse() - variation));
    char text[25];
    FormatText(text, sizeof text, "%d", magnetic);
    Text(text, kMcduCyan, true, 0, 0);
    const char* turn = m_hold->GetHoldTurnText();
    Text(turn ? turn : "R", kMcduCyan, true, 1, 0);
    if (m_hold->IsHoldModified()) {
        Text("REVERT TO", kMcduWhite, false, 1, 15, true);
        FormatText(text, sizeof text, "%s%c", m_revised.Type == DATABASE_HOLD_WYPT ? "DATABASE" : "COMPUTED", 125);
        Text(text, kMcduGreen, true, 1, 15);
    }
    // Leg time is held in seconds and shown in minutes, so 90 s reads 1.5.
    FormatText(text, sizeof text, "%3.1f/", m_hold->GetHoldLegTime() / 60.0);
    Text(text, kMcduCyan, true, 2, 0);
    FormatText(text, sizeof text, "%3.1f", m_hold->GetHoldLegLength() * kNauticalMilesPerMetre);
    Text(text, kMcduGreen, false, 2, 5);
    const FmcSharedData& data = *m_fmcSharedData;
    // The exit time depends on the fuel test as well: at 1000 or less both fields show dashes.
    // Above it the fuel is shown in thousands, 5400 as 5.4.
    if (data.FuelAtHoldExit > 1000.0) {
        char time[6];
        Text(FormatTimeIntoField(time, data.TimeToExit), kMcduGreen, true, 4, 7);
        FormatText(text, sizeof text, "%3.1f", data.FuelAtHoldExit / 1000.0);
        Text(text, kMcduGreen, true, 4, 13);
    } else {
        Text("----  ----", kMcduGreen, true, 4, 7);
    }
}

void CHoldPage::ModifyInboundCourse()
{
    if (!m_hold || !m_scratchpadEntry.HasEntry)
        return;
    const char* text = m_scratchpadEntry.Text;
    // Empty or non-numeric text becomes -1, so the range test below rejects it with the same
    // message. Both 0 and 360 are accepted.
    const int course = IsAllDigits(text) && text[0] != '\0' ? std::atoi(text) : -1;
    if (course < 0 || course > 360) {
        ShowScratchpadMessage("FORMAT ERROR", 0);
        return;
    }
    const double variation = VariationAt(m_hold->GetLatitude(), m_hold->GetLongitude());
    m_hold->SetHoldInboundCourse(TrueCourse(course, variation));
    // The pattern is rebuilt only if the hold reports itself modified, which spares the work when
    // the entry changed nothing.
    if (m_hold->IsHoldModified())
        m_routeManager->InitialiseHoldPatern(m_hold);
    m_log.LogPrintf("CHoldPage::ModifyInbndCrs->with new course of %d", course);
    ClearScratchpad();
}

void CHoldPage::ModifyDirection()
{
    if (!m_hold || !m_scratchpadEntry.HasEntry)
        return;
    const char* text = m_scratchpadEntry.Text;
    // Exactly one letter is accepted. An empty text fails on its first character, so the second is
    // not read.
    if ((text[0] != 'L' && text[0] != 'R') || text[1] != '\0') {
        ShowScratchpadMessage("FORMAT ERROR", 0);
        return;
    }
    m_hold->SetHoldTurn(text[0] == 'L');
    if (m_hold->IsHoldModified())
        m_routeManager->InitialiseHoldPatern(m_hold);
    m_log.LogPrintf("CHoldPage::ModifyDirection->with new turn of %c", text[0]);
    ClearScratchpad();
}

void CHoldPage::ModifyTime()
{
    if (!m_hold || !m_scratchpadEntry.HasEntry)
        return;
    double minutes = 0.0;
    if (!ReadDecimal(m_scratchpadEntry.Text, minutes)) {
        ShowScratchpadMessage("FORMAT ERROR", 0);
        return;
    }
    // Entries are in minutes and both limits are inclusive: 0.5 gives 30 s and 10 gives 600 s,
    // which pass, while 0.4 gives 24 s and is too short.
    const double seconds = minutes * 60.0;
    if (seconds < kMinLegTime) {
        ShowScratchpadMessage("TOO SHORT A HOLD", 0);
        return;
    }
    if (seconds > kMaxLegTime) {
        ShowScratchpadMessage("TOO LONG A HOLD", 0);
        return;
    }
    m_hold->SetHoldLegTime(seconds);
    if (m_hold->IsHoldModified())
        m_routeManager->InitialiseHoldPatern(m_hold);
    m_log.LogPrintf("CHoldPage::ModifyTime->with new time of %d", static_cast<int>(seconds));
    ClearScratchpad();
}
