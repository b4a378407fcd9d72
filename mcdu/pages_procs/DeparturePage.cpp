/*
 * Runs the page on which a departure runway, a SID and a transition are chosen and put into the
 * flight plan. Update is the entry point: it restarts the dialogue when the page is newly entered,
 * and SelectionStep then moves m_state from the runway list (1) through the SID list (2) and
 * transition list (3) to a complete choice (5) and an inserted one (6). Choosing a SID reads its
 * legs into the route manager as a temporary SID; InsertDeparture makes them part of the plan and
 * ERASE drops them. The indices of the chosen runway, SID and transition are shared by the
 * drawing, selecting and inserting methods, so the lists must be read before the indices are used.
 */
#include "mcdu/pages_procs/DeparturePage.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"

namespace {

// The V2 point lies this far beyond the runway's length, at this height above the threshold.
constexpr double kV2Beyond = 4300.0; // m
// Added to the runway elevation, not to sea level: a runway at 100 m gives a point at 231 m.
constexpr double kV2Height = 131.0;  // m
// A brace before a SID or after a transition marks a line that can still be picked; the chosen
// line is drawn without it.
constexpr char kLeftArrow = '{';
constexpr char kRightArrow = '}';

} // namespace

CDeparturePage::CDeparturePage()
    : CProcBasePage("%Z% CDeparturePage Zelk_P_0010_93 DeparturePage.cpp $Revision: 1.0 $",
                    "%Z% CDeparturePage Zelk_P_0010_93 DeparturePage.h $Revision: 1.0 $")
{
    ResetPage();
}

CDeparturePage::~CDeparturePage() = default;

// Index members use -1 for "nothing chosen", since 0 is a valid first row.
void CDeparturePage::ResetPage()
{
    m_keyReady = true;
    m_rememberedRunway = -1;
    m_return = false;
    m_noRunways = true;
    for (ProcRunwayEntry& e : m_runwayTable)
        e = ProcRunwayEntry{};
    m_runwayNameText[0] = '\0';
    m_selectedRunway = m_selectedSid = m_selectedTransition = -1;
    m_previousSid = m_chosenTransition = -1;
    m_state = 0;
}

// Besides the choice, this drops the cached SID list and the file names behind it, so the next
// ReadSids has to read again.
void CDeparturePage::ReInitialise()
{
    m_state = 0;
    m_runwayCount = 0;
    m_rememberedRunway = -1;
    m_sidListLoaded = m_return = m_noRunways = m_noSids = false;
    for (ProcRunwayEntry& e : m_runwayTable)
        e = ProcRunwayEntry{};
    // A row of -1 is refused by SelectRunway until ShowRunwayList has filled the map.
    for (int& r : m_rowMap)
        r = -1;
    std::memset(m_sidFileNames, 0, sizeof m_sidFileNames);
    m_request = ProcedureListRequest{};
    m_selectedRunway = m_selectedSid = m_selectedTransition = -1;
    m_previousSid = m_chosenTransition = -1;
    ResetProcedureBlock(kDepartureList);
}

void CDeparturePage::SetUpPage()
{
    CProcBasePage::SetUpPage();
    // The targets are cleared after the base set-up, so that R6 is the one key left with a page to
    // go to.
    for (McduPageId& t : Targets())
        t = kNoTarget;
    SetTarget(McduKey::kR6, IsSec() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan);
}

// The pointer aims into the shared data, so its text changes when InsertDeparture writes new
// names. m_fmcSharedData must be set before the call.
const char* CDeparturePage::ActiveName(int mark) const
{
    const FmcSharedData& d = *m_fmcSharedData;
    switch (mark) {
    case kRunwayMark: return d.DepartureRunway;
    case kProcedureMark: return d.DepartureSid;
    case kTransitionMark: return d.DepartureTransition;
    default: return d.DepartureStar;
    }
}

