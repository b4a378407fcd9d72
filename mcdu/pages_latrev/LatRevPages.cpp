/*
 * Draws the four LAT REV pages and turns their line keys into plan changes or a new page id. An
 * Update call normally draws the page from the shared data and the route, takes in the scratchpad
 * and handles the key last, so what a key changes is seen on the next call. The slot under
 * revision is passed between pages in LatRevWaypoint of the shared data. The same classes serve
 * the active and the SEC plan: new waypoints on the active plan are temporary until INSERT, those
 * on the SEC plan count at once. The lateral offset has its own cycle of pending, active and
 * cancelled, kept in the shared offset block.
 */
#include "mcdu/pages_latrev/LatRevPages.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "performance/PerformanceManager.h"

namespace {

constexpr const char* kTitle = "   LAT REV FROM      ";

} // namespace

// LAT REV at the origin.

CLatRevPage::CLatRevPage()
    : CLatRevBasePage("%Z% CLatRevPage Zelk_P_0010_93 LatRevPages.cpp $Revision: 1.0 $",
                      "%Z% CLatRevPage Zelk_P_0010_93 LatRevPages.h $Revision: 1.0 $")
{}

CLatRevPage::~CLatRevPage() = default;

// The returned id is the page to show next, and returning currentPageId keeps this one. Keys
// without a function here end in the default case and change nothing.
McduPageId CLatRevPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    FmcSharedData& data = *m_fmcSharedData;
    // The record is emptied first so that nothing of the waypoint shown before can survive in it.
    m_revised = waypoint{};
    m_routeManager->GetWayPointData(FollowRevisedWaypoint(currentPageId), m_revised);
    ShowTitleName(kTitle, m_revised.Name, IsSec() ? kMcduWhite : kMcduGreen);
    SendTitleArrow(0, kMcduWhite);
    static const char* const kLines[12] = {nullptr,
                                           "<DEPARTURE              ",
                                           "         LL XING/INCR/NO",
                                           "         [     ] /[]/[] ",
                                           "               NEXT WPT ",
                                           nullptr,
                                           "               NEW DEST ",
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           "<RETURN                 "};
    // Template has to come before the Show calls: it writes all twelve lines, blank where none is
    // given, and would wipe out fields drawn earlier.
    Template(kLines);
    // A name alone is enough here, so an origin without a positive id still gets its position. The
    // waypoint page below insists on the id.
    if (m_revised.UniqueId > 0 || m_revised.Name[0] != '\0')
        ShowPositionLabel(m_revised.Latitude, m_revised.Longitude, true);
    ShowAlternateEnablePrompt();
    ShowNewDestField(m_revised.UniqueId, m_routeManager->GetNewDestination().Ident);
    ShowNextWptField(2, "");
    if (!IsSec())
        ShowFixInfoPrompt();
    TakeScratchpad(scratchpad);
    switch (key) {
    case McduKey::kL1: return PageFor(McduPageId::kDepartures, McduPageId::kSecDepartures);
    case McduKey::kL4:
        return EnableAlternate(data.LatRevWaypoint) ? PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan)
                                                    : currentPageId;
    // FIX INFO has no SEC copy, so on the SEC plan the second argument keeps the current page. The
    // prompt is left out there for the same reason.
    case McduKey::kR1: return PageFor(McduPageId::kFixInfo, currentPageId);
    case McduKey::kR4: return NewDestination(data.LatRevWaypoint, currentPageId);
    case McduKey::kL6:
    case McduKey::kArrowLeft: return PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    default: return currentPageId;
    }
}

// LAT REV at a flight-plan waypoint.

CStandardLatRevPage::CStandardLatRevPage()
    : CLatRevBasePage("%Z% CStandardLatRevPage Zelk_P_0010_93 LatRevPages.cpp $Revision: 1.0 $",
                      "%Z% CStandardLatRevPage Zelk_P_0010_93 LatRevPages.h $Revision: 1.0 $")
{
    // -1 marks an unused place in the list, so it starts out with no candidates.
    for (int& c : m_candidates)
        c = -1;
}

