/*
 * Shows five scrolling lines of the active or secondary flight plan and turns the keys beside them
 * into plan edits or the id of a revision page. A normal Update fills m_lineSlots, which maps
 * screen rows to route slots, then draws, takes the scratchpad and hands an armed key to
 * HandleKey, which reads the same slots. An ident with several matches switches on duplicate mode:
 * later updates go to the choosing page until a choice arrives, while the pending insertion waits
 * in members. InitialisePlan must come before the first Update, because set-up depends on its
 * route and plan side.
 */
#include "mcdu/pages_fplan/FlightPlanPage.h"

#include <algorithm>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "performance/PerformanceManager.h"
#include "simdata/WaypointRecord.h"

namespace {

// Up to this many slots the list is clamped and leaves rows empty; from five slots on it wraps
// round, and five rows can then never show the same slot twice.
constexpr int kShortPlan = 4;
constexpr int kSecInsertTicks = 20;

bool OneOf(int type, std::initializer_list<int> types)
{
    for (int t : types)
        if (type == t)
            return true;
    return false;
}

} // namespace

CFlightPlanPage::CFlightPlanPage()
    : CMcduBasePage("%Z% CFlightPlanPage Zelk_P_0010_93 FlightPlanPage.cpp $Revision: 1.0 $",
                    "%Z% CFlightPlanPage Zelk_P_0010_93 FlightPlanPage.h $Revision: 1.0 $")
{
    SetEntryType(McduKey::kL6, kEntryPagePrompt);
    // The airport table is one for the program; this object reads it.
    m_airportManager = &m_airports;
    // -1 marks an unused candidate: InsertEntryAtLine takes -1 in the first place as no match and
    // -1 in the second as a single match.
    for (int& v : m_lookUp)
        v = -1;
}

CFlightPlanPage::~CFlightPlanPage() = default;

bool CFlightPlanPage::InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    // A null route is accepted here; Update then returns at once, before anything uses either
    // pointer.
    m_wayPointManager = route ? &route->GetWayPointManager() : nullptr;
    m_isSec = sec;
    return true;
}

void CFlightPlanPage::SetPageIds()
{
    // Both tables are indexed by Role, so their order must follow that enum. The names do not
    // match one to one: kLatRevFrom opens kLatRev, while kLatRevPpos opens kFromLatRev.
    static constexpr McduPageId kActive[7] = {
        McduPageId::kLatRev,  McduPageId::kStandardLatRev, McduPageId::kDestinationLatRev,
        McduPageId::kVertRev, McduPageId::kFlightPlan,     McduPageId::kFromLatRev,
        McduPageId::kHold};
    static constexpr McduPageId kSec[7] = {
        McduPageId::kSecLatRev,  McduPageId::kSecStandardLatRev, McduPageId::kSecDestinationLatRev,
        McduPageId::kSecVertRev, McduPageId::kSecFlightPlan,     McduPageId::kSecFromLatRev,
        McduPageId::kSecHold};
    for (int i = 0; i < 7; ++i)
        m_pageIds[i] = IsSec() ? kSec[i] : kActive[i];
}

void CFlightPlanPage::SetUpPage()
{
    // IsSec() decides the ids, so the plan side must be set before this runs; Update calls it
    // once, after checking that the route is there.
    SetPageIds();
    m_renderer.Initialise(GetSide(), m_fmcSharedData, m_routeManager, m_simBlock, IsSec());
    m_choosePage.Initialise(m_simBlock, GetSide(), m_fmcSharedData);
    m_isSetUp = true;
}

void CFlightPlanPage::ReInitialise()
{
    CMcduBasePage::ReInitialise();
}

void CFlightPlanPage::SetFirstLine(int slot)
{
    // A negative slot leaves the line as it was. ComputeLineSlots hands the value on to the scroll
    // position when the page is entered from a revision page.
    if (slot >= 0)
        m_firstLine = slot;
}

