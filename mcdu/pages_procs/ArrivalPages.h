// ARRIVAL: the destination's approach, STAR, via and STAR transition, read into the temporary plan and inserted.
#pragma once

#include "flightplan/FltPlanAccess.h"
#include "mcdu/pages_procs/ProcBasePage.h"

// The ARRIVAL page and the base of its four sub-pages.
class CArrivalTopPage : public CProcBasePage {
public:
    static constexpr int kMaxApproaches = 24;
    static constexpr int kMaxStars = 30;

    // The choice every arrival page of both sides and both plans sees.
    struct SharedChoice {
        ProcedureNameEntry Stars[kMaxStars];
        int StarCount;
        int StarFound; // -1 before a read
        int SelectedStar;
        int SelectedTransition;
        ProcRunwayEntry Approach; // the chosen approach's runway
        bool ApproachChosen;
        int ApproachType; // 1 ILS, 3 RNAV, 0 none
        int ApproachCourse;
        double GlidePathAngle;
        char StarNames[kMaxStars][ProcedureListRequest::kEntrySize];
    };

    CArrivalTopPage();
    CArrivalTopPage(const char* cppIdent, const char* hIdent);
    ~CArrivalTopPage() override;

    // The sub-page of the arrival stage.
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ResetSelection() override;
    bool IsIlsApproach() const { return m_ilsApproach; }

    static SharedChoice& Choice();
    static CFltPlanAccess& StarReader();
    static void ResetChoice();

protected:
    void ShowTitle();
    void ShowHeader();
    void ShowSelectionRow();
    void ShowTransitionRow();
    void ShowStarList(McduKey key);
    bool ShowTransitionList();
    void ShowPrompts();
    McduPageId HandlePromptKeys(McduKey key, McduPageId next);
    // Reads the chosen STAR with the transition of its file into the plan as temporary waypoints.
    void SelectTransition(int file);
    // Reads a newly chosen STAR whose choice is complete; false while its transition is still to be chosen.
    bool ReadChosenStar();
    // A choice without a STAR leaves no STAR legs in the temporary plan.
    void DropStarChoice();
    void MarkNoVia();
    void DeleteTemporaryStarLegs();
    McduPageId NextSubPage(McduKey key, McduPageId current);
    void InsertArrival();
    void EraseArrival();
    void SetApproachRunway();
    void InsertMissedApproach();
    McduPageId Id(McduPageId active, McduPageId sec) const { return IsSec() ? sec : active; }
    bool IsEntry(McduPageId currentPageId) const { return GetCurrentPageId() != currentPageId; }
    const char* DestinationIdent();

    bool m_ilsApproach = false;
    int m_promptMode = 0;
    bool m_keyReady = true;
};

// ARRIVAL TO: the approaches, each runway and an RNAV copy of each ILS runway.
class CArivalPage : public CArrivalTopPage {
public:
    CArivalPage();
    ~CArivalPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ReInitialise() override;
    void CheckIlsTuning();
    int GetApproachCount() const { return m_approachCount; }
    const ProcRunwayEntry& GetApproach(int i) const { return m_approaches[i]; }

private:
    void GetRunways();
    void SelectApproach(McduKey key);

    ProcRunwayEntry m_approaches[kMaxApproaches]{};
    int m_approachCount = 0;
    bool m_noApproach = true;
    char m_approachText[8]{};
    int m_rowMap[3]{-1, -1, -1};
};

// ARRIVAL TO: the STARs of the destination for the chosen approach.
class CArivalStarPage : public CArrivalTopPage {
public:
    CArivalStarPage();
    ~CArivalStarPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;

private:
    int ReadStars();
    void SelectStar(McduKey key);

    int m_starMemo = -1;
    char m_runway[8]{};
};

// APPROACH VIAS: the data has none, so the via is always NONE; the approach and STAR chosen show above it.
class CArivalViaPage : public CArrivalTopPage {
public:
    CArivalViaPage();
    ~CArivalViaPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
};

// ARRIVAL TO: the transitions of the chosen STAR.
class CArivalTransPage : public CArrivalTopPage {
public:
    CArivalTransPage();
    ~CArivalTransPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

private:
    bool m_autoSelectPending = true;
};