CStandardLatRevPage::~CStandardLatRevPage() = default;

// While m_choosing is set, the keys go to the list of points sharing one ident, and the LAT REV
// page itself is not drawn. The slot and the candidates are members because the choice arrives in
// a later call than the entry that opened the list.
McduPageId CStandardLatRevPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    FmcSharedData& data = *m_fmcSharedData;
    // Done once, on the first bound call, because the constructor has no simulator block, side or
    // shared data to pass on yet.
    if (!m_chooseReady) {
        m_choosePage.Initialise(m_simBlock, GetSide(), m_fmcSharedData);
        m_chooseReady = true;
    }
    const McduPageId flightPlan = PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    // An open list is dropped when the page is entered anew, since its m_insertSlot belongs to the
    // earlier visit.
    if (GetCurrentPageId() != currentPageId)
        m_choosing = false;
    if (m_choosing) {
        const int chosen = m_choosePage.Update(key, m_wayPointManager, m_candidates);
        // kNone means no choice yet and keeps the list open, while kReturn closes it without
        // inserting. Any other value is the database index to insert. The list is closed before
        // the insertion, so if that fails the LAT REV page comes back on the next call.
        if (chosen == CChooseNavAidPage::kNone)
            return currentPageId;
        m_choosing = false;
        if (chosen == CChooseNavAidPage::kReturn)
            return currentPageId;
        return InsertNextWaypoint(m_insertSlot, chosen) >= 0 ? flightPlan : currentPageId;
    }
    m_revised = waypoint{};
    m_routeManager->GetWayPointData(FollowRevisedWaypoint(currentPageId), m_revised);
    ShowTitleName(kTitle, m_revised.Name, kMcduWhite);
    static const char* const kLines[12] = {nullptr,
                                           nullptr,
                                           "         LL XING/INCR/NO",
                                           nullptr,
                                           "               NEXT WPT ",
                                           "<HOLD              [  ] ",
                                           "               NEW DEST ",
                                           nullptr,
                                           nullptr,
                                           "                AIRWAYS>",
                                           nullptr,
                                           "<RETURN                 "};
    Template(kLines);
    if (m_revised.UniqueId > 0)
        ShowPositionLabel(m_revised.Latitude, m_revised.Longitude, true);
    Text("[     ] /[]/[] ", kMcduCyan, true, 1, 9);
    ShowNewDestField(m_revised.UniqueId, m_routeManager->GetNewDestination().Ident);
    ShowAlternateEnablePrompt();
    ShowNextWptField(2, "");
    // The key handling below reads m_scratchpadEntry, so the scratchpad is taken in before the
    // switch.
    TakeScratchpad(scratchpad);
    // The next waypoint goes directly behind the revised one: with LatRevWaypoint 4 it is asked
    // for at slot 5.
    const int slot = data.LatRevWaypoint + 1;
    switch (key) {
    case McduKey::kL3: return PageFor(McduPageId::kHold, McduPageId::kSecHold);
    case McduKey::kL4: return EnableAlternate(data.LatRevWaypoint) ? flightPlan : currentPageId;
    case McduKey::kR5: return PageFor(McduPageId::kAirways, McduPageId::kSecAirways);
    case McduKey::kR4: return NewDestination(data.LatRevWaypoint, currentPageId);
    case McduKey::kL6: return flightPlan;
    case McduKey::kR3: return NextWaypointEntry(slot, currentPageId);
    case McduKey::kR2:
        // The scratchpad is cleared only when the crossing points are accepted; a refused entry
        // stays there to be corrected.
        if (m_scratchpadEntry.HasEntry && EnterCrossingPoints(m_scratchpadEntry.Text))
            ClearScratchpad();
        return currentPageId;
    default: return currentPageId;
    }
}

