/*
 * Lets the pilot choose an approach, a STAR and a transition for the destination and puts them
 * into the flight plan. The four sub-pages derive from one base class and share one choice and one
 * reader, so what is picked on one page is drawn and inserted from the others. A STAR's legs enter
 * the plan as temporary waypoints once its file is settled; INSERT makes them the arrival and adds
 * the missed approach, ERASE takes them out. The procedure marks carry the names and the Selected
 * and Active flags that decide colours and prompts. Each sub-page's Update draws first and then
 * acts on a key.
 */
#include "mcdu/pages_procs/ArrivalPages.h"

#include <cmath>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/NumericHelpers.h"
#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"
#include "navdb/NavFcns.h"
#include "performance/PerformanceManager.h"
#include "simdata/WaypointRecord.h"

namespace {

constexpr double kIlsAbove = 107.0; // MHz: a runway with an ILS also gets an RNAV approach
constexpr char kLeftArrow = '{';
constexpr char kRightArrow = '}';

// Expands to two arguments, the .cpp ident and the .h ident, so it fits only where a constructor
// takes that pair.
#define ARRIVAL_IDENTS(cls, file)                                                                                      \
    "%Z% " #cls " Zelk_P_0010_93 " file ".cpp $Revision: 1.0 $",                                                       \
        "%Z% " #cls " Zelk_P_0010_93 " file ".h $Revision: 1.0 $"

} // namespace

// Shared arrival data and drawing.

CArrivalTopPage::SharedChoice& CArrivalTopPage::Choice()
{
    // One instance serves the objects of all these pages and outlives page changes; it is created
    // on first use.
    static SharedChoice choice{};
    return choice;
}

CFltPlanAccess& CArrivalTopPage::StarReader()
{
    // Shared because SelectTransition hands InsertStar a procedure number taken from the list that
    // ReadStars got from this same reader.
    static CFltPlanAccess reader;
    return reader;
}

void CArrivalTopPage::ResetChoice()
{
    SharedChoice& c = Choice();
    c = SharedChoice{};
    // Zero is a valid list index, so the cleared record is not enough: -1 has to be set to mean
    // nothing found and nothing selected.
    c.StarFound = -1;
    c.SelectedStar = -1;
    c.SelectedTransition = -1;
}

CArrivalTopPage::CArrivalTopPage() : CArrivalTopPage(ARRIVAL_IDENTS(CArrivalTopPage, "ArrivalPages")) {}

CArrivalTopPage::CArrivalTopPage(const char* cppIdent, const char* hIdent) : CProcBasePage(cppIdent, hIdent)
{
    // Building a page object empties the choice shared with the others, so the pages have to be
    // constructed before the pilot picks anything.
    ResetChoice();
}

CArrivalTopPage::~CArrivalTopPage() = default;

McduPageId CArrivalTopPage::Update(McduKey, const char*, McduPageId)
{
    // Nothing moves the arrival stage from the approaches.
    return Id(McduPageId::kApproaches, McduPageId::kSecApproaches);
}

const char* CArrivalTopPage::DestinationIdent()
{
    return DestinationAirport();
}

void CArrivalTopPage::ShowTitle()
{
    if (IsSec()) {
        SendTitleFrom(3, Item("SEC ARRIVAL TO ", kMcduWhite, true, 0, 0));
        SendTitleText(Item(DestinationIdent(), kMcduGreen, true, 0, 19));
    } else {
        SendTitle(Item("ARRIVAL TO ", kMcduWhite, true, 0, 0));
        SendTitleText(Item(DestinationIdent(), kMcduGreen, true, 0, 18));
    }
    SendTitleArrow(1, kMcduWhite);
}

void CArrivalTopPage::ShowHeader()
{
    static const char* const kHeader[12] = {"APPR       VIA     STAR "};
    Template(kHeader);
}

void CArrivalTopPage::ShowSelectionRow()
{
    // The order follows the header APPR, VIA, STAR, which is why the fourth mark, the via, is
    // drawn before the procedure mark, the STAR.
    ShowProcedureListEntry(100, Mark(kArrivalList, kRunwayMark));
    ShowProcedureListEntry(101, Mark(kArrivalList, kFourthMark));
    ShowProcedureListEntry(102, Mark(kArrivalList, kProcedureMark));
}

void CArrivalTopPage::ShowTransitionRow()
{
    Text("TRANS", kMcduWhite, false, 1, 19, true);
    const ProcedureMark& m = Mark(kArrivalList, kTransitionMark);
    if (m.Selected || m.Active) {
        char name[8];
        CopyText(name, m.Name, sizeof name);
        // Aligns the name to the right edge of 24 columns: a name of five letters starts at column
        // 19. An active transition is green, one only selected is yellow.
        const int column = 24 - static_cast<int>(std::strlen(name));
        Text(name, m.Active ? kMcduGreen : kMcduYellow, true, 1, column < 0 ? 0 : column);
    } else {
        Text("----", kMcduCyan, true, 1, 20);
    }
}

