// The procedure, vertical revision, alternate and secondary-plan pages of one MCDU side, active and SEC copies.
#pragma once

#include "mcdu/McduPageGroup.h"
#include "mcdu/pages_procs/AlternatePage.h"
#include "mcdu/pages_procs/ArrivalPages.h"
#include "mcdu/pages_procs/DeparturePage.h"
#include "mcdu/pages_procs/FltPlanSavePage.h"
#include "mcdu/pages_procs/SecondaryTopPage.h"
#include "mcdu/pages_procs/StepAltsPage.h"
#include "mcdu/pages_procs/VerticalRevisionPage.h"

// Holds its pages by value. The SEC index page keeps a pointer to the active Approaches page, so a
// set must stay where it is once Initialise has run.
class CProcPageSet : public CMcduPageGroup {
public:
    CProcPageSet();
    ~CProcPageSet() override;

    bool Initialise(const McduPageGroupBinding& binding) override;
    bool HasPage(McduPageId id) const override;
    McduPageId Update(McduPageId id, McduKey key, const char* scratchpad) override;
    void ReInitialise() override;
    void ReInitialiseSec() override;
    void ReportVersions() override;
    void MonitorPages() override;

    // The nine pages that exist once per plan. Both plans use the same layout, so Update picks the
    // plan first and then the page by the same member.
    struct PlanPages {
        CDeparturePage Departure;
        CArrivalTopPage Arrival;
        CArivalPage Approaches;
        CArivalStarPage Stars;
        CArivalViaPage Vias;
        CArivalTransPage Transitions;
        CStepAltsPage StepAlts;
        CVerticalRevisionPage VertRev;
        CAlternatePage Alternate;
    };
    PlanPages& GetPlanPages(bool sec) { return m_plans[sec ? 1 : 0]; }
    CFltPlanSavePage& GetFltPlanSavePage() { return m_fltPlanSave; }
    CSecondaryTopPage& GetSecIndexPage() { return m_secIndex; }

private:
    static int PlanOf(McduPageId id);
    // False until Initialise has found SEC data; HasPage and ReInitialiseSec depend on it.
    bool m_secBound = false;
    PlanPages m_plans[2];
    CFltPlanSavePage m_fltPlanSave;
    // Declared after m_plans and so destroyed before it, which keeps its pointer to the approach
    // page valid to the end.
    CSecondaryTopPage m_secIndex;
};