// The slot is replaced by the one DeletePredictedPointsOnLeg returns, because removing points can
// move the place of insertion. A negative result means the insertion failed: the scratchpad then
// keeps the entry, and the callers stay on the page instead of going to the F-PLN.
int CStandardLatRevPage::InsertNextWaypoint(int slot, int databaseIndex)
{
    // A waypoint revised on the active plan waits for INSERT on the F-PLN;
    // on the SEC plan it is part of the plan at once. The points the
    // predictions placed on the leg it splits would stand off the new path.
    const int type = IsSec() ? STANDARD_WAYPOINT : TEMPORAY_WAYPOINT;
    slot = m_routeManager->DeletePredictedPointsOnLeg(slot);
    const int result = m_routeManager->InsertWayPointOfType(slot, databaseIndex, type);
    if (result >= 0) {
        m_routeManager->UpdateAllWayPoints();
        m_routeManager->ScanTemporaryWaypoints();
        ClearScratchpad();
    }
    return result;
}

// Sorts the R3 entry by its form: coordinates and points defined from a place become computed
// waypoints, and whatever is left is looked up as an ident in the database. An empty scratchpad
// changes nothing. The scratchpad is cleared only after a successful insertion, here or in
// InsertNextWaypoint.
McduPageId CStandardLatRevPage::NextWaypointEntry(int slot, McduPageId currentPageId)
{
    if (!m_scratchpadEntry.HasEntry || m_scratchpadEntry.Text[0] == '\0')
        return currentPageId;
    char text[26];
    CopyText(text, m_scratchpadEntry.Text, sizeof text);
    const McduPageId flightPlan = PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    switch (GetEntryType(text)) {
    case kWptEntryLatLong: {
        double latitude = 0.0;
        double longitude = 0.0;
        if (!GetLatLongPair(latitude, longitude, text))
            return currentPageId;
        ComputedPointRecord point{};
        // The number is padded to two digits, so pilot waypoint number 3 is named LL03.
        FormatText(point.Name, sizeof point.Name, "LL%02d", NextPilotWaypointNumber(0));
        point.Latitude = latitude;
        point.Longitude = longitude;
        const int id = m_routeManager->InsertComputedWayPoint(m_routeManager->DeletePredictedPointsOnLeg(slot), point);
        if (id < 0)
            return currentPageId;
        // InsertComputedWayPoint is given no type, so on the active plan the new point is made
        // temporary afterwards, to wait for INSERT as a database waypoint does. This has to happen
        // before ScanTemporaryWaypoints runs below.
        if (!IsSec())
            if (CWayPoint* w = m_routeManager->AcquireWayPoint(id))
                w->SetType(TEMPORAY_WAYPOINT);
        m_routeManager->UpdateAllWayPoints();
        m_routeManager->ScanTemporaryWaypoints();
        ClearScratchpad();
        return flightPlan;
    }
    case kWptEntryPbdPbd: ShowScratchpadMessage("FCN NOT AVAILABLE", 3); return currentPageId;
    case kWptEntryPbd: {
        PilotWaypointEntry position{};
        if (!GetPbd(position, text))
            return flightPlan;
        char place[10];
        CopyName10(place, position.Place);
        if (MakePbdName(m_routeManager->DeletePredictedPointsOnLeg(slot), place, position, !IsSec()) < 0)
            return currentPageId;
        m_routeManager->UpdateAllWayPoints();
        m_routeManager->ScanTemporaryWaypoints();
        ClearScratchpad();
        return flightPlan;
    }
    case kWptEntryPd: {
        // The page stays, so a further place/distance point can follow.
        PilotWaypointEntry position{};
        if (!GetPd(position, text))
            return flightPlan;
        if (MakePdName(slot, position, !IsSec()) >= 0) {
            m_routeManager->UpdateAllWayPoints();
            m_routeManager->ScanTemporaryWaypoints();
            ClearScratchpad();
        }
        return currentPageId;
    }
    case kWptEntryInvalid: return currentPageId;
    default: break;
    }
    char ident[10];
    CopyName10(ident, text);
    m_wayPointManager->FindByIdent(ident, m_candidates, CChooseNavAidPage::kCandidates);
    // -1 marks an unused place: in the first it means the ident is unknown, in the second that
    // there is exactly one match. For example {812, -1} inserts 812 at once, while {812, 1390}
    // opens the list.
    if (m_candidates[0] == -1) {
        ShowNotInDataBase(ident);
        return currentPageId;
    }
    if (m_candidates[1] != -1) {
        // Every ambiguous ident asks again.
        const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
        m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
        // The slot is remembered because the choice is made in a later call, where
        // InsertNextWaypoint needs it.
        m_insertSlot = slot;
        m_choosing = true;
        return currentPageId;
    }
    return InsertNextWaypoint(slot, m_candidates[0]) >= 0 ? flightPlan : currentPageId;
}