void CArrivalTopPage::ShowStarList(McduKey key)
{
    SharedChoice& c = Choice();
    // StarFound is -1 until ReadStars has run, so a list not read yet is shown as no STARs too.
    if (c.StarFound < 1) {
        Text("  NO STARS AVAILABLE", kMcduCyan, false, 3, 4, true);
        return;
    }
    SetScrollList(key, 0, c.StarCount, 3);
    Text("STARS  AVAILBLE    TRANS", kMcduWhite, false, 2, 0, true);
    const int first = ScrollLine(0);
    const int last = first + 3 < c.StarCount ? first + 3 : c.StarCount;
    for (int i = first; i < last && first <= c.StarFound; ++i) {
        char name[11];
        CopyText(name, c.Stars[i].Name, sizeof name);
        char text[25];
        // The selected STAR loses its arrow, and the blank in its place keeps the name in the same
        // column.
        FormatText(text, sizeof text, "%c%s", i == c.SelectedStar ? ' ' : kLeftArrow, name);
        const bool active = IsProcedureName(Mark(kArrivalList, kProcedureMark), name);
        Text(text, active ? kMcduGreen : kMcduCyan, true, 2 + i - first, 0);
    }
    // The keys go by the total count and not by the rows left after scrolling; SelectStar refuses
    // an index past the end.
    for (int i = 0; i < 3; ++i)
        EnableKey(LeftKey(2 + i), c.StarCount > i);
}

// False means there is nothing to choose from: no STAR is selected, or it has a single file. The
// transitions page then selects file 0 by itself.
bool CArrivalTopPage::ShowTransitionList()
{
    SharedChoice& c = Choice();
    Text("TRANS", kMcduWhite, false, 2, 19, true);
    if (c.SelectedStar < 0 || c.SelectedStar >= c.StarCount || !c.Stars[c.SelectedStar].SeveralTransitions)
        return false;
    const ProcedureNameEntry& star = c.Stars[c.SelectedStar];
    const int shown = star.TransitionCount < 3 ? star.TransitionCount : 3;
    for (int i = 0; i < shown; ++i) {
        char name[11];
        CopyText(name, star.Transitions[i].Name, sizeof name);
        const bool active = IsProcedureName(Mark(kArrivalList, kTransitionMark), name);
        char text[25];
        int column;
        if (i == c.SelectedTransition) {
            CopyText(text, name, sizeof text);
            // One column less than for a row with an arrow, so the name does not move when
            // selected: five letters start at 22 - 5 = 17, and with the arrow at 23 - 6 = 17.
            column = 22 - static_cast<int>(std::strlen(text));
        } else {
            FormatText(text, sizeof text, "%s%c", name, kRightArrow);
            column = 23 - static_cast<int>(std::strlen(text));
        }
        Text(text, active ? kMcduGreen : kMcduCyan, true, 2 + i, column < 0 ? 0 : column);
    }
    if (star.TransitionCount == 2) {
        char text[25];
        FormatText(text, sizeof text, "NO TRANS%c", kRightArrow);
        Text(text, kMcduCyan, true, 4, 15);
    }
    return true;
}

void CArrivalTopPage::ShowPrompts()
{
    if (!IsSec()) {
        // A mark selected but not active is a choice not yet inserted, and one of them is enough
        // for ERASE and INSERT. The mode stored here tells HandlePromptKeys which prompt is on
        // show. SEC pages keep the return prompt whatever is selected.
        for (int mark = 1; mark <= 4; ++mark) {
            const ProcedureMark& m = Mark(kArrivalList, mark);
            if (m.Selected && !m.Active) {
                ShowEraseInsertPrompt();
                m_promptMode = 1;
                return;
            }
        }
    }
    ShowReturnPrompt();
    m_promptMode = 0;
}

// Turns the keys of the prompt on show into actions and otherwise hands back the page NextSubPage
// found. With the return prompt 6L only leaves, except on a SEC page, where it inserts the arrival
// as well.
McduPageId CArrivalTopPage::HandlePromptKeys(McduKey key, McduPageId next)
{
    // A key counts only if the update before had none, so holding it down does not repeat the
    // action.
    if (!m_keyReady)
        return next;
    // INSERT of a STAR whose transition is still to be chosen shows the transitions first.
    const bool inserts = m_promptMode == 0 ? key == McduKey::kL6 && IsSec() : key == McduKey::kR6;
    // The && matters: ReadChosenStar can change the plan, so it must run only for a key that
    // inserts.
    if (inserts && !ReadChosenStar())
        return Id(McduPageId::kStarTransitions, McduPageId::kSecStarTransitions);
    if (m_promptMode == 0) {
        if (key != McduKey::kL6)
            return next;
        if (IsSec()) {
            InsertArrival();
            return McduPageId::kSecFlightPlan;
        }
        return McduPageId::kDestinationLatRev;
    }
    if (key == McduKey::kL6) {
        EraseArrival();
        return McduPageId::kDestinationLatRev;
    }
    if (key == McduKey::kR6) {
        InsertArrival();
        return McduPageId::kFlightPlan;
    }
    return next;
}

