// The INIT A page: city pair, company route and its load, flight number, cost index, cruise level and tropopause.
#pragma once

#include "flightplan/FltPlanAccess.h"
#include "mcdu/McduBasePage.h"
#include "navdb/AirportManager.h"

class CInitPage : public CMcduBasePage {
public:
    CInitPage();
    ~CInitPage() override;

    void ReInitialise() override;
    void SetUpPage() override;
    void ShowPageData() override;
    void ShowPageExtras() override;

    McduPageId Update(McduKey key, const char* scratchpad, McduPageId currentPageId);
    // Binds the page to a side and to the active or the secondary plan.
    bool InitialisePlan(SimBlock* sim, int side, FmcSharedData* shared, CRouteManager* route, bool sec);

    bool IsAlignPromptShown() const { return m_alignPromptShown; }

private:
    void DoCompanyRoute();
    void StepCompanyRoute();
    bool HasCompanyRouteNameChanged();
    bool ReadCompanyRouteFile();
    void SetCityPairFromRoute();
    void CheckCityPairChange(const char* scratchpad);
    bool CheckCityPairAirports();
    void BuildInitialFlightPlan();
    McduPageId EnterAlternateAirport(McduPageId currentPageId, const char* scratchpad);
    // ALTN ROUTE (L2): a route name typed, or with an empty scratchpad the
    // list of the routes from the destination to the alternate; ALTERNATES
    // then puts the route chosen into the plan.
    McduPageId EnterAlternateRoute(McduPageId currentPageId, const char* scratchpad);
    void SlewPosition(McduKey key);
    bool AlignPromptCondition() const;

    CFltPlanAccess m_access;
    AirportManager m_airports;
    bool m_alignPromptShown = false;
    bool m_slewLatitude = true;
    bool m_companyRouteSuspended = false;
    char m_lastCruiseLevelText[25]{};
    bool m_keyReady = true;
    McduIntegerEntry m_costIndexEntry{};
    McduTextEntry m_altnRouteEntry{}; // the name typed at ALTN ROUTE, until ALTERNATES takes it
    char m_coRteName[12]{};
    char m_previousCoRteName[12]{};
};
