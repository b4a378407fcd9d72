#include "mcdu/pages_perf/PerformancePage.h"

#include "mcdu/pages_perf/PerfPageIds.h"

using namespace perf_pages;

CPerformancePage::CPerformancePage()
    : CPerfBasePage("%Z% CPerformancePage Zelk_P_0010_01 PerformancePage.cpp $Revision: 1.0 $",
                    "%Z% CPerformancePage Zelk_P_0010_01 PerformancePage.h $Revision: 1.0 $")
{}

CPerformancePage::~CPerformancePage() = default;

int CPerformancePage::PageForPhase(int phase, bool sec)
{
    switch (phase) {
    case kPhaseUndetermined:
    case kPhasePreflight:
    case kPhaseTakeOff:
    case kPhaseDone: return PageFor(kTakeOff, sec);
    case kPhaseClimb: return PageFor(kClimb, sec);
    case kPhaseCruise: return PageFor(kCruise, sec);
    case kPhaseDescent: return PageFor(kDescent, sec);
    case kPhaseApproach: return PageFor(kApproach, sec);
    case kPhaseGoAround: return PageFor(kGoAround, sec);
    default: return 0;
    }
}

int CPerformancePage::Update(int, const char*, int)
{
    if (!m_fmcSharedData)
        return 0;
    return PageForPhase(m_fmcSharedData->FmsInputs.PhaseOfFlight, IsSec());
}
