#include "mcdu/pages_fplan/FlightPlanPage.h"

#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "flightplan/WaypointRecord.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr int kAirportPage = 66;
constexpr int kHoldPage = 67;
constexpr int kSecHoldPage = 89;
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
    SetEntryType(6, kEntryPagePrompt);
    // The airport table is one for the program; this object reads it.
    m_airportManager = &m_airports;
    for (int& v : m_lookUp)
        v = -1;
}

CFlightPlanPage::~CFlightPlanPage() = default;

bool CFlightPlanPage::InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec)
{
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_wayPointManager = route ? &route->GetWayPointManager() : nullptr;
    m_isSec = sec;
    return true;
}

void CFlightPlanPage::SetPageIds()
{
    static constexpr int kActive[7] = {27, 35, 36, 50, 26, 44, 67};
    static constexpr int kSec[7] = {81, 82, 96, 102, 78, 103, 89};
    for (int i = 0; i < 7; ++i)
        m_pageIds[i] = IsSec() ? kSec[i] : kActive[i];
}

void CFlightPlanPage::SetUpPage()
{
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
    if (slot >= 0)
        m_firstLine = slot;
}

int CFlightPlanPage::Update(int key, const char* scratchpad, int currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    ComputeLineSlots(key);
    if (m_duplicateMode && m_duplicateChoice == -1) {
        m_duplicateChoice = m_choosePage.Update(m_keyArmed ? key : 0, m_wayPointManager, m_lookUp);
        ApplyDuplicateChoice();
        m_keyArmed = key == 0;
        return currentPageId;
    }
    const FmsInputBlock& in = m_fmcSharedData->FmsInputs;
    m_choosePage.SetPosition(in.PresentLatitude, in.PresentLongitude);
    ShowTitle();
    char blank[12][25];
    for (auto& line : blank)
        CopyText(line, "                        ", sizeof line);
    CopyText(blank[0], "          UTC  SPD/ALT  ", sizeof blank[0]);
    SendTextBlock(blank, kMcduWhite);
    ShowPageData();
    CheckOriginDestination();
    TakeScratchpad(scratchpad);
    int next = currentPageId;
    if (m_keyArmed)
        next = HandleKey(currentPageId, key);
    m_keyArmed = key == 0;
    return next;
}

void CFlightPlanPage::ComputeLineSlots(int key)
{
    if (key == 15)
        m_efobMode = false;
    else if (key == 16)
        m_efobMode = true;
    m_wayPointCount = m_routeManager->WayPointCount();
    const int n = m_wayPointCount;
    const int previous = GetCurrentPageId();
    const int revisionPages[] = {m_pageIds[kLatRevFrom],
                                 m_pageIds[kLatRevWaypoint],
                                 m_pageIds[kLatRevDestination],
                                 m_pageIds[kVertRev],
                                 kAirportPage,
                                 kHoldPage,
                                 kSecHoldPage};
    if (previous != m_pageIds[kFlightPlan])
        for (int id : revisionPages)
            if (previous == id) {
                SetScrollPosition(m_firstLine);
                break;
            }
    const bool shortPlan = n <= kShortPlan;
    if (!m_duplicateMode) {
        const int scrollKey = m_keyArmed ? key : 0;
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
        SetScrollPosition(m_firstLine);
    }
    m_previousDuplicateMode = m_duplicateMode;
    for (int i = 0; i < 5; ++i) {
        int slot = m_firstLine + i;
        if (!shortPlan && slot >= n)
            slot -= n;
        m_lineSlots[i] = slot < n ? slot : -1;
    }
    m_lineSlots[5] = -1;
    if (!shortPlan)
        m_fmcSharedData->ScreenFlag[GetSide()] = true;
    if (!IsSec()) {
        m_secInsertCounter = 0;
    } else if (++m_secInsertCounter >= kSecInsertTicks) {
        m_secInsertCounter = 0;
        if (m_routeManager->HasTemporaryWaypoints())
            m_routeManager->InsertTemporaryFlightPlan();
    }
}

