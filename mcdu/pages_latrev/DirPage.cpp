/*
 * Runs the DIRECT TO page as a small state machine. A target is chosen from the listed flight-plan
 * waypoints or typed as an ident, which may first need a choice between several database matches;
 * a later key press then carries out the change. A plan waypoint can be flown to directly, with
 * abeam points, or on a radial in or out, while a database point can only be flown to directly.
 * Each of these changes makes slot 0 the turn point at the aircraft before the plan is updated. On
 * completion the page sets DirectToUpdate and hands over to the flight-plan page.
 */
#include "mcdu/pages_latrev/DirPage.h"

#include <cstdlib>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WayPointManager.h"
#include "foundation/TextFunctions.h"
#include "navdb/NavFcns.h"

namespace {
// Bounds the list of refused waypoints in DoAbeamWaypoint; refused ones beyond it are not deleted.
constexpr int kMaxAbeamDeletes = 200;
// Largest mismatch, either way, at which an inbound intercept still connects to the target without
// a discontinuity.
constexpr double kInterceptTolerance = 10000.0; // m
constexpr double kSamePlace = 100.0;            // m
} // namespace

CDirPage::CDirPage()
    : CLatRevBasePage("%Z% CDirPage Zelk_P_0010_93 DirPage.cpp $Revision: 1.0 $",
                      "%Z% CDirPage Zelk_P_0010_93 DirPage.h $Revision: 1.0 $")
{
    // -1 marks an unused entry, and LookUpEntry reads the first -1 as the end of the matches.
    for (int& c : m_candidates)
        c = -1;
}

CDirPage::~CDirPage() = default;

// Drops whatever an earlier visit left behind, including a finished state and a pending choice, so
// that each visit starts with no target.
void CDirPage::ResetOnEntry()
{
    m_choicePending = false;
    m_firstLine = 1;
    m_state = kChoosing;
    CopyText(m_fmcSharedData->DirToText, " ", sizeof m_fmcSharedData->DirToText);
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
    m_chosenSlot = -1;
    m_fmcSharedData->DirToState = false;
    m_chosenPoint = -1;
    m_databaseTarget = false;
}

