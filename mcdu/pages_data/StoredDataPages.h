// The WAYPOINT (15), NAVAID (38) and RUNWAY (39) look-up pages of the stored navigation data.
#pragma once

#include "mcdu/McduBasePage.h"
#include "navdb/RunwayManager.h"

// What the page shows of one point of the data base.
struct StoredPoint {
    char Name[25];
    char Class[4];
    double Frequency; // MHz
    double Elevation;
    double Range; // NM
    double Latitude;
    double Longitude;
};

// The WAYPOINT and NAVAID pages: an ident at L1, up to four points of it.
class CPointDataPage : public CMcduBasePage {
public:
    static constexpr int kCandidates = 4;

    CPointDataPage(const char* cppIdent, const char* hIdent, const char* title, const char* boxes, bool navaid);
    void SetWayPointManager(WayPointManager* wayPoints) { m_wayPointManager = wayPoints; }
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;
    int GetCount() const { return m_count; }
    int GetShown() const { return m_shown; }

private:
    void LookUp();

    const char* m_title;
    const char* m_boxes;
    bool m_navaid;
    McduTextEntry m_entry{};
    StoredPoint m_points[kCandidates]{};
    int m_count = 0;
    int m_shown = 0;
    bool m_keyArmed = true;
};

class CWayPointDataPage : public CPointDataPage {
public:
    CWayPointDataPage();
};

class CNavAidDataPage : public CPointDataPage {
public:
    CNavAidDataPage();
};

class CRunwayDataPage : public CMcduBasePage {
public:
    CRunwayDataPage();
    ~CRunwayDataPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;

private:
    void LookUp();

    CRunwayManager m_runways;
    McduTextEntry m_entry{};
    double m_latitude = 0.0;
    double m_longitude = 0.0;
    double m_lengthFeet = 0.0;
    double m_course = 0.0;
    char m_ilsIdent[5]{};
    bool m_keyArmed = true;
};
