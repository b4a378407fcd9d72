/*
 * Offers the stored company routes between two airports one at a time and hands the chosen one to
 * the shared FMC data. Opening the page copies the pair of idents, searches the route folder and
 * resets the selection; every later Update redraws from those results and only then looks at the
 * key. CAltnRteSelPage reuses the same drawing and key handling, and overrides where the idents
 * come from, what the title says and where the chosen route is written. The search has to come
 * before the summary is read, because the summary is asked for by its index among the routes
 * found.
 */
#include "mcdu/pages_fplan/RouteSelectionPage.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

CRouteSelectionPage::CRouteSelectionPage()
    : CMcduBasePage("%Z% CRouteSelectionPage Zelk_P_0010_93 RouteSelectionPage.cpp $Revision: 1.0 $",
                    "%Z% CRouteSelectionPage Zelk_P_0010_93 RouteSelectionPage.h $Revision: 1.0 $")
{}

CRouteSelectionPage::CRouteSelectionPage(const char* sourceIdent, const char* headerIdent)
    : CMcduBasePage(sourceIdent, headerIdent)
{}

CRouteSelectionPage::~CRouteSelectionPage() = default;

bool CRouteSelectionPage::InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec)
{
    // The route manager and the plan choice are stored only once the base class has accepted the
    // binding, so a failed call leaves the earlier ones in place.
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    m_isSec = sec;
    return true;
}

McduPageId CRouteSelectionPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    ShowPage(scratchpad, IsSec() ? McduPageId::kSecRouteSelection : McduPageId::kRouteSelection);
    return AnswerKey(key, currentPageId, McduPageId::kBack);
}

void CRouteSelectionPage::ShowPage(const char* scratchpad, McduPageId ownId)
{
    // The folder is searched only on entry. A city pair changed while the page stays up is not
    // picked up until the page is opened again.
    if (GetCurrentPageId() != ownId)
        InitialisePageDisplay();
    ShowTitle();
    ShowBlankLine();
    ShowPageExtras();
    ShowPageData();
    TakeScratchpad(scratchpad);
}

// Runs after the drawing, so R6 inserts the route just shown and a moved selection appears on the
// next Update. InsertRoute is virtual: the same key fills CO RTE here and the alternate data in
// CAltnRteSelPage.
McduPageId CRouteSelectionPage::AnswerKey(McduKey key, McduPageId currentPageId, McduPageId back)
{
    McduPageId next = currentPageId;
    if (m_keyReady) {
        switch (key) {
        case McduKey::kL6: next = back; break;
        case McduKey::kR6:
            // With no route found (0) or a failed search (-1), INSERT does nothing and the page
            // stays up.
            if (m_routeCount > 0) {
                InsertRoute(m_routes[m_selectedRoute]);
                next = back;
            }
            break;
        case McduKey::kArrowLeft:
            if (m_selectedRoute > 0)
                --m_selectedRoute;
            m_summaryReload = true;
            break;
        case McduKey::kArrowRight:
            // The bound also holds without routes: a count of 0 or -1 gives -1 or -2, so the
            // selection stays at 0.
            if (m_selectedRoute < m_routeCount - 1)
                ++m_selectedRoute;
            m_summaryReload = true;
            break;
        default: break;
        }
    }
    // Any key, even one without a function here, blocks the next one until a call arrives with
    // kNone. Without this a held slew key would run through the whole list.
    m_keyReady = key == McduKey::kNone;
    return next;
}

void CRouteSelectionPage::InsertRoute(const CompanyRouteEntry& route)
{
    FmcTextEntry& coRte = m_fmcSharedData->CoRte;
    CopyText(coRte.Text, route.routeName, 12);
    coRte.Entered = true;
    coRte.Flag = true;
}

void CRouteSelectionPage::InitialisePageDisplay()
{
    const char* fromTo = m_fmcSharedData->FromTo.Text;
    CopyText(m_searchOrigin, fromTo, sizeof m_searchOrigin);
    // An origin shorter than four characters brings the slash into the short buffer, so the copy
    // is cut there: LFPG/EDDF searches from LFPG to EDDF. Without a slash the destination is left
    // empty.
    if (char* slash = std::strchr(m_searchOrigin, '/'))
        *slash = '\0';
    const char* slash = std::strchr(fromTo, '/');
    CopyText(m_searchDestination, slash ? slash + 1 : "", sizeof m_searchDestination);
    SearchRoutes();
    // The selection starts again at the first route: show its summary.
    m_summaryReload = true;
}

void CRouteSelectionPage::SearchRoutes()
{
    m_selectedRoute = 0;
    const std::string folder = m_simBlock ? m_simBlock->GetText(CompanyRoutesFolder) : std::string();
    m_lister.SetDirectory(folder.c_str());
    LogPageLine(("Looking for Company Route in : " + folder).c_str());
    const int found = m_lister.SearchByOriginDestination(m_searchOrigin, m_searchDestination, kMaxRoutes, m_routes);
    // -1 is kept apart from 0 so that a failed search can report its error, while an empty result
    // is just no routes. The upper limit keeps the selection inside m_routes.
    m_routeCount = found < 0 ? -1 : (found < kMaxRoutes ? found : kMaxRoutes);
    char line[120];
    std::snprintf(line, sizeof line, "CRouteSelectionPage::InitialisePageDisplay for -> %s and %s ", m_searchOrigin,
                  m_searchDestination);
    LogPageLine(line);
    if (m_routeCount == -1) {
        LogPageLine(m_lister.GetErrorText());
        SetHelpMessage(m_lister.GetErrorText());
    }
}

