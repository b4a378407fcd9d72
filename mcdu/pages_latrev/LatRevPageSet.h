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
    bool HasPage(McduPageId id) const override { return HasPageInt(ToUnderlying(id)); }
    McduPageId Update(McduPageId id, McduKey key, const char* scratchpad) override
    {
        return FromUnderlying<McduPageId>(UpdateInt(ToUnderlying(id), ToUnderlying(key), scratchpad));
    }
    // TRANSITIONAL: the pages not yet on McduKey and McduPageId.
    bool HasPageInt(int id) const;
    int UpdateInt(int id, int key, const char* scratchpad);
    void ReInitialise() override;
    void ReportVersions() override;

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
    int UpdatePlanPage(PlanPages& plan, int id, int key, const char* scratchpad);

    PlanPages m_plans[2];
    bool m_secBound = false;
    CDirPage m_dirPage;
    CFixInfoPage m_fixInfoPage;
};
