// The RADIO NAV page of one MCDU side, dispatched by page id.
#pragma once

#include "mcdu/McduPageGroup.h"
#include "mcdu/pages_prog/RadNavPage.h"

class CProgPageSet : public CMcduPageGroup {
public:
    CProgPageSet();
    ~CProgPageSet() override;

    bool Initialise(const McduPageGroupBinding& binding) override;
    bool HasPage(int id) const override;
    int Update(int id, int key, const char* scratchpad) override;
    void ReInitialise() override;
    void ReportVersions() override;

    CRadNavPage& GetRadNavPage() { return m_radNav; }

private:
    CRadNavPage m_radNav;
};