McduPageId CFlightPlanPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    ComputeLineSlots(key);
    // While no choice is made the choosing page has the screen, and the early return keeps the
    // plan from being drawn over it and the key from reaching HandleKey.
    if (m_duplicateMode && m_duplicateChoice == -1) {
        m_duplicateChoice = m_choosePage.Update(m_keyArmed ? key : McduKey::kNone, m_wayPointManager, m_lookUp);
        ApplyDuplicateChoice();
        m_keyArmed = key == McduKey::kNone;
        return currentPageId;
    }
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    // Refreshed on every normal update, so the choosing page already has the aircraft position
    // when duplicate mode starts.
    m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
    ShowTitle();
    char blank[12][25];
    for (auto& line : blank)
        CopyText(line, "                        ", sizeof line);
    CopyText(blank[0], "          UTC  SPD/ALT  ", sizeof blank[0]);
    SendTextBlock(blank, kMcduWhite);
    ShowPageData();
    CheckOriginDestination();
    // The scratchpad is taken before the key is handled, because the key handlers work from
    // m_scratchpadEntry and not from the raw text.
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyArmed)
        next = HandleKey(currentPageId, key);
    // A key acts only if the update before it saw no key, so a held key works once. For the
    // sequence none, L2, L2, none, L2 the second and fifth updates act.
    m_keyArmed = key == McduKey::kNone;
    return next;
}

void CFlightPlanPage::ComputeLineSlots(McduKey key)
{
    // These arrows are not gated by m_keyArmed; holding one only sets the same mode again.
    if (key == McduKey::kArrowLeft)
        m_efobMode = false;
    else if (key == McduKey::kArrowRight)
        m_efobMode = true;
    m_wayPointCount = m_routeManager->WayPointCount();
    // A NEW DEST or ENABLE ALTN waiting for INSERT shows the plan INSERT makes: the slots it keeps.
    m_viewCount = m_routeManager->GetDiversionView(m_view, CRouteManager::kMaxSlots);
    // A negative count means that there is no diversion to preview, so the view becomes the plan
    // itself, slot i on place i, cut to the size of m_view.
    if (m_viewCount < 0) {
        m_viewCount = std::min(m_wayPointCount, CRouteManager::kMaxSlots);
        for (int i = 0; i < m_viewCount; ++i)
            m_view[i] = i;
    }
    const int n = m_viewCount;
    const McduPageId previous = GetCurrentPageId();
    const McduPageId revisionPages[] = {
        m_pageIds[kLatRevFrom], m_pageIds[kLatRevWaypoint], m_pageIds[kLatRevDestination], m_pageIds[kVertRev],
        McduPageId::kAirport,   McduPageId::kHold,          McduPageId::kSecHold};
    // Coming back from a revision page restores the scroll position, so the pilot sees the lines
    // that were left. Pages outside this list do not restore it.
    if (previous != m_pageIds[kFlightPlan])
        for (McduPageId id : revisionPages)
            if (previous == id) {
                SetScrollPosition(m_firstLine);
                break;
            }
    const bool shortPlan = n <= kShortPlan;
    // Scrolling stands still in duplicate mode, so the line on which the ident was typed stays in
    // place until the choice is made.
    if (!m_duplicateMode) {
        const McduKey scrollKey = m_keyArmed ? key : McduKey::kNone;
        if (shortPlan) {
            m_firstLine = ScrollClamp(scrollKey, 0, n > 0 ? n - 1 : 0);
            if (m_firstLine > n - 1)
                m_firstLine = n > 0 ? n - 1 : 0;
            if (m_firstLine < 0)
                m_firstLine = 0;
        } else {
            m_firstLine = ScrollWrap(scrollKey, 0, n);
        }
    } else if (m_previousDuplicateMode) {
        // From the second duplicate update on the old position is set again each time, so normal
        // scrolling resumes at m_firstLine.
        SetScrollPosition(m_firstLine);
    }
    m_previousDuplicateMode = m_duplicateMode;
    for (int i = 0; i < 5; ++i) {
        int line = m_firstLine + i;
        if (!shortPlan && line >= n)
            line -= n;
        m_lineSlots[i] = line >= 0 && line < n ? m_view[line] : -1;
    }
    // The new destination's line stands below the plan's first four.
    if (IsNewDestinationPending())
        m_lineSlots[4] = -1;
    m_lineSlots[5] = -1;
    if (!shortPlan)
        m_fmcSharedData->ScreenFlag[GetSide()] = true;
    // The secondary plan shows no ERASE/INSERT prompt, so its temporary points are inserted here.
    // The counter runs whether or not such points exist, so they wait at most 20 updates and not a
    // fixed time.
    if (!IsSec()) {
        m_secInsertCounter = 0;
    } else if (++m_secInsertCounter >= kSecInsertTicks) {
        m_secInsertCounter = 0;
        // As INSERT would: an ENABLE ALTN's diversion with the rest.
        if (m_routeManager->HasTemporaryWaypoints())
            InsertKey();
    }
}

