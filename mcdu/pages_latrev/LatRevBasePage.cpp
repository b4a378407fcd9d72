/*
 * Holds what the lateral revision pages share: the binding to a route, drawing helpers, and the
 * handling of the revised waypoint. BindPlan must succeed before a page uses its route pointers.
 * The drawing helpers turn text into items for the base page to send.
 */
#include "mcdu/pages_latrev/LatRevBasePage.h"

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"

CLatRevBasePage::CLatRevBasePage(const char* cppIdent, const char* hIdent) : CMcduBasePage(cppIdent, hIdent) {}

CLatRevBasePage::~CLatRevBasePage() = default;

bool CLatRevBasePage::BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                               CPerformanceManager* performance, bool sec)
{
    if (!route) {
        ReportError("CLatRevBasePage::BindPlan", "Route Manager ptr is NULL");
        return false;
    }
    // The pointers are stored only after Initialise succeeds, so a failed call leaves the earlier
    // ones as they were.
    if (!Initialise(sim, side, shared))
        return false;
    m_routeManager = route;
    // These managers are reached through the route, so it must outlive the page's use of them.
    m_wayPointManager = &route->GetWayPointManager();
    m_airportManager = &route->GetAirportManager();
    m_performanceManager = performance;
    m_isSec = sec;
    return true;
}

void CLatRevBasePage::Text(const char* text, uint8_t colour, bool large, int row, int column, bool label)
{
    SendText(Item(text, colour, large, row, column, label));
}

void CLatRevBasePage::Template(const char* const lines[12])
{
    // Every line is written whole, so nothing of the page shown before stays.
    char block[12][25];
    // Padding to 24 characters blanks the rest of a line, and a null entry becomes 24 spaces.
    for (int i = 0; i < 12; ++i)
        FormatText(block[i], sizeof block[i], "%-24s", lines[i] ? lines[i] : "");
    SendTextBlock(block, kMcduWhite);
}

void CLatRevBasePage::ShowTitleName(const char* title, const char* name, uint8_t colour)
{
    SendTitle(Item(title, kMcduWhite, true, 0, 0));
    char text[7];
    CopyText(text, name, sizeof text);
    if (text[0] != '\0')
        SendTitleText(Item(text, colour, true, 0, 18));
}

void CLatRevBasePage::ShowPositionLabel(double latitude, double longitude, bool degreeSign)
{
    char lat[21];
    char lon[21];
    if (degreeSign) {
        FormatLatLongDegreeSign(lat, sizeof lat, latitude, 0);
        FormatLatLongDegreeSign(lon, sizeof lon, longitude, 1);
    } else {
        FormatLatLong(lat, latitude, 0);
        FormatLatLong(lon, longitude, 1);
    }
    char text[25];
    FormatText(text, sizeof text, "%s %s", lat, lon);
    Text(text, kMcduGreen, false, 0, 4, true);
}

McduPageId CLatRevBasePage::NewDestination(int revisedSlot, McduPageId currentPageId)
{
    // No entry, or one that is refused, keeps the crew on the current page.
    if (!m_scratchpadEntry.HasEntry || !NewDestinationEntry(revisedSlot, m_scratchpadEntry.Text))
        return currentPageId;
    if (IsSec())
        InsertNewDestinationIfAllowed();
    return PageFor(McduPageId::kFlightPlan, McduPageId::kSecFlightPlan);
}

// Keeps the revision on the same waypoint when the route shifts. Entry records the unique id;
// later passes write its present slot back to the shared data, say 4 instead of 5 after an earlier
// waypoint is removed. If the waypoint is gone, the slot stays as it was.
int CLatRevBasePage::FollowRevisedWaypoint(McduPageId currentPageId)
{
    int& slot = m_fmcSharedData->LatRevWaypoint;
    if (GetCurrentPageId() != currentPageId)
        m_revisedId = m_routeManager->GetUniqueIdAtSlot(slot);
    else if (m_revisedId >= 0 && m_routeManager->AcquireWayPoint(m_revisedId))
        slot = m_routeManager->GetWayPointSlot(m_revisedId);
    return slot;
}
