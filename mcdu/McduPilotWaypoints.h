// Pilot waypoints "PD%02d" and "PBD%02d" and the places they start from.
#pragma once

#include <cstdint>

#include "mcdu/McduPageRecords.h"

class CMcduBasePage;
struct waypoint;
struct NavAidRecord;

class McduPilotWaypoints {
public:
    explicit McduPilotWaypoints(CMcduBasePage& page);

    // Pilot waypoints "PD%02d" and "PBD%02d" and the places they start from.
    int MakePdName(int slot, const PilotWaypointEntry& e, bool flag);
    int MakePbdName(int slot, const char* place, const PilotWaypointEntry& e, bool flag);
    bool MakePlacePbdWaypoint(int entryType, int slot, const char* ident, const PilotWaypointEntry& e);
    bool FindPlaceAirport(const char* ident, waypoint& w);
    bool FindPlaceInFlightPlan(const char* ident, waypoint& w);
    bool FindPlaceRecord(const char* ident, NavAidRecord& p);

private:
    CMcduBasePage& m_page;
};
