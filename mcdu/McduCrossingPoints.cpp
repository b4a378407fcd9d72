/*
 * Turns a typed crossing-point entry into waypoints of the flight plan. The text is split at its
 * slashes into a start, a step and a count, and these are checked before the route manager is
 * asked to compute the points. An entry refused for its format or range shows a scratchpad message
 * with a help line and leaves the route untouched. An accepted step and count stay in the shared
 * FMC data, where a non-zero step makes the next entry a replacing one.
 */
#include <cstdlib>
#include <cstring>

#include "flightplan/RouteManager.h"
#include "flightplan/WayPoint.h"
#include "foundation/TextFunctions.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/McduCrossingPoints.h"
#include "simdata/WaypointRecord.h"

namespace {
int CountCrossingPoints(CRouteManager& route)
{
    int count = 0;
    for (int i = 0; i < route.GetNumberOfWayPoints(); ++i) {
        const CWayPoint* w = route.GetWayPoint(i);
        if (w && w->GetType() == XING_WAYPOINT)
            ++count;
    }
    return count;
}
} // namespace

McduCrossingPoints::McduCrossingPoints(CMcduBasePage& page) : m_page(page) {}

bool McduCrossingPoints::EnterCrossingPoints(const char* text)
{
    if (!text || !m_page.GetFmcSharedData())
        return false;
    FmcSharedData& data = *m_page.GetFmcSharedData();
    m_page.LogPageLine("-------------------------------- XING Point Start -----------------------\n");
    // Read before the new step is stored further down, since that store overwrites the mark left
    // by the previous entry.
    const bool replace = data.CrossingPointInt != 0;
    constexpr const char* formatHelp = "Expected an Entry of [N,S,E,W]XXX/Y/Z or XXX[N,S,E,W]/Y/Z";
    char fields[3][25] = {};
    for (int i = 0; i < 3; ++i) {
        if (!m_page.GetSlashField(text, fields[i], sizeof fields[i], i)) {
            m_page.SetHelpMessage(formatHelp);
            m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
            return false;
        }
    }
    CopyText(data.CrossingEntryText, fields[0], sizeof data.CrossingEntryText);
    // Four characters hold a letter and three digits in either order, and they keep the number
    // built below to four digits at most.
    char first[5];
    CopyText(first, fields[0], sizeof first);
    const bool latitude = strpbrk(first, "NS") != nullptr;
    if (!strpbrk(first, "NSEW")) {
        m_page.SetHelpMessage(formatHelp);
        m_page.ShowScratchpadMessage("FORMAT ERROR", 0);
        return false;
    }
    int value = 0;
    for (const char* c = first; *c; ++c)
        if (*c >= '0' && *c <= '9')
            value = value * 10 + (*c - '0');
    const bool west = strchr(fields[0], 'W') != nullptr;
    const bool south = strchr(fields[0], 'S') != nullptr;
    if (west || south)
        value = -value;
    const double limit = latitude ? 89.9 : 189.9;
    if (value < -limit || value > limit) {
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        m_page.SetHelpMessage(latitude ? "Latitude limited to +/- 90" : "Longitude limited to +/- 180");
        return false;
    }
    const int typedStep = atoi(fields[1]);
    if (typedStep < -20 || typedStep > 20) {
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE", 0);
        m_page.SetHelpMessage("For Step size is between 1 and 20 degrees");
        return false;
    }
    const int count = atoi(fields[2]);
    if (count < 0 || count > 20) {
        m_page.ShowScratchpadMessage("ENTRY OUT OF RANGE(20)", 0);
        m_page.SetHelpMessage("Steps are beteen 1 and 99 but are limited to 20 in this Kestro");
        return false;
    }
    // Steps go westwards from a western start and southwards from a southern one.
    int step = typedStep;
    // W020/10/3 gives a value of -20 and a step of -10. A negative typed step turns the direction
    // round, so W020/-10/3 gives +10.
    if (west)
        step = -step;
    if (south)
        step = -step;
    int added = 0;
    if (m_page.GetRouteManager()) {
        // A replacing entry counts from zero, so the points in the plan afterwards are reported in
        // full. Otherwise the earlier ones are subtracted: 3 before and 5 after reports 2.
        const int before = replace ? 0 : CountCrossingPoints(*m_page.GetRouteManager());
        m_page.GetRouteManager()->ComputeXingPoints(value, step, count, latitude, replace);
        added = CountCrossingPoints(*m_page.GetRouteManager()) - before;
    }
    m_page.SetHelpMessageF("%d Waypoints added to flight plan", added);
    // The step is kept as typed, without the west and south sign changes.
    data.CrossingPointInt = typedStep;
    data.CrossingPointCount = count;
    m_page.LogPageLine("\n-------------------------------- XING Point End -----------------------\n");
    return true;
}