// The data holds no approach vias: a STAR is flown with the via NONE.
void CArrivalTopPage::MarkNoVia()
{
    CopyText(NameSlot(kArrivalList, kFourthMark), "NONE", 25);
    MarkProcedureSelected(kArrivalList, Mark(kArrivalList, kFourthMark), "NONE");
}

// A STAR of one file is complete once chosen: its legs go into the temporary plan at once, so that the F-PLN
// shows them and INSERT from any arrival page flies them. One of several files waits for its transition, and
// the legs of an earlier choice go.
bool CArrivalTopPage::ReadChosenStar()
{
    const SharedChoice& c = Choice();
    const ProcedureMark& star = Mark(kArrivalList, kProcedureMark);
    const ProcedureMark& transition = Mark(kArrivalList, kTransitionMark);
    // True tells the caller that INSERT may go on. That includes the cases with nothing to read:
    // no STAR chosen, or a transition already chosen or active.
    if (!star.Selected || c.SelectedStar < 0 || c.SelectedStar >= c.StarCount || transition.Selected ||
        transition.Active)
        return true;
    // The via comes before the transition: marked later, it would empty the transition again.
    MarkNoVia();
    if (c.Stars[c.SelectedStar].SeveralTransitions) {
        DeleteTemporaryStarLegs();
        m_routeManager->RemoveDoubleDiscontinuities();
        return false;
    }
    // A single file is number 0; SelectTransition reads its legs and names the transition NONE.
    SelectTransition(0);
    return true;
}

void CArrivalTopPage::DropStarChoice()
{
    SharedChoice& c = Choice();
    c.SelectedStar = -1;
    c.SelectedTransition = -1;
    // Without temporary legs the plan is left alone.
    if (m_routeManager->FindWayPointOfType(TEMP_STAR_WAYPOINT) < 0 &&
        m_routeManager->FindWayPointOfType(TEMP_HOLD_WAYPOINT) < 0)
        return;
    DeleteTemporaryStarLegs();
    m_routeManager->RemoveDoubleDiscontinuities();
}

void CArrivalTopPage::DeleteTemporaryStarLegs()
{
    // The temporary legs lie in the plan under two waypoint types, and the holds need their own
    // deletion. Cleaning up double discontinuities is left to the callers.
    m_routeManager->DeleteTemporaryStar();
    m_routeManager->DeleteWayPointsOfTypeAt(TEMP_HOLD_WAYPOINT);
}

McduPageId CArrivalTopPage::NextSubPage(McduKey key, McduPageId current)
{
    if (!m_keyReady)
        return current;
    // The slew arrows step through the sub-pages, the via page included.
    if (key == McduKey::kArrowRight ||
        ((key == McduKey::kL3 || key == McduKey::kL4 || key == McduKey::kL5) && KeyEnabled(key))) {
        // On the approaches and the STARs a row key both chooses and leads on, because Update runs
        // the selection before it asks for the next page. On the vias only the right arrow goes
        // further, and the transitions page has no successor.
        switch (current) {
        case McduPageId::kApproaches: return McduPageId::kStars;
        case McduPageId::kStars: return McduPageId::kVias;
        case McduPageId::kVias: return key == McduKey::kArrowRight ? McduPageId::kStarTransitions : current;
        case McduPageId::kSecApproaches: return McduPageId::kSecStars;
        case McduPageId::kSecStars: return McduPageId::kSecVias;
        case McduPageId::kSecVias: return key == McduKey::kArrowRight ? McduPageId::kSecStarTransitions : current;
        default: return current;
        }
    }
    if (key == McduKey::kArrowLeft) {
        switch (current) {
        case McduPageId::kStars: return McduPageId::kApproaches;
        case McduPageId::kVias: return McduPageId::kStars;
        case McduPageId::kStarTransitions: return McduPageId::kVias;
        case McduPageId::kSecStars: return McduPageId::kSecApproaches;
        case McduPageId::kSecVias: return McduPageId::kSecStars;
        case McduPageId::kSecStarTransitions: return McduPageId::kSecVias;
        default: return current;
        }
    }
    return current;
}

