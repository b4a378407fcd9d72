#include "mcdu/pages_data/DataPageSet.h"

#include "flightplan/RouteManager.h"

std::array<CMcduBasePage*, CDataPageSet::kPages> CDataPageSet::Pages()
{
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
    for (CMcduBasePage* page : Pages()) {
        if (!page->Initialise(sim, side, shared)) {
            SetErrorText(*page);
            return false;
        }
    }
    m_top.SetRouteManager(route);
    m_status.SetRouteManager(route);
    m_irsMonitor.SetSelectedIrs(&m_selectedIrs);
    m_cmsMass.SetPerformanceManager(performance);
    m_routeInfo.SetRouteManager(route);
    m_cmsWaypoint.SetRouteManager(route);
    m_wayPointData.SetWayPointManager(route ? &route->GetWayPointManager() : nullptr);
    m_navAidData.SetWayPointManager(route ? &route->GetWayPointManager() : nullptr);
    m_irs.SetSelectedIrs(&m_selectedIrs);
    m_nearest.SetAirportManager(route ? &route->GetAirportManager() : nullptr);
    return true;
}

bool CDataPageSet::HasPage(McduPageId id)
{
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
    // TRANSITIONAL: the pages not yet on McduKey and McduPageId.
    auto run = [&](auto& page) {
        return FromUnderlying<McduPageId>(page.Update(ToUnderlying(key), scratchpad, ToUnderlying(id)));
    };
    // The STATUS page starts again on its first sub-page at every entry.
    if (id == McduPageId::kStatus && CMcduBasePage::GetCurrentPageId() != ToUnderlying(id))
        m_status.ReInitialise();
    switch (id) {
    case McduPageId::kAcStatus: return run(m_top);
    case McduPageId::kMcduMenu: return run(m_menu);
    case McduPageId::kDataIndex: return run(m_data);
    case McduPageId::kDataIndex2: return run(m_data2);
    case McduPageId::kStatus: return run(m_status);
    case McduPageId::kNearestAirports: return run(m_nearest);
    case McduPageId::kRouteData: return run(m_route);
    case McduPageId::kIrsMonitor: return run(m_irsMonitor);
    case McduPageId::kIrsPosition: return run(m_irs);
    case McduPageId::kPositionMonitor: return run(m_positionMonitor);
    case McduPageId::kGpsMonitor: return run(m_gps);
    case McduPageId::kAtsuDataLink: return run(m_atsu);
    case McduPageId::kCmsMenu: return run(m_cms);
    case McduPageId::kCommMenu: return run(m_comm);
    case McduPageId::kCmsFlightData: return run(m_cmsFlight);
    case McduPageId::kCmsRouteInfo: return run(m_routeInfo);
    case McduPageId::kCmsWaypoint: return run(m_cmsWaypoint);
    case McduPageId::kCmsMassData: return run(m_cmsMass);
    case McduPageId::kAcars: return run(m_acars);
    case McduPageId::kWaypointData: return run(m_wayPointData);
    case McduPageId::kNavaidData: return run(m_navAidData);
    case McduPageId::kRunwayData: return run(m_runwayData);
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
