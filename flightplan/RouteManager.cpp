// Route manager: slots, waypoint pool, binding and the basic services.
#include "flightplan/RouteManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "environment/MagneticVariation.h"
#include "fmgc_records/FmcSharedData.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

namespace {}

// ---------------------------------------------------------------------------
// Stored approach

CStoredApproach::CStoredApproach() = default;

void CStoredApproach::Reset()
{
    m_ids[0] = m_ids[1] = m_ids[2] = -1;
    m_stored = m_restored = false;
    m_count = 0;
    m_a.ClearValid();
    m_b.ClearValid();
}

void CStoredApproach::Store(const CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
        m_b.CopyFrom(wpt);
        ++m_count;
    } else if (type == ILS_INCPT_WAYPOINT) {
        m_a.CopyFrom(wpt);
        ++m_count;
    }
    if (m_count == 2) {
        m_stored = true;
        m_restored = false;
    }
}

void CStoredApproach::Restore(CWayPoint* wpt, int type)
{
    if (!wpt)
        return;
    if (type == END_RWY_WAYPOINT) {
        if (m_b.IsValid())
            wpt->CopyFrom(&m_b);
        --m_count;
    } else if (type == ILS_INCPT_WAYPOINT) {
        if (m_a.IsValid())
            wpt->CopyFrom(&m_a);
        --m_count;
    }
    if (m_count == 0) {
        m_stored = false;
        m_restored = true;
    }
}

void CStoredApproach::SetIds(int a, int b, int c)
{
    m_ids[0] = a;
    m_ids[1] = b;
    m_ids[2] = c;
}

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
    m_originWatcher.Set(-1);
    m_destinationWatcher.Set(-1);
    m_originWatcher.Accept();
    m_destinationWatcher.Accept();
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
    if (CWayPoint* altn = m_plan.AcquireWayPoint(m_alternates.GetAlternateState().TempAirportId);
        altn && altn->GetType() == TEMP_DEST_WAYPOINT)
        m_alternates.EraseTemporaryAlternate();
    m_editor.EraseTemporaryWaypoints();
}

void CRouteManager::SetPerformanceManagerPtr(CPerformanceManager* manager)
{
    if (!manager)
        ReportError("CRouteManager::SetPerformanceManagerPtr", "NULL Ptr given for Performanace Manager Object");
    m_steps.SetPerformanceManager(manager);
}

// ---------------------------------------------------------------------------
// Messages and shared values

void CRouteManager::RefreshTrackValues()
{
    if (!m_plan.Shared())
        return;
    for (const FmsIrsInput& irs : m_plan.Shared()->FmsInputs.Irs) {
        if (irs.TrackValid) {
            m_plan.Shared()->TrackRaw = irs.Track;
            m_plan.Shared()->TrackHeading = NormaliseAngle360OrInvalid(irs.TrackInReference);
            m_plan.Shared()->Track = NormaliseAngle360OrInvalid(m_plan.Shared()->TrackRaw);
            return;
        }
    }
}

bool CRouteManager::TakeRouteChange()
{
    return m_plan.TakeRouteChange(m_legs.IsHousekeepingFrame());
}

void CRouteManager::GetComputedPosition(LonLatPosition& out) const
{
    out = m_plan.ComputedPosition();
}