void CFlightPlanPage::ShowTitle()
{
    const char* text = "FROM                 ";
    uint8_t colour = kMcduWhite;
    // A waiting change hides the offset title: OFST appears only when nothing is temporary or
    // pending.
    if (m_routeManager->HasTemporaryWaypoints() || IsNewDestinationPending()) {
        text = "TEMPY";
        colour = kMcduAmber;
    } else if (m_fmcSharedData->OffsetActive) {
        text = "FROM   OFST";
    }
    SendTitle(Item(text, colour, true, 0, 0));
    SendTitleArrow(m_efobMode ? 2 : 1, kMcduWhite);
}

void CFlightPlanPage::ShowPageData()
{
    m_renderer.ShowLines(m_lineSlots, m_efobMode);
    // The pending destination is tested first because it draws its own bottom line, and its own
    // prompt, even when temporary points exist as well.
    if (IsNewDestinationPending()) {
        ShowNewDestination();
    } else if (m_routeManager->HasTemporaryWaypoints()) {
        if (!IsSec())
            ShowEraseInsertPrompt();
    } else {
        ShowDestinationLine();
    }
}

bool CFlightPlanPage::IsNewDestinationPending() const
{
    return m_routeManager && m_routeManager->GetNewDestination().Pending;
}

// The new destination's line as INSERT will make it, below the temporary plan's first four lines, with the
// ERASE/INSERT choice: the distance along that plan, and beyond its discontinuity no time and no fuel.
void CFlightPlanPage::ShowNewDestination()
{
    const ::NewDestinationEntry& e = m_routeManager->GetNewDestination();
    // Row 4 is free for this: ComputeLineSlots gives it slot -1 while a new destination is
    // pending, which also makes its keys do nothing.
    ShowDestinationHeader(4);
    char name[sizeof e.Ident + 1] = {};
    CopyText(name, e.Ident, sizeof name);
    DestinationLineValues values;
    values.name = name;
    values.timeShown = true;
    values.metres = m_routeManager->GetDiversionDistanceFromAircraft();
    ShowDestinationValues(4, values);
    if (!IsSec())
        ShowEraseInsertPrompt();
}

McduPageId CFlightPlanPage::HandleKey(McduPageId currentPageId, McduKey key)
{
    if (!IsLineSelectKey(key))
        return currentPageId;
    const bool left = IsLeftKey(key);
    // The bottom row has no slot of its own and borrows the top line's for the check below, so
    // ERASE and INSERT do nothing when the top line shows no waypoint.
    const bool lastRow = KeyRow(key) == 5;
    const int line = lastRow ? 0 : KeyRow(key);
    const int slot = m_lineSlots[line];
    waypoint w{};
    if (slot < 0 || !m_routeManager->GetWayPointData(slot, w))
        return currentPageId;
    if (lastRow) {
        if (left)
            return EraseKey(currentPageId);
        InsertKey();
        return currentPageId;
    }
    // While a new destination waits for INSERT or ERASE the plan above it stays as it is.
    if (IsNewDestinationPending())
        return currentPageId;
    return left ? HandleLeftKey(currentPageId, line, w) : HandleRightKey(currentPageId, line, w);
}

McduPageId CFlightPlanPage::EraseKey(McduPageId currentPageId)
{
    if (m_routeManager->HasTemporaryWaypoints())
        m_routeManager->EraseTemporaryFlightPlan();
    // Cleared even without temporary points; otherwise a later INSERT would still carry out the
    // ENABLE ALTN branch.
    m_fmcSharedData->Alternate.Enabled = false;
    if (IsNewDestinationPending())
        m_routeManager->CancelNewDestination();
    if (m_fmcSharedData->DestinationAirportIndex > 0)
        return m_pageIds[kLatRevDestination];
    return currentPageId;
}