McduPageId CDirPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    FmcSharedData& data = *m_fmcSharedData;
    // Must come before the state is used: after a completed direct-to, m_state is still kComplete
    // and would finish again at once.
    if (GetCurrentPageId() != McduPageId::kDirTo)
        ResetOnEntry();
    const FmsInputBlock& in = data.FmsInputs;
    int source = -1;
    // Only whether some IRS is in navigation mode matters here. Without one there is no position
    // to turn from, so the page is left at once.
    for (int i = 0; i < 3 && source < 0; ++i)
        if (in.Irs[i].InNavigation)
            source = i;
    if (source < 0) {
        SetHelpMessage("Position is currently not valid");
        ShowScratchpadMessage("A/C POSITION INVALID", 1);
        return McduPageId::kFlightPlan;
    }
    // The shared track is the fallback; the first IRS with a valid track replaces it.
    // DoRadialWaypoint uses the result as the aircraft's course.
    m_track = data.Track;
    for (int i = 0; i < 3; ++i)
        if (in.Irs[i].TrackValid) {
            m_track = in.Irs[i].Track;
            break;
        }
    // Done once, on the first update that gets this far, because the shared data and route manager
    // are known to be present only after the check at the top.
    if (!m_setUp) {
        m_renderer.Initialise(GetSide(), m_fmcSharedData, m_routeManager, m_simBlock, false);
        m_renderer.SetHeaderFlag(false);
        m_choosePage.Initialise(m_simBlock, GetSide(), m_fmcSharedData);
        m_setUp = true;
    }
    if (key == McduKey::kArrowDown)
        ++m_firstLine;
    else if (key == McduKey::kArrowUp)
        --m_firstLine;
    const int count = m_routeManager->WayPointCount();
    // The order of the two limits matters for short plans. With 10 waypoints the list stops at
    // slot 8, showing 8 and 9; with 2 the first limit gives 0 and the second brings it back to 1,
    // so the FROM in slot 0 is never listed.
    if (m_firstLine > count - 2)
        m_firstLine = count - 2;
    if (m_firstLine < 1)
        m_firstLine = 1;
    // The top row belongs to the DIR TO field. Rows past the end of the plan get -1, which
    // SelectFlightPlanWaypoint refuses.
    m_rowSlots[0] = -1;
    for (int row = 1; row < 6; ++row)
        m_rowSlots[row] = m_firstLine + row - 1 < count ? m_firstLine + row - 1 : -1;
    // DoAbeamWaypoint and DoRadialWaypoint call SetTurnPoint without setting this themselves, so a
    // value from an earlier direct-to must not remain.
    m_fromInserted = false;

    McduPageId next = currentPageId;
    // While several matches await a choice, the selection page gets the keys and this page draws
    // nothing. Returning from it leaves the state at kChoosing, so another ident can be typed.
    if (m_choicePending && m_chosenPoint == -1) {
        const int chosen = m_choosePage.Update(key, m_wayPointManager, m_candidates);
        if (chosen == CChooseNavAidPage::kReturn) {
            m_choicePending = false;
        } else if (chosen != CChooseNavAidPage::kNone) {
            // Any database index is a valid choice.
            m_choicePending = false;
            TakeDataBasePoint(chosen);
        }
        return next;
    }
    switch (m_state) {
    case kChoosing:
        ShowHeader();
        ShowRows(1);
        Text(data.DirToState ? data.DirToText : "[  ]", kMcduCyan, true, 0, 0);
        TakeScratchpad(scratchpad);
        // The top line key takes a typed ident and the other five take the waypoint listed beside
        // them. The confirm prompts appear on the next update, so one key press cannot both choose
        // and confirm.
        if (key >= McduKey::kL2 && key <= McduKey::kL6) {
            if (SelectFlightPlanWaypoint(KeyRow(key)))
                m_state = kWaypointChosen;
        } else if (key == McduKey::kL1 && m_scratchpadEntry.HasEntry && m_scratchpadEntry.Text[0] != '\0') {
            if (LookUpEntry())
                TakeDataBasePoint(m_candidates[0]);
        }
        return next;
    case kWaypointChosen: {
        ShowHeader();
        // The list starts one row lower than before because the second row now holds the abeam and
        // radial-out prompts.
        ShowRows(2);
        char text[25];
        char name[10];
        CopyText(name, data.DirToText, sizeof name);
        FormatText(text, sizeof text, "*%s", name);
        Text(text, kMcduCyan, true, 0, 0);
        Text("*ABEAM PTS", kMcduCyan, true, 1, 0);
        FormatText(text, sizeof text, "%03d*", data.DirToRadialIn);
        Text(text, kMcduCyan, true, 0, 18);
        Text("[  ]*", kMcduCyan, true, 1, 18);
        Text(" DIR TO", kMcduWhite, false, 0, 0, true);
        Text(" WITH", kMcduWhite, false, 1, 0, true);
        Text("RADIAL IN", kMcduWhite, false, 0, 10, true);
        Text("RADIAL OUT", kMcduWhite, false, 1, 10, true);
        TakeScratchpad(scratchpad);
        if (CheckForConfirm(key))
            m_state = kComplete;
        break;
    }
    case kPointChosen: {
        // Makes DoDirectToWaypoint work from the database index instead of the flight-plan slot.
        m_databaseTarget = true;
        ShowHeader();
        ShowRows(1);
        char text[25];
        char name[10];
        CopyText(name, data.DirToText, sizeof name);
        FormatText(text, sizeof text, "*%s", name);
        Text(text, kMcduCyan, true, 0, 0);
        TakeScratchpad(scratchpad);
        if (key == McduKey::kL1 && DoDirectToWaypoint())
            m_state = kComplete;
        break;
    }
    default: break;
    }
    // Reached in the same update as the confirming key, so the change and the page switch happen
    // together.
    if (m_state == kComplete) {
        data.DirectToUpdate = true;
        next = McduPageId::kFlightPlan;
        m_log.LogPrintf("DirPage::Update=================  DIR To  Complete ==========================");
    }
    return next;
}

