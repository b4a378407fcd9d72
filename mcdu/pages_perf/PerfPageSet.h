// The PERF, INIT B and FUEL PRED pages of one MCDU side, active and SEC copies, dispatched by page id.
#pragma once

#include <array>

#include "mcdu/McduPageGroup.h"
#include "mcdu/pages_perf/ApproachPage.h"
#include "mcdu/pages_perf/ClimbPage.h"
#include "mcdu/pages_perf/CrzPage.h"
#include "mcdu/pages_perf/DesPage.h"
#include "mcdu/pages_perf/FuelPredPage.h"
#include "mcdu/pages_perf/Init2Page.h"
#include "mcdu/pages_perf/PerfGaPage.h"
#include "mcdu/pages_perf/PerformancePage.h"
#include "mcdu/pages_perf/TakeOffPage.h"

// Page group that keeps its pages by value, so they live exactly as long as the group. Initialise
// must succeed before Update is called, because the pages receive their data pointers there.
class CPerfPageSet : public CMcduPageGroup {
public:
    CPerfPageSet();
    ~CPerfPageSet() override;

    bool Initialise(const McduPageGroupBinding& binding) override;
    bool HasPage(McduPageId id) const override;
    McduPageId Update(McduPageId id, McduKey key, const char* scratchpad) override;
    void ReInitialise() override;
    void ReInitialiseSec() override;
    void ReportVersions() override;
    // Only switches which fuel prediction page receives updates; neither page is reset or bound
    // again.
    void SetA320Family(bool a320) override { m_a320 = a320; }

    // The pages of one plan: index 0 the active plan, 1 the secondary.
    struct PlanPages {
        CPerformancePage Perf;
        CTakeOffPage TakeOff;
        CClimbPage Climb;
        CCrzPage Cruise;
        CDesPage Descent;
        CApproachPage Approach;
        CPerfGaPage GoAround;
        CInit2Page InitB;
    };
    // The reference points into this group, and the secondary pages are returned even while no
    // secondary plan is bound.
    PlanPages& GetPlanPages(bool sec) { return m_plans[sec ? 1 : 0]; }

private:
    // Must match the number of pages in PlanPages and in the list that Pages builds.
    static constexpr int kPagesPerPlan = 8;
    static std::array<CPerfBasePage*, kPagesPerPlan> Pages(PlanPages& plan);
    void ReInitialisePlan(PlanPages& plan);
    McduPageId UpdatePlanPage(PlanPages& plan, McduPageId activeId, McduPageId id, McduKey key, const char* scratchpad);

    PlanPages m_plans[2];
    // Set once the plan pages are bound, if secondary shared data was supplied.
    bool m_secBound = false;
    CFuelPredPage m_fuelPred;
    CA320FuelPredPage m_a320FuelPred;
    bool m_a320 = false;
};
