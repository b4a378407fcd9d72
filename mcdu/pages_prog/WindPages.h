// The wind lists and the CLIMB, CRUISE, DESCENT and HISTORY WIND pages that edit them.
#pragma once

#include "foundation/Units.h"
#include "mcdu/McduBasePage.h"

class CRouteManager;
class CPerformanceManager;

// The list operations shared by the four wind pages.
class CWindPage : public CMcduBasePage {
public:
    enum Kind : int { kClimb = 0, kCruise = 1, kDescent = 2, kHistory = 3 };
    static constexpr int kLines = kFmcWindEntries;
    // The base's own page: a HISTORY WIND title over blank lines, left by R6.

    CWindPage();
    CWindPage(const char* cppIdent, const char* hIdent);
    ~CWindPage() override;

    bool BindPlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route,
                  CPerformanceManager* performance, bool sec);
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

    void ShowWindLine(int row, int kind, uint8_t colour);
    // True when the entry was taken into the list.
    bool EnterWindLine(int kind, McduKey key, const char* text);
    bool InsertWind(int kind, double fromDirection, double speed, double altitude);
    void ClearWindLine(int kind, McduKey key, const char* text);
    void ClearWindList(int kind);
    void PropagateCruiseWind(int slot);

protected:
    FmcWindEntry* List(int kind);
    int* Count(int kind);
    static int CountEntered(const FmcWindEntry* list);
    void RefuseWind(const char* help, const char* entry);
    McduPageId SecOr(McduPageId active, McduPageId sec) const { return IsSec() ? sec : active; }

    int m_pageWaypointId = -1;
    bool m_keyReleased = true;
};

class CWindClimbPage : public CWindPage {
public:
    CWindClimbPage();
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;

private:
    bool m_readOnly = false;
    bool m_historyPrompt = false;
};

class CWindCruisePage : public CWindPage {
public:
    CWindCruisePage();
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void UpdateSatAlt(const char* text);

private:
    bool CheckSatRange(const char* text);
    bool ParseNextSatAlt(const char* text);

    bool m_satAltEntered = false;
    int m_sat = 0;
    char m_satAltitude[7]{};
};

class CWindDescentPage : public CWindPage {
public:
    CWindDescentPage();
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;

private:
    bool m_readOnly = false;
    bool m_prevPrompt = false;
};

class CWindHistoryPage : public CWindPage {
public:
    CWindHistoryPage();
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    // At the end of a flight its descent winds become the history winds.
    void RecordDescentWinds();
    void PublishHistoryWinds();
    const FmcWindEntry* GetOwnList() const { return m_own; }

private:
    FmcWindEntry m_own[kLines]{};
    int m_ownCount = 0;
};