void CDirPage::ShowHeader()
{
    SendTitle(Item("DIRECT TO", kMcduWhite, true, 0, 0));
    static const char* const kLines[12] = {"DIR TO", nullptr, nullptr, nullptr, nullptr, nullptr,
                                           nullptr,  nullptr, nullptr, nullptr, nullptr, nullptr};
    Template(kLines);
}

void CDirPage::ShowRows(int firstRow)
{
    m_renderer.ShowLineRange(m_rowSlots, false, firstRow, 5);
}

// True only for exactly one match, which the caller then takes from m_candidates[0]. No match
// shows a message; several set m_choicePending, and the next update opens the selection page.
bool CDirPage::LookUpEntry()
{
    char ident[10];
    CopyName10(ident, m_scratchpadEntry.Text);
    m_wayPointManager->FindByIdent(ident, m_candidates, CChooseNavAidPage::kCandidates);
    if (m_candidates[0] == -1) {
        ShowNotInDataBase(ident);
        return false;
    }
    if (m_candidates[1] == -1)
        return true;
    // Each ambiguous ident asks again, sorted from where the aircraft is now.
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
    m_choicePending = true;
    m_chosenPoint = -1;
    return false;
}

// If the database has no point for the index nothing changes, and the page stays in its present
// state.
void CDirPage::TakeDataBasePoint(int databaseIndex)
{
    WayPointRecord point{};
    if (!m_wayPointManager->GetDataBasePoint(databaseIndex, point))
        return;
    m_chosenPoint = databaseIndex;
    m_state = kPointChosen;
    CopyText(m_fmcSharedData->DirToText, point.ident[0] != '\0' ? point.ident : point.name,
             sizeof m_fmcSharedData->DirToText);
    m_fmcSharedData->DirToState = true;
    ClearScratchpad();
}

// Takes the waypoint shown in the given row and prepares the default inbound radial. An empty row
// or a slot that cannot be read returns false and leaves the shared DIR TO fields alone.
bool CDirPage::SelectFlightPlanWaypoint(int row)
{
    FmcSharedData& data = *m_fmcSharedData;
    const int slot = m_rowSlots[row];
    m_chosen = waypoint{};
    if (slot < 0 || !m_routeManager->GetWayPointData(slot, m_chosen))
        return false;
    char name[6];
    CopyText(name, m_chosen.Name, sizeof name);
    CopyText(data.DirToText, name, sizeof data.DirToText);
    data.DirToState = true;
    m_chosenSlot = slot;
    data.DirToRadialIn = 0;
    // The default is the course held by the waypoint before the target, cut to whole degrees, so
    // 87.9 becomes 87. The TO in slot 1 has only the FROM before it and keeps 0.
    if (slot != 1)
        if (CWayPoint* before = m_routeManager->GetWayPoint(slot - 1))
            data.DirToRadialIn = static_cast<int>(before->GetCourse());
    return true;
}

bool CDirPage::CheckForConfirm(McduKey key)
{
    bool done = false;
    switch (key) {
    case McduKey::kL1: done = DoDirectToWaypoint(); break;
    case McduKey::kL2: done = DoAbeamWaypoint(); break;
    case McduKey::kR1: done = DoRadialWaypoint(false); break;
    case McduKey::kR2: done = DoRadialWaypoint(true); break;
    default: return false;
    }
    // The hold is cancelled only after a change has gone through; a refused radial or a missing
    // target leaves it in force.
    if (done)
        m_routeManager->CancelHold();
    return done;
}

// Makes slot 0 the start of the new leg at the aircraft's present position. It works on whatever
// is in slot 0, so a new FROM has to be inserted before the call.
void CDirPage::SetTurnPoint()
{
    m_routeManager->SetSequenceDelay(10);
    CWayPoint* from = m_routeManager->GetWayPoint(0);
    if (!from)
        return;
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    from->SetCurvePointA(WayPointPosition{in.PresentLongitude, in.PresentLatitude, 0.0});
    // The new leg starts where the aircraft is, at its altitude: the descent
    // path to the waypoint is measured from there, not from the predicted
    // altitude of the point the FROM was before (a speed-limit point keeps
    // its altitude in the speed-limit setter).
    from->SetAltAtWpt(in.Altitude);
    from->SetAltAtSpdLimit(in.Altitude);
    // A FROM just added by InsertFromWayPoint keeps its own name and position; only the curve
    // point and altitudes above are set on it.
    if (m_fromInserted)
        return;
    from->SetName("T.P");
    from->SetLatitude(in.PresentLatitude);
    from->SetLongitude(in.PresentLongitude);
    from->SetAirway("DIRECT");
    m_routeManager->RestartFromTime();
}

