/*
 * Finds company routes and shows a summary of the one loaded. Typed text goes into the shared
 * CoRte and FromTo entries; L1 loads a route by its id, and R1 searches by origin and destination
 * and fills a list that the arrow keys step through. Loading merely marks the summary as pending:
 * the next draw reads it and writes the route's own origin and destination into FromTo. Entering
 * the page from another one clears all of this.
 */
#include "mcdu/pages_data/RouteDataPage.h"

#include <cstdio>
#include <cstring>

#include "foundation/SimBlock.h"
#include "foundation/SimFields.h"
#include "foundation/TextFunctions.h"

namespace {

constexpr McduKey kLoadKey = McduKey::kL1;
constexpr McduKey kSearchKey = McduKey::kR1;
constexpr int kRouteIdSize = 12;

constexpr char kBlank[] = "                        ";

} // namespace

CRouteDataPage::CRouteDataPage()
    : CMcduBasePage("%Z% CRouteDataPage Zelk_P_0010_65 RouteDataPage.cpp $Revision: 1.0 $",
                    "%Z% CRouteDataPage Zelk_P_0010_65 RouteDataPage.h $Revision: 1.0 $")
{
    SetEntryType(kLoadKey, kEntryText);
    SetEntryType(kSearchKey, kEntryText);
}

CRouteDataPage::~CRouteDataPage() = default;

void CRouteDataPage::SetUpPage()
{
    // HandleKeyEntry is given these destinations, so a typed route id or pair lands in the shared
    // entries that loading and searching read afterwards.
    SetDestination(kLoadKey, &m_fmcSharedData->CoRte);
    SetDestination(kSearchKey, &m_fmcSharedData->FromTo);
    for (McduPageId& target : Targets())
        target = kNoTarget;
    Reset();
    m_isSetUp = true;
}

void CRouteDataPage::Reset()
{
    m_routeCount = 0;
    m_shownIndex = 0;
    m_summaryPending = false;
    m_reported = false;
    ClearRouteSummary();
    m_origin[0] = m_destination[0] = '\0';
    // Clearing Entered is enough to make both fields count as empty; their old text stays in the
    // buffers. m_fmcSharedData must be set by now, which Update tests before it gets here.
    m_fmcSharedData->CoRte.Entered = false;
    m_fmcSharedData->FromTo.Entered = false;
}

int CRouteDataPage::ListedEntries() const
{
    // Should the lister report more matches than kListSize, the cap keeps m_shownIndex within the
    // listed routes.
    return m_routeCount < kListSize ? m_routeCount : kListSize;
}

bool CRouteDataPage::SetListerFolder()
{
    char folder[kFolderSize + 1];
    const size_t length = m_simBlock->GetText(CompanyRoutesFolder, folder, sizeof folder);
    // A length equal to kFolderSize is refused like a longer one, so the lister keeps its previous
    // folder and the load or search is given up.
    if (length >= kFolderSize) {
        ReportError("CRouteDataPage::SetListerFolder", "Company route folder name too long", static_cast<int>(length));
        return false;
    }
    m_lister.SetDirectory(folder);
    return true;
}

// Loading and searching read the same configured folder, so a listed route
// always loads.
void CRouteDataPage::LoadRouteById(bool typed)
{
    McduTextEntry& coRte = m_fmcSharedData->CoRte;
    // A typed id is loaded as typed; without one, the listed route shown.
    if (!typed && ListedEntries() > 0) {
        CopyText(coRte.Text, m_routes[m_shownIndex].routeName, kRouteIdSize);
        coRte.Entered = true;
    }
    // With neither a typed id nor a list there is nothing to load, and an unusable folder name
    // stops the load too.
    if (!coRte.Entered || !SetListerFolder())
        return;
    const char* title = m_lister.FindRouteById(coRte.Text);
    if (!title || title[0] == '\0') {
        SetSideBusy(m_side, 0);
        char text[25];
        FormatText(text, sizeof text, "%s NOT FOUND", coRte.Text);
        ShowScratchpadText(text);
        // Nothing loaded: the field returns to its boxes.
        coRte.Entered = false;
        return;
    }
    // Only a mark: ShowSummary reads the data at the next draw. Update draws before it handles
    // keys, so no new search can replace the lister's route in between.
    m_summaryPending = true;
}

void CRouteDataPage::SearchRoutes()
{
    m_shownIndex = 0;
    const McduTextEntry& fromTo = m_fmcSharedData->FromTo;
    if (!fromTo.Entered || !SetListerFolder())
        return;
    // Each has room for four characters and a terminator: "EDDF/EGLL" gives "EDDF" and "EGLL".
    // Without a slash the destination stays empty.
    char origin[5]{};
    char destination[5]{};
    CopyText(origin, fromTo.Text, sizeof origin);
    if (const char* slash = std::strchr(fromTo.Text, '/'))
        CopyText(destination, slash + 1, sizeof destination);
    const int count = m_lister.SearchByOriginDestination(origin, destination, kListSize, m_routes);
    // A negative result counts as no routes, which keeps the list bounds and the title count
    // sound.
    m_routeCount = count > 0 ? count : 0;
}