void CFlightPlanPage::InsertKey()
{
    // Called by the INSERT key and by the secondary plan's counter. The temporary points become
    // part of the plan first, and only then is the alternate route put in and activated. A pending
    // destination is tested separately afterwards, so one call can do both.
    if (m_routeManager->HasTemporaryWaypoints()) {
        m_routeManager->InsertTemporaryFlightPlan();
        if (m_fmcSharedData->Alternate.Enabled) {
            // ENABLE ALTN inserted: the alternate becomes the destination.
            m_routeManager->InsertTemporaryAlternateRoute();
            m_routeManager->ActivateTemporaryAlternate();
            m_routeManager->UpdateAllWayPoints();
            m_routeManager->ScanTemporaryWaypoints(); // the airport copy was the last temporary point
            ResetAlternateSelection();
        }
    }
    if (IsNewDestinationPending())
        InsertNewDestinationIfAllowed();
}

McduPageId CFlightPlanPage::HandleLeftKey(McduPageId currentPageId, int line, const waypoint& w)
{
    const int slot = m_lineSlots[line];
    if (w.Type == ALTN_ORIGIN_WAYPOINT)
        return currentPageId;
    // An entry with empty text counts as none and leads to the revision page. The order of the
    // tests matters: overfly mark, then typed text, then CLR, then no entry.
    const bool hasEntry = m_scratchpadEntry.HasEntry && m_scratchpadEntry.Text[0] != '\0';
    if (hasEntry && m_scratchpadEntry.Text[0] == ';') {
        // The OVFY key: the waypoint is flown over before the turn to the next leg.
        if (OneOf(w.Type, {0, 2, 6, 8, 15, 23, 29, 30, 31, 32}) || (w.Type >= 34 && w.Type <= 44) || w.Type > 45) {
            m_routeManager->SetWayPointOverfly(w.UniqueId);
            m_routeManager->UpdateAllWayPoints();
        }
        // Cleared even when the waypoint's type does not take the overfly mark. Among the high
        // types 34 to 44 and those above 45 take it, 45 does not.
        ClearScratchpad();
        return currentPageId;
    }
    // Remembered in a member because the insertion may come several updates later, after a choice
    // between duplicates; AfterInsertion reads it then.
    m_alternateInsertion = w.Type == ALTERNATE_WAYPOINT || w.Type == ALTN_ROUTE_WAYPOINT;
    const bool clr = hasEntry && IsScratchpadClr();
    if (hasEntry && !clr) {
        // Nothing can be inserted at the top line; the text then stays in the scratchpad.
        if (line >= 1)
            InsertEntryAtLine(line);
        return currentPageId;
    }
    m_selectedSlot = slot;
    // The end markers cannot be deleted: CLR is only wiped from the scratchpad, and control goes
    // on to the page selection below, while a real deletion returns.
    if (w.Type == END_OF_ROUTE_WAYPOINT || w.Type == END_OF_ALTN_RTE_WPT) {
        if (clr)
            ClearScratchpad();
    } else if (clr) {
        // A speed limit the pilot deleted is not put back by the next predictions.
        if (w.Type == DES_DECCEL_WAYPOINT && m_performanceManager)
            m_performanceManager->SuppressDescentSpeedLimit(true);
        // w is HandleKey's copy, read before the cut, so the test below still sees the type of the
        // deleted point although the slot may now hold another.
        m_routeManager->CutBetween(m_selectedSlot + 1, m_selectedSlot);
        // A procedure that ends at the fix where the route goes on is
        // joined to it, not flown to the fix twice.
        if (w.Type == DISC_WAYPOINT)
            m_routeManager->JoinRepeatedWaypoint(m_selectedSlot);
        ClearScratchpad();
        return currentPageId;
    }
    m_fmcSharedData->LatRevWaypoint = slot;
    return SelectRevisionPage(currentPageId, w);
}