McduPageId CDeparturePage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    // The steps below use both pointers unchecked, so without them the page stays as it is and
    // draws nothing.
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    const McduPageId ownId = IsSec() ? McduPageId::kSecDepartures : McduPageId::kDepartures;
    // True on the first update after another page was showing. The dialogue starts over and the
    // names now in the plan are loaded as the active ones, against which new choices are shown.
    if (GetCurrentPageId() != ownId) {
        m_state = 0;
        SetScrollPosition(0);
        FmcSharedData& d = *m_fmcSharedData;
        ActiveProcedureRecord active{};
        active.Inserted = d.DepartureExists ? 1 : 0;
        CopyText(active.Names[0], d.DepartureRunway, 8);
        CopyText(active.Names[1], d.DepartureSid, 8);
        // The transition goes to slot 3 and the fourth name to slot 4; slot 2 keeps its initial
        // value.
        CopyText(active.Names[3], d.DepartureTransition, 8);
        CopyText(active.Names[4], d.DepartureStar, 8);
        LoadProcedureNames(kDepartureList, active);
        m_runwayChanged = m_sidChanged = m_transitionChanged = false;
    }
    SendTitle(Item("DEPARTURES FROM      ", kMcduWhite, true, 0, 0));
    static const char* const kHeader[12] = {"RNY       SID      TRANS"};
    Template(kHeader);
    // Runs before the page change is worked out, so an m_return raised in it leaves the page in
    // this same update.
    SelectionStep(key);
    ShowPageExtras();
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyReady)
        next = HandleKeyEntry(key, Destinations(), Targets(), currentPageId);
    if (m_return) {
        next = IsSec() ? McduPageId::kSecFlightPlan : McduPageId::kFlightPlan;
        m_return = false;
    }
    // A key counts again only after an update without one. Otherwise L2 held down would pick the
    // first runway and, one update later, the first SID as well.
    m_keyReady = key == McduKey::kNone;
    return next;
}