bool CDirPage::DoDirectToWaypoint()
{
    m_fromInserted = false;
    m_log.LogPrintf("CDirPage::DoDirectToWaypoint->Beging Direct To entry");
    // A typed point that the plan holds ahead is gone to there, the waypoints
    // before it dropped, as when it is chosen from the list: it is not put in
    // a second time in front of them.
    const int slot = m_databaseTarget ? SlotAhead(m_chosenPoint) : m_chosenSlot;
    if (slot > 0) {
        m_routeManager->CutBetween(slot, 1);
    } else if (m_databaseTarget) {
        // The FROM goes in before the target, so that the target then takes slot 1 directly behind
        // it. In a full plan this is skipped, and SetTurnPoint turns the existing FROM into the
        // turn point.
        if (!m_routeManager->IsPlanFull() && m_routeManager->InsertFromWayPoint() >= 0)
            m_fromInserted = true;
        m_routeManager->InsertWayPoint(1, m_chosenPoint);
    }
    SetTurnPoint();
    m_routeManager->UpdateAllWayPoints();
    return true;
}

// The first slot from the TO up to the destination that holds the database
// point: its name, and its place within kSamePlace (the plan's copy of a
// point may come from a procedure or route file, not the database itself).
// -1 when none does.
int CDirPage::SlotAhead(int databaseIndex)
{
    WayPointRecord point{};
    if (!m_wayPointManager->GetDataBasePoint(databaseIndex, point))
        return -1;
    // The same choice of ident before name as in TakeDataBasePoint.
    const char* name = point.ident[0] != '\0' ? point.ident : point.name;
    const LonLatPosition at{point.longitude, point.latitude, 0.0};
    const int destination = m_routeManager->GetDestinationWaypointPlace();
    // Without a destination place the whole plan is searched.
    const int end = destination > 0 ? destination : m_routeManager->WayPointCount();
    for (int slot = 1; slot < end; ++slot) {
        CWayPoint* w = m_routeManager->GetWayPoint(slot);
        // Both tests are needed: the same ident is used for different points around the world, and
        // different points can lie close together.
        if (w && CompareIgnoringSpaces(w->GetName(), name) &&
            GreatCircleDistance(LonLatPosition{w->GetLongitude(true), w->GetLatitude(true), 0.0}, at) < kSamePlace)
            return slot;
    }
    return -1;
}

// Keeps the waypoints before the target by moving them abeam the line from the aircraft to it.
// Those for which this is refused are deleted afterwards.
bool CDirPage::DoAbeamWaypoint()
{
    m_log.LogPrintf("CDirPage::DoAbeamWaypoint->Begining Direct To entry");
    CWayPoint* target = m_routeManager->GetWayPoint(m_chosenSlot);
    if (!target)
        return false;
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    const LonLatPosition aircraft{in.PresentLongitude, in.PresentLatitude, 0.0};
    const LonLatPosition to{target->GetLongitude(), target->GetLatitude(), 0.0};
    int refused[kMaxAbeamDeletes];
    int refusedCount = 0;
    for (int slot = 1; slot < m_chosenSlot; ++slot) {
        CWayPoint* w = m_routeManager->GetWayPoint(slot);
        // Refused waypoints are remembered by unique id because each deletion shifts the slots
        // behind it. The count is tested last, so MakeAbeamWaypoint is still tried for every
        // waypoint when the list is full.
        if (w && !m_routeManager->MakeAbeamWaypoint(aircraft, to, slot) && refusedCount < kMaxAbeamDeletes)
            refused[refusedCount++] = w->GetUniqueId();
    }
    SetTurnPoint();
    for (int i = 0; i < refusedCount; ++i)
        m_routeManager->DeleteThisWayPoint(refused[i]);
    if (refusedCount > 0)
        SetHelpMessage("Deleted some waypoints that cant be made Abeam");
    m_routeManager->UpdateAllWayPoints();
    return true;
}

