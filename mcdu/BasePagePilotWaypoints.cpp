// Base page: pilot waypoints named "PD%02d" and "PBD%02d", and the airport or plan places they start from.
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"
#include "navdb/NavAidManager.h"
#include "simdata/WaypointRecord.h"

namespace {
constexpr int kPbdCounter = 1;
constexpr int kPdCounter = 4;
constexpr int kAirportPlace = 22;
constexpr int kPlanPlace = 20;
} // namespace

// Returns what InsertPdWaypint gives back, or -1 when there is no route manager.
int CMcduBasePage::MakePdName(int slot, const PilotWaypointEntry& e, bool flag)
{
    if (!m_routeManager)
        return -1;
    char name[10];
    // The number is asked for only after the manager check, so a call that gives up early never
    // reaches the counter. Padding makes number 7 read PD07. The PBD names pass a different
    // counter key, so the two series are asked for separately.
    FormatText(name, sizeof name, "PD%02d", NextPilotWaypointNumber(kPdCounter));
    return m_routeManager->InsertPdWaypint(slot, name, e.Place, e.Distance, flag);
}

int CMcduBasePage::MakePbdName(int slot, const char* place, const PilotWaypointEntry& e, bool flag)
{
    if (!m_routeManager)
        return -1;
    char name[10];
    FormatText(name, sizeof name, "PBD%02d", NextPilotWaypointNumber(kPbdCounter));
    return m_routeManager->InsertPbdWaypoint(slot, name, place, e.Bearing, e.Distance, flag);
}

// True says that the place was found, not that a waypoint was inserted: that needs the PBD entry
// type and a route manager as well.
bool CMcduBasePage::MakePlacePbdWaypoint(int entryType, int slot, const char* ident, const PilotWaypointEntry& e)
{
    waypoint place{};
    // The airport lookup comes first and the plan is searched only when it fails, so an ident
    // known to both resolves to the airport.
    if (!FindPlaceAirport(ident, place) && !FindPlaceInFlightPlan(ident, place))
        return false;
    if (entryType == kWptEntryPbd && m_routeManager) {
        PbdWaypointRecord record{};
        record.Slot = slot;
        FormatText(record.Name, sizeof record.Name, "PBD%02d", NextPilotWaypointNumber(kPbdCounter));
        record.Bearing = e.Bearing;
        record.Distance = e.Distance;
        record.Latitude = place.Latitude;
        record.Longitude = place.Longitude;
        record.Flag = e.Flag;
        m_routeManager->InsertPbdWaypoint(record);
    }
    return true;
}

bool CMcduBasePage::FindPlaceAirport(const char* ident, waypoint& w)
{
    AirportRecord airport{};
    if (!m_airportManager || !ident || !m_airportManager->GetAirportByIdent(ident, airport))
        return false;
    CopyText(w.Name, ident, sizeof w.Name);
    w.Latitude = airport.latitude;
    w.Longitude = airport.longitude;
    w.TgtAlt = airport.elevation;
    // The Airway field of an airport place carries the airport record's own ident.
    CopyText(w.Airway, airport.ident, 5);
    return true;
}

bool CMcduBasePage::FindPlaceInFlightPlan(const char* ident, waypoint& w)
{
    if (!m_routeManager || !ident)
        return false;
    const int id = m_routeManager->GetWaypointIdByName(ident);
    // A negative id means the plan has no waypoint of that name, so AcquireWayPoint is not called
    // with it.
    return id >= 0 && m_routeManager->AcquireWayPoint(w, id);
}

// Searches in the same order as MakePlacePbdWaypoint but fills a navaid record. The type tells the
// caller which source answered: 22 for an airport, 20 for the plan.
bool CMcduBasePage::FindPlaceRecord(const char* ident, NavAidRecord& p)
{
    waypoint w{};
    AirportRecord airport{};
    if (m_airportManager && ident && m_airportManager->GetAirportByIdent(ident, airport)) {
        p.latitude = airport.latitude;
        p.longitude = airport.longitude;
        // The casts cut towards zero, so an elevation of 123.9 is stored as 123.
        p.reserved1 = static_cast<int>(airport.elevation);
        p.reserved2 = static_cast<int>(airport.magneticVariation);
        p.type = kAirportPlace;
        CopyText(p.ident, airport.ident, sizeof p.ident);
        return true;
    }
    // A null ident skips the airport branch above and is turned down here.
    if (!FindPlaceInFlightPlan(ident, w))
        return false;
    p.latitude = w.Latitude;
    p.longitude = w.Longitude;
    p.reserved1 = static_cast<int>(w.TgtAlt);
    // A plan waypoint brings no magnetic variation, so the slot that holds it for airports is
    // zeroed.
    p.reserved2 = 0;
    p.type = kPlanPlace;
    CopyText(p.name, ident, sizeof p.name);
    return true;
}
