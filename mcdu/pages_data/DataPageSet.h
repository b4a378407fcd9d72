// The data, status and menu pages of one MCDU side, dispatched by page id.
#pragma once

#include <array>

#include "fmgc_records/McduPageId.h"
#include "foundation/ErrorReport.h"
#include "mcdu/McduKeyCodes.h"
#include "mcdu/pages_data/CmsPages.h"
#include "mcdu/pages_data/DataIndexPages.h"
#include "mcdu/pages_data/McduMenuPage.h"
#include "mcdu/pages_data/MonitorPages.h"
#include "mcdu/pages_data/NearestAirportPage.h"
#include "mcdu/pages_data/RouteDataPage.h"
#include "mcdu/pages_data/StatusPage.h"
#include "mcdu/pages_data/StoredDataPages.h"
#include "mcdu/pages_data/TopPage.h"

class SimBlock;
struct FmcSharedData;
class CRouteManager;
class CPerformanceManager;

class CDataPageSet : public Zelk_ErrorReport {
public:
    bool Initialise(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                    CPerformanceManager* performance);
    // True when the id is one of this set's pages.
    static bool HasPage(McduPageId id);
    // One update of page `id`; the page starts afresh when it was not the
    // page shown in the previous update.
    McduPageId Update(McduPageId id, McduKey key, const char* scratchpad);
    void ReInitialise();
    void ReportVersions();

private:
    static constexpr int kPages = 22;
    // Every page of the set.
    std::array<CMcduBasePage*, kPages> Pages();

    CTopPage m_top;
    CMcduMenuPage m_menu;
    CDataPage m_data;
    CData2Page m_data2;
    CStatusPage m_status;
    CNearestAirportPage m_nearest;
    CRouteDataPage m_route;
    CPositionMonPage m_positionMonitor;
    CIrsMonPage m_irsMonitor;
    CIrsPage m_irs;
    CGpsPage m_gps;
    CAtsuPage m_atsu;
    CCmsPage m_cms;
    CCommPage m_comm;
    CCmsFltPage m_cmsFlight;
    CCmsFmgsPage m_routeInfo;
    CCmsWaypointPage m_cmsWaypoint;
    CCmsMassPage m_cmsMass;
    CAcarsPage m_acars;
    CWayPointDataPage m_wayPointData;
    CNavAidDataPage m_navAidData;
    CRunwayDataPage m_runwayData;
    int m_selectedIrs = 0; // the IRS the IRS page shows
};