// Replaces the arrival in the plan with the chosen one. The order is fixed: old legs out, marks
// made active, runway set, temporary legs taken over, then the missed approach and the names for
// the shared record.
void CArrivalTopPage::InsertArrival()
{
    SharedChoice& c = Choice();
    m_routeManager->UpdateAllWayPoints();
    // Has to come before InsertTemporaryStar: after it the new legs are found under STAR_WAYPOINT
    // too and would be deleted with the old ones.
    for (int type :
         {ILS_INCPT_WAYPOINT, ILS_DECEL_WAYPOINT, STAR_WAYPOINT, MAPP_WAYPOINT, MAPP_HOLD_WAYPOINT, MAPP_FIX_WAYPOINT})
        m_routeManager->DeleteWayPointsOfTypeAt(type);
    // A new arrival has its own descent: its speed limit is placed again, even after a CLR of the last one.
    if (m_performanceManager)
        m_performanceManager->SuppressDescentSpeedLimit(false);
    // The test below needs the Active flags as this call leaves them. ApproachChosen is asked as
    // well, because a runway mark can be active from an earlier insert while the shared choice
    // holds no approach record.
    LoadActiveProcedures(kArrivalList);
    if (Mark(kArrivalList, kRunwayMark).Active && c.ApproachChosen)
        SetApproachRunway();
    m_routeManager->InsertTemporaryStar();
    m_routeManager->RemoveDoubleDiscontinuities();
    // A STAR from the route's last fix continues the route: the fix is flown once.
    m_routeManager->JoinAcrossDiscontinuity(m_routeManager->FindWayPointOfType(STAR_WAYPOINT));
    FmcSharedData& d = *m_fmcSharedData;
    // The type set by SelectApproach waits in ApproachTypeS until the arrival is inserted.
    d.ApproachTypeU = d.ApproachTypeS;
    // Takes airport and runway from the plan's destination ident, so it runs after
    // SetApproachRunway has updated the end waypoint.
    InsertMissedApproach();
    d.ArrivalExists = true;
    // These names outlive the page's marks: the approaches page loads them back into the marks
    // when it is entered.
    CopyText(d.ArrivalRunway, Mark(kArrivalList, kRunwayMark).Name, sizeof d.ArrivalRunway);
    CopyText(d.ArrivalStar, Mark(kArrivalList, kProcedureMark).Name, sizeof d.ArrivalStar);
    CopyText(d.ArrivalVia, Mark(kArrivalList, kFourthMark).Name, sizeof d.ArrivalVia);
    CopyText(d.ArrivalTransition, Mark(kArrivalList, kTransitionMark).Name, sizeof d.ArrivalTransition);
    // Without an approach chosen here the angle of the last one stays.
    if (c.ApproachChosen)
        d.GlidePathAngle = c.GlidePathAngle;
    m_routeManager->UpdateAllWayPoints();
}

void CArrivalTopPage::EraseArrival()
{
    DeleteTemporaryStarLegs();
    m_ilsApproach = false;
    // Marks that are active belong to the arrival already inserted and stay; only the pending
    // choice is cleared.
    for (int mark : {kRunwayMark, kProcedureMark, kFourthMark, kTransitionMark})
        if (!Mark(kArrivalList, mark).Active)
            ClearProcedureMark(kArrivalList, mark);
    m_routeManager->RemoveDoubleDiscontinuities();
    m_fmcSharedData->ApproachTypeS = 0;
    // The type in use survives only with an inserted arrival; otherwise it goes back to 0 with the
    // pending one.
    m_fmcSharedData->ApproachTypeU = m_fmcSharedData->ArrivalExists ? m_fmcSharedData->ApproachTypeU : 0;
    SharedChoice& c = Choice();
    c.SelectedStar = -1;
    c.SelectedTransition = -1;
}

void CArrivalTopPage::ResetSelection()
{
    ResetProcedureBlock(kArrivalList);
    m_fmcSharedData->ApproachTypeS = 0;
    m_fmcSharedData->ApproachTypeU = 0;
    Choice().SelectedStar = -1;
    Choice().SelectedTransition = -1;
}

void CArrivalTopPage::SetApproachRunway()
{
    SharedChoice& c = Choice();
    const RunwayRecord& r = c.Approach.Runway;
    // GetRunways sets the frequency of its RNV copies to 0, so this tells the two kinds of
    // approach apart.
    const bool ils = r.ilsFrequency > 1.0;
    waypoint end{};
    // The end record is read first so that the new one built for the runway can carry on its
    // database index.
    m_routeManager->GetEndWayPointData(end);
    char airport[5];
    CopyText(airport, DestinationIdent(), sizeof airport);
    m_routeManager->UpdateEndWayPoint(RunwayWaypoint(c.Approach, end.DataBaseIndex, airport));
    LonLatPosition threshold;
    threshold.latitude = r.latitude;
    threshold.longitude = r.longitude;
    LonLatPosition fix;
    // The negative distance leads backwards along the course: for a runway course of 090 the fix
    // lies west of the threshold, on the approach side.
    if (!DestinationPoint(&threshold, r.course, -kApproachFixDistance, &fix))
        return;
    char runway[5];
    CopyText(runway, r.runway, sizeof runway);
    RemoveSpaces(runway);
    ComputedPointRecord point{};
    // Runway "27L" gives CF27L with an ILS and FAF27L without. The blanks were removed above, so a
    // short runway leaves no gap in the name.
    FormatText(point.Name, sizeof point.Name, ils ? "CF%s" : "FAF%s", runway);
    point.Latitude = fix.latitude;
    point.Longitude = fix.longitude;
    m_routeManager->InsertIlsWayPoint(point, ils);
}

