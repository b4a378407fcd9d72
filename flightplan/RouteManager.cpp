// Route manager: construction, binding and reset of the collaborators, and the calls that span two of them.
#include "flightplan/RouteManager.h"

// ---------------------------------------------------------------------------
// Construction, binding, reset

CRouteManager::CRouteManager()
{
    ResetState();
}

CRouteManager::~CRouteManager()
{
    m_plan.DeleteAllWayPoints();
}

void CRouteManager::ResetState()
{
    m_plan.Reset();
    m_frame.Reset();
    m_legs.Reset();
    m_sequencer.Reset();
    m_steps.Reset();
    m_pseudo.Reset();
}

bool CRouteManager::InitialiseRouteManagement(const RouteManagerInterfaces& interfaces)
{
    if (!m_plan.Bind(interfaces))
        return false;
    m_background.InitialiseBackgroundTasks(this);
    return true;
}

void CRouteManager::EraseTemporaryFlightPlan()
{
    // ENABLE ALTN's airport copy and discontinuity go with the rest.
    if (m_alternates.IsTemporaryAlternatePending())
        m_alternates.EraseTemporaryAlternate();
    m_editor.EraseTemporaryWaypoints();
}

void CRouteManager::SetPerformanceManagerPtr(CPerformanceManager* manager)
{
    if (!manager)
        ReportError("CRouteManager::SetPerformanceManagerPtr", "NULL Ptr given for Performanace Manager Object");
    m_steps.SetPerformanceManager(manager);
}

bool CRouteManager::TakeRouteChange()
{
    return m_plan.TakeRouteChange(m_legs.IsHousekeepingFrame());
}

void CRouteManager::GetComputedPosition(LonLatPosition& out) const
{
    out = m_plan.ComputedPosition();
}
