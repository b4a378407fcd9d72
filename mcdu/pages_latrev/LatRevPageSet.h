// The lateral-revision pages of one MCDU side, active and SEC copies, with DIR TO and FIX INFO.
#pragma once

#include "mcdu/McduPageGroup.h"
#include "mcdu/pages_latrev/AirwaysPage.h"
#include "mcdu/pages_latrev/DirPage.h"
#include "mcdu/pages_latrev/FixInfoPage.h"
#include "mcdu/pages_latrev/HoldPage.h"
#include "mcdu/pages_latrev/LatRevPages.h"

class CLatRevPageSet : public CMcduPageGroup {
public:
    CLatRevPageSet();
    ~CLatRevPageSet() override;

    bool Initialise(const McduPageGroupBinding& binding) override;
    bool HasPage(McduPageId id) const override;
    McduPageId Update(McduPageId id, McduKey key, const char* scratchpad) override;
    void ReInitialise() override;
    void ReportVersions() override;
    // Whatever page is shown: an active offset whose path has ended, or met the approach, is cancelled.
    void MonitorPages() override;

    struct PlanPages {
        CLatRevPage LatRev;
        CStandardLatRevPage Standard;
        CDestinationLatRevPage Destination;
        CFromLatRevPage From;
        CAirwaysPage Airways;
        CHoldPage Hold;
    };
    PlanPages& GetPlanPages(bool sec) { return m_plans[sec ? 1 : 0]; }
    CDirPage& GetDirPage() { return m_dirPage; }
    CFixInfoPage& GetFixInfoPage() { return m_fixInfoPage; }

private:
    McduPageId UpdatePlanPage(PlanPages& plan, McduPageId id, McduKey key, const char* scratchpad);

    PlanPages m_plans[2];
    bool m_secBound = false;
    CDirPage m_dirPage;
    CFixInfoPage m_fixInfoPage;
};