McduPageId CFlightPlanPage::HandleRightKey(McduPageId currentPageId, int line, const waypoint& w)
{
    const int slot = m_lineSlots[line];
    if (!OneOf(w.Type, {0, 1, 2, 6, 15, 19, 33, 34, 42, 43, 44}))
        return currentPageId;
    const int databaseIndex = m_routeManager->GetWayPointDataBaseIndex(slot);
    const bool hasEntry = m_scratchpadEntry.HasEntry && m_scratchpadEntry.Text[0] != '\0';
    // CLR is handled before the data base index is looked at, so a constraint can be cleared on a
    // point without an index, while entering one needs it.
    if (hasEntry && IsScratchpadClr()) {
        if (line >= 1) {
            m_routeManager->ClearConstraint(slot);
            ClearScratchpad();
        }
        return currentPageId;
    }
    if (hasEntry) {
        if (databaseIndex != -1)
            EnterSpeedAltitudeConstraint(m_scratchpadEntry, slot);
        return currentPageId;
    }
    if (databaseIndex == -1)
        return currentPageId;
    if (w.Type == HOLD_WAYPOINT || w.Type == DATABASE_HOLD_WYPT) {
        ToggleHoldExit(w.UniqueId);
        return currentPageId;
    }
    // Of the types let through at the top only 15 and 33 can match here: they take a typed
    // constraint or CLR but open no vertical revision page.
    if (OneOf(w.Type, {4, 5, 7, 8, 10, 15, 33, 45}))
        return currentPageId;
    m_fmcSharedData->VertRevWaypoint = slot;
    return m_pageIds[kVertRev];
}

void CFlightPlanPage::ToggleHoldExit(int uniqueId)
{
    CWayPoint* hold = m_routeManager->AcquireWayPoint(uniqueId);
    if (!hold)
        return;
    // States 1 and 2 go to 3 with an exit request, and 3 goes back to 2. Two presses from state 1
    // therefore end in 2, not 1; other states ignore the key.
    const int state = hold->GetHoldState();
    if (state == 1 || state == 2) {
        m_routeManager->SetHoldExitRequest(true);
        hold->SetHoldState(3);
    } else if (state == 3) {
        m_routeManager->ResumeHold();
        hold->SetHoldState(2);
    }
}

McduPageId CFlightPlanPage::SelectRevisionPage(McduPageId currentPageId, const waypoint& w)
{
    // Later rules override earlier ones, so their order is part of the result. A type 0 waypoint
    // that is first in the plan and has the runway Pof goes from kLatRevWaypoint to kLatRevPpos
    // and ends as kLatRevFrom. A type no rule names keeps the current page.
    McduPageId next = currentPageId;
    if (OneOf(w.Type, {0, 2, 6, 30, 34, 42}))
        next = m_pageIds[kLatRevWaypoint];
    else if (OneOf(w.Type, {1, 19, 43}))
        next = m_pageIds[kHold];
    else if (OneOf(w.Type, {5, 10}))
        next = m_pageIds[kLatRevDestination];
    else if (w.Type == 8)
        next = m_pageIds[kLatRevFrom];
    else if (OneOf(w.Type, {9, 11, 12}))
        ShowScratchpadMessage("TEMPORARY F-PLN EXISTS", 0);
    // The FROM by its unique id: the slot kept in a waypoint's record is the one it was created in.
    if (!OneOf(w.Type, {1, 19}) && m_routeManager->IsFirstWayPoint(w.UniqueId))
        next = m_pageIds[kLatRevPpos];
    if (w.Pof == POF_RUNWAY && !OneOf(w.Type, {5, 10}))
        next = m_pageIds[kLatRevFrom];
    return next;
}

