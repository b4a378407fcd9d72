// The stored ROUTE page (id 40): company routes by id or by city pair, with their summaries.
#pragma once

#include "mcdu/McduBasePage.h"
#include "navdb/CompanyRoute.h"

class CRouteDataPage : public CMcduBasePage {
public:
    static constexpr int kListSize = 5;
    static constexpr int kFolderSize = 256; // what the lister takes, terminator included

    CRouteDataPage();
    ~CRouteDataPage() override;
    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    void SetUpPage() override;
    void ShowPageData() override;
    void ShowPageExtras() override {}

    int GetRouteCount() const { return m_routeCount; }
    int GetShownIndex() const { return m_shownIndex; }

private:
    void Reset();
    // The configured company-route folder; false with a report when it is
    // longer than the lister takes.
    bool SetListerFolder();
    void LoadRouteById(bool typed);
    void SearchRoutes();
    void ShowSummary();
    int ListedEntries() const;

    CCompanyRoute m_lister;
    CompanyRouteEntry m_routes[kListSize]{};
    int m_routeCount = 0;
    int m_shownIndex = 0;
    bool m_summaryPending = false;
    bool m_reported = false;
    bool m_keyArmed = true;
    char m_origin[5]{};
    char m_destination[5]{};
};