void CRouteSelectionPage::ShowTitle()
{
    const FmcTextEntry& fromTo = m_fmcSharedData->FromTo;
    if (!fromTo.Entered)
        return;
    char pair[11];
    CopyText(pair, fromTo.Text, sizeof pair);
    char text[64];
    // The selection counts from zero and the title from one: the second of three routes reads 2/3.
    // Without routes only the pair is shown.
    if (m_routeCount >= 1)
        std::snprintf(text, sizeof text, "      %s    %d/%d", pair, m_selectedRoute + 1, m_routeCount);
    else
        std::snprintf(text, sizeof text, "      %s", pair);
    McduTextItem item = Item("", kMcduWhite, true, 0, 0);
    CopyText(item.Text, text, 24);
    SendTitleFrom(0, item);
}

void CRouteSelectionPage::ShowBlankLine()
{
    char lines[12][25];
    // Each line is a full 24 blanks, so that it wipes what was there before. This must come before
    // ShowPageData, whose text goes on top.
    for (auto& line : lines)
        CopyText(line, "                        ", sizeof line);
    CopyText(lines[11], "<RETURN                 ", sizeof lines[11]);
    SendTextBlock(lines, kMcduWhite);
}

void CRouteSelectionPage::ShowPageData()
{
    // A failed search and an empty one both end at NONE; only the failure has also set a help
    // message.
    if (m_routeCount >= 1) {
        ShowReturnInsertPrompt();
        ShowSelection();
        LoadSummaryIfChanged();
    } else {
        ShowNone();
    }
}

void CRouteSelectionPage::ShowNone()
{
    SendText(Item("NONE", kMcduWhite, true, 0, 0));
}

void CRouteSelectionPage::ShowSelection()
{
    McduTextItem item = Item("", kMcduGreen, true, 0, 0);
    CopyText(item.Text, m_routes[m_selectedRoute].routeName, sizeof m_routes[m_selectedRoute].routeName);
    SendText(item);
}

void CRouteSelectionPage::LoadSummaryIfChanged()
{
    // CityPairChanged stands first because it also saves the idents. Behind the reload flag it
    // would be skipped by the short circuit, and the same pair would count as changed on the next
    // pass.
    if (CityPairChanged() || m_summaryReload) {
        m_summary = m_lister.ReadSummary(m_selectedRoute);
        // Cleared before the null test, so a route without a summary does not keep the lines of
        // the route shown before it.
        ClearRouteSummary();
        if (m_summary)
            ParseRouteSummary(m_summary);
        m_summaryReload = false;
    }
    ShowRouteSummaryLines(1, 5, 0);
}

bool CRouteSelectionPage::CityPairChanged()
{
    const bool changed = !CompareIgnoringSpaces(m_searchOrigin, m_savedOrigin) ||
                         !CompareIgnoringSpaces(m_searchDestination, m_savedDestination);
    // Saved on every call, so a change is reported once only.
    CopyText(m_savedOrigin, m_searchOrigin, sizeof m_savedOrigin);
    CopyText(m_savedDestination, m_searchDestination, sizeof m_savedDestination);
    return changed;
}

// ---------------------------------------------------------------------------
// Alternate route

CAltnRteSelPage::CAltnRteSelPage()
    : CRouteSelectionPage("%Z% CAltnRteSelPage Zelk_P_0010_93 RouteSelectionPage.cpp $Revision: 1.0 $",
                          "%Z% CAltnRteSelPage Zelk_P_0010_93 RouteSelectionPage.h $Revision: 1.0 $")
{}

CAltnRteSelPage::~CAltnRteSelPage() = default;

McduPageId CAltnRteSelPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData)
        return currentPageId;
    ShowPage(scratchpad, McduPageId::kAltnRouteSelection);
    // Dropped on every pass before the key is read, so the flag is set on leaving only when INSERT
    // was pressed in this same call. RETURN leaves it false.
    m_fmcSharedData->Alternate.RouteChosen = false;
    return AnswerKey(key, currentPageId, McduPageId::kAlternates);
}

void CAltnRteSelPage::InsertRoute(const CompanyRouteEntry& route)
{
    FmcAlternateData& alternate = m_fmcSharedData->Alternate;
    CopyText(alternate.RouteName, route.routeName, sizeof alternate.RouteName);
    alternate.RouteChosen = true;
}

void CAltnRteSelPage::InitialisePageDisplay()
{
    const FmcAlternateData& alternate = m_fmcSharedData->Alternate;
    // The destination of the flight is the origin of this search: for LFPG/EDDF with alternate
    // EDDK it looks for routes from EDDF to EDDK.
    CopyText(m_searchOrigin, alternate.DestinationIdent, sizeof m_searchOrigin);
    CopyText(m_searchDestination, alternate.Selected.Ident, sizeof m_searchDestination);
    SearchRoutes();
    m_summaryReload = true;
}

void CAltnRteSelPage::ShowTitle()
{
    // The idents come from the alternate data, but the title still waits for a city pair to be
    // entered.
    if (!m_fmcSharedData->FromTo.Entered)
        return;
    char text[64];
    std::snprintf(text, sizeof text, "   %s / %s ", m_searchOrigin, m_searchDestination);
    McduTextItem item = Item("", kMcduWhite, true, 0, 0);
    CopyText(item.Text, text, 24);
    SendTitleFrom(0, item);
}
