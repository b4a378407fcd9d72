// DEPARTURES: the origin's runway, SID and SID transition, read into the temporary plan and inserted.
#pragma once

#include "flightplan/FltPlanAccess.h"
#include "mcdu/pages_procs/ProcBasePage.h"

// Each plan has its own instance in CProcPageSet::PlanPages, so the lists, picks and change flags
// held here are separate for the active and the SEC plan.
class CDeparturePage : public CProcBasePage {
public:
    // Length of m_runwayTable, and so the largest max that ReadRunways may be given for it;
    // runways beyond that are dropped there without a report.
    static constexpr int kMaxRunways = 20;
    // Sizes both m_sidFileNames and m_sids, so one index from 0 to 29 fits either table.
    static constexpr int kMaxSids = 30;

    CDeparturePage();
    ~CDeparturePage() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ResetPage();
    void ReInitialise() override;
    void SetUpPage() override;

    int GetState() const { return m_state; }
    int GetRunwayCount() const { return m_runwayCount; }
    // The V2 waypoint after INSERT: slot 1 of the plan when it lies far enough from the runway.
    void InsertTheSelection();

private:
    void SelectionStep(McduKey key);
    void GetRunways();
    void ShowRunwayList(McduKey key);
    bool SelectRunway(McduKey key);
    void SetStartRunway(int index);
    void ReadSids(int runway);
    void ShowSidList(McduKey key);
    void ShowTransitions();
    bool SelectSid(McduKey key);
    void SelectTransition(McduKey key);
    void GetSid(int sid, int transition);
    void ShowPrompts();
    void ShowEosid();
    void InsertDeparture();
    void SetIlsTuning();
    // True as soon as one of the three picks has changed; the flags stay separate so that the
    // picks can still be told apart.
    bool AnyChange() const { return m_runwayChanged || m_sidChanged || m_transitionChanged; }
    const char* ActiveName(int mark) const;

    CFltPlanAccess m_access;
    int m_state = 0;
    ProcRunwayEntry m_runwayTable[kMaxRunways]{};
    int m_runwayCount = 0;
    bool m_noRunways = true;
    // The picks start at -1 because 0 is already a valid index, the first entry of a table.
    int m_selectedRunway = -1;
    int m_selectedSid = -1;
    int m_selectedTransition = -1;
    int m_previousSid = -1;
    int m_chosenTransition = -1;
    int m_rowMap[4]{-1, -1, -1, -1};
    ProcedureListRequest m_request{};
    char m_sidFileNames[kMaxSids][ProcedureListRequest::kEntrySize]{};
    ProcedureNameEntry m_sids[kMaxSids]{};
    int m_sidCount = 0;
    bool m_sidListLoaded = false;
    int m_rememberedRunway = -1;
    bool m_noSids = false;
    bool m_runwayChanged = false;
    bool m_sidChanged = false;
    bool m_transitionChanged = false;
    bool m_return = false;
    bool m_keyReady = true;
    char m_runwayText[8]{};
    char m_runwayNameText[6]{};
    char m_sidFileName[10]{};
    // Four characters and the terminating zero, the same size as the airport idents in
    // CProcBasePage.
    char m_requestAirport[5]{};
    char m_requestRunway[5]{};
};
