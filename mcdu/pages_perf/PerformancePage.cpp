#include "mcdu/pages_perf/PerformancePage.h"

#include "mcdu/pages_perf/PerfPageIds.h"

using namespace perf_pages;

CPerformancePage::CPerformancePage()
    : CPerfBasePage("%Z% CPerformancePage Zelk_P_0010_01 PerformancePage.cpp $Revision: 1.0 $",
                    "%Z% CPerformancePage Zelk_P_0010_01 PerformancePage.h $Revision: 1.0 $")
{}

CPerformancePage::~CPerformancePage() = default;

int CPerformancePage::PageForPhase(FmgsPof phase, bool sec)
{
    switch (phase) {
    case FmgsPof::Undetermined:
    case FmgsPof::Preflight:
    case FmgsPof::TakeOff:
    case FmgsPof::Done: return PageFor(kTakeOff, sec);
    case FmgsPof::Climb: return PageFor(kClimb, sec);
    case FmgsPof::Cruise: return PageFor(kCruise, sec);
    case FmgsPof::Descent: return PageFor(kDescent, sec);
    case FmgsPof::Approach: return PageFor(kApproach, sec);
    case FmgsPof::GoAround: return PageFor(kGoAround, sec);
    default: return 0;
    }
}

int CPerformancePage::Update(int, const char*, int)
{
    if (!m_fmcSharedData)
        return 0;
    return PageForPhase(FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight), IsSec());
}