// Flies the present track until it meets the given radial of the target, and puts a computed
// waypoint there. All checks come before the first change to the plan, so a refused entry leaves
// the route as it was.
bool CDirPage::DoRadialWaypoint(bool outbound)
{
    FmcSharedData& data = *m_fmcSharedData;
    m_log.LogPrintf(outbound ? "CDirPage::DoOutboundWaypoint->Beging Direct To entry"
                             : "CDirPage::DoInboundWaypoint->Beging Direct To entry");
    // A reference into the shared data, so a typed course replaces the stored one. With an empty
    // scratchpad the stored course is used, which for the inbound case is the default set on
    // selection.
    int& course = outbound ? data.DirToRadialOut : data.DirToRadialIn;
    if (m_scratchpadEntry.HasEntry && m_scratchpadEntry.Text[0] != '\0') {
        if (!IsAllDigits(m_scratchpadEntry.Text)) {
            ShowScratchpadMessage("FORMAT ERROR", 0);
            return false;
        }
        course = std::atoi(m_scratchpadEntry.Text);
    }
    if (course > 359 || course < 0) {
        SetHelpMessage(outbound ? "Radial Out course setting should be 0 to 360 degrees"
                                : "Radial In course setting should be 0 to 360 degrees");
        return false;
    }
    // Read before the cut below, which moves the target to another slot.
    CWayPoint* target = m_routeManager->GetWayPoint(m_chosenSlot);
    if (!target)
        return false;
    const FmsInputBlock& in = data.FmsInputs;
    InterceptRecord r{};
    r.positionA = LonLatPosition{target->GetLongitude(), target->GetLatitude(), 0.0};
    // The line is drawn outward from the target, so an inbound course is reversed: inbound 090 is
    // searched along 270, outbound 090 along 090 itself.
    r.courseFromA = outbound ? course : NormaliseAngle360(course + 180.0);
    r.positionB = LonLatPosition{in.PresentLongitude, in.PresentLatitude, 0.0};
    r.courseFromB = m_track;
    if (!InterceptPoint(&r)) {
        ShowScratchpadText("NOT ON INTERCEPT HDG");
        SetHelpMessage("Could not create an intercept point along aircraft flight path");
        return false;
    }
    m_routeManager->CutBetween(m_chosenSlot, 1);
    SetTurnPoint();
    ComputedPointRecord point{};
    FormatText(point.Airway, sizeof point.Airway, "c%03d", course);
    CopyText(point.Name, outbound ? "OUT-BND" : "IN-BND", sizeof point.Name);
    point.Latitude = r.intercept.latitude;
    point.Longitude = r.intercept.longitude;
    // SetTurnPoint has already run, so slot 0 is the turn point, and its target speed and altitude
    // carry over to the intercept. The aircraft's own values serve only when there is no slot 0.
    if (CWayPoint* from = m_routeManager->GetWayPoint(0)) {
        point.Speed = from->GetTgtIasSpd();
        point.Altitude = from->GetTgtAlt();
    } else {
        point.Speed = in.TrueAirspeed;
        point.Altitude = in.Altitude;
    }
    // The cut left the target in slot 1; the intercept goes in front of it and moves it to slot 2.
    m_routeManager->InsertComputedWayPoint(1, point);
    // The break falls between the intercept and the target. Outbound always gets one, because the
    // radial leads away from the target; inbound gets one only beyond the tolerance, so a mismatch
    // of 10000 still connects and 10001 does not.
    if (outbound || r.mismatch < -kInterceptTolerance || r.mismatch > kInterceptTolerance)
        m_routeManager->InsertDiscontinuityAt(2);
    m_routeManager->UpdateAllWayPoints();
    ClearScratchpad();
    return true;
}