void CFlightPlanPage::InsertEntryAtLine(int line)
{
    m_selectedSlot = m_lineSlots[line];
    char text[26];
    CopyText(text, m_scratchpadEntry.Text, sizeof text);
    m_entryType = GetEntryType(text);
    m_position = PilotWaypointEntry{};
    // A case either finishes the entry and returns, or leaves an ident in m_ident and breaks to
    // the data base search below. Texts that fail to parse return with the scratchpad untouched,
    // so the pilot can correct them.
    switch (m_entryType) {
    case kWptEntryLatLong: {
        double latitude = 0.0, longitude = 0.0;
        if (!GetLatLongPair(latitude, longitude, text))
            return;
        ComputedPointRecord point{};
        // Number 3 gives the name LL03.
        FormatText(point.Name, sizeof point.Name, "LL%02d", NextPilotWaypointNumber(0));
        point.Latitude = latitude;
        point.Longitude = longitude;
        // Deleting predicted points can move the target, so the insertion must use the returned
        // slot and not the line's old one.
        m_selectedSlot = m_routeManager->DeletePredictedPointsOnLeg(m_selectedSlot);
        if (m_routeManager->InsertComputedWayPoint(m_selectedSlot, point) >= 0) {
            m_routeManager->UpdateAllWayPoints();
            ClearScratchpad();
        }
        return;
    }
    case kWptEntryPbd:
        if (!GetPbd(m_position, text))
            return;
        // Only the place part is searched for; the rest of the entry waits in m_position for
        // MakePbdName.
        CopyName10(m_ident, m_position.Place);
        break;
    case kWptEntryPbdPbd: ShowScratchpadMessage("FCN NOT AVAILABLE", 3); return;
    case kWptEntryPd:
        if (GetPd(m_position, text) && MakePdName(m_selectedSlot, m_position, false) >= 0) {
            m_routeManager->UpdateAllWayPoints();
            ClearScratchpad();
        }
        return;
    case kWptEntryInvalid: return;
    default: CopyName10(m_ident, text); break;
    }
    if (!m_wayPointManager)
        return;
    m_wayPointManager->FindByIdent(m_ident, m_lookUp, CChooseNavAidPage::kCandidates);
    if (m_lookUp[0] == -1) {
        // An unknown place is not yet an error for this entry type: MakePlacePbdWaypoint gets a
        // try before the message is shown.
        if (m_entryType == kWptEntryPbd && MakePlacePbdWaypoint(m_entryType, m_selectedSlot, m_ident, m_position)) {
            m_routeManager->UpdateAllWayPoints();
            ClearScratchpad();
            return;
        }
        ShowNotInDataBase(m_ident);
        return;
    }
    // The choice is left to the pilot. m_selectedSlot, m_entryType, m_ident and m_position must
    // stay as they are until InsertChosen uses them in a later update.
    if (m_lookUp[1] != -1) {
        m_duplicateMode = true;
        m_duplicateChoice = -1;
        return;
    }
    InsertChosen(m_lookUp[0]);
}

void CFlightPlanPage::InsertChosen(int databaseIndex)
{
    // The new waypoint splits the leg into the line's waypoint: the points
    // the predictions placed on that leg would stand off the new path.
    m_selectedSlot = m_routeManager->DeletePredictedPointsOnLeg(m_selectedSlot);
    const int result = m_entryType == kWptEntryPbd ? MakePbdName(m_selectedSlot, m_ident, m_position, false)
                                                   : m_routeManager->InsertWayPoint(m_selectedSlot, databaseIndex);
    // Cleared whether or not the insertion worked; only a result of 0 or more goes on to the
    // follow-up.
    ClearScratchpad();
    if (result >= 0)
        AfterInsertion(m_selectedSlot);
}

// A waypoint typed on a line of the alternate route belongs to that route, which then runs on without a gap.
// The legs are summed again at once: the per-frame cycle would show the old plan's DEST distance until it
// reached the destination.
void CFlightPlanPage::AfterInsertion(int slot)
{
    if (m_alternateInsertion) {
        if (CWayPoint* w = m_routeManager->GetWayPoint(slot))
            w->SetType(ALTN_ROUTE_WAYPOINT);
        m_routeManager->DeleteDiscontinuitiesFrom(slot);
    }
    m_routeManager->UpdateAllWayPoints();
}

void CFlightPlanPage::ApplyDuplicateChoice()
{
    if (m_duplicateChoice == -1)
        return;
    // The return choice inserts nothing, but both outcomes end duplicate mode, so the next update
    // draws the plan again.
    if (m_duplicateChoice != CChooseNavAidPage::kReturn)
        InsertChosen(m_duplicateChoice);
    m_duplicateMode = false;
    m_duplicateChoice = -1;
}
