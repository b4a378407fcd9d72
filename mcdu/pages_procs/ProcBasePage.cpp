/*
 * Looks up the runways of an airport, turns a runway into a waypoint and finds the plan's airport
 * idents for the procedure pages. ReadRunways fills the entries that RunwayWaypoint later takes.
 * The ident methods refill a buffer of the page on each call, so a returned pointer shows the
 * newest result and lives no longer than the page.
 */
#include "mcdu/pages_procs/ProcBasePage.h"

#include <cstring>

#include "flightplan/RouteManager.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"
#include "navdb/NavFcns.h"
#include "simdata/WaypointRecord.h"

CProcBasePage::CProcBasePage(const char* cppIdent, const char* hIdent) : CLatRevBasePage(cppIdent, hIdent)
{
    // The inherited pointer aims at this object's own member, so a memberwise copy of a page would
    // still point into the page it was copied from.
    m_runwayManager = &m_runways;
}

CProcBasePage::~CProcBasePage() = default;

int CProcBasePage::ReadRunways(const char* airport, ProcRunwayEntry* table, int max)
{
    int found[64];
    int count = m_runways.FindRunways(airport, found, 64);
    // The caller's table sets the limit: 25 runways found with a max of 20 give 20, and a negative
    // result counts as none.
    if (count > max)
        count = max;
    if (count < 0)
        count = 0;
    for (int i = 0; i < count; ++i) {
        if (!m_runways.GetRunway(found[i], table[i].Runway)) {
            LogPageLine("CDeparturePage::GetRunways -> Unable to acquire runway");
            continue;
        }
        table[i].DataBaseIndex = found[i];
    }
    return count;
}

waypoint CProcBasePage::RunwayWaypoint(const ProcRunwayEntry& entry, int airportIndex, const char* airport)
{
    const RunwayRecord& r = entry.Runway;
    waypoint w{};
    w.DataBaseIndex = airportIndex;
    // Spaces go before the name is joined, so EGLL with "27L " gives EGLL27L.
    char runway[5];
    CopyText(runway, r.runway, sizeof runway);
    RemoveSpaces(runway);
    char name[10];
    FormatText(name, sizeof name, "%.4s%s", airport, runway);
    CopyText(w.Name, name, sizeof w.Name);
    w.Type = RUNWAY_WAYPOINT;
    w.Latitude = r.latitude;
    w.Longitude = r.longitude;
    w.Course = r.course * kRadiansPerDegree;
    // Threshold latitude and longitude, then those of the far end. The four stay zero together
    // when no far end can be computed.
    double points[4] = {};
    LonLatPosition threshold;
    threshold.latitude = r.latitude;
    threshold.longitude = r.longitude;
    LonLatPosition end;
    if (DestinationPoint(&threshold, r.course, r.length, &end)) {
        points[0] = r.latitude;
        points[1] = r.longitude;
        points[2] = end.latitude;
        points[3] = end.longitude;
    }
    std::memcpy(w.TypeData, points, sizeof points);
    return w;
}

// Marks count from 1 and each name has 27 characters after the first two of the block: mark 3
// starts at 2 + 2 * 27 = 56.
char* CProcBasePage::NameSlot(int kind, int mark)
{
    return m_fmcSharedData->ProcedureNames[kind] + 2 + (mark - 1) * 27;
}

const char* CProcBasePage::OriginIdent()
{
    // Cleared first, so the result is an empty string when neither source has an origin; HasOrigin
    // relies on that.
    m_origin[0] = '\0';
    if (m_fmcSharedData && m_fmcSharedData->OriginIcao[0] != '\0')
        CopyText(m_origin, m_fmcSharedData->OriginIcao, sizeof m_origin);
    else if (m_routeManager && m_routeManager->IsOriginEntered())
        CopyText(m_origin, m_routeManager->GetOriginIdent(), sizeof m_origin);
    return m_origin;
}

const char* CProcBasePage::DestinationAirport()
{
    m_destination[0] = '\0';
    if (m_fmcSharedData && m_fmcSharedData->DestinationIcao[0] != '\0')
        CopyText(m_destination, m_fmcSharedData->DestinationIcao, sizeof m_destination);
    else if (m_routeManager)
        CopyText(m_destination, m_routeManager->GetDestinationIdent(), sizeof m_destination);
    return m_destination;
}