// Draws and handles one state per update. Without an origin the state stays 0, no list is shown
// and no key is acted on.
void CDeparturePage::SelectionStep(McduKey key)
{
    EnableKey(McduKey::kL5, true);
    if (HasOrigin()) {
        SendTitleText(Item(OriginIdent(), kMcduGreen, true, 0, 18));
        // Falls through to state 1 within the same update, so the runway list appears at once.
        if (m_state == 0) {
            GetRunways();
            EnableKey(McduKey::kL5, false);
            EnableKey(McduKey::kR5, false);
            m_state = 1;
        }
    }
    // Off by default on each update; ShowPrompts turns it on when there is something to insert.
    EnableKey(McduKey::kR6, false);
    ShowProcedureListEntry(100, Mark(kDepartureList, kRunwayMark));
    ShowProcedureListEntry(103, Mark(kDepartureList, kProcedureMark));
    ShowProcedureListEntry(104, Mark(kDepartureList, kTransitionMark));
    // Keys act only on the update that sees them first.
    const McduKey pressed = m_keyReady ? key : McduKey::kNone;
    switch (m_state) {
    case 1:
        ShowPrompts();
        if (pressed == McduKey::kL6 && KeyEnabled(McduKey::kL6))
            m_return = true;
        // Must come before the key test: it fills m_rowMap and enables just the keys that have a
        // runway beside them.
        ShowRunwayList(key);
        if (pressed >= McduKey::kL2 && pressed <= McduKey::kL5 && KeyEnabled(pressed) && SelectRunway(pressed))
            m_state = 2;
        break;
    case 2:
        for (int row = 0; row < 6; ++row) {
            EnableKey(LeftKey(row), row >= 1 && row <= 4);
            EnableKey(RightKey(row), false);
        }
        // Called on each update, but it reads the data only when the runway index differs from the
        // last one or the list was dropped.
        ReadSids(m_selectedRunway);
        ShowSidList(key);
        ShowPrompts();
        ShowEosid();
        if (pressed >= McduKey::kL2 && pressed <= McduKey::kL5 && KeyEnabled(pressed)) {
            if (SelectSid(pressed))
                m_state = 3;
        } else if (pressed == McduKey::kL6 && KeyEnabled(McduKey::kL6)) {
            // L6 carries RETURN or ERASE, and both lead back to the runway list.
            if (AnyChange() && !IsSec())
                m_routeManager->DeleteTemporarySid();
            m_state = 1;
        } else if (pressed == McduKey::kR6 && KeyEnabled(McduKey::kR6)) {
            InsertDeparture();
            m_state = 6;
        }
        break;
    case 3:
    case 5: {
        // A SID without several transitions was already read by SelectSid, so state 3 is skipped
        // for it. The range test keeps the index inside the list.
        const bool plain =
            m_previousSid >= 0 && m_previousSid < m_sidCount && !m_sids[m_previousSid].SeveralTransitions;
        if (m_state == 3 && plain)
            m_state = 5;
        for (int row = 0; row < 6; ++row) {
            EnableKey(LeftKey(row), false);
            EnableKey(RightKey(row), m_state == 3 && row >= 1 && row <= 4);
        }
        ReadSids(m_selectedRunway);
        ShowSidList(key);
        ShowTransitions();
        // The secondary plan is never offered INSERT by ShowPrompts, so a complete choice is
        // inserted here without a further key.
        if (m_state == 5 && IsSec()) {
            InsertDeparture();
            m_state = 6;
            break;
        }
        ShowPrompts();
        ShowEosid();
        if (m_state == 3 && pressed >= McduKey::kR2 && pressed <= McduKey::kR5 && KeyEnabled(pressed)) {
            SelectTransition(pressed);
            m_state = 5;
        } else if (pressed == McduKey::kL6 && KeyEnabled(McduKey::kL6)) {
            // In state 5 GetSid has already been called, even if the same names as the active ones
            // were picked and nothing counts as changed. The temporary legs must go in that case
            // too.
            if (m_state == 5 || AnyChange())
                m_routeManager->DeleteTemporarySid();
            m_state = 1;
        } else if (pressed == McduKey::kR6 && KeyEnabled(McduKey::kR6)) {
            InsertDeparture();
            m_state = 6;
        }
        break;
    }
    // Reached only after an insertion. The secondary plan must not alter the ILS tuning.
    case 6:
        m_return = true;
        if (!IsSec())
            SetIlsTuning();
        break;
    default: break;
    }
}

void CDeparturePage::GetRunways()
{
    m_runwayCount = ReadRunways(OriginIdent(), m_runwayTable, kMaxRunways);
    // A zero or negative count both mean that there is no runway to choose.
    m_noRunways = m_runwayCount < 1;
}

// Shows up to four runways beside L2 to L5. L6 is left alone because ShowPrompts has set it
// already.
void CDeparturePage::ShowRunwayList(McduKey key)
{
    SetScrollList(key, 0, m_runwayCount, 4);
    for (int row = 0; row < 5; ++row)
        EnableKey(LeftKey(row), false);
    const int rows = m_runwayCount < 4 ? m_runwayCount : 4;
    for (int i = 0; i < rows; ++i) {
        const int index = ScrollLine(i);
        if (index < m_runwayCount) {
            ShowRunwayLine(m_runwayTable[index].Runway, m_fmcSharedData->DepartureRunway, i + 1);
            EnableKey(LeftKey(1 + i), true);
        }
    }
    // With two runways, rows 1 and 2 hold them and the end prompt stands on row 3; four or more
    // leave no room for it.
    if (m_runwayCount < 4)
        ShowEndPrompt(m_runwayCount + 1);
    // Rows past the end of the list are mapped too; SelectRunway rejects their index by its range
    // test.
    for (int i = 0; i < 4; ++i)
        m_rowMap[i] = ScrollLine(i);
    Text("AVAILABLE RUNWAYS", kMcduWhite, false, 1, 4, true);
}