void CFlightPlanPage::ShowTitle()
{
    const char* text = "FROM                 ";
    uint8_t colour = kMcduWhite;
    if (m_routeManager->HasTemporaryWaypoints()) {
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
    if (m_routeManager->HasTemporaryWaypoints()) {
        if (!IsSec())
            ShowEraseInsertPrompt();
    } else {
        ShowDestinationLine();
    }
}

int CFlightPlanPage::HandleKey(int currentPageId, int key)
{
    if (key < 1 || key > 12)
        return currentPageId;
    const bool left = key <= 6;
    const int lineKey = left ? key : key - 6;
    const int line = lineKey == 6 ? 0 : lineKey - 1;
    const int slot = m_lineSlots[line];
    waypoint w{};
    if (slot < 0 || !m_routeManager->GetWayPointData(slot, w))
        return currentPageId;
    const int databaseIndex = m_routeManager->GetWayPointDataBaseIndex(slot);
    const bool hasEntry = m_scratchpadEntry.HasEntry && m_scratchpadEntry.Text[0] != '\0';
    const bool clr = hasEntry && IsScratchpadClr();

    if (lineKey == 6) {
        if (left) {
            if (m_routeManager->HasTemporaryWaypoints())
                m_routeManager->EraseTemporaryFlightPlan();
            m_fmcSharedData->Alternate.Enabled = false;
            if (m_fmcSharedData->DestinationAirportIndex > 0)
                return m_pageIds[kLatRevDestination];
        } else if (m_routeManager->HasTemporaryWaypoints()) {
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
        return currentPageId;
    }

    if (left) {
        if (w.Type == ALTN_ORIGIN_WAYPOINT)
            return currentPageId;
        if (hasEntry && !clr) {
            if (line >= 1)
                InsertEntryAtLine(line);
            return currentPageId;
        }
        m_selectedSlot = slot;
        if (w.Type == END_OF_ROUTE_WAYPOINT || w.Type == END_OF_ALTN_RTE_WPT) {
            if (clr)
                ClearScratchpad();
        } else if (clr) {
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

    if (!OneOf(w.Type, {0, 1, 2, 6, 15, 19, 33, 34, 42, 43, 44}))
        return currentPageId;
    if (clr) {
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
    if (databaseIndex == -1 || OneOf(w.Type, {1, 19, 4, 5, 7, 8, 10, 15, 33, 45}))
        return currentPageId;
    m_fmcSharedData->VertRevWaypoint = slot;
    return m_pageIds[kVertRev];
}

int CFlightPlanPage::SelectRevisionPage(int currentPageId, const waypoint& w)
{
    int next = currentPageId;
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
    if (w.Slot == 0 && m_lineSlots[0] >= 0 && !OneOf(w.Type, {1, 19}) &&
        w.UniqueId == m_routeManager->GetUniqueIdAtSlot(0))
        next = m_pageIds[kLatRevPpos];
    if (w.Pof == 1 && !OneOf(w.Type, {5, 10}))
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
    switch (m_entryType) {
    case kWptEntryLatLong: {
        double latitude = 0.0, longitude = 0.0;
        if (!GetLatLongPair(latitude, longitude, text))
            return;
        ComputedPointRecord point{};
        FormatText(point.Name, sizeof point.Name, "LL%02d", NextPilotWaypointNumber(0));
        point.Latitude = latitude;
        point.Longitude = longitude;
        if (m_routeManager->InsertComputedWayPoint(m_selectedSlot, point) >= 0)
            ClearScratchpad();
        return;
    }
    case kWptEntryPbd:
        if (!GetPbd(m_position, text))
            return;
        CopyName10(m_ident, m_position.Place);
        break;
    case kWptEntryPbdPbd: ShowScratchpadMessage("FCN NOT AVAILABLE", 3); return;
    case kWptEntryPd:
        if (GetPd(m_position, text) && MakePdName(m_selectedSlot, m_position, false) >= 0)
            ClearScratchpad();
        return;
    case kWptEntryInvalid: return;
    default: CopyName10(m_ident, text); break;
    }
    if (!m_wayPointManager)
        return;
    m_wayPointManager->FindByIdent(m_ident, m_lookUp, CChooseNavAidPage::kCandidates);
    if (m_lookUp[0] == -1) {
        if (m_entryType == kWptEntryPbd && MakePlacePbdWaypoint(m_entryType, m_selectedSlot, m_ident, m_position)) {
            ClearScratchpad();
            return;
        }
        ShowNotInDataBase(m_ident);
        return;
    }
    if (m_lookUp[1] != -1) {
        m_duplicateMode = true;
        m_duplicateChoice = -1;
        return;
    }
    InsertChosen(m_lookUp[0]);
}

void CFlightPlanPage::InsertChosen(int databaseIndex)
{
    if (m_entryType == kWptEntryPbd)
        MakePbdName(m_selectedSlot, m_ident, m_position, false);
    else
        m_routeManager->InsertWayPoint(m_selectedSlot, databaseIndex);
    ClearScratchpad();
}

void CFlightPlanPage::ApplyDuplicateChoice()
{
    if (m_duplicateChoice == -1)
        return;
    if (m_duplicateChoice != CChooseNavAidPage::kReturn)
        InsertChosen(m_duplicateChoice);
    m_duplicateMode = false;
    m_duplicateChoice = -1;
}
