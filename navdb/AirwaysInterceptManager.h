// Where a newly entered airway meets the one entered before: from the
// airway-intercept file, or by crossing the two airways' point lists. The
// intercept file is read once into a table shared by every manager (each
// line's airways, region and points, by its pair of airways), and read again
// only when it changes on disk.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"
#include "navdb/AirwaysManager.h"
#include "navdb/FixManager.h"

struct InterceptQuery {
    const char* path;
    const char* airway;
    const char* crossingAirway;
    int region;
    FixRecord result; // written on success only
};

struct AirwayLegPoint {
    char name[12];
    int index;
    double latitude;
    double longitude;
};

struct AirwayCrossing {
    double latitude;
    double longitude;
    AirwayLegPoint firstStart;
    AirwayLegPoint firstEnd;
    AirwayLegPoint secondStart;
    AirwayLegPoint secondEnd;
};

class AirwaysInterceptManager : public Zelk_ErrorReport {
public:
    static constexpr int kMaxPoints = 10;
    static constexpr int kMaxPath = 1024;

    AirwaysInterceptManager();
    ~AirwaysInterceptManager() override;

    // Reads the intercept file into the shared table now (the start-up does,
    // so that no look-up reads it); false when it cannot be read.
    static bool ReadDataBase(const char* path);
    // The intercept file of a navigation-data folder.
    static void FilePath(const char* folder, char* path, int size);
    static void ResetForTests();
    // Every field of every line and index of the table read from the path
    // (0 when none is), for tests that compare readings.
    static uint64_t TableDigestForTests(const char* path);

    void SetReferencePosition(double latitude, double longitude);
    bool FindIntercept(InterceptQuery& query);
    bool IntersectAirways(const AirwayPointList& first, const AirwayPointList& second);
    void GetCrossing(AirwayCrossing& crossing) const { crossing = m_crossing; }
    int GetFormatVersion() const { return m_version; }

    // Names other parts of the system use.
    void SetReference(double latitude, double longitude) { SetReferencePosition(latitude, longitude); }
    bool FindIntersection(InterceptQuery& query) { return FindIntercept(query); }
    bool ComputeIntercept(const AirwayPointList& first, const AirwayPointList& second)
    {
        return IntersectAirways(first, second);
    }
    void GetInterceptResult(AirwayCrossing& crossing) const { GetCrossing(crossing); }

    // A read file's lines and its index (inside the reader only).
    struct Table;

private:
    struct Point {
        char name[10];
        double latitude;
        double longitude;
    };
    // The table of the file, read when it is not yet (or no longer) the
    // file's; null with the error text set when the file cannot be read.
    const Table* Open(const char* path);
    bool SearchFormat1(const Table& table, InterceptQuery& query);
    bool SearchFormat2(const Table& table, InterceptQuery& query);
    bool LegsCross(const AirwayPoint& a1, const AirwayPoint& a2, const AirwayPoint& b1, const AirwayPoint& b2);

    AirwayCrossing m_crossing;
    double m_refLongitude = -99.0;
    double m_refLatitude = -99.0;
    Point m_points[kMaxPoints];
    int m_pointCount = 0;
    char m_path[kMaxPath + 1];
    int m_version = 1;
    int m_regionCode = AirwaysManager::kRegionNone;
};