// Returns false with nothing changed when the row has no runway, which keeps SelectionStep in
// state 1.
bool CDeparturePage::SelectRunway(McduKey key)
{
    if (m_noRunways)
        return false;
    // The list starts one row below the top, so L2 is entry 0 of the map and L5 is entry 3.
    const int index = m_rowMap[KeyRow(key) - 1];
    if (index < 0 || index >= m_runwayCount)
        return false;
    m_selectedRunway = index;
    EnableKey(key, false);
    SetStartRunway(index);
    const RunwayRecord& r = m_runwayTable[index].Runway;
    char name[5];
    CopyText(name, r.runway, sizeof name);
    char ils[6];
    CopyText(ils, r.ilsIdent, sizeof ils);
    // The prefix is three characters wide in each case, so runway 27L reads "ILS27L", "RNV27L" or
    // "   27L". The comparison below ignores the blanks.
    const char* prefix = r.ilsFrequency > 1.0 ? "ILS" : CompareIgnoringSpaces(ils, "RNV") ? "RNV" : "   ";
    FormatText(m_runwayText, sizeof m_runwayText, "%s%s", prefix, name);
    FormatText(m_runwayNameText, sizeof m_runwayNameText, "%3s", name);
    CopyText(NameSlot(kDepartureList, kRunwayMark), m_runwayText, 25);
    m_runwayChanged = !CompareIgnoringSpaces(m_runwayText, m_fmcSharedData->DepartureRunway);
    MarkProcedureSelected(kDepartureList, Mark(kDepartureList, kRunwayMark), m_runwayText);
    return true;
}

// Takes effect as soon as a runway is picked, not at INSERT: the route's start point and the
// shared runway data are both rewritten here.
void CDeparturePage::SetStartRunway(int index)
{
    if (index < 0 || index >= m_runwayCount)
        return;
    waypoint start{};
    // The present start point is read first because its DataBaseIndex is carried over into the new
    // one.
    m_routeManager->GetStartWayPointData(start);
    const waypoint w = RunwayWaypoint(m_runwayTable[index], start.DataBaseIndex, OriginIdent());
    m_routeManager->UpdateStartWayPoint(w);
    FmcSharedData& d = *m_fmcSharedData;
    CopyText(d.DepartureRunwayIdent, w.Name, 10);
    d.DepartureRunwayValue = m_runwayTable[index].Runway.length;
    d.DepartureRunwayValid = true;
}

// Fills m_sids and m_sidFileNames for one runway and keeps them until another runway index is
// asked for.
void CDeparturePage::ReadSids(int runway)
{
    if (runway != m_rememberedRunway)
        m_sidListLoaded = false;
    m_rememberedRunway = runway;
    if (runway < 0 || runway >= m_runwayCount)
        return;
    if (!m_sidListLoaded) {
        m_request = ProcedureListRequest{};
        if (m_simBlock)
            CopyText(m_request.FilePath, m_simBlock->TextBuffer(SidFile), sizeof m_request.FilePath);
        m_request.Count = -1;
        // The request holds pointers to the airport and runway texts, so they are copied into
        // members that outlive this call.
        CopyText(m_requestAirport, OriginIdent(), sizeof m_requestAirport);
        m_request.Airport = m_requestAirport;
        CopyText(m_requestRunway, m_runwayTable[runway].Runway.runway, sizeof m_requestRunway);
        RemoveSpaces(m_requestRunway);
        m_request.Runway = m_requestRunway;
        m_request.Capacity = kMaxSids;
        m_request.Names = m_sidFileNames;
        SetSideBusy(m_side, 1);
        if (!m_access.GetSidList(m_request)) {
            Text("  NO SID AVAILABLE", kMcduCyan, false, 2, 4, true);
            LogPageLine(m_access.GetErrorText());
        }
        // Set after a failed read as well, so that a missing SID list is not read again on each
        // update.
        m_sidListLoaded = true;
        SetSideBusy(m_side, 0);
        m_sidCount = m_access.GetProcedureNames(m_sids, kMaxSids);
        if (m_sidCount < 0)
            m_sidCount = 0;
    }
    m_noSids = m_request.Count < 1;
}

