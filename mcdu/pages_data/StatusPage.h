// The STATUS (P/N XLOAD) page (id 75): part numbers of the software and data bases of both computers.
#pragma once

#include "mcdu/McduBasePage.h"

class CRouteManager;

class CStatusPage : public CMcduBasePage {
public:
    static constexpr int kSubPages = 7;

    CStatusPage();
    ~CStatusPage() override;
    void SetRouteManager(CRouteManager* route) { m_routeManager = route; }
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void ReInitialise() override;
    void ShowPageData() override {}
    int GetSubPage() const { return m_subPage; }

private:
    void ShowTitle();
    void ShowBlock();
    void ShowPrompts();
    void ShowSubPage();

    int m_subPage = 0;
    bool m_keyArmed = true;
};
