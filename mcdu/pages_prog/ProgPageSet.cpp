#include "mcdu/pages_prog/ProgPageSet.h"

CProgPageSet::CProgPageSet() = default;

CProgPageSet::~CProgPageSet() = default;

bool CProgPageSet::Initialise(const McduPageGroupBinding& b)
{
    if (!m_radNav.BindPlan(b.Sim, b.Side, b.Shared, b.Route)) {
        SetErrorText(m_radNav);
        return false;
    }
    m_radNav.ResetIlsTuning(CRadNavPage::kIlsBoth);
    return true;
}

bool CProgPageSet::HasPage(int id) const
{
    return id == CRadNavPage::kPageId;
}

int CProgPageSet::Update(int id, int key, const char* scratchpad)
{
    if (id == CRadNavPage::kPageId)
        return m_radNav.Update(key, scratchpad, id);
    return id;
}

void CProgPageSet::ReInitialise()
{
    m_radNav.ReInitialise();
    m_radNav.ResetIlsTuning(CRadNavPage::kIlsBoth);
}

void CProgPageSet::ReportVersions()
{
    m_radNav.ReportVersions();
}