void CDeparturePage::ShowSidList(McduKey key)
{
    Text(m_noSids ? "NO SIDS" : "SIDS   AVAILABLE   TRANS", kMcduWhite, false, 1, 0, true);
    if (m_request.Count < 1) {
        Text("  NO SIDS AVAILABLE", kMcduCyan, false, 1, 4, true);
        return;
    }
    SetScrollList(key, 0, m_sidCount, 4);
    const int first = ScrollLine(0);
    // With 6 SIDs and the first line at 4, the end is 6 and two lines are drawn instead of four.
    const int last = first + 4 < m_sidCount ? first + 4 : m_sidCount;
    for (int i = first; i < last; ++i) {
        char name[11];
        CopyText(name, m_sids[i].Name, sizeof name);
        const bool active = IsProcedureName(Mark(kDepartureList, kProcedureMark), name);
        char text[25];
        // A blank takes the place of the arrow, so the name does not move when it is chosen.
        FormatText(text, sizeof text, "%c%s", i == m_selectedSid ? ' ' : kLeftArrow, name);
        Text(text, active ? kMcduGreen : kMcduCyan, true, 1 + i - first, 0);
    }
}

// Draws at most the first four transitions; this list does not scroll, which is why
// SelectTransition takes the row as the index.
void CDeparturePage::ShowTransitions()
{
    if (m_previousSid < 0 || m_previousSid >= m_sidCount || !m_sids[m_previousSid].SeveralTransitions)
        return;
    const ProcedureNameEntry& sid = m_sids[m_previousSid];
    for (int i = 0; i < 4 && i < sid.TransitionCount; ++i) {
        char name[11];
        CopyText(name, sid.Transitions[i].Name, sizeof name);
        const bool active = IsProcedureName(Mark(kDepartureList, kTransitionMark), name);
        char text[25];
        int column;
        if (i == m_selectedTransition) {
            // Both branches put the name in the same columns: "ABC" starts at 22 - 3 = 19, and
            // with its arrow at 23 - 4 = 19.
            CopyText(text, name, sizeof text);
            column = 22 - static_cast<int>(std::strlen(text));
        } else {
            FormatText(text, sizeof text, "%s%c", name, kRightArrow);
            column = 23 - static_cast<int>(std::strlen(text));
        }
        Text(text, active ? kMcduGreen : kMcduCyan, true, 1 + i, column < 0 ? 0 : column);
    }
}

// Takes the SID on the key's row and drops an earlier transition choice. With several transitions
// no legs are read yet; that waits for SelectTransition.
bool CDeparturePage::SelectSid(McduKey key)
{
    if (m_noSids)
        return false;
    const int index = ScrollLine(KeyRow(key) - 1);
    if (index < 0 || index >= m_sidCount)
        return false;
    m_previousSid = m_selectedSid = index;
    m_selectedTransition = -1;
    char name[11];
    CopyText(name, m_sids[index].Name, sizeof name);
    CopyText(NameSlot(kDepartureList, kProcedureMark), name, 25);
    MarkProcedureSelected(kDepartureList, Mark(kDepartureList, kProcedureMark), name);
    if (!m_sids[index].SeveralTransitions) {
        CopyText(NameSlot(kDepartureList, kTransitionMark), "NONE", 25);
        MarkProcedureSelected(kDepartureList, Mark(kDepartureList, kTransitionMark), "NONE");
        // The single entry at index 0 holds the whole SID, so its legs can be read right away.
        GetSid(index, 0);
    }
    m_sidChanged = !CompareIgnoringSpaces(name, m_fmcSharedData->DepartureSid);
    return true;
}