// LAT REV at the destination.

CDestinationLatRevPage::CDestinationLatRevPage()
    : CLatRevBasePage("%Z% CDestinationLatRevPage Zelk_P_0010_93 LatRevPages.cpp $Revision: 1.0 $",
                      "%Z% CDestinationLatRevPage Zelk_P_0010_93 LatRevPages.h $Revision: 1.0 $")
{
    m_destination.UniqueId = -1;
}

CDestinationLatRevPage::~CDestinationLatRevPage() = default;

// The destination is looked up afresh on each call, so this page does not need
// FollowRevisedWaypoint to stay on its waypoint when the plan is sequenced.
McduPageId CDestinationLatRevPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    m_destination = waypoint{};
    m_routeManager->GetEndWayPointData(m_destination);
    // Without a name from the end waypoint, the record at the destination slot is used instead. If
    // that has no name either, the position label is left out.
    if (m_destination.Name[0] == '\0')
        m_routeManager->GetWayPointData(m_routeManager->GetDestinationSlot(), m_destination);
    ShowTitleName(kTitle, m_destination.Name, IsSec() ? kMcduWhite : kMcduGreen);
    static const char* const kLines[12] = {nullptr,
                                           "                ARRIVAL>",
                                           nullptr,
                                           nullptr,
                                           "               NEXT WPT ",
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           "<ALT                    ",
                                           nullptr,
                                           "<RETURN                 "};
    Template(kLines);
    if (m_destination.Name[0] != '\0')
        ShowPositionLabel(m_destination.Latitude, m_destination.Longitude, true);
    ShowAlternateEnablePrompt();
    ShowNextWptField(2, "");
    TakeScratchpad(scratchpad);
    switch (key) {
    case McduKey::kR1: return PageFor(McduPageId::kArrival, McduPageId::kSecArrival);
    case McduKey::kL4: {
        // The diversion leaves the route at the waypoint before the destination:
        // the alternate route starts with a copy of the destination.
        const int slot = m_routeManager->GetDestinationSlot() - 1;
        // With the destination in slot 12, EnableAlternate gets slot 11. The page changes to the
        // F-PLN only when it reports success.
        return EnableAlternate(slot) ? PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan) : currentPageId;
    }
    case McduKey::kL5: return PageFor(McduPageId::kAlternates, McduPageId::kSecAlternates);
    case McduKey::kL6: return PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
    default: return currentPageId;
    }
}

// LAT REV FROM PPOS.

CFromLatRevPage::CFromLatRevPage()
    : CLatRevBasePage("%Z% CFromLatRevPage Zelk_P_0010_93 LatRevPages.cpp $Revision: 1.0 $",
                      "%Z% CFromLatRevPage Zelk_P_0010_93 LatRevPages.h $Revision: 1.0 $")
{}

CFromLatRevPage::~CFromLatRevPage() = default;

