/*
 * Builds the pages of one MCDU side and hands each page id with its key and scratchpad to the page
 * that serves it. PlanOf sorts ids into the active plan, the SEC plan or neither, and that number
 * indexes m_plans. Initialise has to come first, since it binds the pages to their plan data and
 * decides whether the SEC pages are offered. MonitorPages works apart from the page on display.
 */
#include "mcdu/pages_procs/ProcPageSet.h"

CProcPageSet::CProcPageSet() = default;

CProcPageSet::~CProcPageSet() = default;

// Binds the active pages, then the SEC pages, then the two single pages. The first bind that fails
// stops the work, with that page's error text taken over, so after a false result some pages are
// still unbound.
bool CProcPageSet::Initialise(const McduPageGroupBinding& b)
{
    for (int sec = 0; sec < 2; ++sec) {
        FmcSharedData* shared = sec ? b.SecShared : b.Shared;
        // Without SEC data the second round is left out and the set works with the active plan
        // alone; a missing active binding is not skipped but goes to BindPlan.
        if (sec && !shared)
            break;
        CRouteManager* route = sec ? b.SecRoute : b.Route;
        CPerformanceManager* performance = sec ? b.SecPerformance : b.Performance;
        PlanPages& plan = m_plans[sec];
        CProcBasePage* pages[] = {&plan.Departure,   &plan.Arrival,  &plan.Approaches, &plan.Stars,    &plan.Vias,
                                  &plan.Transitions, &plan.StepAlts, &plan.VertRev,    &plan.Alternate};
        for (CProcBasePage* page : pages) {
            if (!page->BindPlan(b.Sim, b.Side, shared, route, performance, sec != 0)) {
                SetErrorText(*page);
                return false;
            }
        }
        // One reset for each list kind, made once all nine pages of this plan are bound.
        plan.Departure.ResetProcedureBlock(CProcBasePage::kDepartureList);
        plan.Approaches.ResetProcedureBlock(CProcBasePage::kArrivalList);
    }
    // Decided after the loop; from here on it controls whether the SEC index is bound and whether
    // HasPage offers SEC ids.
    m_secBound = b.SecShared != nullptr;
    if (!m_fltPlanSave.BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance, false)) {
        SetErrorText(m_fltPlanSave);
        return false;
    }
    if (m_secBound) {
        if (!m_secIndex.BindPlan(b.Sim, b.Side, b.SecShared, b.SecRoute, b.SecPerformance, true)) {
            SetErrorText(m_secIndex);
            return false;
        }
        // The index page is itself bound to the SEC plan and gets the active plan as a second set
        // of pointers, because copying and activating need both. The approach page is the active
        // copy, whose ILS tuning is checked after an activation.
        m_secIndex.BindActivePlan(b.Route, b.Performance, b.Shared, &m_plans[0].Approaches);
    }
    return true;
}

// Gives 0 for the active plan, 1 for SEC and -1 for the rest. The save page and the SEC index also
// give -1, as they exist once and not per plan, so callers test for them separately.
int CProcPageSet::PlanOf(McduPageId id)
{
    switch (id) {
    case McduPageId::kDepartures:
    case McduPageId::kArrival:
    case McduPageId::kApproaches:
    case McduPageId::kStars:
    case McduPageId::kVias:
    case McduPageId::kStarTransitions:
    case McduPageId::kStepAlts:
    case McduPageId::kVertRev:
    case McduPageId::kAlternates: return 0;
    case McduPageId::kSecDepartures:
    case McduPageId::kSecArrival:
    case McduPageId::kSecApproaches:
    case McduPageId::kSecStars:
    case McduPageId::kSecVias:
    case McduPageId::kSecStarTransitions:
    case McduPageId::kSecStepAlts:
    case McduPageId::kSecVertRev:
    case McduPageId::kSecAlternates: return 1;
    default: return -1;
    }
}

bool CProcPageSet::HasPage(McduPageId id) const
{
    const int plan = PlanOf(id);
    return id == McduPageId::kFltPlanSave || plan == 0 || (plan == 1 && m_secBound) ||
           (id == McduPageId::kSecIndex && m_secBound);
}

// Returns the id of the page to show next, which is the given id when no page here serves it.
// m_secBound is not tested, so a caller asks HasPage before passing a SEC id.
McduPageId CProcPageSet::Update(McduPageId id, McduKey key, const char* scratchpad)
{
    // These two ids must be caught before PlanOf, which would give -1 and end the call.
    if (id == McduPageId::kFltPlanSave)
        return m_fltPlanSave.Update(key, scratchpad, id);
    if (id == McduPageId::kSecIndex)
        return m_secIndex.Update(key, scratchpad, id);
    const int plan = PlanOf(id);
    if (plan < 0)
        return id;
    PlanPages& p = m_plans[plan];
    switch (id) {
    case McduPageId::kDepartures:
    case McduPageId::kSecDepartures: return p.Departure.Update(key, scratchpad, id);
    case McduPageId::kArrival:
    case McduPageId::kSecArrival: return p.Arrival.Update(key, scratchpad, id);
    case McduPageId::kApproaches:
    case McduPageId::kSecApproaches: return p.Approaches.Update(key, scratchpad, id);
    case McduPageId::kStars:
    case McduPageId::kSecStars: return p.Stars.Update(key, scratchpad, id);
    case McduPageId::kVias:
    case McduPageId::kSecVias: return p.Vias.Update(key, scratchpad, id);
    case McduPageId::kStepAlts:
    case McduPageId::kSecStepAlts: return p.StepAlts.Update(key, scratchpad, id);
    case McduPageId::kVertRev:
    case McduPageId::kSecVertRev: return p.VertRev.Update(key, scratchpad, id);
    case McduPageId::kAlternates:
    case McduPageId::kSecAlternates: return p.Alternate.Update(key, scratchpad, id, CMcduBasePage::GetCurrentPageId());
    // Of the ids PlanOf accepts, just the two STAR transition ids are left. An id added to PlanOf
    // without a case above would also end up on this page.
    default: return p.Transitions.Update(key, scratchpad, id);
    }
}

// Restarts the active plan's pages alone, so the SEC pages keep their state until ReInitialiseSec.
void CProcPageSet::ReInitialise()
{
    m_plans[0].Departure.ReInitialise();
    m_plans[0].Approaches.ReInitialise();
    m_plans[0].StepAlts.ReInitialise();
    m_plans[0].Alternate.ReInitialise();
}

void CProcPageSet::ReInitialiseSec()
{
    if (!m_secBound)
        return;
    m_plans[1].Departure.ReInitialise();
    m_plans[1].Approaches.ReInitialise();
    m_plans[1].StepAlts.ReInitialise();
    m_plans[1].Alternate.ReInitialise();
}

void CProcPageSet::ReportVersions()
{
    // The SEC pages exist as members even when unbound, so their versions are reported in either
    // case.
    for (PlanPages& plan : m_plans) {
        CMcduBasePage* pages[] = {&plan.Departure,   &plan.Arrival,  &plan.Approaches, &plan.Stars,    &plan.Vias,
                                  &plan.Transitions, &plan.StepAlts, &plan.VertRev,    &plan.Alternate};
        for (CMcduBasePage* page : pages)
            page->ReportVersions();
    }
    m_fltPlanSave.ReportVersions();
    m_secIndex.ReportVersions();
}

void CProcPageSet::MonitorPages()
{
    // Steps of the active plan are checked whatever page is shown; the SEC plan is not flown.
    m_plans[0].StepAlts.CheckStepWaypoints();
}
