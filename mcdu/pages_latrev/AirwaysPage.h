// The AIRWAYS page: up to five VIA airways and the TO fix, joined at published or computed intersections.
#pragma once

#include "mcdu/pages_latrev/LatRevBasePage.h"
#include "navdb/AirwaysInterceptManager.h"
#include "navdb/AirwaysManager.h"
#include "simdata/WaypointRecord.h"

// Works on two tables indexed alike: the displayed rows in the shared data and m_rows here. A
// change to one row usually has to be made in both.
class CAirwaysPage : public CLatRevBasePage {
public:
    CAirwaysPage();
    ~CAirwaysPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    // Working data of one VIA row. Name, Latitude and Longitude describe the computed crossing
    // with the row above and count only while ComputedFix is set.
    struct Row {
        bool ComputedFix;
        bool LargeTo;
        char Name[10];
        double Latitude;
        double Longitude;
        char Airway[10];
        // Published fixes without blanks, used as the ends of the segment search.
        char From[10];
        char To[10];
        AirwayPointList Points;
    };

    void ResetTable();
    void ShowRows();
    void EnterVia(int row, const char* text);
    bool LoadAirwayFromFix(int row, const char* airway, const char* fix);
    void MakeComputedFix(int row, const char* airway);
    int DirectionCode();
    void EnterTo(int row, const char* text);
    void InsertAirwaySegment(int row);
    void InsertComputedFix(int row);
    void AirwaysPath(char* path, int size, bool intercepts) const;

    Row m_rows[kFmcAirwayRows]{};
    // Set once a TO is accepted; blocks further VIA entries and brings up the closing prompts.
    bool m_done = false;
    int m_lastInserted = 0;
    waypoint m_revised{};
    AirwaysManager m_airways;
    AirwaysInterceptManager m_intercepts;
};
