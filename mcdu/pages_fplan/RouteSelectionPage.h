// The ROUTE selection pages: the company routes of the city pair (INSERT into CO RTE) or from the
// destination to the alternate (INSERT into the alternate data), with their summary.
#pragma once

#include "mcdu/McduBasePage.h"
#include "navdb/CompanyRoute.h"

class CRouteSelectionPage : public CMcduBasePage {
public:
    static constexpr int kMaxRoutes = 5;

    CRouteSelectionPage();
    ~CRouteSelectionPage() override;

    void ShowPageData() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // Binds the page to a side and to the active or the secondary plan.
    bool InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec);

    int GetRouteCount() const { return m_routeCount; }
    int GetSelectedRoute() const { return m_selectedRoute; }

protected:
    CRouteSelectionPage(const char* sourceIdent, const char* headerIdent);

    virtual void ShowTitle();
    virtual void ShowBlankLine();
    virtual void InitialisePageDisplay();
    virtual void ShowNone();
    virtual void ShowSelection();
    virtual void LoadSummaryIfChanged();
    virtual bool CityPairChanged();
    // Where INSERT puts the selected route.
    virtual void InsertRoute(const CompanyRouteEntry& route);
    void SearchRoutes();
    // Draws the page, starting the selection again when the page was not
    // the one shown, and takes the scratchpad.
    void ShowPage(const char* scratchpad, McduPageId ownId);
    // RETURN (L6) and INSERT (R6, with a route) go to back; the left and
    // right slew keys move the selection. A key counts once until the keys
    // are released.
    McduPageId AnswerKey(McduKey key, McduPageId currentPageId, McduPageId back);

    CompanyRouteEntry m_routes[kMaxRoutes]{};
    int m_routeCount = 0;
    int m_selectedRoute = 0;
    CCompanyRoute m_lister;
    bool m_keyReady = true;
    bool m_summaryReload = false;
    const char* m_summary = nullptr;
    char m_searchOrigin[5]{};
    char m_savedOrigin[5]{};
    char m_searchDestination[5]{};
    char m_savedDestination[5]{};
};

// The alternate-route selection page: routes from the destination to the alternate ALTERNATES chose.
class CAltnRteSelPage : public CRouteSelectionPage {
public:
    CAltnRteSelPage();
    ~CAltnRteSelPage() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);

protected:
    void ShowTitle() override;
    void InitialisePageDisplay() override;
    void InsertRoute(const CompanyRouteEntry& route) override;
};
