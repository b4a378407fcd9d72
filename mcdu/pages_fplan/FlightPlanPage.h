// The F-PLN page: five lines of the flight plan, scrolling, and the revisions typed on its lines.
#pragma once

#include "flightplan/RouteManager.h"
#include "mcdu/McduBasePage.h"
#include "mcdu/pages_fplan/ChooseNavAidPage.h"
#include "mcdu/pages_fplan/ShowFlightPlan.h"
#include "navdb/AirportManager.h"

class CFlightPlanPage : public CMcduBasePage {
public:
    CFlightPlanPage();
    ~CFlightPlanPage() override;

    bool InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec);
    // CLR of the descent speed-limit point tells the plan's predictions to leave it out.
    void BindPerformance(CPerformanceManager* performance) { m_performanceManager = performance; }
    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetFirstLine(int slot);
    int GetFirstLine() const { return m_firstLine; }
    bool IsDuplicateMode() const { return m_duplicateMode; }

private:
    enum Role { kLatRevFrom, kLatRevWaypoint, kLatRevDestination, kVertRev, kFlightPlan, kLatRevPpos, kHold };

    void SetPageIds();
    void ComputeLineSlots(McduKey key);
    void ShowTitle();
    McduPageId HandleKey(McduPageId currentPageId, McduKey key);
    McduPageId SelectRevisionPage(McduPageId currentPageId, const waypoint& w);
    McduPageId HandleLeftKey(McduPageId currentPageId, int line, const waypoint& w);
    McduPageId HandleRightKey(McduPageId currentPageId, int line, const waypoint& w);
    McduPageId EraseKey(McduPageId currentPageId);
    void InsertKey();
    void ToggleHoldExit(int uniqueId);
    void ShowNewDestination();
    bool IsNewDestinationPending() const;
    void InsertEntryAtLine(int line);
    void ApplyDuplicateChoice();
    void InsertChosen(int databaseIndex);
    void AfterInsertion(int slot);

    int m_entryType = 6;
    char m_ident[10]{};
    PilotWaypointEntry m_position{};
    int m_selectedSlot = 0;
    int m_lineSlots[6]{};
    int m_lookUp[CChooseNavAidPage::kCandidates]{};
    int m_duplicateChoice = -1;
    bool m_duplicateMode = false;
    bool m_previousDuplicateMode = false;
    CChooseNavAidPage m_choosePage;
    CShowFlightPlan m_renderer;
    AirportManager m_airports; // for the city-pair check
    bool m_efobMode = false;
    int m_wayPointCount = 0;
    // The slots shown, in order: the plan's own, or the temporary plan of a pending diversion.
    int m_view[CRouteManager::kMaxSlots]{};
    int m_viewCount = 0;
    int m_firstLine = 0;
    bool m_keyArmed = true;
    McduPageId m_pageIds[7]{};
    int m_secInsertCounter = 0;
    bool m_alternateInsertion = false; // the pressed line belongs to the alternate route
};
