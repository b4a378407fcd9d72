/*
 * Hands each key and scratchpad text to the lateral-revision page that owns the page id, and
 * returns the id of the page to show next. The plan pages exist twice, index 0 on the active plan
 * and index 1 on the SEC plan, while DIR TO and FIX INFO exist once and work on the active plan.
 * Initialise has to bind the pages before they are used, and it settles whether HasPage offers the
 * SEC ids. MonitorPages runs apart from the page calls and can cancel an active offset.
 */
#include "mcdu/pages_latrev/LatRevPageSet.h"

CLatRevPageSet::CLatRevPageSet() = default;

CLatRevPageSet::~CLatRevPageSet() = default;

bool CLatRevPageSet::Initialise(const McduPageGroupBinding& b)
{
    for (int sec = 0; sec < 2; ++sec) {
        FmcSharedData* shared = sec ? b.SecShared : b.Shared;
        CRouteManager* route = sec ? b.SecRoute : b.Route;
        CPerformanceManager* performance = sec ? b.SecPerformance : b.Performance;
        // SEC data is optional: without it the loop ends with the active pages bound, and
        // Initialise can still succeed.
        if (sec && !shared)
            break;
        PlanPages& plan = m_plans[sec];
        CLatRevBasePage* pages[] = {&plan.LatRev, &plan.Standard, &plan.Destination,
                                    &plan.From,   &plan.Airways,  &plan.Hold};
        for (CLatRevBasePage* page : pages) {
            if (!page->BindPlan(b.Sim, b.Side, shared, route, performance, sec != 0)) {
                SetErrorText(*page);
                return false;
            }
        }
    }
    // Reached only after the plan pages have been bound, so HasPage cannot offer a SEC page whose
    // binding failed.
    m_secBound = b.SecShared != nullptr;
    // The casts give both pointers the common base type that the braced list needs.
    for (CLatRevBasePage* page :
         {static_cast<CLatRevBasePage*>(&m_dirPage), static_cast<CLatRevBasePage*>(&m_fixInfoPage)}) {
        if (!page->BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance, false)) {
            SetErrorText(*page);
            return false;
        }
    }
    return true;
}

bool CLatRevPageSet::HasPage(McduPageId id) const
{
    switch (id) {
    case McduPageId::kDirTo:
    case McduPageId::kLatRev:
    case McduPageId::kStandardLatRev:
    case McduPageId::kDestinationLatRev:
    case McduPageId::kAirways:
    case McduPageId::kFromLatRev:
    case McduPageId::kFixInfo:
    case McduPageId::kHold: return true;
    case McduPageId::kSecLatRev:
    case McduPageId::kSecStandardLatRev:
    case McduPageId::kSecDestinationLatRev:
    case McduPageId::kSecAirways:
    case McduPageId::kSecFromLatRev:
    case McduPageId::kSecHold: return m_secBound;
    default: return false;
    }
}

McduPageId CLatRevPageSet::UpdatePlanPage(PlanPages& plan, McduPageId id, McduKey key, const char* scratchpad)
{
    switch (id) {
    case McduPageId::kLatRev:
    case McduPageId::kSecLatRev: return plan.LatRev.Update(key, scratchpad, id);
    case McduPageId::kStandardLatRev:
    case McduPageId::kSecStandardLatRev: return plan.Standard.Update(key, scratchpad, id);
    case McduPageId::kDestinationLatRev:
    case McduPageId::kSecDestinationLatRev: return plan.Destination.Update(key, scratchpad, id);
    case McduPageId::kFromLatRev:
    case McduPageId::kSecFromLatRev: return plan.From.Update(key, scratchpad, id);
    case McduPageId::kAirways:
    case McduPageId::kSecAirways: return plan.Airways.Update(key, scratchpad, id);
    case McduPageId::kHold:
    case McduPageId::kSecHold: return plan.Hold.Update(key, scratchpad, id);
    default: return id;
    }
}

// SEC ids go to the second set and the remaining ids to the active set. An id that no page owns
// falls through UpdatePlanPage and comes back unchanged, so the display stays where it is.
McduPageId CLatRevPageSet::Update(McduPageId id, McduKey key, const char* scratchpad)
{
    switch (id) {
    case McduPageId::kDirTo: return m_dirPage.Update(key, scratchpad, id);
    case McduPageId::kFixInfo: return m_fixInfoPage.Update(key, scratchpad, id);
    case McduPageId::kSecLatRev:
    case McduPageId::kSecStandardLatRev:
    case McduPageId::kSecDestinationLatRev:
    case McduPageId::kSecAirways:
    case McduPageId::kSecFromLatRev:
    case McduPageId::kSecHold: return UpdatePlanPage(m_plans[1], id, key, scratchpad);
    default: return UpdatePlanPage(m_plans[0], id, key, scratchpad);
    }
}

void CLatRevPageSet::MonitorPages()
{
    // An offset still waiting for INSERT has OffsetActive false and is left alone. CancelOffset
    // clears the flag, so the cancellation is not repeated on the next call.
    if (const FmcSharedData* shared = m_plans[0].From.GetFmcSharedData();
        shared && shared->OffsetActive && shared->LatRev.Offset.CancelCondition)
        m_plans[0].From.CancelOffset();
}

void CLatRevPageSet::ReInitialise()
{
    m_fixInfoPage.ReInitialise();
}

void CLatRevPageSet::ReportVersions()
{
    for (PlanPages& plan : m_plans) {
        CMcduBasePage* pages[] = {&plan.LatRev, &plan.Standard, &plan.Destination,
                                  &plan.From,   &plan.Airways,  &plan.Hold};
        for (CMcduBasePage* page : pages)
            page->ReportVersions();
    }
    m_dirPage.ReportVersions();
    m_fixInfoPage.ReportVersions();
}