void CArrivalTopPage::InsertMissedApproach()
{
    char ident[9];
    CopyText(ident, m_routeManager->GetDestinationIdent(), sizeof ident);
    char airport[5] = {};
    char runway[4] = {};
    CopyText(airport, ident, sizeof airport);
    // The ident is airport and runway in one text: "LFPG26L" splits into "LFPG" and "26L". With
    // four characters or fewer the runway stays empty.
    if (std::strlen(ident) > 4)
        CopyText(runway, ident + 4, sizeof runway);
    char names[2][ProcedureListRequest::kEntrySize] = {};
    ProcedureListRequest request{};
    if (m_simBlock)
        CopyText(request.FilePath, m_simBlock->TextBuffer(MappFile), sizeof request.FilePath);
    request.Count = -1;
    request.Airport = airport;
    request.Runway = runway;
    request.Capacity = 2;
    request.Names = names;
    CFltPlanAccess& reader = StarReader();
    // No missed approach for this runway is not an error: the arrival stays without one and
    // nothing is logged.
    if (!reader.FindMapp(request))
        return;
    SetSideBusy(m_side, 1);
    // Read before the legs go in, because the loop below starts right after this slot and must
    // leave the STAR legs before the destination alone.
    const int end = m_routeManager->GetLastEndSlot();
    if (!reader.InsertMapp(end + 1, m_routeManager))
        LogPageLine(reader.GetErrorText());
    // Reached after a failure too, since that is only logged, so the side does not stay busy.
    SetSideBusy(m_side, 0);
    // The reader puts the legs in as STAR points: past the destination they are the missed approach.
    for (int slot = end + 1; slot < m_routeManager->GetNumberOfWayPoints(); ++slot) {
        waypoint w{};
        if (!m_routeManager->GetWayPointData(slot, w))
            continue;
        // The type is changed by unique id and not by slot. Holds get a type of their own, so that
        // InsertArrival finds and deletes both kinds the next time.
        if (w.Type == TEMP_STAR_WAYPOINT || w.Type == STAR_WAYPOINT)
            m_routeManager->SetTypeById(w.UniqueId, MAPP_WAYPOINT);
        else if (w.Type == TEMP_HOLD_WAYPOINT)
            m_routeManager->SetTypeById(w.UniqueId, MAPP_HOLD_WAYPOINT);
    }
}

// Approaches.

CArivalPage::CArivalPage() : CArrivalTopPage(ARRIVAL_IDENTS(CArivalPage, "ArrivalPages")) {}

CArivalPage::~CArivalPage() = default;

void CArivalPage::ReInitialise()
{
    m_ilsApproach = false;
    m_promptMode = 0;
    // -1 marks a row without an approach; SelectApproach ignores it until Update has filled the
    // map.
    for (int& r : m_rowMap)
        r = -1;
    if (m_fmcSharedData)
        m_fmcSharedData->ArrivalExists = false;
    ResetSelection();
}

McduPageId CArivalPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    const bool entry = IsEntry(currentPageId);
    if (entry) {
        SetScrollPosition(0);
        ClearProcedureMarks();
    }
    if (!m_isSetUp) {
        SetUpPage();
        // Only the first set-up drops the shared choice, not each entry, so coming back from the
        // STARs keeps the approach and STAR picked.
        ResetChoice();
    }
    ShowTitle();
    ShowHeader();
    ShowPrompts();
    ShowSelectionRow();
    ShowTransitionRow();
    if (entry) {
        const FmcSharedData& d = *m_fmcSharedData;
        ActiveProcedureRecord active{};
        // Inserted tells whether the names belong to an arrival in the plan. They have fixed
        // places: 0 the approach, 1 the STAR, 3 the transition and 4 the via; place 2 stays empty
        // here.
        active.Inserted = d.ArrivalExists ? 1 : 0;
        CopyText(active.Names[0], d.ArrivalRunway, 8);
        CopyText(active.Names[1], d.ArrivalStar, 8);
        CopyText(active.Names[3], d.ArrivalTransition, 8);
        CopyText(active.Names[4], d.ArrivalVia, 8);
        LoadProcedureNames(kArrivalList, active);
        // Read on entry only; the updates that follow draw from the stored list.
        GetRunways();
    }
    SetScrollList(key, 0, m_approachCount, 3);
    Text(" APPR     AVAILBLE", kMcduWhite, false, 2, 0, true);
    const int rows = m_approachCount < 3 ? m_approachCount : 3;
    const ProcedureMark& approach = Mark(kArrivalList, kRunwayMark);
    for (int i = 0; i < 3; ++i) {
        // Ties each row to a list index under the present scrolling. It is filled before the key
        // is handled, so SelectApproach picks what the row shows.
        m_rowMap[i] = ScrollLine(i);
        EnableKey(LeftKey(2 + i), i < rows);
    }
    for (int i = 0; i < rows; ++i)
        if (m_rowMap[i] < m_approachCount)
            ShowRunwayLine(m_approaches[m_rowMap[i]].Runway, approach.Active ? approach.Name : nullptr, 2 + i);
    // The runway lines draw under their rows: the prompt goes back on top.
    ShowPrompts();
    TakeScratchpad(scratchpad);
    if (m_keyReady && key >= McduKey::kL3 && key <= McduKey::kL5 && KeyEnabled(key))
        SelectApproach(key);
    McduPageId next = NextSubPage(key, currentPageId);
    // HandlePromptKeys goes by the prompt drawn above, before this key changed a mark, and its
    // answer replaces the sub-page only for the prompt's own keys.
    next = HandlePromptKeys(key, next);
    m_keyReady = key == McduKey::kNone;
    return next;
}