void CDeparturePage::SelectTransition(McduKey key)
{
    if (m_noSids || m_previousSid < 0 || m_previousSid >= m_sidCount)
        return;
    const int index = KeyRow(key) - 1;
    const ProcedureNameEntry& sid = m_sids[m_previousSid];
    m_chosenTransition = index;
    if (!sid.SeveralTransitions) {
        CopyText(NameSlot(kDepartureList, kTransitionMark), "NONE", 25);
    } else if (index < sid.TransitionCount) {
        char name[11];
        CopyText(name, sid.Transitions[index].Name, sizeof name);
        CopyText(NameSlot(kDepartureList, kTransitionMark), name, 25);
        m_selectedTransition = index;
    }
    char name[8];
    CopyText(name, NameSlot(kDepartureList, kTransitionMark), sizeof name);
    MarkProcedureSelected(kDepartureList, Mark(kDepartureList, kTransitionMark), name);
    // Reads the legs for this transition; an index past the SID's transitions is logged there and
    // leaves the temporary SID as it was.
    GetSid(m_previousSid, index);
    m_transitionChanged = !CompareIgnoringSpaces(name, m_fmcSharedData->DepartureTransition);
}

// Replaces the temporary SID by the one for this transition. The three range tests come before the
// delete, so a bad index costs nothing already read.
void CDeparturePage::GetSid(int sid, int transition)
{
    if (sid < 0) {
        LogPageLine("CDeparturePage::GetSid -> Selection negative");
        return;
    }
    if (sid >= m_sidCount) {
        LogPageLine("CDeparturePage::GetSid -> Selection over limits");
        return;
    }
    if (transition < 0 || transition >= m_sids[sid].TransitionCount) {
        LogPageLine("CDeparturePage::GetSid -> Trans selection over limits");
        return;
    }
    SetSideBusy(m_side, 1);
    // Each transition carries its own procedure number, which also indexes the file names from
    // ReadSids.
    const int procedure = m_sids[sid].Transitions[transition].Procedure;
    // A new choice replaces the SID read before it.
    m_routeManager->DeleteTemporarySid();
    if (!m_access.InsertSid(procedure, m_routeManager))
        Text("  NO SID FILE AVAILABLE", kMcduRed, false, 1, 2, true);
    SetSideBusy(m_side, 0);
    if (procedure >= 0 && procedure < kMaxSids)
        CopyText(m_sidFileName, m_sidFileNames[procedure], sizeof m_sidFileName);
    // Runs after a failed InsertSid too, so the temporary SID is closed on both paths.
    m_routeManager->CloseTemporarySid();
}

// Enables L6 in both cases; what it does depends on the state in SelectionStep.
void CDeparturePage::ShowPrompts()
{
    if (IsSec() || !AnyChange()) {
        ShowReturnPrompt();
        EnableKey(McduKey::kL6, true);
        return;
    }
    ShowErasePrompt();
    ShowInsertPrompt();
    EnableKey(McduKey::kL6, true);
    EnableKey(McduKey::kR6, true);
}

void CDeparturePage::ShowEosid()
{
    Text("EOSID", kMcduWhite, false, 5, 9, true);
    Text("NONE", kMcduYellow, true, 5, 10);
}

// Moves the temporary SID into the plan, then records the new names as the active departure.
void CDeparturePage::InsertDeparture()
{
    m_routeManager->UpdateAllWayPoints();
    // The old V2 point and SID legs go before the new SID comes in, so the two departures never
    // stand in the plan together.
    m_routeManager->DeleteWayPointsOfTypeAt(V2_WAYPOINT);
    m_routeManager->DeleteWayPointsOfTypeAt(SID_WAYPOINT);
    m_routeManager->InsertTemporarySid();
    m_routeManager->RemoveDoubleDiscontinuities();
    LoadActiveProcedures(kDepartureList);
    FmcSharedData& d = *m_fmcSharedData;
    // Update loads these shared values at the next page entry, and the Select methods compare new
    // choices with them.
    d.DepartureExists = true;
    CopyText(d.DepartureRunway, Mark(kDepartureList, kRunwayMark).Name, sizeof d.DepartureRunway);
    CopyText(d.DepartureSid, Mark(kDepartureList, kProcedureMark).Name, sizeof d.DepartureSid);
    CopyText(d.DepartureStar, Mark(kDepartureList, kFourthMark).Name, sizeof d.DepartureStar);
    CopyText(d.DepartureTransition, Mark(kDepartureList, kTransitionMark).Name, sizeof d.DepartureTransition);
    m_runwayChanged = m_sidChanged = m_transitionChanged = false;
    // Has to follow the SID insertion, because it measures the distance to waypoint 1 of the new
    // plan. The update after it then covers the added point as well.
    InsertTheSelection();
    m_routeManager->UpdateAllWayPoints();
}

