/*
 * Moves the flight plan towards another destination, either the inserted alternate or a newly
 * entered airport. The route manager does the work on the plan, while this class checks the
 * preconditions and keeps the alternate record in the shared FMC data in step. A new destination
 * takes two calls: the entry makes it pending and withdraws an enabled alternate, and a later call
 * inserts it.
 */
#include "mcdu/McduDestinationChanges.h"
#include "flightplan/RouteManager.h"
#include "fmgc_records/FmcSharedData.h"
#include "mcdu/McduBasePage.h"

McduDestinationChanges::McduDestinationChanges(CMcduBasePage& page) : m_page(page) {}

bool McduDestinationChanges::EnableAlternate(int slot)
{
    if (!m_page.GetFmcSharedData() || !m_page.GetRouteManager())
        return false;
    FmcAlternateData& a = m_page.GetFmcSharedData()->Alternate;
    // A second press would add a second copy of the alternate route.
    if (!a.Inserted || a.Enabled || slot < 0 || slot >= m_page.GetRouteManager()->GetNumberOfWayPoints())
        return false;
    // The pending state is read after the build and both passes over the waypoints, so the enabled
    // mark shows what the route manager accepted, not what was requested.
    m_page.GetRouteManager()->BuildTemporaryAlternate(slot);
    m_page.GetRouteManager()->UpdateAllWayPoints();
    m_page.GetRouteManager()->ScanTemporaryWaypoints();
    // Refused where no diversion can start (the end of the plan, the alternate section) or without room.
    a.Enabled = m_page.GetRouteManager()->IsTemporaryAlternatePending();
    return a.Enabled;
}

void McduDestinationChanges::ResetAlternateSelection()
{
    if (!m_page.GetFmcSharedData())
        return;
    // The record below is cleared even when there is no route manager to drop the route from.
    if (m_page.GetRouteManager()) {
        m_page.GetRouteManager()->RemoveAlternate();
        m_page.GetRouteManager()->UpdateAllWayPoints();
    }
    FmcAlternateData& a = m_page.GetFmcSharedData()->Alternate;
    a.ShownIdent[0] = '\0';
    a.CandidateIdent[0] = '\0';
    a.CandidateIndex = -1;
    a.Inserted = false;
    a.Enabled = false;
    a.RouteChosen = false;
    a.RouteName[0] = '\0';
    a.State = 1;
    a.SelectedEntry = -1;
    a.SelectedIndex = -1;
    a.Count = 0;
    for (FmcAlternateEntry& e : a.Entries)
        e = FmcAlternateEntry{};
    a.Selected = FmcAlternateEntry{};
}

bool McduDestinationChanges::NewDestinationEntry(int revisedSlot, const char* ident)
{
    if (!ident || ident[0] == '\0' || !m_page.GetRouteManager())
        return false;
    // A negative result means that the airport is not known, so the route manager is not asked.
    if (m_page.GetAirport(ident) < 0) {
        m_page.ShowScratchpadText("NOT IN DATA BASE");
        return false;
    }
    if (!m_page.GetRouteManager()->EnterNewDestination(revisedSlot, ident)) {
        m_page.LogPageLine("CMcduBasePage::NewDestinationEntry->Could not enter the new destination");
        return false;
    }
    // A pending ENABLE ALTN gave way to it.
    if (m_page.GetFmcSharedData())
        m_page.GetFmcSharedData()->Alternate.Enabled = false;
    m_page.ClearScratchpad();
    return true;
}

void McduDestinationChanges::InsertNewDestinationIfAllowed()
{
    // With nothing pending the call does nothing, and this side's inserted mark stays as it was.
    if (!m_page.GetRouteManager() || !m_page.GetFmcSharedData() ||
        !m_page.GetRouteManager()->GetNewDestination().Pending)
        return;
    m_page.GetRouteManager()->InsertNewDestination();
    m_page.GetFmcSharedData()->NewDestInserted[m_page.GetSide()] = 1;
}
