/*
 * Moves whole flight plans between the active and the secondary slot and leads to the secondary
 * plan's pages. The inherited route manager and shared data are the secondary plan, while the
 * m_active pointers set by BindActivePlan are the other side. Copying and activating are the same
 * CopyPlan with the two sides exchanged. Update draws the prompts and runs at most one action per
 * key press.
 */
#include "mcdu/pages_procs/SecondaryTopPage.h"

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "mcdu/pages_procs/ArrivalPages.h"

namespace {} // namespace

CSecondaryTopPage::CSecondaryTopPage()
    : CProcBasePage("%Z% CSecondaryTopPage Zelk_P_0010_93 SecondaryTopPage.cpp $Revision: 1.0 $",
                    "%Z% CSecondaryTopPage Zelk_P_0010_93 SecondaryTopPage.h $Revision: 1.0 $")
{}

CSecondaryTopPage::~CSecondaryTopPage() = default;

// The pointers are kept and not owned, so the active plan must outlive this page. Update does
// nothing until route and shared data are set, whereas the approach page may be null.
void CSecondaryTopPage::BindActivePlan(CRouteManager* route, CPerformanceManager* performance, FmcSharedData* shared,
                                       CArivalPage* arrival)
{
    m_activeRoute = route;
    m_activePerformance = performance;
    m_activeShared = shared;
    m_arrival = arrival;
}

// Waypoints alone are not enough: FROM/TO, cruise level, cost index and ZFW must be entered too.
// Both plan pointers are used unchecked, so the page has to be bound first.
bool CSecondaryTopPage::SecondaryExists()
{
    const FmcSharedData& d = *m_fmcSharedData;
    return m_routeManager->WayPointCount() > 0 && d.FromTo.Entered && d.CruiseLevelText.Entered && d.CostIndexEntered &&
           d.ZfwEntered;
}

McduPageId CSecondaryTopPage::Update(McduKey key, const char* scratchpad, McduPageId currentPageId)
{
    if (!m_fmcSharedData || !m_routeManager || !m_activeRoute || !m_activeShared)
        return currentPageId;
    SendTitle(Item("SEC INDEX", kMcduWhite, true, 0, 0));
    static const char* const kBlank[12] = {};
    Template(kBlank);
    // Read once, before the key acts, so the prompts and the key tests agree within a cycle. The
    // prompts that follow from COPY ACTIVE appear in the next one.
    const bool exists = SecondaryExists();
    Text("{COPY ACTIVE", kMcduCyan, true, 0, 0);
    Text("<SEC F-PLN", kMcduWhite, true, 1, 0);
    if (exists) {
        Text("PERF>", kMcduWhite, true, 1, 19);
        Text("{DELETE SEC", kMcduCyan, true, 2, 0);
        // A secondary plan may be activated as soon as it exists.
        Text("*ACTIVATE SEC", kMcduAmber, true, 3, 0);
    } else {
        Text("INIT>", kMcduWhite, true, 0, 19);
    }
    TakeScratchpad(scratchpad);
    McduPageId next = currentPageId;
    if (m_keyReady) {
        switch (key) {
        case McduKey::kL1: CopyActive(); break;
        case McduKey::kL2: next = McduPageId::kSecFlightPlan; break;
        case McduKey::kR1: next = McduPageId::kSecInitA; break;
        case McduKey::kL3:
            if (exists)
                DeleteSecondary();
            break;
        case McduKey::kL4:
            if (exists)
                ActivateSecondary();
            break;
        case McduKey::kR2:
            if (exists)
                next = McduPageId::kSecPerf;
            break;
        default: break;
        }
    }
    // A key counts only after a cycle without one, so holding L1 copies the plan once and not in
    // every cycle.
    m_keyReady = key == McduKey::kNone;
    return next;
}

void CSecondaryTopPage::ClearPlan(CRouteManager& route, FmcSharedData& data)
{
    route.ClearFlightPlan();
    // The assignment below resets the whole structure, so these two pointers are saved around it.
    FmcHelpBuffer* help = data.HelpBuffer;
    SettingsFileClass* trace = data.TraceFile;
    data = FmcSharedData{};
    data.HelpBuffer = help;
    data.TraceFile = trace;
}

// The two plans must be different objects: the target is emptied before anything is read from the
// source.
void CSecondaryTopPage::CopyPlan(CRouteManager& from, const FmcSharedData& fromData, CRouteManager& to,
                                 FmcSharedData& toData)
{
    ClearPlan(to, toData);
    const int n = from.WayPointCount();
    for (int i = 0; i < n; ++i)
        to.CopyWayPoint(from.GetWayPoint(i), i);
    waypoint start{};
    from.GetStartWayPointData(start);
    to.SetStartWayPointData(start);
    waypoint end{};
    from.GetEndWayPointData(end);
    to.SetEndWayPointData(end);
    // Saved a second time because the assignment brings in the source's pointers, while each plan
    // has to keep its own.
    FmcHelpBuffer* help = toData.HelpBuffer;
    SettingsFileClass* trace = toData.TraceFile;
    toData = fromData;
    toData.HelpBuffer = help;
    toData.TraceFile = trace;
    // Comes last, when waypoints, end points and shared data are all in place.
    to.UpdateAllWayPoints();
}

void CSecondaryTopPage::DeleteSecondary()
{
    ClearPlan(*m_routeManager, *m_fmcSharedData);
}

void CSecondaryTopPage::CopyActive()
{
    CopyPlan(*m_activeRoute, *m_activeShared, *m_routeManager, *m_fmcSharedData);
}

// Overwrites the active plan and leaves the secondary one as it was. The step table and the ILS
// tuning follow the copy, since both have to work from the new active plan.
void CSecondaryTopPage::ActivateSecondary()
{
    CopyPlan(*m_routeManager, *m_fmcSharedData, *m_activeRoute, *m_activeShared);
    m_activeRoute->RebuildStepTable();
    if (m_arrival)
        m_arrival->CheckIlsTuning();
}
