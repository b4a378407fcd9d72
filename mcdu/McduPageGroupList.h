// Several page groups handed to a side's page manager as one: each call goes to every group, a page to its owner.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "mcdu/McduPageGroup.h"

// Owns its groups and calls them in the order they were added. That order also decides which group
// gets a page that two of them claim. Being a page group itself, a list can stand wherever a
// single group is expected.
class CMcduPageGroupList : public CMcduPageGroup {
public:
    // Null groups are dropped here, so the loops below need no test. Add groups before Initialise,
    // as one added later does not receive the binding.
    void Add(std::unique_ptr<CMcduPageGroup> group)
    {
        if (group)
            m_groups.push_back(std::move(group));
    }
    // The first group of the type, nullptr when none.
    template <class T> T* Find()
    {
        // Also matches classes derived from T. The list keeps ownership of what it returns.
        for (auto& g : m_groups)
            if (auto* t = dynamic_cast<T*>(g.get()))
                return t;
        return nullptr;
    }

    bool Initialise(const McduPageGroupBinding& binding) override
    {
        for (auto& g : m_groups)
            if (!g->Initialise(binding)) {
                // The caller sees only the list, so the failing group's error is passed on.
                // Earlier groups stay initialised and later ones are not tried.
                SetErrorText(*g);
                return false;
            }
        return true;
    }
    bool HasPage(int id) const override
    {
        for (const auto& g : m_groups)
            if (g->HasPage(id))
                return true;
        return false;
    }
    int Update(int id, int key, const char* scratchpad) override
    {
        // An id that no group owns comes back unchanged, so the page stays where it is.
        for (auto& g : m_groups)
            if (g->HasPage(id))
                return g->Update(id, key, scratchpad);
        return id;
    }
    void ReInitialise() override
    {
        for (auto& g : m_groups)
            g->ReInitialise();
    }
    void ReInitialiseSec() override
    {
        for (auto& g : m_groups)
            g->ReInitialiseSec();
    }
    void ReportVersions() override
    {
        for (auto& g : m_groups)
            g->ReportVersions();
    }
    void SetA320Family(bool a320) override
    {
        for (auto& g : m_groups)
            g->SetA320Family(a320);
    }
    void ClearClimbPreselection() override
    {
        for (auto& g : m_groups)
            g->ClearClimbPreselection();
    }
    void ClearCruisePreselection() override
    {
        for (auto& g : m_groups)
            g->ClearCruisePreselection();
    }

    void SetCruiseFlightLevel(unsigned level) override
    {
        for (auto& g : m_groups)
            g->SetCruiseFlightLevel(level);
    }
    void MonitorPages() override
    {
        for (auto& g : m_groups)
            g->MonitorPages();
    }
    void ClearRta() override
    {
        for (auto& g : m_groups)
            g->ClearRta();
    }
    void EndOfFlight() override
    {
        for (auto& g : m_groups)
            g->EndOfFlight();
    }
    void RestoreWindHistory() override
    {
        for (auto& g : m_groups)
            g->RestoreWindHistory();
    }

private:
    std::vector<std::unique_ptr<CMcduPageGroup>> m_groups;
};