// The title is always PPOS, while the position label comes from the record at LatRevWaypoint. The
// offset keys act through the shared offset block, so a pending offset is still there when the
// pilot leaves the page and returns.
McduPageId CFromLatRevPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    FmcSharedData& data = *m_fmcSharedData;
    m_revised = waypoint{};
    m_routeManager->GetWayPointData(data.LatRevWaypoint, m_revised);
    ShowTitleName(kTitle, "PPOS", kMcduGreen);
    static const char* const kLines[12] = {nullptr,
                                           "               FIX INFO>",
                                           "OFFSET   LL XING/INCR/NO",
                                           " [  ]    [     ] /[]/[] ",
                                           nullptr,
                                           "<HOLD                   ",
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr,
                                           nullptr};
    Template(kLines);
    if (m_revised.UniqueId > 0)
        ShowPositionLabel(m_revised.Latitude, m_revised.Longitude, false);
    // The template leaves the bottom line blank because its prompts depend on the offset: ERASE
    // and INSERT while one is pending, RETURN otherwise. The L6 key calls Erase in both cases, and
    // Erase makes the same distinction.
    if (LatRev().Offset.Pending)
        ShowEraseInsertPrompt();
    else
        ShowReturnPrompt();
    ShowOffsetField();
    TakeScratchpad(scratchpad);
    switch (key) {
    case McduKey::kL2: EnterOffset(scratchpad); return currentPageId;
    // L3 does nothing while InHold is set, so no further hold can be started from this page.
    case McduKey::kL3: return data.InHold ? currentPageId : PageFor(McduPageId::kHold, McduPageId::kSecHold);
    case McduKey::kR1: return PageFor(McduPageId::kFixInfo, currentPageId);
    case McduKey::kL6: return Erase(currentPageId);
    case McduKey::kR6: return Insert(currentPageId);
    default: return currentPageId;
    }
}

// Has to run after Template. On the SEC page it blanks the OFFSET label and brackets that the
// common template has just drawn. On the active page the offset text overwrites the brackets,
// yellow while pending and green once active; with no offset the brackets stay as the entry
// prompt.
void CFromLatRevPage::ShowOffsetField()
{
    if (IsSec()) {
        Text("       ", kMcduWhite, false, 1, 0, true);
        Text("       ", kMcduWhite, true, 1, 0);
        return;
    }
    const FmcSharedData& data = *m_fmcSharedData;
    const FmcOffsetBlock& offset = m_fmcSharedData->LatRev.Offset;
    if (!data.OffsetActive && !offset.Pending)
        return;
    char text[25];
    FormatText(text, sizeof text, " %s  ", data.OffsetText);
    Text(text, offset.Pending ? kMcduYellow : kMcduGreen, true, 1, 1);
}

// An entry only makes the offset pending: its text and PendingValue are stored, but OffsetDistance
// and the route keep their values until Insert. The order of the tests matters, as a zero meant to
// remove an offset must be caught before IsOffsetAccepted, which would refuse it. On the SEC plan
// the key is ignored.
void CFromLatRevPage::EnterOffset(const char* text)
{
    if (IsSec())
        return;
    FmcSharedData& data = *m_fmcSharedData;
    FmcOffsetBlock& offset = LatRev().Offset;
    if (m_scratchpadEntry.HasEntry && IsScratchpadClr()) {
        if (data.OffsetActive || offset.Pending) {
            CancelOffset();
            ClearScratchpad();
        }
        return;
    }
    if (!text || text[0] == '\0')
        return;
    // A zero offset ("L0", "0R") takes the offset away as CLR does; with none to take away it is out of range.
    if (IsZeroOffset(text) && (data.OffsetActive || offset.Pending)) {
        CancelOffset();
        ClearScratchpad();
        return;
    }
    double metres = 0.0;
    if (!GetOffset(text, metres) || !IsOffsetAccepted(metres)) {
        offset.Pending = false;
        return;
    }
    // OffsetActive is cleared further down, so a second entry made while the first is pending
    // skips this block and SavedText keeps the offset that was active before both. With L05
    // active, entering L10 and then L15 still lets ERASE bring back L05.
    if (data.OffsetActive) {
        offset.PreviouslyActive = true;
        CopyText(offset.SavedText, data.OffsetText, sizeof offset.SavedText);
    }
    CopyText(data.OffsetText, text, 4);
    offset.PendingValue = metres;
    offset.Pending = true;
    // Pending and active exclude each other. MonitorPages therefore does not cancel an offset that
    // is still waiting for INSERT.
    data.OffsetActive = false;
    ClearScratchpad();
}

