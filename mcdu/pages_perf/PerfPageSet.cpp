#include "mcdu/pages_perf/PerfPageSet.h"

#include "mcdu/pages_perf/PerfPageIds.h"

using namespace perf_pages;

CPerfPageSet::CPerfPageSet() = default;

CPerfPageSet::~CPerfPageSet() = default;

std::array<CPerfBasePage*, CPerfPageSet::kPagesPerPlan> CPerfPageSet::Pages(PlanPages& plan)
{
    return {&plan.Perf,    &plan.TakeOff,  &plan.Climb,    &plan.Cruise,
            &plan.Descent, &plan.Approach, &plan.GoAround, &plan.InitB};
}

bool CPerfPageSet::Initialise(const McduPageGroupBinding& b)
{
    for (int sec = 0; sec < 2; ++sec) {
        FmcSharedData* shared = sec ? b.SecShared : b.Shared;
        CRouteManager* route = sec ? b.SecRoute : b.Route;
        CPerformanceManager* performance = sec ? b.SecPerformance : b.Performance;
        if (sec && !shared)
            break;
        PlanPages& plan = m_plans[sec];
        for (CPerfBasePage* page : Pages(plan)) {
            if (!page->BindPlan(b.Sim, b.Side, shared, route, performance, sec != 0)) {
                SetErrorText(*page);
                return false;
            }
        }
        ReInitialisePlan(plan);
    }
    m_secBound = b.SecShared != nullptr;
    for (CFuelPredPage* page :
         {static_cast<CFuelPredPage*>(&m_fuelPred), static_cast<CFuelPredPage*>(&m_a320FuelPred)}) {
        if (!page->BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance, false)) {
            SetErrorText(*page);
            return false;
        }
    }
    return true;
}

bool CPerfPageSet::HasPageInt(int id) const
{
    switch (id) {
    case kInitB:
    case kTakeOff:
    case kClimb:
    case kCruise:
    case kDescent:
    case kApproach:
    case kFuelPred:
    case kPerfKey:
    case kGoAround: return true;
    case kSecInitB:
    case kSecTakeOff:
    case kSecClimb:
    case kSecCruise:
    case kSecDescent:
    case kSecApproach:
    case kSecGoAround:
    case kSecPerfKey: return m_secBound;
    default: return false;
    }
}

int CPerfPageSet::UpdatePlanPage(PlanPages& plan, int activeId, int id, int key, const char* scratchpad)
{
    switch (activeId) {
    case kPerfKey: return plan.Perf.Update(key, scratchpad, id);
    case kTakeOff: return plan.TakeOff.Update(key, scratchpad, id);
    case kClimb: return plan.Climb.Update(key, scratchpad, id);
    case kCruise: return plan.Cruise.Update(key, scratchpad, id);
    case kDescent: return plan.Descent.Update(key, scratchpad, id);
    case kApproach: return plan.Approach.Update(key, scratchpad, id);
    case kGoAround: return plan.GoAround.Update(key, scratchpad, id);
    case kInitB: return plan.InitB.Update(key, scratchpad, id);
    default: return id;
    }
}

int CPerfPageSet::UpdateInt(int id, int key, const char* scratchpad)
{
    if (id == kFuelPred)
        return m_a320 ? m_a320FuelPred.Update(key, scratchpad, id) : m_fuelPred.Update(key, scratchpad, id);
    static constexpr int kActiveIds[] = {kPerfKey, kTakeOff, kClimb, kCruise, kDescent, kApproach, kGoAround, kInitB};
    for (int active : kActiveIds) {
        if (id == active)
            return UpdatePlanPage(m_plans[0], active, id, key, scratchpad);
        if (m_secBound && id == PageFor(active, true))
            return UpdatePlanPage(m_plans[1], active, id, key, scratchpad);
    }
    return id;
}

void CPerfPageSet::ReInitialisePlan(PlanPages& plan)
{
    for (CPerfBasePage* page : Pages(plan))
        page->ReInitialise();
}

void CPerfPageSet::ReInitialise()
{
    ReInitialisePlan(m_plans[0]);
}

void CPerfPageSet::ReInitialiseSec()
{
    if (m_secBound)
        ReInitialisePlan(m_plans[1]);
}

void CPerfPageSet::ReportVersions()
{
    for (CPerfBasePage* page : Pages(m_plans[0]))
        page->ReportVersions();
    m_fuelPred.ReportVersions();
    m_a320FuelPred.ReportVersions();
}
