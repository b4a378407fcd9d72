// The A/C STATUS page (id 0), the MCDU's start page: aircraft, engine, data base periods and cycle.
#pragma once

#include "mcdu/McduBasePage.h"

class CRouteManager;

class CTopPage : public CMcduBasePage {
public:
    // Sizes the period table and is also the modulus when the second period is chosen.
    static constexpr int kPeriods = 5;

    CTopPage();
    ~CTopPage() override;
    void SetRouteManager(CRouteManager* route) { m_routeManager = route; }
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ShowPageData() override;
    void ShowPageExtras() override {}

    int GetActivePeriod() const { return m_activePeriod; }
    int GetSecondPeriod() const { return m_secondPeriod; }
    static const char* PeriodText(int index);

private:
    void SelectDataBasePeriods();
    void ShowTitle();
    void ShowBlock();
    void ShowDataBasePeriods();
    void SwapDataBases();

    // Once set, the date is not read again, which preserves a swap.
    bool m_periodsSetUp = false;
    int m_activePeriod = 0;
    // Starts as the period after the active one; after a swap it is the one before.
    int m_secondPeriod = 1;
};
