#include "mcdu/pages_latrev/LatRevPageSet.h"

#include "mcdu/pages_latrev/LatRevPageIds.h"

using namespace latrev_pages;

CLatRevPageSet::CLatRevPageSet() = default;

CLatRevPageSet::~CLatRevPageSet() = default;

bool CLatRevPageSet::Initialise(const McduPageGroupBinding& b)
{
    for (int sec = 0; sec < 2; ++sec) {
        FmcSharedData* shared = sec ? b.SecShared : b.Shared;
        CRouteManager* route = sec ? b.SecRoute : b.Route;
        CPerformanceManager* performance = sec ? b.SecPerformance : b.Performance;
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
    m_secBound = b.SecShared != nullptr;
    for (CLatRevBasePage* page :
         {static_cast<CLatRevBasePage*>(&m_dirPage), static_cast<CLatRevBasePage*>(&m_fixInfoPage)}) {
        if (!page->BindPlan(b.Sim, b.Side, b.Shared, b.Route, b.Performance, false)) {
            SetErrorText(*page);
            return false;
        }
    }
    return true;
}

bool CLatRevPageSet::HasPageInt(int id) const
{
    switch (id) {
    case kDirTo:
    case kLatRev:
    case kStandardLatRev:
    case kDestinationLatRev:
    case kAirways:
    case kFromLatRev:
    case kFixInfo:
    case kHold: return true;
    case kSecLatRev:
    case kSecStandardLatRev:
    case kSecDestinationLatRev:
    case kSecAirways:
    case kSecFromLatRev:
    case kSecHold: return m_secBound;
    default: return false;
    }
}

int CLatRevPageSet::UpdatePlanPage(PlanPages& plan, int id, int key, const char* scratchpad)
{
    switch (id) {
    case kLatRev:
    case kSecLatRev: return plan.LatRev.Update(key, scratchpad, id);
    case kStandardLatRev:
    case kSecStandardLatRev: return plan.Standard.Update(key, scratchpad, id);
    case kDestinationLatRev:
    case kSecDestinationLatRev: return plan.Destination.Update(key, scratchpad, id);
    case kFromLatRev:
    case kSecFromLatRev: return plan.From.Update(key, scratchpad, id);
    case kAirways:
    case kSecAirways: return plan.Airways.Update(key, scratchpad, id);
    case kHold:
    case kSecHold: return plan.Hold.Update(key, scratchpad, id);
    default: return id;
    }
}

int CLatRevPageSet::UpdateInt(int id, int key, const char* scratchpad)
{
    switch (id) {
    case kDirTo: return m_dirPage.Update(key, scratchpad, id);
    case kFixInfo: return m_fixInfoPage.Update(key, scratchpad, id);
    case kSecLatRev:
    case kSecStandardLatRev:
    case kSecDestinationLatRev:
    case kSecAirways:
    case kSecFromLatRev:
    case kSecHold: return UpdatePlanPage(m_plans[1], id, key, scratchpad);
    default: return UpdatePlanPage(m_plans[0], id, key, scratchpad);
    }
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
