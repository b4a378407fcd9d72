// Base page: ENABLE ALTN from the lateral revisions and the end of the alternate selection.
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "mcdu/McduBasePage.h"

// Adds the inserted alternate's route at a slot from 0 to the waypoint count less one. A refusal
// returns before the route is touched, and Enabled is set only after the route manager's three
// calls, in this order.
bool CMcduBasePage::EnableAlternate(int slot)
{
    if (!m_fmcSharedData || !m_routeManager)
        return false;
    FmcAlternateData& a = m_fmcSharedData->Alternate;
    // A second press would add a second copy of the alternate route.
    if (!a.Inserted || a.Enabled || slot < 0 || slot >= m_routeManager->GetNumberOfWayPoints())
        return false;
    m_routeManager->BuildTemporaryAlternate(slot);
    m_routeManager->UpdateAllWayPoints();
    m_routeManager->ScanTemporaryWaypoints();
    a.Enabled = true;
    return true;
}

void CMcduBasePage::ResetAlternateSelection()
{
    if (!m_fmcSharedData)
        return;
    // The record below is cleared even without a route manager; with one, the alternate's
    // waypoints leave the route first.
    if (m_routeManager) {
        m_routeManager->RemoveAlternate();
        m_routeManager->UpdateAllWayPoints();
    }
    FmcAlternateData& a = m_fmcSharedData->Alternate;
    a.ShownIdent[0] = '\0';
    a.CandidateIdent[0] = '\0';
    a.CandidateIndex = -1;
    a.Inserted = false;
    a.Enabled = false;
    a.RouteChosen = false;
    a.State = 1;
    a.SelectedEntry = -1;
    a.SelectedIndex = -1;
    a.Count = 0;
    for (FmcAlternateEntry& e : a.Entries)
        e = FmcAlternateEntry{};
    a.Selected = FmcAlternateEntry{};
}

bool CMcduBasePage::NewDestinationEntry(int revisedSlot, const char* ident)
{
    if (!ident || ident[0] == '\0' || !m_routeManager)
        return false;
    // GetAirport has already set the help message on a miss, so only the scratchpad text is added
    // here.
    if (GetAirport(ident) < 0) {
        ShowScratchpadText("NOT IN DATA BASE");
        return false;
    }
    if (!m_routeManager->EnterNewDestination(revisedSlot, ident)) {
        LogPageLine("CMcduBasePage::NewDestinationEntry->Could not enter the new destination");
        return false;
    }
    // Reached only when the route manager has taken the ident; both refusals above return earlier
    // and leave this step out.
    ClearScratchpad();
    return true;
}

void CMcduBasePage::InsertNewDestinationIfAllowed()
{
    if (!m_routeManager || !m_fmcSharedData || !m_routeManager->GetNewDestination().Pending)
        return;
    m_routeManager->InsertNewDestination();
    // Indexed by side, so only the side that inserted the destination is marked.
    m_fmcSharedData->NewDestInserted[GetSide()] = 1;
}
