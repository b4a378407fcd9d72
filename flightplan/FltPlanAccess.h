// Flight-plan files: saving the active plan, reading company routes and
// inserting a read route into the flight plan.
#pragma once

#include <cstdint>
#include <string>

#include "flightplan/SidStarReader.h"
#include "foundation/ErrorReport.h"
#include "foundation/LogFile.h"
#include "navdb/CompanyRoute.h"

class CRouteManager;
class WayPointManager;
class SettingsFileClass;
struct FmcSharedData;

// One waypoint of a company route as read from its file.
struct RouteWayPointRecord {
    char Name[10];
    char Airway[10];
    int32_t DataBaseIndex; // 130000: a point given by its position
    double Latitude;       // degrees, north positive
    double Longitude;      // degrees, east positive
    bool PositionPoint;
};

class CFltPlanAccess : public Zelk_ErrorReport {
public:
    static constexpr int kMaxRouteWayPoints = 250;
    static constexpr int kPositionIndex = 130000;

    CFltPlanAccess();
    ~CFltPlanAccess() override;

    CFltPlanAccess(const CFltPlanAccess&) = delete;
    CFltPlanAccess& operator=(const CFltPlanAccess&) = delete;

    // Writes the plan's own waypoints in the company-route layout, so that a
    // saved plan is listed and read again as a company route. The shared data
    // gives the cruise level, flight number and cost index when present.
    bool SaveFlightPlan(const char* path, CRouteManager* route, const FmcSharedData* shared = nullptr);

    // Reading leaves the flight plan alone; loading clears it first. A
    // route with a line that does not read, bad numbers, a point the data
    // base does not hold, or a file cut short is refused (false, with the
    // route and the point in the report); with a route manager, each point's
    // index is checked against its ident and looked up again by the ident
    // when the data base moved it.
    bool ReadCompanyRoute(const char* path, CRouteManager* route);
    bool LoadCompanyRoute(const char* path, CRouteManager* route);
    bool ParseCompanyRoute(SettingsFileClass& file);
    // Checks each point's index against its ident, finds it again by the
    // ident when the data base moved it, and gives a point that its line
    // left without a position the data base's position. A point the data base
    // does not hold refuses the route, or with `keepUnknown` stays as read
    // (without a position).
    bool ResolveRouteIndexes(WayPointManager& points, bool keepUnknown = false);

    void GetRouteWayPoint(int n, RouteWayPointRecord* out) const;
    int GetRouteWayPointCount() const { return m_routeCount; }
    const char* GetOrigin() const { return m_origin; }
    const char* GetDestination() const { return m_destination; }
    const char* GetCruiseLevel() const { return m_cruiseLevel; }
    const char* GetFlightNumber() const { return m_flightNumber; }
    int GetCostIndex() const { return m_costIndex; }
    int GetSavedWayPointCount() const { return m_savedCount; }
    CCompanyRoute& GetCompanyRouteLister() { return m_lister; }

    void InsertCompanyRoute(CRouteManager* route, FmcSharedData* shared);
    // The route read last as the alternate route, in front of the alternate
    // airport; the number of its waypoints put in (-1 without an alternate).
    int InsertAlternateRoute(CRouteManager* route);

    // Procedures of an airport and runway from the SID, STAR and missed-approach
    // files; the insertions use the index the page took from the last list.
    bool GetSidList(ProcedureListRequest& request);
    bool GetStarList(ProcedureListRequest& request);
    bool FindMapp(ProcedureListRequest& request);
    bool InsertSid(int procedure, CRouteManager* route);
    bool InsertStar(int procedure, CRouteManager* route);
    bool InsertMapp(int slot, CRouteManager* route);
    int GetProcedureNames(ProcedureNameEntry* destination, int n) const;
    CSidStarReader& GetSidStarReader() { return m_sidStarReader; }
    CSidStarReader& GetMappReader() { return m_mappReader; }

    // Parses one waypoint line into the parse record; false when the line is
    // not a valid waypoint line. Fields the line lacks keep the values of the
    // line parsed before.
    bool ParseWayPointLine(const char* line);
    static bool ParseAngle(const char* value, bool latitude, double& out);

private:
    void ReadVersion1(SettingsFileClass& file);
    void ReadVersion2(SettingsFileClass& file);
    void ReadEarlierSave(SettingsFileClass& file);
    void ReadWayPointLines(SettingsFileClass& file, bool stopAtEndMark);
    void SetRouteTitle(const char* path);
    bool RefuseRoute(const std::string& why);

    LogFileClass m_log;
    CSidStarReader m_sidStarReader;
    CCompanyRoute m_lister;
    CSidStarReader m_mappReader;
    char m_origin[5];
    char m_destination[5];
    char m_cruiseLevel[6];
    char m_flightNumber[12];
    int m_costIndex = 0;
    int m_routeCount = 0;
    int m_savedCount = 0;
    RouteWayPointRecord m_parse{};
    RouteWayPointRecord m_table[kMaxRouteWayPoints]{};
    // Whether each table line gave its own position (used to choose among
    // points of one ident).
    bool m_linePositioned[kMaxRouteWayPoints]{};
    bool m_linePosition = false; // the line parsed last gave a position
    bool m_lineValid = true;     // ... and, for a position point, a usable one
    std::string m_problem;       // why the route being read is refused
    char m_routeTitle[256]{};
};
