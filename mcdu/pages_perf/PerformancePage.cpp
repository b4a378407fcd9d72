/*
 * Turns the flight phase in the shared data into the id of the matching PERF page. Update only
 * reads the phase and returns that id, in its SEC form for a secondary page, so the caller moves
 * on without anything being drawn.
 */
#include "mcdu/pages_perf/PerformancePage.h"

CPerformancePage::CPerformancePage()
    : CPerfBasePage("%Z% CPerformancePage Zelk_P_0010_01 PerformancePage.cpp $Revision: 1.0 $",
                    "%Z% CPerformancePage Zelk_P_0010_01 PerformancePage.h $Revision: 1.0 $")
{}

CPerformancePage::~CPerformancePage() = default;

McduPageId CPerformancePage::PageForPhase(FmgsPof phase, bool sec)
{
    switch (phase) {
    case FmgsPof::Undetermined:
    case FmgsPof::Preflight:
    case FmgsPof::TakeOff:
    // Phases with no PERF page of their own share the take-off page.
    case FmgsPof::Done: return PageFor(McduPageId::kPerfTakeOff, sec);
    case FmgsPof::Climb: return PageFor(McduPageId::kPerfClimb, sec);
    case FmgsPof::Cruise: return PageFor(McduPageId::kPerfCruise, sec);
    case FmgsPof::Descent: return PageFor(McduPageId::kPerfDescent, sec);
    case FmgsPof::Approach: return PageFor(McduPageId::kPerfApproach, sec);
    case FmgsPof::GoAround: return PageFor(McduPageId::kPerfGoAround, sec);
    // The phase is cast from a raw number, so a value outside the named phases can arrive here.
    default: return McduPageId::kAcStatus;
    }
}

McduPageId CPerformancePage::Update(McduKey, const char*, McduPageId)
{
    // With no shared data there is no phase to read.
    if (!m_fmcSharedData)
        return McduPageId::kAcStatus;
    return PageForPhase(FromUnderlying<FmgsPof>(m_fmcSharedData->FmsInputs.PhaseOfFlight), IsSec());
}