// Adds a V2 point ahead of the first waypoint, unless that waypoint is missing, is flown over or
// lies too near.
void CDeparturePage::InsertTheSelection()
{
    if (m_selectedRunway < 0 || m_selectedRunway >= m_runwayCount)
        return;
    waypoint first{};
    if (!m_routeManager->GetWayPointData(1, first))
        return;
    CWayPoint* wpt = m_routeManager->AcquireWayPoint(first.UniqueId);
    if (!wpt || first.Overfly)
        return;
    const RunwayRecord& r = m_runwayTable[m_selectedRunway].Runway;
    LonLatPosition threshold;
    threshold.latitude = r.latitude;
    threshold.longitude = r.longitude;
    LonLatPosition to;
    to.latitude = first.Latitude;
    to.longitude = first.Longitude;
    // For a 3000 m runway the first waypoint must be at least 7300 m from the threshold, or the V2
    // point would lie beyond it.
    if (GreatCircleDistance(threshold, to) < r.length + kV2Beyond)
        return;
    double course = r.course;
    char text[16];
    char name[5];
    CopyText(name, r.runway, sizeof name);
    FormatText(text, sizeof text, "%.4s%s", OriginIdent(), name);
    RunwayEnds ends{};
    // The course from the runway ends is preferred; if they cannot be found, the course of the
    // runway record stays in use.
    if (m_runways.GetRunwayEnds(text, ends))
        course = ends.course;
    else
        m_log.LogPrintf("CDeparturePage::InsertTheSelection->Unable to get Rnw details for %s", name);
    ProcedureWayPointRecord v2{};
    v2.Slot = 1;
    const double altitude = r.elevation + kV2Height;
    // Integer division cuts to whole tens: 231 m is about 757 ft, so the point is named "750".
    const int feet = static_cast<int>(altitude * kFeetPerMetre) / 10 * 10;
    FormatText(v2.Name, sizeof v2.Name, "%d", feet);
    // The position given is the threshold; the distance to the V2 point is passed separately in
    // the call below.
    v2.Latitude = r.latitude;
    v2.Longitude = r.longitude;
    v2.Altitude = altitude;
    v2.Course = course;
    v2.DataBaseIndex = 1;
    m_routeManager->InsertV2Waypoint(v2, r.length + kV2Beyond);
}

// Tunes the ILS of the departure runway, but leaves the tuning alone once an arrival runway is
// active.
void CDeparturePage::SetIlsTuning()
{
    if (Mark(kArrivalList, kRunwayMark).Active)
        return;
    if (m_selectedRunway < 0 || m_selectedRunway >= m_runwayCount)
        return;
    const ProcRunwayEntry& e = m_runwayTable[m_selectedRunway];
    FmcIlsEntry& ils = m_fmcSharedData->Ils;
    ils.Set = true;
    ils.Manual = false;
    ils.Value = m_selectedRunway;
    ils.Frequency = e.Runway.ilsFrequency;
    // Adding 0.5 before the cast rounds to the nearest degree: 86.6 becomes 87 and 86.4 becomes
    // 86.
    ils.Course = static_cast<int16_t>(GetMagneticCourse(e.Runway) + 0.5);
    ils.Index = e.DataBaseIndex;
    ils.TakeOffIndex = e.DataBaseIndex;
    // Marks the entry as a take-off tuning with no landing runway.
    ils.LandingIndex = -1;
    CopyText(ils.Ident, e.Runway.ilsIdent, sizeof ils.Ident);
}