// Expects a side letter at exactly one end and nothing but zeros besides, two or three characters
// in all. "0R" has its letter last, so only index 0 is checked and it passes; "L05" fails at the
// 5, "00" has no letter and "LR" has two.
bool CFromLatRevPage::IsZeroOffset(const char* text)
{
    const size_t length = std::strlen(text);
    if (length < 2 || length > 3)
        return false;
    const bool letterFirst = text[0] == 'L' || text[0] == 'R';
    const bool letterLast = text[length - 1] == 'L' || text[length - 1] == 'R';
    if (letterFirst == letterLast)
        return false;
    for (size_t i = letterFirst ? 1 : 0; i < (letterFirst ? length : length - 1); ++i)
        if (text[i] != '0')
            return false;
    return true;
}

bool CFromLatRevPage::IsOffsetAccepted(double metres)
{
    const double magnitude = std::fabs(metres);
    // Anything under one metre counts as zero. The test comes before the division below, and
    // CheckOverride does not bypass it.
    if (magnitude < 1.0) {
        LogPageLine("CFromLatRevPage::IsDoAble -> Ofset was zero");
        ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        return false;
    }
    // The distance to the TO waypoint must be greater than the offset itself. For 5 NM, 9260 m, a
    // distance of 12000 gives 1.30 and is accepted, while 8000 gives 0.86 and is refused unless
    // CheckOverride is set.
    if (LatRev().Offset.CheckOverride || m_routeManager->GetDistanceToTo() / magnitude > 1.0)
        return true;
    ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
    LogPageLine("CFromLatRevPage::IsDoAble -> Too close to do Offset");
    SetHelpMessage("Too close to the TO Waypoint to set the Offset");
    return false;
}

// Serves L6 in both its meanings: without a pending offset it is RETURN and leads to the F-PLN,
// with one it is ERASE and the page stays.
McduPageId CFromLatRevPage::Erase(McduPageId currentPageId)
{
    if (IsSec())
        return McduPageId::kSecFlightPlan;
    FmcSharedData& data = *m_fmcSharedData;
    FmcOffsetBlock& offset = LatRev().Offset;
    if (!offset.Pending)
        return McduPageId::kFlightPlan;
    // Only the flag and the text have to be restored. OffsetDistance and the route were not
    // touched while the new value was pending, so they still belong to the earlier offset.
    if (offset.PreviouslyActive) {
        data.OffsetActive = true;
        offset.PreviouslyActive = false;
        CopyText(data.OffsetText, offset.SavedText, sizeof offset.SavedText);
    }
    offset.Pending = false;
    return currentPageId;
}

McduPageId CFromLatRevPage::Insert(McduPageId currentPageId)
{
    // Without a pending offset INSERT has nothing to do and the page stays.
    FmcOffsetBlock& offset = LatRev().Offset;
    if (IsSec() || !offset.Pending)
        return currentPageId;
    FmcSharedData& data = *m_fmcSharedData;
    data.OffsetActive = true;
    data.OffsetDistance = offset.PendingValue;
    offset.Pending = false;
    // The saved offset is given up here, so a later ERASE cannot bring back one that this INSERT
    // has replaced.
    offset.PreviouslyActive = false;
    m_routeManager->ApplyOffsets(offset.PendingValue);
    // The legs, their distances and the predictions along the offset path at once, not a cycle later.
    m_routeManager->UpdateAllWayPoints();
    // The performance manager is optional, unlike the shared data and the route manager that
    // Update insists on.
    if (m_performanceManager)
        m_performanceManager->RequestUpdate();
    return McduPageId::kFlightPlan;
}

// Also called from MonitorPages without a page Update before it, hence its own check of the
// binding. The route offset is set to zero first and the waypoints are recomputed after that, so
// the legs follow the plan without the shift.
void CFromLatRevPage::CancelOffset()
{
    if (!m_fmcSharedData || !m_routeManager)
        return;
    FmcSharedData& data = *m_fmcSharedData;
    FmcOffsetBlock& offset = LatRev().Offset;
    data.OffsetActive = false;
    offset.Pending = false;
    // Left set, this flag would let the ERASE of a later entry revive the offset dropped here.
    offset.PreviouslyActive = false;
    data.OffsetDistance = 0.0;
    m_routeManager->ApplyOffsets(0.0);
    m_routeManager->UpdateAllWayPoints();
    if (m_performanceManager)
        m_performanceManager->RequestUpdate();
}