void CRouteDataPage::ShowSummary()
{
    // The lister is read once per load; the parsed lines and names are kept and drawn again at
    // later updates.
    if (m_summaryPending) {
        // The lister holds the one route of the id just found.
        ParseRouteSummary(m_lister.ReadSummary(0));
        CopyText(m_origin, m_lister.GetSummaryOrigin(), sizeof m_origin);
        CopyText(m_destination, m_lister.GetSummaryDestination(), sizeof m_destination);
        m_summaryPending = false;
    }
    ShowRouteSummaryLines(1, 5, 0);
    if (m_origin[0] == '\0')
        return;
    McduTextEntry& fromTo = m_fmcSharedData->FromTo;
    // The route's own pair replaces whatever was typed in FROM/TO, so the field agrees with the
    // loaded route.
    std::snprintf(fromTo.Text, sizeof fromTo.Text, "%s/%s", m_origin, m_destination);
    fromTo.Entered = true;
}

void CRouteDataPage::ShowPageData()
{
    FmcSharedData& data = *m_fmcSharedData;
    McduTextItem item = Item("", kMcduGreen, true, 0, 0);
    // This field is drawn while there is neither a pair nor a list; once routes are listed, the id
    // of the one shown takes its place further down.
    if (!data.FromTo.Entered && ListedEntries() == 0)
        GetEntryText(data.CoRte, item, "@@@@@@@@@@@");
    // Comes before the FROM/TO field is drawn, because ShowSummary can fill that entry.
    if (data.CoRte.Entered)
        ShowSummary();
    item = Item("", kMcduGreen, true, 0, 15);
    GetEntryText(data.FromTo, item, "@@@@/@@@@");
    if (!data.FromTo.Entered)
        return;
    if (ListedEntries() > 0) {
        char id[23];
        CopyText(id, m_routes[m_shownIndex].routeName, sizeof id);
        // The id is cyan while the route is merely listed and green once a route is entered in
        // CoRte.
        const bool loaded = data.CoRte.Entered;
        SendText(Item(id, loaded ? kMcduGreen : kMcduCyan, loaded, 0, 0));
    } else if (!m_reported) {
        ShowScratchpadText("NOT IN DATA BASE");
        m_reported = true;
    }
}

McduPageId CRouteDataPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_simBlock || !m_fmcSharedData)
        return currentPageId;
    if (!m_isSetUp)
        SetUpPage();
    // Has to precede the title and the drawing, which use the counts and entries it clears.
    if (GetCurrentPageId() != McduPageId::kRouteData)
        Reset();
    char title[23];
    // With three routes found and the first one shown, the title ends in "1/3".
    if (m_routeCount < 1)
        CopyText(title, "      ROUTE         ", sizeof title);
    else
        FormatText(title, sizeof title, "      ROUTE    %d/%d", m_shownIndex + 1, m_routeCount);
    SendTitleFrom(0, Item(title, kMcduWhite, true, 0, 0));
    // All twelve lines are blanked before drawing, so a shorter summary leaves no old text behind.
    for (int row = 0; row < 6; ++row) {
        SendBlockLine(row, 1, kBlank, kMcduWhite);
        SendBlockLine(row, 0, kBlank, kMcduWhite);
    }
    SendText(Item("CO RTE", kMcduWhite, false, 0, 1, true));
    SendText(Item("FROM/TO", kMcduWhite, false, 0, 15, true));
    SendText(Item("/", kMcduWhite, true, 0, 19));
    ShowPageData();
    TakeScratchpad(scratchpad);
    if (m_keyArmed) {
        // Read before HandleKeyEntry, so it tells whether text was waiting when the key was
        // pressed. LoadRouteById uses it to choose between the typed id and the listed route.
        const bool typed = m_scratchpadEntry.HasEntry;
        // Must run before the load and search below, which read the text it stores. Its result is
        // not used, as this page returns currentPageId in every case.
        HandleKeyEntry(key, Destinations(), Targets(), currentPageId);
        // The arrows step through the listed routes, within the list.
        const int listed = ListedEntries();
        if (listed > 0 && (key == McduKey::kArrowLeft || key == McduKey::kArrowRight)) {
            // Wraps at both ends: with three routes, left from 0 gives -1 and then 2, and right
            // from 2 gives 3 and then 0.
            m_shownIndex += key == McduKey::kArrowLeft ? -1 : 1;
            if (m_shownIndex < 0)
                m_shownIndex = listed - 1;
            if (m_shownIndex > listed - 1)
                m_shownIndex = 0;
        }
        if (key == kLoadKey) {
            m_reported = false;
            LoadRouteById(typed);
        } else if (key == kSearchKey) {
            // Lets ShowPageData report an empty search again; otherwise the message, once shown,
            // would not be repeated.
            m_reported = false;
            SearchRoutes();
        }
    }
    m_keyArmed = key == McduKey::kNone;
    return currentPageId;
}
