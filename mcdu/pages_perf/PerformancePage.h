// The PERF key's page: answers at once with the PERF page of the current flight phase.
#pragma once

#include "mcdu/pages_perf/PerfBasePage.h"

class CPerformancePage : public CPerfBasePage {
public:
    CPerformancePage();
    ~CPerformancePage() override;

    // Draws nothing; key and scratchpad are not used.
    int Update(int key, const char* scratchpad, int currentPageId);
    // The page of a phase: 0 for a phase outside 0..8.
    static int PageForPhase(FmgsPof phase, bool sec);
};
