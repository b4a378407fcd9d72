/*
 * Holds the page objects of the active and the secondary plan and sends each update to the one
 * that owns the page id. Initialise binds and resets the plans, and m_secBound then decides
 * whether SEC ids are answered at all. Dispatch reduces a SEC id to its active counterpart, so one
 * switch serves both plans. Fuel prediction stands apart: it exists for the active plan only, in
 * two variants chosen by the A320 flag.
 */
#include "mcdu/pages_perf/PerfPageSet.h"

CPerfPageSet::CPerfPageSet() = default;

CPerfPageSet::~CPerfPageSet() = default;

std::array<CPerfBasePage*, CPerfPageSet::kPagesPerPlan> CPerfPageSet::Pages(PlanPages& plan)
{
    // The list must fill the array exactly. With fewer entries than kPagesPerPlan the rest would
    // be null, and the loops over it call through each pointer. The plan keeps ownership.
    return {&plan.Perf,    &plan.TakeOff,  &plan.Climb,    &plan.Cruise,
            &plan.Descent, &plan.Approach, &plan.GoAround, &plan.InitB};
}

bool CPerfPageSet::Initialise(const McduPageGroupBinding& b)
{
    for (int sec = 0; sec < 2; ++sec) {
        FmcSharedData* shared = sec ? b.SecShared : b.Shared;
        CRouteManager* route = sec ? b.SecRoute : b.Route;
        CPerformanceManager* performance = sec ? b.SecPerformance : b.Performance;
        // The secondary plan is optional: with no shared data for it, its pages stay unbound and
        // the active plan still works.
        if (sec && !shared)
            break;
        PlanPages& plan = m_plans[sec];
        for (CPerfBasePage* page : Pages(plan)) {
            // The first page that fails ends the setup, and its error text becomes the group's.
            if (!page->BindPlan(b.Sim, b.Side, shared, route, performance, sec != 0)) {
                SetErrorText(*page);
                return false;
            }
        }
        // The reset follows the binding because pages such as TAKE OFF return at once from
        // ReInitialise without shared data.
        ReInitialisePlan(plan);
    }
    m_secBound = b.SecShared != nullptr;
    // The casts give both variants one pointer type for the list. Both are bound here, so the
    // family flag can change later without another Initialise.
    for (CFuelPredPage* page :
         {static_cast<CFuelPredPage*>(&m_fuelPred), static_cast<CFuelPredPage*>(&m_a320FuelPred)}) {
        if (!page->BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance, false)) {
            SetErrorText(*page);
            return false;
        }
    }
    return true;
}

bool CPerfPageSet::HasPage(McduPageId id) const
{
    switch (id) {
    case McduPageId::kInitB:
    case McduPageId::kPerfTakeOff:
    case McduPageId::kPerfClimb:
    case McduPageId::kPerfCruise:
    case McduPageId::kPerfDescent:
    case McduPageId::kPerfApproach:
    case McduPageId::kFuelPred:
    case McduPageId::kPerf:
    case McduPageId::kPerfGoAround: return true;
    case McduPageId::kSecInitB:
    case McduPageId::kSecPerfTakeOff:
    case McduPageId::kSecPerfClimb:
    case McduPageId::kSecPerfCruise:
    case McduPageId::kSecPerfDescent:
    case McduPageId::kSecPerfApproach:
    case McduPageId::kSecPerfGoAround:
    // SEC ids are claimed only once the secondary plan is bound.
    case McduPageId::kSecPerf: return m_secBound;
    default: return false;
    }
}

McduPageId CPerfPageSet::UpdatePlanPage(PlanPages& plan, McduPageId activeId, McduPageId id, McduKey key,
                                        const char* scratchpad)
{
    // activeId selects the page, while id is passed on as the current page, so a SEC page that
    // stays put answers with its SEC id.
    switch (activeId) {
    case McduPageId::kPerf: return plan.Perf.Update(key, scratchpad, id);
    case McduPageId::kPerfTakeOff: return plan.TakeOff.Update(key, scratchpad, id);
    case McduPageId::kPerfClimb: return plan.Climb.Update(key, scratchpad, id);
    case McduPageId::kPerfCruise: return plan.Cruise.Update(key, scratchpad, id);
    case McduPageId::kPerfDescent: return plan.Descent.Update(key, scratchpad, id);
    case McduPageId::kPerfApproach: return plan.Approach.Update(key, scratchpad, id);
    case McduPageId::kPerfGoAround: return plan.GoAround.Update(key, scratchpad, id);
    case McduPageId::kInitB: return plan.InitB.Update(key, scratchpad, id);
    default: return id;
    }
}

McduPageId CPerfPageSet::Update(McduPageId id, McduKey key, const char* scratchpad)
{
    if (id == McduPageId::kFuelPred)
        return m_a320 ? m_a320FuelPred.Update(key, scratchpad, id) : m_fuelPred.Update(key, scratchpad, id);
    static constexpr McduPageId kActiveIds[] = {
        McduPageId::kPerf,        McduPageId::kPerfTakeOff,  McduPageId::kPerfClimb,    McduPageId::kPerfCruise,
        McduPageId::kPerfDescent, McduPageId::kPerfApproach, McduPageId::kPerfGoAround, McduPageId::kInitB};
    for (McduPageId active : kActiveIds) {
        if (id == active)
            return UpdatePlanPage(m_plans[0], active, id, key, scratchpad);
        // For example, kSecPerfClimb matches when the loop reaches kPerfClimb and goes to plan 1
        // with kPerfClimb as its active id.
        if (m_secBound && id == CPerfBasePage::PageFor(active, true))
            return UpdatePlanPage(m_plans[1], active, id, key, scratchpad);
    }
    // An id that no page here owns comes back unchanged, which means no page change.
    return id;
}

void CPerfPageSet::ReInitialisePlan(PlanPages& plan)
{
    for (CPerfBasePage* page : Pages(plan))
        page->ReInitialise();
}

void CPerfPageSet::ReInitialise()
{
    // Resets the active plan alone, so that the secondary keeps its entries until ReInitialiseSec.
    ReInitialisePlan(m_plans[0]);
}

void CPerfPageSet::ReInitialiseSec()
{
    if (m_secBound)
        ReInitialisePlan(m_plans[1]);
}

void CPerfPageSet::ReportVersions()
{
    // Both plans use the same page classes, so one plan's versions cover the two.
    for (CPerfBasePage* page : Pages(m_plans[0]))
        page->ReportVersions();
    m_fuelPred.ReportVersions();
    m_a320FuelPred.ReportVersions();
}