// Lists the runways first and then an RNAV copy of those with an ILS. Four runways, two of them
// above 107 MHz, give six lines: 0 to 3 as read, 4 and 5 as copies.
void CArivalPage::GetRunways()
{
    const int count = ReadRunways(DestinationIdent(), m_approaches, 20);
    int withIls[19];
    int ilsCount = 0;
    for (int i = 0; i < count && ilsCount < 19; ++i)
        if (m_approaches[i].Runway.ilsFrequency > kIlsAbove)
            withIls[ilsCount++] = i;
    m_approachCount = count;
    for (int i = 0; i < ilsCount && m_approachCount < kMaxApproaches; ++i) {
        ProcRunwayEntry copy = m_approaches[withIls[i]];
        CopyText(copy.Runway.ilsIdent, "RNV", sizeof copy.Runway.ilsIdent);
        // Without a frequency the copy counts as RNV in SelectApproach, SetApproachRunway and
        // CheckIlsTuning, while position and course stay those of the runway.
        copy.Runway.ilsFrequency = 0.0;
        m_approaches[m_approachCount++] = copy;
    }
    m_noApproach = m_approachCount < 1;
}

void CArivalPage::SelectApproach(McduKey key)
{
    // The list begins at row 2, so 3L reads m_rowMap[0] and 5L reads m_rowMap[2].
    const int index = m_rowMap[KeyRow(key) - 2];
    if (index < 0 || index >= m_approachCount)
        return;
    SharedChoice& c = Choice();
    const RunwayRecord& r = m_approaches[index].Runway;
    char name[5];
    CopyText(name, r.runway, sizeof name);
    const bool ils = r.ilsFrequency > 1.0;
    // The runway is padded to three characters: "27L" gives "ILS27L" and "09" gives "ILS 09".
    FormatText(m_approachText, sizeof m_approachText, ils ? "ILS%3s" : "RNV%3s", name);
    FmcSharedData& d = *m_fmcSharedData;
    d.ApproachTypeS = ils ? 1 : 3;
    // A copy, not a reference: the shared choice has to keep the approach when this page reads its
    // list anew.
    c.Approach = m_approaches[index];
    c.ApproachChosen = true;
    c.ApproachCourse = static_cast<int>(r.course);
    CopyText(NameSlot(kArrivalList, kRunwayMark), m_approachText, 25);
    // A choice for the SEC plan leaves the ILS data of the active plan alone.
    if (!IsSec())
        CheckIlsTuning();
    MarkProcedureSelected(kArrivalList, Mark(kArrivalList, kRunwayMark), m_approachText);
    // Another approach empties the STAR choice, and its legs go with it.
    const ProcedureMark& star = Mark(kArrivalList, kProcedureMark);
    if (!star.Selected && !star.Active)
        DropStarChoice();
    // Keeps the angle between 0.1 and 9.0 degrees, so a record with a slope of 0 gives 0.1.
    c.GlidePathAngle = LimitValue(0.1, r.glideSlope, 9.0);
}

