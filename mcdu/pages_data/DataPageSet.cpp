#include "mcdu/pages_data/DataPageSet.h"

#include "flightplan/RouteManager.h"

bool CDataPageSet::Initialise(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route)
{
    CMcduBasePage* pages[] = {&m_top,        &m_menu,    &m_data,  &m_data2,
                              &m_status,     &m_nearest, &m_route, &m_positionMonitor,
                              &m_irsMonitor, &m_irs,     &m_gps};
    for (CMcduBasePage* page : pages) {
        if (!page->Initialise(sim, side, shared)) {
            SetErrorText(*page);
            return false;
        }
    }
    m_top.SetRouteManager(route);
    m_status.SetRouteManager(route);
    m_irsMonitor.SetSelectedIrs(&m_selectedIrs);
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
    CMcduBasePage* pages[] = {&m_top,        &m_menu,    &m_data,  &m_data2,
                              &m_status,     &m_nearest, &m_route, &m_positionMonitor,
                              &m_irsMonitor, &m_irs,     &m_gps};
    for (CMcduBasePage* page : pages)
        page->ReportVersions();
}
