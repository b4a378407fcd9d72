/*
 * Owns the pages of the data group and turns a page id into a call on the matching page.
 * Initialise must come first: it initialises the pages, then hands some of them the route,
 * performance, waypoint and airport managers and one shared IRS selection. After that a caller can
 * ask HasPage whether an id belongs here and pass key and scratchpad to Update, whose result is
 * the id of the page to show next.
 */
#include "mcdu/pages_data/DataPageSet.h"

#include "flightplan/RouteManager.h"

std::array<CMcduBasePage*, CDataPageSet::kPages> CDataPageSet::Pages()
{
    // kPages fixes the array's size, so a page added here needs it raised too. Were it larger than
    // this list, the remaining elements would be null pointers, which the loops below dereference.
    return {&m_top,        &m_menu,         &m_data,       &m_data2,
            &m_status,     &m_nearest,      &m_route,      &m_positionMonitor,
            &m_irsMonitor, &m_irs,          &m_gps,        &m_atsu,
            &m_cms,        &m_comm,         &m_cmsFlight,  &m_cmsMass,
            &m_acars,      &m_wayPointData, &m_navAidData, &m_runwayData,
            &m_routeInfo,  &m_cmsWaypoint};
}

bool CDataPageSet::Initialise(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                              CPerformanceManager* performance)
{
    // The first page that fails ends the call after being passed to SetErrorText, so none of the
    // links below are made.
    for (CMcduBasePage* page : Pages()) {
        if (!page->Initialise(sim, side, shared)) {
            SetErrorText(*page);
            return false;
        }
    }
    m_top.SetRouteManager(route);
    m_status.SetRouteManager(route);
    // The IRS monitor writes the choice; the IRS page reads and advances it through the same
    // pointer. It points into this object, which therefore has to stay at its address after
    // Initialise.
    m_irsMonitor.SetSelectedIrs(&m_selectedIrs);
    m_cmsMass.SetPerformanceManager(performance);
    m_routeInfo.SetRouteManager(route);
    m_cmsWaypoint.SetRouteManager(route);
    // A null route is accepted: the managers reached through it are then handed on as null instead
    // of being fetched through a null pointer.
    m_wayPointData.SetWayPointManager(route ? &route->GetWayPointManager() : nullptr);
    m_navAidData.SetWayPointManager(route ? &route->GetWayPointManager() : nullptr);
    m_irs.SetSelectedIrs(&m_selectedIrs);
    m_nearest.SetAirportManager(route ? &route->GetAirportManager() : nullptr);
    return true;
}

bool CDataPageSet::HasPage(McduPageId id)
{
    // These labels must match the cases of Update. An id listed here but missing there would fall
    // to the default and draw no page.
    switch (id) {
    case McduPageId::kAcStatus:
    case McduPageId::kMcduMenu:
    case McduPageId::kDataIndex:
    case McduPageId::kNearestAirports:
    case McduPageId::kDataIndex2:
    case McduPageId::kIrsMonitor:
    case McduPageId::kIrsPosition:
    case McduPageId::kPositionMonitor:
    case McduPageId::kRouteData:
    case McduPageId::kGpsMonitor:
    case McduPageId::kAtsuDataLink:
    case McduPageId::kWaypointData:
    case McduPageId::kNavaidData:
    case McduPageId::kRunwayData:
    case McduPageId::kCmsMenu:
    case McduPageId::kCommMenu:
    case McduPageId::kCmsFlightData:
    case McduPageId::kCmsRouteInfo:
    case McduPageId::kCmsWaypoint:
    case McduPageId::kCmsMassData:
    case McduPageId::kAcars:
    case McduPageId::kStatus: return true;
    default: return false;
    }
}

McduPageId CDataPageSet::Update(McduPageId id, McduKey key, const char* scratchpad)
{
    // The STATUS page starts again on its first sub-page at every entry.
    if (id == McduPageId::kStatus && CMcduBasePage::GetCurrentPageId() != id)
        m_status.ReInitialise();
    // A page returns `id` to stay or another id to move on. An id outside the set comes back
    // unchanged, so nothing is drawn and no page change results.
    switch (id) {
    case McduPageId::kAcStatus: return m_top.Update(key, scratchpad, id);
    case McduPageId::kMcduMenu: return m_menu.Update(key, scratchpad, id);
    case McduPageId::kDataIndex: return m_data.Update(key, scratchpad, id);
    case McduPageId::kDataIndex2: return m_data2.Update(key, scratchpad, id);
    case McduPageId::kStatus: return m_status.Update(key, scratchpad, id);
    case McduPageId::kNearestAirports: return m_nearest.Update(key, scratchpad, id);
    case McduPageId::kRouteData: return m_route.Update(key, scratchpad, id);
    case McduPageId::kIrsMonitor: return m_irsMonitor.Update(key, scratchpad, id);
    case McduPageId::kIrsPosition: return m_irs.Update(key, scratchpad, id);
    case McduPageId::kPositionMonitor: return m_positionMonitor.Update(key, scratchpad, id);
    case McduPageId::kGpsMonitor: return m_gps.Update(key, scratchpad, id);
    case McduPageId::kAtsuDataLink: return m_atsu.Update(key, scratchpad, id);
    case McduPageId::kCmsMenu: return m_cms.Update(key, scratchpad, id);
    case McduPageId::kCommMenu: return m_comm.Update(key, scratchpad, id);
    case McduPageId::kCmsFlightData: return m_cmsFlight.Update(key, scratchpad, id);
    case McduPageId::kCmsRouteInfo: return m_routeInfo.Update(key, scratchpad, id);
    case McduPageId::kCmsWaypoint: return m_cmsWaypoint.Update(key, scratchpad, id);
    case McduPageId::kCmsMassData: return m_cmsMass.Update(key, scratchpad, id);
    case McduPageId::kAcars: return m_acars.Update(key, scratchpad, id);
    case McduPageId::kWaypointData: return m_wayPointData.Update(key, scratchpad, id);
    case McduPageId::kNavaidData: return m_navAidData.Update(key, scratchpad, id);
    case McduPageId::kRunwayData: return m_runwayData.Update(key, scratchpad, id);
    default: return id;
    }
}

void CDataPageSet::ReInitialise()
{
    // The others keep nothing to restart; the shared values are the
    // manager's to reset.
    m_status.ReInitialise();
}

void CDataPageSet::ReportVersions()
{
    for (CMcduBasePage* page : Pages())
        page->ReportVersions();
}