// Prepares the ILS of the chosen approach in SecondIls, unless the pilot has tuned a different one
// by hand; then a message is shown instead.
void CArivalPage::CheckIlsTuning()
{
    SharedChoice& c = Choice();
    const RunwayRecord& r = c.Approach.Runway;
    FmcSecondIlsEntry& approachIls = m_fmcSharedData->SecondIls;
    // Cleared first, so that the early returns below leave no ILS of an earlier choice behind.
    approachIls = FmcSecondIlsEntry{};
    if (r.ilsFrequency < 1.0) {
        m_ilsApproach = false;
        return;
    }
    m_ilsApproach = true;
    const FmcIlsEntry& tuned = m_fmcSharedData->Ils;
    if (tuned.Manual) {
        char ident[8];
        CopyText(ident, tuned.Ident, sizeof ident);
        if (std::strlen(ident) < 2) {
            // Without a usable ident the frequencies are compared: 109.5 tuned against 110.3
            // differs by 0.8 and is a mismatch, a difference of 0.3 is not. A frequency of 100 or
            // less counts as nothing tuned and passes.
            if (tuned.Frequency > 100.0 && std::fabs(tuned.Frequency - r.ilsFrequency) > 0.5) {
                ShowScratchpadMessage("RNWY MISMATCH", 0);
                return;
            }
        } else if (!CompareIgnoringSpaces(ident, r.ilsIdent)) {
            ShowScratchpadMessage("RNWY MISMATCH", 0);
            return;
        }
    }
    approachIls.Index = c.Approach.DataBaseIndex;
    approachIls.Set = true;
    approachIls.Manual = false;
    CopyText(approachIls.Ident, r.ilsIdent, sizeof approachIls.Ident);
    approachIls.Frequency = r.ilsFrequency;
    // Adding 0.5 before the cast rounds to the nearest degree: 268.6 becomes 269.
    approachIls.Course = static_cast<int16_t>(GetMagneticCourse(r) + 0.5);
}

// STARs.

CArivalStarPage::CArivalStarPage() : CArrivalTopPage(ARRIVAL_IDENTS(CArivalStarPage, "ArrivalPages")) {}

CArivalStarPage::~CArivalStarPage() = default;

void CArivalStarPage::SetUpPage()
{
    CArrivalTopPage::SetUpPage();
    m_starMemo = -1;
}

McduPageId CArivalStarPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    const bool entry = IsEntry(currentPageId);
    if (entry) {
        SetScrollPosition(0);
        ClearProcedureMarks();
    }
    if (!m_isSetUp)
        SetUpPage();
    ShowTitle();
    ShowHeader();
    ShowSelectionRow();
    ShowTransitionRow();
    Text("APPR", kMcduWhite, false, 1, 0, true);
    Text("<VIAS", kMcduWhite, true, 1, 0);
    // The list depends on the approach, which may have changed since the last visit, so it is read
    // anew on entry and before ShowStarList draws it.
    if (entry)
        Choice().StarFound = ReadStars();
    ShowStarList(key);
    ShowPrompts();
    TakeScratchpad(scratchpad);
    if (m_keyReady && key >= McduKey::kL3 && key <= McduKey::kL5 && KeyEnabled(key) && Choice().StarFound > 0)
        SelectStar(key);
    McduPageId next = NextSubPage(key, currentPageId);
    next = HandlePromptKeys(key, next);
    m_keyReady = key == McduKey::kNone;
    return next;
}

int CArivalStarPage::ReadStars()
{
    SharedChoice& c = Choice();
    ProcedureListRequest request{};
    if (m_simBlock)
        CopyText(request.FilePath, m_simBlock->TextBuffer(StarFile), sizeof request.FilePath);
    CopyText(m_runway, NameSlot(kArrivalList, kRunwayMark), sizeof m_runway);
    // The slot can still hold a name whose mark is neither selected nor active; such a name must
    // not narrow the list.
    if (!Mark(kArrivalList, kRunwayMark).Selected && !Mark(kArrivalList, kRunwayMark).Active)
        m_runway[0] = '\0';
    // SelectApproach pads a short runway with a blank, as in "ILS 09"; the request goes out
    // without it.
    RemoveSpaces(m_runway);
    request.Airport = DestinationIdent();
    request.Runway = m_runway;
    request.Capacity = kMaxStars;
    // Preset to -1, so a request that was not answered ends as no STARs through the test below.
    request.Count = -1;
    request.Names = c.StarNames;
    CFltPlanAccess& reader = StarReader();
    SetSideBusy(m_side, 1);
    if (!reader.GetStarList(request))
        LogPageLine(reader.GetErrorText());
    SetSideBusy(m_side, 0);
    // Two counts come out of one request. StarCount is the number of entries in the list, each
    // possibly with several transitions; request.Count goes back to become StarFound and decides
    // whether a list is shown at all.
    c.StarCount = reader.GetProcedureNames(c.Stars, kMaxStars);
    if (c.StarCount < 0 || request.Count < 1)
        c.StarCount = 0;
    return request.Count;
}

