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

bool CDataPageSet::HasPage(int id)
{
    switch (id) {
    case 0:
    case 12:
    case 14:
    case 16:
    case 29:
    case 30:
    case 31:
    case 32:
    case 40:
    case 65:
    case 9:
    case 15:
    case 38:
    case 39:
    case 10:
    case 13:
    case 48:
    case 49:
    case 52:
    case 71:
    case 72:
    case 75: return true;
    default: return false;
    }
}

int CDataPageSet::Update(int id, int key, const char* scratchpad)
{
    // The STATUS page starts again on its first sub-page at every entry.
    if (id == 75 && CMcduBasePage::GetCurrentPageId() != id)
        m_status.ReInitialise();
    switch (id) {
    case 0: return m_top.Update(key, scratchpad, id);
    case 12: return m_menu.Update(key, scratchpad, id);
    case 14: return m_data.Update(key, scratchpad, id);
    case 29: return m_data2.Update(key, scratchpad, id);
    case 75: return m_status.Update(key, scratchpad, id);
    case 16: return m_nearest.Update(key, scratchpad, id);
    case 40: return m_route.Update(key, scratchpad, id);
    case 30: return m_irsMonitor.Update(key, scratchpad, id);
    case 31: return m_irs.Update(key, scratchpad, id);
    case 32: return m_positionMonitor.Update(key, scratchpad, id);
    case 65: return m_gps.Update(key, scratchpad, id);
    case 9: return m_atsu.Update(key, scratchpad, id);
    case 10: return m_cms.Update(key, scratchpad, id);
    case 13: return m_comm.Update(key, scratchpad, id);
    case 48: return m_cmsFlight.Update(key, scratchpad, id);
    case 49: return m_routeInfo.Update(key, scratchpad, id);
    case 52: return m_cmsWaypoint.Update(key, scratchpad, id);
    case 71: return m_cmsMass.Update(key, scratchpad, id);
    case 72: return m_acars.Update(key, scratchpad, id);
    case 15: return m_wayPointData.Update(key, scratchpad, id);
    case 38: return m_navAidData.Update(key, scratchpad, id);
    case 39: return m_runwayData.Update(key, scratchpad, id);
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
