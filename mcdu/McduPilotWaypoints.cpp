/*
 * Turns pilot entries of the form place/distance or place/bearing/distance into named waypoints in
 * the route, and finds the place such an entry starts from. A place is looked up as an airport
 * first and as a flight plan waypoint second, so an ident known to both resolves to the airport.
 * The managers and the name counters are all reached through the page given at construction.
 */
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduPilotWaypoints.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "simdata/WaypointRecord.h"

namespace {
constexpr int kPbdCounter = 1;
constexpr int kPdCounter = 4;
constexpr int kAirportPlace = 22;
constexpr int kPlanPlace = 20;
} // namespace

// Only a reference is kept, so the page must outlive this object.
McduPilotWaypoints::McduPilotWaypoints(CMcduBasePage& page) : m_page(page) {}

int McduPilotWaypoints::MakePdName(int slot, const PilotWaypointEntry& e, bool flag)
{
    // Tested before a number is requested, so a failed call takes none from the page's counter.
    if (!m_page.GetRouteManager())
        return -1;
    char name[10];
    // %02d is a minimum width: 7 gives "PD07", 100 gives "PD100".
    FormatText(name, sizeof name, "PD%02d", m_page.NextPilotWaypointNumber(kPdCounter));
    return m_page.GetRouteManager()->InsertPdWaypint(slot, name, e.Place, e.Distance, flag);
}

int McduPilotWaypoints::MakePbdName(int slot, const char* place, const PilotWaypointEntry& e, bool flag)
{
    if (!m_page.GetRouteManager())
        return -1;
    char name[10];
    FormatText(name, sizeof name, "PBD%02d", m_page.NextPilotWaypointNumber(kPbdCounter));
    return m_page.GetRouteManager()->InsertPbdWaypoint(slot, name, place, e.Bearing, e.Distance, flag);
}

bool McduPilotWaypoints::MakePlacePbdWaypoint(int entryType, int slot, const char* ident, const PilotWaypointEntry& e)
{
    waypoint place{};
    // The order matters: the flight plan is searched only when no airport has this ident.
    if (!FindPlaceAirport(ident, place) && !FindPlaceInFlightPlan(ident, place))
        return false;
    if (entryType == kWptEntryPbd && m_page.GetRouteManager()) {
        PbdWaypointRecord record{};
        // Predicted points go first, and the slot this returns, not the caller's, is where the new
        // waypoint is inserted.
        record.Slot = m_page.GetRouteManager()->DeletePredictedPointsOnLeg(slot);
        FormatText(record.Name, sizeof record.Name, "PBD%02d", m_page.NextPilotWaypointNumber(kPbdCounter));
        record.Bearing = e.Bearing;
        record.Distance = e.Distance;
        record.Latitude = place.Latitude;
        record.Longitude = place.Longitude;
        record.Flag = e.Flag;
        m_page.GetRouteManager()->InsertPbdWaypoint(record);
    }
    // True says that the place was found; an entry type other than kWptEntryPbd inserts nothing.
    return true;
}

bool McduPilotWaypoints::FindPlaceAirport(const char* ident, waypoint& w)
{
    AirportRecord airport{};
    if (!m_page.GetAirportManager() || !ident || !m_page.GetAirportManager()->GetAirportByIdent(ident, airport))
        return false;
    CopyText(w.Name, ident, sizeof w.Name);
    w.Latitude = airport.latitude;
    w.Longitude = airport.longitude;
    w.TgtAlt = airport.elevation;
    CopyText(w.Airway, airport.ident, 5);
    return true;
}

bool McduPilotWaypoints::FindPlaceInFlightPlan(const char* ident, waypoint& w)
{
    if (!m_page.GetRouteManager() || !ident)
        return false;
    const int id = m_page.GetRouteManager()->GetWaypointIdByName(ident);
    // Zero is a valid id; only a negative one means the name is not in the plan.
    return id >= 0 && m_page.GetRouteManager()->AcquireWayPoint(w, id);
}

bool McduPilotWaypoints::FindPlaceRecord(const char* ident, NavAidRecord& p)
{
    waypoint w{};
    AirportRecord airport{};
    if (m_page.GetAirportManager() && ident && m_page.GetAirportManager()->GetAirportByIdent(ident, airport)) {
        p.latitude = airport.latitude;
        p.longitude = airport.longitude;
        // The casts drop the fraction towards zero, so 12.7 is stored as 12.
        p.reserved1 = static_cast<int>(airport.elevation);
        p.reserved2 = static_cast<int>(airport.magneticVariation);
        p.type = kAirportPlace;
        CopyText(p.ident, airport.ident, sizeof p.ident);
        return true;
    }
    if (!FindPlaceInFlightPlan(ident, w))
        return false;
    p.latitude = w.Latitude;
    p.longitude = w.Longitude;
    p.reserved1 = static_cast<int>(w.TgtAlt);
    p.reserved2 = 0;
    p.type = kPlanPlace;
    CopyText(p.name, ident, sizeof p.name);
    return true;
}