void CArivalStarPage::SelectStar(McduKey key)
{
    SharedChoice& c = Choice();
    const int index = ScrollLine(KeyRow(key) - 2);
    if (index < 0 || index >= c.StarCount)
        return;
    m_starMemo = index;
    char name[11];
    CopyText(name, c.Stars[index].Name, sizeof name);
    CopyText(NameSlot(kArrivalList, kProcedureMark), name, 25);
    MarkProcedureSelected(kArrivalList, Mark(kArrivalList, kProcedureMark), name);
    c.SelectedStar = index;
    // A transition index belongs to the STAR before it, so it is dropped before the new STAR is
    // read.
    c.SelectedTransition = -1;
    // Needs SelectedStar set above. The result is not used, because the page moves on to the vias
    // either way and INSERT asks again.
    ReadChosenStar();
}

// Vias.

CArivalViaPage::CArivalViaPage() : CArrivalTopPage(ARRIVAL_IDENTS(CArivalViaPage, "ArrivalPages")) {}

CArivalViaPage::~CArivalViaPage() = default;

McduPageId CArivalViaPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    if (IsEntry(currentPageId))
        SetScrollPosition(0);
    SendTitle(Item(IsSec() ? "SEC APPROACH VIAS" : "APPROACH VIAS", kMcduWhite, true, 0, 0));
    SendTitleArrow(1, kMcduWhite);
    ShowHeader();
    Text("APPR   AVAILABLE", kMcduWhite, false, 1, 0, true);
    Text("VIAS", kMcduWhite, false, 2, 0, true);
    // Marked before the selection row is drawn, so that NONE shows in the same update.
    MarkNoVia();
    // The header names the choice the page adds its via to: the approach, the via and the STAR under it.
    ShowSelectionRow();
    // A chosen STAR leads here: the page offers the way back, ERASE or INSERT of the choice, as its neighbours do.
    ShowPrompts();
    TakeScratchpad(scratchpad);
    const McduPageId next = HandlePromptKeys(key, NextSubPage(key, currentPageId));
    m_keyReady = key == McduKey::kNone;
    return next;
}

// Transitions.

CArivalTransPage::CArivalTransPage() : CArrivalTopPage(ARRIVAL_IDENTS(CArivalTransPage, "ArrivalPages")) {}

CArivalTransPage::~CArivalTransPage() = default;

McduPageId CArivalTransPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    if (IsEntry(currentPageId)) {
        SetScrollPosition(0);
        // Armed on entry and cleared after one attempt, so the automatic choice below happens at
        // most once per visit, even if no STAR is selected and nothing comes of it.
        m_autoSelectPending = true;
        ClearProcedureMarks();
    }
    ShowTitle();
    ShowHeader();
    ShowSelectionRow();
    ShowTransitionRow();
    ShowStarList(key);
    // The STAR keys choose nothing here.
    for (int row = 2; row <= 4; ++row)
        EnableKey(LeftKey(row), false);
    const bool list = ShowTransitionList();
    const ProcedureMark& m = Mark(kArrivalList, kTransitionMark);
    // No list and no transition yet usually means a STAR of one file: it is taken without a key,
    // which also puts its legs into the plan.
    if (!list && !m.Selected && !m.Active && m_autoSelectPending) {
        SelectTransition(0);
        m_autoSelectPending = false;
    }
    ShowPrompts();
    TakeScratchpad(scratchpad);
    // The keys 3R to 5R stand for files 0 to 2, the three rows ShowTransitionList can draw.
    if (m_keyReady && key >= McduKey::kR3 && key <= McduKey::kR5)
        SelectTransition(KeyRow(key) - 2);
    const McduPageId next = HandlePromptKeys(key, NextSubPage(key, currentPageId));
    m_keyReady = key == McduKey::kNone;
    return next;
}

// Marks the transition and reads the legs of its file into the temporary plan. Both the
// transitions page and ReadChosenStar come through here, and a STAR has to be selected first.
void CArrivalTopPage::SelectTransition(int file)
{
    SharedChoice& c = Choice();
    if (c.SelectedStar < 0 || c.SelectedStar >= c.StarCount)
        return;
    const ProcedureNameEntry& star = c.Stars[c.SelectedStar];
    if (file < 0 || file >= star.TransitionCount)
        return;
    char name[11];
    // A STAR of one file has no transition name to show, so its mark reads NONE while its legs
    // still come from file 0.
    if (star.SeveralTransitions)
        CopyText(name, star.Transitions[file].Name, sizeof name);
    else
        CopyText(name, "NONE", sizeof name);
    CopyText(NameSlot(kArrivalList, kTransitionMark), name, 25);
    MarkProcedureSelected(kArrivalList, Mark(kArrivalList, kTransitionMark), name);
    c.SelectedTransition = file;
    // The legs of the transition chosen before go first, or a second choice would add its legs to
    // them.
    DeleteTemporaryStarLegs();
    SetSideBusy(m_side, 1);
    if (!StarReader().InsertStar(star.Transitions[file].Procedure, m_routeManager))
        LogPageLine(StarReader().GetErrorText());
    SetSideBusy(m_side, 0);
    // The temporary plan's distances at once, as the F-PLN shows them.
    m_routeManager->UpdateAllWayPoints();
}
