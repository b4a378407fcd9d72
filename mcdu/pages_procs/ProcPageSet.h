// The DEPARTURES and ARRIVAL pages of one MCDU side, active and SEC copies.
#pragma once

#include "mcdu/McduPageGroup.h"
#include "mcdu/pages_procs/ArrivalPages.h"
#include "mcdu/pages_procs/DeparturePage.h"

class CProcPageSet : public CMcduPageGroup {
public:
    CProcPageSet();
    ~CProcPageSet() override;

    bool Initialise(const McduPageGroupBinding& binding) override;
    bool HasPage(int id) const override;
    int Update(int id, int key, const char* scratchpad) override;
    void ReInitialise() override;
    void ReInitialiseSec() override;
    void ReportVersions() override;

    struct PlanPages {
        CDeparturePage Departure;
        CArrivalTopPage Arrival;
        CArivalPage Approaches;
        CArivalStarPage Stars;
        CArivalViaPage Vias;
        CArivalTransPage Transitions;
    };
    PlanPages& GetPlanPages(bool sec) { return m_plans[sec ? 1 : 0]; }

private:
    static int PlanOf(int id);
    bool m_secBound = false;
    PlanPages m_plans[2];
};
