// Airway database: an airway file is read once into a table shared by every
// AirwaysManager, with an index of its airways by name, and read again only
// when it changes on disk; each search answers from the index as a reading
// of the whole file would. The object keeps the point list of its last search.
#pragma once

#include <cstdint>

#include "foundation/ErrorReport.h"

struct AirwayPoint {
    int sequence; // -1 in a cleared list
    char name[10];
    double latitude;
    double longitude;
    bool high;
};
static_assert(sizeof(AirwayPoint) == 40, "airway point layout");

struct AirwayPointList {
    static constexpr int kPoints = 200;
    int lastIndex; // -1 when the list is empty
    int region;
    char airway[16];
    AirwayPoint points[kPoints];
};
static_assert(sizeof(AirwayPointList) == 8024, "airway point list layout");

class AirwaysManager : public Zelk_ErrorReport {
public:
    static constexpr int kRegionNone = 11;
    static constexpr int kMaxPath = 1024;

    AirwaysManager();
    ~AirwaysManager() override;

    bool FindAirway(const char* path, const char* airway, int region);
    // airway: a buffer of at least 10 characters; rewritten with the file's name.
    bool FindAirwayWith(const char* path, char* airway, const char* waypoint);
    bool FindAirwayWithAnd(const char* path, const char* airway, const char* first, const char* second);
    void CopyPointList(AirwayPointList& list) const { list = m_list; }
    int GetRegion() const { return m_list.region; }
    const char* GetAirwayName();
    int ExtractSegment(AirwayPointList& list, bool includeFirst) const;
    bool FindPointInList(const char* name) const;
    int GetPointCount() const { return m_count; }
    int GetBadLineCount() const { return m_badLines; }

    static const char* RegionName(int code);
    static int RegionCode(const char* text);

    // Reads the airway file into the shared table now (the start-up does, so
    // that no search reads it); false when it cannot be read.
    static bool ReadDataBase(const char* path);
    // The airway file of a navigation-data folder.
    static void FilePath(const char* folder, char* path, int size);
    static void ResetForTests();
    // Every field of every line and index of the table read from the path
    // (0 when none is), for tests that compare readings.
    static uint64_t TableDigestForTests(const char* path);

    // Names other parts of the system use.
    bool FindAirwayWithFix(const char* path, char* airway, const char* fix)
    {
        return FindAirwayWith(path, airway, fix);
    }
    bool FindAirwaySegment(const char* path, const char* airway, const char* from, const char* to)
    {
        return FindAirwayWithAnd(path, airway, from, to);
    }
    void CopyPoints(AirwayPointList& list) const { CopyPointList(list); }
    int GetSegmentPoints(AirwayPointList& list, bool includeFirst) const { return ExtractSegment(list, includeFirst); }
    bool IsFixOnAirway(const char* name) const { return FindPointInList(name); }

    // A read file's lines and its index (inside the reader only).
    struct Line;
    struct Table;

private:
    bool CheckPath(const char* path);
    // The table of the file, read when it is not yet (or no longer) the
    // file's; null with the error text set when the file cannot be read.
    const Table* Open(const char* path);
    void ClearList();
    void StorePoint(const Table& table, const Line& line);
    // The bad lines a reading of the file would have met before its line
    // `stop` (-1: the whole file).
    void CountBadLines(const Table& table, int stop);

    char m_text[1024];
    AirwayPointList m_list;
    int m_count = 0;
    bool m_found = false;
    int m_firstIndex = -1;
    int m_secondIndex = -1;
    bool m_firstMark = false;
    bool m_secondMark = false;
    char m_path[kMaxPath + 1];
    int m_badLines = 0;
    bool m_fullReported = false;
};
